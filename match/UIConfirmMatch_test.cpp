/*
 * Exercises the confirm-match screen at three depths: the play decision on plain numbers, a press
 * of the play button against the live player state, and the whole screen opened by name from its
 * built-in layout. The fixtures build on one another: the entry fixture sets up a five-card
 * opponent, and the screen fixture adds the content, the server manager and the opponent's look.
 * Widgets and variables the screen reads when it starts have to be fitted between loading the
 * scene and the first engine step. The tutorial overrides, the card game's energy cost and the
 * energy event are static, so they outlive a test and are put back by hand.
 */
#include "match/UIConfirmMatch.h"

#include <gtest/gtest.h>

#include "core/game/SharedVariables.h"
#include "services/AccountSession.h"

#include <functional>

#include "core/singletons/SingletonsManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/content/BuiltInResources.h"
#include "app/ui/LocaliseText.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "match/ConfirmMatchMenuLayout.h"
#include "economy/ResultsLinks.h"
#include "match/MapSceneParts.h"
#include "app/hud/UIHUDManager.h"
#include "app/testing/FakeCardWidgetLinks.h"
#include "app/cards/UICard.h"
#include "core/game/SharedVariables.h"
#include "economy/energy/EnergyUpsellPopup.h"
#include "app/skin/FlexibleUIData.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/teams/StripColors.h"
#include "services/DWKServerManager.h"
#include "services/transactions/PlayerStateSettings.h"
#include "model/MatchUpManagerSave.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "match/CardGameManager.h"
#include "match/MatchSetupManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using Checks = UIConfirmMatch::PlayChecks;
using Outcome = UIConfirmMatch::PlayOutcome;

// Energy 10 of 20 against a cost of 10; team value 50 under a cap of 50; 100 cards of 100.
Checks Passing()
{
    // Each value sits exactly on its limit, so moving one number a single step past it fails just
    // that check. The opponent's card count keeps its default of five, a full line-up.
    Checks checks;
    checks.m_energy = 10;
    checks.m_maxEnergy = 20;
    checks.m_cost = 10;
    checks.m_teamValue = 50;
    checks.m_maxTeamValue = 50;
    checks.m_deckSize = 100;
    checks.m_maxDeckSize = 100;
    return checks;
}

class UIConfirmMatchTest : public ::testing::Test
{
protected:
    // The overrides are static and a refused press can leave them set, so they go back to the
    // header's defaults here; otherwise the next test could start with a free match pending.
    ~UIConfirmMatchTest() override
    {
        UIConfirmMatch::UseNUFOverrides = false;
        UIConfirmMatch::NUFCostsOverride = false;
        UIConfirmMatch::NUFHasEnoughEnergyOverride = true;
    }

    engine::testing::ConsoleCapture m_console;
};

TEST_F(UIConfirmMatchTest, ThePlayButtonEntersOnlyWhenEveryCheckPasses)
{
    // Each case starts from the passing numbers and changes only what its name says. The change is
    // a plain function pointer, which works because none of the lambdas captures anything.
    struct Case
    {
        const char* m_name;
        void (*m_change)(Checks&);
        Outcome m_outcome;
        const char* m_message;
    };
    // The order of the checks shows in the mixed cases. With 101 cards and no energy the deck
    // limit wins over the energy popup, and with both limits broken the two messages are joined by
    // a blank line, team value first. A cost of 21 against a maximum of 20 gives Nothing instead
    // of the energy popup, since even a full bar would not cover it.
    const Case cases[] = {
        {"ExactEnergy", [](Checks&) {}, Outcome::EnterMatch, ""},
        {"BothLimits", [](Checks& c) { c.m_teamValue = 51; c.m_deckSize = 101; }, Outcome::SalaryCapPopup,
         "[ID_team_limit_warningtxt]\n\n[ID_TOO_MANY_CARDS_POPUP]"},
        {"TeamValue", [](Checks& c) { c.m_teamValue = 51; }, Outcome::SalaryCapPopup, "[ID_team_limit_warningtxt]"},
        {"TooManyCards", [](Checks& c) { c.m_deckSize = 101; }, Outcome::SalaryCapPopup, "[ID_TOO_MANY_CARDS_POPUP]"},
        {"LimitsBeforeEnergy", [](Checks& c) { c.m_deckSize = 101; c.m_energy = 0; }, Outcome::SalaryCapPopup,
         "[ID_TOO_MANY_CARDS_POPUP]"},
        {"EnergyShort", [](Checks& c) { c.m_energy = 9; }, Outcome::EnergyUpsellPopup, ""},
        {"CostAboveMaximum", [](Checks& c) { c.m_energy = 9; c.m_cost = 21; }, Outcome::Nothing, ""},
        {"NoOpponent", [](Checks& c) { c.m_opponentCards = 0; }, Outcome::NoOpponentLineUp, ""},
    };
    for (const Case& c : cases) {
        Checks checks = Passing();
        c.m_change(checks);
        const UIConfirmMatch::PlayDecision decision = UIConfirmMatch::DecidePlay(checks);
        EXPECT_EQ(decision.m_outcome, c.m_outcome) << c.m_name;
        EXPECT_EQ(decision.m_salaryCapMessage, c.m_message) << c.m_name;
        // Only an entered match takes energy, and it takes the cost of 10; a refusal has to report
        // 0.
        EXPECT_EQ(decision.m_energyToTake, c.m_outcome == Outcome::EnterMatch ? 10 : 0) << c.m_name;
    }
    // The message alone does not show which limit failed, so the two flags are checked too: a team
    // value of 51 against 50 clears its own flag and leaves the deck-size flag set.
    const UIConfirmMatch::PlayDecision teamOnly = UIConfirmMatch::DecidePlay([] {
        Checks c = Passing();
        c.m_teamValue = 51;
        return c;
    }());
    EXPECT_FALSE(teamOnly.m_isTeamValueValid);
    EXPECT_TRUE(teamOnly.m_isDeckSizeValid);
}

