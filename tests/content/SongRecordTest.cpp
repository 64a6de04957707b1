// The authored songs against the rules the game relies on: complete records, silence at both ends
// of a round, note spacing, rising pitch lists, stems that join as the energy grows, reachable
// five-star scores, lane sequences that follow the melody, and clips of the right length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "SongContent.h"

using namespace ContentTest;
using nlohmann::json;

namespace {

const std::vector<std::string> kPitchLists = {"pitchListEasy", "pitchList", "pitchListHard",
                                              "pitchListComedy"};
const std::vector<std::string> kFiveStarScores = {"easyFiveStarScore", "normalFiveStarScore",
                                                  "hardFiveStarScore", "comedyFiveStarScore"};
// Order matters: the stem test uses the energy track number as an index here, so entry 0 must stay
// "energy" and entry 1 "energy1".
const std::vector<std::string> kEnergies = {"energy", "energy1", "energy2", "energy3", "energy4", "energy5"};

// Shares one loaded list of songs among the tests of the suite. Loading parses the records and
// decodes every base clip to its end, so it happens once, before the first test. Tests get const
// access only, so none can change what a later one sees.
class Songs : public testing::Test {
protected:
    static void SetUpTestSuite() { songs_ = new std::vector<Song>(LoadSongs()); }
    static void TearDownTestSuite() {
        delete songs_;
        songs_ = nullptr;
    }
    // Usable only between SetUpTestSuite and TearDownTestSuite, because songs_ is null outside
    // that span.
    static const std::vector<Song>& songs() { return *songs_; }

    static double BaseSeconds(const Song& song) { return song.baseSeconds; }
    static int Rounds(const Song& song) { return static_cast<int>(song.record.at("pitchList").size()); }
    // Takes the highest entry of all four difficulties, because notes crowd together most in the
    // fastest round that any of them reaches.
    static double MaxPitch(const Song& song) {
        double pitch = 0;
        for (const std::string& list : kPitchLists) {
            for (const auto& p : song.record.at(list)) {
                pitch = std::max(pitch, p.get<double>());
            }
        }
        return pitch;
    }
    // Bars in one round, from the base clip's length and the tempo.
    static int Bars(const Song& song) {
        // At 120 bpm a bar of four beats lasts 240 / 120 = 2 s, so a 16 s clip holds 8 bars.
        // Rounding keeps a clip of 15.999 s at 8, where cutting off would give 7. A missing clip
        // has length 0 and gives 0 bars.
        const double barSeconds = 4 * 60 / song.record.at("bpm").get<double>();
        return static_cast<int>(std::lround(BaseSeconds(song) / barSeconds));
    }

private:
    static std::vector<Song>* songs_;
};

std::vector<Song>* Songs::songs_ = nullptr;

// Turns an entry of difficultyOrder into the key that holds its lane sequences. The match is
// exact, letter for letter, and an unknown entry gives an empty string that the caller has to
// reject before using it as a key.
std::string SectionKey(const std::string& section) {
    static const std::map<std::string, std::string> kKeys = {
        {"Start", "startSequences"},     {"sectionOne", "section1"},      {"sectionTwo", "section2"},
        {"sectionThree", "section3"},    {"sectionFour", "section4"},     {"sectionFive", "section5"},
        {"sectionSix", "section6"},      {"sectionSeven", "section7"},    {"sectionEight", "section8"},
        {"sectionNine", "section9"},     {"sectionTen", "section10"},     {"sectionEleven", "section11"},
        {"sectionTweleve", "section12"}, {"sectionThirteen", "section13"}};
    const auto found = kKeys.find(section);
    return found == kKeys.end() ? "" : found->second;
}

// Gives a lane as a signed distance from the centre, so that subtracting two offsets yields the
// direction and size of a move: LL to R is 1 - (-2) = 3. The 99 for an unknown lane lies outside
// -2 to 2 and must be ruled out before subtracting.
int LaneOffset(const std::string& lane) {
    static const std::map<std::string, int> kLanes = {{"LL", -2}, {"L", -1}, {"C", 0}, {"R", 1}, {"RR", 2}};
    const auto found = kLanes.find(lane);
    return found == kLanes.end() ? 99 : found->second;
}

}  // namespace

