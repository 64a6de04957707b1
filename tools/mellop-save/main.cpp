// mellop-save: inspects and repairs Mellop save files. `mellop-save help` lists the commands, the
// keys that `edit` takes and the exit statuses (HelpText below). Every failure is one line on
// standard error, starting "mellop-save: ".
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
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
#include "platform/FileLock.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"

namespace {

using Mellop::Core::SaveFile;
using Mellop::Platform::FileLock;
using Mellop::Platform::FileReader;

// Exit statuses of the whole program: each command returns one and main passes it on, so the
// numbers have to agree with the Exit status section of HelpText.
constexpr int ok = 0;
constexpr int failed = 1;
constexpr int usage = 2;

// The largest file `graph` reads. Each of its streams may take Reader::defaultAllocationCap more
// once decoded, and is printed and let go before the next.
constexpr std::uintmax_t maxGraphInput = std::uintmax_t{64} << 20;

// The key list is spliced in from SaveEdit, next to the parser that takes those keys. Its lines
// bring their own indentation and closing newline, so the text around it adds neither.
std::string HelpText() {
    return "mellop-save: inspects and repairs Mellop save files.\n"
           "\n"
           "Commands:\n"
           "  mellop-save dump FILE\n"
           "      the save as JSON, every member with its type\n"
           "  mellop-save graph FILE\n"
           "      the decoded record graph of any binary stream, whatever its root; a file that holds\n"
           "      several streams one after another shows each, headed by its place in the file, and\n"
           "      says how many bytes after them are not a stream\n"
           "  mellop-save edit FILE KEY=VALUE...\n"
           "      changes members and writes the file back as the game does; refused while a game\n"
           "      runs with the save\n"
           "  mellop-save new FILE [CONTENT] [--force]\n"
           "      writes a fresh save, as the game's first start builds one, for the content at\n"
           "      CONTENT (default: the built content beside this program); an existing FILE is\n"
           "      replaced only with --force\n"
           "  mellop-save help, mellop-save --help\n"
           "      this text\n"
           "\n"
           "Keys of edit, by the values they take:\n" +
           Mellop::Tools::SaveEdit::KeysHelp() +
           "\n"
           "Exit status:\n"
           "  0  done (graph: at least one stream decoded)\n"
           "  1  the file is missing, cannot be read, is not a save or cannot be written; a game is\n"
           "     running with it; new found FILE there already (without --force) or no content\n"
           "  2  wrong usage: an unknown command, missing arguments or an assignment edit cannot make\n";
}

// Returns the status as well as printing, so that a command can end with `return Fail(...)`.
// LoadSave and LockForWriting drop the number and report failure through an empty optional
// instead.
int Fail(const std::string& why) {
    std::cerr << "mellop-save: " << why << '\n';
    return failed;
}

// For a command line that cannot be carried out as typed: status 2 rather than 1, with a pointer
// to the help.
int Usage(const std::string& why) {
    std::cerr << "mellop-save: " << why << " (mellop-save help lists the commands)\n";
    return usage;
}

int Missing(const std::string& file) {
    return Fail(file + ": no such file");
}

// The save in the file; none after its one line on standard error.
std::optional<Mellop::Core::Save::PlayerSaveData> LoadSave(const std::string& file) {
    // A missing file is told apart first because it has its own wording; any other load without
    // data prints the loader's reason.
    SaveFile::Loaded loaded = SaveFile::Load(file);
    if (loaded.outcome == SaveFile::LoadOutcome::Missing) {
        Missing(file);
    } else if (!loaded.data) {
        Fail(loaded.error);
    }
    // The move is needed because `data` is a member of a local, which a plain return would copy.
    return std::move(loaded.data);
}

// The last step of both `edit` and `new`. The record is encoded completely before the file is
// touched, and a failed replacement becomes status 1.
int Write(const std::string& file, const Mellop::Core::Save::PlayerSaveData& data) {
    std::string error;
    if (!Mellop::Platform::FileReplacer{}.Replace(file, SaveFile::Encode(data), error)) {
        return Fail(error);
    }
    return ok;
}

int Dump(const std::string& file) {
    const auto data = LoadSave(file);
    if (!data) {
        return failed;
    }
    // The argument 2 is the JSON indentation; without it everything would come out on one line.
    std::cout << Mellop::Tools::SaveJson::Dump(*data).dump(2) << '\n';
    return ok;
}

int Graph(const std::string& file) {
    const FileReader::Result read = FileReader{}.ReadAll(file, maxGraphInput);
    if (read.outcome == FileReader::Outcome::Missing) {
        return Missing(file);
    }
    if (read.outcome != FileReader::Outcome::Read) {
        return Fail(read.error);
    }
    // A view into `read.bytes`, not a copy, so `read` has to outlive the loop.
    const std::span<const std::uint8_t> bytes(read.bytes);
    std::size_t start = 0;
    // `stream == 1` gives even an empty file one decoding attempt instead of passing it over
    // without a word. Later rounds run only while bytes remain.
    for (int stream = 1; stream == 1 || start < bytes.size(); ++stream) {
        // ReadAt sets this to the position just past the stream. In a 300-byte file whose first
        // stream takes 200 bytes, it becomes 200: the heading says bytes 0 to 199 and the next
        // round starts at 200.
        std::size_t end = 0;
        Mellop::Core::Nrbf::Graph graph;
        try {
            graph = Mellop::Core::Nrbf::Reader::ReadAt(bytes, start, end);
        } catch (const Mellop::Core::Nrbf::DecodeError& e) {
            // A failure on the first stream means the file holds nothing to show, so the command
            // fails. After at least one decoded stream the remainder is only reported and the
            // status stays 0.
            if (stream == 1) {
                return Fail(file + ": " + e.what());
            }
            // What a writer that did not truncate the file leaves after the streams.
            std::cout << "\n"
                      << bytes.size() - start << " bytes after them, " << start << " to " << bytes.size() - 1
                      << ", are not a stream: " << e.what() << "\n";
            return ok;
        }
        // A single stream that fills the file is printed without a heading. The heading appears
        // once there is a second stream or a remainder, with a blank line before each stream but
        // the first.
        if (stream > 1 || end < bytes.size()) {
            std::cout << (stream > 1 ? "\n" : "") << "stream " << stream << ", bytes " << start << " to "
                      << end - 1 << ":\n";
        }
        std::cout << Mellop::Core::Nrbf::GraphPrinter::Print(graph);
        start = end;
    }
    return ok;
}

// The save's lock for a command that writes it, or none after the one line saying a game holds
// it. A lock that cannot be taken for another reason (a folder that cannot be written) stops
// nothing: the write then says what is wrong.
std::optional<FileLock> LockForWriting(const std::string& file) {
    FileLock lock = SaveFile::Lock(file);
    if (lock.outcome() == FileLock::Outcome::HeldElsewhere) {
        Fail(SaveFile::LockedMessage(file, lock.holder()));
        return std::nullopt;
    }
    // Ownership passes to the caller, who has to keep the optional alive until the write is over.
    return lock;
}

// symlink_status looks at the link itself, so a link whose target is gone still counts as
// existing, and `new` will not replace it without --force. The error_code keeps a failed lookup
// from throwing.
bool Exists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
}

