/*
 * Builds the gallery screen in code and registers it by name with the scene manager, together with
 * the template for one album entry. The scene builder creates the widget tree and stores each part
 * in the fields of one Gallery component, which drives the screen from then on. Taps come back to
 * that component through small handlers. The entry template is fetched by name while the scene is
 * being built, so Register has to run before the scene is loaded.
 */
#include "cards/gallery/GalleryScene.h"

#include <array>
#include <memory>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/UICard.h"
#include "app/cards/UICollectionCard.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/ScreenLayout.h"
#include "app/cards/CardButtonProperties.h"
#include "cards/CardScreenButton.h"
#include "cards/CardScreenTutorials.h"
#include "cards/gallery/Gallery.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/ui/ScreenParts.h"

using engine::SceneObject;

namespace {

constexpr engine::Vector2 ENTRY_SIZE{75.0f, 100.0f};
// 75 x 6 by 100 x 5 gives a grid of 450 by 500, exactly one page of entries.
constexpr engine::Vector2 GRID_SIZE{ENTRY_SIZE.x* GalleryScene::COLUMNS, ENTRY_SIZE.y* GalleryScene::ROWS};
// Indexed by rarity, and used to name the grid and tab objects. The order has to match the node
// and look arrays in Build.
constexpr const char* TAB_NAMES[] = {"Bronze", "Silver", "Gold", "Platinum", "Diamond", "Legend"};

// Null when the object has a transform of another kind; BuildEntry relies on this to decide
// whether to add one.
engine::ui::RectTransform* RectOf(SceneObject& node) { return dynamic_cast<engine::ui::RectTransform*>(node.GetTransform()); }

SceneObject* Part(SceneObject& parent, const std::string& name, bool active = true)
{
    return ScreenParts::Part(parent, name, active);
}

engine::Ref<engine::ui::Text> Label(SceneObject& parent, const std::string& name)
{
    return engine::Ref<engine::ui::Text>(Part(parent, name)->AddComponent<engine::ui::Text>());
}

// An album entry: the medium card (with its full-screen tap) over the undiscovered look.
void BuildEntry(SceneObject& root)
{
    auto* rect = RectOf(root);
    if (!rect)
        rect = root.AddComponent<engine::ui::RectTransform>();
    rect->SetSizeDelta(ENTRY_SIZE);
    auto* entry = root.AddComponent<UICollectionCard>();
    // The card starts hidden and the undiscovered look visible, so an entry nobody has filled yet
    // reads as undiscovered.
    SceneObject* athlete = Part(root, "AthleteCard", false);
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_MED)))
        layout->Build(*athlete);
    athlete->AddComponent<CardButtonProperties>();
    // Set after the template is built, so the entry size replaces whatever size the template gave.
    RectOf(*athlete)->SetSizeDelta(ENTRY_SIZE);
    entry->m_AthleteCard = athlete;
    // The lookup has to follow the template build, because no other step here adds a UICard by
    // name.
    entry->m_UIcard = athlete->GetComponent<UICard>();
    SceneObject* undiscovered = Part(root, "Undiscovered");
    undiscovered->AddComponent<engine::ui::Image>()->SetColor({0.2f, 0.2f, 0.25f, 1.0f});
    entry->m_Undiscovered = undiscovered;
    entry->m_lastName = Label(*undiscovered, "LastName");
    ScreenLayout::DressTemplate(root, GalleryScene::ENTRY_TEMPLATE);
}

