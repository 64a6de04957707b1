/*
 * Asks each frame for the current save problem and touches the band only when what it should show
 * has changed. An empty term means no problem and a hidden band. A standing problem shows whenever
 * no game is in play; another kind is noted as told once play begins and stays hidden for as long
 * as the same one is reported.
 */
#include "ui/SaveNotice.h"

#include <stdexcept>

#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/TextLabel.h"
#include "playfield/GameplayScreen.h"

namespace Mellop::Core {

void SaveNotice::Awake() {
    if (!problem || screens == nullptr || band == nullptr || label == nullptr) {
        throw std::logic_error("SaveNotice needs its problem, screens, band and label wired");
    }
    band->SetActive(false);
}

void SaveNotice::Update() {
    const SaveProblem* now = problem();
    if (now == nullptr) {
        return;
    }
    const bool playing = screens->IsInGamePlay();
    // A game started: the start's notice has been seen.
    if (playing && !shown_.term.empty() && !shown_.standing) {
        // Must come before Show, which replaces shown_ with the empty problem as the band hides.
        told_ = shown_;
    }
    const bool wanted = !playing && !now->term.empty() && (now->standing || *now != told_);
    Show(wanted ? *now : SaveProblem{});
}

void SaveNotice::Show(const SaveProblem& wanted) {
    if (wanted == shown_) {
        return;
    }
    shown_ = wanted;
    if (wanted.term.empty()) {
        band->SetActive(false);
        return;
    }
    label->SetText(Platform::Localization::Filled(Platform::Localization::Get(wanted.term),
                                                  SaveProblem::fileMark, wanted.file));
    band->SetActive(true);
}

}  // namespace Mellop::Core
