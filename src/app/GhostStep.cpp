/*
 * Wires the ghost from parts already in the gameplay record, so the scene, playfield, HUD and
 * pages steps have to come first. Pointers are copied as they stand, and a part built later is not
 * picked up.
 */
#include "app/GhostStep.h"

#include <memory>

#include "pages/SettingsPage.h"
#include "persistence/ReplayShelf.h"

namespace Mellop::Core {

void GhostStep::Build(Gameplay& g, const GameplayOptions& options) {
    if (options.replayShelf != nullptr) {
        const ReplayShelf& shelf = *options.replayShelf;
        g.replays.ghostSetting =
            std::make_unique<GhostSetting>(shelf.folder(), shelf.replacer(), shelf.reader());
    }
    // The page borrows the setting that g.replays owns, and gets null when no setting was made.
    if (g.pages.settingsPage != nullptr) {
        g.pages.settingsPage->ghost = g.replays.ghostSetting.get();
    }
    GhostRunNeeds needs;
    needs.scene = &g.scene;
    needs.manager = g.manager;
    needs.session = g.session;
    needs.music = g.music.manager;
    needs.catcher = g.playfield.catcher;
    needs.shelf = options.replayShelf;
    needs.setting = g.replays.ghostSetting.get();
    needs.practice = g.practice;
    needs.figure = g.hud.ghostFigure;
    needs.figureObject = g.hud.ghostFigureObject;
    g.replays.ghost = std::make_unique<GhostRun>(std::move(needs));
}

}  // namespace Mellop::Core
