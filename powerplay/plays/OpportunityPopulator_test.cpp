#include "powerplay/plays/OpportunityPopulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/court/DWKGameWorld.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "powerplay/testing/AthleteTestRig.h"
#include "powerplay/testing/CourtTestRig.h"

namespace {

using engine::LogSeverity;
using engine::SceneObject;
using engine::Vector3;

// Satisfies the model interface without loading a body: it remembers the card's position and
// ignores visibility, strip color and camera.
class StandInModel final : public engine::Behaviour, public IAthleteModel
{
public:
    // The position comes from the card, so GetAthleteType agrees with the athlete the factory
    // loaded; before loading it is AthletePositionNotSet.
    void Load(const AthleteDataResource::AthleteBodyData&, const CardInstance& card, bool) override
    {
        m_type = card.GetCardData().GetAthletePosition();
    }
    void SetVisible(bool) override {}
    PositionData::EAthletePosition GetAthleteType() const override { return m_type; }
    void SetStripColor(bool) override {}
    void SetCamera(engine::Camera*) override {}

    PositionData::EAthletePosition m_type = PositionData::EAthletePosition::AthletePositionNotSet;
};

std::shared_ptr<engine::Template> AthleteTemplate(const std::string& name)
{
    return std::make_shared<engine::Template>(name, [](SceneObject& root) {
        AthleteAnimationComponent* anim = athlete_testing::BuildAthlete(root);
        root.AddComponent<StandInModel>();
        anim->Initialise(nullptr, {&root});
    });
}

// The defaults leave the destination at the origin with facing 0, and the TypeData fields as the
// item type sets them, so a test states only the values it checks.
OpportunityLayoutItem Item(const std::string& id, Vector3 position, float rotation = 0.0f, Vector3 destination = {},
                           float destinationRotation = 0.0f)
{
    OpportunityLayoutItem item;
    item.ObjectId = id;
    item.Position = position;
    item.Rotation = rotation;
    item.Destination = destination;
    item.DestinationRotation = destinationRotation;
    return item;
}

class PopulatorTest : public ::testing::Test
{
protected:
    // The order matters: the opponent's deck is set before the teams are reloaded, and the teams
    // and the three templates are ready before the factory creates its athletes. The populator
    // gets the factory directly, so it does not search the registry for it.
    PopulatorTest()
    {
        m_fixture.ReadRecords("", "", "");
        auto rivals = std::make_shared<DeckData>();
        rivals->SetTeamName("Rivals");
        // One card for each of the five slots, instantiated with the ids "80" to "84".
        const int cards[] = {2728, 2856, 224, 2680, 2712};
        for (int slot = 0; slot < 5; ++slot)
            rivals->SetCardSlot(m_fixture.m_model.Database().InstantiateCard(cards[slot], std::to_string(80 + slot), 1).get(), slot);
        m_teams->SetOpponent(rivals);
        m_teams->ReloadTeams(false);
        m_factory->m_forwardAthleteTemplate = AthleteTemplate("Forward");
        m_factory->m_guardAthleteTemplate = AthleteTemplate("Guard");
        m_factory->m_centerAthleteTemplate = AthleteTemplate("Center");
        m_factory->Initialise();
        m_factory->CreateTeamAthletes();
        m_populator->m_athleteFactory = m_factory;
        // Makes the draws inside ChooseBestFit repeat from run to run.
        engine::Random::InitState(5);
    }

    // Follows the athlete to its card without null checks, so it may only be given an athlete that
    // was placed with a card.
    static int IdOf(const SceneObject* athlete)
    {
        return athlete->GetComponent<AthleteDataComponent>()->GetCardInstance()->GetInstanceID();
    }
    std::vector<int> Ids(bool playersTeam) const { return m_teams->GetAllAthletesInTeam(playersTeam); }
    std::vector<SceneObject*> Opposition() const { return m_factory->GetActiveAthletes(false, false, false); }

