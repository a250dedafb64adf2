#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/content/BuiltInResources.h"
#include "root/ContentCheck.h"
#include "app/content/DWKDataController.h"
#include "root/AppScenes.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/StartUpPacing.h"
#include "backend/ConnectionConfig.h"
#include "backend/OrvaneManager.h"
#include "core/singletons/SingletonsManager.h"
#include "devtools/PlayerPath.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/FrontEnd.h"
#include "engine/ImageConversion.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/net/HttpClient.h"
#include "match/GameFlowNode.h"
#include "match/MatchQuickStart.h"
#include "match/MatchScene.h"
#include "services/DWKServerManager.h"

namespace {

// Without a target frame rate the loop still sleeps, so an idle game does not spin a core.
constexpr int DEFAULT_FRAME_RATE = 60;
// A screenshot of "--until-scene" is taken this many frames after the scene has loaded, once its
// components have started.
constexpr int SCREENSHOT_SETTLE_FRAMES = 10;
// "--open" and "--popup" wait this many frames on the main menu, so its own start-up is done.
constexpr int OPEN_AFTER_MAIN_MENU_FRAMES = 30;
// "--until-scene" gives up after this many frames (two minutes at the default rate) unless
// "--frames" says otherwise; the offline start alone waits ten seconds for a backend.
constexpr long UNTIL_SCENE_FRAME_LIMIT = 7200;
// The player path steps the game as fast as it runs, with the frames of a 60 Hz display, and gives
// up after this many (half an hour of game time).
constexpr float PATH_FRAME_SECONDS = 1.0f / 60.0f;
constexpr long PATH_FRAME_LIMIT = 60L * 60 * 30;

volatile std::sig_atomic_t s_interrupted = 0;

void OnInterrupt(int) { s_interrupted = 1; }

const char* Option(int argc, char** argv, const char* name)
{
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            value = argv[i + 1];
    return value;
}

bool HasFlag(int argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}

// "--frames N" or DWK_FRAMES=N stops after N frames; 0 runs until the game quits or Ctrl-C.
long FrameLimit(int argc, char** argv, long fallback)
{
    const char* text = Option(argc, argv, "--frames");
    if (!text)
        text = std::getenv("DWK_FRAMES");
    if (!text)
        return fallback;
    char* end = nullptr;
    const long frames = std::strtol(text, &end, 10);
    return end != text && frames >= 0 ? frames : fallback;
}

// "--check-content [FOLDER]": loads the built-in content (or FOLDER's) through the game's loaders and
// checks its rules; any warning, error or broken rule fails it.
int CheckContent(engine::Engine& engine)
{
    const ContentCheckResult result = RunContentCheck(engine);
    for (const std::string& problem : result.m_problems)
        std::printf("%s\n", problem.c_str());
    int done = 0;
    for (const LoadStepReport& step : result.m_steps)
    {
        if (step.m_outcome == LoadStepOutcome::Done)
            ++done;
        else
            std::printf("%s: %.*s\n", step.m_outcome == LoadStepOutcome::Failed ? "failed" : "skipped",
                        static_cast<int>(step.m_name.size()), step.m_name.data());
    }
    std::printf("content check: %d resources, %d of %zu load steps done, %zu problems\n", result.m_resourcesAdded, done,
                result.m_steps.size(), result.m_problems.size());
    engine.Shutdown();
    return result.Clean() ? 0 : 1;
}

bool DisplayPresent()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// A window when a player can see one; otherwise nothing is drawn, unless a screenshot needs the
// pixels, which the software surface gives at the window's size.
std::unique_ptr<engine::IFrontEnd> OpenFrontEnd(bool headless, bool drawn)
{
    if (!headless && DisplayPresent())
        if (auto window = engine::SdlFrontEnd::OpenWindow("dwk")) {
            // Heard only where a player sees the game; before the first scene, so the audio
            // manager's first sounds reach it.
            window->OpenAudio(engine::App::ContentPath() / BuiltInResources::FOLDER);
            return window;
        }
    if (drawn) {
        engine::Screen::SetResolution(engine::SdlFrontEnd::DEFAULT_WIDTH, engine::SdlFrontEnd::DEFAULT_HEIGHT, false);
        if (auto software = engine::SdlFrontEnd::OpenSoftware())
            return software;
    }
    return std::make_unique<engine::HeadlessFrontEnd>();
}

/// Prints each start-up step once, as the managers reach it. The app manager lets only errors
/// through the console, so these lines go to stdout of their own.
class StartUpLog
{
public:
    StartUpLog()
    {
        m_listener = engine::SceneManager::SceneLoaded().Add([](engine::Scene scene, engine::LoadSceneMode) {
            Line("scene \"" + scene.Name() + "\" loaded");
            if (scene.Name() == AppScenes::MAIN_MENU)
                Line("the game is running; Ctrl-C stops it");
        });
    }
    ~StartUpLog() { engine::SceneManager::SceneLoaded().Remove(m_listener); }

