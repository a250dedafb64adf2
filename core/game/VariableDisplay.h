#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/TextMesh.h"
#include "engine/ui/Text.h"

/// Base of the components that show a shared variable in a text label: it finds the label (a
/// `Label` component, 3D or UI text) on its own object when it starts and rewrites it every frame.
/// Without a label, or while Shown() gives none (no variable bound), nothing changes.
template <class Label>
class VariableDisplay : public engine::Behaviour
{
protected:
    virtual std::optional<std::string> Shown() const = 0;

    void Start() override { m_label = GetComponent<Label>(); }
    void Update() override { Show(); }

    void Show()
    {
        Label* label = m_label.Get();
        if (!label)
            return;
        if (auto text = Shown())
            label->SetText(std::move(*text));
    }

    engine::Ref<Label> m_label;
};

namespace VariableText {
/// "True" or "False".
std::string Of(const BoolVariable& variable);
/// In decimal, in the current culture.
std::string Of(const IntVariable& variable);
/// The float's text in the current culture.
std::string Of(const FloatVariable& variable);
}  // namespace VariableText

/// A BoolVariable as True or False on a 3D text.
class DisPlayBool : public VariableDisplay<engine::TextMesh>
{
public:
    std::shared_ptr<BoolVariable> m_Var;

protected:
    std::optional<std::string> Shown() const override;
};

/// An IntVariable in decimal on a 3D text.
class DisplayInt : public VariableDisplay<engine::TextMesh>
{
public:
    std::shared_ptr<IntVariable> m_Var;

protected:
    std::optional<std::string> Shown() const override;
};

/// A BoolVariable as True or False on a UI text, after the variable's name and ": " when
/// `bSHowName` is set.
class DisplayBoolVarUI : public VariableDisplay<engine::ui::Text>
{
public:
    std::shared_ptr<BoolVariable> m_Var;
    bool bSHowName = false;

protected:
    std::optional<std::string> Shown() const override;
};

/// A FloatVariable's text on a UI text.
class DisplayFloatUI : public VariableDisplay<engine::ui::Text>
{
public:
    std::shared_ptr<FloatVariable> m_Var;

protected:
    std::optional<std::string> Shown() const override;
};

/// An IntVariable in decimal on a UI text.
class DisplayIntUI : public VariableDisplay<engine::ui::Text>
{
public:
    std::shared_ptr<IntVariable> m_Var;

protected:
    std::optional<std::string> Shown() const override;
};

/// An IntVariable in decimal followed by "%" on a UI text.
class DisplayIntPerceUI : public VariableDisplay<engine::ui::Text>
{
public:
    std::shared_ptr<IntVariable> m_Var;

protected:
    std::optional<std::string> Shown() const override;
};

/// A StringVar on a UI text.
class DisplayStrUI : public VariableDisplay<engine::ui::Text>
{
public:
    std::shared_ptr<StringVar> m_Var;

protected:
    std::optional<std::string> Shown() const override;
};
