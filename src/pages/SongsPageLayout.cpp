/*
 * Builds the songs page once, as a tree of objects whose components are wired while they are
 * created. Build makes the page manager and the list builder first, because the note, the cards
 * and the rows all keep pointers to them. Song then makes one card per track and calls Row for
 * each of its four difficulties, and the finished card is added to the builder's list in track
 * order. What the cards show and where they stand is left to the components; the code here fixes
 * sizes, sprites and links.
 */
#include "pages/SongsPageLayout.h"

#include <string>

#include "core/MasterManager.h"
#include "core/SpriteSource.h"
#include "core/TrackData.h"
#include "pages/DifficultyRow.h"
#include "pages/PageArt.h"
#include "pages/PagesAssembly.h"
#include "pages/ShopWiring.h"
#include "pages/SongButton.h"
#include "pages/SongDifficultyButton.h"
#include "pages/SongPageBuilder.h"
#include "pages/SongsPageManager.h"
#include "pages/SongsPageNote.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"
#include "ui/ScreenParts.h"
#include "ui/UiManager.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::GameObject;
using Platform::RectLayout;
using Platform::Vector2;

constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 Top{0.5f, 1.0f};
// The list's viewport, between the count under the title and the line under the list that
// explains the rows (the legend, or what opens a closed difficulty), over the buttons at the bottom.
constexpr Vector2 ListPlace{0.0f, -10.0f};
// Read as centres, the list spans y 420 to -440. The count above starts at 430 and the note below
// at -445, so a taller list runs into one of them.
constexpr Vector2 ListSize{940.0f, 860.0f};
constexpr float ButtonWidth = 900.0f;
constexpr float NoteY = -490.0f;
constexpr Vector2 NoteSize{900.0f, 90.0f};
constexpr float NoteFont = 36.0f;
constexpr float LegendIcon = 60.0f;
constexpr float LegendStep = 450.0f;  // between the two entries' icons
constexpr float LegendFirstX = -420.0f;
// The first icon covers x -450 to -390 and its words -378 to -8; one LegendStep later the second
// icon covers 0 to 60 and its words 72 to 442. That just fits the 900 wide note, so wider words
// need a new step too.
constexpr Vector2 LegendTextSize{370.0f, 70.0f};
// The count "(n/m)" right of the middle's left, its word ("owned") left of its right.
constexpr Vector2 CountPlace{-160.0f, 470.0f};
// The count's box ends at x -10 and the word's box starts at 10. With the count aligned right and
// the word left, they read as one phrase around the middle however many digits there are.
constexpr Vector2 CountSize{300.0f, 80.0f};
constexpr Vector2 OwnedPlace{160.0f, 470.0f};
constexpr float CountFont = 48.0f;
constexpr float ButtonsY = -630.0f;
constexpr float BandHeight = SongButton::DefaultDeselectedHeight;
constexpr float TitleFont = 52.0f;
// A song's band from the left: its icon at -390, the title, "Locked" under its padlock, the price;
// side by side, none running into the next ("Gesperrt" beside "1.000").
constexpr float TitleX = -100.0f;
// Edges along the band: icon -430 to -350, title -330 to 130, status 140 to 270, price 284.5 to
// 439.5, on a card that ends at 450. Widening one box means moving its neighbours.
constexpr float TitleWidth = 460.0f;
constexpr float StatusX = 205.0f;
constexpr float StatusWidth = 130.0f;
constexpr float PriceX = 362.0f;
constexpr float PriceWidth = 155.0f;
constexpr float SmallFont = 36.0f;
// The rows under a highlighted song's title band.
constexpr float RowHeight = 105.0f;
// Leaves 10 between rows: the tops lie at 0, -115, -230 and -345, and the last row ends at -450.
constexpr float RowStep = 115.0f;
constexpr float RowWidth = 860.0f;
constexpr float StarSize = 56.0f;
constexpr float StarStep = 60.0f;
// The name's box ends at x -220 and the first star begins at -178. Stars are 56 wide at a step of
// 60, so 4 remains between them.
constexpr float FirstStarX = -150.0f;
constexpr float RowFont = 40.0f;
// The order sets both the position of a row on the card and its slot in `made`, which Song hands
// out as easy, normal, hard and comedy.
constexpr TrackDifficulty Difficulties[] = {TrackDifficulty::Easy, TrackDifficulty::Normal,
                                            TrackDifficulty::Hard, TrackDifficulty::Comedy};

