/*
 * Builds the play menu hub in code and stores a reference to each widget in the fields of
 * PlayMenuLuaFunctions, which then decides what to show. Small helpers create the child objects,
 * and the builder keeps the root inactive until the fields are filled and the scene's script is
 * attached. Register gives the builder to the scene manager under the hub's scene name.
 * AddMainMenuPlayButton makes the way in, a title screen button whose window targets that same
 * name.
 */
#include <string>

#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/SceneScripts.h"
#include "app/navigation/UIChangeSceneAnimated.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/challenges/ChallengePopUp.h"
#include "menus/playmenu/PlayMenuLuaFunctions.h"

namespace {

using engine::SceneObject;

// The other helpers build on this one. The raw pointer serves while the layout is being built;
// what the menu keeps is wrapped in a Ref.
SceneObject* Part(SceneObject& parent, const std::string& name) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

// For nodes the menu switches on and off. Those passed false stay hidden until the menu shows
// them, so a badge or state does not appear before it has been decided.
engine::Ref<SceneObject> Node(SceneObject& parent, const std::string& name, bool active = true)
{
    SceneObject* node = Part(parent, name);
    node->SetActive(active);
    return engine::Ref<SceneObject>(node);
}

// For text the menu writes itself, such as countdowns and counts; wording looked up by key uses
// Localised instead.
engine::Ref<engine::ui::Text> Label(SceneObject& parent, const std::string& name)
{
    return engine::Ref<engine::ui::Text>(Part(parent, name)->AddComponent<engine::ui::Text>());
}

// Puts a Text and a LocaliseText on the same node and returns the latter, so the menu sets a key
// and not finished wording.
engine::Ref<LocaliseText> Localised(SceneObject& parent, const std::string& name)
{
    SceneObject* node = Part(parent, name);
    node->AddComponent<engine::ui::Text>();
    return engine::Ref<LocaliseText>(node->AddComponent<LocaliseText>());
}

// The node's clips come from its built-in clip file "UIAnim/PlayMenu/<node>".
void Animated(SceneObject& node)
{
    node.AddComponent<engine::ui::CanvasGroup>();
    auto* animations = node.AddComponent<UIAnimationComp>();
    // The name is part of the path: a node called GoogleSignIn loads UIAnim/PlayMenu/GoogleSignIn.
    // Renaming an animated node therefore means renaming its clip file.
    const std::string asset = "UIAnim/PlayMenu/" + node.Name();
    // Without a clip file the node still gets its animation component, only with nothing loaded
    // into it.
    if (const auto text = engine::Resources::Load<engine::TextAsset>(asset))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), asset);
}

// Makes the node a button that calls one of the menu's methods. The button is returned so that a
// caller can add a second listener or keep a reference to it.
engine::ui::Button* Clickable(SceneObject& node, PlayMenuLuaFunctions* menu, void (PlayMenuLuaFunctions::*handler)())
{
    auto* button = node.AddComponent<engine::ui::Button>();
    // The listener holds a Ref and looks the menu up on each click, so a click that comes after
    // the menu is destroyed does nothing instead of calling through a dead pointer.
    button->OnClick().AddListener([live = engine::Ref<PlayMenuLuaFunctions>(menu), handler] {
        if (PlayMenuLuaFunctions* target = live.Get())
            (target->*handler)();
    });
    return button;
}

