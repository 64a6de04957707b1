#pragma once
// An advertising service that does what it is told, for the tests and the simulator: it answers
// every call at once, inside the call, with the outcome set for it, and counts the calls. A
// showing set to Silent never answers (a service gone astray).
#include <string>

#include "services/AdService.h"

namespace Mellop::Core {

class ScriptedAdService : public AdService {
public:
    enum class ShowOutcome { Completed, Skipped, Unknown, Failed, Silent };

    bool initializes = true;
    // How many of the next loads fail before one succeeds.
    int failingLoads = 0;
    ShowOutcome nextShow = ShowOutcome::Completed;
    // Each completed showing reports its completion this many times (a service that repeats itself).
    int completionReports = 1;

    int initializeCalls = 0;
    int loadCalls = 0;
    int showCalls = 0;
    std::string lastPlacement;
    bool loaded = false;

    void Initialize(const std::string& gameId, bool testMode, AdServiceListener& listener) override;
    void Load(const std::string& placement, AdServiceListener& listener) override;
    void Show(const std::string& placement, AdServiceListener& listener) override;
};

}  // namespace Mellop::Core
