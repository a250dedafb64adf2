/*
 * Exercises the inbox screen from stored messages through to what the player sees: paging, row
 * contents, collecting, banners and links. The fixture builds a small app with navigation, inbox,
 * player state and cards under a bare main menu. A test adds messages, opens the screen with Open,
 * then presses buttons or steps frames and reads the rows back. The inbox, player, page variable
 * and banner data are shared between fixture and screen, so most setup has to come before Open,
 * while SetBanner needs the open screen. Static helpers for page arithmetic, token search and
 * outbound links are checked without opening anything.
 */
#include "menus/inbox/InboxPopulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/hud/UIHUDManager.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/audio/AudioManager.h"
#include "app/cards/UICard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "app/ui/ScreenLayout.h"
#include "core/game/SharedVariables.h"
#include "core/json/Json.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "rules/challenges/ChallengeInstance.h"
#include "rules/inbox/InboxManager.h"
#include "rules/inbox/InboxManagerSave.h"
#include "rules/testing/InboxTestRig.h"
#include "menus/inbox/InboxPresenter.h"
#include "menus/inbox/InboxScenes.h"
#include "economy/testing/BuiltInClips.h"
#include "platform/audio/DesktopAudio.h"
#include "platform/audio/NativeAudio.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/testing/LocalisationFixture.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "economy/BannerManagerData.h"
#include "storage/records/NextInventoryID.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using E = InboxItemEffect;
using Tarnby::Localisation::LocalisationManager;
using Tarnby::Localisation::testing::LocalisationFixture;

// Destinations that navigation and banner links can reach. They are registered with builders that
// do nothing, so a test can check which scene became active without constructing that menu.
constexpr const char* OTHER_SCENES[] = {"MainMenu", "DraftMenu", "PlayMenu", "MultiplayerModeSelect", "StorePopupVip"};

/// An inbox whose backend claims are only recorded.
class ClaimRecordingInbox : public InboxManager
{
public:
    // Reward guids in the order they were claimed. The link tests compare the whole list, so a
    // doubled or unexpected claim fails as well as a lost one.
    std::vector<std::string> m_claims;
    /// When set, gold, friend point and energy effects go straight into this player's state, as
    /// the game's services would grant them.
    UserState* m_grantTo = nullptr;

    // Turns the three currency effects into a stat name and adds param0 to that stat. With
    // m_grantTo set, an effect outside those three reports false and changes nothing; with it
    // null, the base class decides.
    bool ApplyEffect(InboxItemEffect effect, std::int32_t param0, const std::string& param1, const std::string& param2) override
    {
        if (!m_grantTo)
            return InboxManager::ApplyEffect(effect, param0, param1, param2);
        const char* stat = effect == E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY ? "PREMIUM_CURRENCY"
                           : effect == E::INBOX_ITEM_EFFECT_ADD_FP         ? "FRIENDSHIP_POINTS"
                           : effect == E::INBOX_ITEM_EFFECT_ENERGY         ? "ENERGY"
                                                                            : nullptr;
        if (stat)
            m_grantTo->AddStat(stat, param0);
        return stat != nullptr;
    }

protected:
    // Records the guid and reports that the claim was sent. The RewardClaimed callback is left
    // unnamed and is never invoked, so a test sees the state in which a claim has gone out but has
    // had no answer.
    bool SendRewardClaim(const std::string& rewardGuid, RewardClaimed) override
    {
        m_claims.push_back(rewardGuid);
        return true;
    }
};

/// The inbox screen over the built-in clips and a few English texts, with navigation, a
/// claim-recording inbox, the deck fixture's cards and an offline player, opened from "MainMenu".
class InboxScreenTest : public LocalisationFixture
{
protected:
    // The order matters here: texts, clips and scenes are registered first, then MainMenu is
    // loaded and stepped, and only then are the app objects created. Those objects are marked to
    // survive scene loads, because each test leaves MainMenu for the inbox.
    InboxScreenTest()
    {
        // These texts cover the formats the row and banner tests need: printf-style places,
        // numbered tokens such as {1.name}, and named tokens such as {NUMBER}.
        InstallBaseSet({"english"}, {{"english",
                                      {{"COLLECT", "Collect"},
                                       {"GIFT_BODY", "You got %i coins and %s!"},
                                       {"NAMED_BODY", "Hi {1.name}, meet {2.who}{3.end}"},
                                       {"FRIEND", "your friend"},
                                       {"BANNER_TITLE", "Big prize"},
                                       {"BANNER_BODY", "Win {NUMBER} copies of {CARD_NAME}"}}}});
        LocalisationManager::Instance();
        menus::testing::InstallBuiltInClips({InboxScenes::GENERAL_CLIPS, InboxScenes::ROW_CLIPS});
        for (const char* name : OTHER_SCENES)
            engine::SceneManager::RegisterScene(name, [](engine::Scene) {});
        InboxScenes::Register();
        engine::SceneManager::LoadScene("MainMenu");
        Step();

        engine::SceneObject* app = engine::SceneObject::Create("App");
        // Navigation, inbox and player state all live on this one object, so keeping it keeps all
        // three when the inbox scene replaces MainMenu.
        engine::Object::DontDestroyOnLoad(app);
        m_navigation = app->AddComponent<UITransitionManager>();
        m_inbox = app->AddComponent<ClaimRecordingInbox>();
        m_inbox->GetSceneObject()->AddComponent<InboxPresenter>();
        // Each test starts with empty saves for the inbox and the player, so no message or stat
        // carries over from an earlier test.
        m_inbox->SetInboxManagerSave(std::make_shared<InboxManagerSave>());
        // There is no backend by default, so the messages listed are just those a test adds. The
        // arriving-gift test installs its own messaging before it opens the screen.
        m_inbox->SetMessaging(nullptr);
        m_user = app->AddComponent<UserState>();
        m_user->SetUserStateSave(std::make_shared<UserStateSave>());
        m_services.m_userState = m_user;
        // The card model is made once the first scene stands, and kept across screens.
        m_cards = std::make_unique<DeckModelFixture>();
        // The card data has to outlive MainMenu, since card rows and card banners look cards up
        // after the scene change. A name that Find does not return is skipped.
        for (const char* kept : {"CardDatabase", "DataController", "Decks"})
            if (engine::SceneObject* object = engine::SceneObject::Find(kept))
                engine::Object::DontDestroyOnLoad(object);
        // The current page lives in a shared resource that may already exist from an earlier test.
        // It is reused if found and registered if not, so fixture and screen work on the same
        // variable.
        m_page = engine::Resources::Load<IntVariable>("OfficeMenuCurrentPage");
        if (!m_page) {
            m_page = std::make_shared<IntVariable>("OfficeMenuCurrentPage");
            engine::Resources::Add("OfficeMenuCurrentPage", m_page);
        }
        // Resets a page number that an earlier test may have left in the shared variable. A test
        // that wants another starting page sets it after this and before Open.
        m_page->SetValue(0);
    }

