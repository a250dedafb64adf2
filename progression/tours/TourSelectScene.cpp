/*
 * Builds the node tree of the tour team selection in code and hands its parts to the screen
 * component, which does the actual work. Register only stores the builder under the scene's name;
 * Build runs when that scene is loaded. It creates the root with the screen first and then the
 * areas from the slots down to the buttons, assigning each node to the screen's field as it goes.
 * Positions are fractions of the parent's rectangle, so the layout follows the size of the canvas.
 * CheckContent is separate and tests the clip files without building anything.
 */
#include "progression/tours/TourSelectScene.h"

#include <memory>
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GraphicRaycasterCanvas.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/LocaliseText.h"
#include "cards/team/TeamScenes.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/ui/ScreenParts.h"
#include "progression/tours/TourSelectPlayersLuaFunctions.h"

using engine::SceneObject;
using Screen = TourSelectPlayersLuaFunctions;

namespace {

// Node names and, by their position, the indices into the screen's four marker arrays. Changing
// the order here changes which marker lights up for a sub-position.
constexpr const char* SUB_POSITIONS[] = {"C", "PG", "SG", "SF", "PF"};

// Makes a child that covers a fraction of its parent. With a size delta of zero the rectangle is
// exactly the area between the anchors: 0.05 to 0.95 gives 90% of the parent's width at any
// resolution.
SceneObject* Place(SceneObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max)
{
    SceneObject* node = ScreenParts::Part(parent, name);
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(node->GetTransform());
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0.0f, 0.0f});
    return node;
}

// The animation component is added and returned even when the text is missing. The error is logged
// and the screen still gets a valid component, only without those clips.
UIAnimationComp* Clips(SceneObject& node, std::string_view file)
{
    auto* animations = node.AddComponent<UIAnimationComp>();
    if (const auto text = engine::Resources::Load<engine::TextAsset>(std::string(file)))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), file);
    else
        engine::Console::Error("SelectPlayer: the clips '" + std::string(file) + "' could not be loaded");
    return animations;
}

// The handler is a template argument, so a button is tied to a member function at compile time and
// the listener has to carry nothing but the screen.
template <void (Screen::*Handler)()>
engine::ui::Button* ButtonOf(SceneObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max, Screen& screen)
{
    SceneObject* node = Place(parent, name, min, max);
    node->AddComponent<engine::ui::Image>();
    node->AddComponent<engine::ui::CanvasGroup>();
    auto* button = node->AddComponent<engine::ui::Button>();
    // The listener holds a Ref and asks it at each click, so a click that comes after the screen
    // has been destroyed does nothing.
    button->OnClick().AddListener([self = engine::Ref<Screen>(&screen)] {
        if (Screen* live = self.Get())
            (live->*Handler)();
    });
    return button;
}

