/*
 * Keeps one shared pointer to the current deck loader and forwards requests to it, so SetLoader
 * must run before Load can give a deck; until then Load warns and returns null.
 */
#include "gamedata/decks/PublicTeamDecks.h"

#include "engine/Console.h"

namespace {

const IPublicTeamDeckLoader* s_loader = nullptr;

}  // namespace

void PublicTeamDecks::SetLoader(const IPublicTeamDeckLoader* loader) { s_loader = loader; }

const IPublicTeamDeckLoader* PublicTeamDecks::Loader() { return s_loader; }

std::shared_ptr<DeckData> PublicTeamDecks::Load(const std::optional<std::string>& publicUserState)
{
    if (s_loader == nullptr)
    {
        engine::Console::Warning("No public team deck loader is set; the team string is kept without a deck");
        return nullptr;
    }
    return s_loader->LoadFromPublicUserState(publicUserState);
}
