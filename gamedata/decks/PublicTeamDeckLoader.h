#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gamedata/decks/PublicTeamDecks.h"

/// Builds opponents' decks from their public user state strings for matchups and match records.
class PublicTeamDeckLoader : public IPublicTeamDeckLoader
{
public:
    /// A new deck; none (with a warning) when the string is rejected, so the caller skips that
    /// opponent.
    std::shared_ptr<DeckData> LoadFromPublicUserState(const std::optional<std::string>& publicUserState) const override;
};
