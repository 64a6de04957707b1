#pragma once
// A headless gameplay scene with the real playfield (camera, game area, scene builder with floor
// and walls, the pool of catchables) and the real round rules (game manager, session, settings),
// while the music clock, the screens, the store and the other outside parts are the recording
// stand-ins of the round-rules tests. The view is the reference 1080 x 1920: 10 units high,
// 5.625 wide, centred on the origin, so the drop line is y = 8, the catch line y = -1 and the floor
// line y = -2.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildTree.h"
#include "app/ContentAssembly.h"
#include "app/PlayfieldStep.h"
#include "app/RoundRulesAssembly.h"
#include "app/SoundsStep.h"
#include "app/ViewStep.h"
#include "audio/AudioController.h"
#include "content/ContentClips.h"
#include "content/ContentSprites.h"
#include "core/Achievements.h"
#include "core/RoundFakes.h"
#include "platform/AudioDevice.h"
#include "platform/Camera.h"
#include "platform/ContentRoot.h"
#include "platform/Template.h"
#include "playfield/Catchable.h"
#include "playfield/CatchableTemplates.h"
#include "playfield/GameArea.h"
#include "playfield/PlayfieldFakes.h"
#include "playfield/PooledCatchables.h"
#include "playfield/SceneBuilder.h"

namespace Mellop::Core::Testing {

struct FakeAchievements : Achievements {
    std::vector<std::string> unlocked;
    void UnlockAchievement(const std::string& id) override { unlocked.push_back(id); }
};

// A template that only counts its copies and where they appeared.
struct SpawnCounter {
    std::vector<Vector3> positions;
    Platform::Template Make(std::string name) {
        return {std::move(name),
                [this](Platform::GameObject& o) { positions.push_back(o.transform().position()); }};
    }
};

struct PlayfieldScene : StandIns, RoundEvents {
    static constexpr double FrameTime = 1.0 / 60.0;
    // Whether the template manager names the catcher, which the scene builder then places.
    enum Catching { WithoutCatcher, WithCatcher };

    // The stand-ins and the sound output outlive the scene.
    MasterManager registry;
    FakeMusic music;
    FakeAchievements achievements;
    SpawnCounter winPhrases;
    SpawnCounter losePhrases;
    SpawnCounter dinkSparks;
    FakeGameplayScreen gameplayScreen;
    std::vector<std::string> clipsAsked;
    std::unique_ptr<Platform::AudioDevice> audio = Platform::AudioDevice::OpenPulled();
    // The art comes from the source tree's content (the content root is pointed there first).
    bool contentRootSet = SetContentRoot();
    ContentSprites sprites;
    ContentClips clips{[this](const std::string& path) {
        clipsAsked.push_back(path);
        std::vector<float> samples(4800, 0.1f);
        return Platform::AudioClip::FromSamples(path, samples, 1, 48000, 48000);
    }};
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    FakeScenery scenery{scene};
    Gameplay g{scene};
    Platform::Camera* camera = nullptr;
    GameArea* area = nullptr;
    GameSettings* settings = nullptr;
    GameSession* session = nullptr;
    GameManager* manager = nullptr;
    DropPatterns* patterns = nullptr;
    SceneBuilder* builder = nullptr;
    PooledCatchables* pool = nullptr;
    AudioController* audioController = nullptr;

