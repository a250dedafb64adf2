#include "core/game/DisplayTimer.h"

#include "core/game/UtilString.h"

template <class Label>
std::optional<std::string> TimerDisplay<Label>::Shown() const
{
    if (!m_timer)
        return std::nullopt;
    const float value = m_timer->Value;
    if (m_bHideIfZero && value <= 0.0f)
        return std::string();
    if (m_bFormat && !m_format.empty())
        return UtilString::FloatToTime(value, m_format);
    return VariableText::Of(*m_timer);
}

template class TimerDisplay<engine::TextMesh>;
template class TimerDisplay<engine::ui::Text>;
