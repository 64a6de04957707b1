#pragma once
// Where the notes of the main note track fall: walks the song's path of drop-pattern sections,
// takes one randomly chosen lane sequence per section, mirrors it at random, and hands out one lane
// offset (-2 to +2) per note.
//
// The mirror flag lives in the game session (`flipSequence`), because the game manager applies it
// when it places a note; it is given at construction. The flag is drawn as soon as a lane sequence
// is taken, and GetDropX takes the next sequence as soon as the current one runs out, so the last
// offset of a sequence is read together with the flag of the sequence that follows it. The round
// rules take their lanes through `DropLanes`.
#include <map>
#include <vector>

#include "core/DropLanes.h"
#include "core/TrackSequence.h"

namespace Mellop::Core {

class DropPatterns : public DropLanes {
public:
    explicit DropPatterns(bool& flipSequence);

    // Loads a song's path and sections; the walk starts with the next Init.
    void PopulateFromTrackSequence(const TrackSequence& trackSequence);
    // Back to the start of the path: at song load and at every round end.
    void Init() override;
    // The next lane offset, -2 to +2.
    int GetDropX() override;

    void GetNewDifficultySequence();
    void GetNewDropSequence();

    // The available paths (one per song: its difficultyOrder).
    std::vector<std::vector<DropDifficulty>> gamePaths;
    // Every section 0 to 13 as lists of lane offsets (possibly empty).
    std::map<DropDifficulty, std::vector<std::vector<int>>> patterns;
    // Sections still to come on this pass, and offsets still to come in this lane sequence.
    std::vector<DropDifficulty> currentDifficultySequence;
    std::vector<int> currentDropSequence;

private:
    // Bad content (an empty path or section, an empty lane sequence) must not stop play: the note
    // falls in the centre lane, and the problem is logged once per loaded song.
    void ReportContentError(const char* what);

    bool& flipSequence_;
    bool reported_ = false;
};

}  // namespace Mellop::Core
