/*
 * Builds the customisation screen in code and registers it as a scene, together with the templates
 * for its two kinds of button. Register has to run before a screen is built, because Build loads
 * both templates by name. Opening the scene runs BuildCustomiseMenu, which finds the strip and
 * colour tables and passes them to Build. Build creates the nodes, stores references to them in
 * the CustomiseMenu component and connects taps to its methods. CheckContent stands apart and
 * tests that the clips and the athlete animation used here exist.
 */
#include "cards/customise/CustomiseMenuScene.h"

#include <memory>
#include <string>

#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/ui/ScreenLayout.h"
#include "app/cards/GridLayoutPages.h"
#include "app/content/DWKDataController.h"
#include "app/hud/HUDLayout.h"
#include "cards/CardScreenTutorials.h"
#include "app/ui/LocaliseText.h"
#include "cards/customise/CustomiseMenu.h"
#include "cards/customise/InputFieldHint.h"
#include "cards/customise/UITeamButtons.h"
#include "app/skin/FlexibleUIData.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/Strips.h"
#include "gamedata/teams/TeamManager.h"
#include "app/ui/ScreenParts.h"
#include "powerplay/athletes/AnimationInfo.h"
#include "powerplay/athletes/AthleteTemplates.h"

using engine::SceneObject;

namespace {

// Shared by both button templates, so strips and colour sets start out at the same size.
constexpr engine::Vector2 BUTTON_SIZE{80.0f, 80.0f};
// The clips the new-user flow's team-naming step plays on this screen.
constexpr std::string_view NUF_WINDOW_OUTRO = "customise_menu_out";
constexpr std::string_view NUF_PLAY_SHEEN = "anglebtn_sheen";

// Adds a child stretched between two anchors given as fractions of the parent. From {0.1, 0.82} to
// {0.9, 0.88} it covers 80 percent of the parent's width and 6 percent of its height.
SceneObject* Place(SceneObject& parent, const std::string& name, engine::Vector2 min, engine::Vector2 max, bool active = true)
{
    SceneObject* node = ScreenParts::Part(parent, name, active);
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(node->GetTransform());
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    // With no extra size the rectangle is just as large as the span between its anchors, so it
    // scales with the parent.
    rect->SetSizeDelta({0.0f, 0.0f});
    return node;
}

// An image that starts hidden, for states that are switched on later.
SceneObject* Mark(SceneObject& parent, const std::string& name)
{
    SceneObject* node = ScreenParts::Part(parent, name, false);
    node->AddComponent<engine::ui::Image>();
    return node;
}

// Turns the node into a button that calls the method with a fixed argument. The listener holds a
// reference instead of the bare pointer, so a tap after the screen is gone does nothing. The node
// also gets its Image here, so callers must not add another.
template <class Screen>
engine::ui::Button* Tap(SceneObject& node, Screen* screen, void (Screen::*handler)(int), int argument)
{
    node.AddComponent<engine::ui::Image>();
    auto* button = node.AddComponent<engine::ui::Button>();
    button->OnClick().AddListener([self = engine::Ref<Screen>(screen), handler, argument] {
        if (Screen* live = self.Get())
            (live->*handler)(argument);
    });
    return button;
}

// The same for a method without parameters; leaving out the argument selects this overload.
template <class Screen>
engine::ui::Button* Tap(SceneObject& node, Screen* screen, void (Screen::*handler)())
{
    node.AddComponent<engine::ui::Image>();
    auto* button = node.AddComponent<engine::ui::Button>();
    button->OnClick().AddListener([self = engine::Ref<Screen>(screen), handler] {
        if (Screen* live = self.Get())
            (live->*handler)();
    });
    return button;
}

void BuildColorButton(SceneObject& root)
{
    root.AddComponent<engine::ui::RectTransform>()->SetSizeDelta(BUTTON_SIZE);
    auto* button = root.AddComponent<UITeamColorButton>();
    // The component is its own tap target here: Tap accepts any component type, not just the menu.
    button->m_button = engine::Ref<engine::ui::Button>(Tap(root, button, &UITeamColorButton::OnButtonClick));
    button->m_primaryImage = engine::Ref<engine::ui::Image>(ScreenParts::Part(root, "Primary")->AddComponent<engine::ui::Image>());
    button->m_secondaryImage = engine::Ref<engine::ui::Image>(ScreenParts::Part(root, "Secondary")->AddComponent<engine::ui::Image>());
    button->m_btnOn = Mark(root, "On");
    button->m_invalidCombo = Mark(root, "InvalidCombo");
    // Comes last, when the parts above are in place.
    ScreenLayout::DressTemplate(root, "CustomiseColorButton");
}

void BuildStripButton(SceneObject& root)
{
    root.AddComponent<engine::ui::RectTransform>()->SetSizeDelta(BUTTON_SIZE);
    auto* button = root.AddComponent<UITeamStripButton>();
    button->m_button = engine::Ref<engine::ui::Button>(Tap(root, button, &UITeamStripButton::OnButtonClick));
    // Tap has already put an Image on the root, so it is fetched and not added. Before the Tap
    // call there would be none to find.
    button->m_btnOffColor = engine::Ref<engine::ui::Image>(root.GetComponent<engine::ui::Image>());
    button->m_iconStrip = engine::Ref<engine::ui::Image>(ScreenParts::Part(root, "Icon")->AddComponent<engine::ui::Image>());
    // One node is kept in two ways, as an object to show or hide and as the image on it.
    SceneObject* on = Mark(root, "On");
    button->m_btnOn = on;
    button->m_btnOnColor = engine::Ref<engine::ui::Image>(on->GetComponent<engine::ui::Image>());
    button->m_unlockedIcon = Mark(root, "Unlocked");
    button->m_equippedIcon = Mark(root, "Equipped");
    button->m_goldLockedIcon = Mark(root, "GoldLocked");
    button->m_invalidCombo = Mark(root, "InvalidCombo");
    ScreenLayout::DressTemplate(root, "CustomiseStripButton");
}

}  // namespace

