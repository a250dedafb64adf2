/*
 * Runs the inbox screen: it fills reused rows with the current page of messages, keeps the banners
 * and countdowns up to date and reacts to clicks and events. `Awake` works out how many rows fit,
 * picks those rows, subscribes to the managers' events and draws once; later events, page changes
 * and resizes all end in `Refresh`, which reads the messages anew and passes each visible one to
 * `FillRow`. `LateUpdate` handles a pending resize and then the timers. The page number lives in a
 * shared variable outside the screen, and the banner record is loaded once and cached.
 */
#include <algorithm>
#include <cmath>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICard.h"
#include "app/cards/UICardHolder.h"
#include "app/content/DWKDataController.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "economy/store/StoreManager.h"
#include "economy/subscription/SubscriptionManager.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "rules/challenges/ChallengeInstance.h"
#include "app/ui/ScreenParts.h"
#include "menus/inbox/InboxBannerCard.h"
#include "rules/inbox/InboxManager.h"
#include "menus/inbox/InboxPopulator.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/DWKServerManager.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "economy/BannerManagerData.h"

using Effect = InboxItemEffect;
using Tarnby::Localisation::LocalisationManager;

namespace {

// Returns an empty text when there is no localisation manager; `FillRowTexts` takes an empty
// translation as a sign to show the body as it stands.
std::string Translate(const std::string& key)
{
    const LocalisationManager* manager = LocalisationManager::Instance();
    return manager ? manager->Translate(key) : std::string();
}

/// The ids of a comma-separated text; none at all when any piece is bad, so the row shows
/// nothing it would not grant.
std::vector<int> Ids(const std::optional<std::string>& text)
{
    std::vector<int> ids;
    // An absent text is not an error and gives an empty list. When parsing fails, the ids read
    // before the bad piece are dropped too, so "12,x" gives no ids and not just 12.
    if (text && !ZUNUtilities::ParseCommaSeperatedList(*text, ids)) {
        engine::Console::Error("Inbox: the id list \"" + *text + "\" is malformed");
        ids.clear();
    }
    return ids;
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Loads the named variable or creates and registers it, so that a later load under the same name
// can find the same object. This is how the chosen page can outlast one instance of the screen.
template <class T>
std::shared_ptr<T> SharedAsset(const std::string& name)
{
    auto variable = engine::Resources::Load<T>(name);
    if (!variable) {
        variable = std::make_shared<T>(name);
        engine::Resources::Add(name, variable);
    }
    return variable;
}

/// A difference of server seconds taken as the game's 32-bit integers.
std::int32_t Seconds32(std::int64_t later, std::int64_t earlier)
{
    // Subtracts as unsigned numbers, where wrapping is defined, and then keeps the low 32 bits.
    // 100 minus 160 gives -60; a difference of 2147483648 no longer fits and comes out as
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(later) -
                                                                static_cast<std::uint64_t>(earlier)));
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(std::move(text));
}

/// The label of a banner part: its localised label, found on the object or below it.
LocaliseText* LabelOf(const engine::Ref<engine::SceneObject>& part)
{
    engine::SceneObject* live = part.Get();
    return live ? live->GetComponentInChildren<LocaliseText>(true) : nullptr;
}

/// Writes `text` as it stands, with the label's own translation off.
void ShowUntranslated(LocaliseText& label, const std::string& text)
{
    // The flag goes off and the key is assigned directly, without `SetKey`, so the text is not
    // looked up as a key. A label used this way stays untranslated until someone turns the flag on
    // again, as `Refresh` and `FillRowTexts` do for the reused rows.
    label.m_automaticTranslation = false;
    label.m_key = text;
    if (engine::ui::Text* element = label.TextComponent())
        element->SetText(text);
}

// Applies the label's replacements by hand for text that bypasses the label's translation. It goes
// from the last added to the first, so text inserted by a later replacement is still searched for
// the earlier tags. Empty tags are skipped; `FillRowTexts` adds one when a placeholder is not
// found.
std::string WithReplacements(std::string text, const LocaliseText& label)
{
    for (auto replacement = label.Replacements().rbegin(); replacement != label.Replacements().rend(); ++replacement)
        if (!replacement->Tag.empty())
            StringUtils::ReplaceAll(text, replacement->Tag, replacement->GetValue());
    return text;
}

}  // namespace

void InboxEntry::PlayCollectSound()
{
    AudioManager* audio = FindSingleton<AudioManager>();
    if (!audio)
        return;
    audio->UIButtonClick();
    // The audio manager is passed as a parameter and not captured. Parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is destroyed at the end
    // of this statement, before the delay is over.
    StartCoroutine([](engine::Ref<AudioManager> sound) -> engine::Routine {
        co_yield engine::WaitForSeconds{COLLECT_SOUND_DELAY};
        // The manager may have been destroyed during the delay, so it is checked again before the
        // second sound.
        if (AudioManager* live = sound.Get())
            live->PlaySoundEvent(COLLECT_SOUND);
    }(engine::Ref<AudioManager>(audio)));
}

