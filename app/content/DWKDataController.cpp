/*
 * Fills the game's data tables, then reads the player's save, then starts the managers that depend
 * on both, in one fixed order. Awake prepares the components and shared tables, binds save records
 * and publishes raw table pointers to the card model; it has to run before a load, because several
 * steps read into objects made there. LoadResources then starts a chain on one shared download
 * event: language bundle, core data bundle, ad-campaign bundle. When the core data arrives, the
 * step table is run in order, with a second attempt over the built-in copy if the first does not
 * finish. String tables are added by a coroutine from the same bundle, and OnDestroy withdraws the
 * callbacks and published pointers.
 */
#include "app/hud/HUDLinks.h"
#include "app/content/DWKDataController.h"

#include <exception>

#include "app/audio/AudioManager.h"
#include "app/content/ContentLoadLinks.h"
#include "app/content/DataControllerLinks.h"
#include "app/content/DWKAssetBundleManager.h"
#include "backend/CoreObjectManager.h"
#include "app/skin/FlexibleUIData.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/logging/ConsoleLog.h"
#include "core/logging/Log.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/SceneObject.h"
#include "engine/content/ContentBundle.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/cards/CardOfTheWeekManager.h"
#include "gamedata/cards/CardTracker.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/tables/AchievementsDataResource.h"
#include "gamedata/tables/CardCameraDefaultsDataResource.h"
#include "gamedata/tables/CardMetaDataResource.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/FlashSaleDataResource.h"
#include "gamedata/tables/TourDataResource.h"
#include "gamedata/tables/FriendSaleDataResource.h"
#include "gamedata/tables/FriendSaleItemDataResource.h"
#include "gamedata/tables/GalleryAchievementsDataResource.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/MergeDataResource.h"
#include "gamedata/tables/OpportunityDifficultyDataResource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "gamedata/tables/StoryDataResource.h"
#include "gamedata/tables/TeamOddsDataResource.h"
#include "gamedata/tables/TimedPackDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "gamedata/plays/CourtAreasDataResource.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/PositionsOpportunityDataResource.h"
#include "gamedata/teams/LoadStripColors.h"
#include "gamedata/teams/LoadStrips.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/Strips.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/tables/PartitionDataResource.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/LocalisationManifest.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/profile/CloudSaveManager.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "storage/records/NextInventoryID.h"
#include "storage/records/NextInventoryIdSave.h"

using Tarnby::Localisation::LocalisationDynamicManifest;
using Tarnby::Localisation::LocalisationManager;
using Tarnby::Localisation::LocalisationManifest;

namespace {

// Maps a table's success flag to Done or Failed. Skipped never comes from here: a step returns it
// itself when the manager it needs is absent, and the load treats that as no failure.
LoadStepOutcome Outcome(bool succeeded) { return succeeded ? LoadStepOutcome::Done : LoadStepOutcome::Failed; }

// Reuses a component that already sits on the object, so its state survives and no second one is
// added beside it. The result belongs to the scene object, not to the caller.
template <class T>
T* TakeOrAdd(engine::SceneObject& object)
{
    if (T* existing = object.GetComponent<T>())
        return existing;
    return object.AddComponent<T>();
}

/// The backend account of the current user, or none without one.
std::optional<std::int64_t> CurrentAccount()
{
    Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    const Tarnby::Orvane::Services::UserService* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    // The null branch makes this expression a temporary shared_ptr, and binding it to a const
    // reference keeps it alive until the function returns. A missing service manager, user service
    // or user all end in the same empty result.
    const std::shared_ptr<Tarnby::Orvane::User>& user = users ? users->CurrentUser() : nullptr;
    if (!user)
        return std::nullopt;
    return user->OrvaneID();
}

}  // namespace

// One entry of the load order. In the table below an entry has either a member function in m_run
// or a feature's name in m_owner, never both.
struct DWKDataController::Step
{
    // For a step without a function this is also the key by which DataControllerLinks::FindStep
    // looks up the feature's step, so both sides must spell it alike. The view points at a string
    // literal and therefore stays valid in the load report.
    std::string_view m_name;
    /// None for a step that a feature above the app shell registers (DataControllerLinks).
    LoadStepOutcome (DWKDataController::*m_run)() = nullptr;
    // Used for the log line that says who registered no step; it plays no part in finding the
    // step.
    std::string_view m_owner;
    /// A failed required step ends the order there: the steps after it would read, and then
    /// save, the player's state against tables that are not there.
    bool m_required = false;
};