TEST_F(UIConfirmMatchTest, TheTutorialsFreeMatchEntersWithoutEnergyOnce)
{
    // The three flags together describe a match that costs nothing and counts as having enough
    // energy, whatever the checks hold.
    UIConfirmMatch::UseNUFOverrides = true;
    UIConfirmMatch::NUFCostsOverride = false;
    UIConfirmMatch::NUFHasEnoughEnergyOverride = true;
    Checks checks = Passing();
    checks.m_energy = 0;

    // The first decision enters with 0 energy against a cost of 10 and takes 0. It also uses up
    // the overrides, which is why the same checks give another answer below.
    const UIConfirmMatch::PlayDecision free = UIConfirmMatch::DecidePlay(checks);
    EXPECT_EQ(free.m_outcome, Outcome::EnterMatch);
    EXPECT_EQ(free.m_energyToTake, 0);

    // With the overrides gone, energy 0 falls short of 10 and the energy popup is due; once the
    // energy is 10 the match is entered at its full cost.
    EXPECT_EQ(UIConfirmMatch::DecidePlay(checks).m_outcome, Outcome::EnergyUpsellPopup);
    checks.m_energy = 10;
    EXPECT_EQ(UIConfirmMatch::DecidePlay(checks).m_energyToTake, 10);
}

TEST_F(UIConfirmMatchTest, AMatchWithoutAFullOpponentLineUpIsLoggedAndKeepsTheFreeMatch)
{
    // The free match is armed first to show that a refusal for want of opponent cards does not
    // spend it: the flag is still set after the decision, and the fixture's destructor clears it.
    UIConfirmMatch::UseNUFOverrides = true;
    Checks checks = Passing();
    checks.m_opponentCards = 0;
    EXPECT_EQ(UIConfirmMatch::DecidePlay(checks).m_outcome, Outcome::NoOpponentLineUp);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "the match is not entered"));
    EXPECT_TRUE(UIConfirmMatch::UseNUFOverrides);
}

// The play button against the player's state, with a five-card opponent and a cost of 10.
class ConfirmMatchEntryTest : public ::testing::Test
{
protected:
    ConfirmMatchEntryTest()
    {
        m_fixture.ReadRecords("", "", "");
        m_teams->ReloadTeams(false);
        auto deck = std::make_shared<DeckData>();
        m_cards.reserve(UIConfirmMatch::LINE_UP_SIZE);
        for (int slot = 0; slot < UIConfirmMatch::LINE_UP_SIZE; ++slot) {
            // The five cards come from the same card number and differ by their ids, "70" to "74".
            // The list keeps them owned for the whole test, as the deck is given raw pointers and
            // the screen tests compare against these same instances.
            m_cards.push_back(m_fixture.m_model.Database().InstantiateCard(2856, std::to_string(70 + slot), 1));
            deck->SetCardSlot(m_cards.back().get(), slot);
        }
        m_teams->SetOpponent(deck);
        m_teams->ReloadTeams(false);
        // Multiplayer is the default for the tests built on this fixture; the campaign test
        // switches to cup 0 before it opens the screen.
        m_setup->SetCup(MatchSetupManager::MULTIPLAYER);
        // Energy equals the match cost of 10, and the two caps are set far above what the player's
        // deck needs, so the energy decides whether a press enters unless a test changes something
        // else.
        User().SetEnergy(10);
        User().SetMaxTeamValue(100000);
        User().SetMaxDeckSize(100000);
        // A cost of -1 marks "not touched". A paid entry writes 10 and a refusal leaves -1, which
        // a starting value of 0 could not tell apart from a free match.
        CardGameManager::EnergyCostToRemove = -1;
    }
    // The cost is static, so the marker must not reach the next test.
    ~ConfirmMatchEntryTest() override { CardGameManager::EnergyCostToRemove = 0; }

