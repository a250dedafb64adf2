#include "screens/Widget.h"
#include "mid/screens/WidgetLinks.h"
#include "low/Base.h"
