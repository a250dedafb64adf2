/*
 * Shows the player's match records a page at a time and lets them claim the friend points for all
 * of them at once. The scene builder lays out the rows and buttons, Start works out how many rows
 * fit and gathers them, and Refresh fills them from the record manager. The page buttons change a
 * page number held in a shared variable and then call Refresh, which reads it back. Claiming
 * grants the points, clears the records and returns to mode select.
 */
#include "multiplayer/screens/PVPRecordsPopulator.h"

#include <algorithm>
#include <cmath>

#include "app/DWKUtils.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/hud/HUDLayout.h"
#include "app/hud/UIHUDManager.h"
#include "app/ui/LocaliseText.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "app/ui/ScreenParts.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/MultiplayerLinks.h"
#include "multiplayer/PVPRecord.h"
#include "multiplayer/PvpRecordManager.h"
#include "match/MapSceneParts.h"
#include "services/DWKServerManager.h"
#include "services/RewardService.h"
#include "storage/playerstate/ProgressionCurves.h"

using namespace MultiplayerScreens;

namespace {

// Dims the button through its canvas group as well as blocking presses. The two parts are handled
// separately, so either may be missing.
void EnableButton(engine::ui::CanvasGroup* group, engine::ui::Button* button, bool enabled)
{
    if (group)
        group->SetAlpha(enabled ? 1.0f : PVPRecordsPopulator::DISABLED_ALPHA);
    if (button)
        button->SetInteractable(enabled);
}

}  // namespace

void PVPRecordsPopulator::Start()
{
    // The rows must be gathered before Refresh, which fills only what is in this list. Clearing it
    // first keeps a second Start from adding the same rows twice.
    m_recordNodes.clear();
    // A list 440 high with rows of 80 gives 5.5 and so 6 rows, while rows of 176 give 2.5 and so
    // 2. A missing list or a row height of zero gives no rows.
    const float height = m_recordsListSizeRt ? m_recordsListSizeRt->GetRect().height : 0.0f;
    // Rounded half to even, as the layout's row count always was.
    m_numNodesPerPage = m_rivalEntryHeight > 0.0f ? static_cast<int>(std::nearbyint(height / m_rivalEntryHeight)) : 0;
    PopulateRecordNodes();
    Refresh();
    GAOnMultiplayerPrizesEnter();
}

// The countdown is worked out again on each update, so this text replaces the one written on
// entering the screen.
void PVPRecordsPopulator::Update()
{
    SetLabel(m_timeRemainingText, DWKUtils::GetExpiryTimeFormattedAlternate(EventSecondsLeft(), false));
}

void PVPRecordsPopulator::PopulateRecordNodes()
{
    // All laid-out rows are hidden first, because Refresh touches only the gathered ones and a
    // surplus row would otherwise stay visible.
    for (const engine::Ref<PVPRecordEntry>& entry : m_recordNodesEntry)
        if (const PVPRecordEntry* row = entry.Get())
            Show(row->m_recordNode.m_fatherNode, false);
    for (std::size_t i = 0; i < m_recordNodesEntry.size() && static_cast<int>(i) < m_numNodesPerPage; ++i)
        if (const PVPRecordEntry* row = m_recordNodesEntry[i].Get())
            m_recordNodes.push_back(row->GetRecord());
}

// Pages count from 0. Without the shared variable the screen stays on page 0, since SetPage then
// does nothing.
int PVPRecordsPopulator::Page() const { return m_currentPageProperty ? m_currentPageProperty->Value : 0; }

// Changes only the stored number; the caller has to run Refresh to redraw the rows.
void PVPRecordsPopulator::SetPage(int page)
{
    if (m_currentPageProperty)
        m_currentPageProperty->SetValue(page);
}

