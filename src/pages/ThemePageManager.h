#pragma once
// The themes page: a row of theme pages the player swipes through (the view snaps to whole pages
// and reports the page it settles on). The settled page is the current theme: an owned one can be
// chosen (the game's theme changes behind the clouds, the choice is remembered, the window takes
// the theme's icon, home), a locked one bought with coins (a balance equal to the price is
// enough; too few coins pop the advert offer and change nothing). Buying does not choose.
//
// While the Easter event runs (remote configuration's eventID 2) and its gift was not yet given,
// the page opens on the event's theme (page 10) and gives 1000 coins once: in the balance and the
// save at once, with the mark that they were given, and shown by the coin flight a second after it
// opens. Otherwise it opens on the saved theme; a saved
// index outside the themes opens the first, and the save is left as it is.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sequence.h"
#include "platform/Template.h"
#include "platform/Vector2.h"
#include "ui/MenuPage.h"

namespace Mellop::Platform {
class GameObject;
class PagedView;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Achievements;
class AudioReferences;
class CoinFlight;
class CoinInventory;
class GameManager;
class GlobalAnimations;
class PlayerProgress;
class ScreenController;
class ThemePageBuilder;
struct GameData;
struct GameTheme;

class ThemePageManager : public Platform::Component, public MenuPage {
public:
    static constexpr int EasterThemePage = 10;
    static constexpr int EasterGiftCoins = 1000;
    static constexpr float EasterGiftDelay = 1.0f;  // game seconds after the page opens
    static constexpr float UnlockEffectSeconds = 8.0f;
    static constexpr const char* GetThemeAchievement = "GetTheme";

    // The page, wired when it is built.
    Platform::PagedView* horizontalScrollSnap = nullptr;
    ThemePageBuilder* themePageBuilder = nullptr;
    Platform::GameObject* unlockedButtons = nullptr;
    Platform::GameObject* lockedButtons = nullptr;
    Platform::TextLabel* songPriceText = nullptr;
    Platform::TextLabel* themeCountText = nullptr;
    Platform::RectTransform* coinsForAdRect = nullptr;
    Platform::Template unlockParticles;
    Platform::GameObject* unlockParticlesPos = nullptr;
    int selectedThemeIndex = 0;
    const GameTheme* selectedTheme = nullptr;
    Platform::Vector2 coinsInitScale{1.0f, 1.0f};

    // The game it works with, wired when it is built (the optional ones may stay none).
    PlayerProgress* progress = nullptr;
    CoinInventory* inventory = nullptr;
    CoinFlight* coinFlight = nullptr;  // none: the gift is credited at once
    GameManager* manager = nullptr;
    ScreenController* screens = nullptr;
    const GameData* gameData = nullptr;
    const AudioReferences* sounds = nullptr;
    GlobalAnimations* animations = nullptr;
    Achievements* achievements = nullptr;
    // The event of the remote configuration in force (none: no event).
    std::function<int()> eventID;
    // Switches the app's icon to the named one (none: the platform has no alternate icons); also
    // given the saved icon once the store has loaded.
    std::function<void(const std::string&)> switchAppIcon;

    // How often the advert offer popped for too few coins (the state report shows it).
    int adOfferPops = 0;

    void Init();
    void UpdatePageStates(int selectedNum);
    void ShowCount();
    void OnSelectionChanged(int num);
    void OnBuy();
    void OnSelect();
    void OnBack();
    // The page to open on (see above).
    int OpeningIndex() const;

    // MenuPage: open = Init; leave = Back; the keys and the wheel move a theme at a time.
    void Open() override { Init(); }
    void LeavePage() override { OnBack(); }
    void Step(int steps) override;
    void Scroll(float notches) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Sequence StartWhenLoaded();
    bool EasterGiftDue() const;
    int ThemeCount() const;
    void PlayClose() const;

    Platform::ListenerId settledListener_ = 0;
};

}  // namespace Mellop::Core
