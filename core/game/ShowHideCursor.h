#pragma once

#include "engine/Behaviour.h"
#include "engine/Cursor.h"

/// Hides and shows the pointer, from events wired to it.
class ShowHideCursor : public engine::Behaviour
{
public:
    void HideCursor() { engine::Cursor::SetVisible(false); }
    void ShowCursor() { engine::Cursor::SetVisible(true); }
};
