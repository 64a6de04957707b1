#pragma once
// A rewarded-video advertising service as AdManager uses it: initialise it once, load a placement,
// show a loaded placement. Every answer comes back to the listener on the frame thread, possibly
// inside the call that asked (a service may answer at once). A phone build puts the platform's own
// service behind it; the desktop shows house adverts (HouseAdverts), the tests and the simulator a
// scripted one (ScriptedAdService).
//
// A showing is meant to end in one completion or one failure; AdManager does not rely on it.
#include <string>

namespace Mellop::Core {

// How a showing ended: watched to the end, closed before the end, or not known.
enum class ShowCompletionState { Skipped, Completed, Unknown };

class AdServiceListener {
public:
    virtual ~AdServiceListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnFailedToLoad(const std::string& placement, const std::string& error,
                                const std::string& message) = 0;
    virtual void OnShowFailure(const std::string& placement, const std::string& error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    virtual void OnShowComplete(const std::string& placement, ShowCompletionState state) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode, AdServiceListener& listener) = 0;
    virtual void Load(const std::string& placement, AdServiceListener& listener) = 0;
    virtual void Show(const std::string& placement, AdServiceListener& listener) = 0;
};

}  // namespace Mellop::Core
