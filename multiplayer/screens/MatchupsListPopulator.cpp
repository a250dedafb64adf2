/*
 * Fills and drives the rival list screen. Registration ties a scene name to a builder that lays
 * out the widgets, stores references to them in the screen component and wires the buttons. The
 * component fills those widgets when it awakes and again on the matchup manager's callbacks while
 * it is enabled. A fill reads the current matches afresh for texts, cards and rings, and an event
 * raised after the texts lets each row show or hide its own parts. Row index, match index and the
 * id given to the play handler are the same number, counted from 0.
 */
#include "multiplayer/screens/MatchupsListPopulator.h"

#include "app/DWKUtils.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/hud/HUDLayout.h"
#include "app/startup/AppManager.h"
#include "app/startup/UILoadingScreen.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "app/ui/ScreenParts.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "services/transactions/Wallet.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using namespace MultiplayerScreens;

namespace {

// Returns a copy, so a fill can walk its list whatever happens to the manager's own meanwhile.
// Without a manager the list is empty and the fill loops do nothing.
std::vector<MatchUp> CurrentMatches()
{
    MatchUpManager* matchUps = FindSingleton<MatchUpManager>();
    return matchUps ? matchUps->GetMatchups() : std::vector<MatchUp>{};
}

}  // namespace

// Maps a row counted from 0 to its badges. An index past 3 lands on the fourth set instead of
// failing, so callers bound the row themselves, as the ring fill does with ROWS.
const MultiplayerScreens::RingBadges& UIRankRings::Row(std::size_t row) const
{
    switch (row) {
    case 0: return m_rival1;
    case 1: return m_rival2;
    case 2: return m_rival3;
    default: return m_rival4;
    }
}

void MatchupsListPopulator::Awake()
{
    if (AppManager* app = FindSingleton<AppManager>(); app && app->IsLoadingActive())
        app->HideGenericLoadingScreenTest();
    // The callbacks hooked up in OnEnable serve later changes, so the first fill has to be done
    // here.
    SetTournmentTime();
    SetUiInfo();
    ChangeUi();
    if (AppManager* app = FindSingleton<AppManager>())
        app->ShowBackgroundStadium(true);
}

void MatchupsListPopulator::OnEnable()
{
    ChangeRefreshText();
    if (MatchUpManager* matchUps = FindSingleton<MatchUpManager>()) {
        // The callbacks hold a Ref instead of a bare this and check it on each call, so one that
        // fires after the screen is gone does nothing.
        const engine::Ref<MatchupsListPopulator> self(this);
        matchUps->OnChangeUI = [self] {
            if (MatchupsListPopulator* live = self.Get())
                live->ChangeUi();
        };
        matchUps->OnRefreshText = [self] {
            if (MatchupsListPopulator* live = self.Get())
                live->ChangeRefreshText();
        };
    }
}

void MatchupsListPopulator::OnDisable()
{
    // Each callback is a single slot that OnEnable assigns. Emptying both keeps a disabled screen
    // from being refilled, and the next enable sets them again.
    if (MatchUpManager* matchUps = FindSingleton<MatchUpManager>()) {
        matchUps->OnChangeUI = nullptr;
        matchUps->OnRefreshText = nullptr;
    }
}

void MatchupsListPopulator::Update() { SetTournmentTime(); }

void MatchupsListPopulator::SetTournmentTime()
{
    m_timeRemaining = EventSecondsLeft();
    engine::ui::Text* label = m_bannerTimeText.Get();
    if (!label)
        return;
    // Zero counts as over: an expiry equal to the server time hides the label, while one second
    // more reads 0m 1s.
    if (m_timeRemaining <= 0) {
        label->GetSceneObject()->SetActive(false);
        return;
    }
    label->SetText(DWKUtils::GetExpiryTimeFormattedAlternate(m_timeRemaining, false));
}

