/*
 * Opens the tournament popups as scenes in a test rig and checks which objects, texts and fill
 * amounts they show. The popups fill themselves while they open, so each test writes player state,
 * or the kept reward, before it calls Open. Open loads the scene and steps the engine, then hands
 * back the live component. The last test also loads a layout from the source tree and looks at
 * what each banner is built from.
 */
#include "multiplayer/screens/TournamentPopups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cards/CardTemplates.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "app/ui/ScreenLayout.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "multiplayer/testing/MultiplayerTestRig.h"
#include "storage/playerstate/UserState.h"

namespace {

using multiplayer::testing::MultiplayerTestRig;

class TournamentPopupsTest : public ::testing::Test
{
protected:
    TournamentPopupsTest()
    {
        engine::SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        CardTemplates::Register();
        TournamentNewPopupPopulator::Register();
        RingsInfoPopupLuaFunctions::Register();
        TournamentRewardPopupLuaFunctions::Register();
    }

    // Loads the scene on top of the current ones and steps two frames of 0.1 s, so the popup has
    // started and filled itself before it is returned. A popup that is not found throws, which
    // fails the test with the scene's name instead of binding a reference to null.
    template <class Screen>
    Screen& Open()
    {
        engine::SceneManager::LoadScene(Screen::SCENE_NAME, engine::LoadSceneMode::Additive);
        for (int i = 0; i < 2; ++i)
            m_rig.Game().Server().Backend().GetEngine().Step(0.1f);
        auto* screen = engine::Object::FindObjectOfType<Screen>();
        if (!screen)
            throw std::runtime_error(std::string(Screen::SCENE_NAME) + " did not open");
        return *screen;
    }
    static std::vector<bool> Shown(const std::vector<engine::Ref<engine::SceneObject>>& objects)
    {
        // ActiveSelf reads an object's own flag, so a hidden parent does not change the result.
        std::vector<bool> shown;
        for (const auto& object : objects)
            shown.push_back(object->ActiveSelf());
        return shown;
    }

