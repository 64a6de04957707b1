#pragma once
// A gameplay scene around the real music manager, game manager, session and settings, driven
// headless with the mixer pulled one frame's worth per frame (so song time is exact and every run
// the same), songs made in code with generated clips, and the round rules' stand-ins for the rest.
// The pool hands out `Flight`s: stand-in catchables that fly on the music manager's animation
// time as the real ones do and note, on the frame they land, the song time of the base voice.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ContentAssembly.h"
#include "app/MusicStep.h"
#include "app/RoundRulesAssembly.h"
#include "app/SoundsStep.h"
#include "audio/MenuAudio.h"
#include "core/ClipSource.h"
#include "core/RoundFakes.h"
#include "music/MusicBeatT.h"
#include "music/MusicManager.h"
#include "platform/AudioDevice.h"

namespace Mellop::Core::Testing {

constexpr int kMixRate = Platform::AudioMixer::kDefaultSampleRate;

struct Flight : PooledCatchable {
    explicit Flight(const MusicManager& m) : music(m) {}
    const MusicManager& music;
    // As a catchable starts its use: it sets off at the start time it is given and lands when the
    // animation time has moved on by the look-ahead time from there.
    float startTime = 0.0f;
    float noteTime = 0.0f;
    float lookAheadTime = 0.0f;
    double takenAt = 0.0;  // song time of the frame that scheduled it
    int loop = 0;
    bool isLastNote = false;
    bool isLastNoteInSong = false;
    bool isCoin = false;
    std::optional<double> landedAt;    // song time of the base voice on the frame it landed
    std::optional<double> landedFrom;  // and on the frame before: it landed in between

    void Show() override {}
    void Init(Vector3, Vector3, float lookAhead, bool last, bool lastInSong, float start) override {
        startTime = start;
        noteTime = startTime + lookAhead;
        lookAheadTime = lookAhead;
        takenAt = music.musicSource->position() / static_cast<double>(music.trackFrequency);
        loop = music.Loop();
        isLastNote = last;
        isLastNoteInSong = lastInSong;
    }
    void SetAsCoin(bool coin) override { isCoin = coin; }
    // Flight progress 0 to 1, from the animation time.
    float Progress() const {
        if (startTime == noteTime) {
            return 0.0f;
        }
        return std::clamp((music.animationTimeOfRound(loop) - startTime) / (noteTime - startTime), 0.0f,
                          1.0f);
    }
};

struct FlightPool : CatchablePool {
    const MusicManager* music = nullptr;
    std::vector<std::unique_ptr<Flight>> flights;
    void SetUpPool() override {}
    PooledCatchable* GetFromPool() override {
        flights.push_back(std::make_unique<Flight>(*music));
        return flights.back().get();
    }
    std::vector<const Flight*> Of(int loop, bool coins) const {
        std::vector<const Flight*> out;
        for (const auto& f : flights) {
            if (f->loop == loop && f->isCoin == coins) {
                out.push_back(f.get());
            }
        }
        return out;
    }
};

// A song whose clips are all `seconds` long; note track i plays noteTimes[i].
inline TrackData MakeSong(const std::string& name, std::vector<std::vector<float>> noteTimes,
                          std::vector<float> pitchList, int stems = 2) {
    TrackData song;
    song.assetName = name;
    song.bpm = 120.0f;
    song.baseTrack = "songs/" + name + "/base.ogg";
    song.menuLoop = "songs/" + name + "/menu.ogg";
    song.menuBGLoop = "songs/" + name + "/menu-bg.ogg";
    for (int s = 0; s < stems; ++s) {
        Stem stem;
        stem.clip = "songs/" + name + "/stem" + std::to_string(s) + ".ogg";
        song.stems.push_back(stem);
    }
    for (std::size_t i = 0; i < noteTimes.size(); ++i) {
        song.noteTracks.push_back("songs/" + name + "/notes" + std::to_string(i) + ".ogg");
        ParsedMidi midi;
        midi.AddTrack();
        for (const float t : noteTimes[i]) {
            midi.AddNote(0, ParsedMidiNote{t, 0.1f, 1.0f, "C4"});
        }
        song.parsedTrack.push_back(std::move(midi));
    }
    song.pitchList = pitchList;
    song.pitchListEasy = pitchList;
    song.pitchListHard = pitchList;
    song.pitchListComedy = pitchList;
    song.sequence.difficultyOrder = {DropDifficulty::Start};
    song.sequence.startSequences = {DropSequence{{DropLocation::C}}};
    return song;
}

struct MusicScene : StandIns, ClipSource {
    // The output outlives the scene's voices; the stand-ins outlive the objects that use them.
    std::unique_ptr<Platform::AudioDevice> device = Platform::AudioDevice::OpenPulled();
    MasterManager registry;
    FlightPool pool;
    FakeArea area;
    // Length of every clip of the songs (seconds) and the sample rate they are made at.
    double clipSeconds;
    int clipRate;
    std::map<ClipRef, Platform::AudioClipPtr> clips;
    int clipLoads = 0;
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};
    FakeScenery scenery{scene};
    Gameplay g{scene};
    GameSettings* settings = nullptr;
    GameSession* session = nullptr;
    GameManager* manager = nullptr;
    DropPatterns* patterns = nullptr;
    MusicBeatT* beat = nullptr;
    MusicManager* music = nullptr;
    MenuAudio* menu = nullptr;

