/*
 * Writes the loaded registry as two plain text tables, songs and then themes, with one line per
 * record. Pad fills the text columns on the right, while setw sets the numbers to the right of
 * theirs.
 */
#include "ContentList.h"

#include <iomanip>
#include <string>

namespace Mellop::Core {

namespace {

// Pads to a width in characters, not bytes, so that titles such as "Für Elise" line up.
std::string Pad(const std::string& text, std::size_t width) {
    std::size_t characters = 0;
    for (const char c : text) {
        // In UTF-8 the bytes after the first of a character look like 10xxxxxx and are not
        // counted: "ü" is C3 BC, and only C3 adds one.
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    // Text that fills or exceeds its width still gets one space, so columns cannot run together.
    return text + std::string(width > characters ? width - characters : 1, ' ');
}

}  // namespace

void ContentList::Print(const MasterManager& registry, std::ostream& out) {
    out << "songs (" << registry.gameData.tracks.size() << ")\n";
    for (const TrackData& track : registry.gameData.tracks) {
        // Both levels are tested before they are indexed; a song without parsed notes shows 0.
        const std::size_t notes = track.parsedTrack.empty() || track.parsedTrack[0].tracks.empty()
                                      ? 0
                                      : track.parsedTrack[0].tracks[0].notes.size();
        out << "  " << Pad(track.assetName, 18) << Pad(track.songName, 34) << std::setw(6) << track.bpm
            << " bpm  " << track.pitchList.size() << " rounds  " << std::setw(4) << notes
            << " notes on track 0\n";
    }
    out << "themes (" << registry.gameData.themes.size() << ")\n";
    for (std::size_t i = 0; i < registry.gameData.themes.size(); ++i) {
        const GameTheme& theme = registry.gameData.themes[i];
        std::string flags;
        if (theme.canBeFirstTheme) {
            flags += " first";
        }
        if (theme.hasCameraFace) {
            flags += " camera";
        }
        if (theme.hasBackBit) {
            flags += " back";
        }
        out << "  " << std::setw(2) << i << "  " << Pad(theme.assetName, 14) << Pad(theme.themeName, 16)
            << std::setw(6) << theme.price << flags << "\n";
    }
}

}  // namespace Mellop::Core
