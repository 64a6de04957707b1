#pragma once
// Base of the configuration assets the game keeps exactly one of (the registry, MasterManager).
//
// An asset counts as loaded from its construction to its destruction. Instance() returns the cached
// asset while it is alive; otherwise it searches the loaded assets of type T: none logs the error
// "No instance" and returns nullptr (the cache stays empty, so the next call searches again); more
// than one logs "More than one instance" and goes on with the first loaded. Assets are not copyable,
// so a copy never counts as a second loaded asset.
#include <algorithm>
#include <vector>

#include "platform/Log.h"

namespace Mellop::Core {

template <typename T>
class SingletonAsset {
public:
    static T* Instance() {
        if (cached_ != nullptr) {
            return cached_;
        }
        std::vector<SingletonAsset*>& all = Loaded();
        if (all.empty()) {
            Platform::Log::Error("No instance");
            return nullptr;
        }
        if (all.size() > 1) {
            Platform::Log::Info("More than one instance");
        }
        cached_ = static_cast<T*>(all.front());
        return cached_;
    }

    SingletonAsset(const SingletonAsset&) = delete;
    SingletonAsset& operator=(const SingletonAsset&) = delete;

protected:
    SingletonAsset() { Loaded().push_back(this); }
    ~SingletonAsset() {
        std::erase(Loaded(), this);
        if (cached_ == static_cast<T*>(this)) {
            cached_ = nullptr;
        }
    }

private:
    // In load order; the first is the one used.
    static std::vector<SingletonAsset*>& Loaded() {
        static std::vector<SingletonAsset*> loaded;
        return loaded;
    }

    static inline T* cached_ = nullptr;
};

}  // namespace Mellop::Core
