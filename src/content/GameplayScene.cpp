/*
 * Builds the playable scene in one pass: shared content first, then camera, round rules, music,
 * screens, touch, templates, playfield and pool, and last the progression store. Parts hold raw
 * pointers to one another, filled in once both ends exist, so the order of the Create calls
 * matters. The code uses what a Create callback made right after the call, and relies on the
 * callback having run by then. The round rules, music and screens read progress through one
 * object, `content->chosen`, which gets its store only near the end.
 */
#include "content/GameplayScene.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "audio/MenuAudio.h"
#include "content/ContentLoader.h"
#include "content/GameplayContent.h"
#include "content/GameplayEffects.h"
#include "content/TapToPlay.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/PersistentObjects.h"
#include "hud/VisualPhrase.h"
#include "music/MusicManager.h"
#include "persistence/SaveSystem.h"
#include "platform/AudioDevice.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ContentRoot.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LocalDate.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "playfield/CatchableTemplates.h"
#include "playfield/Catcher.h"
#include "playfield/CatcherTemplate.h"
#include "playfield/FloorPhysics.h"
#include "playfield/GameArea.h"
#include "playfield/PooledCatchables.h"
#include "playfield/SceneBuilder.h"
#include "playfield/TouchManager.h"
#include "playfield/WallPhysics.h"

namespace Mellop::Core {
namespace {

using Platform::GameObject;
using Platform::Vector2;

// The prompt's look: light text on a dark plum band across the upper half of the screen, where
// nothing of the playfield is yet.
constexpr Platform::Color PromptBand = Platform::Color::FromBytes(43, 29, 58, 170);
constexpr Platform::Color PromptText = Platform::Color::FromBytes(255, 250, 230);
constexpr float PromptFontSize = 64.0f;          // canvas units
constexpr Vector2 PromptPosition{0.0f, 380.0f};  // from the centre of the screen, canvas units
constexpr Vector2 PromptSize{960.0f, 200.0f};
constexpr int PromptSortingOrder = 10;

// Loads the registry and the round tuning; every problem is logged and the game goes on.
void LoadContent(GameplayContent& content) {
    ContentLoader loader(Platform::ContentRoot::Path());
    // The callback turns each clip path the loader meets into a clip from the shared clip store.
    content.registry =
        loader.LoadMasterManager([&content](const std::string& path) { return content.clips.Get(path); });
    // The problems are logged here because the throw skips the copy below and, with it, the LogAll
    // in Build.
    if (content.registry == nullptr) {
        loader.problems().LogAll();
        throw std::runtime_error("The content has no registry (" + Platform::ContentRoot::Path().string() +
                                 "/" + ContentLoader::MasterManagerFile + "): nothing to play");
    }
    // This assigns rather than appends, so it has to run before the tuning problems and the
    // missing template names are added to the same list.
    content.problems = loader.problems();
}

// Reports the template names of the records that the catalogue does not have.
void CheckTemplateNames(GameplayContent& content, const GameSession& session) {
    const TemplateManager& t = content.registry->templateManager;
    struct Use {
        const char* file;
        std::string field;
        // A reference, not a copy: the registry and the session must stay unchanged while `uses`
        // is read.
        const TemplateRef& name;
    };
    std::vector<Use> uses{
        {"config/TemplateManager.json", "catcher", t.catcher},
        {"config/TemplateManager.json", "deadCatchable", t.deadCatchable},
        {"config/TemplateManager.json", "deadCoin", t.deadCoin},
        {"config/TemplateManager.json", "catchCoinParticle", t.catchCoinParticle},
        {"config/TemplateManager.json", "multiplierParticleX2", t.multiplierParticleX2},
        {"config/TemplateManager.json", "multiplierParticleX3", t.multiplierParticleX3},
        {"config/TemplateManager.json", "multiplierParticleX4", t.multiplierParticleX4},
        {"config/TemplateManager.json", "multiplierParticleX5", t.multiplierParticleX5},
        {ContentLoader::GameSessionFile, "levelUpParticle", session.levelUpParticle},
        {ContentLoader::GameSessionFile, "levelUpText", session.levelUpText},
        {ContentLoader::GameSessionFile, "perfectLevelUpText", session.perfectLevelUpText},
        {ContentLoader::GameSessionFile, "perfectSongParticle", session.perfectSongParticle},
        {ContentLoader::GameSessionFile, "perfectParticle", session.perfectParticle}};
    for (std::size_t i = 0; i < t.pointParticles.size(); ++i) {
        // The index becomes part of the reported field, so the second entry shows as
        // pointParticles[1].
        uses.push_back({"config/TemplateManager.json", "pointParticles[" + std::to_string(i) + "]",
                        t.pointParticles[i]});
    }
    for (const Use& use : uses) {
        // An empty name counts as "no template wanted" and is not reported; only a name that is
        // given and not found is a problem.
        if (!use.name.empty() && content.catalogue.Find(use.name) == nullptr) {
            content.problems.Add(use.file, use.field, "no template \"" + use.name + "\"");
        }
    }
}

// The prompt canvas of the screen stand-in: a band with a line of text, and a tap area over the
// whole screen behind it.
void BuildPrompt(GameObject& parent, TapToPlay& screens) {
    // Besides making the objects, this fills the controller's `promptCanvas`, `tapArea` and
    // `prompt`, which point into the canvas made here and so depend on it staying alive.
    screens.promptCanvas = &parent.CreateChild("Prompt", [&](GameObject& canvas) {
        canvas.AddComponent<Platform::Canvas>().sortingOrder = PromptSortingOrder;
        canvas.CreateChild("Tap Area", [&](GameObject& area) {
            area.AddComponent<Platform::RectTransform>(Platform::RectLayout::Stretch());
            area.AddComponent<Platform::Image>(Platform::Sprite{}, Platform::Color::Clear());
            screens.tapArea = &area.AddComponent<Platform::Button>();
            area.CreateChild("Band", [&](GameObject& band) {
                // With its centre 380 units above the middle of the screen and a height of 200,
                // the band spans 280 to 480 units above the middle.
                band.AddComponent<Platform::RectTransform>(
                    Platform::RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, PromptPosition, PromptSize));
                // The band takes no raycasts, so a tap on it is left to the full-screen tap area
                // and starts a game like a tap elsewhere.
                band.AddComponent<Platform::Image>(Platform::Sprite{}, PromptBand).SetRaycastTarget(false);
                band.CreateChild("Text", [&](GameObject& text) {
                    // The insets take 30 units from each side of the 960-unit band, which leaves
                    // 900 for the text.
                    text.AddComponent<Platform::RectTransform>(
                        Platform::RectLayout::Stretch({30, 0}, {-30, 0}));
                    screens.prompt = &text.AddComponent<Platform::TextLabel>("", PromptFontSize, PromptText);
                });
            });
        });
    });
}

}  // namespace

