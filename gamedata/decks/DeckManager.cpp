/*
 * Finds decks by walking the bound save record's pairs in order, from name to deck or from deck to
 * name. Without a record the lookups find nothing and the count is zero.
 */
#include "gamedata/decks/DeckManager.h"

#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManagerSave.h"

DeckData* DeckManager::GetDeck(std::string_view deck) const
{
    if (!m_deckManagerSave)
        return nullptr;
    for (const DeckManagerSave::DeckNameDataPair& pair : m_deckManagerSave->DeckMap)
        if (pair.Name == deck)
            return pair.Data.get();
    return nullptr;
}

void DeckManager::SetTeamNameAndStrip(std::string_view deckName, const std::string& teamName, int stripId, int stripColourId)
{
    if (DeckData* deck = GetDeck(deckName))
        deck->SetTeamNameAndStrip(teamName, stripId, stripColourId);
}

int DeckManager::GetNumDecks() const
{
    return m_deckManagerSave ? static_cast<int>(m_deckManagerSave->DeckMap.size()) : 0;
}

std::string DeckManager::GetIdForDeck(const DeckData* deck) const
{
    if (m_deckManagerSave && deck != nullptr)
        for (const DeckManagerSave::DeckNameDataPair& pair : m_deckManagerSave->DeckMap)
            if (pair.Data.get() == deck)
                return pair.Name;
    return {};
}

void DeckManager::OnEnable() { PublicTeamDecks::SetLoader(&m_publicTeamDeckLoader); }

void DeckManager::OnDisable()
{
    // Another manager may have installed its loader after this one was enabled, so the slot is
    // emptied only while it still points here. Left set, the pointer would dangle once this
    // object, which holds the loader, is destroyed.
    if (PublicTeamDecks::Loader() == &m_publicTeamDeckLoader)
        PublicTeamDecks::SetLoader(nullptr);
}