void PVPRecordsPopulator::Refresh()
{
    // Without a record manager nothing is redrawn, so after Start the rows stay hidden.
    PvpRecordManager* manager = FindSingleton<PvpRecordManager>();
    if (!manager)
        return;
    // With the debug switch on, an empty list gets six made-up records whose scores alternate
    // between 50 to 100 and 100 to 50. The emptiness test keeps later refreshes from adding more
    // to them.
    if (m_enableDebugPvpRecords && manager->GetRecords().empty()) {
        for (int k = 0; k < 6; ++k) {
            PVPRecord record;
            record.AddRecordDebug(k % 2 == 0 ? 50 : 100, k % 2 == 0 ? 100 : 50, DEBUG_USER_STATE);
            manager->AddRecordDebug(std::move(record));
        }
    }
    // A copy taken after the debug fill, because FillRow parses the record it is given and so
    // needs one it may change.
    std::vector<PVPRecord> records = manager->GetRecords();
    const int count = static_cast<int>(records.size());
    // First, so that the rows show the points the claim pays.
    const std::int32_t total = manager->GetTotalFPReward();
    RefreshDeckUI(count);
    const int page = Page();
    for (std::size_t i = 0; i < m_recordNodes.size(); ++i) {
        // On page 2 with 6 rows per page, row 1 shows record 13. The wider type keeps the product
        // from overflowing, and a stored page that is negative or past the end just leaves its
        // rows hidden.
        const long long n = static_cast<long long>(i) + static_cast<long long>(page) * m_numNodesPerPage;
        const bool filled = n >= 0 && n < count;
        if (filled) {
            PVPRecord& record = records[static_cast<std::size_t>(n)];
            FillRow(m_recordNodes[i], record, manager->GetFPRewardOf(record));
        }
        Show(m_recordNodes[i].m_fatherNode, filled);
    }
    SetLocalised(m_totalFpTextNode.Get(), m_rewardAmountTemplate, {{"%i", std::to_string(total)}});
    Show(m_claimAllButton, count > 0);
    const LeaderboardManager* boards = FindSingleton<LeaderboardManager>();
    ShowOf(m_yourRankTextLocalise, boards && boards->GetSecondsUntilPVPEventExpiry() > 0);
    // The node is built inactive and appears once a refresh has got this far.
    Show(m_infoNode, true);
}

// Sets the four paging buttons and the page label. With 13 records and 6 rows per page there are 3
// pages: page 0 reads "1 / 3" with only next and last enabled, and page 2 reads "3 / 3" with only
// previous and first enabled.
void PVPRecordsPopulator::RefreshDeckUI(int records)
{
    // When no row fits, one page is assumed. This avoids dividing by zero and disables all four
    // buttons.
    const int pages = m_numNodesPerPage <= 0 ? 1 : (records + m_numNodesPerPage - 1) / m_numNodesPerPage;
    const int page = Page();
    const bool next = pages != page + 1 && pages != 1;
    const bool previous = pages != 1 && page != 0;
    EnableButton(m_nextPageCv.Get(), m_nextPageBtn.Get(), next);
    EnableButton(m_lastPageCv.Get(), m_lastPageBtn.Get(), next);
    EnableButton(m_previousPageCv.Get(), m_previousPageBtn.Get(), previous);
    EnableButton(m_firstPageCv.Get(), m_firstPageBtn.Get(), previous);
    SetLabel(m_pageNumText, std::to_string(page + 1) + " / " + std::to_string(pages));
}

