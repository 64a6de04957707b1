#pragma once
// The picture the desktop window shows as its icon, as a content path: the game's own icon, or a
// theme's alternate icon once the player has chosen that theme (art/app-icons/<iconName>.svg).
// The window follows every switch through `onChanged`; a name without a picture keeps the icon
// as it is (logged).
#include <functional>
#include <string>

namespace Mellop::Core {

class AppIcon {
public:
    static constexpr const char* DefaultPath = "art/app-icons/mellop.svg";

    static const std::string& ContentPath() { return path_; }
    // The content path of the icon of that name.
    static std::string PathOf(const std::string& iconName);
    // Switches to the named icon (empty: the game's own); false when it has no picture.
    static bool Switch(const std::string& iconName);
    // Back to the game's own icon (a new scene, a test).
    static void Reset() { path_ = DefaultPath; }

    // Given the new content path after each switch (the window sets its icon from it).
    static inline std::function<void(const std::string&)> onChanged;

private:
    static inline std::string path_ = DefaultPath;
};

}  // namespace Mellop::Core
