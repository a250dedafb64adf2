#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

/// The confirm-match popup ("Salary Cap Reached Popup") for a team over the team-value limit or a
/// player holding more cards than allowed.
class SalaryCapReachedPopUp : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "Salary Cap Reached Popup";
    static constexpr const char* TWO_KEY_TEMPLATE = "%i \n\n %s";
    static constexpr const char* CLOSE_BUTTON = "CloseButton";
    static constexpr const char* CLOSE_KEY = "Common_Button_OK";

    struct SalaryCapReachedPopUpData
    {
        bool IsTeamValueValid = false;
        bool IsDeckSizeValid = false;
        /// One bracketed key such as "[ID_team_limit_warningtxt]", or two joined by "\n\n".
        std::string Message;
    };

    static void Register();
    /// A bracketed key such as "[ID_KEY]" as the bare key "KEY": the brackets and every "ID_" go.
    static std::string StripKey(std::string_view text);
    /// Keeps the record for the popup and opens it.
    static void LaunchPopup(SalaryCapReachedPopUpData launchData);
    static const std::optional<SalaryCapReachedPopUpData>& LaunchData() { return Slot(); }

    /// The message: one translated key when either limit holds, otherwise the keys filled into
    /// the two-key template in order.
    static std::string BuildMessage(const SalaryCapReachedPopUpData& data,
                                    const std::function<std::string(std::string_view)>& translate);

    engine::Ref<engine::ui::Text> m_popUpText;
    std::string m_textKey;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static std::optional<SalaryCapReachedPopUpData>& Slot();
};
