#pragma once
// The sounds: the effect voices (AudioController, whose clip groups are the registry's audio
// references) and the menu music with its fades (MenuAudio), on one object.
namespace Mellop::Platform {
class AudioMixer;
class Scene;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioController;
class MenuAudio;

// What the sounds need of the parts built before them.
struct SoundsNeeds {
    Platform::Scene& scene;
    // The sound output's mixer, which both play through.
    Platform::AudioMixer& mixer;
};

// What the sounds hand on to the features built after them.
struct SoundsParts {
    AudioController* audioController = nullptr;
    MenuAudio* menuAudio = nullptr;
};

class SoundsAssembly {
public:
    static constexpr const char* ObjectName = "Audio";

    static SoundsParts Build(const SoundsNeeds& needs);
};

}  // namespace Mellop::Core
