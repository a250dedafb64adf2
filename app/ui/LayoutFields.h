#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/Json.h"
#include "engine/ui/Text.h"

/// The field readers of the content layouts (ScreenLayout reads every layout with them).
namespace LayoutFields {

/// Numbers in a layout stay within this magnitude.
constexpr double NUMBER_LIMIT = 1.0e4;

std::optional<float> Number(const JsonValue* value);
/// A missing list leaves `out` as it is; a present one must hold `count` numbers.
bool Numbers(const JsonValue* value, std::size_t count, float* out);
/// A missing flag reads as `fallback`; one that is no bool clears `ok`.
bool Flag(const JsonValue* value, bool fallback, bool& ok);
/// "UpperLeft" … "LowerRight"; none for any other name.
std::optional<engine::ui::TextAnchor> Anchor(std::string_view name);

/// "A/B/C" → "A/B"; empty for a top node.
std::string ParentPath(const std::string& path);
/// "A/B/C" → "C".
std::string LeafName(const std::string& path);

}  // namespace LayoutFields
