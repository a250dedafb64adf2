/*
 * Drives the draft menu through a running scene supplied by DraftScreensRig: tests set up tokens,
 * settings or times, open the screen, let some frames pass and then read labels and buttons. Most
 * go in through Open, which leaves the menu in m_menu for Press and the checks. State read on
 * entry, such as the cooldown, needs another OnDraftMenuEnter after a change, while the countdowns
 * need just one more frame. The cases that loop reset the tokens and leave the screen between
 * rounds.
 */
#include "economy/drafts/UIDraftMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/CardSkillNode.h"
#include "app/DWKUtils.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/FriendStore.h"
#include "economy/testing/DraftScreensRig.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardDatabase.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "economy/drafts/FriendStoreSave.h"

namespace {

using economy::testing::DraftScreensRig;

class UIDraftMenuTest : public DraftScreensRig
{
protected:
    // Opens the screen and gives it three frames before looking for the menu. The online hook goes
    // in after that, so a test that changes m_online must call OnDraftMenuEnter again for the menu
    // to read it.
    UIDraftMenu& Open()
    {
        m_transitions->ChangeToScreen(UIDraftMenu::SCENE_NAME, false, false);
        Frames(3);
        m_menu = engine::Object::FindObjectOfType<UIDraftMenu>();
        EXPECT_TRUE(m_menu);
        m_menu->m_onlineCheck = [this] { return m_online; };
        return *m_menu;
    }
    // Presses the real button found by its path under the menu, so the scene's click wiring is
    // tested along with the handler. A missing button ends this helper but not the calling test,
    // because a fatal assertion returns only from its own function.
    void Press(const std::string& path)
    {
        engine::Transform* button = m_menu->GetSceneObject()->GetTransform()->Find(path);
        ASSERT_TRUE(button) << path;
        button->GetSceneObject()->GetComponent<engine::ui::Button>()->Press();
        Frames(3);
    }
    static std::string Shown(const engine::Ref<LocaliseText>& label) { return label.Get()->TextComponent()->GetText(); }
    static bool Active(const UIDraftMenu::Node& node) { return node.Get()->ActiveSelf(); }
    /// The token count a label was given, or "" when it shows a price.
    static std::string TokenCount(const engine::Ref<LocaliseText>& label, const std::string& tag = "%d")
    {
        if (label.Get()->Key() != UIDraftMenu::TOKEN_BUTTON_KEY)
            return "";
        for (const auto& replacement : label.Get()->Replacements())
            if (replacement.Tag == tag)
                return replacement.Value;
        // The label has the token key but no replacement for this tag. "?" keeps that apart from
        // the "" of a priced label, so it fails against either expectation.
        return "?";
    }

    UIDraftMenu* m_menu = nullptr;
};

// Goes in through the HUD tab and not Open, so the tab's own navigation is covered too. The labels
// are then read again after a perk and a lower setting, each followed by a new entry.
TEST_F(UIDraftMenuTest, TheHudDraftTabOpensTheMenuWhosePricesAreTheSettingsLessThePerks)
{
    UIHUDManager* hud = m_app->AddComponent<UIHUDManager>();
    hud->GATrayDraftOnClick();
    Frames(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), UIDraftMenu::SCENE_NAME);
    m_menu = engine::Object::FindObjectOfType<UIDraftMenu>();
    ASSERT_TRUE(m_menu);
    EXPECT_EQ(m_menu->m_premiumCostTexts.size(), 3u);
    for (const auto& label : m_menu->m_premiumCostTexts)
        EXPECT_EQ(Shown(label), "250");
    for (const auto& label : m_menu->m_superCostTexts)
        EXPECT_EQ(Shown(label), "1,000");

    // The perk is read on entry, so the level has to be set before OnDraftMenuEnter is called
    // again.
    SetVipLevel(1);
    m_menu->OnDraftMenuEnter();
    for (const auto& label : m_menu->m_premiumCostTexts)
        EXPECT_EQ(Shown(label), "200") << "250 less the perk of 50";
    EXPECT_EQ(m_menu->GetVisibleDraftButton(false), m_menu->m_btnDraft.Get());
    EXPECT_EQ(m_menu->GetVisibleDraftButton(true), m_menu->m_btnSuperdraft.Get());

    // A perk above the price shows the price charged, which stops at 0.
    LoadSettings("30");
    m_menu->OnDraftMenuEnter();
    for (const auto& label : m_menu->m_premiumCostTexts)
        EXPECT_EQ(Shown(label), "0") << "30 less the perk of 50";
}

// No tokens are given, so the click falls through to the premium draft at its full price of 250,
// and exactly one card is added.
TEST_F(UIDraftMenuTest, BuyingAPremiumDraftSpendsGoldAddsACardAndOpensTheReveal)
{
    Open();
    const int gold = State().PremiumCurrency;
    const int cards = Cards();
    Press("Menu/PremiumDraft/DraftButton");
    EXPECT_EQ(gold - State().PremiumCurrency, 250);
    EXPECT_EQ(Cards() - cards, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), DraftManager::REVEAL_SCREEN);
}

