#include "results/ResultsAssembly.h"

#include <functional>
#include <string>
#include <utility>

#include "core/ClipSource.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/MasterManager.h"
#include "core/ParticlePresets.h"
#include "core/SpriteSource.h"
#include "music/MusicManager.h"
#include "persistence/SaveSystem.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/ParticleEmitter.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/TextRenderer.h"
#include "results/CoinAnimation.h"
#include "results/CoinBalance.h"
#include "results/CoinDisplay.h"
#include "results/EndScreenStar.h"
#include "results/GameEndScreen.h"
#include "results/HighScoreDisplay.h"
#include "results/PresentScreen.h"
#include "results/RankButton.h"
#include "results/ResultOverlays.h"
#include "results/ResultShare.h"
#include "results/ResultsHome.h"
#include "services/GameConfigManager.h"
#include "ui/ScreenLayouts.h"
#include "ui/ScreenParts.h"
#include "ui/UiManager.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;
using Type = UiScreen::TransitionType;

// Sorting orders: the celebration and offer overlays over the pages, the present screen over those,
// the coin counter over both (the coins land in it, undimmed), the coin flight over everything but
// the pause overlay.
constexpr int OverlayOrder = 26;
constexpr int PresentOrder = 28;
constexpr int FlightOrder = 36;

// The end screen, canvas units from the centre (y up), on the plate under the title: the song
// with its difficulty on one line, the stars (the one being earned says what its number is), the
// score, and under it the best and the rank, each with its caption above. The buttons stand on the
// ground under the catcher (ScreenLayouts::GameEnd).
constexpr Vector2 SongLinePlace{0.0f, 565.0f};
constexpr Vector2 LineSize{900.0f, 70.0f};
constexpr float SongLineFont = 52.0f;
constexpr float StarsY = 440.0f;
constexpr float StarStep = 170.0f;
constexpr Vector2 StarSize{150.0f, 150.0f};
constexpr Vector2 TargetSize{300.0f, 44.0f};
constexpr float TargetBelow = 145.0f;
constexpr Vector2 TargetCaptionSize{300.0f, 36.0f};
constexpr float TargetCaptionAbove = 40.0f;
constexpr float TargetCaptionFont = 30.0f;
constexpr Vector2 ScorePlace{0.0f, 200.0f};
constexpr Vector2 ScoreSize{800.0f, 130.0f};
constexpr Vector2 BestLabelPlace = ResultsHome::BestCaptionPlace;
constexpr Vector2 BestPlace{-ResultsHome::EndRankPlace.x, ResultsHome::EndRankPlace.y};
constexpr Vector2 BestSize = ResultsHome::RankSize;
constexpr Vector2 CaptionSize = ResultsHome::CaptionSize;
// The song-complete caption takes the title's place (the title says how a game ended otherwise).
constexpr Vector2 CompleteTextPlace = ScreenLayouts::EndTitlePlace;
constexpr Vector2 CompleteTextSize = ScreenLayouts::EndTitleSize;
constexpr Vector2 CornerSize{150.0f, 150.0f};
constexpr Vector2 SharePlace{-430.0f, 830.0f};
constexpr Vector2 BoardPlace{-260.0f, 830.0f};
// Where the shared picture went: between the plate and the catcher's head.
constexpr Vector2 NoticePlace{0.0f, -85.0f};
constexpr Vector2 NoticeSize{1000.0f, 110.0f};
// The overlays: a shade dark enough that the end screen under it does not read through beside the
// panel, a panel and what it holds.
constexpr Color OverlayShade = Color::FromBytes(30, 20, 40, 235);
constexpr Vector2 PanelSize{900.0f, 1100.0f};
// A line of words on a panel: inside its rounded rim, 50 units in on either side.
constexpr Vector2 PanelLineSize{800.0f, 90.0f};
constexpr Vector2 PillSize{600.0f, 190.0f};
// The present's screen: the overlays' shade, and a panel of its own with the title, the present
// and its choices (the free coins, the advert's coins, no thanks).
constexpr Vector2 PresentPanelSize{900.0f, 1500.0f};
constexpr Vector2 PresentTitlePlace{0.0f, 610.0f};
constexpr Vector2 PresentSize{420.0f, 420.0f};
constexpr Vector2 PresentPlace{0.0f, 250.0f};
constexpr float ChoiceY = -130.0f;
constexpr float ChoiceStep = 220.0f;
// The coin flight's caption, where the present's choices were (they hide once one is taken).
constexpr Vector2 AmountPlace{0.0f, -200.0f};
constexpr Vector2 AmountSize{600.0f, 160.0f};
constexpr float AmountFont = 110.0f;

