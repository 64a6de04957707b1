/*
 * Checks a song's record for values that would leave it unplayable, silent in places or badly
 * scored. Check handles the plain fields itself, then hands the pitch lists, stems and five-star
 * scores to helpers that work from the same SongFacts. CheckList looks across all songs for what a
 * single record cannot show: too few songs, repeated names and shared identifiers. Problems are
 * collected in the context, and a bad value does not stop the checks that follow.
 */
#include "SongRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Mellop::Core {

namespace {

// Pairs a field name for the messages with a pointer to the member, so one loop can check all four
// lists and still tell which one it is on.
struct PitchList {
    const char* field;
    const std::vector<float> TrackData::*list;
};

constexpr PitchList kPitchLists[] = {{"pitchListEasy", &TrackData::pitchListEasy},
                                     {"pitchList", &TrackData::pitchList},
                                     {"pitchListHard", &TrackData::pitchListHard},
                                     {"pitchListComedy", &TrackData::pitchListComedy}};

// Entry e names the field whose threshold Stem::GetEnergy(e) returns, so the order here must
// follow that index. A wrong order would blame the wrong field.
constexpr const char* kEnergyFields[] = {"energy", "energy1", "energy2", "energy3", "energy4", "energy5"};
// Must equal the number of names in kEnergyFields, since the loops index that array up to this
// count.
constexpr int kEnergyTracks = 6;
// One energy step of the music manager (a bar of difficultyIncreaseBars, or a new round).
constexpr float kEnergyStep = 0.1f;
// The base track waits for the first energy step under energy track 0 and plays from the start
// under the others.
constexpr float kBaseThreshold = 0.1f;

// Gives 0 for an index past the parsed tracks and for a text that gave no track, so the score sums
// need no checks of their own.
std::size_t NoteCount(const TrackData& track, std::size_t i) {
    return i < track.parsedTrack.size() && !track.parsedTrack[i].tracks.empty()
               ? track.parsedTrack[i].tracks[0].notes.size()
               : 0;
}

}  // namespace

void SongRules::Check(const TrackData& track, const SongFacts& facts, CheckContext& context) {
    const std::string& file = facts.file;
    if (track.songName.empty()) {
        context.Problem(file, "songName", "is empty: the songs page shows it");
    }
    if (track.price < 0) {
        context.Problem(file, "price", "is negative");
    }
    // The negated test also catches NaN, which would pass a plain comparison with 0.
    if (!(track.bpm > 0)) {
        context.Problem(file, "bpm", "must be above 0 (a beat lasts 60 / bpm seconds)");
    }
    if (track.noteTracks.size() < static_cast<std::size_t>(MinNoteTracks)) {
        context.Problem(file, "noteTracks",
                        "has " + std::to_string(track.noteTracks.size()) +
                            " note tracks; a song needs at least " + std::to_string(MinNoteTracks) +
                            " (the main track and coin tracks)");
    }
    // Note texts and note tracks are matched by index, so a count that differs leaves a clip
    // without notes or notes without a clip.
    if (facts.noteFiles.size() != track.noteTracks.size()) {
        context.Problem(file, "noteData",
                        "names " + std::to_string(facts.noteFiles.size()) + " note texts for " +
                            std::to_string(track.noteTracks.size()) + " note tracks; they must pair up");
    }
    for (std::size_t i = 0; i < track.noteTracks.size(); ++i) {
        if (track.noteTracks[i].empty()) {
            context.Problem(file, Indexed("noteTracks", i), "is empty: every note track has a clip");
        }
    }
    if (track.baseTrack.empty()) {
        context.Problem(file, "baseTrack", "is empty: the base track is the song's clock");
    }
    if (track.menuLoop.empty()) {
        context.Problem(file, "menuLoop", "is empty: the menus play it");
    }
    if (track.menuBGLoop.empty()) {
        context.Problem(file, "menuBGLoop", "is empty: the menus play it under the menu loop");
    }
    for (std::size_t i = 0; i < track.difficultyIncreaseBars.size(); ++i) {
        const int bar = track.difficultyIncreaseBars[i];
        // With an unknown round length (bars is 0) the upper limit is dropped and bars below 1 are
        // still reported.
        if (bar < 1 || (facts.bars > 0 && bar > facts.bars)) {
            context.Problem(file, Indexed("difficultyIncreaseBars", i),
                            "bar " + std::to_string(bar) + " is not a bar of the round (1 to " +
                                std::to_string(facts.bars) + "), so the music never grows there");
        }
    }
    CheckPitchLists(track, facts, context);
    CheckStems(track, facts, context);
    CheckFiveStarScores(track, facts, context);

    // Walks three kinds by four difficulties, so each platform has twelve identifiers to fill and
    // each empty one is reported under its own field path.
    const auto identifiers = [&](const char* platformName, const GameCenterPlatform& platform) {
        const std::pair<const char*, const GameCenterStrings*> kinds[] = {
            {"leaderboard", &platform.leaderboard},
            {"completeAchievement", &platform.completeAchievement},
            {"perfectAchievement", &platform.perfectAchievement}};
        for (const auto& [kind, strings] : kinds) {
            const std::pair<const char*, const std::string*> difficulties[] = {{"easy", &strings->easy},
                                                                               {"normal", &strings->normal},
                                                                               {"hard", &strings->hard},
                                                                               {"comedy", &strings->comedy}};
            for (const auto& [difficulty, id] : difficulties) {
                if (id->empty()) {
                    context.Problem(
                        file, std::string("gameCenterData.") + platformName + "." + kind + "." + difficulty,
                        "is empty: scores and achievements are posted to it");
                }
            }
        }
    };
    identifiers("apple", track.gameCenterData.apple);
    identifiers("google", track.gameCenterData.google);
}

