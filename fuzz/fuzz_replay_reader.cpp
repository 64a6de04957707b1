// Fuzzes the replay reader with arbitrary bytes, twice over: as a whole file, and as the frames of
// a file (packed here with a fast zstd level behind a fixed header), since bytes that are a zstd
// frame by chance are rare and the frame records are where most of the reading is. Beyond "no
// crash, no sanitizer report, no hang, no huge allocation", every replay that reads must write
// and read back as the same replay.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "persistence/ReplayFile.h"
#include "platform/Compression.h"

using namespace Mellop::Core;

namespace {

constexpr int FastLevel = 1;

void Check(std::span<const std::uint8_t> bytes) {
    const ReplayRead read = ReplayFile::Decode(bytes);
    if (!read.replay) {
        if (read.problem.empty()) {
            std::abort();  // a refusal always says why
        }
        return;
    }
    const ReplayRead again = ReplayFile::Decode(ReplayFile::Encode(*read.replay, FastLevel));
    if (!again.replay || !(*again.replay == *read.replay)) {
        std::abort();
    }
    ReplayFile::DecodeHeader(bytes);
}

// A file with a plain header and no frames, whose packed frames are then replaced.
std::vector<std::uint8_t> HeaderOnly() {
    std::vector<std::uint8_t> file = ReplayFile::Encode(Replay{}, FastLevel);
    const std::vector<std::uint8_t> none = Mellop::Platform::Compression::Compress(
        std::vector<std::uint8_t>{0}, FastLevel);  // a frame count of 0
    file.resize(file.size() - none.size());
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Check(bytes);
    // Made once: the same for every input.
    static const std::vector<std::uint8_t> header = HeaderOnly();
    std::vector<std::uint8_t> file = header;
    const std::vector<std::uint8_t> frames = Mellop::Platform::Compression::Compress(bytes, FastLevel);
    file.insert(file.end(), frames.begin(), frames.end());
    Check(file);
    return 0;
}
