#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/hud/HUDLayout.h"
#include "app/hud/HUDScreenTrays.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/ScreenLayout.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "devtools/PlayerPath.h"
#include "root/testing/OfflineGameRig.h"
#include "services/AccountLinks.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(DWK_SOURCE_DIR) / "content";

// Scenes a test cannot open as a screen beside the running game: the start-up itself and the match.
const std::set<std::string, std::less<>> NOT_OPENED = {"StartScreen", "AppStart", "LoadingScreen",
                                                       "MatchPrototype", "simulationMenu", "MatchSimulation"};

std::string Describe(const HUDTrays& trays)
{
    return std::string("top ") + (trays.m_top ? "on" : "off") + ", tabs " + (trays.m_navigation ? "on" : "off") + ", energy " +
           (trays.m_energyBar ? "on" : "off") + ", tab " + std::to_string(static_cast<int>(trays.m_tab));
}

// The offline game at the window's size, up to the main menu, with a player past the new-user flow.
class HubScreensTest : public ::testing::Test
{
protected:
    HubScreensTest()
    {
        engine::Screen::SetResolution(static_cast<int>(ScreenLayout::DESIGN_WIDTH), static_cast<int>(ScreenLayout::DESIGN_HEIGHT), false);
        engine::Input::Reset();
    }
    ~HubScreensTest() override { engine::Input::Reset(); }

    void SetUp() override
    {
        ASSERT_GT(m_game.StepToMainMenu(), 0);
        m_user = PlayerStateServices::FindLiveUserState();
        ASSERT_NE(m_user, nullptr);
        m_user->SetNUFPathProgress(0, 7);
        m_transitions = FindSingleton<UITransitionManager>();
        m_hud = FindSingleton<UIHUDManager>();
        ASSERT_NE(m_transitions, nullptr);
        ASSERT_NE(m_hud, nullptr);
        Frames(5);
    }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            m_game.Engine().Step(OfflineGameRig::FRAME);
    }

    bool StepUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int frame = 0; frame < limit && !done(); ++frame)
            Frames(1);
        return done();
    }

    /// Changes to the screen and lets it start; false when it did not become the current screen.
    bool Open(const std::string& screen)
    {
        m_transitions->ChangeToScreen(screen, false, false);
        const bool reached = StepUntil([&] {
            return m_transitions->CurrentScreenName() == screen && !m_transitions->LoadInProgress &&
                   engine::SceneManager::GetSceneByName(screen).IsLoaded();
        });
        Frames(10);
        return reached;
    }

    HUDTrays Shown() const
    {
        return {m_hud->ShowTopHUD(), m_hud->ShowNavigationHUD(), m_hud->ShowEnergyBar(), m_hud->CurrentNavigationTab()};
    }

    engine::SceneObject* Find(const std::string& scene, const std::string& path) const
    {
        for (engine::SceneObject* root : engine::SceneManager::GetSceneByName(scene).GetRootSceneObjects())
            if (engine::Transform* found = root->GetTransform()->Find(path))
                return found->GetSceneObject();
        return nullptr;
    }

    /// A press and a release at the middle of the object, through the input queue as the mouse does.
    void Tap(const engine::SceneObject& object)
    {
        const auto* rect = static_cast<const engine::ui::RectTransform*>(object.GetTransform());
        const auto corners = rect->GetWorldCorners();
        const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        engine::Input::QueueMousePosition(centre);
        engine::Input::QueueMouseButtonDown(0);
        Frames(1);
        engine::Input::QueueMouseButtonUp(0);
        Frames(3);
    }

    void PressEscape()
    {
        engine::Input::QueueKeyDown(engine::Input::BACK_KEY);
        Frames(1);
        engine::Input::QueueKeyUp(engine::Input::BACK_KEY);
        Frames(5);
    }

    static bool QuestionUp() { return engine::SceneManager::GetSceneByName(IErrorContextDialog::GENERIC_ERROR_POPUP).IsLoaded(); }

    OfflineGameRig m_game{CONTENT};
    UserState* m_user = nullptr;
    UITransitionManager* m_transitions = nullptr;
    UIHUDManager* m_hud = nullptr;
};

// The match's results leave the tabs off; the campaign map and the play menu after them, however
// they are reached, show them again with the Play tab lit.
TEST_F(HubScreensTest, AfterTheResultsTheMapAndThePlayMenuShowTheTabs)
{
    for (const char* next : {"SinglePlayerCampaign", "PlayMenu"}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(Open("ResultMenu"));
        EXPECT_FALSE(m_hud->ShowNavigationHUD());
        ASSERT_TRUE(Open(next));
        EXPECT_TRUE(m_hud->GetBottomMenuTray()->GetSceneObject()->ActiveInHierarchy());
        EXPECT_EQ(m_hud->CurrentNavigationTab(), HUDForeground::Play);
    }
}

// Every screen, reached from a HUD set the other way round on every part, shows the trays and
// lights the tab that its table entry gives, once its own start-up has run.
TEST_F(HubScreensTest, EveryScreenShowsItsOwnTraysWhateverTheScreenBeforeShowed)
{
    int opened = 0;
    for (const HUDScreenTrays::Entry& entry : HUDScreenTrays::Screens()) {
        const std::string name(entry.m_screen);
        if (NOT_OPENED.count(name))
            continue;
        SCOPED_TRACE(name);
        // A change to the current screen loads nothing.
        if (m_transitions->CurrentScreenName() == name) {
            ASSERT_TRUE(Open(name == "OfficeMenu" ? "PlayMenu" : "OfficeMenu"));
        }
        const HUDTrays flipped{!entry.m_trays.m_top, !entry.m_trays.m_navigation, !entry.m_trays.m_energyBar,
                               entry.m_trays.m_tab == HUDForeground::Team ? HUDForeground::Draft : HUDForeground::Team};
        HUDScreenTrays::Apply(*m_hud, flipped);
        if (!Open(name)) {
            ADD_FAILURE() << "did not open; the current screen is " << m_transitions->CurrentScreenName();
            continue;
        }
        ++opened;
        EXPECT_EQ(Describe(Shown()), Describe(entry.m_trays));
    }
    EXPECT_GT(opened, 25);
}

