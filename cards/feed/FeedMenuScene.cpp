/*
 * Builds the feed screen's node tree in code and hands the parts to a FeedMenu component on the
 * root. Register ties the two card templates and the scene to their names and has to run before
 * the scene is loaded, because the scene's builder looks the templates up by name. The small
 * helpers each make one kind of part, and the builder stores the results in the menu's fields.
 * Button listeners reach the menu through a Ref, so a click after its destruction does nothing.
 * Clips come from text assets under one path prefix, which CheckContent can verify without
 * building the screen.
 */
#include "cards/feed/FeedMenuScene.h"

#include <memory>
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/HUDLayout.h"
#include "app/cards/CardButtonProperties.h"
#include "cards/CardScreenTutorials.h"
#include "cards/feed/CardLimitPopup.h"
#include "cards/feed/FeedMenu.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::SceneObject;

namespace {

constexpr engine::Vector2 GRID_SIZE{480.0f, 165.0f};
// Both card sizes keep the ratio 3:4 (90 by 120 and 60 by 80), so a card keeps its proportions
// between the grid and the slots.
constexpr engine::Vector2 LIST_CARD_SIZE{90.0f, 120.0f};
constexpr engine::Vector2 SELL_CARD_SIZE{60.0f, 80.0f};
// The two areas sit at y 170 and -170, so their centres are 340 apart. At a height of 180 they
// cannot overlap; more than 340 would let one drop hit both.
constexpr engine::Vector2 DROP_AREA_SIZE{640.0f, 180.0f};

// Null when the node's transform is not a RectTransform. Part uses the result unchecked, as it
// passes only nodes it has just made with CreateUIObject.
engine::ui::RectTransform* RectOf(SceneObject& node) { return dynamic_cast<engine::ui::RectTransform*>(node.GetTransform()); }

SceneObject* Part(SceneObject& parent, const std::string& name, engine::Vector2 size = {}, engine::Vector2 position = {})
{
    SceneObject* node = engine::ui::CreateUIObject(name, parent.GetTransform());
    // The default size of zero means "leave the size as created". Only x is tested, so a size with
    // a height but no width is left out as well.
    if (size.x > 0.0f)
        RectOf(*node)->SetSizeDelta(size);
    RectOf(*node)->SetAnchoredPosition(position);
    return node;
}

// For example "Pulse" becomes "UIAnim/FeedMenu/Pulse".
std::string ClipAsset(std::string_view node) { return std::string(FeedMenuScene::CLIPS) + std::string(node); }

// Loads a clip asset into the node's animation component, reusing one that is already there. A
// missing asset is logged and the component is returned all the same, so the build goes on without
// those clips.
UIAnimationComp* Clips(SceneObject& node, std::string_view asset)
{
    auto* animations = node.GetComponent<UIAnimationComp>();
    if (!animations)
        animations = node.AddComponent<UIAnimationComp>();
    const std::string name = ClipAsset(asset);
    if (const auto text = engine::Resources::Load<engine::TextAsset>(name))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), name);
    else
        engine::Console::Error("FeedMenu: the clips '" + name + "' could not be loaded");
    return animations;
}

engine::ui::Text* Label(SceneObject& parent, const std::string& name, engine::Vector2 position)
{
    return Part(parent, name, {240.0f, 40.0f}, position)->AddComponent<engine::ui::Text>();
}

engine::ui::Image* Bar(SceneObject& parent, const std::string& name)
{
    auto* bar = Part(parent, name, {300.0f, 16.0f})->AddComponent<engine::ui::Image>();
    // A filled image shows progress through its fill amount, so the rect keeps its 300 by 16
    // whatever the XP is.
    bar->SetType(engine::ui::Image::Type::Filled);
    bar->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    bar->SetRaycastTarget(false);
    return bar;
}

// The member pointer lets the four page buttons share this code; each passes its own FeedMenu
// method.
engine::ui::Button* PageButton(SceneObject& parent, const std::string& name, void (FeedMenu::*handler)(), FeedMenu& menu,
                               engine::Vector2 position)
{
    SceneObject* node = Part(parent, name, {60.0f, 60.0f}, position);
    node->AddComponent<engine::ui::Image>();
    node->AddComponent<engine::ui::CanvasGroup>();
    auto* button = node->AddComponent<engine::ui::Button>();
    // The listener holds a Ref instead of the raw pointer, since the button could outlive the
    // menu; Get() is tested on each click.
    button->OnClick().AddListener([self = engine::Ref<FeedMenu>(&menu), handler] {
        if (FeedMenu* live = self.Get())
            (live->*handler)();
    });
    return button;
}

