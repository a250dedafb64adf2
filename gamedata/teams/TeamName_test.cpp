/*
 * Drives a TeamManager against a signed-in fake backend, a local profile and a recording game
 * server, and checks how a team name travels between them. A chosen name is stored in the profile
 * with a dirty flag, is sent to the backend as the user's alias when online, and becomes the
 * validated name once the alias is accepted. Tests call Settle() to let the backend work finish,
 * so checks placed before it see the waiting state and checks after it the outcome.
 * InitializeSort() matters beyond sorting, because it also subscribes to the backend's events and
 * sends a name that is still pending.
 */
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "backend/UserService.h"
#include "backend/testing/FakeOrvaneBackend.h"
#include "backend/testing/SignedInBackendRig.h"
#include "core/game/SharedVariables.h"
#include "engine/SceneObject.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/teams/TeamManagerLinks.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/profile/ZUNPlayerProfileConstants.h"
#include "storage/profile/testing/ProfileTestRig.h"
#include "gamedata/decks/DeckManagerSave.h"

namespace {

using Keys = ZUNPlayerProfileConstants;
using Tarnby::Orvane::Services::UserService;
using Tarnby::Orvane::Testing::FakeBackendCall;
using Tarnby::Orvane::Testing::FakeBackendReply;
using Tarnby::Orvane::Testing::SignedInBackendRig;

/// The game server and the HUD as the team manager sees them, recording what it asks.
class FakeGameServer : public engine::Behaviour, public ITeamServer, public ITeamHud
{
public:
    // The arguments of one SaveCustomisations() call; the callback is kept apart in m_callback.
    struct Customisation
    {
        std::string m_name;
        int m_strip;
        int m_colours;
        bool m_inNuf;
    };

    bool IsOnline() const override { return m_online; }
    bool SaveCustomisations(const std::string& teamName, int teamStrip, int teamColours, bool inNuf,
                            std::function<void()> callback) override
    {
        // Calls are appended, so the size of m_saved is also the number of saves. The callback is
        // stored and not run: a test invokes it to play the end of the save, and only the latest
        // one is kept.
        m_saved.push_back({teamName, teamStrip, teamColours, inNuf});
        m_callback = std::move(callback);
        return true;
    }
    void UpdateUserAlias() override { ++m_aliasUpdates; }
    void UpdateUITexts() override { ++m_textUpdates; }

    bool m_online = true;
    std::vector<Customisation> m_saved;
    std::function<void()> m_callback;
    int m_aliasUpdates = 0;
    int m_textUpdates = 0;
};

// m_rig is declared first, so it is built before the initialisers below create their scene
// objects, and it is destroyed after the other members.
class TeamNameTest : public ::testing::Test
{
protected:
    TeamNameTest()
    {
        // The backend takes the alias as given, or fails while failures are queued.
        m_rig.Backend().Rig().Backend().Handle(
            "/user/alias",
            [failures = m_failures](const FakeBackendCall& call) {
                // Each queued failure is used up by one call: with the counter at 1 the first
                // alias request gets the error and the second is accepted.
                if (failures->load() > 0)
                {
                    --*failures;
                    return FakeBackendReply::Error(1000, "alias refused");
                }
                JsonDictionary reply;
                reply.Set("alias", call.m_message.Find("alias")->AsString());
                return FakeBackendReply::Json(reply);
            },
            SignedInBackendRig::SessionEndpoint());
        // Profile() dereferences the local profile, so it has to be loaded before a test body
        // runs.
        m_rig.Manager().LoadLocalProfile();
        // Strip 6 and colours 27 are the values that the first test expects back in the saved
        // customisation; the name is left empty.
        m_deckSave->CreateDeck("default").SetTeamNameAndStrip("", 6, 27);
        m_decks->SetDeckManagerSave(m_deckSave);
        // The variable is shared with the manager, so a test can read in sVal what the manager
        // last published.
        m_manager->m_teamName = m_teamName;
        m_manager->TeamNameChanged.Add([this] { ++m_changes; });
    }