    static void Line(const std::string& text)
    {
        std::printf("[start-up] %s\n", text.c_str());
        std::fflush(stdout);
    }

    void Poll()
    {
        if (m_dataInitialised || (!engine::SceneManager::GetSceneByName(AppScenes::APP_START).IsLoaded() && !m_managersSeen))
            return;
        m_managersSeen = true;
        SingletonsManager* registry = SingletonsManager::p_instance();
        const auto* backend = registry->GetSingleton<Tarnby::Orvane::OrvaneManager>().Get();
        if (backend && backend->IsReady() && !m_backendReady)
        {
            m_backendReady = true;
            Line("backend client ready");
        }
        const auto* server = registry->GetSingleton<DWKServerManager>().Get();
        if (server && server->Initialized() && !m_serverInitialised)
        {
            m_serverInitialised = true;
            Line(server->LoginAuthenticated() ? "server manager: logged in" : "server manager: offline");
        }
        const auto* data = registry->GetSingleton<DWKDataController>().Get();
        if (data && data->IsLoading() && !m_loadStarted)
        {
            m_loadStarted = true;
            Line("content load started");
        }
        if (data && data->Initialized() && !m_dataInitialised)
        {
            m_dataInitialised = true;
            int done = 0;
            for (const LoadStepReport& step : data->LastLoadReport())
                done += step.m_outcome == LoadStepOutcome::Done ? 1 : 0;
            Line("content loaded: " + std::to_string(done) + " of " + std::to_string(data->LastLoadReport().size()) +
                 " load steps done");
        }
    }

private:
    engine::ListenerId m_listener = 0;
    bool m_managersSeen = false;
    bool m_backendReady = false;
    bool m_serverInitialised = false;
    bool m_loadStarted = false;
    bool m_dataInitialised = false;
};

/// "--play-match SEED": once the start-up reaches the main menu, the player's next campaign match
/// is entered (MatchQuickStart), and the match's random stream starts from SEED when its scene
/// loads.
class PlayMatchStart
{
public:
    explicit PlayMatchStart(unsigned seed) : m_seed(seed)
    {
        m_listener = engine::SceneManager::SceneLoaded().Add([this](engine::Scene scene, engine::LoadSceneMode) {
            if (scene.Name() == AppScenes::MAIN_MENU && !m_entered)
                m_pending = true;
            if (scene.Name() == MatchScene::SCENE_NAME && m_entered && !m_seeded) {
                m_seeded = true;
                engine::Random::InitState(static_cast<int>(m_seed));
            }
        });
    }
    ~PlayMatchStart() { engine::SceneManager::SceneLoaded().Remove(m_listener); }

    /// The match's scene has loaded.
    bool MatchLoaded() const { return m_seeded; }

    /// After a frame: enters the match once the main menu has loaded.
    void Poll()
    {
        if (!m_pending)
            return;
        m_pending = false;
        m_entered = true;
        if (!MatchQuickStart::EnterNextCampaignMatch()) {
            std::fprintf(stderr, "dwk: the match cannot be set up: the game's managers are missing\n");
            return;
        }
        StartUpLog::Line("entering a campaign match with seed " + std::to_string(m_seed));
    }

private:
    unsigned m_seed;
    engine::ListenerId m_listener = 0;
    bool m_pending = false;
    bool m_entered = false;
    bool m_seeded = false;
};

/// Asks for the whole of the next finished frame; the latest copy is kept.
class ScreenshotTaker
{
public:
    void Request()
    {
        if (m_request && !m_request->IsDone())
            return;
        m_request = engine::Screen::ReadPixels(engine::Rect{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()),
                                                            static_cast<float>(engine::Screen::Height())});
    }