    explicit PlayfieldScene(Catching catching = WithoutCatcher) {
        ResetRoundRules();
        Platform::Random::Seed(11);

        GameTheme theme;
        theme.assetName = "Mellop";
        theme.catchableBody = "themes/Mellop/catchable.svg";
        theme.squashedCatchableBody = "themes/Mellop/squashed.svg";
        theme.divider = "themes/Mellop/divider.svg";
        theme.catchableFacePosition = {0.0f, -0.06f};
        theme.splatSounds = {"sounds/splat-1.ogg"};
        registry.gameData.themes = {theme};
        registry.gameData.perfectBonus = {10};
        registry.templateManager.deadCatchable = "dead catchable";
        registry.templateManager.deadCoin = "dead coin";
        registry.templateManager.catchCoinParticle = "coin particle";
        registry.templateManager.multiplierParticleX2 = "x2";
        registry.templateManager.multiplierParticleX3 = "x3";
        registry.templateManager.multiplierParticleX4 = "x4";
        registry.templateManager.multiplierParticleX5 = "x5";
        if (catching == WithCatcher) {
            registry.templateManager.catcher = CatcherTemplate::Name;
        }
        music.song.pitchList = {1.0f};

        // Every main-track note falls in the middle lane.
        TrackSequence sequence;
        sequence.difficultyOrder = {DropDifficulty::Start};
        sequence.startSequences = {DropSequence{{DropLocation::C}}};

        g.mixer = &audio->mixer();
        ContentAssembly::BuildShared(g);
        g.registry = &registry;
        PutInto(g);
        g.sprites = &sprites;
        g.clips = &clips;
        g.achievements = &achievements;
        g.clock = &music;
        g.gameplayScreen = &gameplayScreen;
        g.winPhrase = winPhrases.Make("win phrase");
        g.losePhrase = losePhrases.Make("lose phrase");
        SoundsStep::Build(g);
        audioController = g.audio.audioController;
        ViewStep::Build(g);
        camera = g.camera;
        g.scenery = &scenery;
        RoundRulesAssembly::Build(g);
        settings = g.settings;
        session = g.session;
        manager = g.manager;
        patterns = g.dropPatterns;
        patterns->PopulateFromTrackSequence(sequence);
        patterns->Init();
        manager->gameTheme = &registry.gameData.themes[0];
        PlayfieldStep::BuildArea(g);
        area = g.playfield.area;
        PlayfieldStep::BuildTouch(g);
        PlayfieldStep::BuildFixtures(g);
        builder = g.playfield.builder;
        PlayfieldStep::BuildPool(g);
        pool = g.playfield.pool;

        Record(manager->OnCatch, "OnCatch");
        RecordHitEdge(manager->OnHitEdge);
        Record(manager->OnDeath, "OnDeath");
        Record(manager->OnGameOver, "OnGameOver");
        Record(manager->OnShowEndScreen, "OnShowEndScreen");
        Record(manager->OnTrackEnd, "OnTrackEnd");
        Record(session->OnDrop, "OnDrop");
    }

    ~PlayfieldScene() {
        ResetRoundRules();
        Platform::ContentRoot::Override({});
    }

    static bool SetContentRoot() {
        Platform::ContentRoot::Override(BuildTree::SourceDir() / "content");
        return true;
    }

    // The first frame: the manager starts up, builds the pool and starts the session.
    void StartUp() {
        driver.Step();
        for (Catchable* c : pool->catchablePool) {
            c->dinkParticle = dinkSparks.Make("dink spark");
        }
        events.clear();
        sounds.played.clear();
        effects.spawned.clear();
    }

    // What DoNote does for a note at x: a catchable from the ring, started at the drop line with the
    // look-ahead time at the music's audio time now.
    Catchable& Drop(float x, bool coin = false, bool isLastNote = false, bool isLastNoteInSong = false,
                    float lookAhead = 1.5f) {
        Catchable* c = pool->TakeFromPool();
        if (c == nullptr) {
            throw std::logic_error("the ring is full");
        }
        c->Show();
        c->Init({x, area->DropFromCenter().y, 0.0f}, {x, area->CatchFromCenter().y, 0.0f}, lookAhead,
                isLastNote, isLastNoteInSong, static_cast<float>(music.audioTimeValue));
        if (coin) {
            c->SetAsCoin(true);
        }
        return *c;
    }

    // One frame in which the song moves on by songSeconds (both clocks, as at pitch 1).
    void Frame(double songSeconds = FrameTime) {
        music.audioTimeValue += songSeconds;
        music.animationTimeValue = static_cast<float>(music.audioTimeValue);
        driver.Step();
    }
    // Frames until the condition holds (checked after each), at most maxFrames; whether it held.
    template <typename Condition>
    bool FramesUntil(Condition condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (condition()) {
                return true;
            }
        }
        return false;
    }

    int Spawned(const std::string& effect) const {
        const std::vector<TemplateRef> names = effects.names();
        return static_cast<int>(std::count(names.begin(), names.end(), effect));
    }
};

}  // namespace Mellop::Core::Testing
