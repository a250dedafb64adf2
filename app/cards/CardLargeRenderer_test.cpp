/*
 * Sets up large card slots in a small scene and checks which cards they hold, what they show and
 * when they are rendered. The fixture builds the database, templates, canvas, camera and meshes
 * first; a test then sets up its slots and steps the engine, because rendering happens over later
 * frames and not in the set-up call. Where pictures matter, a recording renderer fills the
 * camera's target with one colour, so a single pixel tells which card was showing. The last test
 * needs no card renderer and covers the large item template and the look check.
 */
#include "app/cards/CardLargeRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/UILargeCard.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Rendering.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/testing/CardModelFixture.h"

namespace {

using engine::SceneObject;

/// Paints a camera's target with the colour of the last plain quad its canvas draws: what the
/// canvas drawn by that camera shows on top.
class CanvasColourRenderer final : public engine::IRenderer
{
public:
    // Registers itself as the engine's renderer for its own lifetime, so a test creates it as a
    // local before stepping the engine; the destructor takes the registration away before the
    // object is gone.
    CanvasColourRenderer() { engine::Rendering::SetRenderer(this); }
    ~CanvasColourRenderer() override { engine::Rendering::SetRenderer(nullptr); }

    void RenderCamera(const engine::Camera& camera, const std::vector<engine::Renderer*>&) override
    {
        if (!camera.TargetTexture())
            return;
        engine::Color colour(0, 0, 0, 0);
        // Each match overwrites the one before, so the quad drawn last wins. Textured quads are
        // passed over because their tint alone is not the colour seen, and quads without a source
        // because they cannot be traced to a canvas.
        for (const engine::ui::DrawCommand& command : engine::ui::BuildDrawList().m_commands) {
            const auto* quad = std::get_if<engine::ui::DrawQuad>(&command);
            if (!quad || quad->m_texture || !quad->m_source)
                continue;
            // A quad may sit in a nested canvas, so the camera is compared with that of the root
            // canvas to decide whose picture it belongs to.
            const engine::ui::Canvas* canvas = engine::ui::Canvas::CanvasOf(*quad->m_source->GetSceneObject());
            if (canvas && canvas->RootCanvas()->WorldCamera() == &camera)
                colour = quad->m_color;
        }
        camera.TargetTexture()->Clear(colour);
        m_renders.push_back({camera.TargetTexture().get(), engine::Time::ScaledTime()});
    }
    void RenderOverlay(const engine::ui::DrawList&) override {}

    struct Render
    {
        const engine::RenderTexture* m_target;
        float m_time;
    };
    std::vector<Render> m_renders;
};

// Gives the renderer a canvas with its own camera, and materials and meshes for three slots,
// matched to the slots by position. m_renderTextures stays empty, so each slot renders into a
// texture made for it.
class CardLargeRendererTest : public ::testing::Test
{
protected:
    CardLargeRendererTest()
    {
        m_model.Database().Load();
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        CardTemplates::Register();

        SceneObject* canvasNode = engine::ui::CreateUIObject("RenderCanvas");
        auto* canvas = canvasNode->AddComponent<engine::ui::Canvas>();
        auto* camera = SceneObject::Create("RenderCamera")->AddComponent<engine::Camera>();
        camera->SetEnabled(false);
        canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        m_renderer = SceneObject::Create("Renderer")->AddComponent<CardLargeRenderer>();
        m_renderer->m_renderCanvas = canvasNode;
        m_renderer->m_renderCamera = camera;
        for (int slot = 0; slot < 3; ++slot) {
            m_renderer->m_renderTextMaterials.push_back(std::make_shared<engine::Material>(nullptr));
            m_renderer->m_MeshRendererComps.emplace_back(
                SceneObject::Create("Mesh" + std::to_string(slot))->AddComponent<engine::MeshRenderer>());
        }
    }

    UILargeCard* Large(int slot) const
    {
        return m_renderer->Entries().at(static_cast<std::size_t>(slot)).m_card->GetComponent<UILargeCard>();
    }
    void Seconds(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.02f)
            engine::Engine::Current()->Step(0.02f);
    }

    CardModelFixture m_model;
    CardLargeRenderer* m_renderer = nullptr;
};

