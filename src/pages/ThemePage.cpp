/*
 * Fills a theme's preview from its record and shows or hides its parts by state. SetUpPage writes
 * the record's art, positions and scales into the wired parts, SetState picks which of them are
 * visible, and SavePositions goes the other way, reading the arrangement back into a copy of the
 * record. The page holds a pointer to the record, not a copy, so the record must outlive it. Most
 * parts may be left unwired, and the small helpers below skip those.
 */
#include "pages/ThemePage.h"

#include "core/SpriteSource.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {
namespace {

void Show(Platform::Component* part, bool shown) {
    if (part != nullptr) {
        part->gameObject().SetActive(shown);
    }
}

void Place(Platform::RectTransform* rect, Platform::Vector2 at) {
    if (rect != nullptr) {
        rect->SetAnchoredPosition(at);
    }
}

// For flat pictures: the record holds x and y only, and z stays at 1.
void PlaceScaled(Platform::RectTransform* rect, Platform::Vector2 at, Platform::Vector2 scale) {
    if (rect != nullptr) {
        rect->SetAnchoredPosition(at);
        rect->SetLocalScale({scale.x, scale.y, 1.0f});
    }
}

// The fallback lets SavePositions keep the record's own value for a part that is not wired.
Platform::Vector2 At(const Platform::RectTransform* rect, Platform::Vector2 otherwise) {
    return rect != nullptr ? rect->anchoredPosition() : otherwise;
}

Platform::Vector2 ScaleOf(const Platform::RectTransform* rect, Platform::Vector2 otherwise) {
    if (rect == nullptr) {
        return otherwise;
    }
    const Platform::Vector3 s = rect->localScale();
    return {s.x, s.y};
}

}  // namespace

void ThemePage::SetUpPage(const GameTheme& theme) {
    theme_ = &theme;
    SetUpPage();
}

// Can be called again to show changes made to the record since; before a theme is given it does
// nothing.
void ThemePage::SetUpPage() {
    if (theme_ == nullptr) {
        return;
    }
    const GameTheme& t = *theme_;
    if (title != nullptr) {
        title->SetText(t.themeName);
    }
    const auto paint = [this](Platform::Image* image, const SpriteRef& art) {
        if (image != nullptr && sprites != nullptr) {
            // The sprite goes in first, since the native size and the pivot are taken from it.
            image->sprite = sprites->Get(art);
            image->SetNativeSize();
            // The record's positions place each picture by its pivot, as the playfield does, so
            // that a face lands on its body's face and a body stands on its shadow.
            image->MatchSpritePivot();
        }
    };
    paint(catcherImage, t.catcherBody);
    paint(catchableImage, t.catchableBody);
    for (Platform::Image* filler : fillers) {
        paint(filler, t.miniCatchableBody);
    }
    if (catcherContainer != nullptr) {
        // One number scales all three axes, which is why SavePositions can read it back from x
        // alone.
        catcherContainer->SetLocalScale({t.catcherScale, t.catcherScale, t.catcherScale});
    }
    // The same rule as in ShowFaces; the two must agree, or the next change of state would undo
    // this one.
    Show(catcherFaceImage, !t.hasCameraFace);
    Place(catcherBodyRect, t.catcherBodyPos);
    Place(catcherFaceRect, t.catcherFacePos);
    Place(catchableBodyRect, t.catchableBodyPos);
    Place(catchableFaceRect, t.catchableFacePos);
    PlaceScaled(catcherShadowRect, t.catcherShadowPos, t.catcherShadowScale);
    PlaceScaled(catchableShadowRect, t.catchableShadowPos, t.catchableShadowScale);
    // Stops at the shorter list: with 5 positions and 3 rects the last 2 positions go unused, and
    // with more rects than positions the extra ones stay where they are.
    for (std::size_t i = 0; i < t.fillerPositions.size() && i < fillerRects.size(); ++i) {
        Place(fillerRects[i], t.fillerPositions[i]);
    }
    // Set both ways, so that a page given another theme does not keep the back picture of the one
    // before.
    Show(backImage, t.hasBackBit);
    if (t.hasBackBit) {
        paint(backImage, t.backSprite);
        if (backImageRect != nullptr) {
            backImageRect->SetAnchoredPosition(t.backPosUI);
            backImageRect->SetLocalEulerAngles(t.backRotationUI);
            backImageRect->SetLocalScale({t.backScaleUI.x, t.backScaleUI.y, 1.0f});
        }
    }
}

