/*
 * Checks the HUD by changing the user record or the services, calling a refresh or click method,
 * and reading the outcome back from the text, image, canvas and animation components. The fixture
 * wires one HUD under the shell, while the fake managers supply the counts, boosts and offers that
 * the HUD finds by interface; a test that does not create them runs the HUD without those
 * managers. Labels and badges change on a refresh call, but the sale timer, the fame ring, outros
 * and screen changes need frames to pass. Steps inside a test build on the state left by earlier
 * steps, so their order matters.
 */
#include "app/hud/UIHUDManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimationComp.h"
#include "app/hud/HUDLinks.h"
#include "app/hud/UIShowHUD.h"
#include "app/testing/ShellTestScene.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/CultureInfo.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "backend/RequestStatus.h"
#include "app/ui/LocaliseText.h"
#include "gamedata/cards/CardModelServices.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"
#include "services/DWKAnalytics.h"
#include "gamedata/teams/LoadStrips.h"
#include "gamedata/teams/TeamManager.h"
#include "store/KeyValueStorage.h"

namespace {

// The later managers the badges read: inbox messages as (type, effect), and the counts.
class FakeHudManagers : public engine::Behaviour,
                        public IHudInbox,
                        public IHudAchievements,
                        public IHudTours,
                        public IHudPvpRecords,
                        public IHudDailyBoost,
                        public IHudTourSale,
                        public IHudCampaignMap
{
public:
    // Applies the caller's type and exclusion list as given, so the filter under test is the one
    // the HUD passes in. With messages (1, 13), (1, 0) and (2, 0), asking for type 1 without
    // effect 13 gives 1.
    int GetInboxMessageCountExcluding(int type, const std::vector<int>& excludedEffects) const override
    {
        int count = 0;
        for (const auto& [messageType, effect] : m_messages)
            if (messageType == type && std::find(excludedEffects.begin(), excludedEffects.end(), effect) == excludedEffects.end())
                ++count;
        return count;
    }
    int GetNumAchievementTiersComplete() const override { return m_tiers; }
    int GetNumToursComplete() const override { return m_tours; }
    int GetNumRecords() const override { return m_records; }
    int GetActiveBoostEffectNumber() const override { return m_boost; }
    float GetActiveBoostValue() const override { return 1.0f; }
    bool ShouldShowOffer() const override { return m_offer; }
    // Only records the destination and changes no screen, so a test can tell a launched sale from
    // a tab change that went through.
    void LaunchSale(const std::string& destination) override { m_sales.push_back(destination); }
    // Counts calls, which lets a test demand exactly one clean-up rather than at least one.
    void OnClean() override { ++m_cleans; }

    std::vector<std::pair<int, int>> m_messages;
    int m_tiers = 0, m_tours = 0, m_records = 0, m_boost = 0, m_cleans = 0;
    bool m_offer = false;
    std::vector<std::string> m_sales;
};

// Builds one HUD with the references many tests share. The remaining ones stay none until a test
// wires them, which works because the HUD skips the part a none reference drives.
class HUDTest : public ShellTestScene
{
protected:
    HUDTest()
    {
        // Set before the HUD wakes, so 1000 is already the remembered silver when a test body
        // starts. A later 2500 therefore counts as a gain of 1,500 and not of 2,500.
        Record().Cash = 1000;
        Record().MaxEnergy = 30;
        engine::SceneObject* object = engine::ui::CreateUIObject("HUD", m_shell->GetTransform());
        // The object stays inactive while it is wired, so the component wakes with its references
        // in place when the object is activated at the end.
        object->SetActive(false);
        m_hud = object->AddComponent<UIHUDManager>();
        m_hud->m_cash = Label("Cash");
        m_hud->m_gold = Label("Gold");
        m_hud->m_friendPoints = Label("FriendPoints");
        m_hud->m_energy = Label("Energy");
        m_hud->m_fame = Label("Fame");
        m_hud->m_cashAmountUp = Label("CashUp");
        m_hud->m_numSaleTime = Label("SaleTime");
        m_hud->m_userAlias = Label("Alias");
        m_hud->m_radialCurrentFame = engine::Ref<engine::ui::Image>(Child("Ring")->AddComponent<engine::ui::Image>());
        m_hud->m_radialSilverFame = engine::Ref<engine::ui::Image>(Child("RingBack")->AddComponent<engine::ui::Image>());
        m_hud->TopMenuTray = engine::Ref<engine::SceneObject>(Child("TopTray"));
        m_hud->TopNotch = engine::Ref<engine::SceneObject>(Child("TopNotch"));
        m_hud->m_energyBar = engine::Ref<engine::SceneObject>(Child("EnergyBar"));
        m_hud->m_burst = engine::Ref<engine::SceneObject>(Child("Burst"));
        m_hud->m_topTrayCanvasGroup = engine::Ref<engine::ui::CanvasGroup>(
            m_hud->TopMenuTray.Get()->AddComponent<engine::ui::CanvasGroup>());
        m_hud->m_bottomTrayCanvasGroup =
            engine::Ref<engine::ui::CanvasGroup>(Child("BottomGroup")->AddComponent<engine::ui::CanvasGroup>());
        m_values = AnimatedObject("Values", "menu_tray_silver_received", 1.0f);
        // The animated object is not made through Child, so it must be kept across scene loads
        // itself. Otherwise a test that calls GoTo could leave m_values pointing at a destroyed
        // component.
        engine::Object::DontDestroyOnLoad(m_values->GetSceneObject());
        m_hud->TryValuesAnimComp = engine::Ref<UIAnimationComp>(m_values);
        object->SetActive(true);
        // One frame lets the start-up callbacks finish before a test body changes the record.
        Frames(1);
    }