    // The singleton is dereferenced without a check, so a UserState has to be registered before
    // this is called.
    UserState& User() { return *FindSingleton<UserState>(); }

    // Members are built in the order they are declared: the console capture first, then the model
    // fixture, then the two managers, all before the constructor body uses them. Keep that order
    // when adding members.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    TeamManager* m_teams = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
    MatchSetupManager* m_setup = engine::SceneObject::Create("MatchSetup")->AddComponent<MatchSetupManager>();
    std::vector<std::shared_ptr<CardInstance>> m_cards;
};

TEST_F(ConfirmMatchEntryTest, ExactlyEnoughEnergyEntersAndHandsTheCostToTheCardGame)
{
    User().GetUserStateSave()->PvpLeaderboardName = "DWK_MatchUps";
    // The press is static and needs no screen object; it works from the singletons alone. Entering
    // replaces the -1 with the cost of 10 and marks the match as being played.
    EXPECT_EQ(UIConfirmMatch::GAEnterGame("").m_outcome, Outcome::EnterMatch);
    EXPECT_EQ(CardGameManager::EnergyCostToRemove, 10);
    EXPECT_TRUE(m_setup->IsPlayingMatch());
    EXPECT_FALSE(m_setup->GetMatchIsTournament());
}

TEST_F(ConfirmMatchEntryTest, AnExpiredEventClearsTheOpponentAndLeavesTheMatchUnentered)
{
    // An event board with an expiry time of 0 counts as expired, so the press drops the opponent
    // before it gathers its checks. The check then finds no line-up, and that is the outcome
    // returned.
    User().GetUserStateSave()->PvpLeaderboardName = "event_board";
    User().SetPVPEventExpiryTime(0);
    // The key is emptied first so that the text found after the press can only come from the
    // press.
    AccountSession::ErrorKey()->SetValue(std::string());
    EXPECT_EQ(UIConfirmMatch::GAEnterGame("").m_outcome, Outcome::NoOpponentLineUp);
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, UIConfirmMatch::OPPONENT_INCOMPLETE_KEY) << "the error popup says why Play did nothing";
    EXPECT_EQ(m_teams->GetOpponentsDeck(), nullptr);
    // The refusal leaves no trace of an entry: the cost marker is still -1, the match is not being
    // played and the energy is still 10.
    EXPECT_EQ(CardGameManager::EnergyCostToRemove, -1);
    EXPECT_FALSE(m_setup->IsPlayingMatch());
    EXPECT_EQ(User().GetEnergy(), 10);
}

TEST_F(ConfirmMatchEntryTest, TheOpponentsRingCountShowsItsRingOrHidesTheNode)
{
    UIConfirmMatch* screen = engine::SceneObject::Create("ConfirmMatch")->AddComponent<UIConfirmMatch>();
    // Index 0 is the node that holds the rings, and 1 to 5 are the rings from normal up to
    // platinum. The objects are wired by hand, so no layout is needed.
    std::array<engine::SceneObject*, 6> objects{};
    for (engine::SceneObject*& object : objects)
        object = engine::SceneObject::Create("Ring");
    screen->m_opponentRingsNode = objects[0];
    screen->m_opponentNormalRing = objects[1];
    screen->m_opponentBronzeRing = objects[2];
    screen->m_opponentSilverRing = objects[3];
    screen->m_opponentGoldRing = objects[4];
    screen->m_opponentPlatinumRing = objects[5];
    DeckData deck;

    // A count of 25 reaches the highest ring, so of the five only index 5 may be on; lower rings
    // are not left lit beneath it.
    deck.DeckDataSave.champion_rings = 25;
    screen->SetOpponentRings(deck);
    EXPECT_TRUE(objects[0]->ActiveSelf());
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(objects[static_cast<std::size_t>(i)]->ActiveSelf(), i == 5) << i;

    // Without rings the node is hidden and the platinum ring from the step before is switched off
    // as well. ActiveSelf reads an object's own flag, so the second check does not follow from the
    // first.
    deck.DeckDataSave.champion_rings = 0;
    screen->SetOpponentRings(deck);
    EXPECT_FALSE(objects[0]->ActiveSelf());
    EXPECT_FALSE(objects[5]->ActiveSelf());
}

