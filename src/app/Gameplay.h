#pragma once
// What the gameplay scene is made of, as its steps record it (GameplayScene::Build): the shared
// content, the links between the features, the round rules, and each feature's parts as its
// assembly handed them on (HudParts, ResultsParts, ...). A step fills its feature's needs from
// what the steps before it recorded here, records the feature's parts under its own name, and links
// it to the other features. Only app/ and script/ read it; a feature sees only its own needs.
//
// A test builds the steps it needs and puts its stand-ins into the links first.
//
// Nothing here is owned: the objects belong to the scene and live as long as it does; the stand-ins
// of a test belong to the test and must outlive the scene.
#include "app/GhostRun.h"
#include "app/ReplayRecorder.h"
#include "audio/SoundsAssembly.h"
#include "hud/HudAssembly.h"
#include "music/MusicAssembly.h"
#include "pages/AudioSyncAssembly.h"
#include "pages/LeaderboardAssembly.h"
#include "pages/PagesAssembly.h"
#include "persistence/GhostSetting.h"
#include "persistence/ProgressAssembly.h"
#include "platform/AnimationCurve.h"
#include "platform/Template.h"
#include "playfield/CatcherTemplate.h"
#include "playfield/DecorationsAssembly.h"
#include "playfield/PlayfieldAssembly.h"
#include "results/ResultsAssembly.h"
#include "services/AdvertAssembly.h"
#include "services/ServicesAssembly.h"
#include "ui/ScreensAssembly.h"

namespace Mellop::Platform {
class AudioMixer;
class Camera;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Achievements;
class AudioOutput;
class CatchablePool;
class ClipSource;
class CoinDisplay;
class CoinFlight;
class CoinInventory;
class ContentProblems;
class DropPatterns;
class EffectSpawner;
class GameManager;
class GameSession;
class GameSettings;
class GameplayContent;
class GameplayScreen;
class Haptics;
class MasterManager;
class MusicBeatT;
class MusicClock;
class MusicRounds;
class PlayerProgress;
class PlayfieldArea;
class PlayfieldBounds;
class PracticeHud;
class PracticeMode;
class PracticeOffer;
class PracticeRun;
class SongsPractice;
class ProgressStore;
class RewardedAdvert;
class RoundSounds;
class ScreenController;
class ScreenTransition;
class SpriteSource;
class ThemeBackdrop;
class ThemeScenery;

// The replay recorder (ReplayStep) and the best run's ghost with its setting (GhostStep; the setting
// is none without a shelf of replays).
struct ReplayParts {
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<GhostSetting> ghostSetting;
    std::unique_ptr<GhostRun> ghost;
};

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

    // The links: what the round rules, the playfield and the menus call of parts built elsewhere,
    // through the interfaces of the folders below them. The content step fills them with the
    // scene's own stand-ins (ContentAssembly::BuildShared), the feature that implements one puts
    // itself in when it is built, and a test puts its own stand-ins in first.
    ScreenTransition* transition = nullptr;
    RoundSounds* sounds = nullptr;
    ThemeScenery* scenery = nullptr;
    ProgressStore* progress = nullptr;
    // The store's read and write side as the pages see it (with the chosen song, difficulty and
    // theme, if any).
    PlayerProgress* playerProgress = nullptr;
    CoinInventory* inventory = nullptr;
    Haptics* haptics = nullptr;
    std::function<void(const std::string& address)> openLink;  // empty: the system's browser
    EffectSpawner* effects = nullptr;
    Achievements* achievements = nullptr;
    // The coin flight into the counter (the results' CoinAnimation) and the rewarded advert (the
    // services' AdManager); none: coins are credited at once, no advert is offered.
    CoinFlight* coinFlight = nullptr;
    RewardedAdvert* advert = nullptr;
    // The coin counter on the screens' canvas (ScreensStep), which the results' flight counts up.
    CoinDisplay* coinCounter = nullptr;
    MusicClock* clock = nullptr;
    // The practice run the round rules, the music, the HUD and the state share; none: no practice.
    PracticeRun* practice = nullptr;
    MusicRounds* rounds = nullptr;
    CatchablePool* catchables = nullptr;
    PlayfieldArea* playfieldArea = nullptr;
    PlayfieldBounds* bounds = nullptr;
    ScreenController* screenController = nullptr;
    GameplayScreen* gameplayScreen = nullptr;
    // The sound output as the music clock and the calibration page see it: a test's stand-in, or
    // the one the calibration step makes over the options' device.
    AudioOutput* audioOutput = nullptr;
    // The words that pop over a caught and a dropped catchable; empty: none.
    Platform::Template winPhrase;
    Platform::Template losePhrase;
    // The catcher's sway over the beat phase and squash over the catch time.
    Platform::AnimationCurve catcherDance = CatcherWiring::DefaultDanceCurve();
    Platform::AnimationCurve catcherCatch = CatcherWiring::DefaultCatchCurve();

    // The view (ViewStep): the playfield's camera and the themes' backdrop behind it (owned by the
    // shared content, so that it outlives every object).
    Platform::Camera* camera = nullptr;
    ThemeBackdrop* backdrop = nullptr;
    // The round rules (RoundRulesAssembly).
    GameSettings* settings = nullptr;
    GameSession* session = nullptr;
    GameManager* manager = nullptr;
    DropPatterns* dropPatterns = nullptr;

    // Each feature's parts, in the order the scene builds them.
    MusicParts music;
    SoundsParts audio;
    ServicesParts services;
    ScreensParts ui;
    HudParts hud;
    AudioSyncParts audioSync;
    PlayfieldParts playfield;
    DecorationsParts decorations;
    ProgressParts persistence;
    ResultsParts results;
    PagesParts pages;
    AdvertParts adverts;
    LeaderboardParts leaderboard;
    // Practice (PracticeStep): the mode that starts and leaves runs, its HUD, the end screen's
    // offer and the songs page's row.
    PracticeMode* practiceMode = nullptr;
    PracticeHud* practiceHud = nullptr;
    PracticeOffer* practiceOffer = nullptr;
    SongsPractice* songsPractice = nullptr;
    // Last: the recorder reads the parts above and goes before them.
    ReplayParts replays;
};

}  // namespace Mellop::Core