    engine::SceneObject* Child(const std::string& name)
    {
        // Parenting to the HUD ties the widget's lifetime to the HUD's, so these objects need no
        // separate protection when a test changes screens.
        return engine::ui::CreateUIObject(name, m_hud->GetTransform());
    }
    engine::Ref<engine::ui::Text> Label(const std::string& name)
    {
        return engine::Ref<engine::ui::Text>(Child(name)->AddComponent<engine::ui::Text>());
    }
    // This reader and Fill dereference the reference without a check, so they may be used only on
    // widgets that the fixture or the test has wired.
    static std::string Text(const engine::Ref<engine::ui::Text>& label) { return label.Get()->GetText(); }
    static float Fill(const engine::Ref<engine::ui::Image>& image) { return image.Get()->FillAmount(); }

    // Not owned: the HUD's object is a child of the shell, which decides how long this pointer
    // stays valid.
    UIHUDManager* m_hud = nullptr;
    UIAnimationComp* m_values = nullptr;
};

TEST_F(HUDTest, CurrenciesUseTheCurrentCulturesSeparatorsAndEnergyShowsCurrentOverMaximum)
{
    Record().Cash = 1234567;
    Record().PremiumCurrency = 999;
    Record().Energy = 12;
    m_hud->UpdateUITexts();
    EXPECT_EQ(Text(m_hud->m_cash), "1,234,567");
    EXPECT_EQ(Text(m_hud->m_gold), "999");
    EXPECT_EQ(Text(m_hud->m_energy), "12 / 30");

    // The current culture is static state shared with later tests, so it is put back straight
    // after the refresh. The label keeps the dotted text, which is why it can still be checked
    // afterwards.
    const CultureInfo& previous = CultureInfo::CurrentCulture();
    NumberFormatInfo dotted;
    dotted.m_numberGroupSeparator = ".";
    CultureInfo::SetCurrentCulture(CultureInfo::Register(CultureInfo("xx-DOT", dotted, DateTimeFormatInfo())));
    m_hud->UpdateUITexts();
    CultureInfo::SetCurrentCulture(previous);
    EXPECT_EQ(Text(m_hud->m_cash), "1.234.567");
}

TEST_F(HUDTest, ASilverGainShowsItsAmountAndPlaysOnceAndALossPlaysNothing)
{
    Record().Cash = 2500;
    m_hud->UpdateUITexts();
    EXPECT_EQ(Text(m_hud->m_cashAmountUp), "1,500");
    EXPECT_TRUE(m_values->IsAnimationPlaying("menu_tray_silver_received"));
    // Stops the first run, so that an animation found playing later could only have been started
    // by a later refresh.
    m_values->StopAllAnimationsImmidiatly();

    m_hud->UpdateUITexts();  // nothing gained since
    // Below the 2500 last shown but above the starting 1000. Comparing with the starting amount
    // would report a gain of 1,000, so the unchanged 1,500 label proves that the comparison is
    // with the last refresh.
    Record().Cash = 2000;
    m_hud->UpdateUITexts();
    EXPECT_FALSE(m_values->IsAnimationPlaying("menu_tray_silver_received"));
    EXPECT_EQ(Text(m_hud->m_cashAmountUp), "1,500");
}

TEST_F(HUDTest, FameRoundelShowsTheNextLevelAndItsShare)
{
    // 149 is the top level and has no next one, so the label shows 149 itself instead of 150 and
    // the ring is full whatever the fame is, here only 5.
    Record().FameLevel = 149;
    Record().Fame = 5;
    m_hud->UpdateSliceFame();
    EXPECT_EQ(Text(m_hud->m_fame), "149");
    EXPECT_FLOAT_EQ(Fill(m_hud->m_radialCurrentFame), 1.0f);

    Record().FameLevel = 10;
    // The roundel shows the level being worked towards, so level 10 reads 11 and is measured
    // against the requirement for 11. The division drops any remainder, hence the expected share
    // is recomputed from the stored fame instead of being taken as 0.5.
    Record().Fame = DWKUtils::GetRequiredFameForNextLevel(11) / 2;
    m_hud->UpdateSliceFame();
    const float half = static_cast<float>(Record().Fame) / static_cast<float>(DWKUtils::GetRequiredFameForNextLevel(11));
    EXPECT_EQ(Text(m_hud->m_fame), "11");
    EXPECT_NEAR(Fill(m_hud->m_radialCurrentFame), half, 1e-6);
    // The silver ring behind is filled 0.01 further than the current one, so a thin edge of it
    // stays visible.
    EXPECT_NEAR(Fill(m_hud->m_radialSilverFame), half + 0.01f, 1e-6);
}

TEST_F(HUDTest, RingGrowsAtHalfItsLengthPerSecondAndTakesALowerTargetAtOnce)
{
    const int required = DWKUtils::GetRequiredFameForNextLevel(11);
    Record().FameLevel = 10;
    Record().Fame = required / 5;
    m_hud->UpdateSliceFame();
    const float start = Fill(m_hud->m_radialCurrentFame);
    Record().Fame = required * 7 / 10;
    const float target = static_cast<float>(Record().Fame) / static_cast<float>(required);
    m_hud->StartFameAnim();
    // The ring grows by 0.5 * FRAME per frame. From about 0.2 to 0.7 it has 0.5 to cover, which
    // takes about one second of frames. Checking two frames early and then running four more
    // brackets the arrival, so rounding cannot upset either check.
    const int frames = static_cast<int>((target - start) / (0.5f * FRAME));
    Frames(frames - 2);
    EXPECT_TRUE(m_hud->FameAnimRunning());
    EXPECT_LT(Fill(m_hud->m_radialCurrentFame), target);
    Frames(4);
    EXPECT_FALSE(m_hud->FameAnimRunning());
    EXPECT_NEAR(Fill(m_hud->m_radialCurrentFame), target, 1e-6);

    // Puts the ring at about 0.8 directly, so that the next level's target of about 0.1 lies below
    // it. One frame is then enough: the ring drops to the new share instead of growing towards it.
    Record().Fame = required * 8 / 10;
    m_hud->UpdateSliceFame();
    Record().FameLevel = 11;
    Record().Fame = DWKUtils::GetRequiredFameForNextLevel(12) / 10;
    m_hud->StartFameAnim();
    Frames(1);
    EXPECT_FALSE(m_hud->FameAnimRunning());
    EXPECT_EQ(Text(m_hud->m_fame), "12");
    // The wide tolerance allows for the whole-number division by 10, which can leave the share
    // slightly under 0.1.
    EXPECT_NEAR(Fill(m_hud->m_radialCurrentFame), 0.1f, 0.01f);
}

TEST_F(HUDTest, SaleLookRunsTheTimerAndAnExpiredSaleShowsZeroNotAnError)
{
    Record().CurrentSaleType = SaleType::SALE_STANDARD;
    Record().SaleExpiry = m_services.m_serverTime + 3600;
    Record().HasHadNufSale = true;
    m_hud->PlayTrayAnimations();
    EXPECT_TRUE(m_hud->SaleTimerRunning());
    EXPECT_TRUE(m_hud->m_burst.Get()->ActiveSelf());
    EXPECT_EQ(Text(m_hud->m_numSaleTime), DWKUtils::GetExpiryTimeFormattedAlternate(3600, false));

    // Moves the clock 400 seconds past the expiry, so the remaining time is 3600 - 4000 = -400.
    // The running timer must show this as zero.
    m_services.m_serverTime += 4000;
    Frames(1);
    EXPECT_EQ(Text(m_hud->m_numSaleTime), DWKUtils::GetExpiryTimeFormattedAlternate(0, false));

    // The sale look is decided again on this call: with the sale expired, both the timer flag and
    // the burst go off.
    m_hud->PlayTrayAnimations();
    EXPECT_FALSE(m_hud->SaleTimerRunning());
    EXPECT_FALSE(m_hud->m_burst.Get()->ActiveSelf());
}

TEST_F(HUDTest, DraftBadgeShowsForAnyTokenAndEnergyTimeHidesItsClockWhenEmpty)
{
    m_hud->m_draftFreeNotifications = engine::Ref<engine::SceneObject>(Child("DraftBadge"));
    m_hud->m_inboxNotifications = engine::Ref<engine::SceneObject>(Child("InboxBadge"));
    m_hud->UpdateNotifications();
    EXPECT_FALSE(m_hud->m_draftFreeNotifications.Get()->ActiveSelf());  // offline, no token
    EXPECT_FALSE(m_hud->m_inboxNotifications.Get()->ActiveSelf());      // no inbox yet

    m_services.m_draftTokenTypes = {DraftType::DraftTypeAllGold};
    m_user->AddDraftToken(0, 1);
    m_hud->UpdateNotifications();
    EXPECT_TRUE(m_hud->m_draftFreeNotifications.Get()->ActiveSelf());

    // These are wired after the HUD is already active, which works because SetEnergyTime uses the
    // references as they are at the time of the call.
    m_hud->m_clockEnergyObject = engine::Ref<engine::SceneObject>(Child("Clock"));
    m_hud->m_nextEnergyLabel = Label("NextEnergyCaption");
    m_hud->m_nextEnergyTime = Label("NextEnergy");
    m_hud->SetEnergyTime("4m 2s");
    EXPECT_TRUE(m_hud->m_clockEnergyObject.Get()->ActiveSelf());
    m_hud->SetEnergyTime("");
    EXPECT_FALSE(m_hud->m_clockEnergyObject.Get()->ActiveSelf());
    EXPECT_FALSE(m_hud->m_nextEnergyLabel.Get()->GetSceneObject()->ActiveSelf());
}

TEST_F(HUDTest, OneChampionRingShowsForTheRingLevelWhileTheTeamNameShows)
{
    m_hud->m_teamName = Label("TeamName");
    for (int i = 0; i < 5; ++i)
        m_hud->m_championRings[static_cast<std::size_t>(i)] =
            engine::Ref<engine::SceneObject>(Child("Ring" + std::to_string(i)));
    // For each count, only the ring whose index equals the computed level may show. Going through
    // several counts on the same objects also proves that the ring from the previous count is
    // switched off.
    for (int rings : {0, 1, 3, 10, 100}) {
        Record().ChampionRings = rings;
        m_hud->ShowChampionRing();
        const int level = DWKUtils::GetRingLevel(rings);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m_hud->m_championRings[static_cast<std::size_t>(i)].Get()->ActiveSelf(), i == level) << rings;
    }
    // The record still holds 100 rings here, so hiding the team name alone must be what turns them
    // all off.
    m_hud->m_teamName.Get()->GetSceneObject()->SetActive(false);
    m_hud->ShowChampionRing();
    for (const auto& ring : m_hud->m_championRings)
        EXPECT_FALSE(ring.Get()->ActiveSelf());
}