// The pivot is the element's centre whatever the anchor, so `position` is where the middle goes.
// With the Top anchor, y counts down from the parent's upper edge and is therefore negative.
RectLayout At(Vector2 position, Vector2 size, Vector2 anchor = Centre) {
    return RectLayout::Point(anchor, Centre, position, size);
}

// Bundles references for the time of the build. It lives on Build's stack, so handlers that run
// later must not capture it.
struct SongWiring {
    const PagesNeeds& needs;
    PageArt& art;
    SongsPageManager& page;
};

// Makes one row and returns its component. `row` is filled inside the callback, which therefore
// has to run before Child returns. The row gets no track here, and its button ignores presses
// until Refresh supplies one.
DifficultyRow& Row(SongWiring& w, GameObject& container, const TrackData& track, TrackDifficulty d,
                   int index) {
    DifficultyRow* row = nullptr;
    // The names are looked up by the enum's value, so that table has to follow the order of
    // TrackDifficulty.
    const std::string name = "songDifficulty-" + track.assetName + "-" +
                             std::string(TrackDifficultyNames[static_cast<std::size_t>(d)]);
    w.art.Child(container, name, RectLayout::Point(Top, Top, {0.0f, -RowStep * index}, {RowWidth, RowHeight}),
                [&](GameObject& o) {
                    SpriteSource& sprites = w.art.sprites();
                    auto& bg = o.AddComponent<Platform::Image>(sprites.Get("ui/row-unselected.svg"));
                    auto& press = o.AddComponent<SongDifficultyButton>();
                    // SongDifficultyButton::Awake throws if the store or the page is null, so both
                    // are set while the object is being built.
                    press.progress = &w.needs.progress;
                    press.page = &w.page;
                    press.sounds = &w.needs.registry.audioReferences;
                    row = &o.AddComponent<DifficultyRow>();
                    row->difficultyButton = &press;
                    row->myTrackDifficulty = d;
                    row->bgImage = &bg;
                    row->progress = &w.needs.progress;
                    row->selectedBGSprite = sprites.Get("ui/row-selected.svg");
                    // Reuses the sprite the background was created with, so the row's first look
                    // and its unselected look are the same.
                    row->unselectedBGSprite = bg.sprite;
                    row->emptyStar = sprites.Get("ui/star-empty.svg");
                    row->filledStar = sprites.Get("ui/star-full.svg");
                    row->emptyP = sprites.Get("ui/badge-perfect-off.svg");
                    row->filledP = sprites.Get("ui/badge-perfect-on.svg");
                    row->difficultyButtonText = &w.art.Label(
                        o, "Name", At({-320.0f, 0.0f}, {200.0f, RowHeight}), "", RowFont, ScreenParts::Ink);
                    for (int k = 0; k < DifficultyRow::StarCount; ++k) {
                        row->starImages[static_cast<std::size_t>(k)] = &w.art.Picture(
                            o, "Star" + std::to_string(k),
                            At({FirstStarX + StarStep * k, 0.0f}, {StarSize, StarSize}), "ui/star-empty.svg");
                    }
                    row->perfect = &w.art.Picture(o, "Perfect", At({180.0f, 0.0f}, {70.0f, 70.0f}),
                                                  "ui/badge-perfect-off.svg");
                    // Centred on the same point as the perfect badge, so the two would overlap if
                    // both were shown.
                    row->padlock =
                        &w.art.Picture(o, "Padlock", At({180.0f, 0.0f}, {64.0f, 64.0f}), "ui/icon-lock.svg");
                    row->highScoreIcon = &w.art.Picture(o, "BestIcon", At({250.0f, 0.0f}, {52.0f, 52.0f}),
                                                        "ui/icon-trophy.svg");
                    row->bestLabel = &w.art.Label(o, "BestLabel", At({350.0f, 28.0f}, {150.0f, 40.0f}),
                                                  Platform::Localization::Get(SongsPageLayout::BestTerm),
                                                  26.0f, ScreenParts::Ink);
                    row->scoreText = &w.art.Label(o, "Score", At({350.0f, -12.0f}, {150.0f, 60.0f}), "0",
                                                  RowFont, ScreenParts::Ink);
                });
    return *row;
}