    CloudSaveManager::Profile& Profile() { return *m_rig.Manager().LocalProfile(); }
    UserService& Users() { return *m_rig.Backend().Rig().Manager().GetService<UserService>(); }
    std::size_t AliasCalls() { return m_rig.Backend().Rig().Backend().CallCount("/user/alias"); }
    bool Settle() { return m_rig.Backend().Settle(); }

    storage::testing::ProfileTestRig m_rig;
    // The backend handler holds its own reference to this counter, so it stays valid for as long
    // as the handler exists. Tests queue failures by assigning to it.
    std::shared_ptr<std::atomic<int>> m_failures = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<DeckManagerSave> m_deckSave = std::make_shared<DeckManagerSave>();
    DeckManager* m_decks = engine::SceneObject::Create("Decks")->AddComponent<DeckManager>();
    FakeGameServer* m_server = engine::SceneObject::Create("Server")->AddComponent<FakeGameServer>();
    std::shared_ptr<StringVar> m_teamName = std::make_shared<StringVar>("TeamName");
    TeamManager* m_manager = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
    int m_changes = 0;
};

TEST_F(TeamNameTest, OnlineTheNameWaitsForTheBackendWhichMakesItTheValidatedAlias)
{
    int cleaned = 0;
    // The registration is static and keyed by this. The handler refers to the local counter, so it
    // has to be removed under the same key before the test returns.
    TeamManager::AddOnTeamNameCleaned([&cleaned] { ++cleaned; }, this);

    m_manager->SetPlayersTeamName("Hoop*Stars");
    // Online, the profile takes the raw name at once and marks it dirty, while the manager still
    // reports the default name and raises no change until the backend has answered.
    EXPECT_EQ(Profile().GetString(Keys::PLAYER_TEAM_NAME), "Hoop*Stars");
    EXPECT_TRUE(Profile().GetBool(Keys::PLAYER_TEAM_NAME_DIRTY));
    EXPECT_EQ(m_manager->GetPlayersTeamName(), TeamManager::DEFAULT_TEAM_NAME);
    EXPECT_EQ(m_changes, 0);

    ASSERT_TRUE(Settle());
    EXPECT_EQ(AliasCalls(), 1u);
    // The user's alias keeps the "*" as typed; only the game's own copies are rewritten.
    EXPECT_EQ(Users().CurrentUser()->Alias(), "Hoop*Stars");
    // The backend's alias is stored and shown with "#" for every "*".
    EXPECT_EQ(Profile().GetString(Keys::PLAYER_TEAM_NAME), "Hoop#Stars");
    EXPECT_EQ(Profile().GetString(Keys::PLAYER_TEAM_NAME_VALIDATED), "Hoop#Stars");
    EXPECT_FALSE(Profile().GetBool(Keys::PLAYER_TEAM_NAME_DIRTY));
    EXPECT_EQ(m_manager->GetPlayersTeamName(true), "Hoop#Stars");
    EXPECT_EQ(m_teamName->sVal, "Hoop#Stars");
    EXPECT_EQ(m_changes, 1);
    EXPECT_EQ(m_server->m_aliasUpdates, 1);
    EXPECT_EQ(m_server->m_textUpdates, 1);
    // A fatal assertion, because the lines below index m_saved[0] and would read past the end of
    // an empty vector.
    ASSERT_EQ(m_server->m_saved.size(), 1u);
    EXPECT_EQ(m_server->m_saved[0].m_name, "Hoop#Stars");
    EXPECT_EQ(m_server->m_saved[0].m_strip, 6);
    EXPECT_EQ(m_server->m_saved[0].m_colours, 27);
    EXPECT_FALSE(m_server->m_saved[0].m_inNuf);

    // Running the stored callback stands in for the server finishing the save. After it the
    // cleaned handler has been called exactly once.
    m_server->m_callback();
    EXPECT_EQ(cleaned, 1);
    TeamManager::RemoveOnTeamNameCleaned(this);
}

TEST_F(TeamNameTest, TheNameTheProfileHoldsSendsNothingAndStillRaisesTheChange)
{
    // Written straight to the profile, past the manager, so the call below meets a stored name
    // equal to the new one. That case skips both the alias request and the save, but still
    // publishes the name and raises the event.
    Profile().Set(Keys::PLAYER_TEAM_NAME, std::string("Comets"));
    m_manager->SetPlayersTeamName("Comets");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AliasCalls(), 0u);
    EXPECT_TRUE(m_server->m_saved.empty());
    EXPECT_EQ(m_changes, 1);
    EXPECT_EQ(m_manager->GetPlayersTeamName(), "Comets");
    EXPECT_EQ(m_teamName->sVal, "Comets");
    EXPECT_FALSE(Profile().GetBool(Keys::PLAYER_TEAM_NAME_DIRTY));
}

