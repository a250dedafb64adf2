/*
 * Turns a key into display text and hands it to SetValue. Localise does the work in a fixed order:
 * translate, turn line breaks into <br>, convert colour tags, rewrite placeholders, apply
 * replacements and finally change to upper case. Setting the key or the parameters runs it at
 * once, while a change to the replacements shows only at the next run. Between OnEnable and
 * OnDisable a change of language runs it too.
 */
#include "platform/localisation/LocaliseTextBase.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/TextCase.h"

namespace Tarnby::Localisation {

namespace {

// Reads one number of a colour tag, with blanks around it and a sign allowed: " 12 " gives 12,
// while "1 2", "+" and an empty component give none. The digits are checked first because strtoll
// would accept "12abc" as 12.
std::optional<int> ParseComponent(const std::string& component)
{
    const std::size_t first = component.find_first_not_of(" \t");
    const std::size_t last = component.find_last_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const std::string digits = component.substr(first, last - first + 1);
    const std::size_t start = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
    if (start == digits.size() || !std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(start), digits.end(),
                                               [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    const long long value = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

// None when the tag is not three or more numbers closed by ">": the caller keeps its text.
std::optional<std::string> ConvertColourTag(std::string text)
{
    // Line breaks are dropped from a coloured text. This works on a copy, so when the tag cannot
    // be read the caller's text keeps its breaks.
    StringUtils::ReplaceAll(text, "<br>", "");
    const std::size_t open = text.find('=');
    if (open == std::string::npos)
        return std::nullopt;
    const std::size_t close = text.find('=', open + 1);
    const std::string_view body =
        std::string_view(text).substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);

    std::vector<std::string> components(1);
    bool closed = false;
    for (const char c : body) {
        if (c == ',') {
            components.emplace_back();
        } else if (c == '>') {
            closed = true;
            break;
        } else {
            components.back().push_back(c);
        }
    }
    if (!closed || components.size() < 3)
        return std::nullopt;
    const std::optional<int> red = ParseComponent(components[0]);
    const std::optional<int> green = ParseComponent(components[1]);
    const std::optional<int> blue = ParseComponent(components[2]);
    if (!red || !green || !blue)
        return std::nullopt;

    // The tag is rebuilt from the components as written, blanks and extra numbers included, so
    // that it matches the source text exactly. "<COL=255,128,0>Hi</COL>" becomes
    // "<color=#ff8000>Hi</color>"; numbers after the third are matched but do not affect the
    // colour.
    std::string tag = "<COL=";
    for (std::size_t i = 0; i < components.size(); ++i)
        tag += components[i] + (i + 1 < components.size() ? "," : ">");
    const engine::Color colour(static_cast<float>(*red), static_cast<float>(*green), static_cast<float>(*blue));
    StringUtils::ReplaceAll(text, tag, "<color=#" + LocaliseTextBase::GetHexCode(colour) + ">");
    StringUtils::ReplaceAll(text, "</COL>", "</color>");
    return text;
}

// Rewrites the occurrences of one placeholder as %i and %s in turn, beginning with %i: "%s and %s"
// becomes "%i and %s". The search runs over the old text, so what has been inserted is not matched
// again within a pass.
void RenumberPlaceholders(std::string& text, std::string_view placeholder)
{
    std::string marked = text;
    StringUtils::ReplaceAll(marked, placeholder, "~");
    if (std::count(marked.begin(), marked.end(), '~') < 2)
        return;
    std::string renumbered;
    std::size_t from = 0;
    bool integer = true;
    for (std::size_t pos = text.find(placeholder); pos != std::string::npos; pos = text.find(placeholder, from)) {
        renumbered.append(text, from, pos - from);
        renumbered += integer ? "%i" : "%s";
        integer = !integer;
        from = pos + placeholder.size();
    }
    renumbered.append(text, from, std::string::npos);
    text = std::move(renumbered);
}

std::string HexDigit(double digit)
{
    if (digit >= 0.0 && digit <= 9.0)
        return std::string(1, static_cast<char>('0' + static_cast<int>(digit)));
    if (digit >= 10.0 && digit <= 15.0)
        return std::string(1, static_cast<char>('A' + static_cast<int>(digit) - 10));
    engine::Console::Info("Invalid Value");
    return {};
}

}  // namespace

// The event must not call into a destroyed object, even when OnDisable has not run.
LocaliseTextBase::~LocaliseTextBase() { LocalisationManager::OnLanguageChangedEvent().RemoveAllOf(this); }

void LocaliseTextBase::SetKey(std::string key)
{
    m_key = std::move(key);
    Localise();
}

void LocaliseTextBase::UpdateParameters(std::optional<FormatParameters> parameters)
{
    m_parameters = std::move(parameters);
    Localise();
}

void LocaliseTextBase::SetText(std::string key, std::optional<FormatParameters> parameters)
{
    m_key = std::move(key);
    m_parameters = std::move(parameters);
    Localise();
}

void LocaliseTextBase::SetText(const LocalisedValue& value) { SetText(value.Key(), value.Params()); }

// Replacements are applied newest first, so a later value may contain the tag of an earlier one
// and have it replaced in turn. If a tag is added twice, the newer value takes its places.
void LocaliseTextBase::AddReplacement(std::string tagName, std::string value, bool localiseValue)
{
    m_replacements.push_back({std::move(tagName), std::move(value), localiseValue});
}

// Removes every entry with this tag, not just the latest.
void LocaliseTextBase::RemoveReplacement(std::string_view tagName)
{
    std::erase_if(m_replacements, [tagName](const Replacement& replacement) { return replacement.Tag == tagName; });
}

void LocaliseTextBase::Localise()
{
    if (m_key.empty()) {
        SetValue(std::string());
        return;
    }
    std::string text;
    // Without a manager the text stays empty, and the steps below run on it all the same.
    if (LocalisationManager* manager = LocalisationManager::Instance())
        text = m_parameters ? manager->TranslateWithParameter(m_key, m_parameters) : manager->Translate(m_key);

    // Tables may hold a break as a backslash followed by n or as a real newline; both end as <br>.
    StringUtils::ReplaceAll(text, "\\n", "<br>");
    StringUtils::ReplaceAll(text, "\n", "<br>");
    if (text.find("<COL=") != std::string::npos) {
        if (std::optional<std::string> coloured = ConvertColourTag(text))
            text = std::move(*coloured);
    }
    RenumberPlaceholders(text, "%i");
    RenumberPlaceholders(text, "%s");
    // An empty tag would match everywhere; it is skipped.
    for (auto replacement = m_replacements.rbegin(); replacement != m_replacements.rend(); ++replacement)
        StringUtils::ReplaceAll(text, replacement->Tag, replacement->GetValue());
    // Comes last so that replaced values are put in upper case as well.
    if (m_capitalise)
        text = TextCase::ToUpper(text);
    SetValue(text);
}

std::string LocaliseTextBase::GetHexCode(const engine::Color& colour)
{
    std::string hex;
    for (const float channel : {colour.r, colour.g, colour.b}) {
        std::string digits = GetHexPerColor(static_cast<float>(std::nearbyint(channel)));
        // 255 arrives as a lone "F": its high part is 16, for which HexDigit has no digit, and its
        // low part is 15. Without the doubling, 255,255,255 would give three digits instead of
        // "ffffff".
        if (digits == "f" || digits == "F")
            digits = "ff";
        hex += digits;
    }
    return hex;
}

std::string LocaliseTextBase::GetHexPerColor(float amount)
{
    // The factor is close to 16/255, not 1/16, yet whole numbers from 0 to 254 get the right high
    // digit: 128 gives 8.03, hence "80", and 239 gives 14.996, hence "EF".
    const double high = std::floor(static_cast<double>(amount) * 0.0627450980392157);
    const double low = std::floor(std::fmod(static_cast<double>(amount), 16.0));
    return HexDigit(high) + HexDigit(low);
}

void LocaliseTextBase::Start()
{
    m_started = true;
    Localise();
}

void LocaliseTextBase::OnEnable()
{
    LocalisationManager::CallOnLanguageChange(*this, &LocaliseTextBase::Localise);
    // Before Start there is nothing to refresh, as Start localises itself. Later the language may
    // have changed while the handler was removed.
    if (m_started)
        Localise();
}

void LocaliseTextBase::OnDisable() { LocalisationManager::OnLanguageChangedEvent().RemoveOwner(this); }

}  // namespace Tarnby::Localisation
