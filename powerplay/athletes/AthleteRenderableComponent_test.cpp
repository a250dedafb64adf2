/*
 * Tests the athlete model end to end: card text is loaded, an athlete is built from the guard
 * template and the result is read back from its scene objects, materials and meshes. A shared
 * fixture supplies the card database, a console capture and a configured factory, and offers an
 * athlete either bare, so that a test can alter the model before calling Load, or fully dressed by
 * the factory. The first two tests check atlas cells and resource paths without that fixture.
 * Later ones step the engine to see clips move the limbs and ball locator, and read the content
 * check's list of faults.
 */
#include "powerplay/athletes/AthleteRenderableComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Resources.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/testing/CardModelFixture.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/AthleteTemplates.h"
#include "powerplay/athletes/DecalUtilities.h"
#include "powerplay/ball/LightingUpdates.h"

namespace {

using EPart = AthleteRenderableComponent::EPart;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector4;

/// The first card of the test table (a guard) with plain looks (head 1, hair 1, beard 1, number
/// 88, no accessories or tattoos) and then `looks` changed.
std::string FirstCardWith(const std::vector<std::pair<std::string, std::string>>& looks)
{
    std::string text = DataTableFixture::ReadFixture("card_data.json");
    // Cuts out the text from the first brace after the first bracket to the next closing brace,
    // both included. This relies on the record being flat, since a nested object would end it
    // early.
    const std::size_t begin = text.find('{', text.find('['));
    const std::size_t end = text.find('}', begin);
    std::string record = text.substr(begin, end - begin + 1);
    std::vector<std::pair<std::string, std::string>> all = {
        {"head", "1"}, {"hair", "1"}, {"beard", "1"}, {"head_acc", "0"}, {"body_acc", "0"}, {"hair_colour", "2"},
        {"beard_colour", "2"}, {"head_acc_colour", "-1"}, {"body_acc_colour", "-1"}, {"right_arm_tat", "-1"},
        {"left_arm_tat", "-1"}, {"right_leg_tat", "-1"}, {"left_leg_tat", "-1"}, {"strip_number", "88"}};
    // Changes come after the defaults and are applied in order, so the last value for a field
    // wins: hair_colour becomes "2" and then "17".
    all.insert(all.end(), looks.begin(), looks.end());
    // Replaces the value of fields the record already has; a field it lacks is not added. The
    // quote before and after the name keeps "head" from matching "head_acc".
    for (const auto& [field, value] : all)
        record = std::regex_replace(record, std::regex("\"" + field + "\": \"[^\"]*\""), "\"" + field + "\": \"" + value + "\"");
    return "{\"DWKCardData\": [" + record + "]}";
}

// Members are initialised in the order declared, so the console is already capturing when the
// factory object is made, and the factory exists by the time the constructor body configures it.
class AthleteModelTest : public ::testing::Test
{
protected:
    AthleteModelTest()
    {
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        AthleteTemplates::Configure(*m_factory);
    }
    ~AthleteModelTest() override
    {
        // Configure registered the game's roles for the whole process; later tests place athletes without them.
        for (int role = 0; role < static_cast<int>(EAthleteRole::Count); ++role)
            AthleteRoles::Unregister(static_cast<EAthleteRole>(role));
        AthleteBallHolding::s_takeBall = nullptr;
        engine::App::SetContentPath({});
    }

    // EXPECT is used since googletest's ASSERT macros return without a value and would not compile
    // in a function that returns the card. Each call loads the one-card table, so index 0 is the
    // card just described.
    std::shared_ptr<CardInstance> Card(const std::vector<std::pair<std::string, std::string>>& looks)
    {
        EXPECT_TRUE(m_fixture.Database().LoadFromText(FirstCardWith(looks)));
        return std::shared_ptr<CardInstance>(m_fixture.Database().InstantiateCard(m_fixture.Database().GetCardDataByIndex(0)->GetID(), 1));
    }
    /// The guard template, not yet dressed.
    AthleteRenderableComponent* Bare()
    {
        // Load has not run here, so heads can be added or the mesh swapped before the test calls
        // it.
        engine::SceneObject* athlete = engine::Object::Instantiate(m_factory->m_guardAthleteTemplate);
        return athlete->GetComponent<AthleteRenderableComponent>();
    }
    AthleteRenderableComponent* Dressed(const std::vector<std::pair<std::string, std::string>>& looks)
    {
        engine::SceneObject* athlete = m_factory->CreateAthlete(Card(looks), true);
        return athlete->GetComponent<AthleteRenderableComponent>();
    }

