/*
 * Swaps a legend and a timed hint in one place, with left_ as the switch: above zero the hint
 * shows, otherwise the legend does if rowsShown_ allows it. ShowHint sets the text and starts the
 * countdown, Update runs it down, and ShowParts turns both fields into what is visible.
 */
#include "pages/SongsPageNote.h"

#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {
namespace {

// Replaces the first occurrence only. A text without the mark comes back unchanged, so a
// translation that leaves a mark out still shows.
std::string Replace(std::string text, const std::string& mark, const std::string& with) {
    if (const std::size_t at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), with);
    }
    return text;
}

}  // namespace

std::string SongsPageNote::HintFor(TrackDifficulty closed) {
    const char* below = nullptr;
    const char* level = nullptr;
    switch (closed) {
        case TrackDifficulty::Hard:
            below = "Normal";
            level = "Hard";
            break;
        case TrackDifficulty::Comedy:
            below = "Hard";
            level = "Comedy";
            break;
        case TrackDifficulty::Easy:
        case TrackDifficulty::Normal:
            return {};
        default:
            throw Platform::ArgumentOutOfRangeError("closed", static_cast<int>(closed));
    }
    const std::string text = Platform::Localization::Get(HintTerm);
    // The marks are filled after the lookup, so a translation can put them in either order.
    return Replace(Replace(text, BelowMark, Platform::Localization::Get(below)), LevelMark,
                   Platform::Localization::Get(level));
}

void SongsPageNote::Awake() {
    ShowLegend();
}

void SongsPageNote::ShowHint(TrackDifficulty closed) {
    const std::string text = HintFor(closed);
    // Easy and Normal give no text, and a hint already showing then keeps its time.
    if (text.empty() || hint == nullptr) {
        return;
    }
    hint->SetText(text);
    left_ = hintSeconds;
    ShowParts();
}

void SongsPageNote::ShowLegend() {
    left_ = 0.0f;
    ShowParts();
}

void SongsPageNote::SetRowsShown(bool shown) {
    rowsShown_ = shown;
    ShowParts();
}

void SongsPageNote::ShowParts() {
    if (hint != nullptr) {
        hint->gameObject().SetActive(left_ > 0.0f);
    }
    if (legend != nullptr) {
        legend->SetActive(left_ <= 0.0f && rowsShown_);
    }
}

void SongsPageNote::Update() {
    if (left_ <= 0.0f) {
        return;
    }
    left_ -= time().unscaledDeltaTime();
    if (left_ <= 0.0f) {
        ShowLegend();
    }
}

}  // namespace Mellop::Core
