#include "mid/Middle.h"
#include "high/Top.h"
