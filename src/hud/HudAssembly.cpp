#include "hud/HudAssembly.h"

#include "content/TemplateCatalogue.h"
#include "core/MasterManager.h"
#include "core/SpriteSource.h"
#include "hud/GlobalAnimations.h"
#include "hud/LevelDisplay.h"
#include "hud/PerfectDisplay.h"
#include "hud/PhraseStage.h"
#include "hud/ProgressBar.h"
#include "hud/ProgressBarNubba.h"
#include "hud/ScoreBar.h"
#include "hud/ScoreDisplay.h"
#include "hud/VisualPhrase.h"
#include "hud/WorldLevelText.h"
#include "persistence/SaveSystem.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "ui/ScreenParts.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

using Group = ScreenParts::Group;
using Platform::GameObject;
using Platform::RectLayout;
using Platform::Vector2;

constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Vector2 Bottom{0.5f, 0.0f};

// The energy bar stands at the left edge, clear of the outer lanes, from just over the catcher's
// head to the upper third; its art is 90 x 620 with the fills 70 x 600 inside a 10-unit rim.
constexpr Vector2 BarPlace{-470.0f, 300.0f};
constexpr Vector2 BarSize{90.0f, 620.0f};
constexpr Vector2 FillPlace{0.0f, 10.0f};
constexpr Vector2 FillSize{70.0f, 600.0f};
constexpr Vector2 LineSize{90.0f, 10.0f};
constexpr Vector2 FaceSize{110.0f, 110.0f};
constexpr float ReferenceWidth = Platform::Graphics::kReferenceResolution.x;
// The scores sit left of the top's middle, between the pause button and the coin counter.
constexpr Vector2 ScorePlace{-110.0f, 845.0f};
constexpr Vector2 ScoreSize{420.0f, 120.0f};
constexpr Vector2 ScoreIconPlace{-160.0f, 0.0f};
constexpr Vector2 ScoreIconSize{90.0f, 90.0f};
constexpr Vector2 ScoreTextPlace{70.0f, 0.0f};
constexpr Vector2 ScoreTextSize{320.0f, 120.0f};
constexpr float ScoreFont = 84.0f;
constexpr Vector2 BestPlace{-110.0f, 762.0f};
constexpr Vector2 BestSize{420.0f, 70.0f};
constexpr Vector2 BestIconPlace{-160.0f, 0.0f};
constexpr Vector2 BestIconSize{56.0f, 56.0f};
constexpr float BestFont = 48.0f;
// The ghost's figure sits right of the score's plate (its right edge at x 100), on the best score's line (the
// coin counter takes the score's).
constexpr Vector2 GhostPlace{215.0f, 762.0f};
constexpr Vector2 GhostSize{190.0f, 70.0f};
constexpr float GhostFont = 44.0f;
// The perfect badge at the right under the coin counter, its wording under it, inside the edge.
constexpr Vector2 PerfectPlace{440.0f, 690.0f};
constexpr Vector2 PerfectSize{120.0f, 120.0f};
constexpr Vector2 PerfectTextPlace{-100.0f, -92.0f};
constexpr Vector2 PerfectTextSize{250.0f, 60.0f};
constexpr float PerfectFont = 40.0f;
// The caption plate's art: its rounded ends take a third of its height each side, and its darker
// foot the lowest tenth, under the words' middle.
constexpr float PlateEndShare = 0.33f;
constexpr float PlateFoot = 0.08f;
constexpr const char* PerfectTerm = "Perfect!";
// The round's caption and the song's progress across the middle of the top.
constexpr Vector2 LevelPlace{0.0f, 680.0f};
constexpr Vector2 LevelSize{420.0f, 76.0f};
constexpr float LevelFont = 50.0f;
constexpr Vector2 ProgressPlace{0.0f, 600.0f};
constexpr Vector2 ProgressSize{400.0f, 44.0f};
constexpr Vector2 TrackSize{430.0f, 24.0f};
constexpr Vector2 DotSize{34.0f, 34.0f};
constexpr Vector2 MarkerSize{22.0f, 22.0f};

Platform::RectTransform& Part(GameObject& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 at,
                              Vector2 size, const Platform::Sprite& art, Platform::Image** image) {
    Platform::RectTransform* rect = nullptr;
    parent.CreateChild(name, [&](GameObject& c) {
        rect = &c.AddComponent<Platform::RectTransform>(RectLayout::Point(anchor, pivot, at, size));
        auto& picture = c.AddComponent<Platform::Image>(art);
        picture.SetRaycastTarget(false);
        if (image != nullptr) {
            *image = &picture;
        }
    });
    return *rect;
}

