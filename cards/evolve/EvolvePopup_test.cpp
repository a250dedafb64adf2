/*
 * Tests the evolve popup against a transaction rig with real collection, team and transition
 * objects. The fixture registers the scenes, owns spare cards and counts the evolve event; a test
 * then adds a card, sets the held items, opens the popup and confirms. The first tests check the
 * marking of materials, the refusals and a successful evolution in memory. The last two bind the
 * rig to a save store and check what is on disk after an interrupted or refused evolution.
 */
#include "cards/evolve/EvolvePopup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UIInventoryCard.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/evolve/EvolveMenuScene.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "services/DWKServerManager.h"
#include "services/testing/TransactionRig.h"
#include "services/transactions/LocalTransactionService.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/SaveManager.h"
#include "storage/testing/KillHarness.h"

namespace {

using engine::SceneObject;

/// Every owned card is on a tour while it is there.
class AllOnTour : public engine::Behaviour, public ITransactionTours
{
public:
    bool IsInstanceOnTour(int) const override { return true; }
};

class EvolvePopupTest : public ::testing::Test
{
protected:
    EvolvePopupTest()
    {
        m_rig.m_decks.ReadRecords("", "", "");
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        CardTemplates::Register();
        // Empty scenes suffice here, since the tests only ask whether these popups are on the
        // stack.
        for (const char* popup : {EvolvePopup::FULL_SCREEN, EvolvePopup::ERROR_POPUP})
            engine::SceneManager::RegisterScene(popup, [](engine::Scene) {});
        EvolvePopup::Register();
        m_transitions = SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
        // High enough for a team to be formed; tests that need the team check to fail lower it to
        // 1.
        m_rig.User().SetMaxTeamValue(1000000);
        m_rig.User().GetUserStateSave()->Cash = 100000;
        m_evolved = 0;
        // Enough owned cards for a team besides the one that evolves.
        for (int i = 0; i < 6; ++i)
            m_rig.Collection().AddCardInstance(m_rig.Manager().GetNextInventoryID(), 110 + i);
        EvolvePopup::CardEvolve.Add([this](int, int, int) { ++m_evolved; }, this);
    }
    // The event is static, so a listener left behind would point into a destroyed fixture.
    ~EvolvePopupTest() override { EvolvePopup::CardEvolve.RemoveAllOf(this); }

