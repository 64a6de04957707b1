/*
 * Sorts clip directives into the song, one at a time, storing voice names as written without
 * looking them up. Handles must have accepted the keyword before Apply is called, because Apply
 * takes whatever it does not recognise for 'menubg'. RequireClips belongs after the last
 * directive, when the flags and lists are complete.
 */
#include "SongClipDirectives.h"

namespace Mellop::Render {

bool SongClipDirectives::Handles(const std::string& keyword) {
    return keyword == "base" || keyword == "notes" || keyword == "stem" || keyword == "menu" ||
           keyword == "menubg";
}

ClipSpec SongClipDirectives::Clip(const Directive& d, std::size_t skip, std::string file) {
    ClipSpec clip;
    clip.file = std::move(file);
    clip.line = d.line;
    // For "stem pad a b" two words are skipped and the voices are a and b; the other directives
    // skip just their keyword.
    clip.voices.assign(d.words.begin() + static_cast<long>(skip), d.words.end());
    return clip;
}

void SongClipDirectives::Apply(const Directive& d, SongSource& song) {
    const std::string& keyword = d.words[0];
    if (keyword == "stem") {
        if (d.words.size() < 3) {
            reader_.Fail(d.line, "'stem' needs a name and at least one voice");
        }
        song.stems.push_back(Clip(d, 2, d.words[1]));
        return;
    }
    // Stems have returned by now, which is what lets them repeat.
    once_.Check(d);
    if (keyword == "base") {
        hasBase_ = true;
        song.base = Clip(d, 1, "base");
    } else if (keyword == "notes") {
        for (std::size_t i = 1; i < d.words.size(); ++i) {
            ClipSpec clip;
            clip.file = d.words[i];
            clip.line = d.line;
            clip.voices = {d.words[i]};
            song.noteTracks.push_back(clip);
        }
    } else if (keyword == "menu") {
        hasMenu_ = true;
        song.menu = Clip(d, 1, "menu");
    } else {
        hasMenuBackground_ = true;
        song.menuBackground = Clip(d, 1, "menu-bg");
    }
}

void SongClipDirectives::RequireClips(const SongSource& song) const {
    if (!hasBase_ || song.noteTracks.empty() || !hasMenu_ || !hasMenuBackground_ || song.menuBars == 0) {
        reader_.Fail(1, "a song needs 'base', 'notes', 'menu', 'menubg' and 'menubars'");
    }
}

}  // namespace Mellop::Render
