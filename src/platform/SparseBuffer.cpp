#include "platform/SparseBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace Mellop::Platform {

namespace {

std::size_t PageSize() {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<std::size_t>(page) : std::size_t{4096};
}

}  // namespace

SparseBuffer::SparseBuffer(std::size_t bytes) : size_(bytes) {
    const std::size_t page = PageSize();
    mapped_ = (bytes + page - 1) / page * page;
    if (mapped_ == 0) {
        mapped_ = page;  // a zero-length clip still has an address
    }
    // Private anonymous pages are zero until written and reserve no memory before (no swap is
    // reserved either: the range is only ever partly written).
    void* memory =
        mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    data_ = static_cast<std::byte*>(memory);
}

SparseBuffer::~SparseBuffer() {
    munmap(data_, mapped_);
}

void SparseBuffer::Discard(std::size_t offset, std::size_t bytes) {
    const std::size_t page = PageSize();
    const std::size_t begin = (offset + page - 1) / page * page;
    const std::size_t end = std::min(offset + bytes, mapped_) / page * page;
    if (begin < end) {
        // Never fails on a range of our own mapping; on failure the pages only keep their memory.
        madvise(data_ + begin, end - begin, MADV_DONTNEED);
    }
}

}  // namespace Mellop::Platform
