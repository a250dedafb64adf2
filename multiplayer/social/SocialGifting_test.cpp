#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/User.h"
#include "core/json/Json.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "multiplayer/social/FacebookFriendHolder.h"
#include "multiplayer/social/SocialGiftingLinks.h"
#include "multiplayer/social/SocialGiftingManager.h"
#include "multiplayer/social/UIMultiplayerSocialPopup.h"
#include "platform/testing/DesktopSocialScope.h"
#include "multiplayer/social/SocialGiftingManagerSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using Tarnby::Orvane::User;

// The fixture sets the server clock to this value, so cooldown ends can be written as offsets from
// it and remainders come out exact.
constexpr std::int64_t NOW = 1'700'000'000;
constexpr std::int64_t HOUR = 3600;

/// Records what the popup asks of the game; sends wait for the test to answer them.
class RecordingLinks final : public ISocialGiftingLinks
{
public:
    // One accepted send. The callback is kept beside the arguments so that a test chooses when, in
    // which order and how often the gift is answered.
    struct Sent
    {
        std::int64_t m_to;
        std::string m_content;
        std::int32_t m_type;
        std::int32_t m_minutes;
        std::string m_title, m_push, m_link;
        SentCallback m_callback;
    };

    const Users& Friends() const override { return m_friends; }
    std::string SenderName() const override { return "Ann"; }
    bool SendUserMessageWithPush(std::int64_t to, const JsonDictionary& content, std::int32_t type, std::int32_t minutes,
                                 const std::string& title, const std::string& push, const std::string& link,
                                 SentCallback callback) override
    {
        // Like the real links, a refused send returns false and drops the callback. It is not
        // recorded either, so the size of m_sent counts accepted gifts only.
        if (!m_messaging)
            return false;
        // The content arrives by reference, so it is turned into text at once; a test can then
        // compare the whole message, member order included, as one string.
        m_sent.push_back({to, JSON::Serialise(JsonValue(content), false, false), type, minutes, title, push, link,
                          std::move(callback)});
        return true;
    }
    std::optional<std::string> GameSetting(std::string_view name) const override
    {
        const auto it = m_settings.find(std::string(name));
        return it == m_settings.end() ? std::nullopt : std::optional(it->second);
    }
    void AddFriendPoints(int fp) override { m_fp += fp; }
    void LogChallenge(int type, int amount, int times, bool autoSave) override
    {
        // A call with type 21, amount 1 and one repetition becomes "21x1x1"; a trailing "s" would
        // show that an automatic save was asked for.
        m_challenges.push_back(std::to_string(type) + "x" + std::to_string(amount) + "x" + std::to_string(times) +
                               (autoSave ? "s" : ""));
    }
    void ChangeToScreen(std::string_view screen) override { m_screens.emplace_back(screen); }
    void ClosePopup(std::string_view popup) override { m_closed.emplace_back(popup); }
    bool SocialLoggedIn() const override { return m_loggedIn; }
    void OpenAppRequest(const std::string& message, const std::string& title) override
    {
        m_appRequests.push_back(message + "|" + title);
    }
    void RequestPicture(const std::string& url, PictureCallback callback) override
    {
        m_pictures.push_back(url);
        m_pictureCallbacks.push_back(std::move(callback));
    }
    std::string GraphBaseUrl() const override { return "https://graph.test/"; }

    Users m_friends;
    bool m_messaging = true;
    bool m_loggedIn = false;
    // Five points a gift, so two delivered gifts must add up to 10.
    std::map<std::string, std::string> m_settings{{"fp_for_social_gifting", "5"}};
    std::vector<Sent> m_sent;
    int m_fp = 0;
    std::vector<std::string> m_challenges, m_screens, m_closed, m_appRequests, m_pictures;
    std::vector<PictureCallback> m_pictureCallbacks;
};

// The two ids have different uses: the backend id, written as text, is the key of the cooldown and
// the address of the gift, while the social id goes into the picture request.
std::shared_ptr<User> Friend(std::int64_t orvaneId, const std::string& service, const std::string& socialId,
                             const std::string& name)
{
    auto user = std::make_shared<User>(service, socialId, "token");
    user->SetOrvaneID(orvaneId);
    user->SetName(name);
    return user;
}