TEST_F(HUDTest, DepthRaisingAddsOneSortingCanvasAndTheDefaultRemovesIt)
{
    m_hud->BringTopFrameToFront();
    // The repeat is deliberate: raising an already raised tray must reuse its canvas, so each
    // object is expected to hold exactly one.
    m_hud->BringTopFrameToFront();
    m_hud->BringEnergyBarToFront();
    for (const auto& object : {m_hud->TopMenuTray, m_hud->TopNotch, m_hud->m_energyBar}) {
        ASSERT_EQ(object.Get()->GetComponents<engine::ui::Canvas>().size(), 1u);
        const engine::ui::Canvas* canvas = object.Get()->GetComponent<engine::ui::Canvas>();
        EXPECT_TRUE(canvas->OverrideSorting());
        EXPECT_EQ(canvas->SortingOrder(), 4);
    }
    // Each raise has its own counterpart: the first call restores the top tray and notch, the
    // second the energy bar. The canvas itself must be gone afterwards, not just its sorting
    // override.
    m_hud->BringTopFrameToDefaultZDepth();
    m_hud->BringEnergyToBarDefaultZDepth();
    for (const auto& object : {m_hud->TopMenuTray, m_hud->TopNotch, m_hud->m_energyBar})
        EXPECT_EQ(object.Get()->GetComponent<engine::ui::Canvas>(), nullptr);
}

