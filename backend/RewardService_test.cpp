/*
 * Tests reward conversion directly and the reward service against a fake backend. The service
 * tests log in a guest, prepare a reply for one URL, start a call and pump the rig until the
 * operation completes. They then compare what the callback received with the data kept in the
 * operation, and where the body matters they inspect the last message the backend got. Callbacks
 * write to locals by reference, so each test waits for completion before it reads them or leaves
 * their scope.
 */
#include "backend/RewardService.h"

#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "backend/testing/AuthTestRig.h"
#include "core/json/Json.h"

namespace Tarnby::Orvane::Services {
namespace {

using Testing::AuthTestRig;
using Testing::FakeBackendReply;

JsonDictionary Parse(std::string_view text) { return JSON::Deserialise(text).AsDictionary(); }
// Comparing serialised text also checks the order of keys, which looking up single values would
// miss.
std::string Text(const JsonDictionary& tree) { return JSON::Serialise(JsonValue(tree), false, false); }

TEST(RewardTest, ReadingSkipsNonObjectItemsAndMissingKeys)
{
    // The number 12 is no object and is dropped, the missing amount becomes 0, and 10.0 is
    // accepted as the whole number 10.
    const JsonDictionary tree = Parse(
        R"({"items":[{"type":4,"data":"gold"},12],"lb_min_rank":1,"lb_max_rank":10.0,"guid":"g-1"})");
    const auto reward = Reward::CreateFromDataTree(&tree);
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->Items().size(), 1u);
    EXPECT_EQ(reward->Items()[0].Type, 4);
    EXPECT_EQ(reward->Items()[0].Quantity, 0);
    EXPECT_EQ(reward->Items()[0].Data, "gold");
    EXPECT_EQ(reward->MinRank(), 1);
    EXPECT_EQ(reward->MaxRank(), 10);
    EXPECT_EQ(reward->Partition(), std::nullopt);
    EXPECT_EQ(reward->GUID(), "g-1");

    EXPECT_EQ(Reward::CreateFromDataTree(nullptr), nullptr);
    // An empty tree still gives a reward, with no items and nothing set; only a null tree gives
    // none.
    const JsonDictionary empty;
    const auto blank = Reward::CreateFromDataTree(&empty);
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->Items().empty());
    EXPECT_EQ(blank->GUID(), std::nullopt);
}

TEST(RewardTest, WritingGivesTheSetRanksThenItemsAndNoGuid)
{
    // The maximum rank comes before the minimum here, so the expected text shows that the writer
    // sets its own order instead of copying the input's.
    const JsonDictionary tree =
        Parse(R"({"lb_max_rank":10,"items":[{"type":4,"amount":25,"data":"gold"},{"type":2,"amount":1}],)"
              R"("lb_min_rank":1,"guid":"g-1"})");
    const auto reward = Reward::CreateFromDataTree(&tree);
    const JsonDictionary written = reward->ToDataTree();
    EXPECT_EQ(Text(written), R"({"lb_min_rank":1,"lb_max_rank":10,"items":[{"type":4,"amount":25,"data":"gold"},)"
                             R"({"type":2,"amount":1,"data":null}]})");

    // Round trip: the same record back, without its guid.
    const auto back = Reward::CreateFromDataTree(&written);
    // The second item was written with "data":null, which has to come back as unset and not as a
    // text.
    ASSERT_EQ(back->Items().size(), 2u);
    EXPECT_EQ(back->Items()[0].Quantity, 25);
    EXPECT_EQ(back->Items()[1].Data, std::nullopt);
    EXPECT_EQ(back->MinRank(), 1);
    EXPECT_EQ(back->MaxRank(), 10);
    EXPECT_EQ(back->GUID(), std::nullopt);
    EXPECT_EQ(Text(back->ToDataTree()), Text(written));

    // "items" is written even when empty, while unset ranks and partition leave no key.
    EXPECT_EQ(Text(Reward().ToDataTree()), R"({"items":[]})");
}

class RewardServiceTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use m_service
    // without checking it again. The login comes first because the calls are expected to carry a
    // session.
    void SetUp() override
    {
        ASSERT_TRUE(m_rig.Connected());
        ASSERT_TRUE(m_rig.LoginAsNewGuest());
        m_service = m_rig.Rig().Manager().GetService<RewardService>();
        ASSERT_NE(m_service, nullptr);
    }

    AuthTestRig m_rig;
    RewardService* m_service = nullptr;
};