// Makes a song's card with its rows and returns it. The card starts at the height of the title
// band, and the rows hang below that edge in a container of their own that can be switched on and
// off as one.
SongButton& Song(SongWiring& w, GameObject& column, const TrackData& track) {
    SongButton* button = nullptr;
    w.art.Child(
        column, "songButton-" + track.assetName, RectLayout::Point(Top, Top, {}, {ButtonWidth, BandHeight}),
        [&](GameObject& o) {
            SpriteSource& sprites = w.art.sprites();
            // Cards drawn at their own proportions: a stretched panel would squash its corners.
            auto& bg = o.AddComponent<Platform::Image>(sprites.Get("ui/song-card.svg"));
            button = &o.AddComponent<SongButton>();
            button->rect = o.rectTransform();
            button->bgImage = &bg;
            button->bgSelected = sprites.Get("ui/song-card-selected.svg");
            button->bgSelectedOpen = sprites.Get("ui/song-card-open.svg");
            button->bgNotSelected = bg.sprite;
            button->lockedIcon = sprites.Get("ui/icon-lock.svg");
            button->bestIcon = sprites.Get("ui/icon-trophy.svg");
            button->perfectSprite = sprites.Get("ui/badge-perfect-on.svg");
            button->completedSprite = sprites.Get("ui/badge-completed.svg");
            button->progress = &w.needs.progress;
            button->unlockParticles = w.art.UnlockSparkle("songUnlock", 260.0f);
            // The click handler outlives this call, so it holds copies of the two pointers;
            // capturing `button` or `w` by reference would leave it with dead locals.
            SongButton* self = button;
            SongsPageManager* page = &w.page;
            o.AddComponent<Platform::Button>().OnClick.Add([page, self] { page->OnSongButtonClick(*self); });
            // Half the band below the card's upper edge. The parts are anchored to Top, so they
            // stay centred in the band even if the card becomes taller.
            const float band = -BandHeight * 0.5f;
            button->musicIcon =
                &w.art.Picture(o, "MusicIcon", At({-390.0f, band}, {80.0f, 80.0f}, Top), "ui/icon-songs.svg");
            button->coinIcon = &w.art.Picture(o, "CoinIcon", At({-390.0f, band}, {76.0f, 76.0f}, Top),
                                              "art/catchable/coin.svg");
            button->title = &w.art.Label(o, "Title", At({TitleX, band}, {TitleWidth, 100.0f}, Top), "",
                                         TitleFont, ScreenParts::Ink);
            button->statusIcon = &w.art.Picture(
                o, "StatusIcon", At({StatusX, band + 22.0f}, {50.0f, 50.0f}, Top), "ui/icon-lock.svg");
            button->status = &w.art.Label(o, "Status", At({StatusX, band - 30.0f}, {StatusWidth, 44.0f}, Top),
                                          "", SmallFont, ScreenParts::Ink);
            // The box is only 130 wide, too narrow for some translations at the full font size.
            button->status->shrinkToFit = true;
            button->price = &w.art.Label(o, "Price", At({PriceX, band}, {PriceWidth, 80.0f}, Top), "",
                                         TitleFont, ScreenParts::Ink);
            // The zero height does no harm: rows are anchored to the container's upper edge, which
            // lies right under the band.
            GameObject& rows = w.art
                                   .Child(o, "Difficulties",
                                          RectLayout::Point(Top, Top, {0.0f, -BandHeight}, {RowWidth, 0.0f}))
                                   .gameObject();
            button->difficultyContainer = &rows;
            DifficultyRow* made[4] = {};
            int index = 0;
            for (TrackDifficulty d : Difficulties) {
                made[index] = &Row(w, rows, track, d, index);
                // Gives the row a way back to its card.
                made[index]->songButton = button;
                ++index;
            }
            button->easyButton = made[0];
            button->normalButton = made[1];
            button->hardButton = made[2];
            button->comedyButton = made[3];
            // Cards start closed, and the rows are hidden only after they have been built and
            // linked.
            rows.SetActive(false);
        });
    // Called after Child has returned, when the labels, images and rows it may fill are in place.
    button->SetUpButton(track);
    return *button;
}