// The order counts: the row count must be known before `PopulateRecordNodes` picks the rows, and
// the rows must be picked before `PopulateAndRefresh` fills them. The listeners are added before
// that first fill.
void InboxPopulator::Awake()
{
    // A variable that is already assigned is kept; the shared one is only looked up when the field
    // is empty.
    if (!m_officeMenuCurrentPage)
        m_officeMenuCurrentPage = SharedAsset<IntVariable>("OfficeMenuCurrentPage");
    if (!m_showTournamentEndPopup)
        m_showTournamentEndPopup = SharedAsset<StringVar>("ShowTournamentEndPopup");
    UIHUDManager* hud = FindSingleton<UIHUDManager>();
    if (hud)
        hud->Interactable(true);
    GAOnOfficeMenuEnter(false);
    m_numNodesPerPage = ListRowsPerPage();
    // The list is sized by the screen's layout and canvas after creation: rows per page follow it.
    if (engine::ui::RectTransform* area = m_inboxListSizeRt.Get()) {
        // Only sets a flag, and `LateUpdate` does the work. Several size changes in one frame
        // therefore lead to a single refill, and no rows are rebuilt in the middle of the resize.
        const engine::ListenerId resized = area->DimensionsChanged().Add([self = engine::Ref<InboxPopulator>(this)] {
            if (InboxPopulator* live = self.Get())
                live->m_listResized = true;
        });
        // Captures the list reference and the listener id by value, so `OnDestroy` can undo the
        // subscription, and it does nothing if the list is already gone.
        m_listSubscription = [list = m_inboxListSizeRt, resized] {
            if (engine::ui::RectTransform* live = list.Get())
                live->DimensionsChanged().Remove(resized);
        };
    }
    if (hud) {
        hud->UpdateUITexts();
        hud->UpdateNotifications();
    }
    PopulateRecordNodes();
    GAPopulateBanner();
    Subscribe();
    PopulateAndRefresh();
    ScreenParts::Show(m_btnGooglePlay, true);
    if (SubscriptionManager* subscription = FindSingleton<SubscriptionManager>())
        subscription->Initialise();
}

int InboxPopulator::ListRowsPerPage() const
{
    // Without a list area the height counts as 0, which gives 0 rows, so no row is picked.
    const engine::ui::RectTransform* area = m_inboxListSizeRt.Get();
    return RowsPerPage(area ? area->GetRect().height : 0.0f, m_inboxEntryHeight);
}

// The flag is cleared first, so a change that arrives during the refill is handled in a later
// pass. If the new height still gives the same number of rows, the rows on screen remain valid and
// nothing is redrawn.
void InboxPopulator::FollowListSize()
{
    m_listResized = false;
    const int rows = ListRowsPerPage();
    if (rows == m_numNodesPerPage)
        return;
    m_numNodesPerPage = rows;
    PopulateRecordNodes();
    Refresh(m_inboxEntryNodes);
}

// At creation the canvas is not sized yet, which makes the list look too short to hold a row.
void InboxPopulator::Start() { FollowListSize(); }

void InboxPopulator::OnDestroy()
{
    Unsubscribe();
    // The list's listener is kept apart from `m_unsubscribers` because `Awake` adds it before it
    // calls `Subscribe`, which starts by clearing that list.
    if (m_listSubscription)
        m_listSubscription();
    m_listSubscription = nullptr;
}

void InboxPopulator::Subscribe()
{
    // Makes a second call harmless: the old listeners go before new ones are added, so no event is
    // handled twice.
    Unsubscribe();
    const engine::Ref<InboxPopulator> self(this);
    // Wraps a member function in a callback that tests the screen reference first, so an event
    // that fires after the screen is destroyed is ignored.
    auto when = [self](void (InboxPopulator::*handler)()) {
        return [self, handler] {
            if (InboxPopulator* live = self.Get())
                (live->*handler)();
        };
    };
    const engine::ListenerId update = InboxManager::m_UpdateInboxUi.Add(when(&InboxPopulator::PopulateAndRefresh));
    // A refresh asked for on entering ends while the screen shows: its messages are listed too.
    const engine::ListenerId refreshed = InboxManager::m_MessagesRefreshed.Add([self] {
        if (InboxPopulator* live = self.Get()) {
            live->UpdateBannerUI();
            live->Refresh(live->m_inboxEntryNodes);
        }
    });
    const engine::ListenerId sent = SubscriptionManager::m_onSubMessageSent.Add(when(&InboxPopulator::PopulateAndRefresh));
    // The event's flag is passed on as the forced refresh, so a purchase can fetch messages even
    // when the inbox is not yet due for an update.
    const engine::ListenerId offer = StoreManager::m_onFirstTimeOfferBought.Add([self](bool force) {
        if (InboxPopulator* live = self.Get())
            live->GAOnOfficeMenuEnter(force);
    });
    // Each entry removes one listener by its id. An event subscribed above without an entry here
    // would keep its listener after the screen is gone.
    m_unsubscribers = {[update] { InboxManager::m_UpdateInboxUi.Remove(update); },
                       [refreshed] { InboxManager::m_MessagesRefreshed.Remove(refreshed); },
                       [sent] { SubscriptionManager::m_onSubMessageSent.Remove(sent); },
                       [offer] { StoreManager::m_onFirstTimeOfferBought.Remove(offer); }};
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>()) {
        const engine::ListenerId clean = transitions->AnimCleaner.Add(when(&InboxPopulator::CleanAnims));
        // This event belongs to a manager object and not to a class, so the manager is held by
        // reference and tested: it may be destroyed before the screen.
        m_unsubscribers.push_back([manager = engine::Ref<UITransitionManager>(transitions), clean] {
            if (UITransitionManager* live = manager.Get())
                live->AnimCleaner.Remove(clean);
        });
    }
}

void InboxPopulator::Unsubscribe()
{
    for (const std::function<void()>& unsubscribe : m_unsubscribers)
        unsubscribe();
    // Emptied after use so that a repeated call, such as `Subscribe` followed by `OnDestroy`, does
    // not remove an id twice.
    m_unsubscribers.clear();
}

void InboxPopulator::LateUpdate()
{
    // Before this frame's layout and drawing, so a resized list is filled before it shows.
    if (m_listResized)
        FollowListSize();
    UpdateExpiryTimes();
}

// Loads the save record on first use and falls back to a default one, so the result is always a
// valid reference. `UpdateBannerUI` relies on this when it writes through `m_bannerManagerData`
// right after the call.
const BannerManagerData& InboxPopulator::Banners()
{
    if (!m_bannerManagerData)
        if (SaveManager* saves = FindSingleton<SaveManager>())
            m_bannerManagerData = saves->GetSaveRecord<BannerManagerData>();
    if (!m_bannerManagerData)
        m_bannerManagerData = std::make_shared<BannerManagerData>();
    return *m_bannerManagerData;
}

