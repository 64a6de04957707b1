#pragma once
// The files the game reads besides its records: every SVG picture of the content, the font and the
// translation tables, each read the way the game reads it and none read past a bounded size.
#include "CheckContext.h"

namespace Mellop::Core {

class AssetRules {
public:
    // The largest file the check reads, bytes. The content's largest picture, font and table are
    // each under 150 kB; a file far past that is not one the game should be loading.
    static constexpr std::uintmax_t LargestFile = 4 * 1024 * 1024;
    // The folder of the translation tables, in the content root (as the game loads it).
    static constexpr const char* TranslationFolder = "localization";

    static void Check(CheckContext& context);
};

}  // namespace Mellop::Core
