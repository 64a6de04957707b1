/*
 * Shows the bowl's level by switching renderers on and off: Clear and Add1 change fillAmount, then
 * UpdateFillers sets each renderer from it afresh.
 */
#include "playfield/Filler.h"

#include "core/GameManager.h"
#include "core/SpriteSource.h"

namespace Mellop::Core {

void Filler::UpdateFillers() {
    for (std::size_t i = 0; i < fillers.size(); ++i) {
        // The cast keeps the comparison signed: compared as unsigned, the -1 of an empty bowl
        // would be huge and show every filler.
        fillers[i]->SetEnabled(fillAmount >= static_cast<int>(i));
    }
}

void Filler::Clear() {
    fillAmount = -1;
    UpdateFillers();
}

void Filler::Add1() {
    ++fillAmount;
    UpdateFillers();
}

void Filler::SetTheme() {
    const GameTheme* theme = GameManager::Theme();
    if (theme == nullptr || sprites == nullptr) {
        return;
    }
    const Platform::Sprite mini = sprites->Get(theme->miniCatchableBody);
    for (Platform::SpriteRenderer* filler : fillers) {
        filler->sprite = mini;
    }
}

int Filler::shownCount() const {
    int shown = 0;
    for (const Platform::SpriteRenderer* filler : fillers) {
        shown += filler->enabled() ? 1 : 0;
    }
    return shown;
}

}  // namespace Mellop::Core