// Members are constructed in declaration order, so the engine, the clock and the record all exist
// before the constructor body creates the manager. Destruction runs the other way, and the engine
// goes last.
class SocialGiftingTest : public ::testing::Test
{
protected:
    SocialGiftingTest()
    {
        m_clock.m_serverTime = NOW;
        m_gifting = engine::SceneObject::Create("DataController")->AddComponent<SocialGiftingManager>();
        // The record is shared with the fixture, so tests can plant cooldowns in it and inspect
        // the list directly.
        m_gifting->m_socialGiftingManagerSave = m_record;
    }

    /// The popup with `rows` friend rows, started in one frame.
    UIMultiplayerSocialPopup& Open(int rows = 5)
    {
        engine::SceneObject* popup = engine::SceneObject::Create("MultiplayerPopupSocial");
        // A second Open overwrites this pointer, and Row and ResendTime then refer to the new
        // popup. The earlier one is not destroyed here; a test that needs it gone does that
        // itself.
        m_popup = popup->AddComponent<UIMultiplayerSocialPopup>();
        // Set before the step below, so the recorder is in place by the time the popup starts.
        m_popup->SetLinks(&m_links);
        for (int i = 0; i < rows; ++i) {
            engine::SceneObject* row = engine::SceneObject::Create("Row" + std::to_string(i), popup->GetTransform());
            auto* holder = row->AddComponent<FacebookFriendHolder>();
            holder->UsernameText = row->AddComponent<engine::ui::Text>();
            holder->Btn = row->AddComponent<engine::ui::Button>();
            holder->ProfilePicture = engine::SceneObject::Create("Picture", row->GetTransform())->AddComponent<engine::ui::Image>();
            holder->CheckBoxFull = engine::SceneObject::Create("Full", row->GetTransform());
            holder->CheckBoxEmpty = engine::SceneObject::Create("Empty", row->GetTransform());
            holder->TextResend = engine::SceneObject::Create("Resend", row->GetTransform());
            // The resend label and its time start hidden, so a test that finds them active knows
            // that the popup showed them.
            holder->TextResend->SetActive(false);
            engine::SceneObject* time = engine::SceneObject::Create("ResendTime", row->GetTransform());
            time->AddComponent<engine::ui::Text>();
            time->SetActive(false);
            holder->TextResendTime = time;
            m_popup->FacebookFriendHolders.emplace_back(holder);
        }
        // A step of zero seconds lets the new components start without moving game time on.
        m_engine.Step(0.0f);
        return *m_popup;
    }
    FacebookFriendHolder& Row(int i) { return *m_popup->FacebookFriendHolders[i]; }
    std::string ResendTime(int i) { return Row(i).TextResendTime->GetComponent<engine::ui::Text>()->GetText(); }
    // Writes to the list directly, past BeginCooldownForFriend, because that method would refuse
    // the second entry for a friend that some tests need, and could not create an entry that has
    // already ended.
    void Cooldown(const std::string& id, std::int64_t end) { m_record->FriendCoolDownList.push_back({id, end}); }

    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    storage::testing::FakePlayerStateServices m_clock;
    std::shared_ptr<SocialGiftingManagerSave> m_record = std::make_shared<SocialGiftingManagerSave>();
    SocialGiftingManager* m_gifting = nullptr;
    RecordingLinks m_links;
    UIMultiplayerSocialPopup* m_popup = nullptr;
};