void ThemePage::SetState(ThemePageState newState) {
    // `state` starts as Selected, so without hasInited a first call with Selected would return
    // here and never set the parts.
    if (newState == state && hasInited) {
        return;
    }
    // The value is checked before anything is stored: a bad one throws with `state` and hasInited
    // as they were.
    switch (newState) {
        case ThemePageState::Selected:
        case ThemePageState::Unselected:
        case ThemePageState::SelectedLocked:
        case ThemePageState::UnselectedLocked:
            break;
        default:
            throw Platform::ArgumentOutOfRangeError("_state", static_cast<int>(newState));
    }
    hasInited = true;
    state = newState;
    switch (newState) {
        case ThemePageState::Selected:
            ShowSelected();
            break;
        case ThemePageState::Unselected:
            ShowNotSelected();
            break;
        case ThemePageState::SelectedLocked:
            ShowSelectedLocked();
            break;
        case ThemePageState::UnselectedLocked:
            ShowNotSelectedLocked();
            break;
    }
}

// With no theme yet, both faces show.
void ThemePage::ShowFaces() {
    Show(catcherFaceImage, theme_ == nullptr || !theme_->hasCameraFace);
    Show(catchableFaceImage, true);
}

void ThemePage::ShowSelected() {
    Show(bgImage, true);
    Show(title, true);
    // The name is set again here, so it follows the record even if that changed after SetUpPage.
    if (title != nullptr && theme_ != nullptr) {
        title->SetText(theme_->themeName);
    }
    ShowFaces();
    Show(padlock, false);
}

void ThemePage::ShowNotSelected() {
    Show(bgImage, false);
    Show(title, false);
    ShowFaces();
    Show(padlock, false);
}

// The faces are not touched: they stay as SetUpPage or an earlier state left them.
void ThemePage::ShowSelectedLocked() {
    Show(bgImage, true);
    // The name of what is for sale shows too: a player buys a theme they can name.
    Show(title, true);
    if (title != nullptr && theme_ != nullptr) {
        title->SetText(theme_->themeName);
    }
    Show(padlock, true);
}

void ThemePage::ShowNotSelectedLocked() {
    Show(bgImage, false);
    Show(title, false);
    Show(padlock, true);
}

void ThemePage::SetNumText(const std::string& s) {
    if (num != nullptr) {
        num->SetText(s);
    }
}

GameTheme ThemePage::SavePositions() const {
    // Starts from a copy of the theme, so the fields the page does not lay out, such as the name
    // and the price, come through unchanged.
    GameTheme t = theme_ != nullptr ? *theme_ : GameTheme{};
    if (catcherContainer != nullptr) {
        t.catcherScale = catcherContainer->localScale().x;
    }
    t.catcherBodyPos = At(catcherBodyRect, t.catcherBodyPos);
    t.catcherFacePos = At(catcherFaceRect, t.catcherFacePos);
    t.catchableBodyPos = At(catchableBodyRect, t.catchableBodyPos);
    t.catchableFacePos = At(catchableFaceRect, t.catchableFacePos);
    t.catcherShadowPos = At(catcherShadowRect, t.catcherShadowPos);
    t.catcherShadowScale = ScaleOf(catcherShadowRect, t.catcherShadowScale);
    t.catchableShadowPos = At(catchableShadowRect, t.catchableShadowPos);
    t.catchableShadowScale = ScaleOf(catchableShadowRect, t.catchableShadowScale);
    // Rebuilt from the rects rather than merged: the saved list has one position for each filler
    // rect, in their order, however many the record had.
    t.fillerPositions.clear();
    for (const Platform::RectTransform* rect : fillerRects) {
        t.fillerPositions.push_back(rect->anchoredPosition());
    }
    // A back picture that is hidden leaves the copied back fields alone, so the theme's own
    // placement is not overwritten by that of an unused picture.
    if (backImage != nullptr && backImage->gameObject().activeSelf()) {
        t.hasBackBit = true;
        if (backImageRect != nullptr) {
            t.backPosUI = backImageRect->anchoredPosition();
            t.backRotationUI = backImageRect->localEulerAngles();
            t.backScaleUI = ScaleOf(backImageRect, t.backScaleUI);
        }
    }
    return t;
}

}  // namespace Mellop::Core
