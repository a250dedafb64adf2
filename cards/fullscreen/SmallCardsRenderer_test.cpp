/*
 * Drives SmallCardsRenderer through a stepped engine and checks which widget copies are drawn,
 * into which textures, in what order and when. A recording renderer does the drawing and notes, at
 * each camera render, the target texture and the active canvas child. The fixture builds the
 * scene, the card data and the source widgets. Each test registers the recorder first, calls
 * DraftTexturesSetUp, steps time and compares the notes with the component's own lists.
 */
#include "cards/fullscreen/SmallCardsRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/UILargeCard.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/testing/CardModelFixture.h"

namespace {

using engine::SceneObject;

/// Notes each render's target and the copy shown on the canvas at that moment.
class ShownCardRenderer final : public engine::IRenderer
{
public:
    // Registration is global to the engine, so one recorder is in force at a time and the
    // destructor clears it for the next test. The canvas is held by reference and has to outlive
    // the recorder.
    explicit ShownCardRenderer(const SceneObject& canvas) : m_canvas(canvas) { engine::Rendering::SetRenderer(this); }
    ~ShownCardRenderer() override { engine::Rendering::SetRenderer(nullptr); }

    void RenderCamera(const engine::Camera& camera, const std::vector<engine::Renderer*>&) override
    {
        // Stays null when no child is active. With several active the last child wins, so a later
        // copy left switched on would be noted in place of the right one.
        const SceneObject* shown = nullptr;
        const engine::Transform* canvas = m_canvas.GetTransform();
        for (int i = 0; i < canvas->ChildCount(); ++i)
            if (canvas->GetChild(i)->GetSceneObject()->ActiveSelf())
                shown = canvas->GetChild(i)->GetSceneObject();
        m_renders.push_back({camera.TargetTexture().get(), shown});
    }
    void RenderOverlay(const engine::ui::DrawList&) override {}

    struct Render
    {
        // Used for identity checks only; the raw pointer does not keep the texture alive.
        const engine::RenderTexture* m_target;
        const SceneObject* m_shown;
    };
    const SceneObject& m_canvas;
    std::vector<Render> m_renders;
};

class SmallCardsRendererTest : public ::testing::Test
{
protected:
    SmallCardsRendererTest()
    {
        // Loaded first because Athlete builds its cards from this database.
        m_model.Database().Load();
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        CardTemplates::Register();
        m_renderer = SceneObject::Create("SmallCards")->AddComponent<SmallCardsRenderer>();
        m_renderer->m_renderCanvas = engine::ui::CreateUIObject("RenderCanvas");
        m_renderer->m_renderCamera = SceneObject::Create("RenderCamera")->AddComponent<engine::Camera>();
        // The tests count exact renders, one per copy, so the camera starts disabled and should
        // add none of its own.
        m_renderer->m_renderCamera->SetEnabled(false);
    }

    SceneObject* Athlete(int cardId, int level)
    {
        SceneObject* widget = engine::Object::Instantiate(engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_MED)));
        widget->GetComponent<UICard>()->Load(std::shared_ptr<CardInstance>(m_model.Database().InstantiateCard(cardId, level)));
        return widget;
    }
    SceneObject* Item(int inventoryId)
    {
        SceneObject* widget = engine::Object::Instantiate(engine::Resources::Load<engine::Template>(CardTemplates::InventoryName("evo", "med")));
        widget->GetComponent<UIInventoryCard>()->InventoryID = inventoryId;
        return widget;
    }
    // Advances the engine in fixed 0.01 s steps, fine enough to separate renders 0.02 s apart.
    // Rounding in the float sum can add one step, so expectations should not sit exactly on a
    // boundary.
    void Seconds(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.01f)
            engine::Engine::Current()->Step(0.01f);
    }

    CardModelFixture m_model;
    SmallCardsRenderer* m_renderer = nullptr;
};

