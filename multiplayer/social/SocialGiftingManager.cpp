#include "multiplayer/social/SocialGiftingManager.h"

#include <algorithm>

#include "storage/playerstate/PlayerStateServices.h"
#include "storage/records/SocialGiftingManagerSave.h"

void SocialGiftingManager::UpdateTime()
{
    if (!m_socialGiftingManagerSave)
        return;
    const std::int64_t now = PlayerStateServices::ServerTime();
    std::erase_if(m_socialGiftingManagerSave->FriendCoolDownList,
                  [now](const FriendTimerPair& entry) { return entry.TimeRemaining < now; });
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
    return entry->TimeRemaining - PlayerStateServices::ServerTime();
}

void SocialGiftingManager::BeginCooldownForFriend(const std::string& friendId)
{
    if (!m_socialGiftingManagerSave || GetCooldownTimeRemainingForFriend(friendId) != 0)
        return;
    m_socialGiftingManagerSave->FriendCoolDownList.push_back(
        {friendId, PlayerStateServices::ServerTime() + SocialGiftingManagerSave::COOLDOWN_TIME});
}
