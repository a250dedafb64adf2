/*
 * Finds layer states by name, works out a state's length and hands controller JSON to the shared
 * reader.
 */
#include "engine/AnimatorController.h"

#include "engine/detail/AnimationJson.h"

namespace engine {

float AnimatorState::ClipLength() const { return m_clip ? m_clip->Length() : 1.0f; }

const AnimatorState* AnimatorLayer::FindState(std::string_view name) const
{
    // The first match wins; the pointer aims into m_states.
    for (const AnimatorState& state : m_states)
        if (state.m_name == name)
            return &state;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view json, std::string name)
{
    return detail::AnimationJson::ReadController(json, std::move(name));
}

}  // namespace engine