// Built on the first call and shared by LoadOrder and RunLoadOrder, so the reported order cannot
// drift from the one that runs. A fourth value of true marks a required step; entries with three
// values keep the default and may fail without ending the load. A new table belongs above
// SaveManager.ReadUserData, and a new manager that reads player state below it.
const std::vector<DWKDataController::Step>& DWKDataController::Steps()
{
    using C = DWKDataController;
    // The order is fixed: the save is read after every table and before every manager. A step
    // without a function here belongs to a feature above the app shell (DataControllerLinks).
    // The tables that may stay empty (matches, tokens, items, story, odds, settings, opponents)
    // are not required.
    static const std::vector<Step> s_steps = {
        {"SinglePlayerMatchesDataResource", &C::CreateSinglePlayerMatches, {}},
        {"DraftTokensDataResource", &C::CreateDraftTokens, {}},
        {"InventoryItemsDataResource", &C::CreateInventoryItems, {}},
        {"StoryDataResource", &C::CreateStory, {}},
        {"TeamOddsDataResource", &C::CreateTeamOdds, {}},
        {"OpportunitiesDataResource.AllocateFromXml", &C::AllocateOpportunities, {}, true},
        {"OpportunityDifficultyDataResource.AllocateFromXml", &C::AllocateOpportunityDifficulty, {}, true},
        {"PositionsOpportunityDataResource.AllocateFromXml", &C::AllocatePositionsOpportunities, {}, true},
        {"CourtAreasDataResource.AllocateFromXml", &C::AllocateCourtAreas, {}, true},
        {"MergeDataResource.Allocate", &C::AllocateMerge, {}, true},
        {"PartitionDataResource.Allocate", &C::AllocatePartitions, {}, true},
        {"GameSettingsData.Allocate", &C::AllocateGameSettings, {}},
        {"AchievementsDataResource.Allocate", &C::AllocateAchievements, {}, true},
        {"CardMetaDataResource.Load", &C::LoadCardMeta, {}, true},
        {"SkillsDataResource.Load", &C::LoadSkills, {}, true},
        {"FlashSaleDataResource.Allocate", &C::AllocateFlashSale, {}, true},
        {"TourDataResource.Allocate", &C::AllocateTours, {}, true},
        {"TimedPackDataResource.Allocate", &C::AllocateTimedPacks, {}, true},
        {"VIPPerksDataResource.Allocate", &C::AllocateVIPPerks, {}, true},
        {"GalleryAchievementsDataResource.Allocate", &C::AllocateGalleryAchievements, {}, true},
        {"ChallengeDataResource.Allocate", nullptr, "ChallengeDataResource", true},
        {"FriendSaleItemDataResource.Allocate", &C::AllocateFriendSaleItems, {}, true},
        {"FriendSaleDataResource.Allocate", &C::AllocateFriendSales, {}, true},
        {"CardCameraDefaultsDataResource.Allocate", &C::AllocateCardCameraDefaults, {}, true},
        {"CardDatabase.Load", &C::LoadCardDatabase, {}, true},
        {"LoadStripColors.Allocate", &C::AllocateStripColors, {}, true},
        {"LoadStrips.Allocate", &C::AllocateStrips, {}, true},
        {"OpponentManager.Load", &C::LoadOpponents, {}},
        {"DWKServerManager.PopulateCardLists", &C::PopulateCardLists, {}},
        {"AudioManager.Initialise", &C::InitialiseAudio, {}},
        {"SaveManager.ReadUserData", &C::ReadUserData, {}, true},
        {"TeamManager.InitializeSort", &C::InitializeSort, {}},
        {"DWKServerManager.LoadDraftLists", &C::LoadDraftLists, {}},
        {"InboxManager.Initialize", &C::InitializeInbox, {}},
        {"DailyCupManager.initializeLists", &C::InitializeDailyCupLists, {}},
        {"TourManager.InitializeVarsValues", &C::InitializeTours, {}},
        {"StoreManager.initCatalog", &C::InitCatalog, {}},
        {"FlashSale.Initialise", &C::InitialiseFlashSale, {}},
        {"NewUserSale.Initialise", &C::InitialiseNewUserSale, {}},
        {"EnergyManager.initialise", nullptr, "EnergyManager"},
        {"SetUniformEquipData", &C::SetUniformEquipDataStep, {}},
        {"ChallengeManager.CheckForNewChallenges", nullptr, "ChallengeManager"},
        {"SessionCount", &C::CountSession, {}},
        {"CreateFixFirtsCard.Initialise", nullptr, "CreateFixFirtsCard"},
        {"TimedCardPackManager.Init", nullptr, "TimedCardPackManager"},
        {"DraftManager.GetSettingsValues", nullptr, "DraftManager"},
        {"SetInitialised", &C::SetInitialised, {}},
        {"CollectionRepair", &C::RepairCollection, {}},
    };
    return s_steps;
}

// Lists the step names in running order without running anything. Steps owned by a feature are
// included even when that feature has registered nothing.
std::vector<std::string_view> DWKDataController::LoadOrder()
{
    std::vector<std::string_view> names;
    for (const Step& step : Steps())
        names.push_back(step.m_name);
    return names;
}

// The category is created on the first call and its number kept in a static, so repeated logging
// does not create it again.
int DWKDataController::DWKDataContollerCategory()
{
    static const int s_category = ConsoleLog::CreateCategory("DataContoller");
    return s_category;
}

// Constructor and destructor are defined here, where the table types are complete: a unique_ptr
// needs the full type to delete what it holds.
DWKDataController::DWKDataController() = default;
DWKDataController::~DWKDataController() = default;

