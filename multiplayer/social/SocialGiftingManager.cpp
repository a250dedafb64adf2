/*
 * Follows a gift from sending to the end of the friend's cooldown. GiftSent marks the friend as
 * pending, OnGiftAnswered clears the mark and, on delivery, pays and appends an end time to the
 * save record, and UpdateTime later removes that entry. The pending marks live in memory only,
 * while the cooldowns are in the record.
 */
#include "multiplayer/social/SocialGiftingManager.h"

#include <algorithm>
#include <optional>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "multiplayer/social/SocialGiftingLinks.h"
#include "platform/device/InvariantText.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "multiplayer/social/SocialGiftingManagerSave.h"

void SocialGiftingManager::UpdateTime()
{
    if (!m_socialGiftingManagerSave)
        return;
    const std::int64_t now = PlayerStateServices::ServerTime();
    // The record is marked as changed only when an entry really went, so a call that drops nothing
    // causes no report.
    if (std::erase_if(m_socialGiftingManagerSave->FriendCoolDownList,
                      [now](const FriendTimerPair& entry) { return entry.TimeRemaining < now; }) > 0)
        m_socialGiftingManagerSave->MarkChanged();
}

std::int64_t SocialGiftingManager::GetCooldownTimeRemainingForFriend(const std::string& friendId) const
{
    if (!m_socialGiftingManagerSave)
        return 0;
    const auto& list = m_socialGiftingManagerSave->FriendCoolDownList;
    const auto entry =
        std::find_if(list.begin(), list.end(), [&](const FriendTimerPair& pair) { return pair.FriendId == friendId; });
    if (entry == list.end())
        return 0;
    // An entry ending exactly now also gives 0, so that friend already counts as free although
    // UpdateTime still keeps the entry.
    return entry->TimeRemaining - PlayerStateServices::ServerTime();
}

void SocialGiftingManager::BeginCooldownForFriend(const std::string& friendId)
{
    // A negative remainder blocks too: an entry that ended 5 seconds ago gives -5, and no new one
    // starts until UpdateTime has dropped it.
    if (!m_socialGiftingManagerSave || GetCooldownTimeRemainingForFriend(friendId) != 0)
        return;
    m_socialGiftingManagerSave->FriendCoolDownList.push_back(
        {friendId, PlayerStateServices::ServerTime() + SocialGiftingManagerSave::COOLDOWN_TIME});
    m_socialGiftingManagerSave->MarkChanged();
}

void SocialGiftingManager::OnGiftAnswered(const std::string& friendId, bool delivered, ISocialGiftingLinks& links)
{
    // An answer for a gift not waiting (a repeat) pays nothing.
    if (m_pending.erase(friendId) == 0 || !delivered)
        return;
    // The friend points and the cooldown are kept together at once: a gift answered but not saved
    // would pay again when resent after a restart.
    SaveManager::SaveScope saveScope;
    const std::optional<std::string> setting = links.GameSetting(FP_SETTING);
    const std::optional<std::int32_t> fp = setting ? InvariantText::ParseInt32(*setting) : std::nullopt;
    // A missing or unreadable amount costs only the points; the cooldown and the challenge below
    // still follow, because the gift did arrive.
    if (!fp)
        engine::Console::Error("SocialGiftingManager: \"fp_for_social_gifting\" is not an integer; no friend points");
    else
        links.AddFriendPoints(*fp);
    BeginCooldownForFriend(friendId);
    links.LogChallenge(SEND_ENERGY_CHALLENGE, 1, 1, false);
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}
