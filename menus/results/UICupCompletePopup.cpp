/*
 * Announces a finished campaign or elite cup from the flags in the match setup, then sends the
 * player on to the office screen. Start runs the announcement, which reads the flags and the match
 * table, fills labels, sprites and cards, plays the window clips and clears the flags. The inbox
 * button turns the tray tabs back on and changes the screen, in the campaign popup after its
 * closing clip. Scene nodes are tested before use, so a layout may lack some of them.
 */
#include "menus/results/UICupCompletePopup.h"

#include <string>

#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICard.h"
#include "app/content/DWKDataController.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "match/MatchSetupManager.h"
#include "menus/results/CupCompletePrizes.h"
#include "match/PopupShare.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

void Play(const engine::Ref<UIAnimationComp>& anim, std::string_view clip)
{
    if (UIAnimationComp* live = anim.Get())
        live->PlayAnim(std::string(clip), false);
}

void Show(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

// Null when no table is set and there is no data controller. MatchRecord accepts that and returns
// null in turn, so callers test only the record.
const SinglePlayerMatchesDataResource* MatchesTable(const SinglePlayerMatchesDataResource* set)
{
    if (set)
        return set;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetSinglePlayerMatchesDataResource() : nullptr;
}

const SinglePlayerMatch* MatchRecord(const SinglePlayerMatchesDataResource* table, int index)
{
    return table ? table->GetSinglePlayerMatchData(index) : nullptr;
}

// Without the card tools the holder is left as it is.
void PopulateInventoryCard(engine::SceneObject* holder, int item)
{
    if (CardUITools* tools = FindSingleton<CardUITools>())
        tools->CreateAndPopulateInventoryCard(holder, item, -1, false);
}

// The prizes wait in the inbox; the tray is given back before going there.
void EnableBottomTray()
{
    UIHUDManager* hud = FindSingleton<UIHUDManager>();
    BottomMenuTray* tray = hud ? hud->GetBottomMenuTray() : nullptr;
    if (!tray)
        return;
    // A tab without a button is skipped, and the others still become usable.
    for (BottomMenuTray::HUDTabConfig* tab : {&tray->Office, &tray->Team, &tray->Draft, &tray->Play})
        if (engine::ui::Button* button = tab->Button.Get())
            button->SetInteractable(true);
}

// Without a navigation manager the request is dropped silently.
void ChangeScreen(std::string_view scene)
{
    if (UITransitionManager* navigation = FindSingleton<UITransitionManager>())
        navigation->ChangeToScreen(scene, false, false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The campaign popup

void UICupCompletePopup::GADoCupCompletePopup()
{
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    if (setup && setup->GetShowCupComplete()) {
        const SinglePlayerMatchesDataResource* table = MatchesTable(m_matchesTable);
        if (setup->GetZoneComplete()) {
            Play(m_windowAnim, "cup_complete_setpos_zone");
            const SinglePlayerMatch* selected = MatchRecord(table, setup->GetCurrentMatchIndex());
            engine::ui::Image* zone = m_zoneImage.Get();
            // MapBlock is table data, so it is checked before it serves as an index. With two
            // images, blocks 0 and 1 pass, while -1 and 2 leave the sprite unchanged.
            if (zone && selected && selected->MapBlock >= 0 && selected->MapBlock < static_cast<int>(m_zoneImages.size()))
                zone->SetSprite(m_zoneImages[static_cast<std::size_t>(selected->MapBlock)]);
        } else {
            Play(m_windowAnim, "cup_complete_setpos_cup");
        }
        const UserState* user = PlayerStateServices::FindLiveUserState();
        // The prize belongs to the match before the next one to play, not to the selected match
        // that picks the zone image. A next index of 4 gives match 3; a missing user state counts
        // as 0 and gives -1.
        const int lastMatch = (user ? user->GetSinglePlayerNextMatchIndex() : 0) - 1;
        if (const SinglePlayerMatch* record = MatchRecord(table, lastMatch))
            ShowPrize(*record);
        else
            engine::Console::Error("CupCompletePopup: no campaign match " + std::to_string(lastMatch) + " to show the prize of",
                                   this);
        // Cleared even when no prize record was found, so the same cup is not announced twice.
        setup->ResetShowCupComplete();
        Play(m_windowAnim, "popup_in");
    }
    // From here on the steps run with or without a cup to announce, so a leftover match flag is
    // dropped and the share node gets its off look even if the window stays shut.
    if (setup)
        setup->ResetShowMatchComplete();
    Play(m_shareAnim, "cup_complete_popup_share_off");
}

void UICupCompletePopup::ShowPrize(const SinglePlayerMatch& record)
{
    using Prize = CupCompletePrizes::CampaignPrize;
    const Prize prize = CupCompletePrizes::ChooseCampaignPrize(record);
    // There are only two poses: cards, items and draft tokens share the card pose.
    Play(m_windowAnim, prize == Prize::PremiumCurrency ? "cup_complete_setpos_currency" : "cup_complete_setpos_card");
    // Cup ids count from 0 and the label from 1, so cup 0 reads "1".
    if (engine::ui::Text* label = m_cupNumber.Get())
        label->SetText(std::to_string(record.CupId + 1));

    switch (prize) {
    case Prize::Card:
        if (UICard* card = m_athleteCard.Get()) {
            // The reward is an athlete id, which the card turns into a card id: 341 becomes 2728.
            card->SetPlayerID(record.CardReward);
            card->SetPlayerLevel(1);
            card->Load(nullptr);
        }
        break;
    case Prize::InventoryItem:
        if (engine::SceneObject* holder = m_inventoryCardHolder.Get())
            PopulateInventoryCard(holder, record.InventoryReward);
        break;
    case Prize::DraftToken: {
        if (engine::ui::Text* label = m_currencyLabel.Get())
            label->GetSceneObject()->SetActive(false);
        // All children go off before one token node goes on. In the other order, a token node
        // under this holder would be hidden again.
        if (engine::SceneObject* holder = m_cardHolderNode.Get())
            for (int i = 0; i < holder->GetTransform()->ChildCount(); ++i)
                holder->GetTransform()->GetChild(i)->GetSceneObject()->SetActive(false);
        const DWKDataController* data = FindSingleton<DWKDataController>();
        const DraftTokensDataResource* tokens =
            m_draftTokensTable ? m_draftTokensTable : data ? data->GetDraftTokensDataResource() : nullptr;
        const DraftTokensDataResource::DraftToken* token = tokens ? tokens->GetDraftTokenData(record.DraftTokenReward) : nullptr;
        // The value -1 lets one range test cover a missing table, an unknown token and a type
        // without a node.
        const int type = token ? static_cast<int>(token->DraftType) : -1;
        if (type >= 0 && type < static_cast<int>(m_draftTokenNodes.size()))
            Show(m_draftTokenNodes[static_cast<std::size_t>(type)], true);
        else
            engine::Console::Error("CupCompletePopup: no draft token " + std::to_string(record.DraftTokenReward) + " to show", this);
        break;
    }
    case Prize::PremiumCurrency:
        // Reached only when currency is the chosen prize. A match with both a card and 20 currency
        // takes the card case and leaves this label alone.
        if (engine::ui::Text* label = m_currencyLabel.Get())
            label->SetText(std::to_string(record.PremiumCurrencyReward));
        break;
    }
}

void UICupCompletePopup::GAGoToInboxFromCupComplete()
{
    EnableBottomTray();
    UIAnimSequenceManager* manager = FindUIAnimSequenceManager();
    const std::shared_ptr<UIAnimSequence> sequence = manager ? manager->CreateSequence(false, "CupCompleteOut") : nullptr;
    UIAnimationComp* window = m_windowAnim.Get();
    // With nothing to play the closing clip on, the screen changes at once, so the button still
    // works.
    if (!sequence || !window) {
        ChangeToOffice();
        return;
    }
    sequence->AddAnimationEvent(window, "popup_out", false, 0.0f, -1.0f);
    // The popup may be gone by the time the clip ends, so the callback keeps a Ref and asks it for
    // the live object instead of holding a bare pointer.
    sequence->AddCallbackEvent([self = engine::Ref<UICupCompletePopup>(this)] {
        if (UICupCompletePopup* live = self.Get())
            live->ChangeToOffice();
    });
    sequence->StartSequence();
}

void UICupCompletePopup::ChangeToOffice() { ChangeScreen(OFFICE_MENU); }

// Both badges have the same type, so the compiler would not notice if they were swapped; keep
// Google before iOS.
PopupShare UICupCompletePopup::Share() const { return {"cup_complete_popup", m_shareAnim, m_googleBadge, m_iosBadge}; }


// ---------------------------------------------------------------------------------------------
// The elite popup

void UICupCompletePopupElite::GADoCupCompletePopupElite()
{
    // No flag guards this popup. Without a new star level it still opens, with the stars hidden
    // and no prize layout.
    MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    if (!setup) {
        engine::Console::Error("CupCompletePopupElite: no match setup; nothing to announce", this);
        Play(m_shareAnim, "cup_complete_popup_elite_share_off");
        return;
    }
    // Read the prize levels before the flags they depend on are cleared.
    const int selected = setup->GetCurrentMatchIndex();
    const bool bronze = setup->ShowEliteBronzePrize();
    const bool silver = setup->ShowEliteSilverPrize();
    const bool gold = setup->ShowEliteGoldPrize();
    setup->ResetShowCupComplete();

    // Elite prizes are read from one match per cup, so the selected index is mapped to that match
    // before the lookup.
    const SinglePlayerMatch* first = MatchRecord(MatchesTable(m_matchesTable), CupCompletePrizes::EliteFirstMatchOf(selected));
    const CupCompletePrizes::EliteView view = CupCompletePrizes::ChooseElitePrizes(selected, bronze, silver, gold, first);
    if (engine::ui::Text* label = m_cupNumber.Get())
        label->SetText(std::to_string(view.m_cup + 1));

    for (const engine::Ref<engine::ui::Image>& star : m_starImages)
        if (engine::ui::Image* image = star.Get()) {
            // The star images all get the same sprite. Levels count from 1 and sprites from 0, so
            // gold, level 3, takes sprite 2; with no top star the images are hidden.
            image->GetSceneObject()->SetActive(view.m_topStar.has_value());
            if (view.m_topStar)
                image->SetSprite(m_starSprites[static_cast<std::size_t>(*view.m_topStar - 1)]);
        }
    if (LocaliseText* cleared = m_clearedLabel.Get())
        cleared->SetText(std::string(view.m_clearedKey), std::nullopt);

    Play(m_windowAnim, "cup_complete_setpos_cup");
    const std::size_t count = view.m_prizes.size();
    // Each layout is made for one number of prizes, so at most one is shown: two prizes show index
    // 1 alone, and none hides them all.
    for (std::size_t k = 0; k < m_prizeNodes.size(); ++k)
        Show(m_prizeNodes[k], count == k + 1);
    // Stays null for no prizes or for more than the layouts can hold, and the loop below then does
    // not run.
    engine::SceneObject* shown = count > 0 && count <= m_prizeNodes.size() ? m_prizeNodes[count - 1].Get() : nullptr;
    for (std::size_t i = 0; shown && i < count; ++i) {
        const CupCompletePrizes::ElitePrize& prize = view.m_prizes[i];
        // Slots are found by name, counted from 0. One that the layout lacks is skipped and the
        // later prizes are still filled in.
        engine::Transform* slot = shown->GetTransform()->Find("prize_" + std::to_string(i));
        if (!slot)
            continue;
        // Each slot wears the star of its own prize, not the top one: going straight to gold gives
        // sprites 0, 1 and 2.
        if (engine::Transform* star = slot->Find("star"))
            if (auto* image = star->GetSceneObject()->GetComponent<engine::ui::Image>())
                image->SetSprite(m_starSprites[static_cast<std::size_t>(prize.m_starLevel - 1)]);
        if (engine::Transform* holder = slot->Find("card_sml_base_0/empty"))
            PopulateInventoryCard(holder->GetSceneObject(), prize.m_inventoryItem);
    }

    // The labels, stars and prizes are filled by now, so the window opens on finished content.
    Play(m_windowAnim, "popup_in");
    setup->ResetShowMatchComplete();
    Play(m_shareAnim, "cup_complete_popup_elite_share_off");
}

void UICupCompletePopupElite::GAGoToInboxFromCupComplete()
{
    // Unlike the campaign popup, this one plays no closing clip and asks for the new screen right
    // away.
    EnableBottomTray();
    ChangeToOffice();
}

void UICupCompletePopupElite::ChangeToOffice()
{
    // The cleaner is called before the change is requested; a popup without one changes screen all
    // the same.
    if (UIAnimCleaner* cleaner = m_animCleaner.Get())
        cleaner->OnClean();
    ChangeScreen(UICupCompletePopup::OFFICE_MENU);
}

PopupShare UICupCompletePopupElite::Share() const
{
    return {"cup_complete_popup_elite", m_shareAnim, m_googleBadge, m_iosBadge};
}

