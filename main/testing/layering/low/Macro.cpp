// Includes a header through a macro, so its path appears only after expansion.
#define FIXTURE_TOP_HEADER "high/Top.h"
#include FIXTURE_TOP_HEADER