// A placeholder layout until the hub's art is authored: every widget it fills, by name.
void BuildPlayMenu(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(PlayMenuLuaFunctions::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 0);
    // Stays inactive while the fields are filled, so that the menu does not start on a half-built
    // layout. The matching activation is the last step of this function.
    root->SetActive(false);
    auto* menu = root->AddComponent<PlayMenuLuaFunctions>();
    menu->m_uiAnimCleaner = engine::Ref<UIAnimCleaner>(root->AddComponent<UIAnimCleaner>());
    SceneObject* buttons = Part(*root, "Buttons");
    menu->m_buttonsParent = engine::Ref<SceneObject>(buttons);

    SceneObject* campaign = Part(*buttons, "Campaign");
    // One click has two listeners here: the menu's own handler, added first by Clickable, and then
    // the change to the campaign screen. The second checks the menu again for itself, as it holds
    // its own Ref.
    Clickable(*campaign, menu, &PlayMenuLuaFunctions::CampaignButtonClicked)->OnClick().AddListener(
        [live = engine::Ref<PlayMenuLuaFunctions>(menu)] {
            if (PlayMenuLuaFunctions* target = live.Get())
                target->ChangeToCampaignScreen();
        });
    menu->m_campaignButton = engine::Ref<SceneObject>(campaign);

    SceneObject* dailyCup = Part(*buttons, "DailyCup");
    Clickable(*dailyCup, menu, &PlayMenuLuaFunctions::GAOnDailyCupClick);
    // The field holds the scene object and not the Button, so code that needs the Button has to
    // fetch the component from it.
    menu->m_dailyCupButton = engine::Ref<SceneObject>(dailyCup);
    menu->m_dailyCupCanvas = engine::Ref<engine::ui::CanvasGroup>(dailyCup->AddComponent<engine::ui::CanvasGroup>());
    menu->m_dailyCupCompleted = Node(*dailyCup, "Completed", false);
    menu->m_dailyCupNew = Node(*dailyCup, "New", false);
    menu->m_dailyCupLockedBadge = Node(*dailyCup, "LockedBadge", false);
    // Lock and timer are made with Part and so start active, unlike the three badges above. The
    // menu's first refresh has to hide whichever does not apply.
    SceneObject* cupLock = Part(*dailyCup, "Lock");
    menu->m_dailyCupLock = engine::Ref<SceneObject>(cupLock);
    menu->m_dailyCupLockText = Localised(*cupLock, "Text");
    SceneObject* cupTimer = Part(*dailyCup, "Timer");
    menu->m_dailyCupTimerNode = engine::Ref<SceneObject>(cupTimer);
    menu->m_dailyCupTimerText = Label(*cupTimer, "Text");

    // The states of the multiplayer entry are sibling nodes under this one. The sign-in and
    // tournament nodes start hidden and the no-tournament node starts active; the menu picks which
    // of them to show.
    SceneObject* multiplayer = Part(*buttons, "Multiplayer");
    menu->m_mpNodeFbSignin = Node(*multiplayer, "FacebookSignIn", false);
    Animated(*menu->m_mpNodeFbSignin.Get());
    Clickable(*menu->m_mpNodeFbSignin.Get(), menu, &PlayMenuLuaFunctions::FacebookButtonOnClick);
    menu->m_mpNodeGplusSignin = Node(*multiplayer, "GoogleSignIn", false);
    Animated(*menu->m_mpNodeGplusSignin.Get());
    Clickable(*menu->m_mpNodeGplusSignin.Get(), menu, &PlayMenuLuaFunctions::GoogleButtonOnClick);
    menu->m_mpNodeTournament = Node(*multiplayer, "Tournament", false);
    // The plain, grand and no-tournament nodes share this handler, so the checks on connection and
    // account apply to whichever of them is clicked.
    Clickable(*menu->m_mpNodeTournament.Get(), menu, &PlayMenuLuaFunctions::MultiplayerButtonClicked);
    menu->m_mpNodeGrandTournament = Node(*multiplayer, "GrandTournament", false);
    SceneObject* grand = menu->m_mpNodeGrandTournament.Get();
    Animated(*grand);
    Clickable(*grand, menu, &PlayMenuLuaFunctions::MultiplayerButtonClicked);
    // The prize and both packs are children of the grand tournament node, so they disappear with
    // it whatever their own state is.
    SceneObject* prize = Part(*grand, "Prize");
    menu->m_cardHolderFather = engine::Ref<SceneObject>(prize);
    menu->m_cardHolder = Node(*prize, "CardHolder");
    menu->m_championPackHolder = Node(*grand, "ChampionPack", false);
    menu->m_goldPackHolder = Node(*grand, "GoldPack", false);
    // The template is fetched while the scene is built, so the card templates must be registered
    // before the hub loads. The menu makes its prize card from it inside CardHolder.
    menu->m_cardInstance = engine::Resources::Load<engine::Template>(CardTemplates::CARD_LRG);
    SceneObject* noTournament = Part(*multiplayer, "NoTournament");
    menu->m_mpNodeNoTournament = engine::Ref<SceneObject>(noTournament);
    menu->m_noTournamentCanvas = engine::Ref<engine::ui::CanvasGroup>(noTournament->AddComponent<engine::ui::CanvasGroup>());
    // The Button itself is kept here, as the menu makes this one unresponsive while the node
    // shows.
    menu->m_noTournamentButton = engine::Ref<engine::ui::Button>(
        Clickable(*noTournament, menu, &PlayMenuLuaFunctions::MultiplayerButtonClicked));
    SceneObject* timer = Part(*multiplayer, "Timer");
    menu->m_multiplayerTimer = engine::Ref<SceneObject>(timer);
    menu->m_multiplayerTimerText = Label(*timer, "Text");
    SceneObject* bigTimer = Part(*multiplayer, "BigTimer");
    menu->m_multiplayerBigTimer = engine::Ref<SceneObject>(bigTimer);
    menu->m_multiplayerBigTimerText = Label(*bigTimer, "Text");
    SceneObject* mpLock = Part(*multiplayer, "Lock");
    menu->m_lockedMultiplayer = engine::Ref<SceneObject>(mpLock);
    menu->m_lockedMultiplayerText = Localised(*mpLock, "Text");
    // The menu takes lists for these widgets; this layout supplies one entry for each.
    menu->m_multiplayerComingSoonObj.push_back(Node(*multiplayer, "ComingSoon", false));
    menu->m_multiplayerTexts.push_back(Localised(*multiplayer, "Title"));
    SceneObject* mark = Part(*multiplayer, "Notification");
    mark->SetActive(false);
    // The mark and its text go into two separate lists, so they have to be pushed together for the
    // same index to mean the same mark.
    menu->m_TournamentNotifications.emplace_back(mark);
    menu->m_tournamentNotificationText.push_back(Label(*mark, "Text"));

    SceneObject* tours = Part(*buttons, "Tours");
    menu->m_toursButton = engine::Ref<engine::ui::Button>(Clickable(*tours, menu, &PlayMenuLuaFunctions::GAClickMapTourButton));
    menu->m_toursCanvas = engine::Ref<engine::ui::CanvasGroup>(tours->AddComponent<engine::ui::CanvasGroup>());
    // Must be pushed before the loop below, which hangs the boxes under m_tourHolder[0]. Hiding
    // this holder hides all the boxes at once.
    menu->m_tourHolder.push_back(Node(*tours, "Boxes", false));
    SceneObject* tourLock = Part(*tours, "Lock");
    menu->m_tourLock = engine::Ref<SceneObject>(tourLock);
    menu->m_tourLockText = Localised(*tourLock, "Text");
    SceneObject* tourTimer = Part(*tours, "Timer");
    menu->m_tourTimerNode = engine::Ref<SceneObject>(tourTimer);
    menu->m_tourTimerText = Label(*tourTimer, "Text");
    SceneObject* tourMark = Part(*tours, "Notification");
    menu->m_tourNotification = engine::Ref<SceneObject>(tourMark);
    menu->m_tourCountText = Label(*tourMark, "Count");
    // Slots 0 to 2 become Box0 to Box2. Each starts with only its empty state showing, and the
    // braces fill the box's fields in their declared order, so the three nodes must not be
    // swapped.
    for (int slot = 0; slot < 3; ++slot) {
        SceneObject* box = Part(*menu->m_tourHolder[0].Get(), "Box" + std::to_string(slot));
        menu->m_tourBoxes[static_cast<std::size_t>(slot)] = {Node(*box, "Empty"), Node(*box, "InProgress", false),
                                                             Node(*box, "Completed", false)};
    }

    SceneObject* events = Part(*buttons, "DailyEvents");
    // The week of daily boosts.
    events->AddComponent<engine::ui::Button>()->OnClick().AddListener([] {
        // The manager is looked up at the click and not while building, so it may appear later
        // than this scene. Without one the click does nothing.
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup("DailyBoostPopup");
    });
    menu->m_dailyBoostCanvas = engine::Ref<engine::ui::CanvasGroup>(events->AddComponent<engine::ui::CanvasGroup>());
    // The image gets no sprite here. The menu takes it from m_boostNodesSprites for the current
    // boost and hides the icon when there is none to show.
    menu->m_dailyBoostIcon = engine::Ref<engine::ui::Image>(Part(*events, "Icon")->AddComponent<engine::ui::Image>());
    menu->m_dailyBoostDescription = Localised(*events, "Description");
    SceneObject* boostTimer = Part(*events, "Timer");
    menu->m_dailyBoostTimerNode = engine::Ref<SceneObject>(boostTimer);
    menu->m_dailyBoostTimerText = Label(*boostTimer, "Text");

    // Hangs directly under the root and not under Buttons, so hiding m_buttonsParent leaves it
    // visible.
    SceneObject* achievements = Part(*root, "Achievements");
    // The achievements button opens the challenges popup, the way to the achievements list.
    achievements->AddComponent<engine::ui::Button>()->OnClick().AddListener([] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(ChallengePopUp::SCENE_NAME);
    });
    menu->m_achievementsButton = engine::Ref<SceneObject>(achievements);
    menu->m_achievementsNewBadge = Node(*achievements, "New", false);
    SceneObject* count = Part(*achievements, "Notification");
    menu->m_achievementsNotification = engine::Ref<SceneObject>(count);
    menu->m_achievementsCount = Label(*count, "num_achievements_notification_text");
    menu->m_connectText = Localised(*root, "ConnectText");
    menu->m_launchStream = Node(*root, "LaunchStream", false);
    // The new-user flow's script of the hub.
    SceneScripts::Attach(PlayMenuLuaFunctions::SCENE_NAME, *root, *menu);
    // Has to stay last: from here on the menu runs and expects its fields and its script to be in
    // place.
    root->SetActive(true);
}

}  // namespace

