/*
 * Puts the splash over everything and, when asked through the SceneLoader calls, builds the
 * gameplay into the same scene. BuildSplash wires the two sides together: a Woof gets this object
 * as its scene loader, and the SplashCover gets callbacks that read and clear this object's flags.
 * LoadSceneAsync finishes its building before it returns, so isDone and progress change in one
 * step. The cover's callbacks capture a plain pointer to this object, so the destructor has to
 * replace them while the splash is still up.
 */
#include "app/AppStart.h"

#include <stdexcept>

#include "app/GameplayScene.h"
#include "app/ResultsStep.h"
#include "app/SplashCover.h"
#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/ContentRoot.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextLabel.h"
#include "playfield/Woof.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

using Platform::GameObject;
using Platform::Vector2;

// The splash's look: the Mellop theme's sky, its icon large in the middle and the name under it.
constexpr Platform::Color SplashSky = Platform::Color::FromBytes(189, 232, 255);
constexpr Platform::Color SplashInk = Platform::Color::FromBytes(43, 29, 58);
// Over every canvas of the game.
constexpr int SplashSortingOrder = 1000;
constexpr Vector2 IconSize{480.0f, 480.0f};  // canvas units
constexpr Vector2 IconPosition{0.0f, 120.0f};
constexpr Vector2 NameSize{900.0f, 180.0f};
// Both rectangles are centred on their positions: the icon spans 120 - 240 = -120 up to 360, the
// name -350 up to -170, which leaves 50 units between them. Changing a size or a position moves
// that gap.
constexpr Vector2 NamePosition{0.0f, -260.0f};
constexpr float NameFontSize = 132.0f;
constexpr const char* GameName = "Mellop";

}  // namespace

// The initialisers test the audio pointer themselves because they run before the body can throw.
// clips_ reads options_, which works only because the class declares options_ before clips_.
AppStart::AppStart(Platform::Scene& scene, GameplayOptions options)
    : scene_(scene),
      options_(std::move(options)),
      clips_(options_.audio != nullptr ? options_.audio->mixer().sampleRate()
                                       : Platform::AudioMixer::kDefaultSampleRate,
             options_.audio != nullptr && !options_.audio->mixer().listening()
                 ? Platform::AudioClipLoader::Samples::None
                 : Platform::AudioClipLoader::Samples::Decoded) {
    if (options_.audio == nullptr) {
        throw std::invalid_argument("AppStart needs a sound output");
    }
}

void AppStart::Close() {
    if (gameplay_) {
        ResultsStep::Close(*gameplay_);
    }
}

AppStart::~AppStart() {
    // gone would write to members of a destroyed object, so it is emptied. activated becomes a
    // constant true, so a cover left in the scene still sees the switch as allowed.
    if (splashShowing_ && cover_ != nullptr) {
        cover_->gone = nullptr;
        cover_->activated = [] { return true; };
    }
}

void AppStart::BuildSplash() {
    Platform::AudioMixer& mixer = options_.audio->mixer();
    std::unique_ptr<Platform::AudioVoice> jingle = mixer.CreateVoice();
    jingle->SetClip(clips_.Load(Platform::ContentRoot::Resolve(JingleClip)));
    const Platform::Sprite icon = Platform::Sprite::Load(Platform::ContentRoot::Resolve(IconArt));

    // Set only after the clip and the icon have loaded, so a load that throws leaves the splash
    // marked as not showing.
    splashShowing_ = true;
    scene_.Create(SplashName, [&](GameObject& o) {
        o.AddComponent<Platform::Canvas>().sortingOrder = SplashSortingOrder;
        auto& cover = o.AddComponent<SplashCover>();
        cover.activated = [this] { return activated_; };
        cover.gone = [this] {
            splashShowing_ = false;
            cover_ = nullptr;
        };
        cover_ = &cover;
        o.CreateChild("Cover", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(Platform::RectLayout::Stretch());
            // It takes the touches too, so nothing under it is pressed before the switch.
            cover.graphics.push_back(&c.AddComponent<Platform::Image>(Platform::Sprite{}, SplashSky));
        });
        o.CreateChild("Icon", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(
                Platform::RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, IconPosition, IconSize));
            auto& image = c.AddComponent<Platform::Image>(icon);
            image.SetRaycastTarget(false);
            cover.graphics.push_back(&image);
        });
        o.CreateChild("Name", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(
                Platform::RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, NamePosition, NameSize));
            auto& label = c.AddComponent<Platform::TextLabel>(GameName, NameFontSize, SplashInk);
            cover.graphics.push_back(&label);
        });
        auto& woof = o.AddComponent<Woof>();
        // Woof only borrows the voice. The cover takes ownership below, and moving the unique_ptr
        // leaves the voice at the same address.
        woof.audioSource = jingle.get();
        woof.sceneLoader = this;
        cover.jingle = std::move(jingle);
    });
}

void AppStart::KeepAcrossLoad(Platform::GameObject&) {
    // One scene holds both: the splash's objects live on beside the gameplay's until they go.
}

void AppStart::LoadSceneAsync(const std::string& sceneName) {
    if (sceneName != GameplayScene::Name) {
        throw std::invalid_argument("AppStart loads only \"" + std::string(GameplayScene::Name) +
                                    "\", not \"" + sceneName + "\"");
    }
    if (gameplay_) {
        throw std::logic_error("\"Gameplay\" is loaded once per run");
    }
    // The scene is built before emplace runs, so if Build throws, gameplay_ stays empty and isDone
    // still answers false.
    gameplay_.emplace(GameplayScene::Build(scene_, options_));
    // The home screen slides in once the splash has gone, where the player sees it.
    gameplay_->ui.screens->startWhen = [this] { return !splashShowing_; };
}

}  // namespace Mellop::Core
