#pragma once
// The content check: loads the content root (normally build/content) the way the game does and
// holds it to every rule the game relies on. Each problem names its file, its field and what is
// wrong; the problems the loader finds (unreadable files, unknown keys, values of the wrong kind)
// count too.
//
// What is checked, rule by rule: ConfigRules (game data tables and curves, round tuning),
// ThemeRules, DecorationRules, SongRules (records), NoteRules (note texts), SequenceRules (drop
// patterns), SongClipRules and SoundRules (the rendered clips, measured by ClipMeter).
#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentProblems.h"

namespace Mellop::Core {

class ContentCheck {
public:
    // `threads` measure the clips side by side.
    explicit ContentCheck(std::filesystem::path contentRoot, int threads = 4);

    // Runs every rule; true when nothing is wrong.
    bool Run();

    const ContentProblems& problems() const { return problems_; }
    // Things worth knowing that are not problems ("config/GameSettings.json is not authored yet").
    const std::vector<std::string>& notes() const { return notes_; }
    // "10 songs, 12 themes, 163 clips measured"
    std::string Summary() const;

private:
    std::filesystem::path root_;
    int threads_;
    ContentProblems problems_;
    std::vector<std::string> notes_;
    std::size_t songs_ = 0;
    std::size_t themes_ = 0;
    std::size_t clips_ = 0;
};

}  // namespace Mellop::Core
