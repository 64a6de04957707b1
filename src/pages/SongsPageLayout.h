#pragma once
// The songs page on its screen (songsCanvas): the owned count under the title, the scrolled column
// of song buttons (each with its four difficulty rows), and at the bottom either the confirm button
// or the buy button with the price and the advert offer. Object names for scripts:
// `songButton-<song>`, `songDifficulty-<song>-<Easy|Normal|Hard|Comedy>`, `songsList`,
// `songsChooseButton`, `songsBuyButton`, `songsAdButton`.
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

    static SongsPageManager& Build(const PagesNeeds& needs, ScreenParts& parts, PageArt& art,
                                   UiScreen& screen);
};

}  // namespace Mellop::Core
