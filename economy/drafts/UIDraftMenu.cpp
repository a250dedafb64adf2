/*
 * Fills the draft menu and keeps it current. Start looks up the services, runs OnDraftMenuEnter
 * once, then subscribes that same method to the free-pack and draft-end events, so one routine
 * both builds and refreshes the screen. That routine first puts buttons and labels into their
 * priced look, and ProcessDraftTokens then overrides it for the tokens held, so their order
 * matters. The featured card runs beside this as named animation sequences: a delay starts the
 * cycle, whose callback moves to the next card and redraws it. Update touches just the countdowns,
 * and clicks are handed to DraftManager or UITransitionManager.
 */
#include "economy/drafts/UIDraftMenu.h"

#include <algorithm>
#include <limits>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/UILargeCard.h"
#include "app/content/DWKDataController.h"
#include "app/hud/HUDLinks.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "backend/OrvaneManager.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/FriendStore.h"
#include "economy/drafts/TimedCardPackManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardOfTheWeekManager.h"
#include "gamedata/tables/TimedPackDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/records/TimeCardPackageManagement.h"

namespace {

// An unlinked node is passed over, so callers can switch a whole list of buttons without testing
// each one first.
void Show(const UIDraftMenu::Node& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

void Play(const engine::Ref<UIAnimationComp>& animations, std::string_view clip)
{
    if (UIAnimationComp* live = animations.Get())
        live->PlayAnim(std::string(clip), false);
}

// Leaves m_automaticTranslation as it is, so a label that SetPrice has written needs SetTokenText,
// which turns it on again, to go back to a key.
void SetKey(const engine::Ref<LocaliseText>& label, std::string_view key)
{
    if (LocaliseText* live = label.Get())
        live->SetKey(std::string(key));
}

// A price is a plain number, not a key: the label writes it as it is.
void SetPrice(const engine::Ref<LocaliseText>& label, const std::string& text)
{
    LocaliseText* live = label.Get();
    if (!live)
        return;
    live->m_automaticTranslation = false;
    // Replacements and key are dropped with the translation, so a label that last showed a token
    // count keeps nothing of it beside the new price.
    live->ClearReplacements();
    live->m_key.clear();
    if (engine::ui::Text* shown = live->TextComponent())
        shown->SetText(text);
}

// Switches the label's parent instead of the label, so whatever sits beside the countdown under
// that parent disappears with it.
void ShowParent(const engine::Ref<engine::ui::Text>& label, bool shown)
{
    engine::ui::Text* live = label.Get();
    engine::Transform* parent = live ? live->GetSceneObject()->GetTransform()->Parent() : nullptr;
    if (parent)
        parent->GetSceneObject()->SetActive(shown);
}

// Countdowns are computed in 64 bits but handed on in 32. Clamping turns 3,000,000,000 into
// 2,147,483,647, where a bare cast would wrap to a negative number.
std::int32_t ClampSeconds(std::int64_t seconds)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Gives 0 when there is no clock. A positive cooldown expiry then still counts as running, so
// OnDraftMenuEnter keeps the free draft hidden.
std::int64_t ServerTime()
{
    const IServerClock* clock = PlayerStateServices::ServerClock();
    return clock ? clock->GetServerTime() : 0;
}

}  // namespace

std::string UIDraftMenu::PlainPrice(int value) { return std::to_string(value); }

// Writes 1000 as "1,000", where PlainPrice gives "1000"; the super draft labels use this form and
// the premium ones the plain form.
std::string UIDraftMenu::GroupedPrice(int value)
{
    return StringUtils::Format("{0:N0}", value);
}

void UIDraftMenu::Start()
{
    // A canvas assigned beforehand is kept; otherwise the root of this object's hierarchy is what
    // the full-screen card hides.
    if (!m_parentCanvas)
        m_parentCanvas = Node(GetSceneObject()->GetTransform()->Root()->GetSceneObject());
    m_friendStore = engine::Ref<FriendStore>(FindSingleton<FriendStore>());
    m_timedPacks = engine::Ref<TimedCardPackManager>(FindSingleton<TimedCardPackManager>());
    if (!m_timedCardPackManagement)
        if (const TimedCardPackManager* packs = m_timedPacks.Get())
            m_timedCardPackManagement = packs->m_timeCardManagement;
    OnDraftMenuEnter();
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>()) {
        // Kept because OnDestroy must remove the listeners from the same manager they were added
        // to, not from whichever one a new lookup would find.
        m_transitions = engine::Ref<UITransitionManager>(transitions);
        m_sceneChangedListener = transitions->SceneChanged.Add(this, &UIDraftMenu::OnSceneChanged);
        m_popupClosedListener = transitions->PopupClosed.Add(this, &UIDraftMenu::OnPopupClosed);
        m_animCleanerListener = transitions->AnimCleaner.Add(this, &UIDraftMenu::CleanAnims);
    }
    // These two events are static and do not end with the menu, so OnDestroy has to remove both
    // listeners or they would call into a destroyed object.
    m_freePackListener = TimedCardPackManager::GotFreePack.Add(this, &UIDraftMenu::OnDraftMenuEnter);
    m_draftEndListener = DraftManager::DraftEffectEndUpdateUI.Add(this, &UIDraftMenu::OnDraftMenuEnter);
}