// The line under the list: the legend of the rows' badges, or the hint of a closed difficulty.
void Note(ScreenParts& parts, PageArt& art, UiScreen& screen, SongsPageManager& page) {
    // The legend and the hint fill the same rectangle and are meant to take turns. The legend's
    // icons and words sit under one object so that SongsPageNote can handle them together.
    parts.Element(screen, "songsNote", Group::Two, {0.0f, NoteY}, NoteSize, [&](GameObject& o) {
        GameObject& legend = art.Child(o, "Legend", RectLayout::Stretch()).gameObject();
        const struct {
            const char* art;
            const char* term;
        } entries[] = {{"ui/badge-perfect-on.svg", SongsPageLayout::PerfectLegendTerm},
                       {"ui/icon-trophy.svg", SongsPageLayout::BestLegendTerm}};
        float x = LegendFirstX;
        for (const auto& entry : entries) {
            // The term itself, not its translation, goes into the object names, so they are the
            // same in each language.
            art.Picture(legend, std::string("Icon-") + entry.term, At({x, 0.0f}, {LegendIcon, LegendIcon}),
                        entry.art);
            // x is the icon's centre, so the words begin half an icon plus 12 to its right; the
            // last half width turns that left edge into the centre At expects.
            Platform::TextLabel& words =
                art.Label(legend, std::string("Words-") + entry.term,
                          At({x + LegendIcon * 0.5f + 12.0f + LegendTextSize.x * 0.5f, 0.0f}, LegendTextSize),
                          Platform::Localization::Get(entry.term), NoteFont, ScreenParts::Ink);
            words.alignment = Platform::TextAnchor::MiddleLeft;
            x += LegendStep;
        }
        auto& note = o.AddComponent<SongsPageNote>();
        note.legend = &legend;
        note.hint = &art.Label(o, "Hint", RectLayout::Stretch(), "", NoteFont, ScreenParts::Ink);
        page.note = &note;
    });
}

}  // namespace

// Returns the page owned by the object created under `screen`. Handlers and components keep
// pointers into `needs`, so the things it refers to have to outlive the page.
SongsPageManager& SongsPageLayout::Build(const PagesNeeds& needs, ScreenParts& parts, PageArt& art,
                                         UiScreen& screen) {
    SongsPageManager* page = nullptr;
    screen.gameObject().CreateChild("songsPage", [&](GameObject& o) {
        page = &o.AddComponent<SongsPageManager>();
        // Set during creation because SongsPageManager::Awake throws without its list or the
        // music.
        page->songPageBuilder = &o.AddComponent<SongPageBuilder>();
        ShopWiring::Wire(*page, needs);
        page->music = &needs.music;
        page->clips = needs.clips;
    });
    SongPageBuilder& builder = *page->songPageBuilder;
    builder.progress = &needs.progress;
    page->songCountText =
        &parts.Label(screen, "songsCount", Group::One, CountPlace, CountSize, "", CountFont);
    page->songCountText->alignment = Platform::TextAnchor::MiddleRight;
    parts
        .Label(screen, "songsOwned", Group::One, OwnedPlace, CountSize, SongsPageLayout::OwnedTerm, CountFont)
        .alignment = Platform::TextAnchor::MiddleLeft;
    // Comes after the page exists, since it stores the note in it.
    Note(parts, art, screen, *page);

    parts.Element(screen, "songsList", Group::One, ListPlace, ListSize, [&](GameObject& viewport) {
        viewport.AddComponent<Platform::Image>(Platform::Sprite{}, Platform::Color::Clear());
        // Starts without height, because the cards are not there to be measured yet;
        // PositionButtons does the layout later.
        Platform::RectTransform& column =
            art.Child(viewport, "songsColumn", RectLayout::Point(Top, Top, {}, {ButtonWidth, 0.0f}));
        builder.container = &column;
        SongWiring w{needs, art, *page};
        // Taken by reference on purpose. The page finds the highlighted card by comparing track
        // addresses, so a copy would never match, and the registry's tracks must stay where they
        // are while the page lives.
        for (const TrackData& track : needs.registry.gameData.tracks) {
            builder.spawnedSongButtons.push_back(&Song(w, column.gameObject(), track));
        }
        page->scrollView = &viewport.AddComponent<Platform::ScrollView>(column);
    });

    // Hands over the page's confirm action as a member pointer. The advert handler captures a
    // pointer to the screens instead of `needs`, which is only a parameter here.
    art.Purchase(
        *page, parts, screen, "songs", ButtonsY, &SongsPageManager::OnSelectTrack,
        [ui = &needs.screens] { ui->OnAdForCoinsSongs(); }, needs.registry.gameData.coinsForAd);
    return *page;
}

}  // namespace Mellop::Core
