#pragma once
// The songs page on its screen (songsCanvas): the owned count under the title, the scrolled column
// of song buttons (each with its four difficulty rows), and at the bottom either the confirm button
// or the buy button with the price and the advert offer. Object names for scripts:
// `songButton-<song>`, `songDifficulty-<song>-<Easy|Normal|Hard|Comedy>`, `songsList`,
// `songsChooseButton`, `songsBuyButton`, `songsAdButton`, `songsNote` (the line under the list).
namespace Mellop::Core {

class PageArt;
class ScreenParts;
class SongsPageManager;
class UiScreen;
struct PagesNeeds;

class SongsPageLayout {
public:
    static constexpr const char* BuyTerm = "Buy";
    static constexpr const char* BestTerm = "Best";
    // Beside the owned count, and the legend of the rows' badges under the list.
    static constexpr const char* OwnedTerm = "owned";
    static constexpr const char* PerfectLegendTerm = "Perfect: no drop";
    static constexpr const char* BestLegendTerm = "Your best score";

    static SongsPageManager& Build(const PagesNeeds& needs, ScreenParts& parts, PageArt& art,
                                   UiScreen& screen);
};

}  // namespace Mellop::Core
