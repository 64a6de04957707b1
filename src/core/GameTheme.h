#pragma once
// One visual theme: the catcher and catchable art, colours, floor dividers, sounds and the layout of
// its preview on the themes page. Unlocked themes are saved by `assetName`, not by `themeName`.
#include <string>
#include <vector>

#include "core/ContentRef.h"
#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Mellop::Core {

struct GameTheme {
    std::string assetName;
    std::string themeName = "Theme name";  // title on the themes page
    int price = 1000;
    bool hasCameraFace = false;  // the catcher shows its face object instead of its bowl
    bool canBeFirstTheme = false;
    std::string iconName;  // alternate app icon
    float catcherScale = 0.74f;
    // Layout of the theme preview.
    Platform::Vector2 catcherBodyPos;
    Platform::Vector2 catcherFacePos;
    Platform::Vector2 catchableBodyPos;
    Platform::Vector2 catchableFacePos;
    Platform::Vector2 catcherShadowPos;
    Platform::Vector2 catcherShadowScale;
    Platform::Vector2 catchableShadowPos;
    Platform::Vector2 catchableShadowScale;
    std::vector<Platform::Vector2> fillerPositions;
    Platform::Color backgroundColor = Platform::Color::White();  // playfield camera background
    Platform::Color pauseBgColor = Platform::Color::White();
    SpriteRef divider;                 // floor-end marker, the right one mirrored
    SpriteRef vectorBG;                // optional background at the world origin
    std::vector<ClipRef> splatSounds;  // a catchable hitting the floor
    std::vector<ClipRef> dinkSounds;   // a catchable bouncing off the catcher's rim
    SpriteRef catcherBody;
    Platform::Vector2 catcherFacePosition;
    SpriteRef catchableBody;
    SpriteRef miniCatchableBody;
    SpriteRef squashedCatchableBody;
    Platform::Vector2 catchableFacePosition;
    bool hasBackBit = false;
    SpriteRef backSprite;
    Platform::Vector2 backPos;
    Platform::Vector3 backRotation;  // Euler angles, degrees
    Platform::Vector2 backPosUI;
    Platform::Vector2 backScaleUI;
    Platform::Vector3 backRotationUI;

    // A uniform random entry of splatSounds / dinkSounds; IndexOutOfRangeError when the list is empty.
    const ClipRef& GetSplatSound() const;
    const ClipRef& GetDinkSound() const;
};

}  // namespace Mellop::Core
