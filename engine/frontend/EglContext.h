#pragma once

#include <memory>

namespace engine {

/// An OpenGL 3.3 core context with no window and no display (Mesa's surfaceless platform), for
/// drawing off screen. Current from creation until it goes.
class EglContext
{
public:
    /// None, with the reason logged, when the platform offers no such context.
    static std::unique_ptr<EglContext> Create();
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

private:
    EglContext() = default;
    void* m_display = nullptr;
    void* m_context = nullptr;
};

}  // namespace engine
