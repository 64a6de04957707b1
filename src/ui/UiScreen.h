#pragma once
// A screen that slides: its elements glide from off the screen's edge to their places when it is
// shown (quadratic ease-out, decelerating into place) and away again when it is hidden (ease-in),
// in `transitionTime` seconds of real time, so screens move at full speed while the game is
// paused. The elements of `group1` leave towards +x (Horizontal) or +y (Vertical), those of
// `group2` the other way. The canvas is drawn and takes touches only while the screen is shown
// or sliding; a hidden screen's canvas is disabled.
//
// One slide at a time: starting a show or a hide stops the slide of this screen still running,
// so the last one asked for always ends the way it was asked (a hide that ended in the middle of
// a later show would leave the screen hidden).
//
// The component's object stays active while the screen is hidden (only the canvas is switched),
// so a slide can always be started on it.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "ui/UIElement.h"

namespace Mellop::Platform {
class Canvas;
class RectTransform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class UiScreen : public Platform::Component {
public:
    enum class TransitionType : std::int32_t { Vertical = 0, Horizontal = 1 };

    static constexpr float DefaultOffScreenAmount = 300.0f;  // canvas units
    static constexpr float DefaultTransitionTime = 0.2f;     // seconds of real time

    // Wired when the screen is built.
    Platform::Canvas* myCanvas = nullptr;
    Platform::RectTransform* myRect = nullptr;
    TransitionType transitionType = TransitionType::Vertical;
    std::vector<UIElement> group1;
    std::vector<UIElement> group2;
    float offScreenAmount = DefaultOffScreenAmount;
    float transitionTime = DefaultTransitionTime;
    // The screen's main button, where the keys' focus starts; none: the first in reading order.
    Platform::RectTransform* mainButton = nullptr;

    // Start a slide in or out (stopping the one running); the handle ends with the slide.
    Platform::SequenceHandle StartShowing();
    Platform::SequenceHandle StartHiding();
    // Whether a slide started by StartShowing or StartHiding is still running.
    bool sliding() const;
    // Whether the canvas is enabled: shown, or sliding.
    bool canvasEnabled() const;

    // The slides themselves; StartShowing and StartHiding run them.
    Platform::Sequence ShowSequence();
    Platform::Sequence HideSequence();
    // Every element at once at its on-screen or off-screen position (positions only).
    void Show();
    void Hide();

    // Layout-time: each element's current anchored position becomes its on-screen place, and the
    // off-screen place is offScreenAmount away along the transition axis (+ for group1, - for
    // group2). Rotations are left as they are.
    void SetPositions();
    // Layout-time: the current anchored positions become the on-screen or the off-screen places.
    void SetOnScreenPositions();
    void SetOffScreenPositions();

private:
    // Every element at the eased point t of its way, from the off-screen (towards 1 = on screen).
    void Place(float t);
    void ForEach(auto&& action);

    Platform::SequenceHandle slide_;
};

}  // namespace Mellop::Core
