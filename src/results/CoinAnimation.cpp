/*
 * Runs a coin payout on two tracks: Pay settles the balance at once, while a coroutine spawns the
 * pieces that picture it. SpawnCoins fills spawnedObjects_ over several frames; Update moves the
 * pieces, hands finished ones to Arrive and calls Finish when the list runs empty. The tracks meet
 * in owed_, which Pay raises, Arrive lowers coin by coin and Land clears. The burst, the loop and
 * the end sound share one audio voice, so setting one clip replaces the last. Awake must have run
 * first, as it makes the inventory check that Pay relies on.
 */
#include "results/CoinAnimation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "audio/AudioController.h"
#include "core/AudioReferences.h"
#include "core/CoinInventory.h"
#include "core/PlayerProgress.h"
#include "core/QB.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"

namespace Mellop::Core {
namespace {

using Platform::Random;
using Platform::Vector2;

// Does not clamp t; Move keeps it within 0 to 1 before calling.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Uniform(float s) {
    return {s, s};
}

}  // namespace

CoinAnimation::CoinAnimation(Platform::AudioMixer& mixer) : audioSource_(mixer.CreateVoice()) {}

// Defined here because the header only forward-declares AudioVoice, and unique_ptr needs the
// complete type to delete it.
CoinAnimation::~CoinAnimation() = default;

void CoinAnimation::Awake() {
    if (inventory == nullptr) {
        throw std::logic_error("CoinAnimation needs the coin inventory");
    }
    RegisterInstance(this);
    if (myCanvas != nullptr) {
        myCanvas->SetEnabled(false);
    }
}

void CoinAnimation::Pay(int amount) {
    // A negative amount becomes zero, so a payment can never lower the balance or the counters.
    amount = std::max(amount, 0);
    owed_ += amount;
    credited_ += amount;
    // The balance and owed_ rise together, so a counter that shows their difference does not jump:
    // 100 coins plus 20 paid, less 20 owed, still reads 100.
    inventory->IncrementCoins(amount);
}

void CoinAnimation::GiveCoins(int amount, float delay) {
    Pay(amount);
    StartSequence(SpawnCoins(amount, delay));
}

void CoinAnimation::HoldCoins(int amount) {
    Pay(amount);
    // Pay clamps only its own copy of the amount, so the clamp is repeated here.
    held_ += std::max(amount, 0);
}

void CoinAnimation::FlyHeldCoins() {
    const int amount = held_;
    // Cleared before the flight starts, so a second call cannot fly the same coins again.
    // HoldCoins has already paid them, hence no Pay here.
    held_ = 0;
    StartSequence(SpawnCoins(amount, 0.0f));
}

