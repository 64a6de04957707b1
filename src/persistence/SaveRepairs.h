#pragma once
// What a record read from the save file needs before the game takes it as the live one: values a
// player could never have chosen are brought into range (each logged once, as an error), and songs
// the content has gained since the save was made get a record of their own. The player's progress
// is never touched.
//
// Units: the latency in seconds, the touch sensitivity as a multiplier of the finger's movement.
#include "persistence/PlayerSaveData.h"

namespace Mellop::Core {

struct GameData;
class GameSettings;

class SaveRepairs {
public:
    // The latency compensation within +-LatencyBound.
    static void BoundLatency(Save::PlayerSaveData& save);
    // Every song of the content without a record gets a locked one with the defaults (a song added
    // after the save was made could otherwise be neither bought nor played).
    static void AddMissingSongs(Save::PlayerSaveData& save, const GameData& gameData);
    // A negative sensitivity means "not yet set": the record takes the settings' value. A chosen
    // one outside the settings page's range (0 freezes the catcher) is brought into it. Then the
    // settings take the record's value.
    static void SettleTouchMultiplier(Save::PlayerSaveData& save, GameSettings& settings);
};

}  // namespace Mellop::Core