void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(Gallery::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    UIAnimationComp* animations = ScreenParts::AddAnimated(*root, GalleryScene::MENU_CLIPS);
    SceneObject* gallery = Part(*root, "Gallery");
    auto* menu = gallery->AddComponent<Gallery>();
    menu->m_animComponent = animations;
    menu->m_collectionCard = engine::Resources::Load<engine::Template>(std::string(GalleryScene::ENTRY_TEMPLATE));

    SceneObject* grids = Part(*gallery, "Tabs");
    // Pointers to the component's fields let the loop fill them by rarity. With fewer initialisers
    // than RARITIES the rest would be null and the loop would write through them.
    std::array<Gallery::Node*, Gallery::RARITIES> nodes = {&menu->m_BronzeNode, &menu->m_SilverNode, &menu->m_GoldNode,
                                                           &menu->m_PlatNode,   &menu->m_DiamondNode, &menu->m_LegendNode};
    // Each look is a pair, off at index 0 and on at index 1.
    std::array<Gallery::TabLook*, Gallery::RARITIES> looks = {&menu->m_tabBronzeOn_Off, &menu->m_tabSilverOn_Off,
                                                              &menu->m_tabGoldOn_Off,   &menu->m_tabPlatOn_Off,
                                                              &menu->m_tabDiamondOn_Off, &menu->m_tabLegendOn_Off};
    SceneObject* tabButtons = Part(*gallery, "TabButtons");
    // The index is also the tab number given to ChangeTab: 0 is Bronze, 5 is Legend.
    for (int rarity = 0; rarity < Gallery::RARITIES; ++rarity) {
        const std::string name = TAB_NAMES[rarity];
        SceneObject* grid = Part(*grids, name + "Node");
        RectOf(*grid)->SetSizeDelta(GRID_SIZE);
        auto* layout = grid->AddComponent<GridLayoutPages>();
        // Both dimensions are fixed, so a page holds 6 x 5 = 30 entries whatever the number of
        // cards.
        layout->m_fixedColumns = true;
        layout->m_columns = GalleryScene::COLUMNS;
        layout->m_fixedRows = true;
        layout->m_rows = GalleryScene::ROWS;
        *nodes[rarity] = grid;

        // The rarity is captured by value because the tap comes long after the loop variable is
        // gone.
        engine::ui::Button* tab = CardScreenButton(*tabButtons, name + "Tab", *menu, [rarity](Gallery& live) { live.ChangeTab(rarity); });
        SceneObject* off = Part(*tab->GetSceneObject(), "Off");
        SceneObject* on = Part(*tab->GetSceneObject(), "On", false);
        *looks[rarity] = {Gallery::Node(off), Gallery::Node(on)};
        menu->m_offTabText[rarity] = Label(*off, "Count");
        menu->m_onTabText[rarity] = Label(*on, "Count");
        // Each look has its own badge and count, since hiding one look hides its children too.
        SceneObject* pushOff = Part(*off, "NewBadge", false);
        SceneObject* pushOn = Part(*on, "NewBadge", false);
        menu->m_galleryPushNodeOff[rarity] = pushOff;
        menu->m_galleryPushNode[rarity] = pushOn;
        menu->m_galleryPushTextOff[rarity] = Label(*pushOff, "Count");
        menu->m_galleryPushText[rarity] = Label(*pushOn, "Count");
    }

    // The paging widgets share one parent, so they can be hidden together while a screenshot is
    // taken.
    SceneObject* pages = Part(*gallery, "PageControls");
    menu->m_pageControlNode = pages;
    menu->m_firstPageBtn = CardScreenButton(*pages, "FirstPage", *menu, [](Gallery& live) { live.FirstPageOnClick(); });
    menu->m_previousPageBtn = CardScreenButton(*pages, "PreviousPage", *menu, [](Gallery& live) { live.PrevPageOnClick(); });
    menu->m_nextPageBtn = CardScreenButton(*pages, "NextPage", *menu, [](Gallery& live) { live.NextPageOnClick(); });
    menu->m_lastPageBtn = CardScreenButton(*pages, "LastPage", *menu, [](Gallery& live) { live.LastPageOnClick(); });
    menu->m_pageNum = Label(*pages, "PageNumber");

    CardScreenButton(*gallery, "ShareButton", *menu, [](Gallery& live) { live.GAShareScreenshotOnClick(); });
    menu->m_googleBadge = Part(*gallery, "GoogleBadge", false);
    menu->m_iosBadge = Part(*gallery, "IosBadge", false);
    CardScreenTutorials::AddTo(Gallery::SCENE_NAME, *root);
}

}  // namespace

void GalleryScene::Register()
{
    engine::Resources::AddTemplate(std::string(ENTRY_TEMPLATE), BuildEntry);
    engine::SceneManager::RegisterScene(Gallery::SCENE_NAME, Build);
}

std::vector<std::string> GalleryScene::CheckContent()
{
    // Only the clips listed here are checked; another clip played by the screen has to be added to
    // the list.
    return ScreenParts::MissingClips(MENU_CLIPS, {Gallery::SHARE_FLASH, Gallery::SHARE_ON, Gallery::SHARE_OFF}, "gallery");
}
