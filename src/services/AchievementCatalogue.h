#pragma once
// The game's fixed achievement keys with the English terms of their names and descriptions (the
// localisation tables translate the terms). The songs' own completion and perfection achievements
// come from the song records and are not listed here.
#include <array>
#include <string_view>

namespace Mellop::Core {

struct AchievementText {
    std::string_view key;
    std::string_view name;
    std::string_view description;
};

class AchievementCatalogue {
public:
    static constexpr std::array<AchievementText, 5> Fixed{{
        {"GetSong", "New Song", "Buy a song"},
        {"GetTheme", "New Look", "Buy a theme"},
        {"Dink10", "Dink!", "Catch a catchable after it bounced"},
        {"Dink20", "Double Dink!", "Catch a catchable after two bounces"},
        {"SecretSong", "Secret Song", "Find the song behind the audio sync"},
    }};

    // The entry of a fixed key; nullptr for any other key.
    static const AchievementText* Find(std::string_view key) {
        for (const AchievementText& a : Fixed) {
            if (a.key == key) {
                return &a;
            }
        }
        return nullptr;
    }
};

}  // namespace Mellop::Core
