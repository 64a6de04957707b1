/*
 * Holds the two word lists and draws a random entry from one of them, returning a reference into
 * the list itself rather than a copy.
 */
#include "hud/Phrases.h"

#include "platform/Errors.h"
#include "platform/Random.h"

namespace Mellop::Core {
namespace {
// Both lists are built during static initialisation, so a draw made from another file's static
// initialiser could come before they exist. The range follows the list's size, so words can be
// added or removed without touching this.
const std::string& Pick(const std::vector<std::string>& list, const char* name) {
    return Platform::At(list, Platform::Random::Range(0, static_cast<int>(list.size())), name);
}
}  // namespace

const std::vector<std::string> Phrases::winPhrases{
    "mega!",   "so good!", "you're amazing!", "great!",   "good!",      "super!", "love!",
    "superb!", "nice!",    "that's great!",   "awesome!", "ding!",      "sweet!", "yay!",
    "yes!",    "yeah!",    "wahoo!",          "whoop!",   "wonderful!",
};

const std::vector<std::string> Phrases::losePhrases{
    "oops!",     "never mind!", "it's all good!", "next time!",  "oopsie!",
    "nice try!", "whoopsie!",   "splat!",         "no worries!",
};

const std::string& Phrases::WinPhrase() {
    return Pick(winPhrases, "winPhrases");
}

const std::string& Phrases::LosePhrase() {
    return Pick(losePhrases, "losePhrases");
}

}  // namespace Mellop::Core
