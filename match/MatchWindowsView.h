#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

class CardGameManager;
class UICardGameWindow;
class UICardGameWindowPause;
struct UICardGameLineUpNodes;

/// What the match windows show beyond their records: the clutch offer's buttons only while the
/// card game offers a clutch (play and auto) or a retry of a lost automatic one (retry and its
/// countdown), a card's lock timer only while it is locked, the end-of-match names and scores
/// only once the match is over, and over the power play a strip with both teams' names and
/// scores and the quarter, copied from the card-game window's labels.
class MatchWindowsView : public engine::Behaviour
{
public:
    engine::Ref<CardGameManager> m_cardGame;
    engine::Ref<UICardGameWindow> m_window;
    engine::Ref<UICardGameWindowPause> m_pause;
    engine::Ref<engine::SceneObject> m_clutchOffer;
    engine::Ref<engine::SceneObject> m_autoRetry;
    engine::Ref<engine::SceneObject> m_loadingOut;
    engine::Ref<engine::ui::Text> m_stripPlayerName, m_stripPlayerScore, m_stripOpponentName, m_stripOpponentScore,
        m_stripQuarter;

    /// Between the offer and the player's answer.
    bool IsClutchOffered() const { return m_offered; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ClearUnlockedTimers(const UICardGameLineUpNodes& view) const;

    bool m_offered = false;
};