TEST_F(SocialGiftingTest, CooldownsEndAtTheirServerTimeAndOnlyAFreeFriendStartsOne)
{
    // The four entries cover an end just past, an end exactly now, and one friend listed twice.
    // UpdateTime removes just the first, since NOW - 1 is below NOW while NOW is not, which leaves
    // three.
    Cooldown("1", NOW - 1);
    Cooldown("2", NOW);
    Cooldown("3", NOW + 5);
    Cooldown("3", NOW + 99);

    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("1"), -1) << "ended but not yet dropped";
    m_gifting->UpdateTime();
    EXPECT_EQ(m_record->FriendCoolDownList.size(), 3u) << "one ending exactly now stays";
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("1"), 0);
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("2"), 0) << "ending now is over";
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("3"), 5) << "the first entry counts";

    // Friend 3 still has 5 seconds left and is refused; friend 4 has no entry and gets one, which
    // makes four.
    m_gifting->BeginCooldownForFriend("3");
    m_gifting->BeginCooldownForFriend("4");
    // Ten seconds on, the first entry of friend 3 gives -5. UpdateTime has not run since, so the
    // entry is still there and the count stays at four.
    m_clock.m_serverTime = NOW + 10;
    m_gifting->BeginCooldownForFriend("3");
    ASSERT_EQ(m_record->FriendCoolDownList.size(), 4u) << "an ended but kept entry blocks a new one";
    EXPECT_EQ(m_record->FriendCoolDownList.back(), (FriendTimerPair{"4", NOW + 86400}));

    m_gifting->m_socialGiftingManagerSave.reset();
    m_gifting->UpdateTime();
    m_gifting->BeginCooldownForFriend("5");
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("4"), 0) << "without a record every friend is free";
}

TEST_F(SocialGiftingTest, FreeFriendsFirstThenWaitingOnesDisabledAndSpareRowsHidden)
{
    // Five friends cover the ways into and out of the list: the googleplay and anonymous accounts
    // get no row, which leaves three of the five rows in use. Dee's social id holds characters
    // that would change the meaning of a web address.
    m_links.m_friends = {Friend(11, "facebook", "5001", "Bea"), Friend(12, "facebook", "5002", "Cy"),
                         Friend(13, "googleplay", "g1", "Gus"), Friend(14, "anonymous", "a1", "Ana"),
                         Friend(15, "facebook", "../x?y", "Dee")};
    // A gift given ten hours ago: the end is NOW - 36000 + 86400, which is NOW + 50400, or 14
    // hours ahead. That is the "14h 0m" expected on the row below.
    Cooldown("11", NOW - 10 * HOUR + 86400);
    Open();

    // Cy and Dee are free and keep their order from the friends list; Bea, who came first there,
    // moves behind them because she is waiting.
    ASSERT_EQ(m_popup->ActiveFacebookFriendHolders.size(), 3u);
    EXPECT_EQ(m_popup->Friends()[0]->Name(), "Cy");
    EXPECT_EQ(m_popup->Friends()[1]->Name(), "Dee");
    EXPECT_EQ(m_popup->Friends()[2]->Name(), "Bea");
    EXPECT_EQ(m_popup->NumAvailableFriends(), 2);
    EXPECT_EQ(m_popup->Layout(), "multiplayer_popup_social_friends");
    EXPECT_TRUE(Row(0).Selected() && Row(0).Enabled() && Row(1).Enabled());
    EXPECT_EQ(Row(0).UsernameText->GetText(), "Cy");

    EXPECT_FALSE(Row(2).Selected() || Row(2).Enabled() || Row(2).Btn->Interactable());
    EXPECT_FALSE(Row(2).CheckBoxFull->ActiveSelf() || Row(2).CheckBoxEmpty->ActiveSelf());
    EXPECT_TRUE(Row(2).TextResend->ActiveSelf() && Row(2).TextResendTime->ActiveSelf());
    EXPECT_EQ(ResendTime(2), "14h 0m");
    Row(2).Toggle();
    EXPECT_FALSE(Row(2).Selected()) << "a waiting row cannot be ticked";

    EXPECT_TRUE(Row(0).GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Row(3).GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(Row(4).GetSceneObject()->ActiveSelf());

    // The requests follow the order of the rows, Cy before Bea. Dee, in the row between them,
    // keeps her place in the list but gets no request.
    EXPECT_EQ(m_links.m_pictures, (std::vector<std::string>{"https://graph.test/5002/picture?type=large",
                                                            "https://graph.test/5001/picture?type=large"}))
        << "an id that is not all digits never goes into the address";
    // A texture larger than the picture and not square shows that the sprite takes a fixed 200 by
    // 200 area and not the texture's own 400 by 300. Callback 0 belongs to Cy, the first request,
    // and so fills row 0.
    auto texture = std::make_shared<engine::Texture2D>(400, 300);
    m_links.m_pictureCallbacks[0](texture);
    const auto& sprite = Row(0).ProfilePicture->GetSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Texture(), texture);
    EXPECT_EQ(sprite->Rect().width, 200.0f);
    EXPECT_EQ(sprite->Rect().height, 200.0f);
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f);
}

