#include "app/DesktopStartUp.h"

#include <filesystem>

#include "platform/ContentRoot.h"
#include "platform/FileStorage.h"
#include "platform/Localization.h"
#include "platform/Log.h"

namespace Mellop::Core {

void DesktopStartUp::Run(const std::string& language) {
    const std::filesystem::path data = Platform::FileStorage::PersistentDataPath();
    if (Platform::FileStorage::CreateDirectory(data)) {
        // The run that went wrong is often the one before: its log is kept as mellop.log.1.
        Platform::Log::StartRunFile(data / LogFileName);
    }
    Platform::Log::Info("Mellop starting");
    Platform::Localization::LoadTables(Platform::ContentRoot::Resolve("localization"));
    if (language.empty()) {
        Platform::Localization::UseSystemLanguage();
    } else {
        Platform::Localization::UsePreferredLanguages({language});
    }
}

}  // namespace Mellop::Core