TEST_F(HUDTest, ATabPlaysTheRegisteredOutroWithInputOffThenChangesScreen)
{
    GoTo("TeamMenu");
    m_hud->Interactable(true);
    // Pressing the tab of the screen already shown must leave that screen active.
    m_hud->GATrayTeamOnClick();
    Frames(4);
    EXPECT_EQ(Active(), "TeamMenu");

    // The outro needs both the component and the animation name, so a screen has to register the
    // two together.
    UIAnimationComp* outro = AnimatedObject("Window", "outro", 0.5f);
    m_hud->TransitionAnimComp = engine::Ref<UIAnimationComp>(outro);
    m_hud->SceneOutroAnimName = "outro";
    m_hud->GATrayPlayOnClick();
    // Ten frames fall inside the 0.5 second outro: input is off and the history still ends with
    // the old screen. The 30 frames that follow carry it past the end.
    Frames(10);
    EXPECT_FALSE(m_hud->Interactable());
    EXPECT_EQ(m_manager->History().back(), "TeamMenu");
    Frames(30);
    EXPECT_TRUE(m_hud->Interactable());
    // Both halves of the registration are cleared after use, so the next tab change cannot replay
    // the outro of a screen that has gone.
    EXPECT_FALSE(m_hud->TransitionAnimComp);
    EXPECT_TRUE(m_hud->SceneOutroAnimName.empty());
    Frames(4);
    EXPECT_EQ(Active(), "PlayMenu");
}

