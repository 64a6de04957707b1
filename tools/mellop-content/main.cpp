// mellop-content: the game's content as the game loads it.
//
//   mellop-content list [CONTENT_ROOT]
//       one line per song and per theme; the content root defaults to ../content beside the program
//       (build/content for build/bin/mellop-content)
//
// Problems the loader finds are printed after the list, and make the exit status 1.
#include <filesystem>
#include <iostream>
#include <string>

#include "ContentList.h"
#include "content/ContentLoader.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || std::string(argv[1]) != "list") {
        std::cerr << "usage: mellop-content list [CONTENT_ROOT]\n";
        return 2;
    }
    const std::filesystem::path root =
        argc == 3 ? std::filesystem::path(argv[2])
                  : std::filesystem::absolute(argv[0]).parent_path().parent_path() / "content";
    Mellop::Core::ContentLoader loader(root);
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
