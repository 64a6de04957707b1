/*
 * Fills a score card from the save and makes it trail a moving body. Once the store is ready, the
 * home screen and song change events both lead to OnHomeScreenShow, which reads the song's entry
 * and sets texts, badge, stars and visibility together. Update then moves and tilts the card each
 * frame while the home screen is up and a follower has been set.
 */
#include "results/HighScoreDisplay.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/ExtensionMethods.h"
#include "core/GameManager.h"
#include "core/PlayfieldArea.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "persistence/SaveSystem.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/NumberFormat.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextCase.h"
#include "platform/TextRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "playfield/Dancer.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
void HighScoreDisplay::Awake() {
    if (store == nullptr || music == nullptr || screens == nullptr || manager == nullptr) {
        throw std::logic_error("HighScoreDisplay needs the store, the music, the screens and the manager");
    }
    RegisterInstance(this);
    if (container != nullptr) {
        container->SetActive(false);
    }
}

void HighScoreDisplay::Start() {
    StartSequence(WaitForStore());
}

Platform::Sequence HighScoreDisplay::WaitForStore() {
    // The handlers read the save, so they are added only after the store is ready. The direct call
    // at the end fills the card without waiting for the next home screen event.
    while (!store->initiated()) {
        co_await Platform::NextFrame{};
    }
    screens->OnHomeScreenShow.Add([this](bool onHome) { OnHomeScreenShow(onHome); });
    manager->OnSongChange.Add([this] { OnSongChange(); });
    OnHomeScreenShow(true);
}

void HighScoreDisplay::SetFollower(Platform::Transform& _follower, Platform::Transform& _followerBody) {
    follower_ = &_follower;
    followerBody_ = &_followerBody;
    // Starting on the follower keeps the card from gliding in from its old point.
    pos_ = _follower.position();
}

bool HighScoreDisplay::shown() const {
    return container != nullptr && container->activeSelf();
}

void HighScoreDisplay::OnHomeScreenShow(bool onHome) {
    const Save::SongSaveData* entry = store->GetSongData();
    if (entry == nullptr) {
        return;
    }
    const TrackDifficulty d = entry->selected;
    const Save::SongSaveData::DifficultyData view = entry->GetDifficultyData(d);
    difficultyText->text = Platform::Localization::Get(ExtensionMethods::GetDisplayName(d, true));
    // This keeps the page alone, not the card's visibility: with a best of 0 the card is hidden
    // but showing_ stays true, so a song change can still bring it up.
    showing_ = onHome;
    container->SetActive(onHome && view.best > 0);
    perfectSpriteRenderer->gameObject().SetActive(view.completed || view.perfected);
    perfectSpriteRenderer->sprite = view.perfected ? perfectSprite : completedSprite;
    scoreText->text = Platform::NumberFormat::N0(view.best);
    trackNameText->text = Platform::TextCase::Upper(entry->songName);
    const TrackData* track = music->track();
    // The rating needs the loaded track's data, so if the save entry names another song the card
    // shows no full stars.
    starsShown_ =
        track != nullptr && track->assetName == entry->name ? track->GetStarRating(d, view.best) : 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i]->sprite = static_cast<int>(i) < starsShown_ ? fullStar : emptyStar;
    }
}

void HighScoreDisplay::OnSongChange() {
    if (showing_) {
        OnHomeScreenShow(true);
    }
}

void HighScoreDisplay::Update() {
    if (follower_ == nullptr || !showing_) {
        return;
    }
    const float k = std::clamp(10.0f * time().deltaTime(), 0.0f, 1.0f);
    const Platform::Vector3 body = followerBody_->localPosition();
    const Platform::Vector3 target =
        follower_->position() + Platform::Vector3{body.x * moveAmount, body.y, 0.0f};
    pos_ = pos_ + (target - pos_) * k;
    // Offset and clamp act on a copy, so pos_ keeps trailing freely. With a world width of 10 and
    // halfWidth 2, x stays within -3 to 3; a card wider than the world sits at 0.
    Platform::Vector3 at = pos_ + offset;
    if (area != nullptr) {
        const float limit = std::max(0.0f, area->WorldWidth() * 0.5f - halfWidth);
        at.x = std::clamp(at.x, -limit, limit);
    }
    transform().SetPosition(at);
    // With rotateAmount 0.5, a body turned to 350 degrees counts as -10, so the card leans towards
    // 5.
    const float goal = -rotateAmount * Dancer::ShortestTurn(0.0f, followerBody_->localRotation());
    rotationZ_ += Dancer::ShortestTurn(rotationZ_, goal) * k;
    transform().SetLocalRotation(rotationZ_);
}

}  // namespace Mellop::Core