    bool Write(const char* path) const
    {
        const std::shared_ptr<engine::Texture2D> image = m_request && m_request->IsDone() ? m_request->Texture() : nullptr;
        if (!image) {
            std::fprintf(stderr, "dwk: no frame was drawn for the screenshot\n");
            return false;
        }
        const std::vector<std::uint8_t> png = engine::ImageConversion::EncodeToPNG(*image);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        out.close();
        if (png.empty() || !out) {
            std::fprintf(stderr, "dwk: the screenshot could not be written to \"%s\"\n", path);
            return false;
        }
        StartUpLog::Line(std::string("screenshot written to \"") + path + "\" (" + std::to_string(image->Width()) + "x" +
                         std::to_string(image->Height()) + ")");
        return true;
    }

private:
    std::shared_ptr<engine::ScreenReadback> m_request;
};

/// "DWK_FRAME_LOG=FILE": one line a frame, "ms-since-main interval-ms work-ms", and a "#" line
/// for each scene as it loads and each change of a match's state (card game, power play); a way
/// to see where frames run long, in the window or headless.
class FrameTimeLog
{
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameTimeLog(Clock::time_point launch) : m_launch(launch)
    {
        const char* path = std::getenv("DWK_FRAME_LOG");
        m_file = path && *path ? std::fopen(path, "w") : nullptr;
        if (!m_file)
            return;
        m_listener = engine::SceneManager::SceneLoaded().Add([this](engine::Scene scene, engine::LoadSceneMode) {
            std::fprintf(m_file, "# %.2f scene \"%s\" loaded\n", Since(m_launch, Clock::now()), scene.Name().c_str());
        });
    }
    ~FrameTimeLog()
    {
        if (!m_file)
            return;
        engine::SceneManager::SceneLoaded().Remove(m_listener);
        std::fclose(m_file);
    }
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

    /// After a frame was presented: `start` is when it began.
    void Frame(Clock::time_point start)
    {
        if (!m_file)
            return;
        const Clock::time_point now = Clock::now();
        const double interval = m_last == Clock::time_point{} ? Since(m_launch, now) : Since(m_last, now);
        std::fprintf(m_file, "%.2f %.2f %.2f\n", Since(m_launch, now), interval, Since(start, now));
        m_last = now;
        const std::vector<GameFlowNode*> flows = engine::Object::FindObjectsOfType<GameFlowNode>();
        const int state = flows.empty() ? -2 : static_cast<int>(flows.front()->GetGameState());
        if (state != m_matchState) {
            m_matchState = state;
            const char* name = state == static_cast<int>(GameFlowNode::EGameState::GameStateCardGame) ? "card game"
                               : state == static_cast<int>(GameFlowNode::EGameState::GameStateMatch) ? "power play"
                                                                                                      : "other";
            if (state != -2)
                std::fprintf(m_file, "# %.2f match state: %s\n", Since(m_launch, now), name);
        }
    }

private:
    static double Since(Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration<double, std::milli>(to - from).count();
    }

    Clock::time_point m_launch;
    Clock::time_point m_last{};
    std::FILE* m_file = nullptr;
    engine::ListenerId m_listener = 0;
    int m_matchState = -2;
};

/// The server manager is still waiting for the backend, or an HTTP exchange is in flight.
bool BackendBusy()
{
    if (engine::net::HttpClient::Shared().ActiveCount() > 0)
        return true;
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server && !server->Initialized();
}

/// The options of a run of the game, read once from the command line.
struct RunOptions
{
    const char* m_untilScene = nullptr;
    const char* m_screenshot = nullptr;
    // "--open NAME" changes to that screen, "--popup NAME" shows that popup, from the main menu as
    // its buttons would, or both: that popup over that screen; a way to look at one screen (with
    // "--until-scene NAME --screenshot FILE").
    const char* m_openScreen = nullptr;
    const char* m_openPopup = nullptr;
    // Frames to wait after "--until-scene" before the picture, so intro animations have played.
    int m_settle = SCREENSHOT_SETTLE_FRAMES;
    // "--play-path" walks a new player's paths by taps; "--play-path NAME" takes one of the other
    // walks; a screen on that path beyond the main menu is reached the same way.
    bool m_walk = false;
    const char* m_walkName = nullptr;
    std::optional<unsigned> m_matchSeed;
    long m_frameLimit = 0;
    const char* m_connection = nullptr;
    bool m_headless = false;
};

/// "--check-content [FOLDER]": whether it was asked for, and the folder if one was named.
std::optional<const char*> ContentCheckFolder(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--check-content") == 0)
            return i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0 ? argv[i + 1] : nullptr;
    return std::nullopt;
}

