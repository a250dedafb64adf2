#include "high/NotWrittenYet.h"