constexpr const char* BestTerm = "Best";
constexpr const char* NextStarTerm = "Next star";
constexpr const char* PerfectTerm = "Perfect!";
constexpr const char* ContinueTerm = "Continue";
constexpr const char* CancelTerm = "No thanks";
constexpr const char* GoTerm = "Take a look";
constexpr const char* AmountSpace = " ";
constexpr const char* PresentTerm = "A present for you!";
constexpr const char* SongsOfferTerm = "More songs are waiting!";
constexpr const char* ThemesOfferTerm = "New looks are waiting!";

struct Overlay {
    UiScreen* screen = nullptr;
    GameObject* object = nullptr;
};

// An overlay drawn at `order` over the whole screen, hidden until its owner shows it.
Overlay MakeOverlay(ScreenParts& parts, GameObject& root, const std::string& name, int order) {
    UiScreen& s = parts.Screen(root, name, order, Type::Vertical, 0.0f);
    s.myCanvas->SetEnabled(true);
    parts.Shade(s, name + "Shade", OverlayShade);
    return {&s, &s.gameObject()};
}

// A label whose text its owner writes.
Platform::TextLabel& Label(ScreenParts& parts, UiScreen& s, const std::string& name, Group group, Vector2 at,
                           Vector2 size, float font, Color color = ScreenParts::Ink) {
    return parts.Label(s, name, group, at, size, "", font, color);
}

// The coin flight, over everything but the pause overlay: its component sits on the results' root.
CoinAnimation& BuildCoinFlight(const ResultsNeeds& needs, ScreenParts& parts, GameObject& root) {
    SpriteSource& art = needs.sprites;
    UiScreen& s = parts.Screen(root, "coinFlightCanvas", FlightOrder, Type::Vertical, 0.0f);
    auto& coins = root.AddComponent<CoinAnimation>(needs.mixer);
    coins.inventory = &needs.inventory;
    coins.store = &needs.saveSystem;
    coins.sounds = &needs.registry.audioReferences;
    coins.myCanvas = s.myCanvas;
    coins.coinContainer = &parts.Element(s, "coinPieces", Group::Fixed, {}, {}, [](GameObject& o) {
        o.rectTransform()->SetLayout(Platform::RectLayout::Stretch());
    });
    coins.coinSprite = art.Get("art/catchable/coin.svg");
    coins.cloudSprites[0] = art.Get("ui/cloud-1.svg");
    coins.cloudSprites[1] = art.Get("ui/cloud-2.svg");
    coins.coinLoop = needs.clips.Get(ResultsAssembly::CoinLoopClip);
    coins.burstSounds = {needs.clips.Get(ResultsAssembly::BurstClip)};
    coins.presentPos = PresentPlace;
    coins.coinAmount = &Label(parts, s, "coinFlightAmount", Group::Fixed, AmountPlace, AmountSize, AmountFont,
                              ScreenParts::Paper);
    ScreenParts::Outline(*coins.coinAmount);  // paper over the white clouds: outlined in ink
    coins.coinAmount->gameObject().SetActive(false);
    return coins;
}

