/*
 * Runs the persistent HUD: it copies the player's record into the trays' labels, badges, fame ring
 * and store button, and carries tab taps through to a screen change. A scene loaded alone is
 * looked up in HUDScreenTrays and its entry applied through the Show setters; showing the top tray
 * also refreshes its texts, VIP level and sale look. Tab taps pass through TabClicked, an optional
 * outro and GATrayChangeWindow, which changes the screen and refreshes the badges. Update does
 * work only while the fame ring moves or a sale counts down, so whatever starts either must call
 * SetNeedsUpdate(true). Widgets and managers are looked up at each use and skipped when absent.
 */
#include "app/hud/UIHUDManager.h"

#include <algorithm>
#include <cstdint>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/hud/HUDLinks.h"
#include "app/hud/HUDScreenTrays.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "store/KeyValueStorage.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

// Null unless the user state holds its record: every read of it needs one.
UserState* LiveUserState()
{
    UserState* user = FindSingleton<UserState>();
    return user && user->GetUserStateSave() ? user : nullptr;
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(shown);
}

// Looks at the object's own flag only, so a tag that is switched on inside a hidden tray still
// counts as shown.
bool Shown(const engine::Ref<engine::SceneObject>& object)
{
    engine::SceneObject* live = object.Get();
    return live && live->ActiveSelf();
}

template <class T>
engine::SceneObject* ObjectOf(const engine::Ref<T>& component)
{
    T* live = component.Get();
    return live ? live->GetSceneObject() : nullptr;
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(std::move(text));
}

void ShowLabel(const engine::Ref<engine::ui::Text>& label, bool shown)
{
    if (engine::SceneObject* object = ObjectOf(label))
        object->SetActive(shown);
}

std::string Thousands(int value)
{
    return StringUtils::Format("{0:n0}", value);
}

void Play(const engine::Ref<UIAnimationComp>& comp, const std::string& clip)
{
    if (UIAnimationComp* live = comp.Get())
        live->PlayAnimByName(clip);
}

// Clamping lets callers pass values past the end, such as the silver ring's target + 0.01 on a
// full ring.
void SetFill(const engine::Ref<engine::ui::Image>& image, float fill)
{
    if (engine::ui::Image* live = image.Get())
        live->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

float Fill(const engine::Ref<engine::ui::Image>& image)
{
    engine::ui::Image* live = image.Get();
    return live ? live->FillAmount() : 0.0f;
}

// A canvas added to `object` that sorts above the popups.
engine::Ref<engine::ui::Canvas> RaiseCanvas(engine::SceneObject* object)
{
    if (!object)
        return {};
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(UIHUDManager::TOP_SORTING_ORDER);
    return engine::Ref<engine::ui::Canvas>(canvas);
}

// The canvas is destroyed at once and the reference emptied, so a later raise finds none and adds
// a new one.
void DropCanvas(engine::Ref<engine::ui::Canvas>& canvas)
{
    if (engine::ui::Canvas* live = canvas.Get())
        engine::Object::DestroyImmediate(live);
    canvas = {};
}

}  // namespace

void BottomMenuTray::Awake()
{
    m_selectedTabs = {Office.SelectedTab, Team.SelectedTab, Draft.SelectedTab, Play.SelectedTab};
}

// Reads the tab configs and not the list Awake fills, so SetTab does not depend on Awake having
// run.
void BottomMenuTray::HideAllSelectedTabs()
{
    for (const auto& marker : {Office.SelectedTab, Team.SelectedTab, Draft.SelectedTab, Play.SelectedTab})
        Show(marker, false);
}

void BottomMenuTray::SetTab(HUDForeground tab)
{
    HideAllSelectedTabs();
    // HUDForeground's values 1 to 4 must stay in the order of the array below: 3 gives index 2,
    // the Draft tab. A value outside that range leaves every marker off, as they were all hidden
    // just before.
    const int index = static_cast<int>(tab) - 1;
    if (index >= 0 && index < 4) {
        const HUDTabConfig* configs[] = {&Office, &Team, &Draft, &Play};
        Show(configs[index]->SelectedTab, true);
    }
}

// Takes the balances at start as the baseline for gains, so the first refresh does not announce
// the whole balance as newly received.
void UIHUDManager::Awake()
{
    if (UserState* user = LiveUserState()) {
        m_previusCash = user->GetUserStateSave()->Cash;
        m_previusFriendPoints = user->GetUserStateSave()->FriendshipPoints;
    }
}

