#pragma once

#include <string_view>
#include <vector>

/// The layouts of the results screen "ResultMenu" and the fame level-up popup
/// "FameLevelupPopup": every widget their controllers fill, by name, with the clips of the
/// built-in clip files "UIAnim/<scene>/<node>".
struct ResultsScenes
{
    /// One animated node's clip file and the clips the code plays on it.
    struct NodeClips
    {
        std::string_view m_scene;
        std::string_view m_node;
        std::vector<std::string_view> m_clips;
    };

    static void Register();
    static const std::vector<NodeClips>& RequiredClips();
    /// Logs an error for each clip file or clip of RequiredClips that is missing; true when none is.
    static bool CheckContent();
};
