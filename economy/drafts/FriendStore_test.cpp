/*
 * Exercises the friend store together with its popup and save record: starting sales, prices,
 * purchases, drafts and the closed event. The fixture builds on a shared rig that supplies the
 * store, the record and the player's state, and adds helpers that open the popup and read what a
 * slot shows. Sale tests start the sale first, then open the popup and step frames so that the
 * screen catches up. Results are read from the record, the player's points and cards, and the
 * visible controls.
 */
#include "economy/drafts/FriendStore.h"

#include <gtest/gtest.h>

#include <string>

#include "app/navigation/UITransitionManager.h"
#include "app/cards/UICardHolder.h"
#include "app/ui/LocaliseText.h"
#include "core/game/SharedVariables.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/UIFriendStorePopup.h"
#include "economy/sales/FlashSale.h"
#include "economy/testing/DraftScreensRig.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "storage/playerstate/UserStateSave.h"
#include "economy/drafts/FriendStoreSave.h"

namespace {

using economy::testing::DraftScreensRig;

// Seconds, in 32 bits: the largest product below, 20'835 * 86'400 + 5 = 1'800'144'005, still fits
// under 2'147'483'647.
constexpr std::int32_t DAY = 86'400;

class FriendStoreTest : public DraftScreensRig
{
protected:
    // ErrorShown reads through this variable, so it has to exist before a test runs.
    FriendStoreTest() { m_store->m_errorKey = std::make_shared<StringVar>("PopupText"); }

    // Shows the popup, steps three frames for it to appear and looks it up in the scene. Price and
    // Claimed read the pointer kept here, so a test calls Open before them, and again after
    // closing the popup.
    UIFriendStorePopup& Open()
    {
        m_transitions->ShowPopup(FriendStore::SCENE_NAME);
        Frames(3);
        m_popup = engine::Object::FindObjectOfType<UIFriendStorePopup>();
        EXPECT_TRUE(m_popup);
        return *m_popup;
    }
    // Unless a test says otherwise the sale ends one day after NOW, so it is still running when
    // the popup opens.
    void StartSale(const std::string& guid, int saleId, std::int64_t expiry = NOW + DAY)
    {
        m_store->NewSaleStart(guid, static_cast<std::int32_t>(expiry), saleId);
    }
    std::string Price(int slot) { return m_popup->m_cardNodes[static_cast<std::size_t>(slot)].TxtValue.Get()->GetText(); }
    bool Claimed(int slot) { return m_popup->m_cardNodes[static_cast<std::size_t>(slot)].ClaimedTick.Get()->ActiveSelf(); }
    // The key stays in the variable after a failure, so a test that checks twice clears it in
    // between.
    bool ErrorShown() { return m_store->m_errorKey->sVal == FriendStore::FRIEND_POINTS_KEY; }

