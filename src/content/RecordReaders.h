#pragma once
// The JSON layout of each configuration record: which key fills which field (content/README.md
// documents the same). References to other records and files are read as names and paths; the
// ContentLoader follows them.
#include <string>
#include <vector>

#include "content/JsonFields.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/GameTheme.h"
#include "core/ParticlePresets.h"
#include "core/TemplateManager.h"
#include "core/TrackData.h"
#include "core/TrackSequence.h"

namespace Mellop::Core {

// The references a GameData file makes; the loader turns them into records.
struct GameDataNames {
    std::vector<std::string> themes;
    std::vector<std::string> tracks;
};

// The references a TrackData file makes.
struct TrackDataNames {
    std::vector<std::string> noteData;  // note text paths
    std::string sequence;               // TrackSequence asset name
};

class RecordReaders {
public:
    static void Read(JsonFields& in, GameData& record, GameDataNames& names);
    static void Read(JsonFields& in, GameSettings& record);
    static void Read(JsonFields& in, TemplateManager& record);
    static void Read(JsonFields& in, GameTheme& record);
    static void Read(JsonFields& in, TrackData& record, TrackDataNames& names);
    static void Read(JsonFields& in, TrackSequence& record);
    // Every burst of ParticlePresets::Names; one the file lacks, or that is not an object, is a
    // problem and is left out.
    static void Read(JsonFields& in, ParticlePresets& record);
    // The authored tuning of the round's two components.
    static void Read(JsonFields& in, GameManager& component);
    static void Read(JsonFields& in, GameSession& component);
};

}  // namespace Mellop::Core
