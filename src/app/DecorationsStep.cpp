/*
 * Builds the decorations from the parts already in Gameplay and stores the result there. The
 * one-argument Build picks the record and passes it to the other, which does the work.
 */
#include "app/DecorationsStep.h"

#include <stdexcept>

#include "app/GameplayContent.h"
#include "playfield/DecorationsAssembly.h"

namespace Mellop::Core {

void DecorationsStep::Build(Gameplay& g) {
    // Without tuneFromContent this default record is used as it stands.
    Decorations record;
    if (g.tuneFromContent) {
        if (g.problems == nullptr) {
            throw std::logic_error("DecorationsAssembly needs the shared content first");
        }
        record = DecorationsAssembly::ContentRecord(*g.problems);
    }
    Build(g, record);
}

void DecorationsStep::Build(Gameplay& g, const Decorations& record) {
    if (g.content == nullptr || g.manager == nullptr || g.music.manager == nullptr || g.sprites == nullptr ||
        g.beat == nullptr) {
        throw std::logic_error(
            "DecorationsAssembly needs the shared content, the round rules, the music and the sprites");
    }
    // Rounds set by the caller are kept; otherwise the holder's musicRounds is tied to the music
    // manager and takes the slot.
    if (g.rounds == nullptr) {
        g.content->musicRounds.music = g.music.manager;
        g.rounds = &g.content->musicRounds;
    }
    DecorationsNeeds needs{g.scene, *g.manager, *g.sprites, *g.beat, *g.rounds};
    // These two are not checked above and are passed on as found.
    needs.catcher = g.playfield.catcher;
    needs.pool = g.playfield.pool;
    const DecorationsParts parts = DecorationsAssembly::Build(needs, record);
    g.decorations = parts;
}

}  // namespace Mellop::Core
