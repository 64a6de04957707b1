#include "script/ScriptRunner.h"

#include "app/ReplayPlayback.h"
#include "app/ReplayVerifier.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "music/MusicManager.h"
#include "persistence/ReplayFile.h"
#include "ui/UiManager.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "app/AppStart.h"
#include "app/DesktopControls.h"
#include "app/DesktopStartUp.h"
#include "app/GameplayScene.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "platform/AudioDevice.h"
#include "platform/FileLock.h"
#include "platform/FileManager.h"
#include "platform/FileStorage.h"
#include "platform/GameObject.h"
#include "platform/Gamepads.h"
#include "platform/Graphics.h"
#include "platform/HeadlessDriver.h"
#include "platform/Input.h"
#include "platform/JsonMatch.h"
#include "platform/Log.h"
#include "platform/PngFile.h"
#include "platform/QuitSignals.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/RunFolder.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"
#include "platform/VirtualGamepad.h"
#include "platform/WallClockPacer.h"
#include "playfield/AutoplayBot.h"
#include "script/GameStateReport.h"
#include "script/ScriptParser.h"
#include "services/GameConfigManager.h"

namespace Mellop::Core {
namespace {

// The name of a run's own folder under the system's temporary directory, before its unique part.
constexpr std::string_view TemporaryPrefix = "mellop-script-";

bool IsWithin(const Platform::RectTransform* element, const Platform::RectTransform* ancestor) {
    for (const Platform::RectTransform* r = element; r != nullptr; r = r->parentRect()) {
        if (r == ancestor) {
            return true;
        }
    }
    return false;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", seconds);
    return text;
}

Platform::Vector2 Between(Platform::Vector2 from, Platform::Vector2 to, double share) {
    const auto s = static_cast<float>(share);
    return {from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s};
}

}  // namespace

int ScriptRunner::Main(const ScriptOptions& options, std::ostream& out, std::ostream& err) {
    const ScriptParser::Result script = ScriptParser::ParseFile(options.script);
    if (script.error) {
        err << script.error->Describe() << '\n';
        return BadUsage;
    }
    // A run on a data folder of its own holds its save's lock, as the game does, for the whole run.
    const Platform::FileLock saveLock =
        options.data.empty() ? Platform::FileLock() : SaveManager::LockSave(options.data.string());
    if (saveLock.outcome() == Platform::FileLock::Outcome::HeldElsewhere) {
        err << SaveFile::LockedMessage(SaveManager::GetFullPath(options.data.string()), saveLock.holder())
            << '\n';
        return Failed;
    }
    ScriptRunner runner(options);
    return runner.Run(script.commands, out, err);
}

ScriptRunner::ScriptRunner(const ScriptOptions& options)
    : options_(options), frameTime_(Platform::HeadlessDriver::kDefaultFrameTime) {
    const int stale = UseStorage();
    DesktopStartUp::Run(options.language);
    if (stale > 0) {
        Platform::Log::Info("Removed the folders of " + std::to_string(stale) +
                            " earlier runs that were stopped");
    }
    if (options.seed) {
        Platform::Random::Seed(*options.seed);
    }
    replays_ = std::make_unique<ReplayShelf>(ReplayShelf::DefaultFolder(), replayWriter_, replayReader_);
    // Nobody hears a scripted run: the voices move without their samples being made. A clip is
    // decoded before it plays, so a run does not depend on the loader's speed.
    Platform::AudioDeviceSettings sound;
    sound.listening = false;
    sound.waitForDecoding = true;
    sound.deviceName = options.audioDevice;
    audio_ = Platform::AudioDevice::OpenPulled(sound);
    // Letterboxed as the window is: at any size the game lays out, draws and is touched on the
    // largest 9:16 view that fits, and a picture shows the bars around it.
    graphics_ = Platform::Graphics::CreateOffscreen(options.width, options.height,
                                                    Platform::Graphics::OffscreenView::Letterboxed);
    if (graphics_ == nullptr) {
        throw std::runtime_error("no off-screen view of " + std::to_string(options.width) + " x " +
                                 std::to_string(options.height));
    }
    scene_ = std::make_unique<Platform::Scene>();
    // The view has the picture's size from the start, as a window has its own, but only the
    // frames that are pictured are drawn.
    scene_->drawing().SetGraphics(graphics_.get());
    scene_->drawing().SetDrawEachFrame(false);
    GameplayOptions gameplay;
    gameplay.audio = audio_.get();
    gameplay.replayShelf = replays_.get();
    gameplay.remoteConfigUrl = options.remoteConfigUrl;
    gameplay.caFile = options.caFile;
    // A scripted run opens nothing on the desktop: a link pressed is only named.
    gameplay.openLink = [](const std::string& address) {
        Platform::Log::Info("The browser would open " + address);
    };
    // The window's start: the splash, which loads the gameplay scene.
    app_ = std::make_unique<AppStart>(*scene_, gameplay);
    app_->BuildSplash();
    driver_ = std::make_unique<Platform::HeadlessDriver>(*scene_, frameTime_);
    driver_->SetAudio(audio_.get());
    controls_ = std::make_unique<DesktopControls>(
        [this] { return report_ != nullptr ? &report_->screens() : nullptr; }, [this] { quit_ = true; });
    scene_->OnInputDelivered.Add([this] { controls_->Frame(scene_->input().controls()); });
    // A scripted run opens nothing on the desktop: a shared picture's folder is only named.
    Platform::FileManager::OverrideOpener([](const std::filesystem::path& folder) {
        Platform::Log::Info("The file manager would open " + folder.string());
        return true;
    });
}

ScriptRunner::~ScriptRunner() {
    bot_.reset();
    driver_->SetGamepads(nullptr);
    virtualPad_.reset();
    pads_.reset();
    controls_.reset();
    report_.reset();
    driver_.reset();
    app_.reset();
    scene_.reset();
    graphics_.reset();
    audio_.reset();
    Platform::Log::SetFile({});
    Platform::FileManager::OverrideOpener({});
    Platform::FileStorage::OverrideRoot({});
    // The run's folder goes with temporary_ itself.
}

int ScriptRunner::UseStorage() {
    // A folder of the run's own under the system's temporary directory, made with a name no other
    // run has, so that runs side by side never share one. Those of runs that were killed are
    // cleared first, so they do not pile up.
    const std::filesystem::path system = std::filesystem::temp_directory_path();
    const int stale = Platform::RunFolder::RemoveStale(system, TemporaryPrefix);
    std::string error;
    temporary_ = Platform::RunFolder::Create(system, TemporaryPrefix, error);
    if (temporary_.path().empty()) {
        throw std::runtime_error("no folder for the run: " + error);
    }
    const std::filesystem::path data = options_.data.empty() ? temporary_.path() / "data" : options_.data;
    Platform::FileStorage::OverridePaths(data, temporary_.path() / "cache");
    return stale;
}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& out, std::ostream& err) {
    for (const ScriptCommand& c : commands) {
        Outcome failure;
        try {
            failure = Execute(c, out);
        } catch (const std::exception& e) {
            failure = std::string("the game stopped: ") + e.what();
        }
        if (failure) {
            err << "line " << c.line << ": " << *failure << '\n';
            return Failed;
        }
        NoteQuitSignal();
        if (quit_) {
            break;
        }
    }
    const int signal = Platform::QuitSignals::Received();
    if (signal != 0) {
        Platform::Log::Info(std::string("Closing the game on ") + Platform::QuitSignals::Name(signal));
    }
    app_->Close();
    return signal != 0 ? Platform::QuitSignals::ExitStatus(signal) : Succeeded;
}

