/*
 * Answers the per-difficulty questions about one song and turns its note texts into parsed tracks.
 * Threshold is the base of the star ratings: GetStarRating climbs through the thresholds,
 * GetStarRatingAmount returns a single one, and GetRatingPercent uses both to place a score
 * between two stars. The overloads without a ratings list fetch it from MasterManager and forward.
 * ProcessTrackData rebuilds parsedTrack, which the rating methods do not read.
 */
#include "core/TrackData.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/MasterManager.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace Mellop::Core {
namespace {

constexpr int StarCount = 5;

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the rounding mode.
int RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    int result = static_cast<int>(floor);
    // floor rounds down for negative values too, so fraction is never negative: -2.5 gives floor
    // -3 and fraction 0.5, and the odd -3 steps up to -2. The test is != 0 rather than == 1
    // because -3 % 2 is -1 in C++.
    if (fraction > 0.5f || (fraction == 0.5f && result % 2 != 0)) {
        ++result;
    }
    return result;
}

int FiveStarScore(const TrackData& track, TrackDifficulty selected) {
    switch (selected) {
        case TrackDifficulty::Easy:
            return track.easyFiveStarScore;
        case TrackDifficulty::Normal:
            return track.normalFiveStarScore;
        case TrackDifficulty::Hard:
            return track.hardFiveStarScore;
        case TrackDifficulty::Comedy:
            return track.comedyFiveStarScore;
    }
    // Each enumerator returns above, so only a number cast into the type gets here.
    throw Platform::ArgumentOutOfRangeError("selected", static_cast<long long>(selected));
}

// Threshold of star k, 1 to 5.
int Threshold(const TrackData& track, TrackDifficulty selected, int k,
              const std::vector<float>& starRatings) {
    // Star 1 reads entry 0. A factor of 0.25 with a five-star score of 510 gives 127.5 and so 128,
    // while 506 gives 126.5 and so 126.
    const float product =
        Platform::At(starRatings, k - 1, "starRatings") * static_cast<float>(FiveStarScore(track, selected));
    return RoundHalfToEven(product);
}

const std::vector<float>& RegistryStarRatings() {
    return MasterManager::GameData().starRatings;
}

}  // namespace

std::vector<float> TrackData::GetPitchList(TrackDifficulty selected) const {
    switch (selected) {
        case TrackDifficulty::Easy:
            return pitchListEasy;
        case TrackDifficulty::Normal:
            return pitchList;
        case TrackDifficulty::Hard:
            return pitchListHard;
        case TrackDifficulty::Comedy:
            return pitchListComedy;
    }
    throw Platform::ArgumentOutOfRangeError("selected", static_cast<long long>(selected));
}

int TrackData::GetStarRating(TrackDifficulty selected, int highScore) const {
    return GetStarRating(selected, highScore, RegistryStarRatings());
}

int TrackData::GetStarRating(TrackDifficulty selected, int highScore,
                             const std::vector<float>& starRatings) const {
    // Stops at the first threshold the score misses, so the ratings are expected to rise: a lower
    // threshold further on would not be looked at. A score equal to a threshold earns its star.
    // With thresholds 100, 200, 300, 400 and 500, a score of 250 fails at k = 3 and returns 2.
    for (int k = 1; k <= StarCount; ++k) {
        if (highScore < Threshold(*this, selected, k, starRatings)) {
            return k - 1;
        }
    }
    return StarCount;
}

int TrackData::GetStarRatingAmount(TrackDifficulty selected, int rating) const {
    return GetStarRatingAmount(selected, rating, RegistryStarRatings());
}

int TrackData::GetStarRatingAmount(TrackDifficulty selected, int rating,
                                   const std::vector<float>& starRatings) const {
    FiveStarScore(*this, selected);  // a bad difficulty fails even for rating 0
    // Zero stars have no entry in starRatings, so they are answered before Threshold could look up
    // index -1. GetRatingPercent asks for this whenever the score is below the first star.
    if (rating == 0) {
        return 0;
    }
    if (rating < 0 || rating > StarCount) {
        throw Platform::ArgumentOutOfRangeError("rating", rating);
    }
    return Threshold(*this, selected, rating, starRatings);
}

