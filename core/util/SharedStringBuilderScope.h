#pragma once

#include <memory>
#include <string>

#include "core/util/StringBuilder.h"

/// Borrows a builder from the shared pool for the length of a scope and gives it back when the
/// scope ends, also when an exception passes through.
class SharedStringBuilderScope
{
public:
    SharedStringBuilderScope() = default;
    ~SharedStringBuilderScope() { Dispose(); }
    SharedStringBuilderScope(const SharedStringBuilderScope&) = delete;
    SharedStringBuilderScope& operator=(const SharedStringBuilderScope&) = delete;
    SharedStringBuilderScope(SharedStringBuilderScope&& other) noexcept = default;
    SharedStringBuilderScope& operator=(SharedStringBuilderScope&& other) noexcept
    {
        if (this != &other) {
            Dispose();
            m_builder = std::move(other.m_builder);
        }
        return *this;
    }

    /// Popped from the pool on first use; valid until Dispose or the end of the scope.
    StringBuilder& Builder();
    /// The builder's text (a builder is popped first if none was taken).
    std::string ToString();
    /// Gives the builder back; nothing when none was taken. Safe to call twice.
    void Dispose();

private:
    std::unique_ptr<StringBuilder> m_builder;
};
