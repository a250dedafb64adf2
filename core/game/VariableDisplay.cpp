/*
 * Turns a bound variable into the text for its label. Each Shown() reads m_Var afresh on every
 * call and returns nothing while the pointer is null, which the base's Show() takes as a reason to
 * leave the label alone. The bool, int and float displays go through VariableText, so a format
 * changed there reaches each of them.
 */
#include "core/game/VariableDisplay.h"

#include "core/util/StringUtils.h"

std::string VariableText::Of(const BoolVariable& variable) { return variable.bValue ? "True" : "False"; }

std::string VariableText::Of(const IntVariable& variable) { return StringUtils::ToString(variable.Value); }

std::string VariableText::Of(const FloatVariable& variable) { return StringUtils::ToString(variable.Value); }

std::optional<std::string> DisPlayBool::Shown() const
{
    return m_Var ? std::optional(VariableText::Of(*m_Var)) : std::nullopt;
}

std::optional<std::string> DisplayInt::Shown() const
{
    return m_Var ? std::optional(VariableText::Of(*m_Var)) : std::nullopt;
}

std::optional<std::string> DisplayBoolVarUI::Shown() const
{
    // Checked first because the name is read through the pointer too.
    if (!m_Var)
        return std::nullopt;
    return bSHowName ? m_Var->Name() + ": " + VariableText::Of(*m_Var) : VariableText::Of(*m_Var);
}

std::optional<std::string> DisplayFloatUI::Shown() const
{
    return m_Var ? std::optional(VariableText::Of(*m_Var)) : std::nullopt;
}

std::optional<std::string> DisplayIntUI::Shown() const
{
    return m_Var ? std::optional(VariableText::Of(*m_Var)) : std::nullopt;
}

std::optional<std::string> DisplayIntPerceUI::Shown() const
{
    // The value is not scaled: 7 gives "7%", not "700%".
    return m_Var ? std::optional(VariableText::Of(*m_Var) + "%") : std::nullopt;
}

std::optional<std::string> DisplayStrUI::Shown() const
{
    return m_Var ? std::optional(m_Var->sVal) : std::nullopt;
}
