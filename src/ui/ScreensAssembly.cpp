#include "ui/ScreensAssembly.h"

#include <stdexcept>

#include "app/GameplayContent.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/MasterManager.h"
#include "persistence/SaveSystem.h"
#include "platform/CameraView.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Scene.h"
#include "platform/SystemBrowser.h"
#include "platform/TextLabel.h"
#include "playfield/ViewAssembly.h"
#include "ui/FirstGameHint.h"
#include "ui/SaveNotice.h"
#include "ui/ScreenLayouts.h"
#include "ui/ScreenParts.h"
#include "ui/TransitionCanvas.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

using Platform::GameObject;

// Every screen's view looks at the playfield as the game area measured it: the playfield and the
// finger's projection stay where they are whatever screen shows, and the pages cover it.
Platform::CameraView& View(GameObject& parent, const char* name) {
    Platform::CameraView* view = nullptr;
    parent.CreateChild(name,
                       [&](GameObject& o) {
                           view = &o.AddComponent<Platform::CameraView>();
                           view->orthographicSize = ViewAssembly::CameraSize;
                       },
                       {0.0f, 0.0f, ViewAssembly::CameraZ});
    return *view;
}

}  // namespace

void ScreensAssembly::Build(Gameplay& g) {
    if (g.manager == nullptr || g.session == nullptr || g.music == nullptr || g.sprites == nullptr ||
        g.registry == nullptr) {
        throw std::logic_error("ScreensAssembly needs the content, the round rules and the music");
    }
    const AudioReferences* sounds = &g.registry->audioReferences;
    ScreenParts parts(*g.sprites, sounds, g.haptics);
    g.scene.Create(ObjectName, [&](GameObject& o) {
        UiManager& ui = o.AddComponent<UiManager>();
        g.screens = &ui;
        ui.manager = g.manager;
        ui.session = g.session;
        ui.music = g.music;
        ui.progress = g.progress;
        ui.inventory = g.inventory;
        ui.sounds = sounds;
        ui.openLink = [](const std::string& address) { Platform::SystemBrowser::Open(address); };

        ScreenLayouts layouts(parts, ui, *g.music, o);
        GameObject* saveBand = nullptr;
        Platform::TextLabel* saveText = nullptr;
        ui.homeCanvas = &layouts.Home(saveBand, saveText);
        Platform::TextLabel* hint = nullptr;
        ui.gameplayCanvas = &layouts.Gameplay(hint);
        Platform::TextLabel* endTitle = nullptr;
        ui.gameEndCanvas = &layouts.GameEnd(endTitle);
        ui.songsCanvas =
            &layouts.Page("songsCanvas", ScreenLayouts::SongsTerm, "songsBackButton", &UiManager::OnPageBack);
        ScreenParts::Finish(*ui.songsCanvas);
        ui.themesCanvas = &layouts.Page("themesCanvas", ScreenLayouts::ThemesTerm, "themesBackButton",
                                        &UiManager::OnPageBack);
        ScreenParts::Finish(*ui.themesCanvas);
        ui.settingsCanvas = &layouts.Settings();
        ui.audioSyncSetup = &layouts.Page("audioSyncSetup", ScreenLayouts::AudioSyncTerm,
                                          "audioSyncBackButton", &UiManager::OnCloseAudioSync);
        ScreenParts::Finish(*ui.audioSyncSetup);
        ui.coinCanvas = &layouts.Coins(g.inventory);
        ui.pauseCanvas = &layouts.Pause();
        ui.quitCanvas = &layouts.Quit();
        g.cloudCover = &layouts.Clouds();
        g.cloudCover->sounds = sounds;
        ui.cloudCover = g.cloudCover;

        ui.gameplayCam = &View(o, "gameplayCam");
        ui.gameEndCam = &View(o, "gameEndCam");
        ui.homeCam = &View(o, "homeCam");
        ui.uiCam = &View(o, "uiCam");

        // The store is spawned last; the notice asks it once it is there.
        auto& notice = o.AddComponent<SaveNotice>();
        notice.problem = [content = g.content]() -> const std::string* {
            const SaveSystem* store = content->saveSystem;
            return store != nullptr && store->initiated() ? &store->saveProblem() : nullptr;
        };
        notice.screens = &ui;
        notice.band = saveBand;
        notice.label = saveText;

        auto& firstHint = o.AddComponent<FirstGameHint>();
        firstHint.label = hint;
        firstHint.manager = g.manager;
        g.firstGameHint = &firstHint;

        // The end screen's title says the game is over; a completed song's blinking caption (the
        // results') stands in its place.
        const GameSession* session = g.session;
        g.manager->OnShowEndScreen.Add([endTitle, session] {
            endTitle->SetText(Platform::Localization::Get(ScreenLayouts::GameOverTerm));
            endTitle->gameObject().SetActive(!session->completedSong);
        });
    });
    g.screenController = g.screens;
    g.gameplayScreen = g.screens;
    g.manager->screens = g.screens;
    g.transition = g.cloudCover;
    g.manager->screenTransition = g.cloudCover;
}

}  // namespace Mellop::Core
