#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"

/// The clip names and small steps that the sell and trade-up screens share: both drag owned
/// cards into slots and confirm with the same animated button and card-limit counter.
namespace CardSlotScreenParts {

inline constexpr int LINE_UP_SIZE = 5;
inline constexpr const char* CONFIRM_IN = "confirm_btn_in";
inline constexpr const char* CONFIRM_PULSE = "confirm_button_pulse";
inline constexpr const char* CONFIRM_SHEEN = "anglebtn_sheen";
inline constexpr const char* CONFIRM_STOP = "confirm_button_stop";
inline constexpr const char* CONFIRM_OUT = "confirm_btn_out";
inline constexpr const char* LIMIT_BLINK = "num_cardlimit_blink";
inline constexpr const char* LIMIT_BLINK_RESET = "num_cardlimit_blink_reset";

/// Shows or hides the node; nothing when it is gone.
inline void ShowNode(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

}  // namespace CardSlotScreenParts
