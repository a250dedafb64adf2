/*
 * Runs the team menu screen: it fetches the player's default deck, applies the deck's colours to
 * the shared skin, lays out the line-up as card widgets and refreshes the badges and limits around
 * them. Start does the loading in that order, since the skin and the cards both read what the deck
 * lookup stored. CheckNotifications depends on none of that state, so the deck-size event can call
 * it again whenever the menu is enabled. Managers are looked up where they are needed, and a
 * missing one mostly means a skipped step or a zero count. The share flow is asynchronous: an
 * animation sequence hides the HUD, and the screenshot callback brings it back.
 */
#include "cards/team/TeamMenu.h"

#include <algorithm>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICard.h"
#include "app/hud/HUDLinks.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "app/cards/CardButtonProperties.h"
#include "cards/lazy/LazyCardSet.h"
#include "app/skin/FlexibleUIData.h"
#include "cards/team/TeamCardLinks.h"
#include "cards/team/TeamScreenParts.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/TeamManager.h"
#include "economy/ResultsLinks.h"
#include "services/transactions/PlayerStateSettings.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using engine::SceneObject;

namespace {

void Show(const engine::Ref<SceneObject>& node, bool value)
{
    if (SceneObject* live = node.Get())
        live->SetActive(value);
}

void ShowHud(bool value)
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->ShowEnergyBar(value);
        hud->ShowNavigationHUD(value);
        hud->ShowTopHUD(value);
    }
}

}  // namespace

// Paired with OnDisable, so the event holds this menu only while it is enabled. Both calls must
// name the same object and method for the removal to match.
void TeamMenu::OnEnable() { SetMaxDeckSizeService::MaxDeckSizeChanged.Add(this, &TeamMenu::CheckNotifications); }

void TeamMenu::OnDisable() { SetMaxDeckSizeService::MaxDeckSizeChanged.Remove(this, &TeamMenu::CheckNotifications); }

void TeamMenu::Start()
{
    m_playerTeam.clear();
    m_playerTeam.reserve(5);
    // Without a deck manager the deck stays as it was. If it is null, the team stays empty,
    // SkinMenu returns early and PopulateTeam builds no line-up cards.
    if (const DeckManager* decks = FindSingleton<DeckManager>())
        m_playerDeck = decks->GetDeck(DeckManager::DEFAULT_DECK);
    if (m_playerDeck)
        m_playerDeck->GetAllCardInstancesInTeam(m_playerTeam);
    SkinMenu();
    if (UIAnimationComp* menu = m_MenuAnimation.Get())
        for (const char* loop : {FEED_LOOP, FUSE_LOOP, TRADE_LOOP})
            menu->PlayAnimByName(loop);
    PopulateTeam();
    CheckNotifications();
    // Nothing here hides the node, so with another boost or none it keeps the state it already
    // had.
    if (const IHudDailyBoost* boost = FindSingleton<IHudDailyBoost>(); boost && boost->GetActiveBoostEffectNumber() == XP_BOOST_EFFECT)
        Show(m_dailyBoost, true);
}

// Copies the deck's strip and stadium colours into the skin data, falling back to the shared
// instance when none is assigned. UpdatePlayerUniform comes last, after the colours and strip
// index it follows have been set.
void TeamMenu::SkinMenu()
{
    if (!m_skinData)
        m_skinData = FlexibleUIData::Shared();
    FlexibleUIData* skin = m_skinData.get();
    // The empty-table check matters below: the fallback calls front(), which is undefined on an
    // empty vector.
    if (!m_playerDeck || !m_teamColors || m_teamColors->StripsColorsList().empty())
        return;
    const auto& rows = m_teamColors->StripsColorsList();
    // With four rows, ids 0 to 3 pick their own row, while -1 and 4 both take row 0.
    const int id = m_playerDeck->GetStripColoursId();
    // A colours id the table does not have takes its first row.
    const StripColor& row = id >= 0 && id < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(id)] : rows.front();
    skin->SetPlayerColors(row.m_primary, row.m_secondary);
    skin->StadiumPrimaryColour = row.m_stadiumPrimary;
    skin->StadiumSecondaryColour = row.m_stadiumSecondary;
    skin->CurPlayerStripIdx = m_playerDeck->GetTeamStripId();
    skin->UpdatePlayerUniform();
}

