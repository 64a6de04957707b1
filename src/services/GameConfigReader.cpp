/*
 * Maps the fields of one content record onto a GameConfig the caller owns, writing straight into
 * it as they are read.
 */
#include "services/GameConfigReader.h"

#include <string>

#include "content/JsonFields.h"

namespace Mellop::Core {

void GameConfigReader::Load(ContentLoader& loader, GameConfig& config) {
    std::string assetName;
    const bool read = loader.LoadRecord(File, [&](JsonFields& in) {
        in.Read("assetName", assetName);
        in.Read("host", config.host);
        in.Object("mellopConfig", [&](JsonFields& m) {
            m.Read("eventID", config.mellopConfig.eventID);
            m.Read("minPlaysToSeeAd", config.mellopConfig.minPlaysToSeeAd);
            m.Read("interstitialFrequency", config.mellopConfig.interstitialFrequency);
        });
    });
    // Only a record that was read has a name to compare; otherwise assetName is still empty.
    if (read) {
        loader.CheckAssetName(File, "GameConfig", assetName);
    }
}

}  // namespace Mellop::Core
