// The paged card grid over a 1,000-card collection: building the grid (sorted by attack) and
// turning every page, with one widget per card (plain) and with a one-page pool of widgets bound
// to card records (lazy).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/AthletePictures.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/UICard.h"
#include "app/ui/DWKFontsManager.h"
#include "bench/BenchCardModel.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int CARDS = 1000;

engine::SceneObject* MakeGridObject()
{
    engine::SceneObject* object = engine::ui::CreateUIObject("Grid");
    dynamic_cast<engine::ui::RectTransform*>(object->GetTransform())->SetSizeDelta({900, 600});
    return object;
}

// A card in a cell of the picture's size, the cell being what the grid lays out.
UICard* MakeCard(engine::Transform* parent)
{
    engine::SceneObject* cell = engine::ui::CreateUIObject("Cell", parent);
    dynamic_cast<engine::ui::RectTransform*>(cell->GetTransform())
        ->SetSizeDelta({static_cast<float>(IAthletePictures::DEFAULT_WIDTH), static_cast<float>(IAthletePictures::DEFAULT_HEIGHT)});
    auto layout = engine::Resources::Load<engine::Template>(CardTemplates::CARD_MED);
    auto* card = engine::Object::Instantiate(layout)->GetComponent<UICard>();
    card->GetTransform()->SetParent(cell->GetTransform(), false);
    return card;
}

struct CardWidget : AwakeningTarget
{
    static inline engine::Transform* s_parent = nullptr;
    CardWidget() : m_card(MakeCard(s_parent))
    {
        Widget = engine::Ref<engine::SceneObject>(m_card->GetTransform()->Parent()->GetSceneObject());
    }
    UICard* m_card;
};

struct CardRecord : LazyChild
{
    explicit CardRecord(std::shared_ptr<CardInstance> card) : m_card(std::move(card)) { SetAwakeningTargetType<CardWidget>(); }
    void UpdateAwakeningTarget(AwakeningTarget& target) override
    {
        static_cast<CardWidget&>(target).m_card->Load(m_card);
    }
    std::shared_ptr<CardInstance> m_card;
};

struct ByAttack : LazyChildrenComparers::LazyChildComparer
{
    int Compare(const LazyChild& x, const LazyChild& y) const override
    {
        const int a = static_cast<const CardRecord&>(x).m_card->GetStat(CardStat::StatAttack);
        const int b = static_cast<const CardRecord&>(y).m_card->GetStat(CardStat::StatAttack);
        return Descending ? b - a : a - b;
    }
};

struct Comparers : LazyChildrenComparers
{
    Comparers() { CompareCardByAttack = std::make_unique<ByAttack>(); }
};

class GridBench
{
public:
    GridBench() : m_model(CARDS)
    {
        engine::Console::SetFilter(engine::LogSeverity::Error);
        m_model.m_database->LoadFromText(m_model.m_text);
        engine::SceneObject* managers = engine::SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        // The game's managers are there to be found; the pictures skip the colour lookup.
        managers->AddComponent<DWKFontsManager>();
        auto pictures = std::make_shared<PlaceholderAthletePictures>();
        pictures->m_teamColourSet = nullptr;
        IAthletePictures::Install(pictures);
        CardTemplates::Register();
        for (int i = 0; i < CARDS; ++i)
            m_collection.emplace_back(m_model.m_database->InstantiateCard((i * 7919) % CARDS, 1 + i % 30));
    }

    ~GridBench() { IAthletePictures::Install(nullptr); }

    bench::CardModel m_model;
    std::vector<std::shared_ptr<CardInstance>> m_collection;
};

void BM_PlainGridFillAndPageThrough(benchmark::State& state)
{
    GridBench bench;
    int pages = 0;
    for (auto _ : state) {
        engine::SceneObject* object = MakeGridObject();
        for (const auto& card : bench.m_collection)
            MakeCard(object->GetTransform())->Load(card);
        auto* grid = object->AddComponent<GridLayoutPages>();
        grid->SetupGrid();
        pages = grid->TotalPages();
        for (int page = 0; page < pages; ++page)
            grid->OnNextPage();
        engine::Object::DestroyImmediate(object);
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * CARDS);
}
BENCHMARK(BM_PlainGridFillAndPageThrough)->Unit(benchmark::kMillisecond);

void BM_LazyGridFillAndPageThrough(benchmark::State& state)
{
    GridBench bench;
    int pages = 0;
    std::size_t widgets = 0;
    for (auto _ : state) {
        engine::SceneObject* object = MakeGridObject();
        CardWidget::s_parent = object->GetTransform();
        auto* grid = object->AddComponent<GridLayoutPages>();
        for (const auto& card : bench.m_collection)
            grid->AddLazyChild(std::make_shared<CardRecord>(card));
        grid->SetLazyChildrenComparers(std::make_shared<Comparers>());
        grid->SetupLazyGrid();
        pages = grid->TotalPages();
        widgets = grid->AwakeningTargets().size();
        for (int page = 0; page < pages; ++page)
            grid->OnNextPage();
        engine::Object::DestroyImmediate(object);
    }
    state.counters["pages"] = pages;
    state.counters["widgets"] = static_cast<double>(widgets);
    state.SetItemsProcessed(state.iterations() * CARDS);
}
BENCHMARK(BM_LazyGridFillAndPageThrough)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
