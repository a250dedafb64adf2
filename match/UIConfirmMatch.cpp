/*
 * Fills the screen shown before a match and decides what a press of its play button leads to.
 * Start loads both teams' cards, names, rings and captain skills, and listens for energy changes
 * until OnDestroy. A press goes through GAEnterGame: GatherChecks copies the figures from the
 * singletons into a plain struct, DecidePlay turns them into one outcome, and a switch acts on it.
 * PlayEnergyFlashAnim uses the same figures for a preview, but leaves the tutorial's overrides in
 * place, whereas DecidePlay uses them up.
 */
#include "match/UIConfirmMatch.h"

#include <charconv>

#include "app/DWKUtils.h"
#include "app/cards/UICard.h"
#include "app/hud/UIHUDManager.h"
#include "app/ui/TextWidthAdapter.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "app/skin/FlexibleUIData.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "core/game/DWKConstants.h"
#include "core/game/SharedVariables.h"
#include "core/util/StringUtils.h"
#include "economy/energy/EnergyUpsellPopup.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameManager.h"
#include "match/MatchSetupManager.h"
#include "match/SalaryCapReachedPopUp.h"
#include "services/AccountSession.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/transactions/PlayerStateSettings.h"
#include "services/transactions/Wallet.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "model/MatchUpManagerSave.h"

namespace {

// The labels are optional scene references; one that is not set is skipped, so callers need no
// check of their own.
void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text)
{
    if (label)
        label->SetText(std::move(text));
}

}  // namespace

// Works on the given figures without touching a singleton, yet two equal calls can differ, because
// the tutorial's overrides are read and reset here. The order of the checks sets which refusal
// wins: the opponent's line-up, then the team limits, then energy.
UIConfirmMatch::PlayDecision UIConfirmMatch::DecidePlay(const PlayChecks& checks)
{
    PlayDecision decision;
    // The card game assumes five opponent cards: without them (an expired event clears the
    // opponent) the match is refused before the tutorial's free match is used up.
    if (checks.m_opponentCards < LINE_UP_SIZE) {
        engine::Console::Error("UIConfirmMatch: the opponent has " + std::to_string(checks.m_opponentCards) +
                               " cards, the match is not entered");
        decision.m_outcome = PlayOutcome::NoOpponentLineUp;
        return decision;
    }

    // Energy equal to the cost is enough: 5 - 5 gives 0 and passes, 4 - 5 gives -1 and fails.
    bool hasEnergy = checks.m_energy - checks.m_cost >= 0;
    bool costs = true;
    // The overrides replace both the energy verdict and the price for a single press. They are
    // reset to "affordable and free", so raising UseNUFOverrides alone is enough to grant a free
    // match the next time.
    if (UseNUFOverrides) {
        hasEnergy = NUFHasEnoughEnergyOverride;
        costs = NUFCostsOverride;
        UseNUFOverrides = false;
        NUFCostsOverride = false;
        NUFHasEnoughEnergyOverride = true;
    }
    // Both limits are inclusive: a team value or deck size exactly at the maximum is still valid.
    decision.m_isTeamValueValid = checks.m_teamValue <= checks.m_maxTeamValue;
    decision.m_isDeckSizeValid = checks.m_deckSize <= checks.m_maxDeckSize;

    if (decision.m_isTeamValueValid && decision.m_isDeckSizeValid && hasEnergy) {
        decision.m_outcome = PlayOutcome::EnterMatch;
        // A free match is entered like a paid one, with 0 to take.
        decision.m_energyToTake = costs ? checks.m_cost : 0;
        return decision;
    }
    // Tested before the lack of energy, so a team that is over a limit and short of energy gets
    // the salary cap popup and not the energy one.
    if (!decision.m_isTeamValueValid || !decision.m_isDeckSizeValid) {
        decision.m_outcome = PlayOutcome::SalaryCapPopup;
        // With both limits broken the two messages are joined by a blank line. With one broken, a
        // valid team value means that the deck size is at fault, and the other way round.
        if (!decision.m_isTeamValueValid && !decision.m_isDeckSizeValid)
            decision.m_salaryCapMessage = std::string(TEAM_LIMIT_MESSAGE) + "\n\n" + TOO_MANY_CARDS_MESSAGE;
        else
            decision.m_salaryCapMessage = decision.m_isTeamValueValid ? TOO_MANY_CARDS_MESSAGE : TEAM_LIMIT_MESSAGE;
        return decision;
    }
    // Here the team is valid and only energy is short. A cost of 8 with a maximum of 10 can be met
    // by refilling, so the popup is offered; a cost of 12 could not be met even by a full bar, so
    // nothing is shown.
    decision.m_outcome = checks.m_cost > checks.m_maxEnergy ? PlayOutcome::Nothing : PlayOutcome::EnergyUpsellPopup;
    return decision;
}

