/*
 * Checks the settings page by calling its button handlers and comparing labels, settings in force
 * and the save file. The slider takes its value from the settings when the page opens and hands it
 * back when the page closes, so the tests open, change, close and then look. SaveManager::Load
 * reads what was saved, while the store and the settings object hold the running game's values.
 * Link tests replace openLink to collect addresses.
 */
#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "core/TouchSensitivity.h"
#include "pages/PagesHarness.h"
#include "pages/SettingsPage.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Slider.h"
#include "platform/TextLabel.h"

namespace Mellop::Core::Testing {
namespace {

struct SettingsPageTest : ::testing::Test {
    PagesHarness h;

    void SetUp() override { ASSERT_TRUE(h.Start()); }
    // Looked up on each call because Start destroys the scene and builds another; a reference kept
    // across a restart would dangle.
    SettingsPage& page() { return *h.g().pages.settingsPage; }
};

TEST_F(SettingsPageTest, TogglingVibrationTwiceWritesTheFileTwiceAndEndsAsItBegan) {
    ASSERT_TRUE(h.Open(&UiManager::OnSettings));
    const std::string first = page().vibrationButtonText->text();
    EXPECT_EQ(first, "Vibration: On");
    // Starting and opening the page may have written already, so only the difference from here
    // counts.
    const int writes = h.writes.writes;
    page().OnVibrationsButton();
    EXPECT_EQ(page().vibrationButtonText->text(), "Vibration: Off");
    EXPECT_FALSE(SaveManager::Load()->vibrationEnabled);
    page().OnVibrationsButton();
    EXPECT_EQ(page().vibrationButtonText->text(), first);
    EXPECT_EQ(h.writes.writes, writes + 2);
    EXPECT_TRUE(SaveManager::Load()->vibrationEnabled);
}

TEST_F(SettingsPageTest, TheSliderShowsTheSensitivityInForceAndClosingAppliesAndKeepsWhatItShows) {
    EXPECT_GT(page().slider->minValue, 0.0f);
    // Setting and slider are made to disagree, so the 2.5 read after opening can only come from a
    // refresh on opening.
    h.g().settings->touchMultiplier = 2.5f;
    page().slider->SetValueWithoutNotify(TouchSensitivity::Max);  // whatever it showed last
    Platform::LogCapture log;
    ASSERT_TRUE(h.Open(&UiManager::OnSettings));
    EXPECT_FLOAT_EQ(page().slider->value(), 2.5f);
    EXPECT_EQ(log.Count("Touch sensitivity on the slider"), 0) << "opening calls nothing back";

    // SetValue moves only the slider here: the setting stays at 2.5 until the page closes, then
    // becomes 6 in memory and in the save.
    page().slider->SetValue(6.0f);
    EXPECT_FLOAT_EQ(h.g().settings->touchMultiplier, 2.5f) << "not before the page closes";
    page().OnCloseSettings();
    EXPECT_FLOAT_EQ(h.g().settings->touchMultiplier, 6.0f);
    EXPECT_FLOAT_EQ(SaveManager::Load()->touchMultiplier, 6.0f);
    EXPECT_EQ(h.g().ui.screens->requestedScene(), UIScene::Home);

    // Leaving by Escape applies the slider as its close button does.
    h.Settle();
    ASSERT_TRUE(h.Open(&UiManager::OnSettings));
    page().slider->SetValue(3.0f);
    EXPECT_TRUE(h.g().ui.screens->Back());
    EXPECT_FLOAT_EQ(h.g().settings->touchMultiplier, 3.0f);

    // The restart keeps the harness's storage folder, so 3.0 can come back only if leaving through
    // Back also saved it.
    ASSERT_TRUE(h.Start());
    EXPECT_FLOAT_EQ(h.g().settings->touchMultiplier, 3.0f) << "after a restart";
}

TEST_F(SettingsPageTest, ASavedSensitivityThatWouldFreezeTheCatcherIsBroughtIntoRange) {
    // One value for each end of the range. Each goes through the save and a restart, because the
    // correction is expected when the game starts on it.
    for (const float saved : {0.0f, 50.0f}) {
        h.store().saveData.touchMultiplier = saved;
        ASSERT_TRUE(h.store().Save());
        ASSERT_TRUE(h.Start());
        EXPECT_GE(h.g().settings->touchMultiplier, TouchSensitivity::Min) << saved;
        EXPECT_LE(h.g().settings->touchMultiplier, TouchSensitivity::Max) << saved;
        // The stored value must be corrected too, not just the setting in force, or the next save
        // would keep the zero.
        EXPECT_GT(h.store().saveData.touchMultiplier, 0.0f) << saved;
    }
}

TEST_F(SettingsPageTest, TheLinksOpenTheirAddressesAndAnUnknownOneNothing) {
    std::vector<std::string> opened;
    page().openLink = [&opened](const std::string& address) { opened.push_back(address); };
    page().OnSoundtrack();
    // Profiles 0 to 2 open and 3 and -1 are ignored. With the soundtrack first that makes four
    // addresses, so profile i sits at index i + 1.
    for (int link : {0, 1, 2, 3, -1}) {
        page().OnTwitterLink(link);
    }
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0], page().soundtrackAddress);
    for (int i = 0; i < SettingsPage::ProfileCount; ++i) {
        EXPECT_EQ(opened[static_cast<std::size_t>(i) + 1],
                  page().profileAddresses[static_cast<std::size_t>(i)]);
    }
}

