#pragma once
// Where the renderer's tests find the source tree and the built content.
#include <filesystem>

#include "BuildTree.h"

namespace Mellop::Render::Paths {

inline std::filesystem::path SourceDir() {
    return BuildTree::SourceDir();
}

inline std::filesystem::path BuiltContent() {
    return BuildTree::BuildDir() / "content";
}

inline std::filesystem::path Golden() {
    return SourceDir() / "tools/mellop-render/tests/golden";
}

}  // namespace Mellop::Render::Paths
