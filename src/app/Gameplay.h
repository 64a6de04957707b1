#pragma once
// The references of a gameplay scene, grown by its assembly: each subsystem's assembly function
// (ContentAssembly, ViewAssembly, RoundRulesAssembly, MusicAssembly, SoundsAssembly,
// ScreensAssembly, PlayfieldAssembly, DecorationsAssembly, ProgressAssembly, ResultsAssembly,
// PagesAssembly, ...) makes its objects, records them here and wires them to what is already here;
// what a later step makes is wired back into the earlier parts by that step. The game builds every
// step (GameplayScene::Build); a test builds the steps it needs and puts its stand-ins into the
// interface slots first.
//
// Nothing here is owned: the objects belong to the scene and live as long as it does; the stand-ins
// of a test belong to the test and must outlive the scene.
#include "platform/AnimationCurve.h"
#include "platform/Template.h"
#include "playfield/CatcherTemplate.h"

namespace Mellop::Platform {
class AudioMixer;
class Camera;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Achievements;
class AdManager;
class AudioController;
class AudioOutput;
class AudioSyncPage;
class DeviceLatencies;
class BackdropDecorations;
class CatchablePool;
class Catcher;
class ClipSource;
class CloudServices;
class GameConfigManager;
class CoinAnimation;
class CoinFlight;
class CoinInventory;
class ContentProblems;
class DropPatterns;
class EffectSpawner;
class FaceDancer;
class GameArea;
class GameEndScreen;
class GameManager;
class GameSession;
class GameSettings;
class GameplayContent;
class GameplayScreen;
class Haptics;
class HighScoreDisplay;
class HouseAdverts;
class LeaderboardPage;
class MasterManager;
class MenuAudio;
class MusicBeatT;
class MusicClock;
class MusicManager;
class MusicRounds;
class PlayerProgress;
class PlayfieldArea;
class PlayfieldBounds;
class PooledCatchables;
class PresentScreen;
class RankButton;
class ResultShare;
class ProgressStore;
class RewardedAdvert;
class RoundSounds;
class SaveSystem;
class SettingsPage;
class SongsPageManager;
class ThemePageManager;
class SceneBuilder;
class ScreenController;
class ScreenTransition;
class SpriteSource;
class ThemeBackdrop;
class TransitionCanvas;
class FirstGameHint;
class ScoreBar;
class ScoreDisplay;
class PerfectDisplay;
class LevelDisplay;
class PhraseStage;
class ProgressBar;
class GlobalAnimations;
class ThemeScenery;
class TouchManager;
class UiManager;

struct Gameplay {
    explicit Gameplay(Platform::Scene& s) : scene(s) {}

    Platform::Scene& scene;
    // The sound output's mixer; the music manager and the sounds need it.
    Platform::AudioMixer* mixer = nullptr;

    // What the scene shares (ContentAssembly).
    GameplayContent* content = nullptr;
    const MasterManager* registry = nullptr;
    ContentProblems* problems = nullptr;
    // Whether the round tuning is read from the content's config/ records; off: the defaults.
    bool tuneFromContent = false;
    SpriteSource* sprites = nullptr;
    ClipSource* clips = nullptr;
    MusicBeatT* beat = nullptr;

    // What the round rules and the playfield call of parts built elsewhere: the game's own parts, or
    // a test's stand-ins.
    ScreenTransition* transition = nullptr;
    RoundSounds* sounds = nullptr;
    ThemeScenery* scenery = nullptr;
    ProgressStore* progress = nullptr;
    CoinInventory* inventory = nullptr;
    Haptics* haptics = nullptr;
    EffectSpawner* effects = nullptr;
    Achievements* achievements = nullptr;
    // The coin flight into the counter (the results' CoinAnimation) and the rewarded advert (the
    // services' AdManager); none: coins are credited at once, no advert is offered.
    CoinFlight* coinFlight = nullptr;
    RewardedAdvert* advert = nullptr;
    MusicClock* clock = nullptr;
    MusicRounds* rounds = nullptr;
    CatchablePool* catchables = nullptr;
    PlayfieldArea* playfieldArea = nullptr;
    PlayfieldBounds* bounds = nullptr;
    ScreenController* screenController = nullptr;
    GameplayScreen* gameplayScreen = nullptr;
    // The words that pop over a caught and a dropped catchable; empty: none.
    Platform::Template winPhrase;
    Platform::Template losePhrase;
    // The catcher's sway over the beat phase and squash over the catch time.
    Platform::AnimationCurve catcherDance = CatcherWiring::DefaultDanceCurve();
    Platform::AnimationCurve catcherCatch = CatcherWiring::DefaultCatchCurve();