    CardModelFixture m_fixture;
    engine::testing::ConsoleCapture m_console;
    AthleteFactory* m_factory = engine::SceneObject::Create("AthleteFactory")->AddComponent<AthleteFactory>();
};

// Colours lie on a 16 by 16 grid: 17 is column 1, row 1, so 1/16 to the right and, with v
// negative, 1/16 down. Tattoos lie on 4 by 2: 5 is column 1 of the second row at (0.25, 0), and 2
// is column 2 of the first at (0.5, 0.5). These fractions are exact in binary floats, so plain
// equality is enough. Tattoo -1 gives (-1, -1), which is outside the grid.
TEST(DecalUtilitiesTest, AtlasCellsOfColoursAndTattoos)
{
    EXPECT_EQ(DecalUtilities::GetUVOffsetForAccessoryColour(17), Vector2(0.0625f, -0.0625f));
    EXPECT_EQ(DecalUtilities::GetUVOffsetForAccessoryColour(255), Vector2(0.9375f, -0.9375f));
    EXPECT_EQ(DecalUtilities::GetUVOffsetForAccessoryColour(0), Vector2(0.0f, 0.0f));
    EXPECT_EQ(DecalUtilities::GetUVOffsetForTattoo(5), Vector2(0.25f, 0.0f));
    EXPECT_EQ(DecalUtilities::GetUVOffsetForTattoo(2), Vector2(0.5f, 0.5f));
    EXPECT_EQ(DecalUtilities::GetUVOffsetForTattoo(-1), Vector2(-1.0f, -1.0f));
    engine::Material material(nullptr);
    DecalUtilities::AccessoryColour(material, 17);
    EXPECT_EQ(material.GetVector("_TilePos"), Vector4(0.0625f, -0.0625f, 0.0f, 0.0f));
}

TEST(AthleteModelPathsTest, PartsAreNamedByBodyTypeHeadAndTwoDigitVariants)
{
    // Head 4 does not appear in the result, because body accessories are shared by all heads of a
    // body type.
    EXPECT_EQ(AthleteRenderableComponent::PartPath(EPart::BodyAcc, "center", 4, 1), "Athletes/center/BodyAcc/player_center_01_body_acc_01");
    EXPECT_EQ(AthleteRenderableComponent::PartPath(EPart::Hair, "guard", 3, 7), "Athletes/guard/Hair/03/player_guard_01_head_03_hair_07");
    EXPECT_EQ(AthleteRenderableComponent::PartPath(EPart::Beard, "forward", 12, 2),
              "Athletes/forward/Beard/12/player_forward_01_head_12_beard_02");
    EXPECT_EQ(AthleteRenderableComponent::PartPath(EPart::HeadAcc, "guard", 1, 1),
              "Athletes/guard/Accesories/01/player_guard_01_head_01_head_acc_01");
    // A bad number still makes a plain name, never a path elsewhere.
    EXPECT_EQ(AthleteRenderableComponent::PartPath(EPart::Hair, "guard", 1, -3), "Athletes/guard/Hair/01/player_guard_01_head_01_hair_-03");
}

TEST_F(AthleteModelTest, LoadKeepsTheCardsHeadAndAttachesTheNamedPartsColouredFromTheAtlas)
{
    AthleteRenderableComponent* model =
        Dressed({{"head", "3"}, {"hair", "2"}, {"beard", "1"}, {"head_acc", "0"}, {"hair_colour", "17"}, {"beard_colour", "-1"}});
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->m_bodyType, "guard");
    ASSERT_EQ(model->m_head->ChildCount(), 1) << "the other heads are gone";
    EXPECT_EQ(model->m_head->GetChild(0)->GetSceneObject()->Name(), "Head03");
    ASSERT_TRUE(model->m_hair);
    EXPECT_EQ(model->m_hair->SourceTemplate(), engine::Resources::Load<engine::Template>("Athletes/guard/Hair/03/player_guard_01_head_03_hair_02"));
    EXPECT_EQ(model->m_hair->GetTransform()->Parent(), model->m_head->GetChild(0));
    EXPECT_EQ(model->m_beard->SourceTemplate(), engine::Resources::Load<engine::Template>("Athletes/guard/Beard/03/player_guard_01_head_03_beard_01"));
    EXPECT_FALSE(model->m_headAcc) << "head accessory 0 is none";

    const auto hair = model->m_hairSurface->GetMaterial();
    EXPECT_EQ(hair->GetVector(AthleteRenderableComponent::OFFSET_UV), Vector4(0.0625f, -0.0625f, 0.0f, 0.0f));
    EXPECT_EQ(hair->GetTexture(AthleteRenderableComponent::ALT_TEXTURE), model->m_hairAndAccAltTextures);
    EXPECT_FALSE(model->m_beardSurface->GetMaterial()->GetTexture(AthleteRenderableComponent::ALT_TEXTURE)) << "colour -1 is none";
    EXPECT_TRUE(model->m_leftEyeSurface && model->m_rightEyeSurface);
    // Body, head, hair and beard are animated with the body.
    EXPECT_EQ(model->ActiveRenderComponents.size(), 4u);

