/*
 * Plays the reveal of the last draft from start to end. Start hides the slots, pack pictures and
 * skill panel, copies the results out of the draft manager, fills one slot per drafted item and
 * launches ShowCards as a coroutine. ShowCards animates the slots in order on fixed waits, then
 * calls Finish, which resets the draft state and raises the manager's end events. The amount and
 * the card-or-inventory flag set in Start steer the coroutine.
 */
#include "economy/drafts/DraftScreenTemporary.h"

#include <memory>
#include <string>

#include "app/DWKUtils.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UILargeCard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/drafts/CardRevealUi.h"
#include "economy/drafts/DraftManager.h"
#include "engine/Animator.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"

namespace {

void Show(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

// Gives null both for an index past the list and for an empty reference, so one check at the call
// also covers a draft with more items than the scene has slots.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t index)
{
    return index < list.size() ? list[index].Get() : nullptr;
}

}  // namespace

// The reveal's pack order, except that the all-gold pack shows the friend picture here.
int DraftScreenTemporary::PackPictureIndex(DraftType type)
{
    return type == DraftType::DraftTypeAllGold ? 0 : CardRevealUi::PackMaterialIndex(type);
}

void DraftScreenTemporary::Start()
{
    for (const engine::Ref<UILargeCard>& card : m_uiLargeCards)
        if (UILargeCard* live = card.Get())
            live->GetSceneObject()->SetActive(false);
    for (const auto* group : {&m_uiCardHolderInv, &m_draftObjects})
        for (const engine::Ref<engine::SceneObject>& node : *group)
            Show(node, false);
    Show(m_cardSkillRoot, false);

    const DraftManager* drafts = FindSingleton<DraftManager>();
    std::vector<int> cardIds;
    if (drafts) {
        m_DraftedInventoryIds = drafts->GetLastDraftedInventoryIds();
        m_DraftedCardInstancesIds = drafts->GetLastDraftedCardInstancesIds();
        cardIds = drafts->GetLastDraftedCardIds();
        m_draftType = drafts->GetDraftType();
    }
    // Instance ids decide the kind: if there are some, the draft counts as cards and the inventory
    // ids are ignored, even when both lists are filled.
    m_isCardDraft = !m_DraftedCardInstancesIds.empty();
    m_amountDrafted = static_cast<int>(m_isCardDraft ? m_DraftedCardInstancesIds.size() : m_DraftedInventoryIds.size());
    if (engine::SceneObject* pack = At(m_draftObjects, static_cast<std::size_t>(PackPictureIndex(m_draftType))))
        pack->SetActive(true);

    const CardDatabase* database = FindSingleton<CardDatabase>();
    for (int i = 0; i < m_amountDrafted; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (m_isCardDraft) {
            UILargeCard* card = At(m_uiLargeCards, index);
            // A skipped slot stays hidden but still counts in m_amountDrafted, so ShowCards spends
            // its waits on it as well.
            if (!card || !database || index >= cardIds.size())
                continue;
            card->GetSceneObject()->SetActive(true);
            card->Load(std::shared_ptr<CardInstance>(database->InstantiateCard(cardIds[index], 1)), true);
        } else if (engine::SceneObject* holder = At(m_uiCardHolderInv, index)) {
            holder->SetActive(true);
            if (CardUITools* tools = CardUITools::Instance())
                tools->CreateAndPopulateInventoryCard(holder, m_DraftedInventoryIds[index], -1, false);
        }
    }
    // The ids move into the coroutine's own by-value parameter because Start returns while the
    // routine is still waiting; a reference to the local would dangle.
    StartCoroutine(ShowCards(std::move(cardIds)));
}

engine::Routine DraftScreenTemporary::ShowCards(std::vector<int> cardIds)
{
    const CardDatabase* database = FindSingleton<CardDatabase>();
    // One slot takes 0.5 + 0.5 + 1.5 = 2.5 seconds, so five take 12.5 seconds plus 1 second at the
    // end. An empty draft skips the loop and finishes after that last second.
    for (; m_CurrentAnim < m_amountDrafted; ++m_CurrentAnim) {
        const auto index = static_cast<std::size_t>(m_CurrentAnim);
        co_yield engine::WaitForSeconds{BEFORE_CARD};
        if (engine::Animator* animator = At(m_cardAnimatiors, index))
            animator->SetBool(m_amountDrafted == 1 ? START_ANIM_CENTER : START_ANIM, true);
        co_yield engine::WaitForSeconds{BEFORE_SKILLS};
        if (m_isCardDraft && database && index < cardIds.size())
            if (const auto data = database->GetCardDataByCardID(cardIds[index])) {
                // The cards share one panel: it is switched on at the first card with data,
                // refilled for later ones and not hidden in between.
                Show(m_cardSkillRoot, true);
                DWKUtils::PopulateAthleteSkillsUI(m_cardSkillNode, *data, false);
            }
        co_yield engine::WaitForSeconds{CARD_SHOWN};
    }
    co_yield engine::WaitForSeconds{AFTER_LAST};
    Finish();
}

void DraftScreenTemporary::Finish()
{
    // The state is reset before the events go out, so their listeners run with the draft already
    // over.
    if (DraftManager* drafts = FindSingleton<DraftManager>())
        drafts->SetDraftStateNone();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->UpdateUITexts();
    if (DraftManager::DraftEffectEnd.Count() == 0) {
        UITransitionManager* transitions = FindSingleton<UITransitionManager>();
        // A popup on the transition manager's stack is closed through that manager; a scene that
        // is not on the stack is unloaded directly.
        if (transitions && transitions->PopupStackContains(SCENE_NAME))
            transitions->ClosePopup(SCENE_NAME);
        else
            (void)engine::SceneManager::UnloadSceneAsync(std::string(SCENE_NAME));
    }
    DraftManager::DraftEffectEnd.Raise();
    DraftManager::DraftEffectEndUpdateUI.Raise();
}