// Either table may be null; the menu then makes no buttons for that tab. The returned menu belongs
// to the root object created here, so the caller does not own it.
CustomiseMenu& CustomiseMenuScene::Build(std::shared_ptr<Strips> stripTable, std::shared_ptr<StripColors> colourTable)
{
    SceneObject* root = engine::ui::CreateUIObject(CustomiseMenu::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* animations = root->AddComponent<UIAnimationComp>();
    // Clips that cannot be loaded are logged and the build goes on, so the screen still opens.
    if (const auto text = engine::Resources::Load<engine::TextAsset>(std::string(CustomiseMenuScene::MENU_CLIPS)))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), CustomiseMenuScene::MENU_CLIPS);
    else
        engine::Console::Error("CustomiseMenuScene: the clips '" + std::string(CustomiseMenuScene::MENU_CLIPS) + "' could not be loaded");

    auto* menu = root->AddComponent<CustomiseMenu>();
    menu->m_animComponent = engine::Ref<UIAnimationComp>(animations);
    menu->m_skinData = FlexibleUIData::Shared();
    menu->m_strips = std::move(stripTable);
    menu->m_teamColors = std::move(colourTable);
    // Both names are the ones Register adds the templates under. An empty pointer would leave that
    // tab without buttons.
    menu->m_colorButtonTemplate = engine::Resources::Load<engine::Template>(std::string(CustomiseMenuScene::COLOR_BUTTON));
    menu->m_stripButtonTemplate = engine::Resources::Load<engine::Template>(std::string(CustomiseMenuScene::STRIP_BUTTON));

    ScreenParts::Localised(*Place(*root, "Title", {0.05f, 0.9f}, {0.95f, 0.95f}), "Text", CustomiseMenuScene::TITLE_KEY);
    SceneObject* name = Place(*root, "TeamName", {0.1f, 0.82f}, {0.9f, 0.88f});
    ScreenParts::Localised(*name, "Label", CustomiseMenuScene::TEAM_NAME_KEY);
    SceneObject* field = ScreenParts::Part(*name, "InputField");
    field->AddComponent<engine::ui::Image>();
    auto* input = field->AddComponent<engine::ui::InputField>();
    input->SetTextComponent(ScreenParts::Part(*field, "Text")->AddComponent<engine::ui::Text>());
    input->SetCharacterLimit(20);
    menu->m_txtTeamName = engine::Ref<engine::ui::InputField>(input);
    // The hint sits under the typed text and takes no taps, so a tap on it still focuses the field.
    engine::Ref<LocaliseText> hintLabel = ScreenParts::Localised(*field, "Placeholder", CustomiseMenuScene::TEAM_NAME_HINT_KEY);
    hintLabel->GetSceneObject()->GetComponent<engine::ui::Text>()->SetRaycastTarget(false);
    auto* hint = field->AddComponent<InputFieldHint>();
    hint->m_field = engine::Ref<engine::ui::InputField>(input);
    hint->m_hint = engine::Ref<SceneObject>(hintLabel->GetSceneObject());
    // Built hidden, and the menu gets no reference to it, so it has to be found by its name.
    ScreenParts::Localised(*root, CustomiseMenuScene::NO_NAME_WARNING, CustomiseMenuScene::NO_NAME_KEY)->GetSceneObject()->SetActive(false);
    // The name is stored when the player leaves the field (done key or a tap elsewhere).
    input->OnEndEdit().AddListener([live = engine::Ref<CustomiseMenu>(menu)](const std::string&) {
        if (CustomiseMenu* screen = live.Get())
            screen->SetTeamName();
    });

    SceneObject* cameraNode = ScreenParts::Part(*root, "AthleteCamera");
    // The menu hands this camera to the athlete's model in ShowAthlete.
    menu->m_renderCamera = engine::Ref<engine::Camera>(cameraNode->AddComponent<engine::Camera>());

    SceneObject* tabs = Place(*root, "Tabs", {0.05f, 0.5f}, {0.95f, 0.55f});
    // Each tab takes 49 percent of the bar, which leaves a 2 percent gap between 0.49 and 0.51.
    SceneObject* stripsTab = Place(*tabs, "StripsTab", {0.0f, 0.0f}, {0.49f, 1.0f});
    Tap(*stripsTab, menu, &CustomiseMenu::ChangeTab, static_cast<int>(CustomiseMenu::Tabs::Strips));
    ScreenParts::Localised(*stripsTab, "Text", CustomiseMenuScene::STRIPS_TAB_KEY);
    // Both marks of a tab start hidden; ChangeTab shows the one that fits.
    menu->m_tabStripsOn = Mark(*stripsTab, "On");
    menu->m_tabStripsOff = Mark(*stripsTab, "Off");
    SceneObject* coloursTab = Place(*tabs, "ColorsTab", {0.51f, 0.0f}, {1.0f, 1.0f});
    Tap(*coloursTab, menu, &CustomiseMenu::ChangeTab, static_cast<int>(CustomiseMenu::Tabs::Colors));
    ScreenParts::Localised(*coloursTab, "Text", CustomiseMenuScene::COLOURS_TAB_KEY);
    menu->m_tabColorsOn = Mark(*coloursTab, "On");
    menu->m_tabColorsOff = Mark(*coloursTab, "Off");

    SceneObject* strips = Place(*root, "Strips", {0.05f, 0.2f}, {0.95f, 0.49f});
    // The menu creates the buttons under this node and looks for the grid on the same node, so the
    // two must stay together.
    strips->AddComponent<GridLayoutPages>();
    menu->m_stripsNode = strips;
    // Fills the same rectangle as the strips, so only one of the two may be active. This one
    // starts hidden, matching the menu's initial tab.
    SceneObject* colours = Place(*root, "Colors", {0.05f, 0.2f}, {0.95f, 0.49f}, false);
    colours->AddComponent<GridLayoutPages>();
    menu->m_colorsNode = colours;

    SceneObject* pages = Place(*root, "Pages", {0.1f, 0.14f}, {0.9f, 0.19f});
    // The page handlers act on the current tab's grid, so this one bar serves both tabs.
    Tap(*Place(*pages, "PreviousPage", {0.0f, 0.0f}, {0.2f, 1.0f}), menu, &CustomiseMenu::PrevPageOnClick);
    menu->m_pageNum = engine::Ref<engine::ui::Text>(Place(*pages, "PageNumber", {0.3f, 0.0f}, {0.7f, 1.0f})->AddComponent<engine::ui::Text>());
    Tap(*Place(*pages, "NextPage", {0.8f, 0.0f}, {1.0f, 1.0f}), menu, &CustomiseMenu::NextPageOnClick);

    // Buy, Equip and Equipped share one rectangle and start hidden; UpdateBuyButtonState shows one
    // of them at a time.
    SceneObject* buy = Place(*root, "BuyButton", {0.3f, 0.06f}, {0.7f, 0.12f}, false);
    Tap(*buy, menu, &CustomiseMenu::OnBuyButtonClicked, static_cast<int>(CustomiseMenu::BuyButtonKind::Buy));
    // The price and its outline are built alike, and each text is written to its menu member
    // through a pointer. The localising component that comes with them is switched off by
    // ShowPrice before it writes a number.
    for (auto [label, text] : {std::pair{"Price", &menu->m_buyText}, std::pair{"PriceOutline", &menu->m_buyTextOutline}})
        *text = engine::Ref<engine::ui::Text>(
            ScreenParts::Localised(*buy, label, CustomiseMenuScene::BUY_KEY)->GetSceneObject()->GetComponent<engine::ui::Text>());
    menu->m_buyButton = buy;
    SceneObject* equip = Place(*root, "EquipButton", {0.3f, 0.06f}, {0.7f, 0.12f}, false);
    Tap(*equip, menu, &CustomiseMenu::OnBuyButtonClicked, static_cast<int>(CustomiseMenu::BuyButtonKind::Equip));
    ScreenParts::Localised(*equip, "Text", CustomiseMenuScene::EQUIP_KEY);
    menu->m_equipButton = equip;
    // Gets an image and a text but no Tap, since there is nothing left to do for a strip already
    // equipped.
    SceneObject* equipped = Place(*root, "EquippedButton", {0.3f, 0.06f}, {0.7f, 0.12f}, false);
    equipped->AddComponent<engine::ui::Image>();
    ScreenParts::Localised(*equipped, "Text", CustomiseMenuScene::EQUIPPED_KEY);
    menu->m_equippedButton = equipped;
    // Meant for the new-user flow: it starts hidden, has clips of its own and gets no click
    // listener here, and the menu keeps no reference to it.
    SceneObject* play = Place(*root, CustomiseMenuScene::PLAY_BUTTON, {0.3f, 0.0f}, {0.7f, 0.05f}, false);
    play->AddComponent<engine::ui::Image>();
    play->AddComponent<engine::ui::Button>();
    auto* playAnimations = play->AddComponent<UIAnimationComp>();
    // Nothing is logged here when these clips are missing; CheckContent is where they are tested.
    if (const auto text = engine::Resources::Load<engine::TextAsset>(std::string(CustomiseMenuScene::PLAY_CLIPS)))
        UIAnimClipLoader::LoadInto(*playAnimations, text->Text(), CustomiseMenuScene::PLAY_CLIPS);
    ScreenParts::Localised(*play, "Text", CustomiseMenuScene::PLAY_KEY);
    // Has to stay after the last node is built, because the adder receives the root and may look
    // for anything under it, such as the hidden Play button.
    CardScreenTutorials::AddTo(CustomiseMenu::SCENE_NAME, *root);
    return *menu;
}

