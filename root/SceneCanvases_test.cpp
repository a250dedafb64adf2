/*
 * Opens the game's scenes over a running main menu and measures what they draw: canvases,
 * raycasters, text that fits, buttons large enough to tap. Free functions turn transforms into
 * screen boxes, and LayoutProblems checks the rules on them, returning text lines instead of
 * failing, so a test can gather the problems of many scenes into one report. The fixture resets
 * process-wide state around a fresh engine, StartInPortrait reaches the main menu at the design
 * size, and OpenOver adds a scene on top. Tests that walk through several scenes unload each
 * before opening the next, since a leftover could take its taps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "app/account/GenericErrorPopup.h"
#include "app/content/BuiltInResources.h"
#include "app/content/DWKAssetBundleManager.h"
#include "app/content/DWKDataController.h"
#include "app/cards/UILargeCard.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/gallery/Gallery.h"
#include "devtools/PlayerPath.h"
#include "gamedata/StoryManager.h"
#include "menus/NUFPathIndex.h"
#include "economy/sales/FlashSale.h"
#include "multiplayer/DailyBoostManager.h"
#include "model/DailyBoostData.h"
#include "gamedata/cards/CardCollection.h"
#include "root/AppScenes.h"
#include "backend/CoreObjectManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/detail/World.h"
#include "engine/net/Ping.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UITestDriver.h"
#include "menus/achievements/AchievementsScreen.h"
#include "rules/achievements/AchievementsManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/ScreenLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"
#include "gamedata/tables/DataTableSource.h"
#include "platform/device/ConfigManager.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/TempDeviceStorage.h"
#include "services/AccountLinks.h"
#include "services/DWKServerManager.h"
#include "services/DWKServerService.h"
#include "services/ErrorContext.h"
#include "store/KeyValueStorage.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

namespace fs = std::filesystem;

// Scenes that draw no screen-space UI of their own.
const std::set<std::string, std::less<>> NOT_UI_SCENES = {
    "AppStart",                 // the persistent managers
    "StartScreen",              // opens "AppStart" and goes
    "MatchPrototype",           // the match draws in world space
    "simulationMenu", "MatchSimulation",
};

// UI scenes this check leaves out, with why.
const std::map<std::string, std::string, std::less<>> SKIPPED = {
};

// A rectangle on the screen, in pixels.
struct ScreenBox
{
    // Screen y grows upwards, so the top is the larger value. A box left at its defaults is empty
    // and fails the tap size check.
    float m_left = 0.0f, m_bottom = 0.0f, m_right = 0.0f, m_top = 0.0f;
    float Width() const { return m_right - m_left; }
    float Height() const { return m_top - m_bottom; }
    // Both axes must share more than a pixel. Spans 0..100 and 98..200 share 2 and count if the
    // heights meet too; 0..100 and 99..200 share exactly 1 and don't. Separate boxes give a
    // negative span.
    bool Overlaps(const ScreenBox& other) const
    {
        // A pixel of touching is not an overlap.
        return std::min(m_right, other.m_right) - std::max(m_left, other.m_left) > 1.0f &&
               std::min(m_top, other.m_top) - std::max(m_bottom, other.m_bottom) > 1.0f;
    }
    // One pixel of slack on each side for rounding: on a 400 wide screen a right edge of 401 still
    // passes, 401.5 does not.
    bool Inside(float width, float height) const
    {
        return m_left >= -1.0f && m_bottom >= -1.0f && m_right <= width + 1.0f && m_top <= height + 1.0f;
    }
};

// Takes corner 0 as bottom left and corner 2 as top right, which holds for a rectangle that is not
// rotated or mirrored.
ScreenBox BoxOf(const engine::ui::RectTransform& rect)
{
    const auto corners = rect.GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// Climbs to the root and puts each name in front, so Label becomes Ok/Label and then
// Popup/Ok/Label. Tests look texts up by this path and drop problems by a part of it, so its form
// matters. A null transform gives an empty path.
std::string PathOf(const engine::Transform* transform)
{
    std::string path;
    for (; transform; transform = transform->Parent())
        path = transform->GetSceneObject()->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Nearly transparent counts as not shown: an alpha of 0.01 or less hides the graphic from the
// layout rules. It may still take taps, which is why the tap target search does not use this test.
bool Shown(const engine::ui::Graphic& graphic)
{
    return graphic.IsActiveAndEnabled() && graphic.GetColor().a > 0.01f;
}

// Starts at the transform itself, so an object that carries the mask counts as masked. What a mask
// clips may reach past the screen or over other texts, as a scrolled list does, so those rules
// skip it.
bool UnderMask(const engine::Transform* transform)
{
    for (; transform; transform = transform->Parent())
        if (transform->GetSceneObject()->GetComponent<engine::ui::Mask>() ||
            transform->GetSceneObject()->GetComponent<engine::ui::RectMask2D>())
            return true;
    return false;
}

// Where the text's lines are drawn inside its rectangle, on the screen.
ScreenBox DrawnBox(const engine::ui::Text& text, const engine::ui::TextLayout& layout)
{
    const auto* rect = static_cast<const engine::ui::RectTransform*>(text.GetTransform());
    const ScreenBox box = BoxOf(*rect);
    const engine::Rect local = rect->GetRect();
    // From the rectangle's own units to screen pixels, taken from the width alone; an empty width
    // falls back to 1 to keep the division defined.
    const float scale = local.width > 0.0f ? box.Width() / local.width : 1.0f;
    // The alignment counts from upper left to lower right in rows of three. Value 5 gives column 1
    // and row 0.5: the text touches the right edge and sits halfway down. With a box 200 wide and
    // a text 80 wide, the left edge moves 120 to the right.
    const int anchor = static_cast<int>(text.Alignment());
    const float column = static_cast<float>(anchor % 3) * 0.5f;
    const float row = static_cast<float>(anchor / 3) * 0.5f;
    const float width = layout.m_width * scale, height = layout.m_height * scale;
    const float left = box.m_left + (box.Width() - width) * column;
    const float top = box.m_top - (box.Height() - height) * row;
    return {left, top - height, left + width, top};
}

/// What breaks the layout rules in one loaded scene, one line each: every shown text fits its box
/// without breaking a word, no two shown texts overlap, every button has a tap target of its own on
/// the screen at least ScreenLayout::MIN_TAP square, and nothing shown lies off the screen.
std::vector<std::string> LayoutProblems(const std::string& screen, const std::vector<engine::SceneObject*>& roots)
{
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    std::vector<std::string> problems;
    const auto problem = [&](const engine::Transform* where, const std::string& rule) {
        problems.push_back(screen + ": " + PathOf(where) + ": " + rule);
    };
    // Texts kept for the overlap check at the end; masked and empty ones don't enter.
    std::vector<std::pair<const engine::ui::Text*, ScreenBox>> drawn;
    for (engine::SceneObject* root : roots) {
        for (engine::ui::Graphic* graphic : root->GetComponentsInChildren<engine::ui::Graphic>()) {
            const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(graphic->GetTransform());
            if (!rect || !Shown(*graphic))
                continue;
            const ScreenBox box = BoxOf(*rect);
            const bool masked = UnderMask(rect);
            // A zero-sized rectangle is let through, since it covers no part of the screen.
            if (!masked && box.Width() > 0.0f && box.Height() > 0.0f && !box.Inside(width, height))
                problem(rect, "lies outside the screen");
            const auto* text = dynamic_cast<const engine::ui::Text*>(graphic);
            if (!text || text->GetText().empty())
                continue;
            const engine::ui::TextLayout layout = text->GetLayout();
            const engine::Rect local = rect->GetRect();
            // Compared in the rectangle's own units, where the text was laid out, so a scaled
            // parent changes nothing; half a unit is allowed for rounding.
            if (layout.m_height > local.height + 0.5f || layout.m_width > local.width + 0.5f) {
                std::ostringstream out;
                out << "its text \"" << text->GetText() << "\" needs " << layout.m_width << " x " << layout.m_height
                    << " in a box of " << local.width << " x " << local.height;
                problem(rect, out.str());
            }
            engine::ui::TextSettings settings = text->Settings();
            // Words are measured at the font size the text ended up with, which can differ from
            // the one in its settings.
            settings.m_fontSize = text->ResolvedFontSize();
            std::istringstream words(text->GetText());
            // Each word between blanks must fit the box on one line. Words holding '<' are
            // skipped, as they may carry markup that is not drawn, and the first word too wide
            // ends the loop, so a text adds one such line at most.
            for (std::string word; words >> word;)
                if (word.find('<') == std::string::npos &&
                    engine::ui::TextGenerator::PreferredWidth(word, settings) > local.width + 0.5f) {
                    problem(rect, "breaks the word \"" + word + "\"");
                    break;
                }
            if (!masked)
                drawn.emplace_back(text, DrawnBox(*text, layout));
        }
        for (engine::ui::Selectable* control : root->GetComponentsInChildren<engine::ui::Selectable>()) {
            if (!control->IsActiveAndEnabled() || !control->IsInteractable())
                continue;
            // The first active graphic of the control that takes raycasts stands for its tap
            // target. It need not be visible.
            const engine::ui::Graphic* target = nullptr;
            for (engine::ui::Graphic* graphic : control->GetSceneObject()->GetComponentsInChildren<engine::ui::Graphic>())
                if (graphic->IsActiveAndEnabled() && graphic->RaycastTarget()) {
                    target = graphic;
                    break;
                }
            if (!target) {
                problem(control->GetTransform(), "is a button without a tap target");
                continue;
            }
            const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(target->GetTransform());
            // A target without a RectTransform gets an empty box and is reported as 0 x 0, so the
            // off-screen branch below has a rect to work with.
            const ScreenBox box = rect ? BoxOf(*rect) : ScreenBox{};
            // MIN_TAP is held against screen pixels, so at the design size a scaled-down button
            // must still be large enough as drawn.
            if (box.Width() < ScreenLayout::MIN_TAP - 0.5f || box.Height() < ScreenLayout::MIN_TAP - 0.5f) {
                std::ostringstream out;
                out << "is a button whose tap target is " << box.Width() << " x " << box.Height();
                problem(control->GetTransform(), out.str());
            } else if (!UnderMask(rect) && !box.Inside(width, height)) {
                problem(control->GetTransform(), "is a button whose tap target is off the screen");
            }
        }
    }
    // A button shows what it does: a text or a picture drawn on it, beside its face, or at least a
    // label of its own that its screen fills. The dim behind a popup's panel only takes the taps
    // that miss the panel; a button that draws no face is no blank box.
    std::vector<ScreenBox> marks;
    // Collected over every root before any button is judged, because a label may be a sibling of
    // the button or lie in another root. Graphics that carry a Selectable are left out, or a
    // button's plain face would count as its own mark.
    for (engine::SceneObject* root : roots)
        for (engine::ui::Graphic* graphic : root->GetComponentsInChildren<engine::ui::Graphic>()) {
            const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(graphic->GetTransform());
            if (!rect || !Shown(*graphic) || graphic->GetComponent<engine::ui::Selectable>())
                continue;
            const auto* text = dynamic_cast<const engine::ui::Text*>(graphic);
            const auto* image = dynamic_cast<const engine::ui::Image*>(graphic);
            const auto* raw = dynamic_cast<const engine::ui::RawImage*>(graphic);
            if ((text && !text->GetText().empty()) || (image && image->GetSprite()) || (raw && raw->GetTexture()))
                marks.push_back(BoxOf(*rect));
        }
    for (engine::SceneObject* root : roots)
        for (engine::ui::Selectable* control : root->GetComponentsInChildren<engine::ui::Selectable>()) {
            const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(control->GetTransform());
            const engine::ui::Graphic* face = control->TargetGraphic();
            // Passed over: controls that can't be pressed, the dim, those with no visible face,
            // and those with a text below them, even an empty one.
            if (!rect || !control->IsActiveAndEnabled() || !control->IsInteractable() ||
                control->GetSceneObject()->Name() == "LayoutDim" || !face || !Shown(*face) ||
                !control->GetSceneObject()->GetComponentsInChildren<engine::ui::Text>().empty())
                continue;
            const ScreenBox box = BoxOf(*rect);
            const bool marked = std::any_of(marks.begin(), marks.end(), [&box](const ScreenBox& mark) {
                // A mark counts by its centre: on a button from 0 to 100, one from 60 to 120
                // centres on 90 and counts, one from 80 to 140 centres on 110 and doesn't.
                const float x = (mark.m_left + mark.m_right) * 0.5f, y = (mark.m_bottom + mark.m_top) * 0.5f;
                return x > box.m_left && x < box.m_right && y > box.m_bottom && y < box.m_top;
            });
            if (!marked)
                problem(rect, "is a blank button: nothing on it says what it does");
        }
    // Each pair is looked at once, across roots too, and reported under the text met first.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            if (drawn[i].second.Overlaps(drawn[j].second))
                problem(drawn[i].first->GetTransform(), "its text overlaps " + PathOf(drawn[j].first->GetTransform()));
    return problems;
}

/// The offline start-up to the main menu, so every manager a screen asks for is there; then each
/// registered scene is loaded beside it and its graphics are looked at.
class SceneCanvasesTest : public ::testing::Test
{
protected:
    // The content path is set before the engine exists, and the services, bundles and config are
    // cleared of what an earlier test in the same process left. Built-in resources load last, once
    // the engine is made.
    SceneCanvasesTest()
    {
        engine::App::SetContentPath(fs::path(DWK_SOURCE_DIR) / "content");
        DWKAssetBundleManager::ResetForNewRun();
        DWKServerService::ResetService();
        engine::net::Ping::SetStandInVerdict(std::nullopt);
        ConfigManager::Instance()->Clear();
        m_engine = std::make_unique<engine::Engine>();
        BuiltInResources::Load();
    }

    ~SceneCanvasesTest() override
    {
        // The engine goes first, so its objects are destroyed while storage, services and config
        // are still there to be used. The storage and device scopes are members and end after this
        // body.
        m_engine.reset();
        Tarnby::Core::Storage::KeyValueStorage::Dispose();
        DWKAssetBundleManager::ResetForNewRun();
        DataTableSource::SetCoreDataBundle(nullptr);
        Tarnby::Orvane::CoreObjectManager::SetServiceManager(nullptr);
        ConfigManager::Instance()->Clear();
        DWKServerService::ResetService();
        engine::App::SetContentPath({});
        engine::Console::SetFilter(engine::LogSeverity::Info);
        engine::Input::SetMultiTouchEnabled(m_multiTouch);
    }

    bool StepUntil(const std::function<bool()>& done, float seconds)
    {
        // Two limits: 20000 frames, and 30 seconds of real time whatever the step length. The
        // millisecond of sleep lets real time pass between frames for work that does not run on
        // the game clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int frame = 0; frame < 20000 && !done() && std::chrono::steady_clock::now() < deadline; ++frame)
        {
            m_engine->Step(seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked again, so a condition met on the last allowed frame still counts.
        return done();
    }

    static bool Loaded(std::string_view scene) { return engine::SceneManager::GetSceneByName(scene).IsLoaded(); }

    /// The offline start-up at the design size, up to the main menu.
    bool StartInPortrait()
    {
        // Set before the start scene loads, so the screens are laid out at the design size from
        // the first frame.
        engine::Screen::SetResolution(static_cast<int>(ScreenLayout::DESIGN_WIDTH),
                                      static_cast<int>(ScreenLayout::DESIGN_HEIGHT), false);
        // The layouts' own warnings are problems too.
        AppStartSettings settings;
        // EveryUISceneIsLaidOutToFitThePortraitScreen reads these warnings back from the captured
        // console.
        settings.m_keepWarnings = true;
        AppScenes::Register(std::move(settings));
        engine::SceneManager::LoadScene(AppScenes::START_SCENE);
        return StepUntil([] { return Loaded(AppScenes::MAIN_MENU); }, 0.02f);
    }

    /// The scene opened over what is up, after a few frames.
    engine::Scene OpenOver(const std::string& name)
    {
        engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
        // Five steps, 0.1 seconds of game time, let the scene start and lay itself out. A scene
        // that closes itself meanwhile comes back unloaded, so callers check IsLoaded.
        for (int frame = 0; frame < 5; ++frame)
            m_engine->Step(0.02f);
        return engine::SceneManager::GetSceneByName(name);
    }

    static bool UnderCanvas(const engine::Transform* transform)
    {
        for (; transform; transform = transform->Parent())
            if (transform->GetSceneObject()->GetComponent<engine::ui::Canvas>())
                return true;
        return false;
    }

    /// Under a canvas whose presses a raycaster finds.
    static bool UnderRaycaster(const engine::Transform* transform)
    {
        for (; transform; transform = transform->Parent())
            if (transform->GetSceneObject()->GetComponent<engine::ui::GraphicRaycaster>())
                return true;
        return false;
    }

    // Read while the members are built, before the game can change it, and put back by the
    // destructor.
    bool m_multiTouch = engine::Input::MultiTouchEnabled();
    engine::testing::ConsoleCapture m_console;
    platform::testing::TempDeviceStorage m_storage;
    platform::testing::DesktopDeviceScope m_device;
    std::unique_ptr<engine::Engine> m_engine;
};

TEST_F(SceneCanvasesTest, EveryUISceneDrawsUnderAScreenCanvas)
{
    AppScenes::Register({});
    engine::SceneManager::LoadScene(AppScenes::START_SCENE);
    ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::MAIN_MENU); }, 0.02f));

    std::vector<std::string> names;
    // Names are copied out first, so no iterator into the world's map is held while the loop below
    // loads and unloads scenes.
    for (const auto& [name, builder] : engine::detail::World::Current()->m_sceneBuilders)
        names.push_back(name);
    // Guards against a pass with little or nothing registered.
    ASSERT_GT(names.size(), 50u);

    for (const std::string& name : names)
    {
        // The main menu is up already.
        if (NOT_UI_SCENES.count(name) || SKIPPED.count(name) || name == AppScenes::MAIN_MENU)
            continue;
        SCOPED_TRACE(name);
        engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
        // One step, fewer than OpenOver gives: nothing is measured here, only parents are looked
        // up.
        m_engine->Step(0.02f);
        engine::Scene scene = engine::SceneManager::GetSceneByName(name);
        // A scene that closes itself at once can't be looked at: it belongs in SKIPPED.
        ASSERT_TRUE(scene.IsLoaded()) << name << " went away before it could be looked at";
        std::vector<std::string> bare;
        for (engine::SceneObject* root : scene.GetRootSceneObjects())
            for (engine::ui::Graphic* graphic : root->GetComponentsInChildren<engine::ui::Graphic>(true))
                if (!UnderCanvas(graphic->GetTransform()))
                    bare.push_back(graphic->Name());
        // A button needs a canvas's raycaster to be pressed, drawn or not.
        for (engine::SceneObject* root : scene.GetRootSceneObjects())
            for (engine::ui::Selectable* control : root->GetComponentsInChildren<engine::ui::Selectable>(true))
                if (!UnderRaycaster(control->GetTransform()))
                    bare.push_back(control->Name());
        EXPECT_TRUE(bare.empty()) << name << ": " << bare.size() << " graphics without a canvas or controls without a raycaster, first "
                                  << (bare.empty() ? "" : bare.front());
        // Gone before the next scene loads, with a step for the unload to take effect.
        engine::SceneManager::UnloadScene(scene);
        m_engine->Step(0.02f);
    }
}

// Scenes laid out by a layout of their own.
const std::map<std::string, std::string, std::less<>> OWN_LAYOUTS = {
    {"ConfirmMatchMenu", "ConfirmMatchMenu/layout"},
};

TEST_F(SceneCanvasesTest, EveryUISceneIsLaidOutToFitThePortraitScreen)
{
    ASSERT_TRUE(StartInPortrait());
    for (int frame = 0; frame < 5; ++frame)
        m_engine->Step(0.02f);

    // The HUD's trays as the main menu shows them, then the main menu and every other screen.
    engine::SceneObject* hud = engine::SceneObject::Find("HUD");
    ASSERT_NE(hud, nullptr);
    std::vector<std::string> problems = LayoutProblems("HUD", {hud});
    const auto mainMenu = LayoutProblems(std::string(AppScenes::MAIN_MENU),
                                         engine::SceneManager::GetSceneByName(AppScenes::MAIN_MENU).GetRootSceneObjects());
    problems.insert(problems.end(), mainMenu.begin(), mainMenu.end());
    for (const std::string& name : engine::SceneManager::RegisteredScenes())
    {
        if (NOT_UI_SCENES.count(name) || SKIPPED.count(name) || name == AppScenes::MAIN_MENU)
            continue;
        const auto own = OWN_LAYOUTS.find(name);
        // A scene with its own layout is looked up under that asset, the others under the name
        // ScreenLayout derives. A missing layout is noted and the scene is still opened and
        // measured.
        if (!engine::Resources::Load<engine::TextAsset>(own != OWN_LAYOUTS.end() ? own->second : ScreenLayout::AssetName(name)))
            problems.push_back(name + ": has no layout \"" + ScreenLayout::AssetName(name) + "\"");
        engine::Scene scene = OpenOver(name);
        // A scene that closed itself has nothing left to measure, so it is passed over here,
        // unlike in the canvas test, which fails on it.
        if (!scene.IsLoaded())
            continue;
        const std::vector<std::string> found = LayoutProblems(name, scene.GetRootSceneObjects());
        problems.insert(problems.end(), found.begin(), found.end());
        engine::SceneManager::UnloadScene(scene);
        m_engine->Step(0.02f);
    }
    // A layout naming a part that its scene does not build, or a plain object as a UI one.
    for (const auto& line : m_console.Lines())
        if (line.m_severity == engine::LogSeverity::Warning && line.m_message.starts_with("Layout \""))
            problems.push_back(line.m_message);
    // One report with a line per problem, so a single run shows what is wrong in the whole set of
    // screens.
    std::string report;
    for (const std::string& line : problems)
        report += line + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " layout problems:\n" << report;
}

// The achievements list with progress on every row, scrolled by a finger to its last rows: each
// row's bar moves with its texts and the screen keeps to the layout rules.
TEST_F(SceneCanvasesTest, TheAchievementsListScrollsItsRowsWholeWithinTheLayoutRules)
{
    ASSERT_TRUE(StartInPortrait());
    AchievementsManager* achievements = AchievementsManager::Find();
    ASSERT_NE(achievements, nullptr);
    engine::Scene scene = OpenOver(AchievementsPopulator::SCENE_NAME);
    ASSERT_TRUE(scene.IsLoaded());
    auto* screen = engine::Object::FindObjectOfType<AchievementsPopulator>();
    ASSERT_NE(screen, nullptr);
    // Progress of 1 on each row, so the bars have something to show; Refresh then brings the rows
    // up to date.
    for (const auto& row : screen->m_achievements)
        if (row)
            achievements->SetAchievementValue(row->Id(), 1);
    screen->Refresh();
    for (int frame = 0; frame < 30; ++frame)
        m_engine->Step(0.02f);
    // Distance from the bottom of the heading to the top of the bar. It stays the same while both
    // move with the row, and changes if one is left behind.
    const auto gap = [&](const AchievementTemplete& row) {
        return BoxOf(*static_cast<const engine::ui::RectTransform*>(row.m_headingText->GetTransform())).m_bottom -
               BoxOf(*static_cast<const engine::ui::RectTransform*>(row.m_progressBar->GetTransform())).m_top;
    };
    const float before = gap(*screen->m_achievements.back());
    const float lastTop =
        BoxOf(*static_cast<const engine::ui::RectTransform*>(screen->m_achievements.back()->GetTransform())).m_top;

    engine::ui::UITestDriver finger(*m_engine, 0.02f);
    // Four drags of 500 pixels upwards, up to 2000 pixels of travel. The list may stop at its end
    // before that, so the check below asks for a rise of more than 500, well under the travel.
    for (int swipe = 0; swipe < 4; ++swipe)
        ASSERT_TRUE(finger.Drag({270.0f, 250.0f}, {270.0f, 750.0f}, 20));
    // 1.2 seconds for the list to come to rest; a row still moving would blur the comparison.
    for (int frame = 0; frame < 60; ++frame)
        m_engine->Step(0.02f);
    const float lastTopNow =
        BoxOf(*static_cast<const engine::ui::RectTransform*>(screen->m_achievements.back()->GetTransform())).m_top;
    EXPECT_GT(lastTopNow, lastTop + 500.0f) << "the last rows come into view";
    EXPECT_NEAR(gap(*screen->m_achievements.back()), before, 0.5f) << "the bar stays under its row's texts";
    std::string report;
    for (const std::string& line : LayoutProblems(AchievementsPopulator::SCENE_NAME, scene.GetRootSceneObjects()))
        report += line + "\n";
    EXPECT_EQ(report, "");
}

TEST_F(SceneCanvasesTest, TheErrorPopupFitsItsLongestNotices)
{
    ASSERT_TRUE(StartInPortrait());
    // The buttons need callbacks, but only the size of the notice matters here.
    const auto none = [] {};
    const std::vector<std::pair<std::string, ErrorContext>> notices = {
        {"unreadable social account",
         ErrorContext::CreateCustomError(std::string(DWKServerManager::ACCOUNT_UNREADABLE_SOCIAL),
                                         std::string(DWKServerManager::ACCOUNT_UNREADABLE_TITLE),
                                         std::string(DWKServerManager::ACCOUNT_START_NEW), none,
                                         std::string(DWKServerManager::ACCOUNT_SIGN_IN_AGAIN), none, false)},
        {"no connection", ErrorContext::CreateOfflineContext(none, true, none)},
    };
    for (const auto& [what, context] : notices)
    {
        SCOPED_TRACE(what);
        auto* dialog = FindSingleton<IErrorContextDialog>();
        ASSERT_NE(dialog, nullptr);
        dialog->ShowErrorContext(context);
        // The popup is a scene of its own and may arrive some frames after the request.
        ASSERT_TRUE(StepUntil([] { return Loaded(IErrorContextDialog::GENERIC_ERROR_POPUP); }, 0.02f));
        for (int frame = 0; frame < 5; ++frame)
            m_engine->Step(0.02f);
        engine::Scene scene = engine::SceneManager::GetSceneByName(IErrorContextDialog::GENERIC_ERROR_POPUP);
        const std::vector<std::string> problems = LayoutProblems(std::string(IErrorContextDialog::GENERIC_ERROR_POPUP),
                                                                 scene.GetRootSceneObjects());
        std::string report;
        for (const std::string& line : problems)
            report += line + "\n";
        EXPECT_TRUE(problems.empty()) << report;
        // Answered, so the dialog takes the next notice.
        auto* popup = engine::Object::FindObjectOfType<GenericErrorPopup>();
        ASSERT_NE(popup, nullptr);
        // Presses the first button and waits for the scene to go, otherwise the next wait for
        // Loaded would be met by this notice's popup.
        popup->Button01OnClick();
        ASSERT_TRUE(StepUntil([] { return !Loaded(IErrorContextDialog::GENERIC_ERROR_POPUP); }, 0.02f));
    }
}

// The dim a popup's layout puts behind its panel, none for a screen.
std::string DimPath(const std::string& scene)
{
    // A missing or unreadable layout gives an empty path, the same as a screen without a dim, so
    // the caller passes such a scene over.
    const auto text = engine::Resources::Load<engine::TextAsset>(ScreenLayout::AssetName(scene));
    std::string error;
    const auto layout = text ? ScreenLayout::FromText(text->Text(), error) : std::nullopt;
    if (layout)
        for (const ScreenLayout::Node& node : layout->m_nodes)
            if (node.m_path.ends_with("/LayoutDim"))
                return node.m_path;
    return {};
}

// Edges don't count as inside, so a point on a panel's border is treated as clear of it.
bool Contains(const ScreenBox& box, engine::Vector2 point)
{
    return point.x > box.m_left && point.x < box.m_right && point.y > box.m_bottom && point.y < box.m_top;
}

TEST_F(SceneCanvasesTest, APopupsDimTakesTheTapsThatMissItsPanel)
{
    ASSERT_TRUE(StartInPortrait());
    for (int frame = 0; frame < 5; ++frame)
        m_engine->Step(0.02f);

    // The main menu's and the HUD's buttons are what a tap through a dim would press.
    std::vector<engine::SceneObject*> behindRoots = engine::SceneManager::GetSceneByName(AppScenes::MAIN_MENU).GetRootSceneObjects();
    // Find may give null, which the loop below turns into an empty list of buttons.
    behindRoots.push_back(engine::SceneObject::Find("HUD"));
    int clicks = 0;
    std::vector<engine::Ref<engine::ui::Button>> behind;
    for (engine::SceneObject* root : behindRoots)
        for (engine::ui::Button* button : root ? root->GetComponentsInChildren<engine::ui::Button>() : std::vector<engine::ui::Button*>{})
            if (button->IsActiveAndEnabled() && button->IsInteractable()) {
                // Counted before the button's own listeners run, which would leave the main menu.
                button->OnClick().RemoveAllListeners();
                button->OnClick().AddListener([&clicks] { ++clicks; });
                behind.emplace_back(button);
            }
    // With hardly any button behind, no tap could go through and the test would prove nothing.
    ASSERT_GT(behind.size(), 4u);

    int popups = 0;
    for (const std::string& name : engine::SceneManager::RegisteredScenes())
    {
        const std::string dimPath = DimPath(name);
        if (dimPath.empty())
            continue;
        SCOPED_TRACE(name);
        engine::Scene scene = OpenOver(name);
        ASSERT_TRUE(scene.IsLoaded());
        const std::vector<engine::SceneObject*> roots = scene.GetRootSceneObjects();
        // The layout path starts with the root's name, which Find is not given: "Popup/LayoutDim"
        // is cut to "LayoutDim". A path from DimPath that is not empty holds a slash, so the cut
        // has a place.
        const engine::Transform* dim = roots.empty() ? nullptr : roots.front()->GetTransform()->Find(dimPath.substr(dimPath.find('/') + 1));
        ASSERT_NE(dim, nullptr);
        const ScreenBox dimBox = BoxOf(*static_cast<const engine::ui::RectTransform*>(dim));
        // Where a button behind shows on the dim, clear of the panel and everything else the popup
        // draws over part of the screen.
        std::vector<engine::Vector2> taps;
        for (const auto& button : behind) {
            const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(button->GetTransform());
            const ScreenBox box = BoxOf(*rect);
            const engine::Vector2 centre{(box.m_left + box.m_right) / 2.0f, (box.m_bottom + box.m_top) / 2.0f};
            // Starts from the centre lying on the dim; a single graphic drawn over the point
            // clears the flag, and no later one sets it again.
            bool clear = Contains(dimBox, centre);
            for (engine::SceneObject* root : roots)
                for (const engine::ui::Graphic* graphic : root->GetComponentsInChildren<engine::ui::Graphic>())
                    if (clear && graphic->GetTransform() != dim && graphic->IsActiveAndEnabled())
                        if (const auto* over = dynamic_cast<const engine::ui::RectTransform*>(graphic->GetTransform())) {
                            const ScreenBox box = BoxOf(*over);
                            // A graphic as large as the dim or larger would rule out every point,
                            // so it doesn't count as something in the way.
                            const bool wholeDim = box.m_left <= dimBox.m_left && box.m_right >= dimBox.m_right &&
                                                  box.m_bottom <= dimBox.m_bottom && box.m_top >= dimBox.m_top;
                            clear = wholeDim || !Contains(box, centre);
                        }
            if (clear)
                taps.push_back(centre);
        }
        EXPECT_FALSE(taps.empty()) << name << ": no button behind shows on its dim";
        for (const engine::Vector2 tap : taps) {
            engine::Input::QueueMousePosition(tap);
            engine::Input::QueueMouseButtonDown(0);
            m_engine->Step(0.02f);
            // Read between press and release, while the press is still recorded on the pointer.
            const engine::ui::PointerEventData* pointer =
                engine::ui::EventSystem::Current()->GetPointerData(engine::ui::EventSystem::MOUSE_POINTER_ID);
            const engine::SceneObject* pressed = pointer ? pointer->m_rawPointerPress.Get() : nullptr;
            const engine::Transform* top = pressed ? pressed->GetTransform() : nullptr;
            // Climbs to the top of the pressed object, since the question is whether it belongs to
            // the popup at all, not which part took the tap.
            while (top && top->Parent())
                top = top->Parent();
            EXPECT_TRUE(top && std::find(roots.begin(), roots.end(), top->GetSceneObject()) != roots.end())
                << name << ": the press at (" << tap.x << ", " << tap.y << ") went to "
                << (pressed ? PathOf(pressed->GetTransform()) : std::string("nothing"));
            engine::Input::QueueMouseButtonUp(0);
            m_engine->Step(0.02f);
        }
        EXPECT_EQ(clicks, 0) << name << ": a tap on its dim pressed a button behind it";
        // Reset so a tap that got through one popup is not counted against the next.
        clicks = 0;
        ++popups;
        engine::SceneManager::UnloadScene(scene);
        m_engine->Step(0.02f);
    }
    // Makes sure the dims were found: if the layouts failed to load, each scene would be skipped
    // and the loop would pass without a tap.
    EXPECT_GT(popups, 30);
}

// The cup-complete popups are left by "To the inbox", which gives the HUD's tabs back; a close
// of their own would leave the player on the map with every tab off.
TEST_F(SceneCanvasesTest, TheCupCompletePopupsAreLeftByTheInboxButtonNotAClose)
{
    ASSERT_TRUE(StartInPortrait());
    for (int frame = 0; frame < 5; ++frame)
        m_engine->Step(0.02f);
    for (const char* name : {"CupCompletePopup", "CupCompletePopupElite"})
    {
        SCOPED_TRACE(name);
        engine::Scene scene = OpenOver(name);
        ASSERT_TRUE(scene.IsLoaded());
        // Names of the active buttons, so a close that is built but switched off doesn't fail the
        // check.
        std::vector<std::string> buttons;
        for (engine::SceneObject* root : scene.GetRootSceneObjects())
            for (engine::ui::Button* button : root->GetComponentsInChildren<engine::ui::Button>())
                if (button->IsActiveAndEnabled())
                    buttons.push_back(button->GetSceneObject()->Name());
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), "InboxButton"), buttons.end());
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Share"), buttons.end());
        EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "LayoutClose"), buttons.end());
        engine::SceneManager::UnloadScene(scene);
        m_engine->Step(0.02f);
    }
}

TEST_F(SceneCanvasesTest, TheLineUpGridsShowCardsLargeEnoughToReadAndTap)
{
    ASSERT_TRUE(StartInPortrait());
    // The team's editor, the tour's, the sell and the trade-up screen: each shows the collection at 0.8 of its card.
    for (const char* name : {"TeamSelect", "SelectPlayer", "SellMenu", "FuseMenu"})
    {
        SCOPED_TRACE(name);
        engine::Scene scene = OpenOver(name);
        ASSERT_TRUE(scene.IsLoaded());
        // Ends up as the first grid of the last root that has one.
        const GridLayoutPages* grid = nullptr;
        for (engine::SceneObject* root : scene.GetRootSceneObjects())
            if (const auto grids = root->GetComponentsInChildren<GridLayoutPages>(); !grids.empty())
                grid = grids.front();
        ASSERT_NE(grid, nullptr);
        const std::vector<engine::SceneObject*> cards = grid->GetActiveChildrens();
        // An empty grid would let the size checks pass without being run.
        ASSERT_FALSE(cards.empty());
        for (const engine::SceneObject* card : cards)
        {
            const auto* rect = static_cast<const engine::ui::RectTransform*>(card->GetTransform());
            const ScreenBox box = BoxOf(*rect);
            EXPECT_GE(box.Width(), ScreenLayout::MIN_TAP) << PathOf(rect);
            EXPECT_GE(box.Height(), ScreenLayout::MIN_TAP) << PathOf(rect);
            // How much the card is shrunk on the screen: one 200 wide drawn at 160 gives 0.8, so a
            // font size of 20 is read as 16. That drawn size must reach MIN_TEXT, not the size in
            // the settings.
            const float scale = box.Width() / rect->GetRect().width;
            for (const engine::ui::Text* text : card->GetComponentsInChildren<engine::ui::Text>()) {
                if (text->IsActiveAndEnabled() && !text->GetText().empty()) {
                    EXPECT_GE(text->ResolvedFontSize() * scale, ScreenLayout::MIN_TEXT)
                        << PathOf(text->GetTransform()) << " shows \"" << text->GetText() << "\"";
                }
            }
        }
        engine::SceneManager::UnloadScene(scene);
        m_engine->Step(0.02f);
    }
}

// A player whose purchases reached the second VIP level: the level-up popup lists that level's ten
// perks, each in a row of its own, readable and within the layout rules.
TEST_F(SceneCanvasesTest, TheVipLevelUpPopupListsTheNewLevelsPerksReadably)
{
    ASSERT_TRUE(StartInPortrait());
    UserState* user = PlayerStateServices::FindLiveUserState();
    ASSERT_NE(user, nullptr);
    // Set before the popup opens, so it opens for the level these points reach.
    user->SetIAPPoints(400);
    const std::string name = "VipNextLevelUnlockedPopup";
    engine::Scene scene = OpenOver(name);
    ASSERT_TRUE(scene.IsLoaded());
    const std::vector<std::string> problems = LayoutProblems(name, scene.GetRootSceneObjects());
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Counts texts by path, so the perk rows must sit under Perks and have names that start with
    // Row.
    int perks = 0;
    for (engine::SceneObject* root : scene.GetRootSceneObjects())
        for (const engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>())
            if (text->IsActiveAndEnabled() && !text->GetText().empty() && PathOf(text->GetTransform()).find("/Perks/Row") != std::string::npos) {
                ++perks;
                const auto* rect = static_cast<const engine::ui::RectTransform*>(text->GetTransform());
                // The same drawn-size measure as for the cards: the font size counts after
                // scaling.
                const float scale = BoxOf(*rect).Width() / rect->GetRect().width;
                EXPECT_GE(text->ResolvedFontSize() * scale, ScreenLayout::MIN_TEXT) << PathOf(rect) << " shows \"" << text->GetText() << "\"";
            }
    EXPECT_EQ(perks, 10);
}

// The flash sale as a new card opens it: the card, both prizes, the gold and the price shown, within
// the layout rules.
TEST_F(SceneCanvasesTest, TheFlashSaleShowsItsCardPrizesAndPriceWithinTheLayoutRules)
{
    ASSERT_TRUE(StartInPortrait());
    const DWKDataController* controller = FindSingleton<DWKDataController>();
    ASSERT_NE(controller, nullptr);
    CardCollection* collection = controller->GetCardCollection();
    // The last card of the collection stands for the new one, so the collection must not be empty.
    ASSERT_TRUE(collection && !collection->GetCollection().empty());
    FlashSale* sale = FindSingleton<FlashSale>();
    ASSERT_NE(sale, nullptr);
    sale->LaunchSale(FLASH_SALE_BUNDLE::FLASH_SALE_BUNDLE_ONE, collection->GetCollection().back(), true, "");
    ASSERT_TRUE(StepUntil([] { return Loaded(FlashSale::SCENE_NAME); }, 0.02f));
    for (int frame = 0; frame < 10; ++frame)
        m_engine->Step(0.02f);
    const std::vector<engine::SceneObject*> roots = engine::SceneManager::GetSceneByName(FlashSale::SCENE_NAME).GetRootSceneObjects();
    // The prizes' item cards are dressed by their own template's layout, not the sale's.
    std::vector<std::string> problems;
    // The rules still run over the whole scene; lines whose path goes through CardHolder are
    // dropped afterwards.
    for (const std::string& line : LayoutProblems(std::string(FlashSale::SCENE_NAME), roots))
        if (line.find("/CardHolder/") == std::string::npos)
            problems.push_back(line);
    std::string report;
    for (const std::string& line : problems)
        report += line + "\n";
    EXPECT_TRUE(problems.empty()) << report;
    // Active texts by path. A part that is missing or switched off is not in the map, and the []
    // below then makes an empty string for it, so it fails just like a blank text.
    std::map<std::string, std::string> shown;
    bool card = false;
    for (engine::SceneObject* root : roots) {
        for (const engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>())
            if (text->IsActiveAndEnabled())
                shown[PathOf(text->GetTransform())] = text->GetText();
        // One card shown in the hierarchy is enough; an inactive parent hides it even if it is
        // active itself.
        for (const UILargeCard* large : root->GetComponentsInChildren<UILargeCard>())
            card = card || large->GetSceneObject()->ActiveInHierarchy();
    }
    EXPECT_TRUE(card);
    for (const char* part : {"Prize01/Amount", "Prize02/Amount", "Gold", "Price", "VipPoints", "BuyButton/Label"})
        EXPECT_FALSE(shown["FlashSale/Window/" + std::string(part)].empty()) << part;
}

// On a fame boost day the popup lights the third day's row with its time left, within the layout rules.
TEST_F(SceneCanvasesTest, TheDailyBoostPopupLightsTodaysRowWithItsTimeLeft)
{
    ASSERT_TRUE(StartInPortrait());
    DailyBoostManager* boosts = FindSingleton<DailyBoostManager>();
    ASSERT_NE(boosts, nullptr);
    boosts->GetDailyBoostData();
    // The manager may still have no data after the call above, so the test supplies a record; the
    // effect and the end time are then set on whichever one there is.
    if (!boosts->m_dailyBoostData)
        boosts->m_dailyBoostData = std::make_shared<DailyBoostData>();
    boosts->m_dailyBoostData->CurrentEffect = DailyBoostEffect::BOOST_EFFECT_FAME;
    // 5 * 3600 + 120 is 18120 seconds, so five hours and two minutes remain. It must lie ahead of
    // the server's time, or there would be no time left to show.
    boosts->m_dailyBoostData->ExpiryTime = PlayerStateServices::ServerTime() + 5 * 3600 + 120;
    const std::string name = "DailyBoostPopup";
    engine::Scene scene = OpenOver(name);
    ASSERT_TRUE(scene.IsLoaded());
    const std::vector<std::string> problems = LayoutProblems(name, scene.GetRootSceneObjects());
    std::string report;
    for (const std::string& line : problems)
        report += line + "\n";
    EXPECT_TRUE(problems.empty()) << report;
    std::map<std::string, std::string> shown;
    for (engine::SceneObject* root : scene.GetRootSceneObjects())
        for (const engine::ui::Text* text : root->GetComponentsInChildren<engine::ui::Text>())
            if (text->IsActiveAndEnabled())
                shown[PathOf(text->GetTransform())] = text->GetText();
    EXPECT_EQ(shown["DailyBoostPopup/Day3/Selected/DayActive"], "Day 3");
    EXPECT_FALSE(shown["DailyBoostPopup/Day3/Selected/Timer"].empty());
    // count looks without inserting, so it tells a row that is not lit, whose timer is not active,
    // from one with an empty timer.
    EXPECT_EQ(shown.count("DailyBoostPopup/Day2/Selected/Timer"), 0u);
    // The seven descriptions must be there whether or not the day is lit.
    for (int day = 1; day <= 7; ++day)
        EXPECT_FALSE(shown["DailyBoostPopup/Day" + std::to_string(day) + "/Description"].empty()) << day;
}

}  // namespace

// Small and medium item cards, in the sizes the grids, rewards and inbox hold them: each shows its
// frame, one tier badge, one picture and its line, readable and within the layout rules.
TEST_F(SceneCanvasesTest, EverySmallAndMediumItemCardShowsItsFrameBadgePictureAndALegibleLine)
{
    ASSERT_TRUE(StartInPortrait());
    engine::SceneObject* root = engine::ui::CreateUIObject("ItemCards");
    // The cards need a canvas to be measured on, as they are built here without a scene.
    HUDLayout::MakeScreenCanvas(*root, 0);
    // Uses the live tools if the game has them, otherwise puts a set of its own on the root, to be
    // destroyed with it.
    CardUITools* tools = CardUITools::Exists() ? CardUITools::Instance() : nullptr;
    if (!tools)
    {
        tools = root->AddComponent<CardUITools>();
        CardTemplates::AssignInventoryTemplates(*tools);
    }
    // m_word is the part of the frame's name that tells the size, as in card_sml_clean.
    struct Size
    {
        InventoryCardSize m_size;
        const char* m_word;
        engine::Vector2 m_box;
    };
    // A cash, an evolution and an XP item; the holders' sizes are the small and medium card frames'.
    const int items[] = {0, 13, 28};
    for (const Size& size : {Size{InventoryCardSize::Small, "sml", {96.0f, 132.0f}},
                             Size{InventoryCardSize::Medium, "med", {128.0f, 176.0f}}})
        for (const int item : items)
        {
            SCOPED_TRACE(std::string(size.m_word) + " item " + std::to_string(item));
            engine::SceneObject* holder = engine::ui::CreateUIObject("Holder", root->GetTransform());
            auto* place = static_cast<engine::ui::RectTransform*>(holder->GetTransform());
            place->SetSizeDelta(size.m_box);
            // The size is set on the holder before the card is made in it, so the card is built
            // for that size.
            holder->AddComponent<UICardHolder>()->SizeOfCardInside(size.m_size);
            engine::SceneObject* card = tools->CreateAndPopulateInventoryCardReturn(holder, item, -1, std::nullopt);
            ASSERT_NE(card, nullptr);
            m_engine->Step(0.02f);
            const auto* rect = static_cast<const engine::ui::RectTransform*>(card->GetTransform());
            EXPECT_FLOAT_EQ(rect->GetRect().width, size.m_box.x) << "the card fills its holder";
            // Counts direct children that are shown; a path that isn't found gives 0, so it fails
            // the check for one.
            const auto shownChildren = [card](const std::string& path) {
                int shown = 0;
                const engine::Transform* parent = card->GetTransform()->Find(path);
                for (int i = 0; parent && i < parent->ChildCount(); ++i)
                    shown += parent->GetChild(i)->GetSceneObject()->ActiveInHierarchy() ? 1 : 0;
                return shown;
            };
            EXPECT_EQ(shownChildren("Mask/NineGrid_rounded/card_image"), 1) << "one picture";
            // Each shown shield adds 1 as a bool, so the sum catches both no badge and two at
            // once.
            int shields = 0;
            for (const char* tier : {"bronze", "silver", "gold"})
                shields += card->GetTransform()->Find(std::string("evo_shield/card_shield_") + tier)->GetSceneObject()->ActiveInHierarchy();
            EXPECT_EQ(shields, 1) << "one tier badge";
            EXPECT_TRUE(card->GetTransform()->Find(std::string("frame/card_") + size.m_word + "_clean")->GetSceneObject()->ActiveInHierarchy());
            int lines = 0;
            const float scale = BoxOf(*rect).Width() / rect->GetRect().width;
            for (const engine::ui::Text* text : card->GetComponentsInChildren<engine::ui::Text>())
                if (text->IsActiveAndEnabled() && !text->GetText().empty())
                {
                    ++lines;
                    EXPECT_GE(text->ResolvedFontSize() * scale, ScreenLayout::MIN_TEXT) << PathOf(text->GetTransform());
                }
            EXPECT_EQ(lines, 1) << "its one line";
            // Only the holder is checked, which keeps the rest of the screen out of this card's
            // result.
            const std::vector<std::string> problems = LayoutProblems("ItemCards", {holder});
            EXPECT_TRUE(problems.empty()) << problems.front();
            // Removed at once, so the next card is built on a canvas without this one.
            engine::Object::DestroyImmediate(holder);
        }
    engine::Object::DestroyImmediate(root);
}

// A new player's first gallery visit: the lesson's story stands clear of the page buttons it is
// about, and once read on, taps where the silver tab and the next-page button are drawn turn the page.
TEST_F(SceneCanvasesTest, TheGalleryLessonsStoryLeavesThePageButtonsInSightAndTappable)
{
    ASSERT_TRUE(StartInPortrait());
    UserState* user = PlayerStateServices::FindLiveUserState();
    ASSERT_NE(user, nullptr);
    // Set before the gallery opens, so the lesson starts from its beginning as for a new player.
    user->SetNUFPathProgress(static_cast<std::int32_t>(NUFPathIndex::PathGallery), 0);
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    ASSERT_NE(transitions, nullptr);
    transitions->ChangeToScreen(Gallery::SCENE_NAME, false, false);
    // The story may be up before it can be read on, so its button has to be active and pressable
    // as well. The id picks out the gallery lesson's own story.
    const auto storyReady = [] {
        const StoryManager* story = StoryManager::Current();
        const engine::ui::Button* button = story ? story->m_button.Get() : nullptr;
        return story && story->CurrentStoryId() == 8000000 && button && button->IsActiveAndEnabled() && button->IsInteractable();
    };
    ASSERT_TRUE(StepUntil(storyReady, 0.02f)) << "the gallery lesson's story is read on by its button";
    StoryManager* story = StoryManager::Current();
    Gallery* gallery = engine::Object::FindObjectOfType<Gallery>();
    ASSERT_NE(gallery, nullptr);
    // A band over the full screen would leave no clear room for the page buttons.
    EXPECT_NE(story->SpeakersBand(), StoryManager::Band::Full);

    for (engine::ui::Button* page : {gallery->m_previousPageBtn.Get(), gallery->m_nextPageBtn.Get()}) {
        ASSERT_NE(page, nullptr);
        const ScreenBox pageBox = BoxOf(*static_cast<const engine::ui::RectTransform*>(page->GetTransform()));
        int drawn = 0;
        for (const engine::ui::Graphic* graphic : story->GetSceneObject()->GetComponentsInChildren<engine::ui::Graphic>()) {
            // The darkening object isn't counted as covering a button, and neither is a graphic
            // too faint to see.
            if (!Shown(*graphic) || graphic->GetSceneObject() == story->m_darkenator.Get())
                continue;
            ++drawn;
            EXPECT_FALSE(pageBox.Overlaps(BoxOf(*static_cast<const engine::ui::RectTransform*>(graphic->GetTransform()))))
                << PathOf(graphic->GetTransform()) << " covers " << PathOf(page->GetTransform());
        }
        // Without this the overlap check would pass on a story that draws nothing.
        EXPECT_GT(drawn, 2) << "the speaker, the bubble and the button are drawn";
    }

    // The ASSERT returns from the lambda alone; the checks after each tap catch a press that was
    // not made. Press and release take a step each, so the button sees a full click.
    const auto tap = [this](const engine::SceneObject& target) {
        const std::optional<engine::Vector2> at = PlayerPath::ScreenPoint(target);
        ASSERT_TRUE(at.has_value()) << PathOf(target.GetTransform());
        engine::Input::QueueMousePosition(*at);
        engine::Input::QueueMouseButtonDown(0);
        m_engine->Step(0.02f);
        engine::Input::QueueMouseButtonUp(0);
        m_engine->Step(0.02f);
    };
    tap(*story->m_button->GetSceneObject());
    ASSERT_TRUE(StepUntil([] { return StoryManager::Current() == nullptr; }, 0.02f)) << "the story closes";
    // The first tab fits one page: the silver one has more.
    const std::vector<engine::SceneObject*> silver = PlayerPath::FindButtons("SilverTab");
    ASSERT_FALSE(silver.empty());
    tap(*silver.front());
    ASSERT_EQ(gallery->CurrentTab(), 1);
    // The tab must have a second page, or the next-page tap would have nowhere to go and prove
    // nothing.
    ASSERT_GT(gallery->TotalPages(), 1);
    ASSERT_EQ(gallery->CurrentPage(), 0);
    tap(*gallery->m_nextPageBtn->GetSceneObject());
    EXPECT_EQ(gallery->CurrentPage(), 1);
}
