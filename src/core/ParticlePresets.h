#pragma once
// The particle bursts of the game as the content authors them (config/Particles.json), by the
// names the effects ask for: the catcher's sparkles and dust, the catchables' splashes, sparks and
// coin sparkle, the confetti of a new or perfect round and of the end screen's celebrations.
//
// A burst the content does not have is shown by nobody: the effect that asks for it goes without.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/ParticleEmitter.h"

namespace Mellop::Core {

class ParticlePresets {
public:
    // The catcher's: a catch on the rim, a dink off either end of the rim, the dust of a flip.
    static constexpr const char* CatchParticle = "CatchParticle";
    static constexpr const char* DinkParticle = "DinkParticle";
    static constexpr const char* JumpFlipDust = "JumpFlipDust";
    // The catchables': a landing on the floor, a dink off a flip, a caught coin.
    static constexpr const char* FloorSplash = "FloorSplash";
    static constexpr const char* DinkSpark = "DinkSpark";
    static constexpr const char* CoinSparkle = "CoinSparkle";
    // The round's: a new round, a perfect round, a perfect round of a still perfect song.
    static constexpr const char* LevelUpConfetti = "LevelUpConfetti";
    static constexpr const char* PerfectConfetti = "PerfectConfetti";
    static constexpr const char* PerfectSongConfetti = "PerfectSongConfetti";
    // The end screen's, on its canvas (canvas units): a completed song, a perfect song.
    static constexpr const char* SongCompleteConfetti = "SongCompleteConfetti";
    static constexpr const char* SongPerfectConfetti = "SongPerfectConfetti";

    // Every burst the game asks for, in the file's order; the content must have each.
    static constexpr std::array<const char*, 11> Names{
        CatchParticle,       DinkParticle,         JumpFlipDust,       FloorSplash,
        DinkSpark,           CoinSparkle,          LevelUpConfetti,    PerfectConfetti,
        PerfectSongConfetti, SongCompleteConfetti, SongPerfectConfetti};

    std::string assetName;

    // The burst of that name, or nullptr when the content has none.
    const Platform::ParticleSettings* Find(std::string_view name) const;
    // Adds a burst, or replaces the one of that name.
    void Set(const std::string& name, Platform::ParticleSettings settings);

private:
    std::map<std::string, Platform::ParticleSettings, std::less<>> presets_;
};

}  // namespace Mellop::Core