ScoreBar& AddScoreBar(const HudNeeds& needs, ScreenParts& parts, UiScreen& screen) {
    SpriteSource& art = needs.sprites;
    ScoreBar* made = nullptr;
    parts.Element(screen, "scoreBar", Group::Two, BarPlace, BarSize, [&](GameObject& o) {
        o.AddComponent<Platform::Image>(art.Get("ui/bar-back.svg")).SetRaycastTarget(false);
        auto& bar = o.AddComponent<ScoreBar>();
        bar.gameSettings = &needs.settings;
        bar.session = &needs.session;
        bar._transform = o.rectTransform();
        bar.catchableRect = &Part(o, "BarCatchable", Bottom, Bottom, FillPlace, FillSize,
                                  art.Get("ui/bar-fill-normal.svg"), &bar.catchableImage);
        bar.glowRect = &Part(o, "BarGlow", Bottom, Bottom, FillPlace, FillSize,
                             art.Get("ui/bar-fill-glow.svg"), &bar.glowImage);
        bar.redRect = &Part(o, "BarRed", Bottom, Bottom, FillPlace, FillSize, art.Get("ui/bar-fill-red.svg"),
                            &bar.redImage);
        const Platform::Sprite line = art.Get("ui/bar-line.svg");
        bar.line1 = &Part(o, "Line1", Bottom, Centre, {}, LineSize, line, nullptr);
        bar.line2 = &Part(o, "Line2", Bottom, Centre, {}, LineSize, line, nullptr);
        bar.line3 = &Part(o, "Line3", Bottom, Centre, {}, LineSize, line, nullptr);
        bar.faceSprite = art.Get("ui/bar-face-normal.svg");
        bar.faceSadSprite = art.Get("ui/bar-face-sad.svg");
        bar.faceStarSprite = art.Get("ui/bar-face-star.svg");
        bar.faceRect = &Part(o, "Face", Bottom, Centre, {}, FaceSize, bar.faceSprite, &bar.faceImage);
        bar.faceImage->preserveAspect = true;
        made = &bar;
    });
    return *made;
}

ScoreDisplay& AddScore(const HudNeeds& needs, ScreenParts& parts, UiScreen& screen, bool best) {
    ScoreDisplay* display = nullptr;
    const Vector2 size = best ? BestSize : ScoreSize;
    parts.Element(
        screen, best ? "bestDisplay" : "scoreDisplay", Group::One, best ? BestPlace : ScorePlace, size,
        [&](GameObject& o) {
            // A dark plate, as the coin counter's, under light words: they read on every
            // theme's backdrop.
            o.AddComponent<Platform::Image>(needs.sprites.Get("ui/coin-counter.svg")).SetRaycastTarget(false);
            display = &o.AddComponent<ScoreDisplay>();
            display->scalePopRect = o.rectTransform();
            display->isHighScoreDisplay = best;
            display->session = &needs.session;
            display->manager = &needs.manager;
            display->sprites = &needs.sprites;
            display->currentTrackHighScore = [] { return SaveSystem::GetCurrentTrackHighScore(); };
            Part(o, "Icon", Centre, Centre, best ? BestIconPlace : ScoreIconPlace,
                 best ? BestIconSize : ScoreIconSize,
                 best ? needs.sprites.Get("ui/icon-trophy.svg") : Platform::Sprite{}, &display->scoreIcon);
            display->scoreIcon->preserveAspect = true;
            o.CreateChild("Text", [&](GameObject& c) {
                c.AddComponent<Platform::RectTransform>(
                    RectLayout::Point(Centre, Centre, ScoreTextPlace, {ScoreTextSize.x, size.y}));
                display->scoreText =
                    &c.AddComponent<Platform::TextLabel>("", best ? BestFont : ScoreFont, ScreenParts::Paper);
                display->scoreText->alignment = Platform::TextAnchor::MiddleLeft;
                display->scoreText->wrap = false;
            });
        });
    return *display;
}

