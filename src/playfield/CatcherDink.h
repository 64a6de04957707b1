#pragma once
// A catchable glanced off the catcher's rim (a dink): the body jolts dinkRotationAmount degrees
// away from the hit (the jolt then decays with the pose), the theme's dink sound plays and a spark
// flies from that end of the rim. The line "side: N" goes to the log.
namespace Mellop::Core {

class Catcher;

class CatcherDink {
public:
    explicit CatcherDink(Catcher& catcher) : catcher_(catcher) {}

    // side: +1 when the catchable was to the catcher's right, -1 to its left.
    void Hit(int side);

private:
    void PlayDinkSound();

    Catcher& catcher_;
};

}  // namespace Mellop::Core
