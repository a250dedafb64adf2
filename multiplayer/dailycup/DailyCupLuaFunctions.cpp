/*
 * Builds the match select scene and fills its rows from the cup manager's record. Register ties
 * the scene name to the builder, which creates the widgets and stores references to them in the
 * component. Awake then fills the rows, Update rewrites the countdown, and a row's click goes back
 * to the manager, which picks the opponent and changes the screen. Widgets are checked for being
 * live before use, so a partly built screen still works.
 */
#include "multiplayer/dailycup/DailyCupLuaFunctions.h"

#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/content/DWKDataController.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/SceneScripts.h"
#include "app/startup/AppManager.h"
#include "app/skin/FlexibleUIData.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/advertising/PostMatchInterstitial.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/StripColors.h"
#include "match/MatchSetupManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "multiplayer/dailycup/DailyCupManager.h"
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"
#include "multiplayer/screens/LeaderboardScreenRules.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "multiplayer/dailycup/DailyCupManagerSave.h"

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(shown);
}

void SetLabels(const std::vector<engine::Ref<engine::ui::Text>>& labels, const std::string& text)
{
    for (const auto& label : labels)
        if (engine::ui::Text* live = label.Get())
            live->SetText(text);
}

// The opponent's captain in the opponent's colours; the colours id comes from another device.
void DressOpponent(const DeckData& deck, const StripColors* colours)
{
    // Without a colours table, or when the lookup finds no row, the shared opponent skin keeps
    // whatever it wore before.
    const StripColor* colour = colours ? LeaderboardScreenRules::OpponentColours(colours->StripsColorsList(), deck.TeamColoursId()) : nullptr;
    if (!colour)
        return;
    const std::shared_ptr<FlexibleUIData> skin = FlexibleUIData::Shared();
    skin->CurOponentStripIdx = deck.GetTeamStripId();
    skin->SetOponentColors(colour->m_primary, colour->m_secondary);
    skin->UpdateOpponentUniform();
}

}  // namespace

DailyCupManager* DailyCupLuaFunctions::Manager()
{
    // The manager is looked up again while none is held, so a screen that wakes before the manager
    // exists picks it up on a later call.
    if (!m_dailyCupManager)
        m_dailyCupManager = engine::Ref<DailyCupManager>(FindSingleton<DailyCupManager>());
    return m_dailyCupManager.Get();
}

void DailyCupLuaFunctions::Awake()
{
    InitialiseDailyCupMatchSelectUI();
    if (AppManager* app = FindSingleton<AppManager>())
        app->ShowBackgroundStadium(true);
}

void DailyCupLuaFunctions::OnEnable()
{
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // Returning here also skips ExitingResultsMenu, so during the new-user flow the match set-up
    // still counts as playing a match after this screen opens.
    if (!setup || !setup->IsPlayingMatch() || !user || !user->GetHasCompletedNUF())
        return;
    AppManager* app = FindSingleton<AppManager>();
    if (app && app->GetDeviceCategory() == AppManager::DeviceCategory::High)
        if (PostMatchInterstitial* interstitial = m_interstitial.Get())
            interstitial->Offer();
    setup->ExitingResultsMenu();
}

void DailyCupLuaFunctions::Update()
{
    if (DailyCupManager* manager = Manager())
        if (engine::ui::Text* timer = m_timerText.Get())
            timer->SetText(manager->GetTimeUntilExpiryString());
}

void DailyCupLuaFunctions::InitialiseDailyCupMatchSelectUI()
{
    DailyCupManager* manager = Manager();
    if (!manager)
        return;
    if (engine::ui::Text* timer = m_timerText.Get())
        timer->SetText(manager->GetTimeUntilExpiryString());
    // A reference, not a copy: when it is the manager's own record, the rewards SelectRewards
    // writes below are visible to the rows without reading the record again.
    const DailyCupManagerSave& save = m_dailyCupManagerSave ? *m_dailyCupManagerSave : manager->GetSave();
    // Three stored rewards for four rows, for example, are replaced as a whole by the manager's
    // four. A separate record set on the screen is only cleared here, since SelectRewards writes
    // to the manager's record, and its rows then show "+0".
    if (save.PremiumCurrencyRewards.size() != m_dailyCupNodes.size()) {
        if (m_dailyCupManagerSave) {
            m_dailyCupManagerSave->PremiumCurrencyRewards.clear();
            m_dailyCupManagerSave->MarkChanged();
        }
        manager->SelectRewards();
    }
    const StripColors* colours = m_teamColors.get();
    // Colours set on the screen win; the data controller's are only the fallback. If neither
    // exists the rows are still filled, but no opponent is dressed.
    if (!colours)
        if (const DWKDataController* data = FindSingleton<DWKDataController>())
            colours = data->GetTeamColors().get();
    // Each row with a deck hands it to PlayAgainst and dresses the one shared opponent skin, so
    // the last such row's opponent is the one left in place. A click sets the chosen opponent
    // again through the manager.
    for (int i = 0; i < static_cast<int>(m_dailyCupNodes.size()); ++i)
        ShowNode(i, save.NextDailyCupMatchIndex, save, colours);
}

