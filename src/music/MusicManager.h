#pragma once
// The clock of the game. It plays the current song as looping voices that all start on the same
// audio sample (the base track, then one voice per stem, then one voice per note track), reads the
// song position from the base voice every frame, and hands the notes that come within the
// look-ahead window to the game manager (DoNote), which turns them into falling catchables. It
// counts rounds (one pass through the base track each), raises the pitch from round to round,
// brings the stems in as the music energy grows, mutes and restores the note voices on misses and
// catches, and feeds the beat phases of the dancing decorations.
//
// Time axes:
// - song time: seconds of the recorded music at pitch 1, from the start of the base track (the
//   base voice's play position over its sample rate). Note times, the look-ahead time and the
//   latency compensation are on this axis; at pitch p it runs p times as fast as real time.
// - animation time (`animationTime`): smoothed song time, frame time x pitch, re-aligned with the
//   play position whenever the two drift apart by more than a frame (a loop of the base track, a
//   frame longer than the engine's clamp). Catchables fly on it: the one of a note at song
//   time t sets off at t - the latency compensation - the look-ahead time and lands when the
//   animation time reaches t - the latency compensation. Every note that comes within the
//   look-ahead window is taken, however long the frame; one taken after its start time shows
//   part-way along its flight.
//
// It orchestrates three parts it owns: SongVoices (the voices: building, scheduling, pitch, volumes,
// muting), NoteScheduler (the note cursors and the look-ahead window) and SongClock (song time,
// animation time, bars, rounds and progress).
//
// A scene component with a single instance. The scene builder gives it the mixer and the way to
// load the song's clips, and wires the parts it calls before Awake. The song it plays must outlive
// it: songs live in the registry for the whole run, and the note cursors point into them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/AudioOutput.h"
#include "core/ContentRef.h"
#include "core/MusicClock.h"
#include "core/PracticeRun.h"
#include "core/ProgressStore.h"
#include "core/TrackData.h"
#include "music/NoteScheduler.h"
#include "music/NoteTrack.h"
#include "music/SongClock.h"
#include "music/SongVoices.h"
#include "music/TrackAudioSource.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"
#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/SingleInstance.h"

