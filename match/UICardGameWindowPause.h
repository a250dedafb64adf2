#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "match/UICardGameLineUpNodes.h"

class CardInstance;

/// The card-game pause window: both line-ups with their scores and lock timers. Its elements may
/// be absent; whether it is open is kept even then, so the rules that ask stay right.
class UICardGameWindowPause : public engine::Behaviour, public UICardGameLineUpNodes
{
public:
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

private:
    bool m_open = false;
    CardList m_playerCards;
    CardList m_opponentCards;
};
