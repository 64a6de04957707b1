#pragma once
// The audio latency calibration page: the player lines up what they hear with what they see. It
// plays the calibration clip (a click on every beat), enlarges one of four beat labels and shows
// a flash on every beat, and drops a catchable onto a bowl on every click, all on the clip's play
// position shifted by the latency in force (the setting less the output's reported latency, as
// the music clock takes it), so a setting that makes the flash meet the heard click also makes
// catchables land on the heard note. The player moves the setting in steps of LatencyStepMs,
// picks a preset (iOS only), or lets the tap test measure it: a tap is the press of the tap button
// (or of Space or Return on the desktop), timed to when the finger or the key went down, and the
// page says after each how early or late it came. The tap button makes no sound of its own: the
// player hears only the clicks they tap to. Listening to the whole clip unlocks the "SecretSong"
// achievement.
//
// Units: the setting is whole milliseconds, held within +-LatencyBoundMs, so steps never drift
// and a saved value always leaves the songs playable. It reaches the game when the page closes:
// the store takes it, the device's value is kept, and the save is written at once.
//
// The flash never starts less than MinFlashGap seconds of real time after the last one (at most
// three flashes a second, however the beats jump while the setting changes).
//
// A scene component; the assembly wires everything before Awake.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Achievements.h"
#include "core/AudioOutput.h"
#include "core/PlayerProgress.h"
#include "core/ScreenController.h"
#include "pages/TapTest.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/AudioVoice.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace Mellop::Platform {
class GameObject;
class RectTransform;
class TextLabel;
class Transform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class DeviceLatencies;
class MenuAudio;

class AudioSyncPage : public Platform::Component {
public:
    static constexpr int LatencyStepMs = 10;
    static constexpr float BeatScale = 1.9f;          // the current beat's label
    static constexpr float FlashSeconds = 0.1f;       // game time
    static constexpr double MinFlashGap = 1.0 / 3.0;  // real seconds between flash starts
    static constexpr double DefaultSecPerBeat = 0.6;  // the clip's 100 beats a minute
    static constexpr int BeatsPerBar = 4;
    static constexpr const char* AchievementKey = "SecretSong";

    // The terms the page shows (the translation tables hold them in every language); {0} and {1}
    // stand for numbers.
    static constexpr const char* TapIntroTerm = "Tap along with the clicks";
    static constexpr const char* TapCountTerm = "Taps: {0} of {1}";
    static constexpr const char* TapResultTerm = "{0} ms late, spread {1} ms";
    static constexpr const char* TapRefusedTerm = "Too irregular (spread {0} ms): tap again";
    // After each tap, under the count.
    static constexpr const char* TapLateTerm = "{0} ms late";
    static constexpr const char* TapEarlyTerm = "{0} ms early";

    explicit AudioSyncPage(Platform::AudioMixer& mixer);

    // The page's voice, playing `clip` (looping) while the page is open.
    Platform::AudioVoice& audioSource() { return *audioSource_; }

    // Authored, wired when the scene is built.
    Platform::AudioClipPtr clip;
    std::vector<Platform::Transform*> beatLabels;   // one per beat of a bar
    std::vector<Platform::GameObject*> iOSButtons;  // the presets, shown only on iOS
    Platform::TextLabel* latencyLabel = nullptr;
    Platform::GameObject* beatImage = nullptr;  // the flash
    // The visual check: the catchable falls from `dropFrom` to `dropTo` (anchored y, canvas units)
    // and reaches the bowl on every click.
    Platform::RectTransform* catchable = nullptr;
    float dropFrom = 0.0f;
    float dropTo = 0.0f;
    // The tap test's words, and the button that takes its result (shown once there is one).
    Platform::TextLabel* tapLabel = nullptr;
    Platform::GameObject* useTapButton = nullptr;
    Platform::AudioClipPtr closeSound;  // none: silent

    // The rest of the game, wired when the scene is built (none: that part is skipped).
    PlayerProgress* progress = nullptr;
    ScreenController* screens = nullptr;
    Achievements* achievements = nullptr;
    DeviceLatencies* devices = nullptr;
    const AudioOutput* output = nullptr;
    MenuAudio* menuAudio = nullptr;

    bool open = false;
    float trackFrequency = 0.0f;  // the clip's sample rate
    double secPerBeat = DefaultSecPerBeat;
    int beatNum = -1;             // beat seen in the previous frame, 1 during the first
    int beatNumInBar = -1;        // 0 to 3 (or negative before the clip's first beat)
    int latencyCompensation = 0;  // the setting being edited, whole milliseconds

    // The screen controller shows the page: the saved setting, the clip from its start, the
    // achievement wait started afresh, the tap test reset.
    void OpenPage();
    // The minus and plus buttons (-1, +1); 0 refreshes the label.
    void ChangeLatency(int dir);
    // A preset button, `amount` milliseconds.
    void OnPreset(float amount);
    // The close button: the setting reaches the store, the device's value and the disk, then
    // the settings screen.
    void OnClosePage();
    // A press of the tap button at `pressedAt` seconds of realtimeSinceStartup (the press's own
    // time, which may come before the frame that takes it): a tap where the clip was then, the
    // clip's position now less the time since.
    void OnTap(double pressedAt);
    // A tap at a clip position, seconds.
    void TapAt(double clipSeconds);
    // Takes the tap test's result as the setting (nothing without an accepted result).
    void OnUseTapResult();

    // "+  0ms", "-  4ms": the sign, two spaces, the whole milliseconds.
    static std::string LatencyText(int ms);
    // The setting less the output's reported latency, whole ms within the bound.
    int latencyInForceMs() const;
    // The setting the tap test offers: the output's reported latency less the taps' median.
    std::optional<int> offeredLatencyMs() const;
    const TapTest& tapTest() const { return tapTest_; }
    // Flashes started since the scene began.
    int flashes() const { return flashes_; }
    // The achievement wait is running.
    bool achievementWaiting() const;

    void Awake() override;
    void Update() override;

private:
    void SetLatency(int ms);
    void ShowBeat(int beatInBar);
    void ShowTapTest();
    void Drop(double shiftedSeconds);
    Platform::Sequence FlashSequence();
    Platform::Sequence AchievementSequence(double seconds);

    std::unique_ptr<Platform::AudioVoice> audioSource_;
    TapTest tapTest_;
    Platform::SequenceHandle flash_;
    Platform::SequenceHandle achievementWait_;
    double lastFlash_ = -MinFlashGap;
    int flashes_ = 0;
};

}  // namespace Mellop::Core
