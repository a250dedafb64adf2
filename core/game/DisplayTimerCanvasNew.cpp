#include "core/game/DisplayTimerCanvasNew.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/util/StringUtils.h"
#include "engine/SceneObject.h"

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The whole minutes as the text shows them; text that is no number counts as 0.
long long WholeNumber(const std::string& text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : 0;
}

}  // namespace

void DisplayTimerCanvasNew::Start()
{
    std::vector<engine::ui::Text*> labels;
    for (engine::ui::Text* text : GetComponentsInChildren<engine::ui::Text>())
        if (text->GetSceneObject() != GetSceneObject())
            labels.push_back(text);
    if (labels.size() > 0)
        m_minutesText = labels[0];
    if (labels.size() > 1)
        m_secondsText = labels[1];
    if (labels.size() > 2)
        m_milisecondsText = labels[2];
}

void DisplayTimerCanvasNew::Update()
{
    if (!m_timer)
        return;
    const float value = m_timer->Value;
    if (value <= 0.1f) {
        Show("0", "00", "00");
        return;
    }
    FormatTime(value);
    Show(MinutesStr, secondsStr, milisecondsStr);
}

void DisplayTimerCanvasNew::ChooseSplitChar(std::string_view text)
{
    splitChar = text.find('.') != std::string_view::npos ? '.' : ',';
}

void DisplayTimerCanvasNew::FormatTime(float seconds)
{
    const std::string minutesText = StringUtils::ToString(seconds / 60.0f);
    ChooseSplitChar(minutesText);
    std::vector<std::string> parts = Split(minutesText, splitChar);
    MinutesStr = parts[0];
    if (parts.size() > 1) {
        const float rest = seconds - static_cast<float>(WholeNumber(MinutesStr)) * 60.0f;
        const std::string secondsText = StringUtils::ToString(rest);
        ChooseSplitChar(secondsText);
        parts = Split(secondsText, splitChar);
        secondsStr = parts[0].size() == 1 ? "0" + parts[0] : parts[0];
    } else {
        secondsStr = "00";
    }
    if (parts.size() > 1) {
        // A single fraction digit is tenths: "5.5" s shows 50 hundredths.
        milisecondsStr = parts[1].substr(0, 2);
        if (milisecondsStr.size() < 2)
            milisecondsStr.append(2 - milisecondsStr.size(), '0');
    } else {
        milisecondsStr = "00";
    }
}

void DisplayTimerCanvasNew::FormatTime2(float seconds)
{
    MinutesStr = StringUtils::ToString(std::floor(seconds / 60.0f));
    secondsStr = StringUtils::ToString(std::fmod(std::floor(seconds), 60.0f), "00");
    const std::string thousandths = StringUtils::ToString(std::floor(std::fmod(seconds * 1000.0f, 1000.0f)));
    milisecondsStr = thousandths.size() > 2 ? thousandths.substr(0, 2) : "00";
}

void DisplayTimerCanvasNew::Show(const std::string& minutes, const std::string& seconds, const std::string& hundredths)
{
    if (auto* label = m_minutesText.Get())
        label->SetText(minutes);
    if (auto* label = m_secondsText.Get())
        label->SetText(seconds);
    if (auto* label = m_milisecondsText.Get())
        label->SetText(hundredths);
}
