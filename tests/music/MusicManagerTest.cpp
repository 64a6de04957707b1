// The music manager in a headless scene with the real round rules: start-up, songs and voices,
// the round start, note windows, note tracks and look-ahead over the rounds, music energy and
// stems, progress, and the handlers of the game manager's events.
#include "music/MusicManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "MusicScene.h"
#include "audio/AudioController.h"
#include "core/LatencyBound.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Mellop::Core {
namespace {

using Platform::AudioVoiceState;
using Testing::Flight;
using Testing::MakeSong;
using Testing::MusicScene;

std::vector<float> NoteVolumes(const MusicManager& music) {
    std::vector<float> out;
    for (const TrackAudioSource& note : music.noteSources) {
        out.push_back(note.source->volume());
    }
    return out;
}

// The note a flight was scheduled for, to within one frame: the window it fell in ends at
// takenAt + look-ahead + latency.
double NoteOf(const Flight& f, const MusicScene& s) {
    return f.takenAt + f.lookAheadTime + s.music->latencyCompensation;
}

// Which note track a flight belongs to: the one with a note in the flight's window.
int TrackOf(const Flight& f, const MusicScene& s) {
    const double end = NoteOf(f, s);
    const double begin = static_cast<double>(f.startTime) + f.lookAheadTime + s.music->latencyCompensation;
    for (std::size_t i = 0; i < s.music->noteTracks.size(); ++i) {
        for (const ParsedMidiNote& note : *s.music->noteTracks[i].notes) {
            if (begin - 1e-6 < note.time && note.time <= end + 1e-6) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

TEST(MusicManager, StartsOnceTheSaveIsReadyWithTheSavedSongAndLatency) {
    MusicScene s({MakeSong("first", {{2.0f}, {2.5f}}, {1.0f, 1.1f}),
                  MakeSong("second", {{2.0f}, {2.5f}, {3.0f}}, {1.0f, 1.2f}, 3)});
    s.store.ready = false;
    s.store.selectedSong = "second";
    s.store.latency = 0.03f;
    s.Run(3);
    EXPECT_FALSE(s.music->initialised);
    EXPECT_EQ(MusicManager::instance(), s.music);
    EXPECT_EQ(s.music->track(), &s.song(0));  // the scene's default until the save is read
    EXPECT_TRUE(s.music->audioSources.empty());

    s.store.ready = true;
    s.Step();
    ASSERT_TRUE(s.music->initialised);
    EXPECT_EQ(s.music->track(), &s.song(1));
    EXPECT_EQ(s.music->latencyCompensation, 0.03f);
    EXPECT_EQ(s.music->plays, 0);
    EXPECT_EQ(s.music->energyTrack, 0);
    EXPECT_EQ(s.music->pitchList, (std::vector<float>{1.0f, 1.2f}));
    EXPECT_EQ(s.music->trackFrequency, 48000.0f);
    EXPECT_EQ(s.music->trackLength, 4.0f);
    EXPECT_EQ(s.music->secPerBeat, 0.5);

    // Base track first, then the three stems; one voice per note track.
    ASSERT_EQ(s.music->audioSources.size(), 4u);
    ASSERT_EQ(s.music->noteSources.size(), 3u);
    EXPECT_EQ(s.music->musicSource, s.music->audioSources[0].source.get());
    EXPECT_EQ(s.music->audioSources[0].stem.clip, s.song(1).baseTrack);
    EXPECT_EQ(s.music->audioSources[0].stem.energy, 0.1f);
    EXPECT_EQ(s.music->audioSources[0].stem.GetEnergy(3), 0.0f);
    EXPECT_EQ(s.music->audioSources[3].source->clip()->name(), s.song(1).stems[2].clip);
    EXPECT_EQ(s.music->noteSources[2].source->clip()->name(), s.song(1).noteTracks[2]);
    for (const TrackAudioSource& music : s.music->audioSources) {
        EXPECT_TRUE(music.source->loop());
        EXPECT_EQ(music.source->volume(), 0.0f);
        EXPECT_FALSE(music.source->isPlaying());
    }
    EXPECT_EQ(NoteVolumes(*s.music), (std::vector<float>{1, 1, 1}));
    // The cursors read the song's own notes.
    ASSERT_EQ(s.music->noteTracks.size(), 3u);
    EXPECT_EQ(s.music->noteTracks[2].notes, &s.song(1).parsedTrack[2].tracks[0].notes);
    // The effect voices, two menu voices and the song's seven.
    EXPECT_EQ(s.device->mixer().voiceCount(), s.g.audio.audioController->sourceCount + 9);
    EXPECT_EQ(s.menu->musicSource().clip()->name(), s.song(1).menuLoop);
    EXPECT_EQ(s.menu->ambienceSource().clip()->name(), s.song(1).menuBGLoop);
}

TEST(MusicManager, AnUnknownSavedSongKeepsTheDefaultAndABrokenLatencyIsNone) {
    MusicScene s({MakeSong("first", {{2.0f}, {2.5f}}, {1.0f}), MakeSong("second", {{2.0f}, {2.5f}}, {1.0f})});
    s.store.selectedSong = "gone";
    s.store.latency = std::nanf("");
    Platform::LogCapture log;
    s.StartUp();
    EXPECT_EQ(s.music->track(), &s.song(0));
    EXPECT_EQ(s.music->latencyCompensation, 0.0f);
    EXPECT_EQ(log.Count("Saved latency compensation is not a number"), 1);
}

TEST(MusicManager, TheSavedLatencyIsReadEveryFrameAndHeldToItsBound) {
    MusicScene s({MakeSong("song", {{2.0f}, {2.5f}}, {1.0f})});
    s.store.latency = 0.05f;
    s.StartUp();
    EXPECT_EQ(s.music->latencyCompensation, 0.05f);
    const struct {
        float saved;
        float played;
        int logged;
    } cases[] = {
        {0.1f, 0.1f, 0},
        {LatencyBound, LatencyBound, 0},
        {-LatencyBound, -LatencyBound, 0},
        {0.5f, LatencyBound, 1},
        {1.0f, LatencyBound, 1},
        {-0.5f, -LatencyBound, 1},
        {std::numeric_limits<float>::infinity(), 0.0f, 1},
        {-0.2f, -0.2f, 0},
    };
    // A setting changed on the menus or in the middle of a round is played from the next frame.
    for (const bool inRound : {false, true}) {
        if (inRound) {
            s.StartRound();
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.saved << (inRound ? " in a round" : " on the menus"));
            Platform::LogCapture log;
            s.store.latency = c.saved;
            s.Run(3);
            EXPECT_EQ(s.music->latencyCompensation, c.played);
            EXPECT_EQ(log.Count("Saved latency compensation"), c.logged);
        }
    }
    Platform::LogCapture log;
    s.store.latency = 0.5f;
    s.Step();
    EXPECT_EQ(log.Count("Saved latency compensation of 500 ms is beyond the 300 ms the songs allow either "
                        "way; playing with 300 ms"),
              1);
}

TEST(MusicManager, PitchListOfTheSavedDifficulty) {
    TrackData song = MakeSong("song", {{2.0f}, {2.5f}}, {});
    song.pitchListEasy = {1.0f, 1.05f};
    song.pitchList = {1.0f, 1.1f};
    song.pitchListHard = {1.1f, 1.3f};
    song.pitchListComedy = {0.8f, 1.6f};
    const struct {
        const char* name;
        std::optional<TrackDifficulty> saved;
        std::vector<float> expected;
        int logged;
    } cases[] = {
        {"no save record: Normal", std::nullopt, song.pitchList, 0},
        {"Easy", TrackDifficulty::Easy, song.pitchListEasy, 0},
        {"Hard", TrackDifficulty::Hard, song.pitchListHard, 0},
        {"Comedy", TrackDifficulty::Comedy, song.pitchListComedy, 0},
        {"a damaged record: Normal", static_cast<TrackDifficulty>(9), song.pitchList, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MusicScene s({song});
        s.store.selected = c.saved;
        Platform::LogCapture log;
        s.StartUp();
        EXPECT_EQ(s.music->pitchList, c.expected);
        EXPECT_EQ(log.Count("Saved difficulty 9 of song \"song\" is not a difficulty"), c.logged);
    }

    // Another difficulty picked on the songs page counts for the next game.
    MusicScene s({song});
    s.StartUp();
    s.store.selected = TrackDifficulty::Hard;
    s.store.songDataUpdated.Raise();
    EXPECT_EQ(s.music->pitchList, song.pitchListHard);
}

TEST(MusicManager, ASongWithoutRoundsPlaysOneAtPitchOne) {
    MusicScene s({MakeSong("flat", {{2.0f}, {2.5f}}, {})});
    Platform::LogCapture log;
    s.StartUp();
    EXPECT_EQ(s.music->pitchList, std::vector<float>{1.0f});
    EXPECT_EQ(log.Count("Song \"flat\" has no rounds for Normal"), 1);
    s.StartRound();
    EXPECT_EQ(s.music->pitch, 1.0f);
}

TEST(MusicManager, SetTrackRebuildsTheVoicesAndFindsTheTrackOfTheLastNote) {
    const struct {
        const char* name;
        std::vector<float> main;
        std::vector<float> coins;
        int lastNoteInTrack;
    } cases[] = {
        {"main ends last", {2.0f, 3.0f}, {2.9f}, 0},
        {"coins end last", {2.0f, 2.9f}, {3.0f}, 1},
        {"a tie goes to the coins", {3.0f}, {3.0f}, 1},
        {"no coin notes", {3.0f}, {}, 0},
        {"no main notes", {}, {3.0f}, 1},
    };
    std::vector<TrackData> songs;
    for (const auto& c : cases) {
        songs.push_back(MakeSong(c.name, {c.main, c.coins}, {1.0f}, 1));
    }
    MusicScene s(songs);
    s.StartUp();
    for (std::size_t i = 0; i < songs.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        s.music->plays = 5;
        s.music->SetTrack(s.song(i));
        EXPECT_EQ(s.music->track(), &s.song(i));
        EXPECT_EQ(s.music->lastNoteInTrack, cases[i].lastNoteInTrack);
        EXPECT_EQ(s.music->plays, 0);
        // The voices of the song before are gone: two menu voices, base, stem, two note voices.
        EXPECT_EQ(s.device->mixer().voiceCount(), s.g.audio.audioController->sourceCount + 6);
        EXPECT_EQ(s.music->audioSources[0].source->clip()->name(), s.song(i).baseTrack);
    }
}

TEST(MusicManager, StartGameSchedulesEveryVoiceOnOneSampleATenthAhead) {
    MusicScene s({MakeSong("song", {{2.0f}, {2.5f}, {3.0f}}, {0.9f, 1.2f})});
    s.StartUp();
    int newGames = 0;
    s.manager->OnNewGame.Add([&] { ++newGames; });
    s.session->perfectSong = false;
    s.session->energy = 0.9f;
    const int playsBefore = s.store.plays;

    s.music->StartGame();
    EXPECT_EQ(newGames, 1);
    EXPECT_TRUE(s.session->perfectSong);
    s.Run(5);
    EXPECT_EQ(s.store.plays, playsBefore);  // the session starts 0.1 s of game time later
    EXPECT_FALSE(s.music->musicSource->isPlaying());

    s.Step();
    EXPECT_EQ(s.store.plays, playsBefore + 1);
    EXPECT_EQ(s.session->energy, 0.3f);
    EXPECT_EQ(s.music->pitch, 0.9f);
    EXPECT_EQ(MusicManager::Pitch(), 0.9f);
    EXPECT_EQ(NoteVolumes(*s.music), (std::vector<float>{1, 0, 0}));
    for (const auto* list : {&s.music->audioSources, &s.music->noteSources}) {
        for (const TrackAudioSource& voice : *list) {
            EXPECT_EQ(voice.source->state(), AudioVoiceState::Scheduled);
            EXPECT_EQ(voice.source->pitch(), 0.9f);
        }
    }

    // 0.1 s of audio clock later the first sample sounds, on every voice at once.
    s.Run(6);
    EXPECT_EQ(s.SongTime(), 0.0);
    s.Step();
    EXPECT_GT(s.SongTime(), 0.0);
    s.Run(20);
    const double base = s.music->musicSource->position();
    for (const auto* list : {&s.music->audioSources, &s.music->noteSources}) {
        for (const TrackAudioSource& voice : *list) {
            EXPECT_EQ(voice.source->state(), AudioVoiceState::Playing);
            EXPECT_EQ(voice.source->position(), base);
        }
    }
}

TEST(MusicManager, ANoteExactlyAtTheWindowsEndIsTakenInThatFrameAndNotAgain) {
    // At pitch 1 the song time is 800 n / 48000 after n frames, exactly 1.0 at n = 60: that
    // frame's window ends at 1.0 + 1.5 = 2.5, and the next one begins there.
    MusicScene s({MakeSong("edge", {{2.5f}, {3.7f}}, {1.0f})});
    s.StartUp();
    s.StartRound();
    ASSERT_TRUE(s.RunUntil([&] { return s.SongTime() >= 1.0 || !s.pool.flights.empty(); }));
    EXPECT_EQ(s.SongTime(), 1.0);
    ASSERT_EQ(s.pool.flights.size(), 1u);
    EXPECT_EQ(s.pool.flights[0]->takenAt, 1.0);
    EXPECT_EQ(s.pool.flights[0]->startTime, 1.0f);  // one look-ahead time before its note
    s.Run(60);
    EXPECT_EQ(s.pool.flights.size(), 1u);
}

TEST(MusicManager, EveryNoteOfAFramesWindowIsTakenEarliestFirstAcrossTheTracks) {
    // 2.49, 2.492 and 2.495 all fall in the window of the frame at 0.995 s, and the two notes at
    // 3.0 in one window too: each is taken, in time order (a tie goes to the main track), and
    // sets off one look-ahead time before its note, part-way into the frame.
    const std::vector<float> main{2.49f, 2.495f, 3.0f};
    const std::vector<float> coins{2.492f, 3.0f};
    MusicScene s({MakeSong("close", {main, coins}, {1.0f, 1.0f})});
    s.StartUp();
    s.StartRound();
    s.RunToRound(2);
    const struct {
        int loop;
        std::vector<std::pair<float, bool>> notes;  // note time, coin
    } rounds[] = {
        {0, {{2.49f, false}, {2.495f, false}, {3.0f, false}}},
        {1, {{2.49f, false}, {2.492f, true}, {2.495f, false}, {3.0f, false}, {3.0f, true}}},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.loop);
        std::vector<std::pair<float, bool>> taken;
        for (const auto& f : s.pool.flights) {
            if (f->loop == round.loop) {
                taken.emplace_back(f->startTime + f->lookAheadTime, f->isCoin);
                EXPECT_LE(f->startTime, f->takenAt);
                EXPECT_GT(f->startTime, f->takenAt - s.FrameStep());
            }
        }
        ASSERT_EQ(taken.size(), round.notes.size());
        for (std::size_t k = 0; k < taken.size(); ++k) {
            EXPECT_NEAR(taken[k].first, round.notes[k].first, 1e-6f) << k;
            EXPECT_EQ(taken[k].second, round.notes[k].second) << k;
        }
    }
}

TEST(MusicManager, NoteTracksJoinRoundByRound) {
    MusicScene s({MakeSong("three", {{1.8f, 2.6f}, {2.0f, 3.0f}, {2.2f, 3.2f}}, {1.0f, 1.0f, 1.0f, 1.0f})});
    s.StartUp();
    s.StartRound();
    const std::vector<std::vector<int>> tracks{{0, 0}, {0, 1, 0, 1}, {0, 1, 2, 0, 1, 2}, {0, 1, 2, 0, 1, 2}};
    const std::vector<std::vector<float>> volumes{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 1, 1}};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(NoteVolumes(*s.music), volumes[static_cast<std::size_t>(round)]);
        EXPECT_EQ(s.music->noteTrack, std::min(round, 2));
        s.RunToRound(round + 1);
        std::vector<int> dropped;
        for (const auto& f : s.pool.flights) {
            if (f->loop == round) {
                dropped.push_back(TrackOf(*f, s));
                EXPECT_EQ(f->isCoin, dropped.back() > 0);
            }
        }
        EXPECT_EQ(dropped, tracks[static_cast<std::size_t>(round)]);
    }
}

TEST(MusicManager, LookAheadShrinksOverFourSpeedStepsAndStaysThere) {
    MusicScene s({MakeSong("steps", {{2.0f}, {2.4f}}, std::vector<float>(6, 1.0f))}, 3.0);
    s.StartUp();
    s.StartRound();
    const float expected[] = {1.5f, 1.425f, 1.35f, 1.275f, 1.2f, 1.2f};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(s.music->speedLoop, std::min(round, 4));
        EXPECT_FLOAT_EQ(MusicManager::LookAheadTime(), expected[round]);
        s.RunToRound(round + 1);
        const auto main = s.pool.Of(round, false);
        ASSERT_EQ(main.size(), 1u);
        EXPECT_FLOAT_EQ(main[0]->lookAheadTime, expected[round]);
        EXPECT_NEAR(NoteOf(*main[0], s), 2.0, s.FrameStep());
    }

