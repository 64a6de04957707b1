#include "results/PracticeOffer.h"

#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "ui/PracticeMode.h"
#include "ui/ScreenParts.h"
#include "ui/UiScreen.h"

namespace Mellop::Core {
namespace {

// Between the result's plate (its foot 20 under the middle) and the catcher's bowl (the floor's
// line is 400 under the middle, the catcher some 220 tall over it), where nothing else is.
constexpr Platform::Vector2 Place{0.0f, -92.0f};
constexpr Platform::Vector2 Size{600.0f, 112.0f};

}  // namespace

PracticeOffer& PracticeOffer::Build(const PracticeOfferNeeds& needs) {
    ScreenParts parts(needs.sprites, needs.sounds, needs.haptics);
    needs.endScreen.Show();
    PracticeOffer* offer = nullptr;
    Platform::TextLabel* caption = nullptr;
    parts.Element(needs.endScreen, ButtonName, ScreenParts::Group::Two, Place, Size,
                  [&](Platform::GameObject& o) {
                      offer = &o.AddComponent<PracticeOffer>();
                      offer->manager = &needs.manager;
                      offer->practice = &needs.practice;
                      parts.DressButton(
                          o, Size, "ui/button-pill-blue.svg", "ui/icon-restart.svg", "",
                          [offer] { offer->Press(); }, {}, &caption);
                  });
    offer->caption = caption;
    ScreenParts::Finish(needs.endScreen);
    offer->gameObject().SetActive(false);
    return *offer;
}

void PracticeOffer::Awake() {
    if (manager == nullptr || practice == nullptr) {
        throw std::logic_error("PracticeOffer needs the manager and the practice mode");
    }
    // Raised after the practice mode took the round (it subscribed first).
    endListener_ = manager->OnShowEndScreen.Add([this] { Offer(); });
    // A new game takes the offer away; a practice run of it keeps it for the way back.
    newGameListener_ = manager->OnNewGame.Add([this] {
        if (!practice->run().active) {
            gameObject().SetActive(false);
        }
    });
}

void PracticeOffer::OnDestroy() {
    manager->OnShowEndScreen.Remove(endListener_);
    manager->OnNewGame.Remove(newGameListener_);
}

void PracticeOffer::Offer() {
    const bool offered = practice->offersLastRound();
    gameObject().SetActive(offered);
    if (offered && caption != nullptr) {
        caption->SetText(PracticeMode::RoundCaption(practice->lastRound()));
    }
}

void PracticeOffer::Press() {
    const TrackData* song = practice->lastSong();
    if (song != nullptr) {
        practice->Start(*song, practice->lastDifficulty(), practice->lastRound(), UIScene::GameEnd);
    }
}

}  // namespace Mellop::Core
