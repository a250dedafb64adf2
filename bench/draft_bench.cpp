// Card drafts against the built-in content: 10,000 seeded five-card drafts per run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/content/ContentBundle.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/CardMetaDataResource.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/DraftService.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "storage/records/NextInventoryID.h"
#include "storage/records/NextInventoryIdSave.h"

namespace {

constexpr int DRAFTS = 10000;

// Stands in as the settings provider: it hands out a member held by value, and LoadResources does
// nothing because DraftWorld fills the settings through Allocate.
class Settings : public engine::Behaviour, public IServerDataController
{
public:
    void LoadResources() override {}
    const GameSettingsData* GetGameSettingsData() const override { return &m_settings; }
    GameSettingsData m_settings;
};

/// The built-in core data with a card database, a collection, a player state and a server
/// manager whose draft lists and pools are loaded.
class DraftWorld
{
public:
    // The order matters: the data path and core bundle are set before the tables load, the
    // services are installed before the card database loads, and the server manager comes last,
    // once the settings, player state and collection exist. A failed load throws, which ends the
    // run instead of timing an empty world.
    DraftWorld()
    {
        // Process id plus clock ticks keep folders apart, both between processes and between the
        // several worlds one process builds when the benchmark function is called again.
        m_folder = std::filesystem::temp_directory_path() /
                   ("dwk_draft_bench_" + std::to_string(::getpid()) + "_" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        engine::App::SetPersistentDataPath(m_folder);
        auto opened = engine::content::ContentBundle::LoadFromFile(
            std::string(DWK_CONTENT_DIR) + "/DWK/Android/coredata_android.bundle");
        if (!opened.m_bundle)
            throw std::runtime_error("the built-in core data did not open: " + opened.m_error);
        // Ownership of the bundle moves to the data source here, so opened.m_bundle is empty
        // afterwards; the check for a failed open has to come first.
        DataTableSource::SetCoreDataBundle(std::shared_ptr<const engine::content::ContentBundle>(std::move(opened.m_bundle)));
        if (!m_meta.Load() || !m_skills.Load())
            throw std::runtime_error("card tables did not load");
        m_items = std::make_unique<InventoryItemsDataResource>();
        CardModelServices services;
        // The services receive plain pointers to tables this object owns, so they must not outlive
        // it; the destructor resets them for that reason.
        services.m_cardMetaDataResource = &m_meta;
        services.m_skillDataResource = &m_skills;
        services.m_inventoryItemsDataResource = m_items.get();
        CardModelServices::Install(std::move(services));

        engine::SceneObject* controller = engine::SceneObject::Create("DataController");
        m_settings = controller->AddComponent<Settings>();
        m_settings->m_settings.Allocate();
        m_database = controller->AddComponent<CardDatabase>();
        if (!m_database->Load())
            throw std::runtime_error("card definitions did not load");
        auto user = controller->AddComponent<UserState>();
        auto record = std::make_shared<UserStateSave>();
        record->Reset();
        user->SetUserStateSave(record);
        controller->AddComponent<NextInventoryID>()->SetNextInventoryIdSaveRecord(std::make_shared<NextInventoryIdSave>());
        m_collection = controller->AddComponent<CardCollection>();
        // Kept as a shared pointer so that the benchmark can empty the collection's record between
        // passes.
        m_collectionSave = std::make_shared<CardCollectionSave>();
        m_collection->SetCardCollectionSave(m_collectionSave);
        m_server = engine::SceneObject::Create("Server manager")->AddComponent<DWKServerManager>();
        m_server->PopulateCardLists();
        m_server->LoadDraftLists();
        m_server->Initialise();
    }
    // The body runs before any member is destroyed, so the services are dropped while the tables
    // they point to still exist. The error_code overload keeps a failed folder removal from
    // throwing out of the destructor.
    ~DraftWorld()
    {
        CardModelServices::Reset();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // Declared first, so the engine exists before the constructor body creates scene objects and
    // is destroyed after the other members.
    engine::Engine m_engine;
    std::filesystem::path m_folder;
    CardMetaDataResource m_meta;
    SkillsDataResource m_skills;
    std::unique_ptr<InventoryItemsDataResource> m_items;
    Settings* m_settings = nullptr;
    CardDatabase* m_database = nullptr;
    CardCollection* m_collection = nullptr;
    std::shared_ptr<CardCollectionSave> m_collectionSave;
    DWKServerManager* m_server = nullptr;
};

void BM_SeededDrafts(benchmark::State& state)
{
    engine::Console::SetFilter(engine::LogSeverity::Error);
    DraftWorld world;
    DraftService* draft = world.m_server->GetService<DraftService>();
    int carried = 0;
    for (auto _ : state) {
        // Untimed reset: each pass starts from the same seed, an emptied collection record and no
        // last drafted ids, so cards gained in one pass do not pile up in the next.
        state.PauseTiming();
        engine::Random::InitState(46);
        world.m_collectionSave->Reset();
        world.m_server->LastDraftedIds().clear();
        state.ResumeTiming();
        for (int i = 0; i < DRAFTS; ++i)
            carried += draft->DraftCards(5, 0, 0, 0, "premium_draft") ? 1 : 0;
    }
    // A run in which every draft was refused would measure only the refusal path, so it is
    // reported as an error.
    if (carried == 0)
        state.SkipWithError("no draft was carried out");
    // Share of drafts that returned true: 30,000 successes over 3 passes give 30000 / (3 * 10000)
    // = 1.0. The casts avoid integer division, which would turn any partial share into 0.
    state.counters["carried_out"] = static_cast<double>(carried) / (static_cast<double>(state.iterations()) * DRAFTS);
    // kIsRate divides the total by the elapsed time, so 200,000 drafts in 4 seconds show as
    // 50,000. Refused drafts count too.
    state.counters["drafts_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()) * DRAFTS, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SeededDrafts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