// One of the present's two choices, in its row of buttons: the button and the caption beside its
// icon where the amount is written (a blank caption puts the icon at the button's left).
std::pair<GameObject*, Platform::TextLabel*> PresentChoice(ScreenParts& parts, UiScreen& s, PresentScreen& p,
                                                           const std::string& name, float y, const char* pill,
                                                           const char* icon, bool ad) {
    Platform::TextLabel* caption = nullptr;
    GameObject* button =
        &parts
             .Button(
                 s, name, Group::Fixed, {0.0f, y}, PillSize, pill, icon, AmountSpace,
                 [&p, ad] { p.SelectOption(ad); },
                 [&](GameObject& o, Platform::Image&) {
                     o.CreateChild("Amount", [&](GameObject& c) {
                         c.AddComponent<Platform::RectTransform>(
                             Platform::RectLayout::Stretch({150.0f, 0.0f}, {}));
                         caption = &c.AddComponent<Platform::TextLabel>("", 72.0f, ScreenParts::Paper);
                     });
                 })
             .gameObject();
    button->transform().SetParent(&p.buttonsContainer->transform());
    return std::make_pair(button, caption);
}

// The present's row of buttons: the free coins, the advert's coins and no thanks.
void BuildPresentChoices(ScreenParts& parts, UiScreen& s, PresentScreen& p) {
    parts.Element(s, "presentButtons", Group::Fixed, {0.0f, 0.0f}, {1080.0f, 1920.0f},
                  [&](GameObject& o) { p.buttonsContainer = &o; });
    auto [coinButton, coinCaption] =
        PresentChoice(parts, s, p, "presentCoinButton", ChoiceY, "ui/button-pill-green.svg",
                      "art/catchable/coin.svg", false);
    auto [adButton, adCaption] = PresentChoice(parts, s, p, "presentAdButton", ChoiceY - ChoiceStep,
                                               "ui/button-pill-pink.svg", "ui/icon-video.svg", true);
    p.freeCoinsButton = coinButton;
    p.coinButton = coinCaption;
    p.adChoiceButton = adButton;
    p.adCoinButton = adCaption;
    p.cancelButton = &parts
                          .Button(s, "presentCancelButton", Group::Fixed, {0.0f, ChoiceY - 2.0f * ChoiceStep},
                                  PillSize, "ui/button-pill-blue.svg", "", CancelTerm, [&p] { p.OnCancel(); })
                          .gameObject();
    p.cancelButton->transform().SetParent(&p.buttonsContainer->transform());
}

// The present screen over the pages: it pays through the coin flight.
PresentScreen& BuildPresentScreen(const ResultsNeeds& needs, ScreenParts& parts, GameObject& root,
                                  CoinFlight& coinFlight) {
    const GameData& data = needs.registry.gameData;
    Overlay present = MakeOverlay(parts, root, "presentCanvas", PresentOrder);
    UiScreen& s = *present.screen;
    auto& p = present.object->AddComponent<PresentScreen>(needs.mixer);
    p.screens = &needs.screens;
    p.coinFlight = &coinFlight;
    p.store = &needs.saveSystem;
    p.beat = needs.beat;
    p.presentScreenCoins = data.presentScreenCoins;
    p.danceCurve = data.danceCurveCatcher;
    p.eventID = [] { return static_cast<int>(GameConfigManager::config.eventID); };
    p.balloonSound = needs.clips.Get(ResultsAssembly::BalloonClip);
    p.presentPos = PresentPlace;
    parts.Picture(s, "presentPanel", Group::Fixed, {}, PresentPanelSize, "ui/panel.svg").preserveAspect =
        false;
    parts.Label(s, "presentTitle", Group::Fixed, PresentTitlePlace, PanelLineSize, PresentTerm, 72.0f);
    p.presentImage = &parts.Picture(s, "present", Group::Fixed, PresentPlace, PresentSize, "ui/present.svg");
    p.presentRect = &p.presentImage->rectTransform();
    BuildPresentChoices(parts, s, p);
    p.myCanvas = s.myCanvas;
    present.object->SetActive(true);
    return p;
}

