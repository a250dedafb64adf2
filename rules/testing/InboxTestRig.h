#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/IMessageMarkReadService.h"
#include "backend/Message.h"
#include "core/json/JsonValue.h"
#include "engine/Behaviour.h"
#include "rules/inbox/InboxLinks.h"
#include "rules/inbox/InboxManager.h"
#include "rules/inbox/InboxMessaging.h"

namespace menus::testing {

/// Marks messages read by recording their guids.
class RecordingMarkRead final : public Tarnby::Orvane::Services::IMessageMarkReadService
{
public:
    std::shared_ptr<Tarnby::Orvane::AsyncOrvaneOperation<bool>> MarkMessageRead(
        Tarnby::Orvane::Services::Message& message, Tarnby::Orvane::Services::MessageMarkedReadCallback) override
    {
        m_marked.push_back(message.GUID());
        return nullptr;
    }

    std::vector<std::string> m_marked;
};

/// The messaging service as the inbox sees it: a list the test fills and refreshes that wait
/// until the test completes them (or complete at once while m_answerAtOnce is set).
class FakeInboxMessaging final : public IInboxMessaging
{
public:
    bool RefreshMessages(std::function<void(bool)> completed, const std::string& platform) override
    {
        m_platforms.push_back(platform);
        if (m_answerAtOnce) {
            completed(true);
            return true;
        }
        m_pending = std::move(completed);
        return true;
    }
    const MessageList& Messages() const override { return m_messages; }

    /// Completes the pending refresh; false when none is pending.
    bool Complete(bool success)
    {
        if (!m_pending)
            return false;
        auto completed = std::move(m_pending);
        m_pending = nullptr;
        completed(success);
        return true;
    }

    /// A message read as the backend's current form gives it; `id` -1 addresses every player.
    std::shared_ptr<Tarnby::Orvane::Services::Message> Add(const std::string& guid, int type, JsonDictionary data,
                                                           std::int64_t expires = 0, int id = -1);

    MessageList m_messages;
    std::vector<std::string> m_platforms;
    std::function<void(bool)> m_pending;
    bool m_answerAtOnce = false;
    std::shared_ptr<RecordingMarkRead> m_markRead = std::make_shared<RecordingMarkRead>();
};

/// An inbox whose effects are recorded instead of applied.
class RecordingInbox : public InboxManager
{
public:
    bool ApplyEffect(InboxItemEffect effect, std::int32_t param0, const std::string& param1, const std::string&) override
    {
        m_applied.push_back(std::to_string(static_cast<int>(effect)) + ":" + std::to_string(param0) + ":" + param1);
        return true;
    }

    std::vector<std::string> m_applied;
};

/// Banner, friend store, event reward, match-up and PvP record managers that record each call.
class RecordingInboxLinks : public engine::Behaviour,
                            public IInboxBanners,
                            public IInboxFriendStore,
                            public IInboxEventRewards,
                            public IInboxMatchUps,
                            public IInboxPvpRecords
{
public:
    void SaleBannerReceived(std::int64_t expiry) override { m_calls.push_back("SaleBanner " + std::to_string(expiry)); }
    void SetNewBanner(const Tarnby::Orvane::Services::Message& message) override
    {
        m_calls.push_back("NewBanner " + message.GUID());
    }
    void AdCampaignBannerReceived(const Tarnby::Orvane::Services::Message& message) override
    {
        m_calls.push_back("AdCampaignBanner " + message.GUID());
    }
    void NewSaleStart(const std::string& guid, std::int32_t expiry, std::int32_t saleId) override
    {
        m_calls.push_back("FriendSale " + guid + " " + std::to_string(expiry) + " " + std::to_string(saleId));
    }
    void ParseRewardsFromOrvaneMessage(const JsonList& tiers) override
    {
        m_calls.push_back("RewardTiers " + std::to_string(tiers.size()));
    }
    void ClearMatchups() override { m_calls.push_back("ClearMatchups"); }
    void AddRecord(const Tarnby::Orvane::Services::Message& message) override
    {
        m_calls.push_back("PvpRecord " + message.GUID());
    }

    std::vector<std::string> m_calls;
};

}  // namespace menus::testing
