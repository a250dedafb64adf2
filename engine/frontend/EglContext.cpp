/*
 * Brings up a desktop GL 3.3 core context on Mesa's surfaceless EGL platform and makes it current,
 * giving back null with a logged warning at the first step that fails. The display is handed to
 * the context object as soon as it has started, so every later early return lets the destructor
 * undo what was made so far.
 */
#include "engine/frontend/EglContext.h"

#include <epoxy/egl.h>

#include <cstring>
#include <string>

#include "engine/Console.h"

namespace engine {

std::unique_ptr<EglContext> EglContext::Create()
{
    // Asked of no display, EGL lists its client extensions, which can be read before a display
    // exists; an EGL without them answers null.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        Console::Warning("No off-screen GL: EGL has no surfaceless platform");
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        Console::Warning("No off-screen GL: the surfaceless EGL display does not start");
        return nullptr;
    }
    std::unique_ptr<EglContext> context(new EglContext());
    context->m_display = display;
    if (!eglBindAPI(EGL_OPENGL_API)) {
        Console::Warning("No off-screen GL: EGL offers no desktop GL");
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // Without a surface the context needs no configuration.
    EGLContext created = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (created == EGL_NO_CONTEXT) {
        Console::Warning("No off-screen GL: no 3.3 core context (EGL error " + std::to_string(eglGetError()) + ")");
        return nullptr;
    }
    // Stored before it is made current, so that a failure below still destroys it.
    context->m_context = created;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, created)) {
        Console::Warning("No off-screen GL: the context cannot be made current");
        return nullptr;
    }
    return context;
}

EglContext::~EglContext()
{
    if (!m_display)
        return;
    // EGL only marks a context for deletion while it is current, so it is released first.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context)
        eglDestroyContext(m_display, m_context);
    // The display stays initialised: Mesa keeps one per process and a later context reuses it.
}

}  // namespace engine
