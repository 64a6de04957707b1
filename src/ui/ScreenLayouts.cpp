#include "ui/ScreenLayouts.h"

#include <vector>

#include "core/SpriteSource.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "ui/LetsGoButton.h"
#include "ui/TransitionCanvas.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::Color;
using Platform::GameObject;
using Platform::RectLayout;
using Platform::Vector2;
using Type = UiScreen::TransitionType;

constexpr const char* GameName = "Mellop";  // a name, the same in every language
constexpr Vector2 TitlePlace{0.0f, 600.0f};
constexpr Vector2 TitleSize{1000.0f, 220.0f};
// Home's name, in a box narrower than the screen so that it stays inside a taller view's width.
constexpr Vector2 HomeTitleSize{900.0f, 220.0f};
constexpr Vector2 StartPlace{0.0f, 300.0f};
constexpr Vector2 StartSize{680.0f, 234.0f};
constexpr Vector2 RoundSize{200.0f, 200.0f};
constexpr float RowY = 40.0f;      // the row of round buttons under a start button, over the catcher
constexpr float RowStep = 260.0f;  // between their centres
// The end screen: the plate of the result between the corner buttons and the catcher's head, its
// title at the plate's top, the start button and the row of round buttons on the ground (the floor
// line is 384 under the centre).
constexpr Vector2 EndPlatePlace{0.0f, 360.0f};
constexpr Vector2 EndPlateSize{1000.0f, 760.0f};
constexpr Vector2 EndTitlePlace = ScreenLayouts::EndTitlePlace;
constexpr Vector2 EndTitleSize = ScreenLayouts::EndTitleSize;
constexpr Vector2 EndStartPlace{0.0f, -530.0f};
constexpr float EndRowY = -790.0f;
// The top-left corner button (pause, back). The coin counter across from it at the top right (the
// results' CoinCounterLayout) slides out by the top edge only.
constexpr Vector2 CornerPlace{-430.0f, 830.0f};
constexpr Vector2 CornerSize{150.0f, 150.0f};
constexpr float CoinSlide = 300.0f;
// A page's frame and title.
constexpr Vector2 PanelPlace{0.0f, -40.0f};
constexpr Vector2 PanelSize{1000.0f, 1520.0f};
constexpr Vector2 PageTitlePlace{0.0f, 560.0f};
// The first-game hint: a card on the floor under the catcher's feet (the floor's line is 400 under
// the middle), where nothing of the round is: catchables fall above the floor and the HUD is at
// the top and the left. Its words keep clear of the card's rim, its foot and the arrows at its ends.
constexpr Vector2 HintPlace{0.0f, -640.0f};
constexpr Vector2 HintSize{920.0f, 200.0f};
constexpr Vector2 HintTextMin{110.0f, 24.0f};
constexpr Vector2 HintTextMax{-110.0f, -12.0f};
constexpr float HintFont = 52.0f;
constexpr Vector2 SaveNoticePlace{0.0f, -720.0f};
constexpr Vector2 SaveNoticeSize{1000.0f, 220.0f};
constexpr float SaveNoticeFont = 44.0f;
constexpr Color HintBand = Color::FromBytes(255, 250, 236, 215);
// The pause overlay: a card under the HUD's top (its progress bar and captions end 560 over the
// middle) with the title over the resume and the home buttons.
constexpr Vector2 PausePanelPlace{0.0f, 200.0f};
constexpr Vector2 PausePanelSize{760.0f, 660.0f};
constexpr Vector2 PausedPlace{0.0f, 440.0f};
constexpr Vector2 PausedSize{680.0f, 130.0f};
constexpr float ResumeY = 250.0f;
constexpr float PauseHomeY = 30.0f;
// The quit question: a shade over the screen and a small panel.
constexpr Color QuitShade = Color::FromBytes(30, 20, 40, 150);
constexpr Vector2 QuitPanelSize{800.0f, 1066.0f};
constexpr Vector2 QuitTextPlace{0.0f, 230.0f};
constexpr Vector2 QuitTextSize{680.0f, 200.0f};
constexpr Vector2 QuitButtonSize{560.0f, 190.0f};
constexpr float QuitY = 0.0f;
constexpr float StayY = -240.0f;

