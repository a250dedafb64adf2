#include "app/content/DWKDataController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/DWKUtils.h"
#include "app/content/BuiltInResources.h"
#include "app/content/ContentLoadLinks.h"
#include "app/content/DWKAssetBundleManager.h"
#include "backend/CoreObjectManager.h"
#include "backend/PrivateUserStateService.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "economy/sales/FlashSale.h"
#include "economy/sales/NewUserSale.h"
#include "app/skin/FlexibleUIData.h"
#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/teams/TeamManager.h"
#include "economy/store/StoreManager.h"
#include "engine/App.h"
#include "engine/Preferences.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempFolder.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/teams/StripColors.h"
#include "rules/inbox/InboxManager.h"
#include "rules/inbox/InboxManagerSave.h"
#include "gamedata/tables/PartitionDataResource.h"
#include "multiplayer/social/SocialGiftingManager.h"
#include "platform/purchasing/SandboxPurchasingService.h"
#include "multiplayer/social/SocialGiftingManagerSave.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "storage/records/SaleConfirmPromptSave.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "platform/localisation/LocalisationManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/testing/SaveManagerFixture.h"
#include "root/ContentLoadRegistration.h"
#include "root/SaveTreeRegistration.h"

namespace {

namespace fs = std::filesystem;
using engine::LogSeverity;
using Tarnby::Localisation::LocalisationManager;
using Tarnby::Orvane::OnlineService;
using Tarnby::Orvane::User;
using Tarnby::Orvane::Services::PrivateUserStateService;
using Tarnby::Orvane::Services::UserService;

/// The backend services the load reads: the current user (whose account decides a re-read) and
/// the private user state of the save manager.
class Services : public Tarnby::Orvane::IOnlineServiceManager
{
public:
    // Offers the user service first, then the private state, and returns the first one the
    // caller's predicate accepts, or null when it accepts neither.
    std::shared_ptr<OnlineService> FindFirstService(const ServiceMatch& matches) const override
    {
        // Both entries are converted to the base pointer by hand, since a braced list in a loop
        // needs elements of one type.
        for (const std::shared_ptr<OnlineService>& service : {std::shared_ptr<OnlineService>(m_users), std::shared_ptr<OnlineService>(m_cloud)})
            if (matches(*service))
                return service;
        return nullptr;
    }
    // Ignored: only the two services above can be found, whatever else is registered.
    void AddServiceObject(std::shared_ptr<OnlineService>) override {}

    void SignIn(std::int64_t account)
    {
        // A new user object on each call. The tests tell accounts apart by id alone: 41 again is
        // the same login, 42 is an account change.
        auto user = std::make_shared<User>();
        user->SetOrvaneID(account);
        m_users->SetCurrentUser(std::move(user));
    }

    std::shared_ptr<UserService> m_users = std::make_shared<UserService>();
    std::shared_ptr<PrivateUserStateService> m_cloud = std::make_shared<PrivateUserStateService>();
};

/// The server manager's side of the load, noting what was in place when each step reached it.
class RecordingServer : public engine::Behaviour, public IContentServerManager
{
public:
    bool IsOnline() const override { return false; }
    void PopulateCardLists() override
    {
        m_calls.push_back("PopulateCardLists");
        // -1 stands for no database, so it cannot be mistaken for a database that is there but
        // still empty, which gives 0.
        m_cardsAtPopulate = m_database ? m_database->GetNumCards() : -1;
        // Reads through the pointer at the moment of the call. StartControllerScene sets it before
        // any load; it is not checked for null here.
        m_saveLoadsAtPopulate = *m_saveLoads;
    }
    void LoadDraftLists() override
    {
        // Noted before the throw below, so a failing call appears in m_calls too.
        m_calls.push_back("LoadDraftLists");
        m_saveLoadsAtDraftLists = *m_saveLoads;
        if (!m_draftListsRead)
            throw std::runtime_error("\"draft_lists\" has no \"DWKDraftLists\"");
    }

