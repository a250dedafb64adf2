/*
 * Runs the wrapped routine to its end, then marks the operation complete.
 */
#include "core/async/AsyncEnumerator.h"

engine::Routine AsyncEnumerator<void>::Wait()
{
    co_yield engine::WaitValue(m_enumerator);
    Complete();
}
