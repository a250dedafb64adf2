#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "rules/inbox/InboxTypes.h"

class Card;
class CardInstance;

/// One inbox message, from the backend or made by the game. A value: copies share nothing but
/// the card instance and card view a screen attached for showing it, which are never stored.
/// Texts are none where the message gave none; the save record writes some of them as empty.
struct InboxItem
{
    std::optional<std::string> guid;
    std::optional<std::string> titleString;
    std::optional<std::string> bodyString;
    std::optional<std::string> bodyParam0;
    std::optional<std::string> bodyParam1;
    std::optional<std::string> bodyParam2;
    std::optional<std::string> rewardGuid;
    std::optional<std::string> adCampaignName;
    std::int32_t version = 0;
    std::int32_t messageType = 0;
    bool read = false;
    bool local = false;
    bool rewardPending = false;
    InboxItemEffect effect = InboxItemEffect::INBOX_ITEM_EFFECT_NONE;
    std::int32_t effectParam0 = 0;
    std::optional<std::string> effectParam1;
    std::optional<std::string> effectParam2;
    InboxItemType itemType = InboxItemType::INBOX_ITEM_TYPE_CS_MESSAGE;
    /// Server seconds; 0 never expires.
    std::int64_t expiryDate = 0;
    std::shared_ptr<CardInstance> cardInstance;
    engine::Ref<Card> cardPtr;

    /// Every text empty, numbers 0, flags false, item type unknown.
    void PopulateDefault();
    /// Every text that is none becomes empty.
    void FillNulls();

    /// The guid, or the empty text for none.
    const std::string& Guid() const;

    friend bool operator==(const InboxItem& a, const InboxItem& b);
};
