#pragma once
// The cloud cover that hides a theme change: clouds slide in from beyond the screen's edges until
// they cover it (`transitionTime` seconds of game time, ease-out), stay `pauseTime` seconds of
// real time (longer while `doPause` holds them), and slide away again (ease-in). The theme
// changes while `state` is On, so the player never sees the swap.
//
// While the cover runs, its canvas holds a clear full-screen image over everything that takes
// every touch: nothing under the clouds can be pressed, not even where a gap shows.
//
// The clouds stand in a field laid out on the 1080 x 1920 reference screen, which is scaled up
// (never distorted) until it covers the canvas of a view of any other shape; at their places the
// clouds cover that whole field.
//
// It is the round rules' ScreenTransition: StartTransition is DoTransition, IsCovered is state On.
#include <cstdint>
#include <vector>

#include "core/ScreenTransition.h"
#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/Sprite.h"
#include "platform/Vector2.h"
#include "ui/UIElement.h"

namespace Mellop::Platform {
class Canvas;
class Image;
class RectTransform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioReferences;

class TransitionCanvas : public Platform::Component,
                         public ScreenTransition,
                         public Platform::SingleInstance<TransitionCanvas> {
public:
    enum class TransitionState : std::int32_t { Idle = 0, TransitionIn = 1, On = 2, TransitionOut = 3 };

    static constexpr float DefaultTransitionTime = 1.0f;  // game seconds in, and again out
    static constexpr float DefaultPauseTime = 1.0f;       // real seconds covered

    // Wired when the cover is built.
    Platform::Canvas* myCanvas = nullptr;
    std::vector<Platform::Sprite> cloudSprites;
    std::vector<Platform::RectTransform*> cloudRects;
    // The clouds' parent, the reference screen's size; none: the clouds stand on the canvas itself.
    Platform::RectTransform* cloudField = nullptr;
    // The image of each cloud rectangle, in the same order (wired with them, so that no image is
    // looked up by type).
    std::vector<Platform::Image*> cloudImages;
    const AudioReferences* sounds = nullptr;  // the swooshes; none: silent
    // Built by SavePositions: one per cloud; only the positions are used.
    std::vector<UIElement> uiElements;

    float transitionTime = DefaultTransitionTime;
    float pauseTime = DefaultPauseTime;
    bool doPause = false;
    TransitionState state = TransitionState::Idle;

    // Starts the cloud sequence on the single instance (nothing happens without one).
    static void DoTransition();
    Platform::Sequence ShowSequence();
    void ShowOnScreenPos();
    void ShowOffScreenPos();

    // Layout-time: one element per cloud rectangle with its current position as the on-screen
    // place; then every cloud's current position as its off-screen place.
    void SavePositions();
    void SaveOffScreenPositions();

    // How much the reference screen is scaled to cover a canvas of `canvasSize` (canvas units):
    // the larger of the two sides' shares, so that the field overhangs the other side.
    static float CoverScale(Platform::Vector2 canvasSize);

    // ScreenTransition.
    void StartTransition() override { DoTransition(); }
    bool IsCovered() const override { return state == TransitionState::On; }

    void Awake() override;

private:
    void PlaySwoosh() const;
    void Place(float t);
};

}  // namespace Mellop::Core
