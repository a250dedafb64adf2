/*
 * Registers the trade-up screen and builds its object tree in code. Register files two functions
 * under names: one dresses the grid's card template, the other assembles the scene. The scene
 * builder creates the canvas, attaches the MergeUI component and fills its public references as
 * each node is made, so the component's behaviour depends on this wiring being complete. Keys and
 * CheckContent stand apart from the build and list the text keys and animation clips the screen
 * relies on.
 */
#include "cards/tradeup/MergeUIScene.h"

#include <memory>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/ScreenLayout.h"
#include "app/cards/CardButtonProperties.h"
#include "cards/CardScreenButton.h"
#include "cards/tradeup/MergeUI.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/ui/ScreenParts.h"
#include "services/AccountSession.h"

using engine::SceneObject;

namespace {

// Unscaled and without gaps, this area fits five cards across (5 × 90 = 450) and two down (2 × 120
// = 240).
constexpr engine::Vector2 GRID_SIZE{480.0f, 300.0f};
constexpr engine::Vector2 CARD_SIZE{90.0f, 120.0f};
// Runs from lowest to highest rarity, and a name's position becomes its index in m_mergeReward:
// Gold's node lands at 2. Reordering moves the reward nodes to other indices.
constexpr const char* RARITY_NAMES[] = {"Bronze", "Silver", "Gold", "Platinum", "Diamond", "Legend"};

// Gives null for a node whose transform is not a RectTransform; the caller uses the result
// unchecked, so pass UI nodes only.
engine::ui::RectTransform* RectOf(SceneObject& node) { return dynamic_cast<engine::ui::RectTransform*>(node.GetTransform()); }

SceneObject* Part(SceneObject& parent, const std::string& name, bool active = true)
{
    return ScreenParts::Part(parent, name, active);
}

// The grid's card: the medium card at the size and with the labels its own layout gives, with its
// full-screen tap.
void BuildCard(SceneObject& card)
{
    auto* rect = card.AddComponent<engine::ui::RectTransform>();
    // If the medium layout cannot be loaded, the card still gets its rect, size and button
    // properties, just without that layout's content.
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_MED)))
        layout->Build(card);
    // Set after the layout's build so that it replaces any size the build left on the rect.
    rect->SetSizeDelta(CARD_SIZE);
    ScreenLayout::DressTemplate(card, MergeUIScene::CARD_TEMPLATE);
    card.AddComponent<CardButtonProperties>();
}