void MatchupsListPopulator::SetUiInfo()
{
    // Hidden first so that the early returns below leave no rank showing; SetRankText turns it on
    // again.
    ShowOf(m_rankingTextLocalise, false);
    const std::optional<LeaderboardEntry> row = PlayerEventRow();
    if (!row || row->UserId == -1)
        return;
    // The ranking is stored before the expiry check, so the user state gets it even when the event
    // has ended.
    if (UserState* state = PlayerStateServices::FindLiveUserState())
        state->SetRanking(row->Rank);
    const LeaderboardManager* boards = FindSingleton<LeaderboardManager>();
    if (!boards || boards->GetSecondsUntilPVPEventExpiry() <= 0) {
        if (LocaliseText* speech = m_pointsStolenText.Get())
            speech->SetKey("NO_TOURNAMENT_TXT_BUBBLE");
        return;
    }
    SetRankText();
}

// Reads the row itself instead of taking it from SetUiInfo, so it can be called alone. With no row
// the rank reads 0.
void MatchupsListPopulator::SetRankText()
{
    const std::optional<LeaderboardEntry> row = PlayerEventRow();
    ShowOf(m_rankingTextLocalise, true);
    SetLocalised(m_rankingTextLocalise.Get(), "EVENT_RANK_TEMPLATE", {{"%d", Grouped(row ? row->Rank : 0)}});
}

void MatchupsListPopulator::ChangeRefreshText()
{
    const MatchUpManager* matchUps = FindSingleton<MatchUpManager>();
    SetLabel(m_refreshCostTxt, Grouped(matchUps ? matchUps->GetRefreshCost() : MatchUpManager::REFRESH_BASE_COST));
}

void MatchupsListPopulator::ChangeUi()
{
    SetOponentsUiInfo();
    SetOponentsCard();
    SetRingsVisibility();
}

void MatchupsListPopulator::SetOponentsUiInfo()
{
    const std::vector<MatchUp> matches = CurrentMatches();
    // Stops at the shorter of the match list and ROWS. With three matches rows 0 to 2 are written
    // and row 3 keeps its old text, which the event below hides.
    for (std::size_t i = 0; i < matches.size() && i < ROWS; ++i) {
        SetLabel(m_rankTxtObjs[i], "#" + Grouped(matches[i].m_rank));
        // The name comes from the validated deck: the raw text is another device's and may be short.
        const std::shared_ptr<DeckData> deck = RivalDeck(matches[i].m_publicUserState);
        SetLabel(m_teamNameTxtObjs[i], deck ? deck->GetTeamName() : std::string());
    }
    // Raised even when there are no matches, because this is what makes the empty rows show their
    // notice.
    m_onTextChanged.Raise();
}

void MatchupsListPopulator::SetOponentsCard()
{
    const std::vector<MatchUp> matches = CurrentMatches();
    for (std::size_t i = 0; i < matches.size() && i < ROWS; ++i) {
        engine::SceneObject* holder = m_cardHolders[i].Get();
        if (!holder || !m_cardNode)
            continue;
        // Emptied before the deck is checked, so an unreadable team leaves an empty holder and not
        // the previous rival's card, and a refill does not stack a second card.
        ClearChildren(holder);
        const std::shared_ptr<DeckData> deck = RivalDeck(matches[i].m_publicUserState);
        if (!deck) {
            engine::Console::Warning("MultiplayerRivalMenu: rival " + matches[i].m_playerId + " has an unreadable team");
            continue;
        }
        engine::SceneObject* widget = engine::Object::Instantiate(m_cardNode, holder->GetTransform());
        widget->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        FillHolder(*widget);
        // The deck is handed over and the uniform dressed ahead of this rival's Load, so that the
        // captain appears in his own team's uniform. Keep these steps together inside the loop.
        MultiplayerLinks::Get().PlayAgainst(deck);
        DressRivalUniform(*deck);
        if (UICard* card = widget->GetComponentInChildren<UICard>(true))
            card->Load(deck->GetCardSlot(CardDeckPos::DeckSlotCaptain));
    }
}