TEST_F(HUDTest, ScreensChooseTheTraysAndTheSelectedTab)
{
    // Only the Team and Play markers are wired. The Office and Draft ones stay none, and selecting
    // a tab has to cope with that.
    auto* tray = Child("BottomTray")->AddComponent<BottomMenuTray>();
    tray->Team.SelectedTab = engine::Ref<engine::SceneObject>(Child("TeamSelected"));
    tray->Play.SelectedTab = engine::Ref<engine::SceneObject>(Child("PlaySelected"));
    m_hud->m_bottomMenuTray = engine::Ref<BottomMenuTray>(tray);
    auto* show = engine::SceneObject::Create("Screen")->AddComponent<UIShowHUD>();
    // The choices must be set before the next frame runs, because that is when the component hands
    // them to the HUD.
    show->ShowTopHUD = false;
    show->ShowNavigationHUD = true;
    show->SelectNavigationTab = UIHUDManager::Foreground::Team;
    Frames(1);
    EXPECT_FALSE(m_hud->ShowTopHUD());
    EXPECT_FALSE(m_hud->TopMenuTray.Get()->ActiveSelf());
    EXPECT_TRUE(m_hud->ShowNavigationHUD());
    EXPECT_TRUE(tray->Team.SelectedTab.Get()->ActiveSelf());
    EXPECT_FALSE(tray->Play.SelectedTab.Get()->ActiveSelf());
}