TEST_F(SocialGiftingTest, LayoutSaysWhetherAnyFriendIsFree)
{
    m_links.m_friends = {Friend(11, "facebook", "1", "Bea"), Friend(12, "facebook", "2", "Cy")};
    Cooldown("11", NOW + HOUR);
    Cooldown("12", NOW + HOUR);
    // One row for two friends: the list is cut to the rows there are, so one holder becomes
    // active.
    Open(1);
    EXPECT_EQ(m_popup->Layout(), "multiplayer_popup_social_only_invite");
    EXPECT_EQ(m_popup->ActiveFacebookFriendHolders.size(), 1u);
    EXPECT_FALSE(Row(0).Enabled());

    // The friends list is not empty here, but its one account is of a kind that gets no row, so
    // the layout is the one for having no friends.
    m_links.m_friends = {Friend(13, "googleplay", "g", "Gus")};
    Open(2);
    EXPECT_EQ(m_popup->Layout(), "multiplayer_popup_social_nofriends");
    EXPECT_FALSE(Row(0).GetSceneObject()->ActiveSelf() || Row(1).GetSceneObject()->ActiveSelf());
}

TEST_F(SocialGiftingTest, EachDeliveredGiftPaysAndOnlyTheLastCompletionLeaves)
{
    m_links.m_friends = {Friend(11, "facebook", "1", "Bea"), Friend(12, "facebook", "2", "Cy"),
                         Friend(13, "facebook", "3", "Dee")};
    Open();
    // Rows of free friends start ticked, so this toggle unticks Cy, and the gifts go to Bea and
    // Dee, ids 11 and 13.
    Row(1).Toggle();
    m_popup->SendMessages();

    ASSERT_EQ(m_links.m_sent.size(), 2u);
    const RecordingLinks::Sent& first = m_links.m_sent[0];
    EXPECT_EQ(first.m_to, 11);
    // Comparing the whole text also pins the types: body_param_1 is the text "3", while param_0 is
    // the number 3.
    EXPECT_EQ(first.m_content,
              R"({"version":"1","title":"[ID_SEND_ENERGY_MESSAGE_TITLE]","text":"[ID_SEND_ENERGY_MESSAGE_TEMPLATE_TOKENS]",)"
              R"("body_param_0":"Ann","body_param_1":"3","effect":"4","param_0":3})");
    EXPECT_EQ(first.m_type, 1);
    // 1440 minutes are 86400 seconds, the same length as the friend's cooldown.
    EXPECT_EQ(first.m_minutes, 1440);
    EXPECT_EQ(first.m_title, "YOU HAVE RECEIVED ENERGY");
    EXPECT_EQ(first.m_push, "Ann just gave you energy!");
    EXPECT_EQ(first.m_link, "tarnbydwk://inbox");
    EXPECT_EQ(m_links.m_sent[1].m_to, 13);
    EXPECT_EQ(m_links.m_fp, 0) << "nothing is paid before delivery";

    // Neither gift has been answered, so both friends are still pending in the manager, and Cy is
    // still unticked; the second press has nobody to send to.
    m_popup->SendMessages();
    EXPECT_EQ(m_links.m_sent.size(), 2u) << "a gift on its way is not sent twice";

    // The gift sent last is answered first. Its completion changes the screen and closes the
    // popup, although the other gift is still on its way.
    m_links.m_sent[1].m_callback(true, 0);
    EXPECT_EQ(m_links.m_screens, (std::vector<std::string>{"MultiplayerModeSelect"}));
    EXPECT_EQ(m_links.m_closed, (std::vector<std::string>{"MultiplayerPopupSocial"}));
    m_links.m_sent[0].m_callback(true, 0);
    EXPECT_EQ(m_links.m_screens.size(), 1u) << "an earlier gift's completion stays on the screen";
    EXPECT_EQ(m_links.m_closed.size(), 1u);
    EXPECT_EQ(m_links.m_fp, 10);
    EXPECT_EQ(m_links.m_challenges, (std::vector<std::string>{"21x1x1", "21x1x1"}));
    // The clock has not moved since delivery, so the full cooldown remains. Friend 12 was never
    // sent a gift and has no entry, hence 0.
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("11"), 86400);
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("13"), 86400);
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("12"), 0);

    m_popup->GASupportFriend(11, true);
    EXPECT_EQ(m_links.m_sent.size(), 2u) << "a friend in cooldown gets nothing";
}