    // Number 88: page 3, cell 19.
    const auto uniform = model->m_uniformSurface->GetMaterial();
    EXPECT_EQ(uniform->GetTexture("_NumberTexture"), m_factory->m_textureNumbers[3]);
    // Each page has 24 cells, of which 23 carry numbers, so 88 is 3 * 23 + 19. Cell 19 lies in
    // column 3 and row 4 of a grid 4 wide and 6 high, hence 0.75 and -4/6.
    EXPECT_EQ(uniform->GetVector("_TilePos"), Vector4(0.75f, -4.0f / 6.0f, 0.0f, 0.0f));
    // AttachPart and the head search log an error for what they cannot find, so a count of 0 means
    // that all names resolved.
    EXPECT_EQ(m_console.Count(engine::LogSeverity::Error), 0);
}

// Each object below the athlete, depth first: its name, whether it is shown, its components and
// what its renderers draw with, so that two athletes can be compared part by part.
void Describe(const engine::Transform& t, const std::string& indent, std::string& out)
{
    const SceneObject* object = t.GetSceneObject();
    out += indent + object->Name() + (object->ActiveSelf() ? "" : " (hidden)");
    // Components without a renderer or material add just their type name. Numbers go through
    // std::to_string with six decimals, so smaller differences do not show.
    for (const engine::Component* component : object->GetAllComponents()) {
        out += " " + component->GetType().ShortName();
        const auto* renderer = dynamic_cast<const engine::Renderer*>(component);
        if (!renderer || !renderer->SharedMaterial())
            continue;
        const engine::Material& m = *renderer->SharedMaterial();
        const Vector4 tint = m.GetVector(AthleteRenderableComponent::SKIN_TINT);
        const Vector4 offset = m.GetVector(AthleteRenderableComponent::OFFSET_UV);
        out += "[" + m.Name() + (renderer->Enabled() ? "" : " off") + " tint " + std::to_string(tint.x) + "," +
               std::to_string(tint.y) + "," + std::to_string(tint.z) + " blend " +
               std::to_string(m.GetFloat(AthleteRenderableComponent::SKIN_BLEND)) + " offset " + std::to_string(offset.x) +
               "," + std::to_string(offset.y) + (m.GetTexture(AthleteRenderableComponent::ALT_TEXTURE) ? " atlas" : "") + "]";
    }
    out += "\n";
    // Two more spaces per level, with children in their order, so a part under another parent or
    // in another place changes the text.
    for (int i = 0; i < t.ChildCount(); ++i)
        Describe(*t.GetChild(i), indent + "  ", out);
}

TEST_F(AthleteModelTest, AnAthleteIsBuiltWithOnlyItsHeadAndEndsAsOneBuiltWithAllOfThem)
{
    // Head 16 is not in the model: the athlete falls back on the first, as before.
    for (const char* head : {"1", "2", "7", "15", "16"}) {
        const auto card = Card({{"head", head}, {"hair", "2"}, {"hair_colour", "17"}});
        // As athletes were made before: every head built, then all but the card's destroyed.
        SceneObject* before = engine::Object::Instantiate(m_factory->m_guardAthleteTemplate, m_factory->GetTransform());
        // Hidden to match the athlete CreateAthlete makes with false below; otherwise the
        // descriptions would differ in the root's active mark.
        before->SetActive(false);
        before->GetComponent<AthleteRenderableComponent>()->Load(card->GetCardData().GetBodyData(), *card, true);
        SceneObject* after = m_factory->CreateAthlete(card, false);

        const auto* model = after->GetComponent<AthleteRenderableComponent>();
        ASSERT_EQ(model->m_head->ChildCount(), 1) << head;
        EXPECT_EQ(model->m_head->GetChild(0)->GetSceneObject()->Name(),
                  std::string(head) == "16" ? "Head01" : AthleteRenderableComponent::HeadName(std::stoi(head)));
        std::string built;
        std::string pruned;
        Describe(*after->GetTransform(), "", built);
        Describe(*before->GetTransform(), "", pruned);
        EXPECT_EQ(built, pruned) << head;
        EXPECT_EQ(model->ActiveRenderComponents.size(),
                  before->GetComponent<AthleteRenderableComponent>()->ActiveRenderComponents.size());
        engine::Object::DestroyImmediate(before);
        engine::Object::DestroyImmediate(after);
    }
    // The total of 15 shows that for a missing head both routes had all heads in front of them:
    // CreateAthlete as well as the direct Load.
    const auto& lines = m_console.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& line) { return line.m_message.find("names head 16 of 15") != std::string::npos; }),
              2)
        << "head 16 is named as missing once by each";
}

