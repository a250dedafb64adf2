#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"

/// Arrays of plain records in the wrapper shape of the data files: one object whose single
/// member "DWKCardData" holds the array. A record type T gives `static T FromJsonObject(const
/// JsonValue&)` and `JsonValue ToJsonObject() const`.
class JsonHelper
{
public:
    static constexpr std::string_view WRAPPER_MEMBER = "DWKCardData";

    /// The wrapper's records in order; a text that is no JSON object, or an object without the
    /// array, gives no records. Throws FormatException for a broken \u escape.
    template <class T>
    static std::vector<T> FromJson(std::string_view json)
    {
        std::vector<T> records;
        const JsonValue root = JSON::Deserialise(json);
        if (!root.IsDictionary())
            return records;
        const JsonValue* array = root.AsDictionary().Find(WRAPPER_MEMBER);
        if (array == nullptr || !array->IsList())
            return records;
        records.reserve(array->AsList().size());
        for (const JsonValue& element : array->AsList())
            records.push_back(T::FromJsonObject(element));
        return records;
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false)
    {
        JsonList elements;
        elements.reserve(array.size());
        for (const T& record : array)
            elements.push_back(record.ToJsonObject());
        JsonDictionary wrapper;
        wrapper.Set(WRAPPER_MEMBER, JsonValue(std::move(elements)));
        return JSON::Serialise(JsonValue(std::move(wrapper)), prettyPrint, true);
    }
};