TEST_F(Songs, EveryRecordIsListedOnceAndNamedAfterItsFile) {
    EXPECT_GE(songs().size(), 8u);
    std::set<std::string> listed;
    for (const Song& song : songs()) {
        EXPECT_TRUE(listed.insert(song.file).second) << song.file << " is listed twice";
        EXPECT_EQ("songs/" + song.record.at("assetName").get<std::string>() + ".json", song.file);
    }
    // Checks the other direction: a record on disk that GameData.tracks leaves out is never
    // loaded, so the loop above cannot notice it.
    for (const auto& entry : std::filesystem::directory_iterator(SourceContent() / "songs")) {
        if (entry.path().extension() == ".json") {
            EXPECT_TRUE(listed.contains("songs/" + entry.path().filename().string()))
                << entry.path() << " is not in GameData.tracks";
        }
    }
}

TEST_F(Songs, RecordsHoldEveryFieldTheGameReads) {
    for (const Song& song : songs()) {
        SCOPED_TRACE(song.file);
        const json& r = song.record;
        EXPECT_FALSE(r.at("songName").get<std::string>().empty());
        EXPECT_GT(r.at("price").get<int>(), 0);
        EXPECT_GT(r.at("bpm").get<double>(), 40);
        EXPECT_GE(r.at("noteData").size(), 3u);
        EXPECT_EQ(r.at("noteData").size(), r.at("noteTracks").size());
        EXPECT_EQ(song.tracks.size(), r.at("noteData").size());
        EXPECT_GE(r.at("stems").size(), 2u);
        EXPECT_LE(r.at("stems").size(), 4u);
        for (const auto& stem : r.at("stems")) {
            for (const std::string& energy : kEnergies) {
                EXPECT_GE(stem.at(energy).get<double>(), 0) << energy;
            }
        }
        EXPECT_FALSE(r.at("difficultyIncreaseBars").empty());
        // Bars count from 1. If the base clip is missing, Bars gives 0 and every entry fails the
        // upper limit too.
        for (const auto& bar : r.at("difficultyIncreaseBars")) {
            EXPECT_GE(bar.get<int>(), 1);
            EXPECT_LE(bar.get<int>(), Bars(song)) << "a bar past the end of the round never counts";
        }
        for (const std::string& score : kFiveStarScores) {
            EXPECT_GT(r.at(score).get<int>(), 0) << score;
        }
        for (const std::string& list : kPitchLists) {
            EXPECT_FALSE(r.at(list).empty()) << list;
        }
    }
}

TEST_F(Songs, TheThreeStartingSongsCostLeastAndLaterOnesMore) {
    ASSERT_GE(songs().size(), 4u);
    int startingMax = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        startingMax = std::max(startingMax, songs()[i].record.at("price").get<int>());
    }
    // Starting from the dearest of the first three lets one loop check both rules. With a starting
    // maximum of 300, later prices of 400, 400, 500 pass, since neighbours may be equal, but 300
    // fails as the first of them.
    int previous = startingMax;
    for (std::size_t i = 3; i < songs().size(); ++i) {
        const int price = songs()[i].record.at("price").get<int>();
        EXPECT_GT(price, startingMax) << songs()[i].file;
        EXPECT_GE(price, previous) << songs()[i].file << ": prices rise down the songs page";
        previous = price;
    }
}

TEST_F(Songs, PitchListsShareOneLengthAndRiseRoundByRound) {
    for (const Song& song : songs()) {
        SCOPED_TRACE(song.file);
        const json& r = song.record;
        const std::size_t rounds = r.at("pitchList").size();
        EXPECT_GE(rounds, 3u);
        EXPECT_LE(rounds, 7u);
        // A fatal check, because the loop below indexes all four lists with one counter and must
        // not run past a shorter one.
        for (const std::string& list : kPitchLists) {
            ASSERT_EQ(r.at(list).size(), rounds) << list;
        }
        for (std::size_t i = 0; i < rounds; ++i) {
            const double easy = r.at("pitchListEasy")[i];
            const double normal = r.at("pitchList")[i];
            const double hard = r.at("pitchListHard")[i];
            const double comedy = r.at("pitchListComedy")[i];
            EXPECT_LE(easy, normal) << "round " << i << ": Easy is gentler";
            EXPECT_GE(hard, normal) << "round " << i << ": Hard is steeper";
            EXPECT_GT(comedy, 0.5) << "round " << i;
            EXPECT_LE(comedy, 2.5) << "round " << i;
            // Easy may repeat a pitch from one round to the next, while normal and hard must rise
            // each time. Comedy is left out here because it may fall between rounds.
            if (i > 0) {
                EXPECT_GE(easy, double(r.at("pitchListEasy")[i - 1])) << "round " << i;
                EXPECT_GT(normal, double(r.at("pitchList")[i - 1])) << "round " << i;
                EXPECT_GT(hard, double(r.at("pitchListHard")[i - 1])) << "round " << i;
            }
        }
        // Comedy only has to end higher than it began, so 1.0, 1.6, 0.8, 1.4 passes.
        EXPECT_GT(double(r.at("pitchListComedy").back()), double(r.at("pitchListComedy").front()));
    }
}

