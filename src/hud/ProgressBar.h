#pragma once
// The song's progress on the HUD: a horizontal fill growing with the music's song progress, a dot
// at its head and a marker at every boundary between rounds, lit once passed. Units: HUD canvas
// units, x from the bar's centre. It follows the song while the round is active and keeps its
// last state outside play; each new game makes the markers afresh for the song's rounds (the
// length of the song record's pitch list).
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Mellop::Platform {
class GameObject;
class RectTransform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GameManager;
class GameSession;
class MusicClock;
class ProgressBarNubba;

class ProgressBar : public Platform::Component {
public:
    static constexpr float FillHeight = 13.0f;
    static constexpr float MarkerY = -20.0f;

    // Wired when the bar is built. The marker template makes a marker as a child of the object
    // it is given (myRect's) and returns it.
    Platform::RectTransform* myRect = nullptr;
    Platform::RectTransform* barRect = nullptr;
    Platform::RectTransform* circleRect = nullptr;
    std::function<ProgressBarNubba&(Platform::GameObject&)> nubbaTemplate;
    float barWidth = 400.0f;
    GameSession* session = nullptr;
    GameManager* manager = nullptr;
    MusicClock* music = nullptr;

    std::vector<ProgressBarNubba*> nubbas;
    int roundCount = 7;
    float progress = 0.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnNewGame();
    void SetUp();
    void SetValue();

private:
    Platform::ListenerId gameListener_ = 0;
};

}  // namespace Mellop::Core