TEST_F(HUDTest, TheSaveAndTeamManagersReachTheHudThroughTheirInterfaces)
{
    using Tarnby::Core::Storage::KeyValueStorage;
    // Declared before storeBack, so it is destroyed after it: the store is closed before its
    // folder is removed.
    engine::testing::TempFolder folder;
    // The store and its settings go back to the defaults however the test ends: later tests
    // would otherwise open their store in the removed folder.
    struct StoreBack
    {
        ~StoreBack()
        {
            KeyValueStorage::Dispose();
            KeyValueStorage::SetSettings(Tarnby::Core::Storage::KeyValueStorageSettings());
        }
    } storeBack;
    Tarnby::Core::Storage::KeyValueStorage::Dispose();
    Tarnby::Core::Storage::KeyValueStorageSettings settings;
    settings.m_folder = folder.Path();
    KeyValueStorage::SetSettings(settings);
    KeyValueStorage::SetValue("stored_orvane_id", Tarnby::Core::Storage::Value(std::string("4242")));

    ISaveHud* save = SingletonsManager::p_instance()->GetSingleton<ISaveHud>().Get();
    // Proves that the registry resolves the interface to this very HUD. It is an assertion because
    // the next line calls through the pointer.
    ASSERT_EQ(dynamic_cast<UIHUDManager*>(save), m_hud);
    save->UpdateUserAlias();
    EXPECT_EQ(Text(m_hud->m_userAlias), "4242");
    // storeBack disposes of the store again when the test ends, so Dispose has to accept a store
    // that is already closed.
    KeyValueStorage::Dispose();

    m_hud->m_teamName = Label("TeamName");
    auto* teams = m_shell->AddComponent<TeamManager>();
    teams->SetPlayersTeamName("BLUE HAWKS");
    Record().PremiumCurrency = 12000;
    // The gold and team name were changed without a direct HUD call, so the two labels below can
    // only be right if the team manager's refresh reaches the HUD.
    teams->OnAliasChanged(false, nullptr, std::nullopt);  // a refused rename refreshes the HUD
    EXPECT_EQ(Text(m_hud->m_gold), "12,000");
    EXPECT_EQ(Text(m_hud->m_teamName), "BLUE HAWKS");
}

}  // namespace

TEST_F(HUDTest, TheVipTagReplacesTheSaleLookOnlyOnceTheFirstSaleWasHad)
{
    InstallVIPPerks();
    m_hud->m_vipNode = engine::Ref<engine::SceneObject>(Child("Vip"));
    m_hud->m_vipLevelText = engine::Ref<LocaliseText>(Label("VipLevel").Get()->GetSceneObject()->AddComponent<LocaliseText>());
    m_hud->m_saleBar = engine::Ref<engine::SceneObject>(Child("SaleBar"));
    UIAnimationComp* store = AnimatedObject("Store", "store_btn_loop_normal", 1.0f);
    m_hud->m_btnStore = engine::Ref<UIAnimationComp>(store);

    // The first four fields are written to the record or clock offset, and the last three are the
    // expected results. For example, a sale that ended 10 seconds ago with 15 points gives level 1
    // and the VIP tag, while the same sale with 0 points gives neither look.
    struct Case
    {
        bool had;
        SaleType type;
        int expiresIn, points;
        bool vip, sale;
        int level;
    };
    const std::vector<Case> cases = {
        {true, SaleType::SALE_STANDARD, -10, 15, true, false, 1},    // the sale is over: the VIP tag
        {true, SaleType::SALE_STANDARD, -10, 0, false, false, 0},    // no VIP level: the plain store
        {true, SaleType::SALE_STANDARD, 3600, 25, false, true, 2},   // a running sale wins
        {true, SaleType::SALE_NONE, 3600, 25, true, false, 2},       // no kind of sale left
        {false, SaleType::SALE_STANDARD, 3600, 25, false, true, 2},  // the first sale still to come
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        Record().HasHadNufSale = c.had;
        Record().CurrentSaleType = c.type;
        Record().SaleExpiry = m_services.m_serverTime + c.expiresIn;
        Record().IapPoints = c.points;
        // Without this, the store loop started by an earlier case would still be playing and would
        // hide a refresh that failed to start it, or make a sale case fail.
        store->StopAllAnimationsImmidiatly();
        m_hud->UpdateUITexts();
        EXPECT_EQ(m_hud->VipLevel(), c.level);
        EXPECT_EQ(m_hud->m_vipNode.Get()->ActiveSelf(), c.vip);
        EXPECT_EQ(m_hud->SaleTimerRunning(), c.sale);
        EXPECT_EQ(m_hud->m_saleBar.Get()->ActiveSelf(), c.sale);
        EXPECT_EQ(store->IsAnimationPlaying("store_btn_loop_normal"), !c.sale);
        if (c.vip) {
            EXPECT_EQ(m_hud->m_vipLevelText->Key(), "VIP_LEVEL_STORE_TAG");
            ASSERT_EQ(m_hud->m_vipLevelText->Replacements().size(), 1u);
            EXPECT_EQ(m_hud->m_vipLevelText->Replacements().back().Value, std::to_string(c.level));
        }
    }

    // Without the table the level stays what it was.
    CardModelServices::Reset();
    // With the table, 0 points gave level 0 in the second case. The 2 expected here is the level
    // left by the last case's 25 points.
    Record().IapPoints = 0;
    m_hud->UpdateUITexts();
    EXPECT_EQ(m_hud->VipLevel(), 2);
}

