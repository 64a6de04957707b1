#pragma once
// What every rule of the content check works with: the content root, the problems found so far,
// the measured clips and the figures of the game's rules that the content must respect.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "ClipMeter.h"
#include "content/ContentProblems.h"

namespace Mellop::Core {

struct CheckContext {
    CheckContext(std::filesystem::path contentRoot, ContentProblems& found, ClipMeter& meter)
        : root(std::move(contentRoot)), problems(found), clips(meter) {}

    std::filesystem::path root;
    ContentProblems& problems;
    ClipMeter& clips;
    // The longest look-ahead of any difficulty, seconds of song time (GameSettings).
    double longestLookAhead = 1.5;
    // Clips already judged, so that a clip several records name is reported once.
    std::set<std::string> judgedClips;

    // Room for the player's latency setting either way, seconds of song time: a note must lie this
    // much beyond the look-ahead after the start of a round, and land this much before its end.
    static constexpr double LatencyMargin = 0.3;
    // One frame at the game's target frame rate, seconds.
    static constexpr double FrameSeconds = 1.0 / 60;
    // Below full scale, with room for the encoder's overshoot.
    static constexpr float FullScale = 0.99f;

    void Problem(const std::string& file, const std::string& field, const std::string& message) {
        problems.Add(file, field, message);
    }
    bool Exists(const std::string& relative) const {
        return !relative.empty() && std::filesystem::is_regular_file(root / relative);
    }
};

// Numbers in messages: "%.3f s", "%.3g".
inline std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

inline std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

inline std::string Decibels(float level) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dBFS", level > 0 ? 20 * std::log10(level) : -200.0);
    return text;
}

inline std::string Indexed(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

}  // namespace Mellop::Core