/// The options, or none when one is refused (said on stderr).
std::optional<RunOptions> ReadOptions(int argc, char** argv)
{
    RunOptions options;
    options.m_untilScene = Option(argc, argv, "--until-scene");
    options.m_screenshot = Option(argc, argv, "--screenshot");
    if (const char* playMatch = Option(argc, argv, "--play-match")) {
        char* end = nullptr;
        const unsigned long seed = std::strtoul(playMatch, &end, 10);
        if (end == playMatch || *end != '\0' || seed > 0x7fffffffUL) {
            std::fprintf(stderr, "dwk: --play-match needs a seed from 0 to 2147483647\n");
            return std::nullopt;
        }
        options.m_matchSeed = static_cast<unsigned>(seed);
    }
    options.m_openScreen = Option(argc, argv, "--open");
    options.m_openPopup = Option(argc, argv, "--popup");
    if (const char* settle = Option(argc, argv, "--settle"))
        options.m_settle = std::max(0, std::atoi(settle));
    options.m_walkName = Option(argc, argv, "--play-path");
    if (options.m_walkName && std::strncmp(options.m_walkName, "--", 2) == 0)
        options.m_walkName = nullptr;
    const auto& walks = PlayerPath::Walks();
    if (options.m_walkName && std::find(walks.begin(), walks.end(), options.m_walkName) == walks.end()) {
        std::fprintf(stderr, "dwk: there is no walk \"%s\"\n", options.m_walkName);
        return std::nullopt;
    }
    const auto& pathScenes = PlayerPath::Scenes();
    options.m_walk = HasFlag(argc, argv, "--play-path") ||
                     (options.m_untilScene &&
                      std::find(pathScenes.begin() + 2, pathScenes.end(), options.m_untilScene) != pathScenes.end());
    options.m_frameLimit =
        FrameLimit(argc, argv, options.m_walk ? PATH_FRAME_LIMIT : options.m_untilScene ? UNTIL_SCENE_FRAME_LIMIT : 0);
    options.m_connection = Option(argc, argv, "--connection");
    options.m_headless = HasFlag(argc, argv, "--headless");
    return options;
}

/// Loads the built-in resources and registers the game's scenes; false when the connection settings
/// cannot be read or an option names what the game does not have (said on stderr).
bool RegisterGame(const RunOptions& options)
{
    AppStartSettings settings;
    // A player's run logs only errors; a developer's run (a walk, a scene or frames to reach, a
    // seeded match) keeps the warnings that its checks look for.
    settings.m_keepWarnings = options.m_walk || options.m_untilScene || options.m_frameLimit > 0 || options.m_matchSeed;
    if (options.m_connection) {
        settings.m_connection = Tarnby::Orvane::ConnectionConfig::LoadFromFile(options.m_connection);
        if (!settings.m_connection) {
            std::fprintf(stderr, "dwk: the connection settings in \"%s\" could not be read\n", options.m_connection);
            return false;
        }
    }
    // The built-in resources are in before anything that reads them (the localisation manager first).
    BuiltInResources::Load();
    AppScenes::Register(std::move(settings));
    for (const char* scene : {options.m_untilScene, options.m_openScreen, options.m_openPopup})
        if (scene && !engine::SceneManager::IsSceneRegistered(scene)) {
            std::fprintf(stderr, "dwk: there is no scene \"%s\"\n", scene);
            return false;
        }
    if (options.m_screenshot && !options.m_untilScene && options.m_frameLimit <= 0) {
        std::fprintf(stderr, "dwk: --screenshot needs --until-scene NAME or --frames N\n");
        return false;
    }
    return true;
}

/// The started game and what its options watch for, frame by frame: the scene to reach, the
/// screen or popup to open, the seeded match, the frames to count and the last picture.
class GameRun
{
public:
    using Clock = std::chrono::steady_clock;

