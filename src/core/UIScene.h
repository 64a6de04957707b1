#pragma once
// The seven full screens of the game. The screen controller switches between them; the round rules
// ask it for GameEnd when a game is over.
#include <array>
#include <cstdint>
#include <string_view>

namespace Mellop::Core {

enum class UIScene : std::int32_t {
    Gameplay = 0,
    GameEnd = 1,
    Home = 2,
    Themes = 3,
    Songs = 4,
    Settings = 5,
    AudioSync = 6,
};

constexpr int UISceneCount = 7;

// The enumeration names, indexed by value.
constexpr std::array<std::string_view, UISceneCount> UISceneNames{
    "Gameplay", "GameEnd", "Home", "Themes", "Songs", "Settings", "AudioSync"};

}  // namespace Mellop::Core
