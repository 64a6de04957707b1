/*
 * The first word is the key; a failed insert means a repeat.
 */
#include "OnceOnly.h"

namespace Mellop::Render {

void OnceOnly::Check(const Directive& d) {
    if (!seen_.insert(d.words[0]).second) {
        reader_.Fail(d.line, "'" + d.words[0] + "' is given twice");
    }
}

}  // namespace Mellop::Render
