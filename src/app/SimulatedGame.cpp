#include "app/SimulatedGame.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/MasterManager.h"
#include "music/MusicManager.h"
#include "music/TrackAudioSource.h"
#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/AudioVoice.h"
#include "platform/FileStorage.h"
#include "platform/HeadlessDriver.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "ui/UiManager.h"

namespace Mellop::Core {

namespace {
// Game seconds the scene gets to load its content and open, and the slack a game gets on top of
// twice its song's length.
constexpr double StartUpSeconds = 10.0;
constexpr double GameSlackSeconds = 60.0;
// Temporary save folders tried before giving up (left behind only by runs that were killed).
constexpr int MaxSaveFolders = 10000;

std::string SongList(const GameData& data) {
    std::string names;
    for (const TrackData& track : data.tracks) {
        names += (names.empty() ? "" : ", ") + track.assetName;
    }
    return names;
}
}  // namespace

SimulatedGame::SimulatedGame(const SimulationOptions& options) : options_(options) {
    if (!(options.framesPerSecond > 0.0f)) {
        throw std::invalid_argument("framesPerSecond must be positive");
    }
    UseFreshSave();
    if (options.seed) {
        Platform::Random::Seed(*options.seed);
    }
    // A clip is decoded before it plays, so the game never depends on the loader's speed; the
    // samples are made only when asked for.
    Platform::AudioDeviceSettings sound;
    sound.listening = options.renderSound;
    sound.waitForDecoding = true;
    audio_ = Platform::AudioDevice::OpenPulled(sound);
    scene_ = std::make_unique<Platform::Scene>();
    GameplayOptions gameplayOptions;
    gameplayOptions.audio = audio_.get();
    gameplayOptions.song = options.song;
    gameplayOptions.theme = options.theme;
    gameplayOptions.difficulty = options.difficulty;
    gameplayOptions.adverts = &adverts_;
    gameplay_ = std::make_unique<Gameplay>(GameplayScene::Build(*scene_, gameplayOptions));

    const GameData& data = gameplay_->registry->gameData;
    if (!options.song.empty() &&
        std::none_of(data.tracks.begin(), data.tracks.end(),
                     [&](const TrackData& t) { return t.assetName == options.song; })) {
        throw std::invalid_argument("no song \"" + options.song + "\"; the songs are: " + SongList(data));
    }

    driver_ = std::make_unique<Platform::HeadlessDriver>(*scene_, 1.0f / options.framesPerSecond);
    driver_->SetAudio(audio_.get());
    AutoplayWiring wiring;
    wiring.driver = driver_.get();
    wiring.pool = gameplay_->playfield.pool;
    wiring.catcher = gameplay_->playfield.catcher;
    wiring.camera = gameplay_->camera;
    wiring.gameManager = gameplay_->manager;
    bot_ = std::make_unique<AutoplayBot>(wiring, options.bot);
    Subscribe();
}

SimulatedGame::~SimulatedGame() {
    // The scene (and the store in it) goes before the folder of its save.
    bot_.reset();
    driver_.reset();
    gameplay_.reset();
    scene_.reset();
    audio_.reset();
    if (!saveRoot_.empty()) {
        Platform::FileStorage::OverrideRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(saveRoot_, ignored);
    }
}

void SimulatedGame::UseFreshSave() {
    // A folder of its own under the system's temporary directory: the first free name, taken by
    // creating it, so that games side by side never share one.
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int n = 1; n <= MaxSaveFolders; ++n) {
        const std::filesystem::path folder = temporary / ("mellop-sim-" + std::to_string(n));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) {
            saveRoot_ = folder;
            Platform::FileStorage::OverrideRoot(saveRoot_);
            return;
        }
    }
    throw std::runtime_error("no free folder for the simulated game's save under " + temporary.string());
}

void SimulatedGame::Subscribe() {
    GameManager& manager = *gameplay_->manager;
    manager.OnCatch.Add([this] {
        ++Round().catches;
        ++report_.catches;
    });
    manager.OnCatchCoin.Add([this] { ++report_.coins; });
    manager.OnHitEdge.Add([this](int) {
        ++Round().dinks;
        ++report_.dinks;
    });
    gameplay_->session->OnDrop.Add([this] {
        ++Round().drops;
        ++report_.drops;
    });
}

