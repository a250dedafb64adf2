#pragma once

#include "progression/map/CupSelectUIManager.h"
