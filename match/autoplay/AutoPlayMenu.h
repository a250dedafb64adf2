#pragma once

#include <memory>

#include "engine/Behaviour.h"

class AutoPlayResults;
class IntVariable;

/// The auto-play harness's menu: one round, ten rounds, or a normal match.
class AutoPlayMenu : public engine::Behaviour
{
public:
    void PlayOneRound();
    void PlayTenRounds();
    void PlayNormalGame();

    std::shared_ptr<IntVariable> m_RoundsToPlay;
    std::shared_ptr<IntVariable> m_currentRound;
    std::shared_ptr<AutoPlayResults> m_AutoplayResults;

protected:
    void Start() override;

private:
    void StartRounds(int rounds);
};
