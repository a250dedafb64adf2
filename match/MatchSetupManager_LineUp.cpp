/*
 * Draws the results screen's picture of three athletes into a texture. PrepareTeamPicture picks
 * the athletes and the pose and returns them as plain data; RenderTeamPicture creates the models,
 * renders them with the win or lose camera and destroys them again. SetUp3dTeam does both at once.
 * A caller may instead render slot by slot, starting with slot 0, because only a range from slot 0
 * keeps the camera's own clearing. The finished image stays in m_teamScreenShot.
 */
#include <string>
#include <vector>

#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/SceneObject.h"
#include "gamedata/teams/TeamManager.h"
#include "match/MatchSetupManager.h"
#include "platform/device/NativeDevice.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"

namespace {

// Places and side names are indexed by slot, in the same left, MVP, right order in which
// PrepareTeamPicture fills the athletes.
constexpr engine::Vector3 PICTURE_PLACES[] = {{-0.8f, 0.0f, -0.6f}, {0.0f, 0.0f, 0.0f}, {0.8f, 0.0f, -0.6f}};
constexpr const char* PICTURE_SIDES[] = {"left", "middle", "right"};

}  // namespace

void MatchSetupManager::SetUp3dTeam()
{
    SetUp3dTeam(m_playerWon, m_mvpIndex);
}

void MatchSetupManager::SetUp3dTeam(bool playerWon, int mvpIndex)
{
    RenderTeamPicture(PrepareTeamPicture(playerWon, mvpIndex));
}

MatchSetupManager::TeamPicture MatchSetupManager::PrepareTeamPicture()
{
    return PrepareTeamPicture(m_playerWon, m_mvpIndex);
}

MatchSetupManager::TeamPicture MatchSetupManager::PrepareTeamPicture(bool playerWon, int mvpIndex)
{
    TeamPicture picture;
    picture.m_playerWon = playerWon;
    AthleteFactory* factory = FindSingleton<AthleteFactory>();
    TeamManager* teams = FindSingleton<TeamManager>();
    // Returns a picture without athletes and draws nothing from the random stream.
    if (!factory || !teams)
        return picture;
    factory->CleanUpModels();

    TeamManager::CardList lineUp;
    teams->GetAllCardInstancesInTeam(lineUp, true);
    std::vector<int> others;
    // Keeps line-up positions and not cards, leaving out the MVP and empty places, so neither side
    // slot can repeat the MVP.
    for (int i = 0; i < static_cast<int>(lineUp.size()); ++i)
        if (i != mvpIndex && lineUp[static_cast<std::size_t>(i)])
            others.push_back(i);
    // Removes each position it hands out, so left and right are never the same athlete. Gives -1
    // once the list is empty: with a single other card, left gets it and right stays empty.
    auto draw = [&others]() {
        if (others.empty())
            return -1;
        const int at = engine::Random::Range(0, static_cast<int>(others.size()));
        const int index = others[static_cast<std::size_t>(at)];
        others.erase(others.begin() + at);
        return index;
    };
    // The order of the draws, left, right, then pose, decides what a given random stream produces,
    // so it must not be changed.
    const int left = draw();
    const int right = draw();
    // An index outside the line-up, whether -1 from the draw or a bad MVP index, becomes an empty
    // slot, so the others keep their places.
    for (const int index : {left, mvpIndex, right})
        picture.m_athletes.push_back(index >= 0 && index < static_cast<int>(lineUp.size())
                                         ? lineUp[static_cast<std::size_t>(index)]
                                         : nullptr);
    picture.m_pose = engine::Random::Range(1, 4);
    return picture;
}

