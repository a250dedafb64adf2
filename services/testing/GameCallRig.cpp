/*
 * Builds a logged-in game side in one constructor: scene objects first, then the saved records,
 * then the connection and login. The outcome is kept in m_loggedIn instead of being thrown.
 */
#include "services/testing/GameCallRig.h"

#include "backend/User.h"
#include "backend/UserService.h"
#include "engine/SceneObject.h"
#include "storage/SaveManager.h"
#include "storage/SaveTreeBindings.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace services::testing {

GameCallRig::GameCallRig() : m_endpoints(m_server.Backend().Backend())
{
    m_game = engine::SceneObject::Create("Game side")->AddComponent<RecordingGameSide>();
    m_saves = engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    m_saves->ObjectsToSave = SaveTreeBindings::MakeDefault();
    m_state = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
    // The player state gets its record before ReadUserData runs, and the record exists only once
    // ObjectsToSave is filled.
    m_state->SetUserStateSave(m_saves->GetSaveRecord<UserStateSave>());
    m_tables.m_userState = m_state;
    m_saves->ReadUserData();
    // Each step runs only if the one before succeeded, so a failed connection skips the wait for
    // the login.
    m_loggedIn = m_server.ConnectBackend() && m_server.PumpUntil([this] { return m_server.Logins() == 1; }) &&
                 m_server.Settle();
}

void GameCallRig::SignOut()
{
    auto* users = m_server.Backend().Manager().GetService<Tarnby::Orvane::Services::UserService>();
    if (users && users->CurrentUser())
        users->CurrentUser()->SetSessionID("");
}

}  // namespace services::testing
