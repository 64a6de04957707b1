/*
 * Builds the demo scene in one pass: camera and views, playfield, UI panel, and last the handlers
 * that join the controls to what they change. Objects are filled in by callbacks that run before
 * Create or CreateChild returns, so a pointer set inside one can be used straight afterwards, and
 * the order of creation matters. Handlers outlive the build, so they capture component pointers by
 * value and share the score and the translated labels through shared_ptr. The language switch
 * redraws the registered labels and the score, while captions and the status line keep the words
 * they were made with.
 */
#include "SandboxScene.h"

#include "SandboxWidgets.h"
#include "Spinner.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CameraView.h"
#include "platform/Canvas.h"
#include "platform/ContentRoot.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Localization.h"
#include "platform/NumberFormat.h"
#include "platform/PagedView.h"
#include "platform/ParticleEmitter.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/SpriteRenderer.h"
#include "platform/Template.h"
#include "platform/TextLabel.h"
#include "platform/TextRenderer.h"
#include "platform/Window.h"

namespace Mellop::Sandbox {
namespace {

using namespace Mellop::Platform;

constexpr Color kWell = Color::FromBytes(243, 227, 195);
constexpr Color kButton = Color::FromBytes(255, 190, 92);
constexpr Color kRowButton = Color::FromBytes(120, 200, 235);
constexpr Color kPageColors[kPageCount] = {Color::FromBytes(120, 200, 120), Color::FromBytes(255, 200, 80),
                                           Color::FromBytes(240, 150, 170), Color::FromBytes(150, 160, 240)};
// The page arrays are indexed together by page number. Raising kPageCount without adding entries
// leaves null pointers in the two string arrays, which are then turned into std::string.
constexpr const char* kPageSprites[kPageCount] = {"frog.svg", "star.svg", "coin.svg", "spark.svg"};
constexpr const char* kPageNames[kPageCount] = {"Frog", "Star", "Coin", "Spark"};
// These are lookup keys for Localization::Get. The pick takes its range from std::size, so the
// list can grow without other changes.
constexpr const char* kWinPhrases[] = {"yay!", "super!", "wahoo!", "nice!", "great!"};
constexpr float kFrogY = 1.0f;

// A caption that pops in, rises a little and fades, then removes itself.
void ShowCaption(Scene& scene, const std::string& words, Vector3 at) {
    scene.Create(
        "caption",
        [&](GameObject& o) {
            TextRenderer& text = o.AddComponent<TextRenderer>(words, 0.6f);
            text.tint = Color::FromBytes(240, 110, 40);
            text.sortingOrder = 10;
            AnimationClip clip;
            // Each key begins with its time and value: the text swells from 0.2 to 1.3 in the
            // first 0.25 s, then settles at 1 by 0.45 s.
            clip.scaleX = clip.scaleY =
                AnimationCurve({{0, 0.2f, 0, 0}, {0.25f, 1.3f, 0, 0}, {0.45f, 1, 0, 0}});
            // The track holds absolute heights, so it has to start from at.y. A caption placed at
            // 3.0 ends at 3.4 after two seconds.
            clip.positionY = AnimationCurve({{0, at.y, 0, 0}, {2.0f, at.y + 0.4f, 0, 0}});
            // Fully opaque until 1.4 s, then gone by 2.0 s, the same moment the rise ends.
            clip.alpha = AnimationCurve({{0, 1, 0, 0}, {1.4f, 1, 0, 0}, {2.0f, 0, 0, 0}});
            Animation& animation = o.AddComponent<Animation>(clip);
            animation.alphaTargets.push_back(&text);
            // The capture refers to the game object itself, not to this callback's parameter, so
            // it is still good when the clip ends. Without this handler every caption would stay
            // in the scene, invisible.
            animation.OnAnimationEnd.Add([&o] { o.scene().Destroy(o); });
        },
        nullptr, at);
}

Template BurstTemplate(const Sprite& spark) {
    // The sprite is copied into the template because the burst button's handler keeps the template
    // long after the caller's local sprite is gone.
    return Template("burst", [spark](GameObject& o) {
        ParticleSettings s;
        s.burstCount = 28;
        s.sprite = spark;
        s.speedMin = 2.5f;
        s.speedMax = 5.0f;
        s.lifetimeMin = 0.8f;
        s.lifetimeMax = 1.3f;
        s.sizeMin = 0.35f;
        s.sizeMax = 0.65f;
        s.sizeOverLife = AnimationCurve({{0, 0.6f, 0, 0}, {0.2f, 1, 0, 0}, {1, 0.2f, 0, 0}});
        s.startColor = Color::FromBytes(255, 214, 64);
        // The alpha of 0 makes particles fade out as well as change colour.
        s.endColor = Color::FromBytes(255, 96, 160, 0);
        ParticleEmitter& emitter = o.AddComponent<ParticleEmitter>(s);
        // Longer than the longest particle life of 1.3 s, so raise it along with lifetimeMax or
        // late particles may be cut off.
        emitter.destroyAfter = 1.5f;
        emitter.sortingOrder = 5;
        // The seed depends only on the frame number: frame 0 gives 1, later frames give other
        // values, and two bursts in the same frame look alike.
        emitter.seed = static_cast<std::uint32_t>(o.scene().time().frameCount() * 2654435761u + 1);
    });
}

// A scroll list of kRowCount buttons on the left of the panel; a row's click calls clicked with
// its number.
ScrollView& BuildList(GameObject& panel, const Sprite& button, Translated& translated,
                      std::function<void(int)> clicked) {
    ScrollView* list = nullptr;
    panel.CreateChild("list", [&](GameObject& viewport) {
        viewport.AddComponent<RectTransform>(RectLayout::Point({0, 1}, {0, 1}, {30, -110}, {470, 540}));
        viewport.AddComponent<Image>(Sprite(), kWell);
        RectTransform* content = nullptr;
        viewport.CreateChild("rows", [&](GameObject& rows) {
            // The content spans the viewport's width and hangs from its top edge. With the pivot
            // at the top, extra height goes downwards and the first row stays in place.
            RectLayout l;
            l.anchorMin = {0, 1};
            l.anchorMax = {1, 1};
            l.pivot = {0.5f, 1};
            l.sizeDelta = {0, 0};
            content = &rows.AddComponent<RectTransform>(l);
            LayoutGroup& group = rows.AddComponent<LayoutGroup>(LayoutGroup::Axis::Vertical);
            group.spacing = 12;
            group.padding = {12, 12, 12, 12};
            // The height is left at 0 above and comes from the rows: 15 * 90 + 14 * 12 of spacing
            // + 24 of padding = 1542 units, against a viewport of 540, which is what makes the
            // list scroll.
            group.fitContent = true;
            for (int i = 1; i <= kRowCount; ++i) {
                MadeButton row =
                    AddButton(rows, "row", RectLayout::Point({0.5f, 1}, {0.5f, 0.5f}, {}, {430, 90}), button,
                              "", kRowButton, 40);
                // The button is made with an empty caption because Add writes the text at once and
                // again on each Refresh. The row number is captured by value, as the loop variable
                // is gone by then.
                translated.Add(row.label,
                               [i] { return Localization::Get("Round") + " " + std::to_string(i); });
                // Each row keeps its own copy of the function, since the parameter ends with this
                // call.
                row.button.OnClick.Add([i, clicked] { clicked(i); });
            }
        });
        // Added last because it needs the content rect, which the nested callback has just set.
        list = &viewport.AddComponent<ScrollView>(*content);
    });
    return *list;
}

// A paged view of kPageCount cards on the right of the panel.
PagedView& BuildPages(GameObject& panel) {
    PagedView* pages = nullptr;
    panel.CreateChild("pages", [&](GameObject& viewport) {
        viewport.AddComponent<RectTransform>(RectLayout::Point({1, 1}, {1, 1}, {-30, -110}, {470, 400}));
        viewport.AddComponent<Image>(Sprite(), kWell);
        RectTransform* content = nullptr;
        viewport.CreateChild("row", [&](GameObject& row) {
            // Four pages of 470 make a strip 1880 wide. Each page is exactly as wide as the
            // viewport, so a page change moves by one full view; change the 470s together.
            content = &row.AddComponent<RectTransform>(
                RectLayout::Point({0, 0.5f}, {0, 0.5f}, {}, {470.0f * kPageCount, 400}));
            row.AddComponent<LayoutGroup>(LayoutGroup::Axis::Horizontal);
            for (int p = 0; p < kPageCount; ++p) {
                row.CreateChild("page", [&](GameObject& page) {
                    page.AddComponent<RectTransform>(
                        RectLayout::Point({0, 0.5f}, {0.5f, 0.5f}, {}, {470, 400}));
                    page.CreateChild("card", [&](GameObject& card) {
                        card.AddComponent<RectTransform>(RectLayout::Stretch({24, 24}, {-24, -24}));
                        // The card and its picture do not take pointer hits, which leaves them to
                        // the viewport's own image behind, so a drag that begins on a card can
                        // still reach the paged view.
                        card.AddComponent<Image>(Art("card.svg"), kPageColors[p]).SetRaycastTarget(false);
                        card.CreateChild("picture", [&](GameObject& picture) {
                            picture.AddComponent<RectTransform>(
                                RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {180, 180}));
                            Image& image = picture.AddComponent<Image>(Art(kPageSprites[p]));
                            image.preserveAspect = true;
                            image.SetRaycastTarget(false);
                        });
                        AddLabel(card, "name", RectLayout::Point({0.5f, 0}, {0.5f, 0}, {0, 40}, {380, 60}),
                                 kPageNames[p], 44, Color::White());
                    });
                });
            }
        });
        pages = &viewport.AddComponent<PagedView>(*content);
    });
    return *pages;
}

}  // namespace

