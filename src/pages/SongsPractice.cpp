/*
 * Builds a row of three buttons together with the control that runs them. Each frame Update
 * compares the highlighted song and its selected difficulty with the pair it last saw; a new pair
 * loads the furthest round reached and offers that one. Less and More then move round_, Show
 * brings the buttons and caption in line with it, and Press starts the practice. Rounds count from
 * 1 here and from 0 in PracticeMode, hence the "- 1" wherever one is handed over.
 */
#include "pages/SongsPractice.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/PlayerProgress.h"
#include "core/TrackData.h"
#include "pages/SongsPageManager.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "ui/PracticeMode.h"
#include "ui/ScreenParts.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Platform::GameObject;
using Platform::RectLayout;
using Platform::Vector2;

// Under the page's frame (its foot 800 under the middle), over the view's foot.
constexpr Vector2 RowPlace{0.0f, -875.0f};
constexpr Vector2 RowSize{1000.0f, 140.0f};
constexpr Vector2 PillSize{600.0f, 130.0f};
constexpr Vector2 StepSize{120.0f, 120.0f};
constexpr float StepX = 400.0f;
constexpr const char* LessCaption = "−";  // signs, the same in every language
constexpr const char* MoreCaption = "+";

}  // namespace

// Keeps the addresses of the page, the progress and the practice, so these must outlive the
// control; the struct that carries them need not.
SongsPractice& SongsPractice::Build(const SongsPracticeNeeds& needs) {
    ScreenParts parts(needs.sprites, needs.sounds, needs.haptics);
    needs.songsScreen.Show();
    SongsPractice* made = nullptr;
    Platform::TextLabel* caption = nullptr;
    Platform::RectTransform& row = parts.Element(
        needs.songsScreen, "songsPractice", ScreenParts::Group::Two, RowPlace, RowSize, [&](GameObject& o) {
            const auto add = [&](const char* name, Vector2 at, Vector2 size, const char* art,
                                 const char* words, std::function<void()> click,
                                 Platform::TextLabel** label) {
                o.CreateChild(name, [&](GameObject& b) {
                    b.AddComponent<Platform::RectTransform>(
                        RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, at, size));
                    // A button with fixed words keeps its label only long enough to set them. The
                    // middle button hands its label out through `caption`, since its words change
                    // with the round.
                    Platform::TextLabel* own = nullptr;
                    parts.DressButton(b, size, art, "", "", std::move(click), {},
                                      label != nullptr ? label : &own);
                    if (label == nullptr) {
                        own->SetText(words);
                    }
                });
            };
            // Made before the buttons because their click handlers copy this pointer: captured any
            // earlier, it would still be null.
            SongsPractice* self = nullptr;
            o.CreateChild("songsPracticeControl",
                          [&](GameObject& c) { self = &c.AddComponent<SongsPractice>(); });
            add(
                LessName, {-StepX, 0.0f}, StepSize, "ui/button-round-purple.svg", LessCaption,
                [self] { self->Less(); }, nullptr);
            add(
                ButtonName, {}, PillSize, "ui/button-pill-blue.svg", "", [self] { self->Press(); }, &caption);
            add(
                MoreName, {StepX, 0.0f}, StepSize, "ui/button-round-purple.svg", MoreCaption,
                [self] { self->More(); }, nullptr);
            made = self;
        });
    ScreenParts::Finish(needs.songsScreen);
    // Update and Show use these pointers unchecked (only the caption may be null), so all are set
    // before the control is handed back.
    made->page = &needs.page;
    made->progress = &needs.progress;
    made->practice = &needs.practice;
    made->caption = caption;
    // The control is the row's first child and stays on; the buttons beside it show and hide.
    made->row = &row.gameObject();
    return *made;
}

void SongsPractice::Update() {
    const TrackData* song = page->selectedTrack;
    std::optional<TrackDifficulty> difficulty;
    // A song not owned leaves the difficulty empty, which becomes level -1 and zero rounds
    // reached, and so a hidden row.
    if (song != nullptr && progress->SongUnlocked(song->assetName)) {
        difficulty = progress->SelectedDifficultyForSong(song->assetName);
    }
    const int level = difficulty ? static_cast<int>(*difficulty) : -1;
    // Only a new pair resets the round; doing it every frame would undo what Less and More chose.
    if (song != song_ || level != difficulty_) {
        song_ = song;
        difficulty_ = level;
        reached_ = difficulty ? practice->RoundsReached(*song, *difficulty) : 0;
        round_ = reached_;
    }
    Show();
}

void SongsPractice::Show() {
    const bool on = reached_ > 0;
    for (Platform::Transform* child : row->transform().children()) {
        // The control's own object is skipped: it has to stay on to notice the next song and bring
        // the buttons back.
        if (&child->gameObject() != &gameObject()) {
            child->gameObject().SetActive(on);
        }
    }
    // The text is set only when the round differs from the one last written, as Show runs every
    // frame.
    if (on && round_ != shownRound_ && caption != nullptr) {
        caption->SetText(PracticeMode::RoundCaption(round_ - 1));
        shownRound_ = round_;
    }
}

void SongsPractice::Less() {
    // Wraps at the low end: with 5 reached, 3 goes to 2 and 1 goes to 5.
    round_ = round_ > 1 ? round_ - 1 : reached_;
    Show();
}

void SongsPractice::More() {
    // The other way round: with 5 reached, 5 goes back to 1.
    round_ = round_ < reached_ ? round_ + 1 : 1;
    Show();
}

void SongsPractice::Press() {
    if (song_ != nullptr && difficulty_ >= 0 && round_ >= 1) {
        practice->Start(*song_, static_cast<TrackDifficulty>(difficulty_), round_ - 1, UIScene::Songs);
    }
}

}  // namespace Mellop::Core