void BuildCardLayout(SceneObject& card, std::string_view layout, engine::Vector2 size)
{
    auto* rect = card.AddComponent<engine::ui::RectTransform>();
    // The template builds into the card itself, not into a child. If the layout is not registered,
    // the card is still given its size and its button properties.
    if (const auto built = engine::Resources::Load<engine::Template>(std::string(layout)))
        built->Build(card);
    // Set after the template has run, so this size wins over one the layout may have set.
    rect->SetSizeDelta(size);
    card.AddComponent<CardButtonProperties>();
}

// The grid's and the target's card: the medium card with its remove clip.
void BuildListCard(SceneObject& card)
{
    BuildCardLayout(card, CardTemplates::CARD_MED, LIST_CARD_SIZE);
    if (UICard* widget = card.GetComponent<UICard>())
        if (UIAnimationComp* animations = widget->Animations.Get()) {
            // Passing the object that already carries the component makes Clips add to it, so
            // CardMedAnimations and Animations stay one and the same component.
            Clips(*animations->GetSceneObject(), "Card");
            widget->CardMedAnimations = animations;
        }
}

// The fodder's card and the drag icon.
void BuildSellCard(SceneObject& card) { BuildCardLayout(card, CardTemplates::CARD_SML, SELL_CARD_SIZE); }

SceneObject* DropArea(SceneObject& root, const char* name, engine::Vector2 position)
{
    SceneObject* area = Part(root, name, DROP_AREA_SIZE, position);
    auto* image = area->AddComponent<engine::ui::Image>();
    // Alpha 0 keeps the area unseen, while the image stays in place; unlike for the bars, its
    // raycast target is not switched off.
    image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    area->AddComponent<DropHandler>();
    return area;
}

