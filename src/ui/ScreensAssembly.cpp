/*
 * Builds one scene object holding the screen controller, its screens, four camera views, the save
 * notice and the first game's hint, and wires them to the parts handed in through the needs. It
 * runs inside the object's build callback: the controller comes first, since the layouts take it,
 * and the layouts then fill its canvas fields and hand back labels through pointer arguments for
 * the notice, the hint and the end title. Because components wake only when that callback ends,
 * everything a component checks on waking must be set before then.
 */
#include "ui/ScreensAssembly.h"

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/MasterManager.h"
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
    // The callback runs during this call, which is why the pointer it fills can be dereferenced on
    // return.
    parent.CreateChild(name,
                       [&](GameObject& o) {
                           view = &o.AddComponent<Platform::CameraView>();
                           view->orthographicSize = ViewAssembly::CameraSize;
                       },
                       {0.0f, 0.0f, ViewAssembly::CameraZ});
    return *view;
}

}  // namespace

ScreensParts ScreensAssembly::Build(const ScreensNeeds& needs) {
    ScreensParts made;
    const AudioReferences* sounds = &needs.registry.audioReferences;
    ScreenParts parts(needs.sprites, sounds, needs.haptics);
    needs.scene.Create(ObjectName, [&](GameObject& o) {
        UiManager& ui = o.AddComponent<UiManager>();
        made.screens = &ui;
        ui.manager = &needs.manager;
        ui.session = &needs.session;
        ui.music = &needs.music;
        ui.progress = needs.progress;
        ui.inventory = needs.inventory;
        ui.sounds = sounds;
        // Replaced only when no handler was given, so the controller's address check always finds
        // a callable here.
        ui.openLink = needs.openLink ? needs.openLink : [](const std::string& address) {
            Platform::SystemBrowser::Open(address);
        };

        // The layouts borrow the parts and the controller; both outlive this local object.
        ScreenLayouts layouts(parts, ui, needs.music, o);
        GameObject* saveBand = nullptr;
        Platform::TextLabel* saveText = nullptr;
        // Home fills both pointers with the save notice's band and label, so this call must come
        // before the notice is wired.
        ui.homeCanvas = &layouts.Home(saveBand, saveText);
        Platform::TextLabel* hint = nullptr;
        ui.gameplayCanvas = &layouts.Gameplay(hint);
        Platform::TextLabel* endTitle = nullptr;
        ui.gameEndCanvas = &layouts.GameEnd(endTitle);
        ui.songsCanvas =
            &layouts.Page("songsCanvas", ScreenLayouts::SongsTerm, "songsBackButton", &UiManager::OnPageBack);
        // Pages made by Page are finished here, unlike the other screens: Finish derives the
        // off-screen places from the on-screen ones, so elements must be in first.
        ScreenParts::Finish(*ui.songsCanvas);
        ui.themesCanvas = &layouts.Page("themesCanvas", ScreenLayouts::ThemesTerm, "themesBackButton",
                                        &UiManager::OnPageBack);
        ScreenParts::Finish(*ui.themesCanvas);
        ui.settingsCanvas = &layouts.Settings();
        ui.audioSyncSetup = &layouts.Page("audioSyncSetup", ScreenLayouts::AudioSyncTerm,
                                          "audioSyncBackButton", &UiManager::OnCloseAudioSync);
        ScreenParts::Finish(*ui.audioSyncSetup);
        ui.coinCanvas = &layouts.Coins(needs.coinCounter);
        ui.pauseCanvas = &layouts.Pause();
        ui.quitCanvas = &layouts.Quit();
        made.cloudCover = &layouts.Clouds();
        made.cloudCover->sounds = sounds;
        // The same cover goes to the controller, which reads its state, and to the caller through
        // the returned parts.
        ui.cloudCover = made.cloudCover;

        // Four views serve the seven screens: the themes, songs, settings and audio sync pages
        // share uiCam.
        ui.gameplayCam = &View(o, "gameplayCam");
        ui.gameEndCam = &View(o, "gameEndCam");
        ui.homeCam = &View(o, "homeCam");
        ui.uiCam = &View(o, "uiCam");

        // The notice on Home of a save that could not be read, was set aside or cannot be written.
        auto& notice = o.AddComponent<SaveNotice>();
        notice.problem = needs.saveProblem;
        notice.screens = &ui;
        notice.band = saveBand;
        notice.label = saveText;

        auto& firstHint = o.AddComponent<FirstGameHint>();
        firstHint.label = hint;
        firstHint.manager = &needs.manager;
        made.firstGameHint = &firstHint;

        // The end screen's title says the game is over; a completed song's blinking caption (the
        // results') stands in its place.
        const GameSession* session = &needs.session;
        // Captures the two pointers by value, because the listener runs long after this function's
        // locals and the needs are gone. The title and the session must stay alive as long as the
        // manager can raise the event.
        needs.manager.OnShowEndScreen.Add([endTitle, session] {
            endTitle->SetText(Platform::Localization::Get(ScreenLayouts::GameOverTerm));
            // Decided at each showing, so a title hidden after a completed song comes back after a
            // lost one.
            endTitle->gameObject().SetActive(!session->completedSong);
        });
    });
    return made;
}

}  // namespace Mellop::Core
