/*
 * Builds the saved progress on top of the music and settings, and connects the shared content and
 * the first game hint to the store.
 */
#include "app/ProgressStep.h"

#include <stdexcept>

#include "app/GameplayContent.h"
#include "music/MusicManager.h"
#include "persistence/ProgressAssembly.h"
#include "persistence/SaveSystem.h"
#include "ui/FirstGameHint.h"

namespace Mellop::Core {

void ProgressStep::Build(Gameplay& g) {
    if (g.content == nullptr || g.music.manager == nullptr || g.settings == nullptr) {
        throw std::logic_error("ProgressAssembly needs the shared content, the round rules and the music");
    }
    // The callback below holds this reference, so the content must outlive any call of it.
    GameplayContent& content = *g.content;
    // The chosen play answers for the store as soon as it exists.
    const ProgressParts parts = ProgressAssembly::Build(
        {g.scene, *g.music.manager, *g.settings, content.inventory, [&content](SaveSystem& store) {
             content.chosen.store = &store;
             content.saveSystem = &store;
         }});
    g.persistence = parts;
    if (g.ui.firstGameHint != nullptr) {
        // Points at the store's own save data, not a copy, so the hint sees later changes and
        // depends on the store staying alive.
        g.ui.firstGameHint->save = &g.persistence.saveSystem->saveData;
    }
}

}  // namespace Mellop::Core
