/*
 * Paints scene objects and UI elements with the colours and textures of a skin data object. Awake
 * settles which skin to use, InitSkin finds the material or image to paint, and OnSkinUI writes
 * the skin's values into it. Update repeats OnSkinUI, so a change to the skin shows without any
 * notice being sent. ChangeFlexibleUI works from the other end: a click on it changes the skin
 * itself.
 */
#include "powerplay/skin/FlexibleUI.h"

#include "app/skin/FlexibleUIData.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/PlanarReflection.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"

void FlexibleUI::Awake()
{
    // A skin set beforehand wins over the shared one. This must be settled before InitSkin, which
    // in FlexibleUIBannerAdd already uses the skin.
    if (!m_skinData)
        m_skinData = FlexibleUIData::Shared();
    InitSkin();
    OnSkinUI();
}

void FlexibleUI::Update() { OnSkinUI(); }

// Without a renderer of the asked type m_Material stays as it was, and while it is null the two
// setters below do nothing.
template <class RendererT>
void FlexibleMaterialUI::TakeMaterial(bool shared)
{
    RendererT* renderer = GetSceneObject()->GetComponent<RendererT>();
    if (!renderer)
        return;
    m_Material = shared ? renderer->SharedMaterial() : renderer->GetMaterial();
}

// A null texture keeps the one already on the material; callers rely on this and pass null when
// there is no skin.
void FlexibleMaterialUI::SetTexture(const char* property, const std::shared_ptr<engine::Texture>& texture) const
{
    if (m_Material && texture)
        m_Material->SetTexture(property, texture);
}

void FlexibleMaterialUI::SetColours(const engine::Color& primary, const engine::Color& secondary) const
{
    if (!m_Material)
        return;
    m_Material->SetColor(PRIMARY_COLOR, primary);
    m_Material->SetColor(SECONDARY_COLOR, secondary);
}

void FlexibleAthleteShaderChar::InitSkin() { TakeMaterial<engine::Renderer>(false); }

void FlexibleAthleteShaderChar::OnSkinUI()
{
    // A renderer missing at Awake is looked for again on each call, so one added later still gets
    // painted.
    if (!m_Material)
        InitSkin();
    if (!m_skinData)
        return;
    const FlexibleUIData& skin = *m_skinData;
    if (m_isPlayer) {
        SetColours(skin.PlayerPrimaryColour, skin.PlayerSecondaryColour);
        SetTexture(PLAYER_STRIP, skin.PlayerTeamUniform);
    } else {
        SetColours(skin.OpponentPrimaryColour, skin.OpponentSecondaryColour);
        SetTexture(PLAYER_STRIP, skin.OpponentTeamUniform);
    }
}

void FlexibleBackBanners::InitSkin() { TakeMaterial<engine::MeshRenderer>(false); }
void FlexibleBackBanners::OnSkinUI() { SetTexture(MAIN_TEXT, m_skinData ? m_skinData->ResultBannerBackTexture : nullptr); }

void FlexibleBackboard::InitSkin() { TakeMaterial<engine::MeshRenderer>(false); }
void FlexibleBackboard::OnSkinUI() { SetTexture(BASE_MAP, m_skinData ? m_skinData->ResultBackBoardTexture : nullptr); }

void FlexibleBackboardSkin::InitSkin() { TakeMaterial<engine::SkinnedMeshRenderer>(false); }
void FlexibleBackboardSkin::OnSkinUI() { SetTexture(BASE_MAP, m_skinData ? m_skinData->ResultBackBoardTexture : nullptr); }

void FlexibleCourtCenterSides::InitSkin() { TakeMaterial<engine::MeshRenderer>(false); }

void FlexibleCourtCenterSides::OnSkinUI()
{
    if (!m_skinData)
        return;
    // The reflection texture is read anew on each call, so a replaced one is picked up on the next
    // frame.
    if (engine::PlanarReflection* reflection = m_refleftion.Get())
        SetTexture(engine::PlanarReflection::TEXTURE_PROPERTY, reflection->ReflectionTexture());
    const FlexibleUIData& skin = *m_skinData;
    // This swaps the player's own two colours; the opponent's are not used here.
    if (skin.InvertTeamColors)
        SetColours(skin.PlayerSecondaryColour, skin.PlayerPrimaryColour);
    else
        SetColours(skin.PlayerPrimaryColour, skin.PlayerSecondaryColour);
}

void FlexibleCourtPointFloor::InitSkin() { TakeMaterial<engine::MeshRenderer>(false); }

void FlexibleCourtPointFloor::OnSkinUI()
{
    if (!m_skinData)
        return;
    if (engine::PlanarReflection* reflection = m_refleftion.Get())
        SetTexture(engine::PlanarReflection::TEXTURE_PROPERTY, reflection->ReflectionTexture());
    const int index = m_skinData->CourtPointsColorIdx;
    // An index outside the list leaves the floor's texture alone: with three textures 0 to 2
    // apply, while -1 and 3 do not. The lower bound must be tested before the cast to size_t,
    // which would turn -1 into a huge index.
    if (index >= 0 && index < static_cast<int>(m_courtTextures.size()))
        SetTexture(MAIN_TEXTURE, m_courtTextures[static_cast<std::size_t>(index)]);
}

void FlexibleModelShaderChar::InitSkin() { TakeMaterial<engine::MeshRenderer>(true); }

