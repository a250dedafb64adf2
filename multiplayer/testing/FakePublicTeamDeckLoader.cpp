/*
 * Records each requested team string and returns a handle whose address leads back to that string
 * through SourceOf.
 */
#include "multiplayer/testing/FakePublicTeamDeckLoader.h"

namespace multiplayer::testing {

// The registration is global and the destructor clears it unconditionally, so only one of these
// should live at a time.
FakePublicTeamDeckLoader::FakePublicTeamDeckLoader() { PublicTeamDecks::SetLoader(this); }

FakePublicTeamDeckLoader::~FakePublicTeamDeckLoader() { PublicTeamDecks::SetLoader(nullptr); }

std::shared_ptr<DeckData> FakePublicTeamDeckLoader::LoadFromPublicUserState(
    const std::optional<std::string>& publicUserState) const
{
    m_requests.push_back(publicUserState);
    m_decks.push_back(std::make_unique<StandIn>(StandIn{publicUserState}));
    // The handle only carries the stand-in's address; the loader owns the stand-in.
    auto* handle = static_cast<DeckData*>(static_cast<void*>(m_decks.back().get()));
    return std::shared_ptr<DeckData>(handle, [](DeckData*) {});
}

std::optional<std::string> FakePublicTeamDeckLoader::SourceOf(const std::shared_ptr<DeckData>& deck) const
{
    const void* address = static_cast<const void*>(deck.get());
    for (const auto& standIn : m_decks)
    {
        if (static_cast<const void*>(standIn.get()) == address)
            return standIn->m_source;
    }
    return std::nullopt;
}

}  // namespace multiplayer::testing
