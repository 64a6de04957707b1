/*
 * Turns the running game into one JSON object for a scripted run. Most values are read straight
 * from the game's parts at the moment of the call, but whether a game is idle, playing or ended is
 * tracked here from the events of the manager and the session, because the session alone cannot
 * tell. The constructor subscribes to those events and the destructor unsubscribes. Read gathers
 * the full state, while the static Loading gives a smaller one that needs no game, and both end in
 * AddUi for the visible texts and buttons. Positions all pass through WindowPoint, so they share
 * one scale and one rounding.
 */
#include "script/GameStateReport.h"
#include "core/InputKind.h"
#include "platform/UiFocus.h"

#include <cmath>
#include <string>

#include "app/GameplayScene.h"
#include "audio/MenuAudio.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/LatencyBound.h"
#include "core/MasterManager.h"
#include "core/PracticeRun.h"
#include "core/UIScene.h"
#include "music/MusicManager.h"
#include "pages/LeaderboardPage.h"
#include "persistence/DeviceLatencies.h"
#include "persistence/SaveSystem.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/TextLabel.h"
#include "playfield/Catcher.h"
#include "playfield/PooledCatchables.h"
#include "script/HudReport.h"
#include "script/LayoutReport.h"
#include "script/PagesReport.h"
#include "script/ResultsReport.h"
#include "services/AdManager.h"
#include "services/AppIcon.h"
#include "services/CloudServices.h"
#include "services/GameConfigManager.h"
#include "ui/FirstGameHint.h"
#include "ui/TransitionCanvas.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

// Catchable positions are reported to a tenth of a reference pixel.
constexpr double PositionSteps = 10.0;

// Takes a pointer so that a missing object gives JSON null, which a script can tell from an empty
// name.
nlohmann::json NameOrNull(const std::string* name) {
    return name != nullptr ? nlohmann::json(*name) : nlohmann::json(nullptr);
}

// Indexed by the numeric value of the cloud cover's state, so the order here must follow that
// enum's.
constexpr const char* CloudStateNames[] = {"Idle", "TransitionIn", "On", "TransitionOut"};

// Widened to double before rounding, so that the output shows a short decimal and not a float's
// stray digits: 123.456 becomes 1234.56, then 1235, then 123.5.
double Rounded(float value) {
    return std::round(static_cast<double>(value) * PositionSteps) / PositionSteps;
}

}  // namespace

// The phase starts as Idle and moves on events only, so a report built in the middle of a game
// would say "idle" until the next event that changes it.
GameStateReport::GameStateReport(Gameplay& game, Platform::Scene& scene) : game_(game), scene_(scene) {
    GameManager& manager = *game_.manager;
    newGameListener_ = manager.OnNewGame.Add([this] { starting_ = true; });
    // The session is set up at start-up too, before any game: only a set-up after a start request
    // begins a game's round.
    levelListener_ = game_.session->OnLevelChange.Add([this] {
        // A set-up that leaves the session inactive keeps the request pending, so a later active
        // one can still begin the game. Once the request is used up, the level changes of later
        // rounds pass through here without effect.
        if (starting_ && game_.session->GameActive) {
            starting_ = false;
            phase_ = Phase::Playing;
        }
    });
    gameOverListener_ = manager.OnGameOver.Add([this] {
        phase_ = Phase::Ended;
        leftWithoutEndScreen_ = true;  // until the end screen is asked for, as a game over does at once
    });
    // Relies on the game over being raised before the end screen is asked for. In the other order
    // the flag would be left true and a lost game would be reported as "left".
    endScreenListener_ = manager.OnShowEndScreen.Add([this] { leftWithoutEndScreen_ = false; });
    // Leaves the end screen flag as it was, since Result looks at the completed song before it
    // looks at the flag.
    trackEndListener_ = manager.OnTrackEnd.Add([this] { phase_ = Phase::Ended; });
}

// The listeners capture this object, so each must be removed before it goes. The manager and the
// session therefore still have to exist here.
GameStateReport::~GameStateReport() {
    GameManager& manager = *game_.manager;
    manager.OnNewGame.Remove(newGameListener_);
    manager.OnGameOver.Remove(gameOverListener_);
    manager.OnShowEndScreen.Remove(endScreenListener_);
    manager.OnTrackEnd.Remove(trackEndListener_);
    game_.session->OnLevelChange.Remove(levelListener_);
}

