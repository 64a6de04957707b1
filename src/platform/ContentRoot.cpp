/*
 * Picks the content folder: an override if one is set, otherwise a default worked out once and
 * kept.
 */
#include "platform/ContentRoot.h"

#include <SDL.h>

namespace Mellop::Platform {
namespace {

std::filesystem::path& Overridden() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

std::filesystem::path ContentRoot::Path() {
    if (!Overridden().empty()) {
        return Overridden();
    }
    static const std::filesystem::path beside = [] {
        std::filesystem::path base;
        // SDL may return null, which leaves the path relative to the working directory; otherwise
        // /x/build/bin/ gives /x/build/content.
        if (char* dir = SDL_GetBasePath()) {
            base = dir;
            SDL_free(dir);
        }
        return (base / ".." / "content").lexically_normal();
    }();
    return beside;
}

void ContentRoot::Override(const std::filesystem::path& root) {
    Overridden() = root;
}

}  // namespace Mellop::Platform
