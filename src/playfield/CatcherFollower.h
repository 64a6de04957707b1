#pragma once
// Something that follows the catcher around the home screen (the best-score display): it is handed
// the catcher's root and body transforms once, when the catcher first becomes active.
namespace Mellop::Platform {
class Transform;
}

namespace Mellop::Core {

class CatcherFollower {
public:
    virtual ~CatcherFollower() = default;
    virtual void SetFollower(Platform::Transform& root, Platform::Transform& body) = 0;
};

}  // namespace Mellop::Core
