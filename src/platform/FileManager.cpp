#include "platform/FileManager.h"

#include <utility>

#include "platform/SystemBrowser.h"

namespace Mellop::Platform {
namespace {

FileManager::Opener& Override() {
    static FileManager::Opener opener;
    return opener;
}

}  // namespace

bool FileManager::OpenFolder(const std::filesystem::path& folder) {
    if (Override()) {
        return Override()(folder);
    }
    // The desktop's opener (xdg-open here) takes a folder as it takes an address.
    return SystemBrowser::Open(folder.string());
}

void FileManager::OverrideOpener(Opener opener) {
    Override() = std::move(opener);
}

}  // namespace Mellop::Platform