TEST_F(Songs, NotesLeaveSilenceAtBothEndsOfTheRoundAndTheTuneEndsTheSong) {
    for (const Song& song : songs()) {
        SCOPED_TRACE(song.file);
        const double round = BaseSeconds(song);
        ASSERT_GT(round, 0) << "the base clip is not rendered";
        const double tuneEnd = song.tracks.at(0).back().time;
        // With the limits used here the first note must come after 1.5 + 0.3 = 1.8 s, and in a 16
        // s round the last one must come before 15.7 s.
        for (std::size_t t = 0; t < song.tracks.size(); ++t) {
            const std::vector<Note>& notes = song.tracks[t];
            ASSERT_FALSE(notes.empty()) << "track " << t;
            // Earlier notes never fall inside a scheduling window and would block their track.
            EXPECT_GT(notes.front().time, kLookAhead + kLatencyMargin) << "track " << t;
            // A later landing would be overtaken by the loop.
            EXPECT_LT(notes.back().time + kLatencyMargin, round) << "track " << t;
            // Track 0 is the tune itself and would fail a strict comparison with its own end.
            if (t > 0) {
                // So the main track holds the song's last note and no coin falls after the song ends.
                EXPECT_LT(notes.back().time, tuneEnd) << "track " << t << " ends after the tune";
            }
        }
    }
}

TEST_F(Songs, NotesOfATrackLieMoreThanAFrameApartAtTheHighestPitch) {
    for (const Song& song : songs()) {
        SCOPED_TRACE(song.file);
        // A round at pitch p passes p seconds of song time per real second, so one frame covers p
        // / 60 s of it. At pitch 2 the notes must lie more than 0.033 s apart.
        const double minimum = kFrameSeconds * MaxPitch(song);
        for (std::size_t t = 0; t < song.tracks.size(); ++t) {
            const std::vector<Note>& notes = song.tracks[t];
            // The minimum is positive, so this also fails for notes that are out of time order or
            // share one time.
            for (std::size_t i = 1; i < notes.size(); ++i) {
                EXPECT_GT(notes[i].time - notes[i - 1].time, minimum) << "track " << t << " note " << i;
            }
            for (const Note& note : notes) {
                EXPECT_GE(note.key, 0) << "track " << t << " names '" << note.name << "'";
            }
        }
    }
}

TEST_F(Songs, RenderedClipsAreWholeRoundsAndBelowFullScale) {
    for (const Song& song : songs()) {
        SCOPED_TRACE(song.file);
        const json& r = song.record;
        const ClipInfo base = ReadClip(BuiltContent() / r.at("baseTrack").get<std::string>());
        ASSERT_TRUE(base.exists);
        EXPECT_EQ(base.sampleRate, 48000) << "the rate of the game's mixer";
        // Bars comes from this same clip length, so the check measures the distance to the nearest
        // whole bar and not to a set number of bars. At 48000 Hz the tolerance of 0.002 s is 96
        // frames, enough for one 64-frame block but not for two.
        const double barSeconds = 4 * 60 / r.at("bpm").get<double>();
        // Whole bars, give or take the renderer's rounding to 64-frame blocks.
        EXPECT_NEAR(base.Seconds(), Bars(song) * barSeconds, 0.002);
        std::vector<std::string> roundClips;
        for (const auto& clip : r.at("noteTracks")) {
            roundClips.push_back(clip);
        }
        for (const auto& stem : r.at("stems")) {
            roundClips.push_back(stem.at("clip"));
        }
        // Compared in frames and without tolerance, since even a small difference in length would
        // add up with each loop.
        for (const std::string& path : roundClips) {
            const ClipInfo clip = ReadClip(BuiltContent() / path);
            ASSERT_TRUE(clip.exists) << path;
            EXPECT_EQ(clip.frames, base.frames) << path << " must stay in step with the base loop";
            EXPECT_LT(clip.peak, 0.99f) << path;
        }
        EXPECT_LT(base.peak, 0.99f);
        const ClipInfo menu = ReadClip(BuiltContent() / r.at("menuLoop").get<std::string>());
        const ClipInfo menuBackground = ReadClip(BuiltContent() / r.at("menuBGLoop").get<std::string>());
        ASSERT_TRUE(menu.exists);
        ASSERT_TRUE(menuBackground.exists);
        // The menu pair only has to match each other; its length is not tied to the round.
        EXPECT_EQ(menu.frames, menuBackground.frames) << "the menu layers loop together";
        EXPECT_GT(menu.Seconds(), 4.0);
        EXPECT_LT(menu.peak, 0.99f);
        EXPECT_LT(menuBackground.peak, 0.99f);
    }
}