TEST_F(TeamNameTest, AFailedAliasChangeStaysPendingAndTheNextReadyReportRetriesIt)
{
    // Has to come before the failure: this call subscribes to the ready and login reports, and
    // without it the report raised further down would reach no handler of the manager.
    m_manager->InitializeSort();
    *m_failures = 1;
    m_manager->SetPlayersTeamName("Rockets");
    ASSERT_TRUE(Settle());
    // The refused name stays dirty, and that flag is what a later retry goes by.
    EXPECT_TRUE(Profile().GetBool(Keys::PLAYER_TEAM_NAME_DIRTY));
    EXPECT_FALSE(Profile().GetString(Keys::PLAYER_TEAM_NAME_VALIDATED) == "Rockets");
    // Meanwhile the chosen name shows and goes to the game server.
    EXPECT_EQ(m_manager->GetPlayersTeamName(), "Rockets");
    EXPECT_EQ(m_changes, 1);
    EXPECT_EQ(m_server->m_textUpdates, 1);
    ASSERT_EQ(m_server->m_saved.size(), 1u);
    EXPECT_EQ(m_server->m_saved[0].m_name, "Rockets");

    Tarnby::Orvane::OrvaneManager& orvane = m_rig.Backend().Rig().Manager();
    // A report of "not ready" must not trigger the retry, so the call count stays at 1 until the
    // report with true raises it to 2.
    orvane.ReadyStateChanged.Raise(orvane, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AliasCalls(), 1u);
    orvane.ReadyStateChanged.Raise(orvane, true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AliasCalls(), 2u);
    EXPECT_FALSE(Profile().GetBool(Keys::PLAYER_TEAM_NAME_DIRTY));
    EXPECT_EQ(Profile().GetString(Keys::PLAYER_TEAM_NAME_VALIDATED), "Rockets");

    // Nothing is pending any more.
    orvane.ReadyStateChanged.Raise(orvane, true);
    // The successful retry cleared the dirty flag, so another ready report finds nothing to send
    // and the count stays at 2.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AliasCalls(), 2u);
}

TEST_F(TeamNameTest, AnAuthenticatedLoginRetriesAPendingName)
{
    m_manager->InitializeSort();
    *m_failures = 1;
    m_manager->SetPlayersTeamName("Rockets");
    ASSERT_TRUE(Settle());
    // Neither a user without a session nor a null user may start the retry. Only the rig's
    // signed-in user, raised afterwards, brings the count from 1 to 2.
    Users().LoginChanged.Raise(std::make_shared<Tarnby::Orvane::User>());  // no session
    Users().LoginChanged.Raise(nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AliasCalls(), 1u);
    Users().LoginChanged.Raise(m_rig.User());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AliasCalls(), 2u);
    EXPECT_FALSE(Profile().GetBool(Keys::PLAYER_TEAM_NAME_DIRTY));
}

