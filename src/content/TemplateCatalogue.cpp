/*
 * Keeps templates in a map by name and answers spawn requests from it: look up, copy into the
 * scene, turn, schedule removal. Templates have to be added before a spawn can find them.
 */
#include "content/TemplateCatalogue.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Mellop::Core {

void TemplateCatalogue::Add(Platform::Template effect) {
    // The name is copied out first because the next line moves the template away.
    const std::string name = effect.name();
    templates_.insert_or_assign(name, std::move(effect));
}

const Platform::Template* TemplateCatalogue::Find(const TemplateRef& name) const {
    const auto found = templates_.find(name);
    return found != templates_.end() ? &found->second : nullptr;
}

void TemplateCatalogue::Spawn(const TemplateRef& effect, Platform::Vector3 position, float zRotation,
                              float lifetimeSeconds) {
    if (effect.empty()) {
        return;
    }
    const Platform::Template* found = Find(effect);
    if (found == nullptr) {
        // The insert succeeds just the first time a name is missing, so an effect requested on
        // every catch logs one error, not hundreds.
        if (reported_.insert(effect).second) {
            Platform::Log::Error("No template \"" + effect + "\": the effect is not shown");
        }
        return;
    }
    Platform::GameObject& copy = found->Instantiate(scene_, position);
    copy.transform().SetLocalRotation(zRotation);
    // A lifetime of zero or less schedules no removal, so the copy stays in the scene.
    if (lifetimeSeconds > 0.0f) {
        scene_.Destroy(copy, lifetimeSeconds);
    }
}

}  // namespace Mellop::Core
