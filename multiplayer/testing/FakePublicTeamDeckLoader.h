#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/decks/PublicTeamDecks.h"

namespace multiplayer::testing {

/// Stands in for the decks code while it lives: registers itself as the deck loader, records
/// every team string it is asked for, and hands out stand-in decks that only identify the string
/// they were built from. The decks are opaque handles, never looked into; they must not be used
/// after the loader has gone.
class FakePublicTeamDeckLoader : public IPublicTeamDeckLoader
{
public:
    FakePublicTeamDeckLoader();
    ~FakePublicTeamDeckLoader() override;
    FakePublicTeamDeckLoader(const FakePublicTeamDeckLoader&) = delete;
    FakePublicTeamDeckLoader& operator=(const FakePublicTeamDeckLoader&) = delete;

    std::shared_ptr<DeckData> LoadFromPublicUserState(const std::optional<std::string>& publicUserState) const override;

    /// The team string a deck of this loader was built from; none for a null string or a deck
    /// this loader did not make.
    std::optional<std::string> SourceOf(const std::shared_ptr<DeckData>& deck) const;
    /// The strings asked for, in order.
    const std::vector<std::optional<std::string>>& Requests() const { return m_requests; }

private:
    struct StandIn
    {
        std::optional<std::string> m_source;
    };

    mutable std::vector<std::unique_ptr<StandIn>> m_decks;
    mutable std::vector<std::optional<std::string>> m_requests;
};

}  // namespace multiplayer::testing
