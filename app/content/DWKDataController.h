#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "services/ServerManagerLinks.h"
#include "storage/playerstate/PlayerStateServices.h"

class AchievementsDataResource;
class CardCameraDefaultsDataResource;
class ChallengeDataResource;
class CardCollection;
class CardMetaDataResource;
class CardOfTheWeekManager;
class CardTracker;
class CourtAreasDataResource;
class DeckData;
class DeckManager;
class DraftTokensDataResource;
class DWKAssetBundleManager;
class FlashSaleDataResource;
class TourDataResource;
class TimedPackDataResource;
class FriendSaleDataResource;
class FriendSaleItemDataResource;
class GalleryAchievementsDataResource;
class GameSettingsData;
class InventoryItemsDataResource;
class LoadStripColors;
class LoadStrips;
class MergeDataResource;
class NextInventoryID;
class OpportunitiesDataResource;
class OpportunityDifficultyDataResource;
class OpportunityLayoutData;
class PartitionDataResource;
class PositionsOpportunityDataResource;
class SinglePlayerMatchesDataResource;
class SkillsDataResource;
class StoryDataResource;
class StripColors;
struct StripColor;
class Strips;
class TeamManager;
class TeamOddsDataResource;
class UserState;
class VIPPerksDataResource;

/// How one step of the load order ended.
enum class LoadStepOutcome
{
    Done,
    /// Its owner is not in the scene or registered no step (the content check loads the tables
    /// without the game's managers, and tests leave owners out); logged as a debug line.
    Skipped,
    /// Its table or manager reported a failure or threw; logged. A required step ends the order
    /// there, any other lets it go on.
    Failed,
};

struct LoadStepReport
{
    std::string_view m_name;
    LoadStepOutcome m_outcome = LoadStepOutcome::Done;
};

