#include "playfield/Catcher.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "audio/AudioController.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"
#include "core/QB.h"
#include "music/MusicBeatT.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "playfield/CatcherFollower.h"
#include "playfield/ClipSource.h"
#include "playfield/Filler.h"
#include "playfield/GameplayScreen.h"
#include "playfield/PlayfieldBounds.h"
#include "playfield/SpriteSource.h"
#include "playfield/TouchManager.h"

namespace Mellop::Core {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Smoothing rate of the body towards its offset target, per second.
constexpr float BodyFollowRate = 20.0f;
// Decay rate of the dink jolt, per second.
constexpr float DinkDecayRate = 10.0f;
// The root glides back to the middle this much slower outside play.
constexpr float IdleFollowFactor = 0.2f;
// The sway shrinks to this share while the finger steers.
constexpr float SteeredDanceFactor = 0.2f;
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
        cameraFaceStartPos = cameraFaceTransform->localPosition();
    }
    bodyPos = bodyCenter;
    _bodyTransform->SetLocalPosition({bodyCenter.x, bodyCenter.y, 0.0f});
    centerPos = floor.xy();
    myPos = centerPos;
    StartSequence(MoverSequence());
    if (filler != nullptr) {
        filler->Clear();
    }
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

void Catcher::Controls() {
    touchPos = touchManager->touchWorldPos;
    const float m = settings->touchMultiplier;
    const float left = area->BottomLeft().x + edgeOfScreen;
    const float right = area->TopRight().x - edgeOfScreen;
    if (left > right) {
        throw Platform::ArgumentOutOfRangeError("edgeOfScreen", std::lround(edgeOfScreen * 100.0f));
    }
    const float target = myTouchStartPos.x + (touchPos.x - touchStartPos.x) * m;
    const float x = std::clamp(target, left, right);
    // Pushing past an edge drags the anchor along with the finger, so that moving back moves the
    // catcher at once. A multiplier of 0 holds the catcher still and needs no anchor.
    if (m != 0.0f) {
        touchStartPos.x += (target - x) / m;
    }
    myPos = {session->GameActive ? x : 0.0f, centerPos.y};
}

void Catcher::Update() {
    if (touchManager->touchActive) {
        Controls();
    }
    if (!session->GameActive) {
        myPos.x = 0.0f;  // glides back to the middle
    }
    if (GameManager::IsPaused) {
        return;
    }
    const float dt = time().deltaTime();

    // Beat: the sway swings one way per two-beat interval, peaking half way through it.
    const float shifted = beat->GetBeatT(BeatSpeed::Double, false) + 0.5f;
    const float b = Clamp01(shifted - std::floor(shifted));
    if (b < beatT) {
        danceDir = -danceDir;
    }
    beatT = b;
    const float v = danceCurve.Evaluate(beatT);
    dancePos = {v * danceAmount.x * danceDir, v * danceAmount.y};
    if (state == State::InControl) {
        dancePos.x *= SteeredDanceFactor;
    }

    // Follow.
    const Platform::Vector3 root = _transform->position();
    float follow = 0.0f;
    if (!session->GameActive) {
        follow = Clamp01(dt * moveLerp * IdleFollowFactor);
    } else if (state == State::InControl) {
        follow = Clamp01(dt * moveLerp);
    }
    if (follow > 0.0f) {
        const Platform::Vector2 moved = Platform::Vector2::Lerp(root.xy(), myPos, follow);
        _transform->SetPosition({moved.x, moved.y, 0.0f});
    }

    const float rootX = _transform->position().x;
    gameManager->SetCatchPos({rootX + bodyPos.x + dancePos.x, area->CatchFromCenter().y});

    // Body offset, smoothed; the squash and the lift ride on top of the smoothing.
    const Platform::Vector3 local = _bodyTransform->localPosition();
    const float k = Clamp01(dt * BodyFollowRate);
    const float bx = local.x + (bodyPos.x + dancePos.x - local.x) * k;
    const float by = local.y + (bodyPos.y + dancePos.y - local.y) * k;
    _bodyTransform->SetLocalPosition({bx + catchPos.x + flipPos.x, by + catchPos.y + flipPos.y, 0.0f});

    // Tilt.
    dinkAmount -= dinkAmount * Clamp01(dt * DinkDecayRate);
    const float lean = std::max(-maxRotation, std::min(maxRotation, (bx - bodyCenter.x) * rotationAmount));
    rotation.z = dinkAmount + flipAmount + lean;
    _bodyTransform->SetLocalRotation(rotation.z);

    // Face: shifts with the lean, not with the jolt.
    if (!session->inFlip) {
        const float d = (rotation.z - dinkAmount) / maxRotation;
        _faceTransform->SetLocalPosition(
            {facePos.x + d * 2.0f * faceMoveAmount.x, facePos.y + std::fabs(d * faceMoveAmount.y), 0.0f});
    }

    _shadowTransform->SetLocalPosition({bx, 0.0f, 0.0f});
}