void UIHUDManager::Start()
{
    UpdateFame();
    // Redeem codes, the new-user sale and ad campaigns are not news the badge should count.
    m_excludedEffects = {13, 20, 21};
    // With no boost manager live the energy marker is switched off, not left as the layout made
    // it.
    const IHudDailyBoost* boost = FindSingleton<IHudDailyBoost>();
    Show(m_eneryDailyBonus, boost && boost->GetActiveBoostEffectNumber() == IHudDailyBoost::BOOST_EFFECT_ENERGY_TIME);
    UpdateSliceFame();
}

void UIHUDManager::OnEnable()
{
    engine::SceneManager::SceneLoaded().Add(this, &UIHUDManager::OnSceneLoaded);
    if (UITransitionManager* manager = FindSingleton<UITransitionManager>()) {
        manager->SceneChanged.Add(this, &UIHUDManager::OnSceneChance);
        // Remembers the manager that was subscribed to, so OnDisable unsubscribes from that same
        // one even if the singleton lookup would give a different answer by then.
        m_listenedManager = engine::Ref<UITransitionManager>(manager);
    }
}

void UIHUDManager::OnDisable()
{
    engine::SceneManager::SceneLoaded().Remove(this, &UIHUDManager::OnSceneLoaded);
    if (UITransitionManager* manager = m_listenedManager.Get())
        manager->SceneChanged.RemoveOwner(this);
    m_listenedManager = {};
}

void UIHUDManager::Update()
{
    // Only the fame animation and a sale's countdown move each frame; starting either puts the
    // manager back on the frame pass.
    if (!m_startAnim && !m_showSaleTimer) {
        SetNeedsUpdate(false);
        return;
    }
    if (m_startAnim)
        FameAnimStep(engine::Time::DeltaTime());
    if (m_showSaleTimer) {
        const int remaining = SaleTimeRemaining();
        // An expired sale reads zero until the next tray refresh takes the sale look off.
        SetLabel(m_numSaleTime, DWKUtils::GetExpiryTimeFormattedAlternate(std::max(remaining, 0), false));
    }
}

// True only when both trays accept input; a tray without a canvas group counts as not accepting
// it. The store buttons, which the setter also switches, are not consulted.
bool UIHUDManager::Interactable() const
{
    return TopTrayInteractable() && BottomTrayInteractable();
}

void UIHUDManager::Interactable(bool value)
{
    TopTrayInteractable(value);
    BottomTrayInteractable(value);
    if (auto* button = m_storeButton.Get())
        button->SetInteractable(value);
    if (auto* button = m_storeSaleButton.Get())
        button->SetInteractable(value);
}

bool UIHUDManager::TopTrayInteractable() const
{
    const auto* group = m_topTrayCanvasGroup.Get();
    return group && group->Interactable();
}

void UIHUDManager::TopTrayInteractable(bool value)
{
    if (auto* group = m_topTrayCanvasGroup.Get())
        group->SetInteractable(value);
}

bool UIHUDManager::BottomTrayInteractable() const
{
    const auto* group = m_bottomTrayCanvasGroup.Get();
    return group && group->Interactable();
}

void UIHUDManager::BottomTrayInteractable(bool value)
{
    if (auto* group = m_bottomTrayCanvasGroup.Get())
        group->SetInteractable(value);
}

// Refreshes the texts whether the tray is shown or hidden, so hiding it also moves the baseline
// for currency gains and updates the store button's look.
void UIHUDManager::ShowTopHUD(bool value)
{
    Show(TopMenuTray, value);
    Show(TopNotch, value);
    UpdateUITexts();
    ShowChampionRing();
    m_topHUDVisible = value;
}

void UIHUDManager::ShowNavigationHUD(bool value)
{
    if (engine::SceneObject* tray = ObjectOf(m_bottomMenuTray))
        tray->SetActive(value);
    Show(BottomNotch, value);
    m_navigationHUDVisible = value;
}

void UIHUDManager::ShowEnergyBar(bool value)
{
    Show(m_energyBar, value);
    m_energyBarVisible = value;
}

