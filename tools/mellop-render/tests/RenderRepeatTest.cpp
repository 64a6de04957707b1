// Rendering is repeatable: the same sources make the same files, byte for byte, however many
// threads render them and in whatever order the threads take the clips. The game's seeded games
// hear what the clips hold, so two builds of the same tree must ship the same clips.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SoundRenderer.h"
#include "SourceParser.h"
#include "TestPaths.h"

using namespace Mellop::Render;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSoundFont = MELLOP_SOUNDFONT;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(RenderRepeat, TheSameSoundsMakeTheSameBytesWhateverTheThreads) {
    // The dinks: a second's rendering, FluidSynth voices (a bell, a woodblock) among synthesised
    // layers, several clips for each thread to take in turn.
    const fs::path source = Paths::SourceDir() / "content/sounds/dinks.sounds";
    const SoundsSource sounds =
        SourceParser::ParseSounds(SourceParser::ReadFile(source.string()), source.string());
    const fs::path folder =
        fs::temp_directory_path() / ("mellop-render-repeat-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // One thread renders every clip after the others; three take them as they come.
    SoundRenderer::Render(sounds, {kSoundFont, (folder / "one").string(), "", 1});
    SoundRenderer::Render(sounds, {kSoundFont, (folder / "three").string(), "", 3});
    int clips = 0;
    for (const auto& file : fs::directory_iterator(folder / "one")) {
        const fs::path other = folder / "three" / file.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_TRUE(Bytes(file.path()) == Bytes(other)) << file.path().filename() << " differs";
        ++clips;
    }
    EXPECT_EQ(clips, static_cast<int>(sounds.sounds.size()));
    fs::remove_all(folder);
}
