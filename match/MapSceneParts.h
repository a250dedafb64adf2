#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/game/SharedVariables.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "app/cards/UICardHolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

/// Small builders shared by the campaign map's scenes.
namespace MapSceneParts {

/// The shared variable of that name, made on first use.
inline std::shared_ptr<IntVariable> SharedInt(const std::string& name)
{
    if (auto existing = engine::Resources::Load<IntVariable>(name))
        return existing;
    auto variable = std::make_shared<IntVariable>(name);
    engine::Resources::Add(name, variable);
    return variable;
}

inline engine::SceneObject* Part(engine::SceneObject& parent, const std::string& name)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

template <class T>
T* PartWith(engine::SceneObject& parent, const std::string& name)
{
    return Part(parent, name)->AddComponent<T>();
}

template <class T>
engine::Ref<T> RefTo(T* object)
{
    return engine::Ref<T>(object);
}

/// A cup's prize display: the regular prize with its coin label, and the final prize with nine
/// prize cards (named in the owner's order), six draft tokens by draft type and a card holder.
struct PrizeParts
{
    engine::Ref<engine::SceneObject> m_regular;
    engine::Ref<engine::ui::Text> m_coins;
    engine::Ref<engine::SceneObject> m_final;
    std::array<engine::Ref<engine::SceneObject>, 9> m_cards;
    std::array<engine::Ref<engine::SceneObject>, 6> m_tokens;
    UICardHolder* m_holder = nullptr;
};

inline PrizeParts BuildPrizeParts(engine::SceneObject& parent, const std::array<const char*, 9>& cardNames)
{
    PrizeParts parts;
    engine::SceneObject* regular = Part(parent, "reward_regular");
    parts.m_regular = RefTo(regular);
    parts.m_coins = RefTo(PartWith<engine::ui::Text>(*regular, "coins"));
    engine::SceneObject* final = Part(parent, "reward_final");
    parts.m_final = RefTo(final);
    for (std::size_t k = 0; k < parts.m_cards.size(); ++k)
        parts.m_cards[k] = RefTo(Part(*final, cardNames[k]));
    for (std::size_t k = 0; k < parts.m_tokens.size(); ++k)
        parts.m_tokens[k] = RefTo(Part(*final, "draft_token_" + std::to_string(k)));
    parts.m_holder = PartWith<UICardHolder>(*final, "card_holder");
    return parts;
}

constexpr const char* SELECTED_CUP = "SelectedCupId";
constexpr const char* SELECTED_MATCH = "SelectedMatchID";
/// The multiplayer match chosen on the mode select.
constexpr const char* SELECTED_MATCH_MULTIPLAYER = "SelectedMatchIDMultiplayer";

}  // namespace MapSceneParts
