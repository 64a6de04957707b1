#pragma once
// The themes page on its screen (themesCanvas): the owned count under the title, the row of theme
// previews the player swipes (one page each, the view snapping to whole pages; each with the theme's
// name, for sale or owned), and at the bottom
// either the choose button or the buy button with the price and the advert offer. Object names
// for scripts: `themePages`, `themePage-<theme>`, `themesChooseButton`, `themesBuyButton`,
// `themesAdButton`.
namespace Mellop::Core {

class PageArt;
class ScreenParts;
class ThemePageManager;
class UiScreen;
struct PagesNeeds;

class ThemesPageLayout {
public:
    // The word beside the owned count "(n/m)".
    static constexpr const char* OwnedTerm = "owned";

    static ThemePageManager& Build(const PagesNeeds& needs, ScreenParts& parts, PageArt& art,
                                   UiScreen& screen);
};

}  // namespace Mellop::Core
