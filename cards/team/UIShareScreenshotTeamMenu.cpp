/*
 * Fills the shareable team picture whenever the component is enabled. OnEnable reads the line-up
 * into m_playerTeam, puts a card widget in each available slot, has Setup3DTeam photograph the
 * posed athletes and switches on the ring for the player's level. The line-up has to be read
 * first, because the cards and the photo both work from that list.
 */
#include "cards/team/UIShareScreenshotTeamMenu.h"

#include "app/cards/UICard.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/RenderTexture.h"
#include "engine/Transform.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "storage/playerstate/UserState.h"

using engine::SceneObject;

void UIShareScreenshotTeamMenu::OnEnable()
{
    TeamManager* teams = FindSingleton<TeamManager>();
    if (engine::ui::Text* name = m_teamName.Get(); name && teams)
        name->SetText(teams->GetPlayersTeamName());
    // The list survives from one enable to the next, so it is emptied first. Without a team
    // manager it stays empty, and neither cards nor athletes are made.
    m_playerTeam.clear();
    m_playerTeam.reserve(5);
    if (teams)
        teams->GetAllCardInstancesInTeam(m_playerTeam, true);
    // The loop ends at the shorter of line-up and slots. A missing slot is skipped and its card
    // with it, so card i still belongs to slot i.
    for (std::size_t i = 0; i < m_playerTeam.size() && i < m_teamCardNodes.size() && m_cardMed; ++i) {
        SceneObject* parent = m_teamCardNodes[i].Get();
        if (!parent)
            continue;
        SceneObject* widget = engine::Object::Instantiate(m_cardMed, parent->GetTransform());
        widget->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        widget->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
        if (UICard* card = widget->GetComponent<UICard>()) {
            card->Load(m_playerTeam[i]);
            card->PopulateForTeamMenu();
        }
    }
    Setup3DTeam();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    // No live user counts as zero rings.
    ShowRing(ProgressionCurves::GetRingLevel(user ? user->GetChampionshipRings() : 0));
}

void UIShareScreenshotTeamMenu::ShowRing(int ringLevel)
{
    if (SceneObject* rings = m_ringsNode.Get())
        rings->SetActive(ringLevel >= 0);
    const std::array<const engine::Ref<SceneObject>*, 5> ringsByLevel = {&m_normalRing, &m_bronzeRing, &m_silverRing, &m_goldRing,
                                                                          &m_platinumRing};
    // The array order is the level: level 2 turns on silver and turns off the other four. A
    // negative level matches no entry and has already hidden the parent node.
    for (std::size_t level = 0; level < ringsByLevel.size(); ++level)
        if (SceneObject* ring = ringsByLevel[level]->Get())
            ring->SetActive(static_cast<int>(level) == ringLevel);
}

void UIShareScreenshotTeamMenu::Setup3DTeam()
{
    engine::Camera* camera = m_shareCamera.Get();
    AthleteFactory* factory = FindSingleton<AthleteFactory>();
    if (!camera || !factory)
        return;
    // Remembered here and written back just before the render, so the framing is the one the
    // camera came with.
    m_camFOV = camera->FieldOfView();
    factory->CleanUpModels();
    std::vector<engine::Ref<SceneObject>> athletes;
    // Pose i goes to line-up position i. A skipped athlete leaves a gap in the group and does not
    // shift the others.
    for (std::size_t i = 0; i < m_playerTeam.size() && i < POSES.size(); ++i) {
        SceneObject* athlete = nullptr;
        try {
            athlete = factory->CreateAthlete(m_playerTeam[i], true);
        } catch (const std::invalid_argument&) {
            continue;  // a card of no known position has no model
        }
        if (!athlete)
            continue;
        athlete->SetActive(true);
        const Pose& pose = POSES[i];
        athlete->GetTransform()->SetPosition({pose.m_x, pose.m_y, pose.m_z});
        if (auto* model = athlete->GetComponent<AthleteRenderableComponent>())
            model->SetCamera(camera);
        if (auto* animation = athlete->GetComponent<AthleteAnimationComponent>())
            animation->ForcePlay(pose.m_clip, AnimationFlag::AnimationNormal, false);
        if (auto* model = athlete->GetComponent<AthleteRenderableComponent>())
            model->UpdateLighthing();
        athletes.emplace_back(athlete);
    }
    camera->SetEnabled(true);
    if (m_teamScreenShot && m_teamScreenShot->Height() > 0) {
        // The casts avoid integer division: 400 by 200 gives 2.0. The height check above keeps
        // zero out of the divisor.
        const float aspect = static_cast<float>(m_teamScreenShot->Width()) / static_cast<float>(m_teamScreenShot->Height());
        if (camera->Aspect() != aspect)
            camera->SetAspect(aspect);
    }
    camera->SetTargetTexture(m_teamScreenShot);
    camera->SetFieldOfView(m_camFOV);
    // One explicit render fills the texture, and the camera is switched off right after so that it
    // does not draw again with later frames.
    camera->Render();
    camera->SetEnabled(false);
    for (const auto& athlete : athletes)
        if (SceneObject* live = athlete.Get())
            engine::Object::DestroyImmediate(live);
}
