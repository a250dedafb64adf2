#pragma once

#include <memory>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICard.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CardInstance;

/// The card-game pause window: both line-ups with their scores and lock timers. Its elements may
/// be absent; whether it is open is kept even then, so the rules that ask stay right.
class UICardGameWindowPause : public engine::Behaviour
{
public:
    template <class T>
    using List = std::vector<engine::Ref<T>>;
    using CardList = std::vector<std::shared_ptr<CardInstance>>;

    void Initialise(const CardList& playerCards, const CardList& opponentCards)
    {
        m_playerCards = playerCards;
        m_opponentCards = opponentCards;
    }
    void SetActive(bool active)
    {
        m_open = active;
        if (engine::SceneObject* root = m_root.Get())
            root->SetActive(active);
    }
    bool IsActive() const { return m_open; }

    engine::Ref<engine::SceneObject> m_root;
    List<UIAnimationComp> PlayerCardHolderAnimations;
    List<UICard> PlayerCardNodes;
    List<engine::ui::Text> PlayerAthleteNames;
    List<engine::ui::Text> PlayerAthleteScores;
    List<engine::ui::Image> PlayerLockRadials;
    List<UIAnimationComp> OpponentCardHolderAnimations;
    List<UICard> OpponentCardNodes;
    List<engine::ui::Text> OpponentAthleteNames;
    List<engine::ui::Text> OpponentAthleteScores;
    List<engine::ui::Image> OpponentLockRadials;
    engine::Ref<engine::ui::Text> QuarterNum;
    engine::Ref<engine::ui::Image> TimeRoundel;
    engine::Ref<engine::ui::Image> TimeRoundelRed;

private:
    bool m_open = false;
    CardList m_playerCards;
    CardList m_opponentCards;
};
