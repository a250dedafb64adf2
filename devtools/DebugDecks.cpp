/*
 * Puts a fixed line-up into the player's first deck and flips a debug switch. SetTeam looks up its
 * managers on each call, then for each slot creates a card, adds it to the collection, places it
 * in the deck and saves.
 */
#include "devtools/DebugDecks.h"

#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "services/DWKServerManager.h"
#include "storage/SaveManager.h"
#include "gamedata/decks/DeckManagerSave.h"

void DebugDecks::TogglePowerPlayDebug()
{
    if (m_powerPLayDebug)
        m_powerPLayDebug->SetValue(!m_powerPLayDebug->bValue);
}

void DebugDecks::SetTeam(const LineUp& cardIds, int level)
{
    const CardDatabase* database = FindSingleton<CardDatabase>();
    CardCollection* collection = FindSingleton<CardCollection>();
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    const DeckManager* decks = FindSingleton<DeckManager>();
    const std::shared_ptr<DeckManagerSave> record = decks ? decks->GetDeckManagerSave() : nullptr;
    DeckData* team = record && !record->DeckMap.empty() ? record->DeckMap.front().Data.get() : nullptr;
    // Checked before the loop, so that a missing manager or deck cannot leave the team half
    // replaced. SaveManager is not among them: without it the team changes but is not saved.
    if (!database || !collection || !server || !team) {
        engine::Console::Error("DebugDecks: no card database, collection, server manager or deck; the team is unchanged");
        return;
    }
    SaveManager* save = FindSingleton<SaveManager>();
    for (int slot = 0; slot < LINE_UP_SIZE; ++slot) {
        std::shared_ptr<CardInstance> card = database->InstantiateCard(cardIds[slot], server->GetNextInventoryID(), level);
        if (card)
            collection->AddCardInstance(card);
        // For an unknown id `card` is null, and passing that null pointer is what empties the
        // slot.
        team->SetCardSlot(card.get(), slot);
        if (save)
            save->SaveUserData();
    }
}
