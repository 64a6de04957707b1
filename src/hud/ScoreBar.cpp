/*
 * Eases a displayed energy towards the session's and draws the gauge from it: the look by band,
 * the height of the fills and the place of the face. Awake measures the full sizes and places the
 * lines before the first UpdateBar, which then scales those sizes every frame. The session's
 * energy reaches the bar in two ways: Update polls it for the level, and a listener starts the
 * pop.
 */
#include "hud/ScoreBar.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "hud/ScalePop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace Mellop::Core {

const char* ScoreBar::StateName(BarState state) {
    switch (state) {
        case BarState::Dead:
            return "Dead";
        case BarState::Danger:
            return "Danger";
        case BarState::Normal:
            return "Normal";
        case BarState::Glow:
            return "Glow";
    }
    return "Dead";
}

// The limits are inclusive and tested from the top, so glowLevel has to lie above dangerLevel for
// Normal to appear. An energy of exactly 0 is still Danger; only a negative one is Dead.
ScoreBar::BarState ScoreBar::Band(float displayed) const {
    if (displayed >= gameSettings->glowLevel) {
        return BarState::Glow;
    }
    if (displayed >= gameSettings->dangerLevel) {
        return BarState::Normal;
    }
    return displayed >= 0.0f ? BarState::Danger : BarState::Dead;
}

// The floor keeps a stub of the bar visible: with lowestEnergy at 0.1, an energy of 0.03 is drawn
// as 0.1, while Band still judges the 0.03.
float ScoreBar::Fill() const {
    return std::clamp(energy, lowestEnergy, 1.0f);
}

void ScoreBar::Awake() {
    if (gameSettings == nullptr || session == nullptr || _transform == nullptr || catchableRect == nullptr ||
        glowRect == nullptr || redRect == nullptr || faceRect == nullptr || faceImage == nullptr ||
        line1 == nullptr || line2 == nullptr || line3 == nullptr) {
        throw std::logic_error("ScoreBar needs its settings, session, fills, face and lines");
    }
    if (scalePopCurve.empty()) {
        scalePopCurve = ScalePop::DefaultCurve();
    }
    // Read before the first UpdateBar, which overwrites these sizes with a share of themselves;
    // read later, the full heights would be lost.
    catchableSize = catchableRect->sizeDelta();
    glowSize = glowRect->sizeDelta();
    redSize = redRect->sizeDelta();
    barHeight = _transform->sizeDelta().y;
    line1->SetAnchoredPosition({0.0f, barHeight * gameSettings->dangerLevel});
    line2->SetAnchoredPosition({0.0f, barHeight * gameSettings->midLevel});
    line3->SetAnchoredPosition({0.0f, barHeight * gameSettings->glowLevel});

    energy = gameSettings->startEnergy;
    _energyListener = session->OnEnergyChange.Add([this] { Pop(); });
    // A zero step draws the starting energy at once. The hold timer starts out full, so the first
    // look need not wait.
    UpdateBar(0.0f);
}

void ScoreBar::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    session->OnEnergyChange.Remove(_energyListener);
}

void ScoreBar::Update() {
    UpdateBar(time().deltaTime());
}

void ScoreBar::UpdateBar(float deltaTime) {
    // From a frame of 0.05 s upwards the share is 1 and the bar lands on the target; unclamped, a
    // slow frame would overshoot it.
    energy += (session->energy - energy) * std::clamp(deltaTime * SmoothingRate, 0.0f, 1.0f);
    // The easing never quite arrives: within a hair it lands, so that an energy on a band limit
    // shows that band.
    if (std::abs(session->energy - energy) < ArrivalGap) {
        energy = session->energy;
    }
    _sinceLookChange += deltaTime;
    const BarState band = Band(energy);
    // A band entered during the hold is not lost: the test runs again each frame, and the look
    // changes when the hold ends if the band still differs.
    if (band != barState && _sinceLookChange >= MinLookHold) {
        SetState(band);
        _sinceLookChange = 0.0f;
    }
    const float fill = Fill();
    catchableRect->SetSizeDelta({catchableSize.x, fill * catchableSize.y});
    glowRect->SetSizeDelta({glowSize.x, fill * glowSize.y});
    redRect->SetSizeDelta({redSize.x, fill * redSize.y});
    faceRect->SetAnchoredPosition({0.0f, fill * barHeight - FaceDrop});
}

void ScoreBar::SetState(BarState state) {
    barState = state;
    catchableRect->gameObject().SetActive(state == BarState::Normal);
    glowRect->gameObject().SetActive(state == BarState::Glow);
    redRect->gameObject().SetActive(state == BarState::Danger);
    switch (state) {
        case BarState::Danger:
            faceImage->sprite = faceSadSprite;
            break;
        case BarState::Normal:
            faceImage->sprite = faceSprite;
            break;
        case BarState::Glow:
            faceImage->sprite = faceStarSprite;
            break;
        case BarState::Dead:
            break;  // the face keeps its last look
    }
}

void ScoreBar::Pop() {
    // The red fill never pops: a bar in danger stays still.
    for (Platform::RectTransform* fill : {glowRect, catchableRect}) {
        StartSequence(ScalePop::Run(*fill, initScale, scalePopCurve, scalePopDuration, time()));
    }
}

}  // namespace Mellop::Core
