/*
 * Keeps the visibility in one function-local static, initialised on first use and shared by
 * Cursor's static methods.
 */
#include "engine/Cursor.h"

namespace engine {
namespace {

bool& VisibleFlag()
{
    static bool s_visible = true;
    return s_visible;
}

}  // namespace

bool Cursor::Visible() { return VisibleFlag(); }

void Cursor::SetVisible(bool visible) { VisibleFlag() = visible; }

void Cursor::Reset() { VisibleFlag() = true; }

}  // namespace engine
