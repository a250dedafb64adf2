#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/CardSkillNode.h"
#include "engine/AnimationClip.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Material.h"
#include "engine/MaterialProperties.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "storage/playerstate/UserStateTypes.h"

class CardLargeRenderer;
class DraftManager;
class UIAnimationComp;
namespace engine {
class Animator;
class ParticleSystem;
class Renderer;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

/// The controller of the reveal screen "CardRevealTest", on its object "3dPack": dresses the pack
/// for the draft kind, lets one horizontal swipe cut it, then shows the drawn cards one at a time
/// as the draft animator's clips call back through the receivers, and on the last press returns
/// to the screen the draft started from. The drawn ids are the draft manager's own lists, read
/// while the screen runs.
class CardRevealUi : public engine::Behaviour, public engine::IAnimationEventReceiver
{
public:
    static constexpr std::string_view OBJECT_NAME = "3dPack";
    static constexpr std::string_view AUTO_RECORD_BUTTON = "anglebtn_auto_record";
    static constexpr std::string_view FRIEND_STORE_POPUP = "FriendStorePopup";
    static constexpr std::string_view DRAFT_MENU = "DraftMenu";
    static constexpr float SWIPE_SCREEN_FRACTION = 0.4f;
    static constexpr float START_DRAFT_DELAY = 1.0f;
    static constexpr float BURN_SECONDS = 0.3f;
    static constexpr float LAST_CARD_BUTTON_DELAY = 2.0f;
    static constexpr float CARD_BUTTON_DELAY = 1.5f;
    static constexpr std::string_view BURN_START_TIME = "_StartTime";
    static constexpr std::string_view FRIEND_FANFARE = "event:/master/sfx/ui/friend_draft/swipe-draft_fanfair";
    static constexpr std::string_view SCISSOR_WALK = "event:/master/sfx/ui/5_card_draft/scissor_walk_across";
    static constexpr std::string_view CROWD = "event:/master/sfx/ui/premium_draft/crowd";
    static constexpr std::string_view CARD_SWISH = "event:/master/sfx/ui/premium_draft/card_swish";
    /// Pack material index by draft kind: friend kinds 0, all gold 1, premium and brand campaign
    /// 2, super 3, champion 4.
    static int PackMaterialIndex(DraftType type);

    /// The swipe trail listens to all three.
    static inline engine::Event<> OnSwipeStart;
    static inline engine::Event<> OnSwipeEnd;
    static inline engine::Event<> OnTrailEnd;

    /// Card `id` of the drawn list is being revealed.
    void SetSkills(int id);
    void ToggleExustButton(bool interactable);
    /// The exit button's press: the next card, or after the last one leaving the screen.
    void CheckAnimationDone();
    void DoBackgroundChangeAnim();
    void DeactivateActivateBtn();
    void GARecordDraft();
    void GAStartRecording() {}
    void StopRecording() {}
    void SetIntroDone() { m_intrDone = true; }

    /// The mouse-driven input path; the per-frame update reads touches instead.
    void OnTouchBegan(engine::Vector2 position);
    void OnTouchMoved(engine::Vector2 position);
    void OnTouchEnded(engine::Vector2 position);
    void CheckMouseInput();

    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

    bool IntroDone() const { return m_intrDone; }
    bool SwipeDone() const { return m_swipeDone; }
    bool IsCardDraft() const { return m_isCardDraft; }
    int AmountDrafted() const { return m_amountDrafted; }
    int AnimationCount() const { return m_AnimationCount; }
    /// The index of the drawn card on the screen; -1 while the pack is still closed.
    int ShownCard() const { return m_shownCard; }
    float SwipeWidth() const { return m_swipeWidth; }
    DraftType GetDraftType() const { return m_draftType; }

    engine::Ref<UIAnimationComp> m_animationComponent;
    engine::Ref<UIAnimationComp> m_backgroundAnimComp;
    engine::Ref<engine::Animator> m_cardAnimatior;
    engine::Ref<engine::Animator> m_scissorsAnimatior;
    engine::Ref<engine::Animator> m_draftAnimatior;
    engine::Ref<engine::ui::Button> m_exitDraftButton;
    engine::Ref<engine::Renderer> m_meshRendererBot;
    engine::Ref<engine::Renderer> m_meshRendererTop;
    std::vector<std::shared_ptr<engine::Material>> m_cardPackMaterials;
    /// The skills panel's widgets, its root and its two- and three-skill layouts.
    CardSkillNode m_cardSkillNode;
    engine::Ref<engine::SceneObject> m_skillsFather;
    engine::Ref<engine::SceneObject> m_skills2;
    engine::Ref<engine::SceneObject> m_skills3;
    engine::Ref<CardLargeRenderer> m_cardLargeRenderer;
    engine::Ref<engine::SceneObject> m_autoRecordButton;
    engine::Ref<engine::ParticleSystem> m_particleSystem0;
    engine::Ref<engine::ParticleSystem> m_particleSystem1;
    engine::Ref<engine::ParticleSystem> m_particleSystem2;
    engine::Ref<engine::SceneObject> m_burnBackground;
    engine::Ref<engine::Renderer> m_burnBackgroundRenderer;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    const std::vector<int>& DraftedInventoryIds() const;
    const std::vector<int>& DraftedCardInstancesIds() const;
    void TestSwipe();
    void StartSwipe();
    void SetAtletheSkilUi(int id);
    void SetButtonInteractable(bool interactable);
    void StopParticleLoops();
    void ShowOnlyTheShownCard();
    void ExitDraft();
    engine::Routine StartDraftAfterDelay();
    engine::Routine BurnThenOrange();
    engine::Routine ButtonRoutine(bool lastCard);

    engine::MaterialPropertyBlock m_burnBackProperties;
    engine::Ref<DraftManager> m_draftManager;
    engine::Vector2 m_upPos{0.0f, 0.0f};
    engine::Vector2 m_downPos{0.0f, 0.0f};
    DraftType m_draftType = DraftType::DraftTypeNone;
    float m_swipeWidth = 0.0f;
    bool m_swipeDone = false;
    bool m_intrDone = false;
    bool m_isCardDraft = false;
    int m_amountDrafted = 0;
    int m_AnimationCount = 1;
    bool m_mouseDown = false;
    /// The drawn card on the screen: none until the first card's reveal, then the one revealed.
    int m_shownCard = -1;
};