TEST_F(AthleteModelTest, BodyAccessoryColoursOfTheirOwnTextureAreLeftAlone)
{
    struct Case
    {
        const char* colour;
        bool atlas;
    };
    // -1, 24, 46 and 72 are the four values that Load keeps from ColourPart; 17 stands for the
    // colours that reach it.
    for (const Case& c : {Case{"24", false}, Case{"46", false}, Case{"72", false}, Case{"-1", false}, Case{"17", true}}) {
        AthleteRenderableComponent* model = Dressed({{"body_acc", "1"}, {"body_acc_colour", c.colour}});
        ASSERT_TRUE(model->m_bodyAccesory) << c.colour;
        EXPECT_EQ(model->m_bodyAccesory->GetTransform()->Parent(), model->m_bodyAccesories.Get());
        const auto material = model->m_accSurface->GetMaterial();
        EXPECT_EQ(material->GetTexture(AthleteRenderableComponent::ALT_TEXTURE) != nullptr, c.atlas) << c.colour;
        if (c.atlas) {
            EXPECT_EQ(material->GetVector(AthleteRenderableComponent::OFFSET_UV), Vector4(0.0625f, -0.0625f, 0.0f, 0.0f));
        }
    }
}

TEST_F(AthleteModelTest, SkinTakesTheRowAndMaterialOfTheHeadsTone)
{
    struct Case
    {
        int head;  // 1-based; tones: 1 white, 2 black, 10 asian, 16 "count" (no tone)
        int row;
        bool black;
    };
    for (const Case& c : {Case{1, 1, false}, Case{2, 0, true}, Case{10, 2, false}, Case{16, 0, true}}) {
        AthleteRenderableComponent* model = Bare();
        // Gives the model a head named Head16, so Load finds it by name instead of logging an
        // error and falling back on the first.
        engine::SceneObject::Create("Head16", model->m_head.Get());
        // Head and skin come from the body data written here, while the card supplies position and
        // number. The card is a temporary, which is enough because Load stores a copy of it.
        model->Load({.HeadVariant = c.head, .SkinColour = SkinColourData::ESkinColour::SKIN_COLOUR_DARK}, *Card({}), false);
        const SkinColourData::SKIN_COLOUR_DATA& entry = model->GetColorData().SKIN_COLOUR_DATA_VALUES[c.row][3];
        const auto body = model->m_bodySurface->GetMaterial();
        // _SkinSetBlack tells which of the two tone materials the body wears: 1 means the black
        // one.
        EXPECT_EQ(body->GetFloat("_SkinSetBlack") == 1.0f, c.black) << c.head;
        EXPECT_EQ(body->GetVector(AthleteRenderableComponent::SKIN_TINT),
                  Vector4(entry.colour.r, entry.colour.g, entry.colour.b, entry.colour.a))
            << c.head;
        EXPECT_EQ(body->GetFloat(AthleteRenderableComponent::SKIN_BLEND), entry.index_light_brightness) << c.head;
        const auto armpit = model->m_armPitSurface->GetMaterial();
        EXPECT_EQ(armpit->GetVector(AthleteRenderableComponent::SKIN_TINT), body->GetVector(AthleteRenderableComponent::SKIN_TINT));
        ASSERT_FALSE(model->m_limbSkinSurfaces.empty()) << "the figure has arms, legs and a neck";
        for (const auto& limb : model->m_limbSkinSurfaces)
            EXPECT_EQ(limb->SharedMaterial(), model->m_bodySurface->SharedMaterial()) << c.head << ": limbs wear the body's tone";
        // ApplySkin writes the armpit's blend factor only with the black material, so there is
        // nothing to compare for the pale heads.
        if (c.black) {
            EXPECT_EQ(armpit->GetFloat(AthleteRenderableComponent::SKIN_BLEND), entry.index_light_brightness) << c.head;
        }
    }
}

