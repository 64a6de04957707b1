// mellop-save: inspects and repairs Mellop save files.
//
//   mellop-save dump FILE              the save as JSON, every member with its type
//   mellop-save graph FILE             the decoded record graph of any binary stream
//   mellop-save edit FILE KEY=VALUE... changes members and writes the file back as the game does
//   mellop-save new FILE [CONTENT]     writes a freshly built save for the content at CONTENT
//                                      (default: the built content beside this program), or for
//                                      a small test fixture when there is no usable content
//
// Exit status: 0 done, 1 the file could not be read or written, 2 wrong usage.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "SaveEdit.h"
#include "SaveJson.h"
#include "content/ContentLoader.h"
#include "core/MasterManager.h"
#include "persistence/NrbfGraphPrinter.h"
#include "persistence/NrbfReader.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveSystem.h"
#include "platform/Errors.h"

namespace {

using Mellop::Core::SaveFile;

constexpr int ok = 0;
constexpr int failed = 1;
constexpr int usage = 2;

int Usage() {
    std::cerr << "usage: mellop-save dump FILE\n"
                 "       mellop-save graph FILE\n"
                 "       mellop-save edit FILE KEY=VALUE...\n"
                 "       mellop-save new FILE [CONTENT]\n";
    return usage;
}

int Dump(const std::string& file) {
    const auto data = SaveFile::Read(file);
    if (!data) {
        std::cerr << "mellop-save: " << file << " is not a readable save\n";
        return failed;
    }
    std::cout << Mellop::Tools::SaveJson::Dump(*data).dump(2) << '\n';
    return ok;
}

int Graph(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "mellop-save: cannot open " << file << '\n';
        return failed;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    try {
        std::cout << Mellop::Core::Nrbf::GraphPrinter::Print(Mellop::Core::Nrbf::Reader::Read(bytes));
    } catch (const Mellop::Core::Nrbf::DecodeError& e) {
        std::cerr << "mellop-save: " << file << ": " << e.what() << '\n';
        return failed;
    }
    return ok;
}

int Edit(const std::string& file, const std::vector<std::string>& assignments) {
    // Held until the edit is written, so that a game cannot start on the file in between. A lock
    // that cannot be taken for another reason (a folder that cannot be written) stops nothing: the
    // write then says what is wrong.
    const Mellop::Platform::FileLock lock = SaveFile::Lock(file);
    if (lock.outcome() == Mellop::Platform::FileLock::Outcome::HeldElsewhere) {
        std::cerr << "mellop-save: " << SaveFile::LockedMessage(file) << '\n';
        return failed;
    }
    auto data = SaveFile::Read(file);
    if (!data) {
        std::cerr << "mellop-save: " << file << " is not a readable save\n";
        return failed;
    }
    for (const std::string& a : assignments) {
        std::string error;
        if (!Mellop::Tools::SaveEdit::Apply(*data, a, error)) {
            std::cerr << "mellop-save: " << error << '\n';
            return usage;
        }
    }
    // Refuse to write what the game could not read back (text that is not UTF-8, say).
    std::string error;
    if (!SaveFile::TryDecode(SaveFile::Encode(*data), error)) {
        std::cerr << "mellop-save: the edited save would not read back: " << error << '\n';
        return usage;
    }
    return SaveFile::Write(file, *data) ? ok : failed;
}

// Stands in for the content until songs and themes are authored: three songs and two themes
// that can be first, the starter theme among them.
Mellop::Core::GameData Fixture() {
    Mellop::Core::GameData data;
    const std::pair<const char*, const char*> songs[] = {
        {"ode-to-joy", "Ode to Joy"}, {"jingle-bells", "Jingle Bells"}, {"greensleeves", "Greensleeves"}};
    for (const auto& [asset, title] : songs) {
        Mellop::Core::TrackData track;
        track.assetName = asset;
        track.songName = title;
        data.tracks.push_back(track);
    }
    for (const char* asset : {"frog", "Catchable20"}) {
        Mellop::Core::GameTheme theme;
        theme.assetName = asset;
        theme.canBeFirstTheme = true;
        data.themes.push_back(theme);
    }
    return data;
}

int New(const std::string& file, const std::filesystem::path& contentRoot) {
    Mellop::Core::ContentLoader loader(contentRoot);
    std::unique_ptr<Mellop::Core::MasterManager> registry;
    if (std::filesystem::exists(contentRoot / Mellop::Core::ContentLoader::MasterManagerFile)) {
        registry = loader.LoadMasterManager();
    }
    Mellop::Core::Save::PlayerSaveData data;
    try {
        if (registry == nullptr) {
            throw Mellop::Platform::IndexOutOfRangeError("no content");
        }
        data = Mellop::Core::SaveSystem::NewSave(registry->gameData);
    } catch (const Mellop::Platform::IndexOutOfRangeError& e) {
        std::cerr << "mellop-save: no usable content at " << contentRoot.string() << " (" << e.what()
                  << "); writing a save for the test fixture\n";
        data = Mellop::Core::SaveSystem::NewSave(Fixture());
    }
    return SaveFile::Write(file, data) ? ok : failed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) {
        return Usage();
    }
    const std::string& command = args[0];
    const std::string& file = args[1];
    if (command == "dump" && args.size() == 2) {
        return Dump(file);
    }
    if (command == "graph" && args.size() == 2) {
        return Graph(file);
    }
    if (command == "new" && (args.size() == 2 || args.size() == 3)) {
        const std::filesystem::path content =
            args.size() == 3 ? std::filesystem::path(args[2])
                             : std::filesystem::path(argv[0]).parent_path() / ".." / "content";
        return New(file, content);
    }
    if (command == "edit" && args.size() >= 3) {
        return Edit(file, std::vector<std::string>(args.begin() + 2, args.end()));
    }
    return Usage();
}
