#include "SequenceRules.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/ContentLoader.h"

namespace Mellop::Core {

namespace {

// The key of a section's lane sequences in the record.
std::string SectionKey(DropDifficulty section) {
    return section == DropDifficulty::Start ? "startSequences"
                                            : "section" + std::to_string(static_cast<int>(section));
}

std::string LaneName(int offset) {
    return std::string(DropLocationNames[static_cast<std::size_t>(offset + 2)]);
}

// Two lanes in play can be on opposite edges: under one mirror flag when they are opposite
// already, under two independent flags when both are edges.
bool CanFallEdgeToEdge(int a, int b, bool sameFlag) {
    return std::abs(a) == 2 && std::abs(b) == 2 && (!sameFlag || a == -b);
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
    CheckEdgeToEdge(track, facts, file, context);
}

void SequenceRules::CheckEdgeToEdge(const TrackData& track, const SongFacts& facts, const std::string& file,
                                    CheckContext& context) {
    if (track.parsedTrack.empty() || track.parsedTrack[0].tracks.empty()) {
        return;  // the note rules say why
    }
    const std::vector<ParsedMidiNote>& tune = track.parsedTrack[0].tracks[0].notes;
    const std::vector<DropDifficulty>& path = track.sequence.difficultyOrder;
    // Where each entry of the path starts in the tune, and its sequences as lane offsets. The
    // rule needs one pass of the path to cover the tune, each section's sequences equally long.
    std::vector<std::size_t> starts;
    std::vector<std::vector<std::vector<int>>> lanes;
    std::size_t position = 0;
    for (const DropDifficulty section : path) {
        std::vector<std::vector<int>>& options = lanes.emplace_back();
        for (const DropSequence& sequence : track.sequence.Section(section)) {
            options.push_back(sequence.AsIntList());
            if (options.back().empty() || options.back().size() != options.front().size()) {
                return;
            }
        }
        if (options.empty()) {
            return;
        }
        starts.push_back(position);
        position += options.front().size();
    }
    if (path.empty() || position != tune.size()) {
        return;
    }
    const auto gap = [&](std::size_t note) {
        // From note `note` to the one after it; round the end of the tune into the next round.
        if (note + 1 < tune.size()) {
            return static_cast<double>(tune[note + 1].time) - tune[note].time;
        }
        return facts.roundSeconds > 0 ? facts.roundSeconds - tune[note].time + tune.front().time
                                      : EdgeToEdgeSeconds;
    };
    std::set<std::string> reported;  // a section the path names twice is reported once
    const auto report = [&](DropDifficulty section, std::size_t q, const std::string& message) {
        const std::string field = Indexed(SectionKey(section), q) + ".sequence";
        if (reported.insert(field + message).second) {
            context.Problem(file, field, message + "; edge to edge needs " + Seconds(EdgeToEdgeSeconds));
        }
    };
    for (std::size_t k = 0; k < path.size(); ++k) {
        const std::size_t next = (k + 1) % path.size();
        const std::size_t length = lanes[k].front().size();
        for (std::size_t q = 0; q < lanes[k].size(); ++q) {
            const std::vector<int>& a = lanes[k][q];
            for (std::size_t j = 1; j < length; ++j) {
                const double seconds = gap(starts[k] + j - 1);
                // The last lane takes the next sequence's flag.
                if (seconds < EdgeToEdgeSeconds && CanFallEdgeToEdge(a[j - 1], a[j], j + 1 < length)) {
                    report(path[k], q,
                           "lanes " + LaneName(a[j - 1]) + " and " + LaneName(a[j]) + " (" +
                               std::to_string(j) + " and " + std::to_string(j + 1) +
                               ") can fall on opposite edges " + Seconds(seconds) + " apart" +
                               (j + 1 < length ? "" : ", the last one mirrored by the next sequence"));
                }
            }
            const double seconds = gap(starts[k] + length - 1);
            if (seconds >= EdgeToEdgeSeconds) {
                continue;
            }
            for (std::size_t r = 0; r < lanes[next].size(); ++r) {
                const std::vector<int>& b = lanes[next][r];
                // The first lane of a one-lane sequence takes the flag of the one after it.
                if (CanFallEdgeToEdge(a.back(), b.front(), b.size() > 1)) {
                    report(path[k], q,
                           "its last lane " + LaneName(a.back()) + " and the first of " +
                               Indexed(SectionKey(path[next]), r) + ", " + LaneName(b.front()) +
                               ", can fall on opposite edges " + Seconds(seconds) + " apart");
                }
            }
        }
    }
}

}  // namespace Mellop::Core
