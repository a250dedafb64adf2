/*
 * Keeps one map from scene name to adder, which registering, running and clearing all share.
 */
#include "cards/CardScreenTutorials.h"

#include <map>

namespace {

std::map<std::string, CardScreenTutorials::Adder, std::less<>>& Adders()
{
    static std::map<std::string, CardScreenTutorials::Adder, std::less<>> adders;
    return adders;
}

}  // namespace

void CardScreenTutorials::Register(std::string sceneName, Adder adder) { Adders()[std::move(sceneName)] = std::move(adder); }

void CardScreenTutorials::AddTo(std::string_view sceneName, engine::SceneObject& root)
{
    const auto found = Adders().find(sceneName);
    // A registered but empty std::function is skipped too, since calling one would throw.
    if (found != Adders().end() && found->second)
        found->second(root);
}

void CardScreenTutorials::Clear() { Adders().clear(); }
