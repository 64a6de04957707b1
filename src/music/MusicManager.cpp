#include "music/MusicManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "audio/MenuAudio.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"
#include "music/DropPatterns.h"
#include "music/MusicBeatT.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace Mellop::Core {
namespace {

// The notes a note track plays: the first track of its parsed note data. Content that lost its
// note data (the loader logged it) plays an empty track.
const std::vector<ParsedMidiNote>& TrackNotes(const TrackData& song, std::size_t i) {
    static const std::vector<ParsedMidiNote> none;
    if (i >= song.parsedTrack.size() || song.parsedTrack[i].tracks.empty()) {
        return none;
    }
    return song.parsedTrack[i].tracks.front().notes;
}

}  // namespace

MusicManager::MusicManager(Platform::AudioMixer& mixer, ClipSource clips)
    : mixer_(mixer), clips_(std::move(clips)) {}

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
    latencyCompensation = saveSystem->LatencyCompensation();
    if (!std::isfinite(latencyCompensation)) {
        // A damaged save: play without compensation rather than schedule nothing at all.
        Platform::Log::Error("Saved latency compensation is not a number; playing with none");
        latencyCompensation = 0.0f;
    }
    const TrackData* saved = MasterManager::GameData().GetTrackDataByName(saveSystem->SelectedSong());
    const TrackData* song = saved != nullptr ? saved : track_;
    if (song != nullptr) {
        SetTrack(*song);
    } else {
        Platform::Log::Error("No song to play: the saved song is unknown and the scene has no default");
    }
    energyTrack = 0;
    if (track_ != nullptr) {
        MenuAudio::SetTrack(Clip(track_->menuLoop), Clip(track_->menuBGLoop));
    }
    Subscribe();
    plays = 0;
    initialised = true;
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
    return musicSource != nullptr && musicSource->isPlaying() && session->GameActive;
}

Platform::AudioClipPtr MusicManager::Clip(const ClipRef& clip) const {
    return clip.empty() || !clips_ ? nullptr : clips_(clip);
}

void MusicManager::InitialiseTracks() {
    audioSources.clear();
    noteSources.clear();
    musicSource = nullptr;
    const TrackData& song = *track_;
    secPerBeat = 60.0 / static_cast<double>(song.bpm);

    Stem base;
    base.clip = song.baseTrack;
    base.energy = BaseTrackEnergy;
    Platform::AudioClipPtr baseClip = Clip(base.clip);
    trackFrequency = baseClip ? static_cast<float>(baseClip->frequency()) : 0.0f;
    trackLength = baseClip ? static_cast<float>(baseClip->length()) : 0.0f;
    if (!baseClip) {
        Platform::Log::Error("Song \"" + song.assetName +
                             "\" has no base track clip: its rounds cannot start");
    }
    audioSources.emplace_back(mixer_, base, std::move(baseClip), pitch);
    musicSource = audioSources.front().source.get();

    for (const Stem& stem : song.stems) {
        audioSources.emplace_back(mixer_, stem, Clip(stem.clip), pitch);
    }

    noteTracks.clear();
    for (std::size_t i = 0; i < song.noteTracks.size(); ++i) {
        Stem noteStem;
        noteStem.clip = song.noteTracks[i];
        noteSources.emplace_back(mixer_, noteStem, Clip(noteStem.clip), pitch);
        noteSources.back().source->SetVolume(1.0f);
        noteTracks.emplace_back(TrackNotes(song, i));
    }

    // The track whose last note comes last ends the song; on a tie, note track 1.
    lastNoteInTrack = 0;
    if (noteTracks.size() >= 2 && !noteTracks[1].empty()) {
        const bool mainEmpty = noteTracks[0].empty();
        if (mainEmpty || noteTracks[0].notes->back().time <= noteTracks[1].notes->back().time) {
            lastNoteInTrack = 1;
        }
    }
}

void MusicManager::StartGame() {
    if (track_ == nullptr) {
        Platform::Log::Error("No song to start");
        return;
    }
    session->perfectSong = true;
    gameManager->OnNewGame.Raise();
    StopSequence(roundStart_);
    roundStart_ = StartSequence(RoundStartSequence());
}

Platform::Sequence MusicManager::RoundStartSequence() {
    co_await Platform::WaitForSeconds{StartDelay};
    session->InitSession();
    noteTrack = 0;
    barNum = 0;
    loop = 0;
    speedLoop = 0;
    animationTime_ = 0.0f;
    audioTime_ = 0.0;
    energy = 0.0f;
    pitch = pitchList.front();
    for (NoteTrack& cursor : noteTracks) {
        cursor.index = 0;
    }
    // One clock sample for every voice, so that they all start on the same output sample.
    const std::int64_t start = mixer_.clock().SampleAfter(StartDelay);
    for (TrackAudioSource& music : audioSources) {
        music.source->PlayScheduled(start);
    }
    for (TrackAudioSource& note : noteSources) {
        note.source->PlayScheduled(start);
    }
    SetNoteVolumes();
    SetPitches(pitch);
}

void MusicManager::Update() {
    if (!initialised || GameManager::IsPaused) {
        return;
    }
    const float deltaTime = time().deltaTime();
    if (musicSource != nullptr && musicSource->isPlaying() && session->GameActive && trackFrequency > 0.0f) {
        if (!PlayRound(deltaTime)) {
            return;
        }
    } else {
        // No round (menus, end screen): the decorations keep dancing on game time.
        animationTime_ += deltaTime;
    }
    beat->GetMusicTime(animationTime_, secPerBeat);
}