void FlexibleModelShaderChar::OnSkinUI()
{
    if (m_skinData)
        SetColours(m_skinData->PlayerPrimaryColour, m_skinData->PlayerSecondaryColour);
}

void FlexibleModelShaderCharOponent::InitSkin() { TakeMaterial<engine::MeshRenderer>(true); }

void FlexibleModelShaderCharOponent::OnSkinUI()
{
    if (m_skinData)
        SetColours(m_skinData->OpponentPrimaryColour, m_skinData->OpponentSecondaryColour);
}

void FlexibleSideBanner::InitSkin() { TakeMaterial<engine::MeshRenderer>(false); }
void FlexibleSideBanner::OnSkinUI() { SetTexture(BASE_MAP, m_skinData ? m_skinData->ResultSideBannerTexture : nullptr); }

void FlexibleTables::InitSkin() { TakeMaterial<engine::MeshRenderer>(false); }
void FlexibleTables::OnSkinUI() { SetTexture(BASE_MAP, m_skinData ? m_skinData->ResultTablesTexture : nullptr); }

void FlexibleUIBannerAdd::InitSkin()
{
    // The skin's banner textures are updated before the OnSkinUI call below reads from the skin.
    if (m_skinData)
        m_skinData->UpdateBannerTextures();
    TakeMaterial<engine::MeshRenderer>(true);
    OnSkinUI();
}

void FlexibleUIBannerAdd::OnSkinUI() { SetTexture(BASE_MAP, m_skinData ? m_skinData->ResultAddTexture : nullptr); }

void FlexibleUIBannerLighthing::OnSkinUI() { SetTexture(BASE_MAP, m_skinData ? m_skinData->ResultLighthingTexture : nullptr); }

// Writes the primary colour alone; SetColours would also overwrite the material's secondary
// colour.
void FlexibleUIBannerLines::OnSkinUI()
{
    if (m_Material && m_skinData)
        m_Material->SetColor(PRIMARY_COLOR, m_skinData->PlayerPrimaryColour);
}

void FlexibleUIButton::InitSkin()
{
    m_image = engine::Ref<engine::ui::Image>(GetSceneObject()->GetComponent<engine::ui::Image>());
}

void FlexibleUIButton::OnSkinUI()
{
    engine::ui::Image* image = m_image.Get();
    if (!image || !m_skinData)
        return;
    image->SetType(engine::ui::Image::Type::Sliced);
    // Only one of colour and sprite is written, and the other keeps the value the image had.
    if (m_buttonType == ButtonChangeType::Colour)
        image->SetColor(m_skinData->ButtonColour);
    else
        image->SetSprite(m_skinData->StoreSprite);
}

void FlexibleUIConfettiParticles::OnSkinUI()
{
    if (!m_skinData)
        return;
    // Each system is checked on its own, so one may be missing and the other still gets its
    // colour.
    if (engine::ParticleSystem* first = m_ps1.Get())
        first->Main().SetStartColor(m_skinData->PlayerPrimaryColour);
    if (engine::ParticleSystem* second = m_ps2.Get())
        second->Main().SetStartColor(m_skinData->PlayerSecondaryColour);
}

void FlexibleUIImage::InitSkin()
{
    m_image = engine::Ref<engine::ui::Image>(GetSceneObject()->GetComponent<engine::ui::Image>());
}

// Paints on enabling without waiting for the next Update; the null checks in OnSkinUI cover a call
// made while no image or skin is set.
void FlexibleUIImage::OnEnable() { OnSkinUI(); }

void FlexibleUIImage::OnSkinUI()
{
    engine::ui::Image* image = m_image.Get();
    if (!image || !m_skinData)
        return;
    const FlexibleUIData& skin = *m_skinData;
    // With no default case, a type outside these four leaves the image's colour as it is.
    switch (m_imageType) {
    case ImageType::PlayerPrimary: image->SetColor(skin.PlayerPrimaryColour); break;
    case ImageType::PlayerSecondary: image->SetColor(skin.PlayerSecondaryColour); break;
    case ImageType::OpponentPrimary: image->SetColor(skin.OpponentPrimaryColour); break;
    case ImageType::OpponentSecondary: image->SetColor(skin.OpponentSecondaryColour); break;
    }
}

// The material comes from a UI image here and not from a renderer, so TakeMaterial is not used;
// without an image m_Material stays as it was.
void FlexibleUIShaderChar::InitSkin()
{
    if (const engine::ui::Image* image = GetSceneObject()->GetComponent<engine::ui::Image>())
        m_Material = image->GetMaterial();
}

void FlexibleUIShaderChar::OnSkinUI()
{
    if (m_skinData)
        SetColours(m_skinData->PlayerPrimaryColour, m_skinData->PlayerSecondaryColour);
}

// Components that hold the same skin show the new colours on their next Update, since they read it
// each frame. The Button case uses PrimaryColour and ignores SecondaryColour.
void ChangeFlexibleUI::OnPointerClick(engine::ui::PointerEventData&)
{
    if (!m_skinData)
        m_skinData = FlexibleUIData::Shared();
    switch (m_colourType) {
    case ColourChangeType::Player: m_skinData->SetPlayerColors(PrimaryColour, SecondaryColour); break;
    case ColourChangeType::Opponent: m_skinData->SetOponentColors(PrimaryColour, SecondaryColour); break;
    case ColourChangeType::Button: m_skinData->ButtonColour = PrimaryColour; break;
    }
}
