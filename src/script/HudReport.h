#pragma once
// The HUD's part of a script's state: the object under the key `hud`, what the player reads on
// the gameplay screen.
//
//   hud.score        the running score as shown ("12,345"; "12.345" in German)
//   hud.best         the best score as shown (empty before the first game)
//   hud.bar.fill     the energy bar's drawn fill, 0.1 to 1 (the smoothed energy, never below 0.1)
//   hud.bar.look     the bar's look: "Danger" (red), "Normal", "Glow" or "Dead" (no fill)
//   hud.bar.face     the face's content path
//   hud.caption      the round's caption on the HUD ("Round 2", "Last Round", "Song Complete")
//   hud.perfect      badge: the perfect badge shows; look: "song" while the whole song is still
//                    perfect, else "round"; text: its wording shows
//   hud.progress     the progress bar's song progress, 0 to 1
//   hud.markers      per boundary between rounds, whether its marker is lit
//   hud.phrases      how many phrases show over the catcher (never more than 1)
//   hud.phrase       the words of the phrase showing, or null
//   hud.streak       after a perfect round, while its caption shows: the streak ("Streak x 2"),
//                    else null; hud.streakLook "song" (gold: the song is still perfect) or "round";
//                    hud.bonus the bonus shown with it ("+20"), else null
// A scene without the HUD reports null.
#include <nlohmann/json.hpp>

namespace Mellop::Core {

struct Gameplay;

class HudReport {
public:
    static nlohmann::json Read(const Gameplay& game);
};

}  // namespace Mellop::Core
