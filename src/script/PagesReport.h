#pragma once
// The menu pages' part of a script's state: the object under the key `pages`.
//
//   pages.songs.highlighted   asset name of the highlighted song (null before the page opened)
//   pages.songs.loaded        asset name of the song the music held when the page opened
//   pages.songs.price         the highlighted song's price; locked: it is not owned
//   pages.songs.count         the owned count as shown, "(n/m)"
//   pages.songs.menuLoop      asset name of the song whose menu loop the page set last (null: none)
//   pages.songs.adOfferPops   times the advert offer popped for too few coins
//   pages.songs.selectedDifficulty  the highlighted song's selected difficulty (null: no record)
//   pages.themes.current      asset name of the settled theme; index its page
//   pages.themes.page         the page the view shows or glides to
//   pages.themes.price, locked, count, adOfferPops   as for the songs
//   pages.settings.vibration  the caption of the vibration toggle as shown
//   pages.settings.slider     the sensitivity the slider shows
//   pages.settings.sensitivity  the sensitivity the catcher uses; saved: the one in the save
//   menuMusicSeconds          the menu loop's play position, seconds (under the top level)
// A scene without the pages reports null.
#include <nlohmann/json.hpp>

namespace Mellop::Core {

struct Gameplay;

class PagesReport {
public:
    static nlohmann::json Read(const Gameplay& game);
    // The menu loop's play position, seconds; 0 without the menu music.
    static double MenuMusicSeconds();
};

}  // namespace Mellop::Core
