/*
 * Runs TournamentRewardPopUp::Populate against fake sources and a widget tree built by hand, then
 * checks which objects are active, what the texts say and which profile counters were written. The
 * fixture's constructor installs the fakes behind process-wide hooks and its destructor takes them
 * out again, so nothing leaks into the next test. GoogleTest builds a new fixture for each test,
 * but within one test the popup, the widgets and the profile keep their state from one Populate to
 * the next. Several checks depend on that carry-over.
 */
#include "multiplayer/screens/TournamentRewardPopUp.h"

#include <gtest/gtest.h>

#include <map>

#include "app/ui/LocaliseText.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Text.h"
#include "multiplayer/testing/MultiplayerTestRig.h"

namespace {

/// Draft tokens have the type id / 10; there are no cards or items.
class FakeRewardSources final : public ITournamentRewardSources
{
public:
    // An engaged optional stands for a reward manager that is present; a test resets m_tiers to
    // play the case without one.
    std::optional<std::vector<EventRewardTier>> RewardTiers() const override { return m_tiers; }
    int ProfileInt(const std::string& key) const override
    {
        // A key never written reads as 0, so a counter raised once from an empty profile ends at
        // 1.
        const auto it = m_profile.find(key);
        return it == m_profile.end() ? 0 : it->second;
    }
    void SetProfileInt(const std::string& key, int value) override { m_profile[key] = value; }
    int PreviousPartition() const override { return 0; }
    std::optional<std::string> CardName(int) const override { return std::nullopt; }
    // The key comes back untranslated, which lets the tests compare lines with keys such as
    // SUPER_DRAFT_TOKEN instead of localised text.
    std::string Translate(const std::string& key) const override { return key; }
    RewardLookups Lookups() const override
    {
        RewardLookups lookups;
        lookups.m_maxEvoLevel = [](int) { return -1; };
        // Integer division groups the ids: 10, 11 and 12 are all type 1, while 0 and 1 are both
        // type 0.
        lookups.m_draftType = [](int id) { return id / 10; };
        lookups.m_item = [](int, RewardLookups::Item&) { return false; };
        lookups.m_finalEvolution = [](int athlete) { return athlete * 8; };
        return lookups;
    }

    std::optional<std::vector<EventRewardTier>> m_tiers = std::vector<EventRewardTier>(5);
    std::map<std::string, int> m_profile;
};

class TournamentRewardPopUpTest : public ::testing::Test
{
protected:
    TournamentRewardPopUpTest()
    {
        ITournamentRewardSources::Install(&m_sources);
        MultiplayerLinks::Install(&m_links);
        engine::SceneObject* root = engine::SceneObject::Create("TournamentResultsPopup");
        // Captures the root by value and hangs each new object under it, so all widgets share one
        // parent.
        const auto child = [root](const std::string& name) { return engine::SceneObject::Create(name, root->GetTransform()); };
        for (int i = 0; i < 5; ++i) {
            m_node.m_prizeBanner1.push_back(child("BannerA" + std::to_string(i)));
            m_node.m_prizeBanner2.push_back(child("BannerB" + std::to_string(i)));
        }
        m_node.m_iconRing = child("Ring");
        m_node.m_numRankText = child("Rank")->AddComponent<engine::ui::Text>();
        for (int i = 0; i < 5; ++i) {
            CardUiNode slot;
            slot.m_cardNodeFather = child("Slot" + std::to_string(i));
            // Only the father object is set; the holder, card and token pointers stay null, so
            // Populate has to cope with a slot that lacks them.
            m_node.m_cardObjects.push_back(slot);
        }
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject* line = child("Line" + std::to_string(i));
            line->AddComponent<engine::ui::Text>();
            m_node.m_textRewardsObjects.emplace_back(line->AddComponent<LocaliseText>());
        }
    }
    ~TournamentRewardPopUpTest() override
    {
        // The hooks point at members of this fixture. They are cleared in the destructor body,
        // which runs before those members are destroyed.
        ITournamentRewardSources::Install(nullptr);
        MultiplayerLinks::Install(nullptr);
    }

    std::vector<bool> Banners() const
    {
        std::vector<bool> shown;
        for (std::size_t i = 0; i < m_node.m_prizeBanner1.size(); ++i) {
            // Both banner sets must agree index by index; the mismatch is reported here, so
            // callers need to compare only one list.
            EXPECT_EQ(m_node.m_prizeBanner1[i]->ActiveSelf(), m_node.m_prizeBanner2[i]->ActiveSelf());
            shown.push_back(m_node.m_prizeBanner1[i]->ActiveSelf());
        }
        return shown;
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        // An inactive line is given as "-", which keeps it apart from an active line whose text is
        // empty.
        for (const auto& line : m_node.m_textRewardsObjects)
            lines.push_back(line->GetSceneObject()->ActiveSelf() ? line->TextComponent()->GetText() : "-");
        return lines;
    }
    std::vector<bool> Slots() const
    {
        std::vector<bool> shown;
        for (const CardUiNode& slot : m_node.m_cardObjects)
            shown.push_back(slot.m_cardNodeFather->ActiveSelf());
        return shown;
    }

    // Declared first, so the engine is built before the other members and destroyed after them,
    // including the references held in m_node.
    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    FakeRewardSources m_sources;
    multiplayer::testing::RecordingMultiplayerLinks m_links;
    RewardPopupNode m_node;
    TournamentRewardPopUp m_popup;
};

