/*
 * Exercises what a tap on a card widget does: properties sent by name choose the card, the tap
 * hands it to the team manager and asks the transition manager for the full-screen popup, and
 * handlers hooked on two transition events hide and restore the screen. The fixture builds that
 * scene in code, and the tests raise the scene and popup events by hand where the hiding matters.
 * State is read back through the team manager's full-screen getters and the hook count. The last
 * test covers a separate warm-up component that builds a card and removes it.
 */
#include "app/cards/CardButtonProperties.h"
#include "cards/CreateFixFirtsCard.h"
#include "cards/fullscreen/CardFullScreenPopulator.h"

#include <gtest/gtest.h>

#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"

namespace {

// Must have a definition in the fixture's card database, since the tests build instances from it;
// 99999 further down is the id without one.
constexpr int KNOWN_CARD = 2736;

/// A screen root holding one card widget, a HUD, a team manager and the transition manager, with
/// the two popups the taps open registered as empty scenes.
class CardButtonTest : public ::testing::Test
{
protected:
    CardButtonTest()
    {
        // The records are read before the scene is built, so the card definitions are there for
        // the first tap.
        m_fixture.ReadRecords("", "", "");
        for (const char* popup : {CardButtonProperties::CARD_FULL_SCREEN, CardButtonProperties::EVOLVE_POPUP})
            engine::SceneManager::RegisterScene(popup, [](engine::Scene) {});
        m_transitions = engine::SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        m_teams = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
        m_hud = engine::SceneObject::Create("HUD")->AddComponent<UIHUDManager>();
        m_screen = engine::SceneObject::Create("Screen");
        // Parented under the screen, because the tests watch the screen object, not the widget,
        // being switched off and on.
        engine::SceneObject* widget = engine::SceneObject::Create("Card", m_screen->GetTransform());
        m_inventory = widget->AddComponent<UIInventoryCard>();
        m_button = widget->AddComponent<engine::ui::Button>();
        m_properties = widget->AddComponent<CardButtonProperties>();
        m_properties->m_buttom = m_button;
        // Taken last, once the managers exist. The member is still 0 here, so Hooks() returns the
        // raw listener count, and later calls subtract it.
        m_baseHooks = Hooks();
    }

    bool FullScreenRequested() const { return m_transitions->PopupStackContains(CardButtonProperties::CARD_FULL_SCREEN); }
    /// The handlers the taps hooked on, beyond the other listeners of the two events.
    std::size_t Hooks() const
    {
        // Both events share one sum, so 0 means that neither kept a handler from a tap. The type
        // is unsigned: a count below the baseline would wrap to a huge number, not go negative.
        return m_transitions->SceneChanged.Count() + m_transitions->PopupClosed.Count() - m_baseHooks;
    }

