#include "music/MusicManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "audio/MenuAudio.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/LatencyBound.h"
#include "core/MasterManager.h"
#include "music/DropPatterns.h"
#include "music/MusicBeatT.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace Mellop::Core {
MusicManager::MusicManager(Platform::AudioMixer& mixer, ClipSource clips)
    : voices_(mixer, std::move(clips)) {}

float MusicManager::Pitch() {
    const MusicManager* music = instance();
    return music != nullptr ? music->pitch : 1.0f;
}

float MusicManager::LookAheadTime() {
    const MusicManager* music = instance();
    return music != nullptr ? music->CurrentLookAheadTime() : GameSettings::LookAheadTime();
}

float MusicManager::CurrentLookAheadTime() const {
    return settings->LookAheadTimeFor(GameManager::currentDifficulty) *
           (1.0f - settings->speedIncreasePerLoop * static_cast<float>(speedLoop));
}

int MusicManager::RulesRound() const {
    return practising() ? practice->round : clock_.loop;
}

float MusicManager::clockRate() const {
    return musicSource != nullptr && pitch > 0.0f ? musicSource->pitch() / pitch : 1.0f;
}

float MusicManager::animationTimeOfRound(int round) const {
    return clock_.animationTime + static_cast<float>(clock_.loop - round) * trackLength;
}

void MusicManager::Awake() {
    RegisterInstance(this);
    track_ = defaultTrack;
}

void MusicManager::Start() {
    StartSequence(SetUpSequence());
}

void MusicManager::OnDestroy() {
    for (const auto& remove : unsubscribe_) {
        remove();
    }
    unsubscribe_.clear();
}

Platform::Sequence MusicManager::SetUpSequence() {
    while (!saveSystem->initiated()) {
        co_await Platform::NextFrame{};
    }
    TakeLatency();
    const TrackData* saved = MasterManager::GameData().GetTrackDataByName(saveSystem->SelectedSong());
    const TrackData* song = saved != nullptr ? saved : track_;
    if (song != nullptr) {
        SetTrack(*song);
    } else {
        Platform::Log::Error("No song to play: the saved song is unknown and the scene has no default");
    }
    energyTrack = 0;
    if (track_ != nullptr) {
        MenuAudio::SetTrack(voices_.Clip(track_->menuLoop), voices_.Clip(track_->menuBGLoop));
    }
    // The song held is the saved one now, not the scene's default: what reads the current song
    // (the round rules' difficulty first) reads it again.
    gameManager->OnSongChange.Raise();
    Subscribe();
    plays = 0;
    initialised = true;
}

void MusicManager::TakeLatency() {
    const float saved = saveSystem->LatencyCompensation();
    const bool finite = std::isfinite(saved);
    // A damaged save: play without compensation rather than schedule nothing at all.
    const float setting = finite ? std::clamp(saved, -LatencyBound, LatencyBound) : 0.0f;
    // The stretch stage of a slower practice delays the music as the output does.
    const double heardAfter =
        (output != nullptr ? output->OutputLatency() : 0.0) + (stretched_ ? voices_.StretchLatency() : 0.0);
    latencyCompensation = static_cast<float>(LatencyInForceMs(setting, heardAfter)) / 1000.0f;
    const bool seen =
        seenLatency_ && (std::isnan(saved) ? std::isnan(*seenLatency_) : saved == *seenLatency_);
    seenLatency_ = saved;
    if (seen || setting == saved) {
        return;
    }
    if (!finite) {
        Platform::Log::Error("Saved latency compensation is not a number; playing with none");
        return;
    }
    const auto ms = [](float seconds) { return std::to_string(std::lround(seconds * 1000.0f)) + " ms"; };
    Platform::Log::Error("Saved latency compensation of " + ms(saved) + " is beyond the " + ms(LatencyBound) +
                         " the songs allow either way; playing with " + ms(setting));
}

