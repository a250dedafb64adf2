/*
 * Checks the inbox item's filling and comparison, and the reading of effects from text. The item
 * tests change one field at a time on a plain value, with no manager or service behind it. The
 * effect test runs a table of texts and then a round trip from value to name and back.
 */
#include "rules/inbox/InboxItem.h"

#include <gtest/gtest.h>

namespace {

TEST(InboxItemTest, PopulateDefaultAndFillNullsGiveEmptyTexts)
{
    InboxItem item;
    item.titleString = "kept";
    item.effectParam0 = 9;
    item.FillNulls();
    EXPECT_EQ(item.guid, "");
    EXPECT_EQ(item.effectParam2, "");
    EXPECT_EQ(item.titleString, "kept");
    EXPECT_EQ(item.effectParam0, 9);

    // Now every kind of field differs from its default, so the reset has something to undo.
    item.read = true;
    item.PopulateDefault();
    EXPECT_EQ(item.titleString, "");
    EXPECT_EQ(item.effectParam0, 0);
    EXPECT_FALSE(item.read);
    EXPECT_EQ(item.itemType, InboxItemType::INBOX_ITEM_TYPE_UNKNOWN);
}

TEST(InboxItemTest, EqualityComparesEveryFieldAndTellsNoneFromEmpty)
{
    InboxItem a;
    a.guid = "g";
    InboxItem b = a;
    EXPECT_EQ(a, b);
    b.titleString = "";
    EXPECT_NE(a, b) << "an empty title is not a missing one";
    // Starts again from equal items, so that only the expiry can cause the difference.
    b = a;
    b.expiryDate = 1;
    EXPECT_NE(a, b);
}

struct EffectText
{
    const char* m_text;
    // None means that the text must be refused.
    std::optional<InboxItemEffect> m_effect;
};

TEST(InboxItemEffectTest, ReadsFromAMemberNameOrANumber)
{
    const EffectText cases[] = {
        {"INBOX_ITEM_EFFECT_ENERGY", InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY},
        {"4", InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY},
        {"INBOX_ITEM_EFFECT_NOT_SET", InboxItemEffect::INBOX_ITEM_EFFECT_NOT_SET},
        {"-1", InboxItemEffect::INBOX_ITEM_EFFECT_NOT_SET},
        {"INBOX_ITEM_EFFECT_CODE_SHARE_ENABLE", InboxItemEffect::INBOX_ITEM_EFFECT_CODE_SHARE_ENABLE},
        {"INBOX_ITEM_EFFECT_COUNT", InboxItemEffect::INBOX_ITEM_EFFECT_COUNT},
        {"45", static_cast<InboxItemEffect>(45)},
        {"inbox_item_effect_energy", std::nullopt},
        {"ENERGY", std::nullopt},
        {"", std::nullopt},
        {"4.5", std::nullopt},
    };
    for (const EffectText& c : cases)
        EXPECT_EQ(ParseInboxItemEffect(c.m_text), c.m_effect) << c.m_text;
    // Includes -1, the not-set effect, which the text form must carry too.
    for (int value = -1; value <= 31; ++value) {
        const auto effect = static_cast<InboxItemEffect>(value);
        EXPECT_EQ(ParseInboxItemEffect(InboxItemEffectName(effect)), effect) << value;
    }
    // A value without a name is written as its digits, which the table above reads back.
    EXPECT_EQ(InboxItemEffectName(static_cast<InboxItemEffect>(45)), "45");
}

}  // namespace
