#pragma once
// A run of memory that reads as zeros until written and takes physical memory only for the pages
// that hold something: a streamed clip keeps its whole length in one address range, so the mixer
// reads it as it reads a clip decoded whole, while only the few seconds around where it plays take
// memory. Discard gives pages back; they read as zeros again.
//
// Units: bytes. Discard works on whole pages of the system (usually 4 KiB): the part of a range
// that only partly covers a page at either end keeps its memory.
#include <cstddef>

namespace Mellop::Platform {

class SparseBuffer {
public:
    // Reserves `bytes` (0 allowed). Throws std::bad_alloc when the address range cannot be had.
    explicit SparseBuffer(std::size_t bytes);
    ~SparseBuffer();
    SparseBuffer(const SparseBuffer&) = delete;
    SparseBuffer& operator=(const SparseBuffer&) = delete;

    std::byte* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Gives back the memory of the whole pages inside [offset, offset + bytes): they read as zeros.
    // Nobody may read or write them meanwhile.
    void Discard(std::size_t offset, std::size_t bytes);

private:
    std::byte* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;
};

}  // namespace Mellop::Platform
