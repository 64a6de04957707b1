// The theme records: every content/themes/<assetName>.json is a GameTheme record whose keys are the
// record's field names, whose sprites are SVGs in the theme's own folder, and whose sounds are the
// rendered splat and dink clips; and the set of themes holds what a new save and the themes page
// rely on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "content/ContentFiles.h"

namespace Mellop::ContentTests {
namespace {

using nlohmann::json;

// CheckValue has one case for each kind, so a new kind needs a case there too; without one its
// values end at the "unknown kind" return and fail.
enum class Kind { String, Int, Bool, Number, Vector2, Vector3, Vector2List, Colour, Sprite, Sounds };

// Every field of GameTheme, with the kind of JSON value its key holds.
const std::map<std::string, Kind> kThemeFields = {
    {"assetName", Kind::String},
    {"themeName", Kind::String},
    {"price", Kind::Int},
    {"hasCameraFace", Kind::Bool},
    {"canBeFirstTheme", Kind::Bool},
    {"iconName", Kind::String},
    {"catcherScale", Kind::Number},
    {"catcherBodyPos", Kind::Vector2},
    {"catcherFacePos", Kind::Vector2},
    {"catchableBodyPos", Kind::Vector2},
    {"catchableFacePos", Kind::Vector2},
    {"catcherShadowPos", Kind::Vector2},
    {"catcherShadowScale", Kind::Vector2},
    {"catchableShadowPos", Kind::Vector2},
    {"catchableShadowScale", Kind::Vector2},
    {"fillerPositions", Kind::Vector2List},
    {"backgroundColor", Kind::Colour},
    {"pauseBgColor", Kind::Colour},
    {"divider", Kind::Sprite},
    {"vectorBG", Kind::Sprite},
    {"splatSounds", Kind::Sounds},
    {"dinkSounds", Kind::Sounds},
    {"catcherBody", Kind::Sprite},
    {"catcherFacePosition", Kind::Vector2},
    {"catchableBody", Kind::Sprite},
    {"miniCatchableBody", Kind::Sprite},
    {"squashedCatchableBody", Kind::Sprite},
    {"catchableFacePosition", Kind::Vector2},
    {"hasBackBit", Kind::Bool},
    {"backSprite", Kind::Sprite},
    {"backPos", Kind::Vector2},
    {"backRotation", Kind::Vector3},
    {"backPosUI", Kind::Vector2},
    {"backScaleUI", Kind::Vector2},
    {"backRotationUI", Kind::Vector3},
};

// Sprites every theme draws; vectorBG is optional and backSprite goes with hasBackBit.
const char* kRequiredSprites[] = {"catcherBody", "catchableBody", "miniCatchableBody",
                                  "squashedCatchableBody", "divider"};

// The build renders the numbered splat and dink clips sounds/splat-1.ogg ... splat-14.ogg.
constexpr int kRenderedSoundVariants = 14;

// True for '#' followed by six or eight hex digits: "#12ab9F" passes with its length of 7, "#12ab"
// fails with 5. The length is tested first, so s[0] is read from a string that has characters, and
// the digit search starts at 1 to step over the '#'.
bool IsColour(const json& v) {
    if (!v.is_string())
        return false;
    const std::string s = v.get<std::string>();
    return (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
           s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
}

// True for "sounds/<stem>-N.ogg" with N one of the rendered variants.
bool IsRenderedClip(const json& v, const std::string& stem) {
    if (!v.is_string())
        return false;
    const std::string s = v.get<std::string>();
    const std::string prefix = "sounds/" + stem + "-", suffix = ".ogg";
    // For the stem "splat" the prefix takes 13 characters and the suffix 4, so "sounds/splat-.ogg"
    // with 17 is refused and at least one character is left for the number. The size test must
    // stay first: it keeps the two parts from overlapping and the subtraction in the suffix test
    // from wrapping below zero.
    if (s.size() <= prefix.size() + suffix.size() || s.rfind(prefix, 0) != 0 ||
        s.compare(s.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string digits = s.substr(prefix.size(), s.size() - prefix.size() - suffix.size());
    // At most two digits keeps std::stoi far from overflow, and the digit test keeps it from
    // throwing on letters. "sounds/splat-12.ogg" leaves "12" and passes; "100" stops here, while
    // "0" and "15" go on to the range test and fail there.
    if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int n = std::stoi(digits);
    return n >= 1 && n <= kRenderedSoundVariants;
}

bool IsVector(const json& v, size_t n) {
    if (!v.is_array() || v.size() != n)
        return false;
    for (const auto& e : v) {
        if (!e.is_number())
            return false;
    }
    return true;
}

// Gives an empty string for a good value, else a phrase that the test prints right after the key,
// so each phrase must read on from the key's name: "price must be a whole number >= 0".
std::string CheckValue(const std::string& asset, const std::string& key, Kind kind, const json& v) {
    switch (kind) {
        case Kind::String:
            return v.is_string() ? "" : "must be a string";
        case Kind::Int:
            // The JSON library tells integers from floating numbers by how they are written, so 10
            // passes and 10.0 does not. The type test runs before get<long>, which would throw on
            // a string.
            return v.is_number_integer() && v.get<long>() >= 0 ? "" : "must be a whole number >= 0";
        case Kind::Bool:
            return v.is_boolean() ? "" : "must be true or false";
        case Kind::Number:
            return v.is_number() && v.get<double>() > 0 ? "" : "must be a number > 0";
        case Kind::Vector2:
            return IsVector(v, 2) ? "" : "must be [x, y]";
        case Kind::Vector3:
            return IsVector(v, 3) ? "" : "must be [x, y, z]";
        case Kind::Vector2List: {
            if (!v.is_array())
                return "must be a list of [x, y]";
            for (const auto& e : v) {
                if (!IsVector(e, 2))
                    return "must be a list of [x, y]";
            }
            return "";
        }
        case Kind::Colour:
            return IsColour(v) ? "" : "must be \"#RRGGBB\" or \"#RRGGBBAA\"";
        case Kind::Sprite: {
            if (!v.is_string())
                return "must be a path string";
            const std::string path = v.get<std::string>();
            // rfind with position 0 matches only at the start of the path. For the asset "Bunny"
            // the path must begin with "themes/Bunny/", so one that begins with another theme's
            // folder is refused.
            if (path.rfind("themes/" + asset + "/", 0) != 0 ||
                std::filesystem::path(path).extension() != ".svg") {
                return "must name an SVG in themes/" + asset + "/, not " + path;
            }
            if (!std::filesystem::is_regular_file(ContentRoot() / path))
                return "names a missing file " + path;
            return "";
        }
        case Kind::Sounds: {
            // Two keys in kThemeFields have this kind, and the key alone tells which clips it may
            // list: splat clips under dinkSounds are refused.
            const std::string stem = key == "splatSounds" ? "splat" : "dink";
            if (!v.is_array() || v.empty())
                return "must be a non-empty list (a random entry is played)";
            for (const auto& e : v) {
                // The 14 in this text is written out, so it has to change together with
                // kRenderedSoundVariants.
                if (!IsRenderedClip(e, stem))
                    return "entries must be sounds/" + stem + "-N.ogg with N from 1 to 14";
            }
            return "";
        }
    }
    return "unknown kind";
}

// Keys the records by file name without the extension, which is the name the tests compare with
// assetName and with the list in GameData. A record that does not parse is reported as a failure
// and left out, and the others are still loaded.
std::map<std::string, json> LoadThemes() {
    std::map<std::string, json> themes;
    for (const auto& path : FilesWithExtension(ContentRoot() / "themes", ".json")) {
        // Records sit directly in themes/; a .json file inside a theme's own folder is not one.
        if (path.parent_path() != ContentRoot() / "themes")
            continue;
        const std::string name = path.stem().string();
        try {
            themes[name] = json::parse(ReadText(path));
        } catch (const json::exception& e) {
            ADD_FAILURE() << "themes/" << name << ".json: " << e.what();
        }
    }
    return themes;
}

TEST(ThemeContent, EveryThemeRecordHasValidFieldsAndExistingArt) {
    const auto themes = LoadThemes();
    ASSERT_FALSE(themes.empty());
    for (const auto& [name, theme] : themes) {
        const std::string file = "themes/" + name + ".json";
        // The assertion ends the whole test, because the reads below need an object: value()
        // throws on a list or a number.
        ASSERT_TRUE(theme.is_object()) << file;
        EXPECT_EQ(theme.value("assetName", ""), name) << file << ": assetName must match the file name";
        EXPECT_FALSE(theme.value("themeName", "").empty()) << file << ": themeName";
        for (const auto& [key, value] : theme.items()) {
            const auto field = kThemeFields.find(key);
            // An unknown key is a failure and not ignored, so a misspelt optional key such as
            // "vectorBg" shows up. The end iterator has no kind to read, hence the continue.
            if (field == kThemeFields.end()) {
                ADD_FAILURE() << file << ": " << key << " is not a field of GameTheme";
                continue;
            }
            const std::string problem = CheckValue(name, key, field->second, value);
            EXPECT_TRUE(problem.empty()) << file << ": " << key << " " << problem;
        }
        for (const char* sprite : kRequiredSprites) {
            EXPECT_TRUE(theme.contains(sprite)) << file << ": " << sprite << " is missing";
        }
        EXPECT_TRUE(theme.contains("splatSounds")) << file << ": splatSounds is missing";
        EXPECT_TRUE(theme.contains("dinkSounds")) << file << ": dinkSounds is missing";
        // Both or neither: the flag without a sprite fails, and so does a sprite without the flag.
        // An absent hasBackBit counts as false.
        EXPECT_EQ(theme.value("hasBackBit", false), theme.contains("backSprite"))
            << file << ": backSprite goes with hasBackBit";
    }
}

TEST(ThemeContent, TheThemeSetHoldsWhatNewSavesAndTheThemesPageNeed) {
    const auto themes = LoadThemes();
    EXPECT_GE(themes.size(), 12u);
    // Every new save unlocks the theme of this asset name.
    EXPECT_TRUE(themes.count("Catchable20"));
    int firstThemes = 0, cameraThemes = 0;
    std::set<std::string> icons;
    for (const auto& [name, theme] : themes) {
        // A bool adds 0 or 1, so the two sums count the themes with the flag set.
        firstThemes += theme.value("canBeFirstTheme", false);
        cameraThemes += theme.value("hasCameraFace", false);
        const std::string icon = theme.value("iconName", "");
        EXPECT_TRUE(icons.insert(icon).second) << name << ": iconName is shared";
        // Choosing a theme switches the app icon to the one of this name.
        EXPECT_TRUE(std::filesystem::is_regular_file(ContentRoot() / "art" / "app-icons" / (icon + ".svg")))
            << name << ": no app icon art/app-icons/" << icon << ".svg";
    }
    EXPECT_GE(firstThemes, 1) << "a new save draws its first theme among canBeFirstTheme themes";
    EXPECT_GE(cameraThemes, 1);
}

TEST(ThemeContent, GameDataListsEveryThemeOnceWithTheEasterThemeOnPageTen) {
    const auto gameDataPath = ContentRoot() / "config" / "GameData.json";
    ASSERT_TRUE(std::filesystem::exists(gameDataPath));
    const json gameData = json::parse(ReadText(gameDataPath));
    // contains must be asked first: operator[] on a const json must not be given a key that is
    // absent.
    ASSERT_TRUE(gameData.contains("themes") && gameData["themes"].is_array());
    std::set<std::string> listed;
    for (const auto& entry : gameData["themes"]) {
        ASSERT_TRUE(entry.is_string());
        // The set would swallow a repeated name, and the comparison of sets below could not see
        // it, so repeats are caught as the names go in.
        EXPECT_TRUE(listed.insert(entry.get<std::string>()).second) << entry << " is listed twice";
    }
    std::set<std::string> records;
    for (const auto& [name, theme] : LoadThemes())
        records.insert(name);
    // Equal sets cover both directions: a listed theme without a record fails, and so does a
    // record that is not listed.
    EXPECT_EQ(listed, records) << "GameData.themes and the records in content/themes/ differ";
    // The Easter event opens the themes page on page 10.
    ASSERT_GE(gameData["themes"].size(), 11u);
    // The index counts from zero, so this is the eleventh entry; the size test above makes sure
    // that it exists.
    EXPECT_EQ(gameData["themes"][10], "Bunny");
}

}  // namespace
}  // namespace Mellop::ContentTests