// Gives the load steps and feature hooks objects to work on before any download. The tables for
// matches, draft tokens, inventory items, story, team odds, tours and partitions are not made
// here; they stay null until their step runs, which is why the getters below test for null.
void DWKDataController::Awake()
{
    // The first uniform build after start must run whatever the skin last held.
    FlexibleUIData::Shared()->ResetTexturesIdx();
    engine::SceneObject& object = *GetSceneObject();
    m_userState = engine::Ref<UserState>(TakeOrAdd<UserState>(object));
    m_cardTracker = engine::Ref<CardTracker>(TakeOrAdd<CardTracker>(object));
    m_cardCollection = engine::Ref<CardCollection>(TakeOrAdd<CardCollection>(object));
    m_cardOfTheWeekManager = engine::Ref<CardOfTheWeekManager>(TakeOrAdd<CardOfTheWeekManager>(object));
    m_deckManager = engine::Ref<DeckManager>(TakeOrAdd<DeckManager>(object));
    m_nextInventoryID = engine::Ref<NextInventoryID>(TakeOrAdd<NextInventoryID>(object));
    // Made ahead of the feature hooks and never replaced by its load step, unlike most tables
    // here, so its address stays the same across loads.
    m_timedPackDataResource = std::make_unique<TimedPackDataResource>();
    // At this point the hooks find the player components and the timed-pack table, but not yet the
    // skill, card meta or sale tables that are made below. A hook that needs one of those has to
    // fetch it later.
    for (const DataControllerLinks::Owner& owner : DataControllerLinks::Owners())
        if (owner.m_awake)
            owner.m_awake(*this);

    m_skillDataResource = std::make_unique<SkillsDataResource>();
    m_cardMetaDataResource = std::make_unique<CardMetaDataResource>();
    m_dwkAssetBundleManager = engine::Ref<DWKAssetBundleManager>(TakeOrAdd<DWKAssetBundleManager>(object));
    m_vipPerksDataResource = std::make_unique<VIPPerksDataResource>();
    m_galleryAchievementsDataResource = std::make_unique<GalleryAchievementsDataResource>();
    m_friendSaleItemDataResource = std::make_unique<FriendSaleItemDataResource>();
    m_friendSaleDataResource = std::make_unique<FriendSaleDataResource>();
    m_achievementsDataResource = std::make_unique<AchievementsDataResource>();
    m_flashSaleDataResource = std::make_unique<FlashSaleDataResource>();
    m_mergeDataResource = std::make_unique<MergeDataResource>();
    m_CardCameraDefaultsDataResource = std::make_unique<CardCameraDefaultsDataResource>();
    m_gameSettingsData = std::make_unique<GameSettingsData>();

    // Assets the scene would prepare: one colour-set table shared by the load and the uniform,
    // and the strip list that the strips table numbers by position.
    m_opportunityDifficultyDataResource = std::make_shared<OpportunityDifficultyDataResource>("OpportunityDifficultyData");
    // This table, the positions table and the court areas are refilled in place by their steps, so
    // these objects last as long as the controller holds them. The difficulty table above is
    // replaced on each load instead.
    m_opportunitiesDataResource = std::make_shared<OpportunitiesDataResource>();
    m_positionsOpportunityDataResource = std::make_shared<PositionsOpportunityDataResource>();
    m_courtAreasDataResource = std::make_shared<CourtAreasDataResource>();
    m_stripColors = std::make_shared<StripColors>();
    // Both names point at one object. AllocateStripColors therefore changes the rows inside it;
    // pointing m_stripColors at a new table would leave m_teamColors with the old colours.
    m_teamColors = m_stripColors;
    m_strips = std::make_shared<Strips>("Strips");
    // Slots for ids 0 up to PREPARED_STRIP_COUNT - 1 exist before the strips table is read,
    // because that table refers to strips by position.
    m_strips->m_strips.resize(PREPARED_STRIP_COUNT);
    // A strip whose picture does not load keeps its slot without a button sprite, so the ids after
    // it do not shift. The sprite's rectangle covers the whole texture.
    for (int id = 0; id < PREPARED_STRIP_COUNT; ++id)
        if (const auto picture = engine::Resources::Load<engine::Texture2D>(StripButtonPicture(id)))
            m_strips->m_strips[static_cast<std::size_t>(id)].m_btnSprite = std::make_shared<engine::Sprite>(
                StripButtonPicture(id), picture,
                engine::Rect{0.0f, 0.0f, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())});

    // Both calls come last because they read the members set above: a component that was still
    // empty would get no save record, and a table not yet made would be published as null.
    BindSaveRecords();
    InstallServices();
}

// Pads the id to two digits to match the picture names: 7 gives "Sprites/Strips/strip_button_07"
// and 12 gives "Sprites/Strips/strip_button_12".
std::string DWKDataController::StripButtonPicture(int stripId)
{
    return "Sprites/Strips/strip_button_" + std::string(stripId < 10 ? "0" : "") + std::to_string(stripId);
}

// The download event is reached through a static function and can outlive this object, so
// callbacks bound to it must go first; a download that finishes later would otherwise call into a
// destroyed controller. The published pointers to its tables are withdrawn for the same reason.
void DWKDataController::OnDestroy()
{
    DWKAssetBundleManager::onDownloadComplete().RemoveAllOf(this);
    UninstallServices();
}

// Finds or adds the manager when the reference is empty, so the download chain can call this
// without checking whether Awake has set it.
DWKAssetBundleManager* DWKDataController::GetDWKAssetBundleManager()
{
    if (!m_dwkAssetBundleManager)
        m_dwkAssetBundleManager = engine::Ref<DWKAssetBundleManager>(TakeOrAdd<DWKAssetBundleManager>(*GetSceneObject()));
    return m_dwkAssetBundleManager.Get();
}

// Connects each component to its record in the save manager; a pair is bound only when both sides
// exist. It runs in Awake and again just before the save is read, so a save manager that appeared
// after Awake is still connected.
void DWKDataController::BindSaveRecords()
{
    SaveManager* saves = FindSingleton<SaveManager>();
    if (!saves)
        return;
    if (auto record = saves->GetSaveRecord<UserStateSave>(); record && m_userState)
        m_userState->SetUserStateSave(record);
    if (auto record = saves->GetSaveRecord<CardCollectionSave>(); record && m_cardCollection)
        m_cardCollection->SetCardCollectionSave(record);
    if (auto record = saves->GetSaveRecord<DeckManagerSave>(); record && m_deckManager)
        m_deckManager->SetDeckManagerSave(record);
    if (auto record = saves->GetSaveRecord<NextInventoryIdSave>(); record && m_nextInventoryID)
        m_nextInventoryID->SetNextInventoryIdSaveRecord(record);
    // Features bind their own records in the same pass. The hook receives the save manager by
    // reference, which is why the null check above has to come first.
    for (const DataControllerLinks::Owner& owner : DataControllerLinks::Owners())
        if (owner.m_bindSaveRecords)
            owner.m_bindSaveRecords(*this, *saves);
}

