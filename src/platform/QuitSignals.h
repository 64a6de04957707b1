#pragma once
// The requests to end the program that come as signals: SIGTERM (`kill`, the session ending),
// SIGINT (Ctrl+C in the terminal) and SIGHUP (the terminal closed). The handler only notes which
// one came; the frame loop asks after every frame and closes the game as the window's close button
// does, so that whatever must not be lost is settled and saved before the program exits.
namespace Mellop::Platform {

class QuitSignals {
public:
    // Installs the handler for the three signals, in place of their default (ending the program
    // at once). SDL, initialised later, then leaves them to it.
    static void Install();
    // The signal that asked the program to end; 0 while none has.
    static int Received();
    // The exit status of a program a signal ended: 128 plus its number, as a shell reports one.
    static int ExitStatus(int signal);
    // "SIGTERM", "SIGINT" or "SIGHUP".
    static const char* Name(int signal);
};

}  // namespace Mellop::Platform