TEST_F(AthleteModelTest, TattoosAreWrittenIntoACopyOfTheBodyMeshOnlyWhenTheCardHasOne)
{
    // One vertex per region: vertex 0 belongs to the right arm (channel 1), vertex 1 to the left
    // arm (channel 2) and vertex 2 to the right leg, which has coordinates in channels 3 and 4.
    // The value (0, 0) means the vertex is not in that region.
    auto mesh = std::make_shared<engine::Mesh>("body");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetUVs(1, {{0.1f, 0.1f}, {0, 0}, {0, 0}});
    mesh->SetUVs(2, {{0, 0}, {0.2f, 0.2f}, {0, 0}});
    mesh->SetUVs(3, {{0, 0}, {0, 0}, {0.3f, 0.3f}});
    mesh->SetUVs(4, {{0, 0}, {0, 0}, {0.05f, 0.05f}});
    // All athletes of this test get the same mesh object before Load, which is what lets the test
    // see whether Load swapped it or wrote into it.
    auto withMesh = [&]() {
        AthleteRenderableComponent* model = Bare();
        dynamic_cast<engine::SkinnedMeshRenderer*>(model->m_bodySurface.Get())->SetSharedMesh(mesh);
        return model;
    };
    const AthleteDataResource::AthleteBodyData body{.HeadVariant = 1};

    AthleteRenderableComponent* none = withMesh();
    // Only the left leg has a tattoo, and ApplyTattoos does not look at that one, so the switch is
    // never set and the mesh stays the same object.
    none->Load(body, *Card({{"right_arm_tat", "-1"}, {"left_arm_tat", "-1"}, {"right_leg_tat", "-1"}, {"left_leg_tat", "3"}}), true);
    EXPECT_FALSE(none->m_bodySurface->GetMaterial()->HasFloat(AthleteRenderableComponent::TATTOOS_ON));
    EXPECT_EQ(dynamic_cast<engine::SkinnedMeshRenderer*>(none->m_bodySurface.Get())->SharedMesh(), mesh);

    // Right arm 5 (0.25, 0), left arm none, right leg 0 (0, 0.5): the leg's second channel wins.
    AthleteRenderableComponent* some = withMesh();
    some->Load(body, *Card({{"right_arm_tat", "5"}, {"left_arm_tat", "-1"}, {"right_leg_tat", "0"}, {"tattoo_sheet", "TAT_SHEET_D"}}), true);
    const auto material = some->m_bodySurface->GetMaterial();
    EXPECT_EQ(material->GetFloat(AthleteRenderableComponent::TATTOOS_ON), 1.0f);
    EXPECT_EQ(material->GetTexture("_TattoosSheet"), m_factory->m_textureTattoo[3]);
    const auto shown = dynamic_cast<engine::SkinnedMeshRenderer*>(some->m_bodySurface.Get())->SharedMesh();
    ASSERT_NE(shown, mesh);
    const std::vector<Vector2>& uvs = shown->GetUVs(1);
    ASSERT_EQ(uvs.size(), 3u);
    // 0.1 + 0.25 and 0.1 + 0: the vertex's channel 1 coordinates moved by tattoo 5's offset.
    EXPECT_NEAR(uvs[0].x, 0.35f, 1e-6f);
    EXPECT_NEAR(uvs[0].y, 0.1f, 1e-6f);
    // Vertex 1 lies in the left arm region alone and that arm has no tattoo, so the starting value
    // remains.
    EXPECT_EQ(uvs[1], Vector2(0.0f, 0.0f));
    // Channel 3 alone would give (0.3, 0.8); channel 4 is handled after it and leaves 0.05 + 0 and
    // 0.05 + 0.5.
    EXPECT_NEAR(uvs[2].x, 0.05f, 1e-6f);
    EXPECT_NEAR(uvs[2].y, 0.55f, 1e-6f);
    EXPECT_EQ(mesh->GetUVs(1)[0], Vector2(0.1f, 0.1f)) << "the shared mesh is untouched";
    // Without the factory's tattoo pass the card still loads.
    AthleteRenderableComponent* off = withMesh();
    // The card does have a tattoo, so an unchanged mesh here is down to the false passed for
    // useTattos.
    off->Load(body, *Card({{"right_arm_tat", "5"}}), false);
    EXPECT_EQ(dynamic_cast<engine::SkinnedMeshRenderer*>(off->m_bodySurface.Get())->SharedMesh(), mesh);
}

// The vertices at 8 and 12 both start from (0.03, 0.03): tattoo 5 adds (0.25, 0) and tattoo 2 adds
// (0.5, 0.5). Vertex 0 is in neither arm and stays at (0, 0).
TEST_F(AthleteModelTest, TheBuiltInBodyCarriesTheTattooRegions)
{
    AthleteRenderableComponent* model = Dressed({{"right_arm_tat", "5"}, {"left_arm_tat", "2"}});
    const auto body = dynamic_cast<engine::SkinnedMeshRenderer*>(model->m_bodySurface.Get())->SharedMesh();
    const std::vector<Vector2>& uvs = body->GetUVs(1);
    ASSERT_EQ(uvs.size(), 24u);
    EXPECT_NEAR(uvs[8].x, 0.28f, 1e-5f) << "right arm: tattoo 5's cell";
    EXPECT_NEAR(uvs[8].y, 0.03f, 1e-5f);
    EXPECT_NEAR(uvs[12].x, 0.53f, 1e-5f) << "left arm: tattoo 2's cell";
    EXPECT_NEAR(uvs[12].y, 0.53f, 1e-5f);
    EXPECT_EQ(uvs[0], Vector2(0.0f, 0.0f)) << "no leg tattoo";
}