    CardDatabase* m_database = nullptr;
    // Points at the fixture's running count of save reads, so each step sees the count as it is
    // then and not as it was when the scene was wired.
    const int* m_saveLoads = nullptr;
    // False makes LoadDraftLists throw, which is how a test gets a manager step that fails
    // halfway.
    bool m_draftListsRead = true;
    std::vector<std::string> m_calls;
    // -1 until the step has run, because 0 is a real answer for these three. A later load
    // overwrites them, while m_calls keeps growing.
    int m_cardsAtPopulate = -1;
    int m_saveLoadsAtPopulate = -1;
    int m_saveLoadsAtDraftLists = -1;
};

/// The ad-campaign manager's side, noting each completion it hears of.
class RecordingAdCampaign : public engine::Behaviour, public IContentAdCampaign
{
public:
    void DownloadAdCampaignComplete(bool loaded) override { m_completions.push_back(loaded); }
    std::vector<bool> m_completions;
};

// With the features' records and load steps, as the game registers them.
class DataControllerTest : public storage::testing::SaveManagerFixture
{
protected:
    // Once for the suite: what is registered is static and outlives each test's engine.
    static void SetUpTestSuite()
    {
        SaveTreeRegistration::Register();
        ContentLoadRegistration::Register();
    }
    // The order matters. The base fixture provides the engine, then bundles, services and content
    // path are set, and only then is the scene built, because its first act is to load the
    // built-in resources.
    void SetUp() override
    {
        SaveManagerFixture::SetUp();
        DWKAssetBundleManager::ResetForNewRun();
        Tarnby::Orvane::CoreObjectManager::SetServiceManager(&m_services);
        engine::App::SetContentPath(fs::path(DWK_SOURCE_DIR) / "content");
        BindDefaultRecords();
        StartControllerScene();
    }

    void TearDown() override
    {
        // The engine goes first, so its components are destroyed while the bundles and the content
        // path they used are still in place.
        m_engine.reset();
        DWKAssetBundleManager::ResetForNewRun();
        DataTableSource::SetCoreDataBundle(nullptr);
        engine::App::SetContentPath({});
        SaveManagerFixture::TearDown();
    }

    /// The managers of one launch, on the fixture's engine.
    void StartControllerScene()
    {
        BuiltInResources::Load();
        m_cloudSave = engine::SceneObject::Create("CloudSave")->AddComponent<CloudSaveManager>();
        // A local profile set by hand, so the session count has somewhere to live without a
        // signed-in user.
        m_cloudSave->SetLocalProfile(std::make_unique<CloudSaveManager::Profile>(std::int64_t{7}));
        m_database = engine::SceneObject::Create("CardDatabase")->AddComponent<CardDatabase>();
        engine::SceneObject::Create("Opponents")->AddComponent<OpponentManager>();
        m_server = engine::SceneObject::Create("Server")->AddComponent<RecordingServer>();
        m_server->m_database = m_database;
        m_server->m_saveLoads = &m_loadedEvents;
        // Created after the components it works with and the server's two links, so that nothing
        // it does on creation meets a half-built scene.
        m_controller = engine::SceneObject::Create("DWKDataController")->AddComponent<DWKDataController>();
    }

    /// A new launch over the same store and preferences.
    void Relaunch()
    {
        // Whatever a test took from the old scene belongs to the earlier launch, so the tests
        // fetch it again through the member pointers, which StartControllerScene renews. The
        // content path is left alone; a test that wants other content sets it before its next
        // Load.
        Restart();
        DWKAssetBundleManager::ResetForNewRun();
        BindDefaultRecords();
        StartControllerScene();
    }

    /// LoadResources, then frames until its load order and the ad-campaign bundle are through.
    void Load()
    {
        m_controller->LoadResources();
        // Bounded, so a load that hangs fails the test and does not block the run. With the
        // millisecond in Frame, 2000 frames give the bundle thread at least two seconds.
        for (int frame = 0; frame < 2000 && m_controller->IsLoading(); ++frame)
            Frame();
        // Leaves only this helper when it fails; the calling test goes on to its own expectations.
        ASSERT_FALSE(m_controller->IsLoading()) << "the load order never ran";
        // The ad-campaign bundle arrives after the load order. Running out of frames is no failure
        // here; the tests that need the bundle check for it themselves.
        for (int frame = 0; frame < 500 && !DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::AD_CAMPAIGN_FILE); ++frame)
            Frame();
        // One more frame, so that whatever waits for the bundle gets a turn after it has arrived.
        Frame();
    }