// The notch is darkened only while a tab is lit, so Foreground::None clears both the marker and
// the shade.
void UIHUDManager::CurrentNavigationTab(Foreground value)
{
    if (BottomMenuTray* tray = m_bottomMenuTray.Get())
        tray->SetTab(value);
    Show(NotchDarkinator, value != Foreground::None);
    m_currentTab = value;
}

// Brings the top tray in line with the record. The gains are worked out before
// GAPlayFrameBumpAnimations moves the baseline, and the VIP level is set before
// PlayTrayAnimations, which chooses the store button's look by it. Without a live record the
// labels keep their text.
void UIHUDManager::UpdateUITexts()
{
    ShowLabel(m_friendPointsAmountUp, false);
    ShowLabel(m_cashAmountUp, false);
    UserState* user = LiveUserState();
    if (!user)
        return;
    const UserStateSave& record = *user->GetUserStateSave();
    SetLabel(m_cash, Thousands(record.Cash));
    SetLabel(m_gold, Thousands(record.PremiumCurrency));
    SetLabel(m_friendPoints, Thousands(record.FriendshipPoints));
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        SetLabel(m_teamName, teams->GetPlayersTeamName());
    SetLabel(m_energy, std::to_string(record.Energy) + " / " + std::to_string(record.MaxEnergy));
    UpdateSliceFame();
    // The data controller installs its VIP table here once it has loaded it.
    if (const VIPPerksDataResource* perks = CardModelServices::Current().m_vipPerksDataResource)
        m_vipLevel = perks->GetVIPLevelForPoints(user->GetNumVIPPoints());
    GAPlayFrameBumpAnimations(record.FriendshipPoints - m_previusFriendPoints, record.Cash - m_previusCash);
    PlayTrayAnimations();
}

// Takes the gains since the last refresh, not the balances: cash going from 500 to 750 passes 250,
// which is what the label shows. Zero or a loss plays nothing.
void UIHUDManager::GAPlayFrameBumpAnimations(int friendship_points, int cash)
{
    if (friendship_points > 0) {
        SetLabel(m_friendPointsAmountUp, Thousands(friendship_points));
        Play(TryValuesAnimComp, "menu_tray_friend_points_received");
    }
    if (cash > 0) {
        SetLabel(m_cashAmountUp, Thousands(cash));
        Play(TryValuesAnimComp, "menu_tray_silver_received");
    }
    // The baseline moves after a loss too. If 750 falls to 600 and then rises to 650, the next
    // gain shown is 50; without this step it would be measured from 750 and not shown.
    if (UserState* user = LiveUserState()) {
        m_previusFriendPoints = user->GetUserStateSave()->FriendshipPoints;
        m_previusCash = user->GetUserStateSave()->Cash;
    }
}

void UIHUDManager::UpdateFame()
{
    if (UserState* user = LiveUserState())
        SetLabel(m_fame, std::to_string(user->GetUserStateSave()->FameLevel + 1));
}

// Works out how full the ring should be, from 0 to 1, and sets the level label on the way. Level 4
// reads "5", and 30 fame out of a required 120 gives 0.25. At MAX_FAME_LEVEL the label shows that
// number itself and the ring is full. On false, `target` is left untouched.
bool UIHUDManager::FameTarget(float& target)
{
    UserState* user = LiveUserState();
    if (!user)
        return false;
    const int level = user->GetFameLevel();
    if (level == MAX_FAME_LEVEL) {
        SetLabel(m_fame, std::to_string(MAX_FAME_LEVEL));
        target = 1.0f;
        return true;
    }
    SetLabel(m_fame, std::to_string(level + 1));
    const int required = DWKUtils::GetRequiredFameForNextLevel(level + 1);
    // A level that needs nothing counts as full rather than dividing by zero.
    target = required > 0 ? std::min(static_cast<float>(user->GetFame()) / static_cast<float>(required), 1.0f) : 1.0f;
    return true;
}

void UIHUDManager::UpdateSliceFame()
{
    // While the ring is animating, FameAnimStep owns the fill; a text refresh in the middle would
    // otherwise make it jump to its target.
    if (m_startAnim)
        return;
    float target = 0.0f;
    if (!FameTarget(target))
        return;
    SetFill(m_radialCurrentFame, target);
    // The silver ring runs slightly ahead of the current one, so its edge shows past it.
    SetFill(m_radialSilverFame, target + 0.01f);
}