void TeamMenu::PopulateTeam()
{
    if (!m_CardMed)
        return;
    // One throw-away card first: it warms the card layout before the line-up is built.
    if (CardDatabase* database = FindSingleton<CardDatabase>()) {
        SceneObject* warm = engine::Object::Instantiate(m_CardMed);
        if (UICard* card = warm->GetComponent<UICard>()) {
            card->Load(std::shared_ptr<CardInstance>(database->InstatiateRandomCard(true)));
            // The component is destroyed before its object, and both at once rather than deferred,
            // so the warm-up card is gone before the line-up widgets are created.
            engine::Object::DestroyImmediate(card);
        }
        engine::Object::DestroyImmediate(warm);
    }
    // Player i always goes to node i. A dead node leaves that player out without shifting the
    // others, and the shorter list sets the limit: five players and four nodes give at most four
    // cards.
    for (std::size_t i = 0; i < m_playerTeam.size() && i < m_teamCardNodes.size(); ++i) {
        SceneObject* parent = m_teamCardNodes[i].Get();
        if (!parent)
            continue;
        SceneObject* widget = engine::Object::Instantiate(m_CardMed, parent->GetTransform());
        widget->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        UICard* card = widget->GetComponent<UICard>();
        if (!card)
            continue;
        card->Load(m_playerTeam[i]);
        card->PopulateForTeamMenu();
        // Added only when the prefab lacks one, and before SetCardButton is called on the card.
        if (!widget->GetComponent<ICardButtonProperties>())
            widget->AddComponent<CardButtonProperties>();
        LazyCardSetTools::SetCardButton(*card, m_playerTeam[i]);
    }
}

// A count of zero hides the node and its background and leaves the old label text in place, unseen
// until a positive count rewrites it.
void TeamMenu::ShowBadge(int count, const engine::Ref<SceneObject>& node, const engine::Ref<SceneObject>& background,
                         const engine::Ref<engine::ui::Text>& label)
{
    Show(node, count > 0);
    Show(background, count > 0);
    if (engine::ui::Text* text = label.Get(); text && count > 0)
        text->SetText(std::to_string(count));
}

// Recomputes each badge, counter and lock from current state, so repeated calls are fine. Missing
// managers count as zero, and a missing user state leaves trading locked.
void TeamMenu::CheckNotifications()
{
    const TeamManager* teams = FindSingleton<TeamManager>();
    CardCollection* collection = FindSingleton<CardCollection>();
    ShowBadge(teams ? teams->CountCardsReadyForEvo() : 0, m_evoPushNode, m_evoPushBackground, m_evoPushText);
    const auto& record = collection ? collection->GetCardCollectionSave() : nullptr;
    ShowBadge(record ? static_cast<int>(record->NewCards.size()) : 0, m_newPushNode, m_newPushBackground, m_newPushText);
    ShowBadge(teams ? teams->CountCardsReadyForSell() : 0, m_sellPushNode, m_sellPushBackground, m_sellPushText);
    if (engine::ui::Text* gallery = m_numGalleryCards.Get())
        gallery->SetText(std::to_string(collection ? collection->GetNumSeenCards() : 0) + "/" +
                         std::to_string(GetNumPossibleSeenCardsTotal()));

    const TeamScreenParts::CardLimit limit = TeamScreenParts::ReadCardLimit();
    TeamScreenParts::ShowCardLimit(limit, m_numCardLimit.Get(), m_cardLimitIcon.Get());
    if (UIAnimationComp* blink = m_cardLimitAnimComponent.Get()) {
        const bool blinking = blink->IsAnimationPlaying(TeamScreenParts::CARD_LIMIT_BLINK);
        // Acts only when the blink state disagrees with the limit. Still over the limit while
        // blinking does nothing, so a refresh does not restart the loop; dropping back under it
        // stops the loop and plays the reset animation.
        if (limit.Exceeded() && !blinking) {
            blink->PlayAnimByName(TeamScreenParts::CARD_LIMIT_BLINK);
        } else if (!limit.Exceeded() && blinking) {
            blink->StopAnim(TeamScreenParts::CARD_LIMIT_BLINK);
            blink->PlayAnimByName(TeamScreenParts::CARD_LIMIT_BLINK_RESET);
        }
    }

    const UserState* user = PlayerStateServices::FindLiveUserState();
    const bool unlocked = user && TradeUnlocked(user->GetFameLevel());
    const bool trade = unlocked && teams && teams->CardsToTrade();
    Show(m_tradePushNode, trade);
    if (engine::ui::Text* text = m_tradePushText.Get(); text && trade)
        text->SetText("!");
    Show(m_tradeLock, !unlocked);
    if (engine::ui::Button* button = m_tradeButton.Get())
        button->SetInteractable(unlocked);
    if (LocaliseText* rules = m_tradeLockTextLocalise.Get()) {
        // Old replacements are cleared first because this runs on every refresh and they would
        // otherwise be added again each time.
        rules->ClearReplacements();
        rules->AddReplacement("%d", std::to_string(TRADE_UNLOCK_LEVEL + 1), false);
        rules->SetKey(UNLOCK_RULES_KEY);
    }
}