    void Frame()
    {
        // A fixed step of a sixtieth of a second, so game time does not depend on how fast the
        // machine runs the test.
        m_engine->Step(1.0f / 60.0f);
        // Bundles open on another thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int SessionsCount() const { return m_cloudSave->LocalProfile()->GetInt(DWKDataController::SESSIONS_COUNT_KEY); }

    engine::testing::ConsoleCapture m_capture;
    Services m_services;
    // This pointer and the three below belong to the engine's scene objects and are valid only
    // until the next Relaunch or TearDown.
    CloudSaveManager* m_cloudSave = nullptr;
    CardDatabase* m_database = nullptr;
    RecordingServer* m_server = nullptr;
    DWKDataController* m_controller = nullptr;
};

TEST_F(DataControllerTest, TheLoadOrderRunsEveryStepInItsFixedOrder)
{
    Load();
    // Compared as a whole, so adding, dropping or moving a step fails the test until this list
    // follows. Steps whose manager is not in the scene are listed too: there is no StoreManager
    // here, yet "StoreManager.initCatalog" is expected in its place.
    const std::vector<std::string_view> expected = {
        "SinglePlayerMatchesDataResource", "DraftTokensDataResource", "InventoryItemsDataResource", "StoryDataResource",
        "TeamOddsDataResource", "OpportunitiesDataResource.AllocateFromXml", "OpportunityDifficultyDataResource.AllocateFromXml",
        "PositionsOpportunityDataResource.AllocateFromXml", "CourtAreasDataResource.AllocateFromXml", "MergeDataResource.Allocate",
        "PartitionDataResource.Allocate", "GameSettingsData.Allocate", "AchievementsDataResource.Allocate", "CardMetaDataResource.Load",
        "SkillsDataResource.Load", "FlashSaleDataResource.Allocate", "TourDataResource.Allocate", "TimedPackDataResource.Allocate",
        "VIPPerksDataResource.Allocate", "GalleryAchievementsDataResource.Allocate", "ChallengeDataResource.Allocate",
        "FriendSaleItemDataResource.Allocate", "FriendSaleDataResource.Allocate", "CardCameraDefaultsDataResource.Allocate",
        "CardDatabase.Load", "LoadStripColors.Allocate", "LoadStrips.Allocate", "OpponentManager.Load",
        "DWKServerManager.PopulateCardLists", "AudioManager.Initialise", "SaveManager.ReadUserData", "TeamManager.InitializeSort",
        "DWKServerManager.LoadDraftLists", "InboxManager.Initialize", "DailyCupManager.initializeLists",
        "TourManager.InitializeVarsValues", "StoreManager.initCatalog", "FlashSale.Initialise", "NewUserSale.Initialise",
        "EnergyManager.initialise", "SetUniformEquipData", "ChallengeManager.CheckForNewChallenges", "SessionCount",
        "CreateFixFirtsCard.Initialise", "TimedCardPackManager.Init", "DraftManager.GetSettingsValues", "SetInitialised",
        "CollectionRepair"};
    std::vector<std::string_view> ran;
    for (const LoadStepReport& step : m_controller->LastLoadReport())
    {
        ran.push_back(step.m_name);
        // Skipped is accepted, since this scene has only some of the managers; Failed is not.
        EXPECT_NE(step.m_outcome, LoadStepOutcome::Failed) << step.m_name;
    }
    EXPECT_EQ(ran, expected);
    EXPECT_TRUE(m_controller->Initialized());

    // The pools were filled from the loaded card database before the save was read; the draft
    // lists after it, when the profile is in.
    EXPECT_EQ(m_server->m_calls, (std::vector<std::string>{"PopulateCardLists", "LoadDraftLists"}));
    // More than 0 cards proves the database was loaded before the pools were filled. The two
    // counts below place the save read between the server's steps: 0 reads at the first, 1 at the
    // second.
    EXPECT_GT(m_server->m_cardsAtPopulate, 0);
    EXPECT_EQ(m_server->m_saveLoadsAtPopulate, 0);
    EXPECT_EQ(m_server->m_saveLoadsAtDraftLists, 1);

    // What the card model and the player state read is the controller's.
    EXPECT_EQ(CardModelServices::Current().m_skillDataResource, m_controller->GetSkillDataResource());
    EXPECT_EQ(PlayerStateServices::NumInventoryItems(), m_controller->GetInventoryItemsDataResource()->GetNumInventoryItems());
    EXPECT_EQ(PlayerStateServices::FindUserState(), m_controller->GetUserState());
    EXPECT_GT(PlayerStateServices::NumDraftTokens(), 0);
    EXPECT_EQ(m_controller->GetStripColors(), m_controller->GetTeamColors());
    ASSERT_NE(m_controller->GetPlayerDeck(), nullptr) << "the save's starter team";
    EXPECT_NE(m_controller->GetPlayerColourSet(), nullptr) << "the starter colour set is in the built-in table";
}

TEST_F(DataControllerTest, TheTeamManagerReadsTheUniformsColourTable)
{
    // Added before Load, because the load is what hands over the colour table.
    auto* teams = engine::SceneObject::Create("TeamManager")->AddComponent<TeamManager>();
    Load();
    // The colour clash rules and the screens would otherwise find no colour sets in the game.
    EXPECT_EQ(teams->m_stripColours, m_controller->GetTeamColors());
}

TEST_F(DataControllerTest, TheStringTablesAndTheAdCampaignBundleFollowTheLoadOrder)
{
    auto* localisation = engine::SceneObject::Create("Localisation")->AddComponent<LocalisationManager>();
    auto* adCampaign = engine::SceneObject::Create("AdCampaign")->AddComponent<RecordingAdCampaign>();
    Load();
    // Extra frames give a second, unwanted completion time to arrive; the list below must hold
    // exactly one `true`.
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_EQ(localisation->Translate("STORY_WELCOME_0"), "Welcome to the club, coach.");
    EXPECT_EQ(adCampaign->m_completions, std::vector<bool>{true});
    EXPECT_EQ(DWKAssetBundleManager::onDownloadComplete().Count(), 1u) << "only the ad-campaign manager listens on";
}

TEST_F(DataControllerTest, TheUniformTakesTheColourSetAtTheTeamsColoursId)
{
    Load();
    DeckManagerSave& decks = *m_controller->GetDeckManager()->GetDeckManagerSave();
    // A save without any deck gets one, so that front() is valid and there is a team for the
    // uniform to follow.
    if (decks.DeckMap.empty())
        decks.DeckMap.push_back({"default", std::make_shared<DeckData>()});
    DeckData& team = *decks.DeckMap.front().Data;
    // The id serves as an index into the colour table: 5 must yield the entry at index 5.
    team.SetTeamStripColoursId(5);
    m_controller->SetUniformEquipData();
    EXPECT_EQ(m_controller->GetPlayerDeck(), &team);
    ASSERT_NE(m_controller->GetPlayerColourSet(), nullptr);
    // Compares addresses, so the controller must point into the table itself; an equal copy would
    // not pass.
    EXPECT_EQ(m_controller->GetPlayerColourSet(), &m_controller->GetTeamColors()->m_stripColors[5]);
    const FlexibleUIData& skin = *FlexibleUIData::Shared();
    EXPECT_EQ(skin.PlayerPrimaryColour, m_controller->GetTeamColors()->m_stripColors[5].m_primary);
    EXPECT_EQ(skin.StadiumSecondaryColour, m_controller->GetTeamColors()->m_stripColors[5].m_stadiumSecondary);
    EXPECT_EQ(skin.CurPlayerStripIdx, team.GetTeamStripId());
    EXPECT_EQ(skin.LastPlayerStripIdx, team.GetTeamStripId()) << "the uniform was built";

    // An id with no entry must clear the colour set, not leave the one of id 5 in place, and must
    // say so in a warning.
    team.SetTeamStripColoursId(999);
    m_controller->SetUniformEquipData();
    EXPECT_EQ(m_controller->GetPlayerColourSet(), nullptr);
    EXPECT_TRUE(m_capture.Contains(LogSeverity::Warning, "the team's colour set 999 is not in the colour table"));
}

TEST_F(DataControllerTest, TheLeagueTableLoadsAndGivesThePartitionOfAFameLevelWhenTheEventHasNone)
{
    Load();
    const PartitionDataResource* leagues = m_controller->GetPartitionDataResource();
    ASSERT_NE(leagues, nullptr);
    EXPECT_EQ(leagues->GetNumPartitions(), 5);
    UserState& user = *m_controller->GetUserState();
    // 0 means the event has given no partition, so the fame level decides. In the league table
    // league 3 starts at 25, and 12 falls in the league below it, so the answer is 2.
    user.SetPVPEventPartition(0);
    user.SetFameLevel(12);
    EXPECT_EQ(DWKUtils::GetPartition(), 2);
    // The fame level is still 12, which alone would give 2; a partition from the event goes before
    // it.
    user.SetPVPEventPartition(4);
    EXPECT_EQ(DWKUtils::GetPartition(), 4);
}

TEST_F(DataControllerTest, ASessionIsCountedOncePerLaunch)
{
    Load();
    EXPECT_EQ(SessionsCount(), 1);
    // A second load on the same controller. The count must stay at 1, so it follows the launch and
    // not the number of loads.
    Load();   // a later login
    EXPECT_EQ(SessionsCount(), 1);
    Relaunch();
    m_cloudSave->LoadLocalProfile();   // no backend user: the profile stays the test's own
    // The new scene starts with an empty profile. Putting back the one stored under "DWK:up"
    // restores the count of 1, which the next load raises to 2; without it the test would see 1
    // again.
    m_cloudSave->SetLocalProfile(std::make_unique<CloudSaveManager::Profile>(StoredText("DWK:up")));
    Load();
    EXPECT_EQ(SessionsCount(), 2);
}

TEST_F(DataControllerTest, TheCollectionCheckRunsUntilItHasRepaired)
{
    Load();
    EXPECT_TRUE(engine::Preferences::HasKey(DWKDataController::CLEAN_COLLECTION_PREFERENCE));
    // 0 means checked with nothing to repair, so the check will run again next time. The default
    // of -1 tells a stored 0 from a key that is not there.
    EXPECT_EQ(engine::Preferences::GetInt(DWKDataController::CLEAN_COLLECTION_PREFERENCE, -1), 0);

    CardCollection& collection = *m_controller->GetCardCollection();
    const int cardId = m_database->GetCardDataByIndex(0)->m_cardId;
    // The same id given twice makes the duplicate that the next load has to repair.
    collection.AddCardInstance("5", cardId);
    collection.AddCardInstance("5", cardId);
    Load();
    // The repair sets the preference to 1, and that is what turns the check off for good.
    EXPECT_EQ(engine::Preferences::GetInt(DWKDataController::CLEAN_COLLECTION_PREFERENCE, -1), 1);
    EXPECT_NE(collection.GetCard(0)->GetInstanceID(), collection.GetCard(1)->GetInstanceID());

    // Makes a duplicate by hand after the repair. It has to survive the next load, which shows
    // that the preference is looked at before the collection is.
    collection.GetCard(1)->SetCardInstance(collection.GetCard(0)->GetInstanceID());
    Load();
    EXPECT_EQ(collection.GetCard(0)->GetInstanceID(), collection.GetCard(1)->GetInstanceID()) << "repaired once, never checked again";
}

TEST_F(DataControllerTest, ALaterLoginRebuildsTheTablesButKeepsThePlayersState)
{
    // Signed in before the first load, so both loads see account 41 and the second has no reason
    // to read the save again.
    m_services.SignIn(41);
    Load();
    const int items = m_controller->GetInventoryItemsDataResource()->GetNumInventoryItems();
    const int skills = m_controller->GetSkillDataResource()->GetNumSkills();
    const int cards = m_database->GetNumCards();
    UserState& state = *m_controller->GetUserState();
    // The extra 1234 exists only in memory. Reading the save again would lose it, so finding it
    // after the second load proves the state was kept. The card added below tests the same for the
    // collection.
    state.SetCash(state.GetCash() + 1234);   // not saved
    const int cash = state.GetCash();
    m_controller->GetCardCollection()->AddCardInstance("77", m_database->GetCardDataByIndex(0)->m_cardId);
    const int owned = m_controller->GetCardCollection()->GetCollectionSize();

    // Counted after the first load, so that only what the second one logs can make a difference.
    const int warnings = m_capture.Count(LogSeverity::Warning), errors = m_capture.Count(LogSeverity::Error);
    Load();
    EXPECT_EQ(m_loadedEvents, 1) << "the same account's save is not read again";
    // The bundles and string tables this run holds are used again, not loaded over with a fuss.
    EXPECT_EQ(m_capture.Count(LogSeverity::Warning), warnings);
    EXPECT_EQ(m_capture.Count(LogSeverity::Error), errors);
    EXPECT_EQ(state.GetCash(), cash);
    EXPECT_EQ(m_controller->GetCardCollection()->GetCollectionSize(), owned);
    EXPECT_EQ(m_controller->GetInventoryItemsDataResource()->GetNumInventoryItems(), items);
    EXPECT_EQ(m_controller->GetSkillDataResource()->GetNumSkills(), skills);
    EXPECT_EQ(m_database->GetNumCards(), cards);
    // The server's steps belong to the tables and run on every load, unlike the save read, so each
    // call is there twice.
    EXPECT_EQ(m_server->m_calls,
              (std::vector<std::string>{"PopulateCardLists", "LoadDraftLists", "PopulateCardLists", "LoadDraftLists"}));
}

TEST_F(DataControllerTest, ALoadAskedForWhileOneRunsIsDropped)
{
    // This request starts the load; the one inside Load comes while it runs and is the one to be
    // dropped.
    m_controller->LoadResources();   // a reconnection login while the first load is under way
    Load();
    // A request that was queued and not dropped would start its load in these frames and add to
    // the calls below.
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_EQ(m_server->m_calls, (std::vector<std::string>{"PopulateCardLists", "LoadDraftLists"}));
    EXPECT_TRUE(m_capture.Contains("a content load is already running"));
}

TEST_F(DataControllerTest, AnAccountChangeSavesTheStateBeforeTheSaveIsReadAgain)
{
    m_services.SignIn(41);
    Load();
    UserState& state = *m_controller->GetUserState();
    // Changed in memory and not saved by the test. The save is read a second time below, so the
    // 500 can only survive if the controller saved before reading.
    state.SetCash(state.GetCash() + 500);
    const int cash = state.GetCash();

    m_services.SignIn(42);
    Load();
    // One read for each account: a change of account forces the second, where the same account
    // would not.
    EXPECT_EQ(m_loadedEvents, 2);
    EXPECT_EQ(state.GetCash(), cash) << "the state was saved, then read back";
}

TEST_F(DataControllerTest, ACorruptCoreDataBundleStopsTheLoadBeforeTheSaveIsRead)
{
    engine::testing::TempFolder content;
    fs::copy(fs::path(DWK_SOURCE_DIR) / "content", content.Path(), fs::copy_options::recursive);
    const fs::path core = content.Path() / "DWK/Android" / DWKAssetBundleManager::CORE_DATA_FILE;
    // Opening for output empties the file, so the table is nothing but this cut-off tag.
    std::ofstream(core / "tables/skills_data.xml") << "<skills><skill id=";   // a malformed table
    // The scene was built over the good content; the core data bundle is only opened by Load, so
    // switching the path here is early enough.
    engine::App::SetContentPath(content.Path());
    m_server->m_draftListsRead = false;
    Load();
    ASSERT_FALSE(m_controller->LastLoadReport().empty());
    // The report ends at the step that failed. Later steps are not listed at all, not even as
    // skipped.
    EXPECT_EQ(m_controller->LastLoadReport().back().m_name, "SkillsDataResource.Load");
    EXPECT_EQ(m_controller->LastLoadReport().back().m_outcome, LoadStepOutcome::Failed);
    EXPECT_TRUE(m_capture.Contains(LogSeverity::Error, "Load step SkillsDataResource.Load failed; the load stops there"));
    EXPECT_FALSE(m_controller->Initialized());
    // Tells a failed load from one that is still running, since Initialized is false for both.
    EXPECT_TRUE(m_controller->LoadFailed());
    EXPECT_EQ(m_loadedEvents, 0);

    // A bundle whose manifest is broken: nothing is loaded over it.
    DWKAssetBundleManager::ResetForNewRun();
    // The manifest is broken as well, so this time the bundle itself does not open and the load
    // ends before any table is looked at.
    std::ofstream(core / "bundle.xml") << "<bundle name=";
    Relaunch();
    Load();
    EXPECT_TRUE(m_capture.Contains(LogSeverity::Error, "The core data bundle did not load"));
    EXPECT_FALSE(m_controller->Initialized());
    EXPECT_TRUE(m_controller->LoadFailed());
    EXPECT_EQ(m_loadedEvents, 0) << "the save is not read";
}

TEST_F(DataControllerTest, AManagerStepThatThrowsIsLoggedAndTheLoadGoesOn)
{
    // Makes LoadDraftLists throw. A failed table stops the load, but a manager's step that throws
    // costs only that step: an error names the exception, a warning says the load goes on, and the
    // controller still ends up initialised.
    m_server->m_draftListsRead = false;
    Load();
    EXPECT_TRUE(m_capture.Contains(LogSeverity::Error, "Load step DWKServerManager.LoadDraftLists threw"));
    EXPECT_TRUE(m_capture.Contains(LogSeverity::Warning, "Load step DWKServerManager.LoadDraftLists failed; the load goes on"));
    EXPECT_TRUE(m_controller->Initialized());
}

/// The inventory ids of the player's line-up, a slot without a card as "".
std::vector<std::string> LineUp(const DWKDataController& controller)
{
    std::vector<std::string> ids;
    const DeckData* deck = controller.GetPlayerDeck();
    // Without a deck the result is an empty list, which differs from a deck of empty slots: that
    // gives one "" for each slot.
    for (int slot = 0; deck && slot < deck->GetNumCardSlots(); ++slot)
        ids.push_back(deck->GetCardSlot(slot) ? std::to_string(deck->GetCardSlot(slot)->GetInstanceID()) : "");
    return ids;
}

// Returns the collection's own card, so a level set through it is what gets saved. Null when no
// card has that id.
std::shared_ptr<CardInstance> OwnedCard(DWKDataController& controller, const std::string& inventoryId)
{
    for (const std::shared_ptr<CardInstance>& card : controller.GetCardCollection()->GetCollection())
        if (std::to_string(card->GetInstanceID()) == inventoryId)
            return card;
    return nullptr;
}

TEST_F(DataControllerTest, ACardTableWithNoCardsLeavesTheLoadUnfinishedAndTheSaveUntouchedForTheNextGoodStart)
{
    Load();
    ASSERT_TRUE(m_controller->Initialized());
    const std::vector<std::string> lineUp = LineUp(*m_controller);
    ASSERT_EQ(lineUp.size(), 5u);
    for (const std::string& id : lineUp)
        ASSERT_FALSE(id.empty()) << "the starter line-up is full";
    // The collection's card: the line-up holds copies that it reads back from the collection.
    const std::shared_ptr<CardInstance> captain = OwnedCard(*m_controller, lineUp.front());
    ASSERT_NE(captain, nullptr);
    captain->SetLevel(7);
    captain->SetExp(55);
    // Saved before the stored texts are taken, so that they hold level 7 and are the baseline
    // every failed start has to leave unchanged.
    m_manager->SaveUserData();
    const std::string collection = StoredText("DWK:cc");
    const std::string decks = StoredText("DWK:dm");

    engine::testing::TempFolder content;
    fs::copy(fs::path(DWK_SOURCE_DIR) / "content", content.Path(), fs::copy_options::recursive);
    const fs::path cards = content.Path() / "DWK/Android" / DWKAssetBundleManager::CORE_DATA_FILE / "tables/card_data.json";
    // Four ways to have no cards: no list, JSON that breaks off, a list where an object belongs,
    // and a sound document with an empty list. The last one parses without trouble, so the step
    // has to count the cards and not just read the file.
    for (const char* bad : {"{}", R"({"DWKCardData": [)", "[]", R"({"DWKCardData": []})"})
    {
        std::ofstream(cards, std::ios::trunc) << bad;
        engine::App::SetContentPath(content.Path());
        Relaunch();
        // Taken after Relaunch, so that only reads made by the load below count against it.
        const int loadsBefore = m_loadedEvents;
        Load();
        EXPECT_FALSE(m_controller->Initialized()) << bad;
        EXPECT_TRUE(m_controller->LoadFailed()) << bad;
        ASSERT_FALSE(m_controller->LastLoadReport().empty());
        EXPECT_EQ(m_controller->LastLoadReport().back().m_name, "CardDatabase.Load") << bad;
        EXPECT_EQ(m_loadedEvents, loadsBefore) << "the save is not read: " << bad;
        // After a failed load the collection in memory is not the player's. Saving now must not
        // write it over the stored cards and decks.
        m_manager->SaveUserData();   // as the app going to the background does
        EXPECT_EQ(StoredText("DWK:cc"), collection) << bad;
        EXPECT_EQ(StoredText("DWK:dm"), decks) << bad;
    }
    EXPECT_TRUE(m_capture.Contains(LogSeverity::Error, "Load step CardDatabase.Load failed; the load stops there"));

    engine::App::SetContentPath(fs::path(DWK_SOURCE_DIR) / "content");
    // Same store, good table: had any of the four bad starts harmed the save, the line-up would
    // not come back here.
    Relaunch();
    Load();
    ASSERT_TRUE(m_controller->Initialized());
    EXPECT_FALSE(m_controller->LoadFailed());
    EXPECT_EQ(LineUp(*m_controller), lineUp);
    // Looks at both the card in the collection and the copy in slot 0, since a line-up copy that
    // missed its refresh would show the old level and experience.
    for (const std::shared_ptr<CardInstance>& back : {OwnedCard(*m_controller, lineUp.front()), m_controller->GetPlayerDeck()->GetCardSlot(0)})
    {
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetLevel(), 7);
        EXPECT_EQ(back->GetExp(), 55);
    }
}