void UIHUDManager::StartFameAnim()
{
    m_startAnim = true;
    // Update takes the manager off the frame pass when idle, so without this the animation would
    // not advance.
    SetNeedsUpdate(true);
    Play(m_radialCircleAnim, "fame_roundel_levelup");
}

void UIHUDManager::StopFameAnim()
{
    // The flag must be cleared before UpdateSliceFame, which returns early while it is set. That
    // call then puts the ring exactly on its target, removing any overshoot of the last step.
    m_startAnim = false;
    m_hasLevelUp = false;
    UpdateSliceFame();
}

// Moves the ring by RING_SPEED times the frame time until it reaches the target. From 0.40 towards
// 0.50 with steps of 0.04 it passes 0.44 and 0.48, reaches 0.52 and stops, and StopFameAnim sets
// it back to 0.50. The target is read afresh each step, so fame gained meanwhile moves the goal.
void UIHUDManager::FameAnimStep(float deltaTime)
{
    float target = 0.0f;
    if (!FameTarget(target)) {
        StopFameAnim();
        return;
    }
    if (Fill(m_radialCurrentFame) < 1.0f && !m_hasLevelUp) {
        const float fill = Fill(m_radialCurrentFame) + RING_SPEED * deltaTime;
        SetFill(m_radialCurrentFame, fill);
        SetFill(m_radialSilverFame, target + 0.01f);
        if (fill >= target) {
            StopFameAnim();
            return;
        }
    }
    if (Fill(m_radialCurrentFame) >= 1.0f)
        m_hasLevelUp = true;
    else if (!m_hasLevelUp)
        return;
    const float fill = Fill(m_radialCurrentFame) + RING_SPEED * deltaTime;
    SetFill(m_radialCurrentFame, fill);
    if (fill >= target)
        StopFameAnim();
}

// Seconds left on the sale, negative once it has passed: an expiry of 1000 at server time 940
// gives 60. A missing record or clock gives 0, which PlayTrayAnimations takes as expired.
int UIHUDManager::SaleTimeRemaining() const
{
    UserState* user = LiveUserState();
    const IServerClock* clock = PlayerStateServices::ServerClock();
    if (!user || !clock)
        return 0;
    // Both sides are taken as 32-bit seconds, as the stored expiry always was.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(user->GetSaleExpiryTime())) -
           static_cast<std::int32_t>(static_cast<std::uint32_t>(clock->GetServerTime()));
}

// Chooses one of three looks: sale, VIP tag, or plain. `vipCase` means the first-time offer is
// behind the player and either no sale runs or its type is 0. With 120 seconds left, type 1 shows
// the sale even at VIP level 3; type 0 after the first offer shows the tag at level 3 and the
// plain button at level 0.
void UIHUDManager::PlayTrayAnimations()
{
    UserState* user = LiveUserState();
    if (!user)
        return;
    const int remaining = SaleTimeRemaining();
    const bool expired = remaining <= 0;
    const SaleType type = user->GetSaleType();
    const bool had = user->HasHadFirstTimeOfferSale();
    const bool vipCase = had && (expired || static_cast<int>(type) == 0);
    if (!(vipCase && m_vipLevel > 0)) {
        Show(m_vipNode, false);
        if (!expired && !vipCase) {
            m_showSaleTimer = true;
            // The countdown label is renewed in Update, so the manager has to be back on the frame
            // pass.
            SetNeedsUpdate(true);
            // Loops from the previous look are stopped first; the two clips below are then started
            // on the same component.
            if (UIAnimationComp* store = m_btnStore.Get())
                store->StopAllAnimations();
            Show(m_burst, true);
            Show(m_saleBar, true);
            SetLabel(m_numSaleTime, DWKUtils::GetExpiryTimeFormattedAlternate(remaining, false));
            Play(m_btnStore, "store_btn_loop_02");
            Play(m_btnStore, "store_btn_loop_sale");
            return;
        }
    } else {
        Show(m_vipNode, true);
        if (LocaliseText* label = m_vipLevelText.Get()) {
            label->ClearReplacements();
            label->AddReplacement("%s", std::to_string(m_vipLevel), false);
            label->SetKey("VIP_LEVEL_STORE_TAG");
        }
    }
    // Both the VIP and the plain look end here, which takes down a sale look left from an earlier
    // refresh and stops its countdown.
    m_showSaleTimer = false;
    if (UIAnimationComp* store = m_btnStore.Get())
        store->StopAllAnimations();
    Show(m_burst, false);
    Show(m_saleBar, false);
    Play(m_btnStore, "store_btn_loop_normal");
}

