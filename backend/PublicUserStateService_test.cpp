#include "backend/PublicUserStateService.h"

#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "backend/UserService.h"
#include "backend/testing/UserStateTestRig.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Services {
namespace {

using Testing::FakeBackendReply;
using Testing::UserStateTestRig;
using StateList = PublicUserStateService::StateList;

constexpr std::int64_t USER = 7;

struct Fetched
{
    bool m_success = false;
    std::optional<StateList> m_states;
    bool m_operationWasComplete = true;
};

class PublicUserStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_rig.SignIn(USER, "session-7"), nullptr);
        m_service = m_rig.Rig().Manager().GetService<PublicUserStateService>();
        ASSERT_NE(m_service, nullptr);
    }

    /// Fetches and waits; records the callback and whether the operation was complete by then.
    std::shared_ptr<PublicUserStateService::StatesOperation> Fetch(const std::vector<std::int64_t>& ids)
    {
        // Weak: the request keeps the callback, and the operation keeps the request.
        auto holder = std::make_shared<std::weak_ptr<PublicUserStateService::StatesOperation>>();
        auto op = m_service->FetchStates(ids, [this, holder](bool success, const std::optional<StateList>& states) {
            const auto operation = holder->lock();
            m_fetched.push_back({success, states, operation && operation->IsComplete()});
        });
        *holder = op;
        EXPECT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));
        return op;
    }

    engine::testing::ConsoleCapture m_console;
    UserStateTestRig m_rig;
    PublicUserStateService* m_service = nullptr;
    std::vector<Fetched> m_fetched;
};

TEST_F(PublicUserStateTest, FetchGivesTheListedStatesAndCachesOnlyThose)
{
    m_rig.Endpoints().SetPublicState(9, "deck-9");

    auto op = Fetch({7, 9});

    ASSERT_EQ(m_fetched.size(), 1u);
    EXPECT_TRUE(m_fetched[0].m_success);
    EXPECT_FALSE(m_fetched[0].m_operationWasComplete) << "the callback comes before the operation completes";
    ASSERT_TRUE(m_fetched[0].m_states.has_value());
    ASSERT_EQ(m_fetched[0].m_states->size(), 1u);
    EXPECT_EQ(m_fetched[0].m_states->at(0)->UserID, 9);
    EXPECT_EQ(m_fetched[0].m_states->at(0)->State, "deck-9");
    EXPECT_TRUE(op->IsSuccessful());
    ASSERT_TRUE(op->Data().has_value());
    EXPECT_EQ(op->Data()->at(0), m_fetched[0].m_states->at(0));
    EXPECT_EQ(m_service->GetState(7), nullptr);
    EXPECT_EQ(m_service->GetState(9), m_fetched[0].m_states->at(0));

    // Fetching needs no session but is still signed.
    const auto calls = m_rig.Rig().Backend().Calls();
    const auto& call = calls.back();
    EXPECT_EQ(call.m_path, PublicUserStateService::GetURL);
    EXPECT_TRUE(call.m_signed);
    EXPECT_FALSE(call.m_message.ContainsKey("session_id"));
    EXPECT_EQ(*call.m_message.Find("users"), JsonValue(JsonList{JsonValue(7), JsonValue(9)}));
}

TEST_F(PublicUserStateTest, OtherPlayersShareOneCachedRecordThatHoldsTheLatestText)
{
    m_rig.Endpoints().SetPublicState(9, "old");
    Fetch({9});
    m_rig.Endpoints().SetPublicState(9, "new");
    const float before = m_rig.Rig().Now();
    Fetch({9});

    ASSERT_EQ(m_fetched.size(), 2u);
    const auto first = m_fetched[0].m_states->at(0);
    const auto second = m_fetched[1].m_states->at(0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->State, "new");
    EXPECT_GE(first->LastReadTime, before);
    EXPECT_GE(first->TimeSinceLastRead(), 0.0f);
    EXPECT_EQ(m_service->GetState(9), first);
    EXPECT_EQ(first->ToString().rfind("[PublicUserState: UserID=9, State=new, TimeSinceLastRead=", 0), 0u);
}

