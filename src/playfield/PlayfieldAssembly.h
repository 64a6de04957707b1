#pragma once
// The playfield: the game area, the touch manager, the catcher, the scene builder's fixed parts
// (dividers, floor, walls) and the ring of catchables. Build makes all of it in that order; a test
// of one part of the playfield makes the steps it needs, in the same order.
#include "platform/AnimationCurve.h"
#include "platform/Template.h"
#include "playfield/CatcherTemplate.h"
#include "playfield/ComponentTemplate.h"

namespace Mellop::Platform {
class Camera;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Achievements;
class Catcher;
class ClipSource;
class EffectSpawner;
class GameArea;
class GameManager;
class GameSession;
class GameSettings;
class GameplayScreen;
class MasterManager;
class MusicBeatT;
class MusicClock;
class PlayfieldBounds;
class PooledCatchables;
class RoundSounds;
class SceneBuilder;
class SpriteSource;
class TemplateCatalogue;
class TouchManager;
class KeyControls;

// What the playfield needs of the parts built before it: the references are required; the
// pointers may be none (a test's playfield without them), and the catcher and the catchables then
// do without them as their wirings say.
struct PlayfieldNeeds {
    Platform::Scene& scene;
    // The template manager's names of the catcher and the catchable.
    const MasterManager& registry;
    // The catcher's template joins it under its name.
    TemplateCatalogue& catalogue;
    // The playfield camera: the area is measured from it, the touches are read through it.
    Platform::Camera& camera;
    // The screen controller as the touch manager and the catcher see it.
    GameplayScreen& gameplayScreen;
    GameManager& manager;
    GameSession* session = nullptr;
    GameSettings* settings = nullptr;
    MusicClock* clock = nullptr;
    const MusicBeatT* beat = nullptr;
    SpriteSource* sprites = nullptr;
    ClipSource* clips = nullptr;
    EffectSpawner* effects = nullptr;
    RoundSounds* sounds = nullptr;
    Achievements* achievements = nullptr;
    // The words that pop over a caught and a dropped catchable; empty: none.
    Platform::Template winPhrase{};
    Platform::Template losePhrase{};
    // The catcher's sway over the beat phase and squash over the catch time.
    Platform::AnimationCurve catcherDance = CatcherWiring::DefaultDanceCurve();
    Platform::AnimationCurve catcherCatch = CatcherWiring::DefaultCatchCurve();
};

// What the playfield hands on to the features built after it; each step of the playfield reads
// the parts the steps before it made here.
struct PlayfieldParts {
    GameArea* area = nullptr;
    // The area as the catcher keeps to it: the game area, or a test's own bounds.
    PlayfieldBounds* bounds = nullptr;
    TouchManager* touch = nullptr;
    KeyControls* keys = nullptr;  // the keys' and the pad's steering, beside the touch manager
    SceneBuilder* builder = nullptr;
    // None when the registry names no catcher.
    Catcher* catcher = nullptr;
    PooledCatchables* pool = nullptr;
};

class PlayfieldAssembly {
public:
    static constexpr const char* AreaName = "Game Area";
    static constexpr const char* TouchName = "Touch Manager";
    static constexpr const char* BuilderName = "Scene Builder";
    static constexpr const char* PoolName = "Pooled Catchables";
    // The pool's size.
    static constexpr int PoolCount = 30;

    // Every step.
    static PlayfieldParts Build(const PlayfieldNeeds& needs);

    // The game area, measured from the camera: also the `bounds`, and the round rules' area.
    static void BuildArea(const PlayfieldNeeds& needs, PlayfieldParts& parts);
    // The touch manager and the keys' and the pad's steering.
    static void BuildTouch(const PlayfieldNeeds& needs, PlayfieldParts& parts);
    // The catcher's template, as the template manager names it: the registry's `catcher` name
    // gets the catcher's template (and the catalogue has it under that name); an empty name: no
    // catcher. The scene builder spawns it.
    static ComponentTemplate<Catcher> CatcherTemplateOf(const PlayfieldNeeds& needs,
                                                        const PlayfieldParts& parts);
    // The catcher alone, on the floor line at the middle of the `bounds` (required), for a test
    // without the scene builder.
    static void SpawnCatcher(const PlayfieldNeeds& needs, PlayfieldParts& parts);
    // The scene builder: dividers, the catcher (when the registry names one), floor and walls. Needs
    // the `area`.
    static void BuildFixtures(const PlayfieldNeeds& needs, PlayfieldParts& parts);
    // The ring of catchables: also the round rules' pool. Needs the `area`.
    static void BuildPool(const PlayfieldNeeds& needs, PlayfieldParts& parts);
};

}  // namespace Mellop::Core