void MatchupsListPopulator::SetRingsVisibility()
{
    const std::vector<MatchUp> matches = CurrentMatches();
    for (std::size_t i = 0; i < matches.size() && i < ROWS; ++i) {
        const std::shared_ptr<DeckData> deck = RivalDeck(matches[i].m_publicUserState);
        // An unreadable team counts as zero rings, which lights no badge. The tests expect 24
        // rings to light the fourth badge and 25 the fifth.
        ShowRingLevel(m_rankRings.Row(i), deck ? deck->GetChampionRings() : 0);
    }
}

void MatchupsListPopulator::RefreshMatchups()
{
    const MatchUpManager* matchUps = FindSingleton<MatchUpManager>();
    UserState* state = PlayerStateServices::FindLiveUserState();
    if (!matchUps || !state)
        return;
    // Read before the refresh starts, because refreshing raises the price. At a price of 500, 500
    // is taken and the label then shows 1,000; reading the cost afterwards would charge the next
    // price.
    const std::int32_t cost = matchUps->GetRefreshCost();
    if (!Wallet::CanAfford(state, "CASH", cost)) {
        MultiplayerLinks::Get().ShowPopup(NOT_ENOUGH_SILVER_POPUP);
        return;
    }
    // The routine's first step runs the manager's refresh, which checks the same cash first.
    StartCoroutine(RefreshRoutine());
    (void)Wallet::Commit(state, WalletChange().By("CASH", -static_cast<std::int64_t>(cost)), "RefreshMatchups");
    MultiplayerLinks::Get().UpdateHudTexts();
}

// Everything up to the yield happens while the caller is still inside StartCoroutine, so the
// manager has refreshed before the payment is taken. The rest hides the loading screen after the
// wait.
engine::Routine MatchupsListPopulator::RefreshRoutine()
{
    AppManager* app = FindSingleton<AppManager>();
    UILoadingScreen* loading = app ? app->GetLoadingScreen() : nullptr;
    if (loading) {
        loading->GetSceneObject()->SetActive(true);
        loading->ShowGenericLoading();
    }
    if (MatchUpManager* matchUps = FindSingleton<MatchUpManager>())
        matchUps->RefreshMatchups();
    co_yield engine::WaitForSeconds{REFRESH_LOADING_SECONDS};
    // Looked up again, since the manager or its loading screen may have gone during the wait.
    app = FindSingleton<AppManager>();
    if (UILoadingScreen* after = app ? app->GetLoadingScreen() : nullptr) {
        after->ShowGenericLoading();
        after->GetSceneObject()->SetActive(false);
    }
}

void MatchupsListPopulator::OnPlayMatchup(int id)
{
    // Captures just the id, so starting the match does not depend on the screen outliving the
    // clip. Id 2 starts the third match.
    MultiplayerLinks::Get().PlayAnimationThen(m_uiAnimComp.Get(), OUT_CLIP, [id] {
        if (MatchUpManager* matchUps = FindSingleton<MatchUpManager>())
            matchUps->OnPlayMatchup(id);
    });
}

void MatchupsListPopulator::BackOnClick()
{
    const LeaderboardManager* boards = FindSingleton<LeaderboardManager>();
    // Decided at the click, so an event that ends during the clip does not change the destination.
    // No leaderboard manager counts as no event.
    const std::string target = boards && boards->IsPVPEventActive() ? MultiplayerFlowManager::MODE_SELECT : MultiplayerFlowManager::NO_TOURNAMENT;
    MultiplayerLinks::Get().PlayAnimationThen(m_uiAnimComp.Get(), OUT_CLIP, [target] { MultiplayerLinks::Get().ChangeToScreen(target); });
}

