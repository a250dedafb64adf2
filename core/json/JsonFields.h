#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include "core/json/JsonValue.h"

/// Small readers for hand-authored JSON files (layouts, clips): a missing or mistyped value reads
/// as none, so each loader reports its own error.
namespace JsonFields {

/// The member `key` of an object; none when `object` is not one or lacks it.
inline const JsonValue* Field(const JsonValue& object, std::string_view key)
{
    return object.IsDictionary() ? object.AsDictionary().Find(key) : nullptr;
}

/// A finite number within ±`limit` as a float; none for anything else.
inline std::optional<float> Float(const JsonValue* value, double limit)
{
    if (!value || !value->IsNumber())
        return std::nullopt;
    const double number = value->IsUnsigned()  ? static_cast<double>(value->AsUInt64())
                          : value->IsInteger() ? static_cast<double>(value->AsInt64())
                                               : value->AsDouble();
    if (!std::isfinite(number) || std::fabs(number) > limit)
        return std::nullopt;
    return static_cast<float>(number);
}

}  // namespace JsonFields
