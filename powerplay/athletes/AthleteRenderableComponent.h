#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "gamedata/athletes/SkinColourData.h"
#include "powerplay/athletes/AthleteLinks.h"

namespace engine {
class Material;
class Renderer;
class SceneObject;
class Texture;
class Transform;
}  // namespace engine

/// Dresses an athlete template from its card: keeps one head, attaches hair, beard and
/// accessories loaded by path, writes skin, colours, tattoos and the jersey number into the
/// materials, and keeps the rim light turned toward the viewing camera. Resource paths are made
/// only from fixed text, the body type and two-digit numbers. Main thread only.
class AthleteRenderableComponent : public engine::Behaviour, public IAthleteModel, public IAthleteBallLocator
{
public:
    static constexpr const char* RIM_DIR_BODY = "_RimLightDirectionBody";
    static constexpr const char* RIM_DIR_LIT = "Vector3_40F73522";
    static constexpr const char* RIM_COLOUR = "Color_5D3E85F4";
    static constexpr const char* OFFSET_UV = "_OffsetUV";
    static constexpr const char* ALT_TEXTURE = "Texture2D_23909BCF";
    static constexpr const char* SKIN_TINT = "_SkinTint";
    static constexpr const char* SKIN_BLEND = "_SkinBlendFactor";
    static constexpr const char* TATTOOS_ON = "_bTattos";
    static constexpr const char* BEARD_RIM_SCALER = "_RimLightScaler_11";
    static constexpr const char* HEAD_LOCATOR = "HeadLocator";

    void Load(const AthleteDataResource::AthleteBodyData& bodyData, const CardInstance& cardInstance, bool useTattos) override;
    void UpdateLighthing();
    void SetStripColor(bool isPlayer) override;
    void SetVisible(bool visible) override;
    PositionData::EAthletePosition GetAthleteType() const override;
    /// Null before Load.
    const CardInstance* GetCardInstance() const { return m_cardInstance.get(); }
    const SkinColourData& GetColorData() const { return m_skinColourData; }
    void SetCamera(engine::Camera* camera) override;
    void SetCamera(engine::Transform* camera) { m_camera = engine::Ref<engine::Transform>(camera); }
    void SetRimLigthDir(const engine::Vector3& dir) { m_rimLightDir = dir; }
    void SetRimColor(const engine::Color& colour) { m_RimColor = colour; }
    engine::Transform* GetBallLocator() const override { return BallLocator.Get(); }
    void ResetAthlete();
    void SetScreenShotMode();
    void SetSkinColour(const AthleteDataResource::AthleteBodyData&) {}

    /// The resource path of a part: "Athletes/<body type>/…"; `kind` is one of the four parts.
    enum class EPart { BodyAcc, Hair, Beard, HeadAcc };
    static std::string PartPath(EPart kind, const std::string& bodyType, int headVariant, int variant);
    /// The model's name of a head number's head: "Head01", "Head02", ….
    static std::string HeadName(int headVariant);
    /// The skin table row and whether the black material is used, for a head's tone.
    static int SkinRowForTone(std::string_view tone, bool& blackMaterialOut);
    static std::string_view HeadTone(int headVariant);
    /// The table's entry for a head and skin colour (a colour outside the table, logged, counts
    /// as the first), and whether the black material goes with it.
    static const SkinColourData::SKIN_COLOUR_DATA& SkinEntry(const SkinColourData& table, int headVariant,
                                                             SkinColourData::ESkinColour skinColour, bool& blackMaterialOut);

    // Parts of the template.
    std::vector<engine::Ref<engine::SceneObject>> ActiveRenderComponents;
    engine::Ref<engine::SceneObject> m_body;
    /// Arms, legs and neck: shown with the body, their skin in the body's tone.
    engine::Ref<engine::SceneObject> m_limbs;
    std::vector<engine::Ref<engine::Renderer>> m_limbSkinSurfaces;
    engine::Ref<engine::Transform> m_head;
    engine::Ref<engine::Transform> m_bodyAccesories;
    engine::Ref<engine::Transform> LeftToes;
    engine::Ref<engine::Transform> CameraLookAt;
    engine::Ref<engine::Transform> BallLocator;
    engine::Ref<engine::Behaviour> m_flexibleAthleteShaderChar;
    engine::Ref<engine::Renderer> m_bodySurface;
    engine::Ref<engine::Renderer> m_armPitSurface;
    engine::Ref<engine::Renderer> m_uniformSurface;
    std::shared_ptr<engine::Material> m_whiteSkinMaterial;
    std::shared_ptr<engine::Material> m_blackSkinMaterial;
    std::shared_ptr<engine::Texture> m_hairAndAccAltTextures;
    engine::Color m_RimColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Set by Load.
    std::shared_ptr<const CardInstance> m_cardInstance;
    std::vector<engine::Ref<engine::SceneObject>> m_heads;
    std::string m_bodyType;
    engine::Ref<engine::SceneObject> m_hair;
    engine::Ref<engine::SceneObject> m_beard;
    engine::Ref<engine::SceneObject> m_headAcc;
    engine::Ref<engine::SceneObject> m_bodyAccesory;
    engine::Ref<engine::Renderer> m_headSurface;
    engine::Ref<engine::Renderer> m_hairSurface;
    engine::Ref<engine::Renderer> m_beardSurface;
    engine::Ref<engine::Renderer> m_accSurface;
    engine::Ref<engine::Renderer> m_leftEyeSurface;
    engine::Ref<engine::Renderer> m_rightEyeSurface;
    SkinColourData m_skinColourData;
    engine::Vector3 m_rimLightDir{0.8f, -0.6f, -0.5f};
    std::string m_rimDirName = RIM_DIR_BODY;
    engine::Ref<engine::Transform> m_camera;
    engine::Vector4 m_rimLightDirNorm;

protected:
    void LateUpdate() override;

private:
    /// Makes the part at the path under `parent`, placed at the world origin and shown; none,
    /// logged, when the path names no model.
    engine::SceneObject* AttachPart(const std::string& path, engine::Transform* parent);
    /// Gives the part's surface the colour's atlas cell; colour −1 keeps its own texture.
    void ColourPart(engine::Renderer* surface, int colour) const;
    void ApplySkin(int headVariant, SkinColourData::ESkinColour skinColour);
    void ApplyTattoos(const CardInstance& card);
};
