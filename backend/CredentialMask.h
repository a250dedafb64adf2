#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Tarnby::Orvane {

/// What a masked credential reads as in a log line.
inline constexpr std::string_view MASKED_VALUE = "****";

/// Members whose values are credentials wherever they appear in a request or a reply.
inline constexpr std::array<std::string_view, 2> CREDENTIAL_KEYS{"session_id", "token"};

/// Whether a member of that name holds a credential.
bool IsCredentialKey(std::string_view key, std::span<const std::string_view> keys = CREDENTIAL_KEYS);

/// The JSON text with the value of every member named in `keys` replaced by the mask, at any
/// depth. It works on text that is truncated or malformed too, so a bad reply can be logged
/// without leaking what it carries.
std::string MaskCredentials(std::string_view jsonText, std::span<const std::string_view> keys = CREDENTIAL_KEYS);

}  // namespace Tarnby::Orvane