// Fills one row from one record; Refresh decides afterwards whether the row is visible. A record
// without a deck gets an empty name and counts as having 0 rings.
void PVPRecordsPopulator::FillRow(const PvpRecodNode& row, PVPRecord& record, std::int32_t reward)
{
    // Parsing comes before the deck is read, so that the deck reflects the record's user state.
    record.ParseUserState();
    const std::shared_ptr<DeckData>& deck = record.GetDeckData();
    if (row.m_fatherNode) {
        SetLabel(row.m_opponentsNameText, deck ? deck->GetTeamName() : std::string());
        const RingBadges badges{row.m_normalRing, row.m_bronzeRing, row.m_silverRing, row.m_goldRing, row.m_platinumRing};
        // The rings are shown only if all five badges exist and the ring count has a level.
        // Otherwise hiding their parent hides whatever badge a previous record had turned on.
        const bool complete = std::all_of(badges.begin(), badges.end(), [](const auto& badge) { return static_cast<bool>(badge); });
        const int rings = deck ? deck->GetChampionRings() : 0;
        const bool anyRing = ProgressionCurves::GetRingLevel(rings) != -1;
        Show(row.m_ringsFather, complete && anyRing);
        if (complete && anyRing)
            ShowRingLevel(badges, rings);
    }
    // Only a lower score is a loss, so a 50 to 50 draw is shown as won.
    const bool lost = record.GetMyScore() < record.GetTheirScore();
    // Result, label and template are chosen together. A 50 to 100 match uses the lost label and
    // template, with 50 replacing %i and 100 replacing %s.
    SetLocalised((lost ? row.m_lostScoreTextLocalise : row.m_wonScoreTextLocalise).Get(), lost ? m_lostTemplate : m_wonTemplate,
                 {{"%i", std::to_string(record.GetMyScore())}, {"%s", std::to_string(record.GetTheirScore())}});
    Show(row.m_wonNode, !lost);
    Show(row.m_lostNode, lost);
    SetLabel(row.m_rewardAmountText, "+" + std::to_string(reward));
    UICard* card = row.m_uiCard.Get();
    const CardDatabase* cards = FindSingleton<CardDatabase>();
    const std::shared_ptr<CardInstance> captain = deck ? deck->GetCardSlot(CardDeckPos::DeckSlotCaptain) : nullptr;
    // The card widget gets a new instance made from the captain's card id, not the instance the
    // deck holds.
    if (card && cards && captain)
        card->Load(std::shared_ptr<CardInstance>(cards->InstantiateCard(captain->GetID(), 1)));
}

// Rounds up over the rows actually gathered: 13 records in 6 rows need 3 pages. No records or no
// rows gives 0, which the next and last handlers treat as nowhere to go.
int PVPRecordsPopulator::GACalculateNumPagesRequiredForPVPRecordsScreen() const
{
    PvpRecordManager* manager = FindSingleton<PvpRecordManager>();
    const int records = manager ? manager->GetNumRecords() : 0;
    const int rows = static_cast<int>(m_recordNodes.size());
    return rows > 0 ? (records + rows - 1) / rows : 0;
}

void PVPRecordsPopulator::FirstPageOnClick()
{
    if (Page() == 0)
        return;
    SetPage(0);
    Refresh();
}

void PVPRecordsPopulator::PrevPageOnClick()
{
    // Also stops a negative page, which the shared variable could hold, from going lower.
    if (Page() <= 0)
        return;
    SetPage(Page() - 1);
    Refresh();
}

void PVPRecordsPopulator::NextPageOnClick()
{
    // With 3 pages the last index is 2, and 2 + 1 >= 3 ends the call there.
    if (Page() + 1 >= GACalculateNumPagesRequiredForPVPRecordsScreen())
        return;
    SetPage(Page() + 1);
    Refresh();
}

void PVPRecordsPopulator::LastPageOnClick()
{
    const int pages = GACalculateNumPagesRequiredForPVPRecordsScreen();
    // Without the test for fewer than one page, an empty list would store page -1.
    if (pages < 1 || Page() + 1 == pages)
        return;
    SetPage(pages - 1);
    Refresh();
}

// Pays out all records, not just those on the current page, and then leaves the screen.
void PVPRecordsPopulator::GAPVPRecordClaimAllOnClick()
{
    PvpRecordManager* manager = FindSingleton<PvpRecordManager>();
    if (!manager)
        return;
    // The total has to be read while the records still exist, since they are cleared below.
    const std::int32_t fp = manager->GetTotalFPReward();
    // A refused grant keeps the records, so their points can still be claimed.
    RewardService* rewards = FindGameService<RewardService>();
    if (rewards && !rewards->AddReward(0, 0, 0, 0, fp, 0))
        return;
    manager->ClearRecords();
    IMultiplayerLinks& links = MultiplayerLinks::Get();
    links.ChangeToScreen(MultiplayerFlowManager::MODE_SELECT);
    // Saving comes last, when the points have been granted and the records cleared.
    links.SaveUserData();
}