int InboxPopulator::RowsPerPage(float areaHeight, float rowHeight)
{
    // Written as a negated comparison so that a row height that is not a number is rejected along
    // with zero and negative ones. An endless or undefined area height gives 0 rows too.
    if (!(rowHeight > 0.0f) || !std::isfinite(areaHeight))
        return 0;
    // Rounds to the nearest whole row, then takes one off when the count is above three. With rows
    // 100 high, an area of 290 gives 2.9 and so 3 rows, 400 gives 4 and so 3, and 600 gives 6 and
    // so 5.
    const double rows = std::nearbyint(static_cast<double>(areaHeight) / static_cast<double>(rowHeight));
    // Limited before the conversion, because turning a double that is too large for an int into
    // one is undefined.
    const int count = static_cast<int>(std::clamp(rows, 0.0, 1000.0));
    return count > 3 ? count - 1 : count;
}

// Pages count from 0. Stored page 4 with 2 pages gives 1, and a negative page gives 0. The inner
// maximum keeps the upper limit at 0 when there are no pages, since clamp needs a range that is
// not reversed.
int InboxPopulator::PageShown(int storedPage, int numPages)
{
    // Any stored page past the end shows the last one, so a shrunken list never shows an empty page.
    return std::clamp(storedPage, 0, std::max(numPages - 1, 0));
}

int InboxPopulator::CurrentPage() const
{
    // Limits only the returned value and leaves the stored page as it is, so a list that grows
    // again can return to that page. A missing variable counts as page 0.
    return PageShown(m_officeMenuCurrentPage ? m_officeMenuCurrentPage->Value : 0, m_numPages);
}

void InboxPopulator::SetPage(int page)
{
    // The limit here lets the page buttons pass values just outside the range: going back from
    // page 0 asks for -1 and stores 0. The page has to be stored before `Refresh`, which reads it
    // back through `CurrentPage`.
    if (m_officeMenuCurrentPage)
        m_officeMenuCurrentPage->SetValue(std::clamp(page, 0, std::max(m_numPages - 1, 0)));
    Refresh(m_inboxEntryNodes);
}

void InboxPopulator::FirstPageOnClick() { SetPage(0); }
// Steps from the page on display and not from the stored number. With 7 stored and 3 pages, page 2
// is on display, so this goes to page 1 and not to 6.
void InboxPopulator::PrevPageOnClick() { SetPage(CurrentPage() - 1); }
void InboxPopulator::NextPageOnClick() { SetPage(CurrentPage() + 1); }
void InboxPopulator::LastPageOnClick() { SetPage(m_numPages - 1); }

// Runs on entering the screen and again when the first-time offer is bought. It may send a
// subscription message and may ask for a message update; the two conditions are independent of
// each other.
void InboxPopulator::GAOnOfficeMenuEnter(bool forceMessageRefresh)
{
    UserState* user = PlayerStateServices::FindLiveUserState();
    SubscriptionManager* subscription = FindSingleton<SubscriptionManager>();
    // The unlocked message goes out only to a user who has had the first-time offer, and not if it
    // has been sent before.
    if (user && user->HasHadFirstTimeOfferSale() && subscription && !subscription->HasHadSubscriptionUnlockedMessage())
        subscription->SendSubscriptionUnlockedMessage();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    InboxManager* inbox = FindSingleton<InboxManager>();
    // Forcing skips only the check whether an update is due. Being online and logged in with the
    // server is needed in both cases.
    if (inbox && GAIsOnline() && server && server->LoginAuthenticated() && (forceMessageRefresh || inbox->ShouldUpdateInbox()))
        inbox->UpdateInbox();
}

void InboxPopulator::PopulateRecordNodes()
{
    m_inboxEntryNodes.clear();
    // Hides all built rows and not just those in use, so that rows beyond a smaller page do not
    // stay on screen. `FillRow` shows again the ones that get a message.
    for (const engine::Ref<InboxEntry>& entry : m_inboxNodesEntry)
        if (InboxEntry* row = entry.Get())
            row->GetSceneObject()->SetActive(false);
    // Takes the first rows up to the page size, but no more than were built.
    for (std::size_t index = 0; index < m_inboxNodesEntry.size() && static_cast<int>(index) < m_numNodesPerPage; ++index)
        m_inboxEntryNodes.push_back(m_inboxNodesEntry[index]);
}

void InboxPopulator::PopulateAndRefresh()
{
    Refresh(m_inboxEntryNodes);
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (transitions && transitions->m_shouldShowVipPopup()) {
        // Cleared before the popup opens, so one request opens it once even though this method
        // runs on several events.
        transitions->m_shouldShowVipPopup(false);
        transitions->ShowPopup(VIP_POPUP);
    }
}

void InboxPopulator::HideBrandDeeplinkIfGiftExists(std::vector<InboxItem>& itemsToShow)
{
    if (itemsToShow.empty())
        return;
    // Starts at the last item, so the index is valid even when there is no deep link; the
    // comparison with the last GUID below then keeps that item. The early return matters here, as
    // an empty list would make this index wrap. For a deep link, a news item and a gift, the deep
    // link at index 0 is removed.
    std::size_t deepLink = itemsToShow.size() - 1;
    bool gift = false;
    for (std::size_t index = 0; index < itemsToShow.size(); ++index) {
        if (itemsToShow[index].effect == Effect::INBOX_ITEM_EFFECT_AD_CAMPAIGN)
            deepLink = index;
        gift = gift || itemsToShow[index].effect == Effect::INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT;
    }
    if (gift && itemsToShow[deepLink].Guid() != itemsToShow.back().Guid())
        itemsToShow.erase(itemsToShow.begin() + static_cast<std::ptrdiff_t>(deepLink));
}

int InboxPopulator::GACalculateNumPagesRequiredForInboxScreen(int nodesPerPage) const
{
    const InboxManager* inbox = FindSingleton<InboxManager>();
    if (!inbox || nodesPerPage <= 0)
        return 0;
    return static_cast<int>(std::nearbyint(static_cast<double>(inbox->GetInboxMessageCount(1)) / nodesPerPage));
}

