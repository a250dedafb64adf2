// The line-up editor's lazy card set over a 1,000-card collection with 200 inventory units:
// one sort by each of the nine comparers, and paging through the sorted grid.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/AthletePictures.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/GridLayoutPages.h"
#include "app/ui/DWKFontsManager.h"
#include "bench/BenchCardModel.h"
#include "cards/team/TeamScenes.h"
#include "cards/team/TeamSelect.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardCollection.h"
#include "storage/records/CardCollectionSave.h"

namespace {

constexpr int CARDS = 1000;
constexpr int INVENTORY_UNITS = 200;
using Set = TeamSelect::Set;

class SetBench
{
public:
    SetBench() : m_model(CARDS)
    {
        engine::Console::SetFilter(engine::LogSeverity::Error);
        m_model.m_database->LoadFromText(m_model.m_text);
        engine::SceneObject* managers = engine::SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        managers->AddComponent<DWKFontsManager>();
        auto pictures = std::make_shared<PlaceholderAthletePictures>();
        pictures->m_teamColourSet = nullptr;
        IAthletePictures::Install(pictures);
        CardTemplates::Register();
        auto* collection = managers->AddComponent<CardCollection>();
        collection->SetCardCollectionSave(std::make_shared<CardCollectionSave>());
        for (int i = 0; i < CARDS; ++i)
            collection->GetCollection().push_back(m_model.m_database->InstantiateCard((i * 7919) % CARDS, 1 + i % 30));
        m_cards = collection->GetCollection();
    }
    ~SetBench() { IAthletePictures::Install(nullptr); }

    std::vector<std::shared_ptr<LazyChild>> Items() const
    {
        std::vector<std::shared_ptr<LazyChild>> items;
        for (const auto& card : m_cards)
            items.push_back(std::make_shared<Set::UILazyCard>(nullptr, card));
        for (int unit = 0; unit < INVENTORY_UNITS; ++unit)
            items.push_back(unit % 3 == 0   ? std::shared_ptr<LazyChild>(std::make_shared<Set::UILazyXpCard>(34, unit))
                            : unit % 3 == 1 ? std::shared_ptr<LazyChild>(std::make_shared<Set::UILazyEvoCard>(10 + unit % 16))
                                            : std::shared_ptr<LazyChild>(std::make_shared<Set::UILazyCashCard>(unit % 10)));
        return items;
    }

    bench::CardModel m_model;
    std::vector<std::shared_ptr<CardInstance>> m_cards;
};

void BM_LazyCardSetSortByEachComparer(benchmark::State& state)
{
    SetBench bench;
    const std::vector<std::shared_ptr<LazyChild>> items = bench.Items();
    Set::LazyCardComparers comparers;
    const CardSort sort = static_cast<CardSort>(state.range(0));
    LazyChildrenComparers::LazyChildComparer* comparer = comparers.ForSort(sort);
    for (auto _ : state) {
        std::vector<std::shared_ptr<LazyChild>> sorted = items;
        comparer->Descending = true;
        comparer->BeginSort();
        std::stable_sort(sorted.begin(), sorted.end(), [comparer](const auto& a, const auto& b) { return comparer->Compare(*a, *b) < 0; });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetLabel(std::string(GridLayoutPages::SortKey(sort)));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(items.size()));
}
BENCHMARK(BM_LazyCardSetSortByEachComparer)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

void BM_LazyCardSetPageThrough(benchmark::State& state)
{
    SetBench bench;
    TeamScenes::Register();
    auto med = engine::Resources::Load<engine::Template>(std::string(TeamScenes::CARD_TEMPLATE));
    auto sml = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_SML));
    int pages = 0;
    for (auto _ : state) {
        engine::SceneObject* object = engine::ui::CreateUIObject("Grid");
        dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->SetSizeDelta({900, 600});
        Set::SetAthleteSettings(med, sml, object, "top_drag_target");
        auto* grid = object->AddComponent<GridLayoutPages>();
        for (const auto& card : bench.m_cards)
            grid->AddLazyChild(std::make_shared<Set::UILazyCard>(nullptr, card));
        grid->SetLazyChildrenComparers(std::make_shared<Set::LazyCardComparers>());
        grid->SetupLazyGrid();
        pages = grid->TotalPages();
        for (int page = 0; page < pages; ++page)
            grid->OnNextPage();
        engine::Object::DestroyImmediate(object);
        LazyChild::ChildrenPerAwakeningTarget().clear();
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * CARDS);
}
BENCHMARK(BM_LazyCardSetPageThrough)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
