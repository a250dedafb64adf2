#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/User.h"
#include "core/json/JsonValue.h"
#include "core/util/DateTime.h"

namespace Tarnby::Orvane::Services::Auth::Model {

// Reading a model from a reply converts each member to the field's type: any value to its text
// for strings, numbers and numeric text to integers, booleans and "true"/"false" (any case) to
// booleans; null gives empty text, 0 or false. A missing required member or a value that does not
// convert is logged as an error in the backend's category and the model reads as none.
// Text forms mask tokens and session ids.

/// One sign-in method of an account. The token is a credential.
class AuthMethod
{
public:
    std::string Id;
    std::string AuthType;
    std::string Token;
    bool IsPrimaryMethod = false;

    static std::optional<AuthMethod> Read(const JsonDictionary& data);
    std::string ToString() const;
};

/// One backend account with its sign-in methods.
class Account
{
public:
    std::optional<std::int32_t> Id;
    std::string Name;
    std::string Alias;
    std::optional<bool> HasApp;
    std::vector<AuthMethod> AuthMethods;
    /// The last method marked primary; none when no method is.
    std::optional<AuthMethod> PrimaryAuthMethod;

    /// A "services" entry that does not read logs "AuthMethod instantiation fails. Data={0}".
    static std::optional<Account> Read(const JsonDictionary& data);
    std::string ToString() const;
};

/// The reply of a login or an upgrade.
class AuthResult
{
public:
    Model::Account Account;
    /// The same "user" object read as a backend user, carrying the session id.
    std::shared_ptr<Orvane::User> User;
    std::string SessionId;
    std::optional<DateTime> LastSeen;
    std::optional<DateTime> FirstSeen;
    std::optional<std::int32_t> SessionCount;
    bool IsAuthenticated = false;

    /// An unreadable "user" logs "Account intantiation fails. Data={0}".
    static std::optional<AuthResult> Read(const JsonDictionary& data);
    std::string ToString() const;
};

/// The reply of an attach.
class AttachResult
{
public:
    Model::Account Account;
    std::string AuthType;
    std::string ServiceId;
    std::string SessionId;

    static std::optional<AttachResult> Read(const JsonDictionary& data);
    std::string ToString() const;
};

/// Reads a reply's list of accounts; any entry that does not read logs "Account intantiation
/// fails. Data={0}" with the whole list and gives none.
std::optional<std::vector<Account>> ReadAccountList(const JsonList& list);

/// What a credential reads as in a text form: the mask, or nothing for an empty value.
std::string MaskedCredential(const std::string& value);

}  // namespace Tarnby::Orvane::Services::Auth::Model