// The caller must have found a manager already and pass an index within m_dailyCupNodes; neither
// is checked here. A match that does not exist and a match without a deck are shown alike.
void DailyCupLuaFunctions::ShowNode(int index, int nextIndex, const DailyCupManagerSave& save, const StripColors* colours)
{
    DailyCupNode& node = m_dailyCupNodes[static_cast<std::size_t>(index)];
    const MatchUp* match = Manager()->GetMatchupData(index);
    const std::shared_ptr<DeckData> deck = match ? match->m_deckData : nullptr;
    std::shared_ptr<CardInstance> captain;
    if (deck) {
        MultiplayerLinks::Get().PlayAgainst(deck);
        DressOpponent(*deck, colours);
        captain = deck->GetCardSlot(CardDeckPos::DeckSlotCaptain);
    }
    // Without a captain the card keeps its earlier content, which is why the holder is hidden
    // below.
    if (UICard* card = node.m_uiCard.Get(); card && captain)
        card->Load(captain);
    Show(node.m_cardHolder, captain != nullptr);
    SetLabels(node.m_teamNameTexts, deck ? deck->GetTeamName() : std::string(UNKNOWN_TEAM));
    const std::size_t reward = static_cast<std::size_t>(index);
    // A row beyond the end of the reward list reads "+0".
    SetLabels(node.m_currencyAmountTexts,
              "+" + std::to_string(reward < save.PremiumCurrencyRewards.size() ? save.PremiumCurrencyRewards[reward] : 0));

    // With nextIndex 2, rows 0 and 1 are completed, row 2 is current and clickable, and row 3 is
    // locked. After the last win nextIndex is 4, so all four rows are completed and none can be
    // clicked.
    if (engine::ui::Button* button = node.m_nodeBtn.Get())
        button->SetInteractable(index == nextIndex);
    Show(node.m_btnCurrentObj, index == nextIndex);
    Show(node.m_btnCompletedObj, index < nextIndex);
    Show(node.m_btnLockedObj, index > nextIndex);
    // The arrow leads from a completed match to the one after it, so the last row has none even
    // when the cup is won.
    for (const auto& arrow : node.m_arrowNextCup)
        Show(arrow, index != static_cast<int>(m_dailyCupNodes.size()) - 1 && index < nextIndex);
}

void DailyCupLuaFunctions::GAOnDailyCupMatchSelectMatchClick(int index)
{
    // The manager hands the opponent to the team manager, which reloads the teams.
    if (DailyCupManager* manager = Manager())
        manager->HandleMatchSelectButtonPress(index);
}

void DailyCupLuaFunctions::HideBackgroundStadium()
{
    if (AppManager* app = FindSingleton<AppManager>())
        app->ShowBackgroundStadium(false);
}

namespace {

engine::SceneObject* Node(const std::string& name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

engine::Ref<engine::ui::Text> Label(const std::string& name, engine::SceneObject& parent)
{
    return engine::Ref<engine::ui::Text>(Node(name, parent)->AddComponent<engine::ui::Text>());
}

void BuildDailyCupMatchSelectMenu(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(DailyCupLuaFunctions::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<DailyCupLuaFunctions>();
    screen->m_interstitial = engine::Ref<PostMatchInterstitial>(root->AddComponent<PostMatchInterstitial>());
    screen->m_timerText = Label("Timer", *root);
    const auto cardTemplate = engine::Resources::Load<engine::Template>(CardTemplates::CARD_SML);
    for (std::size_t i = 0; i < screen->m_dailyCupNodes.size(); ++i) {
        DailyCupNode& node = screen->m_dailyCupNodes[i];
        engine::SceneObject* match = Node("Match" + std::to_string(i), *root);
        auto* button = match->AddComponent<engine::ui::Button>();
        node.m_nodeBtn = engine::Ref<engine::ui::Button>(button);
        // The index is captured by value because the loop variable moves on, and the screen
        // through a Ref so that a click after the screen is gone does nothing.
        button->OnClick().AddListener([live = engine::Ref<DailyCupLuaFunctions>(screen), index = static_cast<int>(i)] {
            if (DailyCupLuaFunctions* target = live.Get())
                target->GAOnDailyCupMatchSelectMatchClick(index);
        });
        // Each state object carries its own name and reward label. SetLabels writes to all three,
        // so the text is right whichever state is shown.
        for (auto [state, slot] : {std::pair{"Current", &node.m_btnCurrentObj}, std::pair{"Completed", &node.m_btnCompletedObj},
                                   std::pair{"Locked", &node.m_btnLockedObj}}) {
            engine::SceneObject* object = Node(state, *match);
            *slot = engine::Ref<engine::SceneObject>(object);
            node.m_teamNameTexts.push_back(Label("TeamName", *object));
            node.m_currencyAmountTexts.push_back(Label("Reward", *object));
        }
        engine::SceneObject* holder = Node("CardHolder", *match);
        node.m_cardHolder = engine::Ref<engine::SceneObject>(holder);
        // Without the template or its UICard, m_uiCard stays empty and ShowNode skips loading the
        // card.
        if (cardTemplate)
            if (engine::SceneObject* card = engine::Object::Instantiate(cardTemplate, holder->GetTransform()))
                node.m_uiCard = engine::Ref<UICard>(card->GetComponentInChildren<UICard>(true));
        node.m_arrowNextCup.emplace_back(Node("Arrow", *match));
    }
    // The new-user flow's daily cup story.
    SceneScripts::Attach(DailyCupLuaFunctions::SCENE_NAME, *root);
}

}  // namespace

void DailyCupLuaFunctions::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildDailyCupMatchSelectMenu);
}
