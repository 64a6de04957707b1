#pragma once
// Shows a folder in the desktop's file manager (xdg-open); the program goes on running beside it.
// The launcher is a seam: tests and scripted runs put one in that launches nothing. A failure is
// logged and otherwise ignored.
#include <filesystem>
#include <functional>

namespace Mellop::Platform {

class FileManager {
public:
    using Opener = std::function<bool(const std::filesystem::path& folder)>;

    // True when the file manager was asked to open the folder.
    static bool OpenFolder(const std::filesystem::path& folder);
    // Replaces the launcher (none: xdg-open again).
    static void OverrideOpener(Opener opener);
};

}  // namespace Mellop::Platform
