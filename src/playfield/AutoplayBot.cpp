#include "playfield/AutoplayBot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "core/GameManager.h"
#include "platform/Camera.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/Time.h"
#include "playfield/Catchable.h"
#include "playfield/Catcher.h"
#include "playfield/GameplayScreen.h"
#include "playfield/KeyControls.h"
#include "playfield/PlayfieldBounds.h"
#include "playfield/PooledCatchables.h"
#include "playfield/TouchManager.h"

namespace Mellop::Core {

namespace {
constexpr std::string_view MissPrefix = "miss:";
// A catchable's crossing is never looked for further ahead than this (a stalled clock).
constexpr std::int64_t MaxLookAheadFrames = 100000;

template <typename T>
T& Require(T* part, const char* name) {
    if (part == nullptr) {
        throw std::invalid_argument(std::string("AutoplayBot needs its ") + name + " wired");
    }
    return *part;
}
}  // namespace

std::optional<AutoplayStyle> AutoplayStyle::Parse(std::string_view text) {
    if (text == "keys") {
        return AutoplayStyle{Mode::Perfect, 0.0f, true};
    }
    if (text == "perfect") {
        return AutoplayStyle{Mode::Perfect, 0.0f};
    }
    if (text == "idle") {
        return AutoplayStyle{Mode::Idle, 0.0f};
    }
    if (text.substr(0, MissPrefix.size()) != MissPrefix) {
        return std::nullopt;
    }
    const std::string_view number = text.substr(MissPrefix.size());
    float chance = 0.0f;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), chance);
    if (error != std::errc() || end != number.data() + number.size() || !(chance >= 0.0f && chance <= 1.0f)) {
        return std::nullopt;
    }
    return AutoplayStyle{Mode::RandomMiss, chance};
}

std::string AutoplayStyle::Name() const {
    switch (mode) {
        case Mode::Perfect:
            return keys ? "keys" : "perfect";
        case Mode::Idle:
            return "idle";
        case Mode::RandomMiss: {
            std::ostringstream out;
            out << MissPrefix << missChance;
            return out.str();
        }
    }
    throw Platform::ArgumentOutOfRangeError("mode", static_cast<long long>(mode));
}

AutoplayBot::AutoplayBot(const AutoplayWiring& wiring, AutoplayStyle style)
    : driver_(Require(wiring.driver, "driver")),
      pool_(Require(wiring.pool, "pool")),
      catcher_(Require(wiring.catcher, "catcher")),
      camera_(Require(wiring.camera, "camera")),
      gameManager_(Require(wiring.gameManager, "gameManager")),
      style_(style),
      steering_(catcher_, driver_.frameTime()) {}

void AutoplayBot::Step() {
    Act();
    driver_.Step();
}

void AutoplayBot::Act() {
    if (style_.mode == AutoplayStyle::Mode::Idle) {
        if (!idleSet_) {
            driver_.SetTouch(false, {0.0f, 0.0f});
            idleSet_ = true;
        }
        return;
    }
    const Platform::Time& time = driver_.scene().time();
    const std::int64_t frame = time.frameCount();
    steering_.Observe(frame);
    Track(frame);
    if (style_.keys) {
        ActOnKeys(time);
        return;
    }

    if (catcher_.state != Catcher::State::InControl) {
        TakeFinger();
        return;
    }
    const float deltaTime = std::min(driver_.frameTime() * time.timeScale(), Platform::Time::kMaxDeltaTime);
    const float follow = std::clamp(deltaTime * catcher_.moveLerp, 0.0f, 1.0f);
    if (GameManager::IsPaused || follow <= 0.0f) {
        PutFinger(fingerX_);  // the catcher stands still: so does the finger
        return;
    }
    PutFinger(steering_.FingerFor(PlannedRoot(PlanMotion::Glide(follow)), follow));
}

