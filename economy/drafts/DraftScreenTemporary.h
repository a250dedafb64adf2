#pragma once

#include <string_view>
#include <vector>

#include "app/CardSkillNode.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "storage/playerstate/UserStateTypes.h"

class UILargeCard;

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

/// The simple reveal popup "DraftTemporary": the last draft's cards shown one after another over
/// the pack picture of its kind; at the end the draft is over and whoever listens to the draft
/// manager's DraftEffectEnd takes over (with nobody listening the popup unloads itself).
class DraftScreenTemporary : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "DraftTemporary";
    static constexpr std::string_view START_ANIM = "StartAnim";
    static constexpr std::string_view START_ANIM_CENTER = "StartAnimCenter";
    static constexpr float BEFORE_CARD = 0.5f;
    static constexpr float BEFORE_SKILLS = 0.5f;
    static constexpr float CARD_SHOWN = 1.5f;
    static constexpr float AFTER_LAST = 1.0f;

    /// The index into the pack pictures for a kind of draft.
    static int PackPictureIndex(DraftType type);

    std::vector<engine::Ref<UILargeCard>> m_uiLargeCards;
    std::vector<engine::Ref<engine::SceneObject>> m_uiCardHolderInv;
    std::vector<engine::Ref<engine::SceneObject>> m_draftObjects;
    std::vector<engine::Ref<engine::Animator>> m_cardAnimatiors;
    CardSkillNode m_cardSkillNode;
    engine::Ref<engine::SceneObject> m_cardSkillRoot;

    std::vector<int> m_DraftedInventoryIds;
    std::vector<int> m_DraftedCardInstancesIds;
    DraftType m_draftType = DraftType::DraftTypeNone;
    bool m_isCardDraft = false;
    int m_amountDrafted = 0;
    int m_CurrentAnim = 0;

protected:
    void Start() override;

private:
    engine::Routine ShowCards(std::vector<int> cardIds);
    void Finish();
};
