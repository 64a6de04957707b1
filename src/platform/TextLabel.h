#pragma once
// A UI text label: its text drawn in its element's rectangle, placed by its anchor, in the game's
// font at fontSize canvas units (the em height). Lines wrap at the rectangle's width unless wrap is
// off; a text longer than the rectangle runs over it, unless shrinkToFit is on: then it stays on one
// line and is drawn smaller until it fits (a caption whose translation is longer than the English
// one still reads whole, rather than broken in the middle of a word). The string is rendered once and again
// only when it (or the size it is drawn at, beyond a small step) changes. Labels take no touches unless told
// to.
#include <string>

#include "platform/TextAnchor.h"
#include "platform/TextTexture.h"
#include "platform/UiGraphic.h"

namespace Mellop::Platform {

class TextLabel : public UiGraphic {
public:
    static constexpr float kDefaultFontSize = 48.0f;

    TextLabel() : UiGraphic(false) {}
    explicit TextLabel(std::string text, float size = kDefaultFontSize, Color color = Color::White())
        : UiGraphic(false), fontSize(size), text_(std::move(text)) {
        color_ = color;
    }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize = kDefaultFontSize;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool shrinkToFit = false;

    void DrawCanvas(const CanvasDrawContext& context) override;
    std::string_view shownText() const override { return text_; }

    // How many times the string has been rendered (tests).
    int renders() const { return texture_.renders(); }

private:
    std::string text_;
    TextTexture texture_;
};

}  // namespace Mellop::Platform