// Hands the card model plain pointers into tables this controller owns. Replacing a table through
// make_unique frees the old one, so RunLoadOrder calls this after every step to keep those
// pointers current; code that replaces a table anywhere else must call it too.
void DWKDataController::InstallServices()
{
    CardModelServices services;
    services.m_cardMetaDataResource = m_cardMetaDataResource.get();
    services.m_skillDataResource = m_skillDataResource.get();
    services.m_inventoryItemsDataResource = m_inventoryItemsDataResource.get();
    services.m_vipPerksDataResource = m_vipPerksDataResource.get();
    services.m_mergeDataResource = m_mergeDataResource.get();
    services.m_loadStripsData = m_loadStripsData.get();
    services.m_singlePlayerMatchesDataResource = m_singlePlayerMatchesDataResource.get();
    services.m_draftTokensDataResource = m_draftTokensDataResource.get();
    // Captures a Ref instead of a bare this, and looks up the controller again on each request. If
    // the controller or its id counter cannot be reached the answer is "0"; otherwise each call
    // takes an id and advances the counter.
    services.m_getNextInventoryID = [self = engine::Ref<DWKDataController>(this)]() -> std::string {
        DWKDataController* controller = self.Get();
        NextInventoryID* ids = controller ? controller->m_nextInventoryID.Get() : nullptr;
        return std::to_string(ids ? ids->GetAndIncreaseId() : 0);
    };
    // The experience boost of the day, while it is the active one.
    services.m_getActiveXPBoost = []() -> std::optional<float> {
        constexpr int BOOST_EFFECT_XP = 5;
        const IHudDailyBoost* boost = FindSingleton<IHudDailyBoost>();
        // The boost value is passed on only if the active effect is the experience one. Any other
        // active boost gives no value, so its amount is not mistaken for experience.
        if (!boost || boost->GetActiveBoostEffectNumber() != BOOST_EFFECT_XP)
            return std::nullopt;
        return boost->GetActiveBoostValue();
    };
    CardModelServices::Install(std::move(services));
    // The controller itself answers table and user-state queries, so other code asks it for the
    // current table and never holds one across a reload.
    PlayerStateServices::SetTables(this);
    PlayerStateServices::SetUserStateLocator(this);
}

// Withdraws only what still belongs to this controller, so a second controller that installed
// itself in the meantime keeps its services. The skill table's address serves as the mark of
// ownership: Awake creates it before the first install, and a replacement is installed as soon as
// its step ends.
void DWKDataController::UninstallServices()
{
    if (CardModelServices::Current().m_skillDataResource == m_skillDataResource.get())
        CardModelServices::Reset();
    if (PlayerStateServices::Tables() == this)
        PlayerStateServices::SetTables(nullptr);
    if (PlayerStateServices::UserStateLocator() == this)
        PlayerStateServices::SetUserStateLocator(nullptr);
}

// Zero covers both an empty table and one whose step has not run yet; the next two counts work the
// same way.
std::int32_t DWKDataController::GetNumInventoryItems() const
{
    return m_inventoryItemsDataResource ? m_inventoryItemsDataResource->GetNumInventoryItems() : 0;
}

std::int32_t DWKDataController::GetNumSinglePlayerMatches() const
{
    return m_singlePlayerMatchesDataResource ? m_singlePlayerMatchesDataResource->GetNumSinglePlayerMatches() : 0;
}

std::int32_t DWKDataController::GetNumDraftTokens() const
{
    return m_draftTokensDataResource ? m_draftTokensDataResource->GetNumDraftTokens() : 0;
}

// No value means either that the token table is not loaded or that it has no token with this id; a
// caller cannot tell the two apart from the result.
std::optional<DraftType> DWKDataController::GetDraftTokenType(std::int32_t itemId) const
{
    const DraftTokensDataResource::DraftToken* token =
        m_draftTokensDataResource ? m_draftTokensDataResource->GetDraftTokenData(itemId) : nullptr;
    if (!token)
        return std::nullopt;
    return token->DraftType;
}

// Starts the download chain and returns at once; the outcome shows up later in m_loadFailed and
// the load report. A call made while the chain runs is dropped, since it would register the first
// callback again and start another chain on the same event.
void DWKDataController::LoadResources()
{
    if (m_chainRunning)
    {
        Log::Info(DWKDataContollerCategory(), "LoadResources: a content load is already running; this call is dropped");
        return;
    }
    m_chainRunning = true;
    m_loadFailed = false;
    // Registered before the download is requested, so a completion raised from within
    // DownloadAsset, for a bundle that is at hand, is not missed.
    DWKAssetBundleManager::onDownloadComplete().Add(this, &DWKDataController::DownloadLanguagesComplete);
    GetDWKAssetBundleManager()->DownloadAsset(DWKAssetBundleManager::LANGUAGES_RESOURCE);
}

void DWKDataController::DownloadLanguagesComplete(bool /*loaded*/)
{
    // The language bundle only gates the chain; the core data bundle is loaded either way.
    auto& completed = DWKAssetBundleManager::onDownloadComplete();
    // Leaves the event before the next download starts, because the same event reports every
    // bundle and this callback would otherwise run again for the core data.
    completed.Remove(this, &DWKDataController::DownloadLanguagesComplete);
    completed.Add(this, &DWKDataController::DownloadDataComplete);
    // Three callbacks wait for the one core data download: the tables, the string tables, and the
    // start of the ad-campaign download. The last is added at the end because it empties the whole
    // callback list.
    completed.Add(this, &DWKDataController::LanguageChange);
    completed.Add(this, &DWKDataController::DownloadAdCampaign);
    GetDWKAssetBundleManager()->DownloadAsset(DWKAssetBundleManager::CORE_DATA_RESOURCE);
}

// Turns the finished core data download into a loaded game or a failed load. There are two ways to
// reach the built-in copy: the download itself failed, or it arrived but a required step failed
// over it.
void DWKDataController::DownloadDataComplete(bool loaded)
{
    DWKAssetBundleManager::onDownloadComplete().Remove(this, &DWKDataController::DownloadDataComplete);
    // Cleared before the steps run, so the flag spans the language and core data downloads and not
    // the work after them. A failed load therefore does not block a later LoadResources.
    m_chainRunning = false;
    // When the download failed the steps are not run at all, and control goes straight to the
    // attempt with the built-in copy.
    bool finished = loaded && RunLoadOrder();
    if (!loaded)
        Log::Error(DWKDataContollerCategory(), "The core data bundle did not load; the game does not start over empty tables");
    // A downloaded bundle that does not read must not keep the game from the copy it ships with.
    if (!finished && DWKAssetBundleManager::ReplaceDownloadedWithBuiltIn(DWKAssetBundleManager::CORE_DATA_FILE))
    {
        Log::Error(DWKDataContollerCategory(), "The downloaded core data did not load; the built-in copy is loaded instead");
        // The second run starts again from the first step and clears the report, so the report
        // describes the built-in attempt and not the failed one.
        finished = RunLoadOrder();
    }
    m_loadFailed = !finished;
}

