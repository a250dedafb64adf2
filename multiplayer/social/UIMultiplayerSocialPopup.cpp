/*
 * Fills the popup's rows with Facebook friends, picks the matching layout, and sends energy or
 * invites when the buttons are pressed. Start leads to GetFriendsList, which sorts friends by
 * cooldown, and that ends in Refresh, which plays the layout clip. Sending runs from SendMessages
 * to GASupportFriend once per chosen friend; the answer goes first to the gifting manager and
 * then, for the last gift, back to the popup. Calls to the outside pass through Links, which can
 * be replaced with SetLinks.
 */
#include "multiplayer/social/UIMultiplayerSocialPopup.h"

#include <exception>
#include <string>

#include "app/account/PopupOrvaneSingInLuaFunctions.h"
#include "app/animation/UIAnimationComp.h"
#include "backend/User.h"
#include "core/json/JsonValue.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "multiplayer/social/FacebookFriendHolder.h"
#include "multiplayer/social/SocialGiftingLinks.h"
#include "multiplayer/social/SocialGiftingManager.h"

namespace {

std::string IdText(std::int64_t id) { return std::to_string(id); }

// Without a gifting manager this gives 0, so friends are listed as free; GASupportFriend still
// refuses to send in that case.
std::int64_t Cooldown(const std::string& friendId)
{
    const auto* gifting = FindSingleton<SocialGiftingManager>();
    return gifting ? gifting->GetCooldownTimeRemainingForFriend(friendId) : 0;
}

// The search resumes after the inserted text, so a replacement that itself contains the pattern is
// not expanded again. With "%s" and "Ann", the push text becomes "Ann just gave you energy!" and
// the search goes on from position 3. The pattern must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, std::string_view what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// The default links are a function static, so they outlive each popup. Links given through
// SetLinks are not owned and must stay alive until the last gift is answered, because the answer
// handler keeps their address.
ISocialGiftingLinks& UIMultiplayerSocialPopup::Links()
{
    static GameSocialGiftingLinks s_game;
    return m_links ? *m_links : s_game;
}

void UIMultiplayerSocialPopup::Start()
{
    // The manager's time is updated before GetFriendsList reads the cooldowns.
    if (auto* gifting = FindSingleton<SocialGiftingManager>())
        gifting->UpdateTime();
    GetFriendsList();
}

// Free friends go straight into the list and friends on cooldown are held aside, to be used only
// for rows left over. On first filling with five rows, two free and four waiting friends, three
// waiting ones are appended and the fourth is left out. With seven free friends the list and the
// count hold all seven, though only five get a row.
void UIMultiplayerSocialPopup::GetFriendsList()
{
    m_numAvailableFriends = 0;
    std::vector<std::shared_ptr<Tarnby::Orvane::User>> waiting;
    for (const auto& user : Links().Friends()) {
        // Empty entries, users without a primary sign-in service and users of other services are
        // left out.
        if (!user || !user->PrimaryAuthService() || user->PrimaryAuthService()->Type() != FACEBOOK_SERVICE)
            continue;
        if (Cooldown(IdText(user->OrvaneID())) != 0) {
            waiting.push_back(user);
        } else {
            m_friends.push_back(user);
            ++m_numAvailableFriends;
        }
    }

    std::size_t rows = FacebookFriendHolders.size();
    if (m_friends.size() < rows) {
        for (std::size_t i = 0; i < waiting.size() && m_friends.size() < rows; ++i)
            m_friends.push_back(waiting[i]);
        // From here on, rows is the number of friends to show. With two friends and five holders
        // it becomes 2, and holders 2 to 4 are hidden.
        rows = m_friends.size();
        for (std::size_t i = rows; i < FacebookFriendHolders.size(); ++i)
            if (FacebookFriendHolders[i])
                FacebookFriendHolders[i]->GetSceneObject()->SetActive(false);
    }
    for (std::size_t i = 0; i < rows; ++i) {
        const engine::Ref<FacebookFriendHolder>& row = FacebookFriendHolders[i];
        // An empty reference is skipped without shifting the others, so friend i still belongs to
        // row i.
        if (!row)
            continue;
        row->SetFriendData(m_friends[i]);
        row->UpdateUI(Links());
        ActiveFacebookFriendHolders.push_back(row);
    }
    Refresh();
}

// The free-friend count separates the two layouts that have rows: one free friend is enough for
// the full layout, while rows with only waiting friends get the invite-only one. The choice is
// stored even without an animation component, so Layout still reports it.
void UIMultiplayerSocialPopup::Refresh()
{
    if (ActiveFacebookFriendHolders.empty())
        m_layout = LAYOUT_NO_FRIENDS;
    else if (m_numAvailableFriends > 0)
        m_layout = LAYOUT_FRIENDS;
    else
        m_layout = LAYOUT_ONLY_INVITE;
    if (m_uiAimComp)
        m_uiAimComp->PlayAnimByName(m_layout);
}

// The ids are gathered before anything is sent, because each call must know whether it is the
// last. With three ids, k = 2 gives 3 == 3 and marks the final gift. With nobody ticked, nothing
// is sent and the popup stays open.
void UIMultiplayerSocialPopup::SendMessages()
{
    std::vector<std::int64_t> chosen;
    for (const auto& row : ActiveFacebookFriendHolders)
        if (row && row->GetSceneObject()->ActiveInHierarchy() && row->Selected() && row->FriendData())
            chosen.push_back(row->FriendData()->OrvaneID());
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        // Caught per gift, so an exception from one friend does not stop the gifts to the rest.
        try {
            GASupportFriend(chosen[k], k + 1 == chosen.size());
        } catch (const std::exception& error) {
            engine::Console::Error(std::string("Message: ") + error.what());
        }
    }
}