    // Goes to the inbox through the real navigation, then steps three frames so the scene is up
    // and the screen has filled its rows before it is looked for. Messages that should be listed
    // on arrival are added before this call.
    InboxPopulator& Open()
    {
        m_navigation->ChangeToScreen(InboxPopulator::SCENE_NAME, false, false);
        for (int i = 0; i < 3; ++i)
            Step();
        m_screen = engine::Object::FindObjectOfType<InboxPopulator>();
        EXPECT_NE(m_screen, nullptr);
        return *m_screen;
    }

    // Stores a local message and returns its guid, which tests use to recognise the message in a
    // row. The guid is read from the back of the list, so this depends on new items being appended
    // last. Expiry 0 stands for a message with no timer.
    std::string Add(E effect, int param0 = 0, const std::string& param1 = "", const std::string& rewardGuid = "",
                    std::int64_t expiry = 0, const std::string& title = "title", const std::string& body = "body",
                    const std::string& bodyParam0 = "", const std::string& bodyParam1 = "",
                    const std::string& bodyParam2 = "")
    {
        m_inbox->DebugAddItem(1, title, body, bodyParam0, bodyParam1, bodyParam2, rewardGuid, effect, param0, param1,
                              expiry, "", InboxItemType::INBOX_ITEM_TYPE_LOCAL);
        return m_inbox->InboxItems().back().Guid();
    }

    // Empties the inbox by marking the front message read until none is left. The loop ends only
    // because a message marked this way leaves the list. The open screen is not refreshed here, so
    // callers follow with a refresh of their own.
    void RemoveAll()
    {
        while (!m_inbox->InboxItems().empty())
            m_inbox->SetMessageRead(m_inbox->InboxItems().front().Guid(), true);
    }

    // The index counts rows on the visible page, not messages in the inbox. With seven messages
    // and three rows a page, row 0 of the third page holds message 6.
    InboxEntry& Row(int index) { return *m_screen->m_inboxNodesEntry[static_cast<std::size_t>(index)].Get(); }
    // Looks at the row's own active flag, which is what the screen switches when it fills or
    // clears a row.
    bool RowShown(int index) { return Row(index).GetSceneObject()->ActiveSelf(); }
    // Uses the same index as Row: the two lists run in parallel, one holding a row's contents and
    // the other its animation.
    UIAnimationComp& RowAnimation(int index) { return *m_screen->m_inboxNodesAnimationComp[static_cast<std::size_t>(index)].Get(); }
    std::string PageText() { return m_screen->m_pageNumText->GetText(); }
    // Returns the final text on the label, after translation and filled-in values. Tests that care
    // about which text was chosen compare Key() instead.
    static std::string Shown(const engine::Ref<LocaliseText>& label) { return label.Get()->TextComponent()->GetText(); }

    // Whether each page button can be pressed, in the order first, previous, next, last. On the
    // first of several pages this gives false, false, true, true.
    std::vector<bool> PageButtons()
    {
        return {m_screen->m_firstPageBtn->Interactable(), m_screen->m_previousPageBtn->Interactable(),
                m_screen->m_nextPageBtn->Interactable(), m_screen->m_lastPageBtn->Interactable()};
    }

    // Stores the banner in the shared data and points the open screen at it, so it must follow
    // Open. It redraws nothing: a test calls UpdateBannerUI to see the banner or GAOnBannerClicked
    // to follow its link.
    void SetBanner(Banner banner)
    {
        m_banners->CurrentBanner = std::move(banner);
        m_screen->m_bannerManagerData = m_banners;
    }

    // Stands in for the player's services. Its m_serverTime is the clock against which tests set
    // message expiries.
    storage::testing::FakePlayerStateServices m_services;
    // Held by pointer because it cannot be built with the other members: the constructor body
    // makes it after the first scene is loaded.
    std::unique_ptr<DeckModelFixture> m_cards;
    UITransitionManager* m_navigation = nullptr;
    ClaimRecordingInbox* m_inbox = nullptr;
    UserState* m_user = nullptr;
    // Not owned. It belongs to the inbox scene and is set when a test opens that scene, so it is
    // null before then.
    InboxPopulator* m_screen = nullptr;
    std::shared_ptr<IntVariable> m_page;
    std::shared_ptr<BannerManagerData> m_banners = std::make_shared<BannerManagerData>();
};

TEST(InboxPaging, RowsPerPageRoundHalfToEvenAndDropOneAboveThree)
{
    EXPECT_EQ(InboxPopulator::RowsPerPage(4.4f * 158.6f, 158.6f), 3);
    EXPECT_EQ(InboxPopulator::RowsPerPage(3.0f * 158.6f, 158.6f), 3);
    EXPECT_EQ(InboxPopulator::RowsPerPage(2.5f * 158.6f, 158.6f), 2);
    EXPECT_EQ(InboxPopulator::RowsPerPage(6.0f * 158.6f, 158.6f), 5);
    // A row height of zero gives no rows instead of a division by zero.
    EXPECT_EQ(InboxPopulator::RowsPerPage(100.0f, 0.0f), 0);
    // Pages count from zero, so with three pages the highest is 2. Page 3, one past the end, and
    // page 9 both come back as 2, and a negative page comes back as 0.
    EXPECT_EQ(InboxPopulator::PageShown(3, 3), 2);
    EXPECT_EQ(InboxPopulator::PageShown(9, 3), 2);
    EXPECT_EQ(InboxPopulator::PageShown(-1, 3), 0);
}

