#include "powerplay/athletes/AthleteFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/math/Vector4.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/OppositionAttackerComponent.h"
#include "powerplay/athletes/OppositionBlockerComponent.h"
#include "powerplay/athletes/PlayerAthleteComponent.h"
#include "powerplay/athletes/ReceiverComponent.h"
#include "powerplay/testing/AthleteTestRig.h"
#include "powerplay/testing/CourtTestRig.h"

namespace {

using athlete_testing::TestAthlete;
using engine::SceneObject;
using engine::Vector3;
using Movement = AthleteFactory::EAthletePreThrowMovement;

/// The model as the factory sees it: what it was built for and how it was told to show.
class FakeModel final : public engine::Behaviour, public IAthleteModel
{
public:
    // Keeps only the position from the card and ignores the body data and the flag. The scale test
    // reads this type back to choose the scale it expects.
    void Load(const AthleteDataResource::AthleteBodyData&, const CardInstance& card, bool) override
    {
        m_type = card.GetCardData().GetAthletePosition();
    }
    void SetVisible(bool visible) override { m_visible = visible; }
    PositionData::EAthletePosition GetAthleteType() const override { return m_type; }
    // The strip stays an empty string until this call, so a check for "away" also proves that the
    // factory made the call.
    void SetStripColor(bool playersTeam) override { m_strip = playersTeam ? "home" : "away"; }
    void SetCamera(engine::Camera*) override {}

    PositionData::EAthletePosition m_type = PositionData::EAthletePosition::AthletePositionNotSet;
    bool m_visible = false;
    std::string m_strip;
};

// The lambda puts together the parts of one athlete on the root it is given. The animation
// component is initialised last, once the fake model is on the same root.
std::shared_ptr<engine::Template> AthleteTemplate(const std::string& name)
{
    return std::make_shared<engine::Template>(name, [](SceneObject& root) {
        AthleteAnimationComponent* anim = athlete_testing::BuildAthlete(root);
        root.AddComponent<FakeModel>();
        anim->Initialise(nullptr, {&root});
    });
}

// Each page is its own texture object, so comparing pointers is enough to tell which page the
// factory picked. The pixels play no part.
std::vector<std::shared_ptr<engine::Texture>> Pages(int count)
{
    std::vector<std::shared_ptr<engine::Texture>> pages;
    for (int i = 0; i < count; ++i)
        pages.push_back(std::make_shared<engine::Texture2D>(4, 4));
    return pages;
}

class AthleteFactoryTest : public ::testing::Test
{
protected:
    // The order matters: the card records are read before any card is made, the opponent deck is
    // set before the teams are reloaded, and the templates are in place before the factory
    // initialises and creates its athletes from them.
    AthleteFactoryTest()
    {
        m_fixture.ReadRecords("", "", "");
        auto rivals = std::make_shared<DeckData>();
        rivals->SetTeamName("Rivals");
        // All five slots are filled with the same arguments, so nothing in this loop makes one
        // rival differ from another. The names given below are what tells them apart in lists.
        for (int slot = 0; slot < 5; ++slot)
            rivals->SetCardSlot(m_fixture.m_model.Database().InstantiateCard(2856, "77", 1).get(), slot);
        m_teams->SetOpponent(rivals);
        m_teams->ReloadTeams(false);
        m_factory->m_forwardAthleteTemplate = AthleteTemplate("Forward");
        m_factory->m_guardAthleteTemplate = AthleteTemplate("Guard");
        m_factory->m_centerAthleteTemplate = AthleteTemplate("Center");
        m_factory->Initialise();
        m_factory->CreateTeamAthletes();
        // Named by side and slot, so orders can be told apart.
        for (const bool players : {true, false}) {
            // Starts again at 0 for each side, which gives F0 to F4 for the player's team and O0
            // to O4 for the opponents. A name stays with its athlete when a list is reordered
            // later.
            int slot = 0;
            for (SceneObject* athlete : m_factory->GetTeamAthletes(players))
                athlete->SetName((players ? "F" : "O") + std::to_string(slot++));
        }
    }