// A disabled button stays visible at half opacity and no longer takes clicks. Either part may be
// missing, and the other is still set.
void InboxPopulator::SetDeckUIButtonEnabled(bool enabled, engine::ui::CanvasGroup* group, engine::ui::Button* button)
{
    if (group)
        group->SetAlpha(enabled ? 1.0f : 0.5f);
    if (button)
        button->SetInteractable(enabled);
}

// Rows are reused, so the icons of the previous message have to go before the new message's clip
// shows its own. An icon added to the row has to be listed here as well.
void InboxPopulator::HideAllInboxIcons(InboxEntryNode& node)
{
    for (const engine::Ref<engine::SceneObject>* icon :
         {&node.m_iconCard, &node.m_iconCash, &node.m_iconGold, &node.m_iconFacebook, &node.m_iconTwitter,
          &node.m_iconSocial, &node.m_iconCardCoin, &node.m_iconFriendPoints, &node.m_iconNews, &node.m_iconToken,
          &node.m_iconNewUserSale, &node.m_iconBrandPermanent, &node.m_iconBrandGift, &node.m_iconSubscription,
          &node.m_iconDailyChallenges})
        ScreenParts::Show(*icon, false);
}

void InboxPopulator::PlayRowAnimation(int rowIndex, const std::string& clip)
{
    // An index without a clip component is ignored, so callers need no check of their own.
    if (rowIndex < 0 || rowIndex >= static_cast<int>(m_inboxNodesAnimationComp.size()))
        return;
    if (UIAnimationComp* animation = m_inboxNodesAnimationComp[static_cast<std::size_t>(rowIndex)].Get())
        animation->PlayAnim(clip, false);
}

// Picks one clip for a whole set of tokens. The first super or champion token decides at once;
// otherwise a premium token anywhere wins, and friend is what remains. Premium followed by super
// therefore shows super.
void InboxPopulator::PopulateDraftTokenIcon(const std::vector<int>& tokenIds, InboxEntryNode& messageNode, int index)
{
    ScreenParts::Show(messageNode.m_iconToken, true);
    const DWKDataController* data = FindSingleton<DWKDataController>();
    const DraftTokensDataResource* tokens = data ? data->GetDraftTokensDataResource() : nullptr;
    DraftType type = DraftType::DraftTypeFriend;
    bool premium = false;
    bool decided = false;
    for (int id : tokenIds) {
        const DraftTokensDataResource::DraftToken* token = tokens ? tokens->GetDraftTokenData(id) : nullptr;
        // Ids that are not in the table are skipped. Without the table this holds for all of them,
        // and the friend clip is played.
        if (!token)
            continue;
        if (token->DraftType == DraftType::DraftTypeSuper || token->DraftType == DraftType::DraftTypeChampion) {
            type = token->DraftType;
            decided = true;
            break;
        }
        premium = premium || token->DraftType == DraftType::DraftTypePremium;
    }
    if (!decided && premium)
        type = DraftType::DraftTypePremium;
    // The clip name ends in the number of the draft type, so changing the enum's values also
    // changes which clips are needed.
    PlayRowAnimation(index, DRAFT_TOKEN_ANIMATION + std::to_string(static_cast<int>(type)));
}

void InboxPopulator::ShowInventoryCard(InboxEntryNode& node, int inventoryId, bool asXpCard)
{
    // The row's own card is hidden first, because the inventory card appears in the holder and the
    // two would otherwise both be visible.
    if (UICard* card = node.m_uiCard.Get())
        card->GetSceneObject()->SetActive(false);
    UICardHolder* holder = node.m_uiCardHolder.Get();
    CardUITools* tools = FindSingleton<CardUITools>();
    if (holder && tools)
        tools->CreateAndPopulateInventoryCardReturn(holder->GetSceneObject(), inventoryId, -1,
                                                    asXpCard ? std::optional<CardSort>(CardSort::SortAttack)
                                                             : std::optional<CardSort>(CardSort::SortPrice));
}

// Shows one reward of a challenge even if it has several, in the order gold, draft tokens,
// inventory items, silver. With 10 gold and 500 silver the row shows 10 and the gold clip. The two
// output values change only for gold and silver, the rewards with an amount.
void InboxPopulator::ShowChallengeReward(const InboxItem& item, InboxEntryNode& node, int rowIndex, bool& amountSet,
                                         int& amount)
{
    ChallengeInstance challenge;
    try {
        challenge.Deserialize(item.effectParam1.value_or(std::string()));
    } catch (const std::exception& error) {
        // A challenge that does not read costs only its icon and amount: the exception ends here,
        // and the rest of the row and the other messages are still filled.
        engine::Console::Warning("Inbox: the challenge of message " + item.Guid() + " does not read (" + error.what() + ")");
        return;
    }
    const ChallengeReward& reward = challenge.Reward;
    if (reward.GoldReward >= 1) {
        PlayRowAnimation(rowIndex, m_setposAnimGold);
        amountSet = true;
        amount = reward.GoldReward;
    } else if (!reward.DraftTokensReward.empty()) {
        PopulateDraftTokenIcon(std::vector<int>(reward.DraftTokensReward.begin(), reward.DraftTokensReward.end()), node, rowIndex);
    } else if (!reward.InvItemsReward.empty()) {
        PlayRowAnimation(rowIndex, m_setposAnimCards);
        // Only the first item is pictured. Whether its id is in the XP card list decides how the
        // card is created.
        const int first = reward.InvItemsReward.front();
        const DWKDataController* data = FindSingleton<DWKDataController>();
        const InventoryItemsDataResource* items = data ? data->GetInventoryItemsDataResource() : nullptr;
        const bool xp = items && std::find(items->GetXPCardIDs().begin(), items->GetXPCardIDs().end(), first) !=
                                     items->GetXPCardIDs().end();
        ShowInventoryCard(node, first, xp);
    } else if (reward.SilverReward > 0) {
        PlayRowAnimation(rowIndex, m_setposAnimCash);
        amountSet = true;
        amount = reward.SilverReward;
    }
}

