/*
 * Runs a play that takes no swipe: activation goes through OpportunityHandlerBase and then
 * switches the input off, while success and failure both lead through ChangeState to the resolved
 * state.
 */
#include "powerplay/handlers/OpportunityHandlerTransitionEvent.h"

void OpportunityHandlerTransitionEvent::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerBase::Activate(currentOpportunityType, blendIn);
    IOpportunityMatchScene* scene = GameFlowNode();
    // The base class has activated by now, so the input ends up off whatever that call did to it.
    // With no scene or no input manager the step is skipped.
    if (IOpportunityInput* input = scene ? scene->GetInputManager() : nullptr)
        input->SetEnabled(false);
}

void OpportunityHandlerTransitionEvent::Deactivate() {}

void OpportunityHandlerTransitionEvent::UpdateHandler() { OpportunityHandlerBase::UpdateHandler(); }

void OpportunityHandlerTransitionEvent::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerTransitionEvent::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerTransitionEvent::ChangeState(EOpportunityState newState) { OpportunityHandlerBase::ChangeState(newState); }

void OpportunityHandlerTransitionEvent::HandleStateTimerExpiry() {}

void OpportunityHandlerTransitionEvent::HandleOpportunitySuccess(EOpportunitySuccessQuality, bool)
{
    ChangeState(EOpportunityState::OpportunityStateResolved);
}

void OpportunityHandlerTransitionEvent::HandleOpportunityFailure(int) { ChangeState(EOpportunityState::OpportunityStateResolved); }
