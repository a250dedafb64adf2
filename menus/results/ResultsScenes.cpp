/*
 * Builds the node trees of the results screen and its three popups in code and registers each
 * builder under its scene name. A builder makes an inactive root, adds the screen component, fills
 * that component's references with the nodes it creates and switches the root on last, so the
 * component wakes with its layout in place. Clips are found by scene and file name, and
 * RequiredClips lists what those same files must hold. A new animated node therefore needs an
 * entry there for CheckContent to cover it.
 */
#include "menus/results/ResultsScenes.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/content/DWKDataController.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/UIShowHUD.h"
#include "app/navigation/SceneScripts.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/advertising/RewardedVideoOffer.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "storage/playerstate/UserStateTypes.h"
#include "menus/results/FameLevelUpPopUpManager.h"
#include "menus/results/UICupCompletePopup.h"
#include "menus/results/UIResultsManager.h"

namespace {

using engine::SceneObject;

// Gives Holder0 to Holder5, all built up front.
constexpr int WIN_CARD_HOLDERS = 6;
constexpr int BONUS_MESSAGES = 2;

// FameLevelupPopup and Roundel give UIAnim/FameLevelupPopup/Roundel. Loading and checking both
// build the path here, so they cannot drift apart.
std::string ClipAsset(std::string_view scene, std::string_view node)
{
    return "UIAnim/" + std::string(scene) + "/" + std::string(node);
}

// The raw pointer is meant for use while building. Whatever a screen keeps for later is wrapped in
// a Ref, which can tell when the node has gone.
SceneObject* Part(SceneObject& parent, const std::string& name) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

template <class T>
engine::Ref<T> Labelled(SceneObject& parent, const std::string& name)
{
    return engine::Ref<T>(Part(parent, name)->AddComponent<T>());
}

// Pass false for a node that should stay hidden until its screen turns it on.
engine::Ref<SceneObject> Node(SceneObject& parent, const std::string& name, bool active = true)
{
    SceneObject* node = Part(parent, name);
    node->SetActive(active);
    return engine::Ref<SceneObject>(node);
}

engine::Ref<LocaliseText> Localised(SceneObject& parent, const std::string& name)
{
    SceneObject* node = Part(parent, name);
    // The Text goes on first, so it is already on the node when LocaliseText is added.
    node->AddComponent<engine::ui::Text>();
    return engine::Ref<LocaliseText>(node->AddComponent<LocaliseText>());
}

// The node's clips come from its built-in clip file; a missing file leaves it without any (the
// content check names it).
engine::Ref<UIAnimationComp> Animated(SceneObject& node, std::string_view scene, std::string_view file)
{
    node.AddComponent<engine::ui::CanvasGroup>();
    auto* animations = node.AddComponent<UIAnimationComp>();
    // The file need not have the node's name: the WatchVideo node loads WatchVideoButton.
    // RequiredClips has to use the file name.
    UIAnimClipLoader::LoadBuiltIn(*animations, ClipAsset(scene, file));
    return engine::Ref<UIAnimationComp>(animations);
}

// Screen and Handler are separate parameters because a handler may be inherited. The address of a
// member taken from a base such as PopupShareHandlers has the base's type, and a single parameter
// would then be deduced in two ways and fail to compile.
template <class Screen, class Handler>
void OnClick(SceneObject& node, Screen* screen, void (Handler::*handler)())
{
    // Adds the Button itself, so it is called once for a node. The listener holds a Ref, and a
    // click after the screen has been destroyed does nothing.
    node.AddComponent<engine::ui::Button>()->OnClick().AddListener(
        [live = engine::Ref<Screen>(screen), handler] {
            if (Screen* target = live.Get())
                (target->*handler)();
        });
}

// Called twice for the results screen, for a layout with cards and one without. In both, the gold
// node starts on and the friend points node off.
UIResultsManager::RewardLayout BuildRewardLayout(SceneObject& parent, const std::string& name, bool active)
{
    UIResultsManager::RewardLayout layout;
    SceneObject* root = Part(parent, name);
    root->SetActive(active);
    layout.m_root = engine::Ref<SceneObject>(root);
    SceneObject* gold = Part(*root, "Gold");
    layout.m_goldNode = engine::Ref<SceneObject>(gold);
    layout.m_friendPointsNode = Node(*root, "FriendPoints", false);
    layout.m_pointsLabel = Labelled<engine::ui::Text>(*root, "Points");
    layout.m_silverLabel = Labelled<engine::ui::Text>(*root, "Silver");
    return layout;
}

// Builds the main results screen: the window with scores, cards and bonuses, then the buttons and
// the effects. What depends on the match result is mostly built hidden and left for
// UIResultsManager to show.
void BuildResultMenu(engine::Scene)
{
    constexpr std::string_view SCENE = UIResultsManager::SCENE_NAME;
    SceneObject* root = engine::ui::CreateUIObject(std::string(SCENE));
    HUDLayout::MakeScreenCanvas(*root, 0);
    // Off before the component is added, so it cannot wake while its references are still empty.
    root->SetActive(false);
    auto* screen = root->AddComponent<UIResultsManager>();
    screen->m_hudConfig = engine::Ref<UIShowHUD>(UIShowHUD::AddFor(*root, SCENE));

    SceneObject* window = Part(*root, "Window");
    screen->m_screenAnim = Animated(*window, SCENE, "Window");
    screen->m_cameraAnim = Animated(*Part(*root, "Camera"), SCENE, "Camera");
    screen->m_playerName = Labelled<engine::ui::Text>(*window, "PlayerTeamName");
    screen->m_opponentName = Labelled<engine::ui::Text>(*window, "OpponentTeamName");
    screen->m_playerScore = Labelled<engine::ui::Text>(*window, "PlayerScore");
    screen->m_opponentScore = Labelled<engine::ui::Text>(*window, "OpponentScore");

    SceneObject* cards = Part(*window, "RewardCards");
    for (int i = 0; i < WIN_CARD_HOLDERS; ++i) {
        // The holders are stored in creation order, so m_winCardHolders[2] is Holder2. They start
        // hidden, each with an "empty" child for when it has no card.
        const engine::Ref<SceneObject> holder = Node(*cards, "Holder" + std::to_string(i), false);
        auto* slot = holder.Get()->AddComponent<UICardHolder>();
        slot->SizeOfCardInside(InventoryCardSize::Medium);
        slot->SetEmptyNode(Part(*holder.Get(), "empty"));
        screen->m_winCardHolders.push_back(holder);
    }
    screen->m_noCardsNode = Node(*window, "NoCards");
    screen->m_rewardCardTemplate = engine::Resources::Load<engine::Template>(CardTemplates::CARD_MED);
    // The MVP card is made from the same medium template as the reward cards.
    screen->m_mvpCardTemplate = screen->m_rewardCardTemplate;
    SceneObject* mvp = Part(*window, "Mvp");
    screen->m_mvpHolder = Node(*mvp, "Holder");
    screen->m_mvpText = Labelled<engine::ui::Text>(*mvp, "Text");
    // The layout without cards starts active, in step with the NoCards node above, so the screen
    // opens in the state of a match that gave no cards. Change the two together.
    screen->m_layoutCards = BuildRewardLayout(*window, "RewardsCards", false);
    screen->m_layoutNoCards = BuildRewardLayout(*window, "RewardsNoCards", true);

    SceneObject* bonuses = Part(*window, "Bonuses");
    screen->m_fameSkillBonus = Node(*bonuses, "FameSkill", false);
    screen->m_fameDailyBonus = Node(*bonuses, "FameDaily", false);
    screen->m_mvpSkillBonus = Node(*bonuses, "MvpSkill", false);
    for (int i = 0; i < BONUS_MESSAGES; ++i) {
        // Parent and children both start hidden, so a message shows only when its group and the
        // Skill or Daily node inside it are switched on. The same index in the two lists means the
        // same group.
        SceneObject* friendMessages = Part(*bonuses, "Friend" + std::to_string(i));
        friendMessages->SetActive(false);
        screen->m_friendSkillMessages.push_back(Node(*friendMessages, "Skill", false));
        screen->m_friendDailyMessages.push_back(Node(*friendMessages, "Daily", false));
        SceneObject* currency = Part(*bonuses, "Currency" + std::to_string(i));
        currency->SetActive(false);
        screen->m_currencySkillMessages.push_back(Node(*currency, "Skill", false));
        screen->m_currencyDailyMessages.push_back(Node(*currency, "Daily", false));
    }

    SceneObject* buttons = Part(*root, "Buttons");
    screen->m_buttonsNode = engine::Ref<SceneObject>(buttons);
    SceneObject* next = Part(*buttons, "Continue");
    OnClick(*next, screen, &UIResultsManager::GAResultsContinueOnClick);
    screen->m_txtNext.push_back(Localised(*next, "Text"));
    // Energy, RetryGold and RetryGrey are three looks of one action and all call RetryLevel. Of
    // the three, RetryGold alone starts visible.
    SceneObject* energy = Part(*buttons, "Energy");
    energy->SetActive(false);
    OnClick(*energy, screen, &UIResultsManager::RetryLevel);
    screen->m_energyButton = engine::Ref<SceneObject>(energy);
    SceneObject* watch = Part(*buttons, "WatchVideo");
    watch->SetActive(false);
    screen->m_watchVideoButton = engine::Ref<SceneObject>(watch);
    screen->m_watchVideoAnim = Animated(*watch, SCENE, "WatchVideoButton");
    // The click sits on this inner node, while the outer WatchVideo node carries the pulse and
    // starts hidden. The offer cannot be tapped until the outer node is shown.
    SceneObject* video = Part(*watch, "Video");
    screen->m_videoButton = engine::Ref<SceneObject>(video);
    screen->m_rewardedVideoGroup = engine::Ref<engine::ui::CanvasGroup>(video->AddComponent<engine::ui::CanvasGroup>());
    OnClick(*video, screen, &UIResultsManager::GAWatchVideoAd);
    screen->m_videoRewardText = Labelled<engine::ui::Text>(*video, "Reward");
    screen->m_videoOffer = engine::Ref<Tarnby::Advertising::RewardedVideoOffer>(
        video->AddComponent<Tarnby::Advertising::RewardedVideoOffer>());
    SceneObject* goldRetry = Part(*buttons, "RetryGold");
    OnClick(*goldRetry, screen, &UIResultsManager::RetryLevel);
    screen->m_goldRetryButton = engine::Ref<SceneObject>(goldRetry);
    screen->m_retryCostGold = Labelled<engine::ui::Text>(*goldRetry, "Cost");
    SceneObject* greyRetry = Part(*buttons, "RetryGrey");
    greyRetry->SetActive(false);
    OnClick(*greyRetry, screen, &UIResultsManager::RetryLevel);
    screen->m_greyRetryButton = engine::Ref<SceneObject>(greyRetry);
    screen->m_retryCostGrey = Labelled<engine::ui::Text>(*greyRetry, "Cost");
    OnClick(*Part(*buttons, "Share"), screen, &UIResultsManager::GAShareScreenshotOnClick);

    // The effects are built switched off, so none of them plays just because the screen opens.
    SceneObject* effects = Part(*root, "Effects");
    screen->m_sparkEffect = Node(*effects, "Sparks", false);
    screen->m_confettiEffect = Node(*effects, "Confetti", false);
    screen->m_chunksEffect = Node(*effects, "Chunks", false);
    screen->m_victoryBurst = Node(*effects, "VictoryBurst", false);
    screen->m_googleBadge = Node(*root, "GoogleBadge", false);
    screen->m_iosBadge = Node(*root, "IosBadge", false);
    // The new-user flow's script of the screen.
    SceneScripts::Attach(UIResultsManager::SCENE_NAME, *root, *screen, cards, next);
    // Comes after the script has been attached, so the script is also in place when the screen
    // wakes.
    root->SetActive(true);
}

// Filled with Radial360 makes the fill amount an angle: 0.25 covers a quarter turn. The popup
// animates its rings purely through that amount, so they need this image type.
engine::Ref<engine::ui::Image> Roundel(SceneObject& parent, const std::string& name)
{
    auto* image = Part(parent, name)->AddComponent<engine::ui::Image>();
    image->SetType(engine::ui::Image::Type::Filled);
    image->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    return engine::Ref<engine::ui::Image>(image);
}

// Builds the level-up popup: a roundel with four rings, three rows of old and new values, the
// unlocked mode and the buttons.
void BuildFameLevelupPopup(engine::Scene)
{
    constexpr std::string_view SCENE = FameLevelUpPopUpManager::SCENE_NAME;
    SceneObject* root = engine::ui::CreateUIObject(std::string(SCENE));
    HUDLayout::MakeScreenCanvas(*root, 10);
    // FameLevelUpPopUpManager::Awake writes to the labels and rings as soon as it runs, so these
    // must be set before the root goes on.
    root->SetActive(false);
    auto* popup = root->AddComponent<FameLevelUpPopUpManager>();
    SceneObject* window = Part(*root, "Window");
    popup->m_windowAnim = Animated(*window, SCENE, "Window");
    SceneObject* roundel = Part(*window, "Roundel");
    popup->m_roundelAnim = Animated(*roundel, SCENE, "Roundel");
    popup->m_levelLabel = Labelled<engine::ui::Text>(*roundel, "Level");
    popup->m_currentFame = Roundel(*roundel, "CurrentFame");
    popup->m_silverFame = Roundel(*roundel, "SilverFame");
    popup->m_newSlice = Roundel(*roundel, "NewSlice");
    popup->m_glowSlice = Roundel(*roundel, "GlowSlice");

    // Fills the two references it is given and returns the row's animation. The name serves as
    // both node and clip file, so "FameUp" loads UIAnim/FameLevelupPopup/FameUp.
    const auto stat = [&](const std::string& name, engine::Ref<engine::ui::Text>& before, engine::Ref<engine::ui::Text>& after) {
        SceneObject* row = Part(*window, name);
        before = Labelled<engine::ui::Text>(*row, "Previous");
        after = Labelled<engine::ui::Text>(*row, "New");
        return Animated(*row, SCENE, name);
    };
    popup->m_fameUpAnim = stat("FameUp", popup->m_prevLevel, popup->m_newLevel);
    popup->m_energyUpAnim = stat("EnergyUp", popup->m_prevEnergy, popup->m_newEnergy);
    popup->m_teamValueUpAnim = stat("TeamValueUp", popup->m_prevTeamValue, popup->m_newTeamValue);

    // The popup reveals the mode by switching on the label's parent. The label therefore has to
    // stay a direct child of this hidden node.
    SceneObject* mode = Part(*window, "UnlockedMode");
    mode->SetActive(false);
    popup->m_unlockedMode = Localised(*mode, "Text");
    popup->m_fameSkillBonus = Node(*window, "FameSkillBonus", false);
    SceneObject* close = Part(*window, "CloseButton");
    auto* closeButton = close->AddComponent<engine::ui::Button>();
    // Closes by scene name through the transition manager and captures nothing, so there is no
    // popup pointer that could go stale. With no manager live, the click does nothing.
    closeButton->OnClick().AddListener([] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ClosePopup(FameLevelUpPopUpManager::SCENE_NAME);
    });
    // Kept so that the popup can lock the button until its animation, or the story popup, is done.
    popup->m_closeButton = engine::Ref<engine::ui::Button>(closeButton);
    SceneObject* share = Part(*window, "Share");
    popup->m_shareAnim = Animated(*share, SCENE, "Share");
    OnClick(*share, popup, &FameLevelUpPopUpManager::GAShareScreenshotOnClick);
    popup->m_googleBadge = Node(*root, "GoogleBadge", false);
    popup->m_iosBadge = Node(*root, "IosBadge", false);
    root->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// The cup-complete popups

constexpr int DEFAULT_CAMPAIGN_ZONES = 3;

// The zone artwork is one sprite per map block of the campaign table.
int CampaignZones()
{
    // Takes the highest map block plus one, so blocks 0 to 4 give 5 even if one between them has
    // no match. With no controller, no table or no usable row the count stays 0 and the default of
    // 3 is returned.
    const DWKDataController* data = FindSingleton<DWKDataController>();
    const SinglePlayerMatchesDataResource* table = data ? data->GetSinglePlayerMatchesDataResource() : nullptr;
    int zones = 0;
    // The test for a null table is part of the loop condition, so without one the loop does not
    // start.
    for (int i = 0; table && i < table->NumSinglePlayerMatches(); ++i)
        if (const SinglePlayerMatch* match = table->GetSinglePlayerMatchData(i))
            zones = std::max(zones, match->MapBlock + 1);
    return zones > 0 ? zones : DEFAULT_CAMPAIGN_ZONES;
}

std::shared_ptr<engine::Sprite> Artwork(const std::string& name)
{
    // The sprites differ in name alone: all get the same 256 by 256 rectangle.
    return std::make_shared<engine::Sprite>(name, nullptr, engine::Rect(0, 0, 256, 256));
}

// An inventory card slot: the widget goes into the holder, "empty" shows while it has none.
UICardHolder* CardSlot(SceneObject& node, InventoryCardSize size)
{
    // Leaves the "empty" node to the caller. The campaign popup sets one, while the elite popup
    // puts the slot on a node that is itself called "empty".
    auto* holder = node.AddComponent<UICardHolder>();
    holder->SizeOfCardInside(size);
    return holder;
}

// Builds the campaign cup popup with a place for each kind of prize: an athlete card, an inventory
// card, a draft token and a currency label.
void BuildCupCompletePopup(engine::Scene)
{
    constexpr std::string_view SCENE = UICupCompletePopup::SCENE_NAME;
    SceneObject* root = engine::ui::CreateUIObject(std::string(SCENE));
    HUDLayout::MakeScreenCanvas(*root, 10);
    root->SetActive(false);
    auto* popup = root->AddComponent<UICupCompletePopup>();
    SceneObject* window = Part(*root, "Window");
    popup->m_windowAnim = Animated(*window, SCENE, "Window");
    popup->m_cupNumber = Labelled<engine::ui::Text>(*window, "CupNumber");
    popup->m_currencyLabel = Labelled<engine::ui::Text>(*window, "Currency");

    SceneObject* cards = Part(*window, "CardHolder");
    popup->m_cardHolderNode = engine::Ref<SceneObject>(cards);
    // If the template cannot be loaded, m_athleteCard stays unset and the rest of the popup is
    // still built.
    if (const auto cardMed = engine::Resources::Load<engine::Template>(CardTemplates::CARD_MED))
        if (SceneObject* card = engine::Object::Instantiate(cardMed, cards->GetTransform())) {
            // Gives the copy a fixed node name that does not depend on the template's.
            card->SetName("AthleteCard");
            popup->m_athleteCard = engine::Ref<UICard>(card->GetComponent<UICard>());
        }
    // Sits beside the athlete card under the same CardHolder, so hiding that node hides both.
    SceneObject* inventory = Part(*cards, "InventoryCard");
    CardSlot(*inventory, InventoryCardSize::Medium)->SetEmptyNode(Part(*inventory, "empty"));
    popup->m_inventoryCardHolder = engine::Ref<SceneObject>(inventory);

    auto* zone = Part(*window, "Zone")->AddComponent<engine::ui::Image>();
    popup->m_zoneImage = engine::Ref<engine::ui::Image>(zone);
    // The zones are counted once, in the loop's first clause, since counting walks the whole
    // campaign table. The list index is the map block, so block 0 gets cup_complete_zone_0.
    for (int block = 0, zones = CampaignZones(); block < zones; ++block)
        popup->m_zoneImages.push_back(Artwork("cup_complete_zone_" + std::to_string(block)));

    SceneObject* tokens = Part(*window, "DraftTokens");
    // One hidden node for each draft type, stored at the type's own number. This relies on the
    // types running from 0 without gaps, with NumDrafTypes last.
    for (int type = 0; type < static_cast<int>(DraftType::NumDrafTypes); ++type)
        popup->m_draftTokenNodes.push_back(Node(*tokens, "DraftToken" + std::to_string(type), false));

    OnClick(*Part(*window, "InboxButton"), popup, &UICupCompletePopup::GAGoToInboxFromCupComplete);
    SceneObject* share = Part(*window, "Share");
    popup->m_shareAnim = Animated(*share, SCENE, "Share");
    OnClick(*share, popup, &UICupCompletePopup::GAShareScreenshotOnClick);
    popup->m_googleBadge = Node(*root, "GoogleBadge", false);
    popup->m_iosBadge = Node(*root, "IosBadge", false);
    root->SetActive(true);
}

// Builds the elite cup popup, which can show several prizes at once and so has a ready-made group
// for each possible number of them.
void BuildCupCompletePopupElite(engine::Scene)
{
    constexpr std::string_view SCENE = UICupCompletePopupElite::SCENE_NAME;
    // The order matters: index 0 is bronze and index 2 gold, one below the star level, where gold
    // is 3.
    constexpr std::array<std::string_view, UICupCompletePopupElite::STAR_LEVELS> STARS{"bronze", "silver", "gold"};
    SceneObject* root = engine::ui::CreateUIObject(std::string(SCENE));
    HUDLayout::MakeScreenCanvas(*root, 10);
    root->SetActive(false);
    auto* popup = root->AddComponent<UICupCompletePopupElite>();
    SceneObject* window = Part(*root, "Window");
    popup->m_windowAnim = Animated(*window, SCENE, "Window");
    popup->m_cupNumber = Labelled<engine::ui::Text>(*window, "CupNumber");
    popup->m_clearedLabel = Localised(*window, "Cleared");
    for (std::size_t level = 0; level < STARS.size(); ++level) {
        // Sprites and images are kept apart, because an image is not tied to the metal of its
        // index: when gold is the top star, all the star images take the gold sprite.
        popup->m_starSprites[level] = Artwork("elite_star_" + std::string(STARS[level]));
        popup->m_starImages.push_back(
            engine::Ref<engine::ui::Image>(Part(*window, "Star" + std::to_string(level))->AddComponent<engine::ui::Image>()));
    }
    // Makes one group per prize count, stored one place lower. Prizes2 holds prize_0 and prize_1
    // and goes to m_prizeNodes[1]. The groups start hidden, and the popup can show the one that
    // fits.
    for (std::size_t count = 1; count <= popup->m_prizeNodes.size(); ++count) {
        const engine::Ref<SceneObject> node = Node(*window, "Prizes" + std::to_string(count), false);
        for (std::size_t i = 0; i < count; ++i) {
            // The popup is given a reference to the group alone, not to the stars and slots
            // inside. Their names and nesting, such as prize_0/card_sml_base_0/empty, are the way
            // to reach them, so they should not be renamed lightly.
            SceneObject* prize = Part(*node.Get(), "prize_" + std::to_string(i));
            Part(*prize, "star")->AddComponent<engine::ui::Image>();
            SceneObject* empty = Part(*Part(*prize, "card_sml_base_0"), "empty");
            CardSlot(*empty, InventoryCardSize::Small);
        }
        popup->m_prizeNodes[count - 1] = node;
    }

    OnClick(*Part(*window, "InboxButton"), popup, &UICupCompletePopupElite::GAGoToInboxFromCupComplete);
    SceneObject* share = Part(*window, "Share");
    popup->m_shareAnim = Animated(*share, SCENE, "Share");
    OnClick(*share, popup, &UICupCompletePopupElite::GAShareScreenshotOnClick);
    popup->m_googleBadge = Node(*root, "GoogleBadge", false);
    popup->m_iosBadge = Node(*root, "IosBadge", false);
    // Added after both animations have been made, because the list copies their references. Filled
    // any earlier, it would hold empty ones.
    auto* cleaner = root->AddComponent<UIAnimCleaner>();
    cleaner->m_animComponents = {popup->m_windowAnim, popup->m_shareAnim};
    popup->m_animCleaner = engine::Ref<UIAnimCleaner>(cleaner);
    root->SetActive(true);
}

}  // namespace