// The skills panel writes string keys ("NO_SKILLS", a skill's title and text): its labels read them.
TEST_F(UIDraftMenuTest, TheFeaturedCardsSkillLabelsShowTheKeysTheCardGivesThem)
{
    UIDraftMenu& menu = Open();
    const auto card = FindSingleton<CardDatabase>()->GetCardDataByCardID(100);
    ASSERT_TRUE(card);
    DWKUtils::PopulateAthleteSkillsUI(menu.m_cardSkillNode, *card, false);
    const CardSkillNode& skills = menu.m_cardSkillNode;
    ASSERT_FALSE(skills.m_skillGeneralTexts.empty());
    for (const auto* labels : {&skills.m_skillGeneralTexts[0], &skills.m_skillGeneralTittleTexts[0]}) {
        ASSERT_FALSE(labels->empty());
        ASSERT_NE(labels->front()->GetComponent<LocaliseText>(), nullptr);
    }
    EXPECT_FALSE(skills.m_skillGeneralTexts[0].front()->GetComponent<LocaliseText>()->Key().empty());
}

// Each row holds tokens of one or two kinds and checks that picture, count and started draft
// agree, since the menu and its click handler each work out the priority for themselves. In the
// second row 1 gold and 2 premium tokens give the count 3.
TEST_F(UIDraftMenuTest, TokensChooseThePackPictureTheCountAndTheDraft)
{
    struct Case
    {
        const char* m_what;
        int m_champion, m_gold, m_premium, m_super;
        const char* m_picture;
        const char* m_count;
        DraftType m_draft;
    };
    const Case cases[] = {
        {"champion first", 2, 0, 3, 0, "PackChampion", "2", DraftType::DraftTypeChampion},
        {"all gold counts the premium tokens too", 0, 1, 2, 0, "PackGold", "3", DraftType::DraftTypeAllGold},
        {"premium alone", 0, 0, 2, 0, "PackPremium", "2", DraftType::DraftTypePremium},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        // User state carries over between rounds, so all slots go back to 0 before this row's
        // tokens are given.
        State().DraftTokens.assign(UserStateSave::NUM_DRAFT_TOKEN_SLOTS, 0);
        Give(ChampionToken, c.m_champion);
        Give(GoldToken, c.m_gold);
        Give(PremiumToken, c.m_premium);
        UIDraftMenu& menu = Open();
        // Compares by object name, so the one picture named in the row must be on and the other
        // two off.
        for (const UIDraftMenu::Node* picture : {&menu.m_draftTorney, &menu.m_draftGold, &menu.m_draftCardPremium})
            EXPECT_EQ(Active(*picture), picture->Get()->Name() == c.m_picture) << picture->Get()->Name();
        for (const auto& label : menu.m_premiumCostTexts)
            EXPECT_EQ(TokenCount(label), c.m_count);
        EXPECT_FALSE(Active(menu.m_btnDraft));
        EXPECT_TRUE(Active(menu.m_btnDraftFreeGold)) << "no super tokens: the gold look";
        EXPECT_EQ(menu.GetVisibleDraftButton(false), menu.m_btnDraftFreeGold.Get());
        // Taken just before the click, so an unchanged amount afterwards shows that the draft was
        // paid for with a token.
        const int gold = State().PremiumCurrency;
        menu.DraftPremiumOnClick();
        EXPECT_EQ(m_drafts->GetDraftType(), c.m_draft);
        EXPECT_EQ(State().PremiumCurrency, gold) << "a token pays";
        // Moves away from the draft screen, so the next round's Open enters it again and the menu
        // reads the new tokens.
        m_transitions->ChangeToScreen("ErrorPopup", false, false);
        Frames(3);
    }
}

// One premium token makes the left-hand draft free and the two super tokens do the same for the
// other. With no champion or gold tokens both take the plain look, and the blue priced button must
// end up hidden although the premium token first switches it on.
TEST_F(UIDraftMenuTest, SuperTokensShowTheirCountAndThePlainLooks)
{
    Give(SuperToken, 2);
    Give(PremiumToken, 1);
    UIDraftMenu& menu = Open();
    EXPECT_TRUE(Active(menu.m_btnDraftFree)) << "super tokens held, no champion or gold";
    EXPECT_TRUE(Active(menu.m_btnSuperdraftFree));
    EXPECT_FALSE(Active(menu.m_btnSuperdraftBlue));
    for (const auto& label : menu.m_superCostTexts)
        EXPECT_EQ(TokenCount(label), "2");
    EXPECT_EQ(menu.GetVisibleDraftButton(true), menu.m_btnSuperdraftFree.Get());
}

