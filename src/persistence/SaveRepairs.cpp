/*
 * Changes a save record in place so that it fits the game's limits and content. SaveSystem applies
 * the latency and song repairs to each record it loads; the touch sensitivity is settled later,
 * for new saves too, since that step also needs the settings.
 */
#include "persistence/SaveRepairs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "core/GameSettings.h"
#include "core/LatencyBound.h"
#include "core/TouchSensitivity.h"
#include "platform/Log.h"

namespace Mellop::Core {

using Platform::Log;

void SaveRepairs::BoundLatency(Save::PlayerSaveData& save) {
    const float saved = save.latencyCompensation;
    const float bounded = std::clamp(saved, -LatencyBound, LatencyBound);
    if (bounded != saved) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "Saved latency compensation %.3f s is outside -%.1f to %.1f s; using %.1f s", saved,
                      LatencyBound, LatencyBound, bounded);
        Log::Error(line);
        save.latencyCompensation = bounded;
    }
}

void SaveRepairs::AddMissingSongs(Save::PlayerSaveData& save, const GameData& gameData) {
    if (!save.songSaveData) {
        save.songSaveData.emplace();
    }
    auto& songs = *save.songSaveData;
    for (const TrackData& track : gameData.tracks) {
        // Records match by asset name, checked against the growing list, so a second run adds
        // nothing. Records of songs that the content lacks stay.
        const bool known = std::any_of(songs.begin(), songs.end(), [&](const Save::SongSaveData& entry) {
            return entry.name == track.assetName;
        });
        if (!known) {
            Log::Info("The save has no record of " + track.assetName + "; it is added, locked");
            songs.emplace_back(track);
        }
    }
}

void SaveRepairs::SettleTouchMultiplier(Save::PlayerSaveData& save, GameSettings& settings) {
    if (save.touchMultiplier < 0.0f) {
        save.touchMultiplier = settings.touchMultiplier;
        return;
    }
    const float chosen = save.touchMultiplier;
    // Clamping cannot repair NaN, so a value that is not finite takes the settings' one. NaN gets
    // past the negative check above because every ordered comparison with it is false.
    const float held = std::isfinite(chosen)
                           ? std::clamp(chosen, TouchSensitivity::Min, TouchSensitivity::Max)
                           : settings.touchMultiplier;
    // Also true for NaN, which is unequal to everything, so it is replaced here as well.
    if (held != chosen) {
        Log::Error("Saved touch sensitivity " + std::to_string(chosen) + " is outside " +
                   std::to_string(TouchSensitivity::Min) + " to " + std::to_string(TouchSensitivity::Max) +
                   "; using " + std::to_string(held));
        save.touchMultiplier = held;
    }
    settings.touchMultiplier = save.touchMultiplier;
}

}  // namespace Mellop::Core