    // Easy has a look-ahead time of its own.
    s.settings->lookAheadTimeEasy = 2.0f;
    GameManager::currentDifficulty = TrackDifficulty::Easy;
    s.music->speedLoop = 2;
    EXPECT_FLOAT_EQ(MusicManager::LookAheadTime(), 1.8f);
}

// A song of 16 bars of half a second (480 beats a minute) per round, growing at bars 8 and 12.
TrackData GrowingSong() {
    TrackData song = MakeSong("growing", {{2.0f}, {2.5f}}, {1.0f, 1.0f}, 1);
    song.bpm = 480.0f;
    song.difficultyIncreaseBars = {8, 12};
    song.stems[0].energy = 0.2f;   // under energy track 0: from bar 12
    song.stems[0].energy1 = 0.0f;  // under energy track 1: from the start
    return song;
}

TEST(MusicManager, MusicEnergyGrowsAtTheIncreaseBarsAndWithEveryRound) {
    MusicScene s({GrowingSong()}, 8.0);
    s.StartUp();
    s.StartRound();
    const auto base = [&] { return s.music->audioSources[0].source->volume(); };
    const auto stem = [&] { return s.music->audioSources[1].source->volume(); };
    // Bar b covers song times ((b - 1) / 2, b / 2].
    const struct {
        int loop;
        double songTime;
        float energy;
        float base;
        float stem;
    } steps[] = {
        {0, 3.49, 0.0f, 0.0f, 0.0f}, {0, 3.51, 0.1f, 1.0f, 0.0f}, {0, 5.49, 0.1f, 1.0f, 0.0f},
        {0, 5.51, 0.2f, 1.0f, 1.0f}, {1, 0.01, 0.3f, 1.0f, 1.0f}, {1, 3.49, 0.3f, 1.0f, 1.0f},
        {1, 3.51, 0.4f, 1.0f, 1.0f}, {1, 5.51, 0.5f, 1.0f, 1.0f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.loop) + " at " + std::to_string(step.songTime));
        ASSERT_TRUE(s.RunUntil([&] {
            return s.music->loop > step.loop || (s.music->loop == step.loop && s.SongTime() >= step.songTime);
        }));
        ASSERT_EQ(s.music->loop, step.loop);
        EXPECT_FLOAT_EQ(s.music->energy, step.energy);
        EXPECT_EQ(base(), step.base);
        EXPECT_EQ(stem(), step.stem);
    }
}

