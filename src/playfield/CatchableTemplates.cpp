#include "playfield/CatchableTemplates.h"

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

Platform::Template ParticleTemplate(std::string name, Platform::ParticleSettings settings) {
    return Platform::ParticleEmitter::MakeTemplate(std::move(name), std::move(settings),
                                                   CatchableTemplates::ParticleSortingOrder);
}

Platform::Template DeadTemplate(std::string name, SpriteSource& sprites, bool isCoin, SpriteRef coinArt) {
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
    return {"Catchable", [wiring, art](Platform::GameObject& object) -> Catchable& {
                object.SetLayer(PlayfieldPhysics::RequireLayer(object.scene().physics(),
                                                               PlayfieldPhysics::CatchableLayer));
                auto& c = object.AddComponent<Catchable>();
                c.rb = &object.AddComponent<Platform::Rigidbody2D>(Platform::BodyType::Static);
                c.cc = &object.AddComponent<Platform::CircleCollider2D>(ColliderRadius);
                c.cc->SetTrigger(true);

                c.bodyObject = &object.CreateChild("Body", [&](Platform::GameObject& body) {
                    c._bodySprite = &body.AddComponent<Platform::SpriteRenderer>();
                    c._bodySprite->sortingOrder = BodySortingOrder;
                    Platform::GameObject& face = body.CreateChild("Face", [&](Platform::GameObject& f) {
                        c._faceRenderer = &f.AddComponent<Platform::SpriteRenderer>();
                        c._faceRenderer->sortingOrder = FaceSortingOrder;
                    });
                    c._faceTransform = &face.transform();
                });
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
                c.dinkParticle = MakeDinkSpark();
                c.floorParticle = MakeFloorSplash();
                c.winPhrase = wiring.winPhrase;
                c.losePhrase = wiring.losePhrase;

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

Platform::Template CatchableTemplates::MakeDeadCatchable(SpriteSource& sprites) {
    return DeadTemplate("DeadCatchable", sprites, false, {});
}

Platform::Template CatchableTemplates::MakeDeadCoin(SpriteSource& sprites, const CatchableArt& art) {
    return DeadTemplate("DeadCoin", sprites, true, art.deadCoin);
}

Platform::Template CatchableTemplates::MakeFloorSplash() {
    // Drops thrown up and out of the landing, falling back quickly.
    Platform::ParticleSettings s;
    s.burstCount = 14;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 2.0f;
    s.speedMax = 4.5f;
    s.direction = 90.0f;
    s.spread = 140.0f;
    s.gravity = {0.0f, -14.0f};
    s.sizeMin = 0.07f;
    s.sizeMax = 0.14f;
    s.startColor = Platform::Color::FromBytes(255, 255, 255);
    s.endColor = Platform::Color::FromBytes(255, 255, 255, 0);
    return ParticleTemplate("FloorSplash", s);
}

Platform::Template CatchableTemplates::MakeDinkSpark() {
    // A short bright burst all round the point of the dink.
    Platform::ParticleSettings s;
    s.burstCount = 12;
    s.lifetimeMin = 0.2f;
    s.lifetimeMax = 0.4f;
    s.speedMin = 3.0f;
    s.speedMax = 6.0f;
    s.gravity = {0.0f, 0.0f};
    s.sizeMin = 0.06f;
    s.sizeMax = 0.12f;
    s.startColor = Platform::Color::FromBytes(255, 244, 160);
    s.endColor = Platform::Color::FromBytes(255, 180, 40, 0);
    return ParticleTemplate("DinkSpark", s);
}

Platform::Template CatchableTemplates::MakeCoinSparkle() {
    // Gold flecks rising out of the bowl.
    Platform::ParticleSettings s;
    s.burstCount = 16;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.9f;
    s.speedMin = 1.5f;
    s.speedMax = 3.5f;
    s.direction = 90.0f;
    s.spread = 90.0f;
    s.gravity = {0.0f, -3.0f};
    s.sizeMin = 0.06f;
    s.sizeMax = 0.12f;
    s.startColor = Platform::Color::FromBytes(255, 214, 64);
    s.endColor = Platform::Color::FromBytes(255, 250, 200, 0);
    return ParticleTemplate("CoinSparkle", s);
}

}  // namespace Mellop::Core
