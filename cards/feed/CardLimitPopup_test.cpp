/*
 * Drives the popup through the real navigation against a transaction rig: Hold sets the player's
 * numbers, Open shows the popup and Frames steps the engine so that scenes and sequences can
 * progress. The tests cover the count's look at and over the limit, a purchase with a repeated
 * click, and a purchase the player cannot pay for. Each reads its results from the popup's own
 * references, the popup stack and the rig's user state.
 */
#include "cards/feed/CardLimitPopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using engine::SceneObject;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CardLimitPopupTest : public ::testing::Test
{
protected:
    CardLimitPopupTest()
    {
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        // The clip text comes from the content folder, so CheckContent and the blink test run
        // against the real clip names, not made-up ones.
        engine::Resources::AddText("UIAnim/CardLimitPopup/CardLimit",
                                   ReadFile(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" /
                                            "CardLimitPopup" / "CardLimit.json"));
        // Empty scenes stand behind the two other popup names, which is enough for the popup stack
        // to hold them.
        for (const char* popup : {"ErrorPopup", CardLimitPopup::STORE_POPUP})
            engine::SceneManager::RegisterScene(popup, [](engine::Scene) {});
        CardLimitPopup::Register();
        m_transitions = SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
    }

    /// The collection and the inventory together hold `count` places.
    void Hold(int count, int max, int premium)
    {
        UserState& user = m_rig.User();
        auto& items = user.GetUserStateSave()->InventoryItems;
        if (items.empty())
            items.resize(1);
        // The first inventory entry makes up the difference between the wanted count and the cards
        // in the collection. The count must therefore be at least the collection's size, which the
        // assertion below checks.
        items[0] = count - static_cast<int>(m_rig.Collection().GetCollectionSize());
        ASSERT_GE(items[0], 0);
        user.SetMaxDeckSize(max);
        user.SetPremiumCurrency(premium);
    }
    CardLimitPopup* Open()
    {
        m_transitions->ShowPopup(CardLimitPopup::SCENE_NAME);
        // Opening is given three frames before the lookup, and the result may be null, so the
        // tests assert on it first.
        Frames(3);
        return engine::Object::FindObjectOfType<CardLimitPopup>();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }

    engine::testing::ConsoleCapture m_console;
    // Has to be declared before m_locator, which is initialised from this rig's user and, as the
    // later member, is destroyed first.
    services::testing::TransactionRig m_rig;
    // The navigation reads the data controller's player state.
    storage::testing::UserStateLocatorScope m_locator{m_rig.User()};
    UITransitionManager* m_transitions = nullptr;
};

TEST_F(CardLimitPopupTest, TheCountReadsRedAndBlinksOnlyOverTheLimit)
{
    EXPECT_TRUE(CardLimitPopup::CheckContent());
    struct Case
    {
        int m_count;
        int m_max;
        const char* m_text;
        bool m_over;
    };
    // The second case sits exactly on the limit: 115 of 115 must stay white and still, while 120
    // of 115 turns red and blinks.
    for (const Case c : {Case{120, 115, "120/115", true}, Case{115, 115, "115/115", false}}) {
        Hold(c.m_count, c.m_max, 100);
        CardLimitPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_cardLimit->GetText(), c.m_text);
        EXPECT_EQ(popup->m_cardLimit->GetColor(), c.m_over ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1)) << c.m_text;
        EXPECT_EQ(popup->m_cardLimitAnimComponent->IsAnimationPlaying(CardLimitPopup::BLINK), c.m_over) << c.m_text;
        EXPECT_EQ(popup->m_deckSizeIncrease->GetText(), std::to_string(c.m_max + 5));
        EXPECT_EQ(popup->m_deckSizeIncreaseCost->GetText(), "40");
        // Closing and stepping between cases gives the next case a fresh opening, whose Start
        // reads the new numbers.
        m_transitions->ClosePopup(CardLimitPopup::SCENE_NAME);
        Frames(3);
    }
}

TEST_F(CardLimitPopupTest, APurchaseChargesFirstThenAddsFivePlacesAndCloses)
{
    struct Case
    {
        int m_max;
        int m_premium;
        int m_newMax;
        int m_premiumLeft;
    };
    // 245 + 5 = 250 and 100 - 40 = 60. The second case pays with exactly the price, 40 - 40 = 0,
    // and steps past 250 to 253, so the popup itself applies no cap.
    for (const Case c : {Case{245, 100, 250, 60}, Case{248, 40, 253, 0}}) {
        Hold(10, c.m_max, c.m_premium);
        CardLimitPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        popup->GACardLimitIncreaseOnClick();
        // The second click falls in the same opening and must buy nothing; a second sale would
        // give 255 places in the first case.
        popup->GACardLimitIncreaseOnClick();
        Frames(5);
        EXPECT_EQ(m_rig.User().GetMaxDeckSize(), c.m_newMax) << "one purchase per opening";
        EXPECT_EQ(m_rig.User().GetPremiumCurrency(), c.m_premiumLeft);
        EXPECT_FALSE(m_transitions->PopupStackContains(CardLimitPopup::SCENE_NAME));
    }
    // At the largest size the navigation shows the error popup instead.
    m_transitions->ShowPopup(CardLimitPopup::SCENE_NAME);
    Frames(3);
    EXPECT_TRUE(m_transitions->PopupStackContains("ErrorPopup"));
    EXPECT_FALSE(m_transitions->PopupStackContains(CardLimitPopup::SCENE_NAME));
}

TEST_F(CardLimitPopupTest, TooLittlePremiumCurrencyOpensTheStoreAndBuysNothing)
{
    // One unit short of the price of 40, the closest amount that must be refused.
    Hold(10, 120, 39);
    CardLimitPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->GACardLimitIncreaseOnClick();
    Frames(3);
    EXPECT_TRUE(m_transitions->PopupStackContains(CardLimitPopup::STORE_POPUP));
    // The store opens on top of the popup, which must still be in the stack afterwards.
    EXPECT_TRUE(m_transitions->PopupStackContains(CardLimitPopup::SCENE_NAME));
    EXPECT_EQ(m_rig.User().GetMaxDeckSize(), 120);
    EXPECT_EQ(m_rig.User().GetPremiumCurrency(), 39);
}

}  // namespace