// Stops the clips only: the burst, the sale bar and the countdown flag stay as they are until
// PlayTrayAnimations runs again.
void UIHUDManager::StopTrayAnimations()
{
    if (UIAnimationComp* store = m_btnStore.Get())
        store->StopAllAnimations();
    if (UIAnimationComp* draft = m_draftButtonAimComp.Get())
        draft->StopAnim("draft_icon_loop");
}

void UIHUDManager::UpdateNotifications()
{
    const IHudInbox* inbox = FindSingleton<IHudInbox>();
    const int unread = inbox ? inbox->GetInboxMessageCountExcluding(INBOX_MESSAGE_TYPE, m_excludedEffects) : 0;
    // A single digit is shown as a number and anything larger as a mark: 9 reads "9", 10 reads
    // "!". At zero the text is left alone, since the badge is hidden.
    if (unread > 0)
        SetLabel(m_inboxNotificationsText, unread < 10 ? std::to_string(unread) : "!");
    Show(m_inboxNotifications, unread > 0);

    const IHudAchievements* achievements = FindSingleton<IHudAchievements>();
    const IHudTours* tours = FindSingleton<IHudTours>();
    const IHudPvpRecords* records = FindSingleton<IHudPvpRecords>();
    // One badge stands for three sources, so any of them above zero lights it; a manager that is
    // not live counts as having nothing.
    const bool play = (achievements && achievements->GetNumAchievementTiersComplete() > 0) ||
                      (tours && tours->GetNumToursComplete() > 0) || (records && records->GetNumRecords() > 0);
    if (play)
        SetLabel(m_playMenuNotificationsText, "!");
    Show(m_playMenuNotifications, play);
    const TeamManager* teams = FindSingleton<TeamManager>();
    const bool team = teams && teams->ShouldShowNotificationOnFrame();
    if (team)
        SetLabel(m_teamMenuNotificationsText, "!");
    Show(m_teamMenuNotifications, team);
    Show(m_draftFreeNotifications, DraftBadgeShown());
}

bool UIHUDManager::DraftBadgeShown() const
{
    UserState* user = LiveUserState();
    if (!user)
        return false;
    // A draft token of any of these kinds lights the badge without asking the server, so it works
    // offline too.
    if (user->GetNumFriendDraftTokens() > 0 || user->GetNumPremiumDraftTokens() > 0 ||
        user->GetNumSuperDraftTokens() > 0 || user->GetNumAllGoldDraftTokens() > 0 ||
        user->GetNumChampionDraftTokens() > 0)
        return true;
    // The free daily draft counts only when online and with a server clock to judge the cooldown
    // by. An expiry equal to the server time is already over.
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    const IServerClock* clock = PlayerStateServices::ServerClock();
    if (!server || !server->IsOnline() || !clock)
        return false;
    return static_cast<std::int64_t>(user->GetDailyDraftCooldownExpiry()) - clock->GetServerTime() <= 0;
}

void UIHUDManager::UpdateUserAlias()
{
    using Tarnby::Core::Storage::KeyValueStorage;
    using Tarnby::Core::Storage::Value;
    SetLabel(m_userAlias, KeyValueStorage::GetValue("stored_orvane_id", Value(std::string())).ToText());
}

void UIHUDManager::UpdateUIFromPayload()
{
    // Without a payload the sprites from the layout stay. With one, the same button sprite goes to
    // all four tabs.
    if (!m_uiSwapData)
        return;
    if (engine::ui::Image* gradient = m_menuTopGradient.Get())
        gradient->SetSprite(m_uiSwapData->MenuTopGradient);
    if (BottomMenuTray* tray = m_bottomMenuTray.Get())
        for (BottomMenuTray::HUDTabConfig* tab : {&tray->Office, &tray->Team, &tray->Draft, &tray->Play})
            if (engine::ui::Image* image = tab->MenuButtonUp.Get())
                image->SetSprite(m_uiSwapData->MenuButtonUp);
}

// Switches the label off and on again, so it ends up shown even if it was hidden before.
void UIHUDManager::RefreshTeamText()
{
    ShowLabel(m_teamName, false);
    ShowLabel(m_teamName, true);
}

