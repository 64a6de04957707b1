/*
 * Deals lane offsets from two nested queues: the sections left on the path, and the offsets left
 * in the current lane sequence. GetDropX takes from the inner queue and refills it from the outer
 * one, which starts over when it runs out. A song must be loaded before Init, since loading
 * empties both queues and Init fills them.
 */
#include "music/DropPatterns.h"

#include <string>

#include "platform/Log.h"
#include "platform/Random.h"

namespace Mellop::Core {

// Keeps a reference, so the flag must outlive this object.
DropPatterns::DropPatterns(bool& flipSequence) : flipSequence_(flipSequence) {}

void DropPatterns::PopulateFromTrackSequence(const TrackSequence& trackSequence) {
    gamePaths = {trackSequence.difficultyOrder};
    patterns.clear();
    for (int k = 0; k < DropDifficultyCount; ++k) {
        const auto section = static_cast<DropDifficulty>(k);
        std::vector<std::vector<int>>& offsets = patterns[section];
        for (const DropSequence& sequence : trackSequence.Section(section)) {
            offsets.push_back(sequence.AsIntList());
        }
    }
    // Drops what was left of the previous song, whose offsets would otherwise be dealt first.
    currentDifficultySequence.clear();
    currentDropSequence.clear();
    reported_ = false;
}

// The path comes first because the lane sequence is taken from its front section.
void DropPatterns::Init() {
    GetNewDifficultySequence();
    GetNewDropSequence();
}

void DropPatterns::GetNewDifficultySequence() {
    // Drawn even when there are no paths; the index is then not used.
    const int i = Platform::Random::Range(0, static_cast<int>(gamePaths.size()));
    currentDifficultySequence =
        gamePaths.empty() ? std::vector<DropDifficulty>{} : gamePaths[static_cast<std::size_t>(i)];
}

void DropPatterns::GetNewDropSequence() {
    if (currentDifficultySequence.empty()) {
        GetNewDifficultySequence();  // the path starts over
    }
    if (currentDifficultySequence.empty()) {
        ReportContentError("the drop-pattern path has no sections");
        // Lane 0 stands in so that GetDropX has an offset to read; the mirror flag keeps its
        // value.
        currentDropSequence = {0};
        return;
    }
    const DropDifficulty section = currentDifficultySequence.front();
    const std::vector<std::vector<int>>& list = patterns[section];
    const int j = Platform::Random::Range(0, static_cast<int>(list.size()));
    if (list.empty() || list[static_cast<std::size_t>(j)].empty()) {
        ReportContentError(list.empty() ? "a section of the path has no lane sequences"
                                        : "a lane sequence has no lanes");
        currentDropSequence = {0};
    } else {
        currentDropSequence = list[static_cast<std::size_t>(j)];
    }
    flipSequence_ = Platform::Random::Value() < 0.5f;
    // The section is used up even if its content was bad, so the walk moves on instead of meeting
    // it again at once.
    currentDifficultySequence.erase(currentDifficultySequence.begin());
}

int DropPatterns::GetDropX() {
    if (currentDropSequence.empty()) {
        GetNewDropSequence();  // only before the first Init
    }
    // Read before the refill, which replaces the whole list. With {1, -2} left, the second call
    // returns -2 and already leaves the next sequence waiting.
    const int x = currentDropSequence.front();
    currentDropSequence.erase(currentDropSequence.begin());
    if (currentDropSequence.empty()) {
        GetNewDropSequence();
    }
    return x;
}

void DropPatterns::ReportContentError(const char* what) {
    if (!reported_) {
        Platform::Log::Error(std::string("Drop patterns: ") + what + "; notes fall in the centre lane");
        reported_ = true;
    }
}

}  // namespace Mellop::Core