    // The view (ViewAssembly).
    Platform::Camera* camera = nullptr;
    ThemeBackdrop* backdrop = nullptr;
    // The round rules (RoundRulesAssembly).
    GameSettings* settings = nullptr;
    GameSession* session = nullptr;
    GameManager* manager = nullptr;
    DropPatterns* dropPatterns = nullptr;
    // The music (MusicAssembly) and the sounds (SoundsAssembly).
    MusicManager* music = nullptr;
    AudioController* audioController = nullptr;
    MenuAudio* menuAudio = nullptr;
    // The screen controller, the cloud cover and the first game's hint (ScreensAssembly).
    UiManager* screens = nullptr;
    TransitionCanvas* cloudCover = nullptr;
    FirstGameHint* firstGameHint = nullptr;
    // The playfield (PlayfieldAssembly).
    GameArea* area = nullptr;
    TouchManager* touch = nullptr;
    SceneBuilder* builder = nullptr;
    Catcher* catcher = nullptr;
    PooledCatchables* pool = nullptr;
    // The decorations (DecorationsAssembly): the themes' scenery pieces, and the bobs of the
    // catcher's expression face and camera face (none without a face bob in the record).
    BackdropDecorations* decorations = nullptr;
    FaceDancer* faceBob = nullptr;
    FaceDancer* cameraFaceBob = nullptr;
    // The in-round HUD on the gameplay screen (HudAssembly).
    ScoreBar* scoreBar = nullptr;
    ScoreDisplay* scoreDisplay = nullptr;
    ScoreDisplay* bestDisplay = nullptr;
    PerfectDisplay* perfectDisplay = nullptr;
    LevelDisplay* levelDisplay = nullptr;
    ProgressBar* progressBar = nullptr;
    GlobalAnimations* animations = nullptr;
    // Shows the win and lose phrases over the catcher, one at a time; the playfield wires the
    // catcher's face and the visible world into it.
    PhraseStage* phraseStage = nullptr;
    // The progression store, spawned once (ProgressAssembly), and its read and write side as the
    // pages see it (with the chosen song, difficulty and theme, if any).
    SaveSystem* saveSystem = nullptr;
    PlayerProgress* playerProgress = nullptr;
    // The menu pages (PagesAssembly).
    SongsPageManager* songsPage = nullptr;
    ThemePageManager* themesPage = nullptr;
    SettingsPage* settingsPage = nullptr;
    // The outside services (ServicesAssembly): the game services facade.
    CloudServices* cloud = nullptr;
    GameConfigManager* remoteConfig = nullptr;
    // The results (ResultsAssembly): the coin flight (also the coinFlight slot), the present screen,
    // the end screen and its share, and on Home the best-score display and the rank label.
    CoinAnimation* coinAnimation = nullptr;
    PresentScreen* presentScreen = nullptr;
    GameEndScreen* endScreen = nullptr;
    ResultShare* resultShare = nullptr;
    HighScoreDisplay* highScoreDisplay = nullptr;
    RankButton* rankButton = nullptr;
    // The rewarded advert over the house adverts (AdvertAssembly) and the leaderboard page over
    // Home (LeaderboardAssembly).
    AdManager* adManager = nullptr;
    HouseAdverts* houseAdverts = nullptr;
    LeaderboardPage* leaderboardPage = nullptr;
    // The latency calibration (AudioSyncAssembly): the sound output as the clock and the page
    // see it (a test's stand-in, or the options' sound output), the per-device values and the page.
    AudioOutput* audioOutput = nullptr;
    DeviceLatencies* deviceLatencies = nullptr;
    AudioSyncPage* audioSyncPage = nullptr;
};

}  // namespace Mellop::Core
