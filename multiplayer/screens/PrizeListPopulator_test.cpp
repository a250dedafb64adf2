/*
 * Opens the prize list scene on a test rig and checks the widgets it ends up with. A fake source
 * installed as the global IModeSelectSources supplies the prize tiers, the player's row and the
 * reward lookups, so no game tables are needed. Each test sets tiers and rank first and calls Open
 * afterwards, because the list is built once at start and later changes to the source would not
 * show. The expectations then read banners, texts and card holders directly from the screen.
 */
#include "multiplayer/screens/PrizeListPopulator.h"

#include <gtest/gtest.h>

#include <map>

#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/ui/LocaliseText.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "multiplayer/screens/MultiplayerModeSelectUIManager.h"
#include "multiplayer/testing/MultiplayerTestRig.h"

namespace {

using multiplayer::testing::MultiplayerTestRig;

// Answers with fixed values except for the row and the tiers, which a test writes before opening
// the screen.
class PrizeSources final : public IModeSelectSources
{
public:
    LeaderboardRow PlayerRow() const override { return m_row; }
    bool HasRewardManager() const override { return true; }
    std::vector<EventRewardTier> PartitionedRewardTiers(int) const override { return m_tiers; }
    int TierForRank(int, int) const override { return -1; }
    std::vector<int> CyclingCards(const std::string&) const override { return {}; }
    std::optional<int> NumPvpRecords() const override { return std::nullopt; }
    int Partition() const override { return 2; }
    bool RingInfoBadge() const override { return false; }
    // Only card 299 has a definition, and its next evolution of -1 marks it as the end of its
    // chain. The other ids give null.
    std::shared_ptr<const CardData> Card(int id) const override
    {
        if (id != FINAL_OF_37)
            return nullptr;
        auto card = std::make_shared<CardData>();
        card->m_cardId = id;
        card->m_nextEvoId = -1;
        return card;
    }
    std::optional<std::pair<int, std::string>> DraftToken(int) const override { return std::nullopt; }
    RewardLookups Lookups() const override
    {
        RewardLookups lookups;
        // Level 5 for every card puts cards ahead of premium, super and friend tokens but behind
        // champion ones. The item lookup below fails for every id, so no inventory prize can be
        // placed.
        lookups.m_maxEvoLevel = [](int) { return 5; };
        lookups.m_draftType = [](int id) { return id >= 0 && id <= 5 ? id : -1; };
        lookups.m_item = [](int, RewardLookups::Item&) { return false; };
        // Athlete 37's cards start at base card 296; its last evolution is 299.
        lookups.m_finalEvolution = [](int athlete) { return athlete == 37 ? FINAL_OF_37 : athlete * 8; };
        return lookups;
    }

    // Builds a tier from its inclusive rank bounds; the card list holds athlete numbers such as
    // 37, not card ids.
    static EventRewardTier Tier(int minRank, int maxRank, std::vector<int> cards, std::vector<int> tokens)
    {
        EventRewardTier tier;
        tier.MinRank = minRank;
        tier.MaxRank = maxRank;
        tier.CardIds = std::move(cards);
        tier.DraftTokenIds = std::move(tokens);
        return tier;
    }

    static constexpr int FINAL_OF_37 = 299;
    LeaderboardRow m_row;
    std::vector<EventRewardTier> m_tiers;
};

class PrizeListTest : public ::testing::Test
{
protected:
    PrizeListTest()
    {
        IModeSelectSources::Install(&m_sources);
        CardTemplates::Register();
        PrizeListPopulator::Register();
    }
    // Uninstalls the source in the destructor body, which runs before m_sources is destroyed, so
    // the global pointer never outlives the object.
    ~PrizeListTest() override { IModeSelectSources::Install(nullptr); }

    // Loads the scene and steps the engine twice so that the screen has started before a test
    // reads it. Throws when no screen is found, which fails the test at once instead of
    // dereferencing null.
    PrizeListPopulator& Open()
    {
        engine::SceneManager::LoadScene(PrizeListPopulator::SCENE_NAME, engine::LoadSceneMode::Additive);
        for (int i = 0; i < 2; ++i)
            m_rig.Game().Server().Backend().GetEngine().Step(0.1f);
        auto* screen = engine::Object::FindObjectOfType<PrizeListPopulator>();
        if (!screen)
            throw std::runtime_error("the prize list did not open");
        return *screen;
    }

