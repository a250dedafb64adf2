#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "platform/localisation/FormatParameter.h"
#include "platform/localisation/LocalisedValue.h"
#include "platform/localisation/Replacement.h"

namespace Tarnby::Localisation {

/// A component that writes the translation of its key into a text element: when it starts, when
/// it is enabled again after that, on every OnLanguageChangedEvent (it listens exactly while it
/// is enabled) and when it is given a new key or new parameters. Before it has started, enabling
/// it translates nothing.
///
/// Localise() turns the translation into the written text in this order: "\n" (backslash and n)
/// and line feeds become "<br>"; the first colour tag "<COL=r,g,b>" becomes "<color=#rrggbb>" and
/// "</COL>" becomes "</color>" (a coloured text loses its "<br>"s; a tag that is not three numbers
/// closed by ">" leaves the text as it was); two or more "%i" (or "%s") are renumbered
/// "%i", "%s", "%i", ...; the replacements are applied, the last added first; and with
/// m_capitalise the whole text is upper-cased.
class LocaliseTextBase : public engine::Behaviour
{
public:
    ~LocaliseTextBase() override;

    /// Editor set-up: the key (empty: no text), upper-casing, and a flag that subclasses may read
    /// to skip translating.
    std::string m_key;
    bool m_capitalise = false;
    bool m_automaticTranslation = true;

    const std::string& Key() const { return m_key; }
    /// Stores the key and localises.
    void SetKey(std::string key);
    bool Capitalise() const { return m_capitalise; }

    const std::optional<FormatParameters>& Parameters() const { return m_parameters; }
    /// Only stores: the text changes at the next localisation.
    void SetParameters(std::optional<FormatParameters> parameters) { m_parameters = std::move(parameters); }
    /// Stores the parameters and localises.
    void UpdateParameters(std::optional<FormatParameters> parameters);
    /// Store the key and parameters and localise.
    void SetText(std::string key, std::optional<FormatParameters> parameters);
    void SetText(const LocalisedValue& value);

    /// None of these localises.
    void AddReplacement(std::string tagName, std::string value, bool localiseValue);
    void RemoveReplacement(std::string_view tagName);
    void ClearReplacements() { m_replacements.clear(); }
    const std::vector<Replacement>& Replacements() const { return m_replacements; }

    /// Rebuilds the text and writes it now.
    virtual void Localise();
    /// Takes the key from the text element's current text.
    virtual void SetDefaultKey() = 0;

    /// Two hexadecimal digits per channel of a colour on the 0 to 255 scale (red, green, blue;
    /// alpha ignored), each channel rounded half to even; (255, 128, 0) gives "ff8000".
    static std::string GetHexCode(const engine::Color& colour);
    /// The two digits of one channel, upper case; 255 gives "F" alone (GetHexCode makes it "ff")
    /// and a digit outside 0 to 15 is reported on the console and left out.
    static std::string GetHexPerColor(float amount);

protected:
    LocaliseTextBase() = default;

    /// Puts the final text into the text element.
    virtual void SetValue(const std::string& text) = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool m_started = false;

private:
    std::optional<FormatParameters> m_parameters;
    std::vector<Replacement> m_replacements;
};

}  // namespace Tarnby::Localisation
