// Blobs: storage slots of a kind that an account asks for, lists and deletes.
//
// Rows:
//   "blob"  AccountKey(account) + "/" + the blob id (ten digits) -> {"type", "path", "id"}

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/json/Json.h"
#include "server/Router.h"
#include "server/UserState.h"

namespace Tarnby::Server {

namespace {

constexpr std::size_t MAX_TYPE_BYTES = 64;
constexpr std::size_t MAX_IDENTITY_BYTES = 128;

/// A name that goes into a storage path: letters, digits and a few marks only.
bool IsPathName(const std::string& text, std::size_t maxBytes, bool allowColon)
{
    if (text.empty() || text.size() > maxBytes || text == "." || text == "..")
        return false;
    return std::all_of(text.begin(), text.end(), [allowColon](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-' || (allowColon && c == ':');
    });
}

std::string BlobKey(std::int64_t account, std::int64_t id)
{
    char number[24];
    std::snprintf(number, sizeof number, "%010lld", static_cast<long long>(id));
    return AccountKey(account) + "/" + number;
}

std::optional<JsonDictionary> ParseBlob(const std::string& text)
{
    JsonValue value = JSON::Deserialise(std::string_view(text));
    if (!value.IsDictionary())
        return std::nullopt;
    return std::move(value.AsDictionary());
}

JsonDictionary Description(const JsonDictionary& blob)
{
    JsonDictionary description;
    description.Set("path", Field::Text(blob, "path"));
    description.Set("id", Field::Integer(blob, "id").value_or(0));
    return description;
}

Reply NewBlob(const Call& call, StoreTransaction& store)
{
    const std::string type = Field::Text(call.m_message, "type");
    const std::string identity = Field::Text(call.m_message, "aws_identity");
    if (!IsPathName(type, MAX_TYPE_BYTES, false) || !IsPathName(identity, MAX_IDENTITY_BYTES, true))
        return Reply::Error(ErrorCode::UNKNOWN, "Bad blob request");
    const std::int64_t id = store.NextId("blob");
    if (id > std::numeric_limits<std::int32_t>::max())
        return Reply::Error(ErrorCode::INTERNAL, "No blob ids left");
    JsonDictionary blob;
    blob.Set("type", type);
    blob.Set("path", identity + "/" + type + "/" + std::to_string(id));
    blob.Set("id", id);
    store.Put("blob", BlobKey(*call.m_account, id), JSON::Serialise(JsonValue(blob), false, true));
    return Reply::Ok(Description(blob));
}

Reply ListBlobs(const Call& call, StoreTransaction& store)
{
    const JsonValue* type = call.m_message.Find("type");
    if (type != nullptr && !type->IsString())
        return Reply::Error(ErrorCode::UNKNOWN, "Bad blob type");
    JsonList blobs;
    for (const auto& [key, text] : store.List("blob", AccountKey(*call.m_account) + "/"))
        if (const std::optional<JsonDictionary> blob = ParseBlob(text))
            if (type == nullptr || type->AsString().empty() || Field::Text(*blob, "type") == type->AsString())
                blobs.emplace_back(Description(*blob));
    JsonDictionary reply;
    reply.Set("blobs", std::move(blobs));
    return Reply::Ok(std::move(reply));
}

/// Whether `id` is in the list (none: not listed).
bool Listed(const JsonList* ids, std::int64_t id)
{
    return ids != nullptr && std::any_of(ids->begin(), ids->end(), [id](const JsonValue& value) {
               return value.IsInteger() && value.AsInt64() == id;
           });
}

Reply DeleteBlobs(const Call& call, StoreTransaction& store)
{
    const JsonValue* type = call.m_message.Find("type");
    const JsonValue* ids = call.m_message.Find("ids");
    const JsonValue* excluded = call.m_message.Find("excluded_ids");
    if (type == nullptr || !type->IsString() || (ids != nullptr && !ids->IsList()) ||
        (excluded != nullptr && !excluded->IsList()))
        return Reply::Error(ErrorCode::UNKNOWN, "Bad blob request");
    const JsonList* only = ids != nullptr ? &ids->AsList() : nullptr;
    const JsonList* kept = excluded != nullptr ? &excluded->AsList() : nullptr;
    // The empty type stands for every type.
    for (const auto& [key, text] : store.List("blob", AccountKey(*call.m_account) + "/"))
    {
        const std::optional<JsonDictionary> blob = ParseBlob(text);
        if (!blob)
            continue;
        const std::int64_t id = Field::Integer(*blob, "id").value_or(0);
        if ((type->AsString().empty() || Field::Text(*blob, "type") == type->AsString()) &&
            (only == nullptr || Listed(only, id)) && !Listed(kept, id))
            store.Erase("blob", key);
    }
    return Reply::Ok();
}

}  // namespace

void AddBlobRoutes(Router& router)
{
    const RouteOptions session{true, true};
    router.Add("/blob/get_new", session, NewBlob);
    router.Add("/blob/get", session, ListBlobs);
    router.Add("/blob/delete", session, DeleteBlobs);
}

}  // namespace Tarnby::Server