// The returned pointers do not own anything; they are good only while the scene keeps those
// objects. The handlers also hold on to the scene and the window, so both must stay alive as long
// as the controls can be clicked. A null window only skips the icon change.
SandboxScene BuildSandboxScene(Scene& scene, Window* window) {
    SandboxScene out;
    // Shared because the language button's handler needs it after this function has returned.
    auto translated = std::make_shared<Translated>();
    const Sprite button = Art("button.svg");
    const Sprite spark = Art("spark.svg");
    const Template burst = BurstTemplate(spark);

    // The camera and its two views: the whole playfield, and a closer look at the frog.
    scene.Create("camera",
                 [&](GameObject& o) {
                     out.camera = &o.AddComponent<Camera>();
                     out.camera->backgroundColor = kSkyColor;
                 },
                 nullptr, {0, 0, -10});
    // The view with the higher priority gets the camera. This one stays at 1, and the close view
    // starts below it at 0.
    scene.Create("wide view", [&](GameObject& o) { out.wideView = &o.AddComponent<CameraView>(1); }, nullptr,
                 {0, 0, -10});
    scene.Create("close view",
                 [&](GameObject& o) {
                     out.closeView = &o.AddComponent<CameraView>(0);
                     out.closeView->orthographicSize = 3.2f;
                 },
                 nullptr, {0, -0.6f, -10});  // low enough that the frog stays above the panel

    // The playfield.
    scene.Create("hill",
                 [&](GameObject& o) {
                     SpriteRenderer& r = o.AddComponent<SpriteRenderer>(Art("hill.svg"));
                     r.size = {6.4f, 1.7f};
                 },
                 nullptr, {0, -0.3f, 0});
    scene.Create(
        "frog",
        [&](GameObject& o) {
            o.AddComponent<SpriteRenderer>(Art("frog.svg"), 2);
            AnimationClip breathe;
            // Width grows while height shrinks, which reads as breathing. The first and last keys
            // are equal, so the loop has no visible jump.
            breathe.scaleX = AnimationCurve({{0, 0.9f, 0, 0}, {0.6f, 0.96f, 0, 0}, {1.2f, 0.9f, 0, 0}});
            breathe.scaleY = AnimationCurve({{0, 0.9f, 0, 0}, {0.6f, 0.85f, 0, 0}, {1.2f, 0.9f, 0, 0}});
            breathe.loop = true;
            o.AddComponent<Animation>(breathe);
        },
        nullptr, {0, kFrogY, 0});
    // The slider reads its starting value from this pointer and later writes the speed through it,
    // so the star must be created before the UI.
    Spinner* spinner = nullptr;
    scene.Create("star",
                 [&](GameObject& o) {
                     o.AddComponent<SpriteRenderer>(Art("star.svg"), 2);
                     spinner = &o.AddComponent<Spinner>();
                     o.transform().SetLocalScale({0.6f, 0.6f, 1});
                 },
                 nullptr, {-1.7f, 3.5f, 0});
    scene.Create(
        "coin",
        [&](GameObject& o) {
            o.AddComponent<SpriteRenderer>(Art("coin.svg"), 2);
            AnimationClip pulse;
            pulse.scaleX = pulse.scaleY =
                AnimationCurve({{0, 0.7f, 0, 0}, {0.5f, 0.8f, 0, 0}, {1.0f, 0.7f, 0, 0}});
            pulse.loop = true;
            o.AddComponent<Animation>(pulse);
        },
        nullptr, kCoinPosition);
    scene.Create("title",
                 [&](GameObject& o) {
                     TextRenderer& t = o.AddComponent<TextRenderer>("Mellop sandbox", 0.5f);
                     t.tint = Color::FromBytes(31, 78, 121);
                 },
                 nullptr, {0, 4.45f, 0});
    // Shared by the row clicks, which add to it, and showBest, which prints it; a plain local
    // would be gone by the first click.
    auto best = std::make_shared<long long>(1234567);
    scene.Create("score",
                 [&](GameObject& o) {
                     out.score = &o.AddComponent<TextRenderer>("", 0.32f);
                     out.score->tint = Color::FromBytes(31, 78, 121);
                 },
                 nullptr, {0, 2.3f, 0});
    // Captures the score's pointer rather than out, which is a local that gets returned. The score
    // object must therefore exist already.
    auto showBest = [score = out.score, best] {
        score->text = Localization::Get("Best") + ": " + NumberFormat::N0(*best);
    };
    showBest();
    ShowCaption(scene, Localization::Get("Round") + " 1", {0, 3.0f, 0});

    // The UI panel along the bottom.
    scene.Create("ui", [&](GameObject& ui) {
        ui.AddComponent<Canvas>();
        RectLayout panelLayout;
        // Anchored to both bottom corners, so sizeDelta.x is relative to the canvas width: on a
        // canvas 1080 wide the panel is 1080 - 60 = 1020 wide, and it reaches from 30 to 930 in
        // height.
        panelLayout.anchorMin = {0, 0};
        panelLayout.anchorMax = {1, 0};
        panelLayout.pivot = {0.5f, 0};
        panelLayout.anchoredPosition = {0, kPanelMargin};
        panelLayout.sizeDelta = {-2 * kPanelMargin, kPanelHeight};
        ui.CreateChild("panel", [&](GameObject& panel) {
            panel.AddComponent<RectTransform>(panelLayout);
            panel.AddComponent<Image>(Art("panel.svg"));
            AddLabel(panel, "heading", RectLayout::Point({0.5f, 1}, {0.5f, 1}, {0, -24}, {900, 70}),
                     "Mellop UI", 56);
            // Made before the list because the row handler captures this pointer by value.
            TextLabel* status =
                &AddLabel(panel, "status", RectLayout::Point({1, 1}, {1, 1}, {-30, -610}, {470, 60}), "", 34);
            status->SetText("n0: " + NumberFormat::N0(9876543));
            out.status = status;

            // The first click takes the score from 1234567 to 1235801. The amount is written out
            // again in the status text below, so the two must be changed together.
            out.list = &BuildList(panel, button, *translated, [status, best, showBest](int row) {
                *best += 1234;
                showBest();
                status->SetText(Localization::Get("Round") + " " + std::to_string(row) + " +1,234");
            });
            out.pages = &BuildPages(panel);
            // Centred under the pages, which start 30 in from the right and are 470 wide: 30 + 470
            // / 2. The previous button sits at 470 - 90 = 380 further in, so its left edge meets
            // that of the pages.
            out.pageLabel =
                &AddLabel(panel, "page number",
                          RectLayout::Point({1, 1}, {0.5f, 1}, {-30 - 235, -525}, {260, 70}), "", 44);
            MadeButton previous =
                AddButton(panel, "previous", RectLayout::Point({1, 1}, {1, 1}, {-30 - 380, -525}, {90, 70}),
                          button, "<", kButton);
            MadeButton next =
                AddButton(panel, "next", RectLayout::Point({1, 1}, {1, 1}, {-30, -525}, {90, 70}), button,
                          ">", kButton);

            // The buttons along the bottom and the slider under them.
            MadeButton burstButton =
                AddButton(panel, "burst", RectLayout::Point({0, 0}, {0.5f, 0.5f}, {180, 175}, {300, 96}),
                          button, "Burst", kButton);
            MadeButton viewButton =
                AddButton(panel, "view", RectLayout::Point({0, 0}, {0.5f, 0.5f}, {510, 175}, {300, 96}),
                          button, "View", kButton);
            MadeButton languageButton =
                AddButton(panel, "language", RectLayout::Point({0, 0}, {0.5f, 0.5f}, {840, 175}, {300, 96}),
                          button, "", kButton);
            // MadeButton holds references, so these are the addresses of the components themselves
            // and remain good after the local structs are gone.
            out.burstButton = &burstButton.button;
            out.viewButton = &viewButton.button;
            out.languageButton = &languageButton.button;
            // The function asks for the language each time it runs, so Refresh changes the caption
            // to the language just chosen.
            translated->Add(languageButton.label, [] {
                return Localization::Language() == "de" ? std::string("Deutsch") : std::string("English");
            });

            panel.CreateChild("spin", [&](GameObject& slider) {
                RectLayout l;
                l.anchorMin = {0, 0};
                l.anchorMax = {1, 0};
                l.anchoredPosition = {0, 70};
                l.sizeDelta = {-160, 36};
                slider.AddComponent<RectTransform>(l);
                slider.AddComponent<Image>(Sprite(), Color::FromBytes(232, 201, 143));
                RectTransform* fill = nullptr;
                RectTransform* handle = nullptr;
                slider.CreateChild("fill", [&](GameObject& f) {
                    fill = &f.AddComponent<RectTransform>(RectLayout::Stretch());
                    // Neither the fill nor the handle takes pointer hits, so a press on them goes
                    // to the slider's own image.
                    f.AddComponent<Image>(Sprite(), Color::FromBytes(240, 138, 36)).SetRaycastTarget(false);
                });
                slider.CreateChild("handle", [&](GameObject& h) {
                    handle = &h.AddComponent<RectTransform>(
                        RectLayout::Point({0, 0.5f}, {0.5f, 0.5f}, {}, {72, 72}));
                    h.AddComponent<Image>(Art("coin.svg")).SetRaycastTarget(false);
                });
                out.spinSpeed = &slider.AddComponent<Slider>();
                // The range and the two rects are set before the value, so that the starting speed
                // is placed on the 0 to 360 scale and not on a default one.
                out.spinSpeed->maxValue = 360;
                out.spinSpeed->fillRect = fill;
                out.spinSpeed->handleRect = handle;
                // Starts at the spinner's own speed, 60, so the handle and the star agree from the
                // first frame.
                out.spinSpeed->SetValueWithoutNotify(spinner->degreesPerSecond);
            });

            previous.button.OnClick.Add([pages = out.pages] {
                if (pages->currentPage() > 0) {
                    pages->GoToPage(pages->currentPage() - 1, true);
                }
            });
            next.button.OnClick.Add([pages = out.pages] {
                // Page numbers start at 0, so on the last of four pages 3 + 1 < 4 is false and the
                // click does nothing.
                if (pages->currentPage() + 1 < pages->pageCount()) {
                    pages->GoToPage(pages->currentPage() + 1, true);
                }
            });
        });
    });

    auto showPage = [label = out.pageLabel](int page) {
        label->SetText(std::to_string(page + 1) + " / " + std::to_string(kPageCount));
    };
    // Called by hand for the first page because the handler is attached only on the next line.
    // Page 0 shows as "1 / 4".
    showPage(0);
    out.pages->OnPageSettled.Add(showPage);
    out.spinSpeed->OnValueChanged.Add([spinner](float v) { spinner->degreesPerSecond = v; });
    // The template is captured by copy, the scene by reference. The burst appears just above the
    // frog's centre at y = 1.3, and the caption starts higher, at 2.9, clear of it.
    out.burstButton->OnClick.Add([&scene, burst] {
        burst.Instantiate(scene, {0, kFrogY + 0.3f, 0});
        const int n = static_cast<int>(std::size(kWinPhrases));
        ShowCaption(scene, Localization::Get(kWinPhrases[Random::Range(0, n)]), {0, kFrogY + 1.9f, 0});
    });
    out.viewButton->OnClick.Add(
        [close = out.closeView] { close->SetPriority(close->priority() > 1 ? 0 : 2); });
    out.languageButton->OnClick.Add([translated, showBest, window] {
        // Read before the switch and used again for the icon below, so it means the language being
        // left. Any language other than "de" switches to "de".
        const bool german = Localization::Language() == "de";
        Localization::SetLanguage(german ? "en" : "de");
        translated->Refresh();
        // The score is a TextRenderer, which Translated cannot hold, so it is rewritten
        // separately. Both calls must come after SetLanguage or they would fetch the old words.
        showBest();
        if (window != nullptr) {
            window->SetIcon(Art(german ? "icon.svg" : "icon-star.svg"));
        }
    });
    return out;
}

}  // namespace Mellop::Sandbox
