/*
 * Builds the team hub and the line-up editor entirely in code. Register stores one card template
 * and a builder per scene; when a scene is loaded, its builder creates the root and canvas, adds
 * the screen component, and then creates the child nodes and writes them into that component's
 * public fields. The helpers at the top place nodes by anchors, load animation clips and connect
 * buttons to screen changes. Values that outlive a screen, such as the large card's id and level,
 * are kept as named resources. CheckContent stands apart from building and verifies that the clips
 * are present.
 */
#include "app/skin/FlexibleUIData.h"
#include "cards/team/TeamScenes.h"

#include <memory>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GraphicRaycasterCanvas.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "app/ui/ScreenLayout.h"
#include "cards/CardScreenTutorials.h"
#include "cards/customise/CustomiseMenu.h"
#include "cards/feed/CardLimitPopup.h"
#include "cards/gallery/Gallery.h"
#include "cards/tradeup/MergeUI.h"
#include "cards/team/TeamMenu.h"
#include "cards/team/TeamSelect.h"
#include "cards/team/UIShareScreenshotTeamMenu.h"
#include "engine/Camera.h"
#include "engine/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/teams/TeamManager.h"
#include "app/ui/ScreenParts.h"
#include "services/AccountSession.h"

using engine::SceneObject;

namespace {

// The position in this list is the index into the editor's marker arrays. ShowSubPositions picks a
// marker by the number of the card's sub-position, so the order here has to match that numbering,
// or the wrong marker lights up.
constexpr const char* SUB_POSITIONS[] = {"C", "PG", "SG", "SF", "PF"};

/// The screens the hub's entries open.
struct Entry
{
    const char* m_name;
    const char* m_scene;
};
// The order sets the rows from top to bottom, and the scene name also decides which badge a button
// gets. The trade-up is kept out of this table because it stands in the right column and carries a
// lock.
constexpr Entry HUB_ENTRIES[] = {{"TeamSelectButton", TeamSelect::SCENE_NAME}, {"EvolveButton", "EvolveMenu"},
                                 {"FeedButton", "FeedMenu"},                   {"SellButton", "SellMenu"},
                                 {"GalleryButton", Gallery::SCENE_NAME}};
constexpr const char* TRADE_SCENE = MergeUI::SCENE_NAME;

// Null when the node has a plain transform. Place uses the result without a check, so it relies on
// ScreenParts::Part giving nodes a RectTransform.
engine::ui::RectTransform* RectOf(SceneObject& node) { return dynamic_cast<engine::ui::RectTransform*>(node.GetTransform()); }

// The anchors are fractions of the parent, and the zero size delta makes the node fill exactly the
// area between them. With min {0.05, 0.62} and max {0.95, 0.85} it takes 90% of the parent's width
// and 23% of its height, whatever the screen size.
SceneObject* Place(SceneObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max)
{
    SceneObject* node = ScreenParts::Part(parent, name);
    engine::ui::RectTransform* rect = RectOf(*node);
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0.0f, 0.0f});
    return node;
}

engine::ui::Text* Label(SceneObject& parent, const std::string& name) { return ScreenParts::Part(parent, name)->AddComponent<engine::ui::Text>(); }

// Reuses an animation component that is already on the node, so clips can be added to one that a
// layout created. A missing file is logged and the component is still returned, so callers get a
// usable pointer but a screen without those clips.
UIAnimationComp* Clips(SceneObject& node, std::string_view file)
{
    auto* animations = node.GetComponent<UIAnimationComp>();
    if (!animations)
        animations = node.AddComponent<UIAnimationComp>();
    if (const auto text = engine::Resources::Load<engine::TextAsset>(std::string(file)))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), file);
    else
        engine::Console::Error("TeamScenes: the clips '" + std::string(file) + "' could not be loaded");
    return animations;
}

// The manager is looked up at the moment of the click, so a button can be built before the manager
// exists. Without one, the click does nothing.
void ChangeTo(const char* scene)
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ChangeToScreen(scene, false, false);
}