    GameRun(engine::Engine& engine, const RunOptions& options, Clock::time_point launch)
        : m_engine(engine),
          m_options(options),
          m_frontEnd(OpenFrontEnd(options.m_headless, options.m_screenshot != nullptr)),
          m_frameLog(launch),
          m_popup(options.m_openPopup)
    {
        // Walked headless, the screen is the window's, so the taps land where a player's would.
        if (m_options.m_walk && !m_frontEnd->HasWindow())
            engine::Screen::SetResolution(engine::SdlFrontEnd::DEFAULT_WIDTH, engine::SdlFrontEnd::DEFAULT_HEIGHT, false);
        StartUpLog::Line(m_frontEnd->HasWindow() ? "playing in a window; Escape is back" : "running headless");
        if (m_options.m_matchSeed)
            m_matchStart = std::make_unique<PlayMatchStart>(*m_options.m_matchSeed);
        StartUpLog::Line(m_options.m_connection
                             ? std::string("backend settings from \"") + m_options.m_connection + "\""
                             : std::string("no backend settings: the game runs offline"));
        std::signal(SIGINT, OnInterrupt);
        std::signal(SIGTERM, OnInterrupt);
        engine::SceneManager::LoadScene(AppScenes::START_SCENE);
        m_last = Clock::now();
    }

    /// Runs the next frame unless the game has quit; false once the run is over: the scene reached
    /// and settled, Ctrl-C, the frames counted, or the match not reached in time.
    bool Frame()
    {
        if (engine::App::IsQuitRequested())
            return false;
        m_frameStart = Clock::now();
        // With "--play-match", "--frames" counts the match's frames, from the load of its scene.
        const bool counting = !m_matchStart || m_matchStart->MatchLoaded();
        // Waiting for a scene, every frame may be the one to keep; counting, only the last.
        if (m_options.m_screenshot && (m_options.m_untilScene || (counting && m_counted + 1 == m_options.m_frameLimit)))
            m_shot.Request();
        m_frontEnd->PollEvents();
        m_engine.Step(m_options.m_walk ? PATH_FRAME_SECONDS : std::chrono::duration<float>(m_frameStart - m_last).count());
        m_frontEnd->Present();
        m_frameLog.Frame(m_frameStart);
        m_last = m_frameStart;
        ++m_frames;
        m_counted += counting ? 1 : 0;
        m_log.Poll();
        if (m_matchStart)
            m_matchStart->Poll();
        OpenAskedScreen();
        WatchUntilScene();
        // The picture is taken once the screen has started and drawn its first frames.
        if (m_reached && m_settleFrames-- <= 0)
            return false;
        if (s_interrupted) {
            StartUpLog::Line("interrupted: shutting down");
            return false;
        }
        if (m_options.m_frameLimit > 0 && m_counted >= m_options.m_frameLimit)
            return false;
        if (m_matchStart && !m_matchStart->MatchLoaded() && m_frames >= UNTIL_SCENE_FRAME_LIMIT) {
            m_matchMissed = true;
            return false;
        }
        return true;
    }

    /// Sleeps out the rest of the frame at the target frame rate, so an idle game does not spin a
    /// core; the start-up's load frames are not held back.
    void KeepToFrameRate()
    {
        if (!m_startUpPacing.KeepsToFrameRate())
            return;
        const int rate = engine::App::TargetFrameRate() > 0 ? engine::App::TargetFrameRate() : DEFAULT_FRAME_RATE;
        std::this_thread::sleep_until(m_frameStart + std::chrono::microseconds(1'000'000 / rate));
    }

    /// Sleeps out the rest of a walk's frame, so that frame lasts its real length.
    void KeepToWalkClock() const
    {
        std::this_thread::sleep_until(
            m_frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(PATH_FRAME_SECONDS)));
    }

    /// Shuts the game down, writes the screenshot and gives the exit code; `path` is the walk, if any.
    int Finish(const PlayerPath* path)
    {
        if (m_matchMissed) {
            std::fprintf(stderr, "dwk: the match was not reached within %ld frames\n", m_frames);
            m_frontEnd.reset();
            m_engine.Shutdown();
            return 1;
        }
        const PlayerPath::Outcome walked = path ? path->Result() : PlayerPath::Outcome::Passed;
        const std::string walkFailure = path ? path->Failure() : std::string();
        // The front end goes first: its renderer draws for the engine's objects.
        m_frontEnd.reset();
        m_engine.Shutdown();
        // The last frame is written whatever the walk did: it shows where a walk stood.
        const bool written = !m_options.m_screenshot || m_shot.Write(m_options.m_screenshot);
        const bool reachedScene = m_options.m_untilScene && m_reached;
        if (walked != PlayerPath::Outcome::Passed && !reachedScene) {
            std::fprintf(stderr, "dwk: the player path %s\n",
                         walked == PlayerPath::Outcome::Failed ? ("failed: " + walkFailure).c_str() : "did not end");
            return 1;
        }
        if (m_options.m_untilScene && !m_reached) {
            std::fprintf(stderr, "dwk: the scene \"%s\" was not reached within %ld frames\n", m_options.m_untilScene,
                         m_frames);
            return 1;
        }
        return written ? 0 : 1;
    }