/// The holder of the data tables and model managers kept for the run, and the driver of the
/// content load: language bundle → core data bundle → every table and manager in a fixed order
/// → string tables → ad-campaign bundle. The app manager's screens flow waits for Initialized().
///
/// A persistent component reached through the registry. It installs itself as what the card
/// model (CardModelServices) and the player state (PlayerStateServices) read, and takes that back
/// when it goes. Every step of the load order is logged when it fails or is skipped. A failed
/// table the game cannot do without (or no core data bundle) ends the order before the save is
/// read, so the save is neither read against missing tables nor written back: the load is then
/// unfinished (LoadFailed) and the flag stays false. A downloaded core data bundle that fails
/// this way is replaced by the built-in one and the order runs again. A repeated load
/// (after a later login) rebuilds the tables and lists but keeps the player's state: the save is
/// read again only after the backend account changed, and then only after the unsaved state was
/// saved; a session is counted once per launch. Main thread only.
class DWKDataController : public engine::Behaviour,
                          public IPlayerStateTables,
                          public IUserStateLocator,
                          public IServerDataController
{
public:
    static constexpr std::string_view SESSIONS_COUNT_KEY = "sessions_count";
    static constexpr std::string_view CLEAN_COLLECTION_PREFERENCE = "CleanCollection";
    static constexpr std::string_view STRING_TABLE_MANIFEST = "DynamicLocalisationManifest";
    /// Entries of the prepared strip list that the strips table sets by position.
    static constexpr int PREPARED_STRIP_COUNT = 12;
    /// The strip buttons' pictures, "Sprites/Strips/strip_button_07" for strip 7.
    static std::string StripButtonPicture(int stripId);

    DWKDataController();
    ~DWKDataController() override;

    /// The log category "DataContoller".
    static int DWKDataContollerCategory();

    /// Starts the content chain; returns at once. A call while a chain is still running is
    /// dropped (logged): that chain already loads the bundles.
    void LoadResources() override;
    void DownloadLanguagesComplete(bool loaded);
    /// The load order.
    void DownloadDataComplete(bool loaded);
    /// String tables of the core data bundle.
    void LanguageChange(bool loaded);
    engine::Routine LoadStringTable(bool retranslateText);
    void DownloadAdCampaign(bool loaded);
    /// The player's team colours and strip; also called after the player picks the cloud profile.
    void SetUniformEquipData();

    bool Initialized() const { return m_initialized; }
    /// True from LoadResources until its load order has run.
    bool IsLoading() const { return m_chainRunning; }
    /// True when the last load order stopped at a failed required step or had no core data
    /// bundle; false again when the next load starts.
    bool LoadFailed() const { return m_loadFailed; }
    /// The steps of the last load order in the order they ran.
    const std::vector<LoadStepReport>& LastLoadReport() const { return m_lastLoadReport; }
    /// The names of the load order's steps, in order.
    static std::vector<std::string_view> LoadOrder();

    // Model components on the controller's object.
    UserState* GetUserState() const override { return m_userState.Get(); }
    CardTracker* GetCardTracker() const { return m_cardTracker.Get(); }
    CardCollection* GetCardCollection() const { return m_cardCollection.Get(); }
    CardOfTheWeekManager* GetCardOfTheWeekManager() const { return m_cardOfTheWeekManager.Get(); }
    DeckManager* GetDeckManager() const { return m_deckManager.Get(); }
    NextInventoryID* GetNextInventoryID() const { return m_nextInventoryID.Get(); }
    DWKAssetBundleManager* GetDWKAssetBundleManager();

    // Tables; each is none before its step ran. Valid until the next load replaces it.
    SinglePlayerMatchesDataResource* GetSinglePlayerMatchesDataResource() const { return m_singlePlayerMatchesDataResource.get(); }
    DraftTokensDataResource* GetDraftTokensDataResource() const { return m_draftTokensDataResource.get(); }
    InventoryItemsDataResource* GetInventoryItemsDataResource() const { return m_inventoryItemsDataResource.get(); }
    StoryDataResource* GetStoryDataResource() const { return m_storyDataResource.get(); }
    TeamOddsDataResource* GetTeamOddsDataResource() const { return m_teamOddsDataResource.get(); }
    SkillsDataResource* GetSkillDataResource() const { return m_skillDataResource.get(); }
    CardMetaDataResource* GetCardMetaDataResource() const { return m_cardMetaDataResource.get(); }
    VIPPerksDataResource* GetVipPerksDataResource() const { return m_vipPerksDataResource.get(); }
    GalleryAchievementsDataResource* GetGalleryAchievementsDataResource() const { return m_galleryAchievementsDataResource.get(); }
    const std::shared_ptr<ChallengeDataResource>& GetChallengeDataResource() const { return m_challengeDataResource; }
    /// Its step belongs to the challenges (DataControllerLinks).
    void SetChallengeDataResource(std::shared_ptr<ChallengeDataResource> table) { m_challengeDataResource = std::move(table); }
    AchievementsDataResource* GetAchievementsDataResource() const { return m_achievementsDataResource.get(); }
    FriendSaleItemDataResource* GetFriendSaleItemDataResource() const { return m_friendSaleItemDataResource.get(); }
    FriendSaleDataResource* GetFriendSaleDataResource() const { return m_friendSaleDataResource.get(); }
    FlashSaleDataResource* GetFlashSaleDataResource() const { return m_flashSaleDataResource.get(); }
    // The tours table.
    TourDataResource* GetTourDataResource() const { return m_tourDataResource.get(); }
    /// One object for the controller's life: the timed-pack manager keeps a pointer to it.
    const TimedPackDataResource* GetTimedPackDataResource() const { return m_timedPackDataResource.get(); }
    MergeDataResource* GetMergeDataResource() const { return m_mergeDataResource.get(); }
    CardCameraDefaultsDataResource* GetCardCameraDefaultsDataResource() const { return m_CardCameraDefaultsDataResource.get(); }
    GameSettingsData* GetGameSettingsData() const override { return m_gameSettingsData.get(); }
    OpportunityDifficultyDataResource* GetOpportunityDifficultyDataResource() const { return m_opportunityDifficultyDataResource.get(); }
    /// The play tables live as long as the controller; a repeated load refills the same objects.
    const std::shared_ptr<OpportunitiesDataResource>& GetOpportunitiesDataResource() const { return m_opportunitiesDataResource; }
    const std::shared_ptr<PositionsOpportunityDataResource>& GetPositionsOpportunityDataResource() const { return m_positionsOpportunityDataResource; }
    const std::shared_ptr<CourtAreasDataResource>& GetCourtAreasDataResource() const { return m_courtAreasDataResource; }
    /// The play layouts, a built-in asset: read from the built-in resources (one per play id of
    /// the play table, else of the known plays) the first time they are asked for while an
    /// engine runs, then kept for the run.
    const std::shared_ptr<OpportunityLayoutData>& GetOpportunityLayoutData() const;
    LoadStrips* GetStripDataResource() const { return m_loadStripsData.get(); }
    const std::shared_ptr<StripColors>& GetStripColors() const { return m_stripColors; }
    /// The colour sets read for the player's uniform: the same table the load order fills.
    const std::shared_ptr<StripColors>& GetTeamColors() const { return m_teamColors; }
    const std::shared_ptr<Strips>& GetStrips() const { return m_strips; }
    DeckData* GetPlayerDeck() const { return m_playerDeck.get(); }
    // The league table.
    PartitionDataResource* GetPartitionDataResource() const { return m_partitionDataResource.get(); }
    /// The colour set SetUniformEquipData chose for the player's team: the entry of the team
    /// colours at the deck's colours id; none without a deck or for an id outside the table.
    const StripColor* GetPlayerColourSet() const;

    // IPlayerStateTables
    std::int32_t GetNumInventoryItems() const override;
    std::int32_t GetNumSinglePlayerMatches() const override;
    std::int32_t GetNumDraftTokens() const override;
    std::optional<DraftType> GetDraftTokenType(std::int32_t itemId) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Step;
    static const std::vector<Step>& Steps();

    /// The steps in order until a required one fails; true when all ran.
    bool RunLoadOrder();
    void BindSaveRecords();
    void InstallServices();
    void UninstallServices();

    // The steps of the load order that the controller runs itself.
    LoadStepOutcome CreateSinglePlayerMatches();
    LoadStepOutcome CreateDraftTokens();
    LoadStepOutcome CreateInventoryItems();
    LoadStepOutcome CreateStory();
    LoadStepOutcome CreateTeamOdds();
    LoadStepOutcome AllocateOpportunities();
    LoadStepOutcome AllocateOpportunityDifficulty();
    LoadStepOutcome AllocatePositionsOpportunities();
    LoadStepOutcome AllocateCourtAreas();
    LoadStepOutcome AllocateMerge();
    LoadStepOutcome AllocateGameSettings();
    LoadStepOutcome AllocateAchievements();
    LoadStepOutcome LoadCardMeta();
    LoadStepOutcome LoadSkills();
    LoadStepOutcome AllocateFlashSale();
    LoadStepOutcome AllocateTimedPacks();
    LoadStepOutcome AllocateVIPPerks();
    LoadStepOutcome AllocateGalleryAchievements();
    LoadStepOutcome AllocateFriendSaleItems();
    LoadStepOutcome AllocateFriendSales();
    LoadStepOutcome AllocateCardCameraDefaults();
    LoadStepOutcome LoadCardDatabase();
    LoadStepOutcome AllocateStripColors();
    LoadStepOutcome AllocateStrips();
    LoadStepOutcome LoadOpponents();
    LoadStepOutcome PopulateCardLists();
    LoadStepOutcome ReadUserData();
    LoadStepOutcome InitialiseAudio();
    LoadStepOutcome InitializeSort();
    LoadStepOutcome LoadDraftLists();
    LoadStepOutcome InitializeInbox();
    // The daily cup's saved lists.
    LoadStepOutcome InitializeDailyCupLists();
    LoadStepOutcome InitCatalog();
    // The flash sale's and the new-user sale's start-up.
    LoadStepOutcome InitialiseFlashSale();
    LoadStepOutcome InitialiseNewUserSale();
    // The tours' table and their manager's start-up.
    LoadStepOutcome AllocateTours();
    LoadStepOutcome InitializeTours();
    LoadStepOutcome SetUniformEquipDataStep();
    LoadStepOutcome CountSession();
    LoadStepOutcome SetInitialised();
    LoadStepOutcome AllocatePartitions();
    LoadStepOutcome RepairCollection();

    engine::Ref<UserState> m_userState;
    engine::Ref<CardTracker> m_cardTracker;
    engine::Ref<CardCollection> m_cardCollection;
    engine::Ref<CardOfTheWeekManager> m_cardOfTheWeekManager;
    engine::Ref<DeckManager> m_deckManager;
    engine::Ref<NextInventoryID> m_nextInventoryID;
    engine::Ref<DWKAssetBundleManager> m_dwkAssetBundleManager;
    engine::Ref<TeamManager> m_teamManager;

    std::unique_ptr<SinglePlayerMatchesDataResource> m_singlePlayerMatchesDataResource;
    std::unique_ptr<DraftTokensDataResource> m_draftTokensDataResource;
    std::unique_ptr<InventoryItemsDataResource> m_inventoryItemsDataResource;
    std::unique_ptr<StoryDataResource> m_storyDataResource;
    std::unique_ptr<TeamOddsDataResource> m_teamOddsDataResource;
    std::unique_ptr<SkillsDataResource> m_skillDataResource;
    std::unique_ptr<CardMetaDataResource> m_cardMetaDataResource;
    std::unique_ptr<VIPPerksDataResource> m_vipPerksDataResource;
    std::unique_ptr<GalleryAchievementsDataResource> m_galleryAchievementsDataResource;
    std::shared_ptr<ChallengeDataResource> m_challengeDataResource;
    std::unique_ptr<AchievementsDataResource> m_achievementsDataResource;
    std::unique_ptr<FriendSaleItemDataResource> m_friendSaleItemDataResource;
    std::unique_ptr<FriendSaleDataResource> m_friendSaleDataResource;
    std::unique_ptr<FlashSaleDataResource> m_flashSaleDataResource;
    std::unique_ptr<TourDataResource> m_tourDataResource;
    std::unique_ptr<TimedPackDataResource> m_timedPackDataResource;
    std::unique_ptr<MergeDataResource> m_mergeDataResource;
    std::unique_ptr<CardCameraDefaultsDataResource> m_CardCameraDefaultsDataResource;
    std::unique_ptr<GameSettingsData> m_gameSettingsData;
    std::shared_ptr<OpportunityDifficultyDataResource> m_opportunityDifficultyDataResource;
    std::shared_ptr<OpportunitiesDataResource> m_opportunitiesDataResource;
    std::shared_ptr<PositionsOpportunityDataResource> m_positionsOpportunityDataResource;
    std::shared_ptr<CourtAreasDataResource> m_courtAreasDataResource;
    mutable std::shared_ptr<OpportunityLayoutData> m_opportunityLayoutData;
    std::unique_ptr<LoadStripColors> m_loadStripColorsData;
    std::unique_ptr<LoadStrips> m_loadStripsData;
    std::shared_ptr<StripColors> m_stripColors;
    std::shared_ptr<StripColors> m_teamColors;
    std::shared_ptr<Strips> m_strips;
    std::shared_ptr<DeckData> m_playerDeck;
    std::unique_ptr<PartitionDataResource> m_partitionDataResource;
    int m_playerColourSetIndex = -1;

    bool m_initialized = false;
    bool m_chainRunning = false;
    bool m_loadFailed = false;
    bool m_sessionCounted = false;
    bool m_saveRead = false;
    /// The backend account the save was last read for; none for no account.
    std::optional<std::int64_t> m_saveAccount;
    std::string targetPlatform;
    std::vector<LoadStepReport> m_lastLoadReport;
};
