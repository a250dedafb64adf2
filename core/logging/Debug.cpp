/*
 * Registers the "Debug" console category on the first call and returns the cached id after that.
 */
#include "core/logging/Debug.h"

#include "core/logging/ConsoleLog.h"

int Debug::DebugCategory()
{
    static const int s_category = ConsoleLog::CreateCategory("Debug");
    return s_category;
}