    // Declared first, so it is constructed before the other members and destroyed after them, and
    // also captures what they log.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    TeamManager* m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
    court_testing::FakeMatchController* m_controller = SceneObject::Create("GameFlowNode")->AddComponent<court_testing::FakeMatchController>();
    AthleteFactory* m_factory = SceneObject::Create("AthleteFactory")->AddComponent<AthleteFactory>();
    OpportunityPopulator* m_populator = SceneObject::Create("Populator")->AddComponent<OpportunityPopulator>();
};

// Expected values by hand: the player's x goes from 2 to -2 and its facing from 90 to 360 - 90 =
// 270; the blocker's x goes from -1 to 1 and its facing stays at 360 - 180 = 180.
TEST_F(PopulatorTest, AMirroredLayoutNegatesXAndTurnsEveryFacing)
{
    OpportunityLayout layout;
    layout.LayoutName = "shot_01_000";
    layout.Items = {Item("ball", {1, 1.6f, 2}, 10), Item("player", {2, 0, 3}, 90, {3, 0, 4}, 30), Item("blocker", {-1, 0, 5}, 180)};
    const int holder = Ids(true).at(2);
    // Far from the layout on purpose: the offset is asked for, but the layout is not floating, so
    // this spot must have no effect and be overwritten.
    Vector3 ball{5, 0, 5};
    m_populator->PopulateLayout("shot", layout, true, ball, holder, true);

    SceneObject* player = m_factory->GetPlayerAthlete();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(IdOf(player), holder) << "the next ball holder of the player's team takes the player item";
    EXPECT_EQ(player->GetTransform()->Position(), Vector3(-2, 0, 3));
    EXPECT_NEAR(player->GetTransform()->EulerAngles().y, 270.0f, 1e-3f);
    ASSERT_EQ(Opposition().size(), 1u);
    EXPECT_EQ(Opposition()[0]->GetTransform()->Position(), Vector3(1, 0, 5));
    EXPECT_NEAR(Opposition()[0]->GetTransform()->EulerAngles().y, 180.0f, 1e-3f);
    // Not floating: the layout stands where it was authored, and the ball on its spot.
    EXPECT_EQ(ball, Vector3(-1, 1.6f, 2));
}

TEST_F(PopulatorTest, AFloatingLayoutMovesByTheBallsOffsetOnlyWhenAsked)
{
    OpportunityLayout layout;
    layout.LayoutName = "pass_02_001";
    layout.Floating = true;
    layout.Items = {Item("ball", {0, 1.6f, 5}), Item("player", {1, 0, 4}), Item("receiver", {-2, 0, 8})};
    for (const bool correct : {true, false}) {
        // Declared inside the loop because each call overwrites it; the second pass needs the
        // original spot again.
        Vector3 ball{3, 1.6f, 7};
        m_populator->PopulateLayout("pass", layout, false, ball, -1, correct);
        // The shift is (3, 1.6, 7) - (0, 1.6, 5) = (3, 0, 2), which puts the player at (4, 0, 6).
        // Without the correction the athletes stay as authored and the ball goes back to its
        // authored spot.
        const Vector3 shift = correct ? Vector3(3, 0, 2) : Vector3(0, 0, 0);
        EXPECT_EQ(ball, Vector3(0, 1.6f, 5) + shift) << correct;
        EXPECT_EQ(m_factory->GetPlayerAthlete()->GetTransform()->Position(), Vector3(1, 0, 4) + shift) << correct;
        const std::vector<SceneObject*> mates = m_factory->GetActiveAthletes(false, true, false);
        ASSERT_EQ(mates.size(), 1u);
        EXPECT_EQ(mates[0]->GetTransform()->Position(), Vector3(-2, 0, 8) + shift) << correct;
        EXPECT_NE(IdOf(mates[0]), IdOf(m_factory->GetPlayerAthlete())) << "an athlete takes one role";
    }
}

// From the ball at (-6, -5) to the rim at (0, 12) in x and z is 6 across and 17 along, a yaw of
// about 19.4 degrees. The player, authored one unit behind the ball, ends near (-6.33, 0, -5.94)
// and faces 10 + 19.4 degrees.
TEST_F(PopulatorTest, AnOffensiveFloatingLayoutInTheOwnHalfTurnsTowardTheAttackedRim)
{
    auto plays = std::make_shared<OpportunitiesDataResource>();
    OpportunityData pass;
    pass.Id = "pass";
    pass.Offensive = true;
    plays->m_opportunitiesData.push_back(pass);
    // Needed for the turn: with no play table, IsOffensive answers false and the layout would only
    // be shifted.
    m_populator->m_opportunitiesDataResource = plays;
    SceneObject* court = SceneObject::Create("Court");
    SceneObject* rim = SceneObject::Create("OpponentRim", court->GetTransform());
    rim->GetTransform()->SetPosition({0, 3, 12});
    auto* world = court->AddComponent<DWKGameWorld>();
    world->m_opponentRimCenter = rim->GetTransform();
    m_populator->m_world = world;

    OpportunityLayout layout;
    layout.LayoutName = "pass_03_001";
    layout.Floating = true;
    layout.Items = {Item("ball", {0, 1.6f, 0}), Item("player", {0, 0, -1}, 10)};
    Vector3 ball{-6, 1.6f, -5};
    m_populator->PopulateLayout("pass", layout, false, ball, -1, true);
    const float yaw = std::atan2(6.0f, 17.0f) * 180.0f / 3.14159265f;
    const float radians = yaw * 3.14159265f / 180.0f;
    const Vector3 player = m_factory->GetPlayerAthlete()->GetTransform()->Position();
    EXPECT_NEAR(player.x, -6.0f - std::sin(radians), 1e-4f);
    EXPECT_NEAR(player.z, -5.0f - std::cos(radians), 1e-4f);
    EXPECT_NEAR(m_factory->GetPlayerAthlete()->GetTransform()->EulerAngles().y, 10.0f + yaw, 1e-3f);
    // The layout turns about the ball, so the ball itself stays put.
    EXPECT_EQ(ball, Vector3(-6, 1.6f, -5));

    // In the attacked half the layout is only shifted.
    ball = {-6, 1.6f, 5};
    // At z = 5 the turn is skipped, so the player stands at the ball's x and z plus the authored
    // (0, 0, -1), which is (-6, 0, 4).
    m_populator->PopulateLayout("pass", layout, false, ball, -1, true);
    EXPECT_EQ(m_factory->GetPlayerAthlete()->GetTransform()->Position(), Vector3(-6, 0, 4));
}

// The holder id is not in the player's team, so the player item is filled by a draw and the id is
// matched when the opposition is placed. The attacker comes before the blocker in the layout and
// therefore gets him.
TEST_F(PopulatorTest, AnOpposingNextHolderTakesTheFirstOppositionItem)
{
    OpportunityLayout layout;
    layout.LayoutName = "steal_01_000";
    layout.Items = {Item("ball", {0, 1.6f, -5}), Item("player", {0, 0, -6}), Item("attacker", {0, 0, -5}), Item("blocker", {3, 0, -4})};
    const int holder = Ids(false).at(3);
    // Only written to here, as the layout is not floating and no correction is asked for.
    Vector3 ball;
    m_populator->PopulateLayout("steal", layout, false, ball, holder, false);
    const std::vector<SceneObject*> opposition = Opposition();
    ASSERT_EQ(opposition.size(), 2u);
    EXPECT_EQ(IdOf(opposition[0]), holder);
    EXPECT_EQ(opposition[0]->GetTransform()->Position(), Vector3(0, 0, -5));
    EXPECT_NE(IdOf(opposition[1]), holder);
    ASSERT_NE(m_factory->GetPlayerAthlete(), nullptr);
}

TEST_F(PopulatorTest, ABrokenLayoutIsLoggedAndStagedWithWhatItHas)
{
    // No ball item and six opponents: the ball goes to the layout's spot and five are placed.
    OpportunityLayout layout;
    layout.LayoutName = "block_shot_01_000";
    layout.BallLocation = {2, 0, -3};
    layout.Items = {Item("player", {0, 0, -6})};
    // Blockers at x from -3 to 2. The first five use up the rivals, so the sixth finds nobody
    // unassigned and causes the warning.
    for (int i = 0; i < 6; ++i)
        layout.Items.push_back(Item("blocker", {static_cast<float>(i) - 3.0f, 0, -2}));
    Vector3 ball;
    m_populator->PopulateLayout("block_shot", layout, false, ball, -1, false);
    // The spot supplies x and z, while the height is BALL_HEIGHT and not the authored 0.
    EXPECT_EQ(ball, Vector3(2, 1.6f, -3));
    EXPECT_EQ(Opposition().size(), 5u);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "layout \"block_shot_01_000\" of \"block_shot\" has no ball item"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "has more athletes than a side has"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "no athlete is left for the \"blocker\""));

    // Staging again takes everybody off the court first.
    layout.Items.resize(2);
    // Only the player and the first blocker are left in the layout, so a count above one would
    // mean that athletes of the first staging had stayed.
    m_populator->PopulateLayout("block_shot", layout, false, ball, -1, false);
    EXPECT_EQ(Opposition().size(), 1u);
}