TEST_F(HUDTest, TheStoreButtonLogsTheScreenItWasPressedOnAndStaysThere)
{
    m_hud->GAStoreOnClick();  // no analytics yet: nothing to log, nothing breaks

    auto provider = std::make_shared<platform::testing::RecordingAnalyticsProvider>();
    engine::SceneObject* host = engine::SceneObject::Create("Analytics");
    host->AddComponent<Analytics>()->m_providers = {provider};
    host->AddComponent<DWKAnalytics>();
    GoTo("OfficeMenu");
    m_hud->GAStoreOnClick();
    // Gives a screen change time to complete if the press had wrongly started one.
    Frames(3);
    EXPECT_EQ(m_manager->CurrentScreenName(), "OfficeMenu");
    // Two presses but one event: the press made before analytics existed is dropped, not kept and
    // sent later.
    ASSERT_EQ(provider->m_sent.size(), 1u);
    EXPECT_EQ(provider->m_sent[0].Name(), DWKAnalytics::DWKANALYTICS_UI_IAP_STORE_OPENED);
    EXPECT_EQ(platform::testing::AttributeOf<std::string>(provider->m_sent[0], "Screen"), "OfficeMenu");
}

TEST_F(HUDTest, TheInboxBadgeCountsNewsUpToNineAndThePlayBadgeAnyCompletedThing)
{
    m_hud->m_inboxNotifications = engine::Ref<engine::SceneObject>(Child("InboxBadge"));
    m_hud->m_inboxNotificationsText = Label("InboxCount");
    m_hud->m_playMenuNotifications = engine::Ref<engine::SceneObject>(Child("PlayBadge"));
    m_hud->m_playMenuNotificationsText = Label("PlayMark");
    auto* managers = engine::SceneObject::Create("LaterManagers")->AddComponent<FakeHudManagers>();

    m_hud->UpdateNotifications();
    EXPECT_FALSE(m_hud->m_inboxNotifications.Get()->ActiveSelf());
    EXPECT_FALSE(m_hud->m_playMenuNotifications.Get()->ActiveSelf());

    // Redeem codes, the new-user sale, ad campaigns and other message types are not counted.
    managers->m_messages = {{1, 13}, {1, 20}, {1, 21}, {2, 0}};
    // Nine messages that count join four that do not. Had the four been counted, the total would
    // be 13 and the badge would show its overflow mark instead of 9.
    for (int i = 0; i < 9; ++i)
        managers->m_messages.emplace_back(1, 0);
    m_hud->UpdateNotifications();
    EXPECT_TRUE(m_hud->m_inboxNotifications.Get()->ActiveSelf());
    EXPECT_EQ(Text(m_hud->m_inboxNotificationsText), "9");
    // The tenth counted message passes the largest number shown, so the text turns into an
    // exclamation mark.
    managers->m_messages.emplace_back(1, 5);
    m_hud->UpdateNotifications();
    EXPECT_EQ(Text(m_hud->m_inboxNotificationsText), "!");

    // Steps through the three counters by member pointer, raising one at a time. This proves that
    // each lights the badge alone and that the badge goes off again when its counter returns to
    // zero.
    for (int FakeHudManagers::*count : {&FakeHudManagers::m_tiers, &FakeHudManagers::m_tours, &FakeHudManagers::m_records}) {
        managers->*count = 1;
        m_hud->UpdateNotifications();
        EXPECT_TRUE(m_hud->m_playMenuNotifications.Get()->ActiveSelf());
        EXPECT_EQ(Text(m_hud->m_playMenuNotificationsText), "!");
        managers->*count = 0;
        m_hud->UpdateNotifications();
        EXPECT_FALSE(m_hud->m_playMenuNotifications.Get()->ActiveSelf());
    }
}

