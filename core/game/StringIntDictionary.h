/*
 * Gives the pair-list dictionary a string-to-int form; its entry type takes key and value at
 * construction and has no setters.
 */
#pragma once

#include <string>

#include "core/game/GenericSerializableDictionary.h"

class StringIntPair
{
public:
    StringIntPair(std::string key, int value) : m_key(std::move(key)), m_value(value) {}

    const std::string& Key() const { return m_key; }
    int Value() const { return m_value; }

private:
    std::string m_key;
    int m_value;
};

class StringIntDictionary : public PairListDictionary<std::string, int, StringIntPair>
{
};
