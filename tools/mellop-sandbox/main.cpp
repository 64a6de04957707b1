// mellop-sandbox: the engine's visible half in a window, or drawn off screen into a PNG.
//
//     mellop-sandbox                          opens the demo scene in a window (F11 full screen,
//                                             F12 writes mellop-sandbox.png, Escape quits)
//     mellop-sandbox --screenshot FILE        draws it off screen (no display needed) to FILE
//                    [--size WxH] [--frames N]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "SandboxScene.h"
#include "platform/ContentRoot.h"
#include "platform/Graphics.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PngFile.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Sprite.h"
#include "platform/Window.h"
#include "platform/WindowArguments.h"
#include "platform/WindowDriver.h"

using namespace Mellop::Platform;

namespace {

constexpr const char* kProgram = "mellop-sandbox";
// Enough frames for the layouts to settle and the opening caption to be on show.
constexpr int kDefaultFrames = 30;

struct Options : WindowArguments {
    int frames = kDefaultFrames;
};

int Usage() {
    std::fprintf(stderr, "usage: %s [--screenshot FILE [--size WxH] [--frames N]]\n", kProgram);
    return 2;
}

void LoadTranslations() {
    Localization::LoadTables(ContentRoot::Resolve("localization"));
    Localization::UseSystemLanguage();
}

int Screenshot(const Options& options) {
    LoadTranslations();
    auto graphics = Graphics::CreateOffscreen(options.width, options.height);
    if (graphics == nullptr) {
        return 1;
    }
    Scene scene;
    scene.drawing().SetGraphics(graphics.get());
    Mellop::Sandbox::BuildSandboxScene(scene);
    HeadlessDriver driver(scene);
    driver.RunFrames(options.frames);
    const bool saved = PngFile::Save(scene.drawing().Capture(), options.screenshot);
    scene.drawing().SetGraphics(nullptr);
    if (!saved) {
        return 1;
    }
    std::printf("%s: wrote %s (%d x %d, frame %d)\n", kProgram, options.screenshot.c_str(), options.width,
                options.height, options.frames);
    return 0;
}

int Interactive() {
    std::string error;
    std::unique_ptr<Window> window = Window::Open({}, error);
    if (window == nullptr) {
        std::fprintf(stderr, "%s\n", Window::NoDisplayMessage(kProgram, error).c_str());
        return 1;
    }
    LoadTranslations();
    window->SetIcon(Sprite::Load(ContentRoot::Resolve("sandbox/icon.svg")));
    Scene scene;
    WindowDriver driver(scene, *window);
    Mellop::Sandbox::BuildSandboxScene(scene, window.get());
    bool capture = false;
    scene.OnInputDelivered.Add([&] {
        const ControlState& keys = scene.input().controls();
        if (keys.Pressed("Escape")) {
            driver.Quit();
        } else if (keys.Pressed("F12")) {
            capture = true;
        }
    });
    scene.OnDraw.Add([&] {
        // Runs after the scene drew itself: the picture is whole.
        if (capture) {
            capture = false;
            if (PngFile::Save(scene.drawing().Capture(), "mellop-sandbox.png")) {
                Log::Info("Wrote mellop-sandbox.png");
            }
        }
    });
    driver.Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const WindowArguments::Outcome taken = options.Take(argc, argv, i);
        if (taken == WindowArguments::Outcome::Invalid) {
            return Usage();
        }
        if (taken == WindowArguments::Outcome::Taken) {
            continue;
        }
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
        } else {
            return Usage();
        }
    }
    const int status = options.screenshot.empty() ? Interactive() : Screenshot(options);
    SDL_Quit();
    return status;
}