TEST_F(SocialGiftingTest, GiftsAnsweredAfterThePopupClosedPayOnceAndTheFriendsWaitTheirCooldown)
{
    m_links.m_friends = {Friend(11, "facebook", "1", "Bea"), Friend(12, "facebook", "2", "Cy")};
    Open();
    m_popup->SendMessages();
    // Both callbacks are still held in m_sent when the popup is destroyed, so whatever they do
    // later must not depend on it.
    ASSERT_EQ(m_links.m_sent.size(), 2u);
    // The close button, or the first answer to arrive being the last gift's, takes the popup away.
    engine::Object::DestroyImmediate(m_popup->GetSceneObject());

    Open();
    m_popup->SendMessages();
    // The pending marks belong to the manager, which outlives the popup; a popup that kept them
    // itself would have sent both gifts again here.
    EXPECT_EQ(m_links.m_sent.size(), 2u) << "gifts still on their way are not sent again from a new popup";
    engine::Object::DestroyImmediate(m_popup->GetSceneObject());

    m_links.m_sent[1].m_callback(true, 0);
    m_links.m_sent[0].m_callback(true, 0);
    // Answers the same gift a second time. Its pending mark went with the first answer, so nothing
    // is paid: the total stays at 2 x 5 = 10 and not 15.
    m_links.m_sent[0].m_callback(true, 0);
    EXPECT_EQ(m_links.m_fp, 10) << "each delivered gift pays once";
    EXPECT_EQ(m_links.m_challenges, (std::vector<std::string>{"21x1x1", "21x1x1"}));
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("11"), 86400);
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("12"), 86400);
    EXPECT_TRUE(m_links.m_screens.empty()) << "a closed popup leaves no screen";

    // The friends are no longer pending now; it is the cooldown started on delivery that stops the
    // third popup from sending.
    Open();
    m_popup->GASupportFriend(11, true);
    m_popup->GASupportFriend(12, true);
    EXPECT_EQ(m_links.m_sent.size(), 2u) << "the same friends cannot be gifted again at once";
}

TEST_F(SocialGiftingTest, AFailedOrImpossibleSendPaysNothing)
{
    m_links.m_friends = {Friend(11, "facebook", "1", "Bea")};
    Open();

    m_popup->GASupportFriend(11, true);
    ASSERT_EQ(m_links.m_sent.size(), 1u);
    // A failed answer clears the pending mark but starts no cooldown, so the friend can be tried
    // again further down in this test.
    m_links.m_sent[0].m_callback(false, 0);
    EXPECT_EQ(m_links.m_screens.size(), 1u) << "the last completion leaves whatever the result";
    EXPECT_EQ(m_links.m_fp, 0);
    EXPECT_TRUE(m_links.m_challenges.empty());
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("11"), 0);

    // With messaging missing the send is refused at once and no callback will ever come, so the
    // screen count must stay at one.
    m_links.m_messaging = false;
    m_popup->GASupportFriend(11, true);
    EXPECT_EQ(m_links.m_fp, 0);
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("11"), 0);
    EXPECT_EQ(m_links.m_screens.size(), 1u);

    m_links.m_messaging = true;
    // "lots" does not parse as an integer, which takes the branch that logs an error and pays
    // nothing.
    m_links.m_settings["fp_for_social_gifting"] = "lots";
    m_popup->GASupportFriend(11, true);
    // The refused attempt recorded nothing, so back() is the gift just sent.
    m_links.m_sent.back().m_callback(true, 0);
    EXPECT_EQ(m_links.m_fp, 0);
    EXPECT_TRUE(m_console.Contains("fp_for_social_gifting"));
    EXPECT_EQ(m_gifting->GetCooldownTimeRemainingForFriend("11"), 86400) << "the delivered gift still starts its cooldown";
}

