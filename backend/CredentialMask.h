#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Tarnby::Orvane {

/// What a masked credential reads as in a log line.
inline constexpr std::string_view MASKED_VALUE = "****";

/// Members whose values are credentials wherever they appear in a request or a reply: the
/// envelope's signature and app key travel out, and replies carry tokens and signatures back.
inline constexpr std::array<std::string_view, 6> CREDENTIAL_KEYS{"session_id", "token", "signature",
                                                                 "hash",       "key",   "salt"};

/// Whether a member of that name holds a credential. Names compare ignoring ASCII case, as
/// services spell the same member "token" and "Token".
bool IsCredentialKey(std::string_view key, std::span<const std::string_view> keys = CREDENTIAL_KEYS);

/// The JSON text with the value of every member named in `keys` (ignoring case, escapes decoded)
/// replaced by the mask, at any depth. It works on text that is truncated or malformed too, so a bad reply can be logged
/// without leaking what it carries.
std::string MaskCredentials(std::string_view jsonText, std::span<const std::string_view> keys = CREDENTIAL_KEYS);

}  // namespace Tarnby::Orvane
