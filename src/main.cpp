// Mellop: the game's entry point.
#include "platform/Log.h"

int main() {
    Mellop::Platform::Log::Info("Mellop starting");
    return 0;
}