int Edit(const std::string& file, const std::vector<std::string>& assignments) {
    // Asked before locking, so a mistyped name is reported as missing and no lock is sought for
    // it.
    if (!Exists(file)) {
        return Missing(file);
    }
    // Held until the edit is written, so that a game cannot start on the file in between.
    const std::optional<FileLock> lock = LockForWriting(file);
    if (!lock) {
        return failed;
    }
    // Read only once the lock has been dealt with: data loaded earlier could be out of date by the
    // time it is written back.
    auto data = LoadSave(file);
    if (!data) {
        return failed;
    }
    // Assignments change only the copy in memory, in the order given. The first bad one ends the
    // command, so `coins=500 nosuchkey=1` leaves the file as it was, coins included.
    for (const std::string& a : assignments) {
        std::string error;
        if (!Mellop::Tools::SaveEdit::Apply(*data, a, error)) {
            std::cerr << "mellop-save: " << error << '\n';
            return usage;
        }
    }
    // Refuse to write what the game could not read back (text that is not UTF-8, say).
    std::string error;
    // Only success or failure of this trial decoding matters; its result is discarded. The status
    // is 2 because the assignments are at fault, not the file.
    if (!SaveFile::TryDecode(SaveFile::Encode(*data), error)) {
        std::cerr << "mellop-save: the edited save would not read back: " << error << '\n';
        return usage;
    }
    return Write(file, *data);
}