    // Declared first, so it is constructed before the model fixture and destroyed after it.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    UITransitionManager* m_transitions = nullptr;
    TeamManager* m_teams = nullptr;
    UIHUDManager* m_hud = nullptr;
    engine::SceneObject* m_screen = nullptr;
    UIInventoryCard* m_inventory = nullptr;
    engine::ui::Button* m_button = nullptr;
    CardButtonProperties* m_properties = nullptr;
    std::size_t m_baseHooks = 0;
};

TEST_F(CardButtonTest, NamedPropertiesSetTheirFieldsAndOtherNamesAreIgnored)
{
    auto card = std::make_shared<CardInstance>(9, m_fixture.m_model.Database().GetCardDataByCardID(KNOWN_CARD), 1);
    // Sending -1 first makes the later 0 telling: passing an instance resets the card index, and
    // neither the -1 nor the 55 sent with the instance stays in it.
    m_properties->SetProperty("card_instance_id", -1, nullptr);
    m_properties->SetProperty("card_instance", 55, card);
    EXPECT_EQ(m_properties->CardIndex(), 0);
    EXPECT_EQ(m_properties->GetCardInstance(), card);
    m_properties->SetProperty("inventory_id", 4, nullptr);
    m_properties->SetProperty("variable_xp_card_id", 70, nullptr);
    // The flag is not simply non-zero: 2 reads as false, and 1 below turns it on.
    m_properties->SetProperty("is_players_athlete", 2, nullptr);
    // Names are matched with their case, so this spelling changes nothing and the index stays 0,
    // not 99.
    m_properties->SetProperty("Card_Instance_Id", 99, nullptr);
    EXPECT_EQ(m_properties->InventoryIndex(), 4);
    EXPECT_EQ(m_properties->VariableXpCardId(), 70);
    EXPECT_FALSE(m_properties->IsPlayersAthlete());
    EXPECT_EQ(m_properties->CardIndex(), 0);
    m_properties->SetProperty("is_players_athlete", 1, nullptr);
    EXPECT_TRUE(m_properties->IsPlayersAthlete());
}

TEST_F(CardButtonTest, OnlyTheTwoKnownClickKindsLeaveOneTapListener)
{
    for (const auto& [kind, listeners] : {std::pair{"other", 1u}, std::pair{"pauseMenu", 1u}, std::pair{"shop", 0u}}) {
        // Each pass starts with a listener in place. A known kind must then replace it, leaving 1
        // and not 2, while "shop" must take it away and leave 0.
        m_properties->SetButtonOnClick("other");
        m_properties->SetButtonOnClick(kind);
        EXPECT_EQ(m_button->OnClick().Count(), listeners) << kind;
    }
    m_properties->SetInteractable(false);
    EXPECT_FALSE(m_button->Interactable());
}

// The card templates set no button on the component: it takes the one beside it, so a screen's
// "other" makes the widget's own button open the full-screen card.
TEST_F(CardButtonTest, WithoutAButtonSetItTapsThroughTheButtonBesideIt)
{
    engine::SceneObject* widget = engine::SceneObject::Create("Fresh", m_screen->GetTransform());
    auto* button = widget->AddComponent<engine::ui::Button>();
    auto* properties = widget->AddComponent<CardButtonProperties>();
    auto card = std::make_shared<CardInstance>(9, m_fixture.m_model.Database().GetCardDataByCardID(KNOWN_CARD), 1);
    properties->SetProperty("card_instance", 0, card);
    properties->SetButtonOnClick("other");
    // Fatal on failure, since pressing a button without a listener would make the checks below
    // meaningless.
    ASSERT_EQ(button->OnClick().Count(), 1u);
    button->Press();
    EXPECT_TRUE(FullScreenRequested());
    EXPECT_EQ(m_teams->GetFullscreenCardInstance(), card);
    properties->SetInteractable(false);
    EXPECT_FALSE(button->Interactable());
}

TEST_F(CardButtonTest, BarredAndNeverFilledTapsAreIgnored)
{
    // No property has been sent yet, so the widget has no card to show and the tap must neither
    // request the popup nor hook on.
    m_properties->GACardButtonOnClick();
    EXPECT_FALSE(FullScreenRequested());
    EXPECT_EQ(Hooks(), 0u);

    m_properties->SetProperty("card_instance_id", KNOWN_CARD, nullptr);
    // Passing false bars the full-screen card. The widget now has a valid card, so the bar alone
    // stops this tap.
    m_transitions->CanOpenFullscreenCard(false);
    m_properties->GACardButtonOnClick();
    EXPECT_FALSE(FullScreenRequested());
    EXPECT_EQ(Hooks(), 0u);
    EXPECT_EQ(m_teams->GetFullscreenCardInstance(), nullptr);
}

TEST_F(CardButtonTest, AnEvolveMenuWidgetOnlyHidesTheRootForTheEvolvePopup)
{
    m_properties->SetProperty("card_instance_id", KNOWN_CARD, nullptr);
    // The name alone switches the widget to its evolve role; the value sent is 0.
    m_properties->SetProperty("EvolveMenu", 0, nullptr);
    m_properties->GACardButtonOnClick();
    EXPECT_FALSE(FullScreenRequested());

    // The full-screen card's scene is not the one this widget waits for, so the root stays
    // visible.
    m_transitions->SceneChanged.Raise(CardButtonProperties::CARD_FULL_SCREEN);
    EXPECT_TRUE(m_screen->ActiveSelf());
    m_transitions->SceneChanged.Raise(CardButtonProperties::EVOLVE_POPUP);
    EXPECT_FALSE(m_screen->ActiveSelf());
    EXPECT_TRUE(m_hud->GetSceneObject()->ActiveSelf());
    // Closing the awaited popup shows the root again and drops both handlers.
    m_transitions->PopupClosed.Raise(CardButtonProperties::EVOLVE_POPUP);
    EXPECT_TRUE(m_screen->ActiveSelf());
    EXPECT_EQ(Hooks(), 0u);
}

TEST_F(CardButtonTest, AFullScreenCardHidesTheRootAndHUDUntilItClosesAndAnotherPopupOnlyUnhooks)
{
    m_properties->SetProperty("card_instance_id", KNOWN_CARD, nullptr);
    m_properties->GACardButtonOnClick();
    EXPECT_TRUE(FullScreenRequested());
    m_transitions->SceneChanged.Raise(CardButtonProperties::CARD_FULL_SCREEN);
    EXPECT_FALSE(m_screen->ActiveSelf());
    EXPECT_FALSE(m_hud->GetSceneObject()->ActiveSelf());
    m_transitions->PopupClosed.Raise(CardButtonProperties::CARD_FULL_SCREEN);
    EXPECT_TRUE(m_screen->ActiveSelf());
    EXPECT_TRUE(m_hud->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Hooks(), 0u);

    m_properties->GACardButtonOnClick();
    // Hidden by hand so that the next event could reveal it. Closing a different popup must unhook
    // without showing the root, so it stays hidden.
    m_screen->SetActive(false);
    m_transitions->PopupClosed.Raise("ErrorPopup");
    EXPECT_FALSE(m_screen->ActiveSelf());
    EXPECT_EQ(Hooks(), 0u);
}

TEST_F(CardButtonTest, InventoryCardsPassTheWidgetsOwnXpOnlyForTheVariableXpCard)
{
    struct Case
    {
        int m_inventoryId;
        int m_widgetXp;
        int m_shownXp;
    };
    // Id 34 passes on the widget's own 1234. Id 2 shows 50 although the widget also holds 1234,
    // and id 4 shows 150 where the widget holds -1.
    for (const Case& c : {Case{34, 1234, 1234}, Case{2, 1234, 50}, Case{4, -1, 150}}) {
        m_inventory->VariableXP = c.m_widgetXp;
        m_properties->SetProperty("card_instance_id", -1, nullptr);
        m_properties->SetProperty("inventory_id", c.m_inventoryId, nullptr);
        m_properties->GACardButtonOnClick();
        EXPECT_EQ(m_teams->GetFullscreenInventoryId(), c.m_inventoryId);
        EXPECT_EQ(m_teams->GetFullscreenVariableXpCardId(), c.m_shownXp) << c.m_inventoryId;
        // Ends the tap's wait, so its handlers do not pile up on those of the next case.
        m_transitions->PopupClosed.Raise(CardButtonProperties::CARD_FULL_SCREEN);
    }
}

TEST_F(CardButtonTest, AthleteCardsOpenAsTheirOwnersCards)
{
    // A player's card without a stored instance is built at level 1 with the card id as its instance id.
    m_properties->SetProperty("card_instance_id", KNOWN_CARD, nullptr);
    m_properties->GACardButtonOnClick();
    const auto& built = m_teams->GetFullscreenCardInstance();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetID(), KNOWN_CARD);
    EXPECT_EQ(built->GetInstanceID(), KNOWN_CARD);
    EXPECT_EQ(built->Level, 1);
    EXPECT_TRUE(m_teams->GetFullscreenCardIsPlayer());