TEST_F(TeamNameTest, OfflineANewNameShowsAtOnceAndGoesWithTheCustomisations)
{
    m_server->m_online = false;
    m_manager->SetPlayersTeamName("Night Owls");
    // These checks stand before Settle() on purpose: offline, the name, the event and the save all
    // happen within the SetPlayersTeamName() call.
    EXPECT_EQ(m_manager->GetPlayersTeamName(), "Night Owls");
    EXPECT_EQ(m_teamName->sVal, "Night Owls");
    EXPECT_EQ(m_changes, 1);
    EXPECT_EQ(m_server->m_textUpdates, 1);
    ASSERT_EQ(m_server->m_saved.size(), 1u);
    EXPECT_EQ(m_server->m_saved[0].m_name, "Night Owls");
    // The flag stays set although the name already shows, so the alias can still be sent once the
    // manager starts online.
    EXPECT_TRUE(Profile().GetBool(Keys::PLAYER_TEAM_NAME_DIRTY));
    EXPECT_EQ(Profile().GetString(Keys::PLAYER_TEAM_NAME), "Night Owls");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AliasCalls(), 0u);
}

// The game starts the team manager after the sign-in was reported: a name chosen offline in an
// earlier run still goes to the backend as the alias.
TEST_F(TeamNameTest, ANameLeftPendingOfflineGoesWhenTheManagerStartsSignedIn)
{
    m_server->m_online = false;
    m_manager->SetPlayersTeamName("Night Owls");
    ASSERT_TRUE(Settle());
    // Fatal checks of the starting state: nothing was sent and the name is pending. Otherwise the
    // single call counted below would prove nothing.
    ASSERT_EQ(AliasCalls(), 0u);
    ASSERT_TRUE(Profile().GetBool(Keys::PLAYER_TEAM_NAME_DIRTY));

    m_server->m_online = true;
    // No ready or login report is raised here, so InitializeSort() itself has to notice the dirty
    // flag and send the name.
    m_manager->InitializeSort();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(AliasCalls(), 1u);
    EXPECT_EQ(Users().CurrentUser()->Alias(), "Night Owls");
    EXPECT_FALSE(Profile().GetBool(Keys::PLAYER_TEAM_NAME_DIRTY));
    EXPECT_EQ(Profile().GetString(Keys::PLAYER_TEAM_NAME_VALIDATED), "Night Owls");
}

TEST_F(TeamNameTest, DisablingRemovesTheBackendSubscriptions)
{
    Tarnby::Orvane::OrvaneManager& orvane = m_rig.Backend().Rig().Manager();
    // The counts are compared with a baseline, so the test holds whatever other handlers are
    // already subscribed.
    const std::size_t ready = orvane.ReadyStateChanged.Count();
    const std::size_t logins = Users().LoginChanged.Count();
    m_manager->InitializeSort();
    // The second call must not subscribe again: each event gains one handler, not two. A doubled
    // handler would also outlive a single removal.
    m_manager->InitializeSort();
    EXPECT_EQ(orvane.ReadyStateChanged.Count(), ready + 1);
    EXPECT_EQ(Users().LoginChanged.Count(), logins + 1);
    m_manager->GetSceneObject()->SetActive(false);
    EXPECT_EQ(orvane.ReadyStateChanged.Count(), ready);
    EXPECT_EQ(Users().LoginChanged.Count(), logins);
}

TEST_F(TeamNameTest, TheDecksRecordPushesItsTeamNameToTheManagerAndTheProfile)
{
    m_server->m_online = false;
    m_deckSave->DeckMap.front().Data->SetTeamName("Vipers");
    // Changing the deck's name alone is not the push; UpdateTeamData() carries it to the manager,
    // which stores it in the profile as well.
    m_deckSave->UpdateTeamData();
    EXPECT_EQ(m_manager->GetPlayersTeamName(), "Vipers");
    EXPECT_EQ(Profile().GetString(Keys::PLAYER_TEAM_NAME), "Vipers");
    // Compares addresses: the manager refers to the record's own deck, not to a copy.
    EXPECT_EQ(m_manager->GetPlayersDeck(), m_deckSave->DeckMap.front().Data.get());
}