TEST_F(Songs, StemsJoinAsTheEnergyGrowsUnderEveryEnergyTrack) {
    for (const Song& song : songs()) {
        SCOPED_TRACE(song.file);
        const json& r = song.record;
        int steps = 0;  // energy steps inside one round, besides the one of each new round
        for (const auto& bar : r.at("difficultyIncreaseBars")) {
            // An increase past the end of the round is never reached, so it adds no energy.
            steps += bar.get<int>() <= Bars(song) ? 1 : 0;
        }
        // Energy at the start of the last round, summed the way the game sums it.
        float lastRound = 0;
        // Each completed round adds its inner steps and one more for the new round. With 5 rounds
        // and 2 steps that is 4 * 3 = 12 additions, about 1.2. Adding 0.1f repeatedly, instead of
        // multiplying, keeps the same rounding error as the game.
        for (int i = 0; i < (Rounds(song) - 1) * (steps + 1); ++i) {
            lastRound += 0.1f;
        }
        std::set<std::vector<double>> distinctSets;
        for (int track = 0; track < 6; ++track) {
            // The base track takes part in the count of what plays from the start, but the loop
            // below begins at 1 and checks the stems alone. Its 0.1 under energy track 0 means
            // that something always joins later there.
            std::vector<double> thresholds = {track == 0 ? 0.1 : 0.0};  // the base track
            for (const auto& stem : r.at("stems")) {
                thresholds.push_back(stem.at(kEnergies[static_cast<std::size_t>(track)]).get<double>());
            }
            int fromTheStart = 0;
            for (std::size_t i = 1; i < thresholds.size(); ++i) {
                const double t = thresholds[i];
                EXPECT_LT(t, lastRound) << "energy track " << track << ": stem " << i - 1
                                        << " would not be heard by the last round";
                // 0.1 steps summed in single precision miss exact multiples of 0.1.
                const double tenths = t * 10;
                // A threshold must stay well between two steps, or rounding would decide which
                // step brings the stem in. 0.25 gives 2.5 tenths, 0.5 from the nearest step, and
                // passes; 0.3 lies on a step and fails. Zero is exempt because it plays from the
                // start.
                EXPECT_TRUE(t == 0 || std::abs(tenths - std::round(tenths)) > 0.2)
                    << "energy track " << track << ": threshold " << t << " sits on a step";
            }
            for (double t : thresholds) {
                fromTheStart += t <= 0 ? 1 : 0;
            }
            EXPECT_LT(fromTheStart, static_cast<int>(thresholds.size()))
                << "energy track " << track << ": nothing joins later, the music cannot grow";
            // The set keeps equal threshold lists once, so its size is the number of energy tracks
            // that really differ.
            distinctSets.insert(thresholds);
        }
        EXPECT_GE(distinctSets.size(), 4u) << "the six energy tracks should differ";
    }
}

TEST_F(Songs, FiveStarScoresAreWithinAVeryGoodPlayersReach) {
    for (const Song& song : songs()) {
        SCOPED_TRACE(song.file);
        const int rounds = Rounds(song);
        // The tune falls in every round, so its notes count once per round: 40 notes over 5 rounds
        // make 200.
        const auto melody = static_cast<int>(song.tracks[0].size()) * rounds;
        int coins = 0;
        // Coin track 1 misses the first round, track 2 the first two, and so on. Over 5 rounds, 10
        // notes in each of these two tracks give 10 * 4 + 10 * 3 = 70 coins. The max keeps a track
        // that never starts from subtracting.
        for (std::size_t t = 1; t < song.tracks.size(); ++t) {
            // Coin track t drops from round t on.
            coins += static_cast<int>(song.tracks[t].size()) * std::max(0, rounds - static_cast<int>(t));
        }
        for (const std::string& score : kFiveStarScores) {
            const int five = song.record.at(score).get<int>();
            // With 200 tune notes and 70 coins, a five-star score has to lie between 100 and 270.
            EXPECT_LE(five, melody + coins) << score << ": more than catching everything once";
            EXPECT_GE(five, melody / 2) << score << ": too easy";
        }
    }
}

