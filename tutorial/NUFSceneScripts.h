#pragma once

/// Puts the new-user flow's scripts into the menu, match and side-path scenes as they are built.
struct NUFSceneScripts
{
    static void Register();
};