ScriptRunner::Outcome ScriptRunner::Watch(const std::string& file) {
    Gameplay* game = app_->gameplay();
    if (report_ == nullptr || game == nullptr) {
        return std::string("the game has not loaded yet");
    }
    const Platform::FileReader::Result read = replayReader_.ReadAll(file, ReplayFile::MaxFileBytes);
    if (read.outcome != Platform::FileReader::Outcome::Read) {
        return "the replay " + file + " cannot be read: " +
               (read.outcome == Platform::FileReader::Outcome::Missing ? "there is no such file"
                                                                       : read.error);
    }
    const ReplayRead decoded = ReplayFile::Decode(read.bytes);
    if (!decoded.replay) {
        return "the replay " + file + " cannot be played: " + decoded.problem;
    }
    const Replay& replay = *decoded.replay;
    const std::string content = ReplayVerifier::CurrentContentVersion();
    if (replay.header.contentVersion != content) {
        return "the replay " + file + " was played on other content (" + replay.header.contentVersion +
               ", not " + content + ")";
    }
    const TrackData* track = game->music.manager->track();
    if (track == nullptr || track->assetName != replay.header.song ||
        GameManager::currentDifficulty != replay.header.difficulty) {
        return "the replay is of " + replay.header.song + " (" +
               std::string(TrackDifficultyNames[static_cast<std::size_t>(replay.header.difficulty)]) +
               "): choose that song and difficulty first";
    }
    if (!game->ui.screens->waitingForStart()) {
        return std::string("a replay starts from home, waiting for the start");
    }
    ReplayRecorder& recorder = *game->replays.recorder;
    recorder.Suspend();
    // A run watched is the run itself: no ghost follows it.
    GhostRun* ghost = game->replays.ghost.get();
    if (ghost != nullptr) {
        ghost->Suspend();
    }
    ReplayPlayback playback(replay, *driver_, *game->dropPatterns, game->session->flipSequence);
    playback.SetClocks();
    if (!game->ui.screens->MainButton()) {
        recorder.Resume();
        if (ghost != nullptr) {
            ghost->Resume();
        }
        return std::string("the game did not take the start");
    }
    playback.Begin();
    while (!quit_ && playback.Step()) {
        NoteQuitSignal();
    }
    recorder.Resume();
    if (ghost != nullptr) {
        ghost->Resume();
    }
    return std::nullopt;
}

