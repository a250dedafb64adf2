/*
 * Builds the confirm-match scene in code. The root gets its canvas, HUD and screen component, the
 * layout's nodes are made under it, and then parts are looked up by path and stored in the
 * screen's fields before the buttons get their handlers. Lookups go through Part, which makes
 * whatever it can't find, so the layout has to be built before the first lookup; otherwise bare
 * nodes would stand where the designed ones belong. Register hands the builder to the scene
 * manager.
 */
#include <array>
#include <string>

#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/UIShowHUD.h"
#include "app/navigation/SceneScripts.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "app/ui/TextWidthAdapter.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/energy/EnergyUpsellPopup.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/ConfirmMatchMenuLayout.h"
#include "match/UIConfirmMatch.h"
#include "app/ui/ScreenParts.h"
#include "match/MapSceneParts.h"

namespace {

using engine::SceneObject;

// The part at `path` under the root; one the layout lacks is made bare (the content check names
// it), so the screen always has every part it fills.
SceneObject* Part(SceneObject& root, const std::string& path)
{
    // Walks down one name at a time. For "Player/Rings" the first pass takes characters 0 to 5,
    // "Player", the second starts at 7 and takes "Rings", and then begin is 13, past the length of
    // 12, which ends the loop.
    engine::Transform* at = root.GetTransform();
    std::size_t begin = 0;
    while (begin <= path.size()) {
        // With no slash left, find gives npos, and the minimum turns that into the path's length
        // so the last name is taken whole.
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        engine::Transform* next = at->Find(name);
        // A missing name is created under the last node reached, so a gap in the middle of a path
        // is filled and the walk goes on below it.
        at = next ? next : engine::ui::CreateUIObject(name, at)->GetTransform();
        begin = end + 1;
    }
    return at->GetSceneObject();
}

engine::Ref<engine::ui::Text> Label(SceneObject& root, const std::string& path)
{
    SceneObject* node = Part(root, path);
    auto* text = node->GetComponent<engine::ui::Text>();
    // A Text the layout already made is reused, which keeps its size, colour and alignment.
    return engine::Ref<engine::ui::Text>(text ? text : node->AddComponent<engine::ui::Text>());
}

// A label the skills fill by string key.
engine::Ref<engine::ui::Text> KeyedLabel(SceneObject& root, const std::string& path)
{
    engine::Ref<engine::ui::Text> label = Label(root, path);
    // Added only when absent, so calling this twice for one path leaves a single component.
    if (!label->GetSceneObject()->GetComponent<LocaliseText>())
        label->GetSceneObject()->AddComponent<LocaliseText>();
    return label;
}

template <class Handler>
void OnClick(SceneObject& root, const std::string& path, UIConfirmMatch* screen, Handler handler)
{
    SceneObject* node = Part(root, path);
    auto* button = node->GetComponent<engine::ui::Button>();
    if (!button)
        button = node->AddComponent<engine::ui::Button>();
    // The listener holds a Ref and resolves it at each press, so a press that comes after the
    // screen is destroyed does nothing instead of using a dead pointer.
    button->OnClick().AddListener([live = engine::Ref<UIConfirmMatch>(screen), handler] {
        if (UIConfirmMatch* target = live.Get())
            handler(*target);
    });
}

// The card widget in a slot: the medium card layout when it is registered, else a bare widget.
engine::Ref<UICard> CardIn(SceneObject& slot)
{
    constexpr engine::Vector2 CARD_SIZE{90.0f, 120.0f};
    if (const auto layout = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_MED)))
        if (SceneObject* card = engine::Object::Instantiate(layout, slot.GetTransform()))
            if (auto* widget = card->GetComponentInChildren<UICard>(true)) {
                if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(card->GetTransform())) {
                    // With both anchors on the slot's centre, the size delta is the card's whole
                    // size, 90 by 120, whatever the size of the slot.
                    rect->SetAnchorMin({0.5f, 0.5f});
                    rect->SetAnchorMax({0.5f, 0.5f});
                    rect->SetSizeDelta(CARD_SIZE);
                    rect->SetAnchoredPosition({0.0f, 0.0f});
                }
                return engine::Ref<UICard>(widget);
            }
    // Reached when the template is not registered, can't be instantiated or holds no UICard, so
    // the caller gets a widget in each case.
    return engine::Ref<UICard>(slot.AddComponent<UICard>());
}

