// Mellop: the game in its desktop window.
//
//     mellop                          opens the game (540 x 960, letterboxed; F11 full screen,
//            [--audio-device NAME]    Space, Return or a click starts a game, Escape quits) on
//                                     the named sound output (default: the system's)
//     mellop --screenshot FILE        draws the opening screen off screen (no display needed) to a
//            [--size WxH] [--seconds S] [--play] [--theme NAME] [--drag left|right]
//                                     PNG; --play starts a game first and --seconds says how far
//                                     into it (or into start-up) the picture is taken; --theme
//                                     shows a theme other than the saved one; --drag (with --play)
//                                     puts a finger down in the middle of the game and drags it
//                                     to that edge of the window, where it stays
//     mellop --script FILE            runs a test script against the game, headless (no display
//            [--out DIR] [--data DIR] needed); see ScriptOptions and README.md
//            [--size WxH] [--seed N] [--lang CODE]
//            [--remote-config URL] [--ca-file FILE] [--audio-device NAME]
//     mellop --remote-config URL      (with the window or a script) fetches the remote
//            [--ca-file FILE]         configuration from URL, the file's own address, instead of
//                                     the content's host, trusting FILE's authority as well
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/AppStart.h"
#include "app/DesktopControls.h"
#include "app/DesktopStartUp.h"
#include "app/GameplayScene.h"
#include "persistence/ReplayShelf.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "platform/AudioDevice.h"
#include "platform/ContentRoot.h"
#include "platform/FileLock.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"
#include "platform/FileStorage.h"
#include "platform/Gamepads.h"
#include "platform/Graphics.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PngFile.h"
#include "platform/QuitSignals.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Sprite.h"
#include "platform/Window.h"
#include "platform/WindowArguments.h"
#include "platform/WindowDriver.h"
#include "script/ScriptOptions.h"
#include "script/ScriptRunner.h"
#include "services/AppIcon.h"
#include "services/GamepadHaptics.h"
#include "ui/UiManager.h"

using namespace Mellop;

