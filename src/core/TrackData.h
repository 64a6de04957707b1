#pragma once
// One song: its audio, notes, tempo, rounds per difficulty, drop patterns, price, star scores and
// service identifiers. The asset name is the song's identifier forever: the save file keys songs by
// it and the saved `selectedSong` holds it; `songName` is only the title shown to the player.
//
// Invariants of an authored song (checked by the content check, not here): noteTracks and
// parsedTrack have the same length, at least 2, and every ParsedMidi has a first track; the four
// pitch lists have the same length, the number of rounds.
#include <string>
#include <vector>

#include "core/ContentRef.h"
#include "core/GameCenterData.h"
#include "core/ParsedMidi.h"
#include "core/Stem.h"
#include "core/TrackDifficulty.h"
#include "core/TrackSequence.h"
#include "platform/DeviceIdentity.h"

namespace Mellop::Core {

struct TrackData {
    std::string assetName;
    std::string songName;
    int price = 1000;
    GameCenterData gameCenterData;
    // One note data text per note track (ParsedMidi::FromJson reads it).
    std::vector<std::string> noteData;
    float bpm = 135.0f;
    // Bar numbers (four beats a bar, counted from 1 within a round) at which the music grows.
    std::vector<int> difficultyIncreaseBars{8, 12};
    ClipRef baseTrack;  // one round of music
    // Index 0 is the main track (its notes drop note catchables), 1 and up are coin tracks.
    std::vector<ClipRef> noteTracks;
    std::vector<Stem> stems;
    ClipRef menuLoop;
    ClipRef menuBGLoop;
    TrackSequence sequence;
    // Playback-rate factor of each round per difficulty (1.2 plays 20 % faster and higher).
    std::vector<float> pitchListEasy;
    std::vector<float> pitchList;  // Normal; also gives the round count shown to the player
    std::vector<float> pitchListHard;
    std::vector<float> pitchListComedy;
    int easyFiveStarScore = 500;
    int normalFiveStarScore = 500;
    int hardFiveStarScore = 500;
    int comedyFiveStarScore = 500;
    // The parsed form of noteData, entry i for note track i (filled by ProcessTrackData).
    std::vector<ParsedMidi> parsedTrack;

    // A new copy of the pitch list of the given difficulty (the caller may change it freely).
    // Throws ArgumentOutOfRangeError ("selected") for a value outside the enumeration.
    std::vector<float> GetPitchList(TrackDifficulty selected) const;

    // Star ratings. The threshold of star k (1 to 5) is starRatings[k - 1] x the difficulty's
    // five-star score, multiplied in single precision and rounded to the nearest integer with halves
    // to even. The forms without `starRatings` read GameData.starRatings from the registry.
    //
    // Stars earned by a score, 0 to 5.
    int GetStarRating(TrackDifficulty selected, int highScore) const;
    int GetStarRating(TrackDifficulty selected, int highScore, const std::vector<float>& starRatings) const;
    // Score needed for `rating` stars (0 for 0 stars; rating 1 to 5 otherwise).
    int GetStarRatingAmount(TrackDifficulty selected, int rating) const;
    int GetStarRatingAmount(TrackDifficulty selected, int rating,
                            const std::vector<float>& starRatings) const;
    // Fractional star rating for the end screen, 0 to 5, and the score of the next star (0 at five).
    float GetRatingPercent(TrackDifficulty selected, int score, int& nextThreshold) const;
    float GetRatingPercent(TrackDifficulty selected, int score, int& nextThreshold,
                           const std::vector<float>& starRatings) const;

    // Identifiers of this song's leaderboard and achievements: the Apple ones on iOS, the Google
    // ones otherwise. Throw ArgumentOutOfRangeError ("trackDifficulty") for a bad difficulty.
    const std::string& GetLeaderboardID(TrackDifficulty difficulty,
                                        bool onIos = Platform::DeviceIdentity::IsIos()) const;
    const std::string& GetCompletedAchievementID(TrackDifficulty difficulty,
                                                 bool onIos = Platform::DeviceIdentity::IsIos()) const;
    const std::string& GetPerfectAchievementID(TrackDifficulty difficulty,
                                               bool onIos = Platform::DeviceIdentity::IsIos()) const;

    // Parses noteData into parsedTrack. A text that is not note data, or that has no first track,
    // is skipped with a reason naming the song and the note-track index in `errors`; the result
    // says whether every text was accepted.
    bool ProcessTrackData(std::vector<std::string>& errors);
    // Easy plays the rounds of Normal.
    void MakeEasy() { pitchListEasy = pitchList; }
};

}  // namespace Mellop::Core