private:
    // "--open" and "--popup", once the main menu has done its own start-up.
    void OpenAskedScreen()
    {
        const char* screen = m_options.m_openScreen;
        if ((screen || m_popup) && m_mainMenuFrames < OPEN_AFTER_MAIN_MENU_FRAMES &&
            engine::SceneManager::GetSceneByName(AppScenes::MAIN_MENU).IsLoaded() &&
            ++m_mainMenuFrames == OPEN_AFTER_MAIN_MENU_FRAMES)
        {
            if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            {
                if (screen)
                    transitions->ChangeToScreen(screen, false, false);
                if (m_popup && !screen)
                    transitions->ShowPopup(m_popup);
            }
        }
        // A popup over an opened screen waits for that screen: some popups are refused over the main menu.
        if (screen && m_popup && m_mainMenuFrames >= OPEN_AFTER_MAIN_MENU_FRAMES)
            if (UITransitionManager* transitions = FindSingleton<UITransitionManager>();
                transitions && transitions->CurrentScreenName() == screen && !transitions->LoadInProgress)
            {
                transitions->ShowPopup(m_popup);
                m_popup = nullptr;
            }
    }

    void WatchUntilScene()
    {
        const char* scene = m_options.m_untilScene;
        if (!scene || m_reached || !engine::SceneManager::GetSceneByName(scene).IsLoaded())
            return;
        m_reached = true;
        StartUpLog::Line("reached \"" + std::string(scene) + "\" after " + std::to_string(m_frames) + " frames");
        m_settleFrames = m_options.m_screenshot ? m_options.m_settle : 0;
    }

    engine::Engine& m_engine;
    const RunOptions m_options;
    std::unique_ptr<engine::IFrontEnd> m_frontEnd;
    ScreenshotTaker m_shot;
    StartUpLog m_log;
    FrameTimeLog m_frameLog;
    std::unique_ptr<PlayMatchStart> m_matchStart;
    const char* m_popup;
    Clock::time_point m_frameStart{};
    Clock::time_point m_last{};
    long m_frames = 0;
    long m_counted = 0;
    bool m_reached = false;
    int m_settleFrames = 0;
    int m_mainMenuFrames = -1;
    StartUpPacing m_startUpPacing;
    bool m_matchMissed = false;
};

// The game as a player runs it, or as a developer looks at it: to a scene ("--until-scene"), a
// screen or popup opened ("--open", "--popup"), a seeded match ("--play-match"), a number of frames.
int PlayGame(GameRun& run)
{
    while (run.Frame())
        run.KeepToFrameRate();
    return run.Finish(nullptr);
}

// "--play-path": the walk steps its frames faster than the clock. While the backend is being
// waited for or has an exchange in flight, the walk keeps to the clock, so that the waits and
// time-outs counted in frames last their real length against a real server.
int WalkPlayerPath(GameRun& run, const RunOptions& options)
{
    PlayerPath& path =
        PlayerPath::Start(options.m_untilScene ? options.m_untilScene : "", options.m_walkName ? options.m_walkName : "");
    while (run.Frame()) {
        // Walking to a scene, the run ends when it is reached (or the walk fails); otherwise with the walk.
        if (path.Result() != PlayerPath::Outcome::Walking && !options.m_untilScene)
            break;
        if (path.Result() == PlayerPath::Outcome::Failed)
            break;
        if (options.m_connection && BackendBusy())
            run.KeepToWalkClock();
    }
    return run.Finish(&path);
}

}  // namespace

int main(int argc, char** argv)
{
    const GameRun::Clock::time_point launch = GameRun::Clock::now();
    engine::App::SetContentPath(DWK_CONTENT_DIR);
    engine::Engine engine;
    if (const std::optional<const char*> folder = ContentCheckFolder(argc, argv)) {
        // "--check-content FOLDER" checks another content folder of the same layout.
        if (*folder)
            engine::App::SetContentPath(*folder);
        return CheckContent(engine);
    }
    const std::optional<RunOptions> options = ReadOptions(argc, argv);
    if (!options || !RegisterGame(*options)) {
        engine.Shutdown();
        return 2;
    }
    GameRun run(engine, *options, launch);
    return options->m_walk ? WalkPlayerPath(run, *options) : PlayGame(run);
}
