#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "multiplayer/Leaderboard.h"

class DeckData;
class LocaliseText;
namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

/// What the multiplayer list screens and popups share: labels, ring badges, the event clock, the
/// player's event row and a rival's deck and uniform.
namespace MultiplayerScreens {

void Show(engine::SceneObject* object, bool shown);
void Show(const engine::Ref<engine::SceneObject>& object, bool shown);
template <class T>
void ShowOf(const engine::Ref<T>& component, bool shown);
void SetLabel(const engine::Ref<engine::ui::Text>& label, const std::string& text);
/// The label's replacements become these (earlier ones go first), then its key is set.
void SetLocalised(LocaliseText* label, const std::string& key,
                  std::initializer_list<std::pair<const char*, std::string>> replacements);
/// "{0:n0}".
std::string Grouped(std::int64_t value);

/// The event expiry minus the server time, in 32-bit arithmetic as the save stores it.
std::int32_t EventSecondsLeft();
/// The signed-in player's row in the event boards; none without a backend user, with the user id
/// -1, or without a leaderboard manager.
std::optional<LeaderboardEntry> PlayerEventRow();

using RingBadges = std::array<engine::Ref<engine::SceneObject>, 5>;
/// Badge k (normal to platinum) shows exactly for ring level k; -1 shows none.
void ShowRingLevel(const RingBadges& badges, int rings);

/// Stretches a widget placed under a holder over the holder's whole rectangle.
void FillHolder(engine::SceneObject& widget);
/// Destroys every child of the holder now, so a refill keeps one widget per holder.
void ClearChildren(engine::SceneObject* holder);
/// A deck built from a rival's public team string by the validating loader; null when the text
/// cannot be read (it comes from another device).
std::shared_ptr<DeckData> RivalDeck(const std::optional<std::string>& publicUserState);
/// Dresses the opponent uniform in the deck's strip and colours (the colour id only inside the
/// table, row 0 otherwise); nothing without the uniform skinning or the colours table.
void DressRivalUniform(const DeckData& deck);

/// Scene building: a UI part with a component, and a part held by a Ref.
template <class T>
engine::Ref<T> Widget(engine::SceneObject& parent, const std::string& name);
engine::Ref<engine::SceneObject> PartRef(engine::SceneObject& parent, const std::string& name, bool active = true);
/// A backing image filling the screen behind its other parts; it takes no presses.
void AddBackdrop(engine::SceneObject& screen);

}  // namespace MultiplayerScreens

template <class T>
engine::Ref<T> MultiplayerScreens::Widget(engine::SceneObject& parent, const std::string& name)
{
    return engine::Ref<T>(PartRef(parent, name).Get()->template AddComponent<T>());
}

template <class T>
void MultiplayerScreens::ShowOf(const engine::Ref<T>& component, bool shown)
{
    if (T* live = component.Get())
        Show(live->GetSceneObject(), shown);
}