TEST(MusicManager, TheBaseTrackWaitsForTheFirstStepOnlyUnderEnergyTrackZero) {
    for (int energyTrack = 0; energyTrack < MusicManager::EnergyTrackCount; ++energyTrack) {
        SCOPED_TRACE(energyTrack);
        MusicScene s({GrowingSong()}, 8.0);
        s.StartUp();
        s.music->energyTrack = energyTrack;
        s.StartRound();
        s.Run(10);
        EXPECT_EQ(s.music->audioSources[0].source->volume(), energyTrack == 0 ? 0.0f : 1.0f);
    }
}

TEST(MusicManager, SongProgressOfATwoRoundSongAndNothingBeyondIt) {
    MusicScene s({MakeSong("two", {{2.0f}, {2.5f}}, {1.0f, 1.5f})});
    s.StartUp();
    s.StartRound();
    const MusicClock& clock = *s.music;
    const float slack = static_cast<float>(s.FrameStep() * 1.5 / 4.0);  // a frame at the higher pitch
    ASSERT_TRUE(s.RunUntil([&] { return s.music->audioTime() >= 2.0; }));
    EXPECT_NEAR(clock.loopProgress(), 0.5f, slack);
    EXPECT_NEAR(clock.songProgress(), 0.25f, slack);
    ASSERT_TRUE(s.RunUntil([&] { return clock.Loop() == 1 && s.music->audioTime() >= 2.0; }));
    EXPECT_EQ(s.music->pitch, 1.5f);
    EXPECT_EQ(s.music->musicSource->pitch(), 1.5f);
    EXPECT_NEAR(clock.loopProgress(), 0.5f, slack);
    EXPECT_NEAR(clock.songProgress(), 0.75f, slack);

    // The song should have ended with its last note; if it did not (here its stand-in catchable
    // never ends its use), the loop of the base track ends the rounds once, and over the loops
    // after it nothing more drops, no round begins and the music energy stays.
    s.RunToRound(2);
    const std::size_t flights = s.pool.flights.size();
    const int level = s.session->level;
    const float energy = s.music->energy;
    const float progress = clock.songProgress();
    for (int loops = 0; loops < 3; ++loops) {
        ASSERT_TRUE(s.RunUntil([&] { return s.SongTime() > 3.0; }));
        ASSERT_TRUE(s.RunUntil([&] { return s.SongTime() < 1.0; }));
    }
    EXPECT_TRUE(s.session->GameActive);
    EXPECT_EQ(s.pool.flights.size(), flights);
    EXPECT_EQ(clock.Loop(), 2);
    EXPECT_EQ(s.session->level, level);
    EXPECT_EQ(s.music->energy, energy);
    EXPECT_EQ(clock.songProgress(), progress);
    EXPECT_EQ(s.music->pitch, 1.5f);
}