Platform::Sequence Catcher::MoverSequence() {
    co_await Platform::WaitForSecondsRealtime{MoverInterval};
    while (true) {
        const float noted = _transform->position().x;
        co_await Platform::WaitForSecondsRealtime{MoverInterval};
        const float dx = _transform->position().x - noted;
        bodyPos = {bodyCenter.x + dx * bodyMoveAmount.x, bodyCenter.y + std::fabs(dx) * bodyMoveAmount.y};
    }
}

void Catcher::OnTouchStarted() {
    state = State::InControl;
    myTouchStartPos = _transform->position().xy();
    touchStartPos = touchManager->touchStartWorldPos;
}

void Catcher::OnTouchEnded() {
    state = State::Idle;
    if (!session->inFlip) {
        StartSequence(FlipSequence());
    }
}

void Catcher::DoFlip() {
    StartSequence(FlipSequence());
}

bool Catcher::IsFlipping() const {
    return session->inFlip;
}

Platform::Sequence Catcher::FlipSequence() {
    PlayJumpSound();
    session->inFlip = true;
    Spawn(jumpFlipDustParticles, _transform->position(), nullptr, FlipDustLifetime);
    float elapsed = 0.0f;
    const float dir = QB::FlipACoin() ? 1.0f : -1.0f;
    while (elapsed < FlipTime) {
        const bool pausedAtWait = GameManager::IsPaused;
        co_await Platform::NextFrame{};
        if (pausedAtWait) {
            continue;
        }
        const float u = elapsed / FlipTime;
        // 0 at the start, 1 half way, 0 at the end.
        const float p = 1.0f - std::fabs(std::fmod(2.0f * u, 2.0f) - 1.0f);
        flipPos.y = (2.0f * p - p * p) * FlipHeight;
        if (cameraFaceTransform != nullptr) {
            cameraFaceTransform->SetLocalPosition(
                Platform::Vector3::Lerp(cameraFaceStartPos, cameraFaceFlipPos, Clamp01(p)));
        }
        flipAmount = Clamp01(2.0f * u - u * u) * dir * 360.0f;
        elapsed += time().deltaTime();
    }
    flipAmount = 0.0f;
    flipPos.y = 0.0f;
    if (cameraFaceTransform != nullptr) {
        cameraFaceTransform->SetLocalPosition(cameraFaceStartPos);
    }
    session->inFlip = false;
}

void Catcher::OnCatch() {
    StartSequence(CatchSequence());
    if (catchParticleContainer != nullptr) {
        Spawn(catchParticle, catchParticleContainer->position(), &catchParticleContainer->gameObject(),
              CatchParticleLifetime);
    }
    if (filler != nullptr) {
        filler->Add1();
    }
    ShowNewFace(1);
}

Platform::Sequence Catcher::CatchSequence() {
    co_await Platform::NextFrame{};
    float elapsed = 0.0f;
    while (elapsed < CatchTime) {
        elapsed += time().deltaTime();
        catchPos.y = catchCurve.Evaluate(elapsed / CatchTime);
        co_await Platform::NextFrame{};
    }
    catchPos.y = 0.0f;
}

void Catcher::OnCatchCoin() {
    ShowNewFace(2);
}

void Catcher::OnDrop() {
    ShowNewFace(0);
}

