/*
 * Meets both overrides by throwing the same exception with the shared message, before any
 * animation or effect is touched.
 */
#include "powerplay/athletes/OppositionShooterComponent.h"

#include "core/util/CollectionErrors.h"

void OppositionShooterComponent::PlayMovementAnim()
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}

void OppositionShooterComponent::CreateCatchEffect(const engine::Vector3& /*translation*/)
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}