    // A gallery card is shown at its maximum level with instance id 0.
    m_properties->SetProperty("gallery_rarity", KNOWN_CARD, nullptr);
    // The card id sent earlier does not win: the gallery property sent last decides what this tap
    // shows.
    m_properties->GACardButtonOnClick();
    const auto& gallery = m_teams->GetFullscreenCardInstance();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->GetInstanceID(), 0);
    EXPECT_EQ(gallery->Level, gallery->GetCardData().GetMaxLevel());
    EXPECT_TRUE(CardFullScreenPopulator::s_galleryWarning);
}

TEST_F(CardButtonTest, AnOpponentCardComesFromTheOpponentsLineUp)
{
    auto opponents = std::make_shared<DeckData>();
    // Level 3 tells this instance apart from the level 1 card that a tap builds when no stored
    // instance is found.
    const auto card = m_fixture.m_model.Database().InstantiateCard(KNOWN_CARD, "77", 3);
    opponents->SetCardSlot(card.get(), 0);
    m_teams->SetOpponent(opponents);
    // Runs after the opponent is set, so the reload works with the deck filled above.
    m_teams->ReloadTeams(false);
    m_properties->SetProperty("is_players_athlete", 0, nullptr);
    m_properties->SetProperty("card_instance_id", KNOWN_CARD, nullptr);
    m_properties->GACardButtonOnClick();
    const auto& shown = m_teams->GetFullscreenCardInstance();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetID(), KNOWN_CARD);
    EXPECT_EQ(shown->Level, 3);
    EXPECT_FALSE(m_teams->GetFullscreenCardIsPlayer());
}

