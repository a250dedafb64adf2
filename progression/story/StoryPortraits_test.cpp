/*
 * Checks the story portraits end to end on a loaded popup scene with real athlete models. The
 * fixture builds small card, team and match tables in which each team's captain has a different
 * last name, so the name shown reveals which card was chosen. The test then sets an opponent and a
 * captain, and looks at the render count, the name label, the cameras and the athletes left over.
 * The matches table and the content path are global settings, which the fixture resets when it
 * ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/ui/LocaliseText.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Rendering.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Text.h"
#include "gamedata/StoryManager.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "progression/testing/ProgressionTables.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"
#include "powerplay/athletes/AthleteTemplates.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

namespace fs = std::filesystem;
using Character = StoryManager::Character;
using Pos = StoryManager::CharacterPosition;

// A guard of the fixture's cards with that id and last name.
std::string CardRecord(const std::string& text, int id, const std::string& lastName)
{
    // Takes the first object of the first array, up to its first closing brace, so the record has
    // to be flat.
    const std::size_t begin = text.find('{', text.find('['));
    std::string record = text.substr(begin, text.find('}', begin) - begin + 1);
    const auto replace = [&](const std::string& field, const std::string& value) {
        const std::size_t at = record.find("\"" + field + "\": \"");
        // Skips the field name and the five characters around it: its two quotes, the colon, the
        // space and the quote that opens the value.
        const std::size_t start = at + field.size() + 5;
        record.replace(start, record.find('"', start) - start, value);
    };
    replace("base_card_id", std::to_string(id));
    // The search text starts with a quote, so "card_id" does not match the tail of "base_card_id".
    replace("card_id", std::to_string(id));
    replace("last_name", lastName);
    return record;
}

// One team whose five players are all that card.
std::string Team(int cardId)
{
    // Card 5000 gives a team named "T5000" with the slots "0" to "4", each holding that card at
    // level 1.
    std::string team = "{\"team_strip\":\"player_strip_5\",\"team_colours_id\":\"14\",\"team_name\":\"T" + std::to_string(cardId) + "\"";
    for (int slot = 0; slot < 5; ++slot)
        team += ",\"" + std::to_string(slot) + "\":{\"inv\":\"" + std::to_string(slot) + "\",\"id\":\"" + std::to_string(cardId) +
                "\",\"exp\":\"0\",\"lvl\":\"1\"}";
    return team + "}";
}

/// A story popup over a player at next match 9, three built-in teams whose captains are named
/// "Zero", "One" and "Two", and the athlete factory with the built-in athlete models.
class StoryPortraitTest : public ::testing::Test
{
protected:
    StoryPortraitTest()
    {
        engine::App::SetContentPath(fs::path(DWK_SOURCE_DIR) / "content");
        AthleteTemplates::Configure(*m_factory);
        m_fixture.ReadRecords("", "", "");
        const std::string cards = DataTableFixture::ReadFixture("card_data.json");
        // The three records differ only in their ids and last names, so the name on the label is
        // enough to identify the card.
        EXPECT_TRUE(m_fixture.m_model.Database().LoadFromText("{\"DWKCardData\": [" + CardRecord(cards, 5000, "Zero") + "," +
                                                              CardRecord(cards, 5001, "One") + "," + CardRecord(cards, 5002, "Two") + "]}"));
        // Teams are listed so that opponent index 0, 1 or 2 leads to the captain "Zero", "One" or
        // "Two".
        EXPECT_TRUE(m_opponents->LoadFromText("{\"DWKOpponents\":[" + Team(5000) + "," + Team(5001) + "," + Team(5002) + "]}"));
        // Three cups of four matches give ids 0 to 11, and match 11 is played against opponent 11
        // % 3 = 2.
        m_fixture.m_model.m_tables.InstallBundle({{std::string(SinglePlayerMatchesDataResource::TABLE_NAME), progression::testing::CampaignMatches({0, 0, 1})}});
        EXPECT_TRUE(m_matches.Allocate());
        // Stores the address of a fixture member, so the destructor has to clear it before
        // m_matches goes away.
        StoryManager::SetMatchesTable(&m_matches);

        m_user = engine::SceneObject::Create("User")->AddComponent<UserState>();
        m_user->SetUserStateSave(std::make_shared<UserStateSave>());
        // Match 9 lies in the third cup, 8 to 11. Its own opponent would be 9 % 3 = 0, \"Zero\",
        // so using the next match in place of the final would show the wrong name.
        m_user->SetSinglePlayerNextMatchIndex(9);
        m_services.m_userState = m_user;

        engine::SceneObject::Create("Sequences")->AddComponent<UIAnimSequenceManager>();
        StoryManager::Register();
        // Loaded additively because the test still needs the user, factory and opponent objects
        // made before it.
        engine::SceneManager::LoadScene(std::string(StoryManager::SCENE_NAME), engine::LoadSceneMode::Additive);
        engine::Engine::Current()->Step(0.02f);
    }
    ~StoryPortraitTest() override
    {
        StoryManager::SetMatchesTable(nullptr);
        engine::App::SetContentPath({});
    }

    // Counts athletes by their renderable component; zero after a portrait shows that the
    // temporary athlete was destroyed.
    static int LiveAthletes() { return static_cast<int>(engine::Object::FindObjectsOfType<AthleteRenderableComponent>(true).size()); }
    // Reads the Text component, since a portrait writes the last name there and bypasses the
    // localiser.
    static std::string NameShown(const StoryManager& story, Pos pos)
    {
        return story.m_charNameNodes[static_cast<std::size_t>(pos)]->GetSceneObject()->GetComponent<engine::ui::Text>()->GetText();
    }

    // Members are constructed in the order of declaration and destroyed in reverse, so the capture
    // covers the whole life of those below.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    storage::testing::FakePlayerStateServices m_services;
    AthleteFactory* m_factory = engine::SceneObject::Create("Factory")->AddComponent<AthleteFactory>();
    OpponentManager* m_opponents = engine::SceneObject::Create("Opponents")->AddComponent<OpponentManager>();
    SinglePlayerMatchesDataResource m_matches;
    UserState* m_user = nullptr;
};

TEST_F(StoryPortraitTest, TheOpponentComesFromTheCupsFinalMatchAndEachPortraitRendersOnce)
{
    StoryManager* story = StoryManager::Current();
    ASSERT_NE(story, nullptr);

    // The counter is global and may already be above zero after loading, so only the difference is
    // compared.
    long long renders = engine::Rendering::RenderCount();
    story->SetCharacter(Pos::Right, Character::Opponent, StoryManager::CharacterExpression::Bad);
    EXPECT_EQ(engine::Rendering::RenderCount() - renders, 1);
    EXPECT_EQ(NameShown(*story, Pos::Right), "Two") << "match 11 is played against opponent 2";
    EXPECT_EQ(LiveAthletes(), 0);
    EXPECT_FALSE(story->m_opponentRenderCamera->Enabled());
    // The target texture stays assigned after the render; only the camera is switched off.
    EXPECT_EQ(story->m_opponentRenderCamera->TargetTexture(), story->m_opponentTexture);
    // The cameras stand in front of the athletes (z 1.2) and must look back at them.
    for (const auto& camera : {story->m_opponentRenderCamera, story->m_renderCamera})
        EXPECT_LT(camera->GetSceneObject()->GetTransform()->Forward().z, -0.99f);

    DeckData* deck = m_fixture.m_deckManager->GetDeck(DeckManager::DEFAULT_DECK);
    ASSERT_NE(deck, nullptr);
    // Slot 0 is the one CaptainCard reads. Card 5001 is named "One", unlike the opponent's "Two",
    // so a mix-up of the two sources would show.
    ASSERT_TRUE(deck->SetCardSlot(m_fixture.m_model.Database().InstantiateCard(5001, 1).get(), 0));
    renders = engine::Rendering::RenderCount();
    story->SetCharacter(Pos::Left, Character::Captain, StoryManager::CharacterExpression::Good);
    EXPECT_EQ(engine::Rendering::RenderCount() - renders, 1);
    EXPECT_EQ(NameShown(*story, Pos::Left), "One");
    EXPECT_EQ(LiveAthletes(), 0);
    EXPECT_FALSE(story->m_renderCamera->Enabled());
}

}  // namespace
