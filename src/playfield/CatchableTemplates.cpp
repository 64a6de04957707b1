/*
 * Builds the templates from which catchables, their dead remains and their small bursts are
 * instantiated. The catchable and the remains are each a name with a function that adds components
 * to a fresh object, so their parts are created only at instantiation. MakeCatchable also hands
 * the wiring to each catchable and gives it the splash and spark bursts. Services are held by raw
 * pointer or reference and must outlive the templates.
 */
#include "playfield/CatchableTemplates.h"

#include "core/ParticlePresets.h"
#include "core/SpriteSource.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "playfield/DeadCatchable.h"
#include "playfield/PlayfieldPhysics.h"

namespace Mellop::Core {
namespace {

// The burst of that name over the catchables; none when the content has no such burst.
Platform::Template ParticleTemplate(const ParticlePresets* particles, const char* name) {
    // Missing presets and an unknown name end the same way, in an empty template, which
    // Catchable::Spawn skips.
    const Platform::ParticleSettings* settings = particles != nullptr ? particles->Find(name) : nullptr;
    if (settings == nullptr) {
        return {};
    }
    return Platform::ParticleEmitter::MakeTemplate(name, *settings, CatchableTemplates::ParticleSortingOrder);
}

Platform::Template DeadTemplate(std::string name, SpriteSource& sprites, bool isCoin, SpriteRef coinArt) {
    // sprites is captured by reference and used at each instantiation, so it must outlive the
    // template.
    return {std::move(name), [&sprites, isCoin, coinArt](Platform::GameObject& object) {
                auto& dead = object.AddComponent<DeadCatchable>();
                dead.spriteRenderer = &object.AddComponent<Platform::SpriteRenderer>();
                dead.spriteRenderer->sortingOrder = CatchableTemplates::DeadSortingOrder;
                dead.sprites = &sprites;
                dead.isCoin = isCoin;
                if (isCoin) {
                    dead.spriteRenderer->sprite = sprites.Get(coinArt);
                }
            }};
}

}  // namespace

ComponentTemplate<Catchable> CatchableTemplates::MakeCatchable(const CatchableWiring& wiring,
                                                               const CatchableArt& art) {
    // wiring and art are copied into the function, so the caller's structs may go away, but the
    // objects the wiring points to may not.
    return {"Catchable", [wiring, art](Platform::GameObject& object) -> Catchable& {
                object.SetLayer(PlayfieldPhysics::RequireLayer(object.scene().physics(),
                                                               PlayfieldPhysics::CatchableLayer));
                auto& c = object.AddComponent<Catchable>();
                c.rb = &object.AddComponent<Platform::Rigidbody2D>(Platform::BodyType::Static);
                c.cc = &object.AddComponent<Platform::CircleCollider2D>(ColliderRadius);
                // The circle stays a trigger until Catchable::AfterFloorHit makes it solid.
                c.cc->SetTrigger(true);

                // The face hangs under the body, so SetAsCoin hides both by switching off
                // bodyObject alone.
                c.bodyObject = &object.CreateChild("Body", [&](Platform::GameObject& body) {
                    c._bodySprite = &body.AddComponent<Platform::SpriteRenderer>();
                    c._bodySprite->sortingOrder = BodySortingOrder;
                    Platform::GameObject& face = body.CreateChild("Face", [&](Platform::GameObject& f) {
                        c._faceRenderer = &f.AddComponent<Platform::SpriteRenderer>();
                        c._faceRenderer->sortingOrder = FaceSortingOrder;
                    });
                    c._faceTransform = &face.transform();
                });
                // The coin's renderer is not kept on the catchable: its sprite is set once, and
                // afterwards only the whole child is switched on or off.
                c.coinObject = &object.CreateChild("Coin", [&](Platform::GameObject& coin) {
                    auto& renderer = coin.AddComponent<Platform::SpriteRenderer>();
                    renderer.sortingOrder = BodySortingOrder;
                    if (wiring.sprites != nullptr) {
                        renderer.sprite = wiring.sprites->Get(art.coin);
                    }
                });
                if (wiring.sprites != nullptr) {
                    c.defaultFace = wiring.sprites->Get(art.defaultFace);
                    c.starFace = wiring.sprites->Get(art.starFace);
                }
                c.dinkParticle = MakeDinkSpark(wiring.particles);
                c.floorParticle = MakeFloorSplash(wiring.particles);
                c.winPhrase = wiring.winPhrase;
                c.losePhrase = wiring.losePhrase;

                // OnEnable uses gameManager, so the wiring has to be in place before the catchable
                // is enabled. Of these pointers Catchable tests only sprites, clips and
                // achievements for null; the others must be set.
                c.gameManager = wiring.gameManager;
                c.gameSession = wiring.gameSession;
                c.gameSettings = wiring.gameSettings;
                c.music = wiring.music;
                c.gameArea = wiring.gameArea;
                c.effects = wiring.effects;
                c.sounds = wiring.sounds;
                c.sprites = wiring.sprites;
                c.clips = wiring.clips;
                c.achievements = wiring.achievements;
                return c;
            }};
}

// The empty art is not looked up, because DeadTemplate fetches a sprite only for a coin.
Platform::Template CatchableTemplates::MakeDeadCatchable(SpriteSource& sprites) {
    return DeadTemplate("DeadCatchable", sprites, false, {});
}

Platform::Template CatchableTemplates::MakeDeadCoin(SpriteSource& sprites, const CatchableArt& art) {
    return DeadTemplate("DeadCoin", sprites, true, art.deadCoin);
}

Platform::Template CatchableTemplates::MakeFloorSplash(const ParticlePresets* particles) {
    return ParticleTemplate(particles, ParticlePresets::FloorSplash);
}

Platform::Template CatchableTemplates::MakeDinkSpark(const ParticlePresets* particles) {
    return ParticleTemplate(particles, ParticlePresets::DinkSpark);
}

// Unlike the other two bursts, this one is not put on the catchable, which takes its coin effect
// from the template manager.
Platform::Template CatchableTemplates::MakeCoinSparkle(const ParticlePresets* particles) {
    return ParticleTemplate(particles, ParticlePresets::CoinSparkle);
}

}  // namespace Mellop::Core