// The shirt number sits on the uniform's back (-z) and front (+z): there its second uv channel runs
// through 0 to 1 inside the face, elsewhere it stays outside; the pages hold a figure in every
// number's cell and nothing in the spare one.
TEST_F(AthleteModelTest, TheBuiltInUniformShowsTheNumberOnItsBackAndFront)
{
    AthleteRenderableComponent* model = Dressed({{"strip_number", "30"}});
    const auto uniform = dynamic_cast<engine::SkinnedMeshRenderer*>(model->m_uniformSurface.Get())->SharedMesh();
    const std::vector<Vector2>& patch = uniform->GetUVs(1);
    ASSERT_EQ(patch.size(), 24u);
    for (int face = 0; face < 6; ++face) {
        float lo = 1e9f, hi = -1e9f;
        for (int corner = 0; corner < 4; ++corner) {
            const Vector2 uv = patch[static_cast<std::size_t>(face * 4 + corner)];
            lo = std::min({lo, uv.x, uv.y});
            hi = std::max({hi, uv.x, uv.y});
        }
        // Faces 0 and 1 are the numbered ones. Their coordinates pass below 0 and above 1, so the
        // whole number fits within the face; on the other faces every coordinate is negative, so
        // the range 0 to 1 is never reached.
        if (face < 2) {
            EXPECT_LT(lo, 0.0f) << "face " << face << " holds the patch inside it";
            EXPECT_GT(hi, 1.0f) << "face " << face;
        } else {
            EXPECT_LT(hi, 0.0f) << "face " << face << " shows no number";
        }
    }
    const auto material = model->m_uniformSurface->GetMaterial();
    EXPECT_EQ(material->GetVector("_TileSize"), Vector4(0.25f, 1.0f / 6.0f, 0.0f, 0.0f));
    // 30 is 23 + 7, so page 1, cell 7: column 3 gives 0.75 and row 1 gives -1/6.
    EXPECT_EQ(material->GetVector("_TilePos"), Vector4(0.75f, -1.0f / 6.0f, 0.0f, 0.0f));

    const auto cover = std::dynamic_pointer_cast<engine::Texture2D>(m_factory->m_textureNumbersAlpha[1]);
    ASSERT_TRUE(cover);
    // Cells are square, so a quarter of the width also serves as the height. For index 7, in row
    // 1, y0 is the height less two cells.
    const int cell = cover->Width() / 4;
    const auto covered = [&](int index) {
        // Cells count from the top left; rows run from the bottom.
        const int x0 = (index % 4) * cell, y0 = cover->Height() - (index / 4 + 1) * cell;
        int count = 0;
        for (int y = y0; y < y0 + cell; ++y)
            for (int x = x0; x < x0 + cell; ++x)
                count += cover->GetPixel(x, y).r > 128 ? 1 : 0;
        return count;
    };
    EXPECT_GT(covered(7), cell * cell / 8) << "number 30's figure";
    EXPECT_EQ(covered(23), 0) << "the spare cell";
}

// Seen from outside either numbered face, upright, the patch's u runs to the viewer's right and its v
// upward, so neither the front nor the back number is drawn mirrored. The view's right is up x
// forward: looking along +z, +x is to the right, as the renderer draws it.
TEST_F(AthleteModelTest, TheNumberReadsTheRightWayRoundFromInFrontAndBehind)
{
    AthleteRenderableComponent* model = Dressed({{"strip_number", "27"}});
    const auto uniform = dynamic_cast<engine::SkinnedMeshRenderer*>(model->m_uniformSurface.Get())->SharedMesh();
    const std::vector<engine::Vector3>& corners = uniform->Vertices();
    const std::vector<Vector2>& patch = uniform->GetUVs(1);
    ASSERT_EQ(corners.size(), 24u);
    ASSERT_EQ(patch.size(), 24u);
    int numbered = 0;
    for (std::size_t face = 0; face < 6; ++face) {
        const std::size_t first = face * 4;
        if (patch[first].x < -0.5f && patch[first + 2].x < -0.5f)
            continue;
        ++numbered;
        // The sum of a face's corners points out from the mesh's centre, given that the mesh is
        // centred on the origin across that face.
        engine::Vector3 outward{};
        for (std::size_t c = first; c < first + 4; ++c)
            outward = outward + corners[c];
        // The viewer looks against the outward direction. For the front, outward is +z, so the
        // viewer looks along -z and right is -x; for the back it is +x.
        const engine::Vector3 right = engine::Vector3::Cross(engine::Vector3::Up(), -outward.Normalized());
        SCOPED_TRACE(outward.z > 0.0f ? "the front" : "the back");
        for (std::size_t a = first; a < first + 4; ++a)
            for (std::size_t b = first; b < first + 4; ++b) {
                const engine::Vector3 step = corners[b] - corners[a];
                const Vector2 moved = patch[b] - patch[a];
                // Every pair of corners is tried, and pairs with the same u, such as a corner with
                // itself, say nothing about direction and are skipped. A positive product means
                // that u grows as the step goes right.
                if (std::abs(moved.x) > 1e-4f) {
                    EXPECT_GT(engine::Vector3::Dot(step, right) * moved.x, 0.0f) << "u runs to the viewer's right";
                }
                if (std::abs(moved.y) > 1e-4f) {
                    EXPECT_GT(step.y * moved.y, 0.0f) << "v runs upward";
                }
            }
    }
    // Makes sure that the loop met both numbered faces and did not pass by skipping them all.
    EXPECT_EQ(numbered, 2);
}