void UIDraftMenu::OnDestroy()
{
    if (UITransitionManager* transitions = m_transitions.Get()) {
        transitions->SceneChanged.Remove(m_sceneChangedListener);
        transitions->PopupClosed.Remove(m_popupClosedListener);
        transitions->AnimCleaner.Remove(m_animCleanerListener);
    }
    TimedCardPackManager::GotFreePack.Remove(m_freePackListener);
    DraftManager::DraftEffectEndUpdateUI.Remove(m_draftEndListener);
    m_freePackListener = m_draftEndListener = 0;
    if (AthleteFactory* athletes = FindSingleton<AthleteFactory>())
        athletes->DisableAnimRenderByForce();
    // The cycle lives in the sequence manager under its name, not in this object, so it has to be
    // taken out by name when the menu goes.
    if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
        if (const auto cycle = sequences->GetSequenceByName(std::string(CYCLE_SEQUENCE)))
            sequences->RemoveSequence(cycle.get());
}

// Pairs with OnPopupClosed: opening the full-screen card arrives as a scene change, closing it as
// a popup close. Both must compare with the same name, or the menu would stay hidden.
void UIDraftMenu::OnSceneChanged(const std::string& scene)
{
    if (scene == CARD_FULL_SCREEN)
        Show(m_parentCanvas, false);
}

void UIDraftMenu::OnPopupClosed(const std::string& popup)
{
    if (popup == CARD_FULL_SCREEN)
        Show(m_parentCanvas, true);
}

void UIDraftMenu::CleanAnims()
{
    if (UIAnimCleaner* cleaner = m_animCleaner.Get())
        cleaner->OnClean();
}

// A set m_onlineCheck replaces the whole test. Otherwise both managers must exist and the server
// manager must report being online.
bool UIDraftMenu::IsOnline() const
{
    if (m_onlineCheck)
        return m_onlineCheck();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return FindSingleton<Tarnby::Orvane::OrvaneManager>() && server && server->IsOnline();
}

