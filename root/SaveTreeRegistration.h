#pragma once

/// Binds the save records of the folders above storage into the save tree (storage's own are
/// bound from the start). The game does it before it builds its save manager; a test that needs
/// the whole tree does it first too. Binding twice changes nothing.
class SaveTreeRegistration
{
public:
    static void Register();
};