// Runs on each load of the scene, so whatever is shared beyond it, such as the card tools and the
// selected tour, is looked up and not assumed to be new.
void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(Screen::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    // Another scene may already have brought the card tools; a second set is not created beside
    // it.
    if (!CardUITools::Exists())
        CardTemplates::AssignInventoryTemplates(*ScreenParts::Part(*root, "CardUITools")->AddComponent<CardUITools>());
    auto* screen = root->AddComponent<Screen>();
    // The shared selection carries the choice of slot and length made on another screen, so a
    // fresh object would lose it.
    screen->m_currentlySelectedTour = CurrentlySelectedTour::Shared();
    screen->m_animComp = Clips(*root, TourSelectScene::CLIPS);
    screen->m_graphicRaycaster = root->AddComponent<GraphicRaycasterCanvasTour>();
    screen->m_CardMed = engine::Resources::Load<engine::Template>(std::string(TeamScenes::CARD_TEMPLATE));
    screen->m_CardSml = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_SML));

    SceneObject* slots = Place(*root, "Slots", {0.05f, 0.66f}, {0.95f, 0.86f});
    for (int i = 0; i < Screen::SLOTS; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        // Each slot takes a fifth of the row: the one with index 3 covers 0.6 to 0.8. The node
        // names count from 1, while the drop ids and the arrays count from 0.
        const float left = 0.2f * static_cast<float>(i);
        SceneObject* node = Place(*slots, "Slot" + std::to_string(i + 1), {left, 0.0f}, {left + 0.2f, 1.0f});
        screen->m_selectedCardNodes[slot] = node;
        SceneObject* empty = ScreenParts::Part(*node, "Empty");
        empty->AddComponent<engine::ui::Image>();
        screen->m_emptyCardSlots[slot] = empty;
        screen->m_teamCardNodes[slot] = Clips(*node, TourSelectScene::PULSE_CLIPS);
        SceneObject* target = Place(*node, ItemDragHandler::TOP_DRAG_TARGET, {0.0f, 0.0f}, {1.0f, 1.0f});
        // Alpha 0 gives the target an area of its own without hiding the card or placeholder in
        // the slot.
        target->AddComponent<engine::ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        target->AddComponent<DropHandlerTour>()->m_dropId = i;
        screen->m_topTargets[slot] = target;
    }
    SceneObject* info = Place(*root, "Info", {0.05f, 0.58f}, {0.95f, 0.65f});
    screen->m_tourDurationLocalise = ScreenParts::Localised(*info, "Duration", "TOUR_DURATION");
    screen->m_chemistryLocalise = ScreenParts::Localised(*info, "Chemistry", TeamScreenParts::CHEMISTRY_KEY);
    screen->m_select5PlayerTxt = ScreenParts::Part(*info, "SelectFive");
    screen->m_rewardSilverObject = ScreenParts::Part(*info, "RewardSilver", false);
    screen->m_rewardXpObject = ScreenParts::Part(*info, "RewardXp", false);
    SceneObject* bar = ScreenParts::Part(*info, "StrengthBar");
    bar->AddComponent<engine::ui::Image>();
    auto* barRect = dynamic_cast<engine::ui::RectTransform*>(bar->GetTransform());
    // This is the designed width that the strength fraction is applied to. The fraction can pass
    // 1, so with three full bands the bar reaches 600 * 4 / 3 = 800, and the layout has to leave
    // room for that.
    barRect->SetSizeDelta({600.0f, 24.0f});
    screen->m_rewardStrengthBarRT = barRect;
    SceneObject* markers = ScreenParts::Part(*info, "SubPositions");
    // The four nodes of one sub-position share the index i, which lets the screen switch between
    // the on and off versions by index alone.
    for (std::size_t i = 0; i < std::size(SUB_POSITIONS); ++i) {
        SceneObject* marker = ScreenParts::Part(*markers, SUB_POSITIONS[i]);
        screen->m_circleOn[i] = ScreenParts::Part(*marker, "CircleOn", false);
        screen->m_circleOff[i] = ScreenParts::Part(*marker, "CircleOff");
        screen->m_textPositionOn[i] = ScreenParts::Part(*marker, "TextOn", false);
        screen->m_textPositionOff[i] = ScreenParts::Part(*marker, "TextOff");
    }

    SceneObject* cards = Place(*root, "Cards", {0.05f, 0.14f}, {0.95f, 0.56f});
    cards->AddComponent<GridLayoutPages>()->UseLazyMode(true);
    screen->m_CardsNode = cards;
    // Larger than the card grid on each side, so a card released beside or between the grid's
    // cards still lands on this target. Its id -1 is no slot index and marks a drop on the grid.
    SceneObject* bottom = Place(*root, ItemDragHandler::BOTTOM_DRAG_TARGET, {0.0f, 0.1f}, {1.0f, 0.57f});
    bottom->AddComponent<engine::ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    bottom->AddComponent<DropHandlerTour>()->m_dropId = -1;
    screen->m_bottomTarget = bottom;

    SceneObject* pages = Place(*root, "Pages", {0.1f, 0.08f}, {0.9f, 0.13f});
    // The buttons leave the middle of the row, from 0.32 to 0.68, free for the page number.
    screen->m_firstPageBtn = ButtonOf<&Screen::FirstPage>(*pages, "FirstPage", {0.0f, 0.0f}, {0.15f, 1.0f}, *screen);
    screen->m_previousPageBtn = ButtonOf<&Screen::PrevPageOnClick>(*pages, "PreviousPage", {0.17f, 0.0f}, {0.32f, 1.0f}, *screen);
    screen->m_pageNum = ScreenParts::Part(*pages, "PageNumber")->AddComponent<engine::ui::Text>();
    screen->m_nextPageBtn = ButtonOf<&Screen::NextPageOnClick>(*pages, "NextPage", {0.68f, 0.0f}, {0.83f, 1.0f}, *screen);
    screen->m_lastPageBtn = ButtonOf<&Screen::LastPage>(*pages, "LastPage", {0.85f, 0.0f}, {1.0f, 1.0f}, *screen);
    screen->m_startTourBtn = ButtonOf<&Screen::GAStartTour>(*root, "StartTour", {0.6f, 0.88f}, {0.95f, 0.95f}, *screen);
    // The screen never has to change this button, so unlike the others it is not kept in a field.
    ButtonOf<&Screen::SelectPlayersBackOnClick>(*root, "Back", {0.05f, 0.88f}, {0.3f, 0.95f}, *screen);
}

}  // namespace

// Has to run before the scene is loaded by its name; nothing is built at this point.
void TourSelectScene::Register() { engine::SceneManager::RegisterScene(Screen::SCENE_NAME, Build); }

// The first result is stored and the second call stands to the left of the &&, so both files are
// checked and their missing clips logged even when the first one fails.
bool TourSelectScene::CheckContent()
{
    const bool window = UIAnimClipLoader::HasClips(std::string(CLIPS), {Screen::BUTTON_IN, Screen::BUTTON_OUT, Screen::SCREEN_OUT}, "tour team selection");
    return UIAnimClipLoader::HasClips(std::string(PULSE_CLIPS), {Screen::PULSE_CLIP}, "tour team selection") && window;
}
