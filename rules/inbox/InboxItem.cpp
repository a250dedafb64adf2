/*
 * Fills, reads and compares the fields of one inbox item. PopulateDefault overwrites all ten
 * texts, while FillNulls touches only those that are none, so a text added to one list belongs in
 * the other too. Neither changes the attached card instance or card view.
 */
#include "rules/inbox/InboxItem.h"

#include <array>
#include <tuple>

#include "gamedata/cards/Card.h"
#include "gamedata/cards/CardInstance.h"

namespace {

void FillNull(std::optional<std::string>& text)
{
    if (!text)
        text.emplace();
}

}  // namespace

void InboxItem::PopulateDefault()
{
    for (std::optional<std::string>* text : {&guid, &titleString, &bodyString, &bodyParam0, &bodyParam1, &bodyParam2,
                                             &rewardGuid, &adCampaignName, &effectParam1, &effectParam2})
        text->emplace();
    version = 0;
    messageType = 0;
    read = false;
    local = false;
    rewardPending = false;
    effect = InboxItemEffect::INBOX_ITEM_EFFECT_NONE;
    effectParam0 = 0;
    // Differs from the value a new item starts with, which is the CS message type.
    itemType = InboxItemType::INBOX_ITEM_TYPE_UNKNOWN;
    expiryDate = 0;
}

void InboxItem::FillNulls()
{
    for (std::optional<std::string>* text : {&guid, &titleString, &bodyString, &bodyParam0, &bodyParam1, &bodyParam2,
                                             &rewardGuid, &adCampaignName, &effectParam1, &effectParam2})
        FillNull(*text);
}

const std::string& InboxItem::Guid() const
{
    // Static, so the returned reference stays valid after the call.
    static const std::string s_empty;
    return guid ? *guid : s_empty;
}

bool operator==(const InboxItem& a, const InboxItem& b)
{
    const auto fields = [](const InboxItem& item) {
        return std::tie(item.guid, item.titleString, item.bodyString, item.bodyParam0, item.bodyParam1, item.bodyParam2,
                        item.rewardGuid, item.adCampaignName, item.version, item.messageType, item.read, item.local,
                        item.rewardPending, item.effect, item.effectParam0, item.effectParam1, item.effectParam2,
                        item.itemType, item.expiryDate, item.cardInstance);
    };
    // Card instance and card view compare by pointer, so equal card contents in two objects still
    // make the items differ.
    return fields(a) == fields(b) && a.cardPtr.Get() == b.cardPtr.Get();
}
