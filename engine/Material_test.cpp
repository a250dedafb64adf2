/*
 * Exercises materials, their named properties and the way renderers share, copy or override them,
 * along with the cursor's visibility. Materials are held by shared_ptr but can also be destroyed
 * explicitly, so several tests separate being alive from having memory. Tests that need scene
 * objects or a frame's end create an Engine first.
 */
#include "engine/Material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Cursor.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"

namespace {

TEST(MaterialTest, DestroyImmediateEndsItWhileItsMemoryStaysWithItsHolders)
{
    auto shader = std::make_shared<engine::Shader>("Unlit");
    auto material = std::make_shared<engine::Material>(shader);
    // A Ref follows whether the object has been destroyed, not whether its memory is still there.
    const engine::Ref<engine::Material> handle(material.get());
    ASSERT_TRUE(handle);

    engine::Object::DestroyImmediate(material.get());

    EXPECT_FALSE(handle);
    EXPECT_FALSE(engine::Ref<engine::Material>(material.get())) << "a Ref made afterwards tests false too";
    // The shared_ptr still owns the memory, so reading the destroyed material's shader remains
    // valid.
    EXPECT_EQ(material->GetShader(), shader);
}

TEST(MaterialTest, DestroyEndsItAtTheEndOfTheFrame)
{
    engine::Engine engine;
    auto material = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Unlit"));
    const engine::Ref<engine::Material> handle(material.get());

    engine::Object::Destroy(material.get());
    // Destroy only marks the material for the end of the frame, so the handle holds until Step has
    // run one.
    EXPECT_TRUE(handle);
    engine.Step(0.1f);
    EXPECT_FALSE(handle);
}

TEST(MaterialTest, ACopyHasTheSourcesShaderTextureAndName)
{
    auto source = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Diffuse"));
    source->SetName("Court");
    source->SetMainTexture(std::make_shared<engine::Texture2D>(2, 2));

    const engine::Material copy(*source);

    EXPECT_EQ(copy.Name(), "Court");
    // These compare pointers: the copy refers to the same shader and texture objects instead of
    // duplicating them.
    EXPECT_EQ(copy.GetShader(), source->GetShader());
    EXPECT_EQ(copy.MainTexture(), source->MainTexture());
    // The copy is an object in its own right and needs its own identity.
    EXPECT_NE(copy.GetInstanceID(), source->GetInstanceID());
}

TEST(RendererTest, OwnMaterialIsACopyMadeOnceSoOtherRenderersKeepTheShared)
{
    engine::Engine engine;
    auto shared = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Diffuse"));
    shared->SetName("Jersey");
    auto* home = engine::SceneObject::Create("Home")->AddComponent<engine::Renderer>();
    auto* away = engine::SceneObject::Create("Away")->AddComponent<engine::Renderer>();
    home->SetSharedMaterial(shared);
    away->SetSharedMaterial(shared);

    // The first GetMaterial call makes the copy and puts it in place of the shared material on
    // this renderer alone.
    const auto own = home->GetMaterial();
    own->SetMainTexture(std::make_shared<engine::Texture2D>(4, 4));

    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Jersey (Instance)");
    // A second call must return the same copy; a fresh one each time would lose the texture set
    // above.
    EXPECT_EQ(home->GetMaterial(), own);
    EXPECT_EQ(home->SharedMaterial(), own);
    EXPECT_EQ(away->SharedMaterial(), shared);
    // The texture went to the copy, so the material that the other renderer still uses has none.
    EXPECT_EQ(shared->MainTexture(), nullptr);
}

TEST(RendererTest, NoOwnMaterialWithoutALiveSharedOne)
{
    engine::Engine engine;
    auto* renderer = engine::SceneObject::Create("Bare")->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer->GetMaterial(), nullptr);

    // The pointer is not null but the material is destroyed, and the renderer must treat that like
    // having no material at all.
    auto gone = std::make_shared<engine::Material>(nullptr);
    engine::Object::DestroyImmediate(gone.get());
    renderer->SetSharedMaterial(gone);
    EXPECT_EQ(renderer->GetMaterial(), nullptr);
}

TEST(CursorTest, StartsVisibleAndKeepsWhatWasSet)
{
    engine::Cursor::Reset();
    EXPECT_TRUE(engine::Cursor::Visible());
    engine::Cursor::SetVisible(false);
    EXPECT_FALSE(engine::Cursor::Visible());
    // This both checks that Reset restores visibility and leaves the static state as other tests
    // expect it.
    engine::Cursor::Reset();
    EXPECT_TRUE(engine::Cursor::Visible());
}

}  // namespace

namespace {

TEST(MaterialPropertiesTest, PropertiesByNameWithDefaultsCopiesAndBlocks)
{
    engine::Engine engine;
    auto material = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Lit"));
    auto tex = std::make_shared<engine::Texture2D>(2, 2);
    material->SetFloat("_bBallLines_327", 1.0f);
    material->SetVector("_TilePos", {0.25f, -0.5f, 0, 0});
    material->SetColor("_BaseColor", engine::Color::Red());
    material->SetTexture("_NumberTexture", tex);
    // Texture and offset share one slot under this name; the scale was never set and so reads (1,
    // 1) below.
    material->SetTextureOffset("_NumberTexture", {0.5f, 0.0f});

    EXPECT_FLOAT_EQ(material->GetFloat("_bBallLines_327"), 1.0f);
    EXPECT_EQ(material->GetVector("_TilePos"), (engine::Vector4{0.25f, -0.5f, 0, 0}));
    EXPECT_EQ(material->GetColor("_BaseColor"), engine::Color::Red());
    EXPECT_EQ(material->GetTexture("_NumberTexture"), tex);
    EXPECT_EQ(material->GetTextureOffset("_NumberTexture"), (engine::Vector2{0.5f, 0.0f}));
    EXPECT_EQ(material->GetTextureScale("_NumberTexture"), (engine::Vector2{1.0f, 1.0f}));
    EXPECT_FALSE(material->HasProperty("_LinesFade"));
    // Still zero and still unset: reading a missing property does not create it.
    EXPECT_FLOAT_EQ(material->GetFloat("_LinesFade"), 0.0f);
    // The main colour looks only at "_Color", so the red "_BaseColor" has no effect. An unset
    // "_Color" gives white, unlike GetColor, which would give clear black.
    EXPECT_EQ(material->GetMainColor(), engine::Color::White()) << "no _Color set";

    const engine::Material copy(*material);
    // The source is changed after copying, to show that the two do not share their values.
    material->SetFloat("_bBallLines_327", 0.0f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_bBallLines_327"), 1.0f) << "a copy keeps its own values";

    auto* renderer = engine::SceneObject::Create("Burn")->AddComponent<engine::Renderer>();
    renderer->SetSharedMaterial(material);
    engine::MaterialPropertyBlock block;
    // Reading the renderer's block, changing it and setting it back is the way to add a value
    // while keeping those already there.
    renderer->GetPropertyBlock(block);
    block.SetFloat("_StartTime", 3.5f);
    renderer->SetPropertyBlock(block);
    // Reading into a fresh block shows that the renderer itself holds the value.
    engine::MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_StartTime"), 3.5f);
    EXPECT_FALSE(material->HasProperty("_StartTime")) << "a block leaves the material alone";
}

}  // namespace
