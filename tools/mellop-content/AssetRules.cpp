/*
 * Reads the pictures, the font and the translation tables with the game's own platform classes and
 * turns each failure into a problem on the context. What a reader logs is caught by a LogCapture
 * opened just before it runs, and becomes the text of the problem. Files travel as paths relative
 * to the content root and are joined to it when opened, after passing the size limit. The
 * translation tables are static state, filled and emptied again within the pass.
 */
#include "AssetRules.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/FontLibrary.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Sprite.h"

namespace Mellop::Core {

namespace fs = std::filesystem;

namespace {

// A pixel size the game draws text at; any opens the face.
constexpr int kFontProbeSize = 48;

// The files under `folder` (relative to the root) whose names end in `extension`, sorted.
std::vector<std::string> FilesOf(const CheckContext& context, const std::string& folder,
                                 const char* extension, bool recursive) {
    std::vector<std::string> files;
    // Given an error code, the iterators turn a folder that cannot be opened into an empty walk,
    // so the result is an empty list and not an exception.
    std::error_code error;
    const fs::path from = context.root / folder;
    const auto add = [&](const fs::directory_entry& entry) {
        // The comparison is exact and includes the dot: with ".svg", a file ending in ".SVG" is
        // passed over.
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(fs::relative(entry.path(), context.root).generic_string());
        }
    };
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(from, error)) {
            add(entry);
        }
    } else {
        for (const auto& entry : fs::directory_iterator(from, error)) {
            add(entry);
        }
    }
    // Directory iterators promise no order; sorting keeps the problems in the same order on every
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// False, with a problem, when the file is too big to read.
bool WithinSize(const std::string& file, CheckContext& context) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(context.root / file, error);
    // Tested before the size, because a failed file_size returns the largest uintmax_t, which
    // would be reported as an enormous file.
    if (error) {
        context.Problem(file, "", "cannot be read");
        return false;
    }
    // The limit itself is allowed: 4194304 bytes pass, 4194305 are reported.
    if (bytes > AssetRules::LargestFile) {
        context.Problem(file, "",
                        "is " + std::to_string(bytes) + " bytes; the check reads no content file past " +
                            std::to_string(AssetRules::LargestFile));
        return false;
    }
    return true;
}

// What the game logged while reading a file, for the problem's message.
std::string Said(const Platform::LogCapture& log) {
    std::string said;
    for (const Platform::LogCapture::Line& line : log.Lines()) {
        said += (said.empty() ? "" : "; ") + line.text;
    }
    return said.empty() ? "the game says nothing more" : said;
}

void CheckPictures(CheckContext& context) {
    for (const std::string& file : FilesOf(context, "", ".svg", true)) {
        if (!WithinSize(file, context)) {
            continue;
        }
        // One capture per picture, so that a message never quotes what was logged about the file
        // before.
        const Platform::LogCapture log;
        const Platform::Sprite sprite = Platform::Sprite::Load(context.root / file, file);
        if (!sprite.valid()) {
            context.Problem(file, "", "cannot be drawn (" + Said(log) + ")");
        } else if (!sprite.isVector()) {
            context.Problem(file, "", "is not an SVG: the game would draw it as a bitmap at one size");
        }
    }
}

void CheckFont(CheckContext& context) {
    const std::string file = Platform::FontLibrary::kDefaultFontPath;
    if (!context.Exists(file)) {
        context.Problem(file, "", "is missing: every text of the game is drawn with it");
        return;
    }
    if (!WithinSize(file, context)) {
        return;
    }
    // Opened ahead of the library so that lines logged by its constructor and by At both reach the
    // message.
    const Platform::LogCapture log;
    Platform::FontLibrary font(context.root / file);
    if (font.At(kFontProbeSize) == nullptr) {
        context.Problem(file, "", "cannot be opened as a font (" + Said(log) + ")");
    }
}

void CheckTranslations(CheckContext& context) {
    const std::vector<std::string> files = FilesOf(context, AssetRules::TranslationFolder, ".json", false);
    bool readable = true;
    for (const std::string& file : files) {
        // WithinSize stands left of the && so that it runs for every file; the other way round,
        // the first oversized table would hide the rest.
        readable = WithinSize(file, context) && readable;
    }
    if (!readable) {
        return;  // the game's loader reads every table of the folder, whatever its size
    }
    const Platform::LogCapture log;
    Platform::Localization::LoadTables(context.root / AssetRules::TranslationFolder);
    for (const std::string& file : files) {
        for (const Platform::LogCapture::Line& line : log.Lines()) {
            // The captured lines cover the whole folder, so each is matched to its table by the
            // full path in its text.
            if (line.text.find((context.root / file).string()) != std::string::npos) {
                context.Problem(file, "", "cannot be used (" + line.text + ")");
            }
        }
    }
    const std::vector<std::string> languages = Platform::Localization::Languages();
    // Catches what the loop above cannot: with no table files at all there is nothing to match,
    // yet the fallback is still missed here.
    if (std::find(languages.begin(), languages.end(), Platform::Localization::kFallbackLanguage) ==
        languages.end()) {
        context.Problem(std::string(AssetRules::TranslationFolder) + "/" +
                            Platform::Localization::kFallbackLanguage + ".json",
                        "", "is missing or unreadable: every other language falls back to it");
    }
    Platform::Localization::Clear();
}

}  // namespace

// Echo ends switched on whatever it was before, so a caller that wants it off must switch it off
// again.
void AssetRules::Check(CheckContext& context) {
    // The game's own lines about what it reads are the problems' messages here, not the output's.
    Platform::Log::SetEchoToStderr(false);
    CheckPictures(context);
    CheckFont(context);
    CheckTranslations(context);
    Platform::Log::SetEchoToStderr(true);
}

}  // namespace Mellop::Core
