/*
 * Builds the surroundings of the team screens in its constructor, so a derived fixture can use
 * them in its own constructor body. Tests then add cards with Own, place them through Deck,
 * advance time with Frames and read results through Errors, Text and m_saveCount. The record is
 * the very object the live user holds, so a limit written to it is the limit the user reports.
 * Time moves by hand: work that waits for a frame needs a call to Frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/LazyChild.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "cards/team/TeamScenes.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

/// The card model with an empty collection, the player's record, the animation managers, a save
/// manager that counts its saves, navigation, a team manager and the team screens registered with
/// their clip files from the content folder. Tests step 60 frames a second.
class TeamScreensFixture : public ::testing::Test
{
protected:
    TeamScreensFixture()
    {
        m_fixture.ReadRecords("", "", "");
        // Emptied after the records are read, so the collection holds just the cards a test adds.
        m_fixture.m_collection->GetCollection().clear();
        UserState* user = PlayerStateServices::FindLiveUserState();
        // A save that is already there is kept and shared; a new one is made only if the user has
        // none.
        if (!user->GetUserStateSave())
            user->SetUserStateSave(std::make_shared<UserStateSave>());
        m_record = user->GetUserStateSave();
        // Both limits are far above what ordinary tests reach, so cap and deck warnings stay out
        // of the way until a test lowers them.
        m_record->MaxTeamValue = 100000;
        m_record->MaxDeckSize = 100;
        engine::SceneObject* managers = engine::SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        m_saves = managers->AddComponent<SaveManager>();
        m_saves->DataSaved.Add([this] { ++m_saveCount; });
        CardTemplates::Register();
        // The name serves as both resource key and file path: "TeamMenu/Menu" is read from
        // TeamMenu/Menu.json and added as "UIAnim/TeamMenu/Menu".
        for (const char* asset : {"TeamMenu/Menu", "TeamMenu/Share", "TeamMenu/CardLimit", "TeamSelect/Card",
                                  "TeamSelect/Pulse", "TeamSelect/CardLimit"})
            engine::Resources::AddText(std::string("UIAnim/") + asset,
                                       ReadFile(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" /
                                                (std::string(asset) + ".json")));
        TeamScenes::Register();
        // An empty scene is enough for the popup to be opened and found on the stack.
        engine::SceneManager::RegisterScene("ErrorPopup", [](engine::Scene) {});
        m_transitions = engine::SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        m_teams = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
    }
    // This list is static, so entries for the finished test's widgets would otherwise reach the
    // next test.
    ~TeamScreensFixture() override { LazyChild::ChildrenPerAwakeningTarget().clear(); }

    static std::string ReadFile(const std::filesystem::path& path)
    {
        // A file that cannot be opened gives an empty string and no error here.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// An owned card of its own definition with this team value.
    std::shared_ptr<CardInstance> Own(int value)
    {
        // The definition is copied because the value is written into it; cards sharing one
        // definition would overwrite each other's value.
        auto data = std::make_shared<CardData>(*m_fixture.m_model.Database().GetCardDataByCardID(2728));
        data->m_cardMetaData.base_team_value = value;
        data->m_skills.clear();
        data->m_captainSkills.clear();
        // The counter is raised before use, so the first card has id 501 and no two cards of a
        // test share an id.
        auto card = std::make_shared<CardInstance>(++m_nextInventoryId, data, 1);
        m_fixture.m_collection->GetCollection().push_back(card);
        return card;
    }
    // The reference is taken without a check, so the deck manager and its default deck must exist.
    DeckData& Deck() const { return *FindSingleton<DeckManager>()->GetDeck(DeckManager::DEFAULT_DECK); }
    void Frames(int count)
    {
        // Three frames advance the clock by 0.05 seconds, sixty by one second.
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    /// The error lines logged so far, one a line; the missing string tables are left out.
    std::string Errors() const
    {
        std::string lines;
        for (const auto& line : m_console.Lines())
            if (line.m_severity == engine::LogSeverity::Error && line.m_message.rfind("[Localisation]", 0) != 0)
                lines += line.m_message + "\n";
        return lines;
    }
    /// The label's key and replacement values: without string tables the text stays empty.
    static std::string Text(const engine::Ref<LocaliseText>& label)
    {
        // A key TEAM_VALUE_FORMAT with the single replacement 150/100000 reads
        // "TEAM_VALUE_FORMAT:150/100000".
        std::string said = label->Key();
        for (const auto& replacement : label->Replacements())
            said += ":" + replacement.GetValue();
        return said;
    }

    // Declared first, so it is constructed before the other members and destroyed after them, and
    // also catches what they log.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    std::shared_ptr<UserStateSave> m_record;
    SaveManager* m_saves = nullptr;
    UITransitionManager* m_transitions = nullptr;
    TeamManager* m_teams = nullptr;
    int m_nextInventoryId = 500;
    int m_saveCount = 0;
};
