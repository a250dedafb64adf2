/*
 * Checks that skinned parts copy the skin data's colours and textures into their materials, images
 * and particle systems, at creation as well as on later pushes. The fixture starts an engine,
 * gives the shared skin data known colours and textures, and builds a rendered object with the
 * part under test. The tests then compare what arrived in the target with the skin data, changing
 * the data and pushing again by OnSkinUI, updateui or an engine step.
 */
#include "powerplay/skin/FlexibleUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/skin/FlexibleUIData.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneObject.h"
#include "engine/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Material;
using engine::SceneObject;

// Four different colours, so a mixed-up team or role shows: the player gets red and blue, the
// opponent green and grey.
constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

class FlexibleUITest : public ::testing::Test
{
protected:
    FlexibleUITest()
    {
        // The parts below set no m_skinData of their own and fall back to this object, so the
        // tests steer them by changing it.
        m_skin = FlexibleUIData::Shared();
        m_skin->SetPlayerColors(RED, BLUE);
        m_skin->SetOponentColors(GREEN, GREY);
        // New textures for each test. Their pointers differ, so comparing pointers tells which one
        // a part took, and one pixel is enough.
        for (auto* result : {&m_skin->ResultBannerBackTexture, &m_skin->ResultBackBoardTexture, &m_skin->ResultSideBannerTexture,
                             &m_skin->ResultTablesTexture, &m_skin->PlayerTeamUniform, &m_skin->OpponentTeamUniform})
            *result = std::make_shared<engine::Texture2D>(1, 1);
    }

public:
    /// An object drawn by a renderer of that kind with a shared material, and the part on it.
    template <class Part, class RendererT = engine::MeshRenderer>
    Part* Skinned(std::shared_ptr<Material>& shared)
    {
        SceneObject* object = SceneObject::Create("Skinned");
        shared = std::make_shared<Material>(nullptr);
        // The renderer needs its material before the part is added, because AddComponent already
        // runs the part's InitSkin, which takes that material.
        object->AddComponent<RendererT>()->SetSharedMaterial(shared);
        return object->AddComponent<Part>();
    }

    // Declared first, so the engine exists before the constructor's body runs and is destroyed
    // after m_skin is released.
    engine::Engine m_engine;
    std::shared_ptr<FlexibleUIData> m_skin;
};

struct TextureCase
{
    std::string m_part;
    // Each lambda fixes the part and renderer types at compile time and returns the common base,
    // so one loop can run all cases. They call Skinned through a FlexibleUITest reference, which
    // is why that helper has to be public.
    std::function<FlexibleMaterialUI*(FlexibleUITest&, std::shared_ptr<Material>&)> m_make;
    const char* m_property;
    // A pointer to member names the field rather than its value, so the table needs no skin
    // object; the loop applies it to *m_skin.
    std::shared_ptr<engine::Texture2D> FlexibleUIData::*m_texture;
};

TEST_F(FlexibleUITest, ArenaPartsShowTheirResultTextureInTheirOwnMaterial)
{
    using D = FlexibleUIData;
    // The auto parameters make t a dependent type, so the calls need the template keyword; without
    // it the < would be read as less-than.
    const std::vector<TextureCase> cases{
        {"back banners", [](auto& t, auto& m) { return t.template Skinned<FlexibleBackBanners>(m); }, "_MainText", &D::ResultBannerBackTexture},
        {"backboard", [](auto& t, auto& m) { return t.template Skinned<FlexibleBackboard>(m); }, "_BaseMap", &D::ResultBackBoardTexture},
        {"skinned backboard", [](auto& t, auto& m) { return t.template Skinned<FlexiblebackboardSkinned, engine::SkinnedMeshRenderer>(m); },
         "_BaseMap", &D::ResultBackBoardTexture},
        {"side banner", [](auto& t, auto& m) { return t.template Skinned<FlexibleSideBanner>(m); }, "_BaseMap", &D::ResultSideBannerTexture},
        {"tables", [](auto& t, auto& m) { return t.template Skinned<FlexibleTables>(m); }, "_BaseMap", &D::ResultTablesTexture},
    };
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.m_part);
        std::shared_ptr<Material> shared;
        FlexibleMaterialUI* part = c.m_make(*this, shared);
        // An ASSERT, since the lines below dereference the material. A failure here also ends the
        // loop, so later cases do not run.
        ASSERT_NE(part->m_Material, nullptr);
        EXPECT_NE(part->m_Material, shared) << "an own instance";
        EXPECT_EQ(part->m_Material->GetTexture(c.m_property), (*m_skin).*c.m_texture);
        // The write must stay in the part's own instance. A texture found here would also show on
        // other objects drawn with the shared material.
        EXPECT_EQ(shared->GetTexture(c.m_property), nullptr);
    }
}

