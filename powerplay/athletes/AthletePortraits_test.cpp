/*
 * Tests how athlete portraits are requested, posed and rendered, without drawing any real pixels
 * through the renderer. The fixture fills a factory with small template models and a generated
 * camera table, then installs a renderer that only records what each camera render would have
 * shown. Tests make requests through the factory or through the current `IAthletePictures`,
 * advance the engine by whole frames, and read the recorded targets and strips. Some calls render
 * at once and others wait for a frame, so where `Step` stands in a test is part of what it checks.
 * The renderer is global to the engine, so the fixture installs and clears it with its own
 * lifetime.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/cards/UiAthleteCardImage.h"
#include "app/skin/FlexibleUIData.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Rendering.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/tables/CardCameraDefaultsDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/testing/AthleteTestRig.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// Athlete model with no mesh or colours: it remembers which side's strip it was given, as "home"
// or "away", so tests can tell the player's cards from the opponent's by comparing strings.
class StripModel final : public engine::Behaviour, public IAthleteModel, public IAthleteBallLocator
{
public:
    engine::Transform* GetBallLocator() const override { return m_hand.Get(); }
    void Load(const AthleteDataResource::AthleteBodyData&, const CardInstance& card, bool) override
    {
        // The position comes from the card's data and not from the template, so the type stays
        // `AthletePositionNotSet` until a card has been loaded.
        m_type = card.GetCardData().GetAthletePosition();
    }
    void SetVisible(bool) override {}
    PositionData::EAthletePosition GetAthleteType() const override { return m_type; }
    void SetStripColor(bool playersTeam) override { m_strip = playersTeam ? "home" : "away"; }
    void SetCamera(engine::Camera*) override {}

    PositionData::EAthletePosition m_type = PositionData::EAthletePosition::AthletePositionNotSet;
    std::string m_strip;
    // Filled in by `ModelTemplate` with a child of the model's root, and returned as the ball
    // locator, so a ball attached there follows the model.
    engine::Ref<engine::Transform> m_hand;
};

// Builds a template whose callback equips the root it is handed with the animated athlete, a
// `StripModel` and a "BallLocator" child. The three position templates differ only in name.
std::shared_ptr<engine::Template> ModelTemplate(const std::string& name)
{
    return std::make_shared<engine::Template>(name, [](SceneObject& root) {
        AthleteAnimationComponent* anim = athlete_testing::BuildAthlete(root);
        root.AddComponent<StripModel>()->m_hand = SceneObject::Create("BallLocator", root.GetTransform())->GetTransform();
        anim->Initialise(nullptr, {&root});
    });
}

// Every rarity and position at both sizes; the large rows put the camera low and behind.
std::string CameraTable()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<card_camera_defaults>\n";
    // Writes 3 positions times 2 sizes, so 6 rows for each rarity. Only rarity, position and
    // card_size vary; the camera stands at (0, 1.2, -3) looking at (0, 1, 0) in each row, so a
    // test gets the same camera values whichever card it picks.
    for (int rarity = 0; rarity < CardCameraDefaultsDataResource::NUM_CARD_RARITIES; ++rarity)
        for (int position = 0; position < 3; ++position)
            for (const char* size : {"med", "lrg"})
                text += "<card_camera_default rarity=\"" + std::to_string(rarity) + "\" position=\"" + std::to_string(position) +
                        "\" card_size=\"" + size +
                        "\" fov=\"35\" cam_pos_x=\"0\" cam_pos_y=\"1.2\" cam_pos_z=\"-3\" cam_lookat_x=\"0\" cam_lookat_y=\"1\""
                        " cam_lookat_z=\"0\" index_light_x=\"0\" index_light_y=\"0\" index_light_z=\"1\" rim_light_x=\"0\""
                        " rim_light_y=\"0\" rim_light_z=\"1\" rim_light_r=\"1\" rim_light_g=\"1\" rim_light_b=\"1\""
                        " anim_clip=\"idle\" has_ball=\"1\" frame_scrub_time=\"0.25\" is_animated=\"1\" is_animated_large=\"1\"/>\n";
    return text + "</card_camera_defaults>\n";
}

/// Notes at each render the camera, its target and the strips of the models it could see.
class RecordingRenderer final : public engine::IRenderer
{
public:
    struct Render
    {
        // Kept as a bare address, for comparing identity only. A test must hold its own texture
        // while it compares, or the address could be reused.
        const engine::RenderTexture* m_target = nullptr;
        Vector3 m_cameraPosition;
        std::vector<std::string> m_strips;
    };

    // Installs itself as the engine's renderer, and the destructor removes it again, so that no
    // render reaches this object after it is gone.
    explicit RecordingRenderer(AthleteFactory& factory) : m_factory(factory) { engine::Rendering::SetRenderer(this); }
    ~RecordingRenderer() override { engine::Rendering::SetRenderer(nullptr); }

    void RenderCamera(const engine::Camera& camera, const std::vector<engine::Renderer*>&) override
    {
        Render render;
        render.m_target = camera.TargetTexture().get();
        render.m_cameraPosition = camera.GetTransform()->Position();
        // Only models under the factory that are active in the hierarchy count, so a posed model
        // that is switched off leaves no strip. The strips are copied as strings because the
        // models may be destroyed before the test looks at them.
        for (const StripModel* model : m_factory.GetSceneObject()->GetComponentsInChildren<StripModel>())
            if (model->GetSceneObject()->ActiveInHierarchy())
                render.m_strips.push_back(model->m_strip);
        m_renders.push_back(render);
    }
    void RenderOverlay(const engine::ui::DrawList&) override {}

    AthleteFactory& m_factory;
    std::vector<Render> m_renders;
};

class AthletePortraitsTest : public ::testing::Test
{
protected:
    // The camera table text is added before `Allocate`, and the templates and camera defaults are
    // assigned before `CreatePortraitRig`, so the factory is fully supplied by the time the rig is
    // made.
    AthletePortraitsTest()
    {
        m_fixture.m_model.m_tables.AddResource(CardCameraDefaultsDataResource::TABLE_NAME, CameraTable());
        EXPECT_TRUE(m_cameras.Allocate());
        m_fixture.ReadRecords("", "", "");
        m_factory->m_forwardAthleteTemplate = ModelTemplate("Forward");
        m_factory->m_guardAthleteTemplate = ModelTemplate("Guard");
        m_factory->m_centerAthleteTemplate = ModelTemplate("Center");
        m_factory->m_cardCameraDefaults = &m_cameras;
        m_factory->CreatePortraitRig();
    }

    // Gives a card instance for the id. Two calls with one id share the definition but are not the
    // same card to the factory, which the opponent strip test depends on.
    std::shared_ptr<CardInstance> Card(int id) { return m_fixture.m_model.Database().InstantiateCard(id, "1", 1); }
    // Wraps card and texture in a shared config, so a test can keep the pointer and change the
    // request after handing it over. The texture may be null for shared stills, where the pictures
    // object supplies one.
    AthleteFactory::ImageConfigPtr Request(std::shared_ptr<CardInstance> card, std::shared_ptr<engine::RenderTexture> texture)
    {
        auto config = std::make_shared<AthleteImageConfig>();
        config->Athlete = std::move(card);
        config->Texture = std::move(texture);
        return config;
    }
    static std::shared_ptr<engine::RenderTexture> Texture() { return std::make_shared<engine::RenderTexture>(64, 128); }
    void Step(int frames = 1)
    {
        // Each pass is one engine frame of a sixtieth of a second; tests count frames, not time.
        for (int i = 0; i < frames; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }

    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    CardCameraDefaultsDataResource m_cameras;
    TeamManager* m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
    AthleteFactory* m_factory = SceneObject::Create("AthleteFactory")->AddComponent<AthleteFactory>();
    // Must stay declared after `m_factory`, which its initialiser dereferences. Being last, it is
    // also destroyed first, so the renderer is uninstalled while the other members still exist.
    RecordingRenderer m_renderer{*m_factory};
};

TEST_F(AthletePortraitsTest, RequestsForOneTextureAtTheHeadOfTheQueueMergeAndEachTextureIsRenderedOnce)
{
    const auto first = Texture();
    const auto second = Texture();
    m_factory->TakeAthleteImage(Request(Card(2728), first));
    m_factory->TakeAthleteImage(Request(Card(2856), second));
    const auto later = Card(224);
    m_factory->TakeAthleteImage(Request(later, second));
    // Three requests leave one pending: the first has already left the queue, and the third was
    // merged into the second because both name the same texture. The merged entry carries the
    // later card, 224 in place of 2856.
    ASSERT_EQ(m_factory->PendingImages().size(), 1u);
    EXPECT_EQ(m_factory->PendingImages().front()->Athlete, later);

    Step(8);
    ASSERT_EQ(m_renderer.m_renders.size(), 2u);
    EXPECT_EQ(m_renderer.m_renders[0].m_target, first.get());
    EXPECT_EQ(m_renderer.m_renders[1].m_target, second.get());
    EXPECT_EQ(m_factory->CurrentImage(), nullptr);
    EXPECT_TRUE(m_factory->PendingImages().empty());
    // The posed models went with their renders.
    Step();
    EXPECT_TRUE(m_factory->GetSceneObject()->GetComponentsInChildren<StripModel>(true).empty());
}

TEST_F(AthletePortraitsTest, AQueuedRequestWhoseCardOrTextureWentIsDroppedAndTheNextOneRuns)
{
    auto cancelled = Request(Card(2728), Texture());
    auto destroyed = Request(Card(2856), Texture());
    const auto kept = Texture();
    m_factory->TakeAthleteImage(cancelled);
    m_factory->TakeAthleteImage(destroyed);
    m_factory->TakeAthleteImage(Request(Card(224), kept));
    // The test changes the very config it handed over, so the card vanishes from a request already
    // made. The next line instead destroys the engine texture while the config still points to it,
    // covering the other way a request can go stale.
    cancelled->Athlete.reset();
    engine::Object::DestroyImmediate(destroyed->Texture.get());
    Step(10);
    ASSERT_EQ(m_renderer.m_renders.size(), 1u);
    EXPECT_EQ(m_renderer.m_renders[0].m_target, kept.get());
}

TEST_F(AthletePortraitsTest, PortraitsAskedForAfterQuietFramesAreRendered)
{
    // Reads the recorded renders afresh at each call. The lists compared below are therefore
    // cumulative, and also prove that earlier portraits are not rendered again.
    const auto targets = [this] {
        std::vector<const engine::RenderTexture*> rendered;
        for (const auto& render : m_renderer.m_renders)
            rendered.push_back(render.m_target);
        return rendered;
    };
    // One request queued behind another, then a still.
    Step(5);
    const auto first = Texture();
    const auto queued = Texture();
    m_factory->TakeAthleteImage(Request(Card(2728), first));
    m_factory->TakeAthleteImage(Request(Card(2856), queued));
    Step(10);
    EXPECT_THAT(targets(), ::testing::ElementsAre(first.get(), queued.get()));
    Step(5);
    const auto still = IAthletePictures::Current().SharedStillImage(*Request(Card(224), nullptr), 90, 80);
    Step(3);
    EXPECT_THAT(targets(), ::testing::ElementsAre(first.get(), queued.get(), still.get()));
}

TEST_F(AthletePortraitsTest, TexturesTakeTheImagesMeasuredSizeOrTheDefault)
{
    SceneObject* node = engine::ui::CreateUIObject("image");
    auto* image = node->AddComponent<engine::ui::RawImage>();
    auto* rect = static_cast<engine::ui::RectTransform*>(node->GetTransform());
    // Both measured values are negative here, and the expected 200 by 300 is the size set on the
    // rectangle.
    const float measured[2] = {-1.0f, -1.0f};
    rect->SetSizeDelta({200.0f, 300.0f});
    auto texture = AthleteFactory::CreateAthleteTextureForImage(*image, measured);
    EXPECT_EQ(texture->Width(), 200);
    EXPECT_EQ(texture->Height(), 300);
    EXPECT_EQ(texture->Depth(), 16);
    // One missing dimension is enough to give up both: 200 by 0 yields 143 by 256, not 200 by 256.
    for (const engine::Vector2 size : {engine::Vector2(0.0f, 0.0f), engine::Vector2(200.0f, 0.0f)}) {
        rect->SetSizeDelta(size);
        texture = AthleteFactory::CreateAthleteTextureForImage(*image, measured);
        EXPECT_EQ(texture->Width(), 143);
        EXPECT_EQ(texture->Height(), 256);
    }
}

TEST_F(AthletePortraitsTest, ACardOfTheOpponentsDeckWearsTheOpponentsStripInEveryKindOfPortrait)
{
    auto deck = std::make_shared<DeckData>();
    deck->SetCardSlot(Card(2856).get(), 2);
    m_teams->SetOpponent(deck);
    // Read back from the deck, since the strip depends on the card being the deck's own instance
    // rather than on its id.
    const auto rival = deck->GetCardSlot(2);
    const auto ownCard = Card(2728);

    // Copied by value so the same card and texture can serve the still and both animated calls.
    auto config = *Request(rival, Texture());
    m_factory->TakeAthleteImage2(config);
    m_factory->TakeAthleteImage(Request(rival, Texture()));
    Step(4);
    auto* camera = SceneObject::Create("Camera1")->AddComponent<engine::Camera>();
    m_factory->AnimateAthleteImageMultiple(config, "player_idle01Source", camera, nullptr, nullptr);
    m_factory->AnimateAthleteImage(config, "player_idle01Source");
    // Two renders, one for each still. The animated calls came after the last `Step`, so they have
    // posed their models but rendered nothing yet.
    ASSERT_EQ(m_renderer.m_renders.size(), 2u);
    for (const RecordingRenderer::Render& render : m_renderer.m_renders)
        EXPECT_EQ(render.m_strips, std::vector<std::string>{"away"});
    EXPECT_EQ(m_factory->PoseAthleteCardUI()->GetComponent<StripModel>()->m_strip, "away");
    EXPECT_EQ(m_factory->PoseAthletesCardUIMultiple().at(0)->GetComponent<StripModel>()->m_strip, "away");

    // A card that only shares the rival's definition keeps the player's strip.
    m_factory->AnimateAthleteImage(*Request(Card(2856), Texture()), "");
    EXPECT_EQ(m_factory->PoseAthleteCardUI()->GetComponent<StripModel>()->m_strip, "home");
    // Both animated poses are switched off first, because a model still active under the factory
    // would add its strip to the next render, which must list exactly one.
    m_factory->DisableAnimRenderMultiple();
    m_factory->DisableAnimRender();
    // No `Step` follows, so the render checked next can only have been made inside this call.
    m_factory->TakeAthleteImage2(*Request(ownCard, Texture()));
    EXPECT_EQ(m_renderer.m_renders.back().m_strips, std::vector<std::string>{"home"});
}

TEST_F(AthletePortraitsTest, AnimatedPortraitsKeepTheCameraHighEnoughAndRenderEveryFrame)
{
    const auto texture = Texture();
    m_factory->AnimateAthleteImage(*Request(Card(2728), texture), "");
    engine::Camera* camera = m_factory->m_PoseCameraUI.Get();
    // The table row asks for height 1.2 and z -3, but the camera is expected at the factory's
    // limits. No frame has run, so the placement happens within the animate call itself.
    EXPECT_FLOAT_EQ(camera->GetTransform()->Position().y, AthleteFactory::PORTRAIT_MIN_CAMERA_HEIGHT);
    EXPECT_FLOAT_EQ(camera->GetTransform()->Position().z, AthleteFactory::PORTRAIT_MIN_CAMERA_Z);
    // The texture is 64 by 128, which would give 0.5, so the aspect is not taken from the target's
    // shape.
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    EXPECT_EQ(camera->TargetTexture(), texture);
    EXPECT_EQ(m_factory->PoseAthleteCardUI()->Name(), "Athlete3d");
    // The ball sits in the model's hand while the row asks for one.
    EXPECT_TRUE(m_factory->m_ballUI->ActiveSelf());
    // Unlike a still, an animated portrait renders once per frame: 3 frames, 3 renders.
    Step(3);
    EXPECT_EQ(m_renderer.m_renders.size(), 3u);

    m_factory->DisableAnimRender();
    Step();
    EXPECT_EQ(m_renderer.m_renders.size(), 3u);
    EXPECT_FALSE(m_factory->m_ballUI->ActiveSelf());
    // The ball goes back under the factory rather than staying in the hand, so it does not depend
    // on the model, which the forced disable below removes.
    EXPECT_EQ(m_factory->m_ballUI->GetTransform()->Parent(), m_factory->GetTransform());
    ASSERT_NE(m_factory->PoseAthleteCardUI(), nullptr) << "kept switched off";
    m_factory->DisableAnimRenderByForce();
    EXPECT_EQ(m_factory->PoseAthleteCardUI(), nullptr);
}

TEST_F(AthletePortraitsTest, PortraitsThroughNumberedCamerasStandApartAlongX)
{
    const auto card = Card(2728);
    // The card's own offset applies to the model only. With cameras numbered 1 to 3, the cameras
    // stand at x 100, 200 and 300, and the models at those values plus this offset, so neighbours
    // stay out of each other's portraits.
    const float baseX = card->GetCardData().GetTranslation().x;
    std::vector<engine::Camera*> cameras;
    for (const char* name : {"PortraitCam1", "PortraitCam2", "PortraitCam3"}) {
        cameras.push_back(SceneObject::Create(name)->AddComponent<engine::Camera>());
        m_factory->AnimateAthleteImageMultiple(*Request(card, Texture()), "", cameras.back(), nullptr, nullptr);
    }
    const std::vector<SceneObject*> models = m_factory->PoseAthletesCardUIMultiple();
    ASSERT_EQ(models.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(models[static_cast<std::size_t>(i)]->GetTransform()->Position().x, baseX + 100.0f * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(cameras[static_cast<std::size_t>(i)]->GetTransform()->Position().x, 100.0f * static_cast<float>(i + 1));
    }
    m_factory->DisableAnimRenderMultiple();
    EXPECT_TRUE(m_factory->PoseAthletesCardUIMultiple().empty());
}

TEST_F(AthletePortraitsTest, CardsShareOneStillPerAthleteSizeAndStripRenderedByTheFactoryAfterwards)
{
    IAthletePictures& pictures = IAthletePictures::Current();
    ASSERT_TRUE(pictures.RendersModels());
    AthleteImageConfig config = *Request(Card(2728), nullptr);
    const auto still = pictures.SharedStillImage(config, 90, 80);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->Width(), 90);
    EXPECT_EQ(still->Height(), 80);
    // Another card of the same athlete shows the same texture; nothing is rendered until the frame.
    EXPECT_EQ(pictures.SharedStillImage(*Request(Card(2728), nullptr), 90, 80), still);
    EXPECT_TRUE(m_renderer.m_renders.empty());
    Step();
    ASSERT_EQ(m_renderer.m_renders.size(), 1u);
    EXPECT_EQ(m_renderer.m_renders[0].m_target, still.get());
    EXPECT_EQ(m_renderer.m_renders[0].m_strips, std::vector<std::string>{"home"});
    Step();
    EXPECT_EQ(pictures.SharedStillImage(config, 90, 80), still);
    EXPECT_EQ(m_renderer.m_renders.size(), 1u) << "rendered once";

    // Another athlete, size or strip is another texture.
    EXPECT_NE(pictures.SharedStillImage(*Request(Card(2856), nullptr), 90, 80), still);
    EXPECT_NE(pictures.SharedStillImage(config, 120, 80), still);
    const std::shared_ptr<FlexibleUIData> skin = FlexibleUIData::Shared();
    const int strip = skin->CurPlayerStripIdx;
    // The skin is a shared object, so this changes the strip for later lookups too; the index is
    // put back further down.
    skin->CurPlayerStripIdx = strip + 1;
    const auto restriped = pictures.SharedStillImage(config, 90, 80);
    EXPECT_NE(restriped, still);
    // The index is unchanged since the previous still, so a different texture here shows that the
    // colours alone also tell stills apart.
    skin->SetPlayerColors({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_NE(pictures.SharedStillImage(config, 90, 80), restriped);
    skin->CurPlayerStripIdx = strip;

    // The same athlete in the opponent's deck wears the opponent's strip in a texture of its own.
    auto deck = std::make_shared<DeckData>();
    deck->SetCardSlot(Card(2728).get(), 0);
    m_teams->SetOpponent(deck);
    const auto rival = pictures.SharedStillImage(*Request(deck->GetCardSlot(0), nullptr), 90, 80);
    EXPECT_NE(rival, still);
    EXPECT_TRUE(AthleteFactory::StillPortraitKey(*deck->GetCardSlot(0), 90, 80).m_opponent);
    // Stills asked for above may also be rendered in the coming frames, so only the last render is
    // checked, and the rival was the last one requested.
    m_renderer.m_renders.clear();
    Step(4);
    ASSERT_FALSE(m_renderer.m_renders.empty());
    EXPECT_EQ(m_renderer.m_renders.back().m_target, rival.get());
    EXPECT_EQ(m_renderer.m_renders.back().m_strips, std::vector<std::string>{"away"});
}

TEST_F(AthletePortraitsTest, CardPicturesGoToTheFactoryWhileSomethingDrawsAndToTheDrawnPortraitWithout)
{
    IAthletePictures& pictures = IAthletePictures::Current();
    const auto texture = Texture();
    texture->Create();
    pictures.TakeAthleteImage(*Request(Card(2728), texture));
    ASSERT_EQ(m_renderer.m_renders.size(), 1u) << "a still is rendered at once";
    pictures.AnimateAthleteImage(*Request(Card(2728), texture), UiAthleteCardImage::IDLE_CLIP);
    EXPECT_EQ(m_factory->m_PoseCameraUI->TargetTexture(), texture);
    // Leaves the animated model switched off, which the final check of this test needs.
    pictures.DisableAnimRender();

    // Without anything to draw with (headless, no GL) the drawn portrait stands in, still or animated.
    engine::Rendering::SetRenderer(nullptr);
    EXPECT_FALSE(pictures.RendersModels());
    EXPECT_EQ(pictures.SharedStillImage(*Request(Card(2728), nullptr), 90, 80), nullptr);
    const auto drawn = Texture();
    drawn->Create();
    pictures.TakeAthleteImage(*Request(Card(2728), drawn));
    pictures.AnimateAthleteImage(*Request(Card(2856), texture), UiAthleteCardImage::IDLE_CLIP);
    // Put back before the checks, and no frame runs afterwards. The count staying at 1 shows that
    // neither call made without a renderer went through a camera.
    engine::Rendering::SetRenderer(&m_renderer);
    EXPECT_EQ(m_renderer.m_renders.size(), 1u);
    EXPECT_NE(drawn->GetPixel(drawn->Width() / 2, drawn->Height() / 2), engine::Color32(0, 0, 0, 0));
    // The recording renderer never writes pixels, so although this texture was a render target
    // earlier, a filled centre at (32, 64) must come from the drawn portrait.
    EXPECT_NE(texture->GetPixel(texture->Width() / 2, texture->Height() / 2), engine::Color32(0, 0, 0, 0));
    // Accepts either no model or an inactive one, because disabling an animated portrait keeps its
    // model switched off instead of destroying it.
    EXPECT_FALSE(m_factory->PoseAthleteCardUI() && m_factory->PoseAthleteCardUI()->ActiveSelf());
}

}  // namespace
