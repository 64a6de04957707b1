/*
 * Builds the catcher's object tree each time the template is spawned and hands the catcher
 * pointers into it. Make only stores the wiring in a build function; the objects come into being
 * when that function runs on a new root. The Catcher component is added first, the children
 * follow, and then the pointers, art, curves and services are filled in. The helpers above it turn
 * a missing sprite source or particle preset into an empty sprite or template, so the same steps
 * run with or without them.
 */
#include "playfield/CatcherTemplate.h"

#include <array>
#include <string>

#include "core/ParticlePresets.h"
#include "core/SpriteSource.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/SpriteRenderer.h"
#include "playfield/Catcher.h"
#include "playfield/Filler.h"

namespace Mellop::Core {

namespace {

using Platform::GameObject;
using Platform::SpriteRenderer;
using Platform::Vector2;
using Platform::Vector3;

constexpr const char* ShadowArt = "art/shadow.svg";
constexpr const char* BowlBackArt = "art/catcher/bowl-back.svg";
constexpr const char* BowlFrontArt = "art/catcher/bowl-front.svg";
constexpr const char* CameraFaceArt = "art/catcher/camera-face.svg";
constexpr const char* DefaultFaceArt = "art/catcher/face-default.svg";
constexpr std::array<const char*, 3> SuperFaceArt{
    "art/catcher/face-super-1.svg", "art/catcher/face-super-2.svg", "art/catcher/face-super-3.svg"};
constexpr std::array<const char*, 3> PositiveFaceArt{
    "art/catcher/face-positive-1.svg", "art/catcher/face-positive-2.svg", "art/catcher/face-positive-3.svg"};
constexpr std::array<const char*, 3> NegativeFaceArt{
    "art/catcher/face-negative-1.svg", "art/catcher/face-negative-2.svg", "art/catcher/face-negative-3.svg"};
// Where the mini catchables sit in the bowl, in filling order (the bowl art's slots).
constexpr std::array<Vector2, 6> FillerSlots{Vector2{-0.17f, 0.12f}, Vector2{0.0f, 0.11f},
                                             Vector2{0.17f, 0.12f},  Vector2{-0.085f, 0.19f},
                                             Vector2{0.085f, 0.19f}, Vector2{0.0f, 0.26f}};
// The rim of the bowl is 0.1 above the catch point and 0.7 wide.
constexpr Vector3 RimCentre{0.0f, 0.1f, 0.0f};
constexpr Vector3 RimLeft{-0.35f, 0.1f, 0.0f};
constexpr Vector3 RimRight{0.35f, 0.1f, 0.0f};

// Without a source the result is an empty sprite, so the tree can still be built without art.
Platform::Sprite Art(SpriteSource* sprites, const char* path) {
    return sprites != nullptr ? sprites->Get(path) : Platform::Sprite{};
}

// Keeps the order and length of the paths: with no source, three paths still give three entries,
// all empty.
template <std::size_t N>
std::vector<Platform::Sprite> ArtList(SpriteSource* sprites, const std::array<const char*, N>& paths) {
    std::vector<Platform::Sprite> list;
    for (const char* path : paths) {
        list.push_back(Art(sprites, path));
    }
    return list;
}

SpriteRenderer& AddSprite(GameObject& object, Platform::Sprite sprite, int order) {
    return object.AddComponent<SpriteRenderer>(std::move(sprite), order);
}

// A short burst of particles; the catcher removes the copy after its lifetime. None when the
// content has no such burst.
Platform::Template Burst(const ParticlePresets* particles, const char* name) {
    // Having no presets at all and lacking this one burst end the same way, in an empty template.
    const Platform::ParticleSettings* settings = particles != nullptr ? particles->Find(name) : nullptr;
    if (settings == nullptr) {
        return {};
    }
    return Platform::ParticleEmitter::MakeTemplate(name, *settings, CatcherTemplate::ParticleOrder);
}

}  // namespace

// Rises from 0 to 1 at 0.5 and is back at 0 at 1, so a swing ends at rest and the next can go the
// other way without a jump.
Platform::AnimationCurve CatcherWiring::DefaultDanceCurve() {
    return Platform::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

// The lowest point, -0.08, comes at 0.3 of the catch time: 0.03 s into 0.1 s, which leaves 0.07 s
// for the way back.
Platform::AnimationCurve CatcherWiring::DefaultCatchCurve() {
    return Platform::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.3f, -0.08f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

// The wiring is captured by value, so changing the caller's copy afterwards has no effect on later
// spawns. Its pointers are copied as they are, so what they point at must outlive the template's
// use.
ComponentTemplate<Catcher> CatcherTemplate::Make(const CatcherWiring& wiring) {
    return ComponentTemplate<Catcher>(Name, [wiring](GameObject& root) -> Catcher& {
        Catcher& catcher = root.AddComponent<Catcher>();
        SpriteSource* sprites = wiring.sprites;

        GameObject& shadow = root.CreateChild("Shadow");
        AddSprite(shadow, Art(sprites, ShadowArt), ShadowOrder);

        GameObject& body = root.CreateChild("Body");
        SpriteRenderer& bodySprite = AddSprite(body, {}, BodyOrder);
        // Every renderer under the body joins bodyArt, while the shadow's stays out, so what is
        // done to that list leaves the shadow alone.
        catcher.bodyArt.push_back(&bodySprite);

        GameObject& back = body.CreateChild("Back");
        SpriteRenderer& backSprite = AddSprite(back, {}, BackOrder);
        // Only the renderer is switched off; the object stays active, unlike the camera face
        // below, which is deactivated whole.
        backSprite.SetEnabled(false);
        catcher.bodyArt.push_back(&backSprite);

        GameObject& cameraFace = body.CreateChild("CameraFace");
        catcher.bodyArt.push_back(&AddSprite(cameraFace, Art(sprites, CameraFaceArt), FaceOrder));
        // The bowl stays active, so a new catcher starts with the bowl and its expression face
        // showing.
        cameraFace.SetActive(false);

        GameObject& bowl = body.CreateChild("Bowl");
        Filler& filler = bowl.AddComponent<Filler>();
        filler.sprites = sprites;
        catcher.bodyArt.push_back(
            &AddSprite(bowl.CreateChild("BowlBack"), Art(sprites, BowlBackArt), BowlBackOrder));
        // Added in slot order, so fillers[i] stands at FillerSlots[i]: Mini 3 is the left one of
        // the second row, at (-0.085, 0.19). Reordering the slots changes the filling order.
        for (std::size_t i = 0; i < FillerSlots.size(); ++i) {
            GameObject& mini = bowl.CreateChild("Mini " + std::to_string(i), Vector3(FillerSlots[i]));
            filler.fillers.push_back(&AddSprite(mini, {}, MiniOrder));
            catcher.bodyArt.push_back(filler.fillers.back());
        }
        catcher.bodyArt.push_back(
            &AddSprite(bowl.CreateChild("BowlFront"), Art(sprites, BowlFrontArt), BowlFrontOrder));
        // A child of the bowl, yet drawn beneath it: FaceOrder is 22 and BowlBackOrder 23. The
        // parent decides what hides it, the order what covers it.
        GameObject& face = bowl.CreateChild("Face");
        const Platform::Sprite defaultFace = Art(sprites, DefaultFaceArt);
        SpriteRenderer& faceRenderer = AddSprite(face, defaultFace, FaceOrder);
        catcher.bodyArt.push_back(&faceRenderer);

        // These three carry no components and serve only as places for particles. As children of
        // the body they move with it.
        GameObject& catchParticles = body.CreateChild("CatchParticles", RimCentre);
        GameObject& dinkLeft = body.CreateChild("DinkLeft", RimLeft);
        GameObject& dinkRight = body.CreateChild("DinkRight", RimRight);

        catcher.filler = &filler;
        catcher._transform = &root.transform();
        catcher._bodyTransform = &body.transform();
        catcher._faceTransform = &face.transform();
        catcher.backSpriteTransform = &back.transform();
        catcher._shadowTransform = &shadow.transform();
        catcher.backSprite = &backSprite;
        catcher._bodySprite = &bodySprite;
        catcher._faceRenderer = &faceRenderer;
        catcher.bowl = &bowl;
        // Here face means the camera face. The expression face is reached through _faceTransform
        // and _faceRenderer, so the two must not be swapped.
        catcher.face = &cameraFace;
        catcher.catchParticle = Burst(wiring.particles, ParticlePresets::CatchParticle);
        catcher.catchParticleContainer = &catchParticles.transform();
        catcher.dinkParticle = Burst(wiring.particles, ParticlePresets::DinkParticle);
        catcher.dinkParticleContainerLeft = &dinkLeft.transform();
        catcher.dinkParticleContainerRight = &dinkRight.transform();
        catcher.jumpFlipDustParticles = Burst(wiring.particles, ParticlePresets::JumpFlipDust);
        catcher.defaultFace = defaultFace;
        catcher.superFaces = ArtList(sprites, SuperFaceArt);
        catcher.positiveFaces = ArtList(sprites, PositiveFaceArt);
        catcher.negativeFaces = ArtList(sprites, NegativeFaceArt);
        catcher.faceMoveAmount = FaceMoveAmount;
        catcher.danceCurve = wiring.danceCurve;
        catcher.catchCurve = wiring.catchCurve;

        // Handed on unchecked: a pointer left null in the wiring is null in the catcher too.
        catcher.gameManager = wiring.gameManager;
        catcher.session = wiring.session;
        catcher.settings = wiring.settings;
        catcher.touchManager = wiring.touchManager;
        catcher.keys = wiring.keys;
        catcher.beat = wiring.beat;
        catcher.area = wiring.area;
        catcher.screens = wiring.screens;
        catcher.sprites = sprites;
        catcher.clips = wiring.clips;
        catcher.highScore = wiring.highScore;
        return catcher;
    });
}

}  // namespace Mellop::Core
