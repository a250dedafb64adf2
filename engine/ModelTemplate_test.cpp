/*
 * Exercises model templates and content lookup from end to end: the tests write small JSON and PNG
 * files into a temporary content folder, load them by resource name and inspect the scene objects
 * built from them. The fixture points App at that folder and puts the earlier path back
 * afterwards. Failures are checked through null results and the captured console text. The last
 * test calls ModelTemplate directly to leave parts out of a build.
 */
#include "engine/ModelTemplate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/ImageConversion.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempFolder.h"

namespace {

// Gives each test a content folder of its own with one texture, one animator controller and one
// model that refers to both. Nothing is loaded here, so the files are read only when a test asks
// for them.
class ModelTemplateTest : public ::testing::Test
{
protected:
    // The members are complete before this body runs, so the folder and the engine already exist
    // when the content path is changed and the image is encoded.
    ModelTemplateTest()
    {
        m_previousContent = engine::App::ContentPath();
        engine::App::SetContentPath(m_folder.Path());
        std::filesystem::create_directories(m_folder.Path() / "Resources" / "Athletes" / "center");
        std::filesystem::create_directories(m_folder.Path() / "Resources" / "IndexTextures");
        engine::Texture2D stripe(4, 2);
        // One red pixel in a known place lets a test recognise this texture after it went through
        // PNG and the model's material.
        stripe.SetPixel(0, 0, {255, 0, 0, 255});
        Write("IndexTextures/strip_01.png", engine::ImageConversion::EncodeToPNG(stripe));
        Write("Athletes/idle.json", R"({"kind": "animatorController", "states": [{"name": "Idle"}]})");
        Write("Athletes/center/body.json", R"({
          "kind": "model",
          "root": {
            "name": "Body", "scale": [1, 2, 1],
            "mesh": "Cube", "skinned": true,
            "material": {"name": "Skin", "shader": "Athlete",
                         "colors": {"_SkinTint": [0.5, 0.4, 0.3, 1]},
                         "textures": {"_PlayerStrip": "IndexTextures/strip_01"}},
            "animator": "Athletes/idle",
            "children": [
              {"name": "BallLocator", "position": [0.3, 1.2, 0.1]},
              {"name": "Hair", "active": false, "mesh": "Sphere",
               "collider": {"type": "sphere", "radius": 0.2}}
            ]
          }
        })");
    }
    // Runs before the members are destroyed, so the path no longer points at the temporary folder
    // when that folder goes away.
    ~ModelTemplateTest() override { engine::App::SetContentPath(m_previousContent); }

