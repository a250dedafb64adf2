#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <tuple>

#include "app/cards/AthletePictures.h"

/// Still card portraits shared by the card widgets: one texture per athlete, size and strip. A new
/// texture is handed out at once (cleared) and rendered later, a few each frame, so that a grid of
/// new cards does not stall one frame; the same athlete in the same strip reuses it. The least
/// recently used textures are forgotten past CAPACITY (a widget still showing one keeps it).
/// Main thread only.
class AthletePortraitCache
{
public:
    static constexpr std::size_t CAPACITY = 256;

    struct Key
    {
        int m_cardId = 0;
        int m_width = 0, m_height = 0;
        bool m_opponent = false;
        int m_stripIndex = -1;
        std::uint32_t m_primary = 0, m_secondary = 0;

        auto Tie() const { return std::tie(m_cardId, m_width, m_height, m_opponent, m_stripIndex, m_primary, m_secondary); }
        bool operator<(const Key& other) const { return Tie() < other.Tie(); }
        bool operator==(const Key& other) const { return Tie() == other.Tie(); }
    };
    using RenderStill = std::function<void(const AthleteImageConfig&)>;
    using MakeTexture = std::function<std::shared_ptr<engine::RenderTexture>(int width, int height)>;

    /// The texture of `key`; a new one (queued for its render of `config`'s card) when none is kept.
    /// `frame` is the frame it is asked for in (none: -1).
    std::shared_ptr<engine::RenderTexture> Get(const Key& key, const AthleteImageConfig& config, const MakeTexture& make,
                                               int frame = -1);
    /// Renders waiting portraits, at least one, until `budgetSeconds` have gone; how many it rendered.
    /// Those asked for in `frame` wait for a later one: a screen asks in its load frame, the heaviest.
    int RenderPending(const RenderStill& render, double budgetSeconds, int frame = -1);
    void Clear();

    std::size_t Size() const { return m_entries.size(); }
    std::size_t PendingCount() const { return m_pending.size(); }

private:
    struct Entry
    {
        std::shared_ptr<engine::RenderTexture> m_texture;
        std::list<Key>::iterator m_use;
    };
    struct Pending
    {
        Key m_key;
        AthleteImageConfig m_config;
        int m_frame = -1;
    };

    std::map<Key, Entry> m_entries;
    /// Most recently used first.
    std::list<Key> m_uses;
    std::list<Pending> m_pending;
};
