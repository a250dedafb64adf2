/*
 * Opens the mode select screen inside a test engine and checks what its widgets show, which
 * screens and popups its buttons open, and how its card banner and adverts behave. The fixture
 * installs a fake of the screen's data sources. A test fills in the fake's fields first and then
 * opens the screen, which reads them as it starts, so a new case needs a new opening. Tests that
 * involve navigation, the social popup, adverts or links add their own components or fakes on top.
 * The last test leaves the screen out and reads the player's row from a real leaderboard manager
 * fed by a fake backend reply.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "services/AccountSession.h"
#include "app/cards/UILargeCard.h"
#include "app/ui/LocaliseText.h"
#include "core/game/SharedVariables.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/screens/MultiplayerModeSelectUIManager.h"
#include "backend/UserService.h"
#include "backend/testing/FakeOrvaneBackend.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"
#include "multiplayer/testing/MultiplayerTestRig.h"
#include "backend/User.h"
#include "multiplayer/social/FacebookFriendHolder.h"
#include "multiplayer/social/SocialGiftingLinks.h"
#include "multiplayer/social/SocialGiftingManager.h"
#include "multiplayer/social/UIMultiplayerSocialPopup.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"

namespace {

// Answers from public fields that a test sets before opening the screen. The defaults describe a
// player without an event row (rank 0), without a tier, without a record manager and without a
// reward manager, in partition 2.
class FakeSources final : public IModeSelectSources
{
public:
    LeaderboardRow PlayerRow() const override { return m_row; }
    bool HasRewardManager() const override { return m_rewardManager; }
    std::vector<EventRewardTier> PartitionedRewardTiers(int) const override { return m_tiers; }
    int TierForRank(int, int) const override { return m_tier; }
    // Remembers which draft list was asked for, so a test can check the screen's choice of list as
    // well as the cards it got back. The override is const, hence the mutable field.
    std::vector<int> CyclingCards(const std::string& list) const override
    {
        m_cycledList = list;
        return m_cycling;
    }
    std::optional<int> NumPvpRecords() const override { return m_records; }
    int Partition() const override { return m_partition; }
    bool RingInfoBadge() const override { return false; }
    std::shared_ptr<const CardData> Card(int id) const override
    {
        const auto it = m_cards.find(id);
        return it == m_cards.end() ? nullptr : it->second;
    }
    // Ids 0 to 5 are the known tokens, one for each of the screen's six token objects, and the
    // type equals the id. Token 3 therefore lights m_draftTokens[3].
    std::optional<std::pair<int, std::string>> DraftToken(int id) const override
    {
        if (id < 0 || id > 5)
            return std::nullopt;
        return std::make_pair(id, std::string());
    }
    RewardLookups Lookups() const override
    {
        RewardLookups lookups;
        lookups.m_maxEvoLevel = [](int) { return -1; };
        // Has to agree with DraftToken above: the same ids are known and map to the same types,
        // with -1 in place of none.
        lookups.m_draftType = [](int id) { return id >= 0 && id <= 5 ? id : -1; };
        lookups.m_item = [](int, RewardLookups::Item&) { return false; };
        lookups.m_finalEvolution = [](int athlete) { return athlete * 8; };
        return lookups;
    }

    /// Card `id` evolves into `next`, which is known too unless -1.
    void AddCard(int id, int next)
    {
        auto card = std::make_shared<CardData>();
        card->m_cardId = id;
        card->m_nextEvoId = next;
        m_cards[id] = card;
        // A next card that is already known keeps its own evolution. AddCard(10, 11) alone makes
        // 11 a final card, but after AddCard(11, 12) it leaves 11 evolving into 12.
        if (next != -1 && !m_cards.count(next)) {
            auto evolved = std::make_shared<CardData>();
            evolved->m_cardId = next;
            evolved->m_nextEvoId = -1;
            m_cards[next] = evolved;
        }
    }

    LeaderboardRow m_row;
    bool m_rewardManager = false;
    std::vector<EventRewardTier> m_tiers;
    int m_tier = -1;
    std::vector<int> m_cycling;
    mutable std::string m_cycledList;
    std::optional<int> m_records;
    int m_partition = 2;
    std::map<int, std::shared_ptr<const CardData>> m_cards;
};

// Shared setup. The engine is declared before the sources, so it is built first and destroyed
// last.
class ModeSelectTest : public ::testing::Test
{
protected:
    ModeSelectTest() { IModeSelectSources::Install(&m_sources); }
    // Members are destroyed after this body has run, so the global pointer lets go of m_sources
    // while it still exists.
    ~ModeSelectTest() override { IModeSelectSources::Install(nullptr); }

    // Brings up a fresh screen and returns its component, which stays valid until its scene object
    // is destroyed. Loading additively keeps objects a test made beforehand, such as the
    // navigation. The two steps of zero length give the load and the start callbacks frames to run
    // in without moving the countdown or a fade.
    MultiplayerModeSelectUIManager& Open()
    {
        MultiplayerModeSelectUIManager::Register();
        engine::SceneManager::LoadScene(MultiplayerModeSelectUIManager::SCENE_NAME, engine::LoadSceneMode::Additive);
        m_engine.Step(0.0f);
        m_engine.Step(0.0f);
        engine::SceneObject* root = engine::SceneObject::Find(MultiplayerModeSelectUIManager::SCENE_NAME);
        // ASSERT_TRUE would not compile here, because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(root);
        return *root->GetComponent<MultiplayerModeSelectUIManager>();
    }

    // Reads the objects' own active flags into a vector, so that a whole row of banners can be
    // compared with one literal and a failure prints all four values.
    static std::vector<bool> Shown(const std::array<engine::SceneObject*, 4>& objects)
    {
        std::vector<bool> shown;
        for (engine::SceneObject* object : objects)
            shown.push_back(object->ActiveSelf());
        return shown;
    }

    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    FakeSources m_sources;
};

// No record manager and a manager with zero records must look the same: alpha 0.3, which is
// DISABLED_RECORDS_ALPHA, and a button that can't be pressed. A single record is enough to enable
// it.
TEST_F(ModeSelectTest, RecordsButtonIsDimAndDisabledWithoutRecords)
{
    for (const auto& [records, alpha, pressable] : {std::tuple{std::optional<int>{}, 0.3f, false},
                                                    std::tuple{std::optional<int>{0}, 0.3f, false},
                                                    std::tuple{std::optional<int>{1}, 1.0f, true}}) {
        m_sources.m_records = records;
        MultiplayerModeSelectUIManager& screen = Open();
        EXPECT_FLOAT_EQ(screen.m_pvpRecordCg->Alpha(), alpha);
        EXPECT_EQ(screen.m_pvpRecordBtn->Interactable(), pressable);
        // The old screen must be gone before the next round, because Open finds the root by scene
        // name and could otherwise pick up this one. The step lets the destruction finish.
        engine::SceneObject::Destroy(screen.GetSceneObject());
        m_engine.Step(0.0f);
    }
}

// Tiers 0, 1 and 2 have a banner and gradient line of their own. Tier 5 uses the fourth banner and
// prints its number counted from one, so index 5 reads "6". Tier -1 lights none.
TEST_F(ModeSelectTest, RankShowsTierBannersAndRange)
{
    struct Case
    {
        int tier;
        std::vector<bool> banners;
        std::string tierNum;
    };
    EventRewardTier first;
    first.MinRank = 0;
    first.MaxRank = 1500;
    // Six equal tiers make index 5 valid and give the same range in each case. MinRank 0 is
    // displayed as "#1" and MaxRank 1500 as "#1,500".
    m_sources.m_tiers = {first, first, first, first, first, first};
    for (const Case& c : {Case{0, {true, false, false, false}, ""}, Case{1, {false, true, false, false}, ""},
                          Case{2, {false, false, true, false}, ""}, Case{5, {false, false, false, true}, "6"},
                          Case{-1, {false, false, false, false}, ""}}) {
        SCOPED_TRACE(c.tier);
        // Rank first, then score. The nonzero rank is what puts the screen in its ranked state,
        // even in the case without a tier.
        m_sources.m_row = {1234, 56789};
        m_sources.m_tier = c.tier;
        MultiplayerModeSelectUIManager& screen = Open();
        EXPECT_EQ(Shown(screen.m_rankBanners), c.banners);
        EXPECT_EQ(Shown(screen.m_rankGradientLines), c.banners);
        EXPECT_EQ(screen.m_tierNum->GetText(), c.tierNum);
        EXPECT_TRUE(screen.m_rankedObject->ActiveSelf());
        EXPECT_FALSE(screen.m_unrankedObject->ActiveSelf());
        EXPECT_EQ(screen.m_rank->Key(), "RANK_TEMPLATE_STRING");
        ASSERT_EQ(screen.m_points->Replacements().size(), 1u);
        EXPECT_EQ(screen.m_points->Replacements()[0].Value, "56,789");
        // With tier -1 there is no tier to take a range from, so the two range labels are left
        // unchecked.
        if (c.tier >= 0) {
            EXPECT_EQ(screen.m_tierMinText->GetText(), "#1");
            EXPECT_EQ(screen.m_tierMaxText->GetText(), "#1,500");
        }
        engine::SceneObject::Destroy(screen.GetSceneObject());
        m_engine.Step(0.0f);
    }
}

// The row keeps its default rank 0. Tier 0 is set on purpose: if the screen applied it, the first
// banner alone would remain, whereas all four staying active shows that the banner step was
// skipped for an unranked player.
TEST_F(ModeSelectTest, UnrankedPlayerLeavesBannersAlone)
{
    m_sources.m_tier = 0;
    MultiplayerModeSelectUIManager& screen = Open();
    EXPECT_FALSE(screen.m_rankedObject->ActiveSelf());
    EXPECT_TRUE(screen.m_unrankedObject->ActiveSelf());
    EXPECT_EQ(Shown(screen.m_rankBanners), (std::vector<bool>{true, true, true, true}));
}

// Partition 3 shows the label and the button, partition 0 the button without a label, and -1
// neither of them.
TEST_F(ModeSelectTest, LeagueLabelAndButtonFollowThePartition)
{
    for (const auto& [partition, label, button] :
         {std::tuple{3, true, true}, std::tuple{0, false, true}, std::tuple{-1, false, false}}) {
        SCOPED_TRACE(partition);
        m_sources.m_partition = partition;
        MultiplayerModeSelectUIManager& screen = Open();
        EXPECT_EQ(screen.m_leagueText->GetSceneObject()->ActiveSelf(), label);
        EXPECT_EQ(screen.m_leagueBtn->ActiveSelf(), button);
        if (label) {
            // The partition number is part of the localisation key, so partition 3 gives
            // "LEAGUE3".
            EXPECT_EQ(screen.m_leagueText->Key(), "LEAGUE3");
        }
        engine::SceneObject::Destroy(screen.GetSceneObject());
        m_engine.Step(0.0f);
    }
}

// Of tokens 1, 3 and 2, token 3 decides the banner although it is neither first nor last. Its list
// is "champion_draft", while token 1 alone leads to "premium_draft" in the next test.
TEST_F(ModeSelectTest, DraftTokenPrizeCyclesCardsInOrderAndRefills)
{
    EventRewardTier top;
    top.DraftTokenIds = {1, 3, 2};
    m_sources.m_tiers = {top};
    m_sources.m_rewardManager = true;
    m_sources.m_cycling = {10, 20};
    m_sources.AddCard(10, 11);
    m_sources.AddCard(20, 21);
    MultiplayerModeSelectUIManager& screen = Open();
    EXPECT_EQ(screen.m_textForEditing, "[ID_PRIZE_TOURNAMENT]");
    EXPECT_EQ(screen.m_textDescription->Key(), "PRIZE_TOURNAMENT");
    EXPECT_EQ(m_sources.m_cycledList, "champion_draft");
    EXPECT_TRUE(screen.m_draftTokens[3]->ActiveSelf());
    EXPECT_FALSE(screen.m_draftTokens[1]->ActiveSelf());

    std::vector<int> shown;
    // The banner shows a card's next evolution, not the listed card. The first call turns 10 into
    // 11, the second turns 20 into 21, and the third finds the list used up, refills it from the
    // backup and starts again at 11.
    for (int i = 0; i < 3; ++i) {
        screen.CycleMPBannerCard();
        shown.push_back(screen.m_largeCardId->Value);
    }
    EXPECT_EQ(shown, (std::vector<int>{11, 21, 11}));
}

// Card 10 is known but has no next evolution, so it can't be shown. Card 30 leads to 31 and is the
// one usable entry.
TEST_F(ModeSelectTest, CardsWithoutANextEvolutionAreSkippedAndNoneLeftHidesTheCard)
{
    EventRewardTier top;
    top.DraftTokenIds = {1};
    m_sources.m_tiers = {top};
    m_sources.m_rewardManager = true;
    m_sources.m_cycling = {10, 30};
    m_sources.AddCard(10, -1);
    m_sources.AddCard(30, 31);
    MultiplayerModeSelectUIManager& screen = Open();
    EXPECT_EQ(m_sources.m_cycledList, "premium_draft");
    // One call is enough to get past 10: it drops that id and goes on to 30 instead of leaving the
    // banner without a card.
    screen.CycleMPBannerCard();
    EXPECT_EQ(screen.m_largeCardId->Value, 31);
    // The second call has to refill. Card 31 comes up again, and the backup has lost 10 for good,
    // so later rounds don't try it again.
    screen.CycleMPBannerCard();
    EXPECT_EQ(screen.m_largeCardId->Value, 31);
    EXPECT_EQ(screen.m_draftCardsIdBackup, std::vector<int>{30});

    // The sources now answer null for 30, which makes the last remaining id unusable as well. With
    // nothing left to show, the card object is hidden.
    m_sources.m_cards.erase(30);
    screen.CycleMPBannerCard();
    EXPECT_FALSE(screen.m_largeCardRegular->GetSceneObject()->ActiveSelf());
}

}  // namespace

namespace {

TEST_F(ModeSelectTest, TheFriendsButtonOpensTheSocialPopup)
{
    // The navigation keeps the popup stack, so it has to exist before the button is clicked.
    auto* navigation = engine::SceneObject::Create("Navigation")->AddComponent<UITransitionManager>();
    UIMultiplayerSocialPopup::Register();
    MultiplayerModeSelectUIManager& screen = Open();
    screen.GetSceneObject()->GetTransform()->Find("SocialButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    // Opening the popup takes frames: its scene is loaded and its component started before the
    // stack and the rows can be checked.
    for (int i = 0; i < 5; ++i)
        m_engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(navigation->PopupStackContains(UIMultiplayerSocialPopup::SCENE_NAME));

    // Signed out of the backend there are no friends: every row hidden, the no-friends layout.
    auto* popup = engine::Object::FindObjectOfType<UIMultiplayerSocialPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->FacebookFriendHolders.size(), 5u);
    for (const auto& row : popup->FacebookFriendHolders)
        EXPECT_FALSE(row.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(popup->Layout(), UIMultiplayerSocialPopup::LAYOUT_NO_FRIENDS);

    // Signed out of the social network and offline, the invite falls back to the sign-in button.
    AccountSession::ErrorKey()->SetValue("");
    popup->GetSceneObject()->GetTransform()->Find("InviteButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    // The error key is how the failed sign-in becomes visible here. It was reset just before the
    // click, so this value comes from the invite button.
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, "LOGIN_FAILED_ERROR");

    popup->GetSceneObject()->GetTransform()->Find("CloseButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    m_engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(navigation->PopupStackContains(UIMultiplayerSocialPopup::SCENE_NAME));
}

/// A friend on the social network whose gifts are delivered at once; navigation is the game's own.
class DeliveringLinks final : public ISocialGiftingLinks
{
public:
    // A single friend is enough, because the popup closes once nobody is left to receive a gift.
    DeliveringLinks()
    {
        auto user = std::make_shared<Tarnby::Orvane::User>("facebook", "5001", "token");
        user->SetOrvaneID(11);
        user->SetName("Bea");
        m_friends.push_back(user);
    }
    const Users& Friends() const override { return m_friends; }
    std::string SenderName() const override { return "Ann"; }
    // Runs the callback before returning, so the caller handles the successful delivery while it
    // is still inside the send call. Code that expects the answer on a later frame would behave
    // differently under this fake.
    bool SendUserMessageWithPush(std::int64_t, const JsonDictionary&, std::int32_t, std::int32_t, const std::string&,
                                 const std::string&, const std::string&, SentCallback callback) override
    {
        ++m_sent;
        callback(true, 0);
        return true;
    }
    // Answers "5" whichever setting is asked for.
    std::optional<std::string> GameSetting(std::string_view) const override { return "5"; }
    void AddFriendPoints(int) override {}
    void LogChallenge(int, int, int, bool) override {}
    // Screen and popup changes go through to the game's links, so that a close request reaches the
    // real navigation. The test depends on this to see the popup leave the stack.
    void ChangeToScreen(std::string_view screenName) override { m_game.ChangeToScreen(screenName); }
    void ClosePopup(std::string_view popupName) override { m_game.ClosePopup(popupName); }
    bool SocialLoggedIn() const override { return true; }
    void OpenAppRequest(const std::string&, const std::string&) override {}
    void RequestPicture(const std::string&, PictureCallback) override {}
    std::string GraphBaseUrl() const override { return "https://graph.test/"; }

    Users m_friends;
    int m_sent = 0;
    GameSocialGiftingLinks m_game;
};

TEST_F(ModeSelectTest, TheLastGiftClosesTheSocialPopupOverTheModeSelectScreen)
{
    // The data controller's keeper of the gift cooldowns, as the game has it.
    engine::SceneObject* dataController = engine::SceneObject::Create("DataController");
    // Changing the screen loads a scene, and the gift cooldowns' keeper has to survive that.
    engine::Object::DontDestroyOnLoad(dataController);
    dataController->AddComponent<SocialGiftingManager>();
    auto* navigation = engine::SceneObject::Create("Navigation")->AddComponent<UITransitionManager>();
    MultiplayerModeSelectUIManager::Register();
    UIMultiplayerSocialPopup::Register();
    // Goes through the navigation instead of Open, so that it knows the current screen. The test
    // compares that name again after the popup has closed.
    navigation->ChangeToScreen(MultiplayerModeSelectUIManager::SCENE_NAME, false, false);
    for (int i = 0; i < 5; ++i)
        m_engine.Step(1.0f / 60.0f);
    ASSERT_EQ(navigation->CurrentScreenName(), MultiplayerModeSelectUIManager::SCENE_NAME);
    // Clicks by invoking the button's event directly, without pointer input. The name is looked up
    // below the given root.
    const auto tap = [](engine::SceneObject& root, const char* name) {
        root.GetTransform()->Find(name)->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    };
    tap(*engine::SceneObject::Find(MultiplayerModeSelectUIManager::SCENE_NAME), "SocialButton");
    for (int i = 0; i < 5; ++i)
        m_engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(navigation->PopupStackContains(UIMultiplayerSocialPopup::SCENE_NAME));

    // Signed out, the popup listed no friend and hid its rows: list again with one friend.
    auto* popup = engine::Object::FindObjectOfType<UIMultiplayerSocialPopup>();
    ASSERT_NE(popup, nullptr);
    DeliveringLinks links;
    // The popup is given a plain pointer to a local object, so links has to live as long as the
    // popup uses it. The popup is expected to be gone before the test ends.
    popup->SetLinks(&links);
    popup->FacebookFriendHolders[0]->GetSceneObject()->SetActive(true);
    popup->GetFriendsList();
    ASSERT_EQ(popup->Friends().size(), 1u);
    tap(*popup->GetSceneObject(), "SendButton");
    // The count can be checked without a step, since the send happens within the click itself. The
    // closing that follows needs the frames below.
    EXPECT_EQ(links.m_sent, 1);
    for (int i = 0; i < 5; ++i)
        m_engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(navigation->PopupStackContains(UIMultiplayerSocialPopup::SCENE_NAME));
    // Leaving the stack is not enough: the popup's object must be destroyed too, with the mode
    // select screen still current underneath.
    EXPECT_EQ(engine::Object::FindObjectOfType<UIMultiplayerSocialPopup>(), nullptr);
    EXPECT_EQ(navigation->CurrentScreenName(), MultiplayerModeSelectUIManager::SCENE_NAME);
}

}  // namespace

namespace {

/// Interstitials answered by the test; a shown advert waits for the test to close it.
class FakeInterstitials final : public engine::Behaviour, public IModeSelectInterstitials
{
public:
    void CacheInterstitial() override { ++m_caches; }
    bool IsInterstitialReady(const std::string&) const override { return m_ready; }
    // Fixed to true, so that m_ready alone decides whether an advert is shown.
    bool CanShowInterstitial() const override { return true; }
    void SkippedInterstitial() override { ++m_skips; }
    // Keeps the callback instead of calling it, which leaves the screen in its state during an
    // advert until the test runs m_finished. Returning true reports that the advert was shown.
    bool ShowInterstitial(const std::string& placement, std::function<void()> finished) override
    {
        m_shown.push_back(placement);
        m_finished = std::move(finished);
        return true;
    }
    void SetSkipInterstitial(bool skip) override { m_skipFlag = skip; }
    engine::Event<>& InterstitialReady() override { return m_readyEvent; }

    bool m_ready = false;
    int m_caches = 0;
    int m_skips = 0;
    std::vector<std::string> m_shown;
    std::function<void()> m_finished;
    bool m_skipFlag = false;
    engine::Event<> m_readyEvent;
};

TEST_F(ModeSelectTest, AnInterstitialShowsOnlyWhenReadyAndElseCountsAsSkipped)
{
    MultiplayerModeSelectUIManager& screen = Open();
    // Added after the screen has opened, so ShowInterstitial must find the advert component at the
    // time of the call.
    auto* ads = engine::SceneObject::Create("Ads")->AddComponent<FakeInterstitials>();
    screen.ShowInterstitial();
    EXPECT_EQ(ads->m_caches, 1) << "none ready: one is asked for";
    EXPECT_EQ(ads->m_skips, 1);
    EXPECT_TRUE(ads->m_shown.empty());

    ads->m_ready = true;
    screen.ShowInterstitial();
    EXPECT_EQ(ads->m_shown, std::vector<std::string>{"DefaultInterstitial"});
    // Set once the advert is on show. The first call, which only counted a skip, did not have to
    // set it.
    EXPECT_TRUE(ads->m_skipFlag);
    ASSERT_TRUE(ads->m_finished);
    // Stands for the player closing the advert and runs the screen's own follow-up. The assertion
    // before it matters, because calling an empty std::function throws.
    ads->m_finished();
}

// Follows one full round of the banner: card 11 fades in, holds and fades out, and then 21 takes
// its place.
TEST_F(ModeSelectTest, TheFadeRoundShowsTheNextCardAfterItsFadeOut)
{
    EventRewardTier top;
    top.DraftTokenIds = {1};
    m_sources.m_tiers = {top};
    m_sources.m_rewardManager = true;
    m_sources.m_cycling = {10, 20};
    m_sources.AddCard(10, 11);
    m_sources.AddCard(20, 21);
    MultiplayerModeSelectUIManager& screen = Open();
    screen.BannerCardsCycle();
    // The first card is set within the call, before a step is taken, and starts fully transparent.
    EXPECT_EQ(screen.m_largeCardId->Value, 11);
    EXPECT_FLOAT_EQ(screen.m_cardsCanvasGroup->Alpha(), 0.0f);
    // Keeps the peak alpha, because by the time the loop ends the card has faded out again and its
    // current alpha no longer shows that it was ever fully visible.
    float brightest = 0.0f;
    int steps = 0;
    // Stops when the card changes. The limit of 120 steps of 0.1 s, 12 s in all, keeps a cycle
    // that never advances from hanging the test.
    for (; steps < 120 && screen.m_largeCardId->Value == 11; ++steps) {
        m_engine.Step(0.1f);
        brightest = std::max(brightest, screen.m_cardsCanvasGroup->Alpha());
    }
    EXPECT_FLOAT_EQ(brightest, 1.0f);
    // 44 steps are 4.4 s. The hold takes 30 of them, which leaves at least 14 steps, or 1.4 s, for
    // the two fades together.
    EXPECT_GE(steps, 44) << "a round fades in, holds 3 s and fades out before the next card";
    EXPECT_EQ(screen.m_largeCardId->Value, 21);
}

// Prizes and records must open as screens, rings and league as popups. The recorder keeps the two
// kinds in separate lists, each in click order, so a button that opens the wrong kind fails both
// checks.
TEST_F(ModeSelectTest, ThePrizesRecordsRingsAndLeagueButtonsOpenTheirScreens)
{
    multiplayer::testing::RecordingMultiplayerLinks links;
    MultiplayerLinks::Install(&links);
    MultiplayerModeSelectUIManager& screen = Open();
    engine::Transform* root = screen.GetSceneObject()->GetTransform();
    for (const char* button : {"PrizesButton", "RecordsButton", "RingsButton", "LeagueButton"})
        root->Find(button)->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    // The recorder is a local variable, so it is taken out before it goes out of scope. What it
    // recorded can still be read.
    MultiplayerLinks::Install(nullptr);
    EXPECT_EQ(links.m_screens, (std::vector<std::string>{"MultiplayerPrizes", "MultiplayerPVPRecords"}));
    EXPECT_EQ(links.m_popups, (std::vector<std::string>{"RingsInfoPopup", "LeagueInfoPopup"}));
}

TEST_F(ModeSelectTest, TheScreenIsACanvasThatDrawsInTheWindow)
{
    engine::Screen::SetResolution(1080, 1920);
    MultiplayerModeSelectUIManager& screen = Open();
    engine::Transform* root = screen.GetSceneObject()->GetTransform();
    ASSERT_NE(screen.GetSceneObject()->GetComponent<engine::ui::Canvas>(), nullptr);
    // One draw command from a graphic below the screen's root is enough. A command may have no
    // source graphic, hence the null check.
    bool drawn = false;
    for (const engine::ui::DrawCommand& command : engine::ui::BuildDrawList().m_commands) {
        // The commands are variants with different alternatives. The generic lambda reads m_source
        // from whichever one is held.
        const engine::ui::Graphic* source = std::visit([](const auto& c) { return c.m_source; }, command);
        drawn = drawn || (source && source->GetSceneObject()->GetTransform()->IsChildOf(root));
    }
    EXPECT_TRUE(drawn);
}

}  // namespace

namespace {

// The game's own sources against the real leaderboard manager: the entry flow opens the screen
// as soon as the boards are in, before the rows' teams arrive.
TEST(ModeSelectGameSourcesTest, ThePlayersRankIsTheRowsOwnWhetherOrNotItsTeamHasArrived)
{
    multiplayer::testing::MultiplayerTestRig rig;
    // Makes room for a real manager in place of the rig's. It is destroyed immediately so that the
    // two don't exist side by side, and the rig's pointer is cleared because its target is gone.
    engine::Object::DestroyImmediate(rig.m_leaderboards->GetSceneObject());
    rig.m_leaderboards = nullptr;
    auto* boards = engine::SceneObject::Create("LeaderboardManager")->AddComponent<LeaderboardManager>();
    // Puts the event's end 3600 past the server's time, so that the event is still running when
    // the boards are requested.
    rig.Game().State().SetPVPEventExpiryTime(rig.Game().Manager().GetServerTime() + 3600);
    EXPECT_EQ(ModeSelectPlayerRow(boards).m_rank, 0) << "no row yet";
    EXPECT_EQ(ModeSelectPlayerRow(nullptr).m_rank, 0);

    // The backend's id for the signed-in user. One reply row has to carry exactly this id to be
    // recognised as the player's own.
    const std::int64_t me =
        rig.Game().Server().Backend().Manager().GetService<Tarnby::Orvane::Services::UserService>()->CurrentUser()->OrvaneID();
    JsonList rows;
    // Another player's row comes first, with a different rank and score, so reading the wrong row
    // would give 1 and 5 instead of 2 and 3.
    for (const auto& [user, rank, score] : {std::tuple<std::int64_t, int, int>{701, 1, 5}, {me, 2, 3}}) {
        JsonDictionary row;
        row.Set("user_id", user);
        row.Set("rank", rank);
        row.Set("score", score);
        row.Set("alias", "player");
        rows.emplace_back(std::move(row));
    }
    JsonDictionary reply;
    reply.Set("leaderboard", JsonValue(std::move(rows)));
    // Must be in place before the request, which is answered from it.
    rig.Game().Server().Backend().Backend().Respond("/leaderboards/get", Tarnby::Orvane::Testing::FakeBackendReply::Json(reply));
    // The player's public state carries no team, so the row stays undecorated.
    rig.SetPublicState(me, "not a team");
    ASSERT_TRUE(boards->RequestLeaderboards(false));
    ASSERT_TRUE(rig.Settle());

    // Confirms the setup: the manager's own rank lookup gives -1 for a row without a team. Without
    // this check the test could pass on a decorated row and prove nothing.
    ASSERT_EQ(boards->GetRankForCurrentUser(), -1) << "the case at hand: a row without its team";
    const IModeSelectSources::LeaderboardRow row = ModeSelectPlayerRow(boards);
    // ModeSelectPlayerRow still gives the rank and score that the reply carried, so the screen can
    // open before the teams arrive and show the player as ranked.
    EXPECT_EQ(row.m_rank, 2);
    EXPECT_EQ(row.m_score, 3);
}

}  // namespace