// Runs on the first open and again after each free pack or finished draft, so it has to bring back
// the priced look itself before token overrides are applied. It also reads costs, perks and
// cooldown afresh each time.
void UIDraftMenu::OnDraftMenuEnter()
{
    if (DraftManager* drafts = FindSingleton<DraftManager>(); drafts && drafts->GetReturnFromDraftFriend()) {
        // Cleared before the popup is asked for, so the next refresh does not open the friend
        // store again.
        drafts->SetReturnFromDraftFriend(false);
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(FriendStore::SCENE_NAME);
    }

    // Starts as "already had", so being offline or having no user state leaves the ordinary friend
    // button showing and not the free one. Only a cooldown that has run out turns it false: an
    // expiry equal to the server time leaves 0 seconds, which already counts as free.
    m_hasHadDailyFreeFriendDraft = true;
    const IHudDailyBoost* boost = FindSingleton<IHudDailyBoost>();
    const int effect = boost ? boost->GetActiveBoostEffectNumber() : 0;
    Show(m_fameBonusDaily, effect == DraftManager::BOOST_EFFECT_EVO_DRAFT || effect == DraftManager::BOOST_EFFECT_CASH_DRAFT);
    if (IsOnline())
        if (const UserState* user = PlayerStateServices::FindLiveUserState())
            m_hasHadDailyFreeFriendDraft = static_cast<std::int64_t>(user->GetDailyDraftCooldownExpiry()) - ServerTime() > 0;

    Show(m_btnDailyFree, !m_hasHadDailyFreeFriendDraft);
    Show(m_btnfriend, m_hasHadDailyFreeFriendDraft);
    Show(m_btnDraft, true);
    Show(m_btnSuperdraft, true);
    // Token looks left over from an earlier pass are hidden here, because ProcessDraftTokens does
    // not reset the buttons when the tokens are gone.
    for (const Node* hidden : {&m_btnDraftFree, &m_btnDraftFreeGold, &m_btnSuperdraftFree, &m_btnSuperdraftBlue, &m_btnSuperdraftBlueFree})
        Show(*hidden, false);
    if (!m_hasHadDailyFreeFriendDraft)
        SetKey(m_txtDailydraft, FREE_BUTTON_KEY);
    Play(m_MenuAnimation, ANIM_FRIEND_STORE_PING);

    // The draft manager reads the same settings; it keeps the default of one that does not read.
    if (DraftManager* drafts = FindSingleton<DraftManager>()) {
        drafts->GetSettingsValues();
        m_premiumDraftCost = drafts->PremiumDraftCost();
        m_superDraftCost = drafts->SuperDraftCost();
    }
    const VIPPerksData* perks = GameDataUtils::GetCurrentVIPPerks();
    // The label uses the same ChargedPrice result that allows for the perk: a cost of 250 with a
    // bonus of 50 shows 200. Without perks the bonus is 0.
    for (const engine::Ref<LocaliseText>& label : m_premiumCostTexts)
        SetPrice(label, PlainPrice(DraftManager::ChargedPrice(m_premiumDraftCost, perks ? perks->ProDraftCostBonus : 0)));
    for (const engine::Ref<LocaliseText>& label : m_superCostTexts)
        SetPrice(label, GroupedPrice(DraftManager::ChargedPrice(m_superDraftCost, perks ? perks->AceDraftCostBonus : 0)));

    // Must follow the button resets and the price labels above, since it replaces some of both
    // when tokens are held.
    ProcessDraftTokens();
    UpdateLimitedCardUI();

    // A length of 0 or less switches the cycling off, and ANIM_MENU is then not played from here
    // either.
    if (m_draftCardCycleLength > 0) {
        UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
        const UITransitionManager* transitions = FindSingleton<UITransitionManager>();
        if (sequences) {
            const bool underFriendStore = transitions && transitions->PopupStackContains(FriendStore::SCENE_NAME);
            const std::shared_ptr<UIAnimSequence> pre = sequences->CreateSequence(false, std::string(PRE_CYCLE_SEQUENCE));
            // With the store on the popup stack the first change comes after 0.1 s; otherwise it
            // waits one full cycle length, 6 s by default.
            pre->AddDelayEvent(underFriendStore ? PRE_CYCLE_DELAY_UNDER_FRIEND_STORE : static_cast<float>(m_draftCardCycleLength));
            // The callback holds a Ref and looks it up when it fires, because the menu may be gone
            // before the delay ends.
            pre->AddCallbackEvent([self = engine::Ref<UIDraftMenu>(this)] {
                if (UIDraftMenu* live = self.Get())
                    live->StartLimitedCardCycle();
            });
            pre->StartSequence();
        }
        Play(m_MenuAnimation, ANIM_MENU);
    }
}

void UIDraftMenu::SetTokenText(LocaliseText& label, std::string_view tag, int count)
{
    label.m_automaticTranslation = true;
    // The old replacement goes first, so repeated refreshes leave one value for the tag and the
    // label shows the newest count.
    label.RemoveReplacement(tag);
    label.AddReplacement(std::string(tag), std::to_string(count), false);
    label.SetKey(std::string(TOKEN_BUTTON_KEY));
}