// Three cases cover the rule: a link ahead of a gift is removed, a link in last place stays
// although a gift is present, and a link without a gift stays.
TEST(InboxPaging, ABrandLinkIsHiddenByAGiftUnlessItIsTheLastMessage)
{
    // Sets only the guid and the effect, which is enough to tell the items apart and to drive the
    // hiding.
    auto item = [](const char* guid, E effect) {
        InboxItem made;
        made.guid = guid;
        made.effect = effect;
        return made;
    };
    std::vector<InboxItem> items = {item("link", E::INBOX_ITEM_EFFECT_AD_CAMPAIGN),
                                    item("gift", E::INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT),
                                    item("cash", E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY)};
    InboxPopulator::HideBrandDeeplinkIfGiftExists(items);
    ASSERT_EQ(items.size(), 2u);
    // The link was at the front, so after its removal the gift moves to index 0 and the cash
    // message follows it.
    EXPECT_EQ(items[0].Guid(), "gift");

    items = {item("gift", E::INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT), item("link", E::INBOX_ITEM_EFFECT_AD_CAMPAIGN)};
    InboxPopulator::HideBrandDeeplinkIfGiftExists(items);
    EXPECT_EQ(items.size(), 2u);
    items = {item("link", E::INBOX_ITEM_EFFECT_AD_CAMPAIGN), item("cash", E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY)};
    InboxPopulator::HideBrandDeeplinkIfGiftExists(items);
    EXPECT_EQ(items.size(), 2u) << "no gift, no hiding";
}

TEST_F(InboxScreenTest, WithoutMessagesOnePageShowsWithEveryPageButtonOff)
{
    // Opened from the main menu's office button, as the player reaches it.
    engine::SceneObject* menu = engine::SceneObject::Create("Menu");
    InboxScenes::AddMainMenuInboxButton(*menu);
    // Invokes the button's click handlers directly, so the route from the main menu is covered
    // too. The other tests go through Open and bypass this button.
    menu->GetTransform()->Find("OfficeButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    for (int i = 0; i < 3; ++i)
        Step();
    m_screen = engine::Object::FindObjectOfType<InboxPopulator>();
    ASSERT_NE(m_screen, nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), InboxPopulator::SCENE_NAME);
    EXPECT_EQ(m_screen->m_numNodesPerPage, 3) << "the list fits three rows";
    // An empty inbox still counts as one page, so the text reads "1 / 1" and not "1 / 0".
    EXPECT_EQ(PageText(), "1 / 1");
    EXPECT_EQ(PageButtons(), (std::vector<bool>{false, false, false, false}));
    // A page button that is off is also drawn at half opacity through its canvas group.
    EXPECT_FLOAT_EQ(m_screen->m_nextPageCv->Alpha(), 0.5f);
    EXPECT_TRUE(m_screen->m_generalAnimComp->IsAnimationPlaying(InboxPopulator::NO_MESSAGES_ANIMATION));
    for (int row = 0; row < InboxScenes::ROW_COUNT; ++row)
        EXPECT_FALSE(RowShown(row)) << row;
    EXPECT_TRUE(m_screen->m_btnGooglePlay->ActiveSelf());
}

/// The screen as the game lays it out: the content's layout on the design screen, with the
/// animation manager that plays its clips. The list is sized once the screen stands, after its creation.
class LaidOutScreen
{
public:
    // Has to be constructed before the inbox is opened, because the layout text and its
    // installation must be in place when the scene is built.
    LaidOutScreen()
    {
        // Reads the layout from the source tree, so the test runs against the same file the
        // content folder holds and not a copy of it.
        std::ifstream file(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "Layouts" / "OfficeMenu.json");
        std::stringstream layout;
        layout << file.rdbuf();
        // Registered under the name ScreenLayout derives from the scene name, which is how the
        // layout is matched to this screen.
        engine::Resources::AddText(ScreenLayout::AssetName(InboxPopulator::SCENE_NAME), layout.str());
        ScreenLayout::Install();
        engine::Screen::SetResolution(static_cast<int>(ScreenLayout::DESIGN_WIDTH),
                                      static_cast<int>(ScreenLayout::DESIGN_HEIGHT), false);
        engine::SceneObject* animations = engine::SceneObject::Create("Animations");
        engine::Object::DontDestroyOnLoad(animations);
        animations->AddComponent<UIAnimationManager>();
    }
    // Undoes the global changes: it clears the scene-built hook and puts the earlier resolution
    // back, so later tests build their scenes without this layout.
    ~LaidOutScreen()
    {
        engine::SceneManager::SetSceneBuiltHook({});
        engine::Screen::SetResolution(m_width, m_height, false);
    }
    // A copy would clear the hook and restore the resolution a second time, possibly while the
    // original is still in use.
    LaidOutScreen(const LaidOutScreen&) = delete;
    LaidOutScreen& operator=(const LaidOutScreen&) = delete;

private:
    // Read by member initialisers, which run before the constructor body. That is why these hold
    // the resolution from before SetResolution changes it.
    int m_width = engine::Screen::Width();
    int m_height = engine::Screen::Height();
};

