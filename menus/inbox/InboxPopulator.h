#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class StringVar;
class UIAnimationComp;

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

/// The widgets of one inbox row that collecting uses.
struct InboxEntryNode
{
    engine::Ref<engine::SceneObject> m_fatherNode;
    engine::Ref<engine::ui::Button> m_collectBtn;
};

/// One row of the inbox list: the message it shows.
class InboxEntry : public engine::Behaviour
{
public:
    InboxEntryNode& GetInboxEntry() { return m_inboxEntryNode; }
    int GetNodeIndex() const { return m_nodeIndex; }
    void SetNodeMessageGuid(std::string guid) { m_messageGuid = std::move(guid); }
    const std::string& GetNodeMessageGuid() const { return m_messageGuid; }
    void SetNodeExpiryDate(std::int32_t expiry) { m_expiryDate = expiry; }
    std::int32_t GetNodeExpiryTime() const { return m_expiryDate; }

    InboxEntryNode m_inboxEntryNode;
    int m_nodeIndex = 0;
    std::string m_messageGuid;
    std::int32_t m_expiryDate = 0;
};

/// The inbox screen's controller; here, the rules for collecting a row's message. Main thread.
class InboxPopulator : public engine::Behaviour
{
public:
    static constexpr const char* COLLECT_ANIMATION = "inbox_whiteflash";
    static constexpr const char* TIER_PREFIX = "[ID_MULTIPLAYER_REWARD_MESSAGE_TIER_";
    static constexpr const char* NEW_USER_SALE_DESTINATION = "OfficeMenu";

    void SetErrorKey(std::shared_ptr<StringVar> errorKey) { m_errorKey = std::move(errorKey); }

    /// The row's collect button: energy while full is refused with "ENERGY_FULL", a code or
    /// campaign message does nothing, the new-user sale opens; anything else flashes the row and
    /// then collects it.
    void IBHandleMessageClaim(InboxEntry& messageNode);
    /// Applies the message's effect, then claims its reward or removes it, then refreshes.
    void IBDoClaim(InboxEntry& messageNode);
    /// Readies the tournament prize bookkeeping for the message's reward claim.
    void TestForTournamentRewardAndPopulatePopup(const std::string& messageGuid);
    /// The number after the tier prefix of a reward message body; 0, logged, when there is none.
    static int GetTierFromString(const std::string& str);

private:
    void ShowError(const std::string& key);

    std::shared_ptr<StringVar> m_errorKey;
};
