#pragma once
// A small particle effect: a burst of particles that fly out from the object, fall under gravity,
// and shrink and change colour over their lives. It bursts when it becomes active (or on Emit),
// and with destroyAfter above 0 its object destroys itself that many seconds after the burst, so a
// copy spawned from a template cleans itself up.
//
// In the world, units are world units and it draws with the sprites by sortingOrder; placed
// under a UI element (its object has a RectTransform) it draws as part of that canvas, in canvas
// units. Particles live in the space of the object they were emitted from.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Drawables.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {

struct ParticleSettings {
    int burstCount = 20;
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;  // seconds
    float speedMin = 2.0f, speedMax = 4.0f;        // units per second
    float direction = 90.0f;                       // degrees; 90 is up
    float spread = 360.0f;                         // degrees of the cone, centred on direction
    Vector2 gravity{0.0f, -6.0f};                  // units per second squared
    float sizeMin = 0.15f, sizeMax = 0.3f;         // units, at birth
    float spinMin = -180.0f, spinMax = 180.0f;     // degrees per second
    AnimationCurve sizeOverLife = AnimationCurve::Linear(0, 1, 1, 0);  // times the birth size
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    Sprite sprite;  // none: square particles of plain colour
};

class ParticleEmitter : public Component, public WorldDrawable, public CanvasDrawable {
public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleSettings settings) : settings(std::move(settings)) {}

    ParticleSettings settings;
    bool playOnEnable = true;
    bool useUnscaledTime = false;
    float destroyAfter = 0.0f;
    int sortingOrder = 0;
    // Seeds the effect's own random stream (the game's shared stream is left alone).
    std::uint32_t seed = 1;

    // A template of one burst: copies carry an emitter with these settings at this sorting order.
    static Template MakeTemplate(std::string name, ParticleSettings settings, int sortingOrder);

    void Emit(int count);
    int aliveCount() const { return static_cast<int>(particles_.size()); }

    int drawOrder() const override { return sortingOrder; }
    float drawDepth() const override;
    void DrawWorld(const WorldDrawContext& context) override;
    void DrawCanvas(const CanvasDrawContext& context) override;
    bool raycastTarget() const override { return false; }
    bool drawEnabled() const override { return isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void OnAttached() override;

private:
    struct Particle {
        Vector2 position;  // the object's space when it was born
        Vector2 velocity;
        float age = 0.0f;
        float life = 1.0f;
        float size = 0.2f;
        float angle = 0.0f;
        float spin = 0.0f;
    };
    float Next(float lo, float hi);
    template <typename Project>
    void DrawParticles(Graphics& graphics, const Affine2D& toView, float pixelsPerUnit, Project project);

    std::vector<Particle> particles_;
    std::uint32_t state_ = 0;
    bool inCanvas_ = false;
    bool burstDone_ = false;
};

}  // namespace Mellop::Platform
