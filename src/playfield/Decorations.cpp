/*
 * Copies authored settings onto newly added components and returns each one, so the caller can
 * wire it further. The transform pointers of Dancer, FaceDancer and CoinSpin stay null here, which
 * makes their Awake pick the object's own transform. The beat and music objects are held by
 * address and must outlive the components.
 */
#include "playfield/Decorations.h"

#include "platform/GameObject.h"
#include "playfield/CoinSpin.h"
#include "playfield/Dancer.h"
#include "playfield/FaceDancer.h"
#include "playfield/PulseDancer.h"

namespace Mellop::Core {

Dancer& DancerSettings::AddTo(Platform::GameObject& object, const MusicBeatT& beat) const {
    Dancer& dancer = object.AddComponent<Dancer>();
    dancer.beat = &beat;
    dancer.danceMoveAmount = danceMoveAmount;
    dancer.danceRotationAmount = danceRotationAmount;
    dancer.danceScaleAmount = danceScaleAmount;
    dancer.dir = dir;
    return dancer;
}

PulseDancer& PulseDancerSettings::AddTo(Platform::GameObject& object, const MusicBeatT& beat,
                                        const MusicRounds& music) const {
    PulseDancer& pulse = object.AddComponent<PulseDancer>();
    pulse.beat = &beat;
    pulse.music = &music;
    pulse.startOnLoop = startOnLoop;
    return pulse;
}

FaceDancer& FaceDancerSettings::AddTo(Platform::GameObject& object, const MusicBeatT& beat) const {
    FaceDancer& face = object.AddComponent<FaceDancer>();
    face.beat = &beat;
    face.danceAmount = danceAmount;
    face.danceCurve = danceCurve;
    // Makes Awake take the object's local position as the centre of the bob.
    face.setStartPos = true;
    return face;
}

CoinSpin& CoinSpinSettings::AddTo(Platform::GameObject& object) const {
    CoinSpin& spin = object.AddComponent<CoinSpin>();
    spin.rotationSpeed = rotationSpeed;
    spin.maxRotationSpeed = maxRotationSpeed;
    return spin;
}

int DecorationPiece::Behaviours() const {
    return (dancer ? 1 : 0) + (pulseDancer ? 1 : 0) + (faceDancer ? 1 : 0) + (coinSpin ? 1 : 0);
}

// The name must match exactly, and the first of any duplicates wins. The pointer leads into
// themes, so changing that vector can invalidate it.
const ThemeDecorations* Decorations::ForTheme(const std::string& theme) const {
    for (const ThemeDecorations& set : themes) {
        if (set.theme == theme) {
            return &set;
        }
    }
    return nullptr;
}

}  // namespace Mellop::Core
