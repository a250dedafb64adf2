#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"

class ISocialGiftingLinks;
class SocialGiftingManagerSave;

/// Per-friend gift cooldowns, kept in the save record against the server clock. Changes are in
/// memory only: the record is written with the other save records. Without a record bound every
/// friend is free and nothing is kept. Main thread only.
class SocialGiftingManager : public engine::Behaviour
{
public:
    /// Drops every cooldown that ended before now; one ending exactly now stays.
    void UpdateTime();
    /// The first entry's end minus now (negative once ended but not yet dropped); 0 without one.
    /// Anything but 0 means the friend is in cooldown.
    std::int64_t GetCooldownTimeRemainingForFriend(const std::string& friendId) const;
    /// Starts a full cooldown unless the friend has an entry already.
    void BeginCooldownForFriend(const std::string& friendId);

    /// A gift on its way to the friend: it is not sent again until its answer has come.
    bool IsGiftPending(const std::string& friendId) const { return m_pending.contains(friendId); }
    void GiftSent(const std::string& friendId) { m_pending.insert(friendId); }
    /// The answer to a sent gift, whether or not the popup that sent it is still open. A delivered
    /// gift pays the friend points, starts the friend's cooldown and counts toward the challenge,
    /// once; a failed one only ends the wait.
    void OnGiftAnswered(const std::string& friendId, bool delivered, ISocialGiftingLinks& links);

    std::shared_ptr<SocialGiftingManagerSave> m_socialGiftingManagerSave;

    static constexpr std::string_view FP_SETTING = "fp_for_social_gifting";
    static constexpr int SEND_ENERGY_CHALLENGE = 21;

private:
    std::set<std::string> m_pending;
};
