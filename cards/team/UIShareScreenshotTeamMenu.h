#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"

class CardInstance;
namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

/// The team picture the hub shares: team name, line-up cards, the championship ring and a group
/// photo of the five athletes rendered once into a texture. Rebuilt each time it is enabled.
class UIShareScreenshotTeamMenu : public engine::Behaviour
{
public:
    struct Pose
    {
        float m_x, m_y, m_z;
        const char* m_clip;
    };
    static constexpr std::array<Pose, 5> POSES = {{{1.0f, 0.0f, 0.0f, "farRight_teamPose_01Source"},
                                                   {0.5f, 0.0f, -0.6f, "right_teamPose_01Source"},
                                                   {0.0f, 0.0f, 0.0f, "middle_teamPose_01Source"},
                                                   {-0.5f, 0.0f, -0.6f, "left_teamPose_01Source"},
                                                   {-1.0f, 0.0f, 0.0f, "farLeft_teamPose_01Source"}}};

    /// Renders the posed line-up into the texture once and destroys the athletes at once.
    void Setup3DTeam();
    /// Shows exactly the ring of the ring level, or hides the rings for none.
    void ShowRing(int ringLevel);

    std::array<engine::Ref<engine::SceneObject>, 5> m_teamCardNodes;
    engine::Ref<engine::ui::Text> m_teamName;
    std::shared_ptr<const engine::Template> m_cardMed;
    engine::Ref<engine::Camera> m_shareCamera;
    std::shared_ptr<engine::RenderTexture> m_teamScreenShot;
    float m_camFOV = 0.0f;
    engine::Ref<engine::SceneObject> m_ringsNode, m_normalRing, m_bronzeRing, m_silverRing, m_goldRing, m_platinumRing;

protected:
    void OnEnable() override;

private:
    std::vector<std::shared_ptr<CardInstance>> m_playerTeam;
};
