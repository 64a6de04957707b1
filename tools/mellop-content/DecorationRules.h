#pragma once
// The rules of the decorations (config/Decorations.json).
//
// The catcher's face bob has a curve over the beat phase 0 to 1 and stays on the body (at most
// MaxFaceBob each way). Every theme entry names a theme of the game data, once. Every piece has a
// name, an existing sprite, a place in the view, a scale that is not 0, a sorting order between
// the theme's background and the catcher's shadow, and at most one behaviour (two would fight
// over its transform), with settings that make sense.
//
// No flashing: the decorations of a theme move together, a dancer or a pulse once per two-beat
// interval (up to 2.3 times a second in the fastest round of the shipped songs), a bobbing piece on
// every beat, a spinning one at its own rate. Rather than count on the tempo, together they must
// never change a quarter of the screen: for each theme, the areas the moving pieces and the two
// dancing dividers can reach (the box around every pose of each, at rest, at the peak and between)
// add up to at most FlashShare of the view.
#include <string>

#include "CheckContext.h"
#include "core/GameData.h"
#include "playfield/Decorations.h"

namespace Mellop::Core {

class DecorationRules {
public:
    // The view every piece is in, world units: 10 high at 9:16.
    static constexpr float ViewWidth = 5.625f;
    static constexpr float ViewHeight = 10.0f;
    // The share of the view a theme's decorations may change together.
    static constexpr float FlashShare = 0.25f;
    // How far the face may bob each way, world units: it stays inside the catcher's body.
    static constexpr float MaxFaceBob = 0.1f;

    static void Check(const Decorations& record, const GameData& data, const std::string& file,
                      CheckContext& context);
};

}  // namespace Mellop::Core
