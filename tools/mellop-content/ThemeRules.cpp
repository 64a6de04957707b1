/*
 * Checks theme records one at a time and then the theme list as a whole, adding a problem to the
 * CheckContext for each broken rule and carrying on. Sprites are only tested for being named and
 * existing, while sounds go through the clip rules one by one. The list check looks at names and
 * the first-theme flag, and does not repeat the checks of single records.
 */
#include "ThemeRules.h"

#include <set>

#include "ClipRules.h"
#include "content/ContentLoader.h"

namespace Mellop::Core {

namespace {

// An empty name is a problem only for a required sprite; a name that is given must exist whether
// the sprite is required or not.
void CheckSprite(const SpriteRef& sprite, bool required, const std::string& file, const std::string& field,
                 CheckContext& context) {
    if (sprite.empty()) {
        if (required) {
            context.Problem(file, field, "is empty: every theme draws it");
        }
    } else if (!context.Exists(sprite)) {
        context.Problem(file, field, "names a missing file \"" + sprite + "\"");
    }
}

// An empty list gives one problem and the loop then has nothing to do; otherwise each clip is
// reported under its own index.
void CheckSounds(const std::vector<ClipRef>& clips, const std::string& file, const char* field,
                 CheckContext& context) {
    if (clips.empty()) {
        context.Problem(file, field, "is empty: the game plays a random entry of it");
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        ClipRules::Effect(clips[i], file, Indexed(field, i), context);
    }
}

}  // namespace

void ThemeRules::Check(const GameTheme& theme, CheckContext& context) {
    const std::string file = std::string(ContentLoader::ThemeFolder) + "/" + theme.assetName + ".json";
    if (!context.Exists(file)) {
        return;  // the loader has said so; the theme keeps default looks
    }
    if (theme.themeName.empty()) {
        context.Problem(file, "themeName", "is empty: the themes page shows it");
    }
    if (theme.price < 0) {
        context.Problem(file, "price", "is negative");
    }
    CheckSprite(theme.catcherBody, true, file, "catcherBody", context);
    CheckSprite(theme.catchableBody, true, file, "catchableBody", context);
    CheckSprite(theme.miniCatchableBody, true, file, "miniCatchableBody", context);
    CheckSprite(theme.squashedCatchableBody, true, file, "squashedCatchableBody", context);
    CheckSprite(theme.divider, true, file, "divider", context);
    CheckSprite(theme.vectorBG, false, file, "vectorBG", context);
    // The empty back sprite is reported here, with its reason, so the call below passes it as
    // optional and does not report it twice. A sprite that is named must exist even when
    // hasBackBit is off.
    if (theme.hasBackBit && theme.backSprite.empty()) {
        context.Problem(file, "backSprite", "is empty, but hasBackBit shows it");
    }
    CheckSprite(theme.backSprite, false, file, "backSprite", context);
    CheckSounds(theme.splatSounds, file, "splatSounds", context);
    CheckSounds(theme.dinkSounds, file, "dinkSounds", context);
}

void ThemeRules::CheckList(const std::vector<GameTheme>& themes, const std::string& gameDataFile,
                           CheckContext& context) {
    if (themes.empty()) {
        context.Problem(gameDataFile, "themes", "is empty");
    }
    std::set<std::string> seen;
    bool firstTheme = false;
    for (std::size_t i = 0; i < themes.size(); ++i) {
        // insert() reports false for a name already in the set, so the later entry is the one
        // named: for A, B, A that is entry 2. A third A would be reported again.
        if (!seen.insert(themes[i].assetName).second) {
            context.Problem(gameDataFile, Indexed("themes", i),
                            "\"" + themes[i].assetName + "\" is listed twice (saves find themes by name)");
        }
        firstTheme = firstTheme || themes[i].canBeFirstTheme;
    }
    // Both this test and the next also fail for an empty list, which therefore gives three
    // problems.
    if (!firstTheme) {
        context.Problem(gameDataFile, "themes",
                        "no theme has canBeFirstTheme: a new save draws its first theme among them");
    }
    // `seen` holds the asset names of the whole list by now, so the position of the theme does not
    // matter.
    if (!seen.contains(AlwaysUnlocked)) {
        context.Problem(gameDataFile, "themes",
                        std::string("has no theme \"") + AlwaysUnlocked + "\", which every new save unlocks");
    }
}

}  // namespace Mellop::Core
