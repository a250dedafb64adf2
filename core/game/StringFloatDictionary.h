/*
 * Gives the pair-list dictionary a string-to-float form; its entry type takes key and value at
 * construction and has no setters.
 */
#pragma once

#include <string>

#include "core/game/GenericSerializableDictionary.h"

class StringFloatPair
{
public:
    StringFloatPair(std::string key, float value) : m_key(std::move(key)), m_value(value) {}

    const std::string& Key() const { return m_key; }
    float Value() const { return m_value; }

private:
    std::string m_key;
    float m_value;
};

class StringFloatDictionary : public PairListDictionary<std::string, float, StringFloatPair>
{
};
