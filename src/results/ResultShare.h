#pragma once
// Sharing the result from the game end screen. A desktop has no share sheet: the drawn frame is
// written as "shared img.png" in the cache directory, the game says where it is with the text a
// share would carry, and the folder opens in the file manager.
#include <filesystem>
#include <string>

#include "platform/Component.h"

namespace Mellop::Platform {
class TextLabel;
}

namespace Mellop::Core {

class ResultShare : public Platform::Component {
public:
    static constexpr const char* FileName = "shared img.png";
    static constexpr const char* Subject = "Mellop!";
    static constexpr const char* SavedInTerm = "Your picture is saved in";
    // Seconds of real time the notice of where the picture is stays up.
    static constexpr float NoticeSeconds = 4.0f;

    // The store addresses the text links to (the game data's).
    std::string iOSStoreLink;
    std::string googleStoreLink;
    // Where the game tells the player the folder of the picture (none: the log only).
    Platform::TextLabel* notice = nullptr;

    // Writes the picture at the end of this frame, once it is drawn.
    void OnShare();

    // The text of a share, with its links.
    std::string ShareText() const;
    // Where the last share was written; empty before one.
    const std::filesystem::path& lastShared() const { return lastShared_; }

private:
    Platform::Sequence OnShareSequence();
    Platform::Sequence NoticeSequence(std::string text);

    Platform::SequenceHandle notice_;

    std::filesystem::path lastShared_;
};

}  // namespace Mellop::Core
