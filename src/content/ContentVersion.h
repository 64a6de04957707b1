#pragma once
// The version of the content a game is played on: a digest of every file that decides how a game
// plays (the configuration records and the songs' records and note files; not the pictures,
// sounds or texts). A replay keeps it, so that one played on other content is told apart rather
// than judged against rules it was not played by.
#include <filesystem>
#include <string>

namespace Mellop::Core {

class ContentVersion {
public:
    // "c1-" and 16 hex digits of a 64-bit FNV-1a digest over each file's path (relative to the
    // content root, sorted) and bytes. A file that cannot be read counts by its name alone, so the
    // digest still says the content differs.
    static std::string Of(const std::filesystem::path& contentRoot);
};

}  // namespace Mellop::Core
