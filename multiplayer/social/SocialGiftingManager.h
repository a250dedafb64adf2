#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"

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

    std::shared_ptr<SocialGiftingManagerSave> m_socialGiftingManagerSave;
};
