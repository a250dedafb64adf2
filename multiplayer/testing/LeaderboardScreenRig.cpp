/*
 * Prepares a multiplayer rig for leaderboard screens by swapping the fake leaderboards for a real
 * manager and feeding it made-up rows. The constructor sets up the managers, prizes, event time
 * and backend reply; Boards then hands results straight to the manager, and Frames moves the
 * engine on.
 */
#include "multiplayer/testing/LeaderboardScreenRig.h"

#include <gtest/gtest.h>

#include "backend/UserService.h"
#include "backend/testing/FakeOrvaneBackend.h"
#include "core/json/Json.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "multiplayer/EventRewardManager.h"
#include "multiplayer/LeaderboardManager.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"
#include "multiplayer/EventRewards.h"

namespace multiplayer::testing {

using LeaderboardReadResult = Tarnby::Orvane::Services::Deprecated::V1::LeaderboardReadResult;
using LeaderboardScore = Tarnby::Orvane::Services::Deprecated::V1::LeaderboardScore;

LeaderboardScreenRig::LeaderboardScreenRig()
{
    // The fake's object goes before the real manager is made, and the pointer is cleared so that
    // nothing reaches the destroyed component. Tests on this rig use m_boards instead.
    engine::Object::DestroyImmediate(m_rig.m_leaderboards->GetSceneObject());
    m_rig.m_leaderboards = nullptr;
    engine::SceneObject* managers = engine::SceneObject::Create("Boards");
    m_boards = managers->AddComponent<LeaderboardManager>();
    auto* rewards = managers->AddComponent<EventRewardManager>();
    rewards->EventRewards = std::make_shared<EventRewards>();
    rewards->ParseRewardsFromOrvaneMessage(JSON::Deserialise(R"([{"min_rank": 1, "max_rank": 3}, {"min_rank": 4, "max_rank": 50}])").AsList());
    // Counted from the server time, so the event is still running whatever the clock says.
    m_rig.Game().State().SetPVPEventExpiryTime(m_rig.Game().Manager().GetServerTime() + 3600);
    // A screen's own request ends in success whenever its reply comes; the rows come from Boards.
    JsonDictionary empty;
    empty.Set("leaderboard", JsonValue(JsonList()));
    m_rig.Game().Server().Backend().Backend().Respond("/leaderboards/get", Tarnby::Orvane::Testing::FakeBackendReply::Json(empty));
}

// Needs a signed-in user, since the current user is dereferenced unchecked.
std::int64_t LeaderboardScreenRig::Me()
{
    return m_rig.Game().Server().Backend().Manager().GetService<Tarnby::Orvane::Services::UserService>()->CurrentUser()->OrvaneID();
}

// A failed ASSERT leaves only this function, so the calling test carries on unless it checks for
// fatal failures itself.
void LeaderboardScreenRig::Boards(int player, int count, bool answeringRequest)
{
    if (answeringRequest) {
        m_boards->RequestLeaderboards(false);
        // Settling here lets the backend's empty reply land before the rows are handed over.
        ASSERT_TRUE(m_rig.Settle());
        ASSERT_FALSE(m_boards->ShouldRequestLeaderboards());
    }
    LeaderboardReadResult reply;
    // With player 1 and count 3 the rows are 70000 with 1000 points, the player with 999 and 70002
    // with 998, ranked 1 to 3. A player index outside the rows, such as -1, leaves the player off
    // the board.
    for (int i = 0; i < count; ++i)
        reply.AddScore(LeaderboardScore(i == player ? Me() : 70000 + i, 1000 - i, i + 1, "p", std::nullopt, std::nullopt, std::nullopt));
    const std::string name = m_rig.Game().State().GetLeaderboardName();
    m_boards->OnLeaderboardResults(reply, name, ScoreRequestType::TopScores);
    m_boards->OnLeaderboardResults(reply, name, ScoreRequestType::All);
    ASSERT_TRUE(m_rig.Settle());
}

// Time advances by count times seconds: 3 frames of 0.5 make 1.5 seconds.
void LeaderboardScreenRig::Frames(int count, float seconds)
{
    for (int i = 0; i < count; ++i)
        m_rig.Game().Server().Backend().GetEngine().Step(seconds);
}

}  // namespace multiplayer::testing
