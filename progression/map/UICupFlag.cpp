/*
 * Fills in one cup's flag on the campaign map and handles its click. The setters write to
 * whichever widgets are present and skip empty references, so a partly set up flag still works. A
 * click stores the cup set by SetNumCup in the shared variable before the match setup and the map
 * manager are told.
 */
#include "progression/map/UICupFlag.h"

#include "app/animation/UIAnimationComp.h"
#include "app/ui/LocaliseText.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/CampaignMapLinks.h"
#include "progression/map/CupSelectUIManager.h"

namespace {

// A label written by code: its localisation would overwrite the text.
void WriteUnlocalised(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    engine::ui::Text* live = label.Get();
    if (!live)
        return;
    if (auto* localise = live->GetSceneObject()->GetComponent<LocaliseText>())
        localise->SetEnabled(false);
    live->SetText(text);
}

}  // namespace

void UICupFlag::Awake() { m_animationComp = engine::Ref<UIAnimationComp>(GetSceneObject()->GetComponent<UIAnimationComp>()); }

const std::vector<UICupFlag::UIStar*>& UICupFlag::Stars()
{
    // The list points at this object's own star members, so it is valid only while the flag lives.
    if (m_allStars.empty())
        m_allStars = {&m_star0, &m_star1, &m_star2, &m_star3};
    return m_allStars;
}

bool UICupFlag::Interactable() const
{
    const engine::ui::Button* button = m_button.Get();
    return button && button->Interactable();
}

void UICupFlag::Interactable(bool value)
{
    if (engine::ui::Button* button = m_button.Get())
        button->SetInteractable(value);
}

void UICupFlag::SetInventoryCardButton(engine::ui::Button* button)
{
    m_invCardButton = engine::Ref<engine::ui::Button>(button);
    // Set even for a null button, so InventoryCardMade tells a card without a button from no card
    // at all.
    m_invCardMade = true;
}

void UICupFlag::SetNumCup(int num)
{
    WriteUnlocalised(m_numCupOutline, std::to_string(num));
    WriteUnlocalised(m_numCup, std::to_string(num));
    // Labels count from one and ids from zero: 3 is shown as "3" and gives cup id 2.
    m_cupId = num - 1;
}

void UICupFlag::SetCoins(int totalCoins) { WriteUnlocalised(m_coinTxtPrizeValue, std::to_string(totalCoins)); }

void UICupFlag::SetRewardCardsActive(bool value)
{
    for (const auto& card : m_rewardCards)
        if (engine::SceneObject* live = card.Get())
            live->SetActive(value);
    for (const auto& token : m_draftTokens)
        if (engine::SceneObject* live = token.Get())
            live->SetActive(value);
}

engine::SceneObject* UICupFlag::GetDraftToken(int i) const
{
    return i >= 0 && i < NUM_DRAFT_TOKENS ? m_draftTokens[static_cast<std::size_t>(i)].Get() : nullptr;
}

void UICupFlag::GASinglePlayerCupOnClick()
{
    // The selection comes first and needs neither singleton; each of the two is skipped when it is
    // not found.
    GADoCupClick();
    if (ICampaignMatchSetup* setup = FindSingleton<ICampaignMatchSetup>())
        setup->CreatePreviousMapState(CupSelectUIManager::EliteModeStatic);
    if (CupSelectUIManager* map = FindSingleton<CupSelectUIManager>())
        map->OnClean();
}

void UICupFlag::GADoCupClick()
{
    if (SelectedCupId)
        SelectedCupId->Value = m_cupId;
}
