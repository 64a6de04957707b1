#pragma once
// The class-wide `instance` of a component that other code must reach (GameManager, MusicManager,
// ...): set when the component registers itself in Awake, cleared when it is destroyed.
//
//     class GameManager : public Component, public SingleInstance<GameManager> {
//         void Awake() override { RegisterInstance(this); }
//     };
//     GameManager::instance()  // nullptr while there is none
//
// RegisterInstance returns false when another copy already holds the place; the copies that must
// stay unique (the progression store, the services facade, ...) then destroy themselves.
namespace Mellop::Platform {

template <typename T>
class SingleInstance {
public:
    static T* instance() { return instance_; }

protected:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance() {
        if (registered_) {
            instance_ = nullptr;
        }
    }

    // Takes the place unless another copy holds it. keepFirst false lets a newer copy take over.
    bool RegisterInstance(T* self, bool keepFirst = true) {
        if (instance_ && instance_ != self && keepFirst) {
            return false;
        }
        if (instance_ && instance_ != self) {
            static_cast<SingleInstance&>(*instance_).registered_ = false;
        }
        instance_ = self;
        registered_ = true;
        return true;
    }
    void UnregisterInstance() {
        if (registered_) {
            instance_ = nullptr;
            registered_ = false;
        }
    }

private:
    inline static T* instance_ = nullptr;
    bool registered_ = false;
};

}  // namespace Mellop::Platform
