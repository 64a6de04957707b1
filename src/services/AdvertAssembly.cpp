/*
 * Builds one scene object that carries the house adverts, their overlay screen and the advert
 * manager, and wires them together. The screen's parts are made first and handed to the house
 * adverts as pointers, with the list of offers to fill them from. The manager then gets its
 * service, its coin target and the amount to pay. Last, both components are entered in the screen
 * controller and returned to the caller.
 */
#include "services/AdvertAssembly.h"

#include <algorithm>
#include <vector>

#include "core/MasterManager.h"
#include "core/SpriteSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "services/AdManager.h"
#include "services/HouseAdverts.h"
#include "ui/ScreenParts.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

// An advert covers the whole screen: nothing of the page under it shows through.
constexpr Color Shade = Color::FromBytes(28, 18, 44, 255);
constexpr float Slide = 1300.0f;
constexpr Vector2 TagPlace{-360.0f, 830.0f};
constexpr Vector2 TagSize{300.0f, 90.0f};
constexpr Vector2 ClosePlace{430.0f, 830.0f};
constexpr Vector2 CloseSize{150.0f, 150.0f};
// Read as centres, the heading, picture and name below stand 420 and 410 apart, more than their
// half heights together (80 + 280 and 280 + 75), so they do not overlap. Changing one size means
// checking its neighbours.
constexpr Vector2 PanelSize{940.0f, 1240.0f};
constexpr Vector2 PanelPlace{0.0f, -20.0f};
constexpr Vector2 HeadingPlace{0.0f, 440.0f};
constexpr Vector2 HeadingSize{860.0f, 160.0f};
constexpr Vector2 PicturePlace{0.0f, 20.0f};
constexpr Vector2 PictureSize{560.0f, 560.0f};
constexpr Vector2 NamePlace{0.0f, -390.0f};
constexpr Vector2 NameSize{860.0f, 150.0f};
constexpr Vector2 CountdownPlace{0.0f, -760.0f};
constexpr Vector2 CountdownSize{860.0f, 110.0f};
constexpr float SmallFont = 48.0f;
constexpr const char* SongPicture = "ui/icon-songs.svg";
constexpr const char* SongHeading = "New Song";
constexpr const char* ThemeHeading = "New Look";
constexpr const char* AdvertTerm = "Advert";

// Every song and theme of the game, alternating, so that both kinds come round early.
std::vector<HouseAdverts::Offer> Offers(const GameData& data, SpriteSource& sprites) {
    std::vector<HouseAdverts::Offer> songs;
    for (const TrackData& track : data.tracks) {
        // Songs all share one picture and differ by name, while each theme below shows its own
        // catcher body.
        songs.push_back({sprites.Get(SongPicture), SongHeading, track.songName});
    }
    std::vector<HouseAdverts::Offer> themes;
    for (const GameTheme& theme : data.themes) {
        themes.push_back({sprites.Get(theme.catcherBody), ThemeHeading, theme.themeName});
    }
    std::vector<HouseAdverts::Offer> offers;
    // Runs to the longer list's length and skips the one that has run out: three songs and one
    // theme give song, theme, song, song. With no songs and no themes the result is empty.
    for (std::size_t i = 0; i < std::max(songs.size(), themes.size()); ++i) {
        if (i < songs.size()) {
            offers.push_back(songs[i]);
        }
        if (i < themes.size()) {
            offers.push_back(themes[i]);
        }
    }
    return offers;
}

}  // namespace

AdvertParts AdvertAssembly::Build(const AdvertNeeds& needs) {
    ScreenParts parts(needs.sprites, &needs.registry.audioReferences, needs.haptics);
    AdvertParts built;
    needs.scene.Create(ObjectName, [&](GameObject& o) {
        auto& house = o.AddComponent<HouseAdverts>();
        UiScreen& s = parts.Screen(o, "advertCanvas", AdvertOrder, UiScreen::TransitionType::Vertical, Slide);
        parts.Shade(s, "advertShade", Shade);
        // The panel is stretched to its fixed size, whereas the offer's picture below keeps its
        // proportions, as sprites of different shapes are shown in the same square.
        parts.Picture(s, "advertPanel", Group::One, PanelPlace, PanelSize, "ui/panel.svg").preserveAspect =
            false;
        house.heading = &parts.Label(s, "advertHeading", Group::One, HeadingPlace, HeadingSize, "",
                                     ScreenParts::TitleSize);
        house.picture =
            &parts.Picture(s, "advertPicture", Group::One, PicturePlace, PictureSize, SongPicture);
        house.picture->preserveAspect = true;
        house.name =
            &parts.Label(s, "advertName", Group::One, NamePlace, NameSize, "", ScreenParts::CaptionSize);
        parts.Label(s, "advertTag", Group::Two, TagPlace, TagSize, AdvertTerm, SmallFont, ScreenParts::Paper);
        house.countdown = &parts.Label(s, "advertCountdown", Group::Two, CountdownPlace, CountdownSize, "",
                                       SmallFont, ScreenParts::Paper);
        // The handler holds a reference to the house component, which must therefore live as long
        // as the button can be pressed.
        parts.Button(s, "advertCloseButton", Group::Two, ClosePlace, CloseSize, "ui/button-round-pink.svg",
                     "ui/icon-close.svg", "", [&house] { house.OnClose(); });
        ScreenParts::Finish(s);
        house.overlay = &s;
        house.offers = Offers(needs.registry.gameData, needs.sprites);
        built.houseAdverts = &house;

        auto& ads = o.AddComponent<AdManager>();
        // The house adverts and their overlay are built even when another service is given; only
        // the manager's choice of service changes. The manager's Start throws without one, so this
        // must be set before it runs.
        ads.service = needs.service != nullptr ? needs.service : &house;
        ads.inventory = needs.inventory;
        ads.progress = needs.progress;
        ads.coinsForAd = needs.registry.gameData.coinsForAd;
        built.adManager = &ads;
    });
    // Needs the callback above to have run, as it fills these pointers. Each Build appends another
    // overlay, so a screen controller should go through it once.
    needs.screens.advert = built.adManager;
    needs.screens.overlays.push_back(built.houseAdverts);
    return built;
}

}  // namespace Mellop::Core
