#pragma once
// ALSA's own error messages, kept off the terminal.
//
// Where there is no sound card, libasound prints about ten lines of configuration errors to
// stderr while SDL tries its ALSA driver, before SDL itself fails with a reason of its own. The
// sound output logs that reason in one line; these messages add nothing to it. Silence installs
// a handler that drops them, in the copy of libasound that SDL loads (the same shared object,
// loaded here first when it is on the system at all). Without libasound it does nothing.
namespace Mellop::Platform {

class AlsaMessages {
public:
    // Idempotent; call before the sound output is opened.
    static void Silence();
};

}  // namespace Mellop::Platform