// Works on top of the state OnDraftMenuEnter has just set and changes only what held tokens
// affect. Without a user state it returns early and the priced look stays.
void UIDraftMenu::ProcessDraftTokens()
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (!user)
        return;
    const int p = user->GetNumPremiumDraftTokens();
    const int s = user->GetNumSuperDraftTokens();
    const int c = user->GetNumChampionDraftTokens();
    const int g = user->GetNumAllGoldDraftTokens();
    const int f = user->GetNumFriendDraftTokens();

    // Friend tokens matter only once the free draft is used up. They then borrow the daily button,
    // with the count in place of the free text; while a free draft is open, that button keeps its
    // free text.
    if (m_hasHadDailyFreeFriendDraft && f > 0) {
        Show(m_btnfriend, false);
        Show(m_btnDailyFree, true);
        if (LocaliseText* label = m_txtDailydraft.Get())
            SetTokenText(*label, "%dx", f);
    }

    // Exactly one picture shows: champion before gold before premium. DraftPremiumOnClick picks
    // the draft in the same order, so change both together or the picture will promise another
    // pack than the one opened.
    Show(m_draftTorney, c > 0);
    const bool gold = c <= 0 && g > 0;
    Show(m_draftGold, gold);
    Show(m_draftCardPremium, c <= 0 && !gold);

    // Any token for the left-hand draft replaces its priced button. The super draft then changes
    // to its blue button but keeps its price, unless super tokens change it again below.
    if (p + c + g >= 1) {
        Show(m_btnDraft, false);
        Show(m_btnSuperdraft, false);
        Show(m_btnSuperdraftBlue, true);
        // The plain token look goes with super tokens held, as the menu always showed it.
        const bool plain = c <= 0 && g <= 0 && s > 0;
        Show(m_btnDraftFree, plain);
        Show(m_btnDraftFreeGold, !plain);
        // Champion tokens are counted alone: 2 champion and 3 premium show "2". With gold first in
        // line the premium tokens are added: 1 gold and 2 premium show "3".
        const int count = c > 0 ? c : g > 0 ? p + g : p;
        for (const engine::Ref<LocaliseText>& label : m_premiumCostTexts)
            if (LocaliseText* live = label.Get())
                SetTokenText(*live, "%d", count);
    }
    // Comes after the block above because it has to hide the blue priced button that block may
    // have just shown.
    if (s > 0) {
        Show(m_btnSuperdraft, false);
        Show(m_btnSuperdraftBlue, false);
        const bool plain = c <= 0 && g <= 0;
        Show(m_btnSuperdraftFree, plain);
        Show(m_btnSuperdraftBlueFree, !plain);
        for (const engine::Ref<LocaliseText>& label : m_superCostTexts)
            if (LocaliseText* live = label.Get())
                SetTokenText(*live, "%d", s);
    }
}

// Redraws the featured card from the manager's current position without moving it, so it can be
// called on any refresh. With no card to show, the previous contents stay.
void UIDraftMenu::UpdateLimitedCardUI()
{
    const DWKDataController* data = FindSingleton<DWKDataController>();
    CardOfTheWeekManager* featured = data ? data->GetCardOfTheWeekManager() : nullptr;
    const std::shared_ptr<CardInstance> card = featured ? featured->GetCardInstance() : nullptr;
    if (!card)
        return;
    const bool cardOfTheWeek = featured->IsShowingCotW();
    if (m_largeCardId)
        m_largeCardId->SetValue(card->GetCardData().GetID());
    if (m_largeCardlvl)
        m_largeCardlvl->SetValue(card->GetCardData().GetMaxLevel());
    if (UILargeCard* large = m_largeCard.Get())
        large->Load(nullptr, true);
    DWKUtils::PopulateAthleteSkillsUI(m_cardSkillNode, card->GetCardData(), false);
    SetKey(m_featuredPlayerTitle, cardOfTheWeek ? "LEGENDARY_RARE" : "PLATINUM_SHOWCASE_TITLE");
    SetKey(m_featuredPlayerSubHeader, cardOfTheWeek ? "DRAFT_BANNER_BODY" : "PLATINUM_SHOWCASE_SUBHEADER");
    Play(m_MenuAnimation, card->GetCardData().HasAnyCaptainSkills() ? ANIM_3_SKILLS : ANIM_2_SKILLS);
}

void UIDraftMenu::StartLimitedCardCycle()
{
    if (m_draftCardCycleLength <= 0)
        return;
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences)
        return;
    // Each menu refresh schedules another start, so a running cycle is removed first; otherwise
    // two cycles would step through the cards at once.
    if (const auto old = sequences->GetSequenceByName(std::string(CYCLE_SEQUENCE)))
        sequences->RemoveSequence(old.get());
    const std::shared_ptr<UIAnimSequence> cycle = sequences->CreateSequence(true, std::string(CYCLE_SEQUENCE));
    cycle->AddAnimationEvent(m_MenuAnimation.Get(), std::string(ANIM_CYCLE_INTRO), false, 0.0f, -1.0f);
    cycle->AddCallbackEvent([self = engine::Ref<UIDraftMenu>(this)] {
        UIDraftMenu* live = self.Get();
        if (!live)
            return;
        const DWKDataController* data = FindSingleton<DWKDataController>();
        CardOfTheWeekManager* featured = data ? data->GetCardOfTheWeekManager() : nullptr;
        if (!featured)
            return;
        // Step, redraw, then outro: IsShowingCotW must be read after the step so that the clip
        // matches the new card, and the outro is played after the skills clip that
        // UpdateLimitedCardUI starts.
        featured->CycleToNextCard();
        live->UpdateLimitedCardUI();
        Play(live->m_MenuAnimation, featured->IsShowingCotW() ? ANIM_CYCLE_COTW_OUTRO : ANIM_CYCLE_PLAT_OUTRO);
    });
    cycle->AddDelayEvent(static_cast<float>(m_draftCardCycleLength));
    cycle->StartSequence();
}

