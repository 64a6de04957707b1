/*
 * Runs the content loader over small fixture folders and over the shipped content, checking both
 * the values it fills in and the problems it collects. One loader serves a whole folder: the
 * master registry is read first, then settings, round tuning or decorations as the test needs, and
 * the problems of every step go into the same list. The good fixture must leave that list empty,
 * while the bad one must produce exact texts in a fixed order and still yield usable data. A
 * folder without a registry file yields no registry at all.
 */
#include "content/ContentLoader.h"
#include "playfield/DecorationsReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BuildTree.h"
#include "platform/AudioClip.h"
#include "platform/Log.h"

using namespace Mellop::Core;
using Mellop::Platform::Color;
using Mellop::Platform::Vector2;
using Mellop::Platform::Vector3;

namespace {
// The path is only put together, not checked, so a test may name a folder that does not exist to
// see how the loader takes it.
std::filesystem::path Fixture(const char* name) {
    return Mellop::BuildTree::SourceDir() / "tests" / "content" / "fixtures" / name;
}

// Turns the problems into plain strings in the order they were reported, so a test can compare the
// whole list at once and a failure can print it.
std::vector<std::string> Texts(const ContentProblems& problems) {
    std::vector<std::string> texts;
    for (const ContentProblem& p : problems.All()) {
        texts.push_back(p.Text());
    }
    return texts;
}
}  // namespace