TEST_F(CardLargeRendererTest, ASetUpWithCardIdsMakesAthleteSlotsOnlyAtLevelOneForMinusOne)
{
    // Item ids are passed along with the card ids to show that they add no slots: three items and
    // two cards give two slots, not five.
    m_renderer->DraftTexturesSetUp({0, 1, 2}, {24, 42}, -1, 7);
    ASSERT_EQ(m_renderer->Entries().size(), 2u);
    EXPECT_EQ(m_renderer->AmountDrafted(), 2);
    const int ids[] = {24, 42};
    for (int slot = 0; slot < 2; ++slot) {
        const CardLargeRenderer::Entry& entry = m_renderer->Entries()[static_cast<std::size_t>(slot)];
        EXPECT_EQ(entry.m_inventoryId, -1);
        EXPECT_FALSE(entry.m_card->ActiveSelf());
        EXPECT_EQ(entry.m_card->GetTransform()->Parent(), m_renderer->m_renderCanvas->GetTransform());
        ASSERT_NE(Large(slot)->GetCardInstance(), nullptr);
        EXPECT_EQ(Large(slot)->GetCardInstance()->GetID(), ids[slot]);
        EXPECT_EQ(Large(slot)->GetCardInstance()->GetLevel(), 1);
    }

    // Items alone give large inventory cards.
    auto* items = SceneObject::Create("Items")->AddComponent<CardLargeRenderer>();
    items->DraftTexturesSetUp({0, 2}, {}, 4, 0);
    ASSERT_EQ(items->Entries().size(), 2u);
    EXPECT_EQ(items->Entries()[1].m_card->GetComponent<UIInventoryCardLarge>()->InventoryID, 2);
    // Showing a card is for athlete drafts only.
    items->enablecardToRender(0);
    EXPECT_FALSE(items->Entries()[0].m_card->ActiveSelf());
}

TEST_F(CardLargeRendererTest, ASetUpWithoutIdsCreatesAndRendersNothing)
{
    CanvasColourRenderer renderer;
    int completed = 0;
    // The listener refers to a local of this test, while the renderer lives on in the scene, so it
    // is removed before the test returns.
    const auto listener = m_renderer->m_largeRendererCompleted.Add([&completed] { ++completed; });
    m_renderer->DraftTexturesSetUp({}, {}, -1, 0);
    Seconds(2.0f);
    EXPECT_TRUE(m_renderer->Entries().empty());
    EXPECT_TRUE(renderer.m_renders.empty());
    EXPECT_EQ(completed, 0);
    m_renderer->m_largeRendererCompleted.Remove(listener);
}

TEST_F(CardLargeRendererTest, ATradeUpResultStaysHiddenUntilShowPlayer)
{
    m_renderer->MergeTexturesSetUp({}, {24});
    UILargeCard* card = Large(0);
    for (const auto* label : {&card->m_name, &card->m_attack, &card->m_defense})
        EXPECT_EQ((*label)->GetText(), "???");
    EXPECT_EQ(card->m_positionShort->GetSceneObject()->GetComponent<engine::ui::Text>()->GetText(), "???");
    EXPECT_TRUE(card->FuseSiluete->ActiveSelf());
    EXPECT_FALSE(card->CardImageNode->ActiveSelf());
    // The trade-up set-up prepares no draft cards to show.
    m_renderer->enablecardToRender(0);
    EXPECT_FALSE(m_renderer->Entries()[0].m_card->ActiveSelf());

    // Another card than the slot's 24, and at level 3, so that the texts checked below belong to
    // the card passed in and not to the slot's own.
    const auto result = std::shared_ptr<CardInstance>(m_model.Database().InstantiateCard(42, 3));
    m_renderer->SwithcMergeCardInfo(result.get());
    EXPECT_EQ(card->m_name->GetText(), result->GetCardData().GetName());
    EXPECT_EQ(card->m_attack->GetText(), std::to_string(result->GetStat(CardStat::StatAttack)));
    EXPECT_TRUE(card->FuseSiluete->ActiveSelf()) << "the texts alone";
    m_renderer->ShowPlayer();
    EXPECT_FALSE(card->FuseSiluete->ActiveSelf());
    EXPECT_TRUE(card->CardImageNode->ActiveSelf());
    m_renderer->SwithcMergeCardInfo(nullptr);
    EXPECT_EQ(card->m_defense->GetText(), "???");
}

TEST_F(CardLargeRendererTest, TheInventoryLayoutFollowsTheAnimationName)
{
    // Names that hold two of the words fix the order of the checks: with xpcard and evocard the xp
    // layout wins, with evocard and cashcard the cash layout does. The placeholder for the size
    // plays no part.
    const std::map<std::string, int> kinds = {{"xpcard_%s_gold", 0},      {"evocard_%s_silver", 1}, {"cashcard_%s", 2},
                                              {"evocard_cashcard_lrg", 2}, {"xpcard_evocard", 0},    {"", 2}};
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(CardLargeRenderer::InventoryTemplateKind(name), kind) << name;
}

