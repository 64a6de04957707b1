#include "SequenceRules.h"

#include <string>

#include "content/ContentLoader.h"

namespace Mellop::Core {

namespace {

// The key of a section's lane sequences in the record.
std::string SectionKey(DropDifficulty section) {
    return section == DropDifficulty::Start ? "startSequences"
                                            : "section" + std::to_string(static_cast<int>(section));
}

}  // namespace

void SequenceRules::Check(const TrackData& track, const SongFacts& facts, CheckContext& context) {
    if (facts.sequenceName.empty()) {
        context.Problem(facts.file, "sequence", "names no drop patterns (a TrackSequence asset name)");
        return;
    }
    const std::string file = std::string(ContentLoader::SequenceFolder) + "/" + facts.sequenceName + ".json";
    if (!context.Exists(file)) {
        return;  // the loader has said so
    }
    const TrackSequence& sequence = track.sequence;
    if (sequence.difficultyOrder.empty()) {
        context.Problem(file, "difficultyOrder", "is empty: every round walks this path of sections");
    }
    for (std::size_t i = 0; i < sequence.difficultyOrder.size(); ++i) {
        const DropDifficulty section = sequence.difficultyOrder[i];
        if (sequence.Section(section).empty()) {
            context.Problem(file, Indexed("difficultyOrder", i),
                            "names " + std::string(DropDifficultyNames[static_cast<std::size_t>(section)]) +
                                ", but " + SectionKey(section) + " has no lane sequence");
        }
    }
    for (int s = 0; s < DropDifficultyCount; ++s) {
        const auto section = static_cast<DropDifficulty>(s);
        const std::vector<DropSequence>& lanes = sequence.Section(section);
        for (std::size_t j = 0; j < lanes.size(); ++j) {
            if (lanes[j].sequence.empty()) {
                context.Problem(file, Indexed(SectionKey(section), j) + ".sequence",
                                "is empty: a lane sequence has at least one lane");
            }
        }
    }
}

}  // namespace Mellop::Core