TEST(MusicManager, HandlersOfTheRound) {
    MusicScene s({MakeSong("song", {{2.0f}, {2.5f}}, {1.2f, 1.3f})});
    s.StartUp();
    s.StartRound();
    s.Run(30);
    const auto musicPlaying = [&] {
        bool all = true;
        for (const TrackAudioSource& music : s.music->audioSources) {
            all = all && music.source->state() == AudioVoiceState::Playing;
        }
        return all;
    };

    // A miss: the music plays on, the note voices fall silent.
    s.manager->Death();
    s.Step();
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(NoteVolumes(*s.music), (std::vector<float>{0, 0}));
    const double afterDeath = s.SongTime();
    s.Step();
    EXPECT_GT(s.SongTime(), afterDeath);

    // A catch brings back the note tracks in play; a rim hit silences them.
    s.manager->SetCatchPos({0.0f, -2.0f});
    ASSERT_TRUE(s.manager->CheckForCatch(0.0f, 0.1f, false).caught);
    EXPECT_EQ(NoteVolumes(*s.music), (std::vector<float>{1, 0}));
    ASSERT_TRUE(s.manager->CheckForCatch(0.1f, 0.1f, false).hitEdge);
    EXPECT_EQ(NoteVolumes(*s.music), (std::vector<float>{0, 0}));

    // Paused, the voices and both clocks stand still; resumed, they go on together.
    s.manager->Pause();
    s.Step();
    const double song = s.SongTime();
    const float animation = s.music->animationTime();
    const float beat = s.beat->beatTs[1];
    s.Run(20);
    EXPECT_TRUE(s.music->musicSource->isPaused());
    EXPECT_TRUE(s.music->noteSources[0].source->isPaused());
    EXPECT_EQ(s.SongTime(), song);
    EXPECT_EQ(s.music->animationTime(), animation);
    EXPECT_EQ(s.beat->beatTs[1], beat);
    s.manager->Resume();
    s.Step();
    EXPECT_TRUE(musicPlaying());
    EXPECT_NEAR(s.SongTime() - song, s.FrameStep(), 1e-6);
    EXPECT_NEAR(s.music->animationTime() - animation, s.FrameStep(), 1e-6);

    // The song's end: the notes stop, the music plays on under the end screen and the clock
    // goes over to game time.
    s.manager->TrackEnd();
    EXPECT_EQ(NoteVolumes(*s.music), (std::vector<float>{0, 0}));
    s.Run(10);
    EXPECT_TRUE(musicPlaying());
    const float before = s.music->animationTime();
    s.Step();
    EXPECT_NEAR(s.music->animationTime() - before, s.driver.frameTime(), 1e-6);  // not x 1.2

    // Leaving the end screen stops every voice and draws the stem thresholds of the next game, any
    // of the six sets.
    std::set<int> energyTracks;
    constexpr int GameOvers = 200;
    for (int i = 0; i < GameOvers; ++i) {
        s.music->OnGameOver();
        energyTracks.insert(s.music->energyTrack);
    }
    EXPECT_EQ(energyTracks, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s.music->plays, GameOvers);
    s.Step();
    for (const auto* list : {&s.music->audioSources, &s.music->noteSources}) {
        for (const TrackAudioSource& voice : *list) {
            EXPECT_EQ(voice.source->state(), AudioVoiceState::Stopped);
        }
    }

    // A game over in play stops the music at once.
    s.StartRound();
    s.Run(10);
    s.session->energy = 0.1f;
    s.session->Drop();  // empties the energy: GameOver
    EXPECT_FALSE(s.session->GameActive);
    EXPECT_EQ(s.music->plays, GameOvers + 1);
    EXPECT_FALSE(s.music->musicSource->isPlaying());
}

