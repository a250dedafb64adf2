/*
 * Tests limited-time events from listing to reward, comparing what the client reads with the
 * schedule that the server code computes for the same moment. The fixture selects the event
 * service before signing in, and the tests then start operations and run frames until they
 * complete. The listing test covers upcoming, past and current events and the client's cache. The
 * score test submits to an event that has not started and, if one is running, to that one too.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "backend/LimitedTimeEventService.h"
#include "backend/ServiceVersionConfig.h"
#include "online/testing/OnlineRig.h"
#include "server/Events.h"

namespace Tarnby::Online {
namespace {

using Orvane::Services::LimitedTimeEventService;
using Ids = std::vector<std::int32_t>;

// A null operation gives false without running a frame. True says only that the operation
// completed, not that it succeeded, so callers still look at its data or error.
template <class Operation>
bool Finish(Testing::OnlineRig& rig, const std::shared_ptr<Operation>& operation)
{
    return operation != nullptr && rig.PumpUntil([&] { return operation->IsComplete(); });
}

// A missing list gives the same result as an empty one. The order is kept, so comparing two
// results also compares their order.
Ids IdsOf(const LimitedTimeEventService::Events& events)
{
    Ids ids;
    if (events)
        for (const auto& event : *events)
            ids.push_back(event->ID());
    return ids;
}

class OnlineEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The game's default services leave the events out; a configuration naming them adds them.
        auto config = Orvane::ServiceVersionConfig::DefaultConfig();
        config->SelectedServices.push_back({"LimitedTimeEvent", "1.0"});
        // Set before the sign-in, so the event service is among those in use by the time it is
        // looked up below. A fatal failure in SetUp keeps the test body from running.
        m_rig.Manager().SetServicesUsed(config);
        ASSERT_TRUE(m_rig.SignInAsNewGuest());
        m_events = m_rig.Service<LimitedTimeEventService>();
        ASSERT_NE(m_events, nullptr);
    }

    Testing::OnlineRig m_rig;
    // Borrowed from the rig and looked up anew for each test.
    LimitedTimeEventService* m_events = nullptr;
};

TEST_F(OnlineEventTest, TheListingsFetchAndHashCheckReadAsTheClientCachesThem)
{
    // One timestamp serves the server-side schedule calls in this test, so they describe the same
    // moment.
    const std::int64_t now = std::time(nullptr);
    Ids upcoming;
    for (const Server::Events::Event& event : Server::Events::Upcoming(now))
        upcoming.push_back(event.m_id);
    // With exactly two events, the front and index 0 used below are valid.
    ASSERT_EQ(upcoming.size(), 2u);

    auto listed = m_events->GetUpcomingEventsUnAuthed();
    ASSERT_TRUE(Finish(m_rig, listed));
    EXPECT_EQ(IdsOf(listed->Data()), upcoming);
    const auto& first = listed->Data()->front();
    EXPECT_EQ(first->Type(), Orvane::Services::LimitedTimeEvent::LTEType::UserEvent);
    ASSERT_TRUE(first->Leaderboards());
    // The board's name is built from the event id, so event 7 would have "DWK_Event_7".
    EXPECT_EQ(first->Leaderboards()->at(0).Name, "DWK_Event_" + std::to_string(upcoming[0]));
    ASSERT_TRUE(first->Rewards());
    EXPECT_FALSE(first->Rewards()->empty());

    auto past = m_events->GetPastEventsUnAuthed(0, now);
    ASSERT_TRUE(Finish(m_rig, past));
    ASSERT_TRUE(past->Data());
    EXPECT_FALSE(past->Data()->empty());
    auto current = m_events->GetCurrentEventsUnAuthed();
    ASSERT_TRUE(Finish(m_rig, current));
    // Only the counts are compared. When no event is running both sides are 0.
    EXPECT_EQ(IdsOf(current->Data()).size(), Server::Events::Running(now).size());

    // The first refresh fetches; the second checks the hashes and keeps the cached events.
    auto fetched = m_events->RefreshEvents(upcoming, false);
    ASSERT_TRUE(Finish(m_rig, fetched));
    EXPECT_EQ(IdsOf(fetched->Data()), upcoming);
    auto checked = m_events->RefreshEvents(upcoming, false);
    ASSERT_TRUE(Finish(m_rig, checked));
    EXPECT_EQ(IdsOf(checked->Data()), upcoming);
    // Compares pointers and not contents: the refreshed result has to be the very object in the
    // cache.
    EXPECT_EQ(checked->Data()->front(), m_events->CurrentEvents().at(upcoming[0]));
}

TEST_F(OnlineEventTest, AScoreCountsWhileItsEventRunsAndItsRankedRewardFollows)
{
    const std::int64_t now = std::time(nullptr);
    auto fetched = m_events->RefreshEvents({static_cast<std::int32_t>(Server::Events::Upcoming(now)[0].m_id)}, true);
    ASSERT_TRUE(Finish(m_rig, fetched));
    ASSERT_EQ(fetched->Data()->size(), 1u);
    // Refers into the operation's data, so `fetched` has to stay alive while this is used.
    const auto& notYet = *fetched->Data()->front();
    auto early = m_events->SubmitScoreForEvent(notYet, 120, "");
    ASSERT_TRUE(Finish(m_rig, early));
    // The refusal arrives as an error inside the data of a completed operation, so completion
    // alone does not show it.
    ASSERT_TRUE(early->Data()->Error());
    EXPECT_EQ(early->Data()->Error()->OrvaneError(), Orvane::Error::LeaderboardInvalid);

    const std::vector<Server::Events::Event> running = Server::Events::Running(now);
    if (running.empty())
        return;  // Outside Wednesday to Saturday no event takes scores.
    auto current = m_events->RefreshEvents({running[0].m_id}, true);
    ASSERT_TRUE(Finish(m_rig, current));
    const auto& event = *current->Data()->front();
    auto submitted = m_events->SubmitScoreForEvent(event, 120, "first try");
    ASSERT_TRUE(Finish(m_rig, submitted));
    ASSERT_EQ(submitted->Data()->Error(), std::nullopt);
    // This test submits for one player only, so a score of 120 takes first place.
    EXPECT_EQ(submitted->Data()->Submissions().at(0).Rank, 1);
    // Asked for after the submission, so it can return the score, the rank and the text sent with
    // it.
    auto reward = m_events->GetRankedRewardData(event);
    ASSERT_TRUE(Finish(m_rig, reward));
    EXPECT_EQ(reward->Data()->Score, 120);
    EXPECT_EQ(reward->Data()->Rank, 1);
    EXPECT_EQ(reward->Data()->ScoreMetaData, "first try");
    ASSERT_NE(reward->Data()->Reward, nullptr);
    EXPECT_EQ(reward->Data()->Reward->MinRank(), 1);
}

}  // namespace
}  // namespace Tarnby::Online
