#pragma once
// The game's font, opened once per pixel size. The font file is the rounded face that the build
// copies into the content ("fonts/Comfortaa-Bold.ttf"), so nothing depends on a system path.
#include <filesystem>
#include <map>
#include <memory>

typedef struct _TTF_Font TTF_Font;

namespace Mellop::Platform {

class FontLibrary {
public:
    static constexpr const char* kDefaultFontPath = "fonts/Comfortaa-Bold.ttf";  // in the content root

    explicit FontLibrary(std::filesystem::path fontFile = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Uses another font file from now on; sizes opened before are closed.
    void SetFontFile(std::filesystem::path fontFile);
    const std::filesystem::path& fontFile() const { return file_; }
    // The font at a pixel size (1 to 1000); null when the file cannot be opened, which is logged
    // once per file.
    TTF_Font* At(int pixelSize);
    // Changes whenever the font file changes, so that rendered strings know to render again.
    int generation() const { return generation_; }

private:
    std::filesystem::path file_;
    std::map<int, TTF_Font*> bySize_;
    bool reportedFailure_ = false;
    int generation_ = 0;
};

}  // namespace Mellop::Platform
