/*
 * Fills the match list of one cup and handles its clicks. Enabling the screen calls the derived
 * InitialiseCupMatchSelectUI, which turns the selected cup into its first match index, finds the
 * next match to play and passes both to the shared row and icon code before showing the prizes. A
 * click stores the match id in a shared variable and gives TeamManager the opponent. Returning to
 * the map starts the load, waits in a coroutine, continues and then updates the history. Managers
 * are looked up at each use, and a step whose manager is absent is skipped.
 */
#include "progression/map/CupMatchSelectMenu.h"

#include <string>
#include <unordered_map>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "app/content/DWKDataController.h"
#include "app/navigation/UIManagerDemo.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "match/MatchSetupManager.h"
#include "progression/map/CampaignPrizes.h"
#include "progression/map/CupSelectUIManager.h"
#include "model/MapState.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

// Converts between cups and match indices, which count on across cups: with four matches, cup 2
// holds 8 to 11. It must not exceed the four entries of m_matchButtons, which ShowRows indexes up
// to this count.
constexpr int MATCHES = MapState::MATCHES_PER_CUP;

// An unset reference gives null here and is skipped, so callers pass layout parts without testing
// them. Write and Interactable follow the same rule.
void Show(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* live = object.Get())
        live->SetActive(active);
}

void Write(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

void Interactable(const engine::Ref<engine::ui::Button>& button, bool value)
{
    if (engine::ui::Button* live = button.Get())
        live->SetInteractable(value);
}

// Takes channels from 0 to 255 and fixes alpha at 1: Rgb(55, 130, 250) becomes about 0.22, 0.51,
// 0.98.
engine::Color Rgb(float r, float g, float b) { return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

// One row pose: the two buttons, the logo and lock, the sheen alphas and two colours; none
// leaves a part as it is.
struct RowPose
{
    // Not optional, because each pose decides between the two buttons: true shows btn_gold and
    // hides btn_normal, false does the reverse.
    bool m_gold;
    std::optional<bool> m_logo;
    std::optional<bool> m_lock;
    // Alphas of hud_sheen_0 and hud_sheen_1, in that order.
    std::optional<std::pair<float, float>> m_sheen;
    std::optional<engine::Color> m_button;
    std::optional<engine::Color> m_teamName;
};

const std::unordered_map<std::string, RowPose>& RowPoses()
{
    // The current pose only swaps in the gold button and leaves the hidden normal one as it was.
    // That works because the completed and locked poses set every part, so a row leaving the
    // current pose carries nothing over.
    static const std::unordered_map<std::string, RowPose> poses = {
        {"cup_match_setpos_completed", {false, true, false, std::pair{0.5f, 0.3f}, Rgb(55, 130, 250), engine::Color::White()}},
        {"cup_match_setpos_current", {true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"cup_match_setpos_locked", {false, false, true, std::pair{0.2f, 0.2f}, Rgb(5, 15, 40), Rgb(60, 60, 70)}},
    };
    return poses;
}

// Accepts a null root and returns null for a missing path, so callers need one test for both.
engine::SceneObject* ChildOf(engine::Transform* root, std::string_view path)
{
    engine::Transform* child = root ? root->Find(path) : nullptr;
    return child ? child->GetSceneObject() : nullptr;
}

template <class T>
T* PartOf(engine::Transform* root, std::string_view path)
{
    engine::SceneObject* child = ChildOf(root, path);
    return child ? child->GetComponent<T>() : nullptr;
}

const UserState* User() { return PlayerStateServices::FindLiveUserState(); }

std::shared_ptr<DeckData> Opponent(int opponentId)
{
    const OpponentManager* opponents = FindSingleton<OpponentManager>();
    return opponents ? opponents->GetOpponentByIndex(opponentId) : nullptr;
}

// 0 means no medal, and is also the answer when no user state is live. Higher values are better
// medals, which lets callers compare them with < and >.
int EliteMedal(int matchIndex)
{
    const UserState* user = User();
    return user ? static_cast<int>(user->GetEliteMatchCompleteStatus(matchIndex)) : 0;
}

}  // namespace

// Applies the end look of a pose at once; nothing plays over time. Parts are found by their path
// below the row and skipped one by one when absent, so an incomplete layout still gets the parts
// it has.
void CupMatchSelectScreen::StartFakeAnimationOn(engine::SceneObject* target, std::string_view animationKey)
{
    if (!target)
        return;
    const auto found = RowPoses().find(std::string(animationKey));
    if (found == RowPoses().end())
        return;
    const RowPose& pose = found->second;
    engine::Transform* row = target->GetTransform();
    if (engine::SceneObject* gold = ChildOf(row, "btn_gold"))
        gold->SetActive(pose.m_gold);
    if (engine::SceneObject* normal = ChildOf(row, "btn_normal"))
        normal->SetActive(!pose.m_gold);
    // The lookup happens only when the pose holds a value, so the optional is never read empty.
    // The lock and the two colours below use the same form.
    if (engine::SceneObject* logo = pose.m_logo ? ChildOf(row, "btn_normal/map_cuplogo") : nullptr)
        logo->SetActive(*pose.m_logo);
    if (engine::SceneObject* lock = pose.m_lock ? ChildOf(row, "btn_normal/match_icon_lock") : nullptr)
        lock->SetActive(*pose.m_lock);
    if (pose.m_sheen) {
        // Only the alpha of each sheen's colour changes.
        const float alphas[] = {pose.m_sheen->first, pose.m_sheen->second};
        const char* sheens[] = {"btn_normal/hud_sheen_0", "btn_normal/hud_sheen_1"};
        for (int k = 0; k < 2; ++k)
            if (auto* image = PartOf<engine::ui::Image>(row, sheens[k])) {
                engine::Color colour = image->GetColor();
                colour.a = alphas[k];
                image->SetColor(colour);
            }
    }
    if (auto* image = pose.m_button ? PartOf<engine::ui::Image>(row, "btn_normal") : nullptr)
        image->SetColor(*pose.m_button);
    if (auto* text = pose.m_teamName ? PartOf<engine::ui::Text>(row, "btn_normal/team_name") : nullptr)
        text->SetColor(*pose.m_teamName);
}

const SinglePlayerMatchesDataResource* CupMatchSelectScreen::Matches() const
{
    if (m_matchesTable)
        return m_matchesTable;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetSinglePlayerMatchesDataResource() : nullptr;
}

// Without the shared variable the list shows cup 0.
int CupMatchSelectScreen::SelectedCup() const { return m_selectedCupId ? m_selectedCupId->Value : 0; }

engine::SceneObject* CupMatchSelectScreen::MatchRow(int i) const
{
    // The path holds a zero and then the zero-based index, so i = 2 finds match_02.
    return ChildOf(GetSceneObject()->GetTransform(), "screen/matches/LayoutBox/match_0" + std::to_string(i));
}

void CupMatchSelectScreen::OnEnable()
{
    // Virtual, so this one call fills either the regular or the elite list.
    InitialiseCupMatchSelectUI();
    if (AppManager* app = FindSingleton<AppManager>())
        app->ShowBackgroundStadium(true);
}

// Both firstMatch and next count across cups. A row before next is completed, the row equal to it
// is current and later rows are locked: with firstMatch 4 and next 6, rows 0 and 1 are completed,
// row 2 is current and row 3 is locked. A next past the cup makes all rows completed, and one
// before it locks them all.
void CupMatchSelectScreen::ShowRows(int firstMatch, int next, bool elite)
{
    const SinglePlayerMatchesDataResource* matches = Matches();
    const int cup = firstMatch / MATCHES;
    for (int i = 0; i < MATCHES; ++i) {
        UIMatchButton& button = m_matchButtons[static_cast<std::size_t>(i)];
        const int m = firstMatch + i;
        const bool locked = next < m;
        const SinglePlayerMatch* record = matches ? matches->GetSinglePlayerMatchData(m) : nullptr;
        // The placeholder stays for locked rows, which keeps the coming opponent hidden. An open
        // row whose record or deck is missing gets an empty name instead.
        std::string team(LOCKED_TEAM_NAME);
        if (!locked) {
            const std::shared_ptr<DeckData> deck = record ? Opponent(elite ? record->EliteOpponentId : record->OpponentId) : nullptr;
            team = deck ? deck->TeamName() : std::string();
        }
        // Both variants are filled alike, since the pose applied further down decides which of
        // them is visible.
        Write(button.ButtonText, team);
        Write(button.GoldButtonText, team);
        Interactable(button.Button, !locked);
        Interactable(button.GoldButton, !locked);
        // Shown counting from one: match 6 is cup 1, row 2, and reads "2-3".
        const std::string number = std::to_string(cup + 1) + "-" + std::to_string(i + 1);
        Write(button.MatchNumText, number);
        Write(button.GoldMatchNumText, number);
        StartFakeAnimationOn(MatchRow(i), m == next ? "cup_match_setpos_current" : locked ? "cup_match_setpos_locked" : "cup_match_setpos_completed");
        // The arrow leads from a completed match to the next row, so the current match, locked
        // matches and the last row have none. With firstMatch 4 and next 6, rows 0 and 1 show it.
        const bool arrow = !locked && i != MATCHES - 1 && m != next;
        Show(button.Arrow, arrow);
        Show(button.GoldArrow, arrow);
        if (elite && !locked) {
            // The medal value is the star's index, so at most one star is active, with star 0
            // standing for an open match without a medal.
            const int medal = EliteMedal(m);
            for (std::size_t k = 0; k < button.Stars.size(); ++k)
                Show(button.Stars[k], static_cast<int>(k) == medal);
        }
    }
}

// The first match's map block picks the sprite for the whole cup. A missing record or a block
// outside m_zoneResources leaves the current icon in place.
void CupMatchSelectScreen::ShowZoneIcon(int firstMatch)
{
    const SinglePlayerMatchesDataResource* matches = Matches();
    const SinglePlayerMatch* record = matches ? matches->GetSinglePlayerMatchData(firstMatch) : nullptr;
    engine::ui::Image* icon = m_zoneIcon.Get();
    if (record && icon && record->MapBlock >= 0 && record->MapBlock < static_cast<int>(m_zoneResources.size()))
        icon->SetSprite(m_zoneResources[static_cast<std::size_t>(record->MapBlock)]);
}

void CupMatchSelectScreen::SetOpponentOf(int matchIndex, bool elite) const
{
    const SinglePlayerMatchesDataResource* matches = Matches();
    const SinglePlayerMatch* record = matches ? matches->GetSinglePlayerMatchData(matchIndex) : nullptr;
    // Without a record the previous opponent stays set. With a record but no live OpponentManager,
    // SetOpponent receives null.
    if (TeamManager* teams = FindSingleton<TeamManager>(); teams && record)
        teams->SetOpponent(Opponent(elite ? record->EliteOpponentId : record->OpponentId));
}

void CupMatchSelectScreen::BackOnClick()
{
    if (UIManagerDemo* menus = FindSingleton<UIManagerDemo>())
        menus->GoBack();
}

// Reverses what OnEnable switched on. Neither BackOnClick nor ChangeToCampaignScreen calls it, so
// it has to be invoked separately.
void CupMatchSelectScreen::OnBackHideStadium()
{
    if (AppManager* app = FindSingleton<AppManager>())
        app->ShowBackgroundStadium(false);
}

void CupMatchSelectScreen::ChangeToCampaignScreen()
{
    m_backgroundLoadingPriority = 2;
    m_asyncUploadPersistentBuffer = true;
    m_asyncUploadTimeSlice = 6;
    m_asyncUploadBufferSize = 32;
    // Loading starts before the coroutine's wait, so the delay overlaps the load instead of adding
    // to it.
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->StartLoadingTest();
    StartCoroutine(EnterCampaignInSecs());
}

engine::Routine CupMatchSelectScreen::EnterCampaignInSecs()
{
    co_yield engine::WaitForSeconds{CAMPAIGN_RETURN_SECONDS};
    // Looked up again and not carried across the wait, during which the manager could have gone.
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->ContinueToCampaign();
    // Runs after the transition has been continued. It is virtual because the two lists leave
    // different entries in the history.
    UpdateHistory();
}

void CupMatchSelectMenu::OnEnable()
{
    CupMatchSelectScreen::OnEnable();
    const UITransitionManager* navigation = FindSingleton<UITransitionManager>();
    // The confirm sound belongs to choosing a cup, so it plays only on arrival from the cup select
    // screen and not when the list is enabled from elsewhere.
    if (navigation && navigation->PreviousScreen() == CupSelectUIManager::SCENE_NAME)
        if (AudioManager* sound = FindSingleton<AudioManager>())
            sound->PlaySoundEvent(AudioConstants::SFX_MENU_CUP_SELECT_CONFIRM);
}

void CupMatchSelectMenu::InitialiseCupMatchSelectUI()
{
    const UserState* user = User();
    // Without a user state this is 0: cup 0 then has its first match current, and each later cup
    // is fully locked.
    const int next = user ? user->GetSinglePlayerNextMatchIndex() : 0;
    const int first = MATCHES * SelectedCup();
    ShowRows(first, next, false);
    ShowZoneIcon(first);
    DoPrizeVisibility();
}

// The prize comes from the record of the cup's last match. Cards and tokens are all hidden first,
// because further down only the matching one is switched on again. The currency prize has its own
// object and can show beside the card, item or token.
void CupMatchSelectMenu::DoPrizeVisibility()
{
    const int cup = m_SelectedCupId ? m_SelectedCupId->Value : SelectedCup();
    const MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    const int firstId = setup ? setup->GetFirstMatchId(cup) : MATCHES * cup;
    // Integer division rounds the id down to the start of its cup before stepping to the last
    // match, so ids 8 and 10 both give 11.
    const int last = firstId / MATCHES * MATCHES + MATCHES - 1;
    const SinglePlayerMatchesDataResource* matches = Matches();
    const SinglePlayerMatch* record = matches ? matches->GetSinglePlayerMatchData(last) : nullptr;
    for (const auto& card : m_rewardCards)
        Show(card, false);
    for (const auto& token : m_draftTokens)
        Show(token, false);
    const UserState* user = User();
    // The cup counts as finished once the next match lies beyond its last one. Cup 1 ends with
    // match 7, so it is unfinished at next = 7 and finished at 8.
    const bool unfinished = last >= (user ? user->GetSinglePlayerNextMatchIndex() : 0);
    if (!record) {
        Show(m_rewardRegular, false);
        Show(m_rewardFinal, false);
        return;
    }
    for (const auto& label : m_txtPrizeValue)
        Write(label, std::to_string(record->PremiumCurrencyReward));
    const std::optional<int> cardTier = CampaignPrizes::CardTier(record->CardReward);
    // A card id without a tier counts as no card, which lets an item or token on the same record
    // be shown instead.
    const bool card = cardTier.has_value();
    const InventoryItemsDataResource::InventoryItem* item = CampaignPrizes::InventoryItem(record->InventoryReward);
    const DraftTokensDataResource::DraftToken* token = CampaignPrizes::DraftToken(record->DraftTokenReward);
    Show(m_rewardRegular, unfinished && record->PremiumCurrencyReward > 0);
    Show(m_rewardFinal, unfinished && (card || item || token));
    if (!unfinished)
        return;
    // One prize is shown even if the record names several: the card goes before the item, and the
    // item before the token.
    if (card) {
        // CardTier gives at most 2, so only the first three of the nine entries are used here.
        Show(m_rewardCards[static_cast<std::size_t>(*cardTier)], true);
    } else if (item) {
        if (UICardHolder* holder = m_inventoryCardHolder.Get()) {
            holder->GetSceneObject()->SetActive(true);
            if (CardUITools* tools = FindSingleton<CardUITools>())
                tools->CreateAndPopulateInventoryCard(holder->GetSceneObject(), item->Id, -1, false);
        }
    } else if (token) {
        const int type = static_cast<int>(token->DraftType);
        // The draft type comes from table data, so it is checked against the array before it
        // serves as an index.
        if (type >= 0 && type < static_cast<int>(m_draftTokens.size()))
            Show(m_draftTokens[static_cast<std::size_t>(type)], true);
    }
}

void CupMatchSelectMenu::PlayMatchOnClick(int clickedMatch)
{
    // clickedMatch is the row within the cup: row 2 of cup 3 is match 14. The shared variable and
    // the opponent below must both be set from this same index.
    const int match = clickedMatch + MATCHES * SelectedCup();
    if (m_selectedMatchID)
        m_selectedMatchID->SetValue(match);
    SetOpponentOf(match, false);
}

void CupMatchSelectMenu::UpdateHistory()
{
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->AddSceneToHistoryBack(SCENE_NAME);
}

// Scans the whole cup without stopping at a gap. In cup 1, medals on matches 4 and 6 give 7, and
// match 5 is then listed as completed although it has none. No medals give the first match, so an
// elite cup always has one open. A medal on the last match gives 8, one past the cup, and no row
// is current.
int CupMatchSelectMenuElite::GetNextEliteMatchInZone(int firstMatchIndex) const
{
    int next = firstMatchIndex;
    for (int j = firstMatchIndex; j < firstMatchIndex + MATCHES; ++j)
        if (EliteMedal(j) > 0)
            next = j + 1;
    return next;
}

// One weaker match is enough to fail, while better medals count for the lower prizes: medals 3, 3,
// 1, 2 win bronze but not silver. Without a user state each medal reads 0, so no prize is won.
bool CupMatchSelectMenuElite::AllAtLeast(int firstMatchIndex, int medal) const
{
    for (int j = firstMatchIndex; j < firstMatchIndex + MATCHES; ++j)
        if (EliteMedal(j) < medal)
            return false;
    return true;
}

bool CupMatchSelectMenuElite::ShowEliteBronzePrize(int first) const { return AllAtLeast(first, static_cast<int>(MatchComplete::MatchBronzeComplete)); }
bool CupMatchSelectMenuElite::ShowEliteSilverPrize(int first) const { return AllAtLeast(first, static_cast<int>(MatchComplete::MatchSilverComplete)); }
bool CupMatchSelectMenuElite::ShowEliteGoldPrize(int first) const { return AllAtLeast(first, static_cast<int>(MatchComplete::MatchGoldComplete)); }

void CupMatchSelectMenuElite::InitialiseCupMatchSelectUI()
{
    const int first = MATCHES * SelectedCup();
    // Unlike the regular list, progress comes from this cup's own medals, so results in other cups
    // neither open nor lock its rows.
    ShowRows(first, GetNextEliteMatchInZone(first), true);
    ShowZoneIcon(first);

    const SinglePlayerMatchesDataResource* matches = Matches();
    const SinglePlayerMatch* record = matches ? matches->GetSinglePlayerMatchData(first) : nullptr;
    CardUITools* tools = FindSingleton<CardUITools>();
    // Prizes, won flags and card holders share the index k in the order bronze, silver, gold; a
    // change of order in one has to be made in all three.
    const int prizes[] = {record ? record->EliteBronzeInventoryReward : -1, record ? record->EliteSilverInventoryReward : -1,
                          record ? record->EliteGoldInventoryReward : -1};
    const bool won[] = {ShowEliteBronzePrize(first), ShowEliteSilverPrize(first), ShowEliteGoldPrize(first)};
    for (std::size_t k = 0; k < m_cardHolder.size(); ++k) {
        UICardHolder* holder = m_cardHolder[k].Get();
        engine::SceneObject* card = holder && tools && record
                                        ? tools->CreateAndPopulateInventoryCardReturn(holder->GetSceneObject(), prizes[k], -1, std::nullopt)
                                        : nullptr;
        // The card's darkenator is on for a prize already won and off for one still to be won.
        if (UIInventoryCard* widget = card ? card->GetComponent<UIInventoryCard>() : nullptr)
            widget->SetDarkenatorActive(won[k]);
    }
    Show(m_tick_bronze, won[0]);
    Show(m_tick_silver, won[1]);
}

// Row 1 of cup 2 is match 9 and is stored as 134, which is 125 + 9. The opponent lookup takes the
// plain 9, because it indexes the matches table, where regular and elite opponents sit on the same
// record.
void CupMatchSelectMenuElite::PlayMatchOnClick(int clickedMatch)
{
    const int match = clickedMatch + MATCHES * SelectedCup();
    // Match setup reads an elite match as its id minus the offset.
    if (m_selectedMatchID)
        m_selectedMatchID->SetValue(ELITE_MATCH_ID_OFFSET + match);
    SetOpponentOf(match, true);
}

// Enters the cup select scene and not this list's own, where the regular list enters itself
// through AddSceneToHistoryBack.
void CupMatchSelectMenuElite::UpdateHistory()
{
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->AddSceneToHistory(CupSelectUIManager::SCENE_NAME);
}
