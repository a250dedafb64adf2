/*
 * Registers the sell screen with the engine and builds its object tree in code when the scene
 * loads. Register puts the grid's card template and the scene builder in place; loading the scene
 * then runs Build, which adds one SellMenu to the root and fills its public fields with the
 * widgets it works on. The behaviour lies in SellMenu: nothing here keeps state, and the buttons
 * pass their clicks on to the menu. Keys and CheckContent name the texts and clips the screen
 * depends on, so a content check can report a gap without opening the screen.
 */
#include "cards/sell/SellMenuScene.h"

#include <memory>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/ScreenLayout.h"
#include "app/cards/CardButtonProperties.h"
#include "cards/CardScreenButton.h"
#include "cards/sell/SellMenu.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/ui/ScreenParts.h"
#include "services/AccountSession.h"

using engine::SceneObject;

namespace {

constexpr engine::Vector2 GRID_SIZE{480.0f, 300.0f};

// Gives null for a node whose transform is not a RectTransform. Build uses the result unchecked,
// on a node made by Part.
engine::ui::RectTransform* RectOf(SceneObject& node) { return dynamic_cast<engine::ui::RectTransform*>(node.GetTransform()); }

SceneObject* Part(SceneObject& parent, const std::string& name, bool active = true) { return ScreenParts::Part(parent, name, active); }

// The grid's card: the medium card at the size and with the labels its own layout gives, with its
// full-screen tap.
void BuildCard(SceneObject& card)
{
    card.AddComponent<engine::ui::RectTransform>();
    // Without the medium layout the card has no parts from it, but it still gets its dressing and
    // its tap component.
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_MED)))
        layout->Build(card);
    // Dressing follows the layout, so the parts it works on are there. It goes by this screen's
    // own template name, not the medium card's.
    ScreenLayout::DressTemplate(card, SellMenuScene::CARD_TEMPLATE);
    card.AddComponent<CardButtonProperties>();
}

