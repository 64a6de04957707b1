#include "playfield/PlayfieldAssembly.h"

#include <stdexcept>
#include <string>

#include "app/GameplayContent.h"
#include "core/GameManager.h"
#include "core/MasterManager.h"
#include "hud/PhraseStage.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "playfield/CatchableTemplates.h"
#include "playfield/Catcher.h"
#include "playfield/FloorPhysics.h"
#include "playfield/GameArea.h"
#include "playfield/PooledCatchables.h"
#include "playfield/SceneBuilder.h"
#include "playfield/TouchManager.h"
#include "playfield/WallPhysics.h"

namespace Mellop::Core {
namespace {

void Require(bool condition, const char* step) {
    if (!condition) {
        throw std::logic_error(std::string("PlayfieldAssembly: ") + step +
                               " is missing a part built before it");
    }
}

CatcherWiring CatcherWiringOf(const Gameplay& g) {
    CatcherWiring wiring;
    wiring.gameManager = g.manager;
    wiring.session = g.session;
    wiring.settings = g.settings;
    wiring.touchManager = g.touch;
    wiring.beat = g.beat;
    wiring.area = g.bounds;
    wiring.screens = g.gameplayScreen;
    wiring.sprites = g.sprites;
    wiring.clips = g.clips;
    wiring.danceCurve = g.catcherDance;
    wiring.catchCurve = g.catcherCatch;
    wiring.particles = g.registry != nullptr ? &g.registry->particlePresets : nullptr;
    return wiring;
}

}  // namespace

void PlayfieldAssembly::Build(Gameplay& g) {
    BuildArea(g);
    BuildTouch(g);
    BuildFixtures(g);
    if (g.phraseStage != nullptr) {
        // The HUD's phrases keep clear of the catcher's face and inside the view.
        g.phraseStage->area = g.bounds;
        g.phraseStage->face = g.catcher != nullptr ? g.catcher->_faceRenderer : nullptr;
    }
    BuildPool(g);
}

void PlayfieldAssembly::BuildArea(Gameplay& g) {
    Require(g.camera != nullptr, "the game area");
    g.scene.Create(AreaName, [&](Platform::GameObject& o) {
        g.area = &o.AddComponent<GameArea>();
        g.area->cam = g.camera;
    });
    g.playfieldArea = g.area;
    g.bounds = g.area;
    if (g.manager != nullptr) {
        g.manager->gameArea = g.area;
    }
}

void PlayfieldAssembly::BuildTouch(Gameplay& g) {
    Require(g.camera != nullptr && g.gameplayScreen != nullptr, "the touch manager");
    g.scene.Create(TouchName, [&](Platform::GameObject& o) {
        g.touch = &o.AddComponent<TouchManager>();
        g.touch->cam = g.camera;
        g.touch->screens = g.gameplayScreen;
    });
}

ComponentTemplate<Catcher> PlayfieldAssembly::CatcherTemplateOf(Gameplay& g) {
    Require(g.registry != nullptr && g.content != nullptr, "the catcher");
    const TemplateRef& name = g.registry->templateManager.catcher;
    if (name.empty()) {
        return {};
    }
    ComponentTemplate<Catcher> catcher = CatcherTemplate::Make(CatcherWiringOf(g));
    if (name != catcher.name()) {
        Platform::Log::Error("Content: config/TemplateManager.json: catcher: no template \"" + name +
                             "\"; the scene builder makes \"" + catcher.name() + "\"");
    }
    g.content->catalogue.Add(catcher.AsTemplate());
    return catcher;
}

void PlayfieldAssembly::SpawnCatcher(Gameplay& g) {
    Require(g.bounds != nullptr, "the catcher");
    g.catcher = &CatcherTemplate::Make(CatcherWiringOf(g)).Instantiate(g.scene, g.bounds->FloorCenter());
}

void PlayfieldAssembly::BuildFixtures(Gameplay& g) {
    Require(g.area != nullptr && g.manager != nullptr, "the scene builder");
    ComponentTemplate<Catcher> catcher = CatcherTemplateOf(g);
    g.scene.Create(BuilderName, [&](Platform::GameObject& o) {
        g.builder = &o.AddComponent<SceneBuilder>();
        g.builder->gameManager = g.manager;
        g.builder->gameArea = g.area;
        g.builder->sprites = g.sprites;
        g.builder->beat = g.beat;
        g.builder->floorPhysics = FloorPhysics::MakeTemplate(*g.area);
        g.builder->wallPhysics = WallPhysics::MakeTemplate(*g.area);
        g.builder->catcher = catcher;
    });
    g.catcher = g.builder->spawnedCatcher;
}

void PlayfieldAssembly::BuildPool(Gameplay& g) {
    Require(g.area != nullptr && g.manager != nullptr && g.registry != nullptr, "the pool");
    CatchableWiring wiring;
    wiring.gameManager = g.manager;
    wiring.gameSession = g.session;
    wiring.gameSettings = g.settings;
    wiring.music = g.clock;
    wiring.gameArea = g.area;
    wiring.effects = g.effects;
    wiring.sounds = g.sounds;
    wiring.sprites = g.sprites;
    wiring.clips = g.clips;
    wiring.achievements = g.achievements;
    wiring.particles = &g.registry->particlePresets;
    wiring.winPhrase = g.winPhrase;
    wiring.losePhrase = g.losePhrase;
    g.scene.Create(PoolName, [&](Platform::GameObject& o) {
        g.pool = &o.AddComponent<PooledCatchables>();
        g.pool->poolCount = PoolCount;
        g.pool->catchable = CatchableTemplates::MakeCatchable(wiring);
        const TemplateRef& named = g.registry->templateManager.catchable;
        if (!named.empty() && named != g.pool->catchable.name()) {
            Platform::Log::Error("Content: config/TemplateManager.json: catchable: no template \"" + named +
                                 "\"; the pool makes \"" + g.pool->catchable.name() + "\"");
        }
    });
    g.catchables = g.pool;
    g.manager->pooledCatchables = g.pool;
}

}  // namespace Mellop::Core
