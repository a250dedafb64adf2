/*
 * Gives the match scene one plain interface to the power plays' handlers. A static array keeps one
 * factory slot per base type; CreateHandler runs the factory of the requested type and puts the
 * new handler into a MatchPlayHandler component on the caller's scene object, which forwards its
 * calls to it. The two lookups by opportunity id read the data controller's table instead, and
 * turn a missing table, an empty id or a thrown std::exception into a plain answer. GetBaseType
 * returns the same kind of number that CreateHandler takes.
 */
#include "match/MatchPlays.h"

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/handlers/OpportunityHandlerGeneric.h"
// The defensive handlers: intercept, steal, block shot and shot concede.
#include "powerplay/handlers/OpportunityHandlerBlockShot.h"
#include "powerplay/handlers/OpportunityHandlerIntercept.h"
#include "powerplay/handlers/OpportunityHandlerShotConcede.h"
#include "powerplay/handlers/OpportunityHandlerSteal.h"
// The cut-scene, restart and bridging plays.
#include "powerplay/handlers/OpportunityHandlerDunk.h"
#include "powerplay/handlers/OpportunityHandlerDunkConcede.h"
#include "powerplay/handlers/OpportunityHandlerSidelineRestart.h"
#include "powerplay/handlers/OpportunityHandlerTipOff.h"
#include "powerplay/handlers/OpportunityHandlerTransitionEvent.h"
#include "gamedata/plays/OpportunitiesDataResource.h"

// The component owns its handler, so setting a new one destroys the one it replaces. With a null
// handler the forwarding calls do nothing and GetOpportunitySuccessful answers false.
void MatchPlayHandler::SetHandler(std::unique_ptr<OpportunityHandlerBase> handler) { m_handler = std::move(handler); }

void MatchPlayHandler::Activate(const std::string& opportunityType, bool blendIn)
{
    if (m_handler)
        m_handler->Activate(opportunityType, blendIn);
}

void MatchPlayHandler::Deactivate()
{
    if (m_handler)
        m_handler->Deactivate();
}

void MatchPlayHandler::UpdateHandler()
{
    if (m_handler)
        m_handler->UpdateHandler();
}

bool MatchPlayHandler::GetOpportunitySuccessful() const { return m_handler && m_handler->GetOpportunitySuccessful(); }

// The array is built once, at the first call, and later calls share it by reference. The built-in
// factories go in during that first call, so one set through SetHandlerFactory replaces the
// built-in and is not overwritten afterwards.
std::array<MatchPlays::HandlerFactory, MatchPlays::NUM_BASE_TYPES>& MatchPlays::Factories()
{
    static std::array<HandlerFactory, NUM_BASE_TYPES> s_factories = [] {
        std::array<HandlerFactory, NUM_BASE_TYPES> factories;
        // The enum value is the array index and is not range-checked here, so a type added to this
        // list must lie below NumBaseTypes. A type left out keeps an empty factory, and
        // CreateHandler returns null for it.
        const auto set = [&factories](OpportunityDefines::EBaseType baseType, HandlerFactory factory) {
            factories[static_cast<std::size_t>(baseType)] = std::move(factory);
        };
        using Base = OpportunityDefines::EBaseType;
        set(Base::BaseTypeGeneric, [] { return std::make_unique<OpportunityHandlerGeneric>(); });
        // The defensive handlers: intercept, steal, block shot and shot concede.
        set(Base::BaseTypeSteal, [] { return std::make_unique<OpportunityHandlerSteal>(); });
        set(Base::BaseTypeBlockShot, [] { return std::make_unique<OpportunityHandlerBlockShot>(); });
        set(Base::BaseTypeIntercept, [] { return std::make_unique<OpportunityHandlerIntercept>(); });
        set(Base::BaseTypeShotConcede, [] { return std::make_unique<OpportunityHandlerShotConcede>(); });
        // The cut-scene, restart and bridging plays.
        set(Base::BaseTypeDunk, [] { return std::make_unique<OpportunityHandlerDunk>(); });
        set(Base::BaseTypeDunkConcede, [] { return std::make_unique<OpportunityHandlerDunkConcede>(); });
        set(Base::BaseTypeTipOff, [] { return std::make_unique<OpportunityHandlerTipOff>(); });
        set(Base::BaseTypeSidelineRestart, [] { return std::make_unique<OpportunityHandlerSidelineRestart>(); });
        set(Base::BaseTypeTransitionEvent, [] { return std::make_unique<OpportunityHandlerTransitionEvent>(); });
        return factories;
    }();
    return s_factories;
}

void MatchPlays::SetHandlerFactory(OpportunityDefines::EBaseType baseType, HandlerFactory factory)
{
    const int index = static_cast<int>(baseType);
    if (index >= 0 && index < NUM_BASE_TYPES)
        Factories()[static_cast<std::size_t>(index)] = std::move(factory);
}

// Callers hold the shared pointer while they read, which keeps the table alive for the length of
// the lookup.
std::shared_ptr<const OpportunitiesDataResource> MatchPlays::Table()
{
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetOpportunitiesDataResource() : nullptr;
}

IMatchPlayHandler* MatchPlays::CreateHandler(int baseType, engine::SceneObject& parent)
{
    // The slots run from 0 to NUM_BASE_TYPES - 1, so an index equal to the count is already
    // refused.
    if (baseType < 0 || baseType >= NUM_BASE_TYPES)
        return nullptr;
    // The handler is made before the component, so an empty factory, or one that returns null,
    // leaves nothing added to the parent.
    const HandlerFactory& factory = Factories()[static_cast<std::size_t>(baseType)];
    std::unique_ptr<OpportunityHandlerBase> handler = factory ? factory() : nullptr;
    if (!handler)
        return nullptr;
    auto* component = parent.AddComponent<MatchPlayHandler>();
    component->SetHandler(std::move(handler));
    return component;
}

std::optional<int> MatchPlays::GetBaseType(const std::string& opportunityId) const
{
    const std::shared_ptr<const OpportunitiesDataResource> table = Table();
    if (!table || opportunityId.empty())
        return std::nullopt;
    try {
        return static_cast<int>(table->GetOpportunityData(opportunityId).BaseType);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// False covers both a refused retry and a failed lookup. GetBaseType, by contrast, marks a failure
// with nullopt, which stays distinct from base type 0.
bool MatchPlays::IsOpportunityRetryAllowed(const std::string& opportunityId) const
{
    const std::shared_ptr<const OpportunitiesDataResource> table = Table();
    if (!table || opportunityId.empty())
        return false;
    try {
        return table->IsOpportunityRetryAllowed(opportunityId);
    } catch (const std::exception&) {
        return false;
    }
}
