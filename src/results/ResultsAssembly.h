#pragma once
// The results and rewards: the game end screen's result (song, score, best, stars, rank, share and
// leaderboard buttons) on the end screen, the celebration and offer overlays, the present screen,
// the coin flight (which becomes the scene's coinFlight), the coin counter's pop, and on Home the
// best-score display trailing the catcher and the rank label.
//
// Close is the game's last step whatever closes it (the window, Escape from Home, a script's end):
// coins still in flight are credited and the save is written.
namespace Mellop::Platform {
class AudioMixer;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Catcher;
class PlayfieldArea;
class ClipSource;
class CloudServices;
class CoinAnimation;
class CoinInventory;
class GameEndScreen;
class GameManager;
class GameSession;
class Haptics;
class HighScoreDisplay;
class MasterManager;
class MusicBeatT;
class MusicManager;
class PresentScreen;
class RankButton;
class ResultShare;
class SaveSystem;
class SpriteSource;
class UiManager;

// What the results need of the parts built before them: references are required, pointers
// optional (null: none, and what happens then).
struct ResultsNeeds {
    Platform::Scene& scene;
    // The coin flight's and the present's sounds play on it.
    Platform::AudioMixer& mixer;
    // The game data (the present's coins, the curves, the store links) and the sound references.
    const MasterManager& registry;
    SpriteSource& sprites;
    ClipSource& clips;
    // The end screen and Home the results are laid on, and the pages their buttons open.
    UiManager& screens;
    GameSession& session;
    GameManager& manager;
    MusicManager& music;
    // The store every part reads or writes, and the coins the flight lands in.
    SaveSystem& saveSystem;
    CoinInventory& inventory;
    // The buttons' touch feel; null: they do not buzz.
    Haptics* haptics = nullptr;
    // The beat the present dances to; null: it stands still.
    const MusicBeatT* beat = nullptr;
    // The game services; null: the rank stays unknown and nothing is posted.
    CloudServices* cloud = nullptr;
    // The catcher the best-score card trails on Home; null: nobody follows it.
    Catcher* catcher = nullptr;
    // The visible world Home's card keeps inside; null: it trails the catcher anywhere.
    const PlayfieldArea* area = nullptr;
};

// What the results hand on to the features built after them.
struct ResultsParts {
    // The coin flight, also the scene's CoinFlight (the pages' gifts and the advert pay through it).
    CoinAnimation* coinAnimation = nullptr;
    PresentScreen* presentScreen = nullptr;
    GameEndScreen* endScreen = nullptr;
    ResultShare* resultShare = nullptr;
    HighScoreDisplay* highScoreDisplay = nullptr;
    RankButton* rankButton = nullptr;
};

class ResultsAssembly {
public:
    // The clips the results play (rendered with the content).
    static constexpr const char* CoinLoopClip = "sounds/coin-loop.ogg";
    static constexpr const char* BurstClip = "sounds/coin-burst.ogg";
    static constexpr const char* BalloonClip = "sounds/balloon.ogg";

    static ResultsParts Build(const ResultsNeeds& needs);
    // The game is closing: the coins in flight land and the save is written. No flight: nothing.
    static void Close(CoinAnimation* coinFlight);
};

}  // namespace Mellop::Core