void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(SellMenu::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    // The card tools are made here when none exist yet; a screen opened later finds the existing
    // ones and leaves their templates alone.
    if (!CardUITools::Exists())
        CardTemplates::AssignInventoryTemplates(*Part(*root, "CardUITools")->AddComponent<CardUITools>());
    auto* menu = root->AddComponent<SellMenu>();
    menu->m_errorKey = AccountSession::ErrorKey();
    // Register adds this template before it registers the scene, so the name resolves by the time
    // Build runs.
    menu->m_ListCard = engine::Resources::Load<engine::Template>(std::string(SellMenuScene::CARD_TEMPLATE));
    menu->m_SellCard = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_SML));

    SceneObject* slots = Part(*root, "SellSlots");
    // Slot names run from Slot0 to Slot11 and the array index is the slot number. The placeholder
    // is made first and so is child 0 of its slot; a placed card becomes a further child beside
    // it.
    for (int i = 0; i < SellMenu::SLOTS; ++i) {
        SceneObject* slot = Part(*slots, "Slot" + std::to_string(i));
        Part(*slot, "Placeholder")->AddComponent<engine::ui::Image>();
        menu->m_sellCardNodes[static_cast<std::size_t>(i)] = slot;
    }
    menu->m_sellValueText = Part(*root, "SellValue")->AddComponent<engine::ui::Text>();
    SceneObject* instruction = Part(*root, "SelectCardsToSell");
    ScreenParts::Localised(*instruction, "Text", std::string(SellMenuScene::INSTRUCTION_KEY));
    menu->m_selectCardsToSellText = instruction;
    // The menu's clips fade the instruction out while cards are placed, not the whole screen.
    menu->m_MenuAnimation = ScreenParts::AddAnimated(*instruction, SellMenuScene::MENU_CLIPS);

    // Drops count on the object named as the dragged card's target.
    SceneObject* top = Part(*root, ItemDragHandler::TOP_DRAG_TARGET);
    top->AddComponent<engine::ui::Image>();
    top->AddComponent<DropHandler>();
    SceneObject* bottom = Part(*root, ItemDragHandler::BOTTOM_DRAG_TARGET);
    bottom->AddComponent<engine::ui::Image>();
    bottom->AddComponent<DropHandler>();
    // The menu tells a placing from a taking back by the target under the pointer: top for the
    // sell slots, bottom for the grid.
    menu->m_topTarget = top;
    menu->m_bottomTarget = bottom;

    SceneObject* cards = Part(*root, "Cards");
    RectOf(*cards)->SetSizeDelta(GRID_SIZE);
    // In lazy mode the grid keeps a record for each card and shows records on its widgets, so a
    // record on another page has no widget of its own.
    cards->AddComponent<GridLayoutPages>()->UseLazyMode(true);
    menu->m_CardsNode = cards;
    auto* holder = Part(*root, "CardHolder")->AddComponent<UICardHolder>();
    // The holder's size matches the grid, whose template is built from the medium card.
    holder->SizeOfCardInside(InventoryCardSize::Medium);
    menu->m_cardHolder = holder;

    SceneObject* pages = Part(*root, "Pages");
    // The handlers capture nothing and get the menu as an argument when clicked, so no pointer to
    // it is stored in the lambda.
    menu->m_firstPageBtn = CardScreenButton(*pages, "FirstPage", *menu, [](SellMenu& live) { live.FirstPage(); });
    menu->m_previousPageBtn = CardScreenButton(*pages, "PreviousPage", *menu, [](SellMenu& live) { live.PrevPageOnClick(); });
    menu->m_nextPageBtn = CardScreenButton(*pages, "NextPage", *menu, [](SellMenu& live) { live.NextPageOnClick(); });
    menu->m_lastPageBtn = CardScreenButton(*pages, "LastPage", *menu, [](SellMenu& live) { live.LastPage(); });
    menu->m_pageNum = Part(*pages, "PageNumber")->AddComponent<engine::ui::Text>();

    SceneObject* limit = Part(*root, "CardLimit");
    menu->m_numCardLimit = Part(*limit, "Count")->AddComponent<engine::ui::Text>();
    menu->m_cardLimitIcon = Part(*limit, "Icon")->AddComponent<engine::ui::Image>();
    menu->m_cardLimitAnimComponent = ScreenParts::AddAnimated(*limit, SellMenuScene::CARD_LIMIT_CLIPS);

    engine::ui::Button* sell = CardScreenButton(*root, "SellButton", *menu, [](SellMenu& live) { live.SellMenuConfirmOnClick(); });
    // These clips sit on the button's own object, so they animate the button and not the screen.
    menu->m_ConfirmButtonAnimation = ScreenParts::AddAnimated(*sell->GetSceneObject(), SellMenuScene::CONFIRM_CLIPS);
}

}  // namespace

void SellMenuScene::Register()
{
    engine::Resources::AddTemplate(std::string(CARD_TEMPLATE), BuildCard);
    engine::SceneManager::RegisterScene(SellMenu::SCENE_NAME, Build);
}

std::vector<std::string> SellMenuScene::Keys() { return {SellMenu::UNABLE_TO_FORM_TEAM, std::string(INSTRUCTION_KEY)}; }

std::vector<std::string> SellMenuScene::CheckContent()
{
    // An empty result means that the three clip files hold each clip named here. The names must
    // match those the menu plays, so a renamed clip has to change in both places.
    std::vector<std::string> problems = ScreenParts::MissingClips(MENU_CLIPS, {SellMenu::SELL_TEXT_IN, SellMenu::SELL_TEXT_OUT}, "sell screen");
    // The returned list lives as long as the loop over it, so its lines can be moved out.
    for (std::string& problem : ScreenParts::MissingClips(CONFIRM_CLIPS,
                                                          {"confirm_btn_in", "confirm_button_pulse", "anglebtn_sheen",
                                                           "confirm_button_stop", "confirm_btn_out"},
                                                          "sell screen"))
        problems.push_back(std::move(problem));
    for (std::string& problem : ScreenParts::MissingClips(CARD_LIMIT_CLIPS, {"num_cardlimit_blink", "num_cardlimit_blink_reset"}, "sell screen"))
        problems.push_back(std::move(problem));
    return problems;
}
