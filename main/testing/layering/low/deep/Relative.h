#pragma once
#include "../../mid/Middle.h"