TEST_F(TeamNameTest, SortChoicesAndTheTeamNamePersistInTheProfile)
{
    // The numbers are CardSort values, so 3 reads back as SortName and 8 as SortPosition. The feed
    // and merge sorts get no direction here, and both are expected to end at 1.
    Profile().Set(Keys::SELL_SORT, 3);
    Profile().Set(Keys::SELL_SORT_DIRECTION, 0);
    Profile().Set(Keys::FEED_SORT, 8);
    Profile().Set(Keys::EVOLVE_SORT, 7);
    Profile().Set(Keys::EVOLVE_SORT_DIRECTION, 0);
    Profile().Set(Keys::MERGE_MENU_SORT, 4);
    Profile().Set(Keys::TEAM_SORT, 1);
    Profile().Set(Keys::TEAM_SORT_DIRECTION, 0);
    Profile().Set(Keys::PLAYER_TEAM_NAME, std::string("Stored Name"));
    // Saving, dropping and reloading the profile makes the values below come from storage and not
    // from the object still in memory.
    m_rig.Manager().SaveLocalProfile();
    m_rig.Manager().SetLocalProfile(nullptr);
    m_rig.Manager().LoadLocalProfile();

    m_manager->InitializeSort();
    EXPECT_EQ(m_manager->SellSort, CardSort::SortName);
    EXPECT_EQ(m_manager->SellSortDirection, 0);
    EXPECT_EQ(m_manager->FeedSort, CardSort::SortPosition);
    EXPECT_EQ(m_manager->FeedSortDirection, 1);
    EXPECT_EQ(m_manager->EvoSort, CardSort::SortValue);
    EXPECT_EQ(m_manager->EvoSortDirection, 0);
    EXPECT_EQ(m_manager->FuseSort, CardSort::SortNewest);
    EXPECT_EQ(m_manager->FuseSortDirection, 1);
    EXPECT_EQ(m_manager->TeamSort, CardSort::SortDefense);
    EXPECT_EQ(m_manager->TeamSortDirection, 0);
    EXPECT_EQ(m_manager->GetPlayersTeamName(), "Stored Name");
    EXPECT_EQ(m_teamName->sVal, "Stored Name");
}

TEST(TeamNameWithoutProfileTest, WithoutAProfileTheComponentDefaultsStay)
{
    // Passing false leaves the rig without a local profile, so InitializeSort() has to cope with a
    // null profile and leave the component's fields as they are.
    storage::testing::ProfileTestRig rig(false);
    auto* manager = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
    manager->InitializeSort();
    EXPECT_EQ(rig.Manager().LocalProfile(), nullptr);
    EXPECT_EQ(manager->SellSort, CardSort::SortPrice);
    EXPECT_EQ(manager->FeedSort, CardSort::SortLevel);
    EXPECT_EQ(manager->EvoSort, CardSort::SortLevel);
    EXPECT_EQ(manager->FuseSort, CardSort::SortRank);
    EXPECT_EQ(manager->TeamSort, CardSort::SortAttack);
    EXPECT_EQ(manager->TeamSortDirection, 1);
    EXPECT_EQ(manager->GetPlayersTeamName(), "DEZ");

    // Before sign-in a name is shown, with nowhere to keep it pending.
    int changes = 0;
    manager->TeamNameChanged.Add([&changes] { ++changes; });
    manager->SetPlayersTeamName("Early Birds");
    EXPECT_EQ(manager->GetPlayersTeamName(), "Early Birds");
    EXPECT_EQ(changes, 1);
}

}  // namespace
