/*
 * Ties the catcher's parts to the engine callbacks and the game's events. Awake checks the wiring
 * and derives the resting positions from the playfield, Start subscribes, and each event is then
 * passed to the part that answers it. Update runs the per-frame parts in an order where later
 * steps read what earlier ones wrote. The parts exchange results through the catcher's public
 * fields, so changing one field can affect several of them.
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
    bodyCenter = (catchLine - floor).xy();
    if (face != nullptr) {
        cameraFaceTransform = &face->transform();
        // Read before a flip can move the face, since each flip starts from this position and puts
        // it back at the end.
        cameraFaceStartPos = cameraFaceTransform->localPosition();
    }
    pose_.PlaceAtRest();
    centerPos = floor.xy();
    // With no finger down the controls rewrite at most the x of myPos, so the floor height must be
    // in it before the first glide.
    myPos = centerPos;
    StartSequence(pose_.LagSequence());
    bowlContent_.Empty();
}

void Catcher::Start() {
    listeners_.touchStarted = touchManager->OnTouchStarted.Add([this] { OnTouchStarted(); });
    listeners_.touchEnded = touchManager->OnTouchEnded.Add([this] { OnTouchEnded(); });
    listeners_.hitEdge = gameManager->OnHitEdge.Add([this](int side) { OnHitEdge(side); });
    listeners_.caught = gameManager->OnCatch.Add([this] { OnCatch(); });
    listeners_.coin = gameManager->OnCatchCoin.Add([this] { OnCatchCoin(); });
    listeners_.newGame = gameManager->OnNewGame.Add([this] { OnNewGame(); });
    listeners_.themeChange = gameManager->OnThemeChange.Add([this] { OnThemeChange(); });
    listeners_.drop = session->OnDrop.Add([this] { OnDrop(); });
    if (screens != nullptr) {
        listeners_.homeScreen =
            screens->HomeScreenShown().Add([this](bool shown) { OnHomeScreenShow(shown); });
    }
    // Lets Unsubscribe do nothing when the catcher is destroyed before Start has run.
    subscribed_ = true;
    if (highScore != nullptr) {
        highScore->SetFollower(*_transform, *_bodyTransform);
    }
    // Sets the body and face from the theme as well.
    OnThemeChange();
}

void Catcher::OnDestroy() {
    Unsubscribe();
}

// The listeners capture this catcher, so they have to be gone before it is; the managers they hang
// on must still exist at that moment.
void Catcher::Unsubscribe() {
    if (!subscribed_) {
        return;
    }
    touchManager->OnTouchStarted.Remove(listeners_.touchStarted);
    touchManager->OnTouchEnded.Remove(listeners_.touchEnded);
    gameManager->OnHitEdge.Remove(listeners_.hitEdge);
    gameManager->OnCatch.Remove(listeners_.caught);
    gameManager->OnCatchCoin.Remove(listeners_.coin);
    gameManager->OnNewGame.Remove(listeners_.newGame);
    gameManager->OnThemeChange.Remove(listeners_.themeChange);
    session->OnDrop.Remove(listeners_.drop);
    if (screens != nullptr) {
        screens->HomeScreenShown().Remove(listeners_.homeScreen);
    }
    subscribed_ = false;
}

void Catcher::Update() {
    // Runs even while paused, so the target keeps up with the finger although the root stays put.
    controls_.Update();
    if (GameManager::IsPaused) {
        return;
    }
    const float dt = time().deltaTime();
    sway_.Update();
    controls_.Follow(dt);
    // Taken after Follow so that it uses this frame's root: a root at 1.0 with bodyPos.x 0.1 and
    // dancePos.x -0.05 reports 1.05. The y stays on the catch line, whatever a hop or squash does
    // to the body.
    gameManager->SetCatchPos({_transform->position().x + bodyPos.x + dancePos.x, area->CatchFromCenter().y});
    pose_.Update(dt);
    faces_.FollowLean();
}

void Catcher::OnTouchStarted() {
    controls_.TouchStarted();
}

void Catcher::OnTouchEnded() {
    // Leaving InControl stops the glide during play; a release in mid-flip starts no second flip.
    state = State::Idle;
    if (!session->inFlip) {
        flip_.Start();
    }
}

void Catcher::DoFlip() {
    flip_.Start();
}

bool Catcher::IsFlipping() const {
    return session->inFlip;
}

void Catcher::ShowNewFace(int happy) {
    faces_.Show(happy);
}

void Catcher::OnCatch() {
    bowlContent_.Catch();
    ShowNewFace(1);
}

void Catcher::OnCatchCoin() {
    ShowNewFace(2);
}

void Catcher::OnDrop() {
    ShowNewFace(0);
}

void Catcher::OnHitEdge(int side) {
    dink_.Hit(side);
    ShowNewFace(0);
}

void Catcher::OnNewGame() {
    bowlContent_.Empty();
}

void Catcher::OnHomeScreenShow(bool /*shown*/) {
    bowlContent_.Add(HomeScreenFill);
}

void Catcher::OnThemeChange() {
    // The theme goes first because the margins are measured from the art, and the drag limits
    // follow from those margins.
    look_.ApplyTheme();
    reach_.Measure();
}

void Catcher::Spawn(const Platform::Template& effect, Platform::Vector3 position,
                    Platform::GameObject* parent, float lifetime) {
    if (!effect) {
        return;
    }
    Platform::GameObject& copy = effect.Instantiate(scene(), position, parent);
    scene().Destroy(copy, lifetime);
}

}  // namespace Mellop::Core
