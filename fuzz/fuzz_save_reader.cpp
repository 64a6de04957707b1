// Fuzzes the save file reader with arbitrary bytes. Beyond "no crash, no sanitizer report, no
// hang, no huge allocation", it checks two properties on every input that decodes:
// - any stream the reader takes, the writer can write, and the writer's output is a fixed point
//   of reading and writing;
// - any save that decodes encodes and decodes again to the same record.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "persistence/NrbfGraphPrinter.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/SaveFile.h"

using namespace Mellop::Core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        const Nrbf::Graph graph = Nrbf::Reader::Read(bytes);
        Nrbf::GraphPrinter::Print(graph);
        const std::vector<std::uint8_t> once = Nrbf::Writer::Write(graph);
        const std::vector<std::uint8_t> twice = Nrbf::Writer::Write(Nrbf::Reader::Read(once));
        if (once != twice) {
            std::abort();
        }
    } catch (const Nrbf::DecodeError&) {
        // Refused input is the expected outcome for most bytes.
    }
    std::string error;
    if (const auto save = SaveFile::TryDecode(bytes, error)) {
        if (SaveFile::TryDecode(SaveFile::Encode(*save), error) != save) {
            std::abort();
        }
    }
    return 0;
}
