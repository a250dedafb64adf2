#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/animation/testing/UIAnimTestScene.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GraphicRaycasterCanvas.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/testing/UITestDriver.h"
#include "engine/ui/testing/UITestScene.h"
#include "gamedata/testing/CardModelFixture.h"
#include "platform/audio/NativeAudio.h"

using engine::SceneObject;
using engine::Vector2;
using engine::ui::UITestScene;

// A canvas with the covered-card tracker, the upper drop area (left half) holding one team card,
// and a free collection card on the right; sounds are recorded, every event lands in m_log.
class DragDropTest : public ::testing::Test
{
protected:
    DragDropTest()
    {
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        NativeAudio::SetSystem(m_audio);
        managers->AddComponent<AudioManager>();
        CardTemplates::Register();
        m_tracker = m_scene.GetCanvas().GetSceneObject()->AddComponent<GraphicRaycasterCanvas>();

        m_area = Rect("top_drag_target", m_scene.CanvasRect(), {-200, 0}, {300, 400});
        m_area->AddComponent<DropHandler>();
        m_teamCard = Card(*m_area, {0, 100}, ItemDragHandler::BOTTOM_DRAG_TARGET);
        m_card = Card(*m_scene.GetCanvas().GetSceneObject(), {250, 0}, ItemDragHandler::TOP_DRAG_TARGET);

        ItemDragHandler::onDragStart().Add([this](SceneObject* o) { Note("start " + o->Name(), o); }, this);
        ItemDragHandler::onDragEnd().Add(
            [this](SceneObject* o, SceneObject* under) { Note("end " + (under ? under->Name() : "none"), o); },
            this);
        DropHandler::onDrop().Add([this](SceneObject* o) { Note("drop", o); }, this);
        DropHandler::onDropDifferentTarget().Add(
            [this](SceneObject* o, SceneObject* under) { Note("other " + under->Name(), o); }, this);
    }
    ~DragDropTest() override
    {
        ItemDragHandler::onDragStart().RemoveAllOf(this);
        ItemDragHandler::onDragEnd().RemoveAllOf(this);
        DropHandler::onDrop().RemoveAllOf(this);
        DropHandler::onDropDifferentTarget().RemoveAllOf(this);
        NativeAudio::SetSystem(nullptr);
    }

    static SceneObject* Rect(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size)
    {
        SceneObject* object =
            UITestScene::AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size).GetSceneObject();
        object->AddComponent<engine::ui::Image>();
        return object;
    }

    // A medium card as the raycast sees it: one graphic on the object itself, marks hidden.
    UICard* Card(SceneObject& parent, Vector2 at, const char* target)
    {
        SceneObject* object = Rect("Card_Med(Clone)", *parent.GetTransform(), at, {100, 140});
        auto* card = object->AddComponent<UICard>();
        for (UICard::Node* mark : {&card->m_iconRemove, &card->m_outline, &card->m_darkenator, &card->m_evolveReady}) {
            SceneObject* node = engine::ui::CreateUIObject("mark", object->GetTransform());
            node->SetActive(false);
            *mark = node;
        }
        card->SetPlayerID(24);
        card->Load(nullptr);
        auto* drag = object->AddComponent<ItemDragHandler>();
        drag->Target(target);
        drag->DragginTemplate(engine::Resources::Load<engine::Template>(CardTemplates::CARD_SML));
        return card;
    }

    static ItemDragHandler& DragOf(UICard* card) { return *card->GetSceneObject()->GetComponent<ItemDragHandler>(); }

    void Note(const std::string& what, SceneObject* dragged)
    {
        m_log.push_back(what);
        ItemDragHandler& drag = *dragged->GetComponent<ItemDragHandler>();
        SceneObject* icon = drag.DraggingIcon();
        if (icon && what.starts_with("start")) {
            const auto* group = icon->GetComponent<engine::ui::CanvasGroup>();
            m_iconAlpha = group ? group->Alpha() : -1.0f;
            m_iconSeeThrough = group && !group->BlocksRaycasts();
        }
        if (UICard* card = dragged->GetComponent<UICard>())
            m_removeShown.push_back(UICard::Shown(card->m_iconRemove));
        m_teamOutlined.push_back(UICard::Shown(m_teamCard->m_outline));
    }

    Vector2 PointOf(SceneObject* object) { return *engine::ui::UITestDriver::ScreenPointOf(*object); }

    engine::testing::ConsoleCapture m_console;
    CardModelFixture m_model;
    engine::Engine& m_engine = *engine::Engine::Current();
    std::shared_ptr<RecordingAudioSystem> m_audio = std::make_shared<RecordingAudioSystem>();
    UITestScene m_scene;
    engine::ui::UITestDriver m_driver{m_engine};
    GraphicRaycasterCanvas* m_tracker = nullptr;
    SceneObject* m_area = nullptr;
    UICard* m_teamCard = nullptr;
    UICard* m_card = nullptr;
    std::vector<std::string> m_log;
    std::vector<bool> m_removeShown;
    std::vector<bool> m_teamOutlined;
    float m_iconAlpha = 0.0f;
    bool m_iconSeeThrough = false;
};

