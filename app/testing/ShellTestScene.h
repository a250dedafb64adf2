#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "app/animation/UIAnimationManager.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/EventSystem.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

/// The app shell's kept object with navigation, the UI input dispatcher, both animation managers
/// and a user state past the early new-user flow, over a set of empty scenes with "LeaderboardMenu"
/// current. Tests step 60 frames a second.
class ShellTestScene : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    ShellTestScene();
    ~ShellTestScene() override;

    void Frames(int count);
    void GoTo(const std::string& screen);
    static std::string Active() { return engine::SceneManager::GetActiveScene().Name(); }
    bool InputOn() const { return m_events->Enabled(); }
    UserStateSave& Record() { return *m_record; }
    /// A UI object in the active scene with an animation component holding one clip of `length`.
    UIAnimationComp* AnimatedObject(const std::string& name, const std::string& clip, float length);
    /// The card model fixture's VIP table (level 1 from 10 points, 2 from 20) as the data
    /// controller's, until the test ends; the points are the record's IapPoints.
    void InstallVIPPerks();

    engine::testing::ConsoleCapture m_console;
    storage::testing::FakePlayerStateServices m_services;
    engine::Engine m_engine;
    engine::SceneObject* m_shell = nullptr;
    UITransitionManager* m_manager = nullptr;
    engine::ui::EventSystem* m_events = nullptr;
    UserState* m_user = nullptr;
    std::shared_ptr<UserStateSave> m_record = std::make_shared<UserStateSave>();
    VIPPerksDataResource m_vipPerks;
};