RoundReport& SimulatedGame::Round() {
    const MusicManager& music = *gameplay_->music.manager;
    const int last = std::max(0, static_cast<int>(music.pitchList.size()) - 1);
    const int round = std::clamp(music.loop, 0, last);
    while (static_cast<int>(report_.rounds.size()) <= round) {
        RoundReport next;
        next.round = static_cast<int>(report_.rounds.size());
        next.pitch = next.round < static_cast<int>(music.pitchList.size())
                         ? music.pitchList[static_cast<std::size_t>(next.round)]
                         : 1.0f;
        report_.rounds.push_back(next);
        // The score so far belongs to the rounds before this one.
        if (report_.rounds.size() > 1) {
            report_.rounds[report_.rounds.size() - 2].score = gameplay_->session->score - roundStartScore_;
            roundStartScore_ = gameplay_->session->score;
        }
    }
    return report_.rounds[static_cast<std::size_t>(round)];
}

void SimulatedGame::StartUp() {
    if (started_) {
        return;
    }
    started_ = true;
    const int frames = static_cast<int>(std::ceil(StartUpSeconds * options_.framesPerSecond));
    if (!driver_->RunUntil([this] { return gameplay_->ui.screens->waitingForStart(); }, frames)) {
        throw std::runtime_error("the gameplay scene did not open within " +
                                 std::to_string(static_cast<int>(StartUpSeconds)) + " s");
    }
    // The song's clips are decoded before the game starts, so that a timed game (the simulator's
    // ratio) counts the game and not the one-off decoding. The wait takes no game time, and the
    // game is the same either way: the pulled output waits for a clip's samples before it mixes.
    gameplay_->music.manager->DecodeSongNow();
}

void SimulatedGame::Begin() {
    StartUp();
    report_ = SimulationReport{};
    report_.song = gameplay_->music.manager->track() != nullptr ? gameplay_->music.manager->track()->assetName
                                                                : std::string();
    report_.difficulty = GameManager::currentDifficulty;
    roundStartScore_ = 0;
    begun_ = false;
    timedOut_ = false;
    firstFrame_ = driver_->framesRun();
    // The start button, pressed as a finger would: it starts the game only once home has slid in.
    if (!gameplay_->ui.screens->MainButton()) {
        throw std::runtime_error("the game did not take the start");
    }
}

void SimulatedGame::Frame() {
    // The finger comes down once the screens have slid: one put down on the home screen's buttons
    // as they slide away would be theirs, and never steer.
    if (!UiManager::inTransition) {
        bot_->Act();
    }
    driver_->Step();
    if (gameplay_->session->GameActive) {
        begun_ = true;
        Round();  // opens the round the music has moved on to
    }
}

bool SimulatedGame::Ended() const {
    return begun_ && !gameplay_->session->GameActive;
}

SimulationReport SimulatedGame::Play(double maxSeconds) {
    Begin();
    const MusicManager& music = *gameplay_->music.manager;
    if (maxSeconds <= 0.0) {
        maxSeconds = 2.0 * music.trackLength * static_cast<double>(music.pitchList.size()) + GameSlackSeconds;
    }
    const auto limit = static_cast<std::int64_t>(std::ceil(maxSeconds * options_.framesPerSecond));
    while (!Ended() && driver_->framesRun() - firstFrame_ < limit) {
        Frame();
    }
    timedOut_ = !Ended();
    return Report();
}

SimulationReport SimulatedGame::Report() const {
    SimulationReport report = report_;
    const GameSession& session = *gameplay_->session;
    if (!report.rounds.empty()) {
        report.rounds.back().score = session.score - roundStartScore_;
    }
    const std::vector<bool>& flags = session.perfectRounds;
    for (RoundReport& round : report.rounds) {
        if (!flags.empty()) {
            round.perfect = flags[std::min(static_cast<std::size_t>(round.round), flags.size() - 1)];
        }
    }
    report.score = session.score;
    report.completedSong = session.completedSong;
    report.perfectSong = session.perfectSong;
    report.timedOut = timedOut_;
    report.gameOver = Ended() && !session.completedSong;
    report.energy = session.energy;
    report.frames = driver_->framesRun() - firstFrame_;
    report.simulatedSeconds = static_cast<double>(report.frames) * driver_->frameTime();
    return report;
}

}  // namespace Mellop::Core
