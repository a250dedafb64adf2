/*
 * Carries a press on a row's collect button through to the claim. The press is screened first,
 * then the row flashes, and the end of the flash starts the claim by message guid. The claim
 * applies the message's effect, prepares the tournament data, requests the reward or marks the
 * message read, and refreshes the inbox and HUD. The list of guids being collected links the two
 * halves: a guid enters before the flash starts and leaves just before its claim.
 */
#include "menus/inbox/InboxPopulator.h"

#include <algorithm>
#include <charconv>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "backend/Message.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "rules/inbox/InboxLinks.h"
#include "rules/inbox/InboxManager.h"
#include "services/AccountSession.h"
#include "storage/SaveManager.h"
#include "store/SaveRecord.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

// Searches from the start after every erase, so a match formed by joining the remains goes too:
// removing "ab" from "aabb" leaves "ab", then nothing. The part must not be empty, since an empty
// one is found forever and the loop would not end.
void RemoveAll(std::string& text, std::string_view part)
{
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}

}  // namespace

void InboxPopulator::ShowError(const std::string& key)
{
    // The shared variable is fetched on first use unless SetErrorKey supplied one. Its value is
    // set before the popup is requested, so the key is in place when the popup opens.
    if (!m_errorKey)
        m_errorKey = AccountSession::ErrorKey();
    if (m_errorKey)
        m_errorKey->SetValue(key);
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(InboxManager::ERROR_POPUP);
}

void InboxPopulator::IBHandleMessageClaim(InboxEntry& messageNode)
{
    InboxManager* inbox = FindSingleton<InboxManager>();
    if (!inbox)
        return;
    // The row may show another message by the time the flash ends: the press is for this one.
    const std::string guid = messageNode.GetNodeMessageGuid();
    if (std::find(m_collectingGuids.begin(), m_collectingGuids.end(), guid) != m_collectingGuids.end())
        return;
    const InboxItem item = inbox->GetMessageByGUID(guid);
    // An item with an empty guid is how the inbox answers for a message it does not hold.
    if (item.Guid().empty())
        return;
    switch (item.effect) {
    case InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY:
        // Energy at 10 of 10, or above the maximum, is refused; 9 of 10 goes on. Without a live
        // player record this check is passed over.
        if (UserState* user = PlayerStateServices::FindLiveUserState(); user && user->GetEnergy() >= user->GetMaxEnergy()) {
            ShowError("ENERGY_FULL");
            return;
        }
        break;
    case InboxItemEffect::INBOX_ITEM_EFFECT_REDEEM_CODE:
    case InboxItemEffect::INBOX_ITEM_EFFECT_AD_CAMPAIGN:
        return;
    case InboxItemEffect::INBOX_ITEM_EFFECT_NEW_USER_SALE:
        if (auto* sale = FindSingleton<IInboxNewUserSale>())
            sale->LaunchSale(NEW_USER_SALE_DESTINATION, true);
        return;
    default:
        break;
    }
    // Disabled after the refusals above, so a refused press leaves the button usable.
    if (engine::ui::Button* button = messageNode.GetInboxEntry().m_collectBtn.Get())
        button->SetInteractable(false);
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    // Without a sequencer no callback would ever come, so the claim is made at once.
    if (!sequences) {
        IBDoClaim(guid);
        return;
    }
    engine::SceneObject* row = messageNode.GetInboxEntry().m_fatherNode.Get();
    UIAnimationComp* flash = row ? row->GetComponent<UIAnimationComp>() : nullptr;
    // Must precede the start of the sequence, because the callback takes the guid out again.
    m_collectingGuids.push_back(guid);
    const std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, "inbox_collect");
    sequence->AddAnimationEvent(flash, COLLECT_ANIMATION, false, 0.0f, -1.0f);
    // The guid is captured by value, as the row may be refilled meanwhile, and the screen through
    // a Ref, as it may be gone; in that case nothing is claimed. The guid is released before the
    // claim so that a refused message can be pressed again.
    sequence->AddCallbackEvent([self = engine::Ref<InboxPopulator>(this), guid] {
        if (InboxPopulator* populator = self.Get()) {
            std::erase(populator->m_collectingGuids, guid);
            populator->IBDoClaim(guid);
        }
    });
    sequence->StartSequence();
}

