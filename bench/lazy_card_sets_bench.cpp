// The line-up editor's lazy card set over a 1,000-card collection with 200 inventory units (XP,
// evolution and cash cards of the built-in inventory table): one sort by each of the nine
// comparers, and paging through the sorted grid with its athlete and inventory widgets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/AthletePictures.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/UICardHolder.h"
#include "app/ui/DWKFontsManager.h"
#include "bench/BenchCardModel.h"
#include "cards/feed/FeedMenu.h"
#include "cards/team/TeamScenes.h"
#include "cards/team/TeamSelect.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/content/ContentBundle.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/cards/CardCollectionSave.h"

namespace {

constexpr int CARDS = 1000;
constexpr int INVENTORY_UNITS = 200;
using Set = LazyCardSet<TeamSelect, TeamSelectLazyPolicy>;

// Process-wide setup for the benchmarks below: the card model, the core data bundle, the inventory
// table, the UI managers and a filled collection. Google Benchmark may call a benchmark function
// several times while it settles the iteration count, so this is rebuilt on each call, before the
// timed loop starts.
class SetBench
{
public:
    SetBench() : m_model(CARDS)
    {
        engine::Console::SetFilter(engine::LogSeverity::Error);
        m_model.m_database->LoadFromText(m_model.m_text);
        auto opened = engine::content::ContentBundle::LoadFromFile(std::string(DWK_CONTENT_DIR) + "/DWK/Android/coredata_android.bundle");
        if (!opened.m_bundle)
            throw std::runtime_error("the built-in core data did not open: " + opened.m_error);
        // Ownership passes from the load result to the data source, which keeps the bundle until
        // the destructor sets it back to null.
        DataTableSource::SetCoreDataBundle(std::shared_ptr<const engine::content::ContentBundle>(std::move(opened.m_bundle)));
        m_items = std::make_unique<InventoryItemsDataResource>();
        // Starts from the services now in force and replaces a single entry, so the others stay as
        // they were when the result is installed.
        CardModelServices services = CardModelServices::Current();
        services.m_inventoryItemsDataResource = m_items.get();
        CardModelServices::Install(services);
        engine::SceneObject* managers = engine::SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        managers->AddComponent<DWKFontsManager>();
        auto pictures = std::make_shared<PlaceholderAthletePictures>();
        pictures->m_teamColourSet = nullptr;
        IAthletePictures::Install(pictures);
        CardTemplates::Register();
        CardTemplates::AssignInventoryTemplates(*managers->AddComponent<CardUITools>());
        auto* collection = managers->AddComponent<CardCollection>();
        collection->SetCardCollectionSave(std::make_shared<CardCollectionSave>());
        // 7919 shares no factor with 1000, so the product modulo CARDS visits each index from 0 to
        // 999 exactly once in a scattered order: 0, 919, 838 and so on. A CARDS value divisible by
        // 7919 would give index 0 every time. The second argument cycles through 1 to 30.
        for (int i = 0; i < CARDS; ++i)
            collection->GetCollection().push_back(m_model.m_database->InstantiateCard((i * 7919) % CARDS, 1 + i % 30));
        // Copies the pointers, so these are the same card instances that the collection holds.
        m_cards = collection->GetCollection();
    }
    ~SetBench()
    {
        IAthletePictures::Install(nullptr);
        DataTableSource::SetCoreDataBundle(nullptr);
    }

    // Builds new lazy children on each call around the shared cards: first the 1,000 cards, then
    // the 200 inventory units, split 67 XP, 67 evolution and 66 cash by the unit's remainder
    // modulo 3.
    std::vector<std::shared_ptr<LazyChild>> Items() const
    {
        std::vector<std::shared_ptr<LazyChild>> items;
        for (const auto& card : m_cards)
            items.push_back(std::make_shared<Set::UILazyCard>(nullptr, card));
        const std::vector<int>& xp = m_items->GetXPCardIDs();
        const std::vector<int>& evo = m_items->GetEvoCardIDs();
        const std::vector<int>& cash = m_items->GetCashCardIDs();
        // An empty list would make pick below divide by zero.
        if (xp.empty() || evo.empty() || cash.empty())
            throw std::runtime_error("the inventory table lacks a kind");
        // Wraps round a list shorter than the unit count: with 5 ids, unit 7 takes index 2.
        const auto pick = [](const std::vector<int>& ids, int unit) { return ids[static_cast<std::size_t>(unit) % ids.size()]; };
        for (int unit = 0; unit < INVENTORY_UNITS; ++unit) {
            if (unit % 3 == 0) {
                // Even units here (0, 6, 12 and so on) take id 34 and odd ones (3, 9, 15) a table
                // id. The next line tests the id and not the parity, so a table id that happens to
                // be 34 gets its unit number too, while other ids get -1.
                const int id = unit % 2 == 0 ? 34 : pick(xp, unit);
                items.push_back(std::make_shared<Set::UILazyXpCard>(id, id == 34 ? unit : -1));
            } else if (unit % 3 == 1) {
                items.push_back(std::make_shared<Set::UILazyEvoCard>(pick(evo, unit)));
            } else {
                items.push_back(std::make_shared<Set::UILazyCashCard>(pick(cash, unit)));
            }
        }
        return items;
    }