TEST_F(HUDTest, TheEnergyBoostMarkerShowsWhileTheEnergyTimeBoostRuns)
{
    auto* managers = engine::SceneObject::Create("LaterManagers")->AddComponent<FakeHudManagers>();
    for (int effect : {IHudDailyBoost::BOOST_EFFECT_ENERGY_TIME, 1}) {
        managers->m_boost = effect;
        // A fresh HUD is built for each effect, because the marker is checked after activation
        // alone, with no refresh call. The boost must therefore be set before the object is
        // activated.
        engine::SceneObject* object = engine::ui::CreateUIObject("OtherHUD");
        object->SetActive(false);
        auto* hud = object->AddComponent<UIHUDManager>();
        hud->m_eneryDailyBonus = engine::Ref<engine::SceneObject>(engine::ui::CreateUIObject("Boost", object->GetTransform()));
        object->SetActive(true);
        Frames(1);
        EXPECT_EQ(hud->m_eneryDailyBonus.Get()->ActiveSelf(), effect == IHudDailyBoost::BOOST_EFFECT_ENERGY_TIME);
    }
}

TEST_F(HUDTest, LeavingTheTourScreensWithAPendingOfferOpensTheTourSale)
{
    auto* managers = engine::SceneObject::Create("LaterManagers")->AddComponent<FakeHudManagers>();
    // GoTo changes the screen, so the managers must outlive it for the HUD to find the offer
    // afterwards.
    engine::Object::DontDestroyOnLoad(managers->GetSceneObject());
    GoTo("SelectTour");
    // With an offer pending, the press hands its destination to the sale instead of changing
    // screen, so the tour screen stays active. The same press after the offer is withdrawn goes to
    // OfficeMenu and adds no second sale.
    managers->m_offer = true;
    m_hud->GATrayOfficeOnClick();
    Frames(3);
    EXPECT_EQ(managers->m_sales, std::vector<std::string>{"OfficeMenu"});
    EXPECT_EQ(Active(), "SelectTour");
    EXPECT_EQ(managers->m_cleans, 1);

    managers->m_offer = false;
    m_hud->GATrayOfficeOnClick();
    Frames(3);
    EXPECT_EQ(Active(), "OfficeMenu");
    EXPECT_EQ(managers->m_sales.size(), 1u);
}

TEST_F(HUDTest, TheTeamBadgeShowsWhileTheTeamManagerAsksForIt)
{
    m_hud->m_teamMenuNotifications = engine::Ref<engine::SceneObject>(Child("TeamBadge"));
    m_hud->m_teamMenuNotificationsText = Label("TeamMark");
    m_hud->UpdateNotifications();
    EXPECT_FALSE(m_hud->m_teamMenuNotifications.Get()->ActiveSelf()) << "no team manager yet";

    m_shell->AddComponent<TeamManager>();
    auto strips = std::make_shared<Strips>();
    strips->m_strips.resize(2);
    // Only the second strip gets a price, which makes it the premium one that the fame level below
    // unlocks.
    strips->m_strips[1].m_cost = 300;
    const LoadStrips loader(strips);
    // The installed services will point at the local loader, so the earlier set must be put back
    // before the test ends or that pointer would dangle. Starting from a copy keeps the other
    // services as they were.
    const CardModelServices before = CardModelServices::Current();
    CardModelServices services = before;
    services.m_loadStripsData = &loader;
    CardModelServices::Install(services);

    // A premium strip unlocked by fame and not yet seen, then the card limit, light the badge.
    m_user->SetFameLevel(4);
    m_hud->UpdateNotifications();
    EXPECT_TRUE(m_hud->m_teamMenuNotifications.Get()->ActiveSelf());
    EXPECT_EQ(Text(m_hud->m_teamMenuNotificationsText), "!");
    // Marking the strips as seen clears the badge although the fame level has not changed, so the
    // badge follows what is unseen, not what is unlocked.
    m_user->SetPremiumStripsSeen();
    m_hud->UpdateNotifications();
    EXPECT_FALSE(m_hud->m_teamMenuNotifications.Get()->ActiveSelf());
    // A limit of -1 is exceeded even by an empty deck, so the card-limit reason can be tested
    // without adding cards.
    Record().MaxDeckSize = -1;
    m_hud->UpdateNotifications();
    EXPECT_TRUE(m_hud->m_teamMenuNotifications.Get()->ActiveSelf());
    CardModelServices::Install(before);
}
