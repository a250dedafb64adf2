/*
 * Holds the play ids, role names and enumerations that the play tables and their readers share.
 * Some enumerators double as positions, so their numbers matter: a base type is the place of its
 * name in BaseTypeFromName, and a court zone is a row of the court areas table. The strings are
 * compile-time constants and the class keeps no state, so no set-up is needed.
 */
#pragma once

#include <string_view>

/// The vocabulary every power play shares: play ids (also the "id" of the play table's rows),
/// the athletes' role names and the play enumerations.
class OpportunityDefines
{
public:
    // Play ids are not base type names: "dunk" is an id and "DUNK" a base type, and
    // BaseTypeFromName("dunk") gives BaseTypeNotSet.
    static constexpr std::string_view OPPORTUNITY_ID_PASS = "pass";
    static constexpr std::string_view OPPORTUNITY_ID_SHOT = "shot";
    static constexpr std::string_view OPPORTUNITY_ID_PASS_OR_SHOT = "pass_or_shot";
    static constexpr std::string_view OPPORTUNITY_ID_STEAL = "steal";
    static constexpr std::string_view OPPORTUNITY_ID_INTERCEPT = "intercept";
    static constexpr std::string_view OPPORTUNITY_ID_DUNK = "dunk";
    static constexpr std::string_view OPPORTUNITY_ID_DUNK_CONCEDE = "dunk_concede";
    static constexpr std::string_view OPPORTUNITY_ID_TIP_OFF = "tip_off";
    static constexpr std::string_view OPPORTUNITY_ID_BLOCK_SHOT = "block_shot";
    static constexpr std::string_view OPPORTUNITY_ID_SIDELINE_RESTART = "sideline_restart";
    static constexpr std::string_view OPPORTUNITY_ID_BUZZER_SHOT = "buzzer_shot";
    static constexpr std::string_view OPPORTUNITY_ID_SHOT_CONCEDE = "shot_concede";
    static constexpr std::string_view OPPORTUNITY_ID_TRANSITION_EVENT = "transition_event";

    static constexpr std::string_view ATHLETE_TYPE_PLAYER = "player";
    static constexpr std::string_view ATHLETE_TYPE_RECEIVER = "receiver";
    static constexpr std::string_view ATHLETE_TYPE_BLOCKER = "blocker";
    static constexpr std::string_view ATHLETE_TYPE_ATTACKER = "attacker";
    static constexpr std::string_view ATHLETE_TYPE_SHOOTER = "shooter";
    static constexpr std::string_view ATHLETE_TYPE_PASSER = "passer";
    static constexpr std::string_view ATHLETE_TYPE_TIPOFF = "tipoff";

    // Values run from 0 without gaps because they index the name list. A new type needs the next
    // number, a larger NumBaseTypes and its name at the same place in that list.
    enum class EBaseType : int
    {
        BaseTypeNotSet = -1,
        BaseTypeGeneric = 0,
        BaseTypeSteal = 1,
        BaseTypeBlockShot = 2,
        BaseTypeIntercept = 3,
        BaseTypeDunk = 4,
        BaseTypeDunkConcede = 5,
        BaseTypeTipOff = 6,
        BaseTypeSidelineRestart = 7,
        BaseTypeShotConcede = 8,
        BaseTypeTransitionEvent = 9,
        NumBaseTypes = 10,
    };

    enum class EOpportunitySuccessQuality : int
    {
        // Not set is 0 here, not -1 as in EBaseType and ECourtZone, so a zeroed quality yields an
        // empty success popup.
        SuccessNotSet = 0,
        SuccessGreat = 1,
        SuccessOk = 2,
        SuccessPoor = 3,
    };

    enum class EOpportunityResolution : int
    {
        // Success is 0, so a resolution cast to bool reads the wrong way round; compare with the
        // enumerators.
        ResolutionSuccess = 0,
        ResolutionFailure = 1,
    };

    // The zones run from the defensive paint to the offensive paint, and the rows of the court
    // areas table must follow the same order.
    enum class ECourtZone : int
    {
        CourtZoneNotSet = -1,
        CourtZoneDefensivePaint = 0,
        CourtZoneDefensiveCircle = 1,
        CourtZoneMidCourt = 2,
        CourtZoneOffensiveCircle = 3,
        CourtZoneOffensivePaint = 4,
        NumCourtZones = 5,
    };

    enum class EDefensiveOutcome : int
    {
        DefensiveOutcomeTooEarly = 0,
        DefensiveOutcomeTooLate = 1,
        DefensiveOutcomeMissed = 2,
    };

    enum class EActionDirection : int
    {
        // Zero means left here, while zero in EInputIndicatorDirection means straight, so the two
        // cannot be cast into each other.
        ActionDirectionLeft = 0,
        ActionDirectionStraight = 1,
        ActionDirectionRight = 2,
    };

    enum class EInputIndicatorDirection : int
    {
        InputIndicatorStraight = 0,
        InputIndicatorFullCurveLeft = 1,
        InputIndicatorFullCurveRight = 2,
        InputIndicatorStraightToCurveLeft = 3,
        InputIndicatorStraightToCurveRight = 4,
        InputIndicatorCurveToStraightLeft = 5,
        InputIndicatorCurveToStraightRight = 6,
        InputIndicatorStraightAngleLeft = 7,
        InputIndicatorStraightAngleRight = 8,
        // A count, not a direction: valid values are 0 to 8. After 0, odd values are the left
        // forms and the next even value is the matching right form.
        NumInputIndicators = 9,
    };

    /// The base type named by the play table's "base_type" text, matched exactly; any other text
    /// (another case included) gives BaseTypeNotSet.
    static EBaseType BaseTypeFromName(std::string_view name);
};