// Fills one reused row in a fixed order: texts and identity, then a reset of clips and icons, then
// the clip and button for the effect, and last the content that needs ids from the message.
void InboxPopulator::FillRow(const InboxItem& item, InboxEntry& row, int rowIndex)
{
    InboxEntryNode& node = row.GetInboxEntry();
    FillRowTexts(item, node);
    row.SetNodeMessageGuid(item.Guid());
    // The message has a 64-bit expiry and the row a 32-bit one, so large values are limited and do
    // not wrap: 3000000000 becomes 2147483647 and not a negative time.
    row.SetNodeExpiryDate(static_cast<std::int32_t>(std::clamp<std::int64_t>(item.expiryDate, INT32_MIN, INT32_MAX)));
    // Clips are stopped before the icons are hidden, so that one left from the previous message
    // does not go on changing the row.
    if (rowIndex < static_cast<int>(m_inboxNodesAnimationComp.size()))
        if (UIAnimationComp* animation = m_inboxNodesAnimationComp[static_cast<std::size_t>(rowIndex)].Get())
            animation->StopAllAnimations();
    HideAllInboxIcons(node);

    bool amountSet = false;
    // The effect's first parameter is the amount unless a challenge reward replaces it. It is
    // written to the row only when a case also sets `amountSet`.
    int amount = item.effectParam0;
    std::string button = "COLLECT";
    switch (item.effect) {
    case Effect::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY:
        PlayRowAnimation(rowIndex, m_setposAnimCash);
        amountSet = true;
        break;
    case Effect::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY:
    case Effect::INBOX_ITEM_EFFECT_CODE_PREMIUM_CURRENCY:
        PlayRowAnimation(rowIndex, m_setposAnimGold);
        amountSet = true;
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_CARDS:
        PlayRowAnimation(rowIndex, m_setposAnimCards);
        break;
    case Effect::INBOX_ITEM_EFFECT_ENERGY:
        PlayRowAnimation(rowIndex, m_setposAnimSocial);
        amountSet = true;
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_FP:
        PlayRowAnimation(rowIndex, m_setposAnimFriendPoints);
        amountSet = true;
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS:
        PlayRowAnimation(rowIndex, m_setposAnimCards);
        ScreenParts::Show(node.m_iconCard, true);
        break;
    // No clip here, because it depends on the token ids; the second switch below reads them and
    // picks it.
    case Effect::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS:
        break;
    case Effect::INBOX_ITEM_EFFECT_REDEEM_CODE:
        PlayRowAnimation(rowIndex, DRAFT_TOKEN_ANIMATION + std::string("1"));
        button = "REDEEM_CODE_INBOX";
        break;
    case Effect::INBOX_ITEM_EFFECT_NEW_USER_SALE:
        PlayRowAnimation(rowIndex, m_setposAnimNewUserSale);
        ScreenParts::Show(node.m_iconBrandPermanent, false);
        ScreenParts::Show(node.m_iconBrandGift, false);
        button = "NEW_USER_SALE_INBOX_BUTTON";
        break;
    case Effect::INBOX_ITEM_EFFECT_AD_CAMPAIGN:
        PlayRowAnimation(rowIndex, m_setposAnimAdCampaignDeeplink);
        ScreenParts::Show(node.m_collectBtnTimerFather, false);
        // Hiding the timer alone would not last: `UpdateExpiryTimes` shows it again on the next
        // pass for any row whose expiry is above 0. The 0 set here replaces the expiry stored
        // further up.
        row.SetNodeExpiryDate(0);
        button = "AD_CAMPAIGN_DEEPLINK_GO";
        break;
    case Effect::INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT:
        PlayRowAnimation(rowIndex, m_setposAnimAdCampaignGift);
        break;
    case Effect::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD:
    case Effect::INBOX_ITEM_EFFECT_SUBSCRIPTION_BONUS:
        PlayRowAnimation(rowIndex, m_setposAnimSubscription);
        break;
    case Effect::INBOX_ITEM_EFFECT_SUBSCRIPTION_NOTIFICATION:
        PlayRowAnimation(rowIndex, m_setposAnimSubscription);
        button = "AD_CAMPAIGN_DEEPLINK_GO";
        break;
    case Effect::INBOX_ITEM_EFFECT_CHALLENGE_REWARD:
        ShowChallengeReward(item, node, rowIndex, amountSet, amount);
        break;
    // Messages with other effects end up here. A reward GUID makes it a reward to collect; without
    // one it is plain news, which can only be dismissed.
    default:
        if (item.rewardGuid && !item.rewardGuid->empty()) {
            PlayRowAnimation(rowIndex, m_setposAnimReward);
        } else {
            PlayRowAnimation(rowIndex, m_setposAnimNews);
            button = "DISMISS_MESSAGE";
        }
        break;
    }
    if (amountSet)
        for (const engine::Ref<engine::ui::Text>& text : node.m_prizeValuesText)
            SetLabel(text, StringUtils::Format("{0:n0}", amount));
    if (LocaliseText* label = node.m_collectBtnTextLocalise.Get())
        label->SetKey(button);
    // The row may have been hidden by `PopulateRecordNodes` or by a page with fewer messages, so
    // it is shown again before its card content is loaded.
    ScreenParts::Show(node.m_fatherNode, true);

    switch (item.effect) {
    case Effect::INBOX_ITEM_EFFECT_ADD_CARDS: {
        UICard* card = node.m_uiCard.Get();
        if (card)
            card->GetSceneObject()->SetActive(false);
        const std::vector<int> ids = Ids(item.effectParam1);
        const CardDatabase* database = FindSingleton<CardDatabase>();
        // Only the first id is shown. An empty list or an id unknown to the database leaves the
        // card hidden, as it was set just above.
        if (card && database && !ids.empty() && database->GetCardDataByCardID(ids.front())) {
            card->GetSceneObject()->SetActive(true);
            card->Load(std::shared_ptr<CardInstance>(database->InstantiateCard(ids.front(), 1)));
        }
        break;
    }
    case Effect::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS:
        PopulateDraftTokenIcon(Ids(item.effectParam1), node, rowIndex);
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS: {
        const std::vector<int> ids = Ids(item.effectParam1);
        if (UICard* card = node.m_uiCard.Get())
            card->GetSceneObject()->SetActive(false);
        UICardHolder* holder = node.m_uiCardHolder.Get();
        CardUITools* tools = FindSingleton<CardUITools>();
        // Without a usable id the holder is left alone; the row's own card has been hidden in
        // either case.
        if (!ids.empty() && holder && tools)
            tools->CreateAndPopulateInventoryCardReturn(holder->GetSceneObject(), ids.front(), -1, std::nullopt);
        break;
    }
    default:
        break;
    }
}

