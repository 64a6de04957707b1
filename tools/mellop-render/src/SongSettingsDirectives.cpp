/*
 * Fills the song's title, origin, tempo and bar counts from directives whose keyword Handles
 * accepts. Apply relies on that check, because its last branch takes any remaining keyword as
 * menubars.
 */
#include "SongSettingsDirectives.h"

namespace Mellop::Render {

namespace {
// The value word of a one-value directive ("" when it is missing, which the number check names).
std::string Value(const Directive& d) {
    return d.words.size() > 1 ? d.words[1] : std::string();
}
}  // namespace

bool SongSettingsDirectives::Handles(const std::string& keyword) {
    return keyword == "title" || keyword == "origin" || keyword == "tempo" || keyword == "bars" ||
           keyword == "menubars";
}

void SongSettingsDirectives::Apply(const Directive& d, SongSource& song) {
    once_.Check(d);
    const std::string& keyword = d.words[0];
    if (keyword == "title" || keyword == "origin") {
        (keyword == "title" ? song.title : song.origin) = d.rest;
    } else if (keyword == "tempo") {
        hasTempo_ = true;
        song.tempo = reader_.Number(d.line, keyword, Value(d), 20, 400);
    } else {
        (keyword == "bars" ? song.bars : song.menuBars) = reader_.Integer(d.line, keyword, Value(d), 1, 512);
    }
}

void SongSettingsDirectives::RequireTempoAndBars(const SongSource& song) const {
    // The tempo needs a flag of its own because SongSource starts it at 120, a valid value; bars
    // starts at 0, which Apply's range excludes.
    if (!hasTempo_ || song.bars == 0) {
        reader_.Fail(1, "a song needs 'tempo' and 'bars'");
    }
}

}  // namespace Mellop::Render
