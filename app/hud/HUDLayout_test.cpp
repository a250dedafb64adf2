/*
 * Builds the HUD on a test shell and checks that its trays, energy bar and lit tab follow the
 * table in HUDScreenTrays. The fixture registers stub scenes, so loading one by name drives the
 * HUD's scene handling without real screen content. Tests change screen, let some frames run and
 * read the HUD back as an HUDTrays value, which Describe turns into text for comparison. The last
 * test needs no scene and checks the table itself.
 */
#include "app/hud/HUDLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "app/hud/HUDScreenTrays.h"
#include "app/hud/UIHUDManager.h"
#include "app/hud/UIShowHUD.h"
#include "app/navigation/UITransitionManager.h"
#include "app/testing/ShellTestScene.h"
#include "engine/Screen.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

class HUDLayoutTest : public ShellTestScene
{
protected:
    // The resolution equals HUDLayout's reference size and is set before Build, so the canvases
    // are made for the size the taps are aimed at.
    HUDLayoutTest()
    {
        engine::Screen::SetResolution(540, 960);
        m_hud = &HUDLayout::Build(*m_shell);
        // "Hub" has no entry in HUDScreenTrays, so the HUD leaves its trays alone when it loads;
        // the UIShowHUD added here is what shows them.
        engine::SceneManager::RegisterScene("Hub", [](engine::Scene) {
            engine::SceneObject* screen = engine::ui::CreateUIObject("Hub");
            HUDLayout::MakeScreenCanvas(*screen, 0);
            auto* show = screen->AddComponent<UIShowHUD>();
            show->ShowTopHUD = true;
            show->ShowNavigationHUD = true;
        });
        for (const char* scene : {"PlayMenu", "StorePopupVip"})
            engine::SceneManager::RegisterScene(scene, [](engine::Scene) {});
    }

    // A tap at the middle of the node, through the canvas's raycaster as a finger would.
    void Tap(engine::SceneObject& node)
    {
        // GetRect is in the node's own space, so the middle must go through TransformPoint before
        // it is a pointer position: x -50 with width 100 gives local 0, wherever the node sits on
        // screen.
        const auto* rect = static_cast<const engine::ui::RectTransform*>(node.GetTransform());
        const engine::Rect area = rect->GetRect();
        const engine::Vector3 centre = rect->TransformPoint(engine::Vector3(area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f));
        m_events->SimulatePointerDown({centre.x, centre.y});
        m_events->SimulatePointerUp({centre.x, centre.y});
    }
    // The path starts below the HUD's root and must name an existing node, since the result of
    // Find is dereferenced unchecked.
    engine::SceneObject& Part(const char* path) { return *m_hud->GetSceneObject()->GetTransform()->Find(path)->GetSceneObject(); }

    UIHUDManager* m_hud = nullptr;
};

TEST_F(HUDLayoutTest, TheTraysStartHiddenAndAScreenShowsThem)
{
    EXPECT_FALSE(m_hud->TopMenuTray.Get()->ActiveSelf());
    EXPECT_FALSE(m_hud->GetBottomMenuTray()->GetSceneObject()->ActiveSelf());
    GoTo("Hub");
    Frames(2);
    EXPECT_TRUE(m_hud->TopMenuTray.Get()->ActiveSelf());
    EXPECT_TRUE(m_hud->GetBottomMenuTray()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(m_hud->m_cash.Get()->GetText(), "0") << "the tray reads the player's record";
}

TEST_F(HUDLayoutTest, TappingATabOrTheStoreGoesWhereItSays)
{
    GoTo("Hub");
    Frames(2);
    Tap(Part("BottomMenuTray/Play"));
    Frames(3);
    EXPECT_EQ(m_manager->CurrentScreenName(), "PlayMenu");

    GoTo("Hub");
    Frames(2);
    Tap(Part("TopMenuTray/StoreButton"));
    Frames(3);
    // The store opens as a popup, so it is looked for on the popup stack and not as the current
    // screen.
    EXPECT_TRUE(m_manager->PopupStackContains("StorePopupVip"));
}

}  // namespace

