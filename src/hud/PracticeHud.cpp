#include "hud/PracticeHud.h"

#include <cmath>
#include <string_view>

#include "core/SpriteSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "ui/ScreenParts.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::GameObject;
using Platform::RectLayout;
using Platform::Vector2;

// On the floor, which starts 400 under the middle: the catcher stands on its line and the
// catchables land there, so the plates keep under it, over the buttons at the foot of the view.
constexpr Vector2 TitlePlace{0.0f, -500.0f};
constexpr Vector2 TitleSize{640.0f, 84.0f};
constexpr float TitleFont = 50.0f;
constexpr Vector2 LoopPlace{0.0f, -596.0f};
constexpr Vector2 CountsSize{900.0f, 72.0f};
constexpr float CountsFont = 40.0f;
constexpr Vector2 BestPlace{0.0f, -680.0f};
constexpr Vector2 SpeedPlace{-190.0f, -820.0f};
constexpr Vector2 SpeedSize{420.0f, 140.0f};
constexpr Vector2 LeavePlace{250.0f, -820.0f};
constexpr Vector2 LeaveSize{140.0f, 140.0f};
// The caption plate's art: its rounded ends take a third of its height each side, its darker foot
// the lowest tenth.
constexpr float PlateEndShare = 0.33f;
constexpr float PlateFoot = 0.08f;

std::string Fill(std::string text, std::string_view mark, int value) {
    if (const std::size_t at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), std::to_string(value));
    }
    return text;
}

Platform::TextLabel& Plate(const PracticeHudNeeds& needs, ScreenParts& parts, const char* name, Vector2 at,
                           Vector2 size, float font, std::vector<GameObject*>& shown) {
    Platform::TextLabel* label = nullptr;
    Platform::RectTransform& rect =
        parts.Element(needs.gameplayCanvas, name, Group::Two, at, size, [&](GameObject& o) {
            o.AddComponent<Platform::Image>(needs.sprites.Get("ui/caption-plate.svg"))
                .SetRaycastTarget(false);
            o.CreateChild("Text", [&](GameObject& t) {
                const float ends = size.y * PlateEndShare;
                t.AddComponent<Platform::RectTransform>(
                    RectLayout::Stretch({ends, PlateFoot * size.y}, {-ends, 0.0f}));
                label = &t.AddComponent<Platform::TextLabel>("", font, ScreenParts::Paper);
                label->wrap = false;
                label->shrinkToFit = true;
            });
        });
    shown.push_back(&rect.gameObject());
    return *label;
}

}  // namespace

PracticeHud& PracticeHud::Build(const PracticeHudNeeds& needs) {
    UiScreen& screen = needs.gameplayCanvas;
    ScreenParts parts(needs.sprites, needs.sounds, needs.haptics);
    // The screen's places are taken again with these in: every element at its on-screen place.
    screen.Show();
    PracticeHud* hud = nullptr;
    std::vector<GameObject*> shown;
    Platform::RectTransform& title =
        parts.Element(screen, "practiceHud", Group::Two, TitlePlace, TitleSize,
                      [&](GameObject& o) { hud = &o.AddComponent<PracticeHud>(); });
    shown.push_back(&title.gameObject());
    hud->run = &needs.run;
    // The title's plate is its own element beside the component's, so that hiding it leaves the
    // component running.
    hud->title = &Plate(needs, parts, "practiceTitle", TitlePlace, TitleSize, TitleFont, shown);
    hud->loopCounts = &Plate(needs, parts, "practiceLoop", LoopPlace, CountsSize, CountsFont, shown);
    hud->bestCounts = &Plate(needs, parts, "practiceBest", BestPlace, CountsSize, CountsFont, shown);
    Platform::TextLabel* speed = nullptr;
    Platform::RectTransform& speedButton =
        parts.Element(screen, "practiceSpeedButton", Group::Two, SpeedPlace, SpeedSize, [&](GameObject& o) {
            parts.DressButton(o, SpeedSize, "ui/button-pill-purple.svg", "", "", needs.nextSpeed, {}, &speed);
        });
    shown.push_back(&speedButton.gameObject());
    hud->speed = speed;
    Platform::Image& leave = parts.Button(screen, "practiceLeaveButton", Group::Two, LeavePlace, LeaveSize,
                                          "ui/button-round-blue.svg", "ui/icon-back.svg", "", needs.leave);
    shown.push_back(&leave.gameObject());
    ScreenParts::Finish(screen);
    // The component's own element holds nothing drawn: it stays on and switches the rest.
    shown.erase(shown.begin());
    hud->shownInRun = std::move(shown);
    hud->Refresh();
    return *hud;
}

std::string PracticeHud::TitleText(const PracticeRun& run) {
    return Fill(Platform::Localization::Get(TitleTerm), "#LOOP#", run.loop);
}

std::string PracticeHud::LoopText(const PracticeRun& run) {
    return Fill(Fill(Platform::Localization::Get(LoopTerm), "#CAUGHT#", run.catches), "#DROPPED#", run.drops);
}

std::string PracticeHud::BestText(const PracticeRun& run) {
    if (!run.hasBest()) {
        return Platform::Localization::Get(NoBestTerm);
    }
    return Fill(Fill(Platform::Localization::Get(BestTerm), "#CAUGHT#", run.bestCatches), "#DROPPED#",
                run.bestDrops);
}

std::string PracticeHud::SpeedText(const PracticeRun& run) {
    return Fill(Platform::Localization::Get(SpeedTerm), "#PERCENT#",
                static_cast<int>(std::lround(run.speed() * 100.0f)));
}

void PracticeHud::Update() {
    Refresh();
}

void PracticeHud::Refresh() {
    const Shown now{run->active,      run->loop,      run->catches,   run->drops,
                    run->bestCatches, run->bestDrops, run->speedIndex};
    if (now == shown_) {
        return;
    }
    shown_ = now;
    for (GameObject* o : shownInRun) {
        o->SetActive(now.active);
    }
    title->SetText(TitleText(*run));
    loopCounts->SetText(LoopText(*run));
    bestCounts->SetText(BestText(*run));
    if (speed != nullptr) {
        speed->SetText(SpeedText(*run));
    }
}

}  // namespace Mellop::Core
