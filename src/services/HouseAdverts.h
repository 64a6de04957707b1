#pragma once
// The desktop's advertising service: adverts for the game's own songs and themes. A showing covers
// the whole screen for `duration` seconds of real time with the offer's picture, its name and a
// countdown; the close button (or Back) ends it early as skipped, and one watched to the end closes
// by itself as completed. Loading takes the next offer in turn, so every song and theme gets its
// showing and the game's random stream is left alone. Answers come on the frame thread.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "services/AdService.h"
#include "ui/ScreenOverlay.h"

namespace Mellop::Platform {
class Image;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class UiScreen;

class HouseAdverts : public Platform::Component, public AdService, public ScreenOverlay {
public:
    static constexpr float Duration = 5.0f;  // seconds of real time, a short advert's length
    static constexpr const char* CountdownTerm = "Reward in #SECONDS# s";
    static constexpr const char* SecondsMark = "#SECONDS#";

    struct Offer {
        Platform::Sprite picture;
        std::string headingTerm;  // "New Song" or "New Look"
        std::string name;
    };

    // Wired when the scene is built: the offers and the overlay's parts.
    std::vector<Offer> offers;
    UiScreen* overlay = nullptr;
    Platform::Image* picture = nullptr;
    Platform::TextLabel* heading = nullptr;
    Platform::TextLabel* name = nullptr;
    Platform::TextLabel* countdown = nullptr;
    float duration = Duration;

    // AdService.
    void Initialize(const std::string& gameId, bool testMode, AdServiceListener& listener) override;
    void Load(const std::string& placement, AdServiceListener& listener) override;
    void Show(const std::string& placement, AdServiceListener& listener) override;

    // The close button.
    void OnClose();
    bool showing() const { return listener_ != nullptr; }
    // The offer of the last load or showing; none before the first load.
    const Offer* offer() const;

    // ScreenOverlay.
    bool overlayOpen() const override { return showing(); }
    void CloseOverlay() override { OnClose(); }

    void Update() override;

private:
    void End(ShowCompletionState state);
    void ShowCountdown();

    std::size_t next_ = 0;
    std::size_t current_ = 0;
    bool loaded_ = false;
    bool everLoaded_ = false;
    float elapsed_ = 0.0f;
    int shownSeconds_ = -1;  // the countdown showing
    std::string placement_;
    AdServiceListener* listener_ = nullptr;
};

}  // namespace Mellop::Core