// Redraws the whole page from the inbox's current messages, and is the common end of events, page
// clicks and resizes. It also recomputes the page count, so page limits hold for the messages as
// they are now.
void InboxPopulator::Refresh(std::vector<engine::Ref<InboxEntry>>& nodes)
{
    std::vector<InboxItem> items;
    const InboxManager* inbox = FindSingleton<InboxManager>();
    if (inbox)
        inbox->GetInboxMessagesToShow(items);
    if (!items.empty())
        HideBrandDeeplinkIfGiftExists(items);

    // At least 1, because it is used as a divisor below and the page may have no rows yet when the
    // list is not sized.
    const int perPage = std::max(m_numNodesPerPage, 1);
    // Rounds up: 7 messages at 3 per page give (7 + 2) / 3 = 3 pages. No messages give 0, which is
    // raised to 1 so that the label reads "1 / 1".
    m_numPages = std::max(1, static_cast<int>((items.size() + static_cast<std::size_t>(perPage) - 1) / static_cast<std::size_t>(perPage)));
    // Has to follow the line above, since `CurrentPage` limits the stored page by `m_numPages`.
    const int page = CurrentPage();
    const bool several = m_numPages != 1;
    SetDeckUIButtonEnabled(several && page != m_numPages - 1, m_nextPageCv.Get(), m_nextPageBtn.Get());
    SetDeckUIButtonEnabled(several && page != m_numPages - 1, m_lastPageCv.Get(), m_lastPageBtn.Get());
    SetDeckUIButtonEnabled(several && page != 0, m_previousPageCv.Get(), m_previousPageBtn.Get());
    SetDeckUIButtonEnabled(several && page != 0, m_firstPageCv.Get(), m_firstPageBtn.Get());
    SetLabel(m_pageNumText, std::to_string(page + 1) + " / " + std::to_string(m_numPages));

    for (int rowIndex = 0; rowIndex < m_numNodesPerPage && rowIndex < static_cast<int>(nodes.size()); ++rowIndex) {
        InboxEntry* row = nodes[static_cast<std::size_t>(rowIndex)].Get();
        if (!row)
            continue;
        InboxEntryNode& node = row->GetInboxEntry();
        // The button belongs to a reused row, so it is made clickable again whatever state the
        // previous message left it in.
        if (engine::ui::Button* button = node.m_collectBtn.Get())
            button->SetInteractable(true);
        // `ShowUntranslated` turns this flag off for raw texts, and without the reset the next
        // message in the row would inherit that.
        for (const engine::Ref<LocaliseText>* label : {&node.m_messageHeadLocalise, &node.m_messageDescriptionLocalise})
            if (LocaliseText* live = label->Get())
                live->m_automaticTranslation = true;
        // The message's index in the full list: row 0 of page 2 at 3 per page is message 6. With 7
        // messages that is the last one, so rows 1 and 2 of that page are hidden below.
        const std::size_t message = static_cast<std::size_t>(rowIndex) + static_cast<std::size_t>(page) * static_cast<std::size_t>(perPage);
        if (message >= items.size()) {
            ScreenParts::Show(node.m_fatherNode, false);
            continue;
        }
        FillRow(items[message], *row, rowIndex);
    }
    // Called here as well as each frame, so new rows do not show the timers of the messages they
    // held before.
    UpdateExpiryTimes();
    if (UIAnimationComp* general = m_generalAnimComp.Get())
        general->PlayAnim(!inbox || inbox->GetInboxMessageCount(1) < 1 ? NO_MESSAGES_ANIMATION : MESSAGES_ANIMATION, false);
}

// Drops the first and last character and then every "ID_" in the rest, so "{ID_HELLO}" becomes
// "HELLO". A text shorter than two characters gives an empty key.
std::string InboxPopulator::UnwrapKey(const std::string& text)
{
    std::string key = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
    StringUtils::ReplaceAll(key, "ID_", "");
    return key;
}

// Replaces nothing itself: it finds the full placeholder that starts with the first three
// characters of `tokenId` and runs to the next closing brace. In "Got {1.n0} gold", "{1." gives
// "{1.n0}". Without a match or a closing brace the result is empty.
std::string InboxPopulator::ReplaceTokens(const std::string& stringIn, const std::string& tokenId)
{
    const std::string prefix = tokenId.substr(0, 3);
    if (prefix.empty())
        return {};
    const std::size_t start = stringIn.find(prefix);
    if (start == std::string::npos)
        return {};
    const std::size_t end = stringIn.find('}', start);
    return end == std::string::npos ? std::string() : stringIn.substr(start, end - start + 1);
}

