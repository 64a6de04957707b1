#pragma once
// Stand-ins for what the round rules call but other parts of the game build: each records the calls
// it gets. RoundScene builds the real GameManager, GameSession and GameSettings through the game's
// own assembly with them in place, in a headless scene, with a small registry of two themes and
// the default tables.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ContentAssembly.h"
#include "app/Gameplay.h"
#include "app/RoundRulesAssembly.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"
#include "music/DropPatterns.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace Mellop::Core::Testing {

using Platform::Vector2;
using Platform::Vector3;

struct FakeCatchable : PooledCatchable {
    bool shown = false;
    bool isCoin = false;
    Vector3 startPos;
    Vector3 endPos;
    float lookAheadTime = 0.0f;
    bool isLastNote = false;
    bool isLastNoteInSong = false;
    float startTime = 0.0f;
    void Show() override { shown = true; }
    void Init(Vector3 s, Vector3 e, float lookAhead, bool last, bool lastInSong, float start) override {
        startPos = s;
        endPos = e;
        lookAheadTime = lookAhead;
        isLastNote = last;
        isLastNoteInSong = lastInSong;
        startTime = start;
    }
    void SetAsCoin(bool coin) override { isCoin = coin; }
};

struct FakePool : CatchablePool {
    int setUps = 0;
    int available = 1000;  // how many more it hands out
    std::vector<std::unique_ptr<FakeCatchable>> handedOut;
    void SetUpPool() override { ++setUps; }
    PooledCatchable* GetFromPool() override {
        if (available == 0) {
            return nullptr;
        }
        --available;
        handedOut.push_back(std::make_unique<FakeCatchable>());
        return handedOut.back().get();
    }
    FakeCatchable& last() { return *handedOut.back(); }
};

struct FakeArea : PlayfieldArea {
    Vector3 drop{0.0f, 6.0f, 0.5f};
    Vector3 catchLine{0.0f, -2.0f, 0.0f};
    float worldWidth = 8.0f;  // lanes at -2, -1, 0, 1, 2
    Vector3 DropFromCenter() const override { return drop; }
    Vector3 CatchFromCenter() const override { return catchLine; }
    float WorldWidth() const override { return worldWidth; }
};

struct FakeMusic : MusicClock {
    int loop = 0;
    float loopProgressValue = 0.0f;
    float songProgressValue = 0.0f;
    TrackData song;
    double audioTimeValue = 0.0;
    float animationTimeValue = 0.0f;
    int stopNotesCalls = 0;
    int Loop() const override { return loop; }
    float loopProgress() const override { return loopProgressValue; }
    float songProgress() const override { return songProgressValue; }
    const TrackData* track() const override { return &song; }
    double audioTime() const override { return audioTimeValue; }
    float animationTime() const override { return animationTimeValue; }
    void StopNotes() override { ++stopNotesCalls; }
};

struct FakeScreens : ScreenController {
    std::vector<UIScene> requested;
    void SetScene(UIScene uiScene) override { requested.push_back(uiScene); }
};

struct FakeTransition : ScreenTransition {
    int started = 0;
    bool covered = false;
    void StartTransition() override { ++started; }
    bool IsCovered() const override { return covered; }
};

struct FakeSounds : RoundSounds {
    std::vector<std::string> played;
    void PlayFlipCatch() override { played.push_back("flip catch"); }
    void PlayLose() override { played.push_back("lose"); }
    void PlayBoo() override { played.push_back("boo"); }
};

struct FakeScenery : ThemeScenery {
    explicit FakeScenery(Platform::Scene& s) : scene(s) {}
    Platform::Scene& scene;
    std::optional<Platform::Color> background;
    std::vector<Platform::GameObject*> spawned;
    void SetBackgroundColor(Platform::Color color) override { background = color; }
    Platform::GameObject& SpawnBackground(const SpriteRef& art) override {
        spawned.push_back(&scene.Create("background " + art));
        return *spawned.back();
    }
};

struct FakeStore : ProgressStore {
    bool ready = true;
    std::optional<TrackDifficulty> selected;
    int selectedTheme = 0;
    bool vibration = true;
    int plays = 0;
    float latency = 0.0f;
    std::string selectedSong;
    Platform::Event<> songDataUpdated;
    bool initiated() const override { return ready; }
    std::optional<TrackDifficulty> CurrentSongSelectedDifficulty() const override { return selected; }
    int SelectedTheme() const override { return selectedTheme; }
    bool VibrationEnabled() const override { return vibration; }
    float LatencyCompensation() const override { return latency; }
    std::string SelectedSong() const override { return selectedSong; }
    void AddPlay() override { ++plays; }
    Platform::Event<>& OnSongDataUpdated() override { return songDataUpdated; }
};

struct FakeInventory : CoinInventory {
    int coins = 0;
    std::vector<int> increments;
    int Coins() const override { return coins; }
    void IncrementCoins(int amount) override {
        coins += amount;
        increments.push_back(amount);
    }
};

struct FakeHaptics : Haptics {
    std::vector<std::pair<float, float>> pulses;
    void PlayEmphasis(float amplitude, float frequency) override {
        pulses.emplace_back(amplitude, frequency);
    }
};

