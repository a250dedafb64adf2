#include "app/hud/HUDLayout.h"

#include <gtest/gtest.h>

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
    HUDLayoutTest()
    {
        engine::Screen::SetResolution(540, 960);
        m_hud = &HUDLayout::Build(*m_shell);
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
        const auto* rect = static_cast<const engine::ui::RectTransform*>(node.GetTransform());
        const engine::Rect area = rect->GetRect();
        const engine::Vector3 centre = rect->TransformPoint(engine::Vector3(area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f));
        m_events->SimulatePointerDown({centre.x, centre.y});
        m_events->SimulatePointerUp({centre.x, centre.y});
    }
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
    EXPECT_TRUE(m_manager->PopupStackContains("StorePopupVip"));
}

}  // namespace