void InboxPopulator::IBDoClaim(InboxEntry& messageNode) { IBDoClaim(messageNode.GetNodeMessageGuid()); }

void InboxPopulator::IBDoClaim(const std::string& guid)
{
    // Declared first so that it spans every change below and ends on whichever return is taken.
    SaveManager::SaveScope saveScope;
    InboxManager* inbox = FindSingleton<InboxManager>();
    if (!inbox)
        return;
    // Checked again although the press checked it: the message may have left the inbox during the
    // flash.
    if (inbox->GetMessageByGUID(guid).Guid().empty()) {
        engine::Console::Info("Inbox: message " + guid + " is no longer in the inbox; nothing is collected");
        return;
    }
    // The effect comes before the reward, so a refusal leaves the reward unclaimed and the message
    // unread.
    if (inbox->DoesMessageHaveEffect(guid) && !inbox->ApplyMessageEffect(guid)) {
        // A refused gift stays, and can be collected again.
        inbox->OnInvokeUpdateInboxUi();
        return;
    }
    if (inbox->DoesMessageHaveReward(guid)) {
        // Runs for every message with a reward, tournament or not, and before the request, so that
        // the prize data is set when the claim begins.
        TestForTournamentRewardAndPopulatePopup(guid);
        inbox->RequestClaimMessageReward(guid);
    } else if (!inbox->IsMessageSubscriptionRewardAndUnclaimable(guid)) {
        // Reached by messages without a reward; a subscription reward that cannot be claimed yet
        // is left as it is.
        inbox->SetMessageRead(guid, false);
    }
    // The screen's list follows the inbox's refresh event.
    inbox->OnInvokeUpdateInboxUi();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        // The counters show what the message paid.
        hud->UpdateUITexts();
        hud->UpdateNotifications();
    }
}

void InboxPopulator::TestForTournamentRewardAndPopulatePopup(const std::string& messageGuid)
{
    InboxManager* inbox = FindSingleton<InboxManager>();
    if (!inbox)
        return;
    const InboxItem item = inbox->GetMessageByGUID(messageGuid);
    // Makes the tier zero-based: tier 1 becomes 0, and a body without a tier becomes -1.
    const int tier = GetTierFromString(item.bodyString.value_or(std::string())) - 1;
    int rank = -1;
    if (const auto message = inbox->GetOrvaneMessageFromGUID(messageGuid); message && message->Data())
        if (const JsonValue* value = message->Data()->Find("Rank")) {
            // A value that does not parse throws before the assignment, so rank keeps its -1 and
            // the claim carries on.
            try {
                rank = SaveRecord::ParseInt(*value);
            } catch (const std::exception&) {
                engine::Console::Warning("Inbox: the rank of message " + messageGuid + " is no integer");
            }
        }
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const int partition = user ? user->GetPreviousPVPEventPartition() : -1;
    engine::Console::Info("T reward test: tier on message " + std::to_string(tier));
    engine::Console::Info("T reward test: rank on message " + std::to_string(rank));
    engine::Console::Info("T reward test: previous partition on message " + std::to_string(partition));
    inbox->SetClaimingTournamentReward(true, rank, tier, partition);
}

// "[ID_MULTIPLAYER_REWARD_MESSAGE_TIER_3]" loses its prefix to become "3]", then its bracket to
// become "3", and returns 3.
int InboxPopulator::GetTierFromString(const std::string& str)
{
    std::string rest = str;
    RemoveAll(rest, TIER_PREFIX);
    RemoveAll(rest, "]");
    int tier = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), tier);
    // The whole remainder has to be the number: "3a" stops early and is turned down, as is a value
    // too large for an int.
    if (rest.empty() || error != std::errc() || end != rest.data() + rest.size()) {
        // Not a tier message: no prize tier, so no tier bonus; the reward is still claimed.
        engine::Console::Info("Inbox: \"" + str + "\" names no reward tier");
        return 0;
    }
    return tier;
}