void ScriptRunner::NoteQuitSignal() {
    if (Platform::QuitSignals::Received() != 0) {
        quit_ = true;
    }
}

ScriptRunner::Outcome ScriptRunner::Execute(const ScriptCommand& c, std::ostream& out) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait:
            RunFor(c.seconds);
            return std::nullopt;
        case Kind::Frames:
            for (std::int64_t i = 0; i < c.frames && !quit_; ++i) {
                Frame();
            }
            return std::nullopt;
        case Kind::Fps:
            frameTime_ = static_cast<float>(1.0 / c.framesPerSecond);
            driver_->SetFrameTime(frameTime_);
            return std::nullopt;
        case Kind::Hitch:
            hitch_ = static_cast<float>(c.seconds);
            return std::nullopt;
        case Kind::Down:
            SetFinger(true, c.at);
            return std::nullopt;
        case Kind::Move:
            SetFinger(fingerDown_, c.at);
            return std::nullopt;
        case Kind::Up:
            fingerDown_ = false;
            driver_->SetTouch(false, finger_);
            return std::nullopt;
        case Kind::Tap:
            SetFinger(true, c.at);
            TapAt(finger_);
            return std::nullopt;
        case Kind::Drag:
            SetFinger(true, c.at);
            Frame();
            RunFor(c.seconds, [&](double share) { SetFinger(true, Between(c.at, c.to, share)); });
            SetFinger(true, c.to);
            return std::nullopt;
        case Kind::Press:
            return Press(c.name);
        case Kind::Key:
            driver_->SetKey(c.name, true);
            Frame();  // pressed
            driver_->SetKey(c.name, false);
            Frame();  // released
            return std::nullopt;
        case Kind::Hold:
        case Kind::Release:
            driver_->SetKey(c.name, c.kind == Kind::Hold);
            return std::nullopt;
        case Kind::Pad:
            return Pad(c);
        case Kind::Focus:
            controls_->FocusChanged(c.focused);
            return std::nullopt;
        case Kind::Quit:
            quit_ = true;
            return std::nullopt;
        case Kind::Bot:
            return SetBot(c.bot);
        case Kind::Shot:
            return Shot(c.name);
        case Kind::Theme:
            if (report_ == nullptr) {
                return std::string("the game has not loaded yet");
            }
            if (!report_->ChangeTheme(c.name)) {
                return "no theme \"" + c.name + "\"";
            }
            return std::nullopt;
        case Kind::Replay:
            return Watch(c.name);
        case Kind::Event:
            // As a fetched remote configuration that switches the event on.
            GameConfigManager::config.eventID = static_cast<int>(c.frames);
            return std::nullopt;
        case Kind::State:
            out << State(true).dump() << std::endl;
            return std::nullopt;
        case Kind::Until:
            return Until(c);
        case Kind::Expect:
            return Check(c);
    }
    throw std::logic_error("a script command of no known kind");
}

