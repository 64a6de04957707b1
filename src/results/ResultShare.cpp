/*
 * Captures the drawn frame, writes it as a picture and tells the player where it went. OnShare
 * starts one sequence that saves the file, and that sequence starts a second one that shows the
 * notice for a while. A failed write ends the share before any notice or folder opens.
 */
#include "results/ResultShare.h"

#include "platform/FileManager.h"
#include "platform/FileStorage.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PngFile.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {

void ResultShare::OnShare() {
    StartSequence(OnShareSequence());
}

std::string ResultShare::ShareText() const {
    return "Play Mellop by Quorbit Games: \n\n\niOS: " + iOSStoreLink + "\n\nAndroid: " + googleStoreLink;
}

Platform::Sequence ResultShare::OnShareSequence() {
    co_await Platform::EndOfFrame{};
    const Platform::RgbImage picture = scene().drawing().Capture();
    const std::filesystem::path folder = Platform::FileStorage::TemporaryCachePath();
    const std::filesystem::path file = folder / FileName;
    Platform::FileStorage::CreateDirectory(folder);
    if (picture.width == 0 || !Platform::PngFile::Save(picture, file)) {
        Platform::Log::Error("Share result: Failed, the picture could not be written to " + file.string());
        co_return;
    }
    // Set only after a successful write, so a failed share leaves the previous path in place.
    lastShared_ = file;
    Platform::Log::Info("Shared picture: " + file.string() + " (" + Subject + " " + ShareText() + ")");
    // The earlier notice's timer must go first: with shares at 0 s and 3 s it would hide the
    // second text at 4 s instead of 7 s.
    StopSequence(notice_);
    notice_ =
        StartSequence(NoticeSequence(Platform::Localization::Get(SavedInTerm) + "\n" + folder.string()));
    Platform::FileManager::OpenFolder(folder);
}

Platform::Sequence ResultShare::NoticeSequence(std::string text) {
    if (notice == nullptr) {
        co_return;
    }
    notice->SetText(std::move(text));
    notice->gameObject().SetActive(true);
    co_await Platform::WaitForSecondsRealtime{NoticeSeconds};
    notice->gameObject().SetActive(false);
}

}  // namespace Mellop::Core
