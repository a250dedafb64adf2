#include "engine/Renderer.h"

#include "engine/Ref.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    m_sharedMaterial = std::move(material);
    m_ownMaterial = false;
}

std::shared_ptr<Material> Renderer::GetMaterial()
{
    if (!m_sharedMaterial || !Ref<Material>(m_sharedMaterial.get()))
        return nullptr;
    if (!m_ownMaterial) {
        auto copy = std::make_shared<Material>(*m_sharedMaterial);
        copy->SetName(m_sharedMaterial->Name() + " (Instance)");
        m_sharedMaterial = std::move(copy);
        m_ownMaterial = true;
    }
    return m_sharedMaterial;
}

}  // namespace engine
