#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "powerplay/MatchLinks.h"

/// A court world whose rim, backboard and ball are where a test puts them.
class FakeCourtWorld : public engine::Behaviour, public IMatchCourtWorld
{
public:
    void Initialise() override { ++m_initialised; }
    void UpdateManager() override { ++m_updates; }
    void UpdateCardGame() override { ++m_cardGameUpdates; }
    void SetWorldObjectsVisible(bool visible) override { m_visible = visible; }
    void HideAllEffects() override {}
    void DestroyBall() override {}
    engine::Vector3 GetOpponentsRimPosition() const override { return m_rim; }
    float GetOpponentsBackboardCentreZ() const override { return m_backboardZ; }
    engine::Vector3 GetBallPosition() const override { return m_ball; }

    engine::Vector3 m_rim{0.0f, 3.05f, 12.0f};
    float m_backboardZ = 12.4f;
    engine::Vector3 m_ball{};
    int m_initialised = 0;
    int m_updates = 0;
    int m_cardGameUpdates = 0;
    bool m_visible = true;
};

/// A play handler that counts what the controller asks of it.
class FakePlayHandler : public engine::Behaviour, public IMatchPlayHandler
{
public:
    void Activate(const std::string& opportunityType, bool) override { m_activations.push_back(opportunityType); }
    void Deactivate() override { ++m_deactivations; }
    void UpdateHandler() override { ++m_updates; }
    bool GetOpportunitySuccessful() const override { return m_success; }

    std::vector<std::string> m_activations;
    bool m_success = true;
    int m_deactivations = 0;
    int m_updates = 0;
};

/// Play tables in which every play is of base type 0 and may be retried unless a test says not.
class FakeMatchPlays : public engine::Behaviour, public IMatchPlays
{
public:
    IMatchPlayHandler* CreateHandler(int baseType, engine::SceneObject& parent) override;
    std::optional<int> GetBaseType(const std::string&) const override { return 0; }
    bool IsOpportunityRetryAllowed(const std::string&) const override { return m_retryAllowed; }

    std::vector<FakePlayHandler*> m_handlers;
    bool m_retryAllowed = true;
};

/// An advertising service with no banner until one is loaded.
class FakeMatchAdvertising : public engine::Behaviour, public IMatchAdvertising
{
public:
    bool HasExistingBanner() const override { return m_loads > 0; }
    bool CanShowBanner() const override { return m_canShow; }
    bool LoadBanner(const std::string& placementId) override
    {
        m_placement = placementId;
        ++m_loads;
        return true;
    }
    void ShowBanner() override { ++m_shows; }
    void HideBanner() override { ++m_hides; }

    bool m_canShow = true;
    std::string m_placement;
    int m_loads = 0;
    int m_shows = 0;
    int m_hides = 0;
};

/// Achievement counters by id.
class FakeMatchAchievements : public engine::Behaviour, public IMatchAchievements
{
public:
    void IncrementAchievementValue(const std::string& id) override { m_increments.push_back(id); }

    std::vector<std::string> m_increments;
};
