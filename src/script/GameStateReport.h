#pragma once
// What a scripted run reads of the game: one JSON object of the state the player could see or
// that decides what happens next, built from the scene's parts. New keys go here, and nowhere
// else reads the scene's Gameplay record for a script: the runner also gets the screen
// controller and the bot's wiring through this class.
//
// Keys (positions in reference pixels of the 1080 x 1920 view, origin top left):
//   frame            frames run
//   time             seconds of frame time run (it keeps running while the game is paused)
//   songTime         the music manager's song time, seconds
//   screen           the UIScene of the screen that slid in last ("Home", "Gameplay", "GameEnd",
//                    "Songs", "Themes", "Settings", "AudioSync"); while the next slides in it is
//                    still the one before; null until the first has slid in (and while the
//                    start-up splash covers the game)
//   inTransition     a screen change is sliding (screen requests are refused meanwhile)
//   inGamePlay       the gameplay screen is the one in play: the finger steers the catcher
//   pauseOverlay     the pause overlay shows (or slides)
//   quitAsked        the question before quitting shows
//   clouds           the cloud cover's state: "Idle", "TransitionIn", "On", "TransitionOut"
//   hint             the first game's hint shows
//   paused           the round rules are paused
//   game             "idle" before the first game, "playing" while its round is active (from
//                    the frame the round starts, 0.1 s after the start request), "ended" from the
//                    frame it ends until the next one's round starts
//   result           "none" unless a game has ended; then "completed", "gameOver" (the bar ran
//                    empty) or "left" (left from the pause overlay)
//   song, theme      asset names (null without one); difficulty: Easy, Normal, Hard or Comedy
//   score, energy    the session's; round: 1 in the first round, 0 before a game
//   dropCost         the energy a drop costs under the rules of the difficulty in force
//   coins            the saved balance; latencyMs: the player's latency setting, whole
//                    milliseconds; latencyInForceMs: the music clock's (the setting less the
//                    output's latency); audioDevice: the output device whose setting is in use
//   musicPaused      the song's base voice is paused
//   menuMusicVolume  the menu music's volume, 0 to 1
//   catchables       [x, y] of every catchable in use (falling, or bouncing after a dink)
//   catcher          [x, y] of the catcher (its root, on the floor line)
//   finger           [x, y] of the finger as the last frame saw it, null while it is up
//   appIcon          the window icon's content path
//   texts            the text of every visible UI label, in drawing order
//   buttons          the object names of the visible UI elements that take touches
//   rank             the player's rank on the leaderboard of the loaded song at its selected
//                    difficulty, -1 when none is known
//   eventID          the event of the remote configuration in force (0: none)
//   advert           the rewarded advert: "none" (none loaded), "loaded", "showing"
//   leaderboard      the leaderboard page shows over Home
//   hud              the in-round HUD as shown (content/HudReport.h)
//   practice         null unless a practice run is on; then {"round" (1 the first), "speed"
//                    (1, 0.9, 0.75 or 0.5), "clockRate" (how fast the song's voices play against
//                    the round's own pitch), "loop" (1 the first), "catches", "drops" (this
//                    loop's), "best" ({"catches", "drops"} of the best loop finished, or null),
//                    "from" (the screen leaving goes back to)}
//   endScreen, coinFlight, present, highScore  the results (content/ResultsReport.h)
//   pages            the menu pages as shown (content/PagesReport.h); menuMusicSeconds: the menu
//                    loop's play position, seconds
//   saveProblem      what the player is told about the save (SaveSystem::saveProblem), or null
//   layout, view     where the words and boxes are drawn (script/LayoutReport.h); only in a state
//                    read with its layout, which lays every text out
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Event.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "playfield/AutoplayBot.h"

namespace Mellop::Platform {
class HeadlessDriver;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

struct Gameplay;
class UiManager;

class GameStateReport {
public:
    // The game and its scene must outlive the report.
    GameStateReport(Gameplay& game, Platform::Scene& scene);
    ~GameStateReport();
    GameStateReport(const GameStateReport&) = delete;
    GameStateReport& operator=(const GameStateReport&) = delete;

    // The state while the start-up splash covers the game: the run's frames and time, no screen,
    // no game, and what the splash shows.
    static nlohmann::json Loading(Platform::Scene& scene, std::int64_t framesRun, double secondsRun,
                                  bool withLayout);

    // The state now; the caller counts frames and seconds run. With its layout on request only:
    // measuring it costs far more than the rest.
    nlohmann::json Read(std::int64_t framesRun, double secondsRun, bool withLayout) const;

    // The screen controller (a start, the keys) and the bot's wiring for a driver.
    UiManager& screens();
    AutoplayWiring BotWiring(Platform::HeadlessDriver& driver) const;
    // Changes the theme of that asset name behind the cloud cover, as choosing it on the themes
    // page does; false when the game has no such theme.
    bool ChangeTheme(const std::string& assetName);

private:
    nlohmann::json Screen() const;
    const char* Game() const;
    const char* Result() const;
    nlohmann::json Catchables() const;
    nlohmann::json Finger() const;
    // The best run's ghost: {"on" (the setting), "shown", "catcher" (reference pixels, null while
    // hidden), "score" (the ghost's), "difference" (the game's less the ghost's), "figure" (as the
    // HUD shows it)}.
    nlohmann::json Ghost() const;
    int Rank() const;
    nlohmann::json Practice() const;
    const char* Advert() const;
    // A point of the world, or of the view in window pixels, in reference pixels.
    nlohmann::json WorldPoint(Platform::Vector3 world) const;
    nlohmann::json WindowPoint(Platform::Vector2 window) const;
    static void AddUi(Platform::Scene& scene, nlohmann::json& state, bool withLayout);

    // Where the games are, from the round rules' events: the session itself is set up (and
    // active) from start-up on, before any game.
    enum class Phase { Idle, Playing, Ended };

    Gameplay& game_;
    Platform::Scene& scene_;
    Phase phase_ = Phase::Idle;
    bool starting_ = false;  // a game was asked for; its round starts with the session's set-up
    // Whether the last game over came without an end screen: the player left from the pause.
    bool leftWithoutEndScreen_ = false;
    Platform::ListenerId newGameListener_ = 0;
    Platform::ListenerId gameOverListener_ = 0;
    Platform::ListenerId endScreenListener_ = 0;
    Platform::ListenerId trackEndListener_ = 0;
    Platform::ListenerId levelListener_ = 0;
};

}  // namespace Mellop::Core