UiManager& GameStateReport::screens() {
    return *game_.ui.screens;
}

AutoplayWiring GameStateReport::BotWiring(Platform::HeadlessDriver& driver) const {
    AutoplayWiring wiring;
    wiring.driver = &driver;
    wiring.pool = game_.playfield.pool;
    wiring.catcher = game_.playfield.catcher;
    wiring.camera = game_.camera;
    wiring.gameManager = game_.manager;
    return wiring;
}

// The name must match exactly, and the first theme that bears it is taken. Without a match the
// theme stays as it is.
bool GameStateReport::ChangeTheme(const std::string& assetName) {
    for (const GameTheme& theme : game_.registry->gameData.themes) {
        if (theme.assetName == assetName) {
            game_.manager->ChangeTheme(theme);
            return true;
        }
    }
    return false;
}

const char* GameStateReport::Advert() const {
    if (game_.adverts.adManager == nullptr) {
        return "none";
    }
    // The states are listed without a default, so a compiler that warns about unhandled enum
    // values points here when one is added.
    switch (game_.adverts.adManager->state()) {
        case AdManager::State::Loaded:
            return "loaded";
        case AdManager::State::Showing:
            return "showing";
        case AdManager::State::None:
            break;
    }
    return "none";
}

int GameStateReport::Rank() const {
    int rank = -1;
    if (game_.services.cloud != nullptr &&
        !game_.services.cloud->GetRank(game_.services.cloud->CurrentLeaderboardID(), rank)) {
        // The call fills the rank by reference, so whatever a failed one may have left there is
        // put back to unknown.
        rank = -1;
    }
    return rank;
}

nlohmann::json GameStateReport::Practice() const {
    const PracticeRun* run = game_.practice;
    if (run == nullptr || !run->active) {
        return nullptr;
    }
    nlohmann::json practice;
    // The run counts its rounds from 0 and the report from 1, so round 0 is given as 1. The loop
    // below is passed on as it is.
    practice["round"] = run->round + 1;
    practice["speed"] = run->speed();
    practice["clockRate"] = game_.music.manager->clockRate();
    practice["loop"] = run->loop;
    practice["catches"] = run->catches;
    practice["drops"] = run->drops;
    practice["best"] = run->hasBest()
                           ? nlohmann::json{{"catches", run->bestCatches}, {"drops", run->bestDrops}}
                           : nlohmann::json(nullptr);
    practice["from"] = UISceneNames.at(static_cast<std::size_t>(run->origin));
    return practice;
}

// Static, and fed with the scene alone, so it works without a Gameplay record. Its keys are a
// subset of those Read gives: song, score, coins, hud and pages, among others, are absent here and
// not null. The fixed words and numbers must stay spelled as Read spells them, for scripts compare
// both alike.
nlohmann::json GameStateReport::Loading(Platform::Scene& scene, std::int64_t framesRun, double secondsRun,
                                        bool withLayout) {
    nlohmann::json state;
    state["frame"] = framesRun;
    state["time"] = secondsRun;
    state["screen"] = nullptr;
    state["inTransition"] = false;
    state["inGamePlay"] = false;
    state["pauseOverlay"] = false;
    state["quitAsked"] = false;
    state["clouds"] = "Idle";
    state["hint"] = false;
    state["paused"] = false;
    state["game"] = "idle";
    state["result"] = "none";
    state["round"] = 0;
    state["catchables"] = nlohmann::json::array();
    state["appIcon"] = AppIcon::ContentPath();
    state["rank"] = -1;
    state["eventID"] = GameConfigManager::config.eventID;
    state["advert"] = "none";
    state["leaderboard"] = false;
    state["practice"] = nullptr;
    AddUi(scene, state, withLayout);
    return state;
}