// Has to run before one of these scenes is opened by name, since the name is what leads to the
// builder.
void ResultsScenes::Register()
{
    engine::SceneManager::RegisterScene(std::string(UIResultsManager::SCENE_NAME), BuildResultMenu);
    engine::SceneManager::RegisterScene(std::string(FameLevelUpPopUpManager::SCENE_NAME), BuildFameLevelupPopup);
    engine::SceneManager::RegisterScene(std::string(UICupCompletePopup::SCENE_NAME), BuildCupCompletePopup);
    engine::SceneManager::RegisterScene(std::string(UICupCompletePopupElite::SCENE_NAME), BuildCupCompletePopupElite);
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. An entry names a scene, the clip file as passed to Animated, and the clips that
// file must contain.
const std::vector<ResultsScenes::NodeClips>& ResultsScenes::RequiredClips()
{
    static const std::vector<NodeClips> s_clips = {
        {UIResultsManager::SCENE_NAME, "Window",
         {"results_victory_in", "results_victory_in_cheerleaders", "results_defeat_in", "results_defeat_in_cheerleaders",
          "results_victory_anim", "results_victory_anim_cheerleader", "results_defeat_anim", "results_defeat_anim_cheerleader",
          "results_menu_share_button_in", "results_mvp_in", "results_mvp_out", "results_menu_share_nocode",
          "results_menu_share_off", "results_rewards_cards_all", "results_rewards_nocards_all",
          "results_rewards_cards_currency", "results_rewards_nocards_currency", "results_rewards_cards_win",
          "results_rewards_cards_lost", "results_rewards_nocards_win", "results_rewards_nocards_lost"}},
        {UIResultsManager::SCENE_NAME, "WatchVideoButton", {"btn_pulse"}},
        {UIResultsManager::SCENE_NAME, "Camera", {"camera_shake"}},
        {FameLevelUpPopUpManager::SCENE_NAME, "Window", {"popup_in", "popup_out"}},
        {FameLevelUpPopUpManager::SCENE_NAME, "Roundel",
         {FameLevelUpPopUpManager::ANIM_FAME_ROUNDEL_FLASH, FameLevelUpPopUpManager::ANIM_FAME_ROUNDEL_LEVEL_UP}},
        {FameLevelUpPopUpManager::SCENE_NAME, "FameUp", {FameLevelUpPopUpManager::ANIM_FAME_STAT_UP}},
        {FameLevelUpPopUpManager::SCENE_NAME, "EnergyUp", {FameLevelUpPopUpManager::ANIM_FAME_STAT_UP}},
        {FameLevelUpPopUpManager::SCENE_NAME, "TeamValueUp", {FameLevelUpPopUpManager::ANIM_FAME_STAT_UP}},
        {FameLevelUpPopUpManager::SCENE_NAME, "Share",
         {"fame_levelup_popup_share_flash", "fame_levelup_popup_share_on_nocode", "fame_levelup_popup_share_off"}},
        {UICupCompletePopup::SCENE_NAME, "Window",
         {"popup_in", "popup_out", "cup_complete_setpos_zone", "cup_complete_setpos_cup", "cup_complete_setpos_card",
          "cup_complete_setpos_currency"}},
        {UICupCompletePopup::SCENE_NAME, "Share",
         {"cup_complete_popup_share_flash", "cup_complete_popup_share_on_nocode", "cup_complete_popup_share_off"}},
        {UICupCompletePopupElite::SCENE_NAME, "Window", {"popup_in", "cup_complete_setpos_cup"}},
        {UICupCompletePopupElite::SCENE_NAME, "Share",
         {"cup_complete_popup_elite_share_flash", "cup_complete_popup_elite_share_on_nocode",
          "cup_complete_popup_elite_share_off"}},
    };
    return s_clips;
}

// Returns true only if all the listed clip files hold their clips. It reads the files by path, so
// no scene has to be built first.
bool ResultsScenes::CheckContent()
{
    bool complete = true;
    // HasClips stands left of the && on purpose: it then runs for each entry even after an earlier
    // one has failed. The other way round, the check would stop at the first gap and leave later
    // ones unreported.
    for (const NodeClips& required : RequiredClips())
        complete = UIAnimClipLoader::HasClips(ClipAsset(required.m_scene, required.m_node), required.m_clips, "results screens") && complete;
    return complete;
}
