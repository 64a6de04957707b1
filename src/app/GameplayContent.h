#pragma once
// What the gameplay scene shares and owns beside its objects: the registry of the content with the
// problems found while loading it, the sprites and clips of the content, the drop patterns, the
// beat phases, the music manager's rounds as the decorations read them, and the stand-ins of the
// parts that do not exist yet (sounds of the round rules, the effect catalogue, the backdrop, the
// screen transition, vibration).
//
// It lives on the scene's first object, so everything it owns outlives every other object's
// OnDestroy (the scene runs all of them before it frees anything).
#include <memory>

#include "app/ChosenPlay.h"
#include "app/InstantTransition.h"
#include "app/MusicManagerRounds.h"
#include "audio/RoundSoundPlayer.h"
#include "content/ContentClips.h"
#include "content/ContentProblems.h"
#include "content/ContentSprites.h"
#include "content/TemplateCatalogue.h"
#include "core/Haptics.h"
#include "core/MasterManager.h"
#include "core/PracticeRun.h"
#include "music/DropPatterns.h"
#include "music/MusicBeatT.h"
#include "persistence/PlayerInventory.h"
#include "platform/AudioClipLoader.h"
#include "platform/Component.h"
#include "playfield/ThemeBackdrop.h"

namespace Mellop::Core {

class SaveSystem;

class GameplayContent : public Platform::Component {
public:
    // Vibration when the game is given none: nothing at all.
    class NoHaptics : public Haptics {
    public:
        void PlayEmphasis(float, float) override {}
    };

    // `samples` None when nobody hears the mixer: the clips then have their headers only.
    GameplayContent(Platform::Scene& scene, int sampleRate, Platform::AudioClipLoader::Samples samples)
        : clipLoader(sampleRate, samples), clips(clipLoader), catalogue(scene) {}

    ContentProblems problems;
    std::unique_ptr<MasterManager> registry;
    Platform::AudioClipLoader clipLoader;
    ContentClips clips;
    ContentSprites sprites;
    TemplateCatalogue catalogue;
    MusicBeatT beat;
    std::unique_ptr<DropPatterns> dropPatterns;  // made with the session, whose flag it writes
    std::unique_ptr<ThemeBackdrop> backdrop;     // made with the camera
    RoundSoundPlayer roundSounds;
    InstantTransition transition;
    NoHaptics noHaptics;
    ChosenPlay chosen;               // the progression store with a chosen song and difficulty
    MusicManagerRounds musicRounds;  // the music manager's rounds, for the pulsing decorations
    PlayerInventory inventory;
    PracticeRun practice;              // the practice run, kept for the scene's life (its speed with it)
    SaveSystem* saveSystem = nullptr;  // spawned by the scene's PersistentObjects
};

}  // namespace Mellop::Core
