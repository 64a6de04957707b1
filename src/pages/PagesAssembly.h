#pragma once
// The menu pages (pages/) on the screens the screens step made: the songs page, the themes page
// and the settings page, wired to the store's write side, the coins, the music, the round rules
// and the screen controller, which makes each ready when its screen is asked for; and the labels
// on the home screen that show the loaded song and its difficulty. After the screens, the HUD
// (the advert offer's pop) and the services (achievements).
#include "app/Gameplay.h"

namespace Mellop::Core {

class PagesAssembly {
public:
    static void Build(Gameplay& g);
};

}  // namespace Mellop::Core
