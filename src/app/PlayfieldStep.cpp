#include "app/PlayfieldStep.h"

#include <stdexcept>
#include <string>

#include "app/GameplayContent.h"
#include "hud/PhraseStage.h"
#include "playfield/Catcher.h"
#include "playfield/GameArea.h"
#include "playfield/PlayfieldAssembly.h"
#include "playfield/PooledCatchables.h"

namespace Mellop::Core {
namespace {

void Require(bool condition, const char* step) {
    if (!condition) {
        throw std::logic_error(std::string("PlayfieldAssembly: ") + step +
                               " is missing a part built before it");
    }
}

PlayfieldNeeds NeedsOf(const Gameplay& g) {
    Require(g.camera != nullptr, "the game area");
    Require(g.gameplayScreen != nullptr, "the touch manager");
    Require(g.manager != nullptr, "the scene builder");
    Require(g.registry != nullptr && g.content != nullptr, "the catcher");
    PlayfieldNeeds needs{g.scene,   *g.registry,       g.content->catalogue,
                         *g.camera, *g.gameplayScreen, *g.manager};
    needs.session = g.session;
    needs.settings = g.settings;
    needs.clock = g.clock;
    needs.beat = g.beat;
    needs.sprites = g.sprites;
    needs.clips = g.clips;
    needs.effects = g.effects;
    needs.sounds = g.sounds;
    needs.achievements = g.achievements;
    needs.winPhrase = g.winPhrase;
    needs.losePhrase = g.losePhrase;
    needs.catcherDance = g.catcherDance;
    needs.catcherCatch = g.catcherCatch;
    return needs;
}

// The parts of the playfield made so far, for the next step.
PlayfieldParts PartsOf(const Gameplay& g) {
    return {g.area, g.bounds, g.touch, g.builder, g.catcher, g.pool};
}

void RecordArea(Gameplay& g, const PlayfieldParts& parts) {
    g.area = parts.area;
    g.playfieldArea = g.area;
    g.bounds = parts.bounds;
}

void RecordPool(Gameplay& g, const PlayfieldParts& parts) {
    g.pool = parts.pool;
    g.catchables = g.pool;
}

}  // namespace

void PlayfieldStep::Build(Gameplay& g) {
    const PlayfieldParts parts = PlayfieldAssembly::Build(NeedsOf(g));
    RecordArea(g, parts);
    g.touch = parts.touch;
    g.builder = parts.builder;
    g.catcher = parts.catcher;
    RecordPool(g, parts);
    if (g.phraseStage != nullptr) {
        // The HUD's phrases keep clear of the catcher's face and inside the view.
        g.phraseStage->area = g.bounds;
        g.phraseStage->face = g.catcher != nullptr ? g.catcher->_faceRenderer : nullptr;
    }
}

void PlayfieldStep::BuildArea(Gameplay& g) {
    PlayfieldParts parts = PartsOf(g);
    PlayfieldAssembly::BuildArea(NeedsOf(g), parts);
    RecordArea(g, parts);
}

void PlayfieldStep::BuildTouch(Gameplay& g) {
    PlayfieldParts parts = PartsOf(g);
    PlayfieldAssembly::BuildTouch(NeedsOf(g), parts);
    g.touch = parts.touch;
}

ComponentTemplate<Catcher> PlayfieldStep::CatcherTemplateOf(Gameplay& g) {
    return PlayfieldAssembly::CatcherTemplateOf(NeedsOf(g), PartsOf(g));
}

void PlayfieldStep::SpawnCatcher(Gameplay& g) {
    Require(g.bounds != nullptr, "the catcher");
    PlayfieldParts parts = PartsOf(g);
    PlayfieldAssembly::SpawnCatcher(NeedsOf(g), parts);
    g.catcher = parts.catcher;
}

void PlayfieldStep::BuildFixtures(Gameplay& g) {
    Require(g.area != nullptr, "the scene builder");
    PlayfieldParts parts = PartsOf(g);
    PlayfieldAssembly::BuildFixtures(NeedsOf(g), parts);
    g.builder = parts.builder;
    g.catcher = parts.catcher;
}

void PlayfieldStep::BuildPool(Gameplay& g) {
    Require(g.area != nullptr, "the pool");
    PlayfieldParts parts = PartsOf(g);
    PlayfieldAssembly::BuildPool(NeedsOf(g), parts);
    RecordPool(g, parts);
}

}  // namespace Mellop::Core