nlohmann::json GameStateReport::Read(std::int64_t framesRun, double secondsRun, bool withLayout) const {
    const GameSession& session = *game_.session;
    const MusicManager& music = *game_.music.manager;
    const GameTheme* theme = GameManager::Theme();
    MenuAudio* menu = MenuAudio::instance();
    nlohmann::json state;
    state["frame"] = framesRun;
    state["time"] = secondsRun;
    state["songTime"] = music.audioTime();
    state["screen"] = Screen();
    state["inTransition"] = UiManager::inTransition;
    state["inGamePlay"] = UiManager::inGamePlay;
    state["pauseOverlay"] = game_.ui.screens->pauseOverlayShown();
    state["quitAsked"] = game_.ui.screens->quitAsked();
    state["clouds"] = CloudStateNames[static_cast<std::size_t>(game_.ui.cloudCover->state)];
    state["hint"] = game_.ui.firstGameHint != nullptr && game_.ui.firstGameHint->shown();
    state["paused"] = GameManager::IsPaused;
    state["game"] = Game();
    state["result"] = Result();
    // The track is tested before the address of its name is taken, because the address of a member
    // reached through a null pointer would not be a usable null.
    state["song"] = NameOrNull(music.track() != nullptr ? &music.track()->assetName : nullptr);
    state["difficulty"] = TrackDifficultyNames.at(static_cast<std::size_t>(GameManager::currentDifficulty));
    state["theme"] = NameOrNull(theme != nullptr ? &theme->assetName : nullptr);
    state["score"] = session.score;
    state["energy"] = session.energy;
    state["dropCost"] = session.EnergyLoss();
    // The session already has a level from its set-up at start-up, so the phase decides whether it
    // counts. After a game has ended, the level it reached can still be read.
    state["round"] = phase_ == Phase::Idle ? 0 : session.level;
    state["coins"] = game_.persistence.saveSystem->saveData.coins;
    state["latencyMs"] = WholeMilliseconds(game_.progress->LatencyCompensation());
    state["latencyInForceMs"] = WholeMilliseconds(music.latencyCompensation);
    state["audioDevice"] = game_.audioSync.deviceLatencies != nullptr
                               ? game_.audioSync.deviceLatencies->device()
                               : std::string();
    state["musicPaused"] = music.musicSource != nullptr && music.musicSource->isPaused();
    state["menuMusicVolume"] = menu != nullptr ? menu->musicSource().volume() : 0.0f;
    state["catchables"] = Catchables();
    state["catcher"] = WorldPoint(game_.playfield.catcher->transform().position());
    state["finger"] = Finger();
    state["ghost"] = Ghost();
    state["rank"] = Rank();
    state["eventID"] = GameConfigManager::config.eventID;
    state["advert"] = Advert();
    state["leaderboard"] = game_.leaderboard.page != nullptr && game_.leaderboard.page->shown();
    state["appIcon"] = AppIcon::ContentPath();
    state["input"] = std::string(InputKindName(session.inputKind));
    state["controller"] = scene_.input().gamepadName().empty() ? nlohmann::json(nullptr)
                                                               : nlohmann::json(scene_.input().gamepadName());
    // An element can be current while the focus is not shown. It is then reported as null.
    Platform::UiFocus& focus = scene_.drawing().focus();
    const Platform::RectTransform* focused = focus.shown() ? focus.Current() : nullptr;
    state["focus"] =
        focused != nullptr ? nlohmann::json(focused->gameObject().name()) : nlohmann::json(nullptr);
    state["hud"] = HudReport::Read(game_);
    state["practice"] = Practice();
    // Writes its keys directly into the state and not under one of their own, so their names must
    // not clash with those set here.
    ResultsReport::Into(game_, state);
    state["pages"] = PagesReport::Read(game_);
    state["menuMusicSeconds"] = PagesReport::MenuMusicSeconds();
    const std::string& saveProblem = game_.persistence.saveSystem->saveProblem();
    state["saveProblem"] = saveProblem.empty() ? nlohmann::json(nullptr) : nlohmann::json(saveProblem);
    AddUi(scene_, state, withLayout);
    return state;
}

nlohmann::json GameStateReport::Screen() const {
    const std::optional<UIScene> scene = game_.ui.screens->currentScene();
    if (!scene) {
        return nullptr;
    }
    return UISceneNames[static_cast<std::size_t>(*scene)];
}

const char* GameStateReport::Game() const {
    switch (phase_) {
        case Phase::Idle:
            return "idle";
        case Phase::Playing:
            return "playing";
        case Phase::Ended:
            return "ended";
    }
    return "idle";
}

