#pragma once
// The row of theme pages: one ThemePage per theme of GameData.themes, in the same order, so that
// page i shows theme i; built with the themes page, each filled from its theme (SetUpPage).
#include <vector>

#include "platform/Component.h"

namespace Mellop::Platform {
class RectTransform;
}

namespace Mellop::Core {

class ThemePage;

class ThemePageBuilder : public Platform::Component {
public:
    std::vector<ThemePage*> spawnedThemePages;
    Platform::RectTransform* container = nullptr;
};

}  // namespace Mellop::Core
