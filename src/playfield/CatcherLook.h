#pragma once
// Dresses the catcher in the current theme: its body sprite and face position, the bowl or (for
// a camera theme) the camera face, the theme's back bit behind the body and the bowl's mini
// catchables. Before start-up has applied a theme it leaves the catcher as it is.
namespace Mellop::Core {

class Catcher;

class CatcherLook {
public:
    explicit CatcherLook(Catcher& catcher) : catcher_(catcher) {}

    void ApplyTheme();

private:
    Catcher& catcher_;
};

}  // namespace Mellop::Core