void InboxPopulator::FillRowTexts(const InboxItem& item, InboxEntryNode& node)
{
    if (LocaliseText* head = node.m_messageHeadLocalise.Get()) {
        const std::string title = item.titleString.value_or(std::string());
        // Replacements stay on the label, so those of the previous message are cleared before the
        // new ones are added.
        head->ClearReplacements();
        if (!title.empty() && Contains(title, "ID_")) {
            head->m_automaticTranslation = true;
            head->SetKey(UnwrapKey(title));
        } else {
            ShowUntranslated(*head, title);
        }
    }
    LocaliseText* body = node.m_messageDescriptionLocalise.Get();
    if (!body)
        return;
    body->ClearReplacements();
    const std::string bodyText = item.bodyString.value_or(std::string());
    std::string labelText;
    std::string format;
    bool untranslated = false;
    // Finds out two things: what the label is given, and `format`, the text that is searched for
    // placeholders. A wrapped key is translated here only to get that format; the label still
    // receives the key.
    if (Contains(bodyText, "ID_")) {
        labelText = UnwrapKey(bodyText);
        format = Translate(labelText);
    } else {
        const std::string translation = Translate(bodyText);
        if (Contains(translation, "#")) {
            labelText = bodyText;
            StringUtils::ReplaceAll(labelText, "??", "");
            format = bodyText;
            untranslated = true;
        } else {
            format = translation;
            labelText = bodyText;
            // A body that translates to nothing is shown as raw text, so the row is not left
            // blank.
            untranslated = translation.empty();
        }
    }

    std::string param0 = item.bodyParam0.value_or(std::string());
    std::string param1 = item.bodyParam1.value_or(std::string());
    std::string param2 = item.bodyParam2.value_or(std::string());
    if (!param0.empty() && Contains(param0, "ID_"))
        param0 = Translate(UnwrapKey(param0));
    if (!param2.empty() && Contains(param2, "ID_"))
        param2 = Translate(UnwrapKey(param2));
    // Unlike the other two, this parameter is not translated here. It stays a key, and its
    // replacement below is the only one added with true.
    if (!param1.empty() && Contains(param1, "ID_"))
        param1 = UnwrapKey(param1);

    if (!param0.empty()) {
        // A numbered placeholder has priority; the older style of percent tags is tried only when
        // there is none.
        const std::string token = ReplaceTokens(format, "{1.");
        if (!token.empty()) {
            body->AddReplacement(token, param0, false);
        } else if ((Contains(format, "%i") && Contains(format, "%s")) || Contains(param0, "|")) {
            // One parameter can carry two values split by a bar: "50|Gold" puts 50 into "%i" and
            // Gold into "%s". Without a bar, the whole text goes into "%i" and "%s" is replaced by
            // nothing.
            const std::size_t bar = param0.find('|');
            body->AddReplacement("%i", param0.substr(0, bar), false);
            body->AddReplacement("%s", bar == std::string::npos ? std::string() : param0.substr(bar + 1), false);
        } else {
            // Only the first of these tags that occurs in the format is replaced, in this order of
            // preference.
            for (const char* tag : {"%i", "%s", "%d"})
                if (Contains(format, tag)) {
                    body->AddReplacement(tag, param0, false);
                    break;
                }
        }
    }
    if (!param1.empty())
        body->AddReplacement(ReplaceTokens(format, "{2."), param1, true);
    if (!param2.empty())
        body->AddReplacement(ReplaceTokens(format, "{3."), param2, false);

    // The text is set last, after all replacements are registered: the raw path reads them from
    // the label at this point, and the translated path leaves them to the label.
    if (untranslated) {
        ShowUntranslated(*body, WithReplacements(labelText, *body));
    } else {
        body->m_automaticTranslation = true;
        body->SetKey(labelText);
    }
}

// A running sale takes priority over the PVP event. With the sale 20 seconds past and the event
// 300 seconds ahead, the result is 300. It is never negative, and 0 means that there is nothing to
// count down, also when there is no user.
std::int32_t InboxPopulator::BannerSecondsLeft() const
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user)
        return 0;
    const std::int64_t now = PlayerStateServices::ServerTime();
    const std::int32_t sale = Seconds32(user->GetSaleExpiryTime(), now);
    if (sale > 0)
        return sale;
    const std::int32_t pvp = Seconds32(user->GetPVPEventExpiryTime(), now);
    return std::max(pvp, 0);
}

// Includes the card holder, so a card from an earlier banner goes away together with the pictures.
void InboxPopulator::HideAllBannerImage()
{
    for (const engine::Ref<engine::SceneObject>* picture :
         {&CardHolder, &GoldSafe, &Cheerleader, &GoldPack2, &GoldPack3, &ChampionPack, &AcePack, &PremiumPack,
          &FriendPack, &FriendPackFive, &AllGold})
        ScreenParts::Show(*picture, false);
}

void InboxPopulator::GAPopulateBanner()
{
    const AdCampaignBanner& brand = Banners().AdCampaignBanner;
    // A campaign without a positive expiry counts as none, and the normal banner is shown.
    // Otherwise the generic banner stays up even after it expires; just its time is hidden then.
    if (brand.Expiry_time <= 0) {
        ScreenParts::Show(m_normalBanner, true);
        ScreenParts::Show(m_genericBanner, false);
        UpdateBannerUI();
        return;
    }
    ScreenParts::Show(m_normalBanner, false);
    ScreenParts::Show(m_genericBanner, true);
    if (InboxBannerTime::HasExpired(brand)) {
        ScreenParts::Show(m_bannerTimeGeneric, false);
        return;
    }
    ScreenParts::Show(m_bannerTimeGeneric, true);
    SetLabel(m_bannerTimeGenericTxt, InboxBannerTime::GetTimeToExpiry(brand));
    const UIHUDManager* hud = FindSingleton<UIHUDManager>();
    // The art comes from the HUD's swap data, where `InboxPresenter::ShowCampaignArt` puts it.
    // Until it is there, the image keeps the sprite it has.
    if (engine::ui::Image* image = m_bannerImageGeneric.Get())
        if (hud && hud->m_uiSwapData && hud->m_uiSwapData->BannerBG)
            image->SetSprite(hud->m_uiSwapData->BannerBG);
}

void InboxPopulator::UpdateGenericBannerTime()
{
    const AdCampaignBanner& brand = Banners().AdCampaignBanner;
    if (brand.Expiry_time <= 0 || InboxBannerTime::HasExpired(brand)) {
        ScreenParts::Show(m_bannerTimeGeneric, false);
        return;
    }
    ScreenParts::Show(m_bannerTimeGeneric, true);
    SetLabel(m_bannerTimeGenericTxt, InboxBannerTime::GetTimeToExpiry(brand));
}