struct SpawnRecorder : EffectSpawner {
    struct Spawned {
        TemplateRef effect;
        Vector3 position;
        float zRotation;
        float lifetime;
    };
    std::vector<Spawned> spawned;
    void Spawn(const TemplateRef& effect, Vector3 position, float zRotation, float lifetime) override {
        spawned.push_back({effect, position, zRotation, lifetime});
    }
    std::vector<TemplateRef> names() const {
        std::vector<TemplateRef> out;
        for (const Spawned& s : spawned) {
            out.push_back(s.effect);
        }
        return out;
    }
};

// The stand-ins of the parts around the round rules that every test scene replaces, and how they
// take the Gameplay's slots. A scene derives from it, so that they outlive its scene.
struct StandIns {
    FakeScreens screens;
    FakeTransition transition;
    FakeSounds sounds;
    FakeStore store;
    FakeInventory inventory;
    FakeHaptics haptics;
    SpawnRecorder effects;

    void PutInto(Gameplay& g) {
        g.screenController = &screens;
        g.transition = &transition;
        g.sounds = &sounds;
        g.progress = &store;
        g.inventory = &inventory;
        g.haptics = &haptics;
        g.effects = &effects;
    }
};

// What a test scene hears of the round rules: the names of the events it listens to, in the order
// they are raised. A scene derives from it, so that the log outlives the scene's objects.
struct RoundEvents {
    std::vector<std::string> events;

    void Record(Platform::Event<>& e, const char* name) {
        e.Add([this, name] { events.push_back(name); });
    }
    // The edge hits, each with the side hit.
    void RecordHitEdge(Platform::Event<int>& e) {
        e.Add([this](int side) { events.push_back("OnHitEdge " + std::to_string(side)); });
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

// The round rules' class-wide state as every test scene starts from it and leaves it for the next:
// the easy difficulty, not paused.
inline void ResetRoundRules() {
    GameManager::currentDifficulty = TrackDifficulty::Easy;
    GameManager::IsPaused = false;
}

// A gameplay scene with the round rules and the stand-ins, stepped frame by frame.
struct RoundScene : StandIns, RoundEvents {
    MasterManager registry;
    FakePool pool;
    FakeArea area;
    FakeMusic music;
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    FakeScenery scenery{scene};
    Gameplay g{scene};
    GameSettings* settings = nullptr;
    GameSession* session = nullptr;
    GameManager* manager = nullptr;
    DropPatterns* patterns = nullptr;

    // Records every event of the manager and the session in `events`.
    RoundScene() {
        ResetRoundRules();
        Platform::Random::Seed(7);

        registry.gameData.themes.resize(2);
        registry.gameData.themes[0].assetName = "day";
        registry.gameData.themes[0].backgroundColor = Platform::Color::FromBytes(10, 20, 30);
        registry.gameData.themes[1].assetName = "night";
        registry.gameData.themes[1].backgroundColor = Platform::Color::Black();
        registry.gameData.themes[1].vectorBG = "themes/night/stars.svg";
        registry.gameData.perfectBonus = {10, 20, 30};
        registry.templateManager.pointParticles = {"p1", "p2", "p3", "p4",  "p5", "p6",
                                                   "p7", "p8", "p9", "p10", "p11"};

        music.song.pitchList = {1.0f, 1.1f, 1.2f};
        // One path of one long lane sequence, so that the first notes keep their sequence's flag.
        TrackSequence sequence;
        sequence.difficultyOrder = {DropDifficulty::Start};
        sequence.startSequences = {
            DropSequence{{DropLocation::LL, DropLocation::L, DropLocation::C, DropLocation::R,
                          DropLocation::RR, DropLocation::RR, DropLocation::LL}}};

        ContentAssembly::BuildShared(g);
        g.registry = &registry;
        PutInto(g);
        g.scenery = &scenery;
        g.clock = &music;
        g.catchables = &pool;
        g.playfieldArea = &area;
        RoundRulesAssembly::Build(g);
        settings = g.settings;
        session = g.session;
        manager = g.manager;
        patterns = g.dropPatterns;
        patterns->PopulateFromTrackSequence(sequence);
        patterns->Init();
        session->levelUpParticle = "level particle";
        session->levelUpText = "level text";
        session->perfectLevelUpText = "perfect text";
        session->perfectSongParticle = "perfect song particle";
        session->perfectParticle = "perfect particle";
        Record(manager->OnCatch, "OnCatch");
        Record(manager->OnCatchCoin, "OnCatchCoin");
        RecordHitEdge(manager->OnHitEdge);
        Record(manager->OnLoopIncrement, "OnLoopIncrement");
        Record(manager->OnDeath, "OnDeath");
        Record(manager->OnRestart, "OnRestart");
        Record(manager->OnGameOver, "OnGameOver");
        Record(manager->OnShowEndScreen, "OnShowEndScreen");
        Record(manager->OnTrackEnd, "OnTrackEnd");
        Record(manager->OnPause, "OnPause");
        Record(manager->OnResume, "OnResume");
        Record(manager->OnThemeChange, "OnThemeChange");
        Record(session->OnScoreChange, "OnScoreChange");
        Record(session->OnEnergyChange, "OnEnergyChange");
        Record(session->OnLevelChange, "OnLevelChange");
        Record(session->OnDrop, "OnDrop");
    }

    ~RoundScene() { ResetRoundRules(); }

    // Runs the first frame, in which the manager starts up (the store is ready unless a test says
    // otherwise), and forgets what start-up raised.
    void StartUp() {
        driver.Step();
        events.clear();
        sounds.played.clear();
        effects.spawned.clear();
    }
};

}  // namespace Mellop::Core::Testing
