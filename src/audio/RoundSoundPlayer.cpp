/*
 * Picks a random clip from the sound's group in MasterManager's audio references and hands it to
 * AudioController, so a sound is dropped when the ring's front voice is busy.
 */
#include "audio/RoundSoundPlayer.h"

#include "audio/AudioController.h"
#include "core/MasterManager.h"

namespace Mellop::Core {
namespace {
void PlayOneOf(const AudioReferences::ClipList& group) {
    if (!group.empty()) {
        AudioController::PlayClip(AudioReferences::GetRandom(group));
    }
}
}  // namespace

void RoundSoundPlayer::PlayFlipCatch() {
    PlayOneOf(MasterManager::AudioReferences().flipCatches);
}
void RoundSoundPlayer::PlayLose() {
    PlayOneOf(MasterManager::AudioReferences().loseSounds);
}
void RoundSoundPlayer::PlayBoo() {
    PlayOneOf(MasterManager::AudioReferences().booSounds);
}

}  // namespace Mellop::Core