// A pressed link says where it opens for its seconds of real time, whatever the frame rate.
TEST_F(SettingsPageTest, APressedLinkSaysWhereItOpensForAFewSeconds) {
    // The slowest rate has frames of 0.05 s, so the margins of 0.3 s around the end of the note
    // span six frames and rounding to whole frames cannot decide the result.
    for (const float framesPerSecond : {20.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(framesPerSecond);
        h.driver->SetFrameTime(1.0f / framesPerSecond);
        ASSERT_TRUE(h.Open(&UiManager::OnSettings));
        std::vector<std::string> opened;
        page().openLink = [&opened](const std::string& address) { opened.push_back(address); };
        Platform::TextLabel& note = *page().linkNote;
        EXPECT_FALSE(note.gameObject().activeInHierarchy());

        page().OnSoundtrack();
        h.Frames(1);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(note.gameObject().activeInHierarchy());
        EXPECT_EQ(note.text(), "Opens in your browser: quorbit.bandcamp.com/album/mellop");
        // A second press while the note is up replaces its text at once, without waiting for a
        // frame.
        page().OnTwitterLink(2);
        EXPECT_EQ(note.text(), "Opens in your browser: twitter.com/quorbit_music");
        h.driver->RunSeconds(SettingsPage::LinkNoteSeconds - 0.3f);
        EXPECT_TRUE(note.gameObject().activeInHierarchy());
        // 0.3 s before the end plus 0.6 s lands about 0.3 s after it.
        h.driver->RunSeconds(0.6f);
        EXPECT_FALSE(note.gameObject().activeInHierarchy());
        // Closing lets the next frame rate begin with a fresh opening and a hidden note.
        page().OnCloseSettings();
        h.Settle();
    }
}

TEST_F(SettingsPageTest, EachProfileIsNamedAndALinkWithoutAnAddressIsNotShown) {
    ASSERT_TRUE(h.Open(&UiManager::OnSettings));
    for (std::size_t i = 0; i < SettingsPage::ProfileCount; ++i) {
        EXPECT_TRUE(page().profileButtons[i]->activeInHierarchy());
        EXPECT_TRUE(page().profileNames[i]->activeInHierarchy());
    }
    EXPECT_TRUE(page().soundtrackButton->activeInHierarchy());
    page().OnCloseSettings();
    h.Settle();

    // The addresses are emptied while the page is closed, since the buttons are shown or hidden by
    // the next opening.
    page().soundtrackAddress.clear();
    page().profileAddresses[1].clear();
    std::vector<std::string> opened;
    page().openLink = [&opened](const std::string& address) { opened.push_back(address); };
    ASSERT_TRUE(h.Open(&UiManager::OnSettings));
    EXPECT_FALSE(page().soundtrackButton->activeInHierarchy());
    EXPECT_FALSE(page().profileButtons[1]->activeInHierarchy());
    EXPECT_FALSE(page().profileNames[1]->activeInHierarchy());
    // The neighbours of the emptied profile stay, so each button depends on its own address.
    EXPECT_TRUE(page().profileButtons[0]->activeInHierarchy());
    EXPECT_TRUE(page().profileButtons[2]->activeInHierarchy());
    // Calls the handler directly, past the hidden button: an empty address must neither open
    // anything nor show the note.
    page().OnTwitterLink(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(page().linkNote->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace Mellop::Core::Testing