// The cloud cover, on the reference screen (its field is scaled up to cover other shapes). Five
// banks, each drawn 1700 x 1063 from art of 1600 x 1000 whose solid middle spans 1181 across and
// from 319 under to 255 over its centre: 400 apart, each bank's middle overlaps the next, and the
// top and bottom ones reach past the screen's edges, so that at their places the banks leave no
// gap. They are stacked from the bottom, each one's rounded foot over the top of the one below,
// and come in from the left and the right in turn. Puffs ride over the banks, each from its side.
constexpr Vector2 FieldSize{1080.0f, 1920.0f};
constexpr Vector2 BankSize{1700.0f, 1063.0f};
constexpr float BankRows[] = {-800.0f, -400.0f, 0.0f, 400.0f, 800.0f};
constexpr float BankOffX = 1450.0f;  // off screen: the banks' near edge 600 out from the middle
constexpr Vector2 PuffSize{640.0f, 427.0f};
constexpr Vector2 Puffs[] = {{-280.0f, -600.0f}, {300.0f, -170.0f}, {-250.0f, 240.0f}, {290.0f, 660.0f}};
constexpr float PuffOffX = 1450.0f;  // off screen: a puff's near edge 830 out from where it was

}  // namespace

std::function<void()> ScreenLayouts::Call(void (UiManager::*handler)()) {
    UiManager* ui = &ui_;
    return [ui, handler] { (ui->*handler)(); };
}

LetsGoButton& ScreenLayouts::StartButton(UiScreen& screen, const std::string& name, const SpriteRef& icon,
                                         const char* caption) {
    LetsGoButton* button = nullptr;
    parts_.Button(screen, name, Group::Two, StartPlace, StartSize, "ui/button-pill-green.svg", icon, caption,
                  {}, [&](GameObject& o, Platform::Image& image) {
                      button = &o.AddComponent<LetsGoButton>();
                      button->myImage = &image;
                      button->ui = &ui_;
                      button->music = &music_;
                  });
    return *button;
}

UiScreen& ScreenLayouts::Home(Platform::GameObject*& saveNotice, Platform::TextLabel*& saveNoticeText) {
    UiScreen& s = parts_.Screen(root_, "homeCanvas", ScreenOrder, Type::Vertical, FullSlide);
    // Over the floor, under the catcher: the band that tells the player about the save (SaveNotice).
    saveNotice =
        &parts_
             .Element(
                 s, "saveNotice", Group::Two, SaveNoticePlace, SaveNoticeSize,
                 [&](GameObject& band) {
                     band.AddComponent<Platform::Image>(Platform::Sprite{}, HintBand).SetRaycastTarget(false);
                     band.CreateChild("Text", [&](GameObject& c) {
                         c.AddComponent<Platform::RectTransform>(
                             RectLayout::Stretch({24.0f, 0.0f}, {-24.0f, 0.0f}));
                         saveNoticeText =
                             &c.AddComponent<Platform::TextLabel>("", SaveNoticeFont, ScreenParts::Ink);
                     });
                 })
             .gameObject();
    // The name stands over the theme's art: outlined, it reads over any of it.
    Platform::TextLabel& title = parts_.Label(s, "homeTitle", Group::One, TitlePlace, HomeTitleSize, "",
                                              ScreenParts::TitleSize * 1.4f);
    title.SetText(GameName);
    ScreenParts::Outline(title);
    ui_.letsGoButton = &StartButton(s, "letsGoButton", "ui/icon-play.svg", PlayTerm);
    s.mainButton = ui_.letsGoButton->gameObject().rectTransform();
    parts_.Button(s, "songsButton", Group::Two, {-RowStep, RowY}, RoundSize, "ui/button-round-blue.svg",
                  "ui/icon-songs.svg", "", Call(&UiManager::OnTracks));
    parts_.Button(s, "themesButton", Group::Two, {0.0f, RowY}, RoundSize, "ui/button-round-pink.svg",
                  "ui/icon-themes.svg", "", Call(&UiManager::OnThemes));
    parts_.Button(s, "settingsButton", Group::Two, {RowStep, RowY}, RoundSize, "ui/button-round-purple.svg",
                  "ui/icon-settings.svg", "", Call(&UiManager::OnSettings));
    ScreenParts::Finish(s);
    return s;
}

