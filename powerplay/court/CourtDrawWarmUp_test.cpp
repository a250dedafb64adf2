/*
 * Checks the warm-up on a court rig with a renderer that records what it is asked to prepare. The
 * fixture installs that renderer, creates the court cameras and hides the court, since a visible
 * one would end the warm-up at once. The tests then run frames and compare the record with the
 * renderers found under the court.
 */
#include "powerplay/court/CourtDrawWarmUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/Rendering.h"
#include "engine/TrailRenderer.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/testing/CourtTestRig.h"

namespace {

using court_testing::CourtRig;

class PreparingRenderer final : public engine::IRenderer
{
public:
    void RenderCamera(const engine::Camera&, const std::vector<engine::Renderer*>&) override {}
    void RenderOverlay(const engine::ui::DrawList&) override {}
    void Prepare(const engine::Camera& camera, const std::vector<engine::Renderer*>& renderers) override
    {
        // One camera is noted per call, while the renderers of all calls are joined in order.
        m_cameras.push_back(&camera);
        m_prepared.insert(m_prepared.end(), renderers.begin(), renderers.end());
    }

    std::vector<const engine::Camera*> m_cameras;
    std::vector<engine::Renderer*> m_prepared;
};

class CourtDrawWarmUpTest : public ::testing::Test, public CourtRig
{
protected:
    CourtDrawWarmUpTest() : m_cameraManager(CameraManager::CreateCourtCameras(nullptr))
    {
        engine::Rendering::SetRenderer(&m_renderer);
        m_warmUp = m_root->GetComponent<CourtDrawWarmUp>();
        m_world->SetWorldObjectsVisible(false);
    }
    // The renderer is registered globally but owned by the fixture, so it must be unregistered
    // before it dies.
    ~CourtDrawWarmUpTest() override { engine::Rendering::SetRenderer(nullptr); }

    // Applies the same filter as the warm-up, but to the court alone, without the athlete
    // factory's models.
    std::vector<engine::Renderer*> CourtRenderers() const
    {
        std::vector<engine::Renderer*> all;
        for (engine::Renderer* renderer : m_root->GetComponentsInChildren<engine::Renderer>(true))
            if (renderer->Enabled() && !dynamic_cast<engine::TrailRenderer*>(renderer))
                all.push_back(renderer);
        return all;
    }

    PreparingRenderer m_renderer;
    CameraManager* m_cameraManager = nullptr;
    CourtDrawWarmUp* m_warmUp = nullptr;
};

TEST_F(CourtDrawWarmUpTest, WhileTheCourtIsHiddenEveryRendererIsPreparedOnceThroughTheCourtCameraAfterTheIntro)
{
    ASSERT_NE(m_warmUp, nullptr);
    const std::vector<engine::Renderer*> expected = CourtRenderers();
    ASSERT_FALSE(expected.empty());
    Frames(CourtDrawWarmUp::WAIT_FRAMES);
    EXPECT_TRUE(m_renderer.m_prepared.empty()) << "the match's first frames are left alone";

    // At least one renderer is readied per frame, so 60 frames cover 60 renderers even if each
    // overruns the budget.
    Frames(60);
    // Sorts a copy, which brings duplicates together and allows the binary search; the record
    // keeps its order for the check of the last entry below.
    std::vector<engine::Renderer*> prepared = m_renderer.m_prepared;
    std::sort(prepared.begin(), prepared.end());
    EXPECT_EQ(std::adjacent_find(prepared.begin(), prepared.end()), prepared.end()) << "none twice";
    // Tests inclusion, not equality, because line-up models may have been prepared as well.
    for (engine::Renderer* renderer : expected)
        EXPECT_TRUE(std::binary_search(prepared.begin(), prepared.end(), renderer)) << renderer->GetSceneObject()->Name();
    for (const engine::Camera* camera : m_renderer.m_cameras)
        EXPECT_EQ(camera, m_cameraManager->GetCamera());
    EXPECT_FALSE(m_warmUp->Finished());

    // A model added later is readied too.
    auto* late = engine::SceneObject::Create("LateModel", m_root->GetTransform())->AddComponent<engine::MeshRenderer>();
    // One frame is enough: the wait is not repeated and only the new model is pending.
    Frames(1);
    EXPECT_EQ(m_renderer.m_prepared.back(), late);
}

TEST_F(CourtDrawWarmUpTest, OnceTheCourtIsShownOrWithoutARendererNothingIsPrepared)
{
    m_world->SetWorldObjectsVisible(true);
    // Runs ten frames past the wait, so an empty record cannot be put down to the wait itself.
    Frames(CourtDrawWarmUp::WAIT_FRAMES + 10);
    EXPECT_TRUE(m_warmUp->Finished());
    EXPECT_TRUE(m_renderer.m_prepared.empty());
    // Hiding the court removes the condition that ended the warm-up, leaving only m_finished to
    // hold it back.
    m_world->SetWorldObjectsVisible(false);
    Frames(10);
    EXPECT_TRUE(m_renderer.m_prepared.empty()) << "the warm-up does not start again";

    // A second court is needed, as the first one's warm-up is already over.
    auto* other = engine::Object::Instantiate(CourtTemplate::Register())->GetComponent<CourtDrawWarmUp>();
    engine::Rendering::SetRenderer(nullptr);
    Frames(CourtDrawWarmUp::WAIT_FRAMES + 10);
    EXPECT_TRUE(other->Finished());
    EXPECT_TRUE(m_renderer.m_prepared.empty());
}

}  // namespace