// The share of a result, on the results' root; its button is on the end screen.
ResultShare& BuildShare(const GameData& data, GameObject& root) {
    auto& share = root.AddComponent<ResultShare>();
    share.iOSStoreLink = data.iOSStoreLink;
    share.googleStoreLink = data.googleStoreLink;
    return share;
}

// The `index`th of the end screen's stars: empty, filled by a mask, full, and its score target.
EndScreenStar& BuildEndStar(ScreenParts& parts, UiScreen& s, int index, const MasterManager& registry) {
    const Vector2 at{(static_cast<float>(index) - 2.0f) * StarStep, StarsY};
    EndScreenStar* star = nullptr;
    parts.Element(
        s, "endScreenStar" + std::to_string(index + 1), Group::One, at, StarSize, [&](GameObject& o) {
            star = &o.AddComponent<EndScreenStar>();
            auto& empty = o.AddComponent<Platform::Image>(parts.sprites().Get("ui/star-empty.svg"));
            empty.preserveAspect = true;
            empty.SetRaycastTarget(false);
            o.CreateChild("maskFill", [&](GameObject& c) {
                c.AddComponent<Platform::RectTransform>(Platform::RectLayout::Stretch());
                star->maskFill = &c.AddComponent<Platform::Image>(parts.sprites().Get("ui/star-fill.svg"));
                star->maskFill->preserveAspect = true;
                star->maskFill->fillMethod = Platform::Image::FillMethod::Horizontal;
                star->maskFill->SetRaycastTarget(false);
            });
            o.CreateChild("fullStar", [&](GameObject& c) {
                star->fullStarRect =
                    &c.AddComponent<Platform::RectTransform>(Platform::RectLayout::Stretch());
                star->fullStar = &c.AddComponent<Platform::Image>(parts.sprites().Get("ui/star-full.svg"));
                star->fullStar->preserveAspect = true;
                star->fullStar->SetRaycastTarget(false);
            });
            o.CreateChild("scoreTarget", [&](GameObject& c) {
                c.AddComponent<Platform::RectTransform>(Platform::RectLayout::Point(
                    {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -TargetBelow}, TargetSize));
                star->scoreTarget = &c.AddComponent<Platform::TextLabel>("", 40.0f, ScreenParts::Ink);
                // What the number is: it shows and hides with it.
                c.CreateChild("caption", [&](GameObject& k) {
                    k.AddComponent<Platform::RectTransform>(Platform::RectLayout::Point(
                        {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, TargetCaptionAbove}, TargetCaptionSize));
                    k.AddComponent<Platform::TextLabel>(Platform::Localization::Get(NextStarTerm),
                                                        TargetCaptionFont, ScreenParts::Ink)
                        .shrinkToFit = true;
                });
            });
        });
    star->sounds = &registry.audioReferences;
    star->popCurve = registry.gameData.scalePopCurveMaster;
    star->fullStar->gameObject().SetActive(false);
    star->scoreTarget->gameObject().SetActive(false);
    star->maskFill->SetFillAmount(0.0f);
    return *star;
}

