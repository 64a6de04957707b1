#include "ui/ScreenLayouts.h"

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
// The first-game hint: a band across the upper playfield, over nothing of the round.
constexpr Vector2 HintPlace{0.0f, 300.0f};
constexpr Vector2 HintSize{920.0f, 150.0f};
constexpr float HintFont = 56.0f;
constexpr Vector2 SaveNoticePlace{0.0f, -720.0f};
constexpr Vector2 SaveNoticeSize{1000.0f, 220.0f};
constexpr float SaveNoticeFont = 44.0f;
constexpr Color HintBand = Color::FromBytes(255, 250, 236, 215);
// The quit question: a shade over the screen and a small panel.
constexpr Color QuitShade = Color::FromBytes(30, 20, 40, 150);
constexpr Vector2 QuitPanelSize{800.0f, 1066.0f};
constexpr Vector2 QuitTextPlace{0.0f, 230.0f};
constexpr Vector2 QuitTextSize{680.0f, 200.0f};
constexpr Vector2 QuitButtonSize{560.0f, 190.0f};
constexpr float QuitY = 0.0f;
constexpr float StayY = -240.0f;

// The cloud banks: each 1200 x 800 drawn 1300 wide, flat below and bumpy on top, stacked from the
// bottom so that each bank's flat foot covers the bumps of the one below; they come in from the
// left and the right in turn. The puffs ride over the seams.
constexpr Vector2 BankSize{1300.0f, 867.0f};
constexpr float BankRows[] = {-800.0f, -300.0f, 200.0f, 750.0f};
constexpr float BankOffX = 1400.0f;
constexpr Vector2 PuffSize{420.0f, 252.0f};
constexpr Vector2 Puffs[] = {{-260.0f, -60.0f}, {280.0f, 430.0f}, {-200.0f, 900.0f}};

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
        band.AddComponent<Platform::Image>(Platform::Sprite{}, HintBand).SetRaycastTarget(false);
        band.CreateChild("Text", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(RectLayout::Stretch({24.0f, 0.0f}, {-24.0f, 0.0f}));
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
    parts_.Label(s, "pausedTitle", Group::One, TitlePlace, TitleSize, PausedTerm, ScreenParts::TitleSize,
                 ScreenParts::Paper);
    parts_.Button(s, "resumeButton", Group::Two, StartPlace, StartSize, "ui/button-pill-green.svg",
                  "ui/icon-play.svg", ResumeTerm, Call(&UiManager::OnResume));
    parts_.Button(s, "pauseHomeButton", Group::Two, {0.0f, RowY}, RoundSize, "ui/button-round-blue.svg",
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
    parts_.Button(s, "quitButton", Group::Two, {0.0f, QuitY}, QuitButtonSize, "ui/button-pill-pink.svg", "",
                  QuitTerm, Call(&UiManager::OnQuitConfirmed));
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
                               parts_.sprites().Get("ui/cloud-1.svg"),
                               parts_.sprites().Get("ui/cloud-2.svg")};
        // Clear, over the whole screen: while the clouds run, no touch gets through, gaps or not.
        o.CreateChild("cloudBlocker", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(RectLayout::Stretch());
            c.AddComponent<Platform::Image>(Platform::Sprite{}, Color::Clear());
        });
        const auto addCloud = [&](const std::string& name, const Platform::Sprite& sprite, Vector2 on,
                                  Vector2 size) {
            o.CreateChild(name, [&](GameObject& c) {
                auto& rect = c.AddComponent<Platform::RectTransform>(
                    RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, on, size));
                auto& image = c.AddComponent<Platform::Image>(sprite);
                image.SetRaycastTarget(false);
                cover->cloudRects.push_back(&rect);
                cover->cloudImages.push_back(&image);
            });
        };
        int bank = 0;
        for (float y : BankRows) {
            addCloud("cloudBank" + std::to_string(bank), cover->cloudSprites[0], {0.0f, y}, BankSize);
            ++bank;
        }
        int puff = 0;
        for (Vector2 at : Puffs) {
            addCloud("cloudPuff" + std::to_string(puff), cover->cloudSprites[1 + puff % 2], at, PuffSize);
            ++puff;
        }
        cover->SavePositions();
        // Off screen: banks and puffs alternate between the left and the right edge.
        for (std::size_t i = 0; i < cover->cloudRects.size(); ++i) {
            Platform::RectTransform& rect = *cover->cloudRects[i];
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            rect.SetAnchoredPosition(
                {rect.anchoredPosition().x + side * BankOffX, rect.anchoredPosition().y});
        }
        cover->SaveOffScreenPositions();
    });
    return *cover;
}

}  // namespace Mellop::Core