// The captain's skill is the panel's only skill: the card's third slot, after the two regular ones.
void WireSkillPanel(SceneObject& root, const std::string& team, SceneObject*& bg, SceneObject*& node,
                    UIConfirmMatch::Label& text, UIConfirmMatch::Label& description, CardSkillNode& skills)
{
    constexpr std::size_t CAPTAIN_SLOT = 2;
    bg = Part(root, team + "/SkillBG");
    node = Part(root, team + "/SkillNode");
    text = KeyedLabel(root, team + "/SkillNode/SkillText");
    description = KeyedLabel(root, team + "/SkillNode/SkillDescription");
    // Three entries each, so that index 2 exists; entries 0 and 1 stay empty because the panel has
    // no labels for the regular skills.
    skills.m_skillGeneralTittleTexts.assign(CAPTAIN_SLOT + 1, {});
    skills.m_skillGeneralTexts.assign(CAPTAIN_SLOT + 1, {});
    skills.m_skillGeneralTittleTexts[CAPTAIN_SLOT].push_back(text);
    skills.m_skillGeneralTexts[CAPTAIN_SLOT].push_back(description);
    // Both parts start hidden, whatever the layout says about them.
    for (SceneObject* panel : {bg, node})
        panel->SetActive(false);
}

void BuildConfirmMatchMenu(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(UIConfirmMatch::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    // The HUD is set before the screen starts, so the screen's energy preview stays on it.
    auto* hud = root->AddComponent<UIShowHUD>();
    hud->ShowTopHUD = true;
    hud->m_showEnergyBar = true;
    auto* screen = root->AddComponent<UIConfirmMatch>();
    screen->m_animComponent = engine::Ref<UIAnimationComp>(ScreenParts::AddAnimated(*root, ConfirmMatchMenuLayout::CLIP_FILE));
    // A layout that fails to load doesn't stop the build: Load has logged why, and the lookups
    // below then make each part bare.
    if (const auto layout = ConfirmMatchMenuLayout::Load())
        for (const std::string& path : layout->Build(*root))
            engine::Console::Error("Confirm match: the layout's \"" + path + "\" has no parent before it");

    screen->m_opponentTeamName = Label(*root, "Opponent/TeamName");
    // The adapter measures its width per character from the text it wakes with: the layout's box
    // holds this many characters at the name's size.
    constexpr std::size_t NAME_BOX_CHARACTERS = 16;
    // Has to come before the adapter is added, since the adapter measures when it wakes. Spaces
    // give it the length without showing anything.
    screen->m_opponentTeamName->SetText(std::string(NAME_BOX_CHARACTERS, ' '));
    if (!screen->m_opponentTeamName->GetSceneObject()->GetComponent<TextWidthAdapter>())
        screen->m_opponentTeamName->GetSceneObject()->AddComponent<TextWidthAdapter>();
    screen->m_playersTeamName = Label(*root, "Player/TeamName");
    screen->m_opponentTeamRank = Label(*root, "Opponent/TeamRank");
    screen->m_playersTeamRank = Label(*root, "Player/TeamRank");
    screen->m_energyCostText = Label(*root, "EnergyCost");
    screen->m_btnConfirmGold = Part(*root, "ConfirmGold");
    screen->m_btnConfirmGray = Part(*root, "ConfirmGray");
    screen->m_GrayEnergyCostText = Label(*root, "ConfirmGray/GrayEnergyCost");
    screen->m_btnGetEnergyGold = Part(*root, "GetEnergyGold");
    screen->m_btnGetEnergyGray = Part(*root, "GetEnergyGray");
    // The same constant is used for the click handler below, so the stored object and the one that
    // reacts are the same node.
    screen->m_autoRecordButton = Part(*root, UIConfirmMatch::AUTO_RECORD_BUTTON);
    screen->m_googleBadge = engine::Ref<SceneObject>(Part(*root, "GoogleBadge"));
    screen->m_iosBadge = engine::Ref<SceneObject>(Part(*root, "IosBadge"));
    screen->m_selectedMatchID = MapSceneParts::SharedInt(MapSceneParts::SELECTED_MATCH);
    screen->m_selectedMatchIDMultiplayer = MapSceneParts::SharedInt(MapSceneParts::SELECTED_MATCH_MULTIPLAYER);

    static constexpr std::array<const char*, 5> RINGS = {"NormalRing", "BronzeRing", "SilverRing", "GoldRing", "PlatinumRing"};
    // These arrays hold the addresses of the screen's fields and run parallel to RINGS, so a new
    // ring needs the same index in all three. Index 3, for example, stores "Player/Rings/GoldRing"
    // in m_playerGoldRing.
    const std::array<SceneObject**, 5> playerRings = {&screen->m_playerNormalRing, &screen->m_playerBronzeRing,
                                                     &screen->m_playerSilverRing, &screen->m_playerGoldRing,
                                                     &screen->m_playerPlatinumRing};
    const std::array<SceneObject**, 5> opponentRings = {&screen->m_opponentNormalRing, &screen->m_opponentBronzeRing,
                                                       &screen->m_opponentSilverRing, &screen->m_opponentGoldRing,
                                                       &screen->m_opponentPlatinumRing};
    screen->m_playerRingsNode = Part(*root, "Player/Rings");
    screen->m_opponentRingsNode = Part(*root, "Opponent/Rings");
    for (std::size_t i = 0; i < RINGS.size(); ++i) {
        *playerRings[i] = Part(*root, std::string("Player/Rings/") + RINGS[i]);
        *opponentRings[i] = Part(*root, std::string("Opponent/Rings/") + RINGS[i]);
    }
    // The player's array sets the count for both teams, so the opponent's must be at least as
    // long. Index 0 maps to "Player/Cards/Card0" and "Opponent/Cards/Card0".
    for (std::size_t i = 0; i < screen->m_playerAthlete.size(); ++i) {
        const std::string slot = "/Cards/Card" + std::to_string(i);
        screen->m_playerAthlete[i] = CardIn(*Part(*root, "Player" + slot));
        screen->m_opponentAthlete[i] = CardIn(*Part(*root, "Opponent" + slot));
    }
    // The opponent's panel goes into the fields without a suffix, the player's into those ending
    // in Player.
    WireSkillPanel(*root, "Opponent", screen->m_skillBG, screen->m_skillNode, screen->m_skillText,
                   screen->m_skillDescriptionText, screen->m_cardSkillNode);
    WireSkillPanel(*root, "Player", screen->m_skillBGPlayer, screen->m_skillNodePlayer, screen->m_skillTextPlayer,
                   screen->m_skillDescriptionTextPlayer, screen->m_cardSkillNodePlayer);

    // Shared by the gold and the gray confirm button, so a press on the gray one reaches
    // GAEnterGameUI too.
    const auto play = [](UIConfirmMatch& target) { target.GAEnterGameUI(UIConfirmMatch::MATCH_SCENE); };
    // Comes before the script is attached, because OnClick adds a Button where the layout gave
    // none and the lookup below needs one.
    OnClick(*root, "ConfirmGold", screen, play);
    // The new-user flow's script of the screen points at the play button.
    if (auto* playButton = Part(*root, "ConfirmGold")->GetComponent<engine::ui::Button>())
        SceneScripts::Attach(UIConfirmMatch::SCENE_NAME, *root, *playButton);
    OnClick(*root, "ConfirmGray", screen, play);
    // The transition manager is looked up at the press, not while the scene is being built, so it
    // need not exist yet at this point.
    const auto getEnergy = [](UIConfirmMatch&) {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(EnergyUpsellPopup::SCENE_NAME);
    };
    OnClick(*root, "GetEnergyGold", screen, getEnergy);
    OnClick(*root, "GetEnergyGray", screen, getEnergy);
    // The screen handles the press first, while it is known to be alive, and only then is the
    // transition manager told to go back.
    OnClick(*root, "BackButton", screen, [](UIConfirmMatch& target) {
        target.OnBackButtonClick();
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->BackPressed();
    });
    OnClick(*root, "ShareButton", screen, [](UIConfirmMatch& target) { target.GAShareScreenshotOnClick(); });
    OnClick(*root, UIConfirmMatch::AUTO_RECORD_BUTTON, screen, [](UIConfirmMatch& target) { target.GAToggleAutoRecord(); });
}

}  // namespace

// SCENE_NAME is also the root object's name and the key its scene script is attached under, so the
// three stay in step.
void UIConfirmMatch::Register() { engine::SceneManager::RegisterScene(SCENE_NAME, BuildConfirmMatchMenu); }