void Catcher::OnHitEdge(int side) {
    Platform::Log::Info("side: " + std::to_string(side));
    dinkAmount = dinkRotationAmount * static_cast<float>(-side);
    PlayDinkSound();
    Platform::Transform* anchor = side == 1 ? dinkParticleContainerRight : dinkParticleContainerLeft;
    if (anchor != nullptr) {
        Spawn(dinkParticle, anchor->position(), nullptr, DinkParticleLifetime);
    }
    ShowNewFace(0);
}

void Catcher::ShowNewFace(int happy) {
    const std::vector<Platform::Sprite>* faces = nullptr;
    switch (happy) {
        case 2:
            faces = &superFaces;
            break;
        case 1:
            faces = &positiveFaces;
            break;
        case 0:
            faces = &negativeFaces;
            break;
        default:
            throw Platform::ArgumentOutOfRangeError("happy", happy);
    }
    if (faceChangeRoutine) {
        StopSequence(faceChangeRoutine);
    }
    const int pick = Platform::Random::Range(0, static_cast<int>(faces->size()));
    faceChangeRoutine = StartSequence(FaceSequence(Platform::At(*faces, pick, "faces")));
}

Platform::Sequence Catcher::FaceSequence(Platform::Sprite shown) {
    _faceRenderer->sprite = std::move(shown);
    co_await Platform::WaitForSeconds{faceTime};
    _faceRenderer->sprite = defaultFace;
}

void Catcher::OnNewGame() {
    if (filler != nullptr) {
        filler->Clear();
    }
}

void Catcher::OnHomeScreenShow(bool /*shown*/) {
    if (filler != nullptr) {
        for (int i = 0; i < 3; ++i) {
            filler->Add1();
        }
    }
}

void Catcher::OnThemeChange() {
    const GameTheme* theme = gameManager->gameTheme;
    if (theme == nullptr) {
        return;  // before start-up has applied the saved theme
    }
    cameraMode = theme->hasCameraFace;
    if (bowl != nullptr) {
        bowl->SetActive(!cameraMode);
    }
    if (face != nullptr) {
        face->SetActive(cameraMode);
    }
    if (sprites != nullptr && _bodySprite != nullptr) {
        _bodySprite->sprite = sprites->Get(theme->catcherBody);
    }
    facePos = theme->catcherFacePosition;
    _faceTransform->SetLocalPosition({facePos.x, facePos.y, 0.0f});
    if (backSprite != nullptr) {
        backSprite->SetEnabled(theme->hasBackBit);
        if (theme->hasBackBit) {
            if (sprites != nullptr) {
                backSprite->sprite = sprites->Get(theme->backSprite);
            }
            if (backSpriteTransform != nullptr) {
                backSpriteTransform->SetLocalPosition({theme->backPos.x, theme->backPos.y, 0.0f});
                // Sprites turn about z only; the theme's x and y angles have nothing to turn.
                backSpriteTransform->SetLocalRotation(theme->backRotation.z);
            }
        }
    }
    if (filler != nullptr) {
        filler->SetTheme();
    }
}

void Catcher::Spawn(const Platform::Template& effect, Platform::Vector3 position,
                    Platform::GameObject* parent, float lifetime) {
    if (!effect) {
        return;
    }
    Platform::GameObject& copy = effect.Instantiate(scene(), position, parent);
    scene().Destroy(copy, lifetime);
}

void Catcher::PlayJumpSound() {
    const AudioReferences::ClipList& jumps = MasterManager::AudioReferences().jumpSounds;
    if (!jumps.empty()) {
        AudioController::PlayClip(AudioReferences::GetRandom(jumps));
    }
}

void Catcher::PlayDinkSound() {
    const GameTheme* theme = gameManager->gameTheme;
    // An empty dinkSounds list is a content error the content check reports; the dink stays silent.
    if (theme == nullptr || clips == nullptr || theme->dinkSounds.empty()) {
        return;
    }
    if (const Platform::AudioClipPtr clip = clips->Get(theme->GetDinkSound())) {
        AudioController::PlayClip(clip);
    }
}

}  // namespace Mellop::Core
