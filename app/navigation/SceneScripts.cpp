/*
 * Keeps the type-erased attachers in one process-wide map keyed by scene name, where a second Set
 * under a name overwrites the first.
 */
#include "app/navigation/SceneScripts.h"

#include <map>

namespace {

std::map<std::string, std::any, std::less<>>& Attachers()
{
    // Built on first use, so registering during static initialisation finds a live map.
    static std::map<std::string, std::any, std::less<>> attachers;
    return attachers;
}

}  // namespace

void SceneScripts::Set(std::string sceneName, std::any attach) { Attachers()[std::move(sceneName)] = std::move(attach); }

// The result points into the map and must not be kept past a Clear.
const std::any* SceneScripts::Find(std::string_view sceneName)
{
    const auto found = Attachers().find(sceneName);
    return found != Attachers().end() ? &found->second : nullptr;
}

void SceneScripts::Clear() { Attachers().clear(); }