Gameplay GameplayScene::Build(Platform::Scene& scene, const GameplayOptions& options) {
    // Checked before anything is created or reset, because the mixer reference on the next step is
    // taken through this pointer.
    if (options.audio == nullptr) {
        throw std::invalid_argument("GameplayScene::Build needs a sound output");
    }
    Platform::AudioMixer& mixer = options.audio->mixer();
    // The flag is static and outlives a scene, so a scene built after a paused one would otherwise
    // begin paused.
    GameManager::IsPaused = false;
    // The app starts here: no progression store is left from before.
    SaveSystem::Init();
    Platform::Localization::LoadTables(Platform::ContentRoot::Resolve("localization"));

    // What the scene shares, on its first object, so that it outlives every other one.
    GameplayContent* content = nullptr;
    scene.Create("Gameplay Content", [&](GameObject& o) {
        // The callback runs LoadContent too, so the registry is set, or an exception has left
        // Build, before the next statement reads it.
        content = &o.AddComponent<GameplayContent>(scene, mixer.sampleRate());
        LoadContent(*content);
    });
    GameData& gameData = content->registry->gameData;
    // The choices go into the object that the round rules read, not into the store, so they can
    // stand in front of the saved values without changing them.
    content->chosen.song = options.song;
    content->chosen.difficulty = options.difficulty;
    if (!options.theme.empty()) {
        // Themes are matched by asset name but kept as an index into `gameData.themes`. The loop
        // does not stop at a match, so of two themes with the same name the later one is taken.
        for (std::size_t i = 0; i < gameData.themes.size(); ++i) {
            if (gameData.themes[i].assetName == options.theme) {
                content->chosen.theme = static_cast<int>(i);
            }
        }
        if (!content->chosen.theme) {
            Platform::Log::Error("No theme \"" + options.theme + "\"; showing the saved one");
        }
    }
    // Every part below is given this address, while the store behind it is set only when the
    // persistent objects are made. The wiring can therefore be finished before a save exists,
    // provided nothing reads progress too early.
    ProgressStore& progress = content->chosen;
    Haptics& haptics = options.haptics != nullptr ? *options.haptics : content->noHaptics;

    // The camera looks at the playfield plane from z = -10; the theme gives its background colour.
    Platform::Camera* camera = nullptr;
    scene.Create("Main Camera",
                 [&](GameObject& o) {
                     camera = &o.AddComponent<Platform::Camera>();
                     camera->orthographicSize = CameraSize;
                 },
                 nullptr, {0.0f, 0.0f, CameraZ});
    // Needs the camera, which it takes by reference, and must exist before the game manager, which
    // is handed a raw pointer to it as its scenery.
    content->backdrop = std::make_unique<ThemeBackdrop>(scene, *camera, content->sprites);

    GameArea* area = nullptr;
    scene.Create("Game Area", [&](GameObject& o) {
        area = &o.AddComponent<GameArea>();
        area->cam = camera;
    });

    // The round rules. Their references to each other are wired once all three exist: none of them
    // reads another before its first frame.
    GameManager* manager = nullptr;
    GameSession* session = nullptr;
    GameSettings* settings = nullptr;
    // A second loader with its own list of problems; they are merged into the shared list after
    // the tuning is read.
    ContentLoader tuning(Platform::ContentRoot::Path());
    scene.Create("Game Manager", [&](GameObject& o) {
        manager = &o.AddComponent<GameManager>();
        manager->screenTransition = &content->transition;
        manager->sounds = &content->roundSounds;
        manager->scenery = content->backdrop.get();
        manager->gameArea = area;
        manager->saveSystem = &progress;
    });
    scene.Create("Game Session", [&](GameObject& o) {
        session = &o.AddComponent<GameSession>();
        session->gameManager = manager;
        session->saveSystem = &progress;
        session->sounds = &content->roundSounds;
        session->haptics = &haptics;
        session->effects = &content->catalogue;
    });
    scene.Create("Game Settings", [&](GameObject& o) {
        settings = &o.AddComponent<GameSettings>();
        tuning.LoadGameSettings(*settings);
    });
    // Needs both the manager and the session, so it waits until the two exist, unlike the
    // settings, which are loaded inside their own callback.
    tuning.LoadRoundTuning(*manager, *session);
    // Merged so that the single LogAll further down covers the registry, the tuning and the
    // template names together.
    for (const ContentProblem& p : tuning.problems().All()) {
        content->problems.Add(p.file, p.field, p.message);
    }
    manager->session = session;
    manager->settings = settings;
    session->gameSettings = settings;
    // Made only after LoadRoundTuning, so that it is given the flip sequence from the content and
    // not the session's initial one. The manager and the music share this one object.
    content->dropPatterns = std::make_unique<DropPatterns>(session->flipSequence);
    manager->dropPatterns = content->dropPatterns.get();

    // The clock of the game, which plays the songs through the mixer.
    MusicManager* music = nullptr;
    scene.Create("Music Manager", [&](GameObject& o) {
        music = &o.AddComponent<MusicManager>(
            mixer, [content](const ClipRef& clip) { return content->clips.Get(clip); });
        music->gameManager = manager;
        music->session = session;
        music->settings = settings;
        music->saveSystem = &progress;
        music->dropPatterns = content->dropPatterns.get();
        music->beat = &content->beat;
        // The first track of the registry is the default; with no tracks the pointer is null
        // rather than a reference into an empty list.
        music->defaultTrack = gameData.tracks.empty() ? nullptr : &gameData.tracks.front();
    });
    // Closes the circle: the music needed the manager and the session to be wired, and they can be
    // given the music only now.
    manager->music = music;
    session->music = music;

    // Effect sounds (their clips are the registry's audio references) and the menu music.
    scene.Create("Audio", [&](GameObject& o) {
        o.AddComponent<AudioController>(mixer);
        o.AddComponent<MenuAudio>(mixer);
    });

    // The finger and the screens come before the catcher, which listens to both.
    TapToPlay* screens = nullptr;
    scene.Create("Screens", [&](GameObject& o) {
        screens = &o.AddComponent<TapToPlay>();
        screens->music = music;
        screens->session = session;
        screens->saveSystem = &progress;
        // Called inside the callback so that the prompt becomes a child of the same object that
        // carries the controller.
        BuildPrompt(o, *screens);
    });
    manager->screens = screens;
    TouchManager* touch = nullptr;
    scene.Create("Touch Manager", [&](GameObject& o) {
        touch = &o.AddComponent<TouchManager>();
        touch->cam = camera;
        touch->screens = screens;
    });

    // The templates of the scene, by the names the records use.
    CatcherWiring catcherWiring;
    // The same wiring serves twice: for the catalogue's catcher here and for the fallback catcher
    // in the scene builder's callback. All its fields must be set before the first of these.
    catcherWiring.gameManager = manager;
    catcherWiring.session = session;
    catcherWiring.settings = settings;
    catcherWiring.touchManager = touch;
    catcherWiring.beat = &content->beat;
    catcherWiring.area = area;
    catcherWiring.screens = screens;
    catcherWiring.sprites = &content->sprites;
    catcherWiring.clips = &content->clips;
    content->catalogue.Add(CatcherTemplate::Make(catcherWiring));
    GameplayEffects::AddTo(content->catalogue, content->sprites);
    // Must follow the two steps that fill the catalogue; run earlier, it would report names that
    // are about to be added.
    CheckTemplateNames(*content, *session);
    content->problems.LogAll();

    // The fixed parts of the playfield: the dividers dance to the beat; the catcher is the template
    // manager's.
    SceneBuilder* builder = nullptr;
    scene.Create("Scene Builder", [&](GameObject& o) {
        builder = &o.AddComponent<SceneBuilder>();
        builder->gameManager = manager;
        builder->gameArea = area;
        builder->sprites = &content->sprites;
        builder->beat = &content->beat;
        builder->floorPhysics = FloorPhysics::MakeTemplate(*area);
        builder->wallPhysics = WallPhysics::MakeTemplate(*area);
        const TemplateRef& catcherName = content->registry->templateManager.catcher;
        // Find gives null for a name the catalogue lacks. The builder then gets a freshly made
        // catcher template, so a wrong name in the records costs a logged problem and not the
        // catcher.
        const Platform::Template* catcherTemplate = content->catalogue.Find(catcherName);
        builder->catcher =
            catcherTemplate != nullptr ? *catcherTemplate : CatcherTemplate::Make(catcherWiring);
    });
    // Relies on the builder having spawned its catcher by the time Create returned, and on the
    // Catcher being the first component of the root. Adding another component ahead of it in the
    // template makes the cast fail and Build throw.
    auto* catcher = dynamic_cast<Catcher*>(builder->spawnedCatcher->components().front().get());
    if (catcher == nullptr) {
        throw std::logic_error("The catcher template's root carries no Catcher first");
    }

    // The ring of catchables, made by the game manager once the save is ready.
    CatchableWiring catchableWiring;
    catchableWiring.gameManager = manager;
    catchableWiring.gameSession = session;
    catchableWiring.gameSettings = settings;
    catchableWiring.music = music;
    catchableWiring.gameArea = area;
    catchableWiring.effects = &content->catalogue;
    catchableWiring.sounds = &content->roundSounds;
    catchableWiring.sprites = &content->sprites;
    catchableWiring.clips = &content->clips;
    catchableWiring.achievements = &content->achievements;
    catchableWiring.winPhrase = VisualPhrase::MakeTemplate(Phrase::Win);
    catchableWiring.losePhrase = VisualPhrase::MakeTemplate(Phrase::Lose);
    PooledCatchables* pool = nullptr;
    scene.Create("Pooled Catchables", [&](GameObject& o) {
        pool = &o.AddComponent<PooledCatchables>();
        pool->poolCount = PoolCount;
        // The pool always uses this template; the name in the registry does not select one. A
        // different name there is only logged below, with both names in the message.
        pool->catchable = CatchableTemplates::MakeCatchable(catchableWiring);
        // This check comes after the shared list was logged, so it writes to the log directly; a
        // mismatch does not appear in the returned `problems`.
        if (content->registry->templateManager.catchable != pool->catchable.name()) {
            Platform::Log::Error("Content: config/TemplateManager.json: catchable: no template \"" +
                                 content->registry->templateManager.catchable + "\"; the pool makes \"" +
                                 pool->catchable.name() + "\"");
        }
    });
    // The manager makes the ring through this pointer, so it has to be set before the save becomes
    // ready.
    manager->pooledCatchables = pool;

    // The progression store, spawned once; it is wired to the parts that read the save as it is made.
    scene.Create("Persistent Objects", [&](GameObject& o) {
        auto& persistent = o.AddComponent<PersistentObjects>();
        // The callback is kept in the template and runs when the template is spawned, so it
        // captures pointers to scene parts by value and no local variable of Build by reference.
        persistent.saveSystem =
            Platform::Template("Save System", [content, manager, music, settings](GameObject& s) {
                auto& store = s.AddComponent<SaveSystem>();
                store.music = music;
                store.settings = settings;
                store.localTime = &Platform::LocalDate::Now;
                store.inventory = &content->inventory;
                // The catcher reads the sensitivity from the settings every frame.
                store.OnProgressChanged().Add(
                    [settings, &store] { settings->touchMultiplier = store.TouchMultiplier(); });
                // From here on the progress object shared by all parts has a real store behind it.
                content->chosen.store = &store;
                manager->playerInventory = &content->inventory;
                content->saveSystem = &store;
            });
    });
    // The pointer is set only inside the template's callback, so null here means that
    // PersistentObjects did not spawn the store during Create. Going on would dereference null in
    // the result below.
    if (content->saveSystem == nullptr) {
        throw std::logic_error("The progression store was not spawned");
    }

    return Gameplay{*camera,
                    *area,
                    *settings,
                    *session,
                    *manager,
                    *music,
                    *pool,
                    *catcher,
                    *touch,
                    *screens,
                    progress,
                    *content->saveSystem,
                    *content->registry,
                    content->problems};
}

}  // namespace Mellop::Core
