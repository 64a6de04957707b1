// Every authored SVG must be well formed, carry the viewBox that places and sizes it (100 units per
// world unit, pivot at the origin), use only what the game's SVG rasteriser draws, and draw
// something when the game rasterises it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "content/ContentFiles.h"
#include "content/XmlReader.h"

namespace Mellop::ContentTests {
namespace {

// The elements SDL_image's rasteriser (nanosvg) draws. Text, <use>, clip paths, masks, filters and
// <style> sheets are silently dropped by it, so a drawing that relied on them would lose parts in
// the game while looking right in a browser.
const std::set<std::string> kDrawnElements = {
    "svg",      "g",       "path", "rect",           "circle",         "ellipse", "line",
    "polyline", "polygon", "defs", "linearGradient", "radialGradient", "stop"};

std::vector<double> Numbers(const std::string& text) {
    std::string spaced = text;
    for (char& c : spaced) {
        if (c == ',')
            c = ' ';
    }
    std::istringstream in(spaced);
    std::vector<double> values;
    double v = 0;
    while (in >> v)
        values.push_back(v);
    if (!in.eof())
        values.clear();
    return values;
}

void CheckElements(const XmlElement& element, const std::string& file) {
    EXPECT_TRUE(kDrawnElements.count(element.name))
        << file << ": <" << element.name << "> is not drawn by the game's rasteriser";
    for (const auto& [name, value] : element.attributes) {
        EXPECT_TRUE(name != "href" && name != "xlink:href" && name != "style" && name != "class")
            << file << ": <" << element.name << "> uses " << name
            << "; the art keeps to plain presentation attributes";
    }
    for (const XmlElement& child : element.children)
        CheckElements(child, file);
}

std::vector<std::filesystem::path> AllSvgs() {
    return FilesWithExtension(ContentRoot(), ".svg");
}

TEST(SvgContent, EverySvgIsWellFormedWithAViewBoxAndDrawnElementsOnly) {
    const auto files = AllSvgs();
    ASSERT_GT(files.size(), 100u) << "the themes and the shared art are missing from " << ContentRoot();
    for (const auto& path : files) {
        const std::string file = std::filesystem::relative(path, ContentRoot()).string();
        XmlElement root;
        try {
            root = XmlReader::Parse(ReadText(path));
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": " << e.what();
            continue;
        }
        ASSERT_EQ(root.name, "svg") << file;
        EXPECT_EQ(root.attributes["xmlns"], "http://www.w3.org/2000/svg") << file;
        const auto box = Numbers(root.attributes["viewBox"]);
        ASSERT_EQ(box.size(), 4u) << file << ": viewBox must be four numbers";
        EXPECT_GT(box[2], 0) << file;
        EXPECT_GT(box[3], 0) << file;
        // width and height equal the viewBox size, so the rasteriser's own size is the authored size.
        const auto width = Numbers(root.attributes["width"]);
        const auto height = Numbers(root.attributes["height"]);
        ASSERT_EQ(width.size(), 1u) << file << ": width must be a plain number";
        ASSERT_EQ(height.size(), 1u) << file << ": height must be a plain number";
        EXPECT_DOUBLE_EQ(width[0], box[2]) << file;
        EXPECT_DOUBLE_EQ(height[0], box[3]) << file;
        CheckElements(root, file);
    }
}

TEST(SvgContent, EverySvgDrawsSomethingInTheGamesRasteriser) {
    for (const auto& path : AllSvgs()) {
        const std::string file = std::filesystem::relative(path, ContentRoot()).string();
        SDL_RWops* source = SDL_RWFromFile(path.string().c_str(), "rb");
        ASSERT_NE(source, nullptr) << file;
        constexpr int kSize = 64;
        SDL_Surface* raster = IMG_LoadSizedSVG_RW(source, kSize, kSize);
        SDL_RWclose(source);
        ASSERT_NE(raster, nullptr) << file << ": " << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raster);
        ASSERT_NE(rgba, nullptr) << file;
        int covered = 0;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                if (row[x * 4 + 3] > 0)
                    ++covered;
            }
        }
        const double fraction = static_cast<double>(covered) / (rgba->w * rgba->h);
        SDL_FreeSurface(rgba);
        EXPECT_GT(fraction, 0.02) << file << " draws almost nothing (" << covered << " pixels)";
    }
}

}  // namespace
}  // namespace Mellop::ContentTests
