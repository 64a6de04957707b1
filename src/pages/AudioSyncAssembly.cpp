#include "pages/AudioSyncAssembly.h"

#include <stdexcept>
#include <string>

#include "audio/DeviceOutput.h"
#include "core/AudioReferences.h"
#include "core/ClipSource.h"
#include "core/MasterManager.h"
#include "core/SpriteSource.h"
#include "music/MusicManager.h"
#include "pages/AudioSyncPage.h"
#include "persistence/DeviceLatencies.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PointerEventData.h"
#include "platform/RectLayout.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "ui/ScreenParts.h"
#include "ui/UiManager.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::GameObject;
using Platform::Vector2;

constexpr float BeatRowY = 380.0f;
constexpr float BeatStep = 220.0f;
// Narrow enough that the enlarged label of the beat (x1.9) stays clear of its neighbours.
constexpr Vector2 BeatSize{110.0f, 160.0f};
constexpr Vector2 FlashSize{960.0f, 320.0f};
constexpr Platform::Color FlashTint = Platform::Color::FromBytes(255, 190, 60);
constexpr float SettingRowY = 160.0f;
constexpr Vector2 SettingSize{460.0f, 160.0f};
constexpr float StepX = 340.0f;
constexpr Vector2 StepSize{170.0f, 170.0f};
// What the setting does, under it (over the presets, where the platform has them).
constexpr Vector2 HowToPlace{0.0f, 18.0f};
constexpr Vector2 HowToSize{900.0f, 110.0f};
constexpr float HowToFont = 42.0f;
constexpr const char* HowToTerm = "Press \u2013 or + until the big number comes with the click";
constexpr float PresetRowY = -97.0f;
constexpr Vector2 PresetSize{280.0f, 120.0f};
constexpr float PresetStep = 300.0f;
constexpr float CheckX = -250.0f;
constexpr float DropFrom = -60.0f;
constexpr float BowlY = -470.0f;
constexpr Vector2 BowlSize{300.0f, 150.0f};
constexpr Vector2 CatchableSize{110.0f, 110.0f};
// The bowl stands on its shadow, as it does in the catcher's hands over the floor.
constexpr Vector2 BowlShadowSize{300.0f, 54.0f};
constexpr float BowlShadowY = BowlY - 80.0f;
constexpr float TapX = 230.0f;
constexpr Vector2 TapButtonSize{400.0f, 170.0f};
constexpr float TapButtonY = -242.0f;
constexpr Vector2 TapTextSize{460.0f, 220.0f};
constexpr float TapTextY = -442.0f;
constexpr Vector2 UseSize{480.0f, 130.0f};
constexpr float UseY = -622.0f;
constexpr float BigFont = 96.0f;
constexpr float TapFont = 44.0f;
constexpr const char* TapTerm = "Tap";
constexpr const char* UseTerm = "Use it";

// A caption that is no term (a sign, a number), the same in every language.
void Caption(GameObject& button, const std::string& text, float fontSize) {
    button.CreateChild("Caption", [&](GameObject& c) {
        c.AddComponent<Platform::RectTransform>(Platform::RectLayout::Stretch());
        c.AddComponent<Platform::TextLabel>(text, fontSize, ScreenParts::Paper);
    });
}

// The calibration's components on its object: the sound output (unless the needs bring one), the
// per-device values and the page.
AudioSyncPage& Calibration(const AudioSyncNeeds& needs, GameObject& o, AudioSyncParts& made) {
    made.output = needs.output;
    if (made.output == nullptr) {
        if (needs.device == nullptr) {
            throw std::logic_error("AudioSyncAssembly needs a sound output");
        }
        made.output = &o.AddComponent<DeviceOutput>(*needs.device);
    }
    auto& devices = o.AddComponent<DeviceLatencies>();
    devices.output = made.output;
    devices.progress = &needs.progress;
    made.deviceLatencies = &devices;

    auto& page = o.AddComponent<AudioSyncPage>(needs.mixer);
    made.page = &page;
    // Over a minute of sound that only this page plays: decoded when the page first plays it.
    page.clip = needs.clips.GetOnDemand(AudioSyncAssembly::ClipPath);
    page.closeSound = needs.registry.audioReferences.closeScreen;
    page.progress = &needs.progress;
    page.screens = needs.screenController;
    page.achievements = needs.achievements;
    page.devices = &devices;
    page.output = made.output;
    page.menuAudio = needs.menuAudio;
    return page;
}

// The flash and the four beat labels over it.
void BeatRow(ScreenParts& parts, UiScreen& screen, AudioSyncPage& page) {
    // The flash: the sunburst of the pages, stretched behind the beat row and tinted, so that it
    // shows on the page's paper.
    auto& flash =
        parts.Picture(screen, "beatFlash", Group::One, {0.0f, BeatRowY}, FlashSize, "ui/page-glow.svg");
    flash.preserveAspect = false;
    flash.SetColor(FlashTint);
    page.beatImage = &flash.gameObject();
    for (int k = 0; k < AudioSyncPage::BeatsPerBar; ++k) {
        const float x = (static_cast<float>(k) - 1.5f) * BeatStep;
        auto& label = parts.Label(screen, "beatLabel" + std::to_string(k + 1), Group::One, {x, BeatRowY},
                                  BeatSize, "", BigFont);
        label.SetText(std::to_string(k + 1));
        page.beatLabels.push_back(&label.transform());
    }
}

