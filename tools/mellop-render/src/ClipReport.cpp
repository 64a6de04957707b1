/*
 * Formats a clip's result as one aligned line for the log.
 */
#include "ClipReport.h"

#include <cmath>
#include <cstdio>

namespace Mellop::Render {

std::string ClipReport::Line() const {
    char text[256];
    // Silence has no logarithm and shows as -200; a peak of 0.5 gives -6.0.
    const double decibels = peak > 0 ? 20 * std::log10(peak) : -200;
    std::snprintf(text, sizeof text, "%-28s %8.3f s  peak %6.1f dBFS", file.c_str(), seconds, decibels);
    return text;
}

}  // namespace Mellop::Render