Platform::Sequence CoinAnimation::SpawnCoins(int amount, float delay) {
    if (delay > 0.0f) {
        co_await Platform::WaitForSeconds{delay};
    }
    animationRunning_ = true;
    if (!burstSounds.empty() && burstSounds[0] != nullptr) {
        audioSource_->SetLoop(false);
        audioSource_->SetClip(burstSounds[0]);
        audioSource_->Play();
    }
    screenActive_ = true;
    // Reset so that the next coin to arrive starts the loop, taking the voice over from the burst
    // sound.
    hasAddedCoin_ = false;
    if (myCanvas != nullptr) {
        myCanvas->SetEnabled(true);
    }
    if (coinAmount != nullptr) {
        coinAmount->gameObject().SetActive(true);
        coinAmount->SetText(std::string("+").append(std::to_string(amount)));
    }
    // The three places of a piece share the angle a, but each draws its own distance. Two random
    // factors are multiplied, so lo is no floor: with a cloudRadius of 500 and hi at 0.6, the
    // distance can be anything from about 0 to 300 units.
    auto spread = [this](float a, float lo, float hi) {
        return presentPos + QB::GetVector2(a, Random::Value() * cloudRadius * Random::Range(lo, hi));
    };
    auto tilt = [] { return Random::Range(-10.0f, 10.0f); };
    for (int i = 0; i < cloudAmount; ++i) {
        const float a = Random::Value() * 360.0f;
        const int kind = Random::Value() < 0.5f ? 0 : 1;
        Piece p;
        p.startPos = spread(a, 0.2f, 0.6f);
        p.midPos = spread(a, 0.7f, 1.0f);
        p.endPos = spread(a, 0.3f, 0.5f);
        p.startScale = Uniform(Random::Range(0.5f, 0.9f));
        p.midScale = Uniform(Random::Range(1.3f, 1.8f));
        // Clouds shrink to nothing on their last leg, so destroying them leaves no visible jump.
        p.endScale = Uniform(0.0f);
        p.startTilt = tilt();
        p.midTilt = tilt();
        p.endTilt = tilt();
        p.durationOne = Random::Range(0.3f, 0.5f);
        p.pauseDuration = Random::Range(0.5f, 0.7f);
        p.durationTwo = Random::Range(0.5f, 1.5f);
        Spawn(p, cloudSprites[kind], cloudSize);
        // The test also holds for i = 0, so the first cloud is spawned alone and clouds 1 to 10
        // follow together after the wait.
        if (i % PiecesPerFrame == 0) {
            co_await Platform::NextFrame{};
        }
    }
    for (int i = 0; i < amount; ++i) {
        const float a = Random::Value() * 360.0f;
        Piece p;
        p.startPos = spread(a, 0.3f, 0.6f);
        p.midPos = spread(a, 0.7f, 1.3f);
        // Coins leave the cloud's pattern here: they end at the counter instead of near the
        // present, and keep a visible size until they land.
        p.endPos = coinPos;
        p.startScale = Uniform(Random::Range(0.2f, 0.5f));
        p.midScale = Uniform(Random::Range(0.7f, 1.2f));
        p.endScale = Uniform(Random::Range(0.2f, 0.3f));
        p.startTilt = tilt();
        p.midTilt = tilt();
        p.endTilt = tilt();
        // Later coins leave a hair later.
        p.durationOne = static_cast<float>(i) * 0.005f * 0.01f + Random::Range(0.2f, 0.4f);
        p.durationTwo = 0.2f;
        p.pauseDuration = 0.7f;
        p.isCoin = true;
        Spawn(p, coinSprite, coinSize);
        if (i % PiecesPerFrame == 0) {
            co_await Platform::NextFrame{};
        }
    }
    co_await Platform::WaitForSeconds{CaptionSeconds};
    if (coinAmount != nullptr) {
        coinAmount->gameObject().SetActive(false);
    }
}

void CoinAnimation::Spawn(Piece piece, const Platform::Sprite& sprite, Vector2 size) {
    Platform::GameObject* parent = coinContainer != nullptr ? &coinContainer->gameObject() : &gameObject();
    // The lambda writes object and rect into the local piece by reference. Place needs rect, and
    // the list stores a copy, so both must be set before the lines below.
    parent->CreateChild(piece.isCoin ? "coin" : "cloud", [&](Platform::GameObject& o) {
        piece.object = &o;
        piece.rect = &o.AddComponent<Platform::RectTransform>(
            Platform::RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, piece.startPos, size));
        o.AddComponent<Platform::Image>(sprite).SetRaycastTarget(false);
    });
    Place(piece, piece.startPos, piece.startScale, piece.startTilt);
    spawnedObjects_.push_back(piece);
}

void CoinAnimation::Place(Piece& piece, Vector2 pos, Vector2 scale, float tilt) {
    piece.rect->SetAnchoredPosition(pos);
    piece.rect->SetLocalScale({scale.x, scale.y, 1.0f});
    piece.rect->SetLocalEulerAngles({0.0f, 0.0f, tilt});
}

void CoinAnimation::Move(Piece& p, float dt) {
    p.elapsedTime += dt;
    switch (p.phase) {
        case 0: {
            // Halfway through the burst t is 1 - 2^-5, about 0.97, and at its end about 0.999. The
            // rest phase then sets the exact middle values, which closes the small gap.
            const float t =
                std::clamp(1.0f - std::pow(2.0f, -10.0f * p.elapsedTime / p.durationOne), 0.0f, 1.0f);
            Place(p, Vector2::Lerp(p.startPos, p.midPos, t), Vector2::Lerp(p.startScale, p.midScale, t),
                  Lerp(p.startTilt, p.midTilt, t));
            if (p.elapsedTime >= p.durationOne) {
                p.phase = 1;
                p.elapsedTime = 0.0f;
            }
            break;
        }
        case 1:
            Place(p, p.midPos, p.midScale, p.midTilt);
            if (p.elapsedTime > p.pauseDuration) {
                p.phase = 2;
                p.elapsedTime = 0.0f;
            }
            break;
        default: {
            // Squaring makes the piece start slowly: at half of durationTwo it has covered a
            // quarter of the way. No phase follows, so t is capped at 1 until Update removes the
            // piece.
            const float share = p.elapsedTime / p.durationTwo;
            const float t = std::min(share * share, 1.0f);
            Place(p, Vector2::Lerp(p.midPos, p.endPos, t), Vector2::Lerp(p.midScale, p.endScale, t),
                  Lerp(p.midTilt, p.endTilt, t));
            break;
        }
    }
}