// A null scene leaves the button without a listener, and the caller adds its own, as PageButton
// does. The CanvasGroup is what SetDeckUIButtonEnabled fades when a button is switched off.
engine::ui::Button* ButtonTo(SceneObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max,
                             const char* scene)
{
    SceneObject* node = Place(parent, name, min, max);
    node->AddComponent<engine::ui::Image>();
    node->AddComponent<engine::ui::CanvasGroup>();
    auto* button = node->AddComponent<engine::ui::Button>();
    // The listener keeps the pointer and not a copy of the text, so the scene name must live as
    // long as the button. The callers pass string constants.
    if (scene)
        button->OnClick().AddListener([scene] { ChangeTo(scene); });
    return button;
}

// Finds the variable by name or creates and registers it, so that all callers using one name share
// one object. A screen that writes the large card's id and a screen that reads it meet here
// without knowing each other, in whichever order they are built.
std::shared_ptr<IntVariable> SharedInt(std::string_view name)
{
    if (auto existing = engine::Resources::Load<IntVariable>(std::string(name)))
        return existing;
    auto variable = std::make_shared<IntVariable>(std::string(name));
    engine::Resources::Add(std::string(name), variable);
    return variable;
}

// The medium card at the size and with the labels its own layout gives, with the line-up editor's
// remove clip.
void BuildCard(SceneObject& card)
{
    // The rect comes first so that the layout built next finds one on the card. If the layout
    // resource is missing, the card is still dressed and named, only without the layout's parts.
    card.AddComponent<engine::ui::RectTransform>();
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_MED)))
        layout->Build(card);
    ScreenLayout::DressTemplate(card, TeamScenes::CARD_TEMPLATE);
    // The line-up editor's drop test knows a medium card by this instance name only.
    card.SetName(GraphicRaycasterCanvas::CARD_MED_NAME);
    // The remove clip is loaded into the component the card already animates with: Clips finds it
    // on its node and adds no second one. A card without the widget or without animations is left
    // as it is.
    if (UICard* widget = card.GetComponent<UICard>())
        if (UIAnimationComp* animations = widget->CardMedAnimations.Get())
            Clips(*animations->GetSceneObject(), TeamScenes::SELECT_CARD_CLIPS);
}

// Adds the shared card tools only when none exist yet, so opening the editor a second time or
// after another card screen does not create a duplicate.
void EnsureCardTools(SceneObject& root)
{
    if (!CardUITools::Exists())
        CardTemplates::AssignInventoryTemplates(*ScreenParts::Part(root, "CardUITools")->AddComponent<CardUITools>());
}

// Builds one badge and hands its parts back through the reference arguments, which are fields of
// the menu. The background is optional: the trade-up badge passes null and gets only the node and
// its label.
SceneObject* Badge(SceneObject& parent, const std::string& name, engine::Ref<SceneObject>& node,
                   engine::Ref<SceneObject>* background, engine::Ref<engine::ui::Text>& label)
{
    SceneObject* badge = ScreenParts::Part(parent, name, false);
    node = badge;
    if (background) {
        SceneObject* back = ScreenParts::Part(*badge, "Background", false);
        back->AddComponent<engine::ui::Image>();
        *background = back;
    }
    label = Label(*badge, "Count");
    return badge;
}

