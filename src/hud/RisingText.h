#pragma once
// A short caption in the world (the points of a catch, a bounce multiplier): it pops in, drifts up
// and shrinks away over the last fadeTime of its life, then removes itself. It leaves by shrinking,
// not by fading, so that it is never a washed-out grey over the backdrop.
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

namespace Mellop::Core {

class ShadowedText;

class RisingText : public Platform::Component {
public:
    static constexpr int SortingOrder = 42;

    struct Style {
        float fontSize = 0.35f;  // world units (the em height)
        Platform::Color color = Platform::Color::White();
        float rise = 0.6f;      // world units over the life
        float lifetime = 0.8f;  // game seconds
        float fadeTime = 0.3f;  // the last seconds of the life
        int sortingOrder = SortingOrder;
    };

    static constexpr float PopTime = 0.08f;
    static constexpr float StartScale = 0.5f;

    Style style;
    ShadowedText* text = nullptr;
    float elapsedTime = 0.0f;

    static Platform::Template MakeTemplate(std::string name, std::string caption, Style style);

    void Awake() override;
    void Update() override;

private:
    void Apply();
    Platform::Vector3 startPos_;
};

}  // namespace Mellop::Core