TEST_F(SocialGiftingTest, TickBoxesFollowTheRowAndInviteOpensTheDialogWhenSignedIn)
{
    m_links.m_friends = {Friend(11, "facebook", "1", "Bea")};
    Open();
    // Bea is free and her row starts ticked, so one toggle leaves it empty, with the two box
    // images swapped to match.
    Row(0).Toggle();
    EXPECT_FALSE(Row(0).Selected());
    EXPECT_FALSE(Row(0).CheckBoxFull->ActiveSelf());
    EXPECT_TRUE(Row(0).CheckBoxEmpty->ActiveSelf());
    m_popup->SendMessages();
    EXPECT_TRUE(m_links.m_sent.empty()) << "nobody ticked, nothing sent";

    m_popup->GAInviteFriends();
    EXPECT_TRUE(m_links.m_appRequests.empty()) << "signed out without a sign-in popup does nothing";
    m_links.m_loggedIn = true;
    m_popup->GAInviteFriends();
    EXPECT_EQ(m_links.m_appRequests, (std::vector<std::string>{"COME PLAY!|COME PLAY!"}));
}

TEST(GameSocialGiftingLinksTest, PictureAndInviteGoThroughTheSocialSdk)
{
    engine::Engine engine;
    platform::testing::DesktopSocialScope social;
    GameSocialGiftingLinks links;
    EXPECT_EQ(links.GraphBaseUrl(), "https://graph.facebook.com/") << "the default without a game setting";

    auto texture = std::make_shared<engine::Texture2D>(200, 200);
    // Replies are queued before the requests and used in order: the first request gets the texture
    // and the second the error.
    social.Facebook().QueueReply({{}, 0, {}, texture});
    social.Facebook().QueueErrorReply(404);
    std::vector<std::shared_ptr<engine::Texture2D>> pictures;
    links.RequestPicture("https://graph.test/1/picture?type=large", [&](const auto& t) { pictures.push_back(t); });
    links.RequestPicture("https://graph.test/2/picture?type=large", [&](const auto& t) { pictures.push_back(t); });
    // Nothing is stepped or awaited in between, so this also relies on the desktop SDK answering
    // before RequestPicture returns.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0], texture);
    EXPECT_EQ(pictures[1], nullptr) << "an error gives no picture";
    EXPECT_EQ(social.Facebook().Calls()[0].Method, FacebookHttpMethod::GET);

    EXPECT_FALSE(links.SocialLoggedIn());
    social.Facebook().SetLoggedIn(true);
    EXPECT_TRUE(links.SocialLoggedIn());
    links.OpenAppRequest("COME PLAY!", "COME PLAY!");
    const FacebookAppRequestArgs& invite = social.Facebook().Calls().back().AppRequest;
    EXPECT_EQ(invite.RequestForm, FacebookAppRequestArgs::Form::UnTyped);
    EXPECT_EQ(invite.Message, "COME PLAY!");
    EXPECT_EQ(invite.Title, "COME PLAY!");
    // OpenAppRequest fills in the form, the message and the title; these fields must keep their
    // empty defaults, so that the dialog itself is not narrowed to certain people.
    EXPECT_TRUE(invite.To.empty() && invite.Filters.empty() && invite.ExcludeIds.empty() && invite.Data.empty());
    EXPECT_FALSE(invite.MaxRecipients.has_value());
}

}  // namespace