TEST_F(Songs, LaneSequencesCoverTheTuneAndFollowItsDirection) {
    for (const Song& song : songs()) {
        SCOPED_TRACE(song.sequenceFile);
        const json& s = song.sequence;
        EXPECT_EQ(s.at("assetName"), song.record.at("sequence"));
        const std::vector<Note>& tune = song.tracks.at(0);
        ASSERT_FALSE(s.at("difficultyOrder").empty());
        // Index in the tune of the section's first note. It moves on only after all sequences of a
        // section are checked, because they are alternatives for the same stretch of notes.
        std::size_t position = 0;
        for (const auto& entry : s.at("difficultyOrder")) {
            const std::string section = entry;
            const std::string key = SectionKey(section);
            ASSERT_FALSE(key.empty()) << "unknown section " << section;
            ASSERT_TRUE(s.contains(key) && !s.at(key).empty()) << section << " has no lane sequence";
            const std::size_t length = s.at(key).at(0).at("sequence").size();
            ASSERT_GT(length, 0u) << section;
            for (std::size_t q = 0; q < s.at(key).size(); ++q) {
                const auto& lanes = s.at(key)[q].at("sequence");
                // Equal lengths keep the sections on the tune's phrases round after round.
                ASSERT_EQ(lanes.size(), length) << section << " sequence " << q;
                // Must come before the loop, which reads the tune at position + j.
                ASSERT_LE(position + length, tune.size()) << "the path is longer than the tune";
                for (std::size_t j = 0; j < length; ++j) {
                    const int lane = LaneOffset(lanes[j]);
                    ASSERT_NE(lane, 99) << section << " sequence " << q << ": lane " << lanes[j];
                    // The first lane has no predecessor within its sequence, so the move from one
                    // section into the next is not checked.
                    if (j == 0) {
                        continue;
                    }
                    const Note& before = tune[position + j - 1];
                    const Note& now = tune[position + j];
                    const int interval = now.key - before.key;
                    // The previous lane passed the check against 99 in the step before, so both
                    // offsets are real lanes here.
                    const int move = lane - LaneOffset(lanes[j - 1]);
                    const std::string where = section + " sequence " + std::to_string(q) + " step " +
                                              std::to_string(j) + " (" + before.name + " to " + now.name +
                                              ")";
                    // A rising or falling tune may also stay in its lane; only a move in the
                    // opposite direction fails.
                    if (interval > 0) {
                        EXPECT_GE(move, 0) << where << ": the tune rises";
                    } else if (interval < 0) {
                        EXPECT_LE(move, 0) << where << ": the tune falls";
                    } else {
                        EXPECT_LE(std::abs(move), 1) << where << ": a repeated note stays close";
                    }
                    // Five semitones or more, such as C5 to F5 (72 to 77), must change lane.
                    // Together with the direction rules above, the move then has to follow the
                    // tune.
                    if (std::abs(interval) >= 5) {
                        EXPECT_GE(std::abs(move), 1) << where << ": a leap jumps";
                    }
                    // Three lanes or more, such as LL to R, need at least 0.4 s between the notes,
                    // in song time as authored.
                    if (std::abs(move) >= 3) {
                        EXPECT_GE(now.time - before.time, 0.4) << where << ": too far for the time between";
                    }
                }
            }
            position += length;
        }
        // The check inside the loop only stops a path that is too long; this one also catches a
        // path that ends before the tune does.
        EXPECT_EQ(position, tune.size()) << "one pass of the path must cover the tune exactly";
    }
}

TEST_F(Songs, IdentifiersAreUniquePerSongPlatformAndDifficulty) {
    // Declared outside the loops, so an identifier may not recur in another song, platform, kind
    // or difficulty. Each song adds 2 * 3 * 4 = 24 of them.
    std::set<std::string> seen;
    for (const Song& song : songs()) {
        SCOPED_TRACE(song.file);
        for (const std::string platform : {"apple", "google"}) {
            for (const std::string kind : {"leaderboard", "completeAchievement", "perfectAchievement"}) {
                for (const std::string difficulty : {"easy", "normal", "hard", "comedy"}) {
                    const std::string id = song.record.at("gameCenterData")
                                               .at(platform)
                                               .at(kind)
                                               .at(difficulty)
                                               .get<std::string>();
                    EXPECT_FALSE(id.empty()) << platform << " " << kind << " " << difficulty;
                    EXPECT_TRUE(seen.insert(id).second) << id << " is used twice";
                }
            }
        }
    }
}