float ScriptRunner::NextFrameTime() const {
    return hitch_.value_or(frameTime_);
}

void ScriptRunner::Frame() {
    // The game is closing (a quit signal came): no frame runs after it.
    if (quit_) {
        return;
    }
    if (bot_ != nullptr) {
        bot_->Act();
    }
    const float length = NextFrameTime();
    hitch_.reset();
    driver_->SetFrameTime(length);
    driver_->Step();
    driver_->SetFrameTime(frameTime_);
    secondsRun_ += length;
    // The report follows the game from the frame the splash has loaded it.
    if (report_ == nullptr && app_->gameplay() != nullptr) {
        report_ = std::make_unique<GameStateReport>(*app_->gameplay(), *scene_);
    }
    NoteQuitSignal();
}

nlohmann::json ScriptRunner::State(bool withLayout) const {
    // No screen shows while the splash covers the game.
    if (report_ == nullptr || app_->splashShowing()) {
        return GameStateReport::Loading(*scene_, driver_->framesRun(), secondsRun_, withLayout);
    }
    return report_->Read(driver_->framesRun(), secondsRun_, withLayout);
}

void ScriptRunner::RunFor(double seconds, const std::function<void(double)>& beforeFrame) {
    double elapsed = 0.0;
    // Whole frames: a frame runs when at least half of it falls within the time.
    while (!quit_ && elapsed + NextFrameTime() * 0.5 <= seconds) {
        const double length = NextFrameTime();
        if (beforeFrame) {
            const bool last = elapsed + length + frameTime_ * 0.5 > seconds;
            beforeFrame(last ? 1.0 : (elapsed + length) / seconds);
        }
        Frame();
        elapsed += length;
    }
}

void ScriptRunner::SetFinger(bool down, Platform::Vector2 reference) {
    const Platform::Vector2 view = scene_->drawing().viewPixels();
    const Platform::Vector2 size = Platform::Graphics::kReferenceResolution;
    fingerDown_ = down;
    finger_ = {reference.x * view.x / size.x, reference.y * view.y / size.y};
    driver_->SetTouch(down, finger_);
}

void ScriptRunner::TapAt(Platform::Vector2 window) {
    driver_->SetTouch(true, window);
    Frame();
    driver_->SetTouch(false, window);
    Frame();
    fingerDown_ = false;
    finger_ = window;
}

