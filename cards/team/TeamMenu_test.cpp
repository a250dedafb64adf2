/*
 * Loads the hub scene over a small prepared world and checks what ends up on the screen. The
 * constructor sets up a fake boost and screenshot provider, a three-row colour table and a full
 * line-up before the scene is loaded, so the hub can read them as it opens. A test typically
 * changes the player record, the deck or the fake, calls Open, and then reads the public nodes of
 * the TeamMenu it found. The HUD is built on request, by the tests that need it.
 */
#include "cards/team/TeamMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICard.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/HUDLinks.h"
#include "app/hud/UIHUDManager.h"
#include "app/skin/FlexibleUIData.h"
#include "cards/team/TeamCardLinks.h"
#include "cards/team/TeamScreenParts.h"
#include "cards/team/TeamSelect.h"
#include "cards/testing/TeamScreensFixture.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Texture2D.h"
#include "gamedata/teams/StripColors.h"
#include "economy/ResultsLinks.h"
#include "services/transactions/PlayerStateSettings.h"
#include "gamedata/cards/CardCollectionSave.h"

namespace {

using engine::SceneObject;

/// The later managers the hub reaches through its links.
class FakeHubManagers : public engine::Behaviour, public IHudDailyBoost, public IResultsScreenshot
{
public:
    int GetActiveBoostEffectNumber() const override { return m_boost; }
    float GetActiveBoostValue() const override { return 1.0f; }
    // Keeps the callback instead of running it, so the test decides when the screenshot is over
    // and can look at the screen in between.
    void GAShareScreenshotOnClick(float, float, float, float, float, std::function<void()> finished, bool) override
    {
        m_finished = std::move(finished);
    }

    int m_boost = 0;
    std::function<void()> m_finished;
};

class TeamMenuTest : public TeamScreensFixture
{
protected:
    TeamMenuTest()
    {
        m_fakes = SceneObject::Create("Fakes")->AddComponent<FakeHubManagers>();
        auto colours = std::make_shared<StripColors>("StripColors");
        // Ids 0, 1 and 2 get the red values 0.1, 0.2 and 0.3, so the colour alone tells a test
        // which row was taken.
        for (int row = 0; row < 3; ++row) {
            StripColor colour;
            colour.id = row;
            colour.m_primary = engine::Color(0.1f * static_cast<float>(row + 1), 0.0f, 0.0f, 1.0f);
            colours->StripsColorsList().push_back(colour);
        }
        m_teams->m_stripColours = colours;
        // Own is called once per slot, and the card limit test's count of 5 rests on these five
        // cards.
        for (int slot = 0; slot < 5; ++slot)
            Deck().SetCardSlot(Own(10).get(), slot);
    }