TEST_F(ConfirmMatchEntryTest, TheGoldButtonIsThePlayButtonOnlyWithEnoughEnergy)
{
    UIConfirmMatch* screen = engine::SceneObject::Create("ConfirmMatch")->AddComponent<UIConfirmMatch>();
    screen->m_btnConfirmGold = engine::SceneObject::Create("ConfirmGold");
    screen->m_btnConfirmGray = engine::SceneObject::Create("ConfirmGray");
    screen->m_btnGetEnergyGold = engine::SceneObject::Create("GetEnergyGold");
    screen->m_btnGetEnergyGray = engine::SceneObject::Create("GetEnergyGray");
    // The four buttons work as two pairs: gold play with gray get-energy at 10, gray play with
    // gold get-energy at 9. Running 9 after 10 makes all four change state on the same screen.
    for (const int energy : {10, 9}) {
        User().SetEnergy(energy);
        screen->UpdateEnergyButton();
        const bool enough = energy == 10;
        EXPECT_EQ(screen->m_btnConfirmGold->ActiveSelf(), enough) << energy;
        EXPECT_EQ(screen->m_btnGetEnergyGray->ActiveSelf(), enough) << energy;
        EXPECT_EQ(screen->m_btnConfirmGray->ActiveSelf(), !enough) << energy;
        EXPECT_EQ(screen->m_btnGetEnergyGold->ActiveSelf(), !enough) << energy;
    }
}

TEST_F(ConfirmMatchEntryTest, TheEnergyPreviewShowsWhatIsLeftOnlyWhenThePlayButtonWouldEnter)
{
    auto* hud = engine::SceneObject::Create("HUD")->AddComponent<UIHUDManager>();
    hud->m_energy = engine::Ref<engine::ui::Text>(engine::SceneObject::Create("Energy")->AddComponent<engine::ui::Text>());
    UIConfirmMatch* screen = engine::SceneObject::Create("ConfirmMatch")->AddComponent<UIConfirmMatch>();
    const std::string max = " / " + std::to_string(User().GetMaxEnergy());

    // Energy 10 less the cost of 10 leaves 0, followed by the player's maximum.
    screen->PlayEnergyFlashAnim();
    EXPECT_EQ(hud->m_energy->GetText(), "0" + max);

    // Under the tutorial override the cost is 0, so the preview shows the full 10. The preview
    // must only read the override, because the press that follows still needs it.
    UIConfirmMatch::UseNUFOverrides = true;
    screen->PlayEnergyFlashAnim();
    EXPECT_EQ(hud->m_energy->GetText(), "10" + max);
    EXPECT_TRUE(UIConfirmMatch::UseNUFOverrides) << "the preview leaves the free match for the press";
    // This fixture does not reset the overrides itself, and a free match left on would also let
    // the energy of 9 below pass.
    UIConfirmMatch::UseNUFOverrides = false;

    // The label is blanked so that any preview written for a refused match would show up. The
    // changes add up: the second round runs with energy 9 and a team value cap of 0. The plus
    // signs turn the lambdas into function pointers of one type, which the braced list needs.
    hud->m_energy->SetText("");
    for (const auto& change : {+[](UserState& u) { u.SetEnergy(9); }, +[](UserState& u) { u.SetMaxTeamValue(0); }}) {
        change(User());
        screen->PlayEnergyFlashAnim();
        EXPECT_EQ(hud->m_energy->GetText(), "");
    }
}

/// Holds the share's completion until the test lets it go.
class HeldScreenshot : public engine::Behaviour, public IResultsScreenshot
{
public:
    // The callback is stored and not called, which keeps the share in its middle state while a
    // test looks at the screen. The unnamed fifth number is ignored.
    void GAShareScreenshotOnClick(float x, float y, float width, float height, float, std::function<void()> finished,
                                  bool rotate) override
    {
        m_area = {x, y, width, height};
        m_rotate = rotate;
        m_finished = std::move(finished);
    }
    std::array<float, 4> m_area{};
    // Starts as true so that a false seen later proves the share call passed it.
    bool m_rotate = true;
    std::function<void()> m_finished;
};