UiScreen& ScreenLayouts::Gameplay(Platform::TextLabel*& hint) {
    UiScreen& s = parts_.Screen(root_, "gameplayCanvas", ScreenOrder, Type::Vertical, FullSlide);
    parts_.Button(s, "pauseButton", Group::One, CornerPlace, CornerSize, "ui/button-round-yellow.svg",
                  "ui/icon-pause.svg", "", Call(&UiManager::OnPause));
    parts_.Element(s, "firstGameHint", Group::Two, HintPlace, HintSize, [&](GameObject& band) {
        band.AddComponent<Platform::Image>(parts_.sprites().Get("ui/hint-panel.svg")).SetRaycastTarget(false);
        band.CreateChild("Text", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(RectLayout::Stretch(HintTextMin, HintTextMax));
            hint = &c.AddComponent<Platform::TextLabel>("", HintFont, ScreenParts::Ink);
        });
    });
    ScreenParts::Finish(s);
    return s;
}

UiScreen& ScreenLayouts::GameEnd(Platform::TextLabel*& title) {
    UiScreen& s = parts_.Screen(root_, "gameEndCanvas", ScreenOrder, Type::Vertical, FullSlide);
    // The result stands on a plate of its own over the theme's art; the results put the song, the
    // stars, the score, the best and the rank on it under the title.
    parts_.Picture(s, "gameEndPlate", Group::One, EndPlatePlace, EndPlateSize, "ui/result-plate.svg");
    title = &parts_.Label(s, "gameEndTitle", Group::One, EndTitlePlace, EndTitleSize, GameOverTerm,
                          ScreenParts::TitleSize);
    // The buttons stand on the ground, under the floor line, so that the catcher shows whole.
    LetsGoButton& again = StartButton(s, "letsGoButtonEndScreen", "ui/icon-restart.svg", PlayAgainTerm);
    again.endsLastGame = true;
    again.gameObject().rectTransform()->SetAnchoredPosition(EndStartPlace);
    ui_.letsGoButtonEndScreen = &again;
    s.mainButton = again.gameObject().rectTransform();
    parts_.Button(s, "gameEndHomeButton", Group::Two, {-RowStep, EndRowY}, RoundSize,
                  "ui/button-round-blue.svg", "ui/icon-home.svg", "", Call(&UiManager::OnHome));
    parts_.Button(s, "gameEndSongsButton", Group::Two, {0.0f, EndRowY}, RoundSize, "ui/button-round-pink.svg",
                  "ui/icon-songs.svg", "", Call(&UiManager::SongsPageFromGameEnd));
    parts_.Button(s, "gameEndThemesButton", Group::Two, {RowStep, EndRowY}, RoundSize,
                  "ui/button-round-purple.svg", "ui/icon-themes.svg", "",
                  Call(&UiManager::ThemesPageFromGameEnd));
    ScreenParts::Finish(s);
    return s;
}

UiScreen& ScreenLayouts::Page(const std::string& name, const char* titleTerm, const std::string& backName,
                              void (UiManager::*back)()) {
    UiScreen& s = parts_.Screen(root_, name, PageOrder, Type::Horizontal, FullSlide);
    parts_.Picture(s, name + "Frame", Group::One, PanelPlace, PanelSize, "ui/panel.svg").preserveAspect =
        false;
    parts_.Label(s, name + "Title", Group::One, PageTitlePlace, TitleSize, titleTerm, ScreenParts::TitleSize);
    parts_.Button(s, backName, Group::Two, CornerPlace, CornerSize, "ui/button-round-blue.svg",
                  "ui/icon-back.svg", "", Call(back));
    return s;
}

UiScreen& ScreenLayouts::Settings() {
    UiScreen& s = Page("settingsCanvas", SettingsTerm, "settingsBackButton", &UiManager::OnPageBack);
    parts_.Button(s, "audioSyncButton", Group::One, {0.0f, 250.0f}, StartSize, "ui/button-pill-blue.svg",
                  "ui/icon-sync.svg", AudioSyncTerm, Call(&UiManager::OnAudioSync));
    ScreenParts::Finish(s);
    return s;
}

UiScreen& ScreenLayouts::Pause() {
    UiScreen& s = parts_.Screen(root_, "pauseCanvas", PauseOrder, Type::Vertical, FullSlide);
    ui_.pauseBG = &parts_.Shade(s, "pauseBG", Color::White());
    parts_.Picture(s, "pausePanel", Group::Two, PausePanelPlace, PausePanelSize, "ui/pause-panel.svg");
    parts_.Label(s, "pausedTitle", Group::Two, PausedPlace, PausedSize, PausedTerm, ScreenParts::TitleSize);
    s.mainButton =
        parts_
            .Button(s, "resumeButton", Group::Two, {0.0f, ResumeY}, StartSize, "ui/button-pill-green.svg",
                    "ui/icon-play.svg", ResumeTerm, Call(&UiManager::OnResume))
            .gameObject()
            .rectTransform();
    parts_.Button(s, "pauseHomeButton", Group::Two, {0.0f, PauseHomeY}, RoundSize, "ui/button-round-blue.svg",
                  "ui/icon-home.svg", "", Call(&UiManager::OnHomeFromPause));
    ScreenParts::Finish(s);
    return s;
}

