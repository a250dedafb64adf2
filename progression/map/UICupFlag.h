#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class IntVariable;
class UIAnimationComp;
namespace engine {
class SceneObject;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

/// One cup's flag on the campaign map: its number, four stars, prizes and button.
class UICupFlag : public engine::Behaviour
{
public:
    /// One star: in elite mode StarComplete holds bronze, silver and gold; in normal mode item 0
    /// is the completed star.
    struct UIStar
    {
        engine::Ref<engine::SceneObject> Star;
        engine::Ref<engine::SceneObject> StarEmpty;
        engine::Ref<engine::SceneObject> StarProgress;
        std::vector<engine::Ref<engine::SceneObject>> StarComplete;
    };

    static constexpr int NUM_DRAFT_TOKENS = 6;

    // Set up with the widget; each may be empty.
    engine::Ref<engine::ui::RectTransform> MapBannerCurrent;
    engine::Ref<engine::SceneObject> m_mapLockedZone;
    UIStar m_star0, m_star1, m_star2, m_star3;
    engine::Ref<engine::ui::Text> m_numCupOutline;
    engine::Ref<engine::ui::Text> m_numCup;
    engine::Ref<engine::ui::Button> m_button;
    engine::Ref<engine::SceneObject> m_rewardFinal;
    /// Bronze, silver and gold each of the card, cash card and evolution card prizes.
    std::array<engine::Ref<engine::SceneObject>, 9> m_rewardCards;
    std::array<engine::Ref<engine::SceneObject>, NUM_DRAFT_TOKENS> m_draftTokens;
    engine::Ref<engine::SceneObject> m_cardHolder;
    engine::Ref<engine::SceneObject> m_rewardRegular;
    engine::Ref<engine::ui::Text> m_coinTxtPrizeValue;
    /// The shared selected-cup variable.
    std::shared_ptr<IntVariable> SelectedCupId;

    /// The four stars in match order, gathered on first use.
    const std::vector<UIStar*>& Stars();
    engine::SceneObject* MapLockedZone() const { return m_mapLockedZone.Get(); }
    engine::SceneObject* RewardFinal() const { return m_rewardFinal.Get(); }
    engine::SceneObject* RewardRegular() const { return m_rewardRegular.Get(); }
    engine::SceneObject* CardHolder() const { return m_cardHolder.Get(); }
    engine::ui::Button* Button() const { return m_button.Get(); }
    /// The inventory prize card's button, once its card was made; none before.
    void SetInventoryCardButton(engine::ui::Button* button);
    engine::ui::Button* GetInventoryCardButton() const { return m_invCardButton.Get(); }
    bool InventoryCardMade() const { return m_invCardMade; }
    bool Interactable() const;
    void Interactable(bool value);
    int CupId() const { return m_cupId; }
    UIAnimationComp* AnimationComp() const { return m_animationComp.Get(); }

    /// Writes the number into both labels, their localisation off; the cup is num − 1.
    void SetNumCup(int num);
    void SetCoins(int totalCoins);
    void SetRewardCardsActive(bool value);
    /// None outside 0 to 5.
    engine::SceneObject* GetDraftToken(int i) const;
    /// The flag chosen: the selected cup, match setup keeps the map as it is now as the pre-match
    /// state, then the hidden map's flags let go of their clips.
    void GASinglePlayerCupOnClick();
    void GADoCupClick();

protected:
    void Awake() override;

private:
    std::vector<UIStar*> m_allStars;
    int m_cupId = 0;
    engine::Ref<UIAnimationComp> m_animationComp;
    engine::Ref<engine::ui::Button> m_invCardButton;
    bool m_invCardMade = false;
};
