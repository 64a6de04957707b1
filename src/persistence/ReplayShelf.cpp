/*
 * Keeps a folder of numbered replay files, where the number in a file's name is the record of the
 * order of play. Keep writes a game under a new number, then lists the folder again and prunes it,
 * while Best and Latest choose from the same listing. Listing decodes headers alone, so a replay
 * picked from it may still be refused when Load decodes its frames. No index is held in memory:
 * the folder is scanned afresh for every listing.
 */
#include "persistence/ReplayShelf.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "persistence/ReplayFile.h"
#include "persistence/SaveManager.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"
#include "platform/Log.h"

namespace Mellop::Core {

namespace {

constexpr const char* Prefix = "replay-";
// Enough digits that the names sort as their numbers do for a lifetime of games.
constexpr int NumberDigits = 8;

// The inverse of NameOf: replay-00000012.mreplay gives 12. A name that does not fit gives none,
// which is how List and Keep pass over files that are not the shelf's.
std::optional<std::int64_t> NumberOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string prefix = Prefix;
    const std::string extension = ReplayFile::Extension;
    // The size test comes first so that both comparisons stay within the name and the prefix and
    // extension cannot overlap; a name with nothing between them is refused too.
    if (name.size() <= prefix.size() + extension.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
        return std::nullopt;
    }
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - extension.size();
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // from_chars stops at the first character that is no digit, so `end != last` refuses "12a". It
    // accepts a minus sign, hence the last test, and reports a number too large for 64 bits as an
    // error.
    if (error != std::errc() || end != last || number < 0) {
        return std::nullopt;
    }
    return number;
}

// The width is a minimum: 12 is padded to 00000012, while a number of more than eight digits is
// written in full and still read back by NumberOf.
std::string NameOf(std::int64_t number) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%0*lld", NumberDigits, static_cast<long long>(number));
    return std::string(Prefix) + digits + ReplayFile::Extension;
}

// The larger score; of equal ones, the earlier game.
bool Better(const ReplayShelf::Entry& a, const ReplayShelf::Entry& b) {
    return a.header.result.score != b.header.result.score ? a.header.result.score > b.header.result.score
                                                          : a.number < b.number;
}

}  // namespace

ReplayShelf::ReplayShelf(std::filesystem::path folder, const Platform::FileReplacer& replacer,
                         const Platform::FileReader& reader)
    : folder_(std::move(folder)), replacer_(replacer), reader_(reader) {}

std::filesystem::path ReplayShelf::DefaultFolder() {
    return std::filesystem::path(SaveManager::GetFullPath()).parent_path() / FolderName;
}

std::vector<ReplayShelf::Entry> ReplayShelf::List() const {
    std::vector<Entry> entries;
    std::error_code error;
    std::filesystem::directory_iterator it(folder_, error), end;
    // A missing folder sets `error` at once and gives an empty list; a failure midway ends the
    // scan with the entries found so far.
    for (; !error && it != end; it.increment(error)) {
        const std::optional<std::int64_t> number = NumberOf(it->path());
        if (!number) {
            continue;  // not one of ours: left alone
        }
        const Platform::FileReader::Result read = reader_.ReadAll(it->path(), ReplayFile::MaxFileBytes);
        if (read.outcome != Platform::FileReader::Outcome::Read) {
            continue;
        }
        ReplayRead header = ReplayFile::DecodeHeader(read.bytes);
        if (header.replay) {
            entries.push_back({it->path(), *number, std::move(header.replay->header)});
        }
    }
    // Directory order is unspecified, and both Latest, which takes the last entry, and Prune,
    // which counts back from the end, rest on this sort.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.number < b.number; });
    return entries;
}

std::optional<ReplayShelf::Entry> ReplayShelf::Best(const std::string& song,
                                                    TrackDifficulty difficulty) const {
    std::optional<Entry> best;
    for (Entry& entry : List()) {
        if (entry.header.song == song && entry.header.difficulty == difficulty &&
            (!best || Better(entry, *best))) {
            best = std::move(entry);
        }
    }
    return best;
}

std::optional<ReplayShelf::Entry> ReplayShelf::Latest() const {
    std::vector<Entry> entries = List();
    if (entries.empty()) {
        return std::nullopt;
    }
    return std::move(entries.back());
}

std::optional<std::filesystem::path> ReplayShelf::Keep(const Replay& replay) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        Platform::Log::Error("The replay was not kept: no folder " + folder_.string() + " (" +
                             error.message() + ")");
        return std::nullopt;
    }
    // The next number is one past the highest name in the folder, read or not, so that a new
    // replay never takes the name of one that is there.
    std::int64_t next = 1;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        if (const std::optional<std::int64_t> number = NumberOf(it->path())) {
            next = std::max(next, *number + 1);
        }
    }
    const std::filesystem::path file = folder_ / NameOf(next);
    std::string why;
    if (!replacer_.Replace(file, ReplayFile::Encode(replay), why)) {
        Platform::Log::Error("The replay was not kept: " + why);
        return std::nullopt;
    }
    // Listed only after the write, so that the new replay counts among the recent ones. A failed
    // removal is logged and does not change the result.
    Prune(List());
    return file;
}

// Needs `entries` sorted oldest first. Only listed entries can be removed, so a file whose header
// does not decode stays in the folder.
void ReplayShelf::Prune(const std::vector<Entry>& entries) {
    std::set<std::int64_t> kept;
    // Capped at the list's size so that the unsigned subtraction below cannot wrap: 25 entries
    // keep indexes 5 to 24, and 3 entries keep them all.
    const std::size_t recent = std::min<std::size_t>(entries.size(), KeptRecent);
    for (std::size_t i = entries.size() - recent; i < entries.size(); ++i) {
        kept.insert(entries[i].number);
    }
    std::map<std::pair<std::string, TrackDifficulty>, const Entry*> best;
    for (const Entry& entry : entries) {
        // A key seen for the first time gets a null pointer, and the reference lets the assignment
        // below update the map in place. The pointers aim into `entries`, which must stay
        // unchanged while they are used.
        const Entry*& b = best[{entry.header.song, entry.header.difficulty}];
        if (b == nullptr || Better(entry, *b)) {
            b = &entry;
        }
    }
    for (const auto& [key, entry] : best) {
        kept.insert(entry->number);
    }
    for (const Entry& entry : entries) {
        if (kept.count(entry.number) == 0) {
            std::error_code error;
            std::filesystem::remove(entry.file, error);
            if (error) {
                Platform::Log::Error("An old replay could not be removed: " + entry.file.string() + " (" +
                                     error.message() + ")");
            }
        }
    }
}

std::optional<Replay> ReplayShelf::Load(const std::filesystem::path& file) const {
    const Platform::FileReader::Result read = reader_.ReadAll(file, ReplayFile::MaxFileBytes);
    if (read.outcome != Platform::FileReader::Outcome::Read) {
        Platform::Log::Error(
            "The replay " + file.string() + " cannot be read: " +
            (read.outcome == Platform::FileReader::Outcome::Missing ? "there is no such file" : read.error));
        return std::nullopt;
    }
    ReplayRead decoded = ReplayFile::Decode(read.bytes);
    if (!decoded.replay) {
        Platform::Log::Error("The replay " + file.string() + " cannot be played: " + decoded.problem);
        return std::nullopt;
    }
    return std::move(decoded.replay);
}

}  // namespace Mellop::Core
