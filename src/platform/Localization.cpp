/*
 * Keeps one table of terms per language in a single shared state, together with the current
 * language and the missing terms already logged. LoadTables fills it from JSON files, a language
 * is then chosen among the loaded tables, and Get looks a term up in the current table, then in
 * the English one, then falls back to the term itself. Language codes pass through LanguagePart on
 * their way in, so file names, system locales and callers' codes meet in the same form. Load the
 * tables before choosing a language: without its table, a code selects English.
 */
#include "platform/Localization.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/Log.h"

namespace Mellop::Platform {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct Tables {
    std::map<std::string, Table, std::less<>> byLanguage;
    std::string language = Localization::kFallbackLanguage;
    // Terms already logged as missing, per language, so that each is said once.
    std::set<std::string, std::less<>> reported;
};

// Built on first use, so it is ready whenever the first call comes.
Tables& State() {
    static Tables tables;
    return tables;
}

// Cuts a locale at its first separator and lowers the case: "de_CH", "DE-at" and "de.UTF-8" all
// give "de".
std::string LanguagePart(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.') {
            break;
        }
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return code;
}

// The pointer leads into the table itself and holds only until the tables are cleared or reloaded.
const std::string* Find(const Tables& t, std::string_view language, std::string_view term) {
    const auto table = t.byLanguage.find(language);
    if (table == t.byLanguage.end()) {
        return nullptr;
    }
    const auto entry = table->second.find(term);
    return entry == table->second.end() ? nullptr : &entry->second;
}

}  // namespace

std::string Localization::Filled(std::string text, std::string_view mark, std::string_view value) {
    // Only one place is filled per call: "{0} of {1}" with "{0}" and "3" gives "3 of {1}", and a
    // second call fills the other mark.
    if (const std::size_t at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

std::string Localization::Get(std::string_view term) {
    // A blank, a number or a sign ("+1") is no word: it reads the same in every language.
    const bool word = std::any_of(term.begin(), term.end(), [](char c) {
        // A byte with its top bit set counts as a letter, so a UTF-8 term made only of characters
        // such as "Ü" is still looked up.
        return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80);
    });
    if (!word) {
        return std::string(term);
    }
    Tables& t = State();
    if (const std::string* text = Find(t, t.language, term)) {
        return *text;
    }
    const std::string* english = Find(t, kFallbackLanguage, term);
    // The language is part of the key, so a term missing in two languages is logged once for each.
    std::string key = t.language + "\n" + std::string(term);
    if (t.reported.insert(key).second) {
        Log::Info("Missing translation of \"" + std::string(term) + "\" in " + t.language +
                  (english != nullptr && t.language != kFallbackLanguage ? ", showing English" : ""));
    }
    return english != nullptr ? *english : std::string(term);
}

int Localization::LoadTables(const std::filesystem::path& folder) {
    Tables& t = State();
    // The old tables go before the folder is read, so a folder that cannot be opened leaves none,
    // and Get then shows the terms themselves.
    t.byLanguage.clear();
    t.reported.clear();
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (error) {
        Log::Info("No translation tables in " + folder.string() + ": " + error.message());
    }
    // Directory order is unspecified. Sorting settles which file wins when two share a language:
    // emplace keeps the first, so "de_AT.json" beats "de_CH.json" for "de".
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        // A file that fails to parse gives a discarded value, which is no object either, so this
        // check covers both cases.
        if (!json.is_object()) {
            Log::Info("Translation table " + file.string() + " is not a JSON object; skipped");
            continue;
        }
        // Filled apart from the shared state, so one bad entry drops the whole file and no
        // half-read table is kept.
        Table table;
        bool ok = true;
        for (const auto& [term, text] : json.items()) {
            if (!text.is_string()) {
                Log::Info("Translation table " + file.string() + ": the text of \"" + term +
                          "\" is not a string; table skipped");
                ok = false;
                break;
            }
            table.emplace(term, text.get<std::string>());
        }
        if (ok) {
            t.byLanguage.emplace(LanguagePart(file.stem().string()), std::move(table));
        }
    }
    // A language chosen earlier survives a reload as long as its table is there again.
    if (!t.byLanguage.contains(t.language)) {
        t.language = kFallbackLanguage;
    }
    return static_cast<int>(t.byLanguage.size());
}

void Localization::UseSystemLanguage() {
    std::vector<std::string> preferred;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null. The codes are copied out before
        // the list is freed, and a null list leaves the preferences empty, which selects English.
        for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
            preferred.emplace_back(l->language);
        }
        SDL_free(locales);
    }
    UsePreferredLanguages(preferred);
}

std::string Localization::UsePreferredLanguages(const std::vector<std::string>& preferred) {
    const std::string chosen = SetLanguage(ChooseLanguage(preferred, Languages()));
    Log::Info("Language: " + chosen);
    return chosen;
}

std::string Localization::SetLanguage(std::string_view code) {
    Tables& t = State();
    const std::string language = LanguagePart(code);
    t.language = t.byLanguage.contains(language) ? language : kFallbackLanguage;
    return t.language;
}

// Refers to the live setting, so a reference that is kept shows later language changes.
const std::string& Localization::Language() {
    return State().language;
}

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> codes;
    for (const auto& [code, table] : State().byLanguage) {
        codes.push_back(code);
    }
    return codes;
}

std::string Localization::ChooseLanguage(const std::vector<std::string>& preferred,
                                         const std::vector<std::string>& available) {
    // The order of preference decides: "fr_FR" then "de_CH", with tables for "de" and "en", gives
    // "de".
    for (const std::string& locale : preferred) {
        const std::string code = LanguagePart(locale);
        if (std::find(available.begin(), available.end(), code) != available.end()) {
            return code;
        }
    }
    return kFallbackLanguage;
}

std::vector<std::string> Localization::MissingTerms(std::string_view code) {
    const Tables& t = State();
    std::vector<std::string> missing;
    const auto english = t.byLanguage.find(kFallbackLanguage);
    // Without an English table there is nothing to compare against, so the result is empty; a code
    // without a table gets all English terms back.
    if (english == t.byLanguage.end()) {
        return missing;
    }
    for (const auto& [term, text] : english->second) {
        if (Find(t, LanguagePart(code), term) == nullptr) {
            missing.push_back(term);
        }
    }
    return missing;
}

void Localization::Clear() {
    Tables& t = State();
    t.byLanguage.clear();
    t.reported.clear();
    t.language = kFallbackLanguage;
}

}  // namespace Mellop::Platform