    /// An owned card at its maximum level that evolves into card 110 with these materials.
    std::shared_ptr<CardInstance> Own(std::vector<std::pair<int, int>> materials, bool last = false)
    {
        // Works on a copy of the database entry, so changing its evolution and materials does not
        // leak into other cards.
        auto data = std::make_shared<CardData>(*FindSingleton<CardDatabase>()->GetCardDataByCardID(100));
        data->m_nextEvoId = last ? -1 : 110;
        data->m_evoItemsRequired = std::move(materials);
        auto card = std::make_shared<CardInstance>(9001, data, data->GetMaxLevel());
        m_rig.Collection().GetCollection().push_back(card);
        return card;
    }
    // The item id is the index into the counts, so the list must already be longer than the id.
    void Hold(int itemId, int count) { m_rig.User().GetUserStateSave()->InventoryItems[static_cast<std::size_t>(itemId)] = count; }
    EvolvePopup* Open(const CardInstance& card)
    {
        engine::Resources::Load<IntVariable>(std::string(EvolveMenuScene::EVO_CARD_ID));
        m_transitions->ShowPopup(EvolvePopup::SCENE_NAME);
        // Lets the scene build and Start run. That first refresh comes before the id is set, which
        // is why the id is written and the refresh repeated by hand below.
        Frames(3);
        EvolvePopup* popup = engine::Object::FindObjectOfType<EvolvePopup>();
        if (popup) {
            popup->m_evoCardID->Value = card.GetInstanceID();
            popup->RefreshEvolveMenuUI();
        }
        return popup;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    // The key variable keeps its last value, so it counts only while the error popup is on the
    // stack.
    std::string ErrorShown() const
    {
        return m_transitions->PopupStackContains(EvolvePopup::ERROR_POPUP) ? m_transitions->m_errorKey->sVal : std::string();
    }

    engine::testing::ConsoleCapture m_console;
    services::testing::TransactionRig m_rig;
    // Declared after the rig because it takes the rig's user; members are destroyed in reverse
    // order, so the locator goes first.
    storage::testing::UserStateLocatorScope m_locator{m_rig.User()};
    UITransitionManager* m_transitions = nullptr;
    TeamManager* m_teams = nullptr;
    int m_evolved = 0;
};

TEST_F(EvolvePopupTest, AMissingMaterialUnitIsDarkenedAndTheOthersFramedGreen)
{
    const auto card = Own({{3, 2}, {5, 1}});
    Hold(3, 1);
    Hold(5, 1);
    EvolvePopup* popup = Open(*card);
    ASSERT_NE(popup, nullptr);
    const auto& materials = popup->MaterialCards();
    ASSERT_EQ(materials.size(), 3u);
    // The units are 3, 3, 5. One piece of item 3 covers the first, the second finds 1 < 2 and is
    // lacking, and item 5 is counted separately and covered.
    const bool darkened[] = {false, true, false};
    for (std::size_t i = 0; i < 3; ++i) {
        const UIInventoryCard* item = materials[i]->GetComponent<UIInventoryCard>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetDarkenatorStatus(), darkened[i]) << i;
        EXPECT_EQ(popup->m_txtMaterialCondition[i]->ActiveSelf(), darkened[i]) << i;
    }
    EXPECT_EQ(popup->ReadinessKey(), "COLLECT_EVO_MATERIALS");
    EXPECT_EQ(m_teams->EvoPopupCardNodes.size(), 3u);
}

TEST_F(EvolvePopupTest, TheConfirmReportsTheFirstBrokenRuleAndChangesNothing)
{
    struct Case
    {
        const char* m_name;
        bool m_last;
        bool m_onTour;
        int m_heldAtRefresh;
        int m_heldAtConfirm;
        int m_cashAtRefresh;
        int m_maxTeamValue;
        const char* m_readiness;
        const char* m_error;
    };
    // Two columns differ where refresh and confirm do. At the last evolution the refresh returns
    // early with the flag still false, and the confirm, finding level, cash and tour in order,
    // reports the materials. The stale cash case ends the same way: with 0 cash the refresh leaves
    // the flag false, and the 100000 present at the confirm gets past the cash rule but not past
    // the flag. With a team limit of 1 the popup still reads ready, because the refresh does not
    // test the team.
    for (const Case c : {Case{"last evolution", true, false, 2, 2, 100000, 1000000, "MAX_EVO_LEVEL", "COLLECT_EVO_MATERIALS"},
                         Case{"on a tour", false, true, 2, 2, 100000, 1000000, "CANT_EVOLVE_TOUR", "WAIT_TOUR_FINISH"},
                         // Cash gained after the refresh: the refresh's result still stands.
                         Case{"stale cash", false, false, 2, 2, 0, 1000000, "NOT_ENOUGH_CASH", "COLLECT_EVO_MATERIALS"},
                         // Materials spent after a ready refresh are checked again.
                         Case{"spent materials", false, false, 2, 1, 100000, 1000000, "EVOLVE_READY", "COLLECT_EVO_MATERIALS"},
                         Case{"no team left", false, false, 2, 2, 100000, 1, "EVOLVE_READY", "LEFT_UNABLE_TO_FORM_TEAM"}}) {
        SCOPED_TRACE(c.m_name);
        SceneObject* tours = c.m_onTour ? SceneObject::Create("Tours") : nullptr;
        if (tours)
            tours->AddComponent<AllOnTour>();
        const auto card = Own({{3, 2}}, c.m_last);
        Hold(3, c.m_heldAtRefresh);
        m_rig.User().GetUserStateSave()->Cash = c.m_cashAtRefresh;
        m_rig.User().SetMaxTeamValue(c.m_maxTeamValue);
        EvolvePopup* popup = Open(*card);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ReadinessKey(), c.m_readiness);
        // Changed without another refresh, so the confirm meets a state the popup has not
        // displayed.
        Hold(3, c.m_heldAtConfirm);
        m_rig.User().GetUserStateSave()->Cash = 100000;
        const std::size_t owned = m_rig.Collection().GetCollectionSize();
        popup->EvolveConfirmOnClick();
        Frames(2);
        EXPECT_EQ(ErrorShown(), c.m_error);
        EXPECT_FALSE(m_transitions->PopupStackContains(EvolvePopup::FULL_SCREEN));
        // The size alone could hide a swap of one card for another, so the old instance is looked
        // up as well.
        EXPECT_EQ(m_rig.Collection().GetCollectionSize(), owned);
        EXPECT_NE(m_rig.Collection().GetCardByInstanceID(card->GetInstanceID()), nullptr);
        EXPECT_EQ(m_rig.User().GetUserStateSave()->Cash, 100000);
        EXPECT_EQ(m_evolved, 0);
        EXPECT_FALSE(m_transitions->DoingEvolve());
        // The cases share one fixture, so popups, card and tour object are removed before the next
        // one. The card has to go because the next case owns a new one with the same instance id.
        m_transitions->ClosePopup(EvolvePopup::ERROR_POPUP);
        m_transitions->ClosePopup(EvolvePopup::SCENE_NAME);
        m_rig.Collection().RemoveCardInstance(card.get());
        if (tours)
            engine::Object::DestroyImmediate(tours);
        Frames(3);
    }
}

