/*
 * Builds a table of animation lengths from JSON and looks lengths up by state name. Text that is
 * not a JSON object yields null, while a bad entry costs only itself.
 */
#include "powerplay/athletes/AnimationInfo.h"

#include <exception>

#include "core/json/Json.h"
#include "core/json/JsonValue.h"
#include "engine/Console.h"

float AnimationInfo::GetAnimationlength(const std::string& animName)
{
    float length = 0.0f;
    return m_animationInfo.TryGetValue(animName, length) ? length : 0.0f;
}

std::shared_ptr<AnimationInfo> AnimationInfo::FromJson(std::string_view json, std::string name)
{
    JsonValue root;
    try {
        root = JSON::Deserialise(json);
    } catch (const std::exception& error) {
        engine::Console::Error("AnimationInfo \"" + name + "\": not JSON: " + error.what());
        return nullptr;
    }
    if (!root.IsDictionary()) {
        engine::Console::Error("AnimationInfo \"" + name + "\": not a JSON object of lengths");
        return nullptr;
    }
    // The name is copied, not moved, because the loop below still logs it.
    auto info = std::make_shared<AnimationInfo>(name);
    for (const auto& [state, value] : root.AsDictionary()) {
        // Any value that is not a number becomes -1.0, so the one test below rejects wrong types
        // and negative lengths alike. For example, 2 gives 2.0 and 0 is kept, but the string "2"
        // gives -1.0 and is left out.
        const double length = value.IsInteger() ? static_cast<double>(value.AsInt64()) : value.IsDouble() ? value.AsDouble() : -1.0;
        if (length < 0.0) {
            engine::Console::Error("AnimationInfo \"" + name + "\": the length of \"" + state + "\" is not a length; left out");
            continue;
        }
        info->m_animationInfo.Add(state, static_cast<float>(length));
    }
    return info;
}