TEST_F(PublicUserStateTest, ElementsThatDoNotReadAreSkipped)
{
    m_rig.Rig().Backend().Respond(
        std::string(PublicUserStateService::GetURL),
        FakeBackendReply::Raw(R"({"states":[{"id":"9","state":"text id"},{"id":10,"state":"ok"},5,{"id":11},)"
                              R"({"id":12,"state":3}]})"),
        Testing::FakeEndpointOptions{});

    Fetch({9, 10, 11, 12});

    ASSERT_EQ(m_fetched.size(), 1u);
    ASSERT_EQ(m_fetched[0].m_states->size(), 1u);
    EXPECT_EQ(m_fetched[0].m_states->at(0)->UserID, 10);
    EXPECT_EQ(m_service->GetState(9), nullptr);
}

TEST_F(PublicUserStateTest, ReplyWithoutStatesGivesAnEmptyListAndAFailureGivesNone)
{
    m_rig.Rig().Backend().Respond(std::string(PublicUserStateService::GetURL), FakeBackendReply::Raw("{}"));
    Fetch({9});
    m_rig.Rig().Backend().Respond(std::string(PublicUserStateService::GetURL), FakeBackendReply::Error(1000, "no"));
    auto failed = Fetch({9});

    ASSERT_EQ(m_fetched.size(), 2u);
    EXPECT_TRUE(m_fetched[0].m_success);
    ASSERT_TRUE(m_fetched[0].m_states.has_value());
    EXPECT_TRUE(m_fetched[0].m_states->empty());
    EXPECT_FALSE(m_fetched[1].m_success);
    EXPECT_FALSE(m_fetched[1].m_states.has_value());
    EXPECT_TRUE(failed->IsComplete());
    EXPECT_FALSE(failed->IsSuccessful());
    EXPECT_FALSE(failed->Data().has_value());
}

TEST_F(PublicUserStateTest, PublishedTextBecomesTheCurrentUsersCachedState)
{
    EXPECT_EQ(m_service->GetCurrentUserState(), nullptr);
    std::vector<bool> results;
    auto op = m_service->SetCurrentUserState("my deck", [&](bool success) { results.push_back(success); });
    ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));

    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(op->Data());
    EXPECT_EQ(m_rig.Endpoints().PublicState(USER), "my deck");
    ASSERT_NE(m_service->GetCurrentUserState(), nullptr);
    EXPECT_EQ(m_service->GetCurrentUserState()->State, "my deck");
    EXPECT_EQ(m_rig.Rig().Backend().Calls().back().m_message.Find("session_id")->AsString(), "session-7");

    // Another player's fetch of this user reads the published text.
    Fetch({USER});
    EXPECT_EQ(m_fetched.at(0).m_states->at(0), m_service->GetCurrentUserState());
}

TEST_F(PublicUserStateTest, FailedPublishLeavesTheCacheAlone)
{
    m_rig.Rig().Backend().Respond(std::string(PublicUserStateService::UpdateURL), FakeBackendReply::Error(1000, "no"));
    std::vector<bool> results;
    auto op = m_service->SetCurrentUserState("my deck", [&](bool success) { results.push_back(success); });
    ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));

    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(op->Data());
    EXPECT_EQ(m_service->GetCurrentUserState(), nullptr);
}

TEST_F(PublicUserStateTest, FetchingTheCurrentUserNeedsOne)
{
    m_rig.Endpoints().SetPublicState(USER, "mine");
    auto op = m_service->FetchCurrentUserState([this](bool success, const std::optional<StateList>& states) {
        m_fetched.push_back({success, states});
    });
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));
    EXPECT_EQ(m_fetched.at(0).m_states->at(0)->State, "mine");

    m_rig.Rig().Manager().GetService<UserService>()->SetCurrentUser(nullptr);
    const std::size_t calls = m_rig.Rig().Backend().Calls().size();
    EXPECT_EQ(m_service->FetchCurrentUserState([this](bool, const std::optional<StateList>&) {
        m_fetched.push_back({});
    }),
              nullptr);
    m_rig.Rig().Frame(0.0f);
    EXPECT_EQ(m_fetched.size(), 1u);
    EXPECT_EQ(m_rig.Rig().Backend().Calls().size(), calls);
    EXPECT_EQ(m_service->GetCurrentUserState(), nullptr);
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
