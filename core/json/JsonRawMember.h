#pragma once

#include <optional>
#include <string_view>

/// The text of a top-level member of a JSON object's text, exactly as it stands there (a signature
/// is checked over those bytes, not over a re-serialised value). None when the text is not an
/// object or has no such member; a member named twice gives its first value.
std::optional<std::string_view> JsonRawMemberText(std::string_view objectText, std::string_view key);