TEST_F(AthleteModelTest, TheRimLightTurnsWithTheCamerasYaw)
{
    AthleteRenderableComponent* model = Dressed({{"beard", "1"}});
    engine::SceneObject* camera = engine::SceneObject::Create("Camera");
    // The pitch of 20 degrees must not show in the result: the expected value is turned by the yaw
    // of 90 alone, giving (-0.5, -0.6, -0.8) before normalising.
    camera->GetTransform()->SetRotation(engine::Quaternion::Euler(20.0f, 90.0f, 0.0f));
    model->SetCamera(camera->GetTransform());
    model->UpdateLighthing();
    const engine::Vector3 d = (engine::Quaternion::Euler(0.0f, 90.0f, 0.0f) * engine::Vector3(0.8f, -0.6f, -0.5f)).Normalized();
    const Vector4 expected(d.x, d.y, d.z, 0.0f);
    EXPECT_EQ(model->m_rimDirName, AthleteRenderableComponent::RIM_DIR_LIT);
    for (engine::Renderer* surface : {model->m_bodySurface.Get(), model->m_headSurface.Get(), model->m_beardSurface.Get()}) {
        const auto material = surface->GetMaterial();
        const Vector4 got = material->GetVector(AthleteRenderableComponent::RIM_DIR_LIT);
        EXPECT_NEAR(got.x, expected.x, 1e-5f);
        EXPECT_NEAR(got.z, expected.z, 1e-5f);
        EXPECT_EQ(material->GetVector(AthleteRenderableComponent::RIM_COLOUR),
                  Vector4(model->m_RimColor.r, model->m_RimColor.g, model->m_RimColor.b, model->m_RimColor.a));
    }
    EXPECT_NEAR(model->m_uniformSurface->GetMaterial()->GetVector(AthleteRenderableComponent::RIM_DIR_BODY).x, expected.x, 1e-5f);
    model->SetScreenShotMode();
    EXPECT_EQ(model->m_beardSurface->GetMaterial()->GetFloat(AthleteRenderableComponent::BEARD_RIM_SCALER), 0.01f);
}

