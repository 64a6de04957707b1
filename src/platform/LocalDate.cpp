/*
 * Converts the current system time to calendar fields in local time.
 */
#include "platform/LocalDate.h"

namespace Mellop::Platform {

std::tm LocalDate::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace Mellop::Platform