// Runs the steps until the end or until a required one fails; true means the end was reached,
// possibly with optional failures on the way. For example, a failure of the fifth step,
// TeamOddsDataResource, logs a warning and goes on, while a failure of the tenth,
// MergeDataResource.Allocate, returns false with ten entries in the report.
bool DWKDataController::RunLoadOrder()
{
    // Fetched anew for each run, because the fallback may have swapped the bundle since the last
    // one; steps reading through the old bundle would repeat the same failure.
    DataTableSource::SetCoreDataBundle(DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::CORE_DATA_FILE));
    m_lastLoadReport.clear();
    for (const Step& step : Steps())
    {
        // Stays Skipped when no feature registered the step. Skipped does not stop the load even
        // for a required step: ChallengeDataResource.Allocate is marked required, yet without its
        // feature the load simply moves on.
        LoadStepOutcome outcome = LoadStepOutcome::Skipped;
        const DataControllerLinks::Step* feature = step.m_run ? nullptr : DataControllerLinks::FindStep(step.m_name);
        if (step.m_run == nullptr && feature == nullptr)
        {
            Log::Info(DWKDataContollerCategory(), "Load step {0} skipped: {1} registered no step", step.m_name, step.m_owner);
        }
        else
        {
            // An exception becomes a Failed outcome, so it meets the same required-or-optional
            // decision below as a step that reports failure, and the step still gets its line in
            // the report.
            try
            {
                outcome = step.m_run ? (this->*step.m_run)() : (*feature)(*this);
            }
            catch (const std::exception& error)
            {
                Log::Error(DWKDataContollerCategory(), "Load step {0} threw: {1}", step.m_name, std::string(error.what()));
                outcome = LoadStepOutcome::Failed;
            }
        }
        // Recorded before the decision to stop, so after a stopped load the last entry names the
        // step that ended it.
        m_lastLoadReport.push_back({step.m_name, outcome});
        // A step may have replaced a table that the card model reads.
        InstallServices();
        if (outcome != LoadStepOutcome::Failed)
            continue;
        if (step.m_required)
        {
            Log::Error(DWKDataContollerCategory(), "Load step {0} failed; the load stops there and the save is not read", step.m_name);
            return false;
        }
        Log::Warning(DWKDataContollerCategory(), "Load step {0} failed; the load goes on", step.m_name);
    }
    return true;
}

// The five Create steps have no separate read call: the table is filled by its constructor, and a
// row count of zero is the sign of failure. They are optional, so an empty table costs a warning
// and the load continues.
LoadStepOutcome DWKDataController::CreateSinglePlayerMatches()
{
    m_singlePlayerMatchesDataResource = std::make_unique<SinglePlayerMatchesDataResource>();
    return Outcome(m_singlePlayerMatchesDataResource->GetNumSinglePlayerMatches() > 0);
}

LoadStepOutcome DWKDataController::CreateDraftTokens()
{
    m_draftTokensDataResource = std::make_unique<DraftTokensDataResource>();
    return Outcome(m_draftTokensDataResource->GetNumDraftTokens() > 0);
}

LoadStepOutcome DWKDataController::CreateInventoryItems()
{
    m_inventoryItemsDataResource = std::make_unique<InventoryItemsDataResource>();
    return Outcome(m_inventoryItemsDataResource->GetNumInventoryItems() > 0);
}

LoadStepOutcome DWKDataController::CreateStory()
{
    m_storyDataResource = std::make_unique<StoryDataResource>();
    return Outcome(m_storyDataResource->GetNumStories() > 0);
}

LoadStepOutcome DWKDataController::CreateTeamOdds()
{
    m_teamOddsDataResource = std::make_unique<TeamOddsDataResource>();
    return Outcome(m_teamOddsDataResource->GetNumTeamOdds() > 0);
}

// The play tables empty themselves before a read, so the handlers' references stay valid.
LoadStepOutcome DWKDataController::AllocateOpportunities()
{
    return Outcome(m_opportunitiesDataResource->AllocateFromXml());
}

// Reads into the object made in Awake, as the opportunities and court areas do; there is no null
// check because Awake always runs first.
LoadStepOutcome DWKDataController::AllocatePositionsOpportunities()
{
    return Outcome(m_positionsOpportunityDataResource->AllocateFromXml());
}

LoadStepOutcome DWKDataController::AllocateCourtAreas()
{
    return Outcome(m_courtAreasDataResource->AllocateFromXml());
}

LoadStepOutcome DWKDataController::AllocatePartitions()
{
    // A fresh table each load, so a repeated load never adds rows to the old ones.
    m_partitionDataResource = std::make_unique<PartitionDataResource>();
    return Outcome(m_partitionDataResource->Allocate());
}

// Each table below starts from a fresh object, so a repeated load never adds rows to old ones.
LoadStepOutcome DWKDataController::AllocateOpportunityDifficulty()
{
    // Anyone still holding the previous shared pointer keeps the old rows alive and unchanged, so
    // the table has to be fetched again after a load.
    m_opportunityDifficultyDataResource = std::make_shared<OpportunityDifficultyDataResource>("OpportunityDifficultyData");
    return Outcome(m_opportunityDifficultyDataResource->AllocateFromXml());
}

LoadStepOutcome DWKDataController::AllocateMerge()
{
    m_mergeDataResource = std::make_unique<MergeDataResource>();
    return Outcome(m_mergeDataResource->Allocate());
}

// Optional, unlike most of its neighbours: if the settings cannot be read, the load goes on with a
// fresh settings object.
LoadStepOutcome DWKDataController::AllocateGameSettings()
{
    m_gameSettingsData = std::make_unique<GameSettingsData>();
    return Outcome(m_gameSettingsData->Allocate());
}

