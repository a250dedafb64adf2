/*
 * Keeps the signed-in account as separate keys in the key-value store and passes its token through
 * the credential store on the way in and out. A sign-in compares the user's id with the stored
 * one, and the outcome decides whether the keys are rewritten and flushed. Setting a key and
 * flushing are separate steps, so StoreToken leaves the flush to its caller.
 */
#include "services/StoredAccount.h"

#include <exception>

#include "backend/User.h"
#include "engine/Console.h"
#include "engine/crypto/CredentialStore.h"
#include "services/DWKServerManager.h"
#include "store/KeyValueStorage.h"

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

std::string StoredAccount::ReadText(std::string_view key)
{
    // The empty default stands for a key that is not set, so callers treat empty text as nothing
    // stored.
    return KeyValueStorage::GetValue(key, Value(std::string())).ToText();
}

bool StoredAccount::StoreIfNewUser(const Tarnby::Orvane::User& user, const std::string& token)
{
    const std::string stored = ReadText(DWKServerManager::STORED_ORVANE_ID_KEY);
    // The same user signing in again mends a token that no longer reads.
    if (!stored.empty() && stored == std::to_string(user.OrvaneID()) && !TokenUnreadable())
        return false;

    const auto& primary = user.PrimaryAuthService();
    const std::string id = primary ? primary->ID().value_or("") : std::string();
    const std::string type = primary ? primary->Type().value_or("") : std::string();
    // `stored` was read before any key changed, so this keeps the outgoing id: with 5 stored and
    // user 8 signing in, this key gets 5 and the stored id becomes 8.
    KeyValueStorage::SetValue(DWKServerManager::LAST_ORVANE_ID_KEY, Value(stored));
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_ID_KEY, Value(id));
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_NAME_KEY, Value(type));
    StoreToken(token);
    // Written after the other keys: if an earlier write throws while another user signs in, the
    // stored id still differs and the next sign-in writes again.
    KeyValueStorage::SetValue(DWKServerManager::STORED_ORVANE_ID_KEY, Value(user.OrvaneID()));
    Flush();
    return true;
}

void StoredAccount::StoreToken(const std::string& token)
{
    engine::crypto::CredentialStore credentials;
    const std::optional<std::string> protectedToken = credentials.Protect(token);
    if (!protectedToken)
        engine::Console::Error("The sign-in token could not be protected and is not stored");
    // When protection fails, empty text replaces the old token, so the previous account's token
    // does not stay beside the new sign-in id.
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_TOKEN_KEY, Value(protectedToken.value_or("")));
}

void StoredAccount::Flush()
{
    // A failed flush does not reach the caller as a std::exception, so StoreIfNewUser still
    // returns true for keys it has set.
    try {
        KeyValueStorage::Flush();
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("The sign-in keys could not be flushed: ") + error.what());
    }
}

std::string StoredAccount::ReadToken()
{
    const std::string stored = ReadText(DWKServerManager::AUTH_SERVICE_TOKEN_KEY);
    if (stored.empty())
        return {};
    engine::crypto::CredentialStore credentials;
    const std::optional<std::string> token = credentials.Unprotect(stored);
    if (!token)
        return {};
    // Unprotect also yields a token for text that is not in protected form. Such text is replaced
    // here, without a flush.
    if (!engine::crypto::CredentialStore::IsProtected(stored)) {
        if (const std::optional<std::string> protectedToken = credentials.Protect(*token))
            KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_TOKEN_KEY, Value(*protectedToken));
    }
    return *token;
}

bool StoredAccount::TokenUnreadable()
{
    const std::string stored = ReadText(DWKServerManager::AUTH_SERVICE_TOKEN_KEY);
    if (stored.empty())
        return false;
    engine::crypto::CredentialStore credentials;
    return !credentials.Unprotect(stored).has_value();
}

void StoredAccount::ForgetUnreadableAccount()
{
    KeyValueStorage::Remove(DWKServerManager::AUTH_SERVICE_ID_KEY);
    KeyValueStorage::Remove(DWKServerManager::AUTH_SERVICE_NAME_KEY);
    KeyValueStorage::Remove(DWKServerManager::AUTH_SERVICE_TOKEN_KEY);
    Flush();
}
