/*
 * Turns the game's events and the scene's frame hooks into a replay. A new game only sets a flag;
 * the next input latch fills the header and adds the first frame. From then on each latch appends
 * a frame, the late update completes it with the catcher's place and score, and the frame end
 * notes the baselines for the next one. An ending is likewise only flagged, and carried out at the
 * frame end.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/GameTheme.h"
#include "core/PracticeRun.h"
#include "core/ProgressStore.h"
#include "music/DropPatterns.h"
#include "music/MusicManager.h"
#include "persistence/ReplayShelf.h"
#include "platform/AudioDevice.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"

namespace Mellop::Core {

namespace {
constexpr float MilliPerUnit = 1000.0f;
}

namespace {
// Called from the initializer list, so a missing need throws before the scene reference is bound
// or any handler is added. It reads needs_, which must therefore stay declared before scene_.
Platform::Scene& Required(const ReplayRecorderNeeds& needs) {
    if (needs.scene == nullptr || needs.manager == nullptr || needs.session == nullptr ||
        needs.music == nullptr || needs.settings == nullptr) {
        throw std::invalid_argument(
            "ReplayRecorder needs the scene, the round rules, the music and the settings");
    }
    return *needs.scene;
}
}  // namespace

ReplayRecorder::ReplayRecorder(ReplayRecorderNeeds needs)
    : needs_(std::move(needs)), scene_(Required(needs_)) {
    GameManager& manager = *needs_.manager;
    newGame_ = manager.OnNewGame.Add([this] {
        if (recording_) {
            leftFromPause_ = true;  // a new game asked for from the pause leaves this one
            // The old game is finished before the new one is marked pending, so its result cannot
            // mix with the next game's counts.
            Finish();
        }
        // Decided at the moment of the request: a game started while suspended or in active
        // practice stays unrecorded, even if that state ends later.
        pending_ = !suspended_ && (needs_.practice == nullptr || !needs_.practice->active);
    });
    gameOver_ = manager.OnGameOver.Add([this] {
        // Finishing waits for the frame end, so that this frame's late update can still fill in
        // its place and score. Without a recording there is nothing to end.
        ending_ = recording_ != nullptr;
        leftFromPause_ = true;  // until the end screen is asked for, as a game over does at once
    });
    showEnd_ = manager.OnShowEndScreen.Add([this] { leftFromPause_ = false; });
    trackEnd_ = manager.OnTrackEnd.Add([this] {
        ending_ = recording_ != nullptr;
        leftFromPause_ = false;
    });
    // Counts even when nothing is recorded; BeginGame sets both counters back to zero.
    catch_ = manager.OnCatch.Add([this] { ++catches_; });
    drop_ = needs_.session->OnDrop.Add([this] { ++drops_; });
    latched_ = scene_.OnInputLatched.Add([this] { OnInputLatched(); });
    late_ = scene_.OnLateUpdate.Add([this] { OnLateUpdate(); });
    frameEnd_ = scene_.OnFrameEnd.Add([this] { OnFrameEnd(); });
}

// The handlers capture this, so each has to be removed, and the manager, session and scene must
// still be alive here. A game still being recorded is dropped, not handed to the shelf.
ReplayRecorder::~ReplayRecorder() {
    GameManager& manager = *needs_.manager;
    manager.OnNewGame.Remove(newGame_);
    manager.OnGameOver.Remove(gameOver_);
    manager.OnShowEndScreen.Remove(showEnd_);
    manager.OnTrackEnd.Remove(trackEnd_);
    manager.OnCatch.Remove(catch_);
    needs_.session->OnDrop.Remove(drop_);
    scene_.OnInputLatched.Remove(latched_);
    scene_.OnLateUpdate.Remove(late_);
    scene_.OnFrameEnd.Remove(frameEnd_);
}

// Takes the starting state that ReplayPlayback later restores. It runs at the first input latch
// after the request, before that frame is appended.
void ReplayRecorder::BeginGame() {
    recording_ = std::make_unique<Replay>();
    ReplayHeader& h = recording_->header;
    h.gameVersion = needs_.gameVersion;
    h.contentVersion = needs_.contentVersion;
    const TrackData* track = needs_.music->track();
    // No track is recorded as an empty name, and likewise no theme below.
    h.song = track != nullptr ? track->assetName : std::string();
    h.difficulty = GameManager::currentDifficulty;
    const GameTheme* theme = GameManager::Theme();
    h.theme = theme != nullptr ? theme->assetName : std::string();
    h.randomState = Platform::Random::CurrentState();
    if (needs_.dropPatterns != nullptr) {
        for (DropDifficulty section : needs_.dropPatterns->currentDifficultySequence) {
            h.sectionsToCome.push_back(static_cast<std::uint8_t>(section));
        }
        for (int lane : needs_.dropPatterns->currentDropSequence) {
            h.lanesToCome.push_back(static_cast<std::int8_t>(lane));
        }
    }
    h.lanesMirrored = needs_.session->flipSequence;
    // These are the clocks noted at the previous frame end, or zero if no frame has ended yet, not
    // the current ones.
    h.startTime = lastTime_;
    h.startUnscaledTime = lastUnscaledTime_;
    h.startRealtime = lastRealtime_;
    h.physicsPhase = scene_.fixedPhase();
    h.touchMultiplier = needs_.settings->touchMultiplier;
    h.latencySeconds = needs_.progress != nullptr ? needs_.progress->LatencyCompensation() : 0.0f;
    h.input = ReplayInput::Touch;
    const Platform::Vector2 view = scene_.input().screenSize();
    h.viewWidth = view.x;
    h.viewHeight = view.y;
    catches_ = 0;
    drops_ = 0;
    ending_ = false;
    leftFromPause_ = false;
}

void ReplayRecorder::OnInputLatched() {
    const std::uint64_t draws = Platform::Random::DrawCount();
    const std::int64_t clock = needs_.audio != nullptr ? needs_.audio->clock().samples() : 0;
    if (pending_) {
        pending_ = false;
        BeginGame();
        drawsAtFrameEnd_ = draws;  // what came before the game is in the stream's state
    }
    if (!recording_) {
        return;
    }
    const Platform::Input& input = scene_.input();
    ReplayFrame frame;
    frame.seconds = scene_.time().frameSeconds();
    // Samples mixed since the last frame end: 48000 now against 47200 then gives 800. A clock that
    // went backwards counts as 0, never as a negative amount.
    frame.audioSamples = std::max<std::int64_t>(0, clock - lastClock_);
    frame.down = input.pointerDown();
    frame.x = input.pointerPosition().x;
    frame.y = input.pointerPosition().y;
    for (const Platform::PointerTransition& t : input.transitions()) {
        // Stored relative to the latch and capped at zero: a press at 10.012 latched at 10.016
        // gives -0.004. Playback adds this to its own latch time.
        frame.transitions.push_back(
            {t.down, t.position.x, t.position.y, std::min(0.0, t.time - input.latchedAt())});
    }
    // Draws between frames, for example 120 now against 117 at the last frame end gives 3. The
    // comparison keeps the unsigned subtraction from wrapping if the count has dropped.
    frame.outsideDraws = draws >= drawsAtFrameEnd_ ? draws - drawsAtFrameEnd_ : 0;
    recording_->frames.push_back(std::move(frame));
}

void ReplayRecorder::OnLateUpdate() {
    if (!recording_ || recording_->frames.empty()) {
        return;
    }
    // The frame that this frame's input latch appended, so the latch has to come before the late
    // update.
    ReplayFrame& frame = recording_->frames.back();
    const float x = needs_.catcher != nullptr ? needs_.catcher->transform().position().x : 0.0f;
    // Whole thousandths of a unit, rounded to nearest: 1.2346 becomes 1235. With no catcher the
    // place is 0.
    frame.catcherMilli = static_cast<std::int32_t>(std::lround(x * MilliPerUnit));
    frame.score = needs_.session->score;
    frame.gameSeconds = scene_.time().deltaTime();
}

void ReplayRecorder::OnFrameEnd() {
    // Noted on each frame, recording or not, so that a game's first frame already has a baseline
    // to subtract from.
    drawsAtFrameEnd_ = Platform::Random::DrawCount();
    const Platform::Time::Clocks clocks = scene_.time().clocks();
    lastTime_ = clocks.time;
    lastUnscaledTime_ = clocks.unscaledTime;
    lastRealtime_ = clocks.realtimeSinceStartup;
    lastClock_ = needs_.audio != nullptr ? needs_.audio->clock().samples() : 0;
    if (ending_) {
        Finish();
    }
}

// Does nothing but clear the flag when no game is recorded, as after Suspend dropped it in the
// frame it ended.
void ReplayRecorder::Finish() {
    ending_ = false;
    if (!recording_) {
        return;
    }
    ReplayResult& result = recording_->header.result;
    const GameSession& session = *needs_.session;
    result.score = session.score;
    result.catches = catches_;
    result.drops = drops_;
    // Completion wins over leaving: a completed song counts as Completed even when leftFromPause_
    // is set. Otherwise a game over followed by the end screen request has cleared that flag and
    // gives GameOver.
    result.end = session.completedSong ? ReplayEnd::Completed
                 : leftFromPause_      ? ReplayEnd::Left
                                       : ReplayEnd::GameOver;
    if (!recording_->frames.empty()) {
        // The score may have changed since the late update, so the last frame is brought level
        // with the result.
        recording_->frames.back().score = session.score;
    }
    last_ = std::move(*recording_);
    // Cleared before the shelf and the listeners are called, so recording() is already false for
    // them. They receive last_, which the next finished game overwrites; a listener that needs the
    // replay longer must copy it.
    recording_.reset();
    if (needs_.shelf != nullptr) {
        needs_.shelf->Keep(*last_);
    }
    OnRecorded.Raise(*last_);
}

}  // namespace Mellop::Core
