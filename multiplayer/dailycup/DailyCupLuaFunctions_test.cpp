/*
 * Opens the real select scene on a real cup manager and checks the rows, the click, the opponent
 * skin and the end of a match's results. The fixture replaces the multiplayer and cup links with
 * fakes and shares one save record with the manager, so a test can shape the cup directly. Tests
 * feed rivals through Opponents, adjust the record, and then call Open, since the rows are filled
 * from the record at that moment.
 */
#include "multiplayer/dailycup/DailyCupLuaFunctions.h"

#include <gtest/gtest.h>

#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/skin/FlexibleUIData.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Texture2D.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "multiplayer/dailycup/DailyCupManager.h"
#include "multiplayer/dailycup/testing/FakeDailyCupLinks.h"
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"
#include "multiplayer/testing/MultiplayerTestRig.h"
#include "match/MatchSetupManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "multiplayer/dailycup/DailyCupManagerSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using multiplayer::testing::FakeDailyCupLinks;
using multiplayer::testing::RecordingMultiplayerLinks;

/// Shares at once.
class RecordingUniform : public engine::Behaviour, public ILeaderboardScreenParts
{
public:
    void ShareScreenshot(std::function<void()> done) override { done(); }
};

// Colours id (the public state's thirteenth field) and name of a rival's team.
std::string Team(const std::string& name, int coloursId)
{
    // Only the name and the colours id differ between rivals. Card 2656 is therefore the captain
    // of each, which the first test checks on the card shown.
    return "4,2656,1,2736,2,2464,3,2896,4,904,5," + name + "," + std::to_string(coloursId) + ",2,3,4";
}

class DailyCupSelectTest : public ::testing::Test
{
protected:
    DailyCupSelectTest()
    {
        MultiplayerLinks::Install(&m_links);
        CardTemplates::Register();
        DailyCupLuaFunctions::Register();
        m_cup = engine::SceneObject::Create("Cup")->AddComponent<DailyCupManager>();
        // The manager works on this very record, so changes made through m_save need no loading or
        // saving to reach it.
        m_cup->m_dailyCupManagerSave = m_save;
        m_uniform = engine::SceneObject::Create("Uniform")->AddComponent<RecordingUniform>();
        m_engine.Step(0.0f);
    }
    // The links are a member of the fixture, so they are uninstalled before they are destroyed and
    // the next user does not reach a dead object.
    ~DailyCupSelectTest() override { MultiplayerLinks::Install(nullptr); }

    void Opponents(const std::vector<std::string>& teams)
    {
        std::vector<DailyCupsOpponent> opponents;
        for (std::size_t i = 0; i < teams.size(); ++i)
            opponents.push_back({"20" + std::to_string(i), 5, teams[i]});
        // Calls the manager's reply handler directly, with no service involved. The handler drops
        // unreadable teams and clears the cup when fewer than four remain, so tests pass four good
        // ones and damage the record afterwards.
        m_cup->OnDailyCupRequestOpponentsTaskFinished(opponents);
    }
    DailyCupLuaFunctions& Open()
    {
        engine::SceneManager::LoadScene(DailyCupLuaFunctions::SCENE_NAME, engine::LoadSceneMode::Additive);
        m_engine.Step(0.1f);
        auto* screen = engine::Object::FindObjectOfType<DailyCupLuaFunctions>();
        if (!screen)
            throw std::runtime_error("the select screen did not open");
        // The scene has already filled its rows on opening, before these colours were set, so they
        // are filled a second time to dress the opponents in them.
        screen->m_teamColors = m_colours;
        screen->InitialiseDailyCupMatchSelectUI();
        return *screen;
    }
    // A row's name labels all receive the same text, so the first one stands for the row.
    static std::string Name(const DailyCupNode& node) { return node.m_teamNameTexts.front()->GetText(); }

    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    storage::testing::FakePlayerStateServices m_services;
    DeckModelFixture m_decks;
    RecordingMultiplayerLinks m_links;
    FakeDailyCupLinks m_cupLinks;
    std::shared_ptr<DailyCupManagerSave> m_save = std::make_shared<DailyCupManagerSave>();
    std::shared_ptr<StripColors> m_colours = std::make_shared<StripColors>();
    DailyCupManager* m_cup = nullptr;
    RecordingUniform* m_uniform = nullptr;
};