TEST_F(SmallCardsRendererTest, FeedFodderFillsTheTexturesInTheListsOrderOnceEach)
{
    ShownCardRenderer renderer(*m_renderer->m_renderCanvas);
    // The ids are deliberately out of numeric order, so a result sorted by id would fail the
    // comparison below.
    const std::vector<SceneObject*> fodder = {Athlete(42, 3), Athlete(24, 1), Athlete(32, 2)};
    m_renderer->DraftTexturesSetUp(fodder, {}, true);
    EXPECT_EQ(m_renderer->m_renderCamera->GetTransform()->LocalPosition().z, -560.0f);
    Seconds(0.29f);
    EXPECT_TRUE(renderer.m_renders.empty()) << "0.3 s after the set-up";
    // About 0.49 s have now passed, which covers the renders due near 0.30, 0.32 and 0.34 s.
    Seconds(0.2f);
    ASSERT_EQ(renderer.m_renders.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const ShownCardRenderer::Render& render = renderer.m_renders[static_cast<std::size_t>(i)];
        EXPECT_EQ(render.m_target, m_renderer->GetRenderTexture(i).get());
        ASSERT_NE(render.m_shown, nullptr);
        EXPECT_EQ(render.m_shown, m_renderer->CreatedCards()[static_cast<std::size_t>(i)].Get());
        EXPECT_EQ(render.m_shown->GetComponent<UICard>()->PlayerID(), fodder[static_cast<std::size_t>(i)]->GetComponent<UICard>()->PlayerID());
        EXPECT_FALSE(render.m_shown->ActiveSelf()) << "switched off again after its render";
    }
    // A further second shows that the finished list is not rendered again.
    Seconds(1.0f);
    EXPECT_EQ(renderer.m_renders.size(), 3u);
    // The index ends one past the last copy.
    EXPECT_EQ(m_renderer->CurrentIndex(), 3);
}

TEST_F(SmallCardsRendererTest, AnEvolveListGivesLargeCopiesOfEachKindInOrder)
{
    ShownCardRenderer renderer(*m_renderer->m_renderCanvas);
    // An athlete between two items shows that mixed kinds keep their places instead of being
    // grouped.
    m_renderer->DraftTexturesSetUp({Item(1), Athlete(42, 5), Item(2)}, {}, false);
    EXPECT_EQ(m_renderer->m_renderCamera->GetTransform()->LocalPosition().z, -1368.0f);
    const auto& copies = m_renderer->CreatedCards();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0]->GetComponent<UIInventoryCardLarge>()->InventoryID, 1);
    ASSERT_NE(copies[1]->GetComponent<UILargeCard>(), nullptr);
    EXPECT_EQ(copies[1]->GetComponent<UILargeCard>()->GetCardInstance()->GetID(), 42);
    // The widget was made at level 5, yet the large copy is expected at level 1.
    EXPECT_EQ(copies[1]->GetComponent<UILargeCard>()->GetCardInstance()->GetLevel(), 1);
    EXPECT_EQ(copies[2]->GetComponent<UIInventoryCardLarge>()->InventoryID, 2);
    for (const auto& copy : copies)
        EXPECT_FALSE(copy->ActiveSelf());
    Seconds(0.5f);
    EXPECT_EQ(renderer.m_renders.size(), 3u);
}

TEST_F(SmallCardsRendererTest, AnEmptyListRendersNothing)
{
    ShownCardRenderer renderer(*m_renderer->m_renderCanvas);
    m_renderer->DraftTexturesSetUp({}, {}, false);
    Seconds(1.0f);
    EXPECT_TRUE(renderer.m_renders.empty());
    EXPECT_TRUE(m_renderer->CreatedCards().empty());
    EXPECT_EQ(m_renderer->GetMaterial(0), nullptr);
    // The fixture assigns no mesh renderers, so index 3 lies outside the list and has to give
    // null.
    EXPECT_EQ(m_renderer->GetFeedMeshRenderer(3), nullptr);
}

}  // namespace