// A missing singleton does not stop the gathering: its figures keep the struct's defaults, and the
// cost falls back to 0.
UIConfirmMatch::PlayChecks UIConfirmMatch::GatherChecks()
{
    UserState* user = FindSingleton<UserState>();
    TeamManager* teams = FindSingleton<TeamManager>();
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    PlayChecks checks;
    checks.m_cost = setup ? setup->m_currentEnergyCost : 0;
    if (user) {
        checks.m_energy = user->GetEnergy();
        checks.m_maxEnergy = user->GetMaxEnergy();
        checks.m_maxTeamValue = user->GetMaxTeamValue();
        checks.m_maxDeckSize = user->GetMaxDeckSize();
    }
    checks.m_deckSize = GameDataUtils::GetDeckSize();
    // Set to 0 up front, so that without a team manager or an opponent's deck DecidePlay refuses
    // the match.
    checks.m_opponentCards = 0;
    if (teams) {
        checks.m_teamValue = teams->GetTeamTotalValue(true);
        // The deck, not the loaded line-up: clearing the opponent leaves the last line-up loaded.
        if (const DeckData* opponent = teams->GetOpponentsDeck()) {
            TeamManager::CardList cards;
            opponent->GetAllCardInstancesInTeam(cards);
            checks.m_opponentCards = static_cast<int>(cards.size());
        }
    }
    return checks;
}

// The returned decision tells the caller what the press led to; the action itself has been taken
// by then.
UIConfirmMatch::PlayDecision UIConfirmMatch::GAEnterGame(const std::string& levelName)
{
    UserState* user = FindSingleton<UserState>();
    TeamManager* teams = FindSingleton<TeamManager>();
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();

    // Must run before GatherChecks: clearing the opponent of an expired event brings the card
    // count to 0, which DecidePlay turns into NoOpponentLineUp. Matches on the match-ups
    // leaderboard are exempt.
    if (user && teams && setup && setup->m_currentCupIndex == MatchSetupManager::MULTIPLAYER &&
        user->GetLeaderboardName() != MatchSetupManager::MATCHUPS_LEADERBOARD) {
        DWKServerManager* server = FindSingleton<DWKServerManager>();
        const std::int64_t now = server ? server->GetServerTime() : 0;
        // An expiry equal to the current time counts as expired. Without a server manager the time
        // is 0, so an event with a positive expiry time counts as still running.
        if (user->GetPVPEventExpiryTime() - now <= 0)
            teams->SetOpponent(nullptr);
    }

    const PlayDecision decision = DecidePlay(GatherChecks());
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    switch (decision.m_outcome) {
    case PlayOutcome::EnterMatch:
        if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
            hud->ShowTopHUD(false);
            hud->ShowNavigationHUD(false);
            hud->ShowEnergyBar(false);
        }
        // The energy is not taken here; the amount is left for the card game to remove. It has to
        // be stored before the next call, which starts the match.
        CardGameManager::EnergyCostToRemove = decision.m_energyToTake;
        GAActualGameEnter(levelName);
        break;
    case PlayOutcome::SalaryCapPopup:
        SalaryCapReachedPopUp::LaunchPopup(
            {decision.m_isTeamValueValid, decision.m_isDeckSizeValid, decision.m_salaryCapMessage});
        break;
    case PlayOutcome::EnergyUpsellPopup:
        if (transitions)
            transitions->ShowPopup(EnergyUpsellPopup::SCENE_NAME);
        break;
    case PlayOutcome::NoOpponentLineUp:
        // The match cannot be played; the player is told so instead of a Play that does nothing.
        AccountSession::ErrorKey()->SetValue(std::string(OPPONENT_INCOMPLETE_KEY));
        // The error key is set before the popup is asked for, so that the text is in place when it
        // opens.
        if (transitions)
            transitions->ShowPopup(UITransitionManager::ERROR_POPUP);
        break;
    case PlayOutcome::Nothing:
        break;
    }
    return decision;
}

