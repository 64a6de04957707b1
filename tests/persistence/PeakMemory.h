#pragma once
// Test helper: how much the process's peak resident memory grew since the helper was made, as the
// system counts it (Linux: writing 5 to /proc/self/clear_refs resets the peak, VmHWM, to what is
// resident now). Measures every allocation, whoever makes it, sanitizer shadow included.
#include <fstream>
#include <string>

namespace Mellop::Test {

class PeakMemory {
public:
    PeakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = Field("VmRSS:");
        // Without a reset the peak would be the whole run's, and no growth could be measured.
        available_ = Field("VmHWM:") <= start_ + slackKiB;
    }

    bool available() const { return available_; }
    long GrowthKiB() const { return Field("VmHWM:") - start_; }

private:
    static constexpr long slackKiB = 1024;

    static long Field(const std::string& name) {
        std::ifstream in("/proc/self/status");
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with(name)) {
                return std::stol(line.substr(name.size()));
            }
        }
        return -1;
    }

    long start_ = 0;
    bool available_ = false;
};

}  // namespace Mellop::Test
