/*
 * Runs one use of a pooled falling object. Init resets the state of the previous use; from then on
 * inTime decides whether a frame places the object by the music clock or only watches what physics
 * did with it. Both paths share CheckForCatch for the catch line and VisualHitFloor for the floor,
 * and every ending goes through EndUse, which clears inUse and deactivates the object. Code that
 * calls one of these steps must therefore expect the use to be over when it returns.
 */
#include "playfield/Catchable.h"

#include <algorithm>

#include "audio/AudioController.h"
#include "core/Achievements.h"
#include "core/ClipSource.h"
#include "core/EffectSpawner.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"
#include "core/MusicClock.h"
#include "core/QB.h"
#include "core/RoundSounds.h"
#include "core/SpriteSource.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "playfield/DeadCatchable.h"
#include "playfield/GameArea.h"
#include "playfield/PlayfieldPhysics.h"

namespace Mellop::Core {

void Catchable::Awake() {
    _transform = &transform();
    defaultLayer = PlayfieldPhysics::RequireLayer(scene().physics(), PlayfieldPhysics::CatchableLayer);
    spentLayer = PlayfieldPhysics::RequireLayer(scene().physics(), PlayfieldPhysics::CatchableSpentLayer);
}

// gameManager must be wired before the object is first enabled. Idle pooled catchables do not
// listen.
void Catchable::OnEnable() {
    _gameOverListener = gameManager->OnGameOver.Add([this] { OnGameOver(); });
}

void Catchable::OnDisable() {
    if (_gameOverListener != 0) {
        gameManager->OnGameOver.Remove(_gameOverListener);
        _gameOverListener = 0;
    }
}

void Catchable::OnGameOver() {
    // A round that ends in a game over leaves the song uncompleted, even with its last note still
    // in the air: this use ends without the track end.
    isLastNoteInSong = false;
    EndUse();
}

void Catchable::Show() {
    gameObject().SetActive(true);
}

// The object is reused, so whatever is not reset here carries over from the last use. A start time
// of 10 and a look-ahead of 2 give a noteTime of 12.
void Catchable::Init(Platform::Vector3 _startPos, Platform::Vector3 _endPos, float _lookAheadTime,
                     bool _isLastNote, bool _isLastNoteInSong, float _startTime) {
    isLastNote = _isLastNote;
    isLastNoteInSong = _isLastNoteInSong;
    bounceCount = 0;

    _faceRenderer->sprite = defaultFace;
    if (const GameTheme* theme = GameManager::Theme()) {
        if (sprites != nullptr) {
            _bodySprite->sprite = sprites->Get(theme->catchableBody);
        }
        _faceTransform->SetLocalPosition(
            {theme->catchableFacePosition.x, theme->catchableFacePosition.y, 0.0f});
    }

    startPos = _startPos;
    // The curve ends on the floor line at the lane's x; the catch line's y is not used.
    floorPos = {_endPos.x, gameArea->FloorCenter().y, 0.0f};
    endPos = floorPos;

    radius = cc->radius();
    // A dink leaves the body dynamic; it must be static again, or physics would pull against the
    // curve.
    rb->SetBodyType(Platform::BodyType::Static);

    didCatch = false;
    inTime = true;
    checkedForCatch = false;
    transform().SetPosition(startPos);

    startTime = _startTime;
    noteTime = startTime + _lookAheadTime;

    gameObject().SetLayer(defaultLayer);
    spentTime = 0.0f;
    setAsSpent = false;
    isCoin = false;

    rotation = {0.0f, 0.0f, Platform::Random::Value() * 360.0f};
    rotationSpeed = static_cast<float>(Platform::Random::Range(-MaxRotationSpeed, MaxRotationSpeed));
    if (QB::FlipACoin()) {
        rotationSpeed = -rotationSpeed;
    }
    ApplyRotation();

    // Remembered because the music may move to its next round while this one is still in the air.
    myLoop = music->Loop();
    // Each use starts with the body look, so a coin has to be chosen after Init, not before.
    SetAsCoin(false);
}

void Catchable::SetAsCoin(bool _isCoin) {
    isCoin = _isCoin;
    bodyObject->SetActive(!isCoin);
    coinObject->SetActive(isCoin);
}

void Catchable::Update() {
    if (inTime) {
        UpdateFlight();
    } else {
        UpdateUnderPhysics();
    }
}

void Catchable::UpdateFlight() {
    if (startTime == noteTime) {
        t = 0.0f;
    } else {
        // On the clock of its own round: a long frame may carry the music across the loop before
        // the flight has landed.
        t = std::clamp((music->animationTimeOfRound(myLoop) - startTime) / (noteTime - startTime), 0.0f,
                       1.0f);
    }
    // Squaring t makes the fall speed up: from y = 6 to y = -4, t = 0.5 gives 6 - 10 * 0.25 = 3.5,
    // and t = 1 gives -4.
    const Platform::Vector3 position = startPos + (endPos - startPos) * (t * t);
    transform().SetPosition(position);

    if (!checkedForCatch && position.y <= gameArea->CatchFromCenter().y) {
        CheckForCatch();
        if (!inUse) {
            return;  // caught
        }
    }
    // With a radius of 0.19 and a floor at -4, this holds from y = -3.99 down, just before the
    // curve's end. A dink in this same frame sets didCatch and so skips the landing.
    if (!didCatch && position.y + radius <= gameArea->FloorCenter().y + InFlightFloorMargin) {
        inTime = false;
        VisualHitFloor();
        if (!isCoin) {
            gameSession->Drop();
        }
        // The use has already ended, so the phrase is placed from the local position. A coin shows
        // it too.
        Spawn(losePhrase, position + Platform::Vector3{0.0f, PhraseRise, 0.0f});
        return;
    }
    rotation.z += rotationSpeed * time().deltaTime();
    ApplyRotation();
}

void Catchable::UpdateUnderPhysics() {
    spentTime += time().deltaTime();
    if (!setAsSpent && spentTime > MasterManager::GameData().bouncyTime) {
        setAsSpent = true;
        gameObject().SetLayer(spentLayer);
    }

    const Platform::Vector3 position = transform().position();
    const float catchY = gameArea->CatchFromCenter().y;
    if (rb->velocity().y > 0.0f) {
        // Rising: once above the catch line again, the next descent is tested again.
        if (checkedForCatch && position.y > catchY) {
            checkedForCatch = false;
        }
    } else {
        if (!checkedForCatch && position.y <= catchY) {
            CheckForCatch();
            if (!inUse) {
                return;  // caught
            }
        }
        // With a floor at -4 this lands below -3.7. The object is snapped first because
        // VisualHitFloor reads the transform.
        if (position.y < gameArea->FloorCenter().y + PhysicsFloorMargin) {
            transform().SetPosition({position.x, gameArea->FloorCenter().y, position.z});
            VisualHitFloor();
            if (!isCoin) {
                gameSession->Drop();
            }
            // Going on could call EndUse again and report the track end twice.
            return;
        }
    }

    const Platform::Vector3 now = transform().position();
    // Leaving the area is neither a drop nor a death, but the song's last note still reports the
    // track end.
    if (now.x < gameArea->FloorLeft().x - LeaveMargin || now.x > gameArea->FloorRight().x + LeaveMargin ||
        now.y < gameArea->WorldFloor()) {
        EndUse();
    }
}

// The flag is set before asking, so one descent gets one answer. A catch ends the use; an edge hit
// hands the object to physics.
void Catchable::CheckForCatch() {
    checkedForCatch = true;
    const Platform::Vector3 position = transform().position();
    const GameManager::CatchResult result = gameManager->CheckForCatch(position.x, cc->radius(), isCoin);

    if (result.caught) {
        const TemplateManager& templates = MasterManager::TemplateManager();
        Spawn(winPhrase, position + Platform::Vector3{0.0f, PhraseRise, 0.0f});
        if (isCoin) {
            gameSession->CatchCoin(bounceCount);
            effects->Spawn(templates.catchCoinParticle, position, 0.0f, CoinParticleLifetime);
        }
        if (isLastNote) {
            gameSession->ShowPerfect(myLoop);
        }
        gameSession->Catch(position.xy() + Platform::Vector2{0.0f, PhraseRise}, bounceCount);
        if (bounceCount >= 1) {
            sounds->PlayFlipCatch();
            if (achievements != nullptr && !gameSession->practising()) {  // practice wins nothing
                // One dink before the catch unlocks Dink10; two or more unlock Dink20.
                achievements->UnlockAchievement(bounceCount == 1 ? "Dink10" : "Dink20");
            }
            effects->Spawn(templates.GetBounceMultiplier(bounceCount), position, 0.0f, MultiplierLifetime);
        }
        didCatch = true;
        EndUse();
    } else if (result.hitEdge) {
        _faceRenderer->sprite = starFace;
        didCatch = true;
        bounceCount += 1;
        inTime = false;
        HitFloor();
        if (gameSession->inFlip) {
            const Platform::Vector3 raised =
                transform().position() + Platform::Vector3{0.0f, FlipDinkRise, 0.0f};
            transform().SetPosition(raised);
            Spawn(dinkParticle, raised, DinkParticleLifetime);
        }
    }
    // A miss goes on to the floor.
}

// Bounces the object off the catcher; despite the name, no floor is involved. The direction is the
// side of the catch centre it is on: with catchPos.x at 1.0, x = 1.3 gives 1 and x = 0.8 gives -1,
// as does a hit exactly on the centre.
void Catchable::HitFloor() {
    const float dir = transform().position().x > gameManager->catchPos.x ? 1.0f : -1.0f;
    rb->SetBodyType(Platform::BodyType::Dynamic);
    rb->SetVelocity(gameSettings->GetVelocity(dir, gameSession->inFlip));
    rb->SetAngularVelocity(gameSettings->GetAngular(dir));
    StartSequence(AfterFloorHit());
}

// A trigger overlaps without pushing, so during this delay the object can pass through the rim it
// has just hit. After later dinks the collider is already solid and this changes nothing.
Platform::Sequence Catchable::AfterFloorHit() {
    co_await Platform::WaitForSeconds{SolidDelay};
    cc->SetTrigger(false);
}

void Catchable::VisualHitFloor() {
    const Platform::Vector3 position = transform().position();
    const Platform::Vector3 onFloor{position.x, gameArea->FloorCenter().y, position.z};
    music->StopNotes();
    const TemplateManager& templates = MasterManager::TemplateManager();
    // A dead body removes itself when it has faded; its default life is the spawner's lifetime
    // too, as a backstop.
    if (isCoin) {
        effects->Spawn(templates.deadCoin, onFloor, 0.0f, DeadCatchable::DefaultLifetime);
    } else {
        Spawn(floorParticle, position, FloorParticleLifetime);
        // If this raises the game over at once, OnGameOver ends the use inside the call and clears
        // isLastNoteInSong, so the EndUse below reports no track end.
        gameManager->Death();
        effects->Spawn(templates.deadCatchable, onFloor, 0.0f, DeadCatchable::DefaultLifetime);
        const GameTheme* theme = GameManager::Theme();
        if (clips != nullptr && theme != nullptr && !theme->splatSounds.empty()) {
            AudioController::PlayClip(clips->Get(theme->GetSplatSound()));
        }
    }
    EndUse();
}

// Single exit of a use. isLastNoteInSong stays set until Init or a game over changes it, so a
// second call would report the track end again.
void Catchable::EndUse() {
    if (isLastNoteInSong) {
        gameManager->TrackEnd();
    }
    inUse = false;
    gameObject().SetActive(false);
}

void Catchable::Spawn(const Platform::Template& effect, Platform::Vector3 position, float lifetime) {
    if (!effect) {
        return;  // not authored
    }
    Platform::GameObject& copy = effect.Instantiate(scene(), position);
    // With a lifetime of 0, as the phrases have, no removal is scheduled here.
    if (lifetime > 0.0f) {
        scene().Destroy(copy, lifetime);
    }
}

void Catchable::ApplyRotation() {
    transform().SetLocalRotation(rotation.z);
}

}  // namespace Mellop::Core