void PlayMenuScenes::Register()
{
    // Nothing is built yet. The builder runs when the scene is loaded by this name, so this call
    // has to come before the first load.
    engine::SceneManager::RegisterScene(std::string(PlayMenuLuaFunctions::SCENE_NAME), BuildPlayMenu);
}

void PlayMenuScenes::AddMainMenuPlayButton(engine::SceneObject& menu)
{
    // The title screen leaves through its window, whose target the new-user flow may change.
    auto* window = menu.GetComponent<UIChangeSceneAnimated>();
    // A window already on the menu is reused, so the object never gets a second one with a target
    // of its own.
    if (!window)
        window = menu.AddComponent<UIChangeSceneAnimated>();
    window->TargetScene = std::string(PlayMenuLuaFunctions::SCENE_NAME);
    SceneObject* play = Part(menu, "PlayButton");
    // The listener captures the window and not the scene name, so a target changed after this
    // point is the one the click uses.
    play->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<UIChangeSceneAnimated>(window)] {
        if (UIChangeSceneAnimated* exit = live.Get())
            exit->ButtonPressed();
    });
    // Attached after the default target is set, so a target that the script sets at this moment is
    // not overwritten.
    SceneScripts::Attach(MAIN_MENU, menu, *window);
    auto* label = Part(*play, "Text");
    label->AddComponent<engine::ui::Text>();
    label->AddComponent<LocaliseText>()->SetKey("MAIN_MENU_PLAY");
}
