#pragma once
// The player's character: a body with a face and a bowl standing on the floor line. While a finger
// is down it follows the finger's horizontal drag, amplified by the player's touch multiplier and
// kept inside the view (at least `edgeOfScreen` in, and as far in as its art reaches); when the
// finger lifts it stops where it is and flips (a 0.3 s hop with a full turn, during which catches
// become dinks). It sways to the two-beat phase, leans and lags behind its own movement, squashes
// on a catch, jolts on a dink and pulls faces. Every frame it tells the game manager where it
// catches.
//
// Units: world units on the plane z = 0, degrees counter-clockwise, seconds. The root stands on the
// floor line; the body's rest point (`bodyCenter` from the root) is on the catch line.
//
// Invariant: the view is wider than twice edgeOfScreen (the drag has somewhere to go); a narrower
// one is an ArgumentOutOfRangeError ("edgeOfScreen") on the first drag.
//
// The catcher holds the authored references, the tuning and the run-time state; each step of its
// work is a part it owns, which works on those fields: the controls (the finger and the follow),
// the sway, the pose (lag, lean and shadow), the flip, the faces, the bowl, the dink and the look
// (the theme), and the reach, which keeps all of the art on screen: the drag stops the root as far
// from each edge as the art reaches (never nearer than edgeOfScreen), and the drawn body is held
// inside the view when a fast arrival, a jolt or a flip would swing it out.
#include <cstdint>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"
#include "playfield/CatcherBowl.h"
#include "playfield/CatcherControls.h"
#include "playfield/CatcherDink.h"
#include "playfield/CatcherFaces.h"
#include "playfield/CatcherFlip.h"
#include "playfield/CatcherLook.h"
#include "playfield/CatcherPose.h"
#include "playfield/CatcherReach.h"
#include "playfield/CatcherSway.h"

namespace Mellop::Core {

class CatcherFollower;
class ClipSource;
class Filler;
class GameManager;
class GameSession;
class GameSettings;
class GameplayScreen;
class KeyControls;
class MusicBeatT;
class PlayfieldBounds;
class SpriteSource;
class TouchManager;

class Catcher : public Platform::Component {
public:
    enum class State : std::int32_t { Idle = 0, InControl = 1 };

    // Authored references (the catcher template wires them; _transform defaults to the root).
    Filler* filler = nullptr;
    Platform::Transform* _transform = nullptr;
    Platform::Transform* _bodyTransform = nullptr;
    Platform::Transform* _faceTransform = nullptr;
    Platform::Transform* backSpriteTransform = nullptr;
    Platform::Transform* _shadowTransform = nullptr;
    Platform::SpriteRenderer* backSprite = nullptr;
    Platform::SpriteRenderer* _bodySprite = nullptr;
    Platform::SpriteRenderer* _faceRenderer = nullptr;
    Platform::GameObject* bowl = nullptr;
    Platform::GameObject* face = nullptr;  // the camera face, shown instead of the bowl
    Platform::Template catchParticle;
    Platform::Transform* catchParticleContainer = nullptr;
    Platform::Template dinkParticle;
    Platform::Transform* dinkParticleContainerLeft = nullptr;
    Platform::Transform* dinkParticleContainerRight = nullptr;
    Platform::Template jumpFlipDustParticles;
    Platform::Sprite defaultFace;
    std::vector<Platform::Sprite> superFaces;     // coin catches
    std::vector<Platform::Sprite> positiveFaces;  // catches
    std::vector<Platform::Sprite> negativeFaces;  // drops and dinks
    Platform::AnimationCurve danceCurve;          // sway over the beat phase 0..1
    Platform::AnimationCurve catchCurve;          // squash over the catch time 0..1
    // Every renderer that turns with the body (body, back bit, bowl, minis, faces): the art whose
    // reach keeps the catcher on screen.
    std::vector<const Platform::SpriteRenderer*> bodyArt;

    // Tuning.
    Platform::Vector2 danceAmount{0.17f, -0.17f};
    Platform::Vector2 bodyMoveAmount{1.0f, -0.5f};  // per unit moved in 0.1 s
    float rotationAmount = 100.0f;                  // lean degrees per unit of body offset
    Platform::Vector2 faceMoveAmount{0.45f, -0.2f};
    float maxRotation = 8.0f;
    float moveLerp = 5.0f;  // per second
    float dinkRotationAmount = 50.0f;
    float edgeOfScreen = 0.5f;  // the least margin; the art's reach may keep the root further in
    float faceTime = 0.2f;      // seconds of game time