// Redraws with the rows Start gathered; the row list itself is not rebuilt.
void PVPRecordsPopulator::PopulateAndRefresh() { Refresh(); }

// Turns input back on in both the event system and the HUD; either may be absent.
void PVPRecordsPopulator::CheckEventSystem()
{
    if (engine::ui::EventSystem* events = m_eventSystem.Get())
        events->SetEnabled(true);
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->Interactable(true);
}

void PVPRecordsPopulator::GAOnMultiplayerPrizesEnter()
{
    // Hidden up front, so each early return below leaves the rank hidden. It comes back only for a
    // player with a board row while the event still has seconds left.
    ShowOf(m_yourRankTextLocalise, false);
    const std::optional<LeaderboardEntry> row = PlayerEventRow();
    const LeaderboardManager* boards = FindSingleton<LeaderboardManager>();
    if (!row || !boards)
        return;
    const std::int32_t seconds = boards->GetSecondsUntilPVPEventExpiry();
    if (seconds <= 0)
        return;
    ShowOf(m_yourRankTextLocalise, true);
    SetLocalised(m_yourRankTextLocalise.Get(), "EVENT_RANK_TEMPLATE_STRING", {{"%s", std::to_string(row->Rank)}});
    SetLabel(m_timeRemainingText, DWKUtils::GetExpiryTimeFormattedAlternate(seconds, false));
}

namespace {

// The listener holds a reference rather than the raw pointer, so a press arriving after the screen
// is gone does nothing.
void Bind(engine::SceneObject& button, PVPRecordsPopulator* screen, void (PVPRecordsPopulator::*handler)())
{
    button.AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<PVPRecordsPopulator>(screen), handler] {
        if (PVPRecordsPopulator* target = live.Get())
            (target->*handler)();
    });
}

// The upper limit on rows per page: Start gathers no more than are laid out here, even if the
// height has room for more.
constexpr int LAID_OUT_ROWS = 6;
// Start divides the list's measured height by the row height, so changing this can change how many
// records a page shows.
constexpr float LIST_HEIGHT = 440.0f;

