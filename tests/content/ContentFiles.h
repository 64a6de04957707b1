#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildTree.h"

namespace Mellop::ContentTests {

// The authored content folder of the source tree the tests were built from.
inline std::filesystem::path ContentRoot() {
    return BuildTree::SourceDir() / "content";
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under root (recursively) whose name ends in extension, sorted for stable output.
inline std::vector<std::filesystem::path> FilesWithExtension(const std::filesystem::path& root,
                                                             const std::string& extension) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(root))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace Mellop::ContentTests