void CoinAnimation::Arrive(const Piece& piece) {
    if (piece.isCoin) {
        if (!hasAddedCoin_) {
            hasAddedCoin_ = true;
            if (coinLoop != nullptr) {
                audioSource_->SetClip(coinLoop);
                audioSource_->SetLoop(true);
                audioSource_->Play();
            }
        }
        // CoinDisplay subtracts coinsInFlight from the balance, so this decrement is what lets the
        // counter rise by one.
        --owed_;
        if (sounds != nullptr && !sounds->coinSounds.empty()) {
            AudioController::PlayClip(sounds->GetCoinSound(), Random::Range(0.95f, 1.05f));
        }
    }
    // The piece still holds the pointer after this, so the caller must drop it at once, as Update
    // does with its erase.
    scene().Destroy(*piece.object);
}

void CoinAnimation::Update() {
    // Returning on an empty list also means Finish is reached only in a frame that removed the
    // last piece, not again in the frames after it.
    if (!screenActive_ || spawnedObjects_.empty()) {
        return;
    }
    const float dt = time().deltaTime();
    for (Piece& p : spawnedObjects_) {
        Move(p, dt);
    }
    // Walks from the back: erase returns the element after the removed one, which has been checked
    // already, and the next decrement moves on to the one before it.
    for (auto it = spawnedObjects_.end(); it != spawnedObjects_.begin();) {
        --it;
        if (it->phase == 2 && it->elapsedTime >= it->durationTwo) {
            Arrive(*it);
            it = spawnedObjects_.erase(it);
        }
    }
    const bool coinLeft =
        std::any_of(spawnedObjects_.begin(), spawnedObjects_.end(), [](const Piece& p) { return p.isCoin; });
    // Ends the loop once no coin is left in the list, even if clouds are still out. Clearing the
    // flag keeps this from repeating, and lets a coin of a later flight start the loop again.
    if (hasAddedCoin_ && !coinLeft) {
        hasAddedCoin_ = false;
        audioSource_->SetLoop(false);
        if (sounds != nullptr && sounds->coinEnd != nullptr) {
            audioSource_->SetClip(sounds->coinEnd);
            audioSource_->Play();
        } else {
            audioSource_->Stop();
        }
    }
    if (spawnedObjects_.empty()) {
        Finish();
    }
}

void CoinAnimation::Finish() {
    screenActive_ = false;
    if (myCanvas != nullptr) {
        myCanvas->SetEnabled(false);
    }
    animationRunning_ = false;
    if (store != nullptr) {
        store->Save();
    }
}

void CoinAnimation::Land() {
    // Both tests matter: held or delayed coins are owed while no animation runs, and clouds can
    // still be flying after the last coin has landed.
    if (owed_ == 0 && !animationRunning_) {
        return;
    }
    // Stopped before the list is cleared, otherwise a flight still spawning would add pieces
    // afterwards.
    StopAllSequences();
    for (const Piece& p : spawnedObjects_) {
        scene().Destroy(*p.object);
    }
    spawnedObjects_.clear();
    if (owed_ > 0) {
        Platform::Log::Info("Closing with " + std::to_string(owed_) +
                            " coins still in flight, saved when given");
        owed_ = 0;
    }
    // Held coins are counted in owed_ as well, so the two are cleared together.
    held_ = 0;
    hasAddedCoin_ = false;
    audioSource_->Stop();
    if (coinAmount != nullptr) {
        coinAmount->gameObject().SetActive(false);
    }
    Finish();
}

}  // namespace Mellop::Core
