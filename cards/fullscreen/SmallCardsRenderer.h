#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {
class Camera;
class Material;
class Renderer;
class Template;
}  // namespace engine

/// Turns the card widgets an operation consumed into textures for the small cards of the
/// full-screen card's effects: a copy of each widget (feed) or a large copy (evolve, trade-up) is
/// rendered once into its own texture, 0.3 s after the set-up and 0.02 s apart, in the widgets'
/// order. The copies stay switched off under the render canvas for the life of the scene.
class SmallCardsRenderer : public engine::Behaviour
{
public:
    static constexpr float START_DELAY = 0.3f;
    static constexpr float RENDER_PAUSE = 0.02f;
    static constexpr int TEXTURE_WIDTH = 256;
    static constexpr int TEXTURE_HEIGHT = 384;

    /// One copy per widget; `materials` is not used.
    void DraftTexturesSetUp(const std::vector<engine::SceneObject*>& cardObjects,
                            const std::vector<std::shared_ptr<engine::Material>>& materials, bool isfeed);
    /// None outside the lists.
    std::shared_ptr<engine::Material> GetMaterial(int i) const;
    std::shared_ptr<engine::RenderTexture> GetRenderTexture(int i);
    engine::Renderer* GetFeedMeshRenderer(int i) const;
    engine::Renderer* GetEvoMeshRenderer(int i) const;
    void CreateLargeInvCard(int InventoryId);

    const std::vector<engine::Ref<engine::SceneObject>>& CreatedCards() const { return createdCards; }
    int CurrentIndex() const { return currindex; }

    std::shared_ptr<engine::Template> m_largeXPCard;
    std::shared_ptr<engine::Template> m_largeEvoCard;
    std::shared_ptr<engine::Template> m_largeCashCard;
    std::shared_ptr<engine::Template> m_largeAthleteCard;
    engine::Ref<engine::SceneObject> m_renderCanvas;
    std::vector<std::shared_ptr<engine::Material>> m_renderTextMaterials;
    std::vector<std::shared_ptr<engine::RenderTexture>> m_renderTextures;
    std::vector<engine::Ref<engine::Renderer>> m_MeshRendererComps;
    std::vector<engine::Ref<engine::Renderer>> m_evoMeshRendererComps;
    engine::Ref<engine::Camera> m_renderCamera;

protected:
    void Update() override;

private:
    engine::Transform* Canvas() const;
    engine::Routine RenderAll();

    std::vector<engine::Ref<engine::SceneObject>> createdCards;
    std::vector<std::string> animStrings;
    int currindex = 0;
    float timer = 0.0f;
    float customTimer = 0.0f;
    int m_amountDrafted = 0;
    bool m_isCardsCreated = false;
    bool m_isCreatingCards = false;
};
