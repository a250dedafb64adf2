#pragma once

#include <memory>

class ObjectPoolScope;

/// How far a scope's prewarming has got; it only ever moves forward.
enum class PrewarmState
{
    NoPrewarm = 0,
    Prewarming = 1,
    Prewarmed = 2,
};

/// Marks a scope as prewarming while it lives; disposing it (or ending its life, also when a
/// routine holding it is stopped) marks the scope prewarmed.
class PrewarmScope
{
public:
    explicit PrewarmScope(std::weak_ptr<ObjectPoolScope> scope);
    ~PrewarmScope() { Dispose(); }
    PrewarmScope(const PrewarmScope&) = delete;
    PrewarmScope& operator=(const PrewarmScope&) = delete;

    void Dispose();

private:
    std::weak_ptr<ObjectPoolScope> m_scope;
    bool m_disposed = false;
};
