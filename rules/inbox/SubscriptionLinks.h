#pragma once

#include <cstdint>
#include <string>

// What the subscription asks of the inbox. The inbox manager implements it and is found through
// the singleton registry by interface; without one no message is sent.
class ISubscriptionInbox
{
public:
    virtual ~ISubscriptionInbox() = default;
    /// How many live items carry that effect (by number).
    virtual int GetMessageTypeExistsCount(int effect) const = 0;
    /// Adds a local inbox item; `expiry` is absolute server seconds, 0 for never.
    virtual void DebugAddItem(int messageType, const std::string& titleString, const std::string& bodyString,
                              const std::string& bodyParam0, const std::string& bodyParam1,
                              const std::string& bodyParam2, const std::string& rewardGuid, int effect,
                              const std::string& effectParam0, const std::string& effectParam1, long long expiry,
                              const std::string& effectParam2, int itemType) = 0;
};

// What the inbox asks of the subscription, which is built above it. The subscription manager
// implements it and is found through the singleton registry by interface; without one nothing
// is told.
class IInboxSubscription
{
public:
    virtual ~IInboxSubscription() = default;
    /// A subscription reward message was claimed.
    virtual void OnRewardMessageClaimed() = 0;
};