void SongRules::CheckPitchLists(const TrackData& track, const SongFacts& facts, CheckContext& context) {
    const std::size_t rounds = track.pitchList.size();
    if (rounds < static_cast<std::size_t>(MinRounds) || rounds > static_cast<std::size_t>(MaxRounds)) {
        context.Problem(facts.file, "pitchList",
                        "has " + std::to_string(rounds) + " rounds; a song has " + std::to_string(MinRounds) +
                            " to " + std::to_string(MaxRounds));
    }
    for (const PitchList& entry : kPitchLists) {
        const std::vector<float>& list = track.*entry.list;
        // pitchList is compared with itself here and passes. A list of another length is reported
        // once and its entries are not looked at, because they do not line up with the rounds.
        if (list.size() != rounds) {
            context.Problem(facts.file, entry.field,
                            "has " + std::to_string(list.size()) + " entries, pitchList has " +
                                std::to_string(rounds) +
                                ": the four lists have one length, the rounds of the song");
            continue;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            // At most one problem is reported for an entry, and a pitch that is not above 0 goes
            // first. Of the rest, 1.0 followed by 1.0 is accepted in the easy and hard lists but
            // not in pitchList, which must rise each round. The comedy list may repeat or fall.
            if (!(list[i] > 0)) {
                context.Problem(facts.file, Indexed(entry.field, i),
                                "pitch " + Number(list[i]) + " must be above 0 (it is the playback rate)");
            } else if (i > 0 && list[i] < list[i - 1] && entry.list != &TrackData::pitchListComedy) {
                context.Problem(facts.file, Indexed(entry.field, i),
                                "pitch " + Number(list[i]) + " falls below the round before (" +
                                    Number(list[i - 1]) + "); rounds get faster");
            } else if (i > 0 && list[i] == list[i - 1] && entry.list == &TrackData::pitchList) {
                context.Problem(facts.file, Indexed(entry.field, i),
                                "pitch " + Number(list[i]) + " does not rise from the round before");
            }
        }
    }
}

void SongRules::CheckStems(const TrackData& track, const SongFacts& facts, CheckContext& context) {
    const std::size_t count = track.stems.size();
    if (count < static_cast<std::size_t>(MinStems) || count > static_cast<std::size_t>(MaxStems)) {
        context.Problem(facts.file, "stems",
                        "has " + std::to_string(count) + " stems; a song has " + std::to_string(MinStems) +
                            " to " + std::to_string(MaxStems) + " layers that join as the music grows");
    }
    // The energy at the start of the last round, summed the way the music manager sums it: one
    // step per energy bar inside each round and one at each new round.
    int steps = 1;
    for (const int bar : track.difficultyIncreaseBars) {
        // Bars outside the round add no step, as the music never reaches them. With an unknown
        // round length every bar from 1 up is counted.
        steps += bar >= 1 && (facts.bars == 0 || bar <= facts.bars) ? 1 : 0;
    }
    float lastRound = 0;
    // With three valid energy bars, steps is 4, and a song of four rounds starts its last one
    // after (4 - 1) * 4 = 12 steps, about 1.2. The sum is built by repeated addition because 12 *
    // 0.1f can round differently from the running total it stands for. With no rounds the loop
    // does not run.
    for (int i = 0; i < (facts.rounds - 1) * steps; ++i) {
        lastRound += kEnergyStep;
    }
    for (std::size_t s = 0; s < count; ++s) {
        const Stem& stem = track.stems[s];
        const std::string where = Indexed("stems", s);
        if (stem.clip.empty()) {
            context.Problem(facts.file, where + ".clip", "is empty");
        }
        for (int e = 0; e < kEnergyTracks; ++e) {
            const float threshold = stem.GetEnergy(e);
            const std::string field = where + "." + kEnergyFields[e];
            // The threshold counted in energy steps; its distance from a whole number shows how
            // near it lies to a step. 0.3 gives about 3 and is rejected, 0.304 gives 3.04 and is
            // still too near, 0.25 gives 2.5 and passes.
            const float tenths = threshold / kEnergyStep;
            // The first test that matches is the one reported. A threshold of 0 passes all three:
            // such a stem plays from the start.
            if (threshold < 0) {
                context.Problem(facts.file, field, "threshold " + Number(threshold) + " is negative");
            } else if (threshold > 0 && std::abs(tenths - std::round(tenths)) < 0.05f) {
                context.Problem(facts.file, field,
                                "threshold " + Number(threshold) +
                                    " sits on an energy step: steps of 0.1 summed in single precision may "
                                    "stop just short of it; put it between two steps");
            } else if (facts.rounds > 0 && threshold > lastRound) {
                context.Problem(facts.file, field,
                                "threshold " + Number(threshold) +
                                    " is above the energy of the last round (" + Number(lastRound) +
                                    "), so the stem is never heard");
            }
        }
    }
    for (int e = 0; e < kEnergyTracks; ++e) {
        // Energy track 0 grows through the base track, which waits for its first step. Under the
        // other energy tracks at least one stem needs a threshold above 0.
        bool grows = e == 0 && kBaseThreshold > 0;
        for (const Stem& stem : track.stems) {
            grows = grows || stem.GetEnergy(e) > 0;
        }
        if (!grows) {
            context.Problem(facts.file, "stems",
                            std::string("under energy track ") + std::to_string(e) + " (" + kEnergyFields[e] +
                                ") every layer plays from the start: the music cannot grow");
        }
    }
}

