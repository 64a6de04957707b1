/*
 * Emits a burst of particles, moves them each frame and draws them as coloured quads. On
 * attaching, the emitter either becomes the drawable of its canvas element or stays a world
 * drawable, registered while enabled. Both drawing paths share one routine and differ in the
 * transform, the pixel scale and the final projection.
 */
#include "platform/ParticleEmitter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"

namespace Mellop::Platform {
namespace {

constexpr float kDegToRad = 0.017453292f;

}  // namespace

Template ParticleEmitter::MakeTemplate(std::string name, ParticleSettings settings, int sortingOrder) {
    // The closure owns its copy of the settings, so each object built from the template starts
    // from the same values.
    return {std::move(name), [settings = std::move(settings), sortingOrder](GameObject& object) {
                object.AddComponent<ParticleEmitter>(settings).sortingOrder = sortingOrder;
            }};
}

void ParticleEmitter::OnAttached() {
    if (RectTransform* r = gameObject().rectTransform()) {
        // An element that already has a drawable keeps it, and this emitter then draws in the
        // world instead.
        if (r->drawable() == nullptr) {
            r->SetDrawable(this);
            inCanvas_ = true;
        }
    }
}

void ParticleEmitter::OnEnable() {
    if (!inCanvas_) {
        scene().drawing().AddWorldDrawable(*this);
    }
    // The burst happens once per emitter: disabling and enabling it again neither emits nor
    // schedules the destruction a second time.
    if (playOnEnable && !burstDone_) {
        burstDone_ = true;
        state_ = seed != 0 ? seed : 1;
        Emit(settings.burstCount);
        if (destroyAfter > 0.0f) {
            scene().Destroy(gameObject(), destroyAfter);
        }
    }
}

void ParticleEmitter::OnDisable() {
    if (!inCanvas_) {
        scene().drawing().RemoveWorldDrawable(*this);
    }
}

float ParticleEmitter::Next(float lo, float hi) {
    // xorshift32: cheap, and the effect's randomness stays out of the game's shared stream.
    state_ ^= state_ << 13;
    // The state must not be zero, since the shifts and xors would then give zero forever; that is
    // why a seed of 0 is replaced by 1.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits fit a float exactly, and dividing by their largest value gives 0 to 1 with
    // both ends included.
    const float unit = static_cast<float>(state_ & 0xFFFFFF) / 16777215.0f;
    return lo + (hi - lo) * unit;
}

void ParticleEmitter::Emit(int count) {
    // Covers an Emit that comes before the state was seeded on enabling.
    if (state_ == 0) {
        state_ = seed != 0 ? seed : 1;
    }
    const ParticleSettings& s = settings;
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The spread is the full width of the cone: direction 90 with spread 60 gives angles from
        // 60 to 120 degrees. The order of the Next calls here and below decides what a given seed
        // looks like.
        const float angle = (s.direction + Next(-0.5f, 0.5f) * s.spread) * kDegToRad;
        const float speed = Next(s.speedMin, s.speedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps the division of age by life in drawing away from zero.
        p.life = std::max(0.01f, Next(s.lifetimeMin, s.lifetimeMax));
        p.size = Next(s.sizeMin, s.sizeMax);
        p.angle = Next(0.0f, 360.0f);
        p.spin = Next(s.spinMin, s.spinMax);
        particles_.push_back(p);
    }
}

void ParticleEmitter::Update() {
    const float dt = useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so a particle already feels this frame's gravity in
        // its movement.
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

float ParticleEmitter::drawDepth() const {
    return transform().position().z;
}

template <typename Project>
void ParticleEmitter::DrawParticles(Graphics& graphics, const Affine2D& toView, float pixelsPerUnit,
                                    Project project) {
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float half = 0.5f * p.size * settings.sizeOverLife.Evaluate(t);
        if (half <= 0.0f) {
            continue;
        }
        const Color c = Color::Lerp(settings.startColor, settings.endColor, t);
        // The corners run from -1 to 1, so scaling by half the size gives a quad as wide as the
        // full size.
        const Affine2D quad = toView * Affine2D::FromTRS(p.position, p.angle, {half, half});
        const std::array<Vector2, 4> corners = {project(quad.Apply({-1, -1})), project(quad.Apply({1, -1})),
                                                project(quad.Apply({1, 1})), project(quad.Apply({-1, 1}))};
        const float pixels = 2.0f * half * pixelsPerUnit;
        const Texture* texture =
            settings.sprite.valid() ? graphics.sprites().Get(settings.sprite, {pixels, pixels}) : nullptr;
        // A sprite that is set but has no texture to give is skipped; only an unset sprite draws a
        // plain quad.
        if (settings.sprite.valid() && texture == nullptr) {
            continue;
        }
        graphics.DrawQuad(texture, corners, c);
    }
}

void ParticleEmitter::DrawWorld(const WorldDrawContext& context) {
    const Affine2D m = transform().LocalToWorld();
    // World units to pixels, times the object's own y scale: at 100 pixels per unit and a scale of
    // 2, a size of 0.5 covers 100 pixels.
    DrawParticles(context.graphics, m, context.camera.PixelsPerUnit() * m.ApplyVector({0, 1}).Length(),
                  [&](Vector2 world) { return context.ToView(world); });
}

void ParticleEmitter::DrawCanvas(const CanvasDrawContext& context) {
    // The canvas transform already ends in view space, so the projection passes points through
    // unchanged.
    DrawParticles(context.graphics, context.localToView, context.localToView.ApplyVector({0, 1}).Length(),
                  [](Vector2 view) { return view; });
}

}  // namespace Mellop::Platform