// The level name plays no part: the scene entered is MATCH_SCENE. The tournament flags are updated
// before the screen changes and the match is entered; without a user they get an empty leaderboard
// name.
void UIConfirmMatch::GAActualGameEnter(const std::string& /*levelName*/)
{
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    if (setup) {
        UserState* user = FindSingleton<UserState>();
        setup->UpdateTournamentFlags(user ? user->GetLeaderboardName() : std::string());
    }
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ChangeToScreen(MATCH_SCENE, false, false);
    if (setup)
        setup->EnterMatch();
    if (AppManager* app = FindSingleton<AppManager>())
        app->ShowBackgroundStadium(false);
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->OnGameStart();
}

// The ring level doubles as an index into the levels, which therefore have to be passed from
// lowest to highest. Level 2 lights the third object and turns the other four off. A negative
// level hides the node and matches no index, so no ring stays lit.
void UIConfirmMatch::ShowRings(int rings, engine::SceneObject* node, const std::array<engine::SceneObject*, 5>& levels)
{
    const int level = ProgressionCurves::GetRingLevel(rings);
    if (node)
        node->SetActive(level >= 0);
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (levels[static_cast<std::size_t>(i)])
            levels[static_cast<std::size_t>(i)]->SetActive(i == level);
    }
}

// Without a user the count is 0, and GetRingLevel decides whether that shows a ring.
void UIConfirmMatch::SetPlayerRings()
{
    UserState* user = FindSingleton<UserState>();
    ShowRings(user ? user->GetChampionshipRings() : 0, m_playerRingsNode,
              {m_playerNormalRing, m_playerBronzeRing, m_playerSilverRing, m_playerGoldRing, m_playerPlatinumRing});
}

void UIConfirmMatch::SetOpponentRings(const DeckData& deck)
{
    ShowRings(deck.GetChampionRings(), m_opponentRingsNode,
              {m_opponentNormalRing, m_opponentBronzeRing, m_opponentSilverRing, m_opponentGoldRing, m_opponentPlatinumRing});
}

// Compares against the same cost as GatherChecks but asks the wallet, and does not look at the
// tutorial's overrides itself.
bool UIConfirmMatch::GAHasEnoughEnergyToPlayMatch()
{
    UserState* user = FindSingleton<UserState>();
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    return Wallet::CanAfford(user, "ENERGY", setup ? setup->m_currentEnergyCost : 0);
}

// Runs from Start and again on each EnergyChange event, so the buttons follow energy gained while
// the screen is open.
void UIConfirmMatch::UpdateEnergyButton()
{
    const bool enough = GAHasEnoughEnergyToPlayMatch();
    // The four buttons form two opposite pairs. With enough energy the gold confirm and the gray
    // get-energy buttons show; without it, the gray confirm and the gold get-energy ones do.
    for (auto [button, shown] : {std::pair{m_btnConfirmGold, enough}, std::pair{m_btnGetEnergyGray, enough},
                                 std::pair{m_btnConfirmGray, !enough}, std::pair{m_btnGetEnergyGold, !enough}}) {
        if (button)
            button->SetActive(shown);
    }
    // The gray button's price is written only when that button is to be shown; Start fills the
    // other cost label.
    if (!enough) {
        MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
        SetLabel(m_GrayEnergyCostText, std::to_string(setup ? setup->m_currentEnergyCost : 0));
    }
}

