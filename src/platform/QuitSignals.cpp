#include "platform/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace Mellop::Platform {
namespace {

// A signal handler can reach nothing but a variable of static storage of this type, so the note
// lives here, for the whole program.
volatile std::sig_atomic_t received = 0;

extern "C" void NoteQuitSignal(int signal) {
    received = signal;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // A save being written when the signal comes goes on: the frame loop closes after the frame.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

int QuitSignals::Received() {
    return received;
}

int QuitSignals::ExitStatus(int signal) {
    return 128 + signal;
}

const char* QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace Mellop::Platform