// The result on the game end screen: the buttons move down under the song, the stars, the score
// and the best; the share and leaderboard buttons in the top left corner.
void BuildEndResult(const ResultsNeeds& needs, ScreenParts& parts, GameEndScreen& end, ResultShare& share) {
    UiScreen& s = *needs.screens.gameEndCanvas;
    s.Show();
    // One line, drawn smaller for a long title: a wrapped one would leave its " -" dangling.
    end.scoreLabelText =
        &Label(parts, s, "scoreLabelText", Group::One, SongLinePlace, LineSize, SongLineFont);
    end.scoreLabelText->shrinkToFit = true;
    for (int i = 0; i < EndScreenStar::StarCount; ++i) {
        end.endScreenStars.push_back(&BuildEndStar(parts, s, i, needs.registry));
    }
    end.scoreText = &Label(parts, s, "scoreText", Group::One, ScorePlace, ScoreSize, 110.0f);
    end.bestScoreLabel = &parts.Label(s, "bestScoreLabel", Group::One, BestLabelPlace, CaptionSize, BestTerm,
                                      ResultsHome::CaptionFont);
    end.bestScoreLabel->shrinkToFit = true;
    end.bestScoreText = &Label(parts, s, "bestScoreText", Group::One, BestPlace, BestSize, 64.0f);
    end.bestRect = &end.bestScoreText->rectTransform();
    end.songCompleteText =
        &parts.Label(s, "songCompleteText", Group::One, CompleteTextPlace, CompleteTextSize,
                     ScreenLayouts::SongCompleteTerm, ScreenParts::TitleSize);
    end.songCompleteText->gameObject().SetActive(false);
    UiManager* ui = &needs.screens;
    parts.Button(s, "shareButton", Group::One, SharePlace, CornerSize, "ui/button-round-yellow.svg",
                 "ui/icon-share.svg", "", [&share] { share.OnShare(); });
    parts.Button(s, "leaderboardButton", Group::One, BoardPlace, CornerSize, "ui/button-round-green.svg",
                 "ui/icon-leaderboard.svg", "", [ui] { ui->OnShowLeaderboard(); });
    share.notice = &Label(parts, s, "shareNotice", Group::One, NoticePlace, NoticeSize, 40.0f);
    share.notice->gameObject().SetActive(false);
    ScreenParts::Finish(s);
}

// A celebration's overlay (a completed song, a perfect one), hidden until the end screen shows it.
GameObject* BuildCelebration(ScreenParts& parts, GameObject& root, GameEndScreen& end,
                             const std::string& name, const char* titleTerm, const char* badge,
                             Platform::TextLabel*& songName, Platform::TextLabel*& unlocked,
                             Platform::Transform*& container) {
    Overlay o = MakeOverlay(parts, root, name, OverlayOrder);
    UiScreen& s = *o.screen;
    parts.Picture(s, name + "Panel", Group::Fixed, {}, PanelSize, "ui/panel.svg");
    parts.Picture(s, name + "Badge", Group::Fixed, {0.0f, 330.0f}, {260.0f, 260.0f}, badge);
    parts.Label(s, name + "Title", Group::Fixed, {0.0f, 130.0f}, PanelLineSize, titleTerm,
                ScreenParts::TitleSize);
    songName = &Label(parts, s, name + "SongName", Group::Fixed, {0.0f, 10.0f}, PanelLineSize, 60.0f);
    unlocked = &Label(parts, s, name + "Unlocked", Group::Fixed, {0.0f, -120.0f}, PanelLineSize, 64.0f,
                      Color::FromBytes(214, 60, 120));
    parts.Element(s, name + "Particles", Group::Fixed, {0.0f, -560.0f}, {10.0f, 10.0f},
                  [&](GameObject& c) { container = &c.transform(); });
    parts.Button(s, name + "Close", Group::Fixed, {0.0f, -380.0f}, PillSize, "ui/button-pill-green.svg",
                 "ui/icon-check.svg", ContinueTerm, [&end] { end.CloseCompleteOverlay(); });
    o.object->SetActive(false);
    return o.object;
}

// The keys on a celebration: both are its Continue.
ResultOverlays::Panel CelebrationKeys(GameEndScreen& end, GameObject* overlay) {
    return {.open = [overlay] { return overlay->activeSelf(); },
            .main = [&end] { end.CloseCompleteOverlay(); },
            .back =
                [&end] {
                    end.CloseCompleteOverlay();
                    return true;
                }};
}