    // Gives the scene three frames to settle, then checks that nothing was logged as an error. The
    // checks do not stop the test, so the result can be null when the scene built no hub.
    TeamMenu* Open()
    {
        engine::SceneManager::LoadScene(TeamMenu::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(3);
        EXPECT_EQ(Errors(), "");
        m_menu = engine::Object::FindObjectOfType<TeamMenu>();
        return m_menu;
    }
    UIHUDManager* Hud()
    {
        // Built once per test. The clip texts are registered under their file stems before the
        // layout is built, so that they are there if it loads them.
        if (!m_hud) {
            const auto folder = std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" / "HUD";
            for (const auto& file : std::filesystem::directory_iterator(folder))
                engine::Resources::AddText("UIAnim/HUD/" + file.path().stem().string(), ReadFile(file.path()));
            m_hud = &HUDLayout::Build(*SceneObject::Create("Shell"));
        }
        return m_hud;
    }

    FakeHubManagers* m_fakes = nullptr;
    TeamMenu* m_menu = nullptr;
    UIHUDManager* m_hud = nullptr;
};

// One fame level with the state the trade-up entry must have there.
struct TradeCase
{
    int m_fameLevel;
    bool m_unlocked;
};
class TeamMenuTradeTest : public TeamMenuTest, public ::testing::WithParamInterface<TradeCase>
{
};

// The lock text is filled in for both cases, so it reads 19 even when the lock itself is hidden.
TEST_P(TeamMenuTradeTest, TheTradeUpOpensAfterFameLevelSeventeenAndItsLockNamesNineteen)
{
    m_record->FameLevel = GetParam().m_fameLevel;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(m_menu->m_tradeLock->ActiveSelf(), !GetParam().m_unlocked);
    EXPECT_EQ(m_menu->m_tradeButton->IsInteractable(), GetParam().m_unlocked);
    EXPECT_EQ(Text(m_menu->m_tradeLockTextLocalise), "MODES_UNLOCK_RULES:19");
    EXPECT_FALSE(m_menu->m_tradePushNode->ActiveSelf()) << "no cards enough for a trade";
}
// These are the two sides of the border: 17 + 1 = 18 is not above 18 and stays locked, while 18 +
// 1 = 19 is above it and opens.
INSTANTIATE_TEST_SUITE_P(FameLevels, TeamMenuTradeTest, ::testing::Values(TradeCase{17, false}, TradeCase{18, true}));

TEST_F(TeamMenuTest, EmptyBadgesHideAndTheNewBadgeCountsTheNewCards)
{
    auto& fresh = m_fixture.m_collection->GetCardCollectionSave()->NewCards;
    fresh.clear();
    Open();
    for (const auto* node : {&m_menu->m_evoPushNode, &m_menu->m_newPushNode, &m_menu->m_evoPushBackground, &m_menu->m_newPushBackground})
        EXPECT_FALSE((*node)->ActiveSelf());
    // The cards are added while the hub is already open, so the badge can change only through the
    // direct CheckNotifications call.
    fresh.push_back(m_fixture.m_collection->GetCollection()[0]);
    fresh.push_back(m_fixture.m_collection->GetCollection()[1]);
    m_menu->CheckNotifications();
    EXPECT_TRUE(m_menu->m_newPushNode->ActiveSelf());
    EXPECT_TRUE(m_menu->m_newPushBackground->ActiveSelf());
    EXPECT_EQ(m_menu->m_newPushText->GetText(), "2");
}

TEST_F(TeamMenuTest, OverTheLimitTheCounterBlinksRedUntilTheLimitIsRaised)
{
    // Five owned cards against a limit of four gives the text "5/4" and puts the counter over its
    // limit.
    m_record->MaxDeckSize = 4;
    Open();
    UIAnimationComp* blink = m_menu->m_cardLimitAnimComponent.Get();
    EXPECT_EQ(m_menu->m_numCardLimit->GetText(), "5/4");
    EXPECT_EQ(m_menu->m_numCardLimit->GetColor(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(blink->IsAnimationPlaying(TeamScreenParts::CARD_LIMIT_BLINK));
    // Writing the record tells nobody, so the event is raised by hand to make the open hub read
    // the limit again.
    m_record->MaxDeckSize = 50;
    SetMaxDeckSizeService::MaxDeckSizeChanged.Raise();
    EXPECT_FALSE(blink->IsAnimationPlaying(TeamScreenParts::CARD_LIMIT_BLINK));
    EXPECT_TRUE(blink->IsAnimationPlaying(TeamScreenParts::CARD_LIMIT_BLINK_RESET));
    EXPECT_EQ(m_menu->m_numCardLimit->GetColor(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(TeamMenuTest, TheSkinTakesTheDecksColourRowAndRowZeroForAnIdOutOfRange)
{
    // Row id 2 has red 0.3, and strip 7 is looked up as a texture with a two-digit name, which has
    // to be registered before the hub opens.
    Deck().SetTeamStripColoursId(2);
    Deck().SetTeamStrip(7);
    engine::Resources::Add("IndexTextures/strip_07", std::make_shared<engine::Texture2D>(2, 2));
    Open();
    const FlexibleUIData& skin = *FlexibleUIData::Shared();
    EXPECT_EQ(skin.PlayerPrimaryColour, engine::Color(0.3f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(skin.CurPlayerStripIdx, 7);
    EXPECT_EQ(skin.m_playerUniformBuilds, 1);
    EXPECT_EQ(skin.LastPlayerStripIdx, 7);
    // The first hub has to be gone before the second Open, or the search by type could return the
    // old one.
    engine::SceneManager::UnloadScene(TeamMenu::SCENE_NAME);
    Frames(2);
    // The table has three rows, so id 40 matches none and the skin falls back to row 0 with red
    // 0.1.
    Deck().SetTeamStripColoursId(40);
    Open();
    EXPECT_EQ(FlexibleUIData::Shared()->PlayerPrimaryColour, engine::Color(0.1f, 0.0f, 0.0f, 1.0f));
}

TEST_F(TeamMenuTest, TheHubShowsTheLineUpAndTheXpBoostMarker)
{
    m_fakes->m_boost = TeamMenu::XP_BOOST_EFFECT;
    Open();
    EXPECT_TRUE(m_menu->m_dailyBoost->ActiveSelf());
    for (int slot = 0; slot < 5; ++slot) {
        engine::Transform* node = m_menu->m_teamCardNodes[static_cast<std::size_t>(slot)]->GetTransform();
        ASSERT_EQ(node->ChildCount(), 1);
        UICard* card = node->GetChild(0)->GetSceneObject()->GetComponent<UICard>();
        EXPECT_EQ(card->GetCardInstance()->GetInstanceID(), Deck().GetCardSlot(slot)->GetInstanceID());
    }
}

TEST_F(TeamMenuTest, TheShareHidesTheHudUntilTheScreenshotCallsBackEvenWhenItFailed)
{
    UIHUDManager* hud = Hud();
    hud->ShowTopHUD(true);
    hud->ShowNavigationHUD(true);
    Open();
    m_menu->GAShareScreenshotOnClick();
    // Sixty frames let the flash clip run out; the hub asks for the screenshot after it, which is
    // when the fake receives the callback.
    Frames(60);
    ASSERT_TRUE(m_fakes->m_finished) << "the screenshot was asked for after the flash";
    EXPECT_FALSE(hud->ShowTopHUD());
    EXPECT_FALSE(hud->ShowNavigationHUD());
    EXPECT_TRUE(m_menu->m_googleBadge->ActiveSelf());
    // The same callback ends the share whatever its outcome, so running it must bring the HUD
    // back.
    m_fakes->m_finished();  // the share sheet failed
    EXPECT_TRUE(hud->ShowTopHUD());
    EXPECT_TRUE(hud->ShowNavigationHUD());
    EXPECT_TRUE(hud->ShowEnergyBar());
}

TEST_F(TeamMenuTest, TheHudsTeamTabOpensTheHubAndItsEntryOpensTheLineUpEditor)
{
    UIHUDManager* hud = Hud();
    hud->Interactable(true);
    hud->GATrayTeamOnClick();
    Frames(6);
    ASSERT_NE(engine::Object::FindObjectOfType<TeamMenu>(), nullptr);
    // The path is made of the node names that the scene builder gives, so renaming either node
    // there breaks this lookup.
    SceneObject* entry = engine::Object::FindObjectOfType<TeamMenu>()->GetTransform()->Find("Entries/TeamSelectButton")->GetSceneObject();
    entry->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    Frames(6);
    EXPECT_NE(engine::Object::FindObjectOfType<TeamSelect>(), nullptr);
    EXPECT_EQ(m_transitions->CurrentScreenName(), TeamSelect::SCENE_NAME);
}

TEST_F(TeamMenuTest, ALargeCardWritesItsIdAndLevelAndOpensTheFullScreenCard)
{
    // An empty scene is enough here: the transition needs a registered target, and the test reads
    // only the variables and the screen name.
    engine::SceneManager::RegisterScene(TeamMenu::CARD_FULL_SCREEN, [](engine::Scene) {});
    Open();
    const auto card = Deck().GetCardSlot(2);
    // The full-screen card replaces the hub, so the shared variables are kept from before.
    const std::shared_ptr<IntVariable> id = m_menu->m_largeCardId;
    const std::shared_ptr<IntVariable> level = m_menu->m_largeCardlvl;
    ASSERT_TRUE(id && level);
    m_menu->ShowLargeCard(card);
    Frames(4);
    EXPECT_EQ(id->Value, card->GetID());
    EXPECT_EQ(level->Value, card->GetLevel());
    EXPECT_EQ(m_transitions->CurrentScreenName(), TeamMenu::CARD_FULL_SCREEN);
}

}  // namespace