void UIConfirmMatch::Start()
{
    // Paired with the removal in OnDestroy. The event is shared and can outlive this screen, so a
    // handler left behind would be called on a destroyed object.
    EnergyUpsellPopup::EnergyChange.Add(this, &UIConfirmMatch::UpdateEnergyButton);
    GASetAutoRecordButtonState();

    TeamManager* teams = FindSingleton<TeamManager>();
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    // The cards shown are those of the opponent chosen before the screen opened; reloading the
    // line-ups below may pick up a new deck, which gives the colours, name and rings.
    const std::shared_ptr<DeckData> shownDeck = teams ? teams->GetOpponentsDeckShared() : nullptr;
    // The refreshed cost has to be in place before the buttons, the cost label and the energy
    // preview below read it.
    if (setup)
        setup->RefreshEnergyCost();
    UpdateEnergyButton();

    // Collected before ReloadTeams, so that these stay the cards of the deck chosen earlier; the
    // shared pointer keeps that deck alive through the reload.
    std::vector<std::shared_ptr<CardInstance>> opponentCards;
    if (shownDeck)
        shownDeck->GetAllCardInstancesInTeam(opponentCards);
    if (teams) {
        teams->ReloadTeams(false);
        // Fetched anew, since a pointer taken before the reload could refer to a replaced deck.
        if (const DeckData* opponent = teams->GetOpponentsDeck()) {
            SetOpponentColours(*opponent);
            SetLabel(m_opponentTeamName, opponent->GetTeamName());
            // The width is fitted after the name is set, because it depends on the text.
            if (m_opponentTeamName)
                if (auto* adapter = m_opponentTeamName->GetSceneObject()->GetComponent<TextWidthAdapter>())
                    adapter->SetWidth();
            SetOpponentRings(*opponent);
        }
    }
    ShowCards(m_opponentAthlete, opponentCards, false);
    ShowCaptainSkills(opponentCards, m_skillBG, m_skillNode, m_skillText, m_skillDescriptionText, m_cardSkillNode);

    std::vector<std::shared_ptr<CardInstance>> playerCards;
    if (teams) {
        SetLabel(m_playersTeamName, teams->GetPlayersTeamName());
        if (const DeckData* player = teams->GetPlayersDeck())
            player->GetAllCardInstancesInTeam(playerCards);
    }
    SetPlayerRings();
    ShowCards(m_playerAthlete, playerCards, true);
    ShowCaptainSkills(playerCards, m_skillBGPlayer, m_skillNodePlayer, m_skillTextPlayer, m_skillDescriptionTextPlayer,
                      m_cardSkillNodePlayer);

    const int mode = setup ? setup->m_currentCupIndex : 0;
    // Ranks exist for multiplayer only. In the other modes the labels are emptied, so that no
    // placeholder from the scene is left showing.
    if (mode == MatchSetupManager::MULTIPLAYER) {
        UserState* user = FindSingleton<UserState>();
        const std::shared_ptr<UserStateSave> save = user ? user->GetUserStateSave() : nullptr;
        SetLabel(m_opponentTeamRank, "#" + GetOponentRank());
        SetLabel(m_playersTeamRank, "#" + StringUtils::FormatThousandSeperator(save ? save->Ranking : 0));
    } else {
        SetLabel(m_opponentTeamRank, "");
        SetLabel(m_playersTeamRank, "");
    }
    // The remaining modes pass on which cup match was picked. The screen's own variable takes
    // precedence over the one held by the set-up manager, and 0 is used when neither is set.
    if (setup && mode != MatchSetupManager::MULTIPLAYER && mode != MatchSetupManager::DAILY_CUP) {
        const std::shared_ptr<IntVariable>& selected = m_selectedMatchID ? m_selectedMatchID : setup->m_selectedMatchID;
        setup->SetSinglePlayerCupMatchIndex(selected ? selected->Value : 0);
    }

    SetLabel(m_energyCostText, std::to_string(setup ? setup->m_currentEnergyCost : 0));
    // The online check stays off from here on; OnBackButtonClick turns it on again when the player
    // leaves by the back button.
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
        server->CheckOnline = false;
    // The HUD shows what the match will leave of the player's energy while the screen is up.
    PlayEnergyFlashAnim();
}

void UIConfirmMatch::OnDestroy() { EnergyUpsellPopup::EnergyChange.Remove(this, &UIConfirmMatch::UpdateEnergyButton); }

