#pragma once
// The device's local date and time, for what the game names or decides by the calendar (the name
// of a save set aside for repair). The one reading of the wall clock outside the drivers: nothing
// that plays reads it.
#include <ctime>

namespace Mellop::Platform {

class LocalDate {
public:
    static std::tm Now();
};

}  // namespace Mellop::Platform
