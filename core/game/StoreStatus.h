#pragma once

#include "engine/Asset.h"

/// Store flags set up as an asset; nothing reads them.
class StoreStatus : public engine::Asset
{
public:
    using engine::Asset::Asset;

    bool AllStar = false;
    bool veteralBall = false;
    bool championshipBall = false;
};