// The confetti the celebrations throw: every particle setting of the results is here.
// The celebrations' confetti, authored in config/Particles.json; a preset missing there (a content
// problem) leaves its celebration without confetti.
void SetConfetti(GameEndScreen& end, const ParticlePresets& presets) {
    auto confetti = [&presets](const char* name) -> Platform::Template {
        const Platform::ParticleSettings* s = presets.Find(name);
        if (s == nullptr) {
            return {};
        }
        // On a canvas: the emitter draws in canvas units once its object has a rectangle.
        return {name, [settings = *s](GameObject& o) {
                    o.AddComponent<Platform::RectTransform>(
                        Platform::RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10.0f, 10.0f}));
                    o.AddComponent<Platform::ParticleEmitter>(settings);
                }};
    };
    end.songCompleteParticle = confetti(ParticlePresets::SongCompleteConfetti);
    end.songPerfectParticle = confetti(ParticlePresets::SongPerfectConfetti);
}

// The celebrations: one overlay for a completed song, one for a perfect one, and their confetti.
void BuildCelebrations(ScreenParts& parts, GameObject& root, GameEndScreen& end,
                       const ParticlePresets& presets, ResultOverlays& keys) {
    end.completeOverlay = BuildCelebration(
        parts, root, end, "completeOverlay", ScreenLayouts::SongCompleteTerm, "ui/badge-completed.svg",
        end.songCompleteSongName, end.difficultyUnlockedCompleteScreen, end.songCompleteParticleContainer);
    end.perfectOverlay = BuildCelebration(
        parts, root, end, "perfectOverlay", PerfectTerm, "ui/badge-perfect-on.svg", end.songPerfectSongName,
        end.difficultyUnlockedPerfectScreen, end.songPerfectParticleContainer);
    SetConfetti(end, presets);
    keys.Add(CelebrationKeys(end, end.completeOverlay));
    keys.Add(CelebrationKeys(end, end.perfectOverlay));
}

// An offer's overlay, hidden until the end screen shows it: its button opens a page (`go`).
std::pair<GameObject*, UiScreen*> BuildOffer(ScreenParts& parts, GameObject& root, const std::string& name,
                                             const char* term, const std::function<void()>& go,
                                             const char* icon) {
    Overlay o = MakeOverlay(parts, root, name, OverlayOrder);
    UiScreen& s = *o.screen;
    parts.Picture(s, name + "Panel", Group::Fixed, {}, PanelSize, "ui/panel.svg");
    parts.Label(s, name + "Title", Group::Fixed, {0.0f, 250.0f}, {800.0f, 300.0f}, term, 76.0f);
    parts.Button(s, name + "Go", Group::Fixed, {0.0f, -100.0f}, PillSize, "ui/button-pill-pink.svg", icon,
                 GoTerm, go);
    o.object->SetActive(false);
    return std::make_pair(o.object, &s);
}

// The offers: the songs page or the themes page. The keys take a look, or say no thanks when the
// offer has that button.
void BuildOffers(const ResultsNeeds& needs, ScreenParts& parts, GameObject& root, GameEndScreen& end,
                 ResultOverlays& keys) {
    UiManager* ui = &needs.screens;
    const std::function<void()> toSongs = [&end, ui] {
        end.CloseOverlay();
        ui->SongsPageFromGameEnd();
    };
    const std::function<void()> toThemes = [&end, ui] {
        end.CloseOverlay();
        ui->ThemesPageFromGameEnd();
    };
    auto [songsOverlay, songsScreen] =
        BuildOffer(parts, root, "songsOverlay", SongsOfferTerm, toSongs, "ui/icon-songs.svg");
    auto [themesOverlay, themesScreen] =
        BuildOffer(parts, root, "themesOverlay", ThemesOfferTerm, toThemes, "ui/icon-themes.svg");
    end.songsOverlay = songsOverlay;
    end.themesOverlay = themesOverlay;
    // The cancel button and the balance are shared by both offers: they follow whichever shows.
    GameObject* cancelButtons[2] = {nullptr, nullptr};
    GameObject* balances[2] = {nullptr, nullptr};
    UiScreen* offerScreens[2] = {songsScreen, themesScreen};
    for (int k = 0; k < 2; ++k) {
        UiScreen& s = *offerScreens[k];
        cancelButtons[k] =
            &parts
                 .Button(s, s.gameObject().name() + "Cancel", Group::Fixed, {0.0f, -330.0f}, PillSize,
                         "ui/button-pill-blue.svg", "", CancelTerm, [&end] { end.CloseOverlay(); })
                 .gameObject();
        Platform::TextLabel& balance = Label(parts, s, s.gameObject().name() + "Balance", Group::Fixed,
                                             {0.0f, 80.0f}, PanelLineSize, 60.0f);
        auto& shown = balance.gameObject().AddComponent<CoinBalance>();
        shown.inventory = &needs.inventory;
        shown.txt = &balance;
        balances[k] = &balance.gameObject();
    }
    end.getSongsCancelButton = cancelButtons[0];
    end.getSongsBalance = balances[0];
    end.getThemesCancelButton = cancelButtons[1];
    end.getThemesBalance = balances[1];
    const std::function<void()> goes[2] = {toSongs, toThemes};
    GameObject* offers[2] = {songsOverlay, themesOverlay};
    for (int k = 0; k < 2; ++k) {
        GameObject* cancel = cancelButtons[k];
        keys.Add({.open = [offer = offers[k]] { return offer->activeSelf(); },
                  .main = goes[k],
                  .back =
                      [&end, cancel] {
                          if (!cancel->activeSelf()) {
                              return false;
                          }
                          end.CloseOverlay();
                          return true;
                      }});
    }
}

