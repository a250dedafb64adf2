#pragma once

#include <string>

#include "storage/playerstate/UserStateTypes.h"
#include "gamedata/tables/DataTableLoader.h"

/// "draft_tokens_data" of the core data bundle: tokens for a free pack of a given kind. A token's
/// id is its position in the table. Rows returned by the getter stay valid until the next
/// Allocate or destruction.
class DraftTokensDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "draft_tokens_data";
    static constexpr std::string_view PATH = "draft_tokens/draft_token";

    struct DraftToken
    {
        int Id = 0;
        /// From "PREMIUM", "SUPER", "CHAMPION", "FRIEND5" or "ALLGOLD" (exact case); any other text is a friend draft.
        ::DraftType DraftType = ::DraftType::DraftTypeFriend;
        /// The server draft list that the token's pack draws from.
        std::string DraftList;
    };

    /// Loads the table.
    DraftTokensDataResource();

    /// Reloads the table. A row with a missing or unreadable value is logged and leaves a gap,
    /// so later tokens keep their ids. False when the table is missing, empty or a row was left out.
    bool Allocate();

    /// None for an id outside the table or a token whose row could not be read.
    const DraftToken* GetDraftTokenData(int itemId) const { return RowAt(m_draftTokens, itemId); }
    int GetNumDraftTokens() const { return static_cast<int>(m_draftTokens.size()); }

    std::string m_filePath = "PayloadData/draft_tokens_data";

private:
    PositionalRows<DraftToken> m_draftTokens;
};
