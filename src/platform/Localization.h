#pragma once
// The translation tables: the text of a term in the player's language.
//
// Visible words are looked up by their English wording (the term): Get("Locked") gives "Gesperrt"
// in German. Each language is one JSON object of term -> text in the content folder
// "localization", named by its language code ("en.json", "de.json"). The system's preferred locale
// picks the language; English is the fallback for a language without a table and for a term that
// a table lacks. A term that no table knows is shown as itself and logged once.
//
// One set of tables for the program, used from the frame thread only.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Mellop::Platform {

class Localization {
public:
    static constexpr const char* kFallbackLanguage = "en";

    // The text of a term in the current language (see above for the fallbacks); a term without
    // letters (a blank, a number, "+1") is itself in every language.
    static std::string Get(std::string_view term);
    // A translated text with the first `mark` in it (a placeholder such as "{0}") replaced by
    // `value`; without the mark, the text as it is.
    static std::string Filled(std::string text, std::string_view mark, std::string_view value);

    // Reads every "<code>.json" of the folder, replacing the tables held before. A file that is
    // not a JSON object of strings is logged with its path and skipped. Returns how many tables
    // were read. The current language falls back to English when its table is gone.
    static int LoadTables(const std::filesystem::path& folder);
    // Chooses the language from the system's preferred locales (SDL), falling back to English.
    static void UseSystemLanguage();
    // Chooses the language as the system's preferred locales would (codes such as "de_CH", first
    // preferred first), falling back to English, and logs the choice. Returns the code in use.
    static std::string UsePreferredLanguages(const std::vector<std::string>& preferred);
    // Sets the language by code; a code without a table selects English. Returns the code in use.
    static std::string SetLanguage(std::string_view code);
    static const std::string& Language();
    // The codes of the loaded tables, sorted.
    static std::vector<std::string> Languages();
    // The first of the preferred codes ("de", "de_CH", "en-US" ...) whose language has a table;
    // matching is on the language part, case-insensitively. English when none has.
    static std::string ChooseLanguage(const std::vector<std::string>& preferred,
                                      const std::vector<std::string>& available);
    // English terms that the table of a language lacks (for the content check).
    static std::vector<std::string> MissingTerms(std::string_view code);

    // Drops every table and every remembered missing term (tests).
    static void Clear();
};

}  // namespace Mellop::Platform