// A new screen without an entry would keep whatever the last one showed.
TEST_F(HubScreensTest, EveryRegisteredSceneIsAScreenWithItsTraysOrAPopup)
{
    const auto& popups = HUDScreenTrays::FullScreenPopups();
    std::vector<std::string> unlisted;
    for (const std::string& name : engine::SceneManager::RegisteredScenes()) {
        if (HUDScreenTrays::For(name) || std::find(popups.begin(), popups.end(), name) != popups.end())
            continue;
        // A popup's layout dims the screen behind its panel.
        const auto text = engine::Resources::Load<engine::TextAsset>(ScreenLayout::AssetName(name));
        if (text && text->Text().find("/LayoutDim\"") != std::string::npos)
            continue;
        unlisted.push_back(name);
    }
    std::string report;
    for (const std::string& name : unlisted)
        report += " " + name;
    EXPECT_TRUE(unlisted.empty()) << "neither a screen with its trays nor a popup:" << report;
}

// Escape is the back key: on a hub it asks first; No stays, Yes quits.
TEST_F(HubScreensTest, EscapeOnAHubAsksBeforeQuitting)
{
    for (const char* hub : {"PlayMenu", "MainMenu"}) {
        SCOPED_TRACE(hub);
        ASSERT_TRUE(Open(hub));
        PressEscape();
        ASSERT_TRUE(QuestionUp());
        EXPECT_FALSE(engine::App::IsQuitRequested());
        const engine::SceneObject* title = Find(std::string(IErrorContextDialog::GENERIC_ERROR_POPUP), "Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<engine::ui::Text>()->GetText(), "Quit the game?");
        // Pressed again while it asks, it asks nothing more.
        PressEscape();
        EXPECT_TRUE(QuestionUp());
        EXPECT_EQ(m_transitions->PopUpStack().size(), 1u);

        engine::SceneObject* no = Find(std::string(IErrorContextDialog::GENERIC_ERROR_POPUP), "Button02");
        ASSERT_NE(no, nullptr);
        Tap(*no);
        ASSERT_TRUE(StepUntil([] { return !QuestionUp(); }));
        EXPECT_FALSE(engine::App::IsQuitRequested());
        EXPECT_EQ(m_transitions->CurrentScreenName(), hub);
    }
    PressEscape();
    ASSERT_TRUE(QuestionUp());
    engine::SceneObject* yes = Find(std::string(IErrorContextDialog::GENERIC_ERROR_POPUP), "Button01");
    ASSERT_NE(yes, nullptr);
    Tap(*yes);
    EXPECT_TRUE(engine::App::IsQuitRequested());
}


// What the HUD's shown trays cover of the scene's buttons: each button's centre, where a tap lands,
// must reach the button and not a tray drawn over it.
std::vector<std::string> CoveredByTheHud(const std::string& scene)
{
    std::vector<std::string> covered;
    const engine::SceneObject* hud = engine::SceneObject::Find(std::string(HUDLayout::OBJECT_NAME));
    for (engine::SceneObject* root : engine::SceneManager::GetSceneByName(scene).GetRootSceneObjects())
        for (engine::ui::Selectable* control : root->GetComponentsInChildren<engine::ui::Selectable>()) {
            if (!control->IsActiveAndEnabled() || !control->IsInteractable())
                continue;
            const auto point = PlayerPath::ScreenPoint(*control->GetSceneObject());
            const engine::SceneObject* hit = point ? PlayerPath::TopHit(*point) : nullptr;
            if (!hit || !hud)
                continue;
            for (const engine::Transform* t = hit->GetTransform(); t; t = t->Parent())
                if (t == hud->GetTransform()) {
                    covered.push_back(scene + ": " + control->Name() + " under " + hit->Name());
                    break;
                }
        }
    return covered;
}

// Every screen with its own trays, and every popup over the team hub's: the full-screen card's
// exit sits where the top tray is, so the card is drawn over the trays.
TEST_F(HubScreensTest, NoButtonIsCoveredByTheHudsTrays)
{
    std::vector<std::string> problems;
    for (const std::string& name : engine::SceneManager::RegisteredScenes()) {
        if (NOT_OPENED.count(name))
            continue;
        if (HUDScreenTrays::For(name)) {
            if (m_transitions->CurrentScreenName() == name)
                continue;
            if (!Open(name))
                continue;
        } else {
            // A popup, over the team hub and its trays.
            if (m_transitions->CurrentScreenName() != "TeamMenu") {
                ASSERT_TRUE(Open("TeamMenu"));
            }
            engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
            Frames(10);
        }
        const auto found = CoveredByTheHud(name);
        problems.insert(problems.end(), found.begin(), found.end());
        if (!HUDScreenTrays::For(name) && engine::SceneManager::GetSceneByName(name).IsLoaded()) {
            engine::SceneManager::UnloadScene(engine::SceneManager::GetSceneByName(name));
            Frames(2);
        }
    }
    std::string report;
    for (const std::string& line : problems)
        report += line + "\n";
    EXPECT_TRUE(problems.empty()) << report;
}

}  // namespace
