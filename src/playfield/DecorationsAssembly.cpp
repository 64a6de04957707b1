#include "playfield/DecorationsAssembly.h"

#include <stdexcept>
#include <string>

#include "app/GameplayContent.h"
#include "content/ContentLoader.h"
#include "platform/ContentRoot.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "playfield/BackdropDecorations.h"
#include "playfield/Catchable.h"
#include "playfield/Catcher.h"
#include "playfield/DecorationsReader.h"
#include "playfield/FaceDancer.h"
#include "playfield/PooledCatchables.h"

namespace Mellop::Core {
namespace {

// Puts a holder named `name` between `part` and its parent, at the parent's origin, so that the
// part keeps its place and its own movement; the holder bobs.
FaceDancer& BobHolder(Platform::GameObject& part, const char* name, const FaceDancerSettings& bob,
                      const MusicBeatT& beat) {
    Platform::Transform* parent = part.transform().parent();
    if (parent == nullptr) {
        throw std::logic_error(std::string("DecorationsAssembly: ") + part.name() +
                               " has no parent to bob in");
    }
    FaceDancer* dancer = nullptr;
    Platform::GameObject& holder = parent->gameObject().CreateChild(
        name, [&](Platform::GameObject& o) { dancer = &bob.AddTo(o, beat); });
    part.transform().SetParent(&holder.transform());
    return *dancer;
}

}  // namespace

void DecorationsAssembly::Build(Gameplay& g) {
    Decorations record;
    if (g.tuneFromContent) {
        ContentLoader loader(Platform::ContentRoot::Path());
        DecorationsReader::Load(loader, record);
        for (const ContentProblem& p : loader.problems().All()) {
            g.problems->Add(p.file, p.field, p.message);
        }
    }
    Build(g, record);
}

void DecorationsAssembly::Build(Gameplay& g, const Decorations& record) {
    if (g.content == nullptr || g.manager == nullptr || g.music == nullptr || g.sprites == nullptr ||
        g.beat == nullptr) {
        throw std::logic_error(
            "DecorationsAssembly needs the shared content, the round rules, the music and the sprites");
    }
    if (g.rounds == nullptr) {
        g.content->musicRounds.music = g.music;
        g.rounds = &g.content->musicRounds;
    }
    const MusicBeatT& beat = *g.beat;

    if (record.catcherFace && g.catcher != nullptr) {
        g.faceBob =
            &BobHolder(g.catcher->_faceTransform->gameObject(), FaceBobName, *record.catcherFace, beat);
        if (g.catcher->face != nullptr) {
            g.cameraFaceBob = &BobHolder(*g.catcher->face, CameraFaceBobName, *record.catcherFace, beat);
        }
    }

    if (record.coinSpin && g.pool != nullptr) {
        // The pool makes its ring once the save is read, from this template.
        g.pool->catchable =
            g.pool->catchable.With([spin = *record.coinSpin](Catchable& c) { spin.AddTo(*c.coinObject); });
    }

    g.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        g.decorations = &o.AddComponent<BackdropDecorations>();
        g.decorations->themes = record.themes;
        g.decorations->gameManager = g.manager;
        g.decorations->sprites = g.sprites;
        g.decorations->beat = g.beat;
        g.decorations->music = g.rounds;
    });
}

}  // namespace Mellop::Core