TEST_F(CardButtonTest, ACardIdWithoutADefinitionOpensNothingAndLogs)
{
    // Both ways of naming a card by id must survive an unknown one: no popup, no handlers left and
    // no card handed over.
    for (const char* property : {"card_instance_id", "gallery_rarity"}) {
        m_properties->SetProperty(property, 99999, nullptr);
        m_properties->GACardButtonOnClick();
        EXPECT_FALSE(FullScreenRequested()) << property;
        EXPECT_EQ(Hooks(), 0u) << property;
        EXPECT_EQ(m_teams->GetFullscreenCardInstance(), nullptr);
    }
    EXPECT_TRUE(m_console.Contains("card 99999 has no definition"));
}

/// The tournament-reward popup's card list.
class FakeRewardCards : public engine::Behaviour, public ITournamentRewardCards
{
public:
    // An index outside the list gives null instead of reading past it: with two cards, 1 returns
    // the second and 2 returns null.
    std::shared_ptr<CardInstance> GetRewardCard(int index) const override
    {
        return index >= 0 && index < static_cast<int>(m_cards.size()) ? m_cards[static_cast<std::size_t>(index)] : nullptr;
    }
    std::vector<std::shared_ptr<CardInstance>> m_cards;
};

TEST_F(CardButtonTest, ATournamentRewardOpensItsEntryOfThePopupsListAsThePlayersAndAFriendStoreOfferNothing)
{
    // Sits on its own scene object and is never handed to the widget, so the tap has to find it in
    // the scene.
    auto* rewards = engine::SceneObject::Create("Rewards")->AddComponent<FakeRewardCards>();
    const auto data = m_fixture.m_model.Database().GetCardDataByCardID(KNOWN_CARD);
    rewards->m_cards = {std::make_shared<CardInstance>(1, data, 1), std::make_shared<CardInstance>(2, data, 5)};
    // Marks the widget as an opponent's, yet the reward must still open as the player's card, as
    // checked after the tap.
    m_properties->SetProperty("is_players_athlete", 0, nullptr);
    m_properties->SetProperty("tournament_reward_index", 1, nullptr);
    m_properties->GACardButtonOnClick();
    EXPECT_EQ(m_teams->GetFullscreenCardInstance(), rewards->m_cards[1]);
    EXPECT_TRUE(m_teams->GetFullscreenCardIsPlayer());

    CardButtonProperties* offer = m_screen->AddComponent<CardButtonProperties>();
    offer->SetProperty("friend_store_index", 0, nullptr);
    // Clears the reward left by the tap above; otherwise the null check below would see that card.
    m_teams->SetCardToFullScreen(nullptr, false);
    offer->GACardButtonOnClick();
    EXPECT_EQ(m_teams->GetFullscreenCardInstance(), nullptr);
}

TEST_F(CardButtonTest, TheWarmUpCardIsBuiltLoadedAndGoneAgain)
{
    int built = 0;
    auto* warmUp = engine::SceneObject::Create("DataController")->AddComponent<CreateFixFirtsCard>();
    // The builder runs when the template is instantiated, so the counter tells how many cards were
    // made, even after they are gone.
    warmUp->m_cardMed = engine::Resources::AddTemplate("WarmUpCard", [&built](engine::SceneObject& root) {
        ++built;
        root.AddComponent<UICard>();
    });
    warmUp->Initialise();
    EXPECT_EQ(built, 1);
    // No frame is stepped in between, so the card must already be gone when Initialise returns.
    // The fixture's own widget carries a UIInventoryCard, which this search does not find.
    EXPECT_EQ(engine::Object::FindObjectOfType<UICard>(), nullptr);
}

}  // namespace
