#pragma once
// A sheet of every theme for looking at the art: one cell per theme in themes-page order, on the
// theme's playfield colour, with its catcher as the game assembles it (shadow, back bit, body,
// expression or camera face, bowl with its six minis), a catchable with its face in the air, and a
// mini catchable enlarged, over the floor line. Drawn off screen with the game's own drawing layer
// (sprites rasterised by the texture cache, text in the game's font) and written as a PNG.
#include <filesystem>

namespace Mellop::Core {

class ThemeSheet {
public:
    struct Result {
        bool written = false;
        int width = 0;
        int height = 0;
        int themes = 0;
    };

    static constexpr int Columns = 3;
    static constexpr float PixelsPerUnit = 200.0f;  // drawing scale of the world sprites
    static constexpr float MiniEnlargement = 2.5f;  // the lone mini, to judge its drawing

    static Result Draw(const std::filesystem::path& contentRoot, const std::filesystem::path& pngFile);
};

}  // namespace Mellop::Core