TEST_F(InboxScreenTest, UnderTheScreensLayoutAMessageTakesARowAndTheEmptyNoteGoes)
{
    LaidOutScreen laidOut;
    const std::string guid = Add(E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, 100);
    Open();
    EXPECT_EQ(m_screen->m_numNodesPerPage, 3) << "the laid-out list fits three rows";
    EXPECT_EQ(PageText(), "1 / 1");
    ASSERT_TRUE(RowShown(0));
    EXPECT_EQ(Row(0).GetNodeMessageGuid(), guid);
    EXPECT_FALSE(RowShown(1));
    // The note is checked through the hierarchy, since the layout or a clip may switch off a
    // parent and not the note itself. The pointer is kept for the second half of the test, where
    // the note must come back.
    engine::Transform* note = m_screen->GetTransform()->Find("General/NoMessages");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->GetSceneObject()->ActiveInHierarchy()) << "the empty note hides while a message shows";

    for (int i = 0; i < 30; ++i)
        Step();
    RemoveAll();
    // The messages were removed behind the open screen, so the update event is raised to make it
    // fill its rows again. The steps after it let the animation that brings back the empty note
    // take effect.
    InboxManager::m_UpdateInboxUi.Raise();
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_FALSE(RowShown(0));
    EXPECT_TRUE(note->GetSceneObject()->ActiveInHierarchy());
}

// Entering the screen asks the backend for messages; the answer comes while the screen shows.
TEST_F(InboxScreenTest, APlayersGiftThatArrivesWhileTheScreenShowsTakesARowWithItsCollectButton)
{
    LaidOutScreen laidOut;
    // Installed before Open because entering the screen already asks for messages. The fake holds
    // its answer until Complete is called, which lets the test look at the empty screen first.
    auto messaging = std::make_shared<menus::testing::FakeInboxMessaging>();
    m_inbox->SetMessaging(messaging);
    Open();
    engine::SceneObject* note = m_screen->GetTransform()->Find("General/NoMessages")->GetSceneObject();
    for (int i = 0; i < 30; ++i)
        Step();
    ASSERT_TRUE(note->ActiveInHierarchy()) << "nothing to list yet";
    ASSERT_FALSE(RowShown(0));

    // The backend sends the amount as a string, "500", inside the message's JSON. The row has to
    // show that same value once the message has been parsed and stored.
    messaging->Add("gift", 1,
                   JSON::Deserialise(R"({"version":"1","title":"A gift from Ana","text":"Ana sent you 500 cash",)"
                                     R"("effect":"INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY","param_0":"500"})")
                       .AsDictionary(),
                   0, 7);
    // The message is now on the fake backend but not yet in the inbox. A refresh makes the request
    // and Complete delivers the answer; the size check confirms storage before the rows are
    // examined.
    m_inbox->RefreshMessages();
    ASSERT_TRUE(messaging->Complete(true));
    ASSERT_EQ(m_inbox->GetInboxManagerSave()->InboxItems.size(), 1u) << "stored";
    for (int i = 0; i < 30; ++i)
        Step();

    ASSERT_TRUE(RowShown(0));
    InboxEntryNode& node = Row(0).GetInboxEntry();
    EXPECT_EQ(Row(0).GetNodeMessageGuid(), "gift");
    EXPECT_EQ(node.m_prizeValuesText.front()->GetText(), "500");
    EXPECT_TRUE(node.m_iconCash->ActiveSelf()) << "the row's pose shows its cash icon";
    EXPECT_FALSE(node.m_iconGold->ActiveSelf());
    engine::ui::Button* collect = node.m_collectBtn.Get();
    // The button must be visible through all its parents as well as pressable; either one alone
    // would leave the player unable to collect.
    EXPECT_TRUE(collect->GetSceneObject()->ActiveInHierarchy() && collect->Interactable());
    EXPECT_EQ(Shown(node.m_collectBtnTextLocalise), "Collect");
    EXPECT_FALSE(note->ActiveInHierarchy()) << "the empty note hides while the gift shows";
    EXPECT_EQ(PageText(), "1 / 1");
}

TEST_F(InboxScreenTest, RowsPerPageFollowTheListWhenItIsResized)
{
    std::vector<std::string> guids;
    for (int i = 0; i < 7; ++i)
        guids.push_back(Add(E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, 100 + i));
    Open();
    ASSERT_EQ(m_screen->m_numNodesPerPage, 3);
    // Six row heights fit exactly, which is above three, so one is dropped and five rows are used.
    // Seven messages then need two pages, five and two.
    m_screen->m_inboxListSizeRt->SetSizeDelta(engine::Vector2(InboxScenes::LIST_WIDTH, 6.0f * m_screen->m_inboxEntryHeight));
    // The screen picks up the new list size during a frame, so the page count is right only after
    // a step.
    Step();
    EXPECT_EQ(m_screen->m_numNodesPerPage, 5) << "six rows fit, less one";
    EXPECT_EQ(PageText(), "1 / 2");
    for (int row = 0; row < 5; ++row) {
        ASSERT_TRUE(RowShown(row)) << row;
        EXPECT_EQ(Row(row).GetNodeMessageGuid(), guids[static_cast<std::size_t>(row)]);
    }
}

