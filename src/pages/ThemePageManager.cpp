/*
 * Runs the themes page: which theme is in view, buying it, choosing it, and a one-time seasonal
 * gift. The paged view reports where it settles, and UpdatePageStates turns that index into the
 * selected theme, the state of every page, the buttons and the price. OnBuy and OnSelect then act
 * on that selection. Ownership, the chosen theme and the icon live in PlayerProgress, so nothing
 * is drawn from it until it has loaded. Awake must come before the rest, as it checks the wiring
 * and starts listening to the view.
 */
#include "pages/ThemePageManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "audio/AudioController.h"
#include "core/Achievements.h"
#include "core/AudioReferences.h"
#include "core/CoinFlight.h"
#include "core/CoinInventory.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/GameTheme.h"
#include "core/PlayerProgress.h"
#include "core/ScreenController.h"
#include "hud/GlobalAnimations.h"
#include "pages/OwnedCount.h"
#include "pages/ThemePage.h"
#include "pages/ThemePageBuilder.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/PagedView.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "services/MellopConfig.h"

namespace Mellop::Core {
void ThemePageManager::Awake() {
    // These are used unchecked further on, so a missing one stops the page here. The other parts
    // are optional and tested where they are used.
    if (progress == nullptr || inventory == nullptr || manager == nullptr || screens == nullptr ||
        gameData == nullptr || themePageBuilder == nullptr || horizontalScrollSnap == nullptr) {
        throw std::logic_error("ThemePageManager needs the store, the coins, the screens and its pages");
    }
    if (coinsForAdRect != nullptr) {
        const Platform::Vector3 scale = coinsForAdRect->localScale();
        // The resting scale is taken once, before any pop: read during one, it would be a size in
        // between.
        coinsInitScale = {scale.x, scale.y};
    }
    settledListener_ =
        horizontalScrollSnap->OnPageSettled.Add([this](int page) { OnSelectionChanged(page); });
}

void ThemePageManager::OnDestroy() {
    // The listener holds `this`, so it must not stay with the view once the page is gone.
    horizontalScrollSnap->OnPageSettled.Remove(settledListener_);
}

void ThemePageManager::Start() {
    StartSequence(StartWhenLoaded());
}

Platform::Sequence ThemePageManager::StartWhenLoaded() {
    // Looks again each frame until the progress is loaded; the opening theme and the owned ones
    // are both read from it.
    while (!progress->initiated()) {
        co_await Platform::NextFrame{};
    }
    selectedThemeIndex = OpeningIndex();
    // The states are set before the view moves, so the page looks right without waiting for a
    // settle event.
    UpdatePageStates(selectedThemeIndex);
    horizontalScrollSnap->GoToPage(selectedThemeIndex);
    // The icon chosen in an earlier run.
    if (const std::string icon = progress->SelectedIcon(); !icon.empty() && switchAppIcon) {
        switchAppIcon(icon);
    }
}

int ThemePageManager::ThemeCount() const {
    // The shorter of the two lists, so an index below it is valid in both; it is 0 while no pages
    // are built.
    return static_cast<int>(std::min(gameData->themes.size(), themePageBuilder->spawnedThemePages.size()));
}

bool ThemePageManager::EasterGiftDue() const {
    return eventID && eventID() == SeasonalGiftEvent && !progress->ReceivedEasterGift();
}

int ThemePageManager::OpeningIndex() const {
    // While the gift is due the page opens on the Easter theme, whatever theme is chosen.
    const int index = EasterGiftDue() ? EasterThemePage : progress->SelectedTheme();
    // With 8 themes the valid indexes are 0 to 7; a saved 8 is logged and opens page 0.
    if (index < 0 || index >= ThemeCount()) {
        Platform::Log::Error("The themes page has no theme " + std::to_string(index) +
                             "; it opens on the first");
        return 0;
    }
    return index;
}

void ThemePageManager::Init() {
    // Read before the gift is marked as received: after that the same call would give the chosen
    // theme instead of the Easter one.
    const int n = OpeningIndex();
    selectedThemeIndex = n;
    UpdatePageStates(n);
    horizontalScrollSnap->GoToPage(selectedThemeIndex);
    ShowCount();
    if (EasterGiftDue()) {
        // The coins are in the balance at once (the flight only shows them): one save holds the
        // gift and the mark that it was given, so it is neither lost nor paid twice.
        progress->MarkEasterGiftReceived();
        if (coinFlight != nullptr) {
            coinFlight->GiveCoins(EasterGiftCoins, EasterGiftDelay);
        } else {
            inventory->IncrementCoins(EasterGiftCoins);
        }
        progress->Save();
    }
}

void ThemePageManager::UpdatePageStates(int selectedNum) {
    // An index out of range changes nothing: the last good selection stays, with its buttons and
    // price.
    if (selectedNum < 0 || selectedNum >= ThemeCount()) {
        Platform::Log::Error("The themes page has no theme " + std::to_string(selectedNum));
        return;
    }
    selectedThemeIndex = selectedNum;
    selectedTheme = &gameData->themes[static_cast<std::size_t>(selectedNum)];
    const std::vector<ThemePage*>& pages = themePageBuilder->spawnedThemePages;
    for (int i = 0; i < ThemeCount(); ++i) {
        ThemePage& page = *pages[static_cast<std::size_t>(i)];
        // A page that has not been given a theme counts as locked.
        const bool owned = page.Theme() != nullptr && progress->ThemeUnlocked(page.Theme()->assetName);
        const bool current = i == selectedNum;
        page.SetState(owned ? (current ? ThemePageState::Selected : ThemePageState::Unselected)
                            : (current ? ThemePageState::SelectedLocked : ThemePageState::UnselectedLocked));
    }
    // The buttons and the price follow the theme in view, not the one being played, so they change
    // with each settled page.
    const bool owned = progress->ThemeUnlocked(selectedTheme->assetName);
    if (unlockedButtons != nullptr) {
        unlockedButtons->SetActive(owned);
    }
    if (lockedButtons != nullptr) {
        lockedButtons->SetActive(!owned);
    }
    if (songPriceText != nullptr) {
        songPriceText->SetText(Platform::NumberFormat::N0(selectedTheme->price));
    }
}

void ThemePageManager::ShowCount() {
    if (themeCountText != nullptr) {
        themeCountText->SetText(OwnedCount::Text(progress->UnlockedThemeCount(), gameData->themes.size()));
    }
}

void ThemePageManager::OnSelectionChanged(int num) {
    UpdatePageStates(num);
}

void ThemePageManager::OnBuy() {
    if (selectedTheme == nullptr) {
        return;
    }
    // BuyTheme makes the purchase and says how it went; only Bought goes on to the effects, the
    // save and the redraw.
    switch (progress->BuyTheme(*selectedTheme)) {
        case Purchase::TooFewCoins:
            ++adOfferPops;
            // Too few coins: the offer of coins for an ad pops to draw the eye, and nothing else
            // changes.
            if (animations != nullptr && coinsForAdRect != nullptr) {
                animations->ScalePop(*coinsForAdRect, coinsInitScale);
            }
            return;
        case Purchase::AlreadyOwned:
        case Purchase::NotForSale:
            return;
        case Purchase::Bought:
            break;
    }
    if (sounds != nullptr) {
        AudioController::PlayClip(sounds->GetPerfectSound());
    }
    if (unlockParticles && unlockParticlesPos != nullptr) {
        Platform::GameObject& effect = unlockParticles.Instantiate(scene(), {}, unlockParticlesPos);
        scene().Destroy(effect, UnlockEffectSeconds);
    }
    progress->Save();
    // The index is the same but the theme is now owned, so its page goes from SelectedLocked to
    // Selected and the buttons swap.
    UpdatePageStates(selectedThemeIndex);
    ShowCount();
    if (achievements != nullptr) {
        achievements->UnlockAchievement(GetThemeAchievement);
    }
}

void ThemePageManager::OnSelect() {
    // The settled page, not the one the view may be gliding to: the buttons shown are its.
    const int p = selectedThemeIndex;
    const GameTheme& newTheme = gameData->themes[static_cast<std::size_t>(p)];
    if (!progress->ThemeUnlocked(newTheme.assetName)) {
        Platform::Log::Info("Theme " + newTheme.assetName + " is locked: it cannot be chosen");
        return;
    }
    const std::string icon = progress->SelectedIcon();
    // The icon changes only when the name differs, and the first theme leaves it alone if none was
    // ever chosen. From no icon, choosing page 2 switches to that theme's icon; going back to page
    // 0 then switches again, because a saved icon exists by now.
    if ((p != 0 || !icon.empty()) && icon != newTheme.iconName) {
        if (switchAppIcon) {
            switchAppIcon(newTheme.iconName);
        }
        // Recorded even when there is no switchAppIcon to call; StartWhenLoaded applies the saved
        // name on a later run.
        progress->SetSelectedIcon(newTheme.iconName);
    }
    PlayClose();
    progress->SetSelectedTheme(p);
    // The theme changes before the scene does, so Home opens with the new one.
    manager->ChangeTheme(newTheme);
    screens->SetScene(UIScene::Home);
}

void ThemePageManager::OnBack() {
    screens->SetScene(UIScene::Home);
    PlayClose();
}

void ThemePageManager::Step(int steps) {
    // Stops at the ends instead of wrapping: a step back from page 0 stays on 0. The selection
    // itself changes when the view reports the page as settled.
    const int target = std::clamp(horizontalScrollSnap->currentPage() + steps, 0, ThemeCount() - 1);
    horizontalScrollSnap->GoToPage(target, true);
}

void ThemePageManager::Scroll(float notches) {
    // Rounds to whole pages, halves away from zero: 0.4 does nothing, 0.5 moves one page and -1.5
    // moves two back.
    const int steps = static_cast<int>(std::lround(notches));
    if (steps != 0) {
        Step(steps);
    }
}

void ThemePageManager::PlayClose() const {
    if (sounds != nullptr) {
        AudioController::PlayClip(sounds->closeScreen);
    }
}

}  // namespace Mellop::Core