TEST_F(RewardServiceTest, AClaimSendsTheGuidAndReadsTheReplyAsTheReward)
{
    m_rig.Backend().Respond(RewardService::AwardURL,
                            FakeBackendReply::Raw(R"({"items":[{"type":7,"amount":3}],"guid":"g-9"})"), {true, true});
    // Starts with an Unknown error, so the check for success below fails if the callback never
    // stores a status.
    std::optional<RequestStatus> status{RequestStatus("unset", -1)};
    std::shared_ptr<Reward> claimed;
    auto op = m_service->ClaimReward("g-9", [&](const auto& s, const auto& r) {
        status = s;
        claimed = r;
    });
    ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));

    EXPECT_TRUE(op->IsSuccessful());
    ASSERT_NE(claimed, nullptr);
    // Compares pointers: the callback and the operation share one reward object, not two equal
    // copies.
    EXPECT_EQ(claimed, op->Data().Reward);
    EXPECT_EQ(claimed->Items().at(0).Quantity, 3);
    EXPECT_EQ(claimed->GUID(), "g-9");
    // Success may be reported by no status at all or by one with error None, so both are accepted.
    EXPECT_TRUE(!status || status->OrvaneError() == Error::None);
    const JsonDictionary message = m_rig.LastMessage(RewardService::AwardURL);
    EXPECT_EQ(message.At("guid").AsString(), "g-9");
    // The test never sets a session itself; the id comes from the logged-in guest whom the service
    // attached to the request.
    EXPECT_TRUE(message.ContainsKey("session_id"));
}

TEST_F(RewardServiceTest, ARejectedClaimPassesItsStatusAndNoReward)
{
    m_rig.Backend().Respond(RewardService::AwardURL, FakeBackendReply::Error(30011, "Already claimed"), {true, true});
    std::optional<RequestStatus> status;
    // Starts non-null, so the null check proves that the callback ran and passed no reward.
    std::shared_ptr<Reward> claimed = std::make_shared<Reward>();
    auto op = m_service->ClaimReward("g-9", [&](const auto& s, const auto& r) {
        status = s;
        claimed = r;
    });
    ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));
    EXPECT_EQ(claimed, nullptr);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->OrvaneError(), Error::RewardAlreadyClaimed);
    EXPECT_EQ(op->Data().Reward, nullptr);
    // The status has to reach the operation too, for callers who keep the handle and give no
    // callback.
    ASSERT_TRUE(op->Data().RequestStatus.has_value());
    EXPECT_EQ(op->Data().RequestStatus->OrvaneError(), Error::RewardAlreadyClaimed);
}

TEST_F(RewardServiceTest, ACreateSendsTheRewardBodyAndGivesTheGuid)
{
    // The three replies cover the three guid results: a text, none when a successful reply lacks
    // the key, and the empty text when the backend returns an error.
    const struct
    {
        FakeBackendReply m_reply;
        bool m_success;
        std::optional<std::string> m_guid;
    } cases[] = {
        {FakeBackendReply::Raw(R"({"guid":"new-1"})"), true, "new-1"},
        {FakeBackendReply::Raw(R"({"id":5})"), true, std::nullopt},
        {FakeBackendReply::Error(30010, "Not valid"), false, std::string()},
    };
    for (const auto& c : cases)
    {
        // The same URL gets a new reply in each round, before the call that is to receive it.
        m_rig.Backend().Respond(RewardService::CreateURL, c.m_reply, {true, true});
        std::optional<bool> success;
        // Neither start value matches an expected result, so a callback that was not called fails
        // the comparisons.
        std::optional<std::string> guid = "unset";
        auto op = m_service->CreateReward(42, 5, 3, JsonValue(Parse(R"({"pack":"gold"})")),
                                          [&](bool s, const std::optional<std::string>& g) {
                                              success = s;
                                              guid = g;
                                          });
        ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));
        EXPECT_EQ(success, c.m_success);
        EXPECT_EQ(guid, c.m_guid);
        // The operation's data is the guid itself, so it must equal what the callback was given,
        // also in the failed case.
        EXPECT_EQ(op->Data(), c.m_guid);
    }
    // This is the message of the last round. Each round sends the same arguments, and the body
    // does not depend on the reply, so one check is enough.
    const JsonDictionary message = m_rig.LastMessage(RewardService::CreateURL);
    EXPECT_EQ(JSON::Serialise(message.At("reward"), false, false),
              R"({"user":42,"amount":5,"item":3,"data":{"pack":"gold"}})");
    EXPECT_TRUE(message.ContainsKey("session_id"));
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
