/*
 * Finds the managers and backend services that the player-state transactions need, and runs the
 * after-effects they share, such as saving, redrawing the counters, publishing the team and
 * synchronising private state. Registry lookups are repeated on each call rather than cached here,
 * and a missing manager makes the helper return null or skip its step. The two steps that reach a
 * backend state service check for a current user themselves, so a transaction can call them
 * without a guard of its own.
 */
#include "services/transactions/LocalTransactionService.h"

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/PrivateUserStateService.h"
#include "backend/PublicUserStateService.h"
#include "backend/UserService.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "services/DWKServerManager.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

template <class T>
T* FindBackendService()
{
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    return services ? services->GetService<T>() : nullptr;
}

}  // namespace

UserState* LocalTransactionService::User() { return FindSingleton<UserState>(); }
CardCollection* LocalTransactionService::Collection() { return FindSingleton<CardCollection>(); }
CardDatabase* LocalTransactionService::Database() { return FindSingleton<CardDatabase>(); }
DWKServerManager* LocalTransactionService::Server() { return FindSingleton<DWKServerManager>(); }

DeckData* LocalTransactionService::Team()
{
    const DeckManager* decks = FindSingleton<DeckManager>();
    return decks ? decks->GetDeck(DeckManager::DEFAULT_DECK) : nullptr;
}

// The id is drawn before the collection is checked, so a missing collection uses one up as well.
// Without a server manager the id falls back to "0".
std::shared_ptr<CardInstance> LocalTransactionService::AddNewCard(int cardId)
{
    DWKServerManager* server = Server();
    CardCollection* collection = Collection();
    const std::string inventoryId = server ? server->GetNextInventoryID() : std::string("0");
    if (!collection)
        return nullptr;
    return collection->AddCardInstance(inventoryId, cardId);
}

void LocalTransactionService::Save()
{
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
}

void LocalTransactionService::CheckCloudSync() { (void)CloudSaveManager::CheckForCloudSync(); }

void LocalTransactionService::UpdateHud()
{
    if (ITransactionHud* hud = FindSingleton<ITransactionHud>())
        hud->UpdateUITexts();
}

bool LocalTransactionService::HasCurrentUser() const { return m_userService && m_userService->CurrentUser(); }

void LocalTransactionService::PublishTeam() const
{
    const CloudSaveManager* cloudSave = CloudSaveManager::Instance();
    const CloudSaveManager::Profile* profile = cloudSave ? cloudSave->LocalProfile() : nullptr;
    // A missing cloud save manager or profile counts as not dirty, so only a profile that carries
    // the flag holds the team back. The user check comes second because the text is stored as the
    // current user's state.
    if ((profile && profile->GetBool("player_team_name_dirty")) || !HasCurrentUser())
        return;
    DeckData* team = Team();
    auto* publicState = FindBackendService<Tarnby::Orvane::Services::PublicUserStateService>();
    if (team && publicState)
        publicState->SetCurrentUserState(team->SavePublicUserStateDeck());
}

void LocalTransactionService::SyncPrivateState() const
{
    const DWKServerManager* server = Server();
    // Being online is not enough: the server manager can report a connection while no backend user
    // is signed in.
    if (!server || !server->IsOnline() || !HasCurrentUser())
        return;
    if (auto* privateState = FindBackendService<Tarnby::Orvane::Services::PrivateUserStateService>())
        privateState->Synchronise({}, false);
}
