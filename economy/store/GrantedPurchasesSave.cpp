/*
 * Keeps the set of granted transaction ids and moves it to and from one JSON text in the key-value
 * store. Store writes what Save builds; Load replaces the set with what Read accepts.
 */
#include "economy/store/GrantedPurchasesSave.h"

#include <exception>
#include <vector>

#include "core/json/Json.h"
#include "engine/Console.h"
#include "store/KeyValueStorage.h"

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

std::string GrantedPurchasesSave::Save()
{
    JsonList ids;
    for (const std::string& id : m_granted)
        ids.push_back(JsonValue(id));
    JsonDictionary document;
    document.Set("granted", JsonValue(std::move(ids)));
    return JSON::Serialise(JsonValue(std::move(document)), false, true);
}

void GrantedPurchasesSave::Read(std::string_view text)
{
    const JsonValue document = JSON::Deserialise(text);
    const JsonValue* list = document.IsDictionary() ? document.AsDictionary().Find("granted") : nullptr;
    if (!list || !list->IsList())
        throw SaveRecordValueError("the granted purchases are no list");
    // Filled aside and moved in at the end, so an entry that is no text throws before m_granted is
    // touched. An id listed twice collapses into one.
    std::set<std::string> granted;
    for (const JsonValue& id : list->AsList()) {
        if (!id.IsString())
            throw SaveRecordValueError("a granted purchase id is no text");
        granted.insert(id.AsString());
    }
    m_granted = std::move(granted);
}

std::string GrantedPurchasesSave::PrintState()
{
    std::vector<std::string> ids(m_granted.begin(), m_granted.end());
    return PrintStringArray(ids);
}

void GrantedPurchasesSave::Load()
{
    const std::string text = KeyValueStorage::GetValue(STORAGE_KEY, Value(std::string())).ToText();
    // Emptied before reading, so neither an absent text nor one that Read rejects leaves ids from
    // an earlier load behind.
    Reset();
    if (text.empty())
        return;
    try {
        Read(text);
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("fail to read ") + std::string(STORAGE_KEY) + ": " + error.what());
    }
}

void GrantedPurchasesSave::Store() { KeyValueStorage::SetValue(STORAGE_KEY, Value(Save())); }