ScriptRunner::Outcome ScriptRunner::Press(const std::string& name) {
    const Platform::SceneDrawing& drawing = scene_->drawing();
    const std::vector<Platform::VisibleElement> elements = drawing.VisibleElements();
    const Platform::VisibleElement* target = nullptr;
    for (const Platform::VisibleElement& e : elements) {
        if (e.element->gameObject().name() == name) {
            target = &e;  // the last is the top-most
        }
    }
    if (target == nullptr) {
        return "no visible element \"" + name + "\"";
    }
    const Platform::Vector2 centre = target->viewRect.center();
    const Platform::RectTransform* hit = drawing.HitTest(centre);
    if (hit == nullptr) {
        return "nothing takes touches at the centre of \"" + name + "\"";
    }
    if (!IsWithin(hit, target->element)) {
        return "\"" + hit->gameObject().name() + "\" is on top at the centre of \"" + name + "\"";
    }
    TapAt({centre.x, drawing.viewPixels().y - centre.y});
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::Pad(const ScriptCommand& c) {
    using Action = ScriptCommand::PadAction;
    if (c.pad == Action::Attach) {
        if (pads_ == nullptr) {
            // The run's own controllers only: a pad on the tester's desk does not play along.
            pads_ = std::make_unique<Platform::Gamepads>(Platform::Gamepads::Devices::VirtualOnly);
            virtualPad_ = std::make_unique<Platform::VirtualGamepad>();
            driver_->SetGamepads(pads_.get());
        }
        std::string error;
        if (!virtualPad_->Attach(error)) {
            return "no virtual controller: " + error;
        }
        return std::nullopt;
    }
    if (virtualPad_ == nullptr || !virtualPad_->attached()) {
        return c.pad == Action::Detach ? std::nullopt : Outcome("no controller is attached (pad attach)");
    }
    switch (c.pad) {
        case Action::Detach:
            virtualPad_->Detach();
            break;
        case Action::Axis:
            virtualPad_->SetLeftX(static_cast<float>(c.amount));
            break;
        case Action::Button:
            virtualPad_->SetButton(Platform::PadButtonNamed(c.name), c.amount > 0.0);
            break;
        case Action::Attach:
            break;
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::Check(const ScriptCommand& c) const {
    // `until` checks after every frame: the layout is measured only for a key that reads it.
    const bool layout = c.key.starts_with("layout") || c.key.starts_with("view");
    const nlohmann::json state = State(layout);
    const nlohmann::json* found = Platform::JsonMatch::Find(state, c.key);
    if (found == nullptr) {
        return "the state has no " + c.key;
    }
    if (Platform::JsonMatch::Matches(*found, c.value)) {
        return std::nullopt;
    }
    return c.key + " is " + found->dump() + ", not " + c.value.dump();
}

ScriptRunner::Outcome ScriptRunner::Until(const ScriptCommand& c) {
    Outcome failure = Check(c);
    double elapsed = 0.0;
    // Game time runs far faster than the wall clock, a fetch by the wall clock: while one is
    // under way the frames keep the wall clock's pace, so that the limit is as long for the
    // server as it reads.
    Platform::WallClockPacer pacer;
    while (failure && !quit_ && elapsed + NextFrameTime() * 0.5 <= c.seconds) {
        if (FetchPending()) {
            pacer.Pace(NextFrameTime());
        } else {
            pacer.Stop();
        }
        elapsed += NextFrameTime();
        Frame();
        failure = Check(c);
    }
    if (failure && !quit_) {
        return "still after " + Seconds(c.seconds) + ": " + *failure;
    }
    return std::nullopt;
}

bool ScriptRunner::FetchPending() {
    const GameConfigManager* config = GameConfigManager::instance();
    return config != nullptr && config->fetching();
}

ScriptRunner::Outcome ScriptRunner::Shot(const std::string& name) {
    const std::filesystem::path folder =
        options_.out.empty() ? std::filesystem::current_path() : options_.out;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / (name + ".png");
    Platform::SceneDrawing& drawing = scene_->drawing();
    drawing.DrawNow();
    if (!Platform::PngFile::Save(drawing.CaptureOutput(), file)) {
        return "could not write " + file.string();
    }
    return std::nullopt;
}

ScriptRunner::Outcome ScriptRunner::SetBot(const std::optional<AutoplayStyle>& style) {
    if (style && report_ == nullptr) {
        return std::string("the game is still on its start-up splash (wait until screen Home)");
    }
    if (style) {
        bot_ = std::make_unique<AutoplayBot>(report_->BotWiring(*driver_), *style);
        return std::nullopt;
    }
    bot_.reset();
    // The finger is the script's again, where the bot left it.
    const Platform::Input& input = scene_->input();
    fingerDown_ = input.pointerDown();
    finger_ = input.pointerPosition();
    return std::nullopt;
}

}  // namespace Mellop::Core
