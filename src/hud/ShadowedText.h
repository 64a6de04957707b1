#pragma once
// A word or caption in the world drawn twice: a dark copy (the art's outline plum) a little below
// and to the right of the light one, which has an outline of the same plum, so that it reads on the
// light and the dark backdrops of the themes alike. The popping words and rising captions of a round are made
// of it.
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace Mellop::Platform {
class GameObject;
class TextRenderer;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class ShadowedText : public Platform::Component {
public:
    Platform::TextRenderer* text = nullptr;
    Platform::TextRenderer* shadow = nullptr;  // drawn just under the text

    // Adds the pair to an object being built: the text at fontSize world units (the em height) in
    // `color`, drawn at sortingOrder + 1 over its shadow at sortingOrder.
    static ShadowedText& AddTo(Platform::GameObject& object, const std::string& words, float fontSize,
                               Platform::Color color, int sortingOrder);

    void SetText(const std::string& words);
    // Fades both copies (the text's own alpha times `alpha`).
    void SetAlpha(float alpha);
    // The scale of something popping in: from startScale to 1 over popTime seconds, easing out.
    static float PopScale(float elapsed, float popTime, float startScale);

private:
    float textAlpha_ = 1.0f;
};

}  // namespace Mellop::Core