TEST_F(TournamentRewardPopUpTest, PlacingBannersAndCounterFollowTheTier)
{
    // An empty maxRanks keeps the tiers already in the source, and a null counter means that no
    // profile key may be written.
    struct Case
    {
        const char* name;
        int rank, tier;
        std::vector<int> maxRanks;
        std::string placing;
        std::vector<bool> banners;
        const char* counter;
    };
    const std::vector<bool> none{false, false, false, false, false};
    // With max ranks 10, 50 and 200, rank 51 is past the second tier and inside the third, so
    // index 2 is expected: third banner, bronze and tournaments_finished_3. Tier -1 is what asks
    // for this lookup.
    const std::vector<Case> cases{
        {"first", 1, 0, {}, "tournament_results_setpos_first", {true, false, false, false, false}, "tournaments_finished_1"},
        {"gold", 2, 0, {}, "tournament_results_setpos_gold", {true, false, false, false, false}, "tournaments_finished_1"},
        {"silver", 5, 1, {}, "tournament_results_setpos_silver", {false, true, false, false, false}, "tournaments_finished_2"},
        {"lower tier", 300, 3, {}, "tournament_results_setpos_place", {false, false, false, true, false}, nullptr},
        {"resolved by rank", 51, -1, {10, 50, 200}, "tournament_results_setpos_bronze", {false, false, true, false, false},
         "tournaments_finished_3"},
        {"no rank, no tier", -1, -1, {10, 50}, "tournament_results_setpos_gold", {true, false, false, false, false},
         "tournaments_finished_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sources.m_profile.clear();
        // Replaced tiers stay for later cases, so the cases that rely on the five default tiers
        // come first.
        if (!c.maxRanks.empty()) {
            m_sources.m_tiers->clear();
            for (int maxRank : c.maxRanks) {
                EventRewardTier tier;
                tier.MaxRank = maxRank;
                m_sources.m_tiers->push_back(tier);
            }
        }
        m_popup.FillEmptyStruct();
        m_popup.SetFinalTournamentRank(c.rank);
        m_popup.SetFinalTournamentTier(c.tier);
        std::vector<std::pair<int, int>> determined;
        // The event is static and outlives this loop pass, while the lambda refers to the local
        // vector; the handler is therefore removed right after Populate.
        const auto id = TournamentRewardPopUp::PVPSeasonRankDetermined.Add(
            [&](int rank, int tier) { determined.emplace_back(rank, tier); });
        m_popup.Populate(m_node);
        TournamentRewardPopUp::PVPSeasonRankDetermined.Remove(id);
        EXPECT_EQ(m_popup.PlacingAnimation(), c.placing);
        EXPECT_EQ(Banners(), c.banners);
        EXPECT_EQ(m_sources.m_profile.size(), c.counter ? 1u : 0u);
        if (c.counter) {
            EXPECT_EQ(m_sources.m_profile[c.counter], 1);
        }
        // A fatal check, because the next line reads element 0.
        ASSERT_EQ(determined.size(), 1u);
        EXPECT_EQ(determined[0].first, c.rank);
    }
    // The last case had rank -1, yet the text still shows the 51 of the case before it: without a
    // rank the label is left alone.
    EXPECT_EQ(m_node.m_numRankText->GetText(), "#51");
}

TEST_F(TournamentRewardPopUpTest, NoRewardManagerShowsOnlyThePlainPlacing)
{
    m_sources.m_tiers.reset();
    m_popup.SetFinalTournamentRank(1);
    m_popup.SetFinalTournamentTier(0);
    m_popup.Populate(m_node);
    EXPECT_EQ(m_popup.PlacingAnimation(), "tournament_results_setpos_place");
    // The banners still have the active state they were created with, which shows that Populate
    // did not touch them when there were no tiers.
    EXPECT_EQ(Banners(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_TRUE(m_sources.m_profile.empty());
    EXPECT_EQ(m_node.m_numRankText->GetText(), "#1");
}

TEST_F(TournamentRewardPopUpTest, RingIconNeedsTopTierRank25PartitionFourAndPremium)
{
    // The second pass changes just the rank and reuses the same popup, so it also proves that a
    // ring shown before is switched off again.
    for (const auto& [rank, shown] : {std::pair{25, true}, std::pair{26, false}}) {
        m_popup.SetFinalTournamentRank(rank);
        m_popup.SetFinalTournamentTier(0);
        m_popup.SetFinalTournamentPartition(4);
        m_popup.SetPremiumCurrencyReward(100);
        m_popup.Populate(m_node);
        EXPECT_EQ(m_node.m_iconRing->ActiveSelf(), shown) << rank;
    }
}

TEST_F(TournamentRewardPopUpTest, FiveOthersAreSlotsSixAreGroupedTextLines)
{
    m_popup.SetFinalTournamentTier(0);
    // Six tokens: one takes the main focus and the other five fill the five slots. The text lines
    // then stay active but empty.
    m_popup.SetDraftTokensReward({30, 10, 11, 12, 20, 0});
    m_popup.Populate(m_node);
    EXPECT_EQ(Slots(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "", "", "", ""}));

    // A seventh token leaves six others, one more than there are slots, so text lines take over.
    // Their counts 1, 3 and 2 add up to those six.
    m_popup.SetDraftTokensReward({30, 10, 11, 12, 20, 0, 1});
    m_popup.Populate(m_node);
    // The super token ranks above the premium ones; like tokens in a row share a line.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1x SUPER_DRAFT_TOKEN", "3x PREMIUM_DRAFT_TOKEN",
                                                 "2x FRIEND_DRAFT_TOKE", "-", "-"}));
    // GenerateRewardItemList consumes the lists it is given, so the stored record must still hold
    // all seven tokens after two calls of Populate.
    EXPECT_EQ(m_popup.Reward()->DraftTokens.size(), 7u);
}

}  // namespace
