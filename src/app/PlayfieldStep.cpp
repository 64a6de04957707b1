/*
 * Translates between the gameplay record and the playfield assembly. Each entry point gathers the
 * needs, lets the assembly work on a set of parts, and writes the set back. Build does it in one
 * go from nothing, while the single steps start from the parts recorded so far, so their order
 * matters. Build alone also links the phrase stage.
 */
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

// Throws std::logic_error naming the step. With "the catcher" it reads "PlayfieldAssembly: the
// catcher is missing a part built before it".
void Require(bool condition, const char* step) {
    if (!condition) {
        throw std::logic_error(std::string("PlayfieldAssembly: ") + step +
                               " is missing a part built before it");
    }
}

// Runs for each entry point, so even a single step needs all five checked parts. The checks come
// before the references are formed from those pointers; the fields set afterwards are passed on
// unchecked and may be null.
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

// The parts of the playfield made so far, for the next step; the bounds are the ones in force (a
// test's stand-in, without an area of the playfield's own).
PlayfieldParts PartsOf(const Gameplay& g) {
    PlayfieldParts parts = g.playfield;
    parts.bounds = g.bounds;
    return parts;
}

// Records the playfield's parts made so far; the area and the pool are also the round rules'.
void Record(Gameplay& g, const PlayfieldParts& parts) {
    // Leaves g.bounds, g.playfieldArea and g.catchables alone; the two variants below update
    // those.
    g.playfield = parts;
}

void RecordArea(Gameplay& g, const PlayfieldParts& parts) {
    Record(g, parts);
    g.playfieldArea = parts.area;
    g.bounds = parts.bounds;
}

void RecordPool(Gameplay& g, const PlayfieldParts& parts) {
    Record(g, parts);
    g.catchables = parts.pool;
}

}  // namespace

void PlayfieldStep::Build(Gameplay& g) {
    const PlayfieldParts parts = PlayfieldAssembly::Build(NeedsOf(g));
    RecordArea(g, parts);
    RecordPool(g, parts);
    if (PhraseStage* stage = g.hud.phraseStage) {
        // The HUD's phrases keep clear of the catcher's face and inside the view.
        stage->area = g.bounds;
        // The face is read once here. A catcher spawned later through SpawnCatcher does not reach
        // the stage.
        stage->face = g.playfield.catcher != nullptr ? g.playfield.catcher->_faceRenderer : nullptr;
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
    Record(g, parts);
}

ComponentTemplate<Catcher> PlayfieldStep::CatcherTemplateOf(Gameplay& g) {
    return PlayfieldAssembly::CatcherTemplateOf(NeedsOf(g), PartsOf(g));
}

void PlayfieldStep::SpawnCatcher(Gameplay& g) {
    Require(g.bounds != nullptr, "the catcher");
    PlayfieldParts parts = PartsOf(g);
    PlayfieldAssembly::SpawnCatcher(NeedsOf(g), parts);
    Record(g, parts);
}

void PlayfieldStep::BuildFixtures(Gameplay& g) {
    Require(g.playfield.area != nullptr, "the scene builder");
    PlayfieldParts parts = PartsOf(g);
    PlayfieldAssembly::BuildFixtures(NeedsOf(g), parts);
    Record(g, parts);
}

void PlayfieldStep::BuildPool(Gameplay& g) {
    Require(g.playfield.area != nullptr, "the pool");
    PlayfieldParts parts = PartsOf(g);
    PlayfieldAssembly::BuildPool(NeedsOf(g), parts);
    // Uses RecordPool rather than Record, because g.catchables must follow the new pool.
    RecordPool(g, parts);
}

}  // namespace Mellop::Core