TEST_F(AthleteModelTest, VisibilityAndResetSwitchTheHoldersAndParts)
{
    AthleteRenderableComponent* model = Dressed({{"body_acc", "1"}});
    model->SetVisible(false);
    EXPECT_FALSE(model->m_body->ActiveSelf());
    EXPECT_FALSE(model->m_head->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(model->m_limbs->ActiveSelf()) << "a hidden athlete shows no arms or legs";
    model->SetVisible(true);
    EXPECT_TRUE(model->m_limbs->ActiveSelf());
    // Called while all is visible, so each part found hidden below was hidden by the reset.
    model->ResetAthlete();
    EXPECT_FALSE(model->m_hair->ActiveSelf());
    EXPECT_FALSE(model->m_bodyAccesory->ActiveSelf());
    EXPECT_FALSE(model->m_bodyAccesories->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(model->m_body->ActiveSelf());
    EXPECT_EQ(model->GetAthleteType(), PositionData::EAthletePosition::AthletePositionGuard);
}

TEST_F(AthleteModelTest, ThePlayersHandsTakeTheSkinOfThePlayerAthlete)
{
    SceneObject* hands = SceneObject::Create("Hands");
    hands->AddComponent<engine::MeshRenderer>();
    auto* lighting = hands->AddComponent<LightingPlayerHandsUpdate>();
    // The two materials differ in _Pale, so the test can tell which one SetUp picked: 1 marks the
    // second.
    lighting->m_handsMaterial = {std::make_shared<engine::Material>(nullptr), std::make_shared<engine::Material>(nullptr)};
    lighting->m_handsMaterial[1]->SetFloat("_Pale", 1.0f);
    lighting->SetUp();
    EXPECT_FALSE(lighting->m_material) << "no player athlete, nothing changes";

    // Head 10 is of the "asian" group: the pale hands and row 2 of the table.
    engine::SceneObject* player = m_factory->CreateAthlete(Card({{"head", "10"}, {"skin_colour", "DARK"}}), true);
    m_factory->SetPlayerAthlete(player);
    lighting->SetUp();
    ASSERT_TRUE(lighting->m_material);
    EXPECT_EQ(lighting->m_material->GetFloat("_Pale"), 1.0f);
    // Row 2 is the asian tone's and column 3 is DARK, the same entry the athlete itself was given.
    const SkinColourData::SKIN_COLOUR_DATA& entry = player->GetComponent<AthleteRenderableComponent>()->GetColorData().SKIN_COLOUR_DATA_VALUES[2][3];
    EXPECT_EQ(lighting->m_material->GetVector(AthleteRenderableComponent::SKIN_TINT),
              Vector4(entry.colour.r, entry.colour.g, entry.colour.b, entry.colour.a));
    EXPECT_EQ(lighting->m_material->GetFloat(AthleteRenderableComponent::SKIN_BLEND), entry.index_light_brightness);
}

TEST_F(AthleteModelTest, AShotCarriesTheHandsBallLocatorUpToTheRelease)
{
    AthleteRenderableComponent* model = Dressed({});
    m_factory->ActivateAthlete(model->GetSceneObject(), engine::Vector3::Zero(), 0.0f, true);
    const float start = model->BallLocator->LocalPosition().y;
    auto* anim = model->GetSceneObject()->GetComponent<AthleteAnimationComponent>();
    anim->ForcePlay("attacker_shot01Source", AnimationFlag::AnimationNormal, false);
    for (int frame = 0; frame < 30; ++frame)
        engine::Engine::Current()->Step(1.0f / 60.0f);
    EXPECT_GT(model->BallLocator->LocalPosition().y, start + 0.2f);
}

TEST_F(AthleteModelTest, TheClipsMoveTheArmsAndLegs)
{
    struct Case
    {
        const char* state;
        const char* limb;
        float minTurn;  // degrees from the rest pose after half a second
    };
    for (const Case& c : {Case{"attacker_shot01Source", "Limbs/RightArm", 60.0f}, Case{"def_block01Source", "Limbs/LeftArm", 60.0f},
                          Case{"def_fw_slowSource", "Limbs/LeftLeg", 5.0f},
                          Case{"attacker_dribble_medium_rtSource", "Limbs/RightLeg", 5.0f}}) {
        AthleteRenderableComponent* model = Dressed({});
        m_factory->ActivateAthlete(model->GetSceneObject(), engine::Vector3::Zero(), 0.0f, true);
        engine::Transform* limb = model->GetTransform()->Find(c.limb);
        ASSERT_NE(limb, nullptr) << c.limb;
        auto* anim = model->GetSceneObject()->GetComponent<AthleteAnimationComponent>();
        anim->ForcePlay(c.state, AnimationFlag::AnimationNormal, false);
        // Keeps the greatest turn seen in any frame, since a swinging limb may be back near its
        // rest pose when the half second ends.
        float turned = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            engine::Engine::Current()->Step(1.0f / 60.0f);
            const float x = limb->LocalEulerAngles().x;
            // Angles may be reported from 0 to 360, so a turn of -60 can read 300; taking the
            // smaller of 300 and 360 - 300 gives 60.
            turned = std::max(turned, std::min(std::fabs(x), std::fabs(360.0f - x)));
        }
        EXPECT_GT(turned, c.minTurn) << c.state << " turns " << c.limb;
    }
}

TEST_F(AthleteModelTest, TheContentCheckFindsLooksTheModelsLack)
{
    CardDatabase& cards = m_fixture.Database();
    // Each look here is one the models have; tattoo 7 is the last valid one, as 8 is reported
    // below.
    ASSERT_TRUE(cards.LoadFromText(FirstCardWith({{"body_acc", "1"}, {"head_acc", "1"}, {"right_arm_tat", "7"}})));
    EXPECT_TRUE(AthleteTemplates::CheckCardLooks(cards).empty());
    // The beard was not changed, yet it is reported too: its path contains the head number, and
    // there are no parts for head 16. Colour 256 is one past the atlas's last cell, 255.
    ASSERT_TRUE(cards.LoadFromText(FirstCardWith({{"head", "16"}, {"hair", "9"}, {"hair_colour", "256"}, {"left_leg_tat", "8"}})));
    const std::vector<std::string> faults = AthleteTemplates::CheckCardLooks(cards);
    const std::vector<std::string> expected = {"head 16", "no model \"Athletes/guard/Hair/16/player_guard_01_head_16_hair_09\"",
                                               "no model \"Athletes/guard/Beard/16/player_guard_01_head_16_beard_01\"", "colour 256",
                                               "tattoo 8"};
    // Fixes the number of faults before indexing, so nothing beyond the five is reported. The
    // order counts as well, and each expected text need only be part of the message.
    ASSERT_EQ(faults.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(faults[i].find(expected[i]), std::string::npos) << faults[i];
}

}  // namespace
