#pragma once

/// The campaign map's cup select screen. Only its elite flag so far: the map sets it when the
/// player switches to the elite campaign.
class CupSelectUIManager
{
public:
    static inline bool EliteModeStatic = false;
};