namespace {

// The scene argument is not used, as Build creates its own root object.
void BuildCustomiseMenu(engine::Scene)
{
    std::shared_ptr<Strips> strips;
    std::shared_ptr<StripColors> colours;
    if (const DWKDataController* data = FindSingleton<DWKDataController>()) {
        strips = data->GetStrips();
        colours = data->GetStripColors();
    }
    // Only the colours have a second source. Without a data controller they come from TeamManager,
    // while the strip table stays null and the strips tab has no buttons.
    if (!colours)
        if (const TeamManager* teams = FindSingleton<TeamManager>())
            colours = teams->m_stripColours;
    CustomiseMenuScene::Build(std::move(strips), std::move(colours));
}

}  // namespace

// Only hands over the builder functions; Build itself runs when the scene is opened.
void CustomiseMenuScene::Register()
{
    engine::Resources::AddTemplate(std::string(COLOR_BUTTON), BuildColorButton);
    engine::Resources::AddTemplate(std::string(STRIP_BUTTON), BuildStripButton);
    engine::SceneManager::RegisterScene(CustomiseMenu::SCENE_NAME, BuildCustomiseMenu);
}

// Goes through all its checks even after one has failed, so a single call reports every gap it can
// find.
bool CustomiseMenuScene::CheckContent()
{
    bool ok = UIAnimClipLoader::HasClips(std::string(MENU_CLIPS), {CustomiseMenu::INTRO_ANIM, NUF_WINDOW_OUTRO}, "customise menu");
    // The call stands to the left of "&& ok" on purpose: with ok first, a failed menu check would
    // short-circuit and the Play clips would not be tested.
    ok = UIAnimClipLoader::HasClips(std::string(PLAY_CLIPS), {NUF_PLAY_SHEEN}, "customise menu's Play") && ok;
    const std::shared_ptr<AnimationInfo> lengths = AthleteTemplates::LoadLengths();
    // A length of 0 or less is taken to mean that the state does not exist. If the length table
    // itself is missing, the same message is logged.
    if (!lengths || lengths->GetAnimationlength(CustomiseMenu::ATHLETE_IDLE) <= 0.0f) {
        engine::Console::Error(std::string("customise menu: the athletes have no state \"") + CustomiseMenu::ATHLETE_IDLE + "\"");
        ok = false;
    }
    return ok;
}