// The shared picture, shown only while the screenshot is taken.
void BuildSharePicture(SceneObject& root, TeamMenu& menu)
{
    SceneObject* node = Place(root, "SharePicture", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Switched off before the component is added, so its fields are filled in while the picture is
    // inactive.
    node->SetActive(false);
    auto* picture = node->AddComponent<UIShareScreenshotTeamMenu>();
    // Copied from the menu, so the menu's own template must be set before this function is called.
    picture->m_cardMed = menu.m_CardMed;
    picture->m_teamName = Label(*node, "TeamName");
    SceneObject* team = Place(*node, "Team", {0.05f, 0.05f}, {0.95f, 0.3f});
    for (std::size_t i = 0; i < picture->m_teamCardNodes.size(); ++i) {
        // Five slots of one fifth each: the third one, i = 2, spans 0.4 to 0.6 of the row.
        const float left = 0.2f * static_cast<float>(i);
        picture->m_teamCardNodes[i] = Place(*team, "Slot" + std::to_string(i + 1), {left, 0.0f}, {left + 0.2f, 1.0f});
    }
    SceneObject* rings = ScreenParts::Part(*node, "Rings");
    picture->m_ringsNode = rings;
    picture->m_normalRing = ScreenParts::Part(*rings, "Normal", false);
    picture->m_bronzeRing = ScreenParts::Part(*rings, "Bronze", false);
    picture->m_silverRing = ScreenParts::Part(*rings, "Silver", false);
    picture->m_goldRing = ScreenParts::Part(*rings, "Gold", false);
    picture->m_platinumRing = ScreenParts::Part(*rings, "Platinum", false);
    auto* camera = engine::SceneObject::Create("ShareCamera", node->GetTransform())->AddComponent<engine::Camera>();
    camera->GetSceneObject()->GetTransform()->SetPosition({0.0f, 1.2f, -4.0f});
    // The camera starts disabled, so it draws nothing by itself until other code makes use of it.
    camera->SetEnabled(false);
    picture->m_shareCamera = camera;
    // The picture component and the RawImage must hold the same texture object, so that what is
    // rendered into it is also what the node shows.
    picture->m_teamScreenShot = std::make_shared<engine::RenderTexture>(1024, 512);
    node->AddComponent<engine::ui::RawImage>()->SetTexture(picture->m_teamScreenShot);
    menu.m_sharePicture = node;
}

// The component is added early and its fields are filled as the nodes come into being. The
// template has to be loaded before BuildSharePicture, which takes it from the menu.
void BuildTeamMenu(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(TeamMenu::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* menu = root->AddComponent<TeamMenu>();
    menu->m_animComponent = Clips(*root, TeamScenes::SHARE_CLIPS);
    menu->m_CardMed = engine::Resources::Load<engine::Template>(std::string(TeamScenes::CARD_TEMPLATE));
    menu->m_largeCardId = SharedInt(CardTemplates::LARGE_CARD_ID);
    menu->m_largeCardlvl = SharedInt(CardTemplates::LARGE_CARD_LEVEL);
    // Without a TeamManager the colours stay null, and the rest of the hub is still built.
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        menu->m_teamColors = teams->m_stripColours;
    menu->m_skinData = FlexibleUIData::Shared();

    SceneObject* team = Place(*root, "Team", {0.05f, 0.62f}, {0.95f, 0.85f});
    for (std::size_t i = 0; i < menu->m_teamCardNodes.size(); ++i) {
        const float left = 0.2f * static_cast<float>(i);
        menu->m_teamCardNodes[i] = Place(*team, "Slot" + std::to_string(i + 1), {left, 0.0f}, {left + 0.2f, 1.0f});
    }

    SceneObject* entries = Place(*root, "Entries", {0.05f, 0.15f}, {0.95f, 0.58f});
    menu->m_MenuAnimation = Clips(*entries, TeamScenes::MENU_CLIPS);
    for (std::size_t i = 0; i < std::size(HUB_ENTRIES); ++i) {
        const Entry& entry = HUB_ENTRIES[i];
        // Rows start 0.16 apart and are 0.14 high, which leaves a gap of 0.02. The first spans
        // 0.86 to 1.0 and the fifth, i = 4, spans 0.22 to 0.36.
        const float top = 1.0f - 0.16f * static_cast<float>(i);
        engine::ui::Button* button = ButtonTo(*entries, entry.m_name, {0.0f, top - 0.14f}, {0.48f, top}, entry.m_scene);
        SceneObject* node = button->GetSceneObject();
        // Compared as string_view to match the text and not the pointer. The feed and gallery
        // entries match no branch and get no badge.
        if (std::string_view(entry.m_scene) == "EvolveMenu")
            Badge(*node, "EvoBadge", menu->m_evoPushNode, &menu->m_evoPushBackground, menu->m_evoPushText);
        else if (std::string_view(entry.m_scene) == TeamSelect::SCENE_NAME)
            Badge(*node, "NewBadge", menu->m_newPushNode, &menu->m_newPushBackground, menu->m_newPushText);
        else if (std::string_view(entry.m_scene) == "SellMenu")
            Badge(*node, "SellBadge", menu->m_sellPushNode, &menu->m_sellPushBackground, menu->m_sellPushText);
    }
    // Its vertical range equals that of the first row on the left, so the two columns line up at
    // the top.
    engine::ui::Button* trade = ButtonTo(*entries, "TradeButton", {0.52f, 0.86f}, {1.0f, 1.0f}, TRADE_SCENE);
    menu->m_tradeButton = trade;
    SceneObject* tradeNode = trade->GetSceneObject();
    Badge(*tradeNode, "TradeBadge", menu->m_tradePushNode, nullptr, menu->m_tradePushText);
    // The team's name, strip and colours are changed on the customisation screen.
    engine::ui::Button* customise = ButtonTo(*entries, "CustomiseButton", {0.52f, 0.70f}, {1.0f, 0.84f}, CustomiseMenu::SCENE_NAME);
    ScreenParts::Localised(*customise->GetSceneObject(), "Text", TeamScenes::CUSTOMISE_KEY);
    // The lock is a child of the button's node and moves with it. It is a separate node, so the
    // hub can show it and make the button unresponsive independently.
    SceneObject* lock = ScreenParts::Part(*tradeNode, "Lock", false);
    lock->AddComponent<engine::ui::Image>();
    menu->m_tradeLock = lock;
    menu->m_tradeLockTextLocalise = ScreenParts::Localised(*lock, "Rules", TeamMenu::UNLOCK_RULES_KEY);

    SceneObject* counters = Place(*root, "Counters", {0.05f, 0.87f}, {0.95f, 0.92f});
    menu->m_numGalleryCards = Label(*counters, "GalleryCount");
    SceneObject* limit = ScreenParts::Part(*counters, "CardLimit");
    menu->m_numCardLimit = limit->AddComponent<engine::ui::Text>();
    // The clips sit on the counter's own text node. Both the blink and the reset clip are needed
    // here, because the hub plays the reset when the limit is no longer exceeded.
    menu->m_cardLimitAnimComponent = Clips(*limit, TeamScenes::CARD_LIMIT_CLIPS);
    // The card limit opens the popup that buys more places.
    SceneObject* icon = ButtonTo(*counters, "CardLimitIcon", {0.8f, 0.0f}, {1.0f, 1.0f}, CardLimitPopup::SCENE_NAME)->GetSceneObject();
    menu->m_cardLimitIcon = icon;
    SceneObject* boost = ScreenParts::Part(*counters, "XpBoost", false);
    boost->AddComponent<engine::ui::Image>();
    menu->m_dailyBoost = boost;

    SceneObject* share = Place(*root, "Share", {0.8f, 0.05f}, {0.95f, 0.12f});
    share->AddComponent<engine::ui::Image>();
    // Captures a checked reference, not the raw pointer, so a click that arrives after the hub is
    // destroyed does nothing.
    share->AddComponent<engine::ui::Button>()->OnClick().AddListener([self = engine::Ref<TeamMenu>(menu)] {
        if (TeamMenu* live = self.Get())
            live->GAShareScreenshotOnClick();
    });
    // Needs m_CardMed, set near the start of this function, and fills in m_sharePicture.
    BuildSharePicture(*root, *menu);
    menu->m_googleBadge = ScreenParts::Part(*root, "GoogleBadge", false);
    menu->m_iosBadge = ScreenParts::Part(*root, "IosBadge", false);
    CardScreenTutorials::AddTo(TeamMenu::SCENE_NAME, *root);
}

// The handler is a template argument, so the listener has to capture only the screen reference.
// The button is made with a null scene: a click turns a page and must not change the screen as
// well. The reference is checked first, since the screen may be gone by then.
template <void (TeamSelect::*Handler)()>
engine::ui::Button* PageButton(SceneObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max, TeamSelect& screen)
{
    engine::ui::Button* button = ButtonTo(parent, name, min, max, nullptr);
    button->OnClick().AddListener([self = engine::Ref<TeamSelect>(&screen)] {
        if (TeamSelect* live = self.Get())
            (live->*Handler)();
    });
    return button;
}

// The image has an alpha of 0, so the area has a graphic but stays invisible over the cards.
SceneObject* DropTarget(SceneObject& parent, const char* name, engine::Vector2 min, engine::Vector2 max)
{
    SceneObject* target = Place(parent, name, min, max);
    target->AddComponent<engine::ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    target->AddComponent<DropHandler>();
    return target;
}

void BuildTeamSelect(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(TeamSelect::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    // Done before the screen component is added, so the card tools exist by the time the editor's
    // own code can run.
    EnsureCardTools(*root);
    auto* screen = root->AddComponent<TeamSelect>();
    screen->m_graphicRaycaster = root->AddComponent<GraphicRaycasterCanvas>();
    screen->m_errorKey = AccountSession::ErrorKey();
    screen->m_CardMed = engine::Resources::Load<engine::Template>(std::string(TeamScenes::CARD_TEMPLATE));
    screen->m_CardSml = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_SML));

    SceneObject* team = Place(*root, "Team", {0.05f, 0.66f}, {0.95f, 0.86f});
    for (std::size_t i = 0; i < TeamSelect::TEAM_SIZE; ++i) {
        const float left = 0.2f * static_cast<float>(i);
        SceneObject* slot = Place(*team, "Slot" + std::to_string(i + 1), {left, 0.0f}, {left + 0.2f, 1.0f});
        // The slot itself is the parent for a card, and the pulse is a separate child with its own
        // clips, so each slot can pulse without touching its neighbours.
        screen->m_teamCardNodesParent[i] = slot;
        SceneObject* pulse = ScreenParts::Part(*slot, "Pulse", false);
        pulse->AddComponent<engine::ui::Image>();
        screen->m_teamCardPulseNode[i] = pulse;
        screen->m_teamCardPulseAnimations[i] = Clips(*pulse, TeamScenes::SELECT_PULSE_CLIPS);
    }
    SceneObject* info = Place(*root, "Info", {0.05f, 0.58f}, {0.95f, 0.65f});
    screen->m_chemistryTxtLocalise = ScreenParts::Localised(*info, "Chemistry", TeamScreenParts::CHEMISTRY_KEY);
    screen->m_teamValueLocalise = ScreenParts::Localised(*info, "TeamValue", TeamSelect::TEAM_VALUE_KEY);
    SceneObject* markers = ScreenParts::Part(*info, "SubPositions");
    // Each position has an on and an off version of both circle and text. ShowSubPositions swaps
    // between them, so all four nodes must be stored under the same index.
    for (std::size_t i = 0; i < std::size(SUB_POSITIONS); ++i) {
        SceneObject* marker = ScreenParts::Part(*markers, SUB_POSITIONS[i]);
        screen->m_circleOn[i] = ScreenParts::Part(*marker, "CircleOn", false);
        screen->m_circleOff[i] = ScreenParts::Part(*marker, "CircleOff");
        screen->m_textPositionOn[i] = ScreenParts::Part(*marker, "TextOn", false);
        screen->m_textPositionOff[i] = ScreenParts::Part(*marker, "TextOff");
    }
    SceneObject* limit = ScreenParts::Part(*info, "CardLimit");
    screen->m_cardLimitText = limit->AddComponent<engine::ui::Text>();
    Clips(*limit, TeamScenes::SELECT_CARD_LIMIT_CLIPS);
    SceneObject* icon = ScreenParts::Part(*info, "CardLimitIcon");
    icon->AddComponent<engine::ui::Image>();
    screen->m_cardLimitIcon = icon;

    SceneObject* cards = Place(*root, "Cards", {0.05f, 0.14f}, {0.95f, 0.56f});
    // Lazy mode is set before the node is handed to the screen, and so before any card is put into
    // the grid.
    cards->AddComponent<GridLayoutPages>()->UseLazyMode(true);
    screen->m_CardsNode = cards;
    SceneObject* holder = ScreenParts::Part(*root, "CardHolder");
    screen->m_cardHolder = holder->AddComponent<UICardHolder>();

    // Drawn last, so a drag over either area lands on its target.
    screen->m_topTarget = DropTarget(*root, ItemDragHandler::TOP_DRAG_TARGET, {0.0f, 0.58f}, {1.0f, 0.9f});
    // The lower area covers 0.1 to 0.57 and holds the card grid at 0.14 to 0.56; the upper one
    // starts at 0.58 and holds the line-up. They do not overlap, so a drop point belongs to one of
    // them at most.
    screen->m_bottomTarget = DropTarget(*root, ItemDragHandler::BOTTOM_DRAG_TARGET, {0.0f, 0.1f}, {1.0f, 0.57f});

    // This strip spans 0.08 to 0.13 and so reaches into the lower drop area, which begins at 0.1.
    // It is created after that target, which keeps the buttons in front of it.
    SceneObject* pages = Place(*root, "Pages", {0.1f, 0.08f}, {0.9f, 0.13f});
    screen->m_firstPageBtn = PageButton<&TeamSelect::FirstPage>(*pages, "FirstPage", {0.0f, 0.0f}, {0.15f, 1.0f}, *screen);
    screen->m_previousPageBtn = PageButton<&TeamSelect::PrevPageOnClick>(*pages, "PreviousPage", {0.17f, 0.0f}, {0.32f, 1.0f}, *screen);
    screen->m_pageNum = Label(*pages, "PageNumber");
    screen->m_nextPageBtn = PageButton<&TeamSelect::NextPageOnClick>(*pages, "NextPage", {0.68f, 0.0f}, {0.83f, 1.0f}, *screen);
    screen->m_lastPageBtn = PageButton<&TeamSelect::LastPage>(*pages, "LastPage", {0.85f, 0.0f}, {1.0f, 1.0f}, *screen);
    CardScreenTutorials::AddTo(TeamSelect::SCENE_NAME, *root);
}

}  // namespace