// The setting with its minus and plus steps, and the presets under it.
void LatencySetting(ScreenParts& parts, UiScreen& screen, AudioSyncPage& page) {
    page.latencyLabel =
        &parts.Label(screen, "latencyLabel", Group::One, {0.0f, SettingRowY}, SettingSize, "", BigFont);
    page.latencyLabel->SetText(AudioSyncPage::LatencyText(0));
    const auto step = [&](const char* name, float x, const char* sign, int dir) {
        parts.Button(
            screen, name, Group::One, {x, SettingRowY}, StepSize, "ui/button-round-blue.svg", "", "",
            [&page, dir] { page.ChangeLatency(dir); },
            [sign](GameObject& b, Platform::Image&) { Caption(b, sign, BigFont); });
    };
    step("latencyMinusButton", -StepX, "\u2013", -1);
    step("latencyPlusButton", StepX, "+", 1);
    parts.Label(screen, "latencyHowTo", Group::One, HowToPlace, HowToSize, HowToTerm, HowToFont);
    for (int k = 0; k < static_cast<int>(std::size(AudioSyncAssembly::Presets)); ++k) {
        const float amount = AudioSyncAssembly::Presets[k];
        const float x = (static_cast<float>(k) - 1.0f) * PresetStep;
        auto& preset = parts.Button(
            screen, "latencyPreset" + std::to_string(k + 1), Group::Two, {x, PresetRowY}, PresetSize,
            "ui/button-pill-purple.svg", "", "", [&page, amount] { page.OnPreset(amount); },
            [amount](GameObject& b, Platform::Image&) {
                Caption(b, std::to_string(static_cast<int>(amount)) + " ms", TapFont);
            });
        page.iOSButtons.push_back(&preset.gameObject());
    }
}

// The visual check: the catchable falls onto the bowl on every click.
void VisualCheck(ScreenParts& parts, UiScreen& screen, SpriteSource& sprites, AudioSyncPage& page) {
    parts
        .Picture(screen, "checkBowlShadow", Group::Two, {CheckX, BowlShadowY}, BowlShadowSize,
                 "art/shadow.svg")
        .preserveAspect = false;
    parts.Picture(screen, "checkBowlBack", Group::Two, {CheckX, BowlY}, BowlSize,
                  "art/catcher/bowl-back.svg");
    // The catchable moves inside a holder that slides with the screen.
    parts.Element(screen, "checkLane", Group::Two, {CheckX, 0.0f}, CatchableSize, [&](GameObject& lane) {
        lane.CreateChild("checkCatchable", [&](GameObject& c) {
            page.catchable = &c.AddComponent<Platform::RectTransform>(
                Platform::RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, DropFrom}, CatchableSize));
            auto& art = c.AddComponent<Platform::Image>(sprites.Get("art/catchable/coin.svg"));
            art.preserveAspect = true;
            art.SetRaycastTarget(false);
        });
    });
    parts.Picture(screen, "checkBowl", Group::Two, {CheckX, BowlY}, BowlSize, "art/catcher/bowl-front.svg");
    page.dropFrom = DropFrom;
    page.dropTo = BowlY + BowlSize.y * 0.25f;
}

// The tap test: its button, its words, and the button that takes its result.
void TapControls(ScreenParts& parts, UiScreen& screen, AudioSyncPage& page) {
    // A tap is the press, when the finger goes down: a release comes as much later as the player
    // holds. The button is dressed without its clicks and pulse, whose sound would come through
    // the same late output as the clicks the player taps to.
    ScreenParts silent(parts.sprites(), nullptr, nullptr);
    silent.Button(screen, "tapButton", Group::Two, {TapX, TapButtonY}, TapButtonSize,
                  "ui/button-pill-green.svg", "", TapTerm, {}, [&page](GameObject& b, Platform::Image&) {
                      b.rectTransform()->OnPointerDown.Add(
                          [&page](const Platform::PointerEventData& e) { page.OnTap(e.time); });
                  });
    page.tapLabel = &parts.Label(screen, "tapLabel", Group::Two, {TapX, TapTextY}, TapTextSize,
                                 AudioSyncPage::TapIntroTerm, TapFont);
    page.useTapButton =
        &parts
             .Button(screen, "useTapButton", Group::Two, {TapX, UseY}, UseSize, "ui/button-pill-yellow.svg",
                     "", UseTerm, [&page] { page.OnUseTapResult(); })
             .gameObject();
}

}  // namespace

AudioSyncParts AudioSyncAssembly::Build(const AudioSyncNeeds& needs) {
    UiScreen& screen = *needs.screens.audioSyncSetup;
    // The screens step finished the screen with its frame, title and back button: back in place,
    // so that the controls join them and the screen is finished again with all of them.
    screen.Show();
    ScreenParts parts(needs.sprites, &needs.registry.audioReferences, needs.haptics);
    AudioSyncParts made;
    needs.scene.Create(ObjectName, [&](GameObject& o) {
        AudioSyncPage& page = Calibration(needs, o, made);
        BeatRow(parts, screen, page);
        LatencySetting(parts, screen, page);
        VisualCheck(parts, screen, needs.sprites, page);
        TapControls(parts, screen, page);
    });
    ScreenParts::Finish(screen);
    needs.music.output = made.output;
    AudioSyncPage* page = made.page;
    needs.screens.openAudioSync = [page] { page->OpenPage(); };
    needs.screens.closeAudioSync = [page] { page->OnClosePage(); };
    needs.screens.tapAudioSync = [page](double pressedAt) { page->OnTap(pressedAt); };
    return made;
}

}  // namespace Mellop::Core
