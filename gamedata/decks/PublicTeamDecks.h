#pragma once

#include <memory>
#include <optional>
#include <string>

/// A team of five cards with its name, strip and colours; the game-data subsystem defines it.
class DeckData;

/// Builds the deck that a player's public team string describes. The decks code implements it;
/// matchups and match records keep the string and ask for the deck through it.
class IPublicTeamDeckLoader
{
public:
    virtual ~IPublicTeamDeckLoader() = default;
    /// A new deck filled from `publicUserState`; none (a string never received) gives the
    /// built-in default team.
    virtual std::shared_ptr<DeckData> LoadFromPublicUserState(const std::optional<std::string>& publicUserState) const = 0;
};

/// Where matchups and match records find the deck loader. The decks code sets it at start-up and
/// clears it (null) before the loader goes away; the pointer is not owned. Main thread only.
class PublicTeamDecks
{
public:
    static void SetLoader(const IPublicTeamDeckLoader* loader);
    static const IPublicTeamDeckLoader* Loader();

    /// The loader's deck for the string; none, with a warning, while no loader is set.
    static std::shared_ptr<DeckData> Load(const std::optional<std::string>& publicUserState);
};
