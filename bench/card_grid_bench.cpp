// The paged card grid over a 1,000-card collection: building the grid (sorted by attack) and
// turning every page, with one widget per card (plain) and with a one-page pool of widgets bound
// to card records (lazy). Then a page of 25 cards showing the athlete factory's renders in the
// off-screen window: the frames while their stills are rendered, and the frames after. Last, a
// grid of 25 cards in a scroll view, scrolled up and down a frame at a time once their stills are
// cached, off screen and in a real window (run that one under scripts/with-display.sh 540x960x24).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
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
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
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

constexpr int SCROLL_CARDS = 25;
constexpr int SCROLL_COLUMNS = 5;
// The view shows about three of the grid's five rows.
constexpr float SCROLL_VIEW_HEIGHT = 420.0f;
// A sweep from the top to the bottom takes this many frames, then it comes back.
constexpr int SCROLL_SWEEP_FRAMES = 90;
constexpr int SCROLL_WARM_FRAMES = 2 * SCROLL_SWEEP_FRAMES;
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

// A scroll view over the main menu whose content is a five-column grid of 25 medium cards of
// 25 athletes; returns the scroll view.
engine::ui::ScrollRect* BuildScrolledGrid(const CardDatabase& database, std::vector<std::shared_ptr<CardInstance>>& cards)
{
    using engine::ui::RectTransform;
    engine::SceneObject* canvas = engine::ui::CreateUIObject("CardScroll");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::SceneObject* view = engine::ui::CreateUIObject("ScrollView", canvas->GetTransform());
    auto* viewRect = dynamic_cast<RectTransform*>(view->GetTransform());
    viewRect->SetSizeDelta({5.0f * (CELL_WIDTH + 4.0f) + 4.0f, SCROLL_VIEW_HEIGHT});
    view->AddComponent<engine::ui::Image>()->SetColor({0.1f, 0.12f, 0.2f, 1.0f});
    view->AddComponent<engine::ui::Mask>();
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);

    engine::SceneObject* content = engine::ui::CreateUIObject("Content", view->GetTransform());
    auto* contentRect = dynamic_cast<RectTransform*>(content->GetTransform());
    const int rows = (SCROLL_CARDS + SCROLL_COLUMNS - 1) / SCROLL_COLUMNS;
    contentRect->SetAnchorMin({0.0f, 1.0f});
    contentRect->SetAnchorMax({1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetSizeDelta({0.0f, static_cast<float>(rows) * (CELL_HEIGHT + 4.0f) + 4.0f});
    auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize({CELL_WIDTH, CELL_HEIGHT});
    grid->SetSpacing({4.0f, 4.0f});
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(SCROLL_COLUMNS);
    scroll->SetContent(contentRect);

    for (int i = 0; i < SCROLL_CARDS && i < database.GetNumCards(); ++i) {
        engine::SceneObject* cell = engine::ui::CreateUIObject("Cell", content->GetTransform());
        auto layout = engine::Resources::Load<engine::Template>(CardTemplates::CARD_MED);
        auto* card = engine::Object::Instantiate(layout)->GetComponent<UICard>();
        card->GetTransform()->SetParent(cell->GetTransform(), false);
        cards.push_back(std::shared_ptr<CardInstance>(
            database.InstantiateCard(database.GetCardDataByIndex((i * 7) % database.GetNumCards())->GetID(), 1)));
        card->Load(cards.back());
    }
    return scroll;
}

// Each iteration is one frame of the grid scrolling (its stills rendered and cached first); the
// scroll view moves every frame, top to bottom and back. Argument 1 draws in a real window, 0 off
// screen. Target: every frame within 16.7 ms (60 fps); the counters give the mean, the 99th
// percentile and the slowest frame, the frames over budget and the stills rendered while scrolling.
void BM_CardGridScrollFrames(benchmark::State& state)
{
    using namespace engine;
    const bool windowed = state.range(0) != 0;
    const char* display = std::getenv("DISPLAY");
    if (windowed && (!display || !*display)) {
        state.SkipWithError("no display: run under scripts/with-display.sh 540x960x24");
        return;
    }
    Screen::SetResolution(SdlFrontEnd::DEFAULT_WIDTH, SdlFrontEnd::DEFAULT_HEIGHT);
    {
        Engine engine;
        std::unique_ptr<SdlFrontEnd> frontEnd =
            windowed ? SdlFrontEnd::OpenWindow("dwk card grid bench") : SdlFrontEnd::OpenSoftware();
        const auto frame = [&] {
            frontEnd->PollEvents();
            engine.Step(bench::FRAME_SECONDS);
            frontEnd->Present();
        };
        AthleteFactory* factory = nullptr;
        CardDatabase* database = nullptr;
        const bool ready = frontEnd && frontEnd->DrawsWithGl() && bench::BootToMainMenu(frame) >= 0 &&
                           (factory = FindSingleton<AthleteFactory>()) && (database = FindSingleton<CardDatabase>());
        if (!ready) {
            state.SkipWithError("no GL drawing, main menu, athlete factory or card table");
        } else {
            state.SetLabel(windowed ? "window" : "off-screen");
            std::vector<std::shared_ptr<CardInstance>> cards;
            ui::ScrollRect* scroll = BuildScrolledGrid(*database, cards);
            for (int frames = 0; factory->StillPortraits().PendingCount() > 0 && frames < FILL_FRAME_LIMIT; ++frames)
                frame();
            int step = 0;
            const auto scrollOneFrame = [&] {
                const int phase = step++ % (2 * SCROLL_SWEEP_FRAMES);
                const int along = phase < SCROLL_SWEEP_FRAMES ? phase : 2 * SCROLL_SWEEP_FRAMES - phase;
                scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(along) / SCROLL_SWEEP_FRAMES);
            };
            for (int i = 0; i < SCROLL_WARM_FRAMES; ++i) {
                scrollOneFrame();
                frame();
            }
            const long long rendersBefore = Rendering::RenderCount();
            std::vector<double> frameMs;
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                scrollOneFrame();
                frame();
                frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            state.counters["stills"] = static_cast<double>(factory->StillPortraits().Size());
            state.counters["renders_while_scrolling"] = static_cast<double>(Rendering::RenderCount() - rendersBefore);
            if (!frameMs.empty()) {
                double sum = 0.0;
                for (const double ms : frameMs)
                    sum += ms;
                state.counters["over_16_7ms"] = static_cast<double>(
                    std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > FRAME_BUDGET_MS; }));
                std::sort(frameMs.begin(), frameMs.end());
                state.counters["mean_ms"] = sum / static_cast<double>(frameMs.size());
                state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
                state.counters["max_ms"] = frameMs.back();
            }
        }
        IAthletePictures::Install(nullptr);
        frontEnd.reset();
        engine.Shutdown();
    }
    Screen::Reset();
}
BENCHMARK(BM_CardGridScrollFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