void UIMultiplayerSocialPopup::GASupportFriend(std::int64_t friendId, bool isLast)
{
    const std::string id = IdText(friendId);
    SocialGiftingManager* gifting = FindSingleton<SocialGiftingManager>();
    if (!gifting) {
        // Without the keeper of the cooldowns a gift could be sent again at once.
        engine::Console::Error("UIMultiplayerSocialPopup: no gifting manager; the gift was not sent");
        return;
    }
    // Checked again at sending time: a friend still on cooldown, or with a gift not yet answered,
    // is skipped without a message.
    if (gifting->GetCooldownTimeRemainingForFriend(id) != 0 || gifting->IsGiftPending(id))
        return;

    ISocialGiftingLinks& links = Links();
    const std::string sender = links.SenderName();
    JsonDictionary content;
    content.Set("version", "1");
    content.Set("title", "[ID_SEND_ENERGY_MESSAGE_TITLE]");
    content.Set("text", "[ID_SEND_ENERGY_MESSAGE_TEMPLATE_TOKENS]");
    content.Set("body_param_0", sender);
    content.Set("body_param_1", std::to_string(ENERGY_AMOUNT));
    content.Set("effect", std::to_string(ENERGY_EFFECT));
    // The amount travels twice, as text in body_param_1 and as a number here.
    content.Set("param_0", ENERGY_AMOUNT);
    const std::string push = ReplaceAll("%s just gave you energy!", "%s", sender);

    // The answer may come after the popup has closed: the manager, which stays, does the
    // bookkeeping. The links outlive both (the game's are static).
    const engine::Ref<UIMultiplayerSocialPopup> self(this);
    const engine::Ref<SocialGiftingManager> keeper(gifting);
    ISocialGiftingLinks* answerLinks = &links;
    // The manager and the popup are checked separately, so the bookkeeping runs for each answered
    // gift even when the popup has gone. It also comes before the popup is told, which closes it.
    auto sent = [self, keeper, answerLinks, id, isLast](bool success, std::int64_t result) {
        if (SocialGiftingManager* manager = keeper.Get())
            manager->OnGiftAnswered(id, success, *answerLinks);
        if (UIMultiplayerSocialPopup* popup = self.Get(); popup && isLast)
            popup->OnSendEnergyComplete(success, result);
    };
    // Noted before the send, so an answer arriving during the call finds the gift already
    // recorded. If the send is refused, the failed answer is reported by hand below.
    gifting->GiftSent(id);
    if (!links.SendUserMessageWithPush(friendId, content, MESSAGE_TYPE, MESSAGE_MINUTES, "YOU HAVE RECEIVED ENERGY",
                                       push, "tarnbydwk://inbox", sent)) {
        gifting->OnGiftAnswered(id, false, links);
        engine::Console::Warning("UIMultiplayerSocialPopup: no messaging service; the gift was not sent");
    }
}

void UIMultiplayerSocialPopup::OnSendEnergyComplete(bool, std::int64_t)
{
    // The popup sits on the mode select screen, and a change to the current screen does nothing:
    // it has to be closed itself.
    Links().ClosePopup(SCENE_NAME);
    Links().ChangeToScreen(DONE_SCREEN);
}

// When the player is not signed in and no sign-in component is set, the click does nothing.
// Exceptions end here as a console error and do not reach the button.
void UIMultiplayerSocialPopup::GAInviteFriends()
{
    try {
        if (Links().SocialLoggedIn())
            Links().OpenAppRequest("COME PLAY!", "COME PLAY!");
        else if (m_loginLua)
            m_loginLua->FacebookButtonOnClick();
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("Crash sendind FB request: ") + error.what());
    }
}

void UIMultiplayerSocialPopup::OnInviteFriends(const std::string& result)
{
    engine::Console::Info(result);
}
