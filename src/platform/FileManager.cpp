#include "platform/FileManager.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <utility>

#include "platform/Log.h"

extern char** environ;

namespace Mellop::Platform {
namespace {

FileManager::Opener& Override() {
    static FileManager::Opener opener;
    return opener;
}

// Starts xdg-open on the folder and reaps it: the opener hands the folder to the file manager and
// exits at once.
bool XdgOpen(const std::filesystem::path& folder) {
    std::string program = "xdg-open";
    std::string target = folder.string();
    char* argv[] = {program.data(), target.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Error("Could not open " + target + " in the file manager: no xdg-open");
        return false;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("Could not open " + target + " in the file manager");
        return false;
    }
    return true;
}

}  // namespace

bool FileManager::OpenFolder(const std::filesystem::path& folder) {
    if (Override()) {
        return Override()(folder);
    }
    return XdgOpen(folder);
}

void FileManager::OverrideOpener(Opener opener) {
    Override() = std::move(opener);
}

}  // namespace Mellop::Platform
