#pragma once
// One theme's page on the themes page: a preview of the theme (its name, catcher and catchable
// with faces and shadows, small filler catchables, the optional back decoration, all placed where
// the theme's record says) in one of four display states: selected or not, owned or locked.
//
//   state             background  title  faces                     padlock
//   Selected          shown       shown  shown (no catcher face     hidden
//                                        with a camera face)
//   Unselected        hidden      hidden as Selected                hidden
//   SelectedLocked    shown       hidden unchanged                  shown
//   UnselectedLocked  hidden      hidden unchanged                  shown
//
// Setting the state it is in already changes nothing (after the first).
#include <string>
#include <vector>

#include "core/GameTheme.h"
#include "platform/Component.h"

namespace Mellop::Platform {
class Image;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class SpriteSource;

enum class ThemePageState : int { Selected = 0, Unselected = 1, SelectedLocked = 2, UnselectedLocked = 3 };

class ThemePage : public Platform::Component {
public:
    Platform::TextLabel* title = nullptr;
    Platform::Image* catcherImage = nullptr;
    std::vector<Platform::Image*> fillers;
    Platform::Image* catchableImage = nullptr;
    Platform::Image* bgImage = nullptr;
    Platform::Image* catcherFaceImage = nullptr;
    Platform::Image* catchableFaceImage = nullptr;
    Platform::Image* padlock = nullptr;
    Platform::Image* backImage = nullptr;
    Platform::RectTransform* backImageRect = nullptr;
    Platform::RectTransform* catcherContainer = nullptr;
    Platform::RectTransform* catcherBodyRect = nullptr;
    Platform::RectTransform* catcherFaceRect = nullptr;
    Platform::RectTransform* catchableBodyRect = nullptr;
    Platform::RectTransform* catchableFaceRect = nullptr;
    Platform::RectTransform* catcherShadowRect = nullptr;
    Platform::RectTransform* catchableShadowRect = nullptr;
    std::vector<Platform::RectTransform*> fillerRects;
    Platform::TextLabel* num = nullptr;
    ThemePageState state = ThemePageState::Selected;
    bool hasInited = false;

    SpriteSource* sprites = nullptr;  // resolves the theme's art; none: the pictures stay blank

    const GameTheme* Theme() const { return theme_; }
    void SetUpPage(const GameTheme& theme);
    void SetUpPage();
    // A value outside the four throws Platform::ArgumentOutOfRangeError ("_state").
    void SetState(ThemePageState newState);
    void ShowSelected();
    void ShowNotSelected();
    void ShowSelectedLocked();
    void ShowNotSelectedLocked();
    void SetNumText(const std::string& s);
    // The page's arrangement as a theme record: the theme with the positions, scales and back
    // decoration the page shows now (for laying a theme's preview out by hand).
    GameTheme SavePositions() const;

private:
    void ShowFaces();

    const GameTheme* theme_ = nullptr;
};

}  // namespace Mellop::Core
