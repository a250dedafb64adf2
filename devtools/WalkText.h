#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/SceneManager.h"

// Small helpers the walks share for reading what is on screen.
namespace WalkText {

inline std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

inline std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \n\t");
    const auto last = text.find_last_not_of(" \n\t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

inline bool Loaded(const std::string& scene) { return engine::SceneManager::GetSceneByName(scene).IsLoaded(); }

// Names or labels to try in order (a braced list inside a coroutine's co_yield trips the compiler).
template <class... Names>
std::vector<std::string> Buttons(const Names&... names)
{
    return {std::string(names)...};
}

}  // namespace WalkText
