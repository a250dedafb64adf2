/*
 * Builds the evolve screen in code and registers it, so that loading the scene by name creates its
 * nodes and wires them to the menu. Register adds the card template and the scene builder; the
 * builder later fetches that template by name, along with the shared card id variable, and hands
 * both to the menu. Clips come from text assets, and CheckContent tests that they hold the names
 * the menu plays.
 */
#include "cards/evolve/EvolveMenuScene.h"

#include <memory>
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/UICard.h"
#include "app/ui/LocaliseText.h"
#include "cards/CardScreenTutorials.h"
#include "cards/evolve/EvolveMenu.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::SceneObject;

namespace {

// Leaving spacing aside, five cards of 90 fit across 480 (450) and two of 120 fit down 280 (240).
// Changing either size changes how many cards a page can hold.
constexpr engine::Vector2 GRID_SIZE{480.0f, 280.0f};
constexpr engine::Vector2 CARD_SIZE{90.0f, 120.0f};

engine::ui::RectTransform* RectOf(SceneObject& node) { return dynamic_cast<engine::ui::RectTransform*>(node.GetTransform()); }

SceneObject* Part(SceneObject& parent, const std::string& name) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

void LoadClips(UIAnimationComp& animations, std::string_view asset)
{
    // A missing asset is logged and the build goes on, so the screen still comes up, only without
    // these clips.
    if (const auto text = engine::Resources::Load<engine::TextAsset>(std::string(asset)))
        UIAnimClipLoader::LoadInto(animations, text->Text(), asset);
    else
        engine::Console::Error("EvolveMenu: the clips '" + std::string(asset) + "' could not be loaded");
}

// Takes the handler as a member pointer, so one function serves the four page buttons. The
// listener checks its Ref on each click and does nothing once the menu is gone.
engine::ui::Button* PageButton(SceneObject& parent, const std::string& name, void (EvolveMenu::*handler)(), EvolveMenu& menu)
{
    SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Image>();
    node->AddComponent<engine::ui::CanvasGroup>();
    auto* button = node->AddComponent<engine::ui::Button>();
    button->OnClick().AddListener([self = engine::Ref<EvolveMenu>(&menu), handler] {
        if (EvolveMenu* live = self.Get())
            (live->*handler)();
    });
    return button;
}

// The grid's card: the medium card at its grid size, with the press clip.
void BuildCard(SceneObject& card)
{
    auto* rect = card.AddComponent<engine::ui::RectTransform>();
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_MED)))
        layout->Build(card);
    // Set after the template has been built, so that the grid size wins over a size the medium
    // card's layout may set.
    rect->SetSizeDelta(CARD_SIZE);
    if (UICard* widget = card.GetComponent<UICard>())
        if (UIAnimationComp* animations = widget->Animations.Get())
            LoadClips(*animations, EvolveMenuScene::CARD_CLIPS);
}

void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(EvolveMenu::SCENE_NAME);
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::GraphicRaycaster>();
    // Awake reads none of the fields assigned below; Start is the first to need them, so they must
    // be in place before it runs.
    auto* menu = root->AddComponent<EvolveMenu>();
    auto* animations = root->AddComponent<UIAnimationComp>();
    LoadClips(*animations, EvolveMenuScene::MENU_CLIPS);
    menu->m_animComponent = animations;

    SceneObject* cards = Part(*root, "Cards");
    RectOf(*cards)->SetSizeDelta(GRID_SIZE);
    // Has to sit on the very node stored in m_CardsNode, because the menu's Start looks for the
    // layout there.
    cards->AddComponent<GridLayoutPages>();
    menu->m_CardsNode = cards;
    SceneObject* noEvo = Part(*root, "NoEvoText");
    noEvo->AddComponent<engine::ui::Text>();
    noEvo->AddComponent<LocaliseText>()->SetKey("NO_EVOLVE_CARDS");
    // Hidden at first; PopulateCollection turns it on when no card qualifies.
    noEvo->SetActive(false);
    menu->m_noEvoText = noEvo;
    menu->m_CardMed = engine::Resources::Load<engine::Template>(std::string(EvolveMenuScene::CARD_TEMPLATE));
    menu->m_evoCardID = EvolveMenuScene::EvoCardId();

    SceneObject* pages = Part(*root, "Pages");
    menu->m_firstPageBtn = PageButton(*pages, "FirstPage", &EvolveMenu::FirstPageOnClick, *menu);
    menu->m_previousPageBtn = PageButton(*pages, "PreviousPage", &EvolveMenu::PrevPageOnClick, *menu);
    menu->m_nextPageBtn = PageButton(*pages, "NextPage", &EvolveMenu::NextPageOnClick, *menu);
    menu->m_lastPageBtn = PageButton(*pages, "LastPage", &EvolveMenu::LastPageOnClick, *menu);
    menu->m_pageNum = Part(*pages, "PageNumber")->AddComponent<engine::ui::Text>();
    CardScreenTutorials::AddTo(EvolveMenu::SCENE_NAME, *root);
}

}  // namespace

// Looks the variable up and creates it only when the lookup finds nothing. Adding it to Resources
// makes later calls return the same object, so a value written through one holder is seen by the
// others.
std::shared_ptr<IntVariable> EvolveMenuScene::EvoCardId()
{
    const std::string name(EVO_CARD_ID);
    if (auto existing = engine::Resources::Load<IntVariable>(name))
        return existing;
    auto variable = std::make_shared<IntVariable>(name);
    engine::Resources::Add(name, variable);
    return variable;
}

void EvolveMenuScene::Register()
{
    // Build loads this template by name, so it must be registered before the scene is loaded.
    engine::Resources::AddTemplate(std::string(CARD_TEMPLATE), BuildCard);
    engine::SceneManager::RegisterScene(EvolveMenu::SCENE_NAME, Build);
}

bool EvolveMenuScene::CheckContent()
{
    // Kept in a variable and combined last. Writing both calls straight into one && would skip the
    // card's check when the menu's fails, and its missing clips would go unreported.
    const bool menu = UIAnimClipLoader::HasClips(std::string(MENU_CLIPS), {EvolveMenu::MENU_IN, EvolveMenu::MENU_OUT}, "evolve menu");
    return UIAnimClipLoader::HasClips(std::string(CARD_CLIPS), {EvolveMenu::BUTTON_PRESSED}, "evolve menu") && menu;
}
