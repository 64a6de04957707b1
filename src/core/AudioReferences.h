#pragma once
// The sound effect clips of the game, in groups, with a random pick from a group.
//
// A configuration asset (one record, reached through the registry). Each group lists the clips
// that may play at one kind of moment; the game plays one of them at random so that repeated
// sounds vary. Every group that is played must hold at least one clip: GetRandom of an empty
// group is an index error (MissingClips tells the content check which ones are empty).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/AudioClip.h"

namespace Mellop::Core {

class AudioReferences {
public:
    using ClipList = std::vector<Platform::AudioClipPtr>;

    std::string assetName;
    ClipList buttonDownClips;            // a touch button or a difficulty button is pressed
    ClipList buttonUpClips;              // a touch button is released
    ClipList swooshClips;                // the screens change and a transition starts
    ClipList loseSounds;                 // a round ends in a game over
    ClipList flipCatches;                // a catch during a flip, a bounced catch, the end screen's stars
    ClipList jumpSounds;                 // the catcher flips
    ClipList perfectSounds;              // a perfect round; a song or theme is bought
    ClipList coinSounds;                 // each coin of a coin flight arrives
    ClipList cheerSounds;                // a completed or perfect song; a perfect round
    ClipList booSounds;                  // a drop spoils a perfect round or song
    Platform::AudioClipPtr coinEnd;      // the last coin of a flight has arrived
    Platform::AudioClipPtr openScreen;   // a screen opens
    Platform::AudioClipPtr closeScreen;  // a page closes, the player resumes or leaves the pause screen

    // The entry at a uniform random index of the list (the shared generator).
    static const Platform::AudioClipPtr& GetRandom(const ClipList& list);

    const Platform::AudioClipPtr& GetButtonDown() const { return GetRandom(buttonDownClips); }
    const Platform::AudioClipPtr& GetButtonUp() const { return GetRandom(buttonUpClips); }
    const Platform::AudioClipPtr& GetSwoosh() const { return GetRandom(swooshClips); }
    const Platform::AudioClipPtr& GetLoseSound() const { return GetRandom(loseSounds); }
    const Platform::AudioClipPtr& GetFlipCatchSound() const { return GetRandom(flipCatches); }
    const Platform::AudioClipPtr& GetJumpSound() const { return GetRandom(jumpSounds); }
    const Platform::AudioClipPtr& GetPerfectSound() const { return GetRandom(perfectSounds); }
    const Platform::AudioClipPtr& GetCoinSound() const { return GetRandom(coinSounds); }
    const Platform::AudioClipPtr& GetCheerSound() const { return GetRandom(cheerSounds); }
    const Platform::AudioClipPtr& GetBooSound() const { return GetRandom(booSounds); }

    // Reads the record: each key is a field name, each clip a path relative to the content root
    // that `loadClip` turns into a clip (nullptr when it cannot). Missing keys keep their empty
    // default; a value of the wrong kind is logged with its field and skipped.
    using ClipLoader = std::function<Platform::AudioClipPtr(const std::string& path)>;
    static AudioReferences FromJson(const nlohmann::json& record, const ClipLoader& loadClip);

    // Field names of empty groups and unset single clips, for the content check.
    std::vector<std::string> MissingClips() const;
};

}  // namespace Mellop::Core
