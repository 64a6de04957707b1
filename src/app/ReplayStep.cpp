/*
 * Gathers what the gameplay scene already holds and moves it into a new ReplayRecorder kept in
 * g.replays. The pointers are copied as they stand, without checks, so a part put into g after
 * this step does not reach these needs.
 */
#include "app/ReplayStep.h"

#include <string>

#include "app/ReplayRecorder.h"
#include "content/ContentVersion.h"
#include "core/GameVersion.h"
#include "platform/ContentRoot.h"

namespace Mellop::Core {

void ReplayStep::Build(Gameplay& g, const GameplayOptions& options) {
    ReplayRecorderNeeds needs;
    needs.scene = &g.scene;
    needs.manager = g.manager;
    needs.session = g.session;
    needs.music = g.music.manager;
    needs.settings = g.settings;
    needs.progress = g.progress;
    needs.catcher = g.playfield.catcher;
    needs.dropPatterns = g.dropPatterns;
    needs.audio = options.audio;
    needs.shelf = options.replayShelf;
    needs.practice = g.practice;
    // ReplayVerifier computes the version it compares against with this same call.
    needs.contentVersion = ContentVersion::Of(Platform::ContentRoot::Path());
    needs.gameVersion = std::string(GameVersion);
    g.replays.recorder = std::make_unique<ReplayRecorder>(std::move(needs));
}

}  // namespace Mellop::Core
