/*
 * Plays out advert outcomes from its public fields, calling the listener before each method
 * returns. A Show succeeds only after a Load that was not told to fail, and it uses that load up
 * whatever the outcome.
 */
#include "services/ScriptedAdService.h"

namespace Mellop::Core {

void ScriptedAdService::Initialize(const std::string&, bool, AdServiceListener& listener) {
    ++initializeCalls;
    if (initializes) {
        listener.OnInitializationComplete();
    } else {
        listener.OnInitializationFailed("INTERNAL_ERROR", "scripted failure");
    }
}

void ScriptedAdService::Load(const std::string& placement, AdServiceListener& listener) {
    ++loadCalls;
    lastPlacement = placement;
    // Set to 2, this fails two loads and lets the third through. A failed load leaves `loaded` as
    // it was.
    if (failingLoads > 0) {
        --failingLoads;
        listener.OnFailedToLoad(placement, "NO_FILL", "scripted failure");
        return;
    }
    loaded = true;
    listener.OnAdLoaded(placement);
}

void ScriptedAdService::Show(const std::string& placement, AdServiceListener& listener) {
    ++showCalls;
    lastPlacement = placement;
    if (!loaded) {
        listener.OnShowFailure(placement, "NOT_READY", "no advert loaded");
        return;
    }
    // Cleared before the callbacks, so a listener that loads the next advert from inside one keeps
    // that load.
    loaded = false;
    // The outcome is not reset, so it holds for later showings until it is changed.
    switch (nextShow) {
        case ShowOutcome::Completed:
            listener.OnShowStart(placement);
            // With 2 the listener hears of one showing's completion twice; with 0 the showing
            // starts and never completes.
            for (int i = 0; i < completionReports; ++i) {
                listener.OnShowComplete(placement, ShowCompletionState::Completed);
            }
            return;
        case ShowOutcome::Skipped:
            listener.OnShowStart(placement);
            listener.OnShowComplete(placement, ShowCompletionState::Skipped);
            return;
        case ShowOutcome::Unknown:
            listener.OnShowStart(placement);
            listener.OnShowComplete(placement, ShowCompletionState::Unknown);
            return;
        case ShowOutcome::Failed:
            listener.OnShowFailure(placement, "INTERNAL_ERROR", "scripted failure");
            return;
        case ShowOutcome::Silent:
            listener.OnShowStart(placement);
            return;
    }
}

}  // namespace Mellop::Core