namespace Mellop::Core {

class DropPatterns;
class GameManager;
class GameSession;
class GameSettings;
class MusicBeatT;

class MusicManager : public Platform::Component,
                     public MusicClock,
                     public Platform::SingleInstance<MusicManager> {
public:
    // Turns a clip reference of the song into a clip (nullptr when it cannot: that voice is silent).
    using ClipSource = SongVoices::ClipSource;

    MusicManager(Platform::AudioMixer& mixer, ClipSource clips);

    // The pitch of the current round (1 without an instance).
    static float Pitch();
    // Seconds of song time from scheduling a note to its landing: the game settings' look-ahead
    // time of the current difficulty x (1 - speedIncreasePerLoop x speedLoop). With the default
    // tuning 1.5, 1.425, 1.35, 1.275 and 1.2 over the speed steps 0 to 4. Without an instance, the
    // game settings' look-ahead time.
    static float LookAheadTime();

    // Makes a song current: its pitch list (of its saved difficulty; Normal without a save record),
    // its drop patterns, its voices and note cursors. Keeps a reference to the song.
    void SetTrack(const TrackData& selectedTrack);
    // Rebuilds the voices and note cursors of the current song.
    void InitialiseTracks();
    // Starts a game: the round begins 0.1 s of game time later, its voices 0.1 s after that on
    // the audio clock.
    void StartGame();
    // Starts a practice run of the wired practice record's round at its speed (the record is
    // active): as StartGame, but the round starts at its own pitch, look-ahead and note tracks,
    // the voices play from RunInSeconds of the song before its first note, and it loops until the
    // run is left (OnGameOver) with the loop's counts going to the record.
    void StartPractice();
    // The practice record's speed takes effect now: the voices' rate and the stretch stage.
    void ApplyPracticeSpeed();
    // How fast song time runs against the round's own pitch: the practice speed, 1 in a game.
    float clockRate() const;
    // Why the current song cannot start, for the log (nullopt when it can): a clip of it could not
    // be read, so a game would play with a hole in its music.
    std::optional<std::string> StartRefusal() const;
    // Decodes the song's clips now and waits for them (headless games; see SongVoices::DecodeNow).
    void DecodeSongNow() const { voices_.DecodeNow(); }
    // Silences every note voice (a catchable reached the floor, the catcher was missed).
    void StopNotes() override;

    // Handlers of the game manager's events (subscribed once the save is ready).
    void OnCatch();
    void OnHitEdge(int side);
    void OnLoopIncrement();
    void OnDeath();
    void OnRestart();
    void OnPause();
    void OnResume();
    // Stops every voice, drops a round still waiting to begin and picks the stem thresholds of the
    // next game; also called by the screen controller when the player leaves the end screen.
    void OnGameOver();
    void OnTrackEnd();
    // The pitch list of the song's saved difficulty again, unless a round runs (the player picked
    // another difficulty, or a practice played another's rounds).
    void OnSongDataUpdated();

    // MusicClock: the round index (0 in the first round), how far the round and the whole song have
    // played (fractions 0 to 1), the current song (nullptr when there is none), the song time seen
    // in the previous frame, and the animation time.
    int Loop() const override { return clock_.loop; }
    float loopProgress() const override { return clock_.loopProgress; }
    float songProgress() const override { return clock_.songProgress; }
    const TrackData* track() const override { return track_; }
    double audioTime() const override { return clock_.audioTime; }
    float animationTime() const override { return clock_.animationTime; }
    float animationTimeOfRound(int round) const override;
    int RulesRound() const override;

    // Wired when the scene is built, before Awake.
    GameManager* gameManager = nullptr;
    GameSession* session = nullptr;
    GameSettings* settings = nullptr;
    ProgressStore* saveSystem = nullptr;
    // The sound output, whose reported latency is taken off the setting; none: a latency of 0.
    const AudioOutput* output = nullptr;
    DropPatterns* dropPatterns = nullptr;
    MusicBeatT* beat = nullptr;       // the beat phases the decorations read
    PracticeRun* practice = nullptr;  // none: no practice
    // The song played until the saved one is taken.
    const TrackData* defaultTrack = nullptr;

private:
    // The three parts of the clock: the song's voices, its note cursors and window, and the round's
    // clocks and counts. Declared here, before the names below that refer into them.
    SongVoices voices_;
    NoteScheduler notes_;
    SongClock clock_;

public:
    // The state of the parts under the names the rest of the game reads.
    // Music voices: entry 0 the base track, then one per stem; note voices in note-track order.
    std::vector<TrackAudioSource>& audioSources = voices_.audioSources;
    std::vector<TrackAudioSource>& noteSources = voices_.noteSources;
    Platform::AudioVoice*& musicSource = voices_.musicSource;  // the base track's voice: the clock
    float& trackFrequency = voices_.trackFrequency;            // sample rate of the base track
    float& trackLength = voices_.trackLength;                  // seconds of one round
    std::vector<NoteTrack>& noteTracks = notes_.noteTracks;
    int& lastNoteInTrack = notes_.lastNoteInTrack;  // note track (0 or 1) holding the last note of a round
    double& secPerBeat = clock_.secPerBeat;
    int& barNum =
        clock_.barNum;  // bar (four beats, 1 in the first bar of a round) seen in the previous frame
    int& loop = clock_.loop;
    int& speedLoop = clock_.speedLoop;  // 0 to SongClock::MaxSpeedLoop

    float energy = 0.0f;  // music energy; a voice is heard from its threshold
    float pitch = 1.0f;   // of the current round
    int noteTrack = 0;    // highest note track in play: its notes drop and its voice is heard
    int energyTrack = 0;  // which of the six stem threshold sets applies, 0 to 5
    bool initialised = false;
    // The latency in force, seconds of song time in whole milliseconds (positive lands catchables
    // earlier): the saved setting less the output's reported latency, read every frame and held
    // to +-LatencyBound (LatencyInForceMs).
    float latencyCompensation = 0.0f;
    std::vector<float> pitchList;  // one entry per round
    int plays = 0;                 // game overs since the song was taken

    // Seconds of game time before a round starts, and of audio clock between the round start and
    // its first sample.
    static constexpr float StartDelay = 0.1f;
    static constexpr float EnergyStep = 0.1f;
    static constexpr int EnergyTrackCount = 6;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::Sequence SetUpSequence();
    Platform::Sequence RoundStartSequence();
    Platform::Sequence PracticeStartSequence();
    bool practising() const { return practice != nullptr && practice->active; }
    // Song time the practice's voices start from: RunInSeconds at the round's rate before the first
    // note of the tracks in play (0 at the earliest).
    double RunInStart() const;
    // The round's frame work; false once the song's last round is over (nothing more this frame,
    // nor in any frame after it until the round ends).
    bool PlayRound(float deltaTime);
    // Starts the next round at a loop of the base track; false when the pitch list has run out.
    bool NextRound();
    // Hands every note due by song time d to the game manager, earliest first.
    void ScheduleNotes(double d, float lookAheadTime);
    float CurrentLookAheadTime() const;
    std::vector<float> TakePitchList() const;
    bool RoundRunning() const;
    void Subscribe();
    // latencyCompensation = the saved setting within the bound (0 for one that is not a finite
    // number) less the output latency, as LatencyInForceMs; a bad value is logged once, when it
    // is first read.
    void TakeLatency();
    int rounds() const { return static_cast<int>(pitchList.size()); }

    const TrackData* track_ = nullptr;
    std::optional<float> seenLatency_;
    bool stretched_ = false;  // the song's voices play at a practice speed other than 1  // the saved setting
                              // as last read, for its log line
    Platform::SequenceHandle roundStart_;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace Mellop::Core
