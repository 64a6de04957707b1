#pragma once
// A practice run: one round of the current song played over and over, slower if the player wants,
// for nothing. The round starts at its own pitch after a run-in of two seconds of the song before
// its first note, and loops until the player leaves; drops are counted but cost no energy, and
// nothing of it is kept: no score, no best, no coins, no plays, no achievements, no leaderboard
// post, no write of the save.
//
// A plain record shared by the round rules (which count), the music (which plays the round and
// counts the loops), the screens (which start and leave it), the HUD and the state report. It
// lives as long as the scene; the chosen speed stays for the next run.
#include <array>
#include <cstddef>

#include "core/TrackDifficulty.h"
#include "core/UIScene.h"

namespace Mellop::Core {

struct TrackData;

class PracticeRun {
public:
    // The speeds the player picks from, as fractions of the round's own speed. The music is
    // stretched in time so that its pitch stays the round's; the catchables fall slower in step.
    static constexpr std::array<float, 4> Speeds{1.0f, 0.9f, 0.75f, 0.5f};
    // Seconds the player hears of the song before the round's first note, at the speed in force.
    static constexpr float RunInSeconds = 2.0f;

    // A run of round `round` (0 the song's first) of `song` on `level` begins, started from `from`;
    // the loop counts start afresh, the best too, and the speed is the one chosen last.
    void Begin(const TrackData& song, TrackDifficulty level, int round, UIScene from) {
        active = true;
        this->song = &song;
        difficulty = level;
        this->round = round;
        origin = from;
        loop = 1;
        catches = 0;
        drops = 0;
        bestCatches = -1;
        bestDrops = 0;
    }
    void End() { active = false; }

    // One pass through the round is over: its counts become the best when it caught more (or as
    // many with fewer drops), and the next loop counts from 0.
    void NextLoop() {
        if (catches > bestCatches || (catches == bestCatches && drops < bestDrops)) {
            bestCatches = catches;
            bestDrops = drops;
        }
        ++loop;
        catches = 0;
        drops = 0;
    }

    float speed() const { return Speeds[speedIndex]; }
    // The next slower speed, from the slowest back to the round's own.
    void NextSpeed() { speedIndex = (speedIndex + 1) % Speeds.size(); }
    bool hasBest() const { return bestCatches >= 0; }

    bool active = false;
    const TrackData* song = nullptr;  // the registry's, for the whole run
    TrackDifficulty difficulty = TrackDifficulty::Normal;
    int round = 0;
    UIScene origin = UIScene::GameEnd;  // where leaving goes back to
    std::size_t speedIndex = 0;         // into Speeds; kept from run to run
    int loop = 1;                       // the pass through the round, 1 the first
    int catches = 0;                    // of this loop: catchables caught, coins too
    int drops = 0;                      // of this loop: notes that reached the floor
    int bestCatches = -1;               // of the best loop finished so far; -1: none yet
    int bestDrops = 0;
};

}  // namespace Mellop::Core