void MusicManager::Subscribe() {
    GameManager& manager = *gameManager;
    const auto add = [this](Platform::Event<>& event, void (MusicManager::*handler)()) {
        const Platform::ListenerId id = event.Add([this, handler] { (this->*handler)(); });
        unsubscribe_.emplace_back([&event, id] { event.Remove(id); });
    };
    add(manager.OnLoopIncrement, &MusicManager::OnLoopIncrement);
    add(manager.OnDeath, &MusicManager::OnDeath);
    add(manager.OnRestart, &MusicManager::OnRestart);
    add(manager.OnGameOver, &MusicManager::OnGameOver);
    add(manager.OnCatch, &MusicManager::OnCatch);
    const Platform::ListenerId hitEdge = manager.OnHitEdge.Add([this](int side) { OnHitEdge(side); });
    unsubscribe_.emplace_back([&manager, hitEdge] { manager.OnHitEdge.Remove(hitEdge); });
    add(manager.OnPause, &MusicManager::OnPause);
    add(manager.OnResume, &MusicManager::OnResume);
    add(manager.OnTrackEnd, &MusicManager::OnTrackEnd);
    add(saveSystem->OnSongDataUpdated(), &MusicManager::OnSongDataUpdated);
}

void MusicManager::SetTrack(const TrackData& selectedTrack) {
    track_ = &selectedTrack;
    pitchList = TakePitchList();
    dropPatterns->PopulateFromTrackSequence(selectedTrack.sequence);
    dropPatterns->Init();
    InitialiseTracks();
    plays = 0;
}

std::vector<float> MusicManager::TakePitchList() const {
    TrackDifficulty difficulty = TrackDifficulty::Normal;  // a song the save does not know yet
    const std::optional<TrackDifficulty> selected =
        saveSystem != nullptr ? saveSystem->CurrentSongSelectedDifficulty() : std::nullopt;
    if (selected) {
        const auto value = static_cast<int>(*selected);
        if (value >= 0 && value < TrackDifficultyCount) {
            difficulty = *selected;
        } else {
            Platform::Log::Error("Saved difficulty " + std::to_string(value) + " of song \"" +
                                 track_->assetName + "\" is not a difficulty; playing the rounds of Normal");
        }
    }
    std::vector<float> list = track_->GetPitchList(difficulty);
    if (list.empty()) {
        // Bad content: one round at the recorded pitch keeps the song playable.
        Platform::Log::Error("Song \"" + track_->assetName + "\" has no rounds for " +
                             std::string(TrackDifficultyNames[static_cast<std::size_t>(difficulty)]) +
                             "; playing one round at pitch 1");
        list.push_back(1.0f);
    }
    return list;
}

void MusicManager::OnSongDataUpdated() {
    // The player picked another difficulty on the songs page: the next game plays its rounds.
    if (track_ != nullptr && !RoundRunning()) {
        pitchList = TakePitchList();
    }
}

bool MusicManager::RoundRunning() const {
    return voices_.BasePlaying() && session->GameActive;
}

void MusicManager::InitialiseTracks() {
    voices_.Build(*track_, pitch);
    clock_.secPerBeat = 60.0 / static_cast<double>(track_->bpm);
    notes_.Build(*track_);
}

void MusicManager::StartGame() {
    if (track_ == nullptr) {
        Platform::Log::Error("No song to start");
        return;
    }
    // The song's clips decode from the press on, far ahead of the voices that start after two
    // start delays.
    voices_.RequestDecode();
    session->perfectSong = true;
    gameManager->OnNewGame.Raise();
    StopSequence(roundStart_);
    roundStart_ = StartSequence(RoundStartSequence());
}

std::optional<std::string> MusicManager::StartRefusal() const {
    if (track_ == nullptr) {
        return std::nullopt;  // StartGame says so
    }
    if (const std::optional<std::string> clip = voices_.UnreadableClip()) {
        return "Song \"" + track_->assetName + "\" cannot start: its clip " + *clip + " could not be read";
    }
    return std::nullopt;
}

