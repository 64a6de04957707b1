/*
 * Connects the player's character to the game: it turns input, game and theme events into calls on
 * the parts that do the work, and gives some of them a turn every frame. Awake checks the wiring
 * and sets the rest position, Start subscribes and OnDestroy unsubscribes. The input handlers
 * start a flip only while session->inFlip is clear, and the catchables read the same flag when
 * they bounce.
 */
#include "playfield/Catcher.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "playfield/CatcherFollower.h"
#include "playfield/GameplayScreen.h"
#include "playfield/KeyControls.h"
#include "playfield/PlayfieldBounds.h"
#include "playfield/TouchManager.h"

namespace Mellop::Core {

namespace {
// Mini catchables the bowl gains whenever the home screen opens.
constexpr int HomeScreenFill = 3;
}  // namespace

void Catcher::Awake() {
    if (_transform == nullptr) {
        _transform = &transform();
    }
    if (gameManager == nullptr || session == nullptr || settings == nullptr || touchManager == nullptr ||
        beat == nullptr || area == nullptr || _bodyTransform == nullptr || _faceTransform == nullptr ||
        _shadowTransform == nullptr || _faceRenderer == nullptr) {
        throw std::logic_error("Catcher is missing a part or a component wired by its template");
    }
    const Platform::Vector3 catchLine = area->CatchFromCenter();
    const Platform::Vector3 floor = area->FloorCenter();
    // The offset from the root to the body's rest point: with the catch line at y = -3 and the
    // floor at y = -4, its y is 1.
    bodyCenter = (catchLine - floor).xy();
    if (face != nullptr) {
        cameraFaceTransform = &face->transform();
        cameraFaceStartPos = cameraFaceTransform->localPosition();
    }
    _pose.PlaceAtRest();
    centerPos = floor.xy();
    myPos = centerPos;
    StartSequence(_pose.LagSequence());
    _bowlContent.Empty();
}

void Catcher::Start() {
    _listeners.touchStarted = touchManager->OnTouchStarted.Add([this] { OnTouchStarted(); });
    _listeners.touchEnded = touchManager->OnTouchEnded.Add([this] { OnTouchEnded(); });
    if (keys != nullptr) {
        _listeners.flipAsked = keys->OnFlip.Add([this] { OnFlipAsked(); });
    }
    _listeners.hitEdge = gameManager->OnHitEdge.Add([this](int side) { OnHitEdge(side); });
    _listeners.caught = gameManager->OnCatch.Add([this] { OnCatch(); });
    _listeners.coin = gameManager->OnCatchCoin.Add([this] { OnCatchCoin(); });
    _listeners.newGame = gameManager->OnNewGame.Add([this] { OnNewGame(); });
    _listeners.themeChange = gameManager->OnThemeChange.Add([this] { OnThemeChange(); });
    _listeners.drop = session->OnDrop.Add([this] { OnDrop(); });
    if (screens != nullptr) {
        _listeners.homeScreen =
            screens->HomeScreenShown().Add([this](bool shown) { OnHomeScreenShow(shown); });
    }
    // Without this flag, an object destroyed before Start would try to remove listeners it never
    // added.
    _subscribed = true;
    if (highScore != nullptr) {
        highScore->SetFollower(*_transform, *_bodyTransform);
    }
    // Sets the body and face from the theme as well.
    OnThemeChange();
}

void Catcher::OnDestroy() {
    Unsubscribe();
}

// The null tests must match those in Start, and keys and screens must stay the same in between, or
// listeners would be left behind.
void Catcher::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    touchManager->OnTouchStarted.Remove(_listeners.touchStarted);
    touchManager->OnTouchEnded.Remove(_listeners.touchEnded);
    if (keys != nullptr) {
        keys->OnFlip.Remove(_listeners.flipAsked);
    }
    gameManager->OnHitEdge.Remove(_listeners.hitEdge);
    gameManager->OnCatch.Remove(_listeners.caught);
    gameManager->OnCatchCoin.Remove(_listeners.coin);
    gameManager->OnNewGame.Remove(_listeners.newGame);
    gameManager->OnThemeChange.Remove(_listeners.themeChange);
    session->OnDrop.Remove(_listeners.drop);
    if (screens != nullptr) {
        screens->HomeScreenShown().Remove(_listeners.homeScreen);
    }
    _subscribed = false;
}

void Catcher::Update() {
    // Runs before the pause test, so the controls are updated during a pause while the rest stands
    // still.
    _controls.Update();
    if (GameManager::IsPaused) {
        return;
    }
    const float dt = time().deltaTime();
    _sway.Update();
    _controls.Follow(dt);
    // The catch point moves sideways with the body offset and the sway, but its height is fixed:
    // root 2.0, offset 0.1 and sway -0.05 give x = 2.05.
    gameManager->SetCatchPos({_transform->position().x + bodyPos.x + dancePos.x, area->CatchFromCenter().y});
    _pose.Update(dt);
    _faces.FollowLean();
}

void Catcher::OnTouchStarted() {
    _controls.TouchStarted();
}

// A finger lifted during a flip still returns the state to Idle but starts no second flip.
void Catcher::OnTouchEnded() {
    state = State::Idle;
    if (!session->inFlip) {
        _flip.Start();
    }
}

void Catcher::OnFlipAsked() {
    // Unlike a lifted finger, this request is also refused while GameActive is false.
    if (session->GameActive && !session->inFlip) {
        _flip.Start();
    }
}

void Catcher::DoFlip() {
    _flip.Start();
}

bool Catcher::IsFlipping() const {
    return session->inFlip;
}

void Catcher::ShowNewFace(int happy) {
    _faces.Show(happy);
}

void Catcher::OnCatch() {
    _bowlContent.Catch();
    ShowNewFace(1);
}

void Catcher::OnCatchCoin() {
    ShowNewFace(2);
}

void Catcher::OnDrop() {
    ShowNewFace(0);
}

void Catcher::OnHitEdge(int side) {
    _dink.Hit(side);
    ShowNewFace(0);
}

void Catcher::OnNewGame() {
    _bowlContent.Empty();
}

void Catcher::OnHomeScreenShow(bool /*shown*/) {
    _bowlContent.Add(HomeScreenFill);
}

// A theme may swap the art, so the reach is measured after it is applied; the other way round, the
// limits would be those of the old art.
void Catcher::OnThemeChange() {
    _look.ApplyTheme();
    _reach.Measure();
}

void Catcher::Spawn(const Platform::Template& effect, Platform::Vector3 position,
                    Platform::GameObject* parent, float lifetime) {
    if (!effect) {
        return;
    }
    Platform::GameObject& copy = effect.Instantiate(scene(), position, parent);
    // The lifetime goes to Destroy unconditionally; zero has no special meaning here, as it does
    // in Catchable::Spawn.
    scene().Destroy(copy, lifetime);
}

}  // namespace Mellop::Core
