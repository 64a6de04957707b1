#pragma once
// The little exclamations of a round: one list of words for a catch, one for a landing. Each read
// draws one entry uniformly (the shared generator). The words are terms of the translation table:
// what is shown is their translation.
#include <cstdint>
#include <string>
#include <vector>

namespace Mellop::Core {

enum class Phrase : std::int32_t { Win = 0, Lose = 1 };

class Phrases {
public:
    static const std::vector<std::string> winPhrases;
    static const std::vector<std::string> losePhrases;

    static const std::string& WinPhrase();
    static const std::string& LosePhrase();
};

}  // namespace Mellop::Core
