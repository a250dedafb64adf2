/*
 * Opens the popups through the transition manager on the shared rig and reads the label texts
 * back, so scene building, Start and Fill are tested together. The rarity test also calls Fill
 * directly with lists made from a fixture, which allows exact weights. The last test follows a
 * five-card reveal through simulated frames until the draft has ended and its scene is unloaded.
 */
#include "economy/drafts/DraftOddsPopups.h"

#include <gtest/gtest.h>

#include <string>

#include "app/cards/UILargeCard.h"
#include "app/navigation/UITransitionManager.h"
#include "core/json/Json.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/DraftScreenTemporary.h"
#include "economy/testing/DraftScreensRig.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/testing/CardModelFixture.h"

namespace {

using economy::testing::DraftScreensRig;

class DraftOddsPopupsTest : public DraftScreensRig
{
protected:
    template <class Popup>
    Popup& Open()
    {
        // The popup is found by type only after three frames, which let the scene load and the
        // popup's Start fill its rows from the rig's server lists.
        m_transitions->ShowPopup(Popup::SCENE_NAME);
        Frames(3);
        Popup* popup = engine::Object::FindObjectOfType<Popup>();
        EXPECT_TRUE(popup);
        return *popup;
    }
    /// The fixture's first list with these evolution weights and featured-list chance.
    static DraftList List(const std::vector<std::pair<const char*, const char*>>& weights, const char* chance)
    {
        JsonValue document = JSON::Deserialise(DataTableFixture::ReadFixture("draft_lists.json"));
        JsonDictionary list = document.AsDictionary().Find("DWKDraftLists")->AsList().front().AsDictionary();
        JsonDictionary evo;
        // Every weight starts at zero, so a test names just the rows it cares about. The values
        // are set as strings, and Load has to parse them.
        for (const std::string_view key : DraftList::EVO_WEIGHT_KEYS)
            evo.Set(key, JsonValue(std::string("0")));
        for (const auto& [key, value] : weights)
            evo.Set(key, JsonValue(std::string(value)));
        list.Set("evo_weights", JsonValue(evo));
        list.Set("select_from_chance", JsonValue(std::string(chance)));
        DraftList loaded;
        EXPECT_TRUE(loaded.Load(list));
        return loaded;
    }
    static std::string Row(const ProbabilityLayout& layout, int row)
    {
        return layout.m_probabiltyTexts[static_cast<std::size_t>(row)].Get()->GetText();
    }
};

TEST_F(DraftOddsPopupsTest, RarityRowsRoundHalvesToEvenAndTakeOutTheFeaturedListChance)
{
    AthletesOddsPopup& popup = Open<AthletesOddsPopup>();
    EXPECT_EQ(Row(popup.m_silverProbability, 0), "1%") << "the server's premium list";
    EXPECT_EQ(popup.m_legendsProbability.m_probabiltyTexts.size(), 6u);

    // These halves tell the rounding rule apart from plain rounding up: 12.5 goes down to 12, 13.5
    // up to 14 and 2.5 down to 2. A chance of 0 leaves the weights unscaled.
    const DraftList even = List({{"Bronze", "12.5"}, {"Silver_0", "13.5"}, {"Legend_5", "2.5"}}, "0");
    popup.Fill(&even);
    EXPECT_EQ(Row(popup.m_bronceProbability, 0), "12%");
    EXPECT_EQ(Row(popup.m_silverProbability, 0), "14%");
    EXPECT_EQ(Row(popup.m_legendsProbability, 5), "2%");
    EXPECT_EQ(popup.m_selectFromChanceText.Get()->GetText(), "0%");

    const DraftList featured = List({{"Gold_0", "40"}, {"Diamond_4", "20"}}, "0.05");
    // Filling the same popup again overwrites the rows of the earlier list.
    popup.Fill(&featured);
    EXPECT_EQ(popup.m_selectFromChanceText.Get()->GetText(), "5%");
    EXPECT_EQ(Row(popup.m_goldProbability, 0), "38%") << "40 x 0.95";
    EXPECT_EQ(Row(popup.m_diamondProbability, 4), "19%") << "20 x 0.95";
}

TEST_F(DraftOddsPopupsTest, TheFriendOddsShowTodaysListsTypeWeights)
{
    FriendOddsPopup& popup = Open<FriendOddsPopup>();
    // The rig's friend list draws athletes only.
    EXPECT_EQ(Row(popup.m_athleteProbability, 0), "1%");
    EXPECT_EQ(Row(popup.m_cashProbability, 0), "0%");
    EXPECT_EQ(Row(popup.m_expoProbabilty, 0), "0%");
}

TEST_F(DraftOddsPopupsTest, TheSimpleRevealShowsTheCardsThenEndsTheDraftAndUnloadsWithNobodyListening)
{
    m_drafts->DraftFiveFriend();
    // The checks below index the cards up to 4, so the test stops here if fewer were drafted.
    ASSERT_EQ(m_drafts->GetLastDraftedCardIds().size(), 5u);
    // The draft's own reveal screen loads first.
    Frames(3);
    int updated = 0;
    const engine::ListenerId listener = DraftManager::DraftEffectEndUpdateUI.Add([&updated] { ++updated; });
    DraftScreenTemporary& reveal = Open<DraftScreenTemporary>();
    EXPECT_EQ(reveal.m_amountDrafted, 5);
    EXPECT_TRUE(reveal.m_isCardDraft);
    EXPECT_TRUE(reveal.m_draftObjects[0].Get()->ActiveSelf()) << "the friend pack";
    EXPECT_TRUE(reveal.m_uiLargeCards[4].Get()->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(reveal.m_uiLargeCards[0].Get()->GetCardInstance());
    // Five cards of 2.5 s each and a last second.
    Frames(60 * 13);
    // The reveal takes 5 x 2.5 + 1 = 13.5 s. After 13 s at 60 frames a second the end event must
    // still be outstanding, and two more seconds carry the run past it.
    EXPECT_EQ(updated, 0);
    Frames(60 * 2);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(m_drafts->GetDraftState(), DraftState::DraftNone);
    EXPECT_FALSE(engine::SceneManager::GetSceneByName(DraftScreenTemporary::SCENE_NAME).IsLoaded());
    // The event is static and the listener holds a reference to a local counter, so it has to be
    // removed before the test returns.
    DraftManager::DraftEffectEndUpdateUI.Remove(listener);
}

}  // namespace