void UIConfirmMatch::SetOpponentColours(const DeckData& deck)
{
    const std::string& strip = deck.GetTeamStrip();
    const std::string_view prefix = STRIP_PREFIX;
    int index = -1;
    // The prefix is skipped if it is there, so "player_strip_12" and a bare "12" both give 12.
    // Parsing must also reach the end of the name: "player_strip_1a" stops at the "a" and is
    // refused.
    const char* first = strip.data() + (strip.starts_with(prefix) ? prefix.size() : 0);
    const char* last = strip.data() + strip.size();
    const auto [end, error] = std::from_chars(first, last, index);
    // A strip name that is not "player_strip_" and a number keeps the last colours rather than
    // stopping the screen.
    if (error != std::errc() || end != last) {
        engine::Console::Error("UIConfirmMatch: the opponent's strip '" + strip + "' has no index");
        return;
    }
    // A skin assigned to the screen is kept; the shared one is used only when none is set.
    if (!m_skinData)
        m_skinData = FlexibleUIData::Shared();
    m_skinData->CurOponentStripIdx = index;

    TeamManager* teams = FindSingleton<TeamManager>();
    const StripColors* colours = teams ? teams->m_stripColours.get() : nullptr;
    const int coloursId = deck.GetStripColoursId();
    // The ID comes from deck data, so it is checked against the list before use. When it is out of
    // range the previous colours stay, although the strip index above has already changed.
    if (colours && coloursId >= 0 && coloursId < static_cast<int>(colours->StripsColorsList().size())) {
        const StripColor& entry = colours->StripsColorsList()[static_cast<std::size_t>(coloursId)];
        m_skinData->SetOponentColors(entry.m_primary, entry.m_secondary);
    } else {
        engine::Console::Error("UIConfirmMatch: no strip colours " + std::to_string(coloursId) + " for the opponent");
    }
    // Comes last, so that the uniform is refreshed with both the new index and the colours. It
    // also runs when no colours were found.
    m_skinData->UpdateOpponentUniform();
}

// Widgets and cards are paired by position up to the shorter list, so widgets without a card are
// left as they were.
void UIConfirmMatch::ShowCards(const Cards& widgets, const std::vector<std::shared_ptr<CardInstance>>& cards,
                               bool players)
{
    for (std::size_t i = 0; i < widgets.size() && i < cards.size(); ++i) {
        UICard* widget = widgets[i].Get();
        if (!widget || !cards[i])
            continue;
        widget->Load(cards[i]);
        // A widget without button properties still shows its card; it just gets no tap set up.
        ICardButtonProperties* button = widget->GetButtonProperties();
        if (!button)
            continue;
        // The player's card is handed over as the instance itself, the opponent's as an ID, under
        // different property names. Whatever reads these properties has to use the team flag set
        // below to tell which one to expect.
        if (players)
            button->SetProperty("card_instance", 0, cards[i]);
        else
            button->SetProperty(std::string(DWKConstants::CARD_INSTANCE_NODE_PROPERTY), cards[i]->GetID(), nullptr);
        button->SetProperty(std::string(DWKConstants::IS_PLAYERS_ATHLETE_NODE_PROPERTY), players ? 1 : 0, nullptr);
        button->SetButtonOnClick("other");
    }
}

void UIConfirmMatch::ShowCaptainSkills(const std::vector<std::shared_ptr<CardInstance>>& cards,
                                       engine::SceneObject* bg, engine::SceneObject* node, const Label& text,
                                       const Label& description, CardSkillNode& skillNode)
{
    // The first card of the line-up is the captain. An empty list, a null card or a captain
    // without such skills leaves the skill area as the scene set it up.
    const CardInstance* captain = cards.empty() ? nullptr : cards.front().get();
    if (!captain || !captain->GetCardData().HasAnyCaptainSkills())
        return;
    for (engine::SceneObject* object : {bg, node}) {
        if (object)
            object->SetActive(true);
    }
    DWKUtils::PopulateAthleteSkillsUI(skillNode, captain->GetCardData(), false);
    // Pointers to the labels are looped over, so the references are not copied; a label that is
    // not set is skipped.
    for (const Label* label : {&text, &description}) {
        if (*label)
            (*label)->SetColor(engine::Color::White());
    }
}