    // The first song is the scene's default.
    explicit MusicScene(std::vector<TrackData> songs, double seconds = 4.0, int rate = kMixRate)
        : clipSeconds(seconds), clipRate(rate) {
        driver.SetAudio(device.get());
        GameManager::currentDifficulty = TrackDifficulty::Normal;
        GameManager::IsPaused = false;
        Platform::Random::Seed(11);
        registry.gameData.tracks = std::move(songs);
        registry.gameData.perfectBonus = {10};

        g.mixer = &device->mixer();
        ContentAssembly::BuildShared(g);
        g.registry = &registry;
        PutInto(g);
        g.scenery = &scenery;
        g.catchables = &pool;
        g.playfieldArea = &area;
        g.clips = this;
        RoundRulesAssembly::Build(g);
        settings = g.settings;
        session = g.session;
        manager = g.manager;
        patterns = g.dropPatterns;
        beat = g.beat;
        SoundsStep::Build(g);
        menu = g.audio.menuAudio;
        MusicStep::Build(g);
        music = g.music.manager;
        pool.music = music;
    }

    ~MusicScene() { ResetRoundRules(); }

    // ClipSource: every clip is a steady tone of clipSeconds, made once.
    Platform::AudioClipPtr Get(const ClipRef& ref) override {
        ++clipLoads;
        auto found = clips.find(ref);
        if (found == clips.end()) {
            const auto frames = static_cast<std::size_t>(clipSeconds * clipRate);
            std::vector<float> samples(frames, 0.05f);
            found = clips.emplace(ref, Platform::AudioClip::FromSamples(ref, samples, 1, clipRate, kMixRate))
                        .first;
        }
        return found->second;
    }

    const TrackData& song(std::size_t i) const { return registry.gameData.tracks[i]; }

    // Song time of the base voice now.
    double SongTime() const {
        return music->musicSource->position() / static_cast<double>(music->trackFrequency);
    }
    // Song time of one frame at the current pitch.
    double FrameStep() const { return static_cast<double>(driver.frameTime()) * music->pitch; }

    // One frame; then every flight that has reached its landing notes the song time.
    void Step() {
        const double before =
            music->musicSource != nullptr && music->trackFrequency > 0.0f ? SongTime() : 0.0;
        driver.Step();
        for (const auto& f : pool.flights) {
            if (!f->landedAt && f->Progress() >= 1.0f) {
                f->landedAt = SongTime();
                f->landedFrom = before;
            }
        }
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }
    // Steps until the condition holds, at most maxFrames; whether it held.
    template <typename Condition>
    bool RunUntil(Condition condition, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }

    // The first frame: the round rules and the music manager take the save (ready unless a test
    // says otherwise).
    void StartUp() { Step(); }
    // Starts a game and runs until its base voice has sounded its first sample.
    void StartRound() {
        music->StartGame();
        RunUntil([&] { return music->musicSource->isPlaying() && SongTime() > 0.0; });
    }
    // Runs until the base track has looped into round `loop`.
    void RunToRound(int loop) {
        RunUntil([&] { return music->loop >= loop; });
    }
};

}  // namespace Mellop::Core::Testing