TEST_F(FlexibleUITest, ModelPartsWriteTheSharedMaterialAndFollowTheColoursEveryFrame)
{
    std::shared_ptr<Material> player;
    std::shared_ptr<Material> opponent;
    Skinned<FlexibleModelShaderChar>(player);
    Skinned<FlexibleModelShaderCharOponent>(opponent);
    // Read before any step: creating the part has already pushed the colours.
    EXPECT_EQ(player->GetColor(FlexibleUI::PRIMARY_COLOR), RED);
    EXPECT_EQ(player->GetColor(FlexibleUI::SECONDARY_COLOR), BLUE);
    EXPECT_EQ(opponent->GetColor(FlexibleUI::PRIMARY_COLOR), GREEN);
    m_skin->SetPlayerColors(GREY, GREEN);
    // No hook is called by hand, so the new pair can only arrive through the per-frame push.
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(player->GetColor(FlexibleUI::PRIMARY_COLOR), GREY);
    EXPECT_EQ(player->GetColor(FlexibleUI::SECONDARY_COLOR), GREEN);
}

TEST_F(FlexibleUITest, TheAthleteUniformFollowsItsTeam)
{
    std::shared_ptr<Material> shared;
    auto* uniform = Skinned<FlexibleAthleteShaderChar, engine::SkinnedMeshRenderer>(shared);
    EXPECT_EQ(uniform->m_Material->GetTexture(FlexibleAthleteShaderChar::PLAYER_STRIP), m_skin->PlayerTeamUniform);
    EXPECT_EQ(uniform->m_Material->GetColor(FlexibleUI::PRIMARY_COLOR), RED);
    // Uses the interface as a caller that does not know the part's type would. SetIsPlayer alone
    // changes no material, so updateui() has to follow.
    IAthleteStripSkin& skin = *uniform;
    skin.SetIsPlayer(false);
    skin.updateui();
    EXPECT_EQ(uniform->m_Material->GetTexture(FlexibleAthleteShaderChar::PLAYER_STRIP), m_skin->OpponentTeamUniform);
    EXPECT_EQ(uniform->m_Material->GetColor(FlexibleUI::PRIMARY_COLOR), GREEN);
}

TEST_F(FlexibleUITest, TheCourtSwapsColoursWhenInvertedAndPicksItsFloor)
{
    std::shared_ptr<Material> centre;
    auto* sides = Skinned<FlexibleCourtCenterSides>(centre);
    EXPECT_EQ(sides->m_Material->GetColor(FlexibleUI::PRIMARY_COLOR), RED);
    // Swaps the roles within the player's pair: red and blue become blue and red, and the
    // opponent's colours play no part.
    m_skin->InvertTeamColors = true;
    sides->OnSkinUI();
    EXPECT_EQ(sides->m_Material->GetColor(FlexibleUI::PRIMARY_COLOR), BLUE);
    EXPECT_EQ(sides->m_Material->GetColor(FlexibleUI::SECONDARY_COLOR), RED);

    std::shared_ptr<Material> points;
    auto* floor = Skinned<FlexibleCourtPointFloor>(points);
    // The list is still empty when Skinned creates the part, so the textures and the index are set
    // afterwards and pushed by hand.
    floor->m_courtTextures = {std::make_shared<engine::Texture2D>(1, 1), std::make_shared<engine::Texture2D>(1, 1)};
    m_skin->CourtPointsColorIdx = 1;
    floor->OnSkinUI();
    EXPECT_EQ(floor->m_Material->GetTexture(FlexibleCourtPointFloor::MAIN_TEXTURE), floor->m_courtTextures[1]);
}