UiScreen& ScreenLayouts::Quit() {
    UiScreen& s = parts_.Screen(root_, "quitCanvas", QuitOrder, Type::Vertical, FullSlide);
    parts_.Shade(s, "quitShade", QuitShade);
    parts_.Picture(s, "quitPanel", Group::One, {}, QuitPanelSize, "ui/panel.svg");
    parts_.Label(s, "quitQuestion", Group::One, QuitTextPlace, QuitTextSize, QuitQuestionTerm,
                 ScreenParts::CaptionSize);
    s.mainButton = parts_
                       .Button(s, "quitButton", Group::Two, {0.0f, QuitY}, QuitButtonSize,
                               "ui/button-pill-pink.svg", "", QuitTerm, Call(&UiManager::OnQuitConfirmed))
                       .gameObject()
                       .rectTransform();
    parts_.Button(s, "stayButton", Group::Two, {0.0f, StayY}, QuitButtonSize, "ui/button-pill-green.svg", "",
                  StayTerm, Call(&UiManager::OnQuitCancelled));
    ScreenParts::Finish(s);
    return s;
}

UiScreen& ScreenLayouts::Coins(const CoinCounter& counter) {
    UiScreen& s = parts_.Screen(root_, "coinCanvas", CoinOrder, Type::Vertical, CoinSlide);
    if (counter) {
        counter(parts_, s);
    }
    ScreenParts::Finish(s);
    return s;
}

TransitionCanvas& ScreenLayouts::Clouds() {
    TransitionCanvas* cover = nullptr;
    root_.CreateChild("cloudCover", [&](GameObject& o) {
        auto& canvas = o.AddComponent<Platform::Canvas>();
        canvas.sortingOrder = CloudOrder;
        canvas.SetEnabled(false);
        cover = &o.AddComponent<TransitionCanvas>();
        cover->myCanvas = &canvas;
        cover->cloudSprites = {parts_.sprites().Get("ui/cloud-cover.svg"),
                               parts_.sprites().Get("ui/cloud-puff-1.svg"),
                               parts_.sprites().Get("ui/cloud-puff-2.svg")};
        // Clear, over the whole screen: while the clouds run, no touch gets through, gaps or not.
        o.CreateChild("cloudBlocker", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(RectLayout::Stretch());
            c.AddComponent<Platform::Image>(Platform::Sprite{}, Color::Clear());
        });
        GameObject* field = nullptr;
        o.CreateChild("cloudField", [&](GameObject& f) {
            cover->cloudField = &f.AddComponent<Platform::RectTransform>(
                RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {}, FieldSize));
            field = &f;
        });
        std::vector<float> offX;
        const auto addCloud = [&](const std::string& name, const Platform::Sprite& sprite, Vector2 on,
                                  Vector2 size, float off) {
            field->CreateChild(name, [&](GameObject& c) {
                auto& rect = c.AddComponent<Platform::RectTransform>(
                    RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, on, size));
                auto& image = c.AddComponent<Platform::Image>(sprite);
                image.SetRaycastTarget(false);
                cover->cloudRects.push_back(&rect);
                cover->cloudImages.push_back(&image);
                offX.push_back(off);
            });
        };
        int bank = 0;
        for (float y : BankRows) {
            const float side = bank % 2 == 0 ? -1.0f : 1.0f;
            addCloud("cloudBank" + std::to_string(bank), cover->cloudSprites[0], {0.0f, y}, BankSize,
                     side * BankOffX);
            ++bank;
        }
        int puff = 0;
        for (Vector2 at : Puffs) {
            addCloud("cloudPuff" + std::to_string(puff), cover->cloudSprites[1 + puff % 2], at, PuffSize,
                     at.x < 0.0f ? -PuffOffX : PuffOffX);
            ++puff;
        }
        cover->SavePositions();
        for (std::size_t i = 0; i < cover->cloudRects.size(); ++i) {
            Platform::RectTransform& rect = *cover->cloudRects[i];
            rect.SetAnchoredPosition({rect.anchoredPosition().x + offX[i], rect.anchoredPosition().y});
        }
        cover->SaveOffScreenPositions();
    });
    return *cover;
}

}  // namespace Mellop::Core
