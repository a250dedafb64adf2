#pragma once

#include <memory>
#include <string>

#include "core/game/VariableDisplay.h"

/// Shows a FloatVariable of seconds every frame: empty text when `m_bHideIfZero` and the value
/// is 0 or less; else UtilString::FloatToTime(value, m_format) when `m_bFormat` and a format is
/// set; else the float's text.
template <class Label>
class TimerDisplay : public VariableDisplay<Label>
{
public:
    std::shared_ptr<FloatVariable> m_timer;
    std::string m_format;
    bool m_bFormat = true;
    bool m_bHideIfZero = false;

protected:
    std::optional<std::string> Shown() const override;
};

/// The timer on a 3D text.
class DisplayTimer : public TimerDisplay<engine::TextMesh>
{
};

/// The timer on a UI text.
class DisplayTimerCanvas : public TimerDisplay<engine::ui::Text>
{
};

/// The timer on a UI text.
class DisplayTimeUI : public TimerDisplay<engine::ui::Text>
{
};

extern template class TimerDisplay<engine::TextMesh>;
extern template class TimerDisplay<engine::ui::Text>;
