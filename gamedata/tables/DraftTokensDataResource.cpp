/*
 * Loads the draft tokens from the core data bundle into a list indexed by token id. Allocate hands
 * the work to the shared loader, which reads each row through ReadRow and keeps a gap where that
 * fails. The bundle must be installed before construction for the first load to find the table.
 */
#include "gamedata/tables/DraftTokensDataResource.h"

#include "gamedata/tables/RapidXmlHelpers.h"

namespace {

::DraftType DraftTypeForString(std::string_view text)
{
    if (text == "PREMIUM")
        return ::DraftType::DraftTypePremium;
    if (text == "SUPER")
        return ::DraftType::DraftTypeSuper;
    if (text == "CHAMPION")
        return ::DraftType::DraftTypeChampion;
    if (text == "FRIEND5")
        return ::DraftType::DraftTypeFriend5;
    if (text == "ALLGOLD")
        return ::DraftType::DraftTypeAllGold;
    // Unknown text is not an error: "Premium" differs in case from "PREMIUM" and gives a friend
    // draft.
    return ::DraftType::DraftTypeFriend;
}

bool ReadRow(const pugi::xml_node& row, DraftTokensDataResource::DraftToken& token)
{
    using H = RapidXmlHelpers;
    std::string draftType;
    // Stops at the first failure. A row without attributes is refused before any helper runs, so
    // it adds just the loader's message about the row.
    if (!row.first_attribute() || !H::GetIntValueFromAttributes("id", row, token.Id)
        || !H::GetStringValueFromAttributes("draft_type", row, draftType))
        return false;
    token.DraftType = DraftTypeForString(draftType);
    return H::GetStringValueFromAttributes("draft_list", row, token.DraftList);
}

}  // namespace

DraftTokensDataResource::DraftTokensDataResource()
{
    Allocate();
}

bool DraftTokensDataResource::Allocate()
{
    // The loader reads into a copy of this list and leaves it alone when nothing parses. Without
    // clearing, reloading 7 tokens would give 14, and a missing table would keep the old ones.
    m_draftTokens.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_draftTokens,
                                 [](const pugi::xml_document& document, PositionalRows<DraftToken>& rows) {
                                     const auto nodes = DataTableLoader::SelectRows(document, PATH);
                                     return !nodes.empty() && DataTableLoader::ReadPositionalRows(TABLE_NAME, nodes, rows, ReadRow);
                                 });
}

