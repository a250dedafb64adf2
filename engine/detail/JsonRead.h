/*
 * Reads typed values out of rapidjson trees for the readers of JSON assets. The readers that take
 * a key look it up through Member: an absent key gives the caller's fallback, while a present
 * value of the wrong type throws FormatError with a message naming the key. Numbers and Triple
 * take the value itself, and have no fallback.
 */
#pragma once

#include <stdexcept>
#include <string>

#include <rapidjson/document.h>

#include "engine/math/Vector3.h"

namespace engine::detail::json {

/// Bad content in one of the engine's JSON assets; the reader turns it into a logged error.
struct FormatError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Null covers both a missing key and a value that is not an object. The pointer leads into the
// document and lasts no longer than it.
inline const rapidjson::Value* Member(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

inline std::string Text(const rapidjson::Value& object, const char* key, const std::string& fallback = {})
{
    const rapidjson::Value* v = Member(object, key);
    if (!v)
        return fallback;
    if (!v->IsString())
        throw FormatError(std::string("\"") + key + "\" must be a string");
    // The explicit length keeps text with an embedded zero whole.
    return {v->GetString(), v->GetStringLength()};
}

inline float Number(const rapidjson::Value& object, const char* key, float fallback)
{
    const rapidjson::Value* v = Member(object, key);
    if (!v)
        return fallback;
    if (!v->IsNumber())
        throw FormatError(std::string("\"") + key + "\" must be a number");
    return static_cast<float>(v->GetDouble());
}

inline bool Boolean(const rapidjson::Value& object, const char* key, bool fallback)
{
    const rapidjson::Value* v = Member(object, key);
    if (!v)
        return fallback;
    if (!v->IsBool())
        throw FormatError(std::string("\"") + key + "\" must be true or false");
    return v->GetBool();
}

/// A list of exactly `count` numbers.
inline void Numbers(const rapidjson::Value& v, float* out, unsigned count, const std::string& what)
{
    if (!v.IsArray() || v.Size() != count)
        throw FormatError(what + " must be a list of " + std::to_string(count) + " numbers");
    // A bad element throws after earlier ones are written: [1, "x", 3] leaves out[0] set to 1.
    for (unsigned i = 0; i < count; ++i) {
        if (!v[i].IsNumber())
            throw FormatError(what + " must be a list of " + std::to_string(count) + " numbers");
        out[i] = static_cast<float>(v[i].GetDouble());
    }
}

inline Vector3 Triple(const rapidjson::Value& v, const std::string& what)
{
    float n[3];
    Numbers(v, n, 3, what);
    return {n[0], n[1], n[2]};
}

}  // namespace engine::detail::json