void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(MergeUI::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    ScreenParts::AddAnimated(*root, MergeUIScene::MENU_CLIPS);
    // Added before the parts because each one is stored on it as it is made, and the button
    // handlers below are bound to it.
    auto* menu = root->AddComponent<MergeUI>();
    menu->m_errorKey = AccountSession::ErrorKey();
    // Found under the name Register adds, so the grid uses the card dressed by BuildCard rather
    // than the plain medium one.
    menu->m_CardMed = engine::Resources::Load<engine::Template>(std::string(MergeUIScene::CARD_TEMPLATE));
    menu->m_CardSml = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_SML));

    SceneObject* slots = Part(*root, "MergeSlots");
    // Both vectors grow once per pass, so index i means the same slot in each, from Slot0 to
    // Slot7.
    for (int i = 0; i < MergeUI::SLOTS; ++i) {
        SceneObject* slot = Part(*slots, "Slot" + std::to_string(i));
        Part(*slot, "Placeholder")->AddComponent<engine::ui::Image>();
        menu->m_sellCardNodes.emplace_back(slot);
        menu->m_topSpacesAnimComp.emplace_back(ScreenParts::AddAnimated(*slot, MergeUIScene::SLOT_CLIPS));
    }
    SceneObject* rewards = Part(*root, "MergeRewards");
    // The rewards and the equal sign start inactive while the merge text starts active, which is
    // the state with no card placed.
    for (const char* rarity : RARITY_NAMES)
        menu->m_mergeReward.emplace_back(Part(*rewards, std::string(rarity) + "Reward", false));
    menu->m_equal = Part(*root, "Equal", false);
    menu->m_mergeText = Part(*root, "MergeText");
    menu->m_mergeText->AddComponent<engine::ui::Text>();
    menu->m_sellValueText = Part(*root, "Cost")->AddComponent<engine::ui::Text>();

    SceneObject* cards = Part(*root, "Cards");
    RectOf(*cards)->SetSizeDelta(GRID_SIZE);
    cards->AddComponent<GridLayoutPages>();
    menu->m_CardsNode = cards;

    SceneObject* pages = Part(*root, "Pages");
    // The page handlers capture nothing and receive the screen as their argument.
    menu->m_firstPageBtn = CardScreenButton(*pages, "FirstPage", *menu, [](MergeUI& live) { live.FirstPageOnClick(); });
    menu->m_previousPageBtn = CardScreenButton(*pages, "PreviousPage", *menu, [](MergeUI& live) { live.PrevPageOnClick(); });
    menu->m_nextPageBtn = CardScreenButton(*pages, "NextPage", *menu, [](MergeUI& live) { live.NextPageOnClick(); });
    menu->m_lastPageBtn = CardScreenButton(*pages, "LastPage", *menu, [](MergeUI& live) { live.LastPageOnClick(); });
    menu->m_pageNum = Part(*pages, "PageNumber")->AddComponent<engine::ui::Text>();

    SceneObject* limit = Part(*root, "CardLimit");
    menu->m_numCardLimit = Part(*limit, "Count")->AddComponent<engine::ui::Text>();
    menu->m_cardLimitIcon = Part(*limit, "Icon")->AddComponent<engine::ui::Image>();
    // The card-limit blink clips belong to the same set the root animates with, so a change to
    // MENU_CLIPS affects both nodes.
    menu->m_cardLimitAnimComponent = ScreenParts::AddAnimated(*limit, MergeUIScene::MENU_CLIPS);

    engine::ui::Button* confirm = CardScreenButton(*root, "ConfirmButton", *menu, [](MergeUI& live) { live.MergeMenuConfirmOnClick(); });
    ScreenParts::AddAnimated(*confirm->GetSceneObject(), MergeUIScene::CONFIRM_CLIPS);
    menu->m_confirmButton = confirm;

    // Drops count on the object named as the dragged card's target. Both come last, so while a
    // card is dragged they are over the slots and the grid's cards, not under them.
    SceneObject* top = Part(*root, ItemDragHandler::TOP_DRAG_TARGET);
    top->AddComponent<engine::ui::Image>();
    top->AddComponent<DropHandler>();
    // Stays the last child made under the root; a part added to the root after it would break the
    // order described above.
    SceneObject* bottom = Part(*root, ItemDragHandler::BOTTOM_DRAG_TARGET);
    bottom->AddComponent<engine::ui::Image>();
    bottom->AddComponent<DropHandler>();
    menu->m_topTarget = top;
    menu->m_bottomTarget = bottom;
}

}  // namespace

// Must run before the screen is loaded, since the scene and its card template are both looked up
// by name.
void MergeUIScene::Register()
{
    engine::Resources::AddTemplate(std::string(CARD_TEMPLATE), BuildCard);
    engine::SceneManager::RegisterScene(MergeUI::SCENE_NAME, Build);
}

// These are MergeUI's two message keys without their "ID_" prefix. The space in "LESS THAN" is
// part of the key in both places, so the spellings must change together.
std::vector<std::string> MergeUIScene::Keys() { return {"FUSE_LESS THAN_8_CARDS_INSTRUCTION", "LEFT_UNABLE_TO_FORM_TEAM"}; }

// An empty result means that no listed clip is missing. The names are written out by hand, so a
// newly used clip goes unreported until it is added to the list for its set.
std::vector<std::string> MergeUIScene::CheckContent()
{
    std::vector<std::string> problems =
        ScreenParts::MissingClips(MENU_CLIPS, {"num_cardlimit_blink", "num_cardlimit_blink_reset"}, "trade-up screen");
    // The returned vector lives until the loop ends, so its strings can be moved out instead of
    // copied.
    for (std::string& problem : ScreenParts::MissingClips(CONFIRM_CLIPS,
                                                          {"confirm_btn_in", "confirm_button_pulse", "anglebtn_sheen",
                                                           "confirm_button_stop", "confirm_btn_out"},
                                                          "trade-up screen"))
        problems.push_back(std::move(problem));
    for (std::string& problem : ScreenParts::MissingClips(SLOT_CLIPS, {"card_sml_pulse"}, "trade-up screen"))
        problems.push_back(std::move(problem));
    return problems;
}
