// The paged card grid over a 1,000-card collection: building the grid (sorted by attack) and
// turning every page, with one widget per card (plain) and with a one-page pool of widgets bound
// to card records (lazy). Then a page of 25 cards showing the athlete factory's renders in the
// off-screen window: the frames while their stills are rendered, and the frames after.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "bench/OffscreenFrames.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Rendering.h"
#include "engine/ui/Canvas.h"
#include "gamedata/cards/CardDatabase.h"
#include "powerplay/athletes/AthleteFactory.h"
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

constexpr int GRID_SIDE = 5;
// The cells of a five-wide page in the 540-wide window.
constexpr float CELL_WIDTH = 100.0f, CELL_HEIGHT = 134.0f;
// Frames the stills of a new page may take at most before the bench gives up.
constexpr int FILL_FRAME_LIMIT = 600;

// 25 medium cards of 25 athletes on a canvas, laid out five by five.
std::vector<UICard*> BuildRenderedPage(const CardDatabase& database, std::vector<std::shared_ptr<CardInstance>>& cards)
{
    engine::SceneObject* canvas = engine::ui::CreateUIObject("CardPage");
    canvas->AddComponent<engine::ui::Canvas>();
    std::vector<UICard*> widgets;
    for (int i = 0; i < GRID_SIDE * GRID_SIDE && i < database.GetNumCards(); ++i) {
        engine::SceneObject* cell = engine::ui::CreateUIObject("Cell", canvas->GetTransform());
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(cell->GetTransform());
        rect->SetSizeDelta({CELL_WIDTH, CELL_HEIGHT});
        rect->SetAnchoredPosition({(static_cast<float>(i % GRID_SIDE) - 2.0f) * (CELL_WIDTH + 4.0f),
                                   (2.0f - static_cast<float>(i / GRID_SIDE)) * (CELL_HEIGHT + 4.0f)});
        auto layout = engine::Resources::Load<engine::Template>(CardTemplates::CARD_MED);
        auto* card = engine::Object::Instantiate(layout)->GetComponent<UICard>();
        card->GetTransform()->SetParent(cell->GetTransform(), false);
        // Every seventh card of the table, so the page shows 25 different athletes.
        cards.push_back(std::shared_ptr<CardInstance>(
            database.InstantiateCard(database.GetCardDataByIndex((i * 7) % database.GetNumCards())->GetID(), 1)));
        card->Load(cards.back());
        widgets.push_back(card);
    }
    return widgets;
}

// Steady frames of a page of 25 cards over the main menu, with the factory's renders (argument 1)
// or the drawn portraits (0); the counters give the frames and the slowest frame while the stills
// were first rendered, and the renders a steady frame and a reload of the page do.
void BM_CardPageFrames(benchmark::State& state)
{
    const bool rendered = state.range(0) != 0;
    bench::WithOffscreenWindow(state, [&state, rendered](const auto& frame, engine::SdlFrontEnd&) {
        if (bench::BootToMainMenu(frame) < 0) {
            state.SkipWithError("the main menu was not reached");
            return;
        }
        if (!rendered)
            IAthletePictures::Install(std::make_shared<PlaceholderAthletePictures>());
        auto* factory = FindSingleton<AthleteFactory>();
        auto* database = FindSingleton<CardDatabase>();
        if (!factory || !database || !engine::Rendering::GetRenderer()) {
            state.SkipWithError("no athlete factory, card table or renderer");
            return;
        }
        state.SetLabel(rendered ? "rendered" : "drawn");
        using Clock = std::chrono::steady_clock;
        const auto timed = [&frame] {
            const Clock::time_point start = Clock::now();
            frame();
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        };
        std::vector<std::shared_ptr<CardInstance>> cards;
        const Clock::time_point built = Clock::now();
        std::vector<UICard*> page = BuildRenderedPage(*database, cards);
        const double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - built).count();
        int fillFrames = 0;
        double slowestFill = 0.0;
        while (factory->StillPortraits().PendingCount() > 0 && fillFrames < FILL_FRAME_LIMIT) {
            slowestFill = std::max(slowestFill, timed());
            ++fillFrames;
        }
        const std::size_t stills = factory->StillPortraits().Size();
        // The same athletes again, as a page turned back to: every still comes from the cache.
        const long long rendersBefore = engine::Rendering::RenderCount();
        for (std::size_t i = 0; i < page.size(); ++i)
            page[i]->Load(cards[i]);
        frame();
        const long long reloadRenders = engine::Rendering::RenderCount() - rendersBefore;
        const long long steadyStart = engine::Rendering::RenderCount();
        long long steadyFrames = 0;
        double slowestSteady = 0.0;
        for (auto _ : state) {
            slowestSteady = std::max(slowestSteady, timed());
            ++steadyFrames;
        }
        state.counters["cards"] = static_cast<double>(page.size());
        state.counters["stills"] = static_cast<double>(stills);
        state.counters["build_ms"] = buildMs;
        state.counters["fill_frames"] = fillFrames;
        state.counters["fill_slowest_ms"] = slowestFill;
        state.counters["steady_slowest_ms"] = slowestSteady;
        state.counters["reload_frame_renders"] = static_cast<double>(reloadRenders);
        state.counters["renders_per_steady_frame"] =
            steadyFrames > 0 ? static_cast<double>(engine::Rendering::RenderCount() - steadyStart) / static_cast<double>(steadyFrames)
                             : 0.0;
        IAthletePictures::Install(nullptr);
    });
}
BENCHMARK(BM_CardPageFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
