#pragma once
// The practice HUD: while a practice run is on, the gameplay screen says so and counts for the
// player, on plates on the floor under the catcher (where nothing of the round falls): the loop
// it is in, this loop's catches and drops, and the best loop so far; and it offers the speed
// (a tap picks the next: 100, 90, 75, 50 %) and the way back to where the run came from. Off a
// run, all of it is hidden.
//
// Built by Build onto the gameplay screen, after the HUD; reads the shared practice record each
// frame and writes its words only when a count changed.
#include <functional>
#include <string>
#include <vector>

#include "core/PracticeRun.h"
#include "platform/Component.h"

namespace Mellop::Platform {
class GameObject;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioReferences;
class Haptics;
class SpriteSource;
class UiScreen;

// What the practice HUD takes: the record it shows, the screen it joins, its art and touch feel,
// and what its two buttons do.
struct PracticeHudNeeds {
    const PracticeRun& run;
    UiScreen& gameplayCanvas;
    SpriteSource& sprites;
    const AudioReferences* sounds = nullptr;
    Haptics* haptics = nullptr;
    std::function<void()> nextSpeed;
    std::function<void()> leave;
};

class PracticeHud : public Platform::Component {
public:
    // The words, as the translation tables hold them.
    static constexpr const char* TitleTerm = "Practice · loop #LOOP#";
    static constexpr const char* LoopTerm = "This loop: #CAUGHT# caught, #DROPPED# dropped";
    static constexpr const char* BestTerm = "Best loop: #CAUGHT# caught, #DROPPED# dropped";
    static constexpr const char* NoBestTerm = "Best loop: none yet";
    static constexpr const char* SpeedTerm = "Speed #PERCENT# %";

    static PracticeHud& Build(const PracticeHudNeeds& needs);

    // Wired by Build.
    const PracticeRun* run = nullptr;
    std::vector<Platform::GameObject*> shownInRun;  // everything the HUD shows, on while a run is
    Platform::TextLabel* title = nullptr;
    Platform::TextLabel* loopCounts = nullptr;
    Platform::TextLabel* bestCounts = nullptr;
    Platform::TextLabel* speed = nullptr;

    void Update() override;

    // The words for a state of the run, in the current language.
    static std::string TitleText(const PracticeRun& run);
    static std::string LoopText(const PracticeRun& run);
    static std::string BestText(const PracticeRun& run);
    static std::string SpeedText(const PracticeRun& run);

private:
    void Refresh();
    // What the words show now, to write them again only when it changes.
    struct Shown {
        bool active = false;
        int loop = -1, catches = -1, drops = -1, bestCatches = -2, bestDrops = -1;
        std::size_t speedIndex = 99;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
};

}  // namespace Mellop::Core