engine::SceneObject* UIDraftMenu::GetVisibleDraftButton(bool superDraft) const
{
    const std::vector<const Node*> order = superDraft
        ? std::vector<const Node*>{&m_btnSuperdraft, &m_btnSuperdraftBlue, &m_btnSuperdraftFree, &m_btnSuperdraftBlueFree}
        : std::vector<const Node*>{&m_btnDraft, &m_btnDraftFree, &m_btnDraftFreeGold};
    // Tests the whole hierarchy, so a button that is switched on under a hidden parent does not
    // count as visible.
    for (const Node* button : order)
        if (engine::SceneObject* live = button->Get(); live && live->ActiveInHierarchy())
            return live;
    return nullptr;
}

void UIDraftMenu::Update() { UpdateTimers(); }

// Runs each frame. The deals timer also acts as the switch for the whole method: without it the
// timed-pack labels are not updated either.
void UIDraftMenu::UpdateTimers()
{
    if (!m_newDealsTimer)
        return;
    const std::int64_t now = ServerTime();
    FriendStore* store = m_friendStore.Get();
    const std::int64_t deals = store ? store->SecondsLeft() : 0;
    ShowParent(m_newDealsTimer, deals > 0);
    if (deals > 0)
        if (engine::ui::Text* label = m_newDealsTimer.Get())
            label->SetText(DWKUtils::GetExpiryTimeFormattedAlternate(ClampSeconds(deals), false));

    const TimedCardPackManager* packs = m_timedPacks.Get();
    const TimedPackDataResource* table = packs ? packs->m_table : nullptr;
    // Without package data this is -1, which fails the test below. Exactly 0 still passes, so the
    // pack shows its last second, while the deals countdown above is hidden at 0.
    const std::int64_t remaining = m_timedCardPackManagement ? m_timedCardPackManagement->EndTime - now : -1;
    const bool shown = IsActiveAndEnabled() && packs && packs->GetIsReady() && table && table->Enabled() && remaining >= 0;
    const std::string text = shown ? DWKUtils::GetExpiryTimeFormattedAlternate(ClampSeconds(remaining), false) : std::string();
    for (const engine::Ref<engine::ui::Text>& label : m_timedPackTimer) {
        ShowParent(label, shown);
        if (engine::ui::Text* live = label.Get(); live && shown)
            live->SetText(text);
    }
}

void UIDraftMenu::DraftFriendOnClick()
{
    if (DraftManager* drafts = FindSingleton<DraftManager>())
        drafts->DraftFriend();
}

// Champion tokens go first, then all-gold, and anything else is a premium draft, including when
// there is no user state.
void UIDraftMenu::DraftPremiumOnClick()
{
    DraftManager* drafts = FindSingleton<DraftManager>();
    if (!drafts)
        return;
    // Cleared before any of the three drafts starts, so a gift recorded for an earlier draft is
    // not still there for this one.
    drafts->ClearLastDraftAdCampaignGift();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    if (user && user->GetNumChampionDraftTokens() > 0)
        drafts->DraftChampion();
    else if (user && user->GetNumAllGoldDraftTokens() > 0)
        drafts->DraftGold();
    else
        drafts->DraftPremium();
}

void UIDraftMenu::DraftSuperOnClick()
{
    if (DraftManager* drafts = FindSingleton<DraftManager>())
        drafts->DraftSuper();
}

void UIDraftMenu::OnShowFriendStorePopup()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(FriendStore::SCENE_NAME);
}

void UIDraftMenu::ShowAthletesOddsPopup()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(ATHLETES_ODDS_POPUP);
}
