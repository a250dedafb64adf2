#pragma once

/// The stored card-game playback speed (0 normal, 1 mid, 2 high), kept in the save manager's
/// card-game speed record; without a save manager it lasts for the run.
class CardGameSpeed
{
public:
    static int GetSpeed();
    static void SetSpeed(int speed);
};