// Seven messages at three a page give pages of three, three and one. The amounts differ, but the
// rows are identified by guid.
TEST_F(InboxScreenTest, SevenMessagesMakeThreePagesAndTheLastShowsOneRow)
{
    std::vector<std::string> guids;
    for (int i = 0; i < 7; ++i)
        guids.push_back(Add(E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, 100 + i));
    Open();
    EXPECT_EQ(PageText(), "1 / 3");
    EXPECT_EQ(PageButtons(), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(m_screen->m_generalAnimComp->IsAnimationPlaying(InboxPopulator::MESSAGES_ANIMATION));
    EXPECT_TRUE(RowShown(0) && RowShown(1) && RowShown(2));
    EXPECT_FALSE(RowShown(3)) << "rows beyond the page stay off";
    EXPECT_EQ(Row(1).GetNodeMessageGuid(), guids[1]);

    m_screen->NextPageOnClick();
    EXPECT_EQ(PageText(), "2 / 3");
    // The middle page is the only one with a page on both sides, so it is the only one with all
    // four buttons on.
    EXPECT_EQ(PageButtons(), (std::vector<bool>{true, true, true, true}));
    m_screen->LastPageOnClick();
    EXPECT_EQ(PageText(), "3 / 3");
    EXPECT_EQ(PageButtons(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(RowShown(0));
    // The last page starts at message 6, two full pages of three in, and the two rows after it
    // must be switched off and not keep messages from the page before.
    EXPECT_EQ(Row(0).GetNodeMessageGuid(), guids[6]);
    EXPECT_FALSE(RowShown(1));
    EXPECT_FALSE(RowShown(2));
    m_screen->FirstPageOnClick();
    EXPECT_EQ(PageText(), "1 / 3");
}

TEST_F(InboxScreenTest, AStoredPageFarPastTheEndShowsTheLastPage)
{
    std::vector<std::string> guids;
    for (int i = 0; i < 4; ++i)
        guids.push_back(Add(E::INBOX_ITEM_EFFECT_ADD_FP, 10));
    // Four messages make two pages, so stored page 9 is limited to page index 1. That page starts
    // at message 3, the fourth one.
    m_page->SetValue(9);
    Open();
    EXPECT_EQ(PageText(), "2 / 2");
    EXPECT_TRUE(RowShown(0));
    EXPECT_EQ(Row(0).GetNodeMessageGuid(), guids[3]);
    EXPECT_EQ(PageButtons(), (std::vector<bool>{true, true, false, false}));
    // Stepping back from the stored 9 would give 8, which is still past the end and would show the
    // last page again. Reaching "1 / 2" shows that the move starts from the limited page.
    m_screen->PrevPageOnClick();
    EXPECT_EQ(PageText(), "1 / 2") << "moves back from the page shown";
}

// One message and what its row should look like. m_param1 is a std::string because the challenge
// cases build theirs at run time. An empty m_amount means the amount is not checked, and m_button
// is a text key, not the translated label.
struct RowCase
{
    const char* m_name;
    E m_effect;
    int m_param0;
    std::string m_param1;
    const char* m_rewardGuid;
    const char* m_clip;
    const char* m_amount;
    const char* m_button;
};

// Builds the serialised challenge that a challenge reward message carries in param1, with just the
// two reward amounts set.
std::string Challenge(int silver, int gold)
{
    ChallengeInstance challenge;
    challenge.Reward.SilverReward = silver;
    challenge.Reward.GoldReward = gold;
    return challenge.Serialize();
}

TEST_F(InboxScreenTest, RowsTakeTheirClipAmountAndButtonFromTheEffect)
{
    // Some rows depend on more than the effect. A challenge paying 300 silver and 25 gold shows
    // the gold, and shows silver only when gold is 0. A message with no effect offers Collect if
    // it has a reward guid and Dismiss if not. Amounts get thousands separators, so 12500 reads
    // "12,500".
    const RowCase CASES[] = {
        {"cash", E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, 12500, "", "", "inbox_message_setpos_cash", "12,500", "COLLECT"},
        {"gold", E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, 40, "", "", "inbox_message_setpos_gold", "40", "COLLECT"},
        {"code gold", E::INBOX_ITEM_EFFECT_CODE_PREMIUM_CURRENCY, 7, "", "", "inbox_message_setpos_gold", "7", "COLLECT"},
        {"energy", E::INBOX_ITEM_EFFECT_ENERGY, 5, "", "", "inbox_message_setpos_social", "5", "COLLECT"},
        {"friend points", E::INBOX_ITEM_EFFECT_ADD_FP, 1500, "", "", "inbox_message_setpos_friend_points", "1,500", "COLLECT"},
        {"cards", E::INBOX_ITEM_EFFECT_ADD_CARDS, 0, "2736", "", "inbox_message_setpos_card", "", "COLLECT"},
        {"tokens", E::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS, 0, "0", "", "inbox_message_setpos_draft_token_0", "", "COLLECT"},
        {"code", E::INBOX_ITEM_EFFECT_REDEEM_CODE, 0, "", "", "inbox_message_setpos_draft_token_1", "", "REDEEM_CODE_INBOX"},
        {"new user sale", E::INBOX_ITEM_EFFECT_NEW_USER_SALE, 0, "", "", "inbox_message_setpos_new_user_sale", "",
         "NEW_USER_SALE_INBOX_BUTTON"},
        {"brand gift", E::INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT, 0, "", "", "inbox_message_setpos_ad_campaign_gift", "", "COLLECT"},
        {"subscription", E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD, 0, "", "", "inbox_message_setpose_subscription", "", "COLLECT"},
        {"subscription note", E::INBOX_ITEM_EFFECT_SUBSCRIPTION_NOTIFICATION, 0, "", "",
         "inbox_message_setpose_subscription", "", "AD_CAMPAIGN_DEEPLINK_GO"},
        {"challenge gold", E::INBOX_ITEM_EFFECT_CHALLENGE_REWARD, 0, Challenge(300, 25), "", "inbox_message_setpos_gold",
         "25", "COLLECT"},
        {"challenge silver", E::INBOX_ITEM_EFFECT_CHALLENGE_REWARD, 0, Challenge(300, 0), "", "inbox_message_setpos_cash",
         "300", "COLLECT"},
        {"reward", E::INBOX_ITEM_EFFECT_NONE, 0, "", "reward-1", "inbox_message_setpos_card_coin", "", "COLLECT"},
        {"news", E::INBOX_ITEM_EFFECT_NONE, 0, "", "", "inbox_message_setpos_news", "", "DISMISS_MESSAGE"},
    };
    // The screen is opened once and row 0 is reused for every case, so each case also checks that
    // nothing of the previous message stays behind.
    Open();
    for (const RowCase& c : CASES) {
        SCOPED_TRACE(c.m_name);
        RemoveAll();
        Add(c.m_effect, c.m_param0, c.m_param1, c.m_rewardGuid);
        m_screen->PopulateAndRefresh();
        ASSERT_TRUE(RowShown(0));
        EXPECT_TRUE(RowAnimation(0).IsAnimationPlaying(c.m_clip));
        // Each pose clip sets only its own row look, so an earlier clip still playing could mix
        // two looks in one row.
        EXPECT_EQ(RowAnimation(0).PlayingAnimations().size(), 1u) << "the row's earlier clip stops";
        if (*c.m_amount) {
            EXPECT_EQ(Row(0).GetInboxEntry().m_prizeValuesText[0]->GetText(), c.m_amount);
        }
        EXPECT_EQ(Row(0).GetInboxEntry().m_collectBtnTextLocalise->Key(), c.m_button);
    }
}

TEST_F(InboxScreenTest, ACardRowShowsItsFirstKnownCardAndABrandLinkRowHasNoTimer)
{
    // Two cards are listed but the row has room for one picture, so the first id in the list,
    // 2736, is expected.
    Add(E::INBOX_ITEM_EFFECT_ADD_CARDS, 0, "2736,2656");
    Add(E::INBOX_ITEM_EFFECT_AD_CAMPAIGN, 0, "", "", m_services.m_serverTime + 7200);
    Add(E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, 5, "", "", m_services.m_serverTime + 7200);
    Open();
    UICard* card = Row(0).GetInboxEntry().m_uiCard.Get();
    ASSERT_TRUE(card->GetSceneObject()->ActiveSelf());
    ASSERT_NE(card->GetCardInstance(), nullptr);
    EXPECT_EQ(card->GetCardInstance()->GetID(), 2736);

    // The brand link was given the same expiry as the cash message below it, yet its row reports 0
    // and hides its timer.
    EXPECT_EQ(Row(1).GetNodeExpiryTime(), 0);
    EXPECT_FALSE(Row(1).GetInboxEntry().m_collectBtnTimerFather->ActiveSelf());
    EXPECT_TRUE(Row(2).GetInboxEntry().m_collectBtnTimerFather->ActiveSelf());
    // The expiry is 7200 seconds after the server time, which the timer writes as "2h 0m".
    EXPECT_EQ(Row(2).GetInboxEntry().m_collectBtnTimerText->GetText(), "2h 0m");
}

// The screen has no pointer layout yet, so the taps are the collect buttons' own presses, which
// like a tap do nothing on a button that is not interactable.
TEST_F(InboxScreenTest, TwoQuickCollectsEachCollectTheMessageTheirRowShowedWhenTapped)
{
    // The collect flash needs both managers, which the fixture does not create. They are kept
    // across scene loads because they are made before Open.
    engine::SceneObject* sequences = engine::SceneObject::Create("Sequences");
    engine::Object::DontDestroyOnLoad(sequences);
    sequences->AddComponent<UIAnimSequenceManager>();
    sequences->AddComponent<UIAnimationManager>();
    const std::string first = Add(E::INBOX_ITEM_EFFECT_NONE, 0, "", "", 0, "first");
    const std::string second = Add(E::INBOX_ITEM_EFFECT_NONE, 0, "", "", 0, "second");
    // A press never collects a new-user sale notice: it only opens the sale.
    const std::string sale = Add(E::INBOX_ITEM_EFFECT_NEW_USER_SALE, 0, "", "", 0, "sale");
    Open();
    // Finds the collect button of the visible row that holds a given message, or null if no row on
    // the page shows it.
    const auto collectOf = [this](const std::string& guid) -> engine::ui::Button* {
        for (int row = 0; row < InboxScenes::ROW_COUNT; ++row)
            if (RowShown(row) && Row(row).GetNodeMessageGuid() == guid)
                return Row(row).GetInboxEntry().m_collectBtn.Get();
        return nullptr;
    };
    // Both buttons are looked up before the first press, because rows may be filled again once a
    // message is collected.
    engine::ui::Button* firstCollect = collectOf(first);
    engine::ui::Button* secondCollect = collectOf(second);
    ASSERT_NE(firstCollect, nullptr);
    ASSERT_NE(secondCollect, nullptr);
    // The second tap lands within the first row's collect flash, and the first row is tapped again.
    firstCollect->Press();
    Step();
    ASSERT_EQ(m_inbox->InboxItems().size(), 3u) << "the flash plays before the collect";
    secondCollect->Press();
    // A repeated tap on a row whose flash is running must not collect whatever message moves into
    // that row afterwards.
    firstCollect->Press();
    for (int i = 0; i < 120; ++i)
        Step();
    std::vector<std::string> left;
    for (const InboxItem& item : m_inbox->InboxItems())
        left.push_back(item.Guid());
    // Comparing the whole list catches both mistakes: a tap that was lost leaves its message
    // behind, and a tap applied to the wrong row leaves the other one.
    EXPECT_EQ(left, std::vector<std::string>{sale});
}

TEST_F(InboxScreenTest, ACollectedRewardShowsAtOnceOnTheHudsCounters)
{
    engine::SceneObject* hudObject = engine::SceneObject::Create("HUD");
    engine::Object::DontDestroyOnLoad(hudObject);
    auto* hud = hudObject->AddComponent<UIHUDManager>();
    const auto counter = [hudObject](const char* name) {
        return engine::Ref<engine::ui::Text>(engine::ui::CreateUIObject(name, hudObject->GetTransform())->AddComponent<engine::ui::Text>());
    };
    hud->m_gold = counter("Gold");
    hud->m_friendPoints = counter("FriendPoints");
    hud->m_energy = counter("Energy");
    m_user->GetUserStateSave()->Energy = 5;
    m_user->GetUserStateSave()->MaxEnergy = 17;
    // From here on collected effects change the player's stats, so the counters have something
    // real to show.
    m_inbox->m_grantTo = m_user;
    // Draws the counters once with the starting values. Nothing calls this again later, so any
    // change seen after a press comes from the collect itself.
    hud->UpdateUITexts();

    struct Case
    {
        E m_effect;
        int m_amount;
        engine::Ref<engine::ui::Text> m_counter;
        std::string m_shows;
    };
    // Each amount is added to what the player already has. Energy starts at 5 of 17, so a grant of
    // 3 shows as "8 / 17", while the other two start from nothing.
    const Case cases[] = {
        {E::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY, 25, hud->m_gold, "25"},
        {E::INBOX_ITEM_EFFECT_ADD_FP, 40, hud->m_friendPoints, "40"},
        {E::INBOX_ITEM_EFFECT_ENERGY, 3, hud->m_energy, "8 / 17"},
    };
    std::vector<std::string> guids;
    for (const Case& c : cases)
        guids.push_back(Add(c.m_effect, c.m_amount));
    Open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        engine::ui::Button* collect = nullptr;
        // The row is searched for anew each time, since collecting the previous message lets the
        // remaining ones move up.
        for (int row = 0; row < InboxScenes::ROW_COUNT; ++row)
            if (RowShown(row) && Row(row).GetNodeMessageGuid() == guids[i])
                collect = Row(row).GetInboxEntry().m_collectBtn.Get();
        ASSERT_NE(collect, nullptr) << c.m_shows;
        const std::string before = c.m_counter->GetText();
        collect->Press();
        // Two seconds of frames, long enough for the flash to end and the collect to follow.
        for (int frame = 0; frame < 120; ++frame)
            Step();
        EXPECT_EQ(c.m_counter->GetText(), c.m_shows) << "was " << before;
    }
}

TEST_F(InboxScreenTest, CollectingClicksThenPlaysThePurchaseSoundAFifthOfASecondLater)
{
    auto audio = std::make_shared<DesktopAudioSystem>();
    NativeAudio::SetSystem(audio);
    engine::SceneObject* sound = engine::SceneObject::Create("AudioManager");
    engine::Object::DontDestroyOnLoad(sound);
    sound->AddComponent<AudioManager>();
    Add(E::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY, 10);
    Open();
    Row(0).PlayCollectSound();
    // The click may be played either as a one-shot or as an instance, so one of the two lists
    // having an entry is enough.
    EXPECT_FALSE(audio->OneShots().empty() && audio->Instances().empty()) << "the click plays at once";
    EXPECT_TRUE(audio->InstancesOf(InboxEntry::COLLECT_SOUND).empty());
    for (int i = 0; i < 6; ++i)
        Step();
    EXPECT_TRUE(audio->InstancesOf(InboxEntry::COLLECT_SOUND).empty()) << "0.1 s in";
    // Twelve more frames after the first six make 18, or 0.3 s, which is past the 0.2 s delay.
    // Exactly one instance is expected, so a sound started twice would fail.
    for (int i = 0; i < 12; ++i)
        Step();
    EXPECT_EQ(audio->InstancesOf(InboxEntry::COLLECT_SOUND).size(), 1u);
    // Detaches this test's audio system from the global slot so later tests do not play into it.
    NativeAudio::SetSystem(nullptr);
}

TEST_F(InboxScreenTest, RowTextsUnwrapKeysAndFillTheirValues)
{
    // A text wrapped as [ID_NAME] is looked up under the key NAME. The single parameter "5|word"
    // is split at the bar and fills %i and %s in order.
    Add(E::INBOX_ITEM_EFFECT_NONE, 0, "", "", 0, "[ID_BANNER_TITLE]", "[ID_GIFT_BODY]", "5|word");
    // Here the body has numbered tokens, each filled from the body parameter of the same number. A
    // parameter may itself be a wrapped key: {2.who} takes [ID_FRIEND] and shows "your friend".
    Add(E::INBOX_ITEM_EFFECT_NONE, 0, "", "", 0, "Plain title", "[ID_NAMED_BODY]", "Ann", "[ID_FRIEND]", "!");
    Add(E::INBOX_ITEM_EFFECT_NONE, 0, "", "", 0, "", "Thanks for playing");
    Open();
    const InboxEntryNode& first = Row(0).GetInboxEntry();
    EXPECT_EQ(Shown(first.m_messageHeadLocalise), "Big prize");
    EXPECT_EQ(Shown(first.m_messageDescriptionLocalise), "You got 5 coins and word!");

    const InboxEntryNode& second = Row(1).GetInboxEntry();
    EXPECT_EQ(Shown(second.m_messageHeadLocalise), "Plain title");
    // A title that is no key has automatic translation switched off, so the label keeps the text
    // as written and does not look it up.
    EXPECT_FALSE(second.m_messageHeadLocalise->m_automaticTranslation);
    EXPECT_EQ(Shown(second.m_messageDescriptionLocalise), "Hi Ann, meet your friend!");

    // A body that is no key and has no translation shows as written.
    EXPECT_EQ(Shown(Row(2).GetInboxEntry().m_messageDescriptionLocalise), "Thanks for playing");
    EXPECT_FALSE(Row(2).GetInboxEntry().m_messageDescriptionLocalise->m_automaticTranslation);
    // Despite its name, this returns the first token with the given prefix, up to and including
    // its closing brace. Other tokens are passed over, and a token that is never closed gives an
    // empty string.
    EXPECT_EQ(InboxPopulator::ReplaceTokens("a {2.x} {1.y}", "{1."), "{1.y}");
    EXPECT_EQ(InboxPopulator::ReplaceTokens("a {1.y", "{1."), "");
}

TEST_F(InboxScreenTest, ACardBannerShowsTheFinalEvolutionAndFillsEveryToken)
{
    Open();
    // The token map holds only NUMBER. CARD_NAME has to come from the card itself, so the body is
    // complete only if both sources are used.
    SetBanner(Banner("[ID_BANNER_TITLE]", "[ID_BANNER_BODY]", Banner::TokenMap{{"NUMBER", "3"}}, "com.tarnby.dwk/draft",
                     "", 0, 2734, false, BANNER_CARD_SOURCE::BANNER_CARD_ID));
    m_screen->UpdateBannerUI();
    ASSERT_TRUE(m_screen->CardHolder->ActiveSelf());
    const CardDatabase* database = engine::Object::FindObjectOfType<CardDatabase>();
    // The banner names card 2734, but the expected name is that of 2737, the last form it evolves
    // into.
    const std::string name = database->GetCardDataByCardID(2737)->GetName();
    LocaliseText* body = m_screen->BannerBody->GetComponentInChildren<LocaliseText>(true);
    EXPECT_EQ(body->TextComponent()->GetText(), "Win 3 copies of " + name);
    EXPECT_EQ(m_screen->BannerTitle->GetComponentInChildren<LocaliseText>(true)->Key(), "BANNER_TITLE");
    // A card banner names no picture, so the picture objects must stay off beside the card.
    for (const engine::Ref<engine::SceneObject>* picture : {&m_screen->GoldSafe, &m_screen->FriendPackFive})
        EXPECT_FALSE((*picture)->ActiveSelf());
}

// The banner names its picture by the object's name, and card id -1 means it has no card. Showing
// two banners in turn checks that the first picture is switched off and not just covered by the
// second.
TEST_F(InboxScreenTest, ABannerPictureIsHiddenWhenTheNextBannerShowsAnother)
{
    Open();
    SetBanner(Banner("[ID_BANNER_TITLE]", "[ID_BANNER_TITLE]", std::nullopt, "", "FriendPackFive", 0, -1, false,
                     BANNER_CARD_SOURCE::BANNER_CARD_ID));
    m_screen->UpdateBannerUI();
    EXPECT_TRUE(m_screen->FriendPackFive->ActiveSelf());
    SetBanner(Banner("[ID_BANNER_TITLE]", "[ID_BANNER_TITLE]", std::nullopt, "", "GoldSafe", 0, -1, false,
                     BANNER_CARD_SOURCE::BANNER_CARD_ID));
    m_screen->UpdateBannerUI();
    EXPECT_FALSE(m_screen->FriendPackFive->ActiveSelf());
    EXPECT_TRUE(m_screen->GoldSafe->ActiveSelf());
    EXPECT_FALSE(m_screen->CardHolder->ActiveSelf());
}

// A banner link and its outcome: the scene active afterwards, the reward guids claimed on the way,
// and whether the store popup is among the loaded scenes. m_name becomes part of the test's name,
// so it may hold only letters, digits and underscores.
struct LinkCase
{
    const char* m_name;
    const char* m_link;
    const char* m_screen;
    std::vector<std::string> m_claims;
    bool m_storeOpens = false;
};

// Adds the link cases as a parameter to the inbox fixture, so each link runs against a freshly
// opened screen.
class InboxLinkTest : public InboxScreenTest, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(InboxLinkTest, ABannerTapRoutesByItsFirstSegmentOffline)
{
    const LinkCase& c = GetParam();
    Open();
    SetBanner(Banner("[ID_BANNER_TITLE]", "[ID_BANNER_TITLE]", std::nullopt, c.m_link, "GoldSafe", 0, -1, false,
                     BANNER_CARD_SOURCE::BANNER_CARD_ID));
    m_screen->GAOnBannerClicked();
    // A link may load a scene, so frames are stepped before the active one is read. Links that
    // lead nowhere must still show the inbox after the same wait.
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), c.m_screen);
    EXPECT_EQ(m_inbox->m_claims, c.m_claims);
    // The popup opens on top of the inbox, so the test searches all loaded scenes and does not
    // rely on the active one alone.
    bool store = false;
    for (const engine::Scene& scene : engine::SceneManager::GetLoadedScenes())
        store = store || scene.Name() == InboxPopulator::STORE_POPUP;
    EXPECT_EQ(store, c.m_storeOpens);
}

