#pragma once

#include <cstdint>

namespace engine::detail {

/// The UI's own change counters. The frame's canvas update compares all of them every frame to
/// know that nothing it reads has moved, so they share one cache line.
struct UIClocks
{
    /// Canvases made, switched on or off, or destroyed.
    std::uint64_t m_canvasSwitches = 0;
    /// A canvas's mode, camera, plane distance, scale or pixels per unit set.
    std::uint64_t m_canvasSettings = 0;
    /// A scaler's settings set.
    std::uint64_t m_scalerSettings = 0;
    /// Any rectangle's anchors, pivot or size changed.
    std::uint64_t m_rectChanges = 0;
    /// Any rectangle's anchored position changed.
    std::uint64_t m_anchoredChanges = 0;
    /// Rectangles pended for a size check.
    std::uint64_t m_pends = 0;
    /// Layout marks, all-dirties and controllers coming or going.
    std::uint64_t m_layoutMarks = 0;
    bool operator==(const UIClocks&) const = default;
};

alignas(64) inline constinit UIClocks g_uiClocks;

}  // namespace engine::detail
