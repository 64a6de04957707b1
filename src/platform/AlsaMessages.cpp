#include "platform/AlsaMessages.h"

#include <dlfcn.h>

#include <mutex>

namespace Mellop::Platform {

namespace {

// libasound's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetHandler = int (*)(AlsaErrorHandler handler);

void DropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaMessages::Silence() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept loaded for the whole run: the handler lives in this library's state.
        void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) {
            return;
        }
        if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
            set(&DropMessage);
        }
    });
}

}  // namespace Mellop::Platform
