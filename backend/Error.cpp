#include "backend/Error.h"

#include <array>
#include <string_view>
#include <utility>

namespace Tarnby::Orvane {

namespace {

constexpr std::array<std::pair<Error, std::string_view>, 42> s_names{{
    {Error::None, "None"},
    {Error::ServiceUnavailable, "ServiceUnavailable"},
    {Error::Unknown, "Unknown"},
    {Error::InternalError, "InternalError"},
    {Error::InvalidSession, "InvalidSession"},
    {Error::ExpiredSession, "ExpiredSession"},
    {Error::OldAppVersion, "OldAppVersion"},
    {Error::InvalidFacebookToken, "InvalidFacebookToken"},
    {Error::InvalidGoogleToken, "InvalidGoogleToken"},
    {Error::ChallengeNotFound, "ChallengeNotFound"},
    {Error::ChallengeUpdateError, "ChallengeUpdateError"},
    {Error::UserBanned, "UserBanned"},
    {Error::EmailAlreadyExists, "EmailAlreadyExists"},
    {Error::LoginIncorrect, "LoginIncorrect"},
    {Error::EmailNotRegistered, "EmailNotRegistered"},
    {Error::AuthTokenExpired, "AuthTokenExpired"},
    {Error::UserStateConflicted, "UserStateConflicted"},
    {Error::RewardNotValid, "RewardNotValid"},
    {Error::RewardAlreadyClaimed, "RewardAlreadyClaimed"},
    {Error::GameCenterAlreadyExists, "GameCenterAlreadyExists"},
    {Error::LoginFailed, "LoginFailed"},
    {Error::BindFailed, "BindFailed"},
    {Error::CreateAccountFailed, "CreateAccountFailed"},
    {Error::UpgradeAccountFailed, "UpgradeAccountFailed"},
    {Error::CodeNotFound, "CodeNotFound"},
    {Error::CodeUsed, "CodeUsed"},
    {Error::CodeExpired, "CodeExpired"},
    {Error::CodeBadJSON, "CodeBadJSON"},
    {Error::MatchInvalidMatch, "MatchInvalidMatch"},
    {Error::MatchInvalidLeaderboard, "MatchInvalidLeaderboard"},
    {Error::MatchInvalidOpponent, "MatchInvalidOpponent"},
    {Error::MatchInvalidResult, "MatchInvalidResult"},
    {Error::MatchIncorrectHost, "MatchIncorrectHost"},
    {Error::LeaderboardScoreNotANumber, "LeaderboardScoreNotANumber"},
    {Error::LeaderboardInvalid, "LeaderboardInvalid"},
    {Error::MessagingRecipientNotExist, "MessagingRecipientNotExist"},
    {Error::MessagingInvalidMarkRead, "MessagingInvalidMarkRead"},
    {Error::MessagingRecipientInvalid, "MessagingRecipientInvalid"},
    {Error::AWSError, "AWSError"},
    {Error::EventNotFound, "EventNotFound"},
    {Error::HTTPUnhandled, "HTTPUnhandled"},
    {Error::OrvaneTimeOut, "OrvaneTimeOut"},
}};

}  // namespace

std::optional<Error> ErrorFromCode(std::int32_t code)
{
    for (const auto& [error, name] : s_names)
        if (static_cast<std::int32_t>(error) == code)
            return error;
    return std::nullopt;
}

std::string ToString(Error error)
{
    for (const auto& [member, name] : s_names)
        if (member == error)
            return std::string(name);
    return std::to_string(static_cast<std::int32_t>(error));
}

}  // namespace Tarnby::Orvane