std::string UIConfirmMatch::GetOponentRank() const
{
    // A save assigned to the screen is used first, and the save manager is asked only when there
    // is none.
    std::shared_ptr<MatchUpManagerSave> save = m_matchUpSave;
    if (!save)
        if (SaveManager* saves = FindSingleton<SaveManager>())
            save = saves->GetSaveRecord<MatchUpManagerSave>();
    // An empty result is valid for the caller, which then shows a lone "#".
    if (!save || !m_selectedMatchIDMultiplayer)
        return "";
    for (const MatchUp& match : save->CurrentMatches) {
        if (match.MatchId() == m_selectedMatchIDMultiplayer->Value)
            return StringUtils::FormatThousandSeperator(match.Rank());
    }
    return "";
}

// Hides the recording button but keeps the reference it found by name, which GAToggleAutoRecord
// needs to reach the tick mark.
void UIConfirmMatch::GASetAutoRecordButtonState()
{
    if (!m_autoRecordButton)
        m_autoRecordButton = engine::SceneObject::Find(AUTO_RECORD_BUTTON);
    if (m_autoRecordButton)
        m_autoRecordButton->SetActive(false);
}

void UIConfirmMatch::GAToggleAutoRecord()
{
    UserState* user = FindSingleton<UserState>();
    if (!m_autoRecordButton || !user || !FindSingleton<DWKServerManager>())
        return;
    // The wanted state is the opposite of the stored one, and it goes both to the service and to
    // the tick mark.
    const bool enabled = !user->IsAutoRecordMatchesEnabled();
    SetAutoRecordEnabledService* service = FindGameService<SetAutoRecordEnabledService>();
    if (!service) {
        engine::Console::Error("UIConfirmMatch: no auto-record service; the recording switch is left as it was");
        return;
    }
    // The answer may arrive after the screen has closed. The lambda holds an engine reference and
    // not a bare "this", so in that case the save is skipped.
    service->SetAutoRecordEnabled(enabled, [self = engine::Ref<UIConfirmMatch>(this)] {
        if (UIConfirmMatch* live = self.Get())
            live->SaveUserState();
    });
    // The tick mark is found by position: the first child of the button's second child. Changing
    // the order of the children in the scene would switch another object, and with too few
    // children nothing is switched.
    engine::Transform* box = m_autoRecordButton->GetTransform()->ChildCount() > 1 ? m_autoRecordButton->GetTransform()->GetChild(1) : nullptr;
    if (box && box->ChildCount() > 0)
        box->GetChild(0)->GetSceneObject()->SetActive(enabled);
}

void UIConfirmMatch::SaveUserState()
{
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}

PopupShare UIConfirmMatch::Share() const { return {"confirm_match_menu", m_animComponent, m_googleBadge, m_iosBadge}; }

// Undoes what Start did to the online check.
void UIConfirmMatch::OnBackButtonClick()
{
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
        server->CheckOnline = true;
}

void UIConfirmMatch::PlayEnergyFlashAnim()
{
    const PlayChecks checks = GatherChecks();
    // Only a look: the tutorial's overrides stay for the press of the play button.
    const bool hasEnergy = UseNUFOverrides ? NUFHasEnoughEnergyOverride : checks.m_energy - checks.m_cost >= 0;
    // No preview is shown when the limits or the energy would refuse the match. The opponent's
    // line-up is not looked at here.
    if (!hasEnergy || checks.m_teamValue > checks.m_maxTeamValue || checks.m_deckSize > checks.m_maxDeckSize)
        return;
    UIHUDManager* hud = FindSingleton<UIHUDManager>();
    if (!hud)
        return;
    // The match counts as free only while the overrides are in force and say that it costs
    // nothing.
    const bool free = UseNUFOverrides && !NUFCostsOverride;
    // Passed as a negative number, so a cost of 5 is given to the HUD as -5 and a free match as 0.
    hud->SetEnergyText(free ? 0 : -checks.m_cost);
    hud->AnimateEnergyBarFlash();
}