// The registered screen, laid out from the built-in content, opened by name over a multiplayer match.
class ConfirmMatchScreenTest : public ConfirmMatchEntryTest
{
protected:
    // The server manager below is a member, so it already exists when this body runs. The look of
    // the opponent is written into the deck the base fixture handed over, before any screen reads
    // it.
    ConfirmMatchScreenTest()
    {
        BuiltInResources::Load(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources");
        UIConfirmMatch::Register();
        // Switched on here so that finding it off after opening is the screen's own doing.
        m_server->CheckOnline = true;
        DeckData& opponent = *m_teams->GetOpponentsDeck();
        opponent.SetTeamName("Rivals");
        opponent.DeckDataSave.TeamStrip = "player_strip_7";
        opponent.DeckDataSave.TeamColoursId = 1;
        opponent.DeckDataSave.champion_rings = 25;
        auto colours = std::make_shared<StripColors>();
        // The colour id is an index into this list: id 1 needs at least two entries, and the
        // second one carries red and blue.
        colours->StripsColorsList().resize(2);
        colours->StripsColorsList()[1].m_primary = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        colours->StripsColorsList()[1].m_secondary = engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
        m_teams->m_stripColours = colours;
        User().GetUserStateSave()->Ranking = 1234567;
        // Strip 7 looks for its texture under a two-digit number, so the name ends in 07. It must
        // be registered before the screen opens for the opponent's uniform to be built.
        engine::Resources::Add("IndexTextures/strip_07", std::make_shared<engine::Texture2D>(2, 2));
    }
    // A screen that is still open when its test ends has left its listener on this static event;
    // clearing it keeps a later raise from calling into that screen.
    ~ConfirmMatchScreenTest() override { EnergyUpsellPopup::EnergyChange.Clear(); }

    /// Loads the screen, lets `prepare` fit its widgets before it starts, then starts it.
    UIConfirmMatch& Open(const std::function<void(UIConfirmMatch&)>& prepare = {})
    {
        // The listener gives a test its only chance to swap widgets and variables before the
        // screen starts. It captures locals by reference, so it has to be removed before this
        // function returns.
        const engine::ListenerId id = engine::SceneManager::SceneLoaded().Add([&](engine::Scene, engine::LoadSceneMode) {
            if (UIConfirmMatch* screen = engine::Object::FindObjectOfType<UIConfirmMatch>(); screen && prepare)
                prepare(*screen);
        });
        engine::SceneManager::LoadScene(UIConfirmMatch::SCENE_NAME, engine::LoadSceneMode::Additive);
        engine::Engine::Current()->Step(0.02f);
        engine::SceneManager::SceneLoaded().Remove(id);
        UIConfirmMatch* screen = engine::Object::FindObjectOfType<UIConfirmMatch>();
        // The fatal ASSERT macros of GoogleTest compile only in functions returning void, hence
        // the EXPECT here.
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    DWKServerManager* m_server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
};

TEST_F(ConfirmMatchScreenTest, TheScreenShowsBothTeamsAndSuspendsTheOnlineCheckUntilBack)
{
    // The button recorders are added during preparation because the screen hands each card to its
    // widget as it starts; added later, they would have missed those calls.
    std::array<FakeCardButtonProperties*, UIConfirmMatch::LINE_UP_SIZE> opponentButtons{};
    std::array<FakeCardButtonProperties*, UIConfirmMatch::LINE_UP_SIZE> playerButtons{};
    UIConfirmMatch& screen = Open([&](UIConfirmMatch& s) {
        for (std::size_t i = 0; i < opponentButtons.size(); ++i) {
            opponentButtons[i] = s.m_opponentAthlete[i]->GetSceneObject()->AddComponent<FakeCardButtonProperties>();
            playerButtons[i] = s.m_playerAthlete[i]->GetSceneObject()->AddComponent<FakeCardButtonProperties>();
        }
        auto save = std::make_shared<MatchUpManagerSave>();
        // Two matchups make the lookup by id visible: the chosen id 42 is the second entry, so
        // taking the first one or using the id as an index would not give rank 12345.
        save->CurrentMatches.resize(2);
        save->CurrentMatches[0].SetMatchId(41);
        save->CurrentMatches[1].SetMatchId(42);
        save->CurrentMatches[1].SetRank(12345);
        s.m_matchUpSave = save;
        s.m_selectedMatchIDMultiplayer = std::make_shared<IntVariable>();
        s.m_selectedMatchIDMultiplayer->Value = 42;
    });

    EXPECT_EQ(screen.m_opponentTeamName->GetText(), "Rivals");
    EXPECT_EQ(screen.m_opponentTeamRank->GetText(), "#12,345");
    EXPECT_EQ(screen.m_playersTeamRank->GetText(), "#1,234,567");
    EXPECT_EQ(screen.m_energyCostText->GetText(), std::to_string(m_setup->GetCurrentMatchEnergyCost()));
    EXPECT_TRUE(screen.m_opponentPlatinumRing->ActiveSelf());
    const FlexibleUIData& skin = *FlexibleUIData::Shared();
    // The number after the strip prefix in "player_strip_7" is the index, and colour id 1 picks
    // the red and blue entry. The uniform is built once, and a pixel of the blank texture comes
    // out in the first palette colour.
    EXPECT_EQ(skin.CurOponentStripIdx, 7);
    EXPECT_EQ(skin.OpponentPrimaryColour, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(skin.OpponentSecondaryColour, (engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(skin.m_opponentUniformBuilds, 1);
    ASSERT_NE(skin.OpponentTeamUniform, nullptr);
    EXPECT_EQ(skin.OpponentTeamUniform->GetPixel(0, 0), engine::Texture2D::Color32FromColor(skin.PaletteColors[0]));
    EXPECT_FALSE(screen.m_autoRecordButton->ActiveSelf());
    // Neither captain of the fixture has captain skills.
    EXPECT_FALSE(m_cards[0]->GetCardData().HasAnyCaptainSkills());
    EXPECT_FALSE(screen.m_skillBG->ActiveSelf());
    for (std::size_t i = 0; i < opponentButtons.size(); ++i) {
        // Opponent cards are passed by their numeric id and marked 0 for not being the player's;
        // the player's cards below are passed as instances and marked 1.
        const std::vector<std::pair<std::string, int>> expected{{"card_instance_id", m_cards[i]->GetID()},
                                                                {"is_players_athlete", 0}};
        EXPECT_EQ(opponentButtons[i]->m_properties, expected) << i;
        EXPECT_EQ(opponentButtons[i]->m_clicks, std::vector<std::string>{"other"}) << i;
    }
    // The player's team need not have exactly five cards, so the loop stops at whichever is
    // shorter, the team or the widgets. The assertion before it makes sure the loop runs at all.
    TeamManager::CardList players;
    m_teams->GetPlayersDeck()->GetAllCardInstancesInTeam(players);
    ASSERT_FALSE(players.empty());
    for (std::size_t i = 0; i < players.size() && i < playerButtons.size(); ++i) {
        const std::vector<std::pair<std::string, int>> expected{{"card_instance", 0}, {"is_players_athlete", 1}};
        EXPECT_EQ(playerButtons[i]->m_properties, expected) << i;
        EXPECT_EQ(playerButtons[i]->m_instances.front(), players[i]) << i;
        EXPECT_EQ(playerButtons[i]->m_clicks, std::vector<std::string>{"other"}) << i;
    }
    // Opening the screen suspends the online check, and the back button is what turns it on again.
    EXPECT_FALSE(m_server->CheckOnline);
    screen.OnBackButtonClick();
    EXPECT_TRUE(m_server->CheckOnline);
}

TEST_F(ConfirmMatchScreenTest, ACampaignMatchHasNoRanksAndIsSetUpFromTheSelectedMatch)
{
    // The cup has to change before opening, since the ranks are filled in as the screen starts.
    // Both stay empty although the player has a ranking of 1234567.
    m_setup->SetCup(0);
    UIConfirmMatch& screen = Open([](UIConfirmMatch& s) {
        // The chosen match is given before the start, where its value 7 becomes the current match
        // of the setup.
        s.m_selectedMatchID = std::make_shared<IntVariable>();
        s.m_selectedMatchID->Value = 7;
    });
    EXPECT_EQ(screen.m_opponentTeamRank->GetText(), "");
    EXPECT_EQ(screen.m_playersTeamRank->GetText(), "");
    EXPECT_EQ(m_setup->GetCurrentMatchIndex(), 7);
}

TEST_F(ConfirmMatchScreenTest, AnUnreadableStripKeepsTheScreenAndClosingItDropsTheEnergyListener)
{
    // The part after the prefix is not a number, so the index is -1, an error is logged and no
    // uniform is built. The team name further down shows that the rest of the screen is still
    // filled in.
    m_teams->GetOpponentsDeck()->DeckDataSave.TeamStrip = "player_strip_x";
    UIConfirmMatch& screen = Open();
    EXPECT_EQ(FlexibleUIData::Shared()->CurOponentStripIdx, -1);
    EXPECT_EQ(FlexibleUIData::Shared()->m_opponentUniformBuilds, 0);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "has no index"));
    EXPECT_EQ(screen.m_opponentTeamName->GetText(), "Rivals");

    // Raising the event reaches the listener the screen added: with 0 energy the get-energy button
    // turns gold, and the cost appears on the gray button's label.
    User().SetEnergy(0);
    EnergyUpsellPopup::EnergyChange.Raise();
    EXPECT_TRUE(screen.m_btnGetEnergyGold->ActiveSelf());
    EXPECT_EQ(screen.m_GrayEnergyCostText->GetText(), std::to_string(m_setup->GetCurrentMatchEnergyCost()));

    // The step after unloading lets the screen be destroyed before the listeners are counted.
    engine::SceneManager::UnloadScene(UIConfirmMatch::SCENE_NAME);
    engine::Engine::Current()->Step(0.02f);
    EXPECT_EQ(EnergyUpsellPopup::EnergyChange.Count(), 0u);
}

TEST_F(ConfirmMatchScreenTest, ThePlayersCaptainWithACaptainSkillShowsItOnItsPanel)
{
    auto skill = std::make_shared<SkillData>();
    skill->SkillIndex = 7;
    // Slot 0 is the captain's. The replacement keeps the instance id and level and differs only in
    // its data.
    const std::shared_ptr<CardInstance> current = m_teams->GetPlayersDeck()->GetCardSlot(0);
    ASSERT_TRUE(current);
    // The card data is copied before it is changed, so other cards sharing the original keep their
    // skills.
    auto data = std::make_shared<CardData>(current->GetCardData());
    data->m_skills = {{}, {}};
    data->m_captainSkills = {{skill, 1}};
    const CardInstance captain(current->GetInstanceID(), data, current->GetLevel());
    m_teams->GetPlayersDeck()->SetCardSlot(&captain, 0);
    ASSERT_TRUE(m_teams->GetPlayersDeck()->GetCardSlot(0)->GetCardData().HasAnyCaptainSkills());

    UIConfirmMatch& screen = Open();
    EXPECT_TRUE(screen.m_skillBGPlayer->ActiveSelf());
    EXPECT_TRUE(screen.m_skillNodePlayer->ActiveSelf());
    EXPECT_FALSE(screen.m_skillBG->ActiveSelf()) << "the opponent's captain has none";
    // The localisation keys are compared, not the displayed words, so the test does not depend on
    // a language. Skill index 7 is padded to 007, and the 1 paired with the skill becomes the 01
    // of the body key.
    const auto* title = screen.m_skillTextPlayer->GetSceneObject()->GetComponent<LocaliseText>();
    const auto* body = screen.m_skillDescriptionTextPlayer->GetSceneObject()->GetComponent<LocaliseText>();
    ASSERT_TRUE(title && body);
    EXPECT_EQ(title->Key(), "SKILL_TITLE_007");
    EXPECT_EQ(body->Key(), "SKILL_BODY_007_01");
    EXPECT_EQ(screen.m_skillTextPlayer->GetColor(), engine::Color::White());
    EXPECT_EQ(screen.m_skillDescriptionTextPlayer->GetColor(), engine::Color::White());
}

TEST_F(ConfirmMatchScreenTest, TheBuiltInLayoutHasEveryPartAndDrawsInTheWindow)
{
    engine::Screen::SetResolution(1080, 1920);
    EXPECT_TRUE(ConfirmMatchMenuLayout::CheckContent().empty());
    UIConfirmMatch& screen = Open();
    engine::SceneObject& root = *screen.GetSceneObject();
    EXPECT_NE(root.GetComponent<engine::ui::Canvas>(), nullptr);
    for (const std::string& path : ConfirmMatchMenuLayout::RequiredPaths())
        EXPECT_NE(root.GetTransform()->Find(path), nullptr) << path;
    EXPECT_FALSE(m_console.Contains(engine::LogSeverity::Error, "Confirm match")) << "the layout read cleanly";
    bool drawn = false;
    // The draw list covers all live UI, so a command counts only if its graphic sits under this
    // screen's root. The commands are variants, and a source may be null.
    for (const engine::ui::DrawCommand& command : engine::ui::BuildDrawList().m_commands) {
        const engine::ui::Graphic* source = std::visit([](const auto& c) { return c.m_source; }, command);
        drawn = drawn || (source && source->GetSceneObject()->GetTransform()->IsChildOf(root.GetTransform()));
    }
    EXPECT_TRUE(drawn);
    EXPECT_FALSE(screen.m_googleBadge->ActiveSelf());
    EXPECT_FALSE(screen.m_iosBadge->ActiveSelf());
    EXPECT_EQ(screen.m_opponentTeamName->GetText(), "Rivals");
}

TEST_F(ConfirmMatchScreenTest, TheShareButtonFlashesSharesTheWholeScreenWithTheBadgeAndThenTurnsOff)
{
    // The recorder must be in the scene before the button is pressed, as the share goes to it.
    auto* screenshots = engine::SceneObject::Create("Screenshots")->AddComponent<HeldScreenshot>();
    UIConfirmMatch& screen = Open();
    screen.GetSceneObject()->GetTransform()->Find("ShareButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    // Half a second carries the sequence past the flash to the share itself, where it waits for
    // the held callback.
    engine::Engine::Current()->Step(0.5f);
    ASSERT_TRUE(screenshots->m_finished) << "the screen was shared";
    // The area is given as fractions of the screen, so 0, 0, 1, 1 is all of it.
    EXPECT_EQ(screenshots->m_area, (std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(screenshots->m_rotate);
    EXPECT_TRUE(screen.m_googleBadge->ActiveSelf());
    EXPECT_FALSE(screen.m_iosBadge->ActiveSelf());
    EXPECT_TRUE(screen.m_animComponent->IsAnimationPlaying("confirm_match_menu_share_on_nocode"));

    // Calling the held callback ends the share at once: the off clip plays and the badges are
    // hidden without another engine step.
    screenshots->m_finished();
    EXPECT_TRUE(screen.m_animComponent->IsAnimationPlaying("confirm_match_menu_share_off"));
    EXPECT_FALSE(screen.m_googleBadge->ActiveSelf());
    EXPECT_FALSE(screen.m_iosBadge->ActiveSelf());
}

TEST_F(ConfirmMatchScreenTest, TheRecordingSwitchTurnsThePlayersRecordingTheOtherWayWithItsCheckMark)
{
    // The toggle works with the server manager live, so the service goes in before the first
    // press.
    m_server->AddService(std::make_shared<SetAutoRecordEnabledService>());
    UIConfirmMatch& screen = Open();
    EXPECT_FALSE(screen.m_autoRecordButton->ActiveSelf()) << "hidden while recording is not offered";
    // The mark lies under the hidden switch, but its own flag can still be read, which is what the
    // checks below do.
    engine::SceneObject* mark = screen.m_autoRecordButton->GetTransform()->Find("CheckBox/CheckMark")->GetSceneObject();
    ASSERT_FALSE(User().IsAutoRecordMatchesEnabled());
    screen.GAToggleAutoRecord();
    EXPECT_TRUE(User().IsAutoRecordMatchesEnabled());
    EXPECT_TRUE(mark->ActiveSelf());
    screen.GAToggleAutoRecord();
    EXPECT_FALSE(User().IsAutoRecordMatchesEnabled());
    EXPECT_FALSE(mark->ActiveSelf());
    screen.GAStartRecording();
}

TEST_F(ConfirmMatchScreenTest, TheOpponentsRankComesFromTheMatchupTheMultiplayerFlowChose)
{
    // This is the variable the multiplayer flow shares by name. Only the matchup record is
    // supplied below, so the screen has to get its match id from the layout.
    const std::shared_ptr<IntVariable> chosen = MapSceneParts::SharedInt(MapSceneParts::SELECTED_MATCH_MULTIPLAYER);
    chosen->SetValue(42);
    UIConfirmMatch& screen = Open([](UIConfirmMatch& s) {
        auto save = std::make_shared<MatchUpManagerSave>();
        save->CurrentMatches.resize(1);
        save->CurrentMatches[0].SetMatchId(42);
        save->CurrentMatches[0].SetRank(2500);
        s.m_matchUpSave = save;
    });
    // Comparing the pointers shows that the screen holds the very same variable, not another one
    // with an equal value.
    EXPECT_EQ(screen.m_selectedMatchIDMultiplayer, chosen);
    EXPECT_EQ(screen.m_opponentTeamRank->GetText(), "#2,500");
}

}  // namespace
