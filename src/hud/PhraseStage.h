#pragma once
// Where the round's phrases show: one at a time, just over the catcher, where the player's eyes
// are. A phrase that shows while another is still up replaces it at once, so two words never pile
// up over the bowl. Each phrase keeps its scatter (a lean and a little offset up and to a side) but
// is then held clear of the catcher's face and wholly inside the visible world right of the energy
// bar, whichever wall the catcher stands at and however far the phrase leans; words too long for
// that room are drawn smaller until they fit.
//
// It also knows the round's captions in the world while they show (WorldLevelText): the streak of a
// perfect round, so that the round's state can say what the player reads, and which caption came
// first, whose lean a caption that comes while it shows takes, so that a round's caption and a
// streak that show together stack as one block. While a streak shows, its words and bonus stand
// where the phrases would: no phrase shows then.
//
// Units: world units on the plane z = 0, degrees counter-clockwise.
//
// Wired when the scene is built: `manager` (whose catch point says where the catcher is) when the
// HUD is made, `area` and `face` once the playfield is; without an area a phrase is not held in,
// without a face only the bowl's rim is kept clear.
#include <string>

#include "platform/Component.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class SpriteRenderer;
}

namespace Mellop::Core {

class GameManager;
class PlayfieldBounds;
class VisualPhrase;
class WorldLevelText;

class PhraseStage : public Platform::Component {
public:
    const GameManager* manager = nullptr;
    const PlayfieldBounds* area = nullptr;
    const Platform::SpriteRenderer* face = nullptr;
    // The share of the view's width at its left edge that the energy bar and its face take, 0 to
    // 1: phrases keep right of it, so that a phrase over a catcher at the left wall hides no energy.
    float barShare = 0.0f;

    // A phrase's centre before its scatter: this far over the catch point, over the bowl (its rim
    // is 0.1 over the catch point) and over the points of the catch, which rise from 0.5 over it.
    static constexpr float Lift = 1.1f;
    // The least room between a phrase and the catcher's face or rim, and between a phrase and the
    // edge of the view.
    static constexpr float FaceGap = 0.08f;
    static constexpr float RimHeight = 0.1f;
    static constexpr float EdgeMargin = 0.08f;
    // The rendered font's widest advance per character and line height, in ems, with its outline
    // (measured on the game's font: every phrase of every language fits the box).
    static constexpr float AdvancePerChar = 0.7f;
    static constexpr float LineHeight = 1.25f;

    // The phrase showing now, if any, and the streak caption of a perfect round.
    const VisualPhrase* showing() const { return showing_; }
    const WorldLevelText* streak() const { return streak_; }

    // Takes a phrase that has just been made: hides the one showing, if any, and places the new one
    // at the catcher with its scatter offset and lean (and its fitScale, when it is too long).
    void Show(VisualPhrase& phrase, Platform::Vector2 scatter, float degrees);
    // A phrase leaves (its life ended or it was replaced).
    void Gone(const VisualPhrase& phrase);
    // The caption that leads the ones showing now (the first of them still up), if any.
    const WorldLevelText* leadCaption() const { return lead_; }
    void ShowCaption(const WorldLevelText& caption) {
        if (lead_ == nullptr) {
            lead_ = &caption;
        }
    }
    // A streak shows: the phrase showing, if any, goes.
    void ShowStreak(const WorldLevelText& caption);
    void Gone(const WorldLevelText& caption) {
        if (streak_ == &caption) {
            streak_ = nullptr;
        }
        if (lead_ == &caption) {
            lead_ = nullptr;
        }
    }

    // The box a line of words takes at full size, world units: the width is estimated from the
    // number of characters (UTF-8 continuation bytes do not count).
    static Platform::Vector2 WordsSize(const std::string& words, float fontSize);
    // Half the width and height of the upright box around a box of `size` turned `degrees`.
    static Platform::Vector2 TurnedHalfExtent(Platform::Vector2 size, float degrees);

    // Where a phrase of `size` turned `degrees` is centred: the catch point lifted by Lift and
    // moved by the scatter, then raised until its turned box clears `clearTop` by FaceGap and held
    // EdgeMargin inside the view from bottomLeft to topRight on both sides and at the top.
    static Platform::Vector2 Place(Platform::Vector2 catchPoint, Platform::Vector2 scatter,
                                   Platform::Vector2 size, float degrees, float clearTop,
                                   Platform::Vector2 bottomLeft, Platform::Vector2 topRight);

    // The top of what a phrase must stay over: the catcher's face as drawn now, or the rim.
    float ClearTop() const;

private:
    // Takes a phrase off the stage at once.
    void Hide(VisualPhrase& phrase);

    VisualPhrase* showing_ = nullptr;
    const WorldLevelText* streak_ = nullptr;
    const WorldLevelText* lead_ = nullptr;
};

}  // namespace Mellop::Core
