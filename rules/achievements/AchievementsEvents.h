#pragma once

#include <vector>

#include "app/hud/HUDLinks.h"
#include "engine/Behaviour.h"
#include "powerplay/MatchLinks.h"

/// The achievements record's presence in the scene: while enabled it hands the game events it
/// listens to to the record (AchievementsManager::Find at the time of the event), and it answers
/// the HUD's badge count and the match's counters. Main thread only.
class AchievementsEvents : public engine::Behaviour, public IHudAchievements, public IMatchAchievements
{
public:
    ~AchievementsEvents() override;
    /// 0 without a record.
    int GetNumAchievementTiersComplete() const override;
    /// Nothing without a record.
    void IncrementAchievementValue(const std::string& id) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();

    bool m_subscribed = false;
};