TEST_F(DataControllerTest, ACardATableLacksForOneStartComesBackFromTheStashWithItsLevelWhenTheTableHasItAgain)
{
    Load();
    const std::vector<std::string> lineUp = LineUp(*m_controller);
    const std::shared_ptr<CardInstance> captain = OwnedCard(*m_controller, lineUp.front());
    ASSERT_NE(captain, nullptr);
    captain->SetLevel(7);
    captain->SetExp(55);
    // Kept as a number, because the table row has to be found by it once the card's own launch is
    // over.
    const int cardId = captain->GetID();
    m_manager->SaveUserData();

    // A table without that one card: the load finishes and the card waits in the stash.
    engine::testing::TempFolder content;
    fs::copy(fs::path(DWK_SOURCE_DIR) / "content", content.Path(), fs::copy_options::recursive);
    const fs::path cards = content.Path() / "DWK/Android" / DWKAssetBundleManager::CORE_DATA_FILE / "tables/card_data.json";
    std::stringstream text;
    text << std::ifstream(cards).rdbuf();
    JsonValue table = JSON::Deserialise(text.str());
    // A reference into `table`, so the rows erased below are missing from the text that is written
    // back.
    JsonList& rows = table.AsDictionary()["DWKCardData"].AsList();
    // The table keeps card ids as text, so the number is turned into text for the comparison.
    // Every row with that id goes.
    std::erase_if(rows, [cardId](const JsonValue& row) { return row.AsDictionary().At("card_id").AsString() == std::to_string(cardId); });
    std::ofstream(cards, std::ios::trunc) << JSON::Serialise(table, true, false);
    engine::App::SetContentPath(content.Path());
    Relaunch();
    Load();
    // One missing card is no failed load, unlike a table with no cards at all: the load has to
    // finish and set the card aside.
    ASSERT_TRUE(m_controller->Initialized());
    EXPECT_EQ(OwnedCard(*m_controller, lineUp.front()), nullptr);
    // This save is written while the card is absent from the collection. It has to carry the stash
    // along, or the level would be lost before the next start.
    m_manager->SaveUserData();

    engine::App::SetContentPath(fs::path(DWK_SOURCE_DIR) / "content");
    Relaunch();
    Load();
    // Looked up by the inventory id from the first launch, so the card must return as the same
    // owned card and not as a new one of its kind.
    const std::shared_ptr<CardInstance> back = OwnedCard(*m_controller, lineUp.front());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetLevel(), 7);
    EXPECT_EQ(back->GetExp(), 55);
}