TEST_F(InboxScreenTest, TheStoreLinkDoesNothingWhileTheStoreIsShowing)
{
    Open();
    SetBanner(Banner("[ID_BANNER_TITLE]", "[ID_BANNER_TITLE]", std::nullopt, "com.tarnby.dwk/store", "GoldSafe", 0, -1,
                     false, BANNER_CARD_SOURCE::BANNER_CARD_ID));
    m_screen->GAOnBannerClicked();
    for (int i = 0; i < 3; ++i)
        Step();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), InboxPopulator::STORE_POPUP);
    // The count is taken with the popup already open. A second tap that loaded the popup again
    // would raise it, even though the active scene's name would stay the same.
    const int scenes = engine::SceneManager::SceneCount();
    m_screen->GAOnBannerClicked();
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(engine::SceneManager::SceneCount(), scenes);
}

// The part after the host picks the destination, and an unknown or empty link stays on the inbox.
// Being offline changes two of them: multiplayer falls back to PlayMenu and grudge goes nowhere. A
// reward link claims its id first and then follows any further segment, so the last case both
// claims r-78 and opens the draft menu.
INSTANTIATE_TEST_SUITE_P(
    Links, InboxLinkTest,
    ::testing::Values(LinkCase{"Draft", "com.tarnby.dwk/draft", "DraftMenu", {}},
                      LinkCase{"MultiplayerOffline", "com.tarnby.dwk/multiplayer", "PlayMenu", {}},
                      LinkCase{"GrudgeOffline", "com.tarnby.dwk/grudge", "OfficeMenu", {}},
                      LinkCase{"Menu", "com.tarnby.dwk/menu", "PlayMenu", {}},
                      LinkCase{"Store", "com.tarnby.dwk/store", "StorePopupVip", {}, true},
                      LinkCase{"Subscription", "com.tarnby.dwk/subscription", "StorePopupVip", {}, true},
                      LinkCase{"Inbox", "com.tarnby.dwk/inbox", "OfficeMenu", {}},
                      LinkCase{"Facebook", "com.tarnby.dwk/facebook", "OfficeMenu", {}},
                      LinkCase{"Unknown", "com.tarnby.dwk/elsewhere", "OfficeMenu", {}},
                      LinkCase{"NoLink", "", "OfficeMenu", {}},
                      // The reward's query is its only segment, so nothing routes after the claim.
                      LinkCase{"Reward", "tarnbydwk://reward?id=r-77", "OfficeMenu", {"r-77"}},
                      LinkCase{"RewardThenPlace", "tarnbydwk://reward/draft/?id=r-78", "DraftMenu", {"r-78"}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.m_name); });

// Both strings come from static functions, so no screen is opened. The whole address is compared,
// so a changed host, path or game code in the query fails the test.
TEST_F(InboxScreenTest, OutboundLinksUseTheirPathsOnTheSettingsHosts)
{
    EXPECT_EQ(InboxPopulator::GetRateGameString(), "https://web.example.invalid/services/links/play/DWK");
    EXPECT_EQ(InboxPopulator::MoreGames(), "https://web.example.invalid/services/xpromo/moregames/play?games=DWK");
}

}  // namespace