void UIHUDManager::RefreshVIPText()
{
    // Unlike the team name, a hidden VIP tag stays hidden; only PlayTrayAnimations decides whether
    // it is on.
    if (Shown(m_vipNode)) {
        Show(m_vipNode, false);
        Show(m_vipNode, true);
    }
}

void UIHUDManager::ShowChampionRing()
{
    engine::SceneObject* team = ObjectOf(m_teamName);
    UserState* user = LiveUserState();
    // The ring goes with the team name, so a hidden name or a missing record gives -2, which
    // matches none of the indices 0 to 4 and hides every ring.
    const int level = team && team->ActiveSelf() && user ? DWKUtils::GetRingLevel(user->GetChampionshipRings()) : -2;
    for (int i = 0; i < 5; ++i)
        Show(m_championRings[static_cast<std::size_t>(i)], level == i);
}

// `amount` is an offset on the record's energy and changes only the text: with 20 of 30, -5 reads
// "15 / 30". The next UpdateUITexts writes the record's own value again.
void UIHUDManager::SetEnergyText(int amount)
{
    if (UserState* user = LiveUserState())
        SetLabel(m_energy, std::to_string(user->GetUserStateSave()->Energy + amount) + " / " +
                               std::to_string(user->GetUserStateSave()->MaxEnergy));
}

// An empty text means no wait to show, and hides the label and the clock along with it.
void UIHUDManager::SetEnergyTime(const std::string& displayText)
{
    SetLabel(m_nextEnergyTime, displayText);
    ShowLabel(m_nextEnergyLabel, !displayText.empty());
    Show(m_clockEnergyObject, !displayText.empty());
}

void UIHUDManager::SetActiveEnergyBonus(bool value)
{
    Show(m_energyBonusText, value);
}

// The bonus takes the place of the team name and alias, so they are switched opposite to it. It
// needs a progress above 5 on path 0: at 5 the names stay, at 6 the bonus shows. With no live
// record the names are shown.
void UIHUDManager::SetDailyBonusOn(bool enabled)
{
    UserState* user = LiveUserState();
    const bool e = enabled && user && user->GetNUFPathProgress(0) > 5;
    Show(m_fameDailyBonus, e);
    ShowLabel(m_teamName, !e);
    ShowLabel(m_userAlias, !e);
}

void UIHUDManager::AnimateEnergyBar()
{
    Play(m_energybarAnim, "num_energy_anim");
}

void UIHUDManager::AnimateEnergyBarFlash()
{
    Play(m_energybarAnim, "energy_bar_flash");
}

void UIHUDManager::BringTopFrameToFront()
{
    // Already raised: adding a canvas again would lose the reference needed to remove the first
    // one.
    if (m_TopHUDParentCanvas || m_TopNotchCanvas)
        return;
    m_TopHUDParentCanvas = RaiseCanvas(TopMenuTray.Get());
    m_TopNotchCanvas = RaiseCanvas(TopNotch.Get());
}

void UIHUDManager::BringTopFrameToDefaultZDepth()
{
    if (!m_TopHUDParentCanvas || !m_TopNotchCanvas)
        return;
    DropCanvas(m_TopHUDParentCanvas);
    DropCanvas(m_TopNotchCanvas);
}

void UIHUDManager::BringEnergyBarToFront()
{
    if (!m_bottomEnergyCanvas)
        m_bottomEnergyCanvas = RaiseCanvas(m_energyBar.Get());
}

void UIHUDManager::BringEnergyToBarDefaultZDepth()
{
    DropCanvas(m_bottomEnergyCanvas);
}

// The roundel keeps a canvas of its own, so raising and lowering it only switches its override;
// nothing is added or destroyed as with the trays.
void UIHUDManager::BringFameRoundelToFront()
{
    if (engine::ui::Canvas* canvas = m_menuRoundelCanvas.Get())
        canvas->SetOverrideSorting(true);
}

void UIHUDManager::BringFameRoundelToBack()
{
    if (engine::ui::Canvas* canvas = m_menuRoundelCanvas.Get())
        canvas->SetOverrideSorting(false);
}