namespace {

HUDTrays Shown(const UIHUDManager& hud)
{
    return {hud.ShowTopHUD(), hud.ShowNavigationHUD(), hud.ShowEnergyBar(), hud.CurrentNavigationTab()};
}

// Differs from the input in every field, so no part can match by being left over. CardRevealTest's
// top on, tabs off, energy off, no tab becomes top off, tabs on, energy on, Team; an input already
// on Team goes to Draft.
HUDTrays Flipped(const HUDTrays& trays)
{
    return {!trays.m_top, !trays.m_navigation, !trays.m_energyBar,
            trays.m_tab == HUDForeground::Team ? HUDForeground::Draft : HUDForeground::Team};
}

// Comparing text makes a failure name the part that differs: ResultMenu reads "top on, tabs off,
// energy on" and then its tab's number.
std::string Describe(const HUDTrays& trays)
{
    return std::string("top ") + (trays.m_top ? "on" : "off") + ", tabs " + (trays.m_navigation ? "on" : "off") + ", energy " +
           (trays.m_energyBar ? "on" : "off") + ", tab " + std::to_string(static_cast<int>(trays.m_tab));
}

// Each screen is reached from a HUD set the other way round on every part, and shows its own.
TEST_F(HUDLayoutTest, EveryScreenShowsItsOwnTraysWhateverTheScreenBeforeShowed)
{
    for (const HUDScreenTrays::Entry& entry : HUDScreenTrays::Screens()) {
        const std::string name(entry.m_screen);
        SCOPED_TRACE(name);
        // Some names, such as PlayMenu, are registered by the fixture already; those keep their
        // scene.
        if (!engine::SceneManager::IsSceneRegistered(name))
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        HUDScreenTrays::Apply(*m_hud, Flipped(entry.m_trays));
        m_manager->ChangeToScreen(name, false, false);
        Frames(3);
        // Stops here if the screen did not change, since the trays read next would belong to
        // another screen.
        ASSERT_EQ(Active(), name);
        EXPECT_EQ(Describe(Shown(*m_hud)), Describe(entry.m_trays));
    }
}

TEST_F(HUDLayoutTest, TheTabsComeBackAfterTheResultsWhicheverWayThePlayerGoes)
{
    for (const char* next : {"SinglePlayerCampaign", "PlayMenu", "LeaderboardMenu"}) {
        SCOPED_TRACE(next);
        for (const char* scene : {"ResultMenu", "CupMatchSelectMenu"})
            if (!engine::SceneManager::IsSceneRegistered(scene))
                engine::SceneManager::RegisterScene(scene, [](engine::Scene) {});
        GoTo("ResultMenu");
        EXPECT_FALSE(m_hud->ShowNavigationHUD());
        GoTo(next);
        EXPECT_TRUE(m_hud->ShowNavigationHUD());
        // Checked through the hierarchy, so a hidden parent of the tray fails too.
        EXPECT_TRUE(m_hud->GetBottomMenuTray()->GetSceneObject()->ActiveInHierarchy());
        EXPECT_TRUE(Part("BottomMenuTray/Play/Selected").ActiveSelf()) << "the Play tab is lit";
        EXPECT_FALSE(Part("BottomMenuTray/Team/Selected").ActiveSelf());
    }
}

// A popup sits over its screen; one that is opened as a screen (the full-screen card) still does.
TEST_F(HUDLayoutTest, APopupKeepsTheTraysOfTheScreenUnderIt)
{
    engine::SceneManager::RegisterScene("CardFullScreen", [](engine::Scene) {});
    GoTo("TeamMenu");
    const HUDTrays team = Shown(*m_hud);
    // Pins the starting trays to the table first; otherwise the later comparisons could pass on
    // trays that were wrong from the start.
    ASSERT_EQ(Describe(team), Describe(*HUDScreenTrays::For("TeamMenu")));
    m_manager->ShowPopup("StorePopupVip");
    Frames(3);
    EXPECT_EQ(Describe(Shown(*m_hud)), Describe(team));
    m_manager->ChangeToScreen("CardFullScreen", false, false);
    Frames(3);
    ASSERT_EQ(Active(), "CardFullScreen");
    EXPECT_EQ(Describe(Shown(*m_hud)), Describe(team));
    // Having no entry is what makes the HUD keep the trays when this popup is loaded alone.
    EXPECT_FALSE(HUDScreenTrays::For("CardFullScreen"));
}

TEST(HUDScreenTraysTest, NoScreenIsListedTwiceNorAlsoAsAPopup)
{
    // One set serves both loops, so a popup that repeats a screen's name fails as well. For
    // returns the first match, so a second entry for a screen would have no effect.
    std::set<std::string_view> names;
    for (const HUDScreenTrays::Entry& entry : HUDScreenTrays::Screens())
        EXPECT_TRUE(names.insert(entry.m_screen).second) << entry.m_screen;
    for (std::string_view popup : HUDScreenTrays::FullScreenPopups())
        EXPECT_TRUE(names.insert(popup).second) << popup;
    // A tab lit under hidden tabs would only dim the notch.
    for (const HUDScreenTrays::Entry& entry : HUDScreenTrays::Screens()) {
        if (!entry.m_trays.m_navigation) {
            EXPECT_EQ(entry.m_trays.m_tab, HUDForeground::None) << entry.m_screen;
        }
    }
}

}  // namespace
