#pragma once

#include <utility>

#include "engine/io/Files.h"

namespace engine::testing {

/// Installs a file fault hook for one scope and puts the earlier one back.
class ScopedFaultHook
{
public:
    explicit ScopedFaultHook(io::FaultHook hook)
        : m_previous(io::SetFaultHook(std::move(hook)))
    {
    }
    ~ScopedFaultHook() { io::SetFaultHook(std::move(m_previous)); }
    ScopedFaultHook(const ScopedFaultHook&) = delete;
    ScopedFaultHook& operator=(const ScopedFaultHook&) = delete;

private:
    io::FaultHook m_previous;
};

}  // namespace engine::testing