TEST_F(DataControllerTest, TheInboxIsInitialisedAfterTheSaveIsRead)
{
    auto* inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
    Load();
    EXPECT_TRUE(inbox->Initialized());
    // The same record object as the save manager's, so what the inbox changes is what gets saved.
    EXPECT_EQ(inbox->GetInboxManagerSave(), m_manager->GetSaveRecord<InboxManagerSave>());
    // If the step were not in the report this loop would check nothing; the test of the fixed
    // order is what guarantees that it is listed.
    for (const LoadStepReport& step : m_controller->LastLoadReport())
        if (step.m_name == "InboxManager.Initialize") {
            EXPECT_EQ(step.m_outcome, LoadStepOutcome::Done);
        }
}

TEST_F(DataControllerTest, TheStoreReadsTheBuiltInCatalogueAfterTheSaveIsRead)
{
    auto* store = engine::SceneObject::Create("Store")->AddComponent<StoreManager>();
    // Set before Load, because the catalogue step runs inside it and needs a purchasing service by
    // then.
    store->SetPurchasingService(std::make_shared<SandboxPurchasingService>());
    Load();
    EXPECT_EQ(store->GetCatalogueState(), StoreManager::StoreCatalogueState::FinishedUpdateFromBrumeServer);
    EXPECT_TRUE(store->GetProduct(StoreProduct::SUBSCRIPTION_EXTERNAL_ID));
    for (const LoadStepReport& step : m_controller->LastLoadReport())
        if (step.m_name == "StoreManager.initCatalog") {
            EXPECT_EQ(step.m_outcome, LoadStepOutcome::Done);
        }
}

