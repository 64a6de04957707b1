/*
 * Runs the string tables of Localization against small JSON files in a temporary folder, then
 * against the tables under content/localization. The loaded tables and the chosen language are
 * static state shared by the whole process, so the tests that need them load their own, and they
 * are cleared afterwards. Where text is looked up, the order is load, choose a language, get; a
 * LogCapture opened just before counts the messages that the lookups cause.
 */
#include "platform/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BuildTree.h"
#include "platform/Log.h"

using Mellop::Platform::Localization;
using Mellop::Platform::LogCapture;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mellop::Platform::Log::SetEchoToStderr(false);
        // The test's name is part of the path, so tests running side by side in separate processes
        // do not load or delete each other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("mellop-l10n-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        Write("en.json", R"({"Locked": "Locked", "Best": "Best", "Round": "Round"})");
        // Lacks "Round", which the fallback to English depends on.
        Write("de.json", R"({"Locked": "Gesperrt", "Best": "Bestwert"})");
    }
    void TearDown() override {
        Localization::Clear();
        std::filesystem::remove_all(folder_);
        Mellop::Platform::Log::SetEchoToStderr(true);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadTables reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

    std::filesystem::path folder_;
};

}  // namespace

TEST_F(LocalizationTest, TermsShowInTheChosenLanguageWithEnglishBehind) {
    ASSERT_EQ(Localization::LoadTables(folder_), 2);
    EXPECT_EQ(Localization::SetLanguage("de"), "de");
    EXPECT_EQ(Localization::Get("Locked"), "Gesperrt");
    LogCapture log;
    EXPECT_EQ(Localization::Get("Round"), "Round");  // German lacks it: the English text
    EXPECT_EQ(log.Count("Round"), 1);
    EXPECT_EQ(Localization::SetLanguage("en"), "en");
    EXPECT_EQ(Localization::Get("Locked"), "Locked");
}

TEST_F(LocalizationTest, AMissingTermShowsItselfAndIsLoggedOnce) {
    Localization::LoadTables(folder_);
    Localization::SetLanguage("de");
    LogCapture log;
    EXPECT_EQ(Localization::Get("wahoo!"), "wahoo!");
    EXPECT_EQ(Localization::Get("wahoo!"), "wahoo!");
    EXPECT_EQ(log.Count("wahoo!"), 1);
    // What has no letters is no word, and nothing is missing.
    for (const char* same : {" ", "+1", "100", "#"}) {
        EXPECT_EQ(Localization::Get(same), same);
    }
    // Still the one message for "wahoo!": its second lookup and the four keys without letters
    // added none.
    EXPECT_EQ(log.Count("Missing translation"), 1);
}

TEST_F(LocalizationTest, ALanguageWithoutATableFallsBackToEnglish) {
    Localization::LoadTables(folder_);
    EXPECT_EQ(Localization::SetLanguage("fr_FR"), "en");
    EXPECT_EQ(Localization::Get("Best"), "Best");
}

TEST_F(LocalizationTest, TheFirstPreferredLocaleWithATableWins) {
    const std::vector<std::string> available{"de", "en"};
    const struct {
        std::vector<std::string> preferred;
        const char* chosen;
    } cases[] = {
        {{"de_AT"}, "de"},       {{"DE-ch", "en"}, "de"}, {{"fr", "de"}, "de"},
        {{"en-US", "de"}, "en"}, {{"fr", "it"}, "en"},    {{}, "en"},
    };
    // The preferences are tried in order, with region and letter case ignored: "DE-ch" already
    // settles on "de" before "en" is looked at. A list with no match, or an empty one, ends at
    // "en".
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::ChooseLanguage(c.preferred, available), c.chosen)
            << (c.preferred.empty() ? "" : c.preferred[0]);
    }
}

TEST_F(LocalizationTest, ABrokenTableIsSkippedWithItsPath) {
    Write("it.json", R"({"Locked": 3})");
    Write("nl.json", "not json");
    LogCapture log;
    // Four files lie in the folder but only en and de count. The Italian one is valid JSON whose
    // term is a number instead of a string, and the Dutch one does not parse.
    EXPECT_EQ(Localization::LoadTables(folder_), 2);
    EXPECT_EQ(log.Count("it.json"), 1);
    EXPECT_EQ(log.Count("nl.json"), 1);
    EXPECT_EQ(Localization::SetLanguage("it"), "en");
}

TEST(LocalizationContent, EveryShippedLanguageTranslatesEveryEnglishTerm) {
    const std::filesystem::path folder = Mellop::BuildTree::SourceDir() / "content" / "localization";
    // With fewer than two tables the loop below would have no translation to compare with English
    // and would pass without checking one.
    ASSERT_GE(Localization::LoadTables(folder), 2);
    for (const std::string& language : Localization::Languages()) {
        EXPECT_EQ(Localization::MissingTerms(language), std::vector<std::string>{}) << language;
    }
    // This test has no fixture to clear the static tables for it.
    Localization::Clear();
}