TEST_F(DailyCupSelectTest, AtMatchThreeTwoAreCompletedOneIsCurrentAndPlayableAndTheLastIsLocked)
{
    // Starting the cup clears the matches and sets the next index back to 0, so it has to come
    // before the rivals and the index are set.
    m_cup->StartDailyCup();
    Opponents({Team("ONE", 0), Team("TWO", 0), Team("THREE", 0), Team("FOUR", 0)});
    m_save->NextDailyCupMatchIndex = 2;
    DailyCupLuaFunctions& screen = Open();

    const char* names[] = {"ONE", "TWO", "THREE", "FOUR"};
    // These are the manager's own reward values, written to the record when the cup starts.
    const char* rewards[] = {"+3", "+5", "+7", "+12"};
    for (int i = 0; i < 4; ++i) {
        const DailyCupNode& node = screen.m_dailyCupNodes[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(node.m_btnCompletedObj->ActiveSelf(), i < 2);
        EXPECT_EQ(node.m_btnCurrentObj->ActiveSelf(), i == 2);
        EXPECT_EQ(node.m_btnLockedObj->ActiveSelf(), i == 3);
        EXPECT_EQ(node.m_nodeBtn->IsInteractable(), i == 2);
        EXPECT_EQ(node.m_arrowNextCup.front()->ActiveSelf(), i < 2);
        EXPECT_EQ(Name(node), names[i]);
        EXPECT_EQ(node.m_currencyAmountTexts.back()->GetText(), rewards[i]);
        EXPECT_EQ(node.m_uiCard->GetCardInstance()->GetID(), 2656);
    }

    // Goes through the listener the scene builder attached, so the row's captured index is tested
    // too. Filling the rows has already recorded opponents, hence the check on the last one only.
    screen.m_dailyCupNodes[2].m_nodeBtn->OnClick().Invoke();
    EXPECT_EQ(m_links.m_screens, std::vector<std::string>{"ConfirmMatchMenu"});
    EXPECT_EQ(m_links.m_opponents.back()->GetTeamName(), "THREE");
}

TEST_F(DailyCupSelectTest, AMissingOpponentShowsUnknownWithoutACardAndAShortRewardListIsReplaced)
{
    Opponents({Team("ONE", 0), Team("TWO", 0), Team("THREE", 0), Team("FOUR", 0)});
    // Covers both ways an opponent can be missing: row 3 has no match at all, while row 1 has a
    // match without a deck.
    m_save->CurrentDailyCupMatches.resize(3);
    m_save->CurrentDailyCupMatches[1].m_deckData.reset();
    // Three rewards do not fit four rows, so the whole list is replaced, including the values that
    // were there.
    m_save->PremiumCurrencyRewards = {9, 9, 9};
    DailyCupLuaFunctions& screen = Open();

    EXPECT_EQ(m_save->PremiumCurrencyRewards, (std::vector<std::int32_t>{3, 5, 7, 12}));
    for (std::size_t i : {std::size_t{1}, std::size_t{3}}) {
        EXPECT_EQ(Name(screen.m_dailyCupNodes[i]), "???") << i;
        EXPECT_FALSE(screen.m_dailyCupNodes[i].m_cardHolder->ActiveSelf()) << i;
    }
    EXPECT_EQ(Name(screen.m_dailyCupNodes[2]), "THREE");
    EXPECT_TRUE(screen.m_dailyCupNodes[2].m_cardHolder->ActiveSelf());
}

TEST_F(DailyCupSelectTest, AnOpponentsColoursIdOutsideTheTableDressesInRowZero)
{
    // Red in row 0 and green in row 1 make it visible which row was read for the id 999.
    m_colours->StripsColorsList() = {StripColor{0, engine::Color(1, 0, 0, 1), {}, {}, {}, std::nullopt},
                                     StripColor{1, engine::Color(0, 1, 0, 1), {}, {}, {}, std::nullopt}};
    FlexibleUIData& skin = *FlexibleUIData::Shared();
    skin.UniformTextureSize = 2;
    // The texture is registered under the name for size 2, matching the UniformTextureSize set
    // above.
    engine::Resources::Add("IndexTextures/" + FlexibleUIData::DefaultStripTextureName(2), std::make_shared<engine::Texture2D>(2, 2));
    // Each row dresses the shared opponent skin in turn; the last one, with the foreign id, stays.
    Opponents({Team("ONE", 1), Team("TWO", 0), Team("THREE", 1), Team("FOUR", 999)});
    Open();
    // One build for each of the four rows, all from the fill that follows the setting of the
    // colours.
    EXPECT_EQ(skin.m_opponentUniformBuilds, 4) << "new colours rebuild the same strip";
    EXPECT_EQ(skin.OpponentPrimaryColour, engine::Color(1, 0, 0, 1)) << "the foreign id reads row 0";
    EXPECT_EQ(skin.CurOponentStripIdx, 2);
}

TEST_F(DailyCupSelectTest, OpeningAfterAMatchEndsTheResultsOnlyOnceTheNewUserFlowIsDone)
{
    auto* setup = engine::SceneObject::Create("Setup")->AddComponent<MatchSetupManager>();
    auto* user = engine::SceneObject::Create("User")->AddComponent<UserState>();
    auto save = std::make_shared<UserStateSave>();
    user->SetUserStateSave(save);
    m_services.m_userState = user;
    Opponents({Team("ONE", 0), Team("TWO", 0), Team("THREE", 0), Team("FOUR", 0)});

    // The match is entered anew on each pass. With the flow unfinished it must still be running
    // after the screen opens; with the flow done, opening the screen must have ended it.
    for (bool nufDone : {false, true}) {
        save->HasCompletedNUF = nufDone;
        setup->EnterMatch();
        Open();
        EXPECT_EQ(setup->IsPlayingMatch(), !nufDone) << nufDone;
        // Removed at once so that the next pass finds its own new screen and not this one.
        engine::Object::DestroyImmediate(engine::Object::FindObjectOfType<DailyCupLuaFunctions>()->GetSceneObject());
    }
}

}  // namespace