TEST_F(DragDropTest, ADropOnTheTargetAreaComesBeforeTheEndWithSoundsAndASeeThroughIcon)
{
    const Vector2 empty = PointOf(m_area) + Vector2{0, -120};
    ASSERT_TRUE(m_driver.Drag(PointOf(m_card->GetSceneObject()), empty));
    EXPECT_EQ(m_log, (std::vector<std::string>{"start Card_Med(Clone)", "drop", "end top_drag_target"}));
    EXPECT_EQ(m_audio->m_played, (std::vector<std::string>{std::string(AudioConstants::SFX_MENU_CARD_PICK_UP),
                                                           std::string(AudioConstants::SFX_MENU_CARD_PUT_DOWN)}));
    EXPECT_FLOAT_EQ(m_iconAlpha, 0.5f);
    EXPECT_TRUE(m_iconSeeThrough);
    EXPECT_EQ(DragOf(m_card).DraggingIcon(), nullptr);
    m_driver.Step();
    EXPECT_EQ(SceneObject::Find("Canvas/Card_Sml(Clone)"), nullptr);
}

TEST_F(DragDropTest, ADropOnACardInTheAreaIsADifferentTargetAndHandsOverTheCoveredCard)
{
    ASSERT_TRUE(m_driver.Drag(PointOf(m_card->GetSceneObject()), PointOf(m_teamCard->GetSceneObject())));
    EXPECT_EQ(m_log, (std::vector<std::string>{"start Card_Med(Clone)", "other Card_Med(Clone)",
                                               "end Card_Med(Clone)"}));
    EXPECT_EQ(m_teamOutlined, (std::vector<bool>{false, true, true}));
    m_driver.Step();
    EXPECT_EQ(m_tracker->CoveredCard.Get(), m_teamCard);
    EXPECT_FALSE(UICard::Shown(m_teamCard->m_outline));
    EXPECT_EQ(m_tracker->PopLastCoveredCard(), nullptr);
    EXPECT_EQ(m_tracker->CoveredCard.Get(), m_teamCard);
}

TEST_F(DragDropTest, ACardOfTheSameHomeIsOutlinedOnlyWhenItAsksForIt)
{
    // Another collection card in the area, with the dragged card's own target.
    m_teamCard->GetSceneObject()->SetActive(false);
    UICard* sameHome = Card(*m_area, {0, -100}, ItemDragHandler::TOP_DRAG_TARGET);
    for (bool asks : {false, true}) {
        SCOPED_TRACE(asks);
        DragOf(sameHome).TurnOnOutlineOfCardAtSameHome = asks;
        bool outlined = false;
        const auto id = DropHandler::onDropDifferentTarget().Add(
            [&](SceneObject*, SceneObject*) { outlined = UICard::Shown(sameHome->m_outline); });
        ASSERT_TRUE(m_driver.Drag(PointOf(m_card->GetSceneObject()), PointOf(sameHome->GetSceneObject())));
        DropHandler::onDropDifferentTarget().Remove(id);
        m_driver.Step();
        EXPECT_EQ(outlined, asks);
        EXPECT_EQ(m_tracker->CoveredCard.Get(), asks ? sameHome : nullptr);
    }
}