    // Expects an athlete that already carries a data component with a card; neither pointer is
    // checked.
    int IdOf(const SceneObject* athlete) const { return athlete->GetComponent<AthleteDataComponent>()->GetCardInstance()->GetInstanceID(); }
    SceneObject* Friendly(int index) const { return m_factory->GetTeamAthletes(true).at(static_cast<std::size_t>(index)); }
    // Indexes the line-up as it is now. Drawing an inactive opponent can shuffle that list, after
    // which the same index may give another athlete. An index outside the list throws, because of
    // at().
    SceneObject* Opponent(int index) const { return m_factory->GetTeamAthletes(false).at(static_cast<std::size_t>(index)); }
    // Goes straight to ActivateAthlete, without the id lookup and the movement arguments of the
    // Add calls, so a test that wants a behaviour on the athlete adds it itself.
    SceneObject* Place(SceneObject* athlete, const Vector3& position = Vector3(1, 0, 2))
    {
        m_factory->ActivateAthlete(athlete, position, 0.0f, true);
        return athlete;
    }
    // Moves the engine on by a tenth of a second. Tests call it before they check that a Ref to
    // something destroyed has become empty.
    void Step() { engine::Engine::Current()->Step(0.1f); }
    std::vector<std::string> Names(const std::vector<SceneObject*>& athletes) const
    {
        std::vector<std::string> names;
        for (const SceneObject* athlete : athletes)
            names.push_back(athlete->Name());
        return names;
    }

