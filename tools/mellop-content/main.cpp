// mellop-content: the game's content as the game loads it.
//
//   mellop-content list [CONTENT_ROOT]
//       one line per song and per theme
//   mellop-content check [CONTENT_ROOT]
//       holds the content to every rule the game relies on and measures every rendered clip; one
//       line per problem ("file: field: what is wrong"), exit status 1 when there is any
//   mellop-content sheet FILE [CONTENT_ROOT]
//       draws every theme's catcher, catchable and mini catchable side by side into a PNG, off
//       screen, with the game's own drawing
//
// The content root defaults to ../content beside the program (build/content for
// build/bin/mellop-content).
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "ContentCheck.h"
#include "ContentList.h"
#include "ThemeSheet.h"
#include "content/ContentLoader.h"
#include "platform/ContentRoot.h"

namespace {

using Mellop::Core::ContentLoader;

int Usage() {
    std::cerr << "usage: mellop-content list [CONTENT_ROOT]\n"
                 "       mellop-content check [CONTENT_ROOT]\n"
                 "       mellop-content sheet FILE [CONTENT_ROOT]\n";
    return 2;
}

int List(const std::filesystem::path& root) {
    ContentLoader loader(root);
    const auto registry = loader.LoadMasterManager();
    if (registry == nullptr) {
        std::cerr << "mellop-content: no registry in " << root << "\n";
        return 1;
    }
    Mellop::Core::ContentList::Print(*registry, std::cout);
    for (const auto& problem : loader.problems().All()) {
        std::cerr << problem.Text() << "\n";
    }
    return loader.problems().Empty() ? 0 : 1;
}

int Check(const std::filesystem::path& root) {
    Mellop::Core::ContentCheck check(root);
    const bool good = check.Run();
    for (const std::string& note : check.notes()) {
        std::cout << "note: " << note << "\n";
    }
    for (const auto& problem : check.problems().All()) {
        std::cerr << problem.Text() << "\n";
    }
    std::cout << "mellop-content check: " << root.string() << ": " << check.Summary() << ": "
              << (good ? "no problems" : std::to_string(check.problems().Count()) + " problems") << "\n";
    return good ? 0 : 1;
}

int Sheet(const std::filesystem::path& file, const std::filesystem::path& root) {
    const Mellop::Core::ThemeSheet::Result result = Mellop::Core::ThemeSheet::Draw(root, file);
    if (!result.written) {
        std::cerr << "mellop-content: could not draw " << file.string() << "\n";
        return 1;
    }
    std::cout << "mellop-content sheet: wrote " << file.string() << " (" << result.width << " x "
              << result.height << ", " << result.themes << " themes)\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return Usage();
    }
    const std::string& command = args[0];
    const std::size_t rootArgument = command == "sheet" ? 2 : 1;
    if (args.size() < rootArgument || args.size() > rootArgument + 1) {
        return Usage();
    }
    const std::filesystem::path root = args.size() > rootArgument ? std::filesystem::path(args[rootArgument])
                                                                  : Mellop::Platform::ContentRoot::Path();
    if (command == "list") {
        return List(root);
    }
    if (command == "check") {
        return Check(root);
    }
    if (command == "sheet") {
        return Sheet(args[1], root);
    }
    return Usage();
}
