#pragma once
// The coin flight: a burst of clouds puffs out of the present's place on the screen and a swarm of
// coins flies from there into the coin counter, which counts up one as each lands, with a patter
// of coin sounds over a looping jingle. The coins are added to the balance when they are given,
// before anything flies (the giver writes the save then): the flight only shows them. When the
// last piece is gone the overlay hides and the save is written.
//
// Pieces move on canvas units of the overlay (1080 x 1920, origin at the centre, y up) and on the
// scaled frame time, so a paused game freezes a flight. Every piece goes through three phases:
// burst (an ease-out-exponential from its start to its middle values over `durationOne`), rest
// (held at the middle for `pauseDuration`), fly home (an ease-in-quadratic to its end values over
// `durationTwo`). A long frame moves a piece through at most one phase change per frame, so a
// flight lasts a few frames longer after a stall, never loses a coin.
//
// Closing the game in the middle of a flight (Land) ends it and saves; the coins not yet arrived
// are the player's already, so nothing is credited then and nothing twice.
#include <memory>
#include <vector>

#include "core/CoinFlight.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class AudioMixer;
class AudioVoice;
class Canvas;
class GameObject;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioReferences;
class CoinInventory;
class PlayerProgress;

class CoinAnimation : public Platform::Component,
                      public CoinFlight,
                      public Platform::SingleInstance<CoinAnimation> {
public:
    // Pieces spawned per frame: after every tenth the spawning waits one frame.
    static constexpr int PiecesPerFrame = 10;
    // Seconds of game time from the last piece spawned to the "+N" caption hiding.
    static constexpr float CaptionSeconds = 1.5f;

    explicit CoinAnimation(Platform::AudioMixer& mixer);
    ~CoinAnimation() override;

    // Wired when the scene is built. The inventory is required; without a store nothing is saved.
    CoinInventory* inventory = nullptr;
    PlayerProgress* store = nullptr;
    const AudioReferences* sounds = nullptr;  // none: silent coins
    Platform::Canvas* myCanvas = nullptr;
    Platform::TextLabel* coinAmount = nullptr;
    Platform::RectTransform* coinContainer = nullptr;
    Platform::Sprite coinSprite;
    Platform::Sprite cloudSprites[2];
    Platform::AudioClipPtr coinLoop;
    std::vector<Platform::AudioClipPtr> burstSounds;
    // Canvas units: where the burst comes from and where the coins land (the counter).
    Platform::Vector2 presentPos{0.0f, 0.0f};
    Platform::Vector2 coinPos{330.0f, 840.0f};
    float cloudRadius = 500.0f;
    int cloudAmount = 30;
    Platform::Vector2 coinSize{90.0f, 90.0f};
    Platform::Vector2 cloudSize{260.0f, 160.0f};

    // CoinFlight. A flight started while one runs joins it: the pieces share the list.
    void GiveCoins(int amount, float delay) override;
    void HoldCoins(int amount) override;
    void FlyHeldCoins() override;
    bool animationRunning() const override { return animationRunning_; }
    // Coins paid and not landed yet: held, waiting, to spawn or flying.
    int coinsInFlight() const override { return owed_; }

    // The game is closing: ends the flight and saves (its coins are in the balance already).
    void Land();

    // What a state report reads: coins paid through flights this run.
    int credited() const { return credited_; }
    int pieces() const { return static_cast<int>(spawnedObjects_.size()); }

    void Awake() override;
    void Update() override;

private:
    struct Piece {
        Platform::GameObject* object = nullptr;
        Platform::RectTransform* rect = nullptr;
        Platform::Vector2 startPos, midPos, endPos;
        Platform::Vector2 startScale, midScale, endScale;
        float startTilt = 0.0f, midTilt = 0.0f, endTilt = 0.0f;
        float durationOne = 0.0f, pauseDuration = 0.0f, durationTwo = 0.0f;
        float elapsedTime = 0.0f;
        int phase = 0;
        bool isCoin = false;
    };

    // Adds the coins to the balance and counts them as still to land.
    void Pay(int amount);
    Platform::Sequence SpawnCoins(int amount, float delay);
    void Spawn(Piece piece, const Platform::Sprite& sprite, Platform::Vector2 size);
    static void Place(Piece& piece, Platform::Vector2 pos, Platform::Vector2 scale, float tilt);
    void Move(Piece& piece, float dt);
    void Arrive(const Piece& piece);
    void Finish();

    std::unique_ptr<Platform::AudioVoice> audioSource_;
    std::vector<Piece> spawnedObjects_;
    bool animationRunning_ = false;
    bool screenActive_ = false;
    bool hasAddedCoin_ = false;
    int credited_ = 0;
    int owed_ = 0;  // coins paid and not yet landed in the counter
    int held_ = 0;  // coins paid whose flight waits for FlyHeldCoins
};

}  // namespace Mellop::Core