float TrackData::GetRatingPercent(TrackDifficulty selected, int score, int& nextThreshold) const {
    return GetRatingPercent(selected, score, nextThreshold, RegistryStarRatings());
}

float TrackData::GetRatingPercent(TrackDifficulty selected, int score, int& nextThreshold,
                                  const std::vector<float>& starRatings) const {
    const int rating = GetStarRating(selected, score, starRatings);
    float percent = 0.0f;
    if (rating == StarCount) {
        nextThreshold = 0;
    } else {
        // a is the threshold of the star already earned and b that of the next; rating + 1 is at
        // most 5, as the five-star case was taken above. With a = 100, b = 200 and one star, a
        // score of 150 gives 0.5 and a result of 1.5.
        const int a = GetStarRatingAmount(selected, rating, starRatings);
        const int b = GetStarRatingAmount(selected, rating + 1, starRatings);
        nextThreshold = b;
        // This check and the clamp matter only for a negative score: a first threshold of 0 would
        // divide by zero, and with a positive one the fraction would fall below 0.
        if (a != b) {
            percent = std::clamp(static_cast<float>(score - a) / static_cast<float>(b - a), 0.0f, 1.0f);
        }
    }
    const float result = static_cast<float>(rating) + percent;

    std::ostringstream line;
    // The name lookup has no range check of its own; GetStarRating above has already thrown for a
    // bad difficulty.
    line << "Rating of " << assetName << " (" << TrackDifficultyNames[static_cast<std::size_t>(selected)]
         << ") for score " << score << ": thresholds";
    for (int k = 1; k <= StarCount; ++k) {
        line << ' ' << Threshold(*this, selected, k, starRatings);
    }
    line << "; stars " << rating << ", rating " << result << ", next " << nextThreshold;
    Platform::Log::Info(line.str());
    return result;
}

const std::string& TrackData::GetLeaderboardID(TrackDifficulty difficulty, bool onIos) const {
    return (onIos ? gameCenterData.apple : gameCenterData.google).leaderboard.GetDifficulty(difficulty);
}

const std::string& TrackData::GetCompletedAchievementID(TrackDifficulty difficulty, bool onIos) const {
    return (onIos ? gameCenterData.apple : gameCenterData.google)
        .completeAchievement.GetDifficulty(difficulty);
}

const std::string& TrackData::GetPerfectAchievementID(TrackDifficulty difficulty, bool onIos) const {
    return (onIos ? gameCenterData.apple : gameCenterData.google)
        .perfectAchievement.GetDifficulty(difficulty);
}

bool TrackData::ProcessTrackData(std::vector<std::string>& errors) {
    // A repeated call replaces the earlier result instead of adding to it. errors is not cleared,
    // so the caller's list keeps what it held before.
    parsedTrack.clear();
    bool allAccepted = true;
    for (std::size_t i = 0; i < noteData.size(); ++i) {
        std::string reason;
        std::optional<ParsedMidi> midi = ParsedMidi::FromJson(noteData[i], reason);
        if (midi && midi->tracks.empty()) {
            reason = "it has no first track";
            // Dropping the value sends this case through the same refusal branch as a text that
            // failed to parse.
            midi.reset();
        }
        if (!midi) {
            errors.push_back("song \"" + assetName + "\", note track " + std::to_string(i) + ": " + reason);
            allAccepted = false;
            // Keep entry i aligned with noteTracks[i]: an empty track drops nothing.
            midi = ParsedMidi{};
            midi->AddTrack();
        }
        parsedTrack.push_back(std::move(*midi));
    }
    return allAccepted;
}

}  // namespace Mellop::Core