TEST_F(EvolvePopupTest, AConfirmedEvolveAppliesOnceAndOpensTheFullScreenCard)
{
    const auto card = Own({{3, 2}, {5, 1}});
    Hold(3, 2);
    Hold(5, 1);
    EvolvePopup* popup = Open(*card);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ReadinessKey(), "EVOLVE_READY");
    // Read before the confirm, while the card is still the owned one.
    const int cost = card->GetEvoCost();
    popup->EvolveConfirmOnClick();
    EXPECT_FALSE(popup->m_confirmButton->IsInteractable()) << "no second tap";
    Frames(2);
    EXPECT_EQ(m_evolved, 1);
    EXPECT_EQ(m_rig.Collection().GetCardByInstanceID(card->GetInstanceID()), nullptr);
    // The fixture already owns a card 110, so finding one would prove nothing; the last entry is
    // the newly added card.
    EXPECT_EQ(m_rig.Collection().GetCollection().back()->GetID(), 110);
    EXPECT_EQ(m_rig.User().GetUserStateSave()->Cash, 100000 - cost);
    EXPECT_EQ(m_rig.User().GetNumInventoryItem(3), 0);
    EXPECT_EQ(m_rig.User().GetNumInventoryItem(5), 0);
    EXPECT_TRUE(m_transitions->PopupStackContains(EvolvePopup::FULL_SCREEN));
    EXPECT_TRUE(m_teams->IsEvolveMode());
    EXPECT_TRUE(m_transitions->DoingEvolve());
    // The team manager gets the old card object, although the collection no longer holds it.
    EXPECT_EQ(m_teams->m_feedBaseCardInstance, card);
    EXPECT_EQ(m_teams->EvoPopupCardIds, card->GetCardData().GetEvoItemsRequired());
    EXPECT_EQ(popup->m_evoCardID->Value, 110);
}

// The evolve's store in a folder of its own, with the player's records bound into the save tree.
class EvolvePopupKillTest : public EvolvePopupTest
{
protected:
    storage::testing::ScopedTempStore m_tempStore;
};

TEST_F(EvolvePopupKillTest, AnEvolveKilledAtAnyWriteOrDuringItsAnimationIsOnDiskWholeOrNotAtAll)
{
    // Bound first: binding reads the collection back, which makes its card objects anew, and the
    // item counts as far as the rig's item table goes (none).
    m_rig.BindSaveTree();
    // Six entries give indexes 0 to 5, enough for item 3 used below.
    m_rig.User().GetUserStateSave()->InventoryItems.resize(6);
    m_rig.User().GetUserStateSave()->MarkChanged();
    Hold(3, 2);
    const auto card = Own({{3, 2}});
    // Writes the state before the evolution to disk, so there is a complete earlier state to
    // compare with.
    m_rig.Saves().SaveDataTree();
    EvolvePopup* popup = Open(*card);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ReadinessKey(), "EVOLVE_READY");

    // The frames after the tap run the full-screen card's animation: nothing saved there may change the result.
    const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
        [this, popup] {
            // The tap and the animation form one operation, so an interruption can fall into
            // either. 180 frames of 1/60 second are three seconds.
            popup->EvolveConfirmOnClick();
            Frames(180);
        },
        12, 11, storage::testing::ReadRecords({"DWK:us", "DWK:cc", "DWK:dm"}));
    // Without a single write the checks below would pass while testing nothing.
    EXPECT_GT(outcome.m_writes, 0);
    // Both the card and the user records have to change, otherwise there would be no half-applied
    // state to look for.
    EXPECT_THAT(outcome.m_changedKeys, ::testing::IsSupersetOf({"DWK:cc", "DWK:us"}));
    EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
    EXPECT_GT(outcome.m_before, 0);
    // The outcomes before and after together must account for the writes plus the 12 passed above,
    // so no interruption is left uncounted.
    EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
}

TEST_F(EvolvePopupKillTest, AnEvolveThatWouldLeaveNoTeamLeavesTheSavedRecordsAsTheyWere)
{
    m_rig.BindSaveTree();
    m_rig.User().GetUserStateSave()->InventoryItems.resize(6);
    m_rig.User().GetUserStateSave()->MarkChanged();
    Hold(3, 2);
    const auto card = Own({{3, 2}});
    // The popup still reads ready with this limit, and the refusal comes from the team check in
    // the confirm.
    m_rig.User().SetMaxTeamValue(1);
    m_rig.Saves().SaveDataTree();
    EvolvePopup* popup = Open(*card);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ReadinessKey(), "EVOLVE_READY");
    // Flushed before the file is read, here and after the confirm, so that both contents include
    // the writes still pending.
    storage::testing::FlushedJournal();
    // A refused evolve may save the state it left unchanged; what the file holds stays the same.
    const storage::testing::StoreContent content = storage::testing::CommittedContent(m_tempStore.JournalPath());
    popup->EvolveConfirmOnClick();
    // Gives a save that is started late time to happen before the contents are compared.
    Frames(30);
    EXPECT_EQ(ErrorShown(), "LEFT_UNABLE_TO_FORM_TEAM");
    storage::testing::FlushedJournal();
    EXPECT_EQ(storage::testing::CommittedContent(m_tempStore.JournalPath()), content);
}

}  // namespace