void AutoplayBot::ActOnKeys(const Platform::Time& time) {
    const double now = time.realtimeSinceStartup();
    const auto hold = [&](std::string_view key, bool down) { driver_.SetKey(key, down, now); };
    // The keys steer in play only (elsewhere they would move about the menus).
    if (!catcher_.touchManager->screens->IsInGamePlay() || GameManager::IsPaused) {
        hold(RightKey, false);
        hold(LeftKey, false);
        hold(DashKey, false);
        return;
    }
    const float deltaTime = std::min(driver_.frameTime() * time.timeScale(), Platform::Time::kMaxDeltaTime);
    const float run = KeyControls::RunSpeed * deltaTime;
    const float dash = KeyControls::DashSpeed * deltaTime;
    const float way = PlannedRoot(PlanMotion::Run(dash)) - steering_.root();
    const bool dashing = std::fabs(way) > run;
    const float share = std::clamp(std::fabs(way) / (dashing ? dash : run), 0.0f, 1.0f);
    const std::string_view toward = way > 0.0f ? RightKey : LeftKey;
    hold(way > 0.0f ? LeftKey : RightKey, false);
    hold(DashKey, dashing);
    if (share <= 0.0f) {
        hold(toward, false);
        return;
    }
    // Held from the start of the next frame for its share of the frame: the run's length.
    hold(toward, true);
    if (share < 1.0f) {
        driver_.SetKey(toward, false, now + static_cast<double>(share) * driver_.frameTime());
    }
}

void AutoplayBot::Track(std::int64_t frame) {
    const std::vector<Catchable*>& catchables = pool_.catchablePool;
    slots_.resize(catchables.size());
    targets_.clear();
    for (std::size_t i = 0; i < catchables.size(); ++i) {
        const Catchable& c = *catchables[i];
        Slot& slot = slots_[i];
        if (!c.inUse || !c.gameObject().activeSelf()) {
            slot.inUse = false;
            continue;
        }
        if (!slot.inUse || c.startTime != slot.startTime) {
            // A new use: decided once, when it first appears.
            bool miss = false;
            if (style_.mode == AutoplayStyle::Mode::RandomMiss) {
                const float draw = Platform::Random::Value();  // in [0, 1]: a chance of 1 misses all
                miss = draw < style_.missChance || style_.missChance >= 1.0f;
            }
            slot = Slot{true, c.startTime, c.t, frame, miss};
            ++seen_;
            missesChosen_ += miss ? 1 : 0;
            continue;
        }
        const std::int64_t frames = frame - slot.lastFrame;
        // A progress held at 0 (the animation time not yet at the note's start) gives no rate.
        const float rate =
            frames > 0 && slot.lastT > 0.0f ? (c.t - slot.lastT) / static_cast<float>(frames) : 0.0f;
        slot.lastT = c.t;
        slot.lastFrame = frame;
        if (!c.inTime || c.checkedForCatch || rate <= 0.0f) {
            continue;  // decided already, bouncing, not yet moving, or its clock stands still
        }
        if (const std::optional<std::int64_t> crossing = CrossingFrame(c, rate, frame)) {
            targets_.push_back({*crossing, c.endPos.x, c.radius, c.isCoin, slot.miss, i});
        }
    }
    std::sort(targets_.begin(), targets_.end(),
              [](const Target& a, const Target& b) { return a.frame < b.frame; });
}

std::optional<std::int64_t> AutoplayBot::CrossingFrame(const Catchable& c, float rate,
                                                       std::int64_t frame) const {
    const float catchY = catcher_.area->CatchFromCenter().y;
    const float startY = c.startPos.y;
    const float fall = c.endPos.y - startY;
    if (fall >= 0.0f) {
        return std::nullopt;  // a flight that never comes down
    }
    // The same sums the catchable makes, so the predicted frame is the one its test fires on.
    const auto yAfter = [&](std::int64_t k) {
        const float t = std::min(1.0f, c.t + rate * static_cast<float>(k));
        return startY + fall * (t * t);
    };
    const float tCross = std::sqrt(std::clamp((catchY - startY) / fall, 0.0f, 1.0f));
    std::int64_t k = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil((tCross - c.t) / rate)));
    while (k > 1 && yAfter(k - 1) <= catchY) {
        --k;
    }
    while (yAfter(k) > catchY) {
        if (++k > MaxLookAheadFrames) {
            return std::nullopt;
        }
    }
    return frame + k;
}