void MatchSetupManager::RenderTeamPicture(const TeamPicture& picture, std::size_t firstSlot, std::size_t endSlot)
{
    AthleteFactory* factory = FindSingleton<AthleteFactory>();
    TeamManager* teams = FindSingleton<TeamManager>();
    if (!factory || !teams) {
        engine::Console::Error("MatchSetupManager: no athlete factory or team manager; no line-up picture", this);
        return;
    }
    const bool playerWon = picture.m_playerWon;
    // The result comes from the picture and not from m_playerWon, so a render on a later frame
    // still matches the poses that were prepared.
    engine::Camera* camera = (playerWon ? m_camWin : m_camLoose).Get();
    std::vector<engine::SceneObject*> athletes;
    for (std::size_t slot = firstSlot; slot < endSlot && slot < picture.m_athletes.size() && slot < 3; ++slot) {
        if (!picture.m_athletes[slot])
            continue;
        engine::SceneObject* athlete = factory->CreateAthlete(picture.m_athletes[slot], true);
        athletes.push_back(athlete);
        factory->ActivateAthlete(athlete, PICTURE_PLACES[slot], 0.0f, true);
        // The clip name is put together from result, side and pose: a win in the middle slot with
        // pose 2 plays "results_win_middle_02Source".
        if (auto* anim = athlete->GetComponent<AthleteAnimationComponent>())
            anim->ForcePlay(std::string("results_") + (playerWon ? "win_" : "lost_") + PICTURE_SIDES[slot] + "_0" +
                                std::to_string(picture.m_pose) + "Source",
                            AnimationFlag::AnimationNormal, false);
        if (auto* model = athlete->GetComponent<AthleteRenderableComponent>()) {
            model->SetCamera(camera);
            model->UpdateLighthing();
        }
    }

    int width = m_renderTextureW;
    int height = m_renderTextureH;
    try {
        const int apiLevel = NativeDevice::Get().getSdkInt();
        engine::Console::Info("MatchSetupManager: API level " + std::to_string(apiLevel), this);
        if (apiLevel <= LOW_API_LEVEL) {
            // The default 1152 x 704 becomes 864 x 528, which keeps the same aspect ratio.
            width = static_cast<int>(static_cast<float>(m_renderTextureW) * LOW_API_TEXTURE_SCALE);
            height = static_cast<int>(static_cast<float>(m_renderTextureH) * LOW_API_TEXTURE_SCALE);
        }
    } catch (const NativeException& error) {
        // An unknown level is no reason to draw a smaller picture.
        engine::Console::Error(std::string("MatchSetupManager: the API level could not be read: ") + error.what(), this);
    }
    // The texture is created once and then resized in place, so holders of the shared pointer keep
    // the same object. Slot-by-slot calls with unchanged settings get the same size and do not
    // resize it.
    if (!m_teamScreenShot)
        m_teamScreenShot = std::make_shared<engine::RenderTexture>(width, height, 24);
    else if (m_teamScreenShot->Width() != width || m_teamScreenShot->Height() != height)
        m_teamScreenShot->Resize(width, height);

    if (camera) {
        // The camera object is active only around this one manual render.
        camera->GetSceneObject()->SetActive(true);
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        // The height test keeps a ratio made from a zero height away from the camera.
        if (height > 0 && camera->Aspect() != aspect)
            camera->SetAspect(aspect);
        camera->SetTargetTexture(m_teamScreenShot);
        camera->SetFieldOfView(m_camFOV);
        // Later slots draw over the earlier ones' colour and depth.
        const engine::CameraClearFlags clear = camera->ClearFlags();
        if (firstSlot > 0)
            camera->SetClearFlags(engine::CameraClearFlags::Nothing);
        camera->Render();
        // Puts the saved flags back, so the next picture's first slot clears the old image again.
        camera->SetClearFlags(clear);
        camera->GetSceneObject()->SetActive(false);
    } else {
        engine::Console::Error("MatchSetupManager: no camera for the line-up picture", this);
    }
    // Runs even without a camera. The models must be gone before the next slot's call, or they
    // would be rendered a second time; their image is already in the texture.
    for (engine::SceneObject* athlete : athletes)
        engine::Object::DestroyImmediate(athlete);
}