// The end screen's component on the results' root, its result on the game end screen, and its
// celebrations and offers over the pages.
GameEndScreen& BuildEndScreen(const ResultsNeeds& needs, ScreenParts& parts, GameObject& root,
                              PresentScreen& present, ResultShare& share, ResultOverlays& keys) {
    auto& end = root.AddComponent<GameEndScreen>();
    end.session = &needs.session;
    end.manager = &needs.manager;
    end.music = &needs.music;
    end.store = &needs.saveSystem;
    end.gameData = &needs.registry.gameData;
    end.screens = &needs.screens;
    end.presentScreen = &present;
    end.cloud = needs.cloud;
    end.sounds = &needs.registry.audioReferences;
    BuildEndResult(needs, parts, end, share);
    BuildCelebrations(parts, root, end, needs.registry.particlePresets, keys);
    BuildOffers(needs, parts, root, end, keys);
    // The present shows over the offers; its keys take the plain coins, and it has no way out.
    keys.Add({.open = [&present] { return present.screenActive(); },
              .main = [&present] { present.SelectOption(false); },
              .back = {}});
    return end;
}

}  // namespace

ResultsParts ResultsAssembly::Build(const ResultsNeeds& needs) {
    ScreenParts parts(needs.sprites, &needs.registry.audioReferences, needs.haptics);
    ResultsParts made;
    needs.scene.Create("Results", [&](GameObject& root) {
        made.coinAnimation = &BuildCoinFlight(needs, parts, root);
        made.presentScreen = &BuildPresentScreen(needs, parts, root, *made.coinAnimation);
        made.resultShare = &BuildShare(needs.registry.gameData, root);
        auto& keys = root.AddComponent<ResultOverlays>();
        made.endScreen = &BuildEndScreen(needs, parts, root, *made.presentScreen, *made.resultShare, keys);
        needs.screens.overlays.push_back(&keys);
    });
    const ResultsHomeParts home = ResultsHome::Build({.scene = needs.scene,
                                                      .screens = needs.screens,
                                                      .saveSystem = needs.saveSystem,
                                                      .music = needs.music,
                                                      .manager = needs.manager,
                                                      .cloud = needs.cloud,
                                                      .catcher = needs.catcher,
                                                      .area = needs.area},
                                                     parts);
    made.highScoreDisplay = home.highScoreDisplay;
    made.rankButton = home.rankButton;
    return made;
}

void ResultsAssembly::Close(CoinAnimation* coinFlight) {
    if (coinFlight != nullptr) {
        coinFlight->Land();
    }
}

}  // namespace Mellop::Core