TEST_F(DragDropTest, AnInactiveCardNeitherDragsNorDrops)
{
    DragOf(m_card).ActiveDrag(false);
    ASSERT_TRUE(m_driver.Drag(PointOf(m_card->GetSceneObject()), PointOf(m_area) + Vector2{0, -120}));
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(m_audio->m_played.empty());
}

TEST_F(DragDropTest, ATeamCardShowsItsRemoveIconOnlyWhileDragged)
{
    ASSERT_TRUE(m_driver.Drag(PointOf(m_teamCard->GetSceneObject()), PointOf(m_card->GetSceneObject())));
    ASSERT_EQ(m_log.size(), 2u);  // the free card bears no drop area: only start and end
    // Hidden again before the end is announced.
    EXPECT_EQ(m_removeShown, (std::vector<bool>{true, false}));
    EXPECT_FALSE(UICard::Shown(m_teamCard->m_iconRemove));
}

TEST_F(DragDropTest, AReleaseOverNothingStillEndsTheDrag)
{
    ASSERT_TRUE(m_driver.Drag(PointOf(m_card->GetSceneObject()), {790, 590}));
    EXPECT_EQ(m_log, (std::vector<std::string>{"start Card_Med(Clone)", "end none"}));
    EXPECT_EQ(m_audio->m_played.size(), 2u);
    EXPECT_EQ(DragOf(m_card).DraggingIcon(), nullptr);
}

TEST_F(DragDropTest, TourSlotsMatchEitherTargetAndDarkenOffOtherwise)
{
    SceneObject* slot = Rect("slot_3", m_scene.CanvasRect(), {-200, 250}, {100, 80});
    auto* tour = slot->AddComponent<DropHandlerTour>();
    tour->m_dropId = 3;
    SceneObject* white = engine::ui::CreateUIObject("white", slot->GetTransform());
    tour->m_cardWhite = white;
    std::vector<int> drops;
    DropHandlerTour::onDrop().Add([&](SceneObject*, SceneObject*, int id) { drops.push_back(id); }, this);

    m_card->DarkenatorActive(true);
    tour->DragEnter();
    EXPECT_TRUE(white->ActiveSelf());
    ASSERT_TRUE(m_driver.Drag(PointOf(m_card->GetSceneObject()), PointOf(slot)));
    EXPECT_TRUE(drops.empty());
    EXPECT_TRUE(DropHandlerTour::m_dropped);
    EXPECT_FALSE(white->ActiveSelf());
    EXPECT_FALSE(UICard::Shown(m_card->m_darkenator));

    DragOf(m_card).Target2("slot_3");
    ASSERT_TRUE(m_driver.Drag(PointOf(m_card->GetSceneObject()), PointOf(slot)));
    EXPECT_EQ(drops, std::vector<int>{3});
    DropHandlerTour::onDrop().RemoveAllOf(this);
}

TEST_F(DragDropTest, ATourDragThatHoveredNothingLeavesNoDragState)
{
    auto* tour = m_scene.GetCanvas().GetSceneObject()->AddComponent<GraphicRaycasterCanvasTour>();
    ASSERT_TRUE(m_driver.Drag(PointOf(m_card->GetSceneObject()), {790, 590}));
    EXPECT_FALSE(tour->DragActive());
    EXPECT_EQ(tour->DraggedCard(), nullptr);
}

TEST_F(DragDropTest, ATourDragOverACardHoversItAndHighlightsTheSlotUnderIt)
{
    auto* tour = m_scene.GetCanvas().GetSceneObject()->AddComponent<GraphicRaycasterCanvasTour>();
    SceneObject* white = engine::ui::CreateUIObject("white", m_area->GetTransform());
    white->SetActive(false);
    m_area->AddComponent<DropHandlerTour>()->m_cardWhite = white;
    bool highlighted = false;
    DropHandler::onDrop().Add([&](SceneObject*) { highlighted = white->ActiveSelf(); }, this);
    bool onTop = false;
    DropHandler::onDrop().Add([&](SceneObject*) { onTop = tour->m_OnTopDragObject; }, this);
    ASSERT_TRUE(m_driver.Drag(PointOf(m_card->GetSceneObject()), PointOf(m_area) + Vector2{0, -120}));
    EXPECT_TRUE(highlighted);
    EXPECT_TRUE(onTop);
    EXPECT_FALSE(tour->DragActive());
}

