/*
 * Looks a voice up by name among the song's own voices.
 */
#include "SongSource.h"

#include "ClipVoices.h"

namespace Mellop::Render {

const Voice* SongSource::FindVoice(const std::string& name) const {
    return ClipVoices::Find(voices, name);
}

}  // namespace Mellop::Render
