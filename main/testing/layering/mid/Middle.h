#pragma once
#include "low/Base.h"
#include "../low/Sibling.h"
#include <low/deep/Relative.h>