// The figure against the best run's ghost: light words on the score's dark plate, hidden until a
// ghost is followed.
void AddGhostFigure(const HudNeeds& needs, ScreenParts& parts, UiScreen& screen, HudParts& made) {
    parts.Element(screen, "ghostDifference", Group::One, GhostPlace, GhostSize, [&](GameObject& o) {
        o.AddComponent<Platform::Image>(needs.sprites.Get("ui/coin-counter.svg")).SetRaycastTarget(false);
        o.CreateChild("Text", [&](GameObject& c) {
            c.AddComponent<Platform::RectTransform>(
                RectLayout::Point(Centre, Centre, {}, {GhostSize.x - 20.0f, GhostSize.y}));
            made.ghostFigure = &c.AddComponent<Platform::TextLabel>("", GhostFont, ScreenParts::Paper);
            made.ghostFigure->wrap = false;
        });
        made.ghostFigureObject = &o;
    });
    made.ghostFigureObject->SetActive(false);
}

// Light words on the HUD's caption plate (opaque plum with a gold rim: they read on every theme);
// `plate` gets the plate, which carries the words. The words keep inside the plate's rounded ends
// and are drawn smaller when a language's are longer.
Platform::TextLabel& Words(const HudNeeds& needs, GameObject& parent, const char* name, Vector2 at,
                           Vector2 size, float font, const std::string& text, GameObject** plate = nullptr) {
    Platform::TextLabel* label = nullptr;
    parent.CreateChild(name, [&](GameObject& c) {
        if (plate != nullptr) {
            *plate = &c;
        }
        c.AddComponent<Platform::RectTransform>(RectLayout::Point(Centre, Centre, at, size));
        c.AddComponent<Platform::Image>(needs.sprites.Get("ui/caption-plate.svg")).SetRaycastTarget(false);
        c.CreateChild("Text", [&](GameObject& t) {
            const float ends = size.y * PlateEndShare;
            t.AddComponent<Platform::RectTransform>(
                RectLayout::Stretch({ends, PlateFoot * size.y}, {-ends, 0.0f}));
            label = &t.AddComponent<Platform::TextLabel>(text, font, ScreenParts::Paper);
            label->wrap = false;
            label->shrinkToFit = true;
        });
    });
    return *label;
}

PerfectDisplay& AddPerfect(const HudNeeds& needs, ScreenParts& parts, UiScreen& screen) {
    PerfectDisplay* made = nullptr;
    parts.Element(screen, "perfectDisplay", Group::One, PerfectPlace, PerfectSize, [&](GameObject& o) {
        auto& display = o.AddComponent<PerfectDisplay>();
        display.scalePopRect = o.rectTransform();
        display.session = &needs.session;
        display.manager = &needs.manager;
        display.scalePopCurveMaster = needs.registry.gameData.scalePopCurveMaster;
        display.perfectSongSprite = needs.sprites.Get("ui/badge-perfect-on.svg");
        display.perfectRoundSprite = needs.sprites.Get("ui/badge-perfect-off.svg");
        Part(o, "Icon", Centre, Centre, {}, PerfectSize, display.perfectSongSprite, &display.perfectIcon);
        display.perfectIcon->preserveAspect = true;
        display.perfectText = &Words(needs, o, "PerfectText", PerfectTextPlace, PerfectTextSize, PerfectFont,
                                     Platform::Localization::Get(PerfectTerm), &display.textPlate);

        made = &display;
    });
    return *made;
}

LevelDisplay& AddLevel(const HudNeeds& needs, ScreenParts& parts, UiScreen& screen) {
    LevelDisplay* made = nullptr;
    parts.Element(screen, "levelDisplay", Group::One, LevelPlace, LevelSize, [&](GameObject& o) {
        auto& display = o.AddComponent<LevelDisplay>();
        display.levelText = &Words(needs, o, "LevelText", {}, LevelSize, LevelFont, "");
        display.session = &needs.session;
        display.music = &needs.clock;
        made = &display;
    });
    return *made;
}

