/*
 * Turns the music clock's song progress into positions and sizes on the bar. A new game rebuilds
 * the markers from the song's pitch list, and during play each frame copies the progress and
 * passes it to the fill, the dot and the markers. Both paths share the marker list, which holds
 * plain pointers to objects the scene owns.
 */
#include "hud/ProgressBar.h"

#include <stdexcept>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/MusicClock.h"
#include "core/TrackData.h"
#include "hud/ProgressBarNubba.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace Mellop::Core {

void ProgressBar::Awake() {
    if (myRect == nullptr || barRect == nullptr || circleRect == nullptr || !nubbaTemplate ||
        session == nullptr || manager == nullptr || music == nullptr) {
        throw std::logic_error(
            "ProgressBar needs its rectangles, its marker, the session, manager and music");
    }
    gameListener_ = manager->OnNewGame.Add([this] { OnNewGame(); });
}

void ProgressBar::OnDestroy() {
    // The listener captures this, so it has to go before the bar does; the manager must still be
    // alive here.
    manager->OnNewGame.Remove(gameListener_);
}

void ProgressBar::OnNewGame() {
    const TrackData* track = music->track();
    // Without a track the count is 0, which leaves the bar without markers.
    roundCount = track != nullptr ? static_cast<int>(track->pitchList.size()) : 0;
    SetUp();
}

void ProgressBar::SetUp() {
    // The old markers go from view now and from the scene at the frame's end.
    for (ProgressBarNubba* old : nubbas) {
        old->gameObject().SetActive(false);
        scene().Destroy(old->gameObject());
    }
    // Destroyed markers must leave the list at once, or SetValue would go on writing to them.
    nubbas.clear();
    if (roundCount < 2) {
        return;
    }
    for (int i = 1; i < roundCount; ++i) {
        ProgressBarNubba& nubba = nubbaTemplate(myRect->gameObject());
        // With 4 rounds on a bar 400 wide, marker 1 gets progress 0.25 and x = 100 - 200 = -100;
        // marker 3 gets 0.75 and x = 100.
        nubba.myProgress = 1.0f / static_cast<float>(roundCount) * static_cast<float>(i);
        nubba.myRect->SetAnchoredPosition(
            {barWidth / static_cast<float>(roundCount) * static_cast<float>(i) - barWidth * 0.5f, MarkerY});
        nubba.SetComplete(false);
        nubba.gameObject().SetActive(true);
        nubbas.push_back(&nubba);
    }
}

void ProgressBar::Update() {
    if (!session->GameActive) {
        return;
    }
    progress = music->songProgress();
    SetValue();
}

void ProgressBar::SetValue() {
    circleRect->SetAnchoredPosition({barWidth * progress - barWidth * 0.5f, 0.0f});
    barRect->SetSizeDelta({barWidth * progress, FillHeight});
    for (ProgressBarNubba* nubba : nubbas) {
        nubba->SetComplete(progress >= nubba->myProgress);
    }
}

}  // namespace Mellop::Core