void InboxPopulator::UpdateBannerUI()
{
    if (engine::SceneObject* time = BannerTime.Get())
        if (auto* label = time->GetComponentInChildren<engine::ui::Text>(true))
            label->SetText(DWKUtils::GetExpiryTimeFormattedAlternate(BannerSecondsLeft(), false));
    const BannerManagerData& banners = Banners();
    // Everything is hidden before one part is chosen, so two banners never overlap. With no
    // current banner the method ends just below, and the title and body keep their texts.
    HideAllBannerImage();
    if (!banners.CurrentBanner)
        return;
    const Banner& banner = *banners.CurrentBanner;
    if (banner.m_cardId > 0 && CardHolder) {
        ScreenParts::Show(CardHolder, true);
        const std::shared_ptr<CardInstance> card = InboxBannerCard::PopulateCard(banner);
        if (engine::SceneObject* source = CardNode.Get()) {
            engine::SceneObject* holder = CardHolder.Get();
            // Goes from the last child to the first, so the remaining indices stay valid even if a
            // child leaves the list as soon as it is destroyed. This clears the copy made by an
            // earlier update.
            for (int index = holder->GetTransform()->ChildCount() - 1; index >= 0; --index)
                engine::Object::Destroy(holder->GetTransform()->GetChild(index)->GetSceneObject());
            engine::SceneObject* copy = engine::Object::Instantiate(source);
            copy->GetTransform()->SetParent(holder->GetTransform(), false);
            copy->GetTransform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
            copy->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
            // The original in `CardNode` is kept inactive, so its copy has to be switched on.
            copy->SetActive(true);
            if (UICard* widget = copy->GetComponentInChildren<UICard>(true))
                widget->Load(card);
        }
        if (banner.Tokens && card) {
            // The name is added only if it is absent, so repeated updates do not mark the record
            // as changed each time.
            const bool named = std::any_of(banner.Tokens->begin(), banner.Tokens->end(),
                                           [](const auto& token) { return token.first == CARD_NAME_TOKEN; });
            if (!named) {
                // The card's name is kept with the banner's tokens, so the record changes.
                Banner::SetToken(*m_bannerManagerData->CurrentBanner->Tokens, CARD_NAME_TOKEN, card->GetCardData().GetName());
                m_bannerManagerData->MarkChanged();
            }
        }
    } else {
        // Matches by object name, and the names come from `BuildBanners`. A background that
        // matches none leaves the banner without a picture.
        for (const engine::Ref<engine::SceneObject>* picture :
             {&ChampionPack, &PremiumPack, &GoldPack2, &GoldPack3, &GoldSafe, &FriendPack, &AllGold, &FriendPackFive,
              &Cheerleader, &AcePack})
            if (engine::SceneObject* live = picture->Get(); live && live->Name() == banner.m_backgroundImage)
                live->SetActive(true);
    }
    if (LocaliseText* title = LabelOf(BannerTitle)) {
        title->m_automaticTranslation = true;
        title->SetKey(banner.GetTitle());
    }
    if (LocaliseText* body = LabelOf(BannerBody)) {
        // A body with tokens is translated here and each "{name}" is replaced by its value, so a
        // token "price" with value "5" fills "{price}". The result is final text and must not be
        // translated again. The card's name added above is already among the tokens.
        if (banner.Tokens) {
            std::string text = Translate(banner.GetBody());
            for (const auto& [name, value] : *banner.Tokens)
                StringUtils::ReplaceAll(text, "{" + name + "}", value);
            ShowUntranslated(*body, text);
        } else {
            body->m_automaticTranslation = true;
            body->SetKey(banner.GetBody());
        }
    }
}

void InboxPopulator::UpdateExpiryTimes()
{
    const std::int64_t now = PlayerStateServices::ServerTime();
    // Covers every built row and not just those of the current page, as a row's expiry stays
    // stored while it is hidden.
    for (const engine::Ref<InboxEntry>& entry : m_inboxNodesEntry) {
        InboxEntry* row = entry.Get();
        if (!row)
            continue;
        InboxEntryNode& node = row->GetInboxEntry();
        // Subtracts in 32-bit unsigned numbers to avoid signed overflow: expiry 1000 at server
        // time 940 leaves 60 seconds. Whether the timer shows depends on the stored expiry, not on
        // this difference.
        const std::int32_t left = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(row->GetNodeExpiryTime()) - static_cast<std::uint32_t>(static_cast<std::int32_t>(now)));
        SetLabel(node.m_collectBtnTimerText, DWKUtils::GetExpiryTimeFormattedAlternate(left, false));
        ScreenParts::Show(node.m_collectBtnTimerFather, row->GetNodeExpiryTime() > 0);
    }
    const AdCampaignBanner& brand = Banners().AdCampaignBanner;
    // While a campaign has an expiry, only the generic banner's time is updated and the method
    // ends, since the normal banner is hidden then.
    if (brand.Expiry_time > 0) {
        if (InboxBannerTime::HasExpired(brand)) {
            ScreenParts::Show(m_bannerTimeGeneric, false);
        } else {
            ScreenParts::Show(m_bannerTimeGeneric, true);
            SetLabel(m_bannerTimeGenericTxt, InboxBannerTime::GetTimeToExpiry(brand));
        }
        return;
    }
    const std::int32_t left = BannerSecondsLeft();
    // 0 hides the time altogether, so the text is only written when there is something to count
    // down.
    ScreenParts::Show(BannerTime, left != 0);
    if (left != 0)
        if (engine::SceneObject* time = BannerTime.Get())
            if (auto* label = time->GetComponentInChildren<engine::ui::Text>(true))
                label->SetText(DWKUtils::GetExpiryTimeFormattedAlternate(left, false));
}

// Called through the transition manager's `AnimCleaner` event; the cleaner holds the clip
// components that `BuildOfficeMenu` collected.
void InboxPopulator::CleanAnims()
{
    if (UIAnimCleaner* cleaner = m_animCleaner.Get())
        cleaner->OnClean();
}

void InboxPopulator::ShowSocialPopup()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(SOCIAL_POPUP);
}

void InboxPopulator::ShowTournamentEndPopup()
{
    // The shared flag is reset before the popup opens, and also when there is no transition
    // manager to open it.
    if (m_showTournamentEndPopup)
        m_showTournamentEndPopup->SetValue("0");
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(TOURNAMENT_END_POPUP);
}
