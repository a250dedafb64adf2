#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "powerplay/MatchLinks.h"
#include "gamedata/plays/OpportunityDefines.h"

class OpportunitiesDataResource;
class OpportunityHandlerBase;

/// A play handler held by the scene object it drives, as the match scene controller sees it.
class MatchPlayHandler final : public engine::Behaviour, public IMatchPlayHandler
{
public:
    void SetHandler(std::unique_ptr<OpportunityHandlerBase> handler);
    OpportunityHandlerBase* GetHandler() const { return m_handler.get(); }

    void Activate(const std::string& opportunityType, bool blendIn) override;
    void Deactivate() override;
    void UpdateHandler() override;
    bool GetOpportunitySuccessful() const override;

private:
    std::unique_ptr<OpportunityHandlerBase> m_handler;
};

/// The power plays' tables and handlers as the match scene reads them: the play table comes
/// from the data controller at each call, the handlers from the factories their owners set.
class MatchPlays final : public engine::Behaviour, public IMatchPlays
{
public:
    using HandlerFactory = std::function<std::unique_ptr<OpportunityHandlerBase>()>;
    static constexpr int NUM_BASE_TYPES = static_cast<int>(OpportunityDefines::EBaseType::NumBaseTypes);

    /// The factory of a base type's handler; an empty one removes it. Out of range is ignored.
    static void SetHandlerFactory(OpportunityDefines::EBaseType baseType, HandlerFactory factory);

    IMatchPlayHandler* CreateHandler(int baseType, engine::SceneObject& parent) override;
    std::optional<int> GetBaseType(const std::string& opportunityId) const override;
    bool IsOpportunityRetryAllowed(const std::string& opportunityId) const override;

private:
    static std::array<HandlerFactory, NUM_BASE_TYPES>& Factories();
    static std::shared_ptr<const OpportunitiesDataResource> Table();
};