    UIFriendStorePopup* m_popup = nullptr;
};

TEST_F(FriendStoreTest, AMessageStartsItsSaleOnceAndANewOneClearsTheClaims)
{
    int updates = 0;
    m_store->OnUpdateUI.Add([&updates] { ++updates; });
    StartSale("m1", 1);
    EXPECT_EQ(m_storeSave->SaleId, 1);
    EXPECT_TRUE(m_storeSave->ShowNewDeals);
    EXPECT_EQ(m_storeSave->ClaimedList, (std::vector<std::int32_t>{0, 0}));
    m_storeSave->ClaimedList[0] = 1;
    // The guid decides, not the sale id: "m1" was already used, so sale 2 is not taken and the
    // claim made above stays.
    StartSale("m1", 2);
    EXPECT_EQ(m_storeSave->SaleId, 1) << "the same message again";
    EXPECT_EQ(m_storeSave->ClaimedList[0], 1);
    StartSale("m2", 1);
    EXPECT_EQ(m_storeSave->ClaimedList, (std::vector<std::int32_t>{0, 0})) << "same sale, new message";
    StartSale("m3", 7);
    EXPECT_EQ(m_storeSave->SaleMessageGuid, "m2") << "an unknown sale is ignored";
    // Of the four starts "m1" and "m2" took effect; the repeated message and the unknown sale
    // raise no update.
    EXPECT_EQ(updates, 2);
}

TEST_F(FriendStoreTest, ANegativeSaleIdTakesTheSaleOfTheExpiryDay)
{
    // Three sales: day d runs sale d mod 3.
    for (const std::int32_t day : {20'833, 20'834, 20'835}) {
        SCOPED_TRACE(day);
        // The remainders are 1, 2 and 0, so three days in a row reach each of the three sales. The
        // 5 seconds past midnight must not change the day.
        EXPECT_EQ(m_store->GetSaleIdForEpochTime(day * DAY + 5), day % 3);
        // A guid of its own for each day, since a repeated one would be ignored.
        StartSale("day" + std::to_string(day), -1, static_cast<std::int64_t>(day) * DAY + 5);
        EXPECT_EQ(m_storeSave->SaleId, day % 3);
    }
}

TEST_F(FriendStoreTest, PricesShowTheVipBonusOffWithSeparatorsAndClaimsSurviveARestart)
{
    SetVipLevel(2);
    StartSale("m1", 1);
    Open();
    EXPECT_EQ(Price(0), "90") << "100 less a bonus of 10";
    // A price above 999, to show the separator.
    EXPECT_EQ(Price(1), "1,490");
    EXPECT_FALSE(m_popup->m_cardNodes[2].CardHolder.Get()->GetSceneObject()->ActiveSelf()) << "the sale has two items";
    EXPECT_EQ(m_popup->m_txtValueFriend.Get()->GetText(), "30") << "the setting's 40 less the bonus";
    EXPECT_EQ(m_popup->m_txtValueFiveFriend.Get()->TextComponent()->GetText(), "130");

    // Taken before the purchase, so the checks compare differences and do not depend on what the
    // rig starts with.
    const int points = State().FriendshipPoints;
    const int cards = Cards();
    m_popup->Buy(0);
    EXPECT_EQ(points - State().FriendshipPoints, 90);
    EXPECT_EQ(Cards() - cards, 1);
    EXPECT_TRUE(Claimed(0));
    EXPECT_TRUE(m_popup->m_DisableStore.Get()->ActiveSelf()) << "while the claim plays";
    Frames(30);
    EXPECT_FALSE(m_popup->m_DisableStore.Get()->ActiveSelf());
    EXPECT_TRUE(m_popup->m_effectConfetti[0].Get()->ActiveSelf());
    // Bought again after the claim has finished playing, so it is the claimed entry that refuses
    // the sale and not the disabled store.
    m_popup->Buy(0);
    EXPECT_EQ(points - State().FriendshipPoints, 90) << "a claimed slot is not sold again";

    // Stands in for a restart: the record is saved as text, emptied by Reset and read back, so the
    // tick on slot 0 in the reopened popup can come only from the saved text.
    const std::string saved = m_storeSave->Save();
    m_transitions->ClosePopup(FriendStore::SCENE_NAME);
    Frames(3);
    m_storeSave->Reset();
    m_storeSave->Read(saved);
    Open();
    EXPECT_TRUE(Claimed(0));
    EXPECT_FALSE(m_popup->m_cardNodes[0].BuyButton.Get()->ActiveSelf());
    EXPECT_FALSE(Claimed(1));
}

TEST_F(FriendStoreTest, TooFewPointsBuyNothing)
{
    StartSale("m1", 1);
    Open();
    // One point short of the first item's 100, as no VIP bonus is set here.
    State().FriendshipPoints = 99;
    const int cards = Cards();
    m_popup->Buy(0);
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(State().FriendshipPoints, 99);
    EXPECT_EQ(Cards(), cards);
    EXPECT_EQ(m_storeSave->ClaimedList[0], 0);
}

TEST_F(FriendStoreTest, AFriendDraftNeedsTheCostLessTheBonus)
{
    // Below the full draft cost of 40, so the first attempt fails and takes nothing.
    State().FriendshipPoints = 35;
    const int cards = Cards();
    m_store->DoDraftSequence();
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(Cards(), cards);
    m_store->m_errorKey->SetValue(std::string());
    // Level 1 takes 5 off: 40 - 5 = 35 is exactly what the player has, so the draft succeeds and
    // leaves 0.
    SetVipLevel(1);
    m_store->DoDraftSequence();
    EXPECT_FALSE(ErrorShown());
    EXPECT_EQ(Cards() - cards, 1);
    EXPECT_EQ(State().FriendshipPoints, 0);
}

TEST_F(FriendStoreTest, ASaleEndingWhileOpenHidesItsItemsAndSaysWhy)
{
    // Ends a second after NOW, so the items are still on show when the popup opens.
    StartSale("m1", 1, NOW + 1);
    Open();
    ASSERT_TRUE(m_popup->m_cardNodes[0].CardHolder.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(m_popup->m_messageLocaliseTxt.Get()->GetSceneObject()->ActiveSelf());
    for (const bool authenticated : {false, true}) {
        SCOPED_TRACE(authenticated);
        m_authenticated = authenticated;
        // The end is moved back to NOW in place of moving the clock. ValidSale is set again in
        // each round because the round before cleared it, so the one frame below has to find the
        // end by itself.
        m_storeSave->SaleExpiryTime = NOW;
        m_store->ValidSale = true;
        Frames(1);
        EXPECT_FALSE(m_store->ValidSale);
        EXPECT_FALSE(m_popup->m_cardNodes[0].CardHolder.Get()->GetSceneObject()->ActiveSelf());
        EXPECT_TRUE(m_popup->m_messageLocaliseTxt.Get()->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(m_popup->m_messageLocaliseTxt.Get()->Key(),
                  authenticated ? UIFriendStorePopup::COMING_SOON_KEY : UIFriendStorePopup::OFFLINE_KEY);
    }
}

TEST_F(FriendStoreTest, ClosingThePopupRaisesTheClosedEventOnlyWithASalesManager)
{
    int closed = 0;
    // The event belongs to the class and outlives this test, so the listener is removed at the
    // end, before the counter it refers to goes away.
    const engine::ListenerId listener = FriendStore::m_onFriendStoreClosed.Add([&closed] { ++closed; });
    Open().GoBackDraftMenu();
    Frames(3);
    EXPECT_EQ(closed, 0) << "no flash sale";
    EXPECT_TRUE(Stack().empty());
    FlashSale* sale = m_app->AddComponent<FlashSale>();
    Open().GoBackDraftMenu();
    Frames(3);
    EXPECT_EQ(closed, 1);
    // With sales switched off the component is still there, yet closing raises nothing and the
    // count stays at 1.
    sale->m_salesEnabled = false;
    Open().GoBackDraftMenu();
    Frames(3);
    EXPECT_EQ(closed, 1);
    FriendStore::m_onFriendStoreClosed.Remove(listener);
}

}  // namespace