// The button a player sees says what it does; a price in gold shows the gold coin, a token count none.
TEST_F(UIDraftMenuTest, EveryShownDraftButtonSaysOpenAndOnlyAPriceInGoldShowsTheCoin)
{
    struct Case
    {
        const char* m_what;
        int m_premium, m_super;
        bool m_premiumCoin, m_superCoin;
    };
    const Case cases[] = {{"no tokens: both priced", 0, 0, true, true},
                          {"a premium token: the ace pack stays priced", 1, 0, false, true},
                          {"a super token: both free", 1, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        State().DraftTokens.assign(UserStateSave::NUM_DRAFT_TOKEN_SLOTS, 0);
        Give(PremiumToken, c.m_premium);
        Give(SuperToken, c.m_super);
        UIDraftMenu& menu = Open();
        for (const auto& [superDraft, coin] : {std::pair{false, c.m_premiumCoin}, std::pair{true, c.m_superCoin}}) {
            engine::SceneObject* button = menu.GetVisibleDraftButton(superDraft);
            ASSERT_TRUE(button);
            SCOPED_TRACE(button->Name());
            const engine::Transform* text = button->GetTransform()->Find("Text");
            ASSERT_TRUE(text);
            EXPECT_EQ(text->GetSceneObject()->GetComponent<LocaliseText>()->Key(), "DRAFT_OPEN_BUTTON_TEXT");
            const engine::Transform* icon = button->GetTransform()->Find("Coin");
            // A button may have no coin, a hidden one, or one without an image; each of these
            // counts as showing none.
            EXPECT_EQ(icon && icon->GetSceneObject()->ActiveInHierarchy() &&
                          icon->GetSceneObject()->GetComponent<engine::ui::Image>(),
                      coin);
        }
        m_transitions->ChangeToScreen("ErrorPopup", false, false);
        Frames(3);
    }
}

// Walks one menu through offline, free and cooling down, entering again after each change because
// the cooldown is read only on entry.
TEST_F(UIDraftMenuTest, TheFreeFriendDraftShowsOnlyOnlineOffCooldownAndFriendTokensReplaceIt)
{
    UIDraftMenu& menu = Open();
    EXPECT_FALSE(Active(menu.m_btnDailyFree)) << "offline";
    EXPECT_TRUE(Active(menu.m_btnfriend));
    m_online = true;
    // The edge of the cooldown: an expiry equal to the current time leaves 0 seconds, which is
    // already free. One second later, below, it is running again, and the 4 friend tokens are what
    // keep the daily button up.
    State().DailyDraftCooldownExpiry = static_cast<std::int32_t>(NOW);
    menu.OnDraftMenuEnter();
    EXPECT_TRUE(Active(menu.m_btnDailyFree)) << "the cooldown ends now";
    EXPECT_EQ(menu.m_txtDailydraft.Get()->Key(), UIDraftMenu::FREE_BUTTON_KEY);
    State().DailyDraftCooldownExpiry = static_cast<std::int32_t>(NOW + 1);
    Give(FriendToken, 4);
    menu.OnDraftMenuEnter();
    EXPECT_TRUE(Active(menu.m_btnDailyFree));
    EXPECT_EQ(TokenCount(menu.m_txtDailydraft, "%dx"), "4");
}

// With the sale ending at NOW + 1 one second is left and the deals show; at NOW nothing is left
// and they hide. A single frame is enough, since Update recomputes the time left.
TEST_F(UIDraftMenuTest, CountdownsHideTheDealsAtZeroAndTheTimedPackBelowZero)
{
    UIDraftMenu& menu = Open();
    // Looks at the label's parent, because that is the object the menu switches.
    const auto shown = [](const engine::Ref<engine::ui::Text>& label) {
        return label.Get()->GetSceneObject()->GetTransform()->Parent()->GetSceneObject()->ActiveSelf();
    };
    m_storeSave->SaleExpiryTime = NOW + 1;
    Frames(1);
    EXPECT_TRUE(shown(menu.m_newDealsTimer));
    EXPECT_FALSE(menu.m_newDealsTimer.Get()->GetText().empty());
    m_storeSave->SaleExpiryTime = NOW;
    Frames(1);
    EXPECT_FALSE(shown(menu.m_newDealsTimer));
    // Without a ready timed-pack manager the countdown never shows.
    EXPECT_FALSE(shown(menu.m_timedPackTimer[0]));
}

TEST_F(UIDraftMenuTest, ReturningFromAFriendStoreDraftReopensTheStoreAndTheCycleWaitsATenthOfASecond)
{
    m_drafts->SetReturnFromDraftFriend(true);
    Open();
    EXPECT_FALSE(m_drafts->GetReturnFromDraftFriend());
    EXPECT_EQ(Stack(), std::vector<std::string>{std::string(FriendStore::SCENE_NAME)});
    // This second entry finds the store already on the popup stack, so it picks the short delay.
    // The return flag is cleared by now, so it does not ask for the store again.
    m_menu->OnDraftMenuEnter();
    // Enough frames for the 0.1 s delay but far short of 6 s, so finding the cycle sequence shows
    // which delay was used.
    Frames(7);
    EXPECT_TRUE(m_sequences->GetSequenceByName(std::string(UIDraftMenu::CYCLE_SEQUENCE)))
        << "0.1 s under the friend store, not the cycle length of 6 s";
}

}  // namespace