LoadStepOutcome DWKDataController::AllocateAchievements()
{
    m_achievementsDataResource = std::make_unique<AchievementsDataResource>();
    return Outcome(m_achievementsDataResource->Allocate());
}

// The assignment frees the previous table while the card model still has its address, which is
// corrected only after the step returns. Loading code in such a step must therefore work on the
// new object directly and not through CardModelServices.
LoadStepOutcome DWKDataController::LoadCardMeta()
{
    m_cardMetaDataResource = std::make_unique<CardMetaDataResource>();
    return Outcome(m_cardMetaDataResource->Load());
}

LoadStepOutcome DWKDataController::LoadSkills()
{
    m_skillDataResource = std::make_unique<SkillsDataResource>();
    return Outcome(m_skillDataResource->Load());
}

LoadStepOutcome DWKDataController::AllocateFlashSale()
{
    m_flashSaleDataResource = std::make_unique<FlashSaleDataResource>();
    return Outcome(m_flashSaleDataResource->Allocate());
}

// This is the first point at which the tour table exists, since Awake does not make one. The tour
// manager is started by InitializeTours, much later in the order and after the save has been read.
LoadStepOutcome DWKDataController::AllocateTours()
{
    m_tourDataResource = std::make_unique<TourDataResource>();
    return Outcome(m_tourDataResource->Allocate());
}

// The common shape of the manager steps: look up the singleton, report Skipped without it,
// otherwise make one call and report Done. A game built without that manager still loads.
LoadStepOutcome DWKDataController::InitializeTours()
{
    IContentTours* tours = FindSingleton<IContentTours>();
    if (!tours)
        return LoadStepOutcome::Skipped;
    tours->InitializeVarsValues();
    return LoadStepOutcome::Done;
}

// Refills the object made in Awake instead of replacing it, so pointers to it stay valid across
// loads.
LoadStepOutcome DWKDataController::AllocateTimedPacks() { return Outcome(m_timedPackDataResource->Allocate()); }

LoadStepOutcome DWKDataController::AllocateVIPPerks()
{
    m_vipPerksDataResource = std::make_unique<VIPPerksDataResource>();
    return Outcome(m_vipPerksDataResource->Allocate());
}

LoadStepOutcome DWKDataController::AllocateGalleryAchievements()
{
    m_galleryAchievementsDataResource = std::make_unique<GalleryAchievementsDataResource>();
    return Outcome(m_galleryAchievementsDataResource->Allocate());
}

LoadStepOutcome DWKDataController::AllocateFriendSaleItems()
{
    m_friendSaleItemDataResource = std::make_unique<FriendSaleItemDataResource>();
    return Outcome(m_friendSaleItemDataResource->Allocate());
}

LoadStepOutcome DWKDataController::AllocateFriendSales()
{
    m_friendSaleDataResource = std::make_unique<FriendSaleDataResource>();
    return Outcome(m_friendSaleDataResource->Allocate());
}

LoadStepOutcome DWKDataController::AllocateCardCameraDefaults()
{
    m_CardCameraDefaultsDataResource = std::make_unique<CardCameraDefaultsDataResource>();
    return Outcome(m_CardCameraDefaultsDataResource->Allocate());
}

// The collection gets its database before the cards are read, and keeps it even if the read fails.
// This has to be in place by the time ReadUserData loads the player's cards.
LoadStepOutcome DWKDataController::LoadCardDatabase()
{
    CardDatabase* database = FindSingleton<CardDatabase>();
    if (!database)
        return LoadStepOutcome::Skipped;
    if (m_cardCollection)
        m_cardCollection->SetDatabase(engine::Ref<CardDatabase>(database));
    return Outcome(database->Load());
}

LoadStepOutcome DWKDataController::AllocateStripColors()
{
    m_loadStripColorsData = std::make_unique<LoadStripColors>();
    const std::shared_ptr<StripColors> read = m_loadStripColorsData->Allocate();
    // Copies the rows into the shared object, so the uniform and the TeamManager see the new
    // colours through the pointers they already have. A read without a result empties the table,
    // so old colours do not linger and the step reports Failed.
    m_stripColors->m_stripColors = read ? read->m_stripColors : std::vector<StripColor>{};
    return Outcome(!m_stripColors->m_stripColors.empty());
}

// The loader is new on every load, but it works on the strip list prepared in Awake, whose slots
// already carry their button sprites.
LoadStepOutcome DWKDataController::AllocateStrips()
{
    m_loadStripsData = std::make_unique<LoadStrips>(m_strips);
    return Outcome(m_loadStripsData->Allocate());
}

LoadStepOutcome DWKDataController::LoadOpponents()
{
    OpponentManager* opponents = FindSingleton<OpponentManager>();
    if (!opponents)
        return LoadStepOutcome::Skipped;
    return Outcome(opponents->Load());
}

// Placed before the save is read, whereas the draft lists from the same server manager are loaded
// after it. Without a server manager the step is skipped and the load continues.
LoadStepOutcome DWKDataController::PopulateCardLists()
{
    IContentServerManager* server = FindSingleton<IContentServerManager>();
    if (!server)
    {
        Log::Info(DWKDataContollerCategory(), "PopulateCardLists skipped: no server manager");
        return LoadStepOutcome::Skipped;
    }
    server->PopulateCardLists();
    return LoadStepOutcome::Done;
}