    // Members are built in the order they are declared, so the console is captured before the card
    // fixture, the managers and the factory exist, and the capture is the last of them to be torn
    // down. Keep it first.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    // This pointer and the two after it are plain pointers to components on scene objects, and the
    // fixture never deletes them. The team manager and the match controller are created before the
    // factory.
    TeamManager* m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
    court_testing::FakeMatchController* m_controller = SceneObject::Create("GameFlowNode")->AddComponent<court_testing::FakeMatchController>();
    AthleteFactory* m_factory = SceneObject::Create("AthleteFactory")->AddComponent<AthleteFactory>();
};

// GetAthletes lists the player's side first: indices 0 to 4 wear the home strip and match the
// team's cards in order, and 5 to 9 wear the away strip. That is why one loop can check both
// halves with i and i + 5.
TEST_F(AthleteFactoryTest, BuildsBothLineUpsSwitchedOffWithTheirCardsAndStrips)
{
    ASSERT_EQ(m_factory->GetTeamAthletes(true).size(), 5u);
    ASSERT_EQ(m_factory->GetTeamAthletes(false).size(), 5u);
    const std::vector<SceneObject*> all = m_factory->GetAthletes();
    ASSERT_EQ(all.size(), 10u);
    TeamManager::CardList cards;
    m_teams->GetAllCardInstancesInTeam(cards, true);
    for (int i = 0; i < 5; ++i) {
        SceneObject* athlete = all[static_cast<std::size_t>(i)];
        EXPECT_FALSE(athlete->ActiveSelf());
        EXPECT_EQ(athlete->GetTransform()->Parent(), m_factory->GetTransform());
        EXPECT_EQ(athlete->GetComponent<AthleteDataComponent>()->GetCardInstance(), cards[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(athlete->GetComponent<FakeModel>()->m_strip, "home");
        EXPECT_EQ(all[static_cast<std::size_t>(i + 5)]->GetComponent<FakeModel>()->m_strip, "away");
    }
    EXPECT_TRUE(m_factory->GetActiveAthletes(true, false, true).empty());
    // The expected total is added up from the cards themselves, so the check holds whatever attack
    // values the card data contains.
    int attack = 0;
    for (const auto& card : cards)
        attack += card->GetStat(CardStat::StatAttack);
    EXPECT_EQ(m_factory->GetTeamTotalStat(false, true), attack);
}

TEST_F(AthleteFactoryTest, ActivationStandsTheAthleteOnTheFloorAndScalesItByType)
{
    SceneObject* athlete = Friendly(0);
    // The height passed in is 1.2, yet the athlete must end at y 0, while x keeps its 2. The
    // placement height is therefore dropped and not added to the floor.
    m_factory->AddReceiver(IdOf(athlete), Movement::PrethrowMovementStatic, Vector3(2, 1.2f, 3), 1.0f, Vector3::Zero(), 90.0f, 0.0f, 0.0f);
    EXPECT_TRUE(athlete->ActiveSelf());
    EXPECT_FLOAT_EQ(athlete->GetTransform()->Position().y, 0.0f);
    EXPECT_FLOAT_EQ(athlete->GetTransform()->Position().x, 2.0f);
    EXPECT_NEAR(athlete->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(athlete->GetComponent<FakeModel>()->m_visible);
    // The deck decides which type stands in slot 0, so the expected scale is worked out from the
    // loaded type: 1.078 for a center, 0.913 for a guard and 1 for anything else.
    const auto type = athlete->GetComponent<FakeModel>()->m_type;
    const float expected = type == PositionData::EAthletePosition::AthletePositionCenter  ? 1.078f
                           : type == PositionData::EAthletePosition::AthletePositionGuard ? 0.913f
                                                                                          : 1.0f;
    EXPECT_FLOAT_EQ(athlete->GetTransform()->LocalScale().y, expected);

    // With id -1 the factory chooses for itself. Friendly(0) is already on the court as a
    // receiver, so the choice has to fall on one of the other four.
    SceneObject* player = m_factory->AddPlayerAthlete(-1, Movement::PrethrowMovementStatic, Vector3(0, 0, -5), 1.0f, Vector3::Zero(),
                                                      0.0f, 0.0f, 0.0f);
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player, athlete) << "id -1 takes an athlete not yet on the court";
    EXPECT_FALSE(player->GetComponent<FakeModel>()->m_visible) << "the hands stand for the player's athlete";
    EXPECT_EQ(m_factory->GetPlayerAthlete(), player);
    const auto* behaviour = player->GetComponent<PlayerAthleteComponent>();
    ASSERT_NE(behaviour, nullptr) << "the player's athlete gets its behaviour";
    EXPECT_EQ(behaviour->GetAthleteType(), "player");

    // An id that belongs to nobody returns null. The count below stays at 2, the receiver and the
    // player's athlete, so the failed call put no one on the court.
    EXPECT_EQ(m_factory->AddOppositionBlocker(12345, Movement::PrethrowMovementStatic, Vector3::Zero(), 1.0f, Vector3::Zero(), 0.0f, 0.0f,
                                              0.0f),
              nullptr);
    EXPECT_EQ(m_factory->GetActiveAthletes(true, false, true).size(), 2u) << "an unknown id changes nothing";
}

// The expected values fit 23 numbers to a page, laid out in four columns and six rows. For 30, 30
// / 23 gives page 1 with 7 left over; 7 is column 3, row 1, so the offset is 3/4 across and -1/6
// down. For 22 the page is 0, with column 2 and row 5, giving 0.5 and -5/6. Then 46 would need
// page 2, which two pages don't have, so page 0 is used and the remainder 0 gives the first cell.
TEST_F(AthleteFactoryTest, JerseyNumbersPickTheirPageAndCell)
{
    m_factory->m_textureNumbers = Pages(2);
    m_factory->m_textureNumbersAlpha = Pages(2);
    struct Case { int m_number; int m_page; engine::Vector4 m_tile; };
    for (const Case c : {Case{30, 1, {0.75f, -1.0f / 6.0f, 0, 0}}, Case{0, 0, {0, 0, 0, 0}}, Case{22, 0, {0.5f, -5.0f / 6.0f, 0, 0}},
                         Case{46, 0, {0, 0, 0, 0}}}) {
        // A new material for each case, so that a texture left by the case before can't make a
        // missing assignment pass.
        engine::Material mat(nullptr);
        m_factory->SetPlayerNumberInMat(mat, c.m_number);
        EXPECT_EQ(mat.GetTexture("_NumberTexture"), m_factory->m_textureNumbers[static_cast<std::size_t>(c.m_page)]) << c.m_number;
        EXPECT_EQ(mat.GetTexture("_NumberAlpha"), m_factory->m_textureNumbersAlpha[static_cast<std::size_t>(c.m_page)]) << c.m_number;
        const engine::Vector4 tile = mat.GetVector("_TilePos");
        EXPECT_NEAR(tile.x, c.m_tile.x, 1e-6f) << c.m_number;
        EXPECT_NEAR(tile.y, c.m_tile.y, 1e-6f) << c.m_number;
    }
    // Falling back to page 0 isn't silent: the number and the page count are written to the
    // console.
    EXPECT_TRUE(m_console.Contains("jersey number 46 is past the 2 number pages; page 0 is used"));
}

// The last letter picks the sheet, counting from A at 0, so D is 3 and F is 5. Matching is
// case-sensitive: the lower-case form of D falls back to sheet 0. Since A also gives 0, a result
// of 0 alone doesn't show that a name was recognised.
TEST_F(AthleteFactoryTest, TattooSheetsByName)
{
    m_factory->m_textureTattoo = Pages(6);
    for (const auto& [name, sheet] : std::vector<std::pair<std::string, int>>{{"TAT_SHEET_D", 3}, {"TAT_SHEET_A", 0}, {"TAT_SHEET_F", 5},
                                                                              {"tat_sheet_d", 0}, {"", 0}}) {
        engine::Material mat(nullptr);
        m_factory->SetTattooSheet(mat, name);
        EXPECT_EQ(mat.GetTexture("_TattoosSheet"), m_factory->m_textureTattoo[static_cast<std::size_t>(sheet)]) << name;
    }
}

// Placing F0, F1 and O0 gives that order. Placing F1 again takes it out and appends it, leaving
// F0, O0, F1. Placing F0 again changes nothing, because it is the player's athlete, and its
// component survives as well.
TEST_F(AthleteFactoryTest, ReactivatingMovesAnAthleteToTheEndAndDestroysItsComponentsButThePlayersKeepsItsPlace)
{
    SceneObject* player = Place(Friendly(0));
    auto* playerKind = player->AddComponent<TestAthlete>();
    playerKind->Initialise("player", Movement::PrethrowMovementStatic, 1.0f, Vector3::Zero(), 0.0f, 0.0f, -1.0f, -1.0f);
    m_factory->SetPlayerAthlete(player);
    SceneObject* mate = Place(Friendly(1));
    auto* mateKind = mate->AddComponent<TestAthlete>();
    mateKind->Initialise("receiver", Movement::PrethrowMovementStatic, 1.0f, Vector3::Zero(), 0.0f, 0.0f, 1.2f, 2.0f);
    SceneObject* rival = Place(Opponent(0));
    // The raw pointer may be used only until the step below. This Ref can be asked afterwards
    // whether the component is gone.
    const engine::Ref<TestAthlete> mateRef(mateKind);

    Place(mate);
    Place(player);
    EXPECT_EQ(Names(m_factory->GetActiveAthletes(true, false, true)), Names({player, rival, mate}));
    // Read before the step, while the component is flagged as destroyed but still in memory.
    // Moving this check below Step() would read a dead object.
    EXPECT_TRUE(mateKind->IsDestroyed());
    EXPECT_EQ(m_factory->GetAthleteBase(mate), nullptr) << "a destroyed component is skipped at once";
    EXPECT_FALSE(playerKind->IsDestroyed());
    Step();
    EXPECT_FALSE(mateRef);
}

// Shows how the three flags combine. The first asks for both sides; when it is false, the second
// chooses the player's side or the opponents; the third lets the player's own athlete into the
// result. So false, true, false gives just the mate, and true, false, false gives mate and rival
// without the player.
TEST_F(AthleteFactoryTest, ActiveAthletesBySideWithOrWithoutThePlayer)
{
    SceneObject* player = Place(Friendly(0));
    m_factory->SetPlayerAthlete(player);
    SceneObject* mate = Place(Friendly(1));
    SceneObject* rival = Place(Opponent(0));
    EXPECT_EQ(Names(m_factory->GetActiveAthletes(false, true, false)), Names({mate}));
    EXPECT_EQ(Names(m_factory->GetActiveAthletes(false, true, true)), Names({player, mate}));
    EXPECT_EQ(Names(m_factory->GetActiveAthletes(false, false, true)), Names({rival})) << "never the player's for the opponents";
    EXPECT_EQ(Names(m_factory->GetActiveAthletes(true, false, false)), Names({mate, rival}));

    // Taking the player's athlete off the court also clears the factory's record of who the player
    // is, so GetPlayerAthlete gives null and not a switched-off athlete.
    m_factory->DeactivateAthlete(player);
    EXPECT_EQ(m_factory->GetPlayerAthlete(), nullptr);
    EXPECT_FALSE(player->ActiveSelf());
    m_factory->RemoveAllAthletes();
    EXPECT_TRUE(m_factory->GetActiveAthletes(true, false, true).empty());
}

// Both placements succeed and switch the athlete on, but neither adds a component that
// GetAthleteBase can find. Code that asks for an athlete's base must therefore cope with null for
// athletes who are on the court.
TEST_F(AthleteFactoryTest, AShooterAndAFriendlyPasserStandWithoutABehaviour)
{
    SceneObject* shooter = m_factory->AddOppositionShooter(IdOf(Opponent(2)), Movement::PrethrowMovementStatic, Vector3(0, 0, 5), 1.0f,
                                                           Vector3::Zero(), 180.0f, 0.0f, 0.0f);
    SceneObject* passer = m_factory->AddFriendlyPasser(IdOf(Friendly(3)), Movement::PrethrowMovementStatic, Vector3(0, 0, -5), 1.0f,
                                                       Vector3::Zero(), 0.0f, 0.0f, 0.0f);
    for (SceneObject* athlete : {shooter, passer}) {
        ASSERT_NE(athlete, nullptr);
        EXPECT_TRUE(athlete->ActiveSelf());
        EXPECT_EQ(m_factory->GetAthleteBase(athlete), nullptr);
    }
}

TEST_F(AthleteFactoryTest, InactiveOpponentsAreDrawnFromAShuffledLineUp)
{
    // A fixed seed makes the shuffles the same on each run.
    engine::Random::InitState(11);
    const std::vector<std::string> before = Names(m_factory->GetTeamAthletes(false));
    std::vector<std::string> after = before;
    // One shuffle may happen to give the old order again, so the draw is repeated until the order
    // changes. Five rounds is the limit because each round puts one of the five opponents on the
    // court.
    for (int i = 0; i < 5 && after == before; ++i) {
        Place(m_factory->GetInactiveOppositionAthlete());
        after = Names(m_factory->GetTeamAthletes(false));
    }
    EXPECT_NE(after, before) << "the line-up list itself is reordered";
    // Each pass places the athlete it was given, which takes that athlete out of the choice for id
    // -1. The loop ends when nobody is left and the lookup returns null.
    while (SceneObject* athlete = m_factory->GetOppositionAthleteById(-1))
        Place(athlete);
    EXPECT_EQ(m_factory->GetActiveAthletes(false, false, false).size(), 5u);
    EXPECT_EQ(m_factory->GetOppositionAthleteById(-1), nullptr) << "every opponent is on the court";
}

TEST_F(AthleteFactoryTest, CutsceneAthletesPlayTheirAnimationAndCleanUpTakesEveryModel)
{
    SceneObject* athlete = m_factory->AddCutsceneAthlete(IdOf(Opponent(1)), false, Vector3(3, 2, 4), "Catch", false);
    ASSERT_NE(athlete, nullptr);
    EXPECT_EQ(athlete->GetComponent<AthleteAnimationComponent>()->CurrentAnimationId(), "Catch");
    EXPECT_EQ(m_factory->AddCutsceneAthlete(999, true, Vector3::Zero(), "Catch", false), nullptr);

    // Taken before the clean-up, since the plain pointer must not be followed once the object has
    // gone. The lists are empty straight away, but the object itself disappears on the step.
    const engine::Ref<SceneObject> ref(athlete);
    m_factory->CleanUpModels();
    EXPECT_TRUE(m_factory->GetAthletes().empty());
    EXPECT_TRUE(m_factory->GetActiveAthletes(true, false, true).empty());
    Step();
    EXPECT_FALSE(ref);
}

/// A role's behaviour as the factory meets it: what it was placed with and where it was told to turn.
class RoleComponent : public AthleteComponentBase, public IAthleteTurnToBall
{
public:
    void ChangeState(EAthleteState newState) override { m_athleteState = newState; }
    // Keeps each target in order, so a test can check how many times the athlete was told to turn
    // as well as the latest target.
    void InitializeRotateToFaceFlags(const Vector3& target) override { m_turnTargets.push_back(target); }

    AthleteRolePlacement m_placement;
    std::vector<Vector3> m_turnTargets;
};
// Each role becomes a type of its own, so a lookup by component type can tell a fake receiver from
// a fake blocker although they share all their code.
template <EAthleteRole R>
class Role final : public RoleComponent
{
};

// Puts fakes in the role table for receiver, blocker, attacker and shooter. The player role is
// left out, and the one test that needs a fake for it registers it itself.
class AthleteRolesTest : public AthleteFactoryTest
{
protected:
    AthleteRolesTest()
    {
        Register<EAthleteRole::Receiver>();
        Register<EAthleteRole::Blocker>();
        Register<EAthleteRole::Attacker>();
        Register<EAthleteRole::Shooter>();
    }
    ~AthleteRolesTest() override
    {
        // The table is static and outlives the fixture. Clearing each role up to Count also
        // removes what a test registered on its own, so no later test finds a leftover behaviour.
        for (int role = 0; role < static_cast<int>(EAthleteRole::Count); ++role)
            AthleteRoles::Unregister(static_cast<EAthleteRole>(role));
    }
    template <EAthleteRole R>
    static void Register()
    {
        // The callback receives the new component together with its placement. The copy is for the
        // test to compare; the destination is also handed to the component, as the attacker's is
        // later expected to be the point the others turn toward.
        AthleteRoles::Register<Role<R>>(R, [](Role<R>& role, const AthleteRolePlacement& placement) {
            role.m_placement = placement;
            role.SetDestination(placement.m_destination);
        });
    }
    template <EAthleteRole R>
    static Role<R>* RoleOn(SceneObject* athlete)
    {
        // Gives null when the athlete has no behaviour for that role, and the tests use this to
        // show that a placement added none.
        return AthleteFactory::GetAthleteComponent<Role<R>>(athlete);
    }
};

TEST_F(AthleteRolesTest, PlacementsAddTheRegisteredBehavioursAndTheAttackerHoldsTheBall)
{
    SceneObject* receiver = m_factory->AddReceiver(IdOf(Friendly(1)), Movement::PrethrowMovementMovingLooping, Vector3(1, 0, 2), 0.5f,
                                                   Vector3(3, 0, 4), 45.0f, 90.0f, 0.25f);
    ASSERT_NE(RoleOn<EAthleteRole::Receiver>(receiver), nullptr);
    const AthleteRolePlacement& placed = RoleOn<EAthleteRole::Receiver>(receiver)->m_placement;
    EXPECT_EQ(placed.m_movement, Movement::PrethrowMovementMovingLooping);
    EXPECT_EQ(placed.m_speedScalar, 0.5f);
    EXPECT_EQ(placed.m_destination, Vector3(3, 0, 4));
    EXPECT_EQ(placed.m_destinationRotation, 90.0f);
    EXPECT_EQ(placed.m_startT, 0.25f);
    // A second receiver, so that the count below has to be 2 and can't be met by a mere yes or no.
    // The blocker isn't counted.
    m_factory->AddReceiver(IdOf(Friendly(2)), Movement::PrethrowMovementStatic, Vector3(-1, 0, 2), 1.0f, Vector3::Zero(), 0.0f, 0.0f, 0.0f);
    SceneObject* blocker = m_factory->AddOppositionBlocker(IdOf(Opponent(0)), Movement::PrethrowMovementStatic, Vector3(0, 0, 6), 1.0f,
                                                           Vector3::Zero(), 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(m_factory->GetReceiverCount(), 2);
    EXPECT_EQ(m_factory->GetBallHolder(), nullptr);
    EXPECT_EQ(m_factory->GetOppositionAttacker(), nullptr);

    // Without a holder or a court the athletes turn toward the origin.
    m_factory->UpdateAllAthleteTransforms();
    // The whole list is compared, so one update must turn each athlete exactly once.
    EXPECT_EQ(RoleOn<EAthleteRole::Receiver>(receiver)->m_turnTargets, std::vector<Vector3>{Vector3::Zero()});
    EXPECT_EQ(RoleOn<EAthleteRole::Blocker>(blocker)->m_turnTargets, std::vector<Vector3>{Vector3::Zero()});

    // The fixture has a shooter role registered, so a missing behaviour here comes from how
    // AddOppositionShooter places the athlete and not from an empty table.
    SceneObject* shooter = m_factory->AddOppositionShooter(IdOf(Opponent(1)), Movement::PrethrowMovementStatic, Vector3(0, 0, 5), 1.0f,
                                                           Vector3::Zero(), 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(RoleOn<EAthleteRole::Shooter>(shooter), nullptr) << "a layout's shooter gets no behaviour";
    EXPECT_EQ(m_factory->GetOppositionAttacker(), nullptr);

    // Besides its role, the attacker gets the ball-holding component without being asked for it,
    // and so becomes attacker and ball holder in one call.
    SceneObject* attacker = m_factory->AddOppositionAttacker(IdOf(Opponent(2)), Movement::PrethrowMovementMovingOneway, Vector3(0, 0, 8),
                                                             1.0f, Vector3(1, 0, 9), 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(m_factory->GetOppositionAttacker(), attacker);
    EXPECT_EQ(m_factory->GetBallHolder(), attacker);
    EXPECT_NE(AthleteFactory::GetAthleteComponent<AthleteHoldingBallComponent>(attacker), nullptr);
    // The ball is going where the holder runs to.
    m_factory->UpdateAllAthleteTransforms();
    // Looks at the last entry because the turn toward the origin is still in the list. The
    // attacker stands at (0, 0, 8) and runs to (1, 0, 9), and it is the second point that the
    // others face.
    EXPECT_EQ(RoleOn<EAthleteRole::Receiver>(receiver)->m_turnTargets.back(), Vector3(1, 0, 9));
    EXPECT_EQ(RoleOn<EAthleteRole::Blocker>(blocker)->m_turnTargets.back(), Vector3(1, 0, 9));

    m_factory->DeactivateAthlete(attacker);
    EXPECT_EQ(m_factory->GetBallHolder(), nullptr) << "taking it off the court drops its ball holding at once";
    EXPECT_EQ(m_factory->GetOppositionAttacker(), nullptr);
    // The last argument gives the ball to the cutscene athlete. The earlier holder was taken off
    // the court first, so there is just one candidate.
    SceneObject* cutscene = m_factory->AddCutsceneAthlete(IdOf(Opponent(3)), false, Vector3(0, 0, 3), "Catch", true);
    EXPECT_EQ(m_factory->GetBallHolder(), cutscene);
}

TEST_F(AthleteRolesTest, TheTipOffJumperIsTheOppositionAttacker)
{
    SceneObject* jumper = m_factory->AddCutsceneAthlete(IdOf(Opponent(1)), false, Vector3(0, 0, 0.5f), "Jump", false);
    ASSERT_NE(jumper, nullptr);
    EXPECT_EQ(m_factory->GetOppositionAttacker(), nullptr) << "a cutscene athlete alone is nobody's attacker";
    // The tip-off behaviour alone makes the jumper the attacker; the cutscene placement before it
    // doesn't. Deactivating the jumper ends that at once, with no step in between.
    AthleteBehaviours::AddOppositionTipoff(*jumper);
    EXPECT_EQ(m_factory->GetOppositionAttacker(), jumper);
    m_factory->DeactivateAthlete(jumper);
    EXPECT_EQ(m_factory->GetOppositionAttacker(), nullptr);
}

// The player's athlete carries two role behaviours here, and the lookup must return the player's
// one. Placing the mate again moves it to the end; placing the player again doesn't move the
// player. The order is therefore F0, F2; had the player moved as well, it would be F2, F0.
TEST_F(AthleteRolesTest, ThePlayersBehaviourIsFoundFirstAndKeepsItsPlaceWhenPlacedAgain)
{
    Register<EAthleteRole::Player>();
    SceneObject* mate = Place(Friendly(2));
    SceneObject* player = m_factory->AddPlayerAthlete(IdOf(Friendly(0)), Movement::PrethrowMovementStatic, Vector3(0, 0, -3), 1.0f,
                                                      Vector3::Zero(), 0.0f, 0.0f, 0.0f);
    ASSERT_NE(RoleOn<EAthleteRole::Player>(player), nullptr);
    player->AddComponent<Role<EAthleteRole::Receiver>>();
    EXPECT_EQ(m_factory->GetAthleteBaseComponent(player), RoleOn<EAthleteRole::Player>(player));
    Place(mate);
    m_factory->ActivateAthlete(player, Vector3(1, 0, -3), 0.0f, false);
    EXPECT_EQ(Names(m_factory->GetActiveAthletes(true, true, true)), (std::vector<std::string>{"F0", "F2"}));
    EXPECT_NE(RoleOn<EAthleteRole::Player>(player), nullptr) << "the player's behaviour stays";
}

TEST_F(AthleteRolesTest, TheGamesRolesPlaceTheRealBehavioursAndACatchPutsTheBallInTheHands)
{
    // Replaces the fakes from the constructor with the game's own behaviours, so the lookups below
    // ask for the real component types.
    AthleteBehaviours::RegisterRoles();
    SceneObject* receiver = m_factory->AddReceiver(IdOf(Friendly(1)), Movement::PrethrowMovementStatic, Vector3(1, 0, 2), 1.0f,
                                                   Vector3(1, 0, 2), 0.0f, 0.0f, 0.0f);
    SceneObject* blocker = m_factory->AddOppositionBlocker(IdOf(Opponent(1)), Movement::PrethrowMovementStatic, Vector3(2, 0, 4),
                                                           1.0f, Vector3(2, 0, 4), 0.0f, 0.0f, 0.0f);
    SceneObject* attacker = m_factory->AddOppositionAttacker(IdOf(Opponent(2)), Movement::PrethrowMovementStatic, Vector3(3, 0, 6),
                                                             1.0f, Vector3(3, 0, 6), 0.0f, 0.0f, 0.0f);
    EXPECT_NE(AthleteFactory::GetAthleteComponent<ReceiverComponent>(receiver), nullptr);
    EXPECT_NE(AthleteFactory::GetAthleteComponent<OppositionBlockerComponent>(blocker), nullptr);
    EXPECT_NE(AthleteFactory::GetAthleteComponent<OppositionAttackerComponent>(attacker), nullptr);
    EXPECT_NE(AthleteFactory::GetAthleteComponent<AthleteHoldingBallComponent>(attacker), nullptr);
    // Stops the test here if the hook is empty, since calling an empty one on the next line would
    // fail far less clearly.
    ASSERT_TRUE(AthleteBallHolding::s_takeBall);
    AthleteBallHolding::s_takeBall(*receiver, Vector3(1, 1, 2), 0.12f);
    EXPECT_NE(AthleteFactory::GetAthleteComponent<AthleteHoldingBallComponent>(receiver), nullptr);
    // The hook is static and the fixture's destructor clears only the role table, so it is reset
    // here to keep it from reaching later tests.
    AthleteBallHolding::s_takeBall = nullptr;
}

// Needs no fixture because the check is static. The limits themselves are allowed: x 7.6 with z
// -14.35 passes, while x 7.61 or z 14.36 fails. Height doesn't count, as the accepted point is at
// y 3.
TEST(AthleteFactoryCourtTest, PositionsOnTheCourt)
{
    EXPECT_TRUE(AthleteFactory::IsAthletePositionValid(Vector3(7.6f, 3, -14.35f)));
    EXPECT_FALSE(AthleteFactory::IsAthletePositionValid(Vector3(7.61f, 0, 0)));
    EXPECT_FALSE(AthleteFactory::IsAthletePositionValid(Vector3(0, 0, 14.36f)));
}

}  // namespace
