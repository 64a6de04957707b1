#pragma once
// The songs the game ships: the song records of the source tree's content (content/songs/*.json),
// so that a new song is played by every test over the shipped songs without naming it.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BuildTree.h"

namespace Mellop::Core::Testing {

inline std::vector<std::string> ShippedSongs() {
    std::vector<std::string> names;
    const std::filesystem::path folder = BuildTree::SourceDir() / "content" / "songs";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Test names may hold letters, digits and underscores only.
inline std::string TestName(const std::string& song) {
    std::string name = song;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

}  // namespace Mellop::Core::Testing
