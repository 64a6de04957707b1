#include "content/ContentSprites.h"

#include "platform/ContentRoot.h"

namespace Mellop::Core {

Platform::Sprite ContentSprites::Get(const SpriteRef& sprite) {
    if (sprite.empty()) {
        return {};
    }
    if (const auto found = loaded_.find(sprite); found != loaded_.end()) {
        return found->second;
    }
    Platform::Sprite loaded = Platform::Sprite::Load(Platform::ContentRoot::Resolve(sprite), sprite);
    loaded_.emplace(sprite, loaded);
    return loaded;
}

}  // namespace Mellop::Core
