#pragma once
// The picture the desktop window shows as its icon, as a content path. For now always the game's
// own icon; the themes that bring alternate icons will choose among them here.
namespace Mellop::Core {

class AppIcon {
public:
    static constexpr const char* DefaultPath = "art/app-icons/mellop.svg";

    static const char* ContentPath() { return DefaultPath; }
};

}  // namespace Mellop::Core