// Sums the id counts of each rarity and refills m_cardIdsForRarity as a side effect. With no
// database the lists are emptied and the total is 0.
int TeamMenu::GetNumPossibleSeenCardsTotal()
{
    const CardDatabase* database = FindSingleton<CardDatabase>();
    int total = 0;
    for (int rarity = 0; rarity < RARITIES; ++rarity) {
        auto& ids = m_cardIdsForRarity[static_cast<std::size_t>(rarity)];
        ids = database ? database->GetCardIdsForRarityExcluding(static_cast<CardRarities>(rarity)) : std::vector<int>{};
        total += static_cast<int>(ids.size());
    }
    return total;
}

void TeamMenu::ShowLargeCard(const std::shared_ptr<CardInstance>& instance)
{
    if (!instance)
        return;
    // The id and level are stored in shared values before the screen change, so they are already
    // set when the transition is requested.
    if (m_largeCardId)
        m_largeCardId->Value = instance->GetID();
    if (m_largeCardlvl)
        m_largeCardlvl->Value = instance->GetLevel();
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ChangeToScreen(CARD_FULL_SCREEN, false, false);
}

// Queues flash, share-on animation, then two callbacks. Without an animation component the
// callbacks are still queued, so the screenshot is still requested.
void TeamMenu::GAShareScreenshotOnClick()
{
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    if (!sequences)
        return;
    std::shared_ptr<UIAnimSequence> share = sequences->CreateSequence(false, "");
    if (UIAnimationComp* animations = m_animComponent.Get()) {
        share->AddAnimationEvent(animations, SHARE_FLASH, false, 0.0f, -1.0f);
        share->AddAnimationEvent(animations, SHARE_ON, false, 0.0f, -1.0f);
    }
    // The callbacks hold a Ref and test it when they run, because the menu may be destroyed while
    // the sequence is playing.
    const engine::Ref<TeamMenu> self(this);
    share->AddCallbackEvent([self] {
        if (TeamMenu* menu = self.Get())
            menu->OnScreenshotOn();
    });
    share->AddCallbackEvent([self] {
        if (TeamMenu* menu = self.Get())
            menu->ShowPlatformBadges();
    });
    share->StartSequence();
}

// Hides the HUD, so each way out has to show it again: directly when there is no screenshot
// service, otherwise from the callback, which does so even if the menu has gone by then.
void TeamMenu::OnScreenshotOn()
{
    ShowHud(false);
    Show(m_sharePicture, true);
    IResultsScreenshot* screenshots = FindSingleton<IResultsScreenshot>();
    if (!screenshots) {
        // Nothing will call back: the HUD must not stay hidden.
        EndScreenshotAnimation();
        return;
    }
    const engine::Ref<TeamMenu> self(this);
    screenshots->GAShareScreenshotOnClick(0.0f, 0.0f, 1.0f, 1.0f, 0.0f,
                                          [self] {
                                              if (TeamMenu* menu = self.Get())
                                                  menu->EndScreenshotAnimation();
                                              else
                                                  ShowHud(true);
                                          },
                                          true);
}

void TeamMenu::ShowPlatformBadges()
{
    Show(m_iosBadge, false);
    Show(m_googleBadge, true);
}

// Reached from the screenshot callback or straight from OnScreenshotOn. Only the share-off
// animation depends on the sequence manager and component; hiding the picture and restoring the
// HUD happen regardless.
void TeamMenu::EndScreenshotAnimation()
{
    if (UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>(); sequences && m_animComponent) {
        std::shared_ptr<UIAnimSequence> off = sequences->CreateSequence(false, "");
        off->AddAnimationEvent(m_animComponent.Get(), SHARE_OFF, false, 0.0f, -1.0f);
        off->StartSequence();
    }
    Show(m_sharePicture, false);
    ShowHud(true);
}