ProgressBar& AddProgress(const HudNeeds& needs, ScreenParts& parts, UiScreen& screen) {
    SpriteSource& art = needs.sprites;
    ProgressBar* madeBar = nullptr;
    parts.Element(screen, "progressBar", Group::One, ProgressPlace, ProgressSize, [&](GameObject& o) {
        auto& bar = o.AddComponent<ProgressBar>();
        bar.myRect = o.rectTransform();
        bar.barWidth = ProgressSize.x;
        Part(o, "Track", Centre, Centre, {}, TrackSize, art.Get("ui/progress-track.svg"), nullptr);
        bar.barRect = &Part(o, "Fill", Centre, {0.0f, 0.5f}, {-ProgressSize.x * 0.5f, 0.0f},
                            {0.0f, ProgressBar::FillHeight}, art.Get("ui/progress-fill.svg"), nullptr);
        bar.circleRect = &Part(o, "Dot", Centre, Centre, {-ProgressSize.x * 0.5f, 0.0f}, DotSize,
                               art.Get("ui/progress-nub.svg"), nullptr);
        const Platform::Sprite marker = art.Get("ui/progress-nub.svg");
        bar.nubbaTemplate = [marker](GameObject& parent) -> ProgressBarNubba& {
            ProgressBarNubba* made = nullptr;
            // The marker is its own rectangle in the bar's, so that the canvas lays it out and draws it.
            parent.CreateChild("Nubba", [&](GameObject& c) {
                auto& nubba = c.AddComponent<ProgressBarNubba>();
                nubba.myRect = &c.AddComponent<Platform::RectTransform>(
                    RectLayout::Point(Centre, Centre, {}, MarkerSize));
                nubba.nubbaImage = &c.AddComponent<Platform::Image>(marker);
                nubba.nubbaImage->SetRaycastTarget(false);
                made = &nubba;
            });
            return *made;
        };
        bar.session = &needs.session;
        bar.manager = &needs.manager;
        bar.music = &needs.clock;
        madeBar = &bar;
    });
    return *madeBar;
}

// The elements on the gameplay screen, in the order they join it.
void AddElements(const HudNeeds& needs, HudParts& made) {
    UiScreen& screen = needs.gameplayCanvas;
    ScreenParts parts(needs.sprites, &needs.registry.audioReferences, needs.haptics);
    // The screen's places are taken again with the HUD in: every element at its on-screen place.
    screen.Show();
    made.scoreBar = &AddScoreBar(needs, parts, screen);
    made.scoreDisplay = &AddScore(needs, parts, screen, false);
    made.bestDisplay = &AddScore(needs, parts, screen, true);
    AddGhostFigure(needs, parts, screen, made);
    made.perfectDisplay = &AddPerfect(needs, parts, screen);
    made.levelDisplay = &AddLevel(needs, parts, screen);
    made.progressBar = &AddProgress(needs, parts, screen);
    ScreenParts::Finish(screen);
}

// The interface's scale pop and the stage of the win and lose phrases, with their templates.
void AddPhraseStage(const HudNeeds& needs, HudParts& made) {
    needs.scene.Create(HudAssembly::ObjectName, [&](GameObject& o) {
        made.animations = &o.AddComponent<GlobalAnimations>();
        made.phraseStage = &o.AddComponent<PhraseStage>();
    });
    made.phraseStage->manager = &needs.manager;
    // The canvas is as wide as the reference view: the bar's right edge (its face is the widest
    // part) as a share of that width.
    made.phraseStage->barShare = (ReferenceWidth * 0.5f + BarPlace.x + FaceSize.x * 0.5f) / ReferenceWidth;
    made.winPhrase = VisualPhrase::MakeTemplate(Phrase::Win, made.phraseStage);
    made.losePhrase = VisualPhrase::MakeTemplate(Phrase::Lose, made.phraseStage);
}

// The round's captions in the world, spawned by the session by these names.
void AddWorldCaptions(const HudNeeds& needs, PhraseStage& stage) {
    WorldLevelText::Wiring words;
    words.session = &needs.session;
    words.music = &needs.clock;
    words.sounds = &needs.registry.audioReferences;
    words.stage = &stage;
    words.perfectSongSprite = needs.sprites.Get("ui/badge-perfect-on.svg");
    words.perfectRoundSprite = needs.sprites.Get("ui/badge-perfect-off.svg");
    needs.catalogue.Add(WorldLevelText::MakeTemplate(true, words));
    needs.catalogue.Add(WorldLevelText::MakeTemplate(false, words));
}

}  // namespace

HudParts HudAssembly::Build(const HudNeeds& needs) {
    HudParts made;
    AddElements(needs, made);
    AddPhraseStage(needs, made);
    AddWorldCaptions(needs, *made.phraseStage);
    return made;
}

}  // namespace Mellop::Core