// Reads the save at most once for the same account in a row. If the first load runs for account 41
// the save is read and 41 remembered; a second load for 41 changes nothing; a load for 52 saves
// the state in memory, then reads again. Having no user counts as an account of its own, so two
// loads without a user also read once.
LoadStepOutcome DWKDataController::ReadUserData()
{
    SaveManager* saves = FindSingleton<SaveManager>();
    if (!saves)
        return LoadStepOutcome::Skipped;
    const std::optional<std::int64_t> account = CurrentAccount();
    if (m_saveRead)
    {
        // A later login: the state in memory is the player's, so it is only replaced when the
        // account changed, and then after it was saved.
        if (account == m_saveAccount)
        {
            Log::Info(DWKDataContollerCategory(), "ReadUserData skipped: the save of this account is loaded already");
            return LoadStepOutcome::Done;
        }
        // Must come before the read below, which replaces the state in memory; progress since the
        // last save would be lost otherwise.
        saves->SaveUserData();
    }
    BindSaveRecords();
    saves->ReadUserData();
    // Set only after the read has returned. If a first read throws, the flag stays false and the
    // next load tries again instead of taking the save as loaded.
    m_saveRead = true;
    m_saveAccount = account;
    return LoadStepOutcome::Done;
}

LoadStepOutcome DWKDataController::InitialiseAudio()
{
    AudioManager* audio = FindSingleton<AudioManager>();
    if (!audio)
        return LoadStepOutcome::Skipped;
    audio->Initialise();
    return LoadStepOutcome::Done;
}

// Gives the TeamManager the shared colour table before sorting. Later loads refill that same
// object, so the pointer stays right between them.
LoadStepOutcome DWKDataController::InitializeSort()
{
    m_teamManager = SingletonsManager::p_instance()->GetSingleton<TeamManager>();
    TeamManager* teams = m_teamManager.Get();
    if (!teams)
        return LoadStepOutcome::Skipped;
    // The colour clash rules and the screens read the same colour-set table the uniforms use.
    teams->m_stripColours = m_stripColors;
    teams->InitializeSort();
    return LoadStepOutcome::Done;
}

LoadStepOutcome DWKDataController::LoadDraftLists()
{
    IContentServerManager* server = FindSingleton<IContentServerManager>();
    if (!server)
    {
        Log::Info(DWKDataContollerCategory(), "LoadDraftLists skipped: no server manager");
        return LoadStepOutcome::Skipped;
    }
    server->LoadDraftLists();
    return LoadStepOutcome::Done;
}

// Done here, as in the daily cup, store and sale steps that follow, means only that the call was
// made and returned; the manager's own result is not reported to the load.
LoadStepOutcome DWKDataController::InitializeInbox()
{
    IServerInbox* inbox = FindSingleton<IServerInbox>();
    if (!inbox)
        return LoadStepOutcome::Skipped;
    inbox->Initialize();
    return LoadStepOutcome::Done;
}

LoadStepOutcome DWKDataController::InitializeDailyCupLists()
{
    IContentDailyCup* cup = FindSingleton<IContentDailyCup>();
    if (!cup)
        return LoadStepOutcome::Skipped;
    cup->initializeLists();
    return LoadStepOutcome::Done;
}

LoadStepOutcome DWKDataController::InitCatalog()
{
    IContentStore* store = FindSingleton<IContentStore>();
    if (!store)
        return LoadStepOutcome::Skipped;
    store->initCatalog();
    return LoadStepOutcome::Done;
}

LoadStepOutcome DWKDataController::InitialiseFlashSale()
{
    IContentFlashSale* sale = FindSingleton<IContentFlashSale>();
    if (!sale)
        return LoadStepOutcome::Skipped;
    sale->Initialise();
    return LoadStepOutcome::Done;
}

LoadStepOutcome DWKDataController::InitialiseNewUserSale()
{
    IContentNewUserSale* sale = FindSingleton<IContentNewUserSale>();
    if (!sale)
        return LoadStepOutcome::Skipped;
    sale->Initialise();
    return LoadStepOutcome::Done;
}

// Adapts the method below to the load order. It reports Skipped only when there is no deck; a deck
// with an unknown colour set still counts as Done, with a warning in the log.
LoadStepOutcome DWKDataController::SetUniformEquipDataStep()
{
    SetUniformEquipData();
    return m_playerDeck ? LoadStepOutcome::Done : LoadStepOutcome::Skipped;
}

// Takes the player's first deck and pushes its colours and strip to the shared skin. It needs the
// colour table and the save to be loaded, which is why its step comes after both.
void DWKDataController::SetUniformEquipData()
{
    const DeckManager* decks = m_deckManager.Get();
    const std::shared_ptr<DeckManagerSave>& record = decks ? decks->GetDeckManagerSave() : nullptr;
    // Only the first entry of the deck map is used. A missing manager, a missing record and an
    // empty map all lead to a null deck, which is the normal state of a player without a team.
    m_playerDeck = record && !record->DeckMap.empty() ? record->DeckMap.front().Data : nullptr;
    m_teamManager = SingletonsManager::p_instance()->GetSingleton<TeamManager>();
    // Reset before any early return, so GetPlayerColourSet gives null, and not the previous deck's
    // colours, when this deck has none to offer.
    m_playerColourSetIndex = -1;
    if (!m_playerDeck)
    {
        Log::Info(DWKDataContollerCategory(), "SetUniformEquipData: the player has no team deck yet");
        return;
    }
    // A saved id outside the table would index past it: the uniform then keeps its colours.
    const int coloursId = m_playerDeck->GetStripColoursId();
    // With 12 colour sets the valid ids are 0 to 11, so 12 and -1 both end here. The index stays
    // -1 and the skin is left untouched.
    if (coloursId < 0 || coloursId >= static_cast<int>(m_teamColors->m_stripColors.size()))
    {
        Log::Warning(DWKDataContollerCategory(), "SetUniformEquipData: the team's colour set {0} is not in the colour table", coloursId);
        return;
    }
    m_playerColourSetIndex = coloursId;
    const StripColor& colours = m_teamColors->m_stripColors[static_cast<std::size_t>(coloursId)];
    const std::shared_ptr<FlexibleUIData> skin = FlexibleUIData::Shared();
    skin->SetPlayerColors(colours.m_primary, colours.m_secondary);
    skin->StadiumPrimaryColour = colours.m_stadiumPrimary;
    skin->StadiumSecondaryColour = colours.m_stadiumSecondary;
    skin->CurPlayerStripIdx = m_playerDeck->GetTeamStripId();
    // Comes last, because the uniform is to be updated from the colours and strip index set just
    // above; a value changed after this call would wait for the next update.
    skin->UpdatePlayerUniform();
}

