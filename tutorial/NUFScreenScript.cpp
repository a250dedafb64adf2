/*
 * Gives the menu tutorial scripts null-tolerant access to the HUD, the dimmer, the player's state
 * and the server. The HUD helpers build on each other: Hud finds the singleton, TabButton goes
 * through its tray, and TabObject and SetTabsInteractable go through TabButton. The HUD, player
 * and server are looked up again on each call, so nothing here goes stale when one of them is
 * replaced. The lasting state is the list behind LoggedSteps and the OnlineOverride hook.
 */
#include "tutorial/NUFScreenScript.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace NUFScreenTools {

namespace {

// Serves both as the index into DraftTokens and as the first argument of AddDraftToken, so the
// check and the grant must keep sharing it.
constexpr int PREMIUM_TUTORIAL_TOKEN = 0;

}  // namespace

UIHUDManager* Hud() { return FindSingleton<UIHUDManager>(); }

engine::Transform* HudRect()
{
    UIHUDManager* hud = Hud();
    return hud ? hud->GetSceneObject()->GetTransform() : nullptr;
}

engine::ui::Button* TabButton(HUDForeground tab)
{
    UIHUDManager* hud = Hud();
    BottomMenuTray* tray = hud ? hud->GetBottomMenuTray() : nullptr;
    if (!tray)
        return nullptr;
    switch (tab) {
    case HUDForeground::Office:
        return tray->Office.Button.Get();
    case HUDForeground::Team:
        return tray->Team.Button.Get();
    case HUDForeground::Draft:
        return tray->Draft.Button.Get();
    case HUDForeground::Play:
        return tray->Play.Button.Get();
    // None falls out of the switch to the null return, as does a value outside the enum.
    case HUDForeground::None:
        break;
    }
    return nullptr;
}

engine::SceneObject* TabObject(HUDForeground tab)
{
    engine::ui::Button* button = TabButton(tab);
    return button ? button->GetSceneObject() : nullptr;
}

void SetTabsInteractable(bool office, bool team, bool draft, bool play)
{
    const std::pair<HUDForeground, bool> tabs[] = {
        {HUDForeground::Office, office}, {HUDForeground::Team, team}, {HUDForeground::Draft, draft}, {HUDForeground::Play, play}};
    // A tab without a button is skipped, so without a HUD the whole call does nothing.
    for (const auto& [tab, on] : tabs)
        if (engine::ui::Button* button = TabButton(tab))
            button->SetInteractable(on);
}

void SetTopTrayInteractable(bool interactable)
{
    if (UIHUDManager* hud = Hud())
        hud->TopTrayInteractable(interactable);
}

UIChangeSceneAnimated* FindWindow(engine::SceneObject* root) { return root ? root->GetComponent<UIChangeSceneAnimated>() : nullptr; }

void ShowDimmerUnderHud(engine::SceneObject* dimmer)
{
    engine::Transform* hud = HudRect();
    if (!dimmer)
        return;
    // Without a HUD the dimmer stays under its present parent and is still shown. As first sibling
    // it is drawn before the HUD's other children, so those stay visible on top.
    if (hud) {
        dimmer->GetTransform()->SetParent(hud, false);
        dimmer->GetTransform()->SetAsFirstSibling();
    }
    dimmer->SetActive(true);
}

bool IsUnderHud(engine::SceneObject* dimmer)
{
    engine::Transform* hud = HudRect();
    return dimmer && hud && dimmer->GetTransform()->Parent() == hud;
}

engine::SceneObject* CreateDimmer(engine::SceneObject& root)
{
    engine::SceneObject* dimmer = engine::ui::CreateUIObject("NUFDarkenator", root.GetTransform());
    auto* rect = static_cast<engine::ui::RectTransform*>(dimmer->GetTransform());
    // Anchors at opposite corners with zero offsets make the rectangle follow its parent's size,
    // whatever the resolution.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({});
    rect->SetOffsetMax({});
    auto* image = dimmer->AddComponent<engine::ui::Image>();
    image->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    dimmer->SetActive(false);
    return dimmer;
}

engine::ui::RectTransform* RectOf(engine::SceneObject* object)
{
    // An object with a plain Transform gives null here, not a bad cast.
    return object ? dynamic_cast<engine::ui::RectTransform*>(object->GetTransform()) : nullptr;
}

int ShownFameLevel()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // The added 1 keeps a stored level of 0, shown as 1, apart from the 0 that means no player.
    return user ? user->GetFameLevel() + 1 : 0;
}

int NextCampaignMatchIndex()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return user ? user->GetSinglePlayerNextMatchIndex() : 0;
}

bool IsOnline()
{
    // The override is asked first, so the server manager is not even looked up while one is set.
    if (OnlineOverride)
        return OnlineOverride();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server && server->IsOnline();
}

void LogStep(int step)
{
    NUFControllerBase::LogAnalyticsStep(step);
    LoggedSteps().push_back(step);
}

std::vector<int>& LoggedSteps()
{
    // Built on the first call and kept for the whole run, so the steps add up until a caller
    // clears the list.
    static std::vector<int> steps;
    return steps;
}

void GrantPremiumDraftTokenIfMissing()
{
    UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user)
        return;
    const std::vector<std::int32_t>& tokens = user->GetUserStateSave()->DraftTokens;
    // The empty test must come first, as it guards the index. An empty list or a first entry of 0
    // goes on to the grant; a first entry of 2 returns.
    if (!tokens.empty() && tokens[PREMIUM_TUTORIAL_TOKEN] > 0)
        return;
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
        server->AddDraftToken(PREMIUM_TUTORIAL_TOKEN, 1);
}

}  // namespace NUFScreenTools