// Holds each five-star score between half the main track's notes and all notes and coins together.
// With 100 main notes, 20 coins on track 1 and 4 rounds, the melody is 400 and the coins 20 * 3 =
// 60, so scores from 200 to 460 pass.
void SongRules::CheckFiveStarScores(const TrackData& track, const SongFacts& facts, CheckContext& context) {
    // What a song drops: the main track every round, coin track t from round t on. A catch scores
    // a point; bounces and perfect rounds pay extra on top.
    const int rounds = facts.rounds;
    const int melody = static_cast<int>(NoteCount(track, 0)) * rounds;
    int coins = 0;
    for (std::size_t t = 1; t < track.noteTracks.size(); ++t) {
        // The floor of 0 keeps a coin track that never comes into play from taking points off the
        // total.
        coins += static_cast<int>(NoteCount(track, t)) * std::max(0, rounds - static_cast<int>(t));
    }
    const std::pair<const char*, int> scores[] = {{"easyFiveStarScore", track.easyFiveStarScore},
                                                  {"normalFiveStarScore", track.normalFiveStarScore},
                                                  {"hardFiveStarScore", track.hardFiveStarScore},
                                                  {"comedyFiveStarScore", track.comedyFiveStarScore}};
    for (const auto& [field, score] : scores) {
        if (score <= 0) {
            context.Problem(facts.file, field, "must be above 0");
        } else if (melody > 0 && score > melody + coins) {
            context.Problem(facts.file, field,
                            std::to_string(score) + " is more than catching every note and coin once (" +
                                std::to_string(melody + coins) + ")");
        } else if (score < melody / 2) {
            context.Problem(facts.file, field,
                            std::to_string(score) + " is less than half the notes of the main track (" +
                                std::to_string(melody) + "): five stars would come too easily");
        }
    }
}

// Runs over the whole list of loaded songs, unlike Check, which sees one song at a time. The count
// and the repeated names are reported against the game data file, a shared identifier against the
// later song that uses it.
void SongRules::CheckList(const std::vector<TrackData>& tracks, const std::string& gameDataFile,
                          CheckContext& context) {
    if (tracks.size() < static_cast<std::size_t>(MinSongs)) {
        context.Problem(gameDataFile, "tracks",
                        "holds " + std::to_string(tracks.size()) +
                            " readable songs; a new save picks one of the first " + std::to_string(MinSongs));
    }
    std::set<std::string> seen;
    for (const TrackData& track : tracks) {
        // The insert fails for a name already in the set, so the first listing passes and each
        // further one is reported.
        if (!seen.insert(track.assetName).second) {
            context.Problem(gameDataFile, "tracks",
                            "\"" + track.assetName + "\" is listed twice (saves find songs by name)");
        }
    }
    // Maps each identifier to the file that used it first. One map serves both platforms and all
    // kinds and difficulties, so an identifier repeated within a single song, or used for both
    // apple and google, is reported as well.
    std::map<std::string, std::string> owners;
    for (const TrackData& track : tracks) {
        const std::string file = std::string("songs/") + track.assetName + ".json";
        for (const auto* platform : {&track.gameCenterData.apple, &track.gameCenterData.google}) {
            for (const auto* strings :
                 {&platform->leaderboard, &platform->completeAchievement, &platform->perfectAchievement}) {
                for (const std::string* id :
                     {&strings->easy, &strings->normal, &strings->hard, &strings->comedy}) {
                    // Empty identifiers are reported field by field in Check; left in, they would
                    // also count as duplicates of each other.
                    if (id->empty()) {
                        continue;
                    }
                    // emplace keeps the existing entry when the identifier is known, so a third
                    // use is still reported against the first owner.
                    const auto [owner, added] = owners.emplace(*id, file);
                    if (!added) {
                        context.Problem(file, "gameCenterData",
                                        "identifier \"" + *id + "\" is also used by " + owner->second);
                    }
                }
            }
        }
    }
}

}  // namespace Mellop::Core