    // For JSON text; passes its bytes on to the overload below.
    void Write(const std::string& relative, std::string_view text)
    {
        Write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // The path is relative to "Resources" and its folder must exist, since an ofstream creates
    // files but no directories.
    void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes)
    {
        // Binary mode keeps the PNG bytes from being changed by newline translation.
        std::ofstream out(m_folder.Path() / "Resources" / relative, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    engine::testing::TempFolder m_folder;
    std::filesystem::path m_previousContent;
    engine::Engine m_engine;
};

// Follows one model from its resource name to two instances, checking placement, material,
// texture, children and animator on the way.
TEST_F(ModelTemplateTest, AModelByPathBuildsItsPartTreeWithOwnMaterials)
{
    const auto model = engine::Resources::Load<engine::Template>("Athletes/center/body");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(engine::Resources::Load<engine::Template>("Athletes/center/body"), model) << "read once, then held";

    engine::SceneObject* first = engine::Object::Instantiate(model);
    engine::SceneObject* second = engine::Object::Instantiate(model);
    ASSERT_NE(first, nullptr);
    // The name comes from the file "body.json", not from the root part's "Body", which Build does
    // not apply.
    EXPECT_EQ(first->Name(), "body(Clone)");
    EXPECT_EQ(first->GetTransform()->LocalScale(), (engine::Vector3{1, 2, 1}));
    auto* skinned = first->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->SharedMaterial()->GetColor("_SkinTint"), (engine::Color{0.5f, 0.4f, 0.3f, 1}));
    // The material hands back the base texture type, so a cast is needed to reach the pixels.
    const auto strip = std::dynamic_pointer_cast<engine::Texture2D>(skinned->SharedMaterial()->GetTexture("_PlayerStrip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
    // Both instances come from one template, yet each must have its own copy of the material.
    EXPECT_NE(second->GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterial(), skinned->SharedMaterial());

    EXPECT_EQ(first->GetTransform()->Find("BallLocator")->LocalPosition(), (engine::Vector3{0.3f, 1.2f, 0.1f}));
    engine::Transform* hair = first->GetTransform()->Find("Hair");
    ASSERT_NE(hair, nullptr);
    // An inactive part is still built in full: it can be found and has its collider.
    EXPECT_FALSE(hair->GetSceneObject()->ActiveSelf());
    EXPECT_NE(hair->GetSceneObject()->GetComponent<engine::SphereCollider>(), nullptr);
    EXPECT_TRUE(first->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Covers the good case on a quad and then three faults: too few pairs, a channel outside 1 to 7,
// and channels without a shape.
TEST_F(ModelTemplateTest, APartMayGiveItsShapeTextureChannelsOneUvPerVertex)
{
    std::string quad = "[";
    // Gives each of the quad's four vertices its own index as u: [0, 0.5] up to [3, 0.5]. Entry 3
    // must therefore come back as (3, 0.5), which also shows that the order is kept.
    for (int i = 0; i < 4; ++i)
        quad += std::string(i ? "," : "") + "[" + std::to_string(i) + ", 0.5]";
    quad += "]";
    Write("Athletes/marked.json", R"({"kind": "model", "root": {"mesh": "Quad", "skinned": true, "uvs": {"2": )" + quad + "}}}");
    const auto model = engine::Resources::Load<engine::Template>("Athletes/marked");
    ASSERT_TRUE(model);
    engine::SceneObject* one = engine::Object::Instantiate(model);
    const auto mesh = one->GetComponent<engine::SkinnedMeshRenderer>()->SharedMesh();
    ASSERT_EQ(mesh->GetUVs(2).size(), 4u);
    EXPECT_EQ(mesh->GetUVs(2)[3], engine::Vector2(3.0f, 0.5f));
    // Channel 0 was not given in the JSON, so it must still be the one copied from the shared
    // quad.
    EXPECT_EQ(mesh->GetUVs(0), engine::Primitives::GetMesh(engine::PrimitiveType::Quad)->GetUVs(0));
    EXPECT_TRUE(engine::Primitives::GetMesh(engine::PrimitiveType::Quad)->GetUVs(2).empty()) << "the shared shape is untouched";

    engine::testing::ConsoleCapture console;
    Write("Athletes/short.json", R"({"kind": "model", "root": {"mesh": "Quad", "uvs": {"1": [[0, 0]]}}})");
    EXPECT_EQ(engine::Resources::Load("Athletes/short"), nullptr);
    EXPECT_TRUE(console.Contains("one per vertex"));
    // Channel "9" is refused by its name, before the length of its list is looked at.
    Write("Athletes/channel.json", R"({"kind": "model", "root": {"mesh": "Quad", "uvs": {"9": []}}})");
    EXPECT_EQ(engine::Resources::Load("Athletes/channel"), nullptr);
    // Without a "mesh" there is no vertex count to compare with, so the part fails before any
    // channel is read.
    Write("Athletes/shapeless.json", R"({"kind": "model", "root": {"uvs": {"1": []}}})");
    EXPECT_EQ(engine::Resources::Load("Athletes/shapeless"), nullptr);
}

// The settings differ between the two effects, and a third part without either shows that nothing
// is added unasked.
TEST_F(ModelTemplateTest, APartMayCarryAParticleEmitterAndATrail)
{
    Write("Athletes/effects.json", R"({"kind": "model", "root": {"children": [
        {"name": "Sparks", "particles": {"loop": false, "duration": 2, "playOnAwake": false}},
        {"name": "Ribbon", "trail": {"time": 0.25, "minVertexDistance": 0.02, "emitting": false}},
        {"name": "Plain"}]}})");
    const auto model = engine::Resources::Load<engine::Template>("Athletes/effects");
    ASSERT_TRUE(model);
    engine::SceneObject* one = engine::Object::Instantiate(model);
    const auto* sparks = one->GetTransform()->Find("Sparks")->GetSceneObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_FALSE(sparks->Main().Loop());
    EXPECT_FLOAT_EQ(sparks->Main().m_duration, 2.0f);
    // Build stops the emitter because "playOnAwake" is false.
    EXPECT_FALSE(sparks->IsPlaying());
    const auto* ribbon = one->GetTransform()->Find("Ribbon")->GetSceneObject()->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(ribbon, nullptr);
    EXPECT_FLOAT_EQ(ribbon->Time(), 0.25f);
    EXPECT_FLOAT_EQ(ribbon->MinVertexDistance(), 0.02f);
    EXPECT_FALSE(ribbon->Emitting());
    EXPECT_EQ(one->GetTransform()->Find("Plain")->GetSceneObject()->GetComponent<engine::ParticleSystem>(), nullptr);

    engine::testing::ConsoleCapture console;
    // A group that is no object is an error, whereas a wrong type for a single setting such as
    // "loop" would just leave the default.
    Write("Athletes/badeffects.json", R"({"kind": "model", "root": {"particles": 3}})");
    EXPECT_FALSE(engine::Resources::Load<engine::Template>("Athletes/badeffects"));
    EXPECT_TRUE(console.Contains("\"particles\" must be an object"));
}

// Each name here must give null, but for different reasons: a fault in the model, a missing file,
// a file that belongs to another reader, or a name that climbs out of the folder.
TEST_F(ModelTemplateTest, MissingBrokenOrEscapingNamesGiveNone)
{
    engine::testing::ConsoleCapture console;
    Write("Athletes/broken.json", R"({"kind": "model", "root": {"mesh": "Teapot"}})");
    EXPECT_EQ(engine::Resources::Load("Athletes/broken"), nullptr);
    EXPECT_TRUE(console.Contains("Teapot"));
    // The material itself is well formed; the texture lookup fails, and that alone refuses the
    // whole model.
    Write("Athletes/notexture.json", R"({"kind": "model", "root": {"material": {"textures": {"_MainTex": "Nope"}}}})");
    EXPECT_EQ(engine::Resources::Load("Athletes/notexture"), nullptr);
    EXPECT_EQ(engine::Resources::Load("Athletes/none"), nullptr);
    // Valid JSON without a "kind", which FindInContent passes over without logging, unlike the
    // broken model above.
    Write("ProjectConfig.json", R"({"appName": "x"})");
    engine::testing::ConsoleCapture quiet;
    EXPECT_EQ(engine::Resources::Load("ProjectConfig"), nullptr);
    EXPECT_FALSE(quiet.Contains("ProjectConfig")) << "another reader's file is left alone";
    // The file this path leads to does exist, so null shows that ".." itself is refused and not
    // that nothing was found.
    EXPECT_EQ(engine::Resources::Load("../Resources/Athletes/idle"), nullptr);
}

// The first Load finds nothing in the fixture's folder. The file then appears in a second folder,
// and after the switch the earlier miss must not hide it.
TEST_F(ModelTemplateTest, AMissLastsUntilTheContentFolderIsAnother)
{
    EXPECT_EQ(engine::Resources::Load("Athletes/late"), nullptr);
    engine::testing::TempFolder other;
    std::filesystem::create_directories(other.Path() / "Resources" / "Athletes");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(other.Path() / "Resources" / "Athletes" / "late.json")
        << R"({"kind": "animatorController", "states": [{"name": "Idle"}]})";
    engine::App::SetContentPath(other.Path());
    EXPECT_NE(engine::Resources::Load("Athletes/late"), nullptr) << "another folder is looked at afresh";
}

// Records every path the build asks about while leaving out two of three heads, then checks the
// objects made and the template itself.
TEST_F(ModelTemplateTest, ABuildMayLeaveOutPartsAndAllBelowThem)
{
    Write("Athletes/heads.json", R"({"kind": "model", "root": {"children": [
        {"name": "Body", "mesh": "Capsule"},
        {"name": "Heads", "children": [
          {"name": "Head01", "mesh": "Sphere", "children": [{"name": "Face"}]},
          {"name": "Head02", "mesh": "Sphere", "material": {"name": "Skin"}, "children": [{"name": "Face"}]},
          {"name": "Head03", "mesh": "Sphere", "children": [{"name": "Face"}]}]},
        {"name": "Feet"}]}})");
    const auto model = engine::Resources::Load<engine::Template>("Athletes/heads");
    ASSERT_TRUE(model);
    std::vector<std::string> asked;
    engine::SceneObject* root = engine::SceneObject::Create("Athlete");
    ASSERT_TRUE(engine::ModelTemplate::Build(*model, *root, [&](std::string_view path) {
        asked.emplace_back(path);
        return path == "Heads/Head01" || path == "Heads/Head03";
    }));
    // The walk goes down into a kept part before its next sibling, in file order.
    // "Heads/Head02/Face" is therefore asked right after its head, the faces of the other two
    // heads never, and the root not at all.
    EXPECT_EQ(asked, (std::vector<std::string>{"Body", "Heads", "Heads/Head01", "Heads/Head02", "Heads/Head02/Face",
                                               "Heads/Head03", "Feet"}))
        << "nothing below a part left out is asked about";
    const engine::Transform* t = root->GetTransform();
    ASSERT_EQ(t->ChildCount(), 3);
    EXPECT_EQ(t->GetChild(2)->GetSceneObject()->Name(), "Feet");
    const engine::Transform* heads = t->Find("Heads");
    ASSERT_EQ(heads->ChildCount(), 1);
    const engine::SceneObject* kept = heads->GetChild(0)->GetSceneObject();
    EXPECT_EQ(kept->Name(), "Head02");
    ASSERT_NE(kept->GetComponent<engine::MeshRenderer>(), nullptr);
    // The material also arrives in a build that leaves parts out, on the head that was kept.
    EXPECT_EQ(kept->GetComponent<engine::MeshRenderer>()->SharedMaterial()->Name(), "Skin");
    EXPECT_NE(t->Find("Heads/Head02/Face"), nullptr);

    // Head03 was left out of the object above but is still in the template, which a build only
    // reads.
    EXPECT_TRUE(engine::ModelTemplate::HasPart(*model, "Heads/Head03/Face"));
    EXPECT_FALSE(engine::ModelTemplate::HasPart(*model, "Heads/Head04"));
    // A path starts directly below the root; "Face" occurs only deeper down and is not searched
    // for.
    EXPECT_FALSE(engine::ModelTemplate::HasPart(*model, "Face"));
    // Another kind of template has no parts to leave out.
    const engine::Template plain("plain", [](engine::SceneObject&) {});
    // This template's builder is a lambda and not the model builder, so both calls find no part
    // tree and give false.
    EXPECT_FALSE(engine::ModelTemplate::Build(plain, *engine::SceneObject::Create("Other"), {}));
    EXPECT_FALSE(engine::ModelTemplate::HasPart(plain, "Heads"));
}

}  // namespace
