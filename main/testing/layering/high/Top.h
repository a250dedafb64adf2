#pragma once
#include "mid/Middle.h"
#include <low/Base.h>
#include "inner/Part.h"
