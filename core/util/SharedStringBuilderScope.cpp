/*
 * Takes a builder from the pool only when one is first needed and hands it back at most once per
 * borrowing.
 */
#include "core/util/SharedStringBuilderScope.h"

#include "core/util/StringUtils.h"

StringBuilder& SharedStringBuilderScope::Builder()
{
    if (!m_builder)
        m_builder = StringUtils::Pop();
    return *m_builder;
}

std::string SharedStringBuilderScope::ToString() { return Builder().ToString(); }

void SharedStringBuilderScope::Dispose()
{
    if (m_builder)
        StringUtils::Push(std::move(m_builder));
    m_builder.reset();
}