    // Run-time state.
    Platform::Vector2 centerPos;
    Platform::Vector2 bodyCenter;
    Platform::Vector3 rotation;  // Euler angles of the body; only z changes
    Platform::Vector2 bodyPos;
    Platform::Vector2 dancePos;
    float danceDir = 1.0f;
    float flipAmount = 0.0f;
    float dinkAmount = 0.0f;
    Platform::Vector2 touchStartPos;  // the drag's anchor, world units
    Platform::Vector2 myTouchStartPos;
    Platform::Vector2 touchPos;
    Platform::Vector2 myPos;  // the root's target
    Platform::Vector2 catchPos;
    Platform::Vector2 flipPos;
    Platform::SequenceHandle faceChangeRoutine;
    float beatT = 0.0f;
    Platform::Vector2 facePos;
    bool cameraMode = false;
    Platform::Transform* cameraFaceTransform = nullptr;
    Platform::Vector3 cameraFaceStartPos;
    Platform::Vector3 cameraFaceFlipPos;
    State state = State::Idle;

    // Wired when the scene is built. screens, sprites, clips and highScore may stay null (no home
    // screen event, no theme art, no dink sound, nobody following).
    GameManager* gameManager = nullptr;
    GameSession* session = nullptr;
    const GameSettings* settings = nullptr;
    TouchManager* touchManager = nullptr;
    // The keys' and the pad's steering; none: only the finger steers.
    KeyControls* keys = nullptr;
    const MusicBeatT* beat = nullptr;
    const PlayfieldBounds* area = nullptr;
    GameplayScreen* screens = nullptr;
    SpriteSource* sprites = nullptr;
    ClipSource* clips = nullptr;
    CatcherFollower* highScore = nullptr;

    // Seconds and heights of the flip, the squash and the effects.
    static constexpr float FlipTime = 0.3f;
    static constexpr float FlipHeight = 0.2f;
    static constexpr float CatchTime = 0.1f;
    static constexpr float MoverInterval = 0.1f;  // real time
    static constexpr float CatchParticleLifetime = 0.5f;
    static constexpr float DinkParticleLifetime = 0.5f;
    static constexpr float FlipDustLifetime = 1.5f;

    // Starts a flip whatever is going on (a flip under way goes on beside it).
    void DoFlip();
    // A reaction face for faceTime: 2 super, 1 positive, 0 negative; others are an
    // ArgumentOutOfRangeError ("happy").
    void ShowNewFace(int happy);
    bool IsFlipping() const;
    // The root x a drag is clamped to (world units): the art stays on screen.
    float leftLimit() const { return _controls.leftLimit(); }
    float rightLimit() const { return _controls.rightLimit(); }

    void OnTouchStarted();
    void OnTouchEnded();
    // The flip key or button: a flip as a lifted finger makes, during play.
    void OnFlipAsked();
    void OnHitEdge(int side);
    void OnCatch();
    void OnCatchCoin();
    void OnDrop();
    void OnNewGame();
    void OnHomeScreenShow(bool shown);
    void OnThemeChange();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A copy of the effect at a world position (under parent, when given), removed after
    // `lifetime` seconds of game time; nothing when no effect is authored. For the catcher's parts.
    void Spawn(const Platform::Template& effect, Platform::Vector3 position, Platform::GameObject* parent,
               float lifetime);

private:
    void Unsubscribe();

    CatcherReach _reach{*this};
    CatcherControls _controls{*this, _reach};
    CatcherSway _sway{*this};
    CatcherPose _pose{*this, _reach};
    CatcherFlip _flip{*this};
    CatcherFaces _faces{*this};
    CatcherBowl _bowlContent{*this};
    CatcherDink _dink{*this};
    CatcherLook _look{*this};

    struct Subscriptions {
        Platform::ListenerId touchStarted = 0, touchEnded = 0, flipAsked = 0, hitEdge = 0, caught = 0,
                             coin = 0, newGame = 0, themeChange = 0, drop = 0, homeScreen = 0;
    } _listeners;
    bool _subscribed = false;
};

}  // namespace Mellop::Core