TEST_F(CardLargeRendererTest, SlotsRenderHalfASecondApartEachIntoItsOwnTextureOnItsMesh)
{
    CanvasColourRenderer renderer;
    m_renderer->DraftTexturesSetUp({}, {24, 42, 32}, 2, 0);
    const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int slot = 0; slot < 3; ++slot) {
        // The swatch is added as the card's last child and has no texture, so it is the last plain
        // quad drawn for that card and its colour ends up in the slot's texture.
        SceneObject* swatch = engine::ui::CreateUIObject("swatch", m_renderer->Entries()[static_cast<std::size_t>(slot)].m_card->GetTransform());
        static_cast<engine::ui::RectTransform*>(swatch->GetTransform())->SetSizeDelta({50, 50});
        swatch->AddComponent<engine::ui::Image>()->SetColor(colours[slot]);
    }
    int completed = 0;
    const auto listener = m_renderer->m_largeRendererCompleted.Add([&completed] { ++completed; });
    // With an interval of 0.5 s and a delay of 0.2 s the first render falls at about 0.7 s, so
    // none may exist at 0.6 s. Two more at least 0.5 s apart still fit into the 2.6 s stepped in
    // all.
    Seconds(0.6f);
    EXPECT_TRUE(renderer.m_renders.empty()) << "each slot shows 0.2 s before its render";
    Seconds(2.0f);
    ASSERT_EQ(renderer.m_renders.size(), 3u);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(m_renderer->CurrentIndex(), 3);
    for (int slot = 0; slot < 3; ++slot) {
        const auto texture = m_renderer->SlotTexture(slot);
        EXPECT_EQ(renderer.m_renders[static_cast<std::size_t>(slot)].m_target, texture.get());
        EXPECT_EQ(texture->GetPixel(5, 5), static_cast<engine::Color32>(colours[slot]));
        EXPECT_EQ(m_renderer->m_renderTextMaterials[static_cast<std::size_t>(slot)]->GetTexture(CardLargeRenderer::BASE_MAP), texture);
        EXPECT_EQ(m_renderer->m_MeshRendererComps[static_cast<std::size_t>(slot)]->SharedMaterial(),
                  m_renderer->m_renderTextMaterials[static_cast<std::size_t>(slot)]);
        if (slot > 0) {
            const float gap = renderer.m_renders[static_cast<std::size_t>(slot)].m_time - renderer.m_renders[static_cast<std::size_t>(slot - 1)].m_time;
            // A render can fall only on a frame, so the upper bound leaves room for a few steps of
            // 0.02 s beyond the interval; the lower bound allows for rounding in the float times.
            EXPECT_GE(gap, 0.5f - 1e-4f);
            EXPECT_LT(gap, 0.6f);
        }
    }
    EXPECT_FALSE(m_renderer->m_renderCamera->Enabled()) << "switched off between renders";
    EXPECT_EQ(Large(1)->GetCardInstance()->GetLevel(), 2);
    m_renderer->m_largeRendererCompleted.Remove(listener);
}

}  // namespace

TEST_F(CardLargeRendererTest, TheLargeItemCardPlaysItsLookAndTheCheckNamesALookACardCannotShow)
{
    // The clip turns the gold shield on and the bronze one off. Both keys of each graph hold the
    // same value, so the result does not depend on where playback stops.
    const std::string looks = R"({"clips": [{"name": "xpcard_lrg_gold", "loop": false, "start": 0, "end": 0.3, "targets": [
        {"path": "evo_shield/card_shield_gold", "graphs": [{"property": "Visible", "keys": [[0, 1], [1, 1]]}]},
        {"path": "evo_shield/card_shield_bronze", "graphs": [{"property": "Visible", "keys": [[0, 0], [1, 0]]}]}]}]})";
    // Added before the look check and before the card is loaded, since both depend on the clip;
    // taken out at the end because resources are registered globally, not for this scene.
    engine::Resources::AddText(std::string(CardTemplates::LARGE_INVENTORY_CLIPS), looks);

    // The large evo card lacks the clip, and the look table knows evo looks only with their picture.
    const std::vector<std::string> problems = CardTemplates::CheckInventoryLooks({"xpcard_%s_gold", "evocard_%s_gold"});
    // Each name is tried with sml, med and lrg in place of the "%s". The xp name passes in all
    // three sizes, while the evo name fails twice in the look table and once in the card's clips.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("no look \"evocard_sml_gold\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("no look \"evocard_med_gold\""), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("evo card has no clip \"evocard_lrg_gold\""), std::string::npos) << problems[2];

    SceneObject* card = engine::Object::Instantiate(engine::Resources::Load<engine::Template>(CardTemplates::InventoryName("xp", "lrg")));
    card->GetComponent<UIAnimationComp>()->PlayAnimByName("xpcard_lrg_gold");
    // Outlasts the clip, which ends at 0.3 and does not loop, so the shields are read after
    // playback.
    Seconds(0.5f);
    EXPECT_TRUE(card->GetTransform()->Find("evo_shield/card_shield_gold")->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(card->GetTransform()->Find("evo_shield/card_shield_bronze")->GetSceneObject()->ActiveSelf());
    engine::Resources::Remove(CardTemplates::LARGE_INVENTORY_CLIPS);
}
