/*
 * Turns a public team string into a fresh deck, and returns null rather than a partly filled deck
 * when the deck refuses the string.
 */
#include "gamedata/decks/PublicTeamDeckLoader.h"

#include "engine/Console.h"
#include "gamedata/decks/DeckData.h"

std::shared_ptr<DeckData> PublicTeamDeckLoader::LoadFromPublicUserState(const std::optional<std::string>& publicUserState) const
{
    auto deck = std::make_shared<DeckData>();
    if (!deck->LoadFromPublicUserState(publicUserState))
    {
        engine::Console::Warning("A public team string was rejected: \"" + publicUserState.value_or("") + "\"");
        return nullptr;
    }
    return deck;
}
