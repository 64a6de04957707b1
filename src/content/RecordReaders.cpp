/*
 * Maps the keys of each configuration file onto the fields of its record. The record type picks
 * the overload, and small helpers read the nested objects that repeat, such as drop sequences and
 * platform strings. An absent key leaves its field as the caller passed it in, and references to
 * other records go into a separate names struct. None of the functions calls Finish on the reader
 * it is given, so the caller has to do that after the read for unknown keys to be reported.
 */
#include "content/RecordReaders.h"

namespace Mellop::Core {
namespace {

void ReadStrings(JsonFields& in, GameCenterStrings& s) {
    in.Read("easy", s.easy);
    in.Read("normal", s.normal);
    in.Read("hard", s.hard);
    in.Read("comedy", s.comedy);
}

// Each group is an object of its own with the same four keys. Called from the track overload, a
// bad value is reported under a path such as gameCenterData.apple.leaderboard.easy.
void ReadPlatform(JsonFields& in, GameCenterPlatform& p) {
    in.Object("leaderboard", [&](JsonFields& o) { ReadStrings(o, p.leaderboard); });
    in.Object("completeAchievement", [&](JsonFields& o) { ReadStrings(o, p.completeAchievement); });
    in.Object("perfectAchievement", [&](JsonFields& o) { ReadStrings(o, p.perfectAchievement); });
}

void ReadStem(JsonFields& in, Stem& stem) {
    in.Read("clip", stem.clip);
    in.Read("energy", stem.energy);
    in.Read("energy1", stem.energy1);
    in.Read("energy2", stem.energy2);
    in.Read("energy3", stem.energy3);
    in.Read("energy4", stem.energy4);
    in.Read("energy5", stem.energy5);
}

// An entry whose name is not in DropLocationNames is reported and left out, so three names with
// one misspelt give a sequence of two. The position of a name in that table is cast to the
// enumeration, so the table must keep the enumeration's order.
void ReadDropSequence(JsonFields& in, DropSequence& s) {
    in.ReadEnumList("sequence", s.sequence, DropLocationNames);
}

// The JSON here is a list of objects, each with its own sequence list, not a list of lists. A list
// that is present replaces the whole section; a missing key leaves it alone.
void ReadSection(JsonFields& in, const char* key, std::vector<DropSequence>& section) {
    in.ObjectList<DropSequence>(key, section, ReadDropSequence);
}

// Fields without a key keep the value s comes in with. The preset overload passes a new
// ParticleSettings for each burst, so nothing carries over from one burst to the next.
void ReadParticleSettings(JsonFields& in, Platform::ParticleSettings& s) {
    in.Read("burstCount", s.burstCount);
    in.Read("lifetimeMin", s.lifetimeMin);
    in.Read("lifetimeMax", s.lifetimeMax);
    in.Read("speedMin", s.speedMin);
    in.Read("speedMax", s.speedMax);
    in.Read("direction", s.direction);
    in.Read("spread", s.spread);
    in.Read("gravity", s.gravity);
    in.Read("sizeMin", s.sizeMin);
    in.Read("sizeMax", s.sizeMax);
    in.Read("spinMin", s.spinMin);
    in.Read("spinMax", s.spinMax);
    in.Read("sizeOverLife", s.sizeOverLife);
    in.Read("startColor", s.startColor);
    in.Read("endColor", s.endColor);
}

}  // namespace

// Theme and track names land in names instead of the record, because they refer to other files
// that the loader has yet to follow.
void RecordReaders::Read(JsonFields& in, GameData& record, GameDataNames& names) {
    in.Read("assetName", record.assetName);
    in.Read("themes", names.themes);
    in.Read("tracks", names.tracks);
    in.Read("bouncyTime", record.bouncyTime);
    in.Read("danceCurve", record.danceCurve);
    in.Read("danceCurveCatcher", record.danceCurveCatcher);
    in.Read("scalePopCurveMaster", record.scalePopCurveMaster);
    in.Read("perfectBonus", record.perfectBonus);
    in.Read("bounceMultipliers", record.bounceMultipliers);
    in.Read("iOSStoreLink", record.iOSStoreLink);
    in.Read("googleStoreLink", record.googleStoreLink);
    in.Read("coinsForAd", record.coinsForAd);
    in.Read("scoreThresholdToShowPresentScreen", record.scoreThresholdToShowPresentScreen);
    in.Read("starRatings", record.starRatings);
    // The amounts are nested: presentScreenCoins holds a weights list, and each entry pairs an obj
    // of coin amounts with its weight. A bad amount in the first entry is reported as
    // presentScreenCoins.weights[0].obj.coin. The element type is spelled out because it cannot be
    // deduced from a lambda passed as a std::function.
    in.Object("presentScreenCoins", [&](JsonFields& list) {
        list.ObjectList<WeightedChanceObject<PresentCoinAmounts>>(
            "weights", record.presentScreenCoins.weights, [](JsonFields& entry, auto& weighted) {
                entry.Object("obj", [&](JsonFields& obj) {
                    obj.Read("coin", weighted.obj.coin);
                    obj.Read("adCoin", weighted.obj.adCoin);
                });
                entry.Read("weight", weighted.weight);
            });
    });
}

void RecordReaders::Read(JsonFields& in, GameSettings& record) {
    // This record takes no name from the file. Skipping the key marks it as known; otherwise
    // Finish would report assetName as an unknown field.
    in.Skip("assetName");
    in.Read("dangerLevel", record.dangerLevel);
    in.Read("midLevel", record.midLevel);
    in.Read("glowLevel", record.glowLevel);
    in.Read("startEnergy", record.startEnergy);
    in.Read("energyGainPerCatch", record.energyGainPerCatch);
    in.Read("energyLossPerDrop", record.energyLossPerDrop);
    in.Read("energyGainPerCatchEasy", record.energyGainPerCatchEasy);
    in.Read("energyLossPerDropEasy", record.energyLossPerDropEasy);
    in.Read("lookAheadTime", record.lookAheadTime);
    in.Read("lookAheadTimeEasy", record.lookAheadTimeEasy);
    in.Read("touchMultiplier", record.touchMultiplier);
    in.Read("speedIncreasePerLoop", record.speedIncreasePerLoop);
    in.Read("startWidthMultiplier", record.startWidthMultiplier);
    in.Read("widthIncreasePerLoop", record.widthIncreasePerLoop);
    in.Read("velocityXRange", record.velocityXRange);
    in.Read("velocityYRange", record.velocityYRange);
    in.Read("velocityXRangeInFlip", record.velocityXRangeInFlip);
    in.Read("velocityYRangeInFlip", record.velocityYRangeInFlip);
    in.Read("angularRange", record.angularRange);
}

void RecordReaders::Read(JsonFields& in, TemplateManager& record) {
    in.Read("assetName", record.assetName);
    in.Read("catcher", record.catcher);
    in.Read("catchable", record.catchable);
    in.Read("deadCatchable", record.deadCatchable);
    in.Read("deadCoin", record.deadCoin);
    in.Read("catchCoinParticle", record.catchCoinParticle);
    in.Read("multiplierParticleX2", record.multiplierParticleX2);
    in.Read("multiplierParticleX3", record.multiplierParticleX3);
    in.Read("multiplierParticleX4", record.multiplierParticleX4);
    in.Read("multiplierParticleX5", record.multiplierParticleX5);
    in.Read("pointParticles", record.pointParticles);
}

// Several keys differ by little yet fill separate fields, such as catcherFacePos and
// catcherFacePosition, or backPos and backPosUI. A key renamed here must be renamed in the content
// files too, or its field keeps the default.
void RecordReaders::Read(JsonFields& in, GameTheme& record) {
    in.Read("assetName", record.assetName);
    in.Read("themeName", record.themeName);
    in.Read("price", record.price);
    in.Read("hasCameraFace", record.hasCameraFace);
    in.Read("canBeFirstTheme", record.canBeFirstTheme);
    in.Read("iconName", record.iconName);
    in.Read("catcherScale", record.catcherScale);
    in.Read("catcherBodyPos", record.catcherBodyPos);
    in.Read("catcherFacePos", record.catcherFacePos);
    in.Read("catchableBodyPos", record.catchableBodyPos);
    in.Read("catchableFacePos", record.catchableFacePos);
    in.Read("catcherShadowPos", record.catcherShadowPos);
    in.Read("catcherShadowScale", record.catcherShadowScale);
    in.Read("catchableShadowPos", record.catchableShadowPos);
    in.Read("catchableShadowScale", record.catchableShadowScale);
    in.Read("fillerPositions", record.fillerPositions);
    in.Read("backgroundColor", record.backgroundColor);
    in.Read("pauseBgColor", record.pauseBgColor);
    in.Read("divider", record.divider);
    in.Read("vectorBG", record.vectorBG);
    in.Read("splatSounds", record.splatSounds);
    in.Read("dinkSounds", record.dinkSounds);
    in.Read("catcherBody", record.catcherBody);
    in.Read("catcherFacePosition", record.catcherFacePosition);
    in.Read("catchableBody", record.catchableBody);
    in.Read("miniCatchableBody", record.miniCatchableBody);
    in.Read("squashedCatchableBody", record.squashedCatchableBody);
    in.Read("catchableFacePosition", record.catchableFacePosition);
    in.Read("hasBackBit", record.hasBackBit);
    in.Read("backSprite", record.backSprite);
    in.Read("backPos", record.backPos);
    in.Read("backRotation", record.backRotation);
    in.Read("backPosUI", record.backPosUI);
    in.Read("backScaleUI", record.backScaleUI);
    in.Read("backRotationUI", record.backRotationUI);
}

void RecordReaders::Read(JsonFields& in, TrackData& record, TrackDataNames& names) {
    in.Read("assetName", record.assetName);
    in.Read("songName", record.songName);
    in.Read("price", record.price);
    in.Object("gameCenterData", [&](JsonFields& g) {
        g.Object("apple", [&](JsonFields& p) { ReadPlatform(p, record.gameCenterData.apple); });
        g.Object("google", [&](JsonFields& p) { ReadPlatform(p, record.gameCenterData.google); });
    });
    in.Read("noteData", names.noteData);
    in.Read("bpm", record.bpm);
    in.Read("difficultyIncreaseBars", record.difficultyIncreaseBars);
    in.Read("baseTrack", record.baseTrack);
    in.Read("noteTracks", record.noteTracks);
    in.ObjectList<Stem>("stems", record.stems, ReadStem);
    in.Read("menuLoop", record.menuLoop);
    in.Read("menuBGLoop", record.menuBGLoop);
    in.Read("sequence", names.sequence);
    in.Read("pitchListEasy", record.pitchListEasy);
    in.Read("pitchList", record.pitchList);
    in.Read("pitchListHard", record.pitchListHard);
    in.Read("pitchListComedy", record.pitchListComedy);
    in.Read("easyFiveStarScore", record.easyFiveStarScore);
    in.Read("normalFiveStarScore", record.normalFiveStarScore);
    in.Read("hardFiveStarScore", record.hardFiveStarScore);
    in.Read("comedyFiveStarScore", record.comedyFiveStarScore);
}

// The sections are separate keys, not one array, so each can be absent on its own and then keeps
// what the record held. A further section needs its own line here, or Finish reports its key as
// unknown.
void RecordReaders::Read(JsonFields& in, TrackSequence& record) {
    in.Read("assetName", record.assetName);
    in.ReadEnumList("difficultyOrder", record.difficultyOrder, DropDifficultyNames);
    ReadSection(in, "startSequences", record.startSequences);
    ReadSection(in, "section1", record.section1);
    ReadSection(in, "section2", record.section2);
    ReadSection(in, "section3", record.section3);
    ReadSection(in, "section4", record.section4);
    ReadSection(in, "section5", record.section5);
    ReadSection(in, "section6", record.section6);
    ReadSection(in, "section7", record.section7);
    ReadSection(in, "section8", record.section8);
    ReadSection(in, "section9", record.section9);
    ReadSection(in, "section10", record.section10);
    ReadSection(in, "section11", record.section11);
    ReadSection(in, "section12", record.section12);
    ReadSection(in, "section13", record.section13);
}

// Walks the fixed list of burst names rather than the keys in the file, so a burst the file lacks
// is noticed here, and an extra key is left for Finish to report.
void RecordReaders::Read(JsonFields& in, ParticlePresets& record) {
    in.Read("assetName", record.assetName);
    for (const char* name : ParticlePresets::Names) {
        bool found = false;
        in.Object(name, [&](JsonFields& entry) {
            // Set before the kind is checked: an entry that is present but not an object already
            // gets its own problem from the JsonFields constructor, and would otherwise be
            // reported as missing too.
            found = true;
            Platform::ParticleSettings settings;
            ReadParticleSettings(entry, settings);
            // Without this test a value such as 5 would store a burst made of defaults.
            if (entry.isObject()) {
                record.Set(name, std::move(settings));
            }
        });
        if (!found) {
            in.Problem(in.Where(name), "missing: the game shows no such burst");
        }
    }
}

// Writes only these three tuning values; wiring such as the component's screens pointer is left as
// it is.
void RecordReaders::Read(JsonFields& in, GameManager& component) {
    in.Skip("assetName");
    in.Read("catchRadius", component.catchRadius);
    in.Read("easyCatchRadiusMultiplier", component.easyCatchRadiusMultiplier);
    in.Read("flipCatchRadius", component.flipCatchRadius);
}

// As with GameManager, the file's assetName is accepted but not stored, and only the authored
// fields below are written.
void RecordReaders::Read(JsonFields& in, GameSession& component) {
    in.Skip("assetName");
    in.Read("levelUpParticle", component.levelUpParticle);
    in.Read("levelUpText", component.levelUpText);
    in.Read("perfectLevelUpText", component.perfectLevelUpText);
    in.Read("perfectSongParticle", component.perfectSongParticle);
    in.Read("perfectParticle", component.perfectParticle);
}

}  // namespace Mellop::Core
