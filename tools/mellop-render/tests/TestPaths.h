#pragma once
// Where the renderer's tests find the source tree and the built content.
#include <cstdlib>
#include <filesystem>

namespace Mellop::Render::Paths {

inline std::filesystem::path SourceDir() {
    const char* source = std::getenv("MELLOP_SOURCE_DIR");
    return source != nullptr ? source : ".";
}

inline std::filesystem::path BuiltContent() {
    const char* build = std::getenv("MELLOP_BUILD_DIR");
    return std::filesystem::path(build != nullptr ? build : "build") / "content";
}

inline std::filesystem::path Golden() {
    return SourceDir() / "tools/mellop-render/tests/golden";
}

}  // namespace Mellop::Render::Paths
