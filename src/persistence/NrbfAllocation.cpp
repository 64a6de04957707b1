/*
 * Adds each charge to a running total, then fails once the total exceeds the limit; reaching it
 * exactly passes.
 */
#include "persistence/NrbfAllocation.h"

namespace Mellop::Core::Nrbf {

void Allocation::Charge(std::size_t bytes) {
    used_ += bytes;
    if (used_ > limit_) {
        in_.Fail("decoding takes more than " + std::to_string(limit_) + " bytes of memory, the most for " +
                 std::to_string(inputBytes_) + " bytes of input");
    }
}

}  // namespace Mellop::Core::Nrbf