TEST_F(DragDropTest, ATourDragHoversTheCardUnderItAndEndsTheHoverAtTheRelease)
{
    m_tracker->SetEnabled(false);
    auto* tour = m_scene.GetCanvas().GetSceneObject()->AddComponent<GraphicRaycasterCanvasTour>();
    UIAnimationComp* clips = m_teamCard->GetSceneObject()->AddComponent<UIAnimationComp>();
    for (const char* name : {GraphicRaycasterCanvas::DRAG_ON_CLIP, GraphicRaycasterCanvas::DRAG_OFF_CLIP}) {
        auto clip = std::make_unique<UIAnimComponentAnimation>();
        clip->AnimationName = name;
        clip->m_animContainer = EVDSContainer{true, 0.0f, 1.0f};
        clips->AddAnimation(std::move(clip));
    }
    m_teamCard->Animations = clips;
    m_teamCard->IsTopObject(true);
    m_teamCard->DarkenatorActive(true);
    bool hovered = false;
    DropHandler::onDropDifferentTarget().Add(
        [&](SceneObject*, SceneObject*) { hovered = clips->IsAnimationPlaying(GraphicRaycasterCanvas::DRAG_ON_CLIP); },
        this);

    ASSERT_TRUE(m_driver.Drag(PointOf(m_card->GetSceneObject()), PointOf(m_teamCard->GetSceneObject())));
    EXPECT_TRUE(hovered);
    EXPECT_FALSE(clips->IsAnimationPlaying(GraphicRaycasterCanvas::DRAG_ON_CLIP));
    EXPECT_TRUE(clips->IsAnimationPlaying(GraphicRaycasterCanvas::DRAG_OFF_CLIP));
    EXPECT_EQ(tour->m_card.Get(), nullptr);
    EXPECT_FALSE(UICard::Shown(m_teamCard->m_darkenator));
    EXPECT_FALSE(tour->DragActive());
}

TEST_F(DragDropTest, TheCashItemsIconShowsThePriceLine)
{
    auto* tools = SceneObject::Create("CardUITools")->AddComponent<CardUITools>();
    CardTemplates::AssignInventoryTemplates(*tools);
    SceneObject* holderNode = engine::ui::CreateUIObject("holder", m_scene.CanvasRect().GetTransform());
    auto* holder = holderNode->AddComponent<UICardHolder>();
    holder->SetEmptyNode(engine::ui::CreateUIObject("empty", holderNode->GetTransform()));
    holder->SizeOfCardInside(InventoryCardSize::Medium);
    SceneObject* cash = tools->CreateAndPopulateInventoryCardReturn(holderNode, 0, -1, std::nullopt);
    ASSERT_NE(cash, nullptr);
    ASSERT_EQ(cash->Name(), ItemDragHandler::CASH_CARD_NAME);
    auto* drag = cash->AddComponent<ItemDragHandler>();

    // The gesture itself is covered above; here only the icon it builds.
    engine::ui::PointerEventData data;
    data.m_position = {400, 300};
    drag->OnBeginDrag(data);
    SceneObject* icon = drag->DraggingIcon();
    ASSERT_NE(icon, nullptr);
    const auto* item = icon->GetComponent<UIInventoryCard>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->CardPriceText()->ActiveSelf());
    EXPECT_FALSE(item->CardText()->ActiveSelf());
    EXPECT_EQ(icon->GetTransform()->Parent(), m_scene.CanvasRect().GetTransform());
    EXPECT_EQ(holder->SizeOfCardInside(), InventoryCardSize::Small);
    EXPECT_FLOAT_EQ(m_iconAlpha, 0.5f);
    drag->OnEndDrag(data);
    EXPECT_EQ(m_log, (std::vector<std::string>{"start cash_card_med(Clone)", "end none"}));
}