int New(const std::string& file, const std::filesystem::path& contentRoot, bool force) {
    // Kept for later, since it also decides whether a lock is needed.
    const bool replacing = Exists(file);
    if (replacing && !force) {
        return Fail(file + " exists already; add --force to replace it");
    }
    // With an error_code, exists answers false on an error instead of throwing, so an unreadable
    // content folder ends in the same message as an absent one.
    std::error_code ec;
    const std::filesystem::path registryFile = contentRoot / Mellop::Core::ContentLoader::MasterManagerFile;
    if (!std::filesystem::exists(registryFile, ec)) {
        return Fail("no content at " + contentRoot.string() + " (" + registryFile.string() + " is missing)");
    }
    Mellop::Core::ContentLoader loader(contentRoot);
    const std::unique_ptr<Mellop::Core::MasterManager> registry = loader.LoadMasterManager();
    // The first recorded problem is quoted, and the list may be empty, hence the check before
    // taking element 0.
    if (registry == nullptr) {
        const std::string why =
            loader.problems().Empty() ? "it cannot be read" : loader.problems().All()[0].Text();
        return Fail("no usable content at " + contentRoot.string() + ": " + why);
    }
    Mellop::Core::Save::PlayerSaveData data;
    // NewSave indexes into the content's game data; content with too few entries throws, which is
    // turned into the usual one-line failure.
    try {
        data = Mellop::Core::SaveSystem::NewSave(registry->gameData);
    } catch (const Mellop::Platform::IndexOutOfRangeError& e) {
        return Fail("the content at " + contentRoot.string() + " is too little for a new save: " + e.what());
    }
    // A file that is not there yet is no game's save.
    const std::optional<FileLock> lock =
        replacing ? LockForWriting(file) : std::optional<FileLock>(FileLock());
    // Empty only when an existing file is being replaced and a game holds it. For a new file the
    // optional contains a default-made FileLock, so it passes this test.
    if (!lock) {
        return failed;
    }
    return Write(file, data);
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name: args[0] is the command, args[1] the FILE. `command` and `file` below
    // are references into this vector.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return Usage("no command");
    }
    const std::string& command = args[0];
    if (command == "help" || command == "--help" || command == "-h") {
        std::cout << HelpText();
        return ok;
    }
    // Guards the access to args[1] that follows.
    if (args.size() < 2) {
        return Usage(command + " needs a FILE");
    }
    const std::string& file = args[1];
    // A known command with the wrong number of arguments matches none of these branches and falls
    // through to the messages at the end.
    if (command == "dump" && args.size() == 2) {
        return Dump(file);
    }
    if (command == "graph" && args.size() == 2) {
        return Graph(file);
    }
    if (command == "new") {
        std::vector<std::string> rest(args.begin() + 2, args.end());
        // Removes --force wherever it stands after FILE, so `new FILE --force DIR` and `new FILE
        // DIR --force` mean the same. What is left may only be the content folder.
        const bool force = std::erase(rest, "--force") > 0;
        // With no folder given, the default is built from the program's own path:
        // `out/bin/mellop-save` looks in `out/bin/../content`.
        if (rest.size() <= 1) {
            const std::filesystem::path content =
                !rest.empty() ? std::filesystem::path(rest[0])
                              : std::filesystem::path(argv[0]).parent_path() / ".." / "content";
            return New(file, content, force);
        }
    }
    if (command == "edit" && args.size() >= 3) {
        return Edit(file, std::vector<std::string>(args.begin() + 2, args.end()));
    }
    // Reached only when nothing above ran. A command added to main has to be named here too, or
    // its misuse would be reported as an unknown command.
    if (command != "dump" && command != "graph" && command != "new" && command != "edit") {
        return Usage("unknown command " + command);
    }
    return Usage("wrong arguments for " + command);
}