void MusicManager::StartPractice() {
    if (practice == nullptr || practice->song == nullptr) {
        Platform::Log::Error("No song to practise");
        return;
    }
    if (practice->song != track_) {
        SetTrack(*practice->song);
    }
    // The practised difficulty's rounds, whichever the save has selected.
    if (std::vector<float> list = track_->GetPitchList(practice->difficulty); !list.empty()) {
        pitchList = std::move(list);
    }
    voices_.RequestDecode();
    session->perfectSong = true;
    gameManager->OnNewGame.Raise();
    StopSequence(roundStart_);
    roundStart_ = StartSequence(PracticeStartSequence());
}

double MusicManager::RunInStart() const {
    double first = static_cast<double>(trackLength);
    for (std::size_t i = 0; i < noteTracks.size(); ++i) {
        if (static_cast<int>(i) <= noteTrack && !noteTracks[i].empty()) {
            first = std::min(first, static_cast<double>(noteTracks[i].notes->front().time));
        }
    }
    const double runIn = static_cast<double>(PracticeRun::RunInSeconds * pitch * practice->speed());
    return std::max(0.0, first - runIn);
}

Platform::Sequence MusicManager::PracticeStartSequence() {
    co_await Platform::WaitForSeconds{StartDelay};
    session->InitSession();
    const int round = std::clamp(practice->round, 0, rounds() - 1);
    practice->round = round;
    session->level = round + 1;  // the round's caption says which round it is
    session->OnLevelChange.Raise();
    const int lastNoteTrack = std::max(0, static_cast<int>(noteSources.size()) - 1);
    // The round as a game reaches it: one more note track, one more look-ahead step and one more
    // pass of music energy (a step per difficulty-increase bar and one at the loop) per round.
    noteTrack = std::min(round, lastNoteTrack);
    clock_.Restart();
    clock_.loop = round;
    clock_.speedLoop = std::min(round, SongClock::MaxSpeedLoop);
    const auto stepsPerRound = static_cast<float>(track_->difficultyIncreaseBars.size() + 1);
    energy = static_cast<float>(round) * stepsPerRound * EnergyStep;
    pitch = pitchList[static_cast<std::size_t>(round)];
    notes_.Rewind();
    const double from = RunInStart();
    clock_.audioTime = from;
    clock_.animationTime = static_cast<float>(from);
    clock_.barNum = clock_.BarAt(from);
    ApplyPracticeSpeed();
    voices_.SetNoteVolumes(noteTrack);
    voices_.SetMusicVolumes(energy, energyTrack);
    voices_.PlayFrom(from);
}

void MusicManager::ApplyPracticeSpeed() {
    const float speed = practising() ? practice->speed() : 1.0f;
    voices_.SetPitches(pitch * speed);
    voices_.SetSpeed(speed);
    stretched_ = speed != 1.0f;
}

Platform::Sequence MusicManager::RoundStartSequence() {
    co_await Platform::WaitForSeconds{StartDelay};
    session->InitSession();
    noteTrack = 0;
    clock_.Restart();
    energy = 0.0f;
    pitch = pitchList.front();
    notes_.Rewind();
    voices_.PlayScheduled(StartDelay);
    voices_.SetNoteVolumes(noteTrack);
    voices_.SetPitches(pitch);
}

void MusicManager::Update() {
    if (!initialised || GameManager::IsPaused) {
        return;
    }
    TakeLatency();  // a setting changed since reaches the running game
    const float deltaTime = time().deltaTime();
    if (voices_.BasePlaying() && session->GameActive && trackFrequency > 0.0f) {
        if (!PlayRound(deltaTime)) {
            return;
        }
    } else {
        // No round (menus, end screen): the decorations keep dancing on game time.
        clock_.RunOnGameTime(deltaTime);
    }
    beat->GetMusicTime(clock_.animationTime, clock_.secPerBeat);
}

