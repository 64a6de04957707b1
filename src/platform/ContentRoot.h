#pragma once
// Where the built content lives (build/content): the folder every content path is relative to.
// By default the folder "content" beside the folder of the running program (build/bin/..), so the
// game and the tools find it wherever the build tree is; tests and tools may point elsewhere.
#include <filesystem>

namespace Mellop::Platform {

class ContentRoot {
public:
    static std::filesystem::path Path();
    // An empty path restores the default.
    static void Override(const std::filesystem::path& root);
    // A content path ("themes/frog/catcher.svg") as a file path.
    static std::filesystem::path Resolve(const std::filesystem::path& relative) { return Path() / relative; }
};

}  // namespace Mellop::Platform
