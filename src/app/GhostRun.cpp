/*
 * Replays the catcher's path from the best stored run beside the current game, driven by callbacks
 * from the round rules and the scene. A new game only marks a start as pending; the next latched
 * input looks up the replay and dresses the copy, and each late update then moves it and refreshes
 * the score difference. Game over, the track's end and Suspend all hide it. The callbacks hold
 * this object, so the manager and the scene must still be alive when the destructor removes them.
 */
#include "app/GhostRun.h"

#include <stdexcept>
#include <utility>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/PracticeRun.h"
#include "core/TrackData.h"
#include "music/MusicManager.h"
#include "persistence/GhostSetting.h"
#include "persistence/ReplayShelf.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "playfield/Catcher.h"

namespace Mellop::Core {

namespace {
Platform::Scene& Required(const GhostRunNeeds& needs) {
    if (needs.scene == nullptr || needs.manager == nullptr || needs.session == nullptr ||
        needs.music == nullptr || needs.catcher == nullptr) {
        throw std::invalid_argument(
            "GhostRun needs the scene, the round rules, the session, the music and the catcher");
    }
    return *needs.scene;
}
}  // namespace

// The needs are moved in before scene_ is bound, so Required checks the stored copy, and it throws
// before BuildLook follows any pointer.
GhostRun::GhostRun(GhostRunNeeds needs) : needs_(std::move(needs)), scene_(Required(needs_)) {
    BuildLook();
    GameManager& manager = *needs_.manager;
    newGame_ = manager.OnNewGame.Add([this] {
        // Hiding comes first so that a restart in mid-game drops the old ghost even when the new
        // game gets none.
        Hide();
        // A practice run plays one round from its middle: a ghost of a whole game would not match.
        pending_ = !suspended_ && (needs_.practice == nullptr || !needs_.practice->active);
    });
    gameOver_ = manager.OnGameOver.Add([this] { Hide(); });
    trackEnd_ = manager.OnTrackEnd.Add([this] { Hide(); });
    latched_ = scene_.OnInputLatched.Add([this] {
        if (pending_) {
            pending_ = false;
            Start();
        }
    });
    late_ = scene_.OnLateUpdate.Add([this] { Follow(); });
}

GhostRun::~GhostRun() {
    GameManager& manager = *needs_.manager;
    manager.OnNewGame.Remove(newGame_);
    manager.OnGameOver.Remove(gameOver_);
    manager.OnTrackEnd.Remove(trackEnd_);
    scene_.OnInputLatched.Remove(latched_);
    scene_.OnLateUpdate.Remove(late_);
}

// Clearing pending_ also cancels a game asked for but not yet started. Resume only lifts the
// block: a ghost returns with the next new game.
void GhostRun::Suspend() {
    suspended_ = true;
    pending_ = false;
    Hide();
}

std::string GhostRun::Figure(int difference) {
    if (difference == 0) {
        // The literal is split because a hex escape takes every hex digit after it and would
        // swallow the 0.
        return "\xC2\xB1"
               "0";  // ±0
    }
    std::string figure(1, difference > 0 ? '+' : '-');
    figure += std::to_string(difference > 0 ? difference : -difference);
    return figure;
}

void GhostRun::BuildLook() {
    // A see-through copy of the catcher's body and its back, drawn just behind the player's own.
    const Catcher& catcher = *needs_.catcher;
    const Platform::Transform& root = catcher.transform();
    look_ = &scene_.Create("Ghost Catcher", [&](Platform::GameObject& o) {
        o.transform().SetPosition(root.position());
        for (const Platform::SpriteRenderer* part : {catcher.backSprite, catcher._bodySprite}) {
            if (part == nullptr) {
                continue;
            }
            const Platform::Vector3 at = part->transform().position();
            // The offset is taken in world units, so the copy gets the part's world scale as its
            // own under the unscaled root.
            const Platform::Vector3 offset{at.x - root.position().x, at.y - root.position().y, 0.0f};
            o.CreateChild(
                part->gameObject().name(),
                [&](Platform::GameObject& c) {
                    c.transform().SetLocalScale(part->transform().lossyScale());
                    copies_.push_back({part, &c.AddComponent<Platform::SpriteRenderer>(
                                                 part->sprite, part->sortingOrder - 1)});
                },
                offset);
        }
    });
    // Stays inactive until Follow has given it a first position.
    look_->SetActive(false);
}

void GhostRun::Dress() {
    // The theme dresses the catcher when it is chosen: the ghost wears what the catcher wears now.
    for (const auto& [part, copy] : copies_) {
        copy->sprite = part->sprite;
        copy->size = part->size;
        copy->flipX = part->flipX;
        copy->SetEnabled(part->enabled());
        Platform::Color tint = part->tint;
        // Scales the part's own alpha: a part at 0.8 is drawn at 0.8 * 0.35 = 0.28.
        tint.a *= Alpha;
        copy->SetColor(tint);
    }
}

void GhostRun::Start() {
    // Cleared first, so each early return below leaves the game without a ghost.
    following_ = false;
    seconds_ = 0.0;
    if (needs_.shelf == nullptr || (needs_.setting != nullptr && !needs_.setting->shown())) {
        return;
    }
    const TrackData* track = needs_.music->track();
    if (track == nullptr) {
        return;
    }
    const std::optional<ReplayShelf::Entry> best =
        needs_.shelf->Best(track->assetName, GameManager::currentDifficulty);
    if (!best) {
        return;
    }
    const std::optional<Replay> replay = needs_.shelf->Load(best->file);
    if (!replay || replay->frames.empty()) {
        return;  // the shelf logged why
    }
    trace_ = GhostTrace(*replay);
    Dress();
    following_ = true;
}

void GhostRun::Follow() {
    if (!following_) {
        return;
    }
    seconds_ += static_cast<double>(scene_.time().deltaTime());
    moment_ = trace_.At(seconds_);
    // Positive when the player leads: 40 against the ghost's 28 gives 12, shown as +12.
    difference_ = needs_.session->score - moment_.score;
    const Platform::Vector3 at = needs_.catcher->transform().position();
    // Only x comes from the replay; height and depth are the live catcher's.
    look_->transform().SetPosition({moment_.catcherX, at.y, at.z});
    // Shown after the move, so the ghost never flashes where the last game left it.
    if (!shown_) {
        shown_ = true;
        look_->SetActive(true);
        if (needs_.figureObject != nullptr) {
            needs_.figureObject->SetActive(true);
        }
    }
    if (needs_.figure != nullptr) {
        needs_.figure->SetText(Figure(difference_));
    }
}

void GhostRun::Hide() {
    following_ = false;
    shown_ = false;
    look_->SetActive(false);
    if (needs_.figureObject != nullptr) {
        needs_.figureObject->SetActive(false);
    }
}

}  // namespace Mellop::Core