bool MusicManager::PlayRound(float deltaTime) {
    const double d = voices_.SongTime();
    // The animation time keeps to the music within a frame of song time, counted as at most a frame
    // at the target rate: a frame that the engine's clamp cut short (a stall the music played
    // through) is itself a third of a second, longer than the drift it leaves behind.
    const int targetRate = time().targetFrameRate();
    const float frame =
        targetRate > 0 ? std::min(deltaTime, 1.0f / static_cast<float>(targetRate)) : deltaTime;
    clock_.Follow(d, deltaTime, musicSource->pitch(), static_cast<double>(frame * musicSource->pitch()));
    const double prev = clock_.audioTime;
    if (!practising() && clock_.loop >= rounds()) {
        // The song's last round is over but its last catchable has not yet ended its use (bouncing
        // about at the loop): nothing more drops and no round begins until it does.
        clock_.audioTime = d;
        return false;
    }

    const int bar = clock_.BarAt(d);
    if (bar != clock_.barNum) {
        for (const int increaseBar : track_->difficultyIncreaseBars) {
            if (increaseBar == bar) {
                gameManager->IncrementLoop();
            }
        }
        clock_.barNum = bar;
    }

    if (d < prev && !NextRound()) {
        // The last round is over. Keep the position, so that no later frame counts this loop again.
        clock_.audioTime = d;
        return false;
    }

    ScheduleNotes(d, CurrentLookAheadTime());

    clock_.Record(d, trackLength, rounds());
    if (practising()) {
        // The practised round's share of the song, however often it has looped.
        clock_.songProgress =
            (clock_.loopProgress + static_cast<float>(practice->round)) / static_cast<float>(rounds());
    }
    voices_.SetMusicVolumes(energy, energyTrack);
    return true;
}

bool MusicManager::NextRound() {
    if (practising()) {
        // The round plays again at the same pitch and speed; the loop count carries on, so that a
        // flight begun before the loop lands after it (animationTimeOfRound).
        ++clock_.loop;
        notes_.Rewind();
        practice->NextLoop();
        return true;
    }
    const int lastNoteTrack = std::max(0, static_cast<int>(noteSources.size()) - 1);
    noteTrack = std::min(noteTrack + 1, lastNoteTrack);
    voices_.SetNoteVolumes(noteTrack);
    clock_.NextRound();
    notes_.Rewind();
    if (clock_.loop >= rounds()) {
        return false;
    }
    gameManager->IncrementLoop();
    session->IncrementLevel();
    pitch = pitchList[static_cast<std::size_t>(clock_.loop)];
    voices_.SetPitches(pitch);
    return true;
}

void MusicManager::ScheduleNotes(double d, float lookAheadTime) {
    const auto lead = static_cast<double>(lookAheadTime) + static_cast<double>(latencyCompensation);
    const bool lastRound = !practising() && clock_.loop == rounds() - 1;
    while (const std::optional<NoteScheduler::DueNote> note = notes_.TakeDue(d + lead, lastRound)) {
        if (note->track > noteTrack) {
            continue;  // a track not yet in play: its note passes silently
        }
        // The flight that lands on the note, less the latency compensation: it set off one look-ahead
        // time before, so a note taken late (a long frame) starts part-way along its curve.
        const auto startTime = static_cast<float>(note->time - lead);
        gameManager->DoNote(lookAheadTime, note->track, note->isLastNote, note->isLastNoteInSong, startTime);
    }
}

void MusicManager::StopNotes() {
    voices_.StopNotes();
}

void MusicManager::OnCatch() {
    voices_.SetNoteVolumes(noteTrack);
}

void MusicManager::OnHitEdge(int /*side*/) {
    StopNotes();
}

void MusicManager::OnLoopIncrement() {
    energy += EnergyStep;
}

void MusicManager::OnDeath() {
    voices_.Pause();
    StopNotes();
}

void MusicManager::OnRestart() {
    voices_.Play();
}

void MusicManager::OnPause() {
    voices_.Pause();
}

void MusicManager::OnResume() {
    voices_.UnPause();
}

void MusicManager::OnGameOver() {
    // A game left before its round began (paused in the start's delay, then home) never begins.
    StopSequence(roundStart_);
    voices_.Stop();
    if (stretched_) {
        // A practice at another speed is over: the voices at the round's own rate again.
        voices_.SetPitches(pitch);
        voices_.SetSpeed(1.0f);
        stretched_ = false;
    }
    energyTrack = Platform::Random::Range(0, EnergyTrackCount);
    ++plays;
}

void MusicManager::OnTrackEnd() {
    StopNotes();
}

}  // namespace Mellop::Core
