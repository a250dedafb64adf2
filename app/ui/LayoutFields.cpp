/*
 * Turns optional JSON values into typed layout fields and splits slash-separated node paths. An
 * absent list or flag counts as valid and leaves the default in force, while a present value of
 * the wrong shape is reported through the return value or through `ok`. The flag reader clears
 * `ok` but does not set it, so a caller can gather several reads in one variable.
 */
#include "app/ui/LayoutFields.h"

#include <utility>

#include "core/json/JsonFields.h"

namespace LayoutFields {

std::optional<float> Number(const JsonValue* value) { return JsonFields::Float(value, NUMBER_LIMIT); }

bool Numbers(const JsonValue* value, std::size_t count, float* out)
{
    if (!value)
        return true;
    if (!value->IsList() || value->AsList().size() != count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const auto number = Number(&value->AsList()[i]);
        if (!number)
            return false;
        // Written as it is read: when a later element is malformed, the earlier ones have already
        // replaced the caller's defaults, so `out` is not to be used after false.
        out[i] = *number;
    }
    return true;
}

bool Flag(const JsonValue* value, bool fallback, bool& ok)
{
    if (!value)
        return fallback;
    if (!value->IsBool()) {
        ok = false;
        return fallback;
    }
    return value->AsBool();
}

std::optional<engine::ui::TextAnchor> Anchor(std::string_view name)
{
    using engine::ui::TextAnchor;
    static constexpr std::pair<std::string_view, TextAnchor> NAMES[] = {
        {"UpperLeft", TextAnchor::UpperLeft},   {"UpperCenter", TextAnchor::UpperCenter}, {"UpperRight", TextAnchor::UpperRight},
        {"MiddleLeft", TextAnchor::MiddleLeft}, {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},   {"LowerCenter", TextAnchor::LowerCenter}, {"LowerRight", TextAnchor::LowerRight}};
    for (const auto& [text, anchor] : NAMES)
        if (text == name)
            return anchor;
    return std::nullopt;
}

std::string ParentPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LeafName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace LayoutFields