bool MusicManager::PlayRound(float deltaTime) {
    const double d = musicSource->position() / static_cast<double>(trackFrequency);
    if (d > 0.0) {
        animationTime_ += deltaTime * musicSource->pitch();
    }
    if (d < audioTime_) {
        animationTime_ = static_cast<float>(d);  // the base track looped: catch up with it
    }
    const float lookAheadTime = CurrentLookAheadTime();
    const double prev = audioTime_;

    const int bar =
        static_cast<int>(std::ceil(static_cast<float>(d) / static_cast<float>(secPerBeat) * 0.25f));
    if (bar != barNum) {
        for (const int increaseBar : track_->difficultyIncreaseBars) {
            if (increaseBar == bar) {
                gameManager->IncrementLoop();
            }
        }
        barNum = bar;
    }

    if (d < prev && !NextRound()) {
        // Keep the position, so that only the next loop of the base track counts as a round.
        audioTime_ = d;
        return false;
    }

    ScheduleNotes(prev, d, lookAheadTime);

    audioTime_ = d;
    loopProgress_ = static_cast<float>(d / static_cast<double>(trackLength));
    const auto n = static_cast<float>(rounds());
    songProgress_ = loopProgress_ / n + static_cast<float>(loop) / n;
    SetMusicVolumes();
    return true;
}

bool MusicManager::NextRound() {
    const int lastNoteTrack = std::max(0, static_cast<int>(noteSources.size()) - 1);
    noteTrack = std::min(noteTrack + 1, lastNoteTrack);
    SetNoteVolumes();
    ++loop;
    speedLoop = std::min(speedLoop + 1, MaxSpeedLoop);
    if (loop >= rounds()) {
        return false;
    }
    gameManager->IncrementLoop();
    session->IncrementLevel();
    pitch = pitchList[static_cast<std::size_t>(loop)];
    SetPitches(pitch);
    return true;
}

void MusicManager::ScheduleNotes(double prev, double d, float lookAheadTime) {
    const double lo = prev + static_cast<double>(lookAheadTime) + static_cast<double>(latencyCompensation);
    const double hi = d + static_cast<double>(lookAheadTime) + static_cast<double>(latencyCompensation);
    const bool lastRound = loop == rounds() - 1;
    for (std::size_t i = 0; i < noteTracks.size(); ++i) {
        NoteTrack& cursor = noteTracks[i];
        if (cursor.empty()) {
            continue;
        }
        const auto next = static_cast<double>(cursor.nextNoteTime());
        if (!(lo < next && next <= hi)) {
            continue;
        }
        const int track = static_cast<int>(i);
        const bool last = cursor.atLastNote();
        const bool isLastNote = track == 0 && last;
        const bool isLastNoteInSong = lastRound && track == lastNoteInTrack && last;
        cursor.PlayNote();
        if (track <= noteTrack) {
            gameManager->DoNote(lookAheadTime, track, isLastNote, isLastNoteInSong);
        }
    }
}

void MusicManager::StopNotes() {
    for (TrackAudioSource& note : noteSources) {
        note.source->SetVolume(0.0f);
    }
}

void MusicManager::SetNoteVolumes() {
    for (std::size_t i = 0; i < noteSources.size(); ++i) {
        noteSources[i].source->SetVolume(static_cast<int>(i) <= noteTrack ? 1.0f : 0.0f);
    }
}

void MusicManager::SetMusicVolumes() {
    for (TrackAudioSource& music : audioSources) {
        music.source->SetVolume(energy >= music.stem.GetEnergy(energyTrack) ? 1.0f : 0.0f);
    }
}

void MusicManager::SetPitches(float value) {
    for (TrackAudioSource& note : noteSources) {
        note.source->SetPitch(value);
    }
    for (TrackAudioSource& music : audioSources) {
        music.source->SetPitch(value);
    }
}

void MusicManager::OnCatch() {
    SetNoteVolumes();
}

void MusicManager::OnHitEdge(int /*side*/) {
    StopNotes();
}

void MusicManager::OnLoopIncrement() {
    energy += EnergyStep;
}

void MusicManager::OnDeath() {
    for (TrackAudioSource& note : noteSources) {
        note.source->Pause();
    }
    for (TrackAudioSource& music : audioSources) {
        music.source->Pause();
    }
    StopNotes();
}

void MusicManager::OnRestart() {
    for (TrackAudioSource& note : noteSources) {
        note.source->Play();
    }
    for (TrackAudioSource& music : audioSources) {
        music.source->Play();
    }
}

void MusicManager::OnPause() {
    for (TrackAudioSource& note : noteSources) {
        note.source->Pause();
    }
    for (TrackAudioSource& music : audioSources) {
        music.source->Pause();
    }
}

void MusicManager::OnResume() {
    for (TrackAudioSource& music : audioSources) {
        music.source->UnPause();
    }
    for (TrackAudioSource& note : noteSources) {
        note.source->UnPause();
    }
}

void MusicManager::OnGameOver() {
    for (TrackAudioSource& music : audioSources) {
        music.source->Stop();
    }
    for (TrackAudioSource& note : noteSources) {
        note.source->Stop();
    }
    energyTrack = Platform::Random::Range(0, EnergyTrackCount);
    ++plays;
}

void MusicManager::OnTrackEnd() {
    StopNotes();
}

}  // namespace Mellop::Core
