#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "gamedata/decks/PublicTeamDeckLoader.h"

class DeckData;
class DeckManagerSave;

/// Gives game code the player's decks by name; the decks live in the decks save record it is
/// bound to. The player's team is the deck named "default". While enabled it is also the loader
/// through which matchups and match records turn public team strings into decks.
class DeckManager : public engine::Behaviour
{
public:
    static constexpr std::string_view DEFAULT_DECK = "default";

    void SetDeckManagerSave(std::shared_ptr<DeckManagerSave> record) { m_deckManagerSave = std::move(record); }
    const std::shared_ptr<DeckManagerSave>& GetDeckManagerSave() const { return m_deckManagerSave; }

    /// The deck of the first pair with that name (ordinal); none when no pair has it. Valid while
    /// the record keeps the pair.
    DeckData* GetDeck(std::string_view deck) const;
    DeckData* EditDeck(std::string_view name) const { return GetDeck(name); }
    void SetTeamNameAndStrip(std::string_view deckName, const std::string& teamName, int stripId, int stripColourId);
    int GetNumDecks() const;
    /// The name of the pair holding this very deck; empty when none does.
    std::string GetIdForDeck(const DeckData* deck) const;
    void Clear() {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<DeckManagerSave> m_deckManagerSave;
    PublicTeamDeckLoader m_publicTeamDeckLoader;
};
