/*
 * Builds the playfield's objects in the scene and wires them to the game's services. Build runs
 * the steps in a fixed order, since each one reads what earlier ones left in the parts: the area
 * first, then touch and keys, then the scene builder with the catcher, and the pool of catchables
 * last. The area and the pool are also handed to the game manager.
 */
#include "playfield/PlayfieldAssembly.h"

#include "content/TemplateCatalogue.h"
#include "core/GameManager.h"
#include "core/MasterManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "playfield/CatchableTemplates.h"
#include "playfield/Catcher.h"
#include "playfield/FloorPhysics.h"
#include "playfield/GameArea.h"
#include "playfield/KeyControls.h"
#include "playfield/PooledCatchables.h"
#include "playfield/SceneBuilder.h"
#include "playfield/TouchManager.h"
#include "playfield/WallPhysics.h"

namespace Mellop::Core {
namespace {

// Copies the touch, keys and bounds pointers as they stand at the call, so BuildArea and
// BuildTouch must have run. The wiring also points into the manager and the registry, which
// therefore have to outlive whatever keeps it.
CatcherWiring CatcherWiringOf(const PlayfieldNeeds& needs, const PlayfieldParts& parts) {
    CatcherWiring wiring;
    wiring.gameManager = &needs.manager;
    wiring.session = needs.session;
    wiring.settings = needs.settings;
    wiring.touchManager = parts.touch;
    wiring.keys = parts.keys;
    wiring.beat = needs.beat;
    wiring.area = parts.bounds;
    wiring.screens = &needs.gameplayScreen;
    wiring.sprites = needs.sprites;
    wiring.clips = needs.clips;
    wiring.danceCurve = needs.catcherDance;
    wiring.catchCurve = needs.catcherCatch;
    wiring.particles = &needs.registry.particlePresets;
    return wiring;
}

}  // namespace

PlayfieldParts PlayfieldAssembly::Build(const PlayfieldNeeds& needs) {
    PlayfieldParts parts;
    BuildArea(needs, parts);
    BuildTouch(needs, parts);
    BuildFixtures(needs, parts);
    BuildPool(needs, parts);
    return parts;
}

void PlayfieldAssembly::BuildArea(const PlayfieldNeeds& needs, PlayfieldParts& parts) {
    needs.scene.Create(AreaName, [&](Platform::GameObject& o) {
        parts.area = &o.AddComponent<GameArea>();
        // Wired inside the creation callback because GameArea needs its camera before Awake.
        parts.area->cam = &needs.camera;
    });
    // The same object seen through its PlayfieldBounds base, which is how the catcher reads it.
    parts.bounds = parts.area;
    needs.manager.gameArea = parts.area;
}

void PlayfieldAssembly::BuildTouch(const PlayfieldNeeds& needs, PlayfieldParts& parts) {
    needs.scene.Create(TouchName, [&](Platform::GameObject& o) {
        parts.touch = &o.AddComponent<TouchManager>();
        parts.touch->cam = &needs.camera;
        parts.touch->screens = &needs.gameplayScreen;
        // On the same object, after the finger: a finger down takes the catcher from the keys.
        parts.keys = &o.AddComponent<KeyControls>();
        // KeyControls throws in Awake when the screens or the touch manager is null, so both are
        // set here in the callback.
        parts.keys->screens = &needs.gameplayScreen;
        parts.keys->touch = parts.touch;
        parts.keys->session = needs.session;
    });
}

// Returns an empty template when the content names no catcher. A name other than the built
// template's is only logged: the built one is still added to the catalogue and returned under its
// own name, so a wrong name doesn't cost the game its catcher.
ComponentTemplate<Catcher> PlayfieldAssembly::CatcherTemplateOf(const PlayfieldNeeds& needs,
                                                                const PlayfieldParts& parts) {
    const TemplateRef& name = needs.registry.templateManager.catcher;
    if (name.empty()) {
        return {};
    }
    ComponentTemplate<Catcher> catcher = CatcherTemplate::Make(CatcherWiringOf(needs, parts));
    if (name != catcher.name()) {
        Platform::Log::Error("Content: config/TemplateManager.json: catcher: no template \"" + name +
                             "\"; the scene builder makes \"" + catcher.name() + "\"");
    }
    needs.catalogue.Add(catcher.AsTemplate());
    return catcher;
}

// Spawns a catcher directly on the floor's centre, without looking at the content's template name
// or adding to the catalogue. It needs the bounds from BuildArea, and it replaces the pointer held
// in parts.catcher without removing an earlier catcher.
void PlayfieldAssembly::SpawnCatcher(const PlayfieldNeeds& needs, PlayfieldParts& parts) {
    parts.catcher = &CatcherTemplate::Make(CatcherWiringOf(needs, parts))
                         .Instantiate(needs.scene, parts.bounds->FloorCenter());
}

void PlayfieldAssembly::BuildFixtures(const PlayfieldNeeds& needs, PlayfieldParts& parts) {
    // Made ahead of the builder object, so that the callback only has to hand it over.
    ComponentTemplate<Catcher> catcher = CatcherTemplateOf(needs, parts);
    needs.scene.Create(BuilderName, [&](Platform::GameObject& o) {
        parts.builder = &o.AddComponent<SceneBuilder>();
        parts.builder->gameManager = &needs.manager;
        parts.builder->gameArea = parts.area;
        parts.builder->sprites = needs.sprites;
        parts.builder->beat = needs.beat;
        // Both physics templates take the area by reference, so it must exist by now.
        parts.builder->floorPhysics = FloorPhysics::MakeTemplate(*parts.area);
        parts.builder->wallPhysics = WallPhysics::MakeTemplate(*parts.area);
        parts.builder->catcher = catcher;
    });
    // Read only once Create has returned, as the builder doesn't get its catcher template until
    // the end of the callback.
    parts.catcher = parts.builder->spawnedCatcher;
}

// Gathers what the catchables need into one wiring and gives the pool a template made from it. It
// uses parts.area, so it has to come after BuildArea.
void PlayfieldAssembly::BuildPool(const PlayfieldNeeds& needs, PlayfieldParts& parts) {
    CatchableWiring wiring;
    wiring.gameManager = &needs.manager;
    wiring.gameSession = needs.session;
    wiring.gameSettings = needs.settings;
    wiring.music = needs.clock;
    wiring.gameArea = parts.area;
    wiring.effects = needs.effects;
    wiring.sounds = needs.sounds;
    wiring.sprites = needs.sprites;
    wiring.clips = needs.clips;
    wiring.achievements = needs.achievements;
    wiring.particles = &needs.registry.particlePresets;
    wiring.winPhrase = needs.winPhrase;
    wiring.losePhrase = needs.losePhrase;
    needs.scene.Create(PoolName, [&](Platform::GameObject& o) {
        parts.pool = &o.AddComponent<PooledCatchables>();
        parts.pool->poolCount = PoolCount;
        parts.pool->catchable = CatchableTemplates::MakeCatchable(wiring);
        const TemplateRef& named = needs.registry.templateManager.catchable;
        // As with the catcher, a differing name is only logged and the pool keeps its own
        // template; an empty name passes without a message.
        if (!named.empty() && named != parts.pool->catchable.name()) {
            Platform::Log::Error("Content: config/TemplateManager.json: catchable: no template \"" + named +
                                 "\"; the pool makes \"" + parts.pool->catchable.name() + "\"");
        }
    });
    needs.manager.pooledCatchables = parts.pool;
}

}  // namespace Mellop::Core
