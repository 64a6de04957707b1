/*
 * Keeps at most one phrase up over the catcher and works out where it stands. Show clears the
 * previous phrase, gives up the new one if a streak is up, and otherwise measures its words,
 * shrinks them to the view and asks Place for the centre, with ClearTop giving the height to stay
 * over. The showing and streak pointers are the shared state; the Gone calls must reset them, or
 * they would outlive what they point to.
 */
#include "hud/PhraseStage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/GameManager.h"
#include "hud/VisualPhrase.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "playfield/PlayfieldBounds.h"

namespace Mellop::Core {
namespace {
constexpr float DegreesToRadians = 3.14159265f / 180.0f;
}  // namespace

// The pointer is cleared first, so the stage no longer refers to the phrase once it is switched
// off and destroyed.
void PhraseStage::Hide(VisualPhrase& phrase) {
    if (showing_ == &phrase) {
        showing_ = nullptr;
    }
    phrase.gameObject().SetActive(false);
    phrase.scene().Destroy(phrase.gameObject());
}

// From here until Gone is called with this caption, Show turns every phrase away.
void PhraseStage::ShowStreak(const WorldLevelText& caption) {
    streak_ = &caption;
    if (showing_ != nullptr) {
        Hide(*showing_);
    }
}

void PhraseStage::Show(VisualPhrase& phrase, Platform::Vector2 scatter, float degrees) {
    if (showing_ != nullptr && showing_ != &phrase) {
        Hide(*showing_);
    }
    // The new phrase is destroyed here too, so a caller must not count on it after Show returns.
    if (streak_ != nullptr) {
        Hide(phrase);
        return;
    }
    showing_ = &phrase;
    const Platform::Vector2 catchPoint = manager != nullptr ? manager->catchPos : Platform::Vector2{};
    // Without an area these limits are wide enough that neither the shrinking nor the holding in
    // takes effect.
    Platform::Vector2 bottomLeft{-1e6f, -1e6f};
    Platform::Vector2 topRight{1e6f, 1e6f};
    if (area != nullptr) {
        bottomLeft = area->BottomLeft();
        topRight = area->TopRight();
        bottomLeft.x += (topRight.x - bottomLeft.x) * std::clamp(barShare, 0.0f, 1.0f);
    }
    Platform::Vector2 size = WordsSize(phrase.words(), VisualPhrase::FontSize);
    // Words too long for the room beside the bar are drawn smaller until they fit.
    const float room = (topRight.x - bottomLeft.x) * 0.5f - EdgeMargin;
    // Half extents scale with the size, so one division fits the words: a reach of 3.275 in a room
    // of 2.62 gives a scale of 0.8.
    const float reach = TurnedHalfExtent(size, degrees).x;
    phrase.fitScale = reach > room && room > 0.0f ? room / reach : 1.0f;
    size = size * phrase.fitScale;
    const Platform::Vector2 at = Place(catchPoint, scatter, size, degrees, ClearTop(), bottomLeft, topRight);
    phrase.transform().SetPosition({at.x, at.y, 0.0f});
    phrase.transform().SetLocalRotation(degrees);
}

// The comparison keeps a late call from an already replaced phrase from clearing its successor.
void PhraseStage::Gone(const VisualPhrase& phrase) {
    if (showing_ == &phrase) {
        showing_ = nullptr;
    }
}

Platform::Vector2 PhraseStage::WordsSize(const std::string& words, float fontSize) {
    const auto characters = std::count_if(
        words.begin(), words.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; });
    return {static_cast<float>(characters) * AdvancePerChar * fontSize, LineHeight * fontSize};
}

Platform::Vector2 PhraseStage::TurnedHalfExtent(Platform::Vector2 size, float degrees) {
    const float c = std::fabs(std::cos(degrees * DegreesToRadians));
    const float s = std::fabs(std::sin(degrees * DegreesToRadians));
    return {(size.x * c + size.y * s) * 0.5f, (size.x * s + size.y * c) * 0.5f};
}

Platform::Vector2 PhraseStage::Place(Platform::Vector2 catchPoint, Platform::Vector2 scatter,
                                     Platform::Vector2 size, float degrees, float clearTop,
                                     Platform::Vector2 bottomLeft, Platform::Vector2 topRight) {
    const Platform::Vector2 half = TurnedHalfExtent(size, degrees);
    Platform::Vector2 at = catchPoint + Platform::Vector2{0.0f, Lift} + scatter;
    at.y = std::max(at.y, clearTop + FaceGap + half.y);
    // Applied after the raise, so the view's top edge wins when there is no room for both.
    at.y = std::min(at.y, topRight.y - EdgeMargin - half.y);
    const float left = bottomLeft.x + EdgeMargin + half.x;
    const float right = topRight.x - EdgeMargin - half.x;
    // Words wider than the view stand in its middle (no shipped phrase is).
    at.x = left <= right ? std::clamp(at.x, left, right) : (bottomLeft.x + topRight.x) * 0.5f;
    return at;
}

float PhraseStage::ClearTop() const {
    const float rim = (manager != nullptr ? manager->catchPos.y : 0.0f) + RimHeight;
    if (face == nullptr || !face->isActiveAndEnabled() || !face->sprite.valid()) {
        return rim;
    }
    const Platform::Vector2 s = face->drawSize();
    const Platform::Vector2 lo{-face->sprite.pivot.x * s.x, -face->sprite.pivot.y * s.y};
    const Platform::Vector2 hi = lo + s;
    const Platform::Affine2D m = face->transform().LocalToWorld();
    float top = rim;
    // All four corners are tried because a turned face can have any of them highest.
    for (const Platform::Vector2 corner :
         std::array<Platform::Vector2, 4>{lo, hi, {lo.x, hi.y}, {hi.x, lo.y}}) {
        top = std::max(top, m.Apply(corner).y);
    }
    return top;
}

}  // namespace Mellop::Core
