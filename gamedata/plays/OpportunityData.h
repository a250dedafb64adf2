#pragma once

#include <string>

#include "gamedata/plays/OpportunityDefines.h"

/// One play type's settings: one row of "opportunities_data". Fields in the table's column order
/// are described with the attribute that fills them in OpportunitiesDataResource.
struct OpportunityData
{
    std::string Id;
    std::string NameString;
    int PracticeModeSortOrder = 0;
    bool Offensive = false;
    OpportunityDefines::EBaseType BaseType = OpportunityDefines::EBaseType::BaseTypeNotSet;
    bool OpponentWillScoreOnFailure = false;
    bool EnableMatchTimer = false;
    /// The input window is timed.
    bool EnableStealTimer = false;
    bool ShowStealTimer = false;
    float ShotPowerScalar = 0.0f;
    bool AllowFloatingLayout = false;
    bool AllowRetry = false;
    float IntroLength = 0.0f;
    float InputWindowLength = 0.0f;
    float InputWindowPlaySpeedMin = 0.0f;
    float InputWindowPlaySpeedMax = 0.0f;
    bool VerticalSwipeRequired = false;
    bool AllowShot = false;
    bool AllowPass = false;
    /// No column fills it: it stays false.
    bool FreeThrowOnly = false;
    std::string PopupPrefix;
    bool TutorialPopup = false;
    std::string InstructionPopupText;
    bool UseGenericSuccessPopups = false;
    bool UseGenericFailurePopups = false;
    int SuccessOkPopups = 0;
    int SuccessGreatPopups = 0;
    int SuccessPoorPopups = 0;
    int FailurePopups = 0;
};