    MultiplayerTestRig m_rig;
    PrizeSources m_sources;
};

TEST_F(PrizeListTest, CardTopPrizesMakeGrandBannersAndTheScrollHeightAddsUp)
{
    m_sources.m_tiers = {PrizeSources::Tier(1, 1, {37}, {}), PrizeSources::Tier(2, 5, {}, {1}), PrizeSources::Tier(6, 10, {37}, {})};
    PrizeListPopulator& screen = Open();
    EXPECT_EQ(screen.GrandPrizeList(), (std::vector<bool>{true, false, true}));
    // Two grand banners and one plain one: 590 + 390 + 590 = 1570.
    EXPECT_FLOAT_EQ(screen.TotalScrollRectSize(), 1570.0f);
    EXPECT_FLOAT_EQ(screen.m_scrollRt->SizeDelta().y, 1570.0f);
    EXPECT_TRUE(screen.m_prizeGrandTierUINodes[0].Container->ActiveSelf());
    EXPECT_FALSE(screen.m_prizeTierUINodes[0].Container->ActiveSelf());
    EXPECT_TRUE(screen.m_prizeTierUINodes[1].Container->ActiveSelf());
    // The slot vectors are indexed by token type, and token 1 has type 1 in the fake lookups.
    EXPECT_TRUE(screen.m_prizeTierUINodes[1].CardLargeSlot[1]->ActiveSelf()) << "the premium token's picture";
    // The tier named athlete 37; the stored reward already carries the card id 299.
    EXPECT_EQ(screen.TierRewards()[0].front().CardId, PrizeSources::FINAL_OF_37);
    EXPECT_FALSE(screen.m_noPrizesNode->ActiveSelf());
}

// m_tiers stays empty here, so the content height is 0 and the explanatory node has to be active.
TEST_F(PrizeListTest, WithoutTiersNoBannerShowsAndTheListSaysWhy)
{
    PrizeListPopulator& screen = Open();
    EXPECT_FLOAT_EQ(screen.m_scrollRt->SizeDelta().y, 0.0f);
    for (const PrizeUIObj& banner : screen.m_prizeTierUINodes)
        EXPECT_FALSE(banner.Container->ActiveSelf());
    EXPECT_TRUE(screen.m_noPrizesNode->ActiveSelf());
}

TEST_F(PrizeListTest, OnlyTheTierHoldingTheRankShowsTheRibbon)
{
    m_sources.m_tiers = {PrizeSources::Tier(1, 1, {}, {1}), PrizeSources::Tier(2, 5, {}, {1}), PrizeSources::Tier(6, 10, {}, {1})};
    m_sources.m_row.m_rank = 7;
    PrizeListPopulator& screen = Open();
    // Rank 7 lies within 6 to 10, the third tier, so only index 2 may show its ribbon.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(screen.m_prizeTierUINodes[i].YourTierRibbon->ActiveSelf(), i == 2) << i;
    EXPECT_EQ(screen.m_prizeTierUINodes[2].YourTierText->Replacements().back().Value, "7");
}

TEST_F(PrizeListTest, FiveTiersAddTwoNumberedBannersAndACardNamingAnAthleteShowsItsLastEvolution)
{
    m_sources.m_tiers = {PrizeSources::Tier(1, 1, {}, {1}), PrizeSources::Tier(2, 2, {}, {1}), PrizeSources::Tier(3, 3, {}, {1}),
                         PrizeSources::Tier(4, 4, {}, {2}), PrizeSources::Tier(5, 5, {37}, {})};
    PrizeListPopulator& screen = Open();
    // Three fixed banners plus two copies of the template make five; asserted because the lines
    // below index up to 4.
    ASSERT_EQ(screen.m_prizeTierUINodes.size(), 5u);
    EXPECT_EQ(screen.m_prizeTierUINodes[3].TiernNumText->GetText(), "4");
    EXPECT_EQ(screen.m_prizeTierUINodes[4].TiernNumText->GetText(), "5");
    EXPECT_TRUE(screen.m_prizeTierUINodes[3].CardSlot01[2]->ActiveSelf()) << "beyond the top three a token's first slot is CardSlot01";
    // Tier five's only prize is the card, so it takes the first holder, which must contain exactly
    // one card widget.
    engine::SceneObject* holder = screen.m_prizeTierUINodes[4].CardHolders[0].Get();
    ASSERT_EQ(holder->GetTransform()->ChildCount(), 1);
    const UICard* card = holder->GetComponentInChildren<UICard>(true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->PlayerID(), PrizeSources::FINAL_OF_37);
}

}  // namespace