TEST_F(PopulatorTest, BestFitAndTallestOverNoAthleteGiveNone)
{
    OpportunityPopulator::AthleteList team = m_populator->GetAthleteFormationPositionsNew(true);
    ASSERT_EQ(team.size(), 5u);
    for (auto& athlete : team)
        athlete.Assigned = true;
    // Assigned athletes are blanked to AthletePositionNotSet before the draw, so a fully assigned
    // team ends in the same empty draw as an empty list.
    EXPECT_EQ(m_populator->ChooseBestFit({0, 0, 0}, team), std::nullopt);
    EXPECT_EQ(m_populator->ChooseBestFit({0, 0, 0}, {}), std::nullopt);
    EXPECT_EQ(m_populator->ChooseTallestPlayer({}), std::nullopt);

    // The tallest ignores assignment and takes the first of equal heights.
    const auto tallest = m_populator->ChooseTallestPlayer(team);
    ASSERT_TRUE(tallest.has_value());
    // Works out the expected index separately, taking the cards from the team manager instead of
    // the factory, with the same rule that only a strictly greater height replaces the earlier
    // athlete.
    float best = 0.0f;
    std::size_t first = 0;
    for (std::size_t i = 0; i < team.size(); ++i) {
        const float height = m_teams->GetCardInstanceInTeamById(team[i].AthleteId)->GetCardData().GetHeight();
        if (i == 0 || height > best) {
            best = height;
            first = i;
        }
    }
    EXPECT_EQ(*tallest, first);
}

}  // namespace
