/*
 * Sets up and tears down the advertising facade around a test. The constructor installs the game
 * and an eligible player, and Start adds the facade with the given providers.
 */
#include "economy/testing/AdvertisingRig.h"

#include "engine/App.h"
#include "engine/SceneObject.h"

namespace economy::testing {

using Tarnby::Advertising::Advertising;

AdvertisingRig::AdvertisingRig(std::vector<std::shared_ptr<Tarnby::Advertising::AdvertisingProvider>> providers)
    : m_providers(std::move(providers))
{
    // Static state survives between tests, so it is cleared before the new game goes in.
    Advertising::ResetRunState();
    Advertising::SetGame(m_game);
    m_user = engine::SceneObject::Create("User")->AddComponent<UserState>();
    m_user->SetUserStateSave(std::make_shared<UserStateSave>());
    Record().NUFPathProgress[0] = 6;
    Record().TeamMatchesPlayed = 3;
    m_game->m_userState = m_user;
}

AdvertisingRig::~AdvertisingRig()
{
    Advertising::SetGame(nullptr);
    Advertising::ResetRunState();
}

Advertising& AdvertisingRig::Start()
{
    m_advertising = engine::SceneObject::Create("Advertising")->AddComponent<Advertising>();
    Tarnby::Advertising::SinglePlatformCollection_Providers entry;
    // Filed under the running platform, so the facade's platform lookup finds these providers.
    entry.TargetPlatform = engine::App::Platform();
    entry.CollectionElements = m_providers;
    m_advertising->ProviderCollection.AllPlatformCollections.push_back(entry);
    // Runs after the providers are in place, because the facade starts during this frame.
    Step();
    return *m_advertising;
}

}  // namespace economy::testing