    MultiplayerTestRig m_rig;
};

TEST_F(TournamentPopupsTest, APromotionToLeagueThreeCelebratesAndFillsTheFameRadialFromLevelZero)
{
    // Partition 3 after partition 2 counts as a promotion. League numbers start at 1 and icons at
    // 0, so the third icon is the one expected below.
    m_rig.Game().State().SetPVPEventPartition(3);
    m_rig.Game().State().SetPreviousPVPEventPartition(2);
    m_rig.Game().State().SetFameLevel(0);
    m_rig.Game().State().SetFame(3);
    auto& popup = Open<TournamentNewPopupPopulator>();
    EXPECT_TRUE(popup.m_promoted->ActiveSelf());
    EXPECT_FALSE(popup.m_newTorunament->ActiveSelf());
    EXPECT_TRUE(popup.m_confettiEffect->ActiveSelf());
    EXPECT_EQ(Shown(popup.m_LeagueIcons), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(popup.m_leagueNameText->Key(), "LEAGUE3");
    // Fame 3 at level 0 fills half the circle, and the silver radial reaches 0.01 further. Level 0
    // is shown to the player as "1".
    EXPECT_FLOAT_EQ(popup.m_radialCurrentFame->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(popup.m_radialSilverFame->FillAmount(), 0.51f);
    EXPECT_EQ(popup.m_fameLevel->GetText(), "1");
}

TEST_F(TournamentPopupsTest, StayingInTheLeagueShowsTheNewTournamentHeaderWithoutConfetti)
{
    // The same partition before and after means no promotion, so the two headers swap and the
    // confetti stays off.
    m_rig.Game().State().SetPVPEventPartition(2);
    m_rig.Game().State().SetPreviousPVPEventPartition(2);
    auto& popup = Open<TournamentNewPopupPopulator>();
    EXPECT_FALSE(popup.m_promoted->ActiveSelf());
    EXPECT_TRUE(popup.m_newTorunament->ActiveSelf());
    EXPECT_FALSE(popup.m_confettiEffect->ActiveSelf());
}

TEST_F(TournamentPopupsTest, TheRingsPopupShowsTheCountAndOneBadgeByRings)
{
    struct Case
    {
        int m_rings;
        // Index into the badges from bronze (0) to diamond (4). With -1 no index matches, so each
        // badge is expected to be hidden.
        int m_badge;
    };
    for (const Case& c : {Case{0, -1}, Case{2, 0}, Case{25, 4}}) {
        m_rig.Game().State().SetChampionshipRings(c.m_rings);
        auto& popup = Open<RingsInfoPopupLuaFunctions>();
        EXPECT_EQ(popup.m_CurrentRings->GetText(), "x" + std::to_string(c.m_rings));
        const std::vector<engine::Ref<engine::SceneObject>> badges{popup.m_CurrentAmountBronce, popup.m_CurrentAmountSilver,
                                                                   popup.m_CurrentAmountGold, popup.m_CurrentAmountPlatinum,
                                                                   popup.m_CurrentAmountDiamond};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(badges[static_cast<std::size_t>(k)]->ActiveSelf(), k == c.m_badge) << c.m_rings << " rings, badge " << k;
        EXPECT_EQ(popup.m_ringsAward->Key(), "EARN_RINGS");
        // The popup has to be gone before the next case, or Open could find the old one, still
        // showing the previous count. The step after it lets the unload finish.
        engine::SceneManager::UnloadScene(RingsInfoPopupLuaFunctions::SCENE_NAME);
        m_rig.Game().Server().Backend().GetEngine().Step(0.1f);
    }
}

TEST_F(TournamentPopupsTest, TheResultsPopupShowsTheKeptRewardFromTheInbox)
{
    // The keeper must exist and hold the reward before the popup opens, because the popup reads it
    // on start. The values go in through the inbox interface, the same way a claimed prize
    // arrives.
    auto* keeper = engine::SceneObject::Create("Data")->AddComponent<TournamentRewardPopUpKeeper>();
    IInboxTournamentPrizePopup& inbox = *keeper;
    inbox.SetFinalTournamentRank(2);
    inbox.SetFinalTournamentTier(0);
    inbox.SetPremiumCurrencyReward(100);
    auto& popup = Open<TournamentRewardPopupLuaFunctions>();
    // Tier 0 would give a medal placing if reward tiers were available. Without a reward manager
    // the tier part is skipped, while rank and currency are still written.
    EXPECT_EQ(keeper->Popup().PlacingAnimation(), "tournament_results_setpos_place") << "no reward manager: the plain placing";
    EXPECT_EQ(popup.m_rewardPopupNode.m_numRankText->GetText(), "#2");
    EXPECT_EQ(popup.m_rewardPopupNode.m_currencyWonText->GetText(), "100");
    EXPECT_TRUE(popup.m_rewardPopupNode.m_premiumCurrencyObject->ActiveSelf());

    int closes = 0;
    // The event is static and outlives this test, while the listener refers to a local counter, so
    // it is removed again before the counter goes out of scope.
    const engine::ListenerId listener = TournamentRewardPopUp::RewardPopupCloseFinished.Add([&closes] { ++closes; });
    popup.OnRewardPopupExit();
    TournamentRewardPopUp::RewardPopupCloseFinished.Remove(listener);
    EXPECT_EQ(closes, 1);
}

// Under the popup's layout each placing banner reads as a medal: its number on a star, over a
// ribbon that names the tier.
TEST_F(TournamentPopupsTest, UnderItsLayoutEachPlacingBannerIsANumberedMedalOverARibbonNamingItsTier)
{
    const std::string scene = TournamentRewardPopupLuaFunctions::SCENE_NAME;
    std::ifstream file(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "Layouts" / (scene + ".json"));
    std::stringstream layout;
    layout << file.rdbuf();
    // A missing or unreadable file leaves the stream empty. Stopping here points at the file
    // rather than at the banner checks further down.
    ASSERT_FALSE(layout.str().empty());
    // The layout text has to be registered and the layout installed before Open, since it is
    // applied as the scene is built.
    engine::Resources::AddText(ScreenLayout::AssetName(scene), layout.str());
    ScreenLayout::Install();
    auto& popup = Open<TournamentRewardPopupLuaFunctions>();
    const RewardPopupNode& node = popup.m_rewardPopupNode;
    ASSERT_EQ(node.m_prizeBanner1.size(), 4u);
    // Inactive children are searched too, as a banner may be hidden at this point. A text counts
    // when its own object is active and it is not empty.
    const auto texts = [](const engine::SceneObject& object) {
        std::vector<std::string> shown;
        for (const engine::ui::Text* text : object.GetComponentsInChildren<engine::ui::Text>(true))
            if (text->GetSceneObject()->ActiveSelf() && !text->GetText().empty())
                shown.push_back(text->GetText());
        return shown;
    };
    const auto pictures = [](const engine::SceneObject& object) {
        return object.GetComponentsInChildren<engine::ui::Image>(true).size();
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const engine::SceneObject& banner = *node.m_prizeBanner1[i];
        const engine::SceneObject& ribbon = *node.m_prizeBanner2[i];
        EXPECT_GE(pictures(banner), 3u) << "a disc, its face and a star";
        // The first three banners each stand for one tier and carry its number. The fourth is
        // shared by the lower tiers, so its text is not checked.
        if (i < 3)
            EXPECT_EQ(texts(banner), std::vector<std::string>{std::to_string(i + 1)});
        EXPECT_EQ(ribbon.GetComponentsInChildren<LocaliseText>(true).size(), 1u) << "the tier's name";
    }
    // The scene-built hook is shared by the whole process, so it is emptied to keep this layout
    // out of later tests.
    engine::SceneManager::SetSceneBuiltHook({});
}

}  // namespace
