/*
 * Turns an icon name into a content path and makes it current only if the picture exists, calling
 * onChanged just when the path differs.
 */
#include "services/AppIcon.h"

#include <filesystem>

#include "platform/ContentRoot.h"
#include "platform/Log.h"

namespace Mellop::Core {

std::string AppIcon::PathOf(const std::string& iconName) {
    return iconName.empty() ? std::string(DefaultPath) : "art/app-icons/" + iconName + ".svg";
}

bool AppIcon::Switch(const std::string& iconName) {
    const std::string path = PathOf(iconName);
    std::error_code error;
    // With the error code, a lookup that fails returns false instead of throwing and counts as a
    // missing picture.
    if (!std::filesystem::exists(Platform::ContentRoot::Resolve(path), error)) {
        Platform::Log::Error("No app icon \"" + iconName + "\" (" + path + "); the icon stays as it is");
        return false;
    }
    if (path != path_) {
        path_ = path;
        if (onChanged) {
            onChanged(path_);
        }
    }
    return true;
}

}  // namespace Mellop::Core
