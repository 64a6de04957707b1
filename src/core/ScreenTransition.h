#pragma once
// What a theme change needs of the cloud-cover screen transition: start it, and learn when the
// screen is fully covered (the transition's state On), so the theme can change unseen.
namespace Mellop::Core {

class ScreenTransition {
public:
    virtual ~ScreenTransition() = default;
    virtual void StartTransition() = 0;
    virtual bool IsCovered() const = 0;
};

}  // namespace Mellop::Core