TEST_F(DataControllerTest, TheGiftCooldownsLiveOnTheDataControllerWithTheirSaveRecord)
{
    // There is no Load in this test: the component and its record have to be in place as soon as
    // the controller's scene is built.
    const auto* gifting = m_controller->GetSceneObject()->GetComponent<SocialGiftingManager>();
    ASSERT_NE(gifting, nullptr);
    EXPECT_EQ(gifting->m_socialGiftingManagerSave, m_manager->GetSaveRecord<SocialGiftingManagerSave>());
    // Needed beside the comparison above, which two null pointers would also pass.
    EXPECT_NE(gifting->m_socialGiftingManagerSave, nullptr);
}

TEST_F(DataControllerTest, BothSalesTakeEveryBuiltInSaleBundleAfterTheCatalogueIsRead)
{
    auto* managers = engine::SceneObject::Create("Sales");
    // The store shares the scene with both sales, whose steps come after the catalogue step and
    // look their products up in what it has read.
    managers->AddComponent<StoreManager>()->SetPurchasingService(std::make_shared<SandboxPurchasingService>());
    auto* flash = managers->AddComponent<FlashSale>();
    auto* newUser = managers->AddComponent<NewUserSale>();
    Load();
    for (const LoadStepReport& step : m_controller->LastLoadReport())
        if (step.m_name == "FlashSale.Initialise" || step.m_name == "NewUserSale.Initialise") {
            EXPECT_EQ(step.m_outcome, LoadStepOutcome::Done) << step.m_name;
        }
    // Runs to the enum's count, so a bundle added to the enum is covered without a change here.
    for (int bundle = 0; bundle < static_cast<int>(FLASH_SALE_BUNDLE::FLASH_SALE_BUNDLE_COUNT); ++bundle)
        EXPECT_TRUE(flash->SaleIndexToProduct(bundle)) << bundle;
    EXPECT_TRUE(newUser->SaleIndexToProduct(NewUserSale::NEW_USER_SALE_INDEX));
    EXPECT_EQ(flash->m_promptClose, m_manager->GetSaveRecord<SaleConfirmPromptSave>());
    // The getter has to read from the linked record, so a choice the player has saved is the one
    // the sale uses.
    EXPECT_EQ(flash->GetPromptForClose(), flash->m_promptClose->Confirm);
}

}  // namespace
