/*
 * Writes a rim light that turns with the camera into the materials of the ball and of the player's
 * hands. Both Update methods recompute the direction through RimLightDirection and fetch the
 * material again while it is null. The hands also need SetUp, which picks and tints their material
 * once the player athlete has a card.
 */
#include "powerplay/ball/LightingUpdates.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "gamedata/athletes/SkinColourData.h"
#include "gamedata/cards/CardInstance.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"

namespace {

std::shared_ptr<engine::Material> RendererMaterial(const engine::Behaviour& owner)
{
    engine::Renderer* renderer = owner.GetSceneObject()->GetComponent<engine::Renderer>();
    return renderer ? renderer->GetMaterial() : nullptr;
}

}  // namespace

// Without a camera `dir` is taken as a world direction. The length test avoids dividing by almost
// zero; (0, 0, 2) with no camera gives (0, 0, 1, 0).
engine::Vector4 RimLightDirection(const engine::Transform* camera, const engine::Vector3& dir)
{
    const engine::Vector3 world = camera ? camera->Rotation() * dir : dir;
    const float length = world.Magnitude();
    const engine::Vector3 d = length > 1e-5f ? world / length : engine::Vector3::Zero();
    return {d.x, d.y, d.z, 0.0f};
}

void LightingBallUpdate::Awake()
{
    m_Material = RendererMaterial(*this);
}

void LightingBallUpdate::Update()
{
    if (!m_Material)
        m_Material = RendererMaterial(*this);
    m_rimLightDirNorm = RimLightDirection(m_camera.Get(), m_rimLightDir);
    if (!m_Material)
        return;
    m_Material->SetVector(m_rimDirName, m_rimLightDirNorm);
    // Written at every update, so a colour changed through the setter shows at the next one.
    m_Material->SetColor(RIM_COLOUR, m_rimLightColor);
}

void LightingPlayerHandsUpdate::SetUp()
{
    AthleteFactory* factory = FindSingleton<AthleteFactory>();
    engine::SceneObject* player = factory ? factory->GetPlayerAthlete() : nullptr;
    const auto* data = player ? player->GetComponent<AthleteDataComponent>() : nullptr;
    const CardInstance* card = data ? data->GetCardInstance() : nullptr;
    // Leaves the renderer untouched when any link from factory to card is absent.
    if (!card)
        return;
    const AthleteDataResource::AthleteBodyData& body = card->GetCardData().GetBodyData();
    const auto* model = player->GetComponent<AthleteRenderableComponent>();
    const SkinColourData skins = model ? model->GetColorData() : SkinColourData();
    bool black = true;
    const SkinColourData::SKIN_COLOUR_DATA& entry = AthleteRenderableComponent::SkinEntry(skins, body.HeadVariant, body.SkinColour, black);
    engine::Renderer* renderer = GetSceneObject()->GetComponent<engine::Renderer>();
    if (!renderer)
        return;
    // This must come before GetMaterial, or the tint would go to the material being replaced. An
    // empty slot keeps the renderer's present one.
    if (const auto& hands = m_handsMaterial[black ? 0 : 1])
        renderer->SetSharedMaterial(hands);
    m_material = renderer->GetMaterial();
    if (!m_material)
        return;
    m_material->SetColor(AthleteRenderableComponent::SKIN_TINT, entry.colour);
    m_material->SetFloat(AthleteRenderableComponent::SKIN_BLEND, entry.index_light_brightness);
}

void LightingPlayerHandsUpdate::Update()
{
    if (!m_material)
        m_material = RendererMaterial(*this);
    m_rimLightDirNorm = RimLightDirection(m_camera.Get(), m_rimLightDir);
    if (m_material)
        m_material->SetVector(m_rimDirName, m_rimLightDirNorm);
}