TEST(MusicManager, OffRoundTheClockRunsOnGameTimeAndDrivesTheBeatPhases) {
    MusicScene s({MakeSong("song", {{2.0f}, {2.5f}}, {1.0f})});
    s.StartUp();
    s.Run(44);
    EXPECT_NEAR(s.music->animationTime(), 45 * s.driver.frameTime(), 1e-5);
    MusicBeatT expected;
    expected.GetMusicTime(s.music->animationTime(), 0.5);
    EXPECT_EQ(s.beat->beatTs, expected.beatTs);
    EXPECT_EQ(s.beat->pingPongBeatTs, expected.pingPongBeatTs);
    EXPECT_TRUE(s.pool.flights.empty());
}

TEST(MusicManager, EmptyNoteTracksDropNothingAndHoldNothingUp) {
    TrackData song = MakeSong("sparse", {{2.0f, 2.6f}, {}, {2.2f}}, {1.0f, 1.0f, 1.0f});
    song.noteTracks.push_back("songs/sparse/notes3.ogg");  // a fourth track whose note data was lost
    MusicScene s({song});
    s.StartUp();
    ASSERT_EQ(s.music->noteTracks.size(), 4u);
    EXPECT_TRUE(s.music->noteTracks[3].empty());
    s.StartRound();
    s.RunToRound(3);
    EXPECT_EQ(s.pool.Of(0, false).size(), 2u);
    EXPECT_EQ(s.pool.Of(1, true).size(), 0u);
    ASSERT_EQ(s.pool.Of(2, true).size(), 1u);
    EXPECT_EQ(TrackOf(*s.pool.Of(2, true)[0], s), 2);
}

TEST(MusicManager, WithoutABaseClipNothingIsScheduledAndTheClockRunsOnGameTime) {
    TrackData song = MakeSong("silent", {{2.0f}, {2.5f}}, {1.0f});
    song.baseTrack.clear();
    MusicScene s({song});
    Platform::LogCapture log;
    s.StartUp();
    EXPECT_EQ(log.Count("Song \"silent\" has no base track clip"), 1);
    s.music->StartGame();
    s.Run(6);
    EXPECT_EQ(s.music->animationTime(), 0.0f);  // the round has started
    s.Run(100);
    EXPECT_TRUE(s.pool.flights.empty());
    EXPECT_NEAR(s.music->animationTime(), 100 * s.driver.frameTime(), 1e-5);
}

}  // namespace
}  // namespace Mellop::Core
