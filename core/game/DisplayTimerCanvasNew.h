#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

/// Shows a FloatVariable of seconds as minutes, seconds and hundredths on the first three UI
/// texts below its object (found when it starts, depth first). At 0.1 s or less the labels show
/// "0", "00" and "00".
class DisplayTimerCanvasNew : public engine::Behaviour
{
public:
    std::shared_ptr<FloatVariable> m_timer;
    bool m_bFormat = true;
    bool m_bHideIfZero = false;
    std::string MinutesStr;
    std::string secondsStr;
    std::string milisecondsStr;
    /// "." or ",", whichever the number text of the current culture holds.
    char splitChar = '.';

    /// Splits `seconds` into the three strings by the text of the culture's numbers: whole
    /// minutes; seconds as two digits ("00" for a whole number of minutes); the first two
    /// fraction digits of the seconds ("00" without a fraction, padded when it has one digit).
    void FormatTime(float seconds);
    /// The same split by arithmetic: floor(t / 60); floor(t) mod 60 in two digits; the first two
    /// digits of the thousandths when they have three, else "00".
    void FormatTime2(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    void ChooseSplitChar(std::string_view text);
    void Show(const std::string& minutes, const std::string& seconds, const std::string& hundredths);

    engine::Ref<engine::ui::Text> m_minutesText;
    engine::Ref<engine::ui::Text> m_secondsText;
    engine::Ref<engine::ui::Text> m_milisecondsText;
};