namespace {

constexpr const char* kProgram = "mellop";

struct Options : Platform::WindowArguments {
    float seconds = 1.0f;
    bool play = false;
    std::string theme;
    int drag = 0;  // the edge the finger is dragged to: -1 left, +1 right, 0 no finger
    std::string remoteConfigUrl;
    std::string caFile;
    std::string audioDevice;  // the output device to open by name; empty: the system's default
};

int Usage() {
    std::fprintf(stderr,
                 "usage: %s [--screenshot FILE [--size WxH] [--seconds S] [--play] [--theme NAME] "
                 "[--drag left|right]] [--remote-config URL] [--ca-file FILE] [--audio-device NAME]\n"
                 "       %s %s\n",
                 kProgram, kProgram, Core::ScriptOptions::Usage);
    return Core::ScriptRunner::BadUsage;
}

int TakeScreenshot(const Options& options) {
    auto graphics = Platform::Graphics::CreateOffscreen(options.width, options.height);
    if (graphics == nullptr) {
        return 1;
    }
    auto audio = Platform::AudioDevice::OpenPulled();
    Platform::Scene scene;
    Platform::HeadlessDriver driver(scene);
    driver.SetAudio(audio.get());
    Core::GameplayOptions gameplay;
    gameplay.audio = audio.get();
    gameplay.theme = options.theme;
    Core::Gameplay game = Core::GameplayScene::Build(scene, gameplay);
    scene.drawing().SetGraphics(graphics.get());
    if (options.play) {
        driver.RunUntil([&] { return game.ui.screens->waitingForStart(); }, 600);
        game.ui.screens->MainButton();
    }
    if (options.drag != 0) {
        // Down in the middle of the playfield, then one frame later at the window's edge: the drag
        // pushes the catcher's target past that edge of the playfield, and the finger stays there.
        const float y = static_cast<float>(options.height) * 0.75f;
        driver.SetTouch(true, {static_cast<float>(options.width) * 0.5f, y});
        driver.Step();
        driver.SetTouch(true, {options.drag < 0 ? 0.0f : static_cast<float>(options.width - 1), y});
    }
    driver.RunSeconds(options.seconds);
    const bool saved = Platform::PngFile::Save(scene.drawing().Capture(), options.screenshot);
    scene.drawing().SetGraphics(nullptr);
    if (!saved) {
        return 1;
    }
    std::printf("%s: wrote %s (%d x %d, %.2f s%s)\n", kProgram, options.screenshot.c_str(), options.width,
                options.height, static_cast<double>(options.seconds), options.play ? " into a game" : "");
    return 0;
}

// The picture is taken in English, with a save of its own in a temporary folder: the player's is
// left alone.
int Screenshot(const Options& options) {
    const std::filesystem::path storage = std::filesystem::temp_directory_path() / "mellop-screenshot";
    Platform::FileStorage::OverrideRoot(storage);
    const int status = TakeScreenshot(options);
    std::error_code ignored;
    std::filesystem::remove_all(storage, ignored);
    return status;
}

int Play(const Options& options) {
    // Before SDL starts, which then leaves the quit signals to the game's own handler.
    Platform::QuitSignals::Install();
    std::string error;
    std::unique_ptr<Platform::Window> window = Platform::Window::Open({}, error);
    if (window == nullptr) {
        std::fprintf(stderr, "%s\n", Platform::Window::NoDisplayMessage(kProgram, error).c_str());
        return 1;
    }
    const Platform::FileLock saveLock = Core::SaveManager::LockSave();  // held until the game ends
    if (saveLock.outcome() == Platform::FileLock::Outcome::HeldElsewhere) {
        std::fprintf(
            stderr, "%s: %s\n", kProgram,
            Core::SaveFile::LockedMessage(Core::SaveManager::GetFullPath(), saveLock.holder()).c_str());
        return 1;
    }
    Core::DesktopStartUp::Run();
    window->SetIcon(Platform::Sprite::Load(Platform::ContentRoot::Resolve(Core::AppIcon::ContentPath())));
    Core::AppIcon::onChanged = [&window](const std::string& path) {
        window->SetIcon(Platform::Sprite::Load(Platform::ContentRoot::Resolve(path)));
    };
    Platform::AudioDeviceSettings sound;
    sound.deviceName = options.audioDevice;
    auto audio = Platform::AudioDevice::OpenOutputInBackground(sound);
    Platform::Gamepads pads;
    Core::GamepadHaptics haptics(pads);
    // Every game's replay goes to the folder beside the save; it outlives the scene.
    const Platform::FileReplacer replayWriter;
    const Platform::FileReader replayReader;
    Core::ReplayShelf replays(Core::ReplayShelf::DefaultFolder(), replayWriter, replayReader);
    Platform::Scene scene;
    Platform::WindowDriver driver(scene, *window);
    driver.SetAudio(audio.get());
    driver.SetGamepads(&pads);
    Core::GameplayOptions gameplay;
    gameplay.audio = audio.get();
    gameplay.haptics = &haptics;
    gameplay.replayShelf = &replays;
    gameplay.remoteConfigUrl = options.remoteConfigUrl;
    gameplay.caFile = options.caFile;
    // The splash first; it loads the gameplay scene.
    Core::AppStart app(scene, gameplay);
    app.BuildSplash();
    Core::DesktopControls controls(
        [&app] { return app.gameplay() != nullptr ? app.gameplay()->ui.screens : nullptr; },
        [&] { driver.Quit(); });
    scene.OnInputDelivered.Add([&] { controls.Frame(scene.input().controls()); });
    driver.OnFocusChanged.Add([&](bool focused) { controls.FocusChanged(focused); });
    driver.OnWheel.Add([&](float notches) { controls.WheelTurned(notches); });
    driver.Run();
    const int signal = Platform::QuitSignals::Received();
    if (signal != 0) {
        Platform::Log::Info(std::string("Closing the game on ") + Platform::QuitSignals::Name(signal));
    }
    app.Close();
    Core::AppIcon::onChanged = nullptr;
    return signal != 0 ? Platform::QuitSignals::ExitStatus(signal) : 0;
}

int Script(int argc, char** argv) {
    std::string error;
    const std::optional<Core::ScriptOptions> options = Core::ScriptOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return Usage();
    }
    Platform::QuitSignals::Install();
    return Core::ScriptRunner::Main(*options, std::cout, std::cerr);
}

// The window, or the picture of it.
int RunWindow(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const Platform::WindowArguments::Outcome taken = options.Take(argc, argv, i);
        if (taken == Platform::WindowArguments::Outcome::Invalid) {
            return Usage();
        }
        if (taken == Platform::WindowArguments::Outcome::Taken) {
            continue;
        }
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            options.seconds = static_cast<float>(std::atof(argv[++i]));
        } else if (arg == "--theme" && i + 1 < argc) {
            options.theme = argv[++i];
        } else if (arg == "--remote-config" && i + 1 < argc) {
            options.remoteConfigUrl = argv[++i];
        } else if (arg == "--ca-file" && i + 1 < argc) {
            options.caFile = argv[++i];
        } else if (arg == "--audio-device" && i + 1 < argc) {
            options.audioDevice = argv[++i];
        } else if (arg == "--play") {
            options.play = true;
        } else if (arg == "--drag" && i + 1 < argc) {
            const std::string edge = argv[++i];
            if (edge != "left" && edge != "right") {
                return Usage();
            }
            options.drag = edge == "left" ? -1 : 1;
        } else {
            return Usage();
        }
    }
    return options.screenshot.empty() ? Play(options) : Screenshot(options);
}

}  // namespace

int main(int argc, char** argv) {
    int status = 1;
    try {
        status = Core::ScriptOptions::Requested(argc, argv) ? Script(argc, argv) : RunWindow(argc, argv);
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("Mellop stopped: ") + e.what());
    }
    SDL_Quit();
    return status;
}