void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(FeedMenu::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    // The root stays inactive until the last line, so the menu's fields are filled before the
    // screen goes live.
    root->SetActive(false);
    auto* menu = root->AddComponent<FeedMenu>();
    // The tools are shared, so they are made only when none exist yet. Made here, they are a child
    // of this screen's root.
    if (!CardUITools::Exists())
        CardTemplates::AssignInventoryTemplates(*Part(*root, "CardUITools")->AddComponent<CardUITools>());

    menu->m_ListCard = engine::Resources::Load<engine::Template>(std::string(FeedMenuScene::LIST_CARD));
    menu->m_SellCard = engine::Resources::Load<engine::Template>(std::string(FeedMenuScene::SELL_CARD));

    // The upper half: the target, the fodder and the preview.
    SceneObject* upper = Part(*root, "Upper", {1280.0f, 360.0f}, {0.0f, 170.0f});
    menu->m_levelUpCardNode = Part(*upper, "LevelUpCard", LIST_CARD_SIZE, {-480.0f, 0.0f});
    for (int slot = 0; slot < FeedMenu::MAX_FEED_CARDS; ++slot) {
        // Four slots to a row, 130 apart from x -260. Slot 5 has 5 % 4 = 1, so it lies at x -130,
        // and being past 3 it goes to the lower row at y -90.
        const engine::Vector2 at{-260.0f + 130.0f * static_cast<float>(slot % 4), slot < 4 ? 80.0f : -90.0f};
        SceneObject* node = Part(*upper, "FeedCard" + std::to_string(slot), SELL_CARD_SIZE, at);
        Part(*node, "Empty", SELL_CARD_SIZE)->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
        SceneObject* pulse = Part(*node, "Pulse", SELL_CARD_SIZE);
        pulse->SetActive(false);
        // The three lists are indexed by slot and have to grow together. The clips go on the slot
        // node and not on the pulse node, which starts inactive.
        menu->m_feedCardNodes.emplace_back(node);
        menu->m_feedCardPulseNode.emplace_back(pulse);
        menu->m_feedCardPulseAnimations.emplace_back(Clips(*node, "Pulse"));
    }
    SceneObject* preview = Part(*upper, "Preview", {320.0f, 300.0f}, {430.0f, 0.0f});
    menu->m_feedXpText = Label(*preview, "XpCaption", {0.0f, 110.0f});
    menu->m_feedXpValueText = Label(*preview, "XpValue", {0.0f, 70.0f});
    SceneObject* bars = Part(*preview, "XpBar", {300.0f, 16.0f}, {0.0f, 30.0f});
    // Both bars lie at the same place with the same size, so the current XP and the XP to be added
    // are read against one scale.
    menu->m_feedXpBarAdding = Bar(*bars, "Adding");
    menu->m_feedXpBarCurrent = Bar(*bars, "Current");
    menu->m_feedXpBarFullGlow = Part(*bars, "FullGlow", {320.0f, 30.0f})->AddComponent<engine::ui::Image>();
    menu->m_feedXpBarFullGlow->SetRaycastTarget(false);
    menu->m_feedCostTextNodes = Label(*preview, "Cost", {0.0f, -10.0f});
    SceneObject* confirm = Part(*preview, "FeedButton", {220.0f, 70.0f}, {0.0f, -90.0f});
    confirm->AddComponent<engine::ui::Image>();
    auto* button = confirm->AddComponent<engine::ui::Button>();
    // Arms the feed, then performs it.
    button->OnClick().AddListener([self = engine::Ref<FeedMenu>(menu)] {
        if (FeedMenu* live = self.Get()) {
            // The order matters: a confirm without this call before it does nothing.
            live->OnConfirmBtnOnClick();
            live->FeedMenuConfirmOnClick(false);
        }
    });
    menu->m_ConfirmButton = button;
    menu->m_ConfirmButtonAnimation = Clips(*confirm, "FeedButton");
    confirm->SetActive(false);

    // The lower half: the grid, its pages and the card count.
    SceneObject* lower = Part(*root, "Lower", {1280.0f, 360.0f}, {0.0f, -170.0f});
    SceneObject* cards = Part(*lower, "Cards", GRID_SIZE);
    cards->AddComponent<GridLayoutPages>();
    menu->m_CardsNode = cards;
    auto* holder = Part(*root, "CardHolder")->AddComponent<UICardHolder>();
    // Matches the medium layout that the list card template is built from.
    holder->SizeOfCardInside(InventoryCardSize::Medium);
    menu->m_cardHolder = holder;
    SceneObject* pages = Part(*lower, "Pages", {600.0f, 60.0f}, {0.0f, -150.0f});
    menu->m_firstPageBtn = PageButton(*pages, "FirstPage", &FeedMenu::FirstPage, *menu, {-240.0f, 0.0f});
    menu->m_previousPageBtn = PageButton(*pages, "PreviousPage", &FeedMenu::PrevPageOnClick, *menu, {-160.0f, 0.0f});
    menu->m_nextPageBtn = PageButton(*pages, "NextPage", &FeedMenu::NextPageOnClick, *menu, {160.0f, 0.0f});
    menu->m_lastPageBtn = PageButton(*pages, "LastPage", &FeedMenu::LastPage, *menu, {240.0f, 0.0f});
    menu->m_pageNum = Label(*pages, "PageNumber", {});
    SceneObject* limit = Part(*lower, "CardLimit", {200.0f, 40.0f}, {500.0f, -150.0f});
    menu->m_cardLimitIcon = Part(*limit, "Icon", {40.0f, 40.0f}, {-80.0f, 0.0f})->AddComponent<engine::ui::Image>();
    menu->m_feedCardLimitText = Label(*limit, "Count", {20.0f, 0.0f});
    menu->m_cardLimitAnimComponent = Clips(*menu->m_feedCardLimitText->GetSceneObject(), "CardLimit");

    // The drop areas, shown while a card is dragged: over the slots to add, over the grid to take back.
    menu->m_topTarget = DropArea(*root, ItemDragHandler::TOP_DRAG_TARGET, {0.0f, 170.0f});
    menu->m_bottomTarget = DropArea(*root, ItemDragHandler::BOTTOM_DRAG_TARGET, {0.0f, -170.0f});
    CardScreenTutorials::AddTo(FeedMenu::SCENE_NAME, *root);
    // Has to stay last; whatever is added after it would join a screen that is already active.
    root->SetActive(true);
}

}  // namespace

// Only stores the builder functions under their names; no node is made until a template or the
// scene is asked for.
void FeedMenuScene::Register()
{
    engine::Resources::AddTemplate(std::string(LIST_CARD), BuildListCard);
    engine::Resources::AddTemplate(std::string(SELL_CARD), BuildSellCard);
    engine::SceneManager::RegisterScene(FeedMenu::SCENE_NAME, Build);
}

bool FeedMenuScene::CheckContent()
{
    bool complete = UIAnimClipLoader::HasClips(ClipAsset("FeedButton"),
                                               {FeedMenu::BTN_IN, FeedMenu::BTN_PULSE, FeedMenu::BTN_SHEEN, FeedMenu::BTN_STOP, FeedMenu::BTN_OUT},
                                               "feed menu");
    // The call stands left of && on purpose: with `complete` first, one missing clip would skip
    // the remaining checks and their error messages.
    complete = UIAnimClipLoader::HasClips(ClipAsset("CardLimit"), {CardLimitPopup::BLINK, CardLimitPopup::BLINK_RESET}, "feed menu") && complete;
    complete = UIAnimClipLoader::HasClips(ClipAsset("Pulse"), {FeedMenu::CARD_PULSE}, "feed menu") && complete;
    return UIAnimClipLoader::HasClips(ClipAsset("Card"), {FeedMenu::CARD_REMOVE}, "feed menu") && complete;
}