TEST_F(FlexibleUITest, ABannerPartRebuildsTheBannersWhenCreated)
{
    m_skin->BannerAddTexture = std::make_shared<engine::Texture2D>(2, 1);
    // Cleared so that a texture found after the part is created must come from the rebuild.
    m_skin->ResultAddTexture.reset();
    std::shared_ptr<Material> shared;
    auto* banner = Skinned<FlexibleUIBannerAdd>(shared);
    // Has to stop the test on null: the material's empty slot also reads as null, and the
    // comparison below would then pass without any texture.
    ASSERT_NE(m_skin->ResultAddTexture, nullptr);
    EXPECT_EQ(banner->m_Material, shared) << "the shared material";
    EXPECT_EQ(shared->GetTexture(FlexibleUI::BASE_MAP), m_skin->ResultAddTexture);
    std::shared_ptr<Material> lines;
    Skinned<FlexibleUIBannerLines>(lines);
    EXPECT_EQ(lines->GetColor(FlexibleUI::PRIMARY_COLOR), RED);
}

TEST_F(FlexibleUITest, UiPartsColourTheirImageAndConfetti)
{
    SceneObject* object = engine::ui::CreateUIObject("Image");
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* part = object->AddComponent<FlexibleUIImage>();
    EXPECT_EQ(image->GetColor(), RED);
    part->m_imageType = FlexibleUIImage::ImageType::OpponentSecondary;
    part->OnSkinUI();
    EXPECT_EQ(image->GetColor(), GREY);

    SceneObject* buttonObject = engine::ui::CreateUIObject("Button");
    auto* buttonImage = buttonObject->AddComponent<engine::ui::Image>();
    // Set before the button is added, because the first push happens inside AddComponent.
    m_skin->ButtonColour = GREEN;
    buttonObject->AddComponent<FlexibleUIButton>();
    EXPECT_EQ(buttonImage->GetColor(), GREEN);
    EXPECT_EQ(buttonImage->GetType(), engine::ui::Image::Type::Sliced);
    auto* storeButton = buttonObject->GetComponent<FlexibleUIButton>();
    storeButton->m_buttonType = FlexibleUIButton::ButtonChangeType::Texture;
    m_skin->StoreSprite = std::make_shared<engine::Sprite>("Store", nullptr, engine::Rect{0.0f, 0.0f, 1.0f, 1.0f});
    storeButton->OnSkinUI();
    EXPECT_EQ(buttonImage->GetSprite(), m_skin->StoreSprite);

    SceneObject* confetti = SceneObject::Create("Confetti");
    auto* first = SceneObject::Create("One")->AddComponent<engine::ParticleSystem>();
    auto* second = SceneObject::Create("Two")->AddComponent<engine::ParticleSystem>();
    // Adding the part to an inactive object holds back its first push, which needs both particle
    // systems. Activating the object then runs it with the links in place.
    confetti->SetActive(false);
    auto* particles = confetti->AddComponent<FlexibleUIConfettiParticles>();
    particles->m_ps1 = engine::Ref<engine::ParticleSystem>(first);
    particles->m_ps2 = engine::Ref<engine::ParticleSystem>(second);
    confetti->SetActive(true);
    EXPECT_EQ(first->Main().StartColor(), RED);
    EXPECT_EQ(second->Main().StartColor(), BLUE);
}

TEST_F(FlexibleUITest, ATapWritesFixedColoursWithoutRebuildingTextures)
{
    // m_skinData stays unset, so the checks on m_skin also show that a tap falls back to the
    // shared skin.
    auto* change = SceneObject::Create("Change")->AddComponent<ChangeFlexibleUI>();
    change->PrimaryColour = GREY;
    change->SecondaryColour = GREEN;
    engine::ui::PointerEventData data;
    // Cleared first, so the true value checked below can only come from the tap.
    m_skin->m_bForceReloadOponet = false;
    change->m_colourType = ChangeFlexibleUI::ColourChangeType::Opponent;
    change->OnPointerClick(data);
    EXPECT_EQ(m_skin->OpponentPrimaryColour, GREY);
    EXPECT_TRUE(m_skin->m_bForceReloadOponet);
    change->m_colourType = ChangeFlexibleUI::ColourChangeType::Button;
    change->OnPointerClick(data);
    EXPECT_EQ(m_skin->ButtonColour, GREY);
    // Still zero after both taps: the colours changed but no player uniform was built.
    EXPECT_EQ(m_skin->m_playerUniformBuilds, 0);
}

}  // namespace
