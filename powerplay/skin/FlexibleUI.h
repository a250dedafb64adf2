/*
 * Scene parts hold a pointer to one skin data object and copy its colours and textures into a
 * material, an image or particle systems. The base class owns the engine entry points, Awake and
 * Update, and leaves two virtual hooks to the derived kinds: InitSkin at creation and OnSkinUI for
 * each push. Data flows from the skin data to the parts, except in ChangeFlexibleUI, where a click
 * writes into the skin data and the parts show it at their next push.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"
#include "powerplay/athletes/AthleteLinks.h"

// A declaration is enough for the shared_ptr members here; code that reads the data has to include
// its header, as the tests do.
class FlexibleUIData;

namespace engine {
class ParticleSystem;
class PlanarReflection;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

/// A part drawn in the team colours: it takes what it skins when created and pushes the shared
/// skin data's current colours and textures into it every frame.
class FlexibleUI : public engine::Behaviour
{
public:
    static constexpr const char* PRIMARY_COLOR = "_PrimaryColor";
    // The string is the property key itself, so it has to change together with the name the
    // shaders declare.
    static constexpr const char* SECONDARY_COLOR = "_SecundaryColor";
    static constexpr const char* BASE_MAP = "_BaseMap";

    /// The shared skin (the shared one when unset at creation).
    std::shared_ptr<FlexibleUIData> m_skinData;

    // Both hooks are public, so a caller can push at once after changing the skin data instead of
    // waiting for the next frame.
    virtual void InitSkin() {}
    virtual void OnSkinUI() {}

protected:
    // A derived kind that overrides Awake or Update replaces these, and loses the set-up or the
    // per-frame push unless it calls the base version.
    void Awake() override;
    void Update() override;
};

/// A skinned part that writes into one material.
class FlexibleMaterialUI : public FlexibleUI
{
public:
    std::shared_ptr<engine::Material> m_Material;

protected:
    /// The renderer's own material instance, or the asset itself when `shared`.
    template <class RendererT>
    void TakeMaterial(bool shared);
    // Const because the pointer stays as it is; the material behind it is what changes.
    void SetTexture(const char* property, const std::shared_ptr<engine::Texture>& texture) const;
    void SetColours(const engine::Color& primary, const engine::Color& secondary) const;
};

class FlexibleAthleteShaderChar : public FlexibleMaterialUI, public IAthleteStripSkin
{
public:
    static constexpr const char* PLAYER_STRIP = "_PlayerStrip";
    // True at creation, so the first push shows the player's uniform even when SetIsPlayer(false)
    // follows.
    bool m_isPlayer = true;
    // Stores the flag only. The material keeps the old team until updateui() or the next frame's
    // push.
    void SetIsPlayer(bool isPlayer) override { m_isPlayer = isPlayer; }
    void updateui() override { OnSkinUI(); }
    void InitSkin() override;
    void OnSkinUI() override;
};

class FlexibleBackBanners : public FlexibleMaterialUI
{
public:
    // This kind's texture goes under its own key, not under BASE_MAP as for the backboard, side
    // banner and tables.
    static constexpr const char* MAIN_TEXT = "_MainText";
    void InitSkin() override;
    void OnSkinUI() override;
};

class FlexibleBackboard : public FlexibleMaterialUI
{
public:
    void InitSkin() override;
    void OnSkinUI() override;
};

/// The backboard drawn by a skinned-mesh renderer.
class FlexibleBackboardSkin : public FlexibleMaterialUI
{
public:
    void InitSkin() override;
    void OnSkinUI() override;
};

class FlexiblebackboardSkinned : public FlexibleBackboardSkin
{
};

class FlexibleCourtCenterSides : public FlexibleMaterialUI
{
public:
    engine::Ref<engine::PlanarReflection> m_refleftion;
    void InitSkin() override;
    void OnSkinUI() override;
};

class FlexibleCourtPointFloor : public FlexibleMaterialUI
{
public:
    static constexpr const char* MAIN_TEXTURE = "_MainTexture";
    engine::Ref<engine::PlanarReflection> m_refleftion;
    /// At least two floor textures; CourtPointsColorIdx picks one.
    std::vector<std::shared_ptr<engine::Texture>> m_courtTextures;
    void InitSkin() override;
    void OnSkinUI() override;
};

// Writes the shared asset, so its colours reach every renderer that uses that material.
class FlexibleModelShaderChar : public FlexibleMaterialUI
{
public:
    void InitSkin() override;
    void OnSkinUI() override;
};

// Here the type decides the team, not a flag as in FlexibleAthleteShaderChar. It needs another
// material than the player's model, or the two overwrite each other's colours.
class FlexibleModelShaderCharOponent : public FlexibleMaterialUI
{
public:
    void InitSkin() override;
    void OnSkinUI() override;
};

class FlexibleSideBanner : public FlexibleMaterialUI
{
public:
    void InitSkin() override;
    void OnSkinUI() override;
};

class FlexibleTables : public FlexibleMaterialUI
{
public:
    void InitSkin() override;
    void OnSkinUI() override;
};

/// Creating one rebuilds all the banner textures first.
class FlexibleUIBannerAdd : public FlexibleMaterialUI
{
public:
    void InitSkin() override;
    void OnSkinUI() override;
};

// InitSkin is inherited, so creating this kind also rebuilds the banners; only the push differs.
class FlexibleUIBannerLighthing : public FlexibleUIBannerAdd
{
public:
    void OnSkinUI() override;
};

class FlexibleUIBannerLines : public FlexibleUIBannerAdd
{
public:
    void OnSkinUI() override;
};

class FlexibleUIButton : public FlexibleUI
{
public:
    enum class ButtonChangeType : int { Colour = 0, Texture = 1 };
    ButtonChangeType m_buttonType = ButtonChangeType::Colour;
    engine::Ref<engine::ui::Image> m_image;
    void InitSkin() override;
    void OnSkinUI() override;
};

class FlexibleUIConfettiParticles : public FlexibleUI
{
public:
    engine::Ref<engine::ParticleSystem> m_ps1, m_ps2;
    // Both systems are linked from outside, so initialising is just a first push. Link them before
    // the object becomes active.
    void InitSkin() override { OnSkinUI(); }
    void OnSkinUI() override;
};

class FlexibleUIImage : public FlexibleUI
{
public:
    enum class ImageType : int { PlayerPrimary = 0, PlayerSecondary = 1, OpponentPrimary = 2, OpponentSecondary = 3 };
    ImageType m_imageType = ImageType::PlayerPrimary;
    engine::Ref<engine::ui::Image> m_image;
    void InitSkin() override;
    void OnSkinUI() override;

protected:
    void OnEnable() override;
};

class FlexibleUIShaderChar : public FlexibleMaterialUI
{
public:
    void InitSkin() override;
    void OnSkinUI() override;
};

/// A tap writes fixed colours into the skin data; no texture is rebuilt.
class ChangeFlexibleUI : public engine::Behaviour, public engine::ui::IPointerClickHandler
{
public:
    enum class ColourChangeType : int { Player = 0, Opponent = 1, Button = 2 };

    std::shared_ptr<FlexibleUIData> m_skinData;
    engine::Color PrimaryColour{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color SecondaryColour{1.0f, 1.0f, 1.0f, 1.0f};
    // Picks the fields a tap fills. With a grey primary, Opponent puts grey into
    // OpponentPrimaryColour and Button puts grey into ButtonColour.
    ColourChangeType m_colourType = ColourChangeType::Player;

    void OnPointerClick(engine::ui::PointerEventData& data) override;
};
