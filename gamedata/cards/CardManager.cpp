/*
 * Looks up card definitions by id in the card database; the remaining operations defined here just
 * throw. GetCardData fetches the database from the singleton registry on each call and keeps no
 * state of its own. The other methods ignore their arguments and go straight to one shared helper,
 * so they fail before changing anything.
 */
#include "gamedata/cards/CardManager.h"

#include "core/singletons/SingletonsManager.h"
#include "core/util/CollectionErrors.h"
#include "gamedata/cards/CardDatabase.h"

namespace {

// Being noreturn, it lets the methods below that return a pointer end without a return statement
// and without a missing-return warning.
[[noreturn]] void NotImplemented() { throw Tarnby::Core::Collections::NotImplementedException(CardManager::NOT_IMPLEMENTED); }

}  // namespace

std::shared_ptr<const CardData> CardManager::GetCardData(int cardId) const
{
    // The database may not be registered; the caller then gets an empty pointer, so the result
    // must be tested before use.
    const CardDatabase* database = SingletonsManager::p_instance()->GetSingleton<CardDatabase>().Get();
    return database ? database->GetCardDataByCardID(cardId) : nullptr;
}

engine::SceneObject* CardManager::LoadCardFromDatabase(int, CardData::ECardType) { NotImplemented(); }
engine::SceneObject* CardManager::LoadCardFromDatabaseNoPopulate(int, CardData::ECardType) { NotImplemented(); }
engine::SceneObject* CardManager::CreateCardFromAthlete(const CardInstance&, CardData::ECardType) { NotImplemented(); }
void CardManager::PopulateCaptainCard(engine::SceneObject*, const CardInstance&) { NotImplemented(); }
void CardManager::RenderToTexture(engine::SceneObject*) { NotImplemented(); }
void CardManager::DeleteCard(engine::SceneObject*) { NotImplemented(); }
void CardManager::DeleteCard(int) { NotImplemented(); }
void CardManager::Toggle3dCardVisibility(bool) { NotImplemented(); }
void CardManager::SetAthletePaletteForCards(int) { NotImplemented(); }
void CardManager::SetAthletePaletteForCards(const std::vector<engine::SceneObject*>&, int) { NotImplemented(); }
void CardManager::PlayCardAnimation(engine::SceneObject*, float) { NotImplemented(); }
void CardManager::RemovePlayingCard(engine::SceneObject*) { NotImplemented(); }
void CardManager::PauseCardAnimation(engine::SceneObject*, float) { NotImplemented(); }
void CardManager::RemovePausingCard(engine::SceneObject*) { NotImplemented(); }
// The class's Update override is empty and does not call these three, so they throw only when
// something calls them directly.
void CardManager::UpdatePlayingCards() { NotImplemented(); }
void CardManager::UpdatePausingCards() { NotImplemented(); }
void CardManager::UpdateDestroyCardAthletes() { NotImplemented(); }
void CardManager::LoadAthlete(const CardData&) { NotImplemented(); }
