#pragma once
#include <vector>
#include "Sibling.h"
#include "low/Sibling.h"
#include "deep/../Sibling.h"
