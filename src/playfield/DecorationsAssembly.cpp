/*
 * Reads the decorations record and applies it to parts that already exist. ContentRecord loads it,
 * and Build then gives the catcher's faces a bobbing holder, extends the pool's catchable template
 * with a coin spin and creates the backdrop object. Build has to run before the pool makes its
 * copies, since only copies made from the extended template get the spin.
 */
#include "playfield/DecorationsAssembly.h"

#include <stdexcept>
#include <string>

#include "content/ContentLoader.h"
#include "content/ContentProblems.h"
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
    // The callback sets dancer while the child is being created, so it can be dereferenced below.
    Platform::GameObject& holder = parent->gameObject().CreateChild(
        name, [&](Platform::GameObject& o) { dancer = &bob.AddTo(o, beat); });
    // The holder was given no offset, so the part's local position means the same under it as
    // under the old parent.
    part.transform().SetParent(&holder.transform());
    return *dancer;
}

}  // namespace

Decorations DecorationsAssembly::ContentRecord(ContentProblems& problems) {
    Decorations record;
    ContentLoader loader(Platform::ContentRoot::Path());
    DecorationsReader::Load(loader, record);
    // The loader gathers problems in a list of its own, so they are copied to the caller's; the
    // record is returned even when there are some.
    for (const ContentProblem& p : loader.problems().All()) {
        problems.Add(p.file, p.field, p.message);
    }
    return record;
}

DecorationsParts DecorationsAssembly::Build(const DecorationsNeeds& needs, const Decorations& record) {
    DecorationsParts parts;
    const MusicBeatT& beat = needs.beat;

    if (record.catcherFace && needs.catcher != nullptr) {
        Catcher& catcher = *needs.catcher;
        parts.faceBob =
            &BobHolder(catcher._faceTransform->gameObject(), FaceBobName, *record.catcherFace, beat);
        // The camera face hangs from the body and not from the bowl, so it needs a holder of its
        // own.
        if (catcher.face != nullptr) {
            parts.cameraFaceBob = &BobHolder(*catcher.face, CameraFaceBobName, *record.catcherFace, beat);
        }
    }

    if (record.coinSpin && needs.pool != nullptr) {
        // The pool makes its ring once the save is read, from this template.
        PooledCatchables& pool = *needs.pool;
        // Wraps the existing build, so the spin is added after coinObject is wired. The settings
        // are copied in and do not depend on the record's lifetime. A second Build on the same
        // pool would add a second spin.
        pool.catchable =
            pool.catchable.With([spin = *record.coinSpin](Catchable& c) { spin.AddTo(*c.coinObject); });
    }

    needs.scene.Create(ObjectName, [&](Platform::GameObject& o) {
        // Created even when the record has no themes, so parts.backdrop is set either way. The
        // themes are copied; the rest are pointers to objects that must outlive the backdrop.
        parts.backdrop = &o.AddComponent<BackdropDecorations>();
        parts.backdrop->themes = record.themes;
        parts.backdrop->gameManager = &needs.manager;
        parts.backdrop->sprites = &needs.sprites;
        parts.backdrop->beat = &needs.beat;
        parts.backdrop->music = &needs.rounds;
    });
    return parts;
}

}  // namespace Mellop::Core