// Returns a pointer into the colour table, or null without a valid set. Loading the strip colours
// replaces the rows, so callers should ask again after a load and not keep the pointer.
const StripColor* DWKDataController::GetPlayerColourSet() const
{
    return m_playerColourSetIndex >= 0 ? &m_teamColors->m_stripColors[static_cast<std::size_t>(m_playerColourSetIndex)] : nullptr;
}

LoadStepOutcome DWKDataController::CountSession()
{
    // Once per launch: a later login runs the order again but is no new session.
    if (m_sessionCounted)
        return LoadStepOutcome::Done;
    CloudSaveManager* cloud = FindSingleton<CloudSaveManager>();
    CloudSaveManager::Profile* profile = cloud ? cloud->LocalProfile() : nullptr;
    // Returning here leaves m_sessionCounted false, so a later load in the same launch can still
    // count the session once a profile exists.
    if (!profile)
        return LoadStepOutcome::Skipped;
    // Raises the stored count by one, for example from 4 to 5, and the profile is saved straight
    // away. The flag is set last, so it is not raised if one of these calls throws.
    profile->Set(SESSIONS_COUNT_KEY, profile->GetInt(SESSIONS_COUNT_KEY) + 1);
    cloud->SaveLocalProfile();
    m_sessionCounted = true;
    return LoadStepOutcome::Done;
}

// Placed near the end so that a load stopped by a required step does not reach it. It is not
// cleared when another load starts, so after one complete load it stays true.
LoadStepOutcome DWKDataController::SetInitialised()
{
    m_initialized = true;
    return LoadStepOutcome::Done;
}

// Runs the collection check while the stored preference is 0. A missing key is first written as 0,
// so a new install is checked too; this method never writes another value, so the check repeats on
// each load until something else does. It comes after the save is read, since it examines the
// player's cards.
LoadStepOutcome DWKDataController::RepairCollection()
{
    if (!engine::Preferences::HasKey(CLEAN_COLLECTION_PREFERENCE))
    {
        engine::Preferences::SetInt(CLEAN_COLLECTION_PREFERENCE, 0);
        engine::Preferences::Save();
    }
    if (engine::Preferences::GetInt(CLEAN_COLLECTION_PREFERENCE) == 0 && m_cardCollection)
        m_cardCollection->CheckIfCollectionBroken();
    return LoadStepOutcome::Done;
}

void DWKDataController::LanguageChange(bool /*loaded*/)
{
    targetPlatform = "android";
    // Asks for the bundle itself instead of trusting the loaded flag, because the built-in copy
    // may be in use after a failed download. Without a bundle there are no string tables to read.
    if (!DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::CORE_DATA_FILE))
        return;
    StartCoroutine(LoadStringTable(false));
}

// Loads the manifest from the core data bundle and adds its tables to the localisation manager.
// The work spans several frames; the local shared pointer keeps the bundle alive while the
// coroutine is suspended, even if a fallback swaps the current one.
engine::Routine DWKDataController::LoadStringTable(bool /*retranslateText*/)
{
    const std::shared_ptr<engine::content::ContentBundle> bundle =
        DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::CORE_DATA_FILE);
    if (!bundle)
        co_return;
    // Has to precede the load, so that the manifest's types are known when the asset is read from
    // the bundle.
    LocalisationManifest::RegisterAssetTypes();
    const std::shared_ptr<engine::content::AssetLoadOperation> load = bundle->LoadAssetAsync(STRING_TABLE_MANIFEST);
    // Suspends until the load operation completes; the asset must not be fetched before that. A
    // manifest that is missing or of another type comes back null and ends the coroutine.
    co_yield load;
    const std::shared_ptr<LocalisationDynamicManifest> manifest = load->GetAsset<LocalisationDynamicManifest>();
    if (!manifest)
        co_return;
    if (!LocalisationManager::Exists())
    {
        Log::Info(DWKDataContollerCategory(), "String tables not added: no localisation manager");
        co_return;
    }
    // A later login reads the same bundle's tables, which are in already.
    if (LocalisationManager::Instance()->HasLocalizationSet(manifest))
        co_return;
    // The manifest gets its bundle before it is handed over, since its tables are read from there.
    // Adding them is a coroutine of its own, and this one ends without waiting for it.
    manifest->Initialise(bundle);
    StartCoroutine(LocalisationManager::Instance()->AddLocalizationSetAsync(manifest));
}

// Reuses the core data completion to start the last download of the chain. It runs whether or not
// the core data loaded, so advertising does not depend on the tables.
void DWKDataController::DownloadAdCampaign(bool /*loaded*/)
{
    auto& completed = DWKAssetBundleManager::onDownloadComplete();
    completed.Remove(this, &DWKDataController::DownloadAdCampaign);
    // The whole list goes: only the ad-campaign manager hears of the ad-campaign bundle.
    completed.Clear();
    IContentAdCampaign* adCampaign = FindSingleton<IContentAdCampaign>();
    // The callback holds a Ref to the component and converts it back to the interface only when
    // the download ends, so a manager destroyed in the meantime is passed over instead of being
    // called.
    if (adCampaign)
        completed.Add([adCampaign = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(adCampaign))](bool loaded) {
            if (auto* live = dynamic_cast<IContentAdCampaign*>(adCampaign.Get()))
                live->DownloadAdCampaignComplete(loaded);
        });
    else
        Log::Info(DWKDataContollerCategory(), "The ad-campaign bundle loads without an ad-campaign manager to apply it");
    // Requested after the list was cleared and the new callback added; otherwise LanguageChange,
    // which never removes itself, would start the string tables again when this bundle arrives.
    GetDWKAssetBundleManager()->DownloadAsset(DWKAssetBundleManager::AD_CAMPAIGN_RESOURCE);
}
