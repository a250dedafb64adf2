/*
 * Looks up clip timings in a map that is brought up to date from the pair list before each access.
 * Pairs are only appended or cleared, which is what lets a comparison of sizes detect a stale map.
 */
#include "app/animation/UIAnimationLibrary.h"

#include <stdexcept>

#include "engine/Console.h"

// The reference points into the map, so a later lookup that rebuilds the map invalidates it.
const EVDSContainer& UIAnimSerializableDictonary::Get(const std::string& key)
{
    SyncDictionary();
    const auto it = m_dictionary.find(key);
    if (it == m_dictionary.end())
        throw std::out_of_range("The key '" + key + "' is not in " + dictionaryName);
    return it->second;
}

std::optional<EVDSContainer> UIAnimSerializableDictonary::TryGetValue(const std::string& key)
{
    SyncDictionary();
    const auto it = m_dictionary.find(key);
    if (it == m_dictionary.end())
        return std::nullopt;
    return it->second;
}

const std::unordered_map<std::string, EVDSContainer>& UIAnimSerializableDictonary::GetDictionary()
{
    SyncDictionary();
    return m_dictionary;
}

void UIAnimSerializableDictonary::Clear()
{
    m_pairs.clear();
    // The map must go too: a leftover one would pass for current once as many new pairs were
    // added.
    m_dictionary.clear();
}

void UIAnimSerializableDictonary::SyncDictionary()
{
    // A repeated key keeps the map smaller than the list, so 3 pairs with 2 keys are rebuilt on
    // each call.
    if (m_dictionary.size() == m_pairs.size())
        return;
    m_dictionary.clear();
    for (const UIAnimPair& pair : m_pairs)
        m_dictionary[pair.Key()] = pair.Value();
}

std::optional<EVDSContainer> UIAnimationLibrary::GetAnimation(const std::string& animationName)
{
    std::optional<EVDSContainer> found = UIAnimations.TryGetValue(animationName);
    if (!found)
        engine::Console::Error("Animation Not foud : " + animationName);
    return found;
}
