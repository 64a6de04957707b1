#pragma once
// The outside services: the game services facade (CloudServices) over the local leaderboards and
// achievements file in the data directory, seeded with the rivals of every song's boards, and the
// remote configuration: authored in config/GameConfig.json with the host of its file, fetched from
// the options' address instead when one is given (none at all: no fetch). It is the
// round rules' and the playfield's Achievements, so it comes before the playfield.
#include "app/Gameplay.h"
#include "app/GameplayOptions.h"

namespace Mellop::Core {

class ServicesAssembly {
public:
    static constexpr const char* ObjectName = "Services";

    // Needs the round rules, the music and the progression store's read side.
    static void Build(Gameplay& g, const GameplayOptions& options);
};

}  // namespace Mellop::Core
