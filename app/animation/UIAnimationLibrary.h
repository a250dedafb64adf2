#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/animation/AnimationTypes.h"

/// One stored entry of a UIAnimSerializableDictonary.
class UIAnimPair
{
public:
    UIAnimPair(std::string key, EVDSContainer value) : m_key(std::move(key)), m_value(value) {}
    const std::string& Key() const { return m_key; }
    const EVDSContainer& Value() const { return m_value; }

private:
    std::string m_key;
    EVDSContainer m_value;
};

/// Clip timings by name, stored as a list of pairs (a repeated key appends another pair) and
/// looked up through a map rebuilt from them, where a later pair of a key wins.
class UIAnimSerializableDictonary
{
public:
    void Add(const std::string& key, const EVDSContainer& value) { m_pairs.emplace_back(key, value); }
    void Set(const std::string& key, const EVDSContainer& value) { Add(key, value); }
    /// Throws std::out_of_range for a missing key.
    const EVDSContainer& Get(const std::string& key);
    const EVDSContainer& GetValueFromDictionary(const std::string& key) { return Get(key); }
    std::optional<EVDSContainer> TryGetValue(const std::string& key);
    int Count() const { return static_cast<int>(m_pairs.size()); }
    const std::unordered_map<std::string, EVDSContainer>& GetDictionary();
    const std::vector<UIAnimPair>& GetPairs() const { return m_pairs; }
    void Clear();
    void SyncDictionary();

    std::string dictionaryName = "Dictionary";

private:
    std::vector<UIAnimPair> m_pairs;
    std::unordered_map<std::string, EVDSContainer> m_dictionary;
};

/// Reusable clip timings by name, kept for authoring.
class UIAnimationLibrary
{
public:
    /// Logs and gives none for a name it lacks.
    std::optional<EVDSContainer> GetAnimation(const std::string& animationName);

    UIAnimSerializableDictonary UIAnimations;
};
