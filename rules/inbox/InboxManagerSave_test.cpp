/*
 * Pins down the exact JSON text the inbox record writes, what comes back from it, and how damaged
 * input is handled. Records are filled directly through their public lists, saved, and read into a
 * second record or compared as text. The damaged cases check two levels of failure: a bad item or
 * member is logged while the rest survives, and a bad outer text throws and leaves the record
 * unchanged.
 */
#include "rules/inbox/InboxManagerSave.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "store/SaveRecord.h"

namespace {

// Each field that is saved gets a value other than its default, so a field forgotten by the writer
// or the reader shows up when items are compared. The body has quotes and a two-byte UTF-8
// character to test escaping through the nested encodings, and the expiry is above 2,147,483,647,
// so it would not survive a signed 32-bit read.
InboxItem FullItem(const std::string& guid)
{
    InboxItem item;
    item.guid = guid;
    item.titleString = "[ID_INSTALL_GIFT_TITLE]";
    item.bodyString = "Body \"quoted\" \xC3\xA9";
    item.bodyParam0 = "a";
    item.bodyParam1 = "b";
    item.bodyParam2 = "c";
    item.rewardGuid = "reward-1";
    item.adCampaignName = "Summer";
    item.version = 1;
    item.messageType = 1;
    item.read = true;
    item.local = true;
    item.rewardPending = true;
    item.effect = InboxItemEffect::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS;
    item.effectParam0 = 250;
    item.effectParam1 = "8,9";
    item.effectParam2 = R"({"k":1})";
    item.itemType = InboxItemType::INBOX_ITEM_TYPE_LOCAL;
    item.expiryDate = 4'102'444'800;
    return item;
}

// An empty item list is the text "[]" in quotes, while the two guid lists are real empty arrays.
TEST(InboxManagerSaveTest, AnEmptyRecordSavesEmptyListsAndAnEmptyPayloadGuid)
{
    InboxManagerSave record;
    EXPECT_EQ(record.Save(),
              R"({"inbox_items":"[]","claimed_guids":[],"ad_campaign_guids":[],"last_uploaded_payload":""})");
}

TEST(InboxManagerSaveTest, AnItemIsWrittenWithItsKeysInOrderAndNullParametersAsNull)
{
    InboxItem item;
    item.guid = "g1";
    item.effect = InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY;
    item.effectParam0 = 5;
    item.expiryDate = 3'000'000'000;
    EXPECT_EQ(InboxManagerSave::saveInboxItems(item),
              R"({"guid":"g1","title":"","body":"","body_param_0":"","body_param_1":"","body_param_2":"",)"
              R"("reward_guid":"","ad_campaign_name":"","version":0,"type":0,"read":false,"local":false,)"
              R"("rewardPending":false,"effect":4,"param_0":5,"param_1":null,"param_2":null,"item_type":0,)"
              R"("expiry_date":3000000000})");

    // The item texts are encoded a second time inside the outer text.
    InboxManagerSave record;
    // A quote inside an item is escaped once as part of the array text and again as part of the
    // outer text, so it appears as \\\" there, while the quote that opens the item text has just
    // one level, \".
    record.InboxItems = {item};
    EXPECT_NE(record.Save().find(R"("inbox_items":"[\"{\\\"guid\\\":\\\"g1\\\",)"), std::string::npos) << record.Save();
}

// One full and one sparse item go through a round trip. The sparse one does not come back
// identical, because its unset texts are saved as "" or null and both read as empty strings, which
// is why the expected item gets FillNulls first.
TEST(InboxManagerSaveTest, SaveThenReadGivesBackEveryStoredField)
{
    InboxManagerSave record;
    InboxItem sparse;
    sparse.guid = "g2";
    sparse.effect = InboxItemEffect::INBOX_ITEM_EFFECT_NOT_SET;
    record.InboxItems = {FullItem("g1"), sparse};
    record.RedeemedAppMessageGuids = {"r1", "r2"};
    record.AdCampaignMessageGuids = {"a1"};
    record.LastUpdatePayloadGuid = "p1";

    InboxManagerSave read;
    read.Read(record.Save());
    ASSERT_EQ(read.InboxItems.size(), 2u);
    EXPECT_EQ(read.InboxItems[0], FullItem("g1"));
    InboxItem sparseRead = sparse;
    sparseRead.FillNulls();  // null texts are stored as empty ones
    EXPECT_EQ(read.InboxItems[1], sparseRead);
    EXPECT_EQ(read.RedeemedAppMessageGuids, (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(read.AdCampaignMessageGuids, std::vector<std::string>{"a1"});
    EXPECT_EQ(read.LastUpdatePayloadGuid, "p1");
    EXPECT_TRUE(read.CheckIfReedemedExist("r2"));
    // "a1" is a campaign guid, so this fails if the lookup mixes the two guid lists or the reader
    // swaps them.
    EXPECT_FALSE(read.CheckIfReedemedExist("a1"));
}

// Shows the difference between the two ways to lack a parameter: "param_1" is present as null and
// reads as "", while "param_2" is missing and stays unset.
TEST(InboxManagerSaveTest, AnItemWithoutVersionReadsAsVersionZero)
{
    const InboxItem item = InboxManagerSave::ReadInboxItem(R"({"guid":"g","type":1,"param_1":null})", false);
    EXPECT_EQ(item.version, 0);
    EXPECT_EQ(item.messageType, 1);
    EXPECT_EQ(item.effectParam1, "");
    EXPECT_EQ(item.effectParam2, std::nullopt);
    EXPECT_EQ(item.titleString, std::nullopt);
}

// "Claimed" has a doubled and a trailing comma, and both empty pieces must vanish to leave c1 and
// c2. The object under "param_1" must survive as its JSON text.
TEST(InboxManagerSaveTest, TheEarlierFormReadsItsNestedItemsAndCommaLists)
{
    InboxManagerSave record;
    record.ReadOld(
        R"({"Messages":{"x":{"guid":"o1","body_param_1":"<COL=175,175,255,255>500</COL> gold","param_1":{"slot":2},)"
        R"("effect":28,"type":1,"read":true},"y":{"guid":"o2","version":1}},)"
        R"("Claimed":"c1,,c2,","ad_campaign_guids":"a1","update_payload_guid":"p9"})");
    ASSERT_EQ(record.InboxItems.size(), 2u);
    EXPECT_EQ(record.InboxItems[0].guid, "o1");
    EXPECT_EQ(record.InboxItems[0].bodyParam1, "500 gold");
    EXPECT_EQ(record.InboxItems[0].effectParam1, R"({"slot":2})");
    EXPECT_EQ(record.InboxItems[0].effect, InboxItemEffect::INBOX_ITEM_EFFECT_CHALLENGE_REWARD);
    EXPECT_TRUE(record.InboxItems[0].read);
    EXPECT_EQ(record.InboxItems[1].guid, "o2");
    EXPECT_EQ(record.InboxItems[1].version, 1);
    EXPECT_EQ(record.RedeemedAppMessageGuids, (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(record.AdCampaignMessageGuids, std::vector<std::string>{"a1"});
    EXPECT_EQ(record.LastUpdatePayloadGuid, "p9");

    // The current form keeps colour tags and an object parameter is only the earlier form's.
    const InboxItem current = InboxManagerSave::ReadInboxItem(R"({"guid":"g","body_param_1":"<COL=175,175,255,255>5</COL>"})", false);
    EXPECT_EQ(current.bodyParam1, "<COL=175,175,255,255>5</COL>");
}

TEST(InboxManagerSaveTest, AnUnreadableItemIsLoggedAndLeftOutAndTheOthersAreKept)
{
    engine::testing::ConsoleCapture console;
    InboxManagerSave good;
    good.InboxItems = {FullItem("g1")};
    std::string text = good.Save();
    // Items without a guid, with a null entry, and one that is no object join the good one.
    const std::string items = R"("inbox_items":"[\"{\\\"title\\\":\\\"no guid\\\"}\",null,\"7\",)";
    // The opening of the saved array is swapped for the same opening plus three bad entries, so
    // the good item moves from index 0 to index 3. The bad ones are 0 (no guid), 1 (null) and 2
    // (the text 7, not an object).
    text.replace(text.find(R"("inbox_items":"[)"), std::string(R"("inbox_items":"[)").size(), items);
    InboxManagerSave record;
    record.Read(text);
    ASSERT_EQ(record.InboxItems.size(), 1u);
    EXPECT_EQ(record.InboxItems[0], FullItem("g1"));
    EXPECT_TRUE(console.Contains("element 0 of \"inbox_items\" cannot be read"));
    EXPECT_TRUE(console.Contains("element 2 of \"inbox_items\" cannot be read"));

    // A member that does not read keeps the all-zero value; the item stays.
    const InboxItem item = InboxManagerSave::ReadInboxItem(R"({"guid":"g","version":"x","param_0":7})", false);
    EXPECT_EQ(item.version, 0);
    EXPECT_EQ(item.effectParam0, 7);
}

// The saved text serves as a snapshot of all four fields. The three texts fail at different
// depths: not JSON, last key missing, and an "inbox_items" text that parses but holds an object,
// which is found out after the temporary record exists.
TEST(InboxManagerSaveTest, AFailedReadLeavesTheRecordAsItWas)
{
    InboxManagerSave record;
    record.InboxItems = {FullItem("g1")};
    record.RedeemedAppMessageGuids = {"r1"};
    record.LastUpdatePayloadGuid = "p1";
    const std::string before = record.Save();
    for (const char* text : {"not json", R"({"inbox_items":"[]","claimed_guids":[],"ad_campaign_guids":[]})",
                             R"({"inbox_items":"{}","claimed_guids":[],"ad_campaign_guids":[],"last_uploaded_payload":""})"}) {
        EXPECT_THROW(record.Read(text), SaveRecordValueError) << text;
        EXPECT_EQ(record.Save(), before) << text;
    }
    EXPECT_THROW(record.ReadOld(R"({"Messages":{},"Claimed":""})"), SaveRecordValueError);
    EXPECT_EQ(record.Save(), before);
}

// Compares with a fresh record by saved text, so a stored field that Reset leaves filled makes the
// two differ.
TEST(InboxManagerSaveTest, ResetEmptiesEverything)
{
    InboxManagerSave record;
    record.InboxItems = {FullItem("g1")};
    record.RedeemedAppMessageGuids = {"r1"};
    record.AdCampaignMessageGuids = {"a1"};
    record.LastUpdatePayloadGuid = "p1";
    record.Reset();
    InboxManagerSave empty;
    EXPECT_EQ(record.Save(), empty.Save());
}

// The expected text is exact down to spacing: unset texts print as nothing, booleans as False, and
// a missing card instance as "null " with a trailing space, unlike the card pointer's "null".
TEST(InboxManagerSaveTest, PrintStateListsEachItemsFieldsAndTheGuidLists)
{
    InboxManagerSave record;
    InboxItem item;
    item.guid = "g1";
    item.titleString = "T";
    item.effect = InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY;
    item.effectParam0 = 5;
    item.itemType = InboxItemType::INBOX_ITEM_TYPE_LOCAL;
    record.InboxItems = {item};
    record.RedeemedAppMessageGuids = {"r1"};
    record.LastUpdatePayloadGuid = "p1";
    EXPECT_EQ(record.PrintState(),
              "\nx,x,x,x,x,x,x,x,x,x,InboxManagerSave,x,x,x,x,x,x,x,x,x,x\n\n"
              "InboxItems\n,000\n,,guid,g1\n,,titleString,T\n,,bodyString,\n,,bodyParam0,\n,,bodyParam1,\n,,bodyParam2,"
              "\n,,rewardGuid,\n,,adCampaignName,\n,,version,0\n,,messageType,0\n,,read,False\n,,local,False"
              "\n,,rewardPending,False\n,,effect,INBOX_ITEM_EFFECT_ENERGY\n,,itemType,INBOX_ITEM_TYPE_LOCAL"
              "\n,,effectParam0,5\n,,effectParam1,\n,,effectParam2,\n,,expiryDate,0\n,,cardInstance,null \n,,cardPtr,null\n"
              "RedeemedAppMessageGuids,000= r1,\n\nAdCampaignMessageGuids,\n\n\nLastUpdatePayloadGuid,p1");
}

}  // namespace
