#pragma once
// One of the five result stars of the game end screen. A star is full once the rating reaches its
// number; the star being earned (the one after the whole part of the rating) shows the part earned
// as the fill of its mask and, when asked, the score of the next star under it. A pop plays the
// star's own catch sound and bounces its full picture.
//
// A whole-number rating (exactly 3.0) has no star being earned: the stars after it are empty and
// none shows a target.
#include "platform/AnimationCurve.h"
#include "platform/Component.h"

namespace Mellop::Platform {
class Image;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioReferences;

class EndScreenStar : public Platform::Component {
public:
    // Seconds of game time a star pop lasts, and how much bigger its bounce is than the curve's.
    static constexpr float PopDuration = 0.5f;
    static constexpr float PopGain = 6.0f;
    static constexpr int StarCount = 5;

    // Wired when the screen is built.
    Platform::Image* maskFill = nullptr;
    Platform::Image* fullStar = nullptr;
    Platform::RectTransform* fullStarRect = nullptr;
    Platform::TextLabel* scoreTarget = nullptr;
    const AudioReferences* sounds = nullptr;  // none: silent pops
    Platform::AnimationCurve popCurve;        // the registry's scalePopCurveMaster

    // Star `myRatingNumber` (1 to 5) for the rating `ratingPercent` (0 to 5).
    void SetStatus(int myRatingNumber, float ratingPercent, int nextThreshold, bool showNextThreshold,
                   bool starPop);
    void SetOn();
    void DoStarPop();
    // Earned stars (rating at least myRating) pop myRating x 0.1 s from now.
    void Dance(int myRating, int rating);

    // What the state report and the tests read: full, the fill shown, the target shown (empty when
    // hidden).
    bool full() const;
    float fill() const;
    std::string target() const;

private:
    Platform::Sequence DanceSequence(float delay);
    Platform::Sequence StarPop();
};

}  // namespace Mellop::Core
