/*
 * Hands out portrait textures by key and defers their drawing to a queue that RenderPending works
 * through from the oldest request. The map and the use list hold the same keys, each entry keeping
 * the iterator of its own list node, so the two must change together.
 */
#include "powerplay/athletes/AthletePortraitCache.h"

#include <chrono>

std::shared_ptr<engine::RenderTexture> AthletePortraitCache::Get(const Key& key, const AthleteImageConfig& config,
                                                                 const MakeTexture& make, int frame)
{
    if (auto found = m_entries.find(key); found != m_entries.end() && found->second.m_texture &&
                                          found->second.m_texture->IsCreated()) {
        // Splicing moves the node without invalidating the stored iterator.
        m_uses.splice(m_uses.begin(), m_uses, found->second.m_use);
        return found->second.m_texture;
    } else if (found != m_entries.end()) {
        // Released by someone: made again below.
        m_uses.erase(found->second.m_use);
        m_entries.erase(found);
    }
    // A failed make stores nothing, so the next request for the key tries again.
    std::shared_ptr<engine::RenderTexture> texture = make(key.m_width, key.m_height);
    if (!texture)
        return nullptr;
    texture->Clear({0.0f, 0.0f, 0.0f, 0.0f});
    m_uses.push_front(key);
    m_entries[key] = Entry{texture, m_uses.begin()};
    Pending pending{key, config, frame};
    pending.m_config.Texture = texture;
    m_pending.push_back(std::move(pending));
    while (m_entries.size() > CAPACITY) {
        // Copied, as pop_back destroys the node while the key is still needed for the map and the
        // queue. The new entry is at the front, so it is not the one dropped.
        const Key oldest = m_uses.back();
        m_uses.pop_back();
        m_entries.erase(oldest);
        m_pending.remove_if([&oldest](const Pending& waiting) { return waiting.m_key == oldest; });
    }
    return texture;
}

int AthletePortraitCache::RenderPending(const RenderStill& render, double budgetSeconds, int frame)
{
    // Asked every frame; most frames have nothing waiting and need no clock.
    if (m_pending.empty())
        return 0;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int rendered = 0;
    // Those of this frame were queued last, so they stand together at the back.
    while (!m_pending.empty() && (frame < 0 || m_pending.front().m_frame != frame)) {
        // The first render skips the budget test, so even a budget of 0 makes progress.
        if (rendered > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds)
            break;
        Pending next = std::move(m_pending.front());
        m_pending.pop_front();
        render(next.m_config);
        ++rendered;
    }
    return rendered;
}

void AthletePortraitCache::Clear()
{
    m_entries.clear();
    m_uses.clear();
    m_pending.clear();
}
