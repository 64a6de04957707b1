#pragma once
// The line under the songs list that tells a new player what the rows show: a legend of the
// perfect badge and the trophy, while the highlighted song is owned and shows its rows. Tapping a
// closed difficulty puts in its place, for `hintSeconds` of real time, what opens that difficulty
// ("Finish the song on Normal to open Hard"); the legend comes back after it, when another song is
// highlighted, or when the page opens again.
#include <string>

#include "core/TrackDifficulty.h"
#include "platform/Component.h"

namespace Mellop::Platform {
class GameObject;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class SongsPageNote : public Platform::Component {
public:
    static constexpr float DefaultHintSeconds = 3.0f;
    static constexpr const char* HintTerm = "Finish the song on #BELOW# to open #LEVEL#";
    static constexpr const char* BelowMark = "#BELOW#";
    static constexpr const char* LevelMark = "#LEVEL#";

    // Wired when the page is built.
    Platform::GameObject* legend = nullptr;
    Platform::TextLabel* hint = nullptr;
    float hintSeconds = DefaultHintSeconds;

    // What opens `closed` in the current language: the difficulty below it finished (Normal opens
    // Hard, Hard opens Comedy). Casual and Normal come with the song, so they have no hint: empty.
    static std::string HintFor(TrackDifficulty closed);

    void ShowHint(TrackDifficulty closed);
    // Ends a hint.
    void ShowLegend();
    // Whether the highlighted song shows its rows (the legend is about them).
    void SetRowsShown(bool shown);
    bool hintShown() const { return left_ > 0.0f; }

    void Awake() override;
    void Update() override;

private:
    void ShowParts();

    float left_ = 0.0f;  // seconds of real time the hint stays
    bool rowsShown_ = true;
};

}  // namespace Mellop::Core
