#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/Error.h"
#include "core/json/JsonValue.h"

namespace Tarnby::Orvane {

/// The outcome of a request: a backend error code, an HTTP status (-1 where no HTTP exchange gave
/// one) and a description.
class RequestStatus
{
public:
    /// An HTTP status of 400 or above with error None becomes HTTPUnhandled.
    RequestStatus(Error error, std::string description, std::int64_t httpStatusCode);
    /// Error Unknown.
    RequestStatus(std::string description, std::int64_t httpStatusCode);
    /// From the backend's "error" object: its "code" (any JSON number; codes outside the table and
    /// a missing code give Unknown) and its "message".
    RequestStatus(const JsonDictionary& dict, std::int64_t httpStatusCode);

    std::int64_t HttpStatusCode() const { return m_httpStatusCode; }
    Error OrvaneError() const { return m_orvaneError; }
    const std::string& Description() const { return m_description; }

    /// Reads the HTTP status from the second blank-separated part of a status line (0 when that is
    /// not a whole number); a line without a blank changes nothing.
    void SetStatusFromHeader(std::string_view header);

    std::string ToString() const;

private:
    void ApplyHttpUnhandled();

    std::int64_t m_httpStatusCode = -1;
    Error m_orvaneError = Error::None;
    std::string m_description;
};

}  // namespace Tarnby::Orvane
