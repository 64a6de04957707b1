/*
 * Reads the sound record into clip lists and single clips, picks random clips, and names the
 * fields left without one. Two tables pair each JSON key with the member it fills, and both the
 * reader and the missing-clip check walk them, so they cover the same fields. Bad input is logged
 * and skipped, never thrown by the checks here.
 */
#include "core/AudioReferences.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Mellop::Core {

namespace {

// Pairs a key with a pointer to member, which lets one loop fill whichever list the row names.
struct Group {
    const char* field;
    AudioReferences::ClipList AudioReferences::*list;
};

struct Single {
    const char* field;
    Platform::AudioClipPtr AudioReferences::*clip;
};

// A new group needs a row here as well as its member; without one it is neither read nor reported
// as missing. The row order is also the order of the report.
constexpr Group kGroups[] = {
    {"buttonDownClips", &AudioReferences::buttonDownClips},
    {"buttonUpClips", &AudioReferences::buttonUpClips},
    {"swooshClips", &AudioReferences::swooshClips},
    {"loseSounds", &AudioReferences::loseSounds},
    {"flipCatches", &AudioReferences::flipCatches},
    {"jumpSounds", &AudioReferences::jumpSounds},
    {"perfectSounds", &AudioReferences::perfectSounds},
    {"coinSounds", &AudioReferences::coinSounds},
    {"cheerSounds", &AudioReferences::cheerSounds},
    {"booSounds", &AudioReferences::booSounds},
};

constexpr Single kSingles[] = {
    {"coinEnd", &AudioReferences::coinEnd},
    {"openScreen", &AudioReferences::openScreen},
    {"closeScreen", &AudioReferences::closeScreen},
};

void LogWrongKind(const AudioReferences& references, const char* field, const char* expected) {
    Platform::Log::Error("AudioReferences " + references.assetName + ": field \"" + field + "\" should be " +
                         expected + "; ignored");
}

}  // namespace

// The upper bound is exclusive: three clips give an index of 0, 1 or 2. The result refers into the
// list itself, so it is valid until that list changes.
const Platform::AudioClipPtr& AudioReferences::GetRandom(const ClipList& list) {
    // An empty group draws nothing and fails on index 0.
    return Platform::At(list, Platform::Random::Range(0, static_cast<int>(list.size())), "clip group");
}

AudioReferences AudioReferences::FromJson(const nlohmann::json& record, const ClipLoader& loadClip) {
    AudioReferences references;
    if (!record.is_object()) {
        Platform::Log::Error("AudioReferences: the record is not a JSON object; no sounds");
        return references;
    }
    // Read before the clips so that the errors logged below can name the asset. A name that is not
    // a string is passed over without a message.
    if (auto name = record.find("assetName"); name != record.end() && name->is_string()) {
        references.assetName = name->get<std::string>();
    }
    for (const Group& group : kGroups) {
        const auto value = record.find(group.field);
        if (value == record.end()) {
            continue;
        }
        if (!value->is_array()) {
            LogWrongKind(references, group.field, "a list of clip paths");
            continue;
        }
        for (const auto& entry : *value) {
            // One bad entry costs just itself: ["a.ogg", 5, "b.ogg"] logs one error and still
            // loads both paths.
            if (!entry.is_string()) {
                LogWrongKind(references, group.field, "a list of clip paths");
                continue;
            }
            // Clips that fail to load are left out, so the lists filled here hold no null entries.
            // If every clip of a group fails, the group stays empty and MissingClips names it.
            if (auto clip = loadClip(entry.get<std::string>())) {
                (references.*group.list).push_back(std::move(clip));
            }
        }
    }
    for (const Single& single : kSingles) {
        const auto value = record.find(single.field);
        if (value == record.end()) {
            continue;
        }
        if (!value->is_string()) {
            LogWrongKind(references, single.field, "a clip path");
            continue;
        }
        // A failed load stores null here, which MissingClips later reports the same way as an
        // absent key.
        references.*single.clip = loadClip(value->get<std::string>());
    }
    return references;
}

std::vector<std::string> AudioReferences::MissingClips() const {
    std::vector<std::string> missing;
    for (const Group& group : kGroups) {
        if ((this->*group.list).empty()) {
            missing.emplace_back(group.field);
        }
    }
    for (const Single& single : kSingles) {
        if (!(this->*single.clip)) {
            missing.emplace_back(single.field);
        }
    }
    return missing;
}

}  // namespace Mellop::Core
