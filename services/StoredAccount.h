#pragma once

#include <optional>
#include <string>

namespace Tarnby::Orvane {
class User;
}

/// The signed-in account's keys in the key-value store. The token goes only through the
/// credential store, so the store never holds it in clear text.
class StoredAccount
{
public:
    /// When "stored_orvane_id" is empty or names another user, or its token cannot be read:
    /// moves it into "last_orvane_id", writes the user's primary sign-in id, type and `token` and
    /// the user's id, then flushes. True when it wrote. A token that cannot be protected is not
    /// stored (logged).
    static bool StoreIfNewUser(const Tarnby::Orvane::User& user, const std::string& token);
    /// The stored token in clear, empty when there is none or it cannot be read (logged). A token
    /// an earlier build left in clear text is rewritten in the protected form.
    static std::string ReadToken();
    /// A token is stored that cannot be decrypted on this device.
    static bool TokenUnreadable();
    /// Drops the sign-in id, type and token, and flushes; the stored user id stays, so that the
    /// next sign-in moves it into "last_orvane_id".
    static void ForgetUnreadableAccount();
    static std::string ReadText(std::string_view key);
    /// Writes `token` protected under "auth_service_token", without flushing. A token that cannot
    /// be protected is not stored (logged).
    static void StoreToken(const std::string& token);
    /// Flushes the store; a failure is logged.
    static void Flush();
};