// Builds the whole screen in code and stores references to its parts in the component. Start reads
// those references, so it must not run before this function has finished.
void BuildRecordsScreen(engine::Scene)
{
    engine::SceneObject* root = engine::ui::CreateUIObject(PVPRecordsPopulator::SCENE_NAME);
    HUDLayout::MakeScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<PVPRecordsPopulator>();
    engine::SceneObject* list = ScreenParts::Part(*root, "Records");
    auto* listRect = list->GetComponent<engine::ui::RectTransform>();
    listRect->SetSizeDelta(engine::Vector2(720.0f, LIST_HEIGHT));
    screen->m_recordsListSizeRt = engine::Ref<engine::ui::RectTransform>(listRect);
    const std::shared_ptr<const engine::Template> cardTemplate = engine::Resources::Load<engine::Template>(CardTemplates::CARD_SML);
    for (int i = 0; i < LAID_OUT_ROWS; ++i) {
        PvpRecodNode row;
        engine::SceneObject* entry = ScreenParts::Part(*list, "Record" + std::to_string(i));
        row.m_fatherNode = engine::Ref<engine::SceneObject>(entry);
        row.m_opponentsNameText = Widget<engine::ui::Text>(*entry, "OpponentName");
        row.m_rewardAmountText = Widget<engine::ui::Text>(*entry, "Reward");
        row.m_wonNode = PartRef(*entry, "Won");
        row.m_lostNode = PartRef(*entry, "Lost");
        // Each score label sits under its own result node, so FillRow hides the unused one by
        // hiding that node.
        row.m_wonScoreTextLocalise = ScreenParts::Localised(*row.m_wonNode, "Score");
        row.m_lostScoreTextLocalise = ScreenParts::Localised(*row.m_lostNode, "Score");
        row.m_ringsFather = PartRef(*entry, "Rings");
        // The badges start inactive; ShowRingLevel turns on the one that matches.
        row.m_normalRing = PartRef(*row.m_ringsFather, "NormalRing", false);
        row.m_bronzeRing = PartRef(*row.m_ringsFather, "BronzeRing", false);
        row.m_silverRing = PartRef(*row.m_ringsFather, "SilverRing", false);
        row.m_goldRing = PartRef(*row.m_ringsFather, "GoldRing", false);
        row.m_platinumRing = PartRef(*row.m_ringsFather, "PlatinumRing", false);
        engine::SceneObject* holder = ScreenParts::Part(*entry, "CardHolder");
        // Without the template the row keeps an empty card reference, and FillRow then skips the
        // card.
        if (cardTemplate) {
            engine::SceneObject* widget = engine::Object::Instantiate(cardTemplate, holder->GetTransform());
            row.m_uiCard = engine::Ref<UICard>(widget->GetComponentInChildren<UICard>(true));
        }
        auto* recordEntry = entry->AddComponent<PVPRecordEntry>();
        // The row is copied into the component, so this must follow the last change to its
        // references.
        recordEntry->m_recordNode = row;
        screen->m_recordNodesEntry.push_back(engine::Ref<PVPRecordEntry>(recordEntry));
    }
    screen->m_totalFpTextNode = ScreenParts::Localised(*root, "TotalFriendPoints");
    screen->m_timeRemainingText = Widget<engine::ui::Text>(*root, "TimeRemaining");
    screen->m_yourRankTextLocalise = ScreenParts::Localised(*root, "YourRank");
    screen->m_claimAllButton = PartRef(*root, "ClaimAllButton");
    Bind(*screen->m_claimAllButton, screen, &PVPRecordsPopulator::GAPVPRecordClaimAllOnClick);
    screen->m_infoNode = PartRef(*root, "Info", false);
    // Pointers to the screen's own fields let a single loop create and wire all four paging
    // buttons.
    struct PageButton
    {
        const char* m_name;
        engine::Ref<engine::ui::CanvasGroup>* m_group;
        engine::Ref<engine::ui::Button>* m_button;
        void (PVPRecordsPopulator::*m_handler)();
    };
    const PageButton pages[] = {
        {"FirstPageButton", &screen->m_firstPageCv, &screen->m_firstPageBtn, &PVPRecordsPopulator::FirstPageOnClick},
        {"PreviousPageButton", &screen->m_previousPageCv, &screen->m_previousPageBtn, &PVPRecordsPopulator::PrevPageOnClick},
        {"NextPageButton", &screen->m_nextPageCv, &screen->m_nextPageBtn, &PVPRecordsPopulator::NextPageOnClick},
        {"LastPageButton", &screen->m_lastPageCv, &screen->m_lastPageBtn, &PVPRecordsPopulator::LastPageOnClick},
    };
    for (const PageButton& page : pages) {
        engine::SceneObject* button = ScreenParts::Part(*root, page.m_name);
        *page.m_group = engine::Ref<engine::ui::CanvasGroup>(button->AddComponent<engine::ui::CanvasGroup>());
        // Bind adds the Button component, so it must run before the next line looks that component
        // up.
        Bind(*button, screen, page.m_handler);
        *page.m_button = engine::Ref<engine::ui::Button>(button->GetComponent<engine::ui::Button>());
    }
    screen->m_pageNumText = Widget<engine::ui::Text>(*root, "PageNumber");
    // The page number lives in a shared variable rather than in the screen, so it can already hold
    // a value when the screen opens.
    screen->m_currentPageProperty = MapSceneParts::SharedInt(PVPRecordsPopulator::PAGE_VARIABLE);
    engine::SceneObject* back = ScreenParts::Part(*root, "BackButton");
    back->AddComponent<engine::ui::Button>()->OnClick().AddListener(
        [] { MultiplayerLinks::Get().ChangeToScreen(MultiplayerFlowManager::MODE_SELECT); });
}

}  // namespace

// Ties the scene name to its builder, which also uses that name for the root object.
void PVPRecordsPopulator::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, BuildRecordsScreen);
}
