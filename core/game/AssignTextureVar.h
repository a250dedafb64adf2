#pragma once

#include <memory>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Renderer.h"

/// Every frame puts the TextureVar's texture on its object's renderer, as the main texture of
/// the renderer's own material (so renderers sharing the material keep theirs).
class AssignTextureVar : public engine::Behaviour
{
public:
    std::shared_ptr<TextureVar> m_tVar;

protected:
    void Update() override
    {
        engine::Renderer* renderer = GetComponent<engine::Renderer>();
        if (!renderer || !m_tVar)
            return;
        if (const auto material = renderer->GetMaterial())
            material->SetMainTexture(m_tVar->tVal);
    }
};