// The order of the tests matters: a completed song wins over the end screen flag. Otherwise a game
// over followed by the end screen request gives "gameOver", and one without that request gives
// "left".
const char* GameStateReport::Result() const {
    if (phase_ != Phase::Ended) {
        return "none";
    }
    if (game_.session->completedSong) {
        return "completed";
    }
    return leftWithoutEndScreen_ ? "left" : "gameOver";
}

nlohmann::json GameStateReport::Catchables() const {
    nlohmann::json positions = nlohmann::json::array();
    for (const Catchable* c : game_.playfield.pool->catchablePool) {
        // The pool also holds catchables waiting for reuse, so both tests are needed to list those
        // in play. The positions follow the pool's order, so an index does not identify the same
        // catchable from one read to the next.
        if (c->inUse && c->gameObject().activeSelf()) {
            positions.push_back(WorldPoint(c->transform().position()));
        }
    }
    return positions;
}

nlohmann::json GameStateReport::Finger() const {
    const Platform::Input& input = scene_.input();
    // The pointer's position already has its origin at the top left, so unlike a world point it is
    // not flipped.
    return input.pointerDown() ? WindowPoint(input.pointerPosition()) : nlohmann::json(nullptr);
}

nlohmann::json GameStateReport::Ghost() const {
    const GhostRun* ghost = game_.replays.ghost.get();
    const GhostSetting* setting = game_.replays.ghostSetting.get();
    // Also guards each later use of the ghost, which may be null whenever this is false.
    const bool shown = ghost != nullptr && ghost->shown();
    nlohmann::json made;
    // Without a setting the ghost counts as switched on.
    made["on"] = setting == nullptr || setting->shown();
    made["shown"] = shown;
    if (shown) {
        const Platform::Vector3 at = game_.playfield.catcher->transform().position();
        // The ghost supplies only its x; height and depth are the catcher's own, so the two points
        // differ sideways only.
        made["catcher"] = WorldPoint({ghost->catcherX(), at.y, at.z});
    } else {
        made["catcher"] = nullptr;
    }
    // A hidden ghost gives 0 here and in the difference, so a script has to read "shown" to tell
    // that from a real 0.
    made["score"] = shown ? ghost->ghostScore() : 0;
    made["difference"] = shown ? ghost->difference() : 0;
    const Platform::TextLabel* figure = game_.hud.ghostFigure;
    made["figure"] = shown && figure != nullptr ? nlohmann::json(figure->text()) : nlohmann::json(nullptr);
    return made;
}

nlohmann::json GameStateReport::WorldPoint(Platform::Vector3 world) const {
    const Platform::Vector3 screen = game_.camera->WorldToScreenPoint(world);
    const Platform::Vector2 view = scene_.drawing().viewPixels();
    // The camera's screen y runs up from the bottom while the report's runs down from the top: in
    // a view 1920 high, 500 becomes 1420.
    return WindowPoint({screen.x, view.y - screen.y});
}

nlohmann::json GameStateReport::WindowPoint(Platform::Vector2 window) const {
    const Platform::Vector2 view = scene_.drawing().viewPixels();
    const Platform::Vector2 reference = Platform::Graphics::kReferenceResolution;
    // Scales each axis by itself, so both sides of the view must be above zero. In a 540 x 960
    // view the point (270, 480) becomes [540, 960] of the 1080 x 1920 reference. The two numbers
    // in braces make a JSON array.
    return {Rounded(window.x * reference.x / view.x), Rounded(window.y * reference.y / view.y)};
}

// Static because Loading calls it without a report. An element that has text and takes touches
// goes into both lists, and elements sharing a name are each listed, so a name in the buttons need
// not be unique.
void GameStateReport::AddUi(Platform::Scene& scene, nlohmann::json& state, bool withLayout) {
    nlohmann::json texts = nlohmann::json::array();
    nlohmann::json buttons = nlohmann::json::array();
    for (const Platform::VisibleElement& e : scene.drawing().VisibleElements()) {
        if (!e.text.empty()) {
            texts.push_back(std::string(e.text));
        }
        if (e.takesTouches) {
            buttons.push_back(e.element->gameObject().name());
        }
    }
    state["texts"] = std::move(texts);
    state["buttons"] = std::move(buttons);
    if (withLayout) {
        LayoutReport::Into(scene.drawing(), state);
    }
}

}  // namespace Mellop::Core
