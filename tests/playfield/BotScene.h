#pragma once
// The autoplay bot on a headless playfield: the real round rules, pool, catchables, touch manager
// and catcher (PlayfieldScene plus the catcher's parts), with the music clock a stand-in that the
// test moves on by hand, so that a test can drop any pattern of notes at any pitch. The sway
// follows the beat of the stand-in clock, as it does in the game.
#include <algorithm>
#include <memory>
#include <vector>

#include "PlayfieldScene.h"
#include "music/MusicBeatT.h"
#include "playfield/AutoplayBot.h"
#include "playfield/Catcher.h"
#include "playfield/TouchManager.h"

namespace Mellop::Core::Testing {

struct BotScene {
    // One note of a pattern: when it is scheduled (song seconds), where it falls, whether a coin.
    struct Note {
        double time;
        float x;
        bool coin = false;
    };

    static constexpr double SecondsPerBeat = 0.5;

    PlayfieldScene field{PlayfieldScene::WithCatcher};
    Catcher* catcher = nullptr;
    std::unique_ptr<AutoplayBot> bot;

    explicit BotScene(AutoplayStyle style, TrackDifficulty difficulty = TrackDifficulty::Normal) {
        catcher = field.g.playfield.catcher;
        field.StartUp();
        GameManager::currentDifficulty = difficulty;

        AutoplayWiring parts;
        parts.driver = &field.driver;
        parts.pool = field.pool;
        parts.catcher = catcher;
        parts.camera = field.camera;
        parts.gameManager = field.manager;
        bot = std::make_unique<AutoplayBot>(parts, style);
    }

    // Plays the notes (sorted by time) at the pitch, each falling for lookAhead seconds of song
    // time, and runs until the last has had time to land.
    void Play(const std::vector<Note>& notes, float pitch = 1.0f, float lookAhead = 1.5f) {
        std::size_t next = 0;
        const double end = notes.empty() ? 0.0 : notes.back().time + lookAhead + 1.0;
        // The finger goes down and the catcher takes it up before the first note.
        for (int i = 0; i < 10; ++i) {
            Frame(pitch);
        }
        while (field.music.audioTimeValue < end) {
            while (next < notes.size() && notes[next].time <= field.music.audioTimeValue) {
                field.Drop(notes[next].x, notes[next].coin, false, false, lookAhead);
                ++next;
            }
            Frame(pitch);
        }
    }

    void Frame(float pitch) {
        bot->Act();
        field.Frame(PlayfieldScene::FrameTime * pitch);
        field.g.beat->GetMusicTime(field.music.animationTimeValue, SecondsPerBeat);
    }

    int catches() const { return field.Count("OnCatch"); }
    int dinks() const {
        return static_cast<int>(
            std::count_if(field.events.begin(), field.events.end(),
                          [](const std::string& e) { return e.rfind("OnHitEdge", 0) == 0; }));
    }
    int drops() const { return field.Count("OnDrop"); }
};

}  // namespace Mellop::Core::Testing
