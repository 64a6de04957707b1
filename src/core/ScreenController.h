#pragma once
// What the round rules need of the screen controller (UiManager): a screen request.
#include "core/UIScene.h"

namespace Mellop::Core {

class ScreenController {
public:
    virtual ~ScreenController() = default;
    virtual void SetScene(UIScene uiScene) = 0;
};

}  // namespace Mellop::Core
