#pragma once
// The spawn templates of the gameplay scene by name: the names the template manager and the game
// session's records use ("DeadCatchable", "CoinSparkle", ...). It is the round rules' effect
// spawner: a copy of the named template at a place, turned about z, removed after its lifetime of
// game time.
//
// An empty name spawns nothing (the records' default: no effect). A name the catalogue does not
// know is a content error: logged once, and nothing is spawned.
#include <map>
#include <set>
#include <string>

#include "core/EffectSpawner.h"
#include "platform/Template.h"

namespace Mellop::Platform {
class Scene;
}

namespace Mellop::Core {

class TemplateCatalogue : public EffectSpawner {
public:
    // The scene the copies are made in; it must outlive the catalogue's use.
    explicit TemplateCatalogue(Platform::Scene& scene) : scene_(scene) {}

    // Registers a template under its own name (a later one of the same name replaces it).
    void Add(Platform::Template effect);
    // The template of a name, or nullptr.
    const Platform::Template* Find(const TemplateRef& name) const;

    void Spawn(const TemplateRef& effect, Platform::Vector3 position, float zRotation,
               float lifetimeSeconds) override;

private:
    Platform::Scene& scene_;
    std::map<TemplateRef, Platform::Template, std::less<>> templates_;
    std::set<TemplateRef, std::less<>> reported_;
};

}  // namespace Mellop::Core