// Goes through one small folder in which everything is right. Sizes are asserted before elements
// are indexed, so a short list fails cleanly instead of being read past its end.
TEST(ContentLoader, LoadsTheRegistryAndEverythingItNames) {
    ContentLoader loader(Fixture("good"));
    std::vector<std::string> clipsAsked;
    // This callback supplies the clips, so no sound file has to be decoded. It notes each path
    // asked for and returns two samples of silence named after that path, which is how a clip can
    // later be matched to the field it landed in.
    const std::unique_ptr<MasterManager> registry = loader.LoadMasterManager([&](const std::string& path) {
        clipsAsked.push_back(path);
        const float silence[] = {0.0f, 0.0f};
        return Mellop::Platform::AudioClipPtr(
            Mellop::Platform::AudioClip::FromSamples(path, silence, 1, 48000, 48000));
    });
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(loader.problems().Empty()) << ::testing::PrintToString(Texts(loader.problems()));

    // The exact list means that each path is asked for once and in this order; a repeated or extra
    // request would fail.
    EXPECT_EQ(clipsAsked,
              (std::vector<std::string>{"sounds/boo-1.ogg", "sounds/boo-2.ogg", "sounds/coin-end.ogg"}));
    EXPECT_EQ(registry->audioReferences.booSounds.size(), 2u);
    EXPECT_EQ(registry->audioReferences.coinEnd->name(), "sounds/coin-end.ogg");
    EXPECT_EQ(registry->templateManager.catchable, "Catchable");
    EXPECT_EQ(registry->templateManager.pointParticles, (std::vector<TemplateRef>{"Points1", "Points2"}));
    // A burst takes what its entry authors (a colour between byte steps as fractions) and keeps the
    // rest of the emitter's defaults.
    const Mellop::Platform::ParticleSettings* sparkle = registry->particlePresets.Find("CoinSparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->burstCount, 5);
    EXPECT_EQ(sparkle->startColor, (Color{1.0f, 1.0f, 1.0f, 0.7f}));
    EXPECT_EQ(sparkle->spread, 360.0f);

    const GameData& data = registry->gameData;
    EXPECT_EQ(data.bouncyTime, 8.0f);
    EXPECT_EQ(data.danceCurve.keys().size(), 2u);
    EXPECT_EQ(data.danceCurve.Evaluate(1.0f), 2.0f);
    EXPECT_TRUE(data.scalePopCurveMaster.empty());
    EXPECT_EQ(data.perfectBonus, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(data.bounceMultipliers, (std::vector<int>{5, 10}));  // default kept
    EXPECT_EQ(data.coinsForAd, 250);
    EXPECT_EQ(data.scoreThresholdToShowPresentScreen, 100);
    ASSERT_EQ(data.presentScreenCoins.weights.size(), 2u);
    EXPECT_EQ(data.presentScreenCoins.weights[0].obj, (PresentCoinAmounts{50, 250}));
    EXPECT_EQ(data.presentScreenCoins.weights[1].obj, (PresentCoinAmounts{100, 0}));
    EXPECT_EQ(data.presentScreenCoins.weights[1].weight, 30);

    ASSERT_EQ(data.themes.size(), 2u);
    const GameTheme& frog = data.themes[0];
    EXPECT_EQ(frog.assetName, "frog");
    EXPECT_EQ(frog.themeName, "Frog");
    EXPECT_EQ(frog.price, 0);
    EXPECT_TRUE(frog.canBeFirstTheme);
    EXPECT_EQ(frog.backgroundColor, Color::FromBytes(0x33, 0x66, 0x99));
    // A theme colour can carry a fourth byte for alpha: 0x80 is 128 of 255, about half opaque.
    EXPECT_EQ(frog.pauseBgColor, Color::FromBytes(0x33, 0x66, 0x99, 0x80));
    EXPECT_EQ(frog.fillerPositions, (std::vector<Vector2>{{0, 1}, {0.5f, -0.5f}}));
    EXPECT_EQ(frog.splatSounds.size(), 2u);
    EXPECT_EQ(frog.backRotation, Vector3(0, 0, 45));
    EXPECT_EQ(frog.backRotationUI, Vector3(10, 20, 0));
    EXPECT_EQ(frog.catcherScale, 0.74f);
    // The second theme shows what a theme holds when its file leaves fields out: the placeholder
    // name and a white background, the same white that the bad fixture's theme falls back to.
    const GameTheme& plain = data.themes[1];
    EXPECT_EQ(plain.themeName, "Theme name");
    EXPECT_EQ(plain.price, 1000);
    EXPECT_EQ(plain.backgroundColor, Color::White());

    ASSERT_EQ(data.tracks.size(), 1u);
    // The lookup goes by the asset name "tiny", not by the displayed name "Tiny Tune".
    const TrackData* tiny = data.GetTrackDataByName("tiny");
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->songName, "Tiny Tune");
    EXPECT_EQ(tiny->bpm, 120.0f);
    EXPECT_EQ(tiny->difficultyIncreaseBars, (std::vector<int>{8, 12}));
    EXPECT_EQ(tiny->noteTracks.size(), 2u);
    // Each of the two note tracks gives one parsed entry, and the checks below read a note from
    // both.
    ASSERT_EQ(tiny->parsedTrack.size(), 2u);
    ASSERT_EQ(tiny->parsedTrack[0].tracks[0].notes.size(), 2u);
    EXPECT_EQ(tiny->parsedTrack[0].tracks[0].notes[1].name, "D4");
    EXPECT_EQ(tiny->parsedTrack[1].tracks[0].notes[0].time, 3.0f);
    ASSERT_EQ(tiny->stems.size(), 1u);
    EXPECT_EQ(tiny->stems[0].GetEnergy(3), 0.3f);
    EXPECT_EQ(tiny->GetPitchList(TrackDifficulty::Hard), (std::vector<float>{1.0f, 1.2f}));
    EXPECT_EQ(tiny->hardFiveStarScore, 800);
    EXPECT_EQ(tiny->normalFiveStarScore, 500);
    EXPECT_EQ(tiny->GetLeaderboardID(TrackDifficulty::Normal, false), "lb-tiny-normal");
    // The enumerator's odd spelling matters: the bad fixture writes "sectionTwelve" and is told
    // that the value is unknown.
    EXPECT_EQ(tiny->sequence.difficultyOrder,
              (std::vector<DropDifficulty>{DropDifficulty::Start, DropDifficulty::sectionTweleve}));
    EXPECT_EQ(tiny->sequence.section12.size(), 2u);
    EXPECT_EQ(tiny->sequence.section12[1].AsIntList(), (std::vector<int>{-1, 1}));

    GameSettings settings;
    // The settings are filled in place, so a field that the file leaves out or gets wrong keeps
    // the value the object already had.
    loader.LoadGameSettings(settings);
    EXPECT_EQ(settings.startEnergy, 0.5f);
    EXPECT_EQ(settings.lookAheadTimeEasy, 2.0f);
    EXPECT_EQ(settings.velocityXRange, Vector2(1, 3));
    EXPECT_EQ(settings.energyLossPerDrop, 0.4f);

    GameManager manager;
    GameSession session;
    // One call fills two objects: the catch radii go to the manager and the particle names to the
    // session.
    loader.LoadRoundTuning(manager, session);
    EXPECT_EQ(manager.catchRadius, 0.15f);
    EXPECT_EQ(manager.easyCatchRadiusMultiplier, 1.2f);
    EXPECT_EQ(manager.flipCatchRadius, 1.5f);
    EXPECT_EQ(session.levelUpParticle, "LevelUpParticle");
    EXPECT_EQ(session.perfectParticle, "PerfectParticle");
    EXPECT_TRUE(session.levelUpText.empty());

    Decorations decorations;
    // The decorations have their own reader, but it reports through the loader it is given. That
    // is why the loader's problems are checked again at the end of this test.
    DecorationsReader::Load(loader, decorations);
    ASSERT_TRUE(decorations.catcherFace.has_value());
    EXPECT_EQ(decorations.catcherFace->danceAmount, Vector2(0.05f, -0.02f));
    EXPECT_EQ(decorations.catcherFace->danceCurve.Evaluate(1.0f), 1.0f);
    EXPECT_FALSE(decorations.coinSpin.has_value());  // not authored: the coins keep still
    // A theme without decorations gives a null pointer, even though "plain" is a loaded theme.
    EXPECT_EQ(decorations.ForTheme("plain"), nullptr);
    const ThemeDecorations* frogPieces = decorations.ForTheme("frog");
    ASSERT_NE(frogPieces, nullptr);
    ASSERT_EQ(frogPieces->pieces.size(), 4u);
    const DecorationPiece& sun = frogPieces->pieces[0];
    EXPECT_EQ(sun.sprite, "themes/frog/sun.svg");
    EXPECT_EQ(sun.sortingOrder, -9);
    EXPECT_EQ(sun.scale, Vector2(1, 1));
    ASSERT_TRUE(sun.pulseDancer.has_value());  // an empty object: the behaviour with its defaults
    EXPECT_EQ(sun.pulseDancer->startOnLoop, 1);
    // Behaviours counts the optional behaviours a piece carries: one here for the pulse, none for
    // the still piece further down.
    EXPECT_EQ(sun.Behaviours(), 1);
    const DecorationPiece& reed = frogPieces->pieces[1];
    ASSERT_TRUE(reed.dancer.has_value());
    EXPECT_EQ(reed.dancer->danceRotationAmount, 8.0f);
    // The authored -1 differs from the default of 1, which the bad fixture's dancer keeps.
    EXPECT_EQ(reed.dancer->dir, -1);
    EXPECT_EQ(reed.dancer->danceScaleAmount, 1.0f);
    EXPECT_EQ(reed.rotation, 10.0f);
    // The reed gets the default order, while the sun above has its own order of -9.
    EXPECT_EQ(reed.sortingOrder, DecorationPiece::DefaultSortingOrder);
    ASSERT_TRUE(frogPieces->pieces[2].coinSpin.has_value());
    EXPECT_EQ(frogPieces->pieces[2].coinSpin->rotationSpeed, Vector3(0, 90, 0));
    EXPECT_EQ(frogPieces->pieces[3].Behaviours(), 0);  // a still piece
    EXPECT_TRUE(loader.problems().Empty()) << ::testing::PrintToString(Texts(loader.problems()));
}

// Puts the registry, the settings and the decorations of a faulty folder through one loader. A bad
// value is reported and passed over, and reading carries on with the next field or file.
TEST(ContentLoader, BadContentIsNamedByFileAndFieldAndTheLoadGoesOn) {
    ContentLoader loader(Fixture("bad"));
    const std::unique_ptr<MasterManager> registry = loader.LoadMasterManager();
    // Even with all these faults a registry comes back; null is kept for a folder whose registry
    // file cannot be read.
    ASSERT_NE(registry, nullptr);
    GameSettings settings;
    loader.LoadGameSettings(settings);
    Decorations decorations;
    DecorationsReader::Load(loader, decorations);

    // Each text names the file, then the path to the field, then what was expected. Files appear
    // in the order they are read, so a change in reading order has to be matched here.
    // Neighbouring literals with no comma between them form a single entry, so a dropped comma
    // would silently join two problems into one.
    const std::vector<std::string> expected{
        "config/MasterManager.json: gameDate: unknown field",
        "config/MasterManager.json: templateManager: \"../secrets\" is not an asset name",
        "config/Particles.json: CatchParticle.burstCount: expected a whole number",
        "config/Particles.json: CatchParticle.startColor: expected a colour [r, g, b] or [r, g, b, a] of "
        "fractions "
        "0 to 1",
        "config/Particles.json: DinkParticle: expected an object",
        "config/Particles.json: CoinSparkle: missing: the game shows no such burst",
        "config/Particles.json: CoinSparkles: unknown field",
        "config/GameData.json: bouncyTime: expected a number",
        "config/GameData.json: danceCurve: expected a curve {\"keys\": [{\"time\", \"value\", ...}]}",
        "config/GameData.json: coinsForAd: expected a whole number",
        "config/GameData.json: starRatings[1]: expected a number",
        "config/GameData.json: presentScreenCoins.weights[0].obj.coin: expected a whole number",
        "config/GameData.json: assetName: \"Other\" differs from the file name \"GameData\"",
        "themes/missing.json: file missing or unreadable",
        "themes/odd.json: price: expected a whole number",
        "themes/odd.json: backgroundColor: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"",
        "themes/odd.json: backRotation: expected [x, y] or [x, y, z]",
        "songs/odd.json: stems[0].clip: expected a string",
        "songs/odd.json: noteData[1]: cannot read \"songs/odd/nowhere.json\"",
        "songs/odd.json: noteData: song \"odd\", note track 0: not a JSON text",
        "songs/odd.json: noteData: song \"odd\", note track 1: not a JSON text",
        "config/sequences/odd.json: difficultyOrder[1]: unknown value \"sectionTwelve\"",
        "config/sequences/odd.json: startSequences[0].sequence[1]: unknown value \"X\"",
        "songs/absent.json: file missing or unreadable",
        "config/GameSettings.json: not a JSON text",
        "config/Decorations.json: coinSpin: expected an object",
        "config/Decorations.json: themes[0].pieces[0].positon: unknown field",
        "config/Decorations.json: themes[0].pieces[1].dancer.dir: expected a whole number",
        "config/Decorations.json: themes[0].pieces[1].faceDancer.danceCurve: expected a curve {\"keys\": "
        "[{\"time\", "
        "\"value\", ...}]}",
        "config/Decorations.json: themes[1].pieces: expected a list",
        "config/Decorations.json: assetName: \"Ornaments\" differs from the file name \"Decorations\"",
    };
    // Comparing whole lists also catches a problem that is reported twice or one that nobody
    // expected.
    EXPECT_EQ(Texts(loader.problems()), expected);

    // Bad values keep their defaults; good ones next to them are taken.
    const GameData& data = registry->gameData;
    // The file's bouncyTime is not a number, so the default of 10 stays; the good fixture sets 8.
    // In the same way coinsForAd stays at 500, where the good fixture has 250.
    EXPECT_EQ(data.bouncyTime, 10.0f);
    EXPECT_EQ(data.coinsForAd, 500);
    EXPECT_EQ(data.starRatings.size(), 5u);
    // Themes keep their places (the save indexes them); the unreadable song is left out.
    ASSERT_EQ(data.themes.size(), 2u);
    // The theme whose file is missing still holds its place and name, so the theme after it keeps
    // index 1.
    EXPECT_EQ(data.themes[0].assetName, "missing");
    EXPECT_EQ(data.themes[1].backgroundColor, Color::White());
    // The registry names two songs, "odd" and "absent"; only the one whose file could be read
    // remains.
    ASSERT_EQ(data.tracks.size(), 1u);
    EXPECT_EQ(data.tracks[0].bpm, 100.0f);
    // Neither note track could be parsed, yet both keep an entry, so the indexes still line up
    // with the song's note tracks.
    EXPECT_EQ(data.tracks[0].parsedTrack.size(), 2u);
    // The settings file is no JSON text at all, so every setting keeps its default, this one being
    // 0.3.
    EXPECT_EQ(settings.startEnergy, 0.3f);
    // A burst with bad fields keeps their defaults; one that is not an object, or missing, is left out.
    ASSERT_NE(registry->particlePresets.Find("CatchParticle"), nullptr);
    // The count in the file is not a whole number, so the default of 20 stands.
    EXPECT_EQ(registry->particlePresets.Find("CatchParticle")->burstCount, 20);
    EXPECT_EQ(registry->particlePresets.Find("DinkParticle"), nullptr);
    EXPECT_EQ(registry->particlePresets.Find("CoinSparkle"), nullptr);
    // What was wrong is left out; what was right beside it is taken.
    EXPECT_FALSE(decorations.coinSpin.has_value());
    // The second theme stays in the list although its pieces are not a list; it simply has none.
    ASSERT_EQ(decorations.themes.size(), 2u);
    ASSERT_EQ(decorations.themes[0].pieces.size(), 2u);
    // The misspelt "positon" is an unknown field, so the position itself was never set and stays
    // at zero.
    EXPECT_EQ(decorations.themes[0].pieces[0].position, Vector2(0, 0));
    ASSERT_TRUE(decorations.themes[0].pieces[1].dancer.has_value());
    EXPECT_EQ(decorations.themes[0].pieces[1].dancer->dir, 1);
    // The dancer and the face dancer each have one bad field, but both behaviours are kept with
    // the default in its place.
    EXPECT_EQ(decorations.themes[0].pieces[1].Behaviours(), 2);
    EXPECT_TRUE(decorations.themes[1].pieces.empty());

    // The capture has to exist before LogAll runs, because the problems are only collected during
    // loading and this call writes them out.
    Mellop::Platform::LogCapture log;
    loader.problems().LogAll();
    EXPECT_EQ(log.Count("Content: themes/odd.json: price"), 1);
}

// The missing registry file is the only problem listed: loading stops there, without a trail of
// complaints about the files it would have named.
TEST(ContentLoader, WithoutARegistryFileThereIsNothingToLoad) {
    ContentLoader loader(Fixture("nowhere"));
    EXPECT_EQ(loader.LoadMasterManager(), nullptr);
    EXPECT_EQ(Texts(loader.problems()),
              std::vector<std::string>{"config/MasterManager.json: file missing or unreadable"});
}

// Guards the content the game ships with: a typing mistake in any file the registry leads to fails
// here, with its file and field printed.
TEST(ContentLoader, TheShippedContentLoadsWithoutProblems) {
    ContentLoader loader(Mellop::BuildTree::SourceDir() / "content");
    const std::unique_ptr<MasterManager> registry = loader.LoadMasterManager();
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(loader.problems().Empty()) << ::testing::PrintToString(Texts(loader.problems()));
    // An empty registry could also be free of problems, so this makes sure that something was
    // really loaded.
    EXPECT_FALSE(registry->gameData.themes.empty());
}

// Pins one shipped burst value by value, so an accidental edit or a silent fall back to the
// emitter's defaults is noticed. The good fixture's burst of the same name is separate, with a
// count of 5 instead of 16.
TEST(ContentLoader, TheShippedParticleBurstsAreTheGamesOwn) {
    ContentLoader loader(Mellop::BuildTree::SourceDir() / "content");
    const std::unique_ptr<MasterManager> registry = loader.LoadMasterManager();
    ASSERT_NE(registry, nullptr);
    // The coin sparkle's gold flecks, for one (the test above proves that no burst is missing).
    const Mellop::Platform::ParticleSettings* sparkle = registry->particlePresets.Find("CoinSparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->burstCount, 16);
    // The floats are compared exactly, which works because the loader must produce the same float
    // as the literal written here.
    EXPECT_EQ(sparkle->lifetimeMin, 0.5f);
    EXPECT_EQ(sparkle->lifetimeMax, 0.9f);
    EXPECT_EQ(sparkle->speedMin, 1.5f);
    EXPECT_EQ(sparkle->speedMax, 3.5f);
    EXPECT_EQ(sparkle->direction, 90.0f);
    EXPECT_EQ(sparkle->spread, 90.0f);
    EXPECT_EQ(sparkle->gravity, Vector2(0.0f, -3.0f));
    EXPECT_EQ(sparkle->sizeMin, 0.06f);
    EXPECT_EQ(sparkle->sizeMax, 0.12f);
    EXPECT_EQ(sparkle->spinMin, -180.0f);
    EXPECT_EQ(sparkle->spinMax, 180.0f);
    // Particle colours are authored as fractions from 0 to 1 but are given here in bytes: 214 of
    // 255 is about 0.839 and 64 of 255 about 0.251.
    EXPECT_EQ(sparkle->startColor, Color::FromBytes(255, 214, 64));
    // The last byte is the alpha, so a fleck is fully transparent at the end of its life.
    EXPECT_EQ(sparkle->endColor, Color::FromBytes(255, 250, 200, 0));
}
