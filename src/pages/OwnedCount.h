#pragma once
// The "(owned/all)" caption of the songs and themes pages: how many of the content's songs or
// themes the player owns.
#include <cstddef>
#include <string>

namespace Mellop::Core {

class OwnedCount {
public:
    static std::string Text(int owned, std::size_t all) {
        // Written out: GCC 12 misreads "literal" + std::to_string(n) as an overlapping copy.
        std::string text = "(";
        text += std::to_string(owned);
        text += '/';
        text += std::to_string(all);
        text += ')';
        return text;
    }
};

}  // namespace Mellop::Core