    // Declared first, so it is built before the constructor body uses it and destroyed after the
    // table and the cards.
    bench::CardModel m_model;
    // The sole owner; the installed services hold only the raw pointer.
    std::unique_ptr<InventoryItemsDataResource> m_items;
    std::vector<std::shared_ptr<CardInstance>> m_cards;
};

void BM_LazyCardSetSortByEachComparer(benchmark::State& state)
{
    SetBench bench;
    const std::vector<std::shared_ptr<LazyChild>> items = bench.Items();
    Set::LazyCardComparers comparers;
    // The benchmark argument is the enum's numeric value, so the range registered below has to
    // match the values of CardSort.
    const CardSort sort = static_cast<CardSort>(state.range(0));
    LazyChildrenComparers::LazyChildComparer* comparer = comparers.ForSort(sort);
    for (auto _ : state) {
        // Each iteration sorts a fresh copy, as sorting an already sorted vector would time a
        // different case. Copying 1,200 shared pointers is part of the measured time.
        std::vector<std::shared_ptr<LazyChild>> sorted = items;
        comparer->Descending = true;
        comparer->BeginSort();
        // The comparer gives a three-way result; testing for below zero makes equal items compare
        // false, as the sort requires, and stability leaves them in their Items order.
        std::stable_sort(sorted.begin(), sorted.end(), [comparer](const auto& a, const auto& b) { return comparer->Compare(*a, *b) < 0; });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetLabel(std::string(GridLayoutPages::SortKey(sort)));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(items.size()));
}
// Both ends are included, giving nine runs, one per comparer.
BENCHMARK(BM_LazyCardSetSortByEachComparer)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// The feed menu's picker grid ordered by newest over the same collection.
void BM_PickerGridSortByNewest(benchmark::State& state)
{
    SetBench bench;
    using Item = FeedMenu::UICardAwakeningTarget::UILazyCard;
    std::vector<std::shared_ptr<LazyChild>> items;
    // Only the 1,000 cards are wrapped here; the inventory units take no part.
    for (const auto& card : bench.m_cards)
        items.push_back(std::make_shared<Item>(card));
    FeedMenu::LazyCardComparers comparers;
    LazyChildrenComparers::LazyChildComparer* comparer = comparers.ForSort(CardSort::SortNewest);
    for (auto _ : state) {
        std::vector<std::shared_ptr<LazyChild>> sorted = items;
        comparer->Descending = true;
        comparer->BeginSort();
        std::stable_sort(sorted.begin(), sorted.end(), [comparer](const auto& a, const auto& b) { return comparer->Compare(*a, *b) < 0; });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(items.size()));
}
BENCHMARK(BM_PickerGridSortByNewest)->Unit(benchmark::kMicrosecond);

void BM_LazyCardSetPageThrough(benchmark::State& state)
{
    SetBench bench;
    // Comes before the loads below, which look the templates up by name.
    TeamScenes::Register();
    auto med = engine::Resources::Load<engine::Template>(std::string(TeamScenes::CARD_TEMPLATE));
    auto sml = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_SML));
    int pages = 0;
    // Building the grid, filling it, sorting, paging and tearing down are all inside the timed
    // loop.
    for (auto _ : state) {
        engine::SceneObject* object = engine::ui::CreateUIObject("Grid");
        dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->SetSizeDelta({900, 600});
        // The settings belong to the set type and not to a grid, so they are given again for each
        // iteration's new objects.
        Set::SetAthleteSettings(med, sml, object, "top_drag_target");
        engine::SceneObject* holder = engine::ui::CreateUIObject("CardHolder");
        holder->AddComponent<UICardHolder>()->SizeOfCardInside(InventoryCardSize::Medium);
        Set::SetInventoryHolder(holder->GetComponent<UICardHolder>());
        auto* grid = object->AddComponent<GridLayoutPages>();
        // The children are moved into the grid, hence a new list every iteration; its construction
        // is timed as well.
        for (auto& item : bench.Items())
            grid->AddLazyChild(std::move(item));
        grid->SetLazyChildrenComparers(std::make_shared<Set::LazyCardComparers>());
        grid->SetupLazyGrid();
        pages = grid->TotalPages();
        for (int page = 0; page < pages; ++page)
            grid->OnNextPage();
        // Destroyed at once, so that one iteration's grid and holder do not pile up beside the
        // next one's.
        engine::Object::DestroyImmediate(object);
        engine::Object::DestroyImmediate(holder);
        // This map is static and outlives the grid, so entries left by this iteration would
        // otherwise carry over into the next.
        LazyChild::ChildrenPerAwakeningTarget().clear();
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * (CARDS + INVENTORY_UNITS));
}
BENCHMARK(BM_LazyCardSetPageThrough)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
