/*
 * Creates the practice mode on its own scene object, then attaches up to three pieces of interface
 * to it: the HUD, the end screen's offer and the songs page's row. Each piece is built only if its
 * screen exists, and its pointer in the gameplay record is otherwise left as it was. The songs row
 * also needs the songs page, so the pages step comes first.
 */
#include "app/PracticeStep.h"

#include <stdexcept>

#include "core/MasterManager.h"
#include "core/UIScene.h"
#include "hud/PracticeHud.h"
#include "music/MusicManager.h"
#include "pages/SongsPageManager.h"
#include "pages/SongsPractice.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "results/PracticeOffer.h"
#include "ui/PracticeMode.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

void PracticeStep::Build(Gameplay& g) {
    if (g.practice == nullptr || g.ui.screens == nullptr || g.music.manager == nullptr ||
        g.manager == nullptr || g.session == nullptr || g.playerProgress == nullptr || g.sprites == nullptr ||
        g.registry == nullptr) {
        throw std::logic_error(
            "Practice needs the record, the screens, the music, the round rules and the store");
    }
    UiManager& screens = *g.ui.screens;
    // Filled in by the callback below, which has to run before Create returns, since mode is used
    // straight afterwards.
    PracticeMode* mode = nullptr;
    // Made before the offer, so that it has taken the round when the offer is told of an end screen.
    g.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        mode = &o.AddComponent<PracticeMode>(*g.practice, screens, *g.music.manager, *g.manager, *g.session,
                                             *g.playerProgress);
    });
    g.practiceMode = mode;
    // Points into the registry, which therefore has to outlive whatever keeps this pointer.
    const AudioReferences* sounds = &g.registry->audioReferences;
    UiScreen* gameplay = screens.GetScreen(UIScene::Gameplay);
    UiScreen* end = screens.GetScreen(UIScene::GameEnd);
    UiScreen* songs = screens.GetScreen(UIScene::Songs);
    if (gameplay != nullptr) {
        // The two lambdas copy the mode pointer itself, not a reference to the local variable, so
        // they stay usable after Build returns, for as long as the mode lives.
        g.practiceHud = &PracticeHud::Build({
            .run = *g.practice,
            .gameplayCanvas = *gameplay,
            .sprites = *g.sprites,
            .sounds = sounds,
            .haptics = g.haptics,
            .nextSpeed = [mode] { mode->NextSpeed(); },
            .leave = [mode] { mode->Leave(); },
        });
    }
    if (end != nullptr) {
        g.practiceOffer = &PracticeOffer::Build({
            .endScreen = *end,
            .sprites = *g.sprites,
            .manager = *g.manager,
            .practice = *mode,
            .sounds = sounds,
            .haptics = g.haptics,
        });
    }
    if (songs != nullptr && g.pages.songsPage != nullptr) {
        g.songsPractice = &SongsPractice::Build({
            .songsScreen = *songs,
            .sprites = *g.sprites,
            .page = *g.pages.songsPage,
            .progress = *g.playerProgress,
            .practice = *mode,
            .sounds = sounds,
            .haptics = g.haptics,
        });
    }
}

}  // namespace Mellop::Core