float AutoplayBot::PlannedRoot(PlanMotion motion) {
    std::erase_if(targets_, [&](const Target& t) { return slots_[t.slot].givenUp; });
    std::size_t count = 0;
    for (std::size_t notes = 0; count < targets_.size() && count < MostPlanned && notes < PlannedNotes;
         ++count) {
        notes += targets_[count].isCoin ? 0 : 1;
    }
    plan_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        plan_.push_back(ToPlan(targets_[i]));
    }
    if (const std::optional<float> aim = planner_.Plan(steering_, motion, plan_)) {
        return *aim;
    }
    // Not all of them can be had: take them one at a time, most wanted first, each kept when the
    // way still meets all taken so far. One let fall that cannot be passed on its side is tried
    // on the other.
    const auto wanted = [](const Target& t, int rank) {
        return rank == 0 ? t.miss : !t.miss && t.isCoin == (rank == 2);
    };
    float aim = steering_.root();
    chosen_.clear();
    for (int rank = 0; rank < 3; ++rank) {
        if (rank == 1) {
            // The notes are most often all to be had (a coin is what did not fit): then taking
            // them one at a time keeps each, and the way is the one that meets them all at once.
            const std::size_t taken = chosen_.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (wanted(targets_[i], rank)) {
                    chosen_.push_back(ToPlan(targets_[i]));
                }
            }
            if (const std::optional<float> way = planner_.Plan(steering_, motion, chosen_)) {
                aim = *way;
                continue;
            }
            chosen_.resize(taken);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const Target& t = targets_[i];
            if (!wanted(t, rank)) {
                continue;
            }
            chosen_.push_back(ToPlan(t));
            std::optional<float> way = planner_.Plan(steering_, motion, chosen_);
            if (!way && t.miss) {
                PlanTarget::Aim& pass = slots_[t.slot].pass;
                pass = pass == PlanTarget::Aim::PassLeft ? PlanTarget::Aim::PassRight
                                                         : PlanTarget::Aim::PassLeft;
                chosen_.back() = ToPlan(t);
                way = planner_.Plan(steering_, motion, chosen_);
            }
            if (way) {
                aim = *way;
            } else {
                chosen_.pop_back();
                slots_[t.slot].givenUp = t.isCoin && !t.miss;
            }
        }
    }
    return aim;
}

PlanTarget AutoplayBot::ToPlan(const Target& t) {
    if (!t.miss) {
        return {t.frame, t.x, PlanTarget::Aim::Catch, HalfWindow()};
    }
    const float clearance = Clearance(t);
    PlanTarget::Aim& pass = slots_[t.slot].pass;
    if (pass == PlanTarget::Aim::Catch) {
        // First planned: passed on the side the catch point is on, unless that side has no room.
        const bool right = steering_.catchPoint() >= t.x;
        pass = right ? (t.x + clearance <= steering_.rightLimit() ? PlanTarget::Aim::PassRight
                                                                  : PlanTarget::Aim::PassLeft)
                     : (t.x - clearance >= steering_.leftLimit() ? PlanTarget::Aim::PassLeft
                                                                 : PlanTarget::Aim::PassRight);
    }
    return {t.frame, t.x, pass, clearance};
}

float AutoplayBot::Clearance(const Target& t) const {
    return HalfWindow() + t.radius + AvoidMargin;
}

float AutoplayBot::HalfWindow() const {
    const float multiplier = GameManager::currentDifficulty == TrackDifficulty::Easy
                                 ? gameManager_.easyCatchRadiusMultiplier
                                 : 1.0f;
    return gameManager_.catchRadius * multiplier * 0.5f;
}

void AutoplayBot::TakeFinger() {
    // Down in the middle of the view, with room to drag either way.
    const Platform::Vector2 middle = WindowPoint(0.0f);
    const Platform::PrimaryTouch& touch = driver_.scene().input().primaryTouch();
    const bool couldSteer = CouldSteer(middle);
    if (touch.inProgress && touch.startedOverUi) {
        // A press that began on a UI element (a screen sliding by, the pause overlay, a button)
        // is the element's for as long as it lasts and never steers. Lifted where no element
        // is, so that nothing is clicked, the next press can.
        if (couldSteer) {
            driver_.SetTouch(false, middle);
        }
        return;
    }
    // A finger already down is followed once the game is in play; a new one goes down only where
    // and when a player's would steer.
    if (touch.inProgress || couldSteer) {
        PutFinger(0.0f);
    }
}

bool AutoplayBot::CouldSteer(Platform::Vector2 window) const {
    // The touch manager's own rule: it follows a touch in play that did not begin on the UI.
    Platform::Scene& scene = driver_.scene();
    return catcher_.touchManager->screens->IsInGamePlay() &&
           scene.drawing().HitTest(scene.input().WindowToScreen(window)) == nullptr;
}

Platform::Vector2 AutoplayBot::WindowPoint(float worldX) const {
    const float y = catcher_.area->CatchFromCenter().y;
    const Platform::Vector3 screen = camera_.WorldToScreenPoint({worldX, y, 0.0f});
    return {screen.x, driver_.scene().input().screenSize().y - screen.y};
}

void AutoplayBot::PutFinger(float worldX) {
    fingerX_ = worldX;
    driver_.SetTouch(true, WindowPoint(worldX));
}

}  // namespace Mellop::Core