namespace {

// Adds a button that calls a member function through a live reference, with the arguments stored
// by value. Args is deduced from the handler and from the values, so the types must match exactly,
// which is why the row index is cast to int below.
template <class Screen, class... Args>
void Bind(engine::SceneObject& button, Screen* screen, void (Screen::*handler)(Args...), Args... args)
{
    button.AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<Screen>(screen), handler, args...] {
        if (Screen* target = live.Get())
            (target->*handler)(args...);
    });
}

void BuildRivalMenu(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(MatchupsListPopulator::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<MatchupsListPopulator>();
    screen->m_uiAnimComp = engine::Ref<UIAnimationComp>(ScreenParts::AddAnimated(*root, "UIAnim/MultiplayerRivalMenu/Window"));
    screen->m_cardNode = engine::Resources::Load<engine::Template>(CardTemplates::CARD_SML);
    screen->m_bannerTimeText = Widget<engine::ui::Text>(*root, "BannerTime");
    screen->m_rankingTextLocalise = ScreenParts::Localised(*root, "Rank");
    screen->m_pointsStolenText = ScreenParts::Localised(*root, "SpeechBubble", "MULTIPLAYER_RIVALS_SPEECH");
    engine::SceneObject* refresh = ScreenParts::Part(*root, "RefreshButton");
    screen->m_refreshCostTxt = Widget<engine::ui::Text>(*refresh, "Cost");
    Bind(*refresh, screen, &MatchupsListPopulator::RefreshMatchups);
    Bind(*ScreenParts::Part(*root, "BackButton"), screen, &MatchupsListPopulator::BackOnClick);
    MultiplayerScreens::RingBadges* rings[] = {&screen->m_rankRings.m_rival1, &screen->m_rankRings.m_rival2,
                                               &screen->m_rankRings.m_rival3, &screen->m_rankRings.m_rival4};
    // The position is the ring level, 0 to 4, and badge k goes into slot k, so reordering the
    // names would light the wrong badge.
    static constexpr const char* BADGES[] = {"NormalRing", "BronzeRing", "SilverRing", "GoldRing", "PlatinumRing"};
    for (std::size_t i = 0; i < MatchupsListPopulator::ROWS; ++i) {
        engine::SceneObject* row = ScreenParts::Part(*root, "Rival" + std::to_string(i + 1));
        screen->m_teamNameTxtObjs[i] = Widget<engine::ui::Text>(*row, "TeamName");
        screen->m_rankTxtObjs[i] = Widget<engine::ui::Text>(*row, "Rank");
        screen->m_cardHolders[i] = engine::Ref<engine::SceneObject>(ScreenParts::Part(*row, "CardHolder"));
        engine::SceneObject* badges = ScreenParts::Part(*row, "Rings");
        for (std::size_t k = 0; k < 5; ++k)
            (*rings[i])[k] = engine::Ref<engine::SceneObject>(ScreenParts::Part(*badges, BADGES[k], false));
        engine::SceneObject* play = ScreenParts::Part(*row, "PlayButton");
        Bind(*play, screen, &MatchupsListPopulator::OnPlayMatchup, static_cast<int>(i));
        // A row without a rival says so instead of offering a match.
        engine::Ref<LocaliseText> empty = ScreenParts::Localised(*row, "NoRival", "MULTIPLAYER_NO_RIVAL");
        // Each row subscribes with its own index and widgets and asks for the match count on every
        // raise. With three matches, 3 < 3 fails for the last row, which hides play, name and rank
        // and shows its notice.
        screen->m_onTextChanged.Add([i, play = engine::Ref<engine::SceneObject>(play),
                                             name = screen->m_teamNameTxtObjs[i], rank = screen->m_rankTxtObjs[i],
                                             empty] {
            const bool filled = i < CurrentMatches().size();
            Show(play, filled);
            ShowOf(name, filled);
            ShowOf(rank, filled);
            ShowOf(empty, !filled);
        });
    }
}

}  // namespace

// Has to run before anything loads the scene by name.
void MatchupsListPopulator::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildRivalMenu);
}
