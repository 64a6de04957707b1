// mellop-save: inspects and repairs Mellop save files.
//
//   mellop-save dump FILE              the save as JSON, every member with its type
//   mellop-save graph FILE             the decoded record graph of any binary stream
//   mellop-save edit FILE KEY=VALUE... changes members and writes the file back as the game does
//
// Exit status: 0 done, 1 the file could not be read or written, 2 wrong usage.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "SaveEdit.h"
#include "SaveJson.h"
#include "persistence/NrbfGraphPrinter.h"
#include "persistence/NrbfReader.h"
#include "persistence/SaveFile.h"

namespace {

using Mellop::Core::SaveFile;

constexpr int ok = 0;
constexpr int failed = 1;
constexpr int usage = 2;

int Usage() {
    std::cerr << "usage: mellop-save dump FILE\n"
                 "       mellop-save graph FILE\n"
                 "       mellop-save edit FILE KEY=VALUE...\n";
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
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        std::cout << Mellop::Core::Nrbf::GraphPrinter::Print(Mellop::Core::Nrbf::Reader::Read(bytes));
    } catch (const Mellop::Core::Nrbf::DecodeError& e) {
        std::cerr << "mellop-save: " << file << ": " << e.what() << '\n';
        return failed;
    }
    return ok;
}

int Edit(const std::string& file, const std::vector<std::string>& assignments) {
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
    if (command == "edit" && args.size() >= 3) {
        return Edit(file, std::vector<std::string>(args.begin() + 2, args.end()));
    }
    return Usage();
}
