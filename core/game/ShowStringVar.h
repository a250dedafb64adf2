#pragma once

#include <memory>

#include "core/game/VariableDisplay.h"

/// Shows a StringVar: once when it starts, then every frame while `m_bUpdateEveryFrame`.
template <class Label>
class StringVarDisplay : public VariableDisplay<Label>
{
public:
    std::shared_ptr<StringVar> m_Var;
    bool m_bUpdateEveryFrame = true;

    void UpdateText() { this->Show(); }

protected:
    std::optional<std::string> Shown() const override
    {
        return m_Var ? std::optional(m_Var->sVal) : std::nullopt;
    }
    void Start() override
    {
        VariableDisplay<Label>::Start();
        UpdateText();
    }
    void Update() override
    {
        if (m_bUpdateEveryFrame)
            UpdateText();
    }
};

/// The StringVar on a 3D text.
class ShowStringVar : public StringVarDisplay<engine::TextMesh>
{
};

/// The StringVar on a UI text.
class ShowStringVarUI : public StringVarDisplay<engine::ui::Text>
{
};