// The campaign map is cleaned even when the tapped tab is the current screen and nothing else
// happens. After that, a screen that has set both TransitionAnimComp and an outro name gets its
// outro played first; the others change at once.
void UIHUDManager::TabClicked(const std::string& destination)
{
    if (IHudCampaignMap* map = FindSingleton<IHudCampaignMap>())
        map->OnClean();
    UITransitionManager* manager = FindSingleton<UITransitionManager>();
    if (manager && manager->CurrentScreenName() == destination)
        return;
    if (TransitionAnimComp && !SceneOutroAnimName.empty())
        PlayOutroAnim(destination);
    else
        GATrayChangeWindow(destination, "");
}

void UIHUDManager::PlayOutroAnim(const std::string& scene)
{
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences) {
        engine::Console::Error("No sequence manager for the screen's outro; changing at once.");
        GATrayChangeWindow(scene, "");
        return;
    }
    // Input is off while the outro plays, so a second tap cannot start another change; the
    // callback turns it on again.
    Interactable(false);
    auto sequence = sequences->CreateSequence(false, "");
    sequence->AddAnimationEvent(TransitionAnimComp.Get(), SceneOutroAnimName, false, 0.0f, -1.0f);
    // The callback runs later, so it holds a reference it can test instead of a bare `this`, and
    // its own copy of the scene name. If the HUD is gone by then, nothing is done.
    engine::Ref<UIHUDManager> self(this);
    sequence->AddCallbackEvent([self, scene] {
        if (UIHUDManager* hud = self.Get()) {
            hud->GATrayChangeWindow(scene, "");
            // Clearing both makes the outro good for one change only; a later tab tap goes
            // straight to its screen unless an outro is set again.
            hud->TransitionAnimComp = {};
            hud->SceneOutroAnimName.clear();
            hud->Interactable(true);
        }
    });
    sequence->StartSequence();
}

// Compares with the active scene, so a destination that is already up is not loaded again. The two
// tour screens leave through LeaveTourWindow, which may put an offer in between. The badges are
// refreshed in every case, even with no transition manager. The second argument is ignored.
void UIHUDManager::GATrayChangeWindow(const std::string& destination, const std::string&)
{
    UITransitionManager* manager = FindSingleton<UITransitionManager>();
    if (manager) {
        manager->StartCoroutine(manager->WaitHideBackgoundStadium(0.5f));
        const std::string active = engine::SceneManager::GetActiveScene().Name();
        if (active != destination) {
            if (active == "SelectPlayer" || active == "SelectTour")
                LeaveTourWindow(destination);
            else
                manager->ChangeToScreen(destination, false, false);
        }
    }
    UpdateNotifications();
}

void UIHUDManager::LeaveTourWindow(const std::string& destination)
{
    const IHudTours* tours = FindSingleton<IHudTours>();
    if (tours && tours->ShouldShowOffer()) {
        if (IHudTourSale* sale = FindSingleton<IHudTourSale>()) {
            // The sale is handed the destination and the screen is not changed here. If an offer
            // waits but no sale component is live, the change below goes ahead as usual.
            sale->LaunchSale(destination);
            return;
        }
    }
    if (UITransitionManager* manager = FindSingleton<UITransitionManager>())
        manager->ChangeToScreen(destination, false, false);
}

// Only logs the opening, with the scene it was opened from; the store itself is not opened here.
void UIHUDManager::GAStoreOnClick()
{
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogIAPStoreOpened(engine::SceneManager::GetActiveScene().Name());
}

void UIHUDManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode)
{
    // Scenes added on top of the current one, as opposed to loaded alone, do not touch the trays.
    if (mode != engine::LoadSceneMode::Single)
        return;
    // A name without an entry, such as a full-screen popup, leaves the HUD as the screen before it
    // set it.
    if (const std::optional<HUDTrays> trays = HUDScreenTrays::For(scene.Name()))
        HUDScreenTrays::Apply(*this, *trays);
}

void UIHUDManager::OnSceneChance(const std::string& sceneName)
{
    UIAnimationComp* draft = m_draftButtonAimComp.Get();
    if (!draft)
        return;
    // The draft icon loops on every screen but the draft menu itself. There the loop is stopped
    // before the closing clip is played on the same component.
    if (sceneName != "DraftMenu") {
        draft->PlayAnimByName("draft_icon_loop");
    } else {
        draft->StopAnim("draft_icon_loop");
        draft->PlayAnimByName("draft_icon_loop_stop");
    }
}
