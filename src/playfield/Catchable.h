#pragma once
// The falling thing a note of the song turns into: a character body with a face, or a coin.
//
// A use, started by the game manager through Init: the catchable flies from the drop line on a
// timed curve, position = start + t^2 (end - start), where t runs from 0 to 1 over its look-ahead
// time of the music manager's animation time from the start time it is given, so that it reaches
// the floor line exactly when the look-ahead time has run out (one started after its start time,
// in a long frame, shows part-way along the curve at once). As it crosses the catch line it asks the game
// manager once whether the catcher has it. Then it is caught (the use ends), dinked (it bounces off the
// catcher's rim or flip and goes on under physics, to be tested again on each descent), or it lands on the
// floor (a drop: squashed, costly, a fading body left behind). A use also ends when a bounced catchable
// leaves the area, and for every shown catchable when the round ends in a game over.
//
// Units: world units, seconds of song time (the flight) and of game time (physics, spin), degrees.
// Invariants: inTime while on the curve; the body is static then and dynamic after a dink; the
// collider is a trigger until 0.1 s after the first dink and solid from then on.
#include <string>

#include "core/ContentRef.h"
#include "core/PooledCatchable.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

namespace Mellop::Platform {
class Rigidbody2D;
class CircleCollider2D;
class SpriteRenderer;
class Transform;
class GameObject;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GameManager;
class GameSession;
class GameSettings;
class MusicClock;
class GameArea;
class EffectSpawner;
class RoundSounds;
class Achievements;
class SpriteSource;
class ClipSource;

class Catchable : public Platform::Component, public PooledCatchable {
public:
    // Heights (world units) of the tests and effects around the catch and the landing.
    static constexpr float InFlightFloorMargin = 0.2f;  // the curve lands when y + radius reaches this
    static constexpr float PhysicsFloorMargin = 0.3f;   // a bounced catchable lands below this
    static constexpr float PhraseRise = 0.5f;           // phrases and the catch point sit this high
    static constexpr float FlipDinkRise = 0.5f;         // a dink off a flip lifts the catchable
    static constexpr float LeaveMargin = 2.0f;          // beyond the floor's ends the use ends
    static constexpr float SolidDelay = 0.1f;           // game seconds from a dink to a solid collider
    // Lifetimes of the spawned effects, game seconds.
    static constexpr float CoinParticleLifetime = 2.0f;
    static constexpr float MultiplierLifetime = 2.0f;
    static constexpr float DinkParticleLifetime = 0.5f;
    static constexpr float FloorParticleLifetime = 1.0f;
    // Spin at the start of a use: [-100, 100) degrees per second, either way.
    static constexpr int MaxRotationSpeed = 100;

    // Wired by the template.
    Platform::Transform* _transform = nullptr;
    Platform::Rigidbody2D* rb = nullptr;
    Platform::CircleCollider2D* cc = nullptr;
    Platform::Template winPhrase;   // on a catch
    Platform::Template losePhrase;  // on an in-flight floor hit
    Platform::GameObject* bodyObject = nullptr;
    Platform::GameObject* coinObject = nullptr;
    Platform::Transform* _faceTransform = nullptr;
    Platform::SpriteRenderer* _bodySprite = nullptr;
    Platform::SpriteRenderer* _faceRenderer = nullptr;
    Platform::Sprite defaultFace;
    Platform::Sprite starFace;
    Platform::Template dinkParticle;   // the spark of a dink during a flip
    Platform::Template floorParticle;  // the splash of a landing body
    // What it plays in, wired when the scene is built.
    GameManager* gameManager = nullptr;
    GameSession* gameSession = nullptr;
    GameSettings* gameSettings = nullptr;
    MusicClock* music = nullptr;
    const GameArea* gameArea = nullptr;
    EffectSpawner* effects = nullptr;      // the template manager's effects and dead bodies
    RoundSounds* sounds = nullptr;         // the flip-catch sound of a bounced catch
    SpriteSource* sprites = nullptr;       // the theme's body sprite
    ClipSource* clips = nullptr;           // the theme's splat sound; none: silent
    Achievements* achievements = nullptr;  // none: nothing is unlocked

    // Layers, looked up by name when the object is created.
    int defaultLayer = 0;
    int spentLayer = 0;

    bool inUse = false;
    bool isCoin = false;
    Platform::Vector3 startPos;
    Platform::Vector3 endPos;
    Platform::Vector3 floorPos;
    Platform::Vector3 rotation;  // Euler angles; only z changes
    float rotationSpeed = 0.0f;
    float startTime = 0.0f;
    float noteTime = 0.0f;
    bool inTime = true;
    bool checkedForCatch = false;
    bool didCatch = false;
    float radius = 0.0f;
    float spentTime = 0.0f;
    bool setAsSpent = false;
    bool isLastNote = false;
    bool isLastNoteInSong = false;
    int bounceCount = 0;
    int myLoop = 0;
    float t = 0.0f;

    // PooledCatchable.
    void Show() override;
    void Init(Platform::Vector3 _startPos, Platform::Vector3 _endPos, float _lookAheadTime, bool _isLastNote,
              bool _isLastNoteInSong, float _startTime) override;
    void SetAsCoin(bool _isCoin) override;

    // The steps of a use.
    void CheckForCatch();
    void HitFloor();
    void VisualHitFloor();
    void EndUse();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateFlight();
    void UpdateUnderPhysics();
    void OnGameOver();
    Platform::Sequence AfterFloorHit();
    void Spawn(const Platform::Template& effect, Platform::Vector3 position, float lifetime = 0.0f);
    void ApplyRotation();

    Platform::ListenerId _gameOverListener = 0;
};

}  // namespace Mellop::Core
