#pragma once
#include "../Top.h"