void TeamScenes::Register()
{
    // Both scene builders look this template up by name when their scene is loaded, so it must be
    // registered before either scene opens.
    engine::Resources::AddTemplate(std::string(CARD_TEMPLATE), BuildCard);
    engine::SceneManager::RegisterScene(TeamSelect::SCENE_NAME, BuildTeamSelect);
    engine::SceneManager::RegisterScene(TeamMenu::SCENE_NAME, BuildTeamMenu);
}

bool TeamScenes::CheckContent()
{
    const std::string label = "team screens";
    bool ok = UIAnimClipLoader::HasClips(std::string(MENU_CLIPS), {TeamMenu::FEED_LOOP, TeamMenu::FUSE_LOOP, TeamMenu::TRADE_LOOP}, label);
    // The call stands before "&& ok" on purpose: the other way round, the first failure would skip
    // the remaining checks and hide further missing clips.
    ok = UIAnimClipLoader::HasClips(std::string(SHARE_CLIPS), {TeamMenu::SHARE_FLASH, TeamMenu::SHARE_ON, TeamMenu::SHARE_OFF}, label) && ok;
    ok = UIAnimClipLoader::HasClips(std::string(CARD_LIMIT_CLIPS),
                                    {TeamScreenParts::CARD_LIMIT_BLINK, TeamScreenParts::CARD_LIMIT_BLINK_RESET}, label) && ok;
    ok = UIAnimClipLoader::HasClips(std::string(SELECT_CARD_CLIPS), {TeamSelect::REMOVE_CLIP}, label) && ok;
    ok = UIAnimClipLoader::HasClips(std::string(SELECT_PULSE_CLIPS), {TeamSelect::PULSE_CLIP}, label) && ok;
    // The editor's limit counter needs only the blink, unlike the hub's, which also has a reset
    // clip.
    return UIAnimClipLoader::HasClips(std::string(SELECT_CARD_LIMIT_CLIPS), {TeamScreenParts::CARD_LIMIT_BLINK}, label) && ok;
}
