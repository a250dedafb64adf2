#pragma once

/// Puts the new-user flow's scripts into the card screens' scenes as they are built.
struct NUFCardScreens
{
    static void Register();
};
