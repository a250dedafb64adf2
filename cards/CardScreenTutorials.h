#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

/// Where the new-user flow puts its scene scripts into the card screens: the flow registers one
/// adder per screen name, and each screen's builder hands its root over once its objects exist.
/// The screens stay free of the flow's classes. Main thread only.
struct CardScreenTutorials
{
    using Adder = std::function<void(engine::SceneObject& root)>;

    /// Replaces the adder of that screen.
    static void Register(std::string sceneName, Adder adder);
    /// Runs the screen's adder, if one is registered.
    static void AddTo(std::string_view sceneName, engine::SceneObject& root);
    static void Clear();
};
