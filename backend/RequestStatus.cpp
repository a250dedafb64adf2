/*
 * Builds a request's outcome from an error given by the caller, from the backend's error object or
 * from an HTTP status line. The constructors that take a description, and SetStatusFromHeader, end
 * in ApplyHttpUnhandled, so error None does not stay beside an HTTP status of 400 or more. The
 * dictionary constructor skips that step and keeps the code the backend sent. SetStatusFromHeader
 * can change the status and error of an existing object but leaves its description alone.
 */
#include "backend/RequestStatus.h"

#include <charconv>
#include <vector>

#include "backend/Helpers.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane {

RequestStatus::RequestStatus(Error error, std::string description, std::int64_t httpStatusCode)
    : m_httpStatusCode(httpStatusCode), m_orvaneError(error), m_description(std::move(description))
{
    ApplyHttpUnhandled();
}

RequestStatus::RequestStatus(std::string description, std::int64_t httpStatusCode)
    : RequestStatus(Error::Unknown, std::move(description), httpStatusCode)
{
}

RequestStatus::RequestStatus(const JsonDictionary& dict, std::int64_t httpStatusCode)
    : m_httpStatusCode(httpStatusCode), m_orvaneError(Error::Unknown)
{
    std::int32_t code = 0;
    // A code that was read but is not in the table, such as 4242, also ends as Unknown.
    if (Helpers::TryGetNumericValue<std::int32_t>(dict, "code", 0, code))
        m_orvaneError = ErrorFromCode(code).value_or(Error::Unknown);
    Helpers::TryGetTypedValue<std::string>(dict, "message", m_description);
}

void RequestStatus::SetStatusFromHeader(std::string_view header)
{
    // Split at every blank, keeping empty parts, as a status line split by one character would.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t blank = header.find(' ', start);
        if (blank == std::string_view::npos)
        {
            parts.push_back(header.substr(start));
            break;
        }
        parts.push_back(header.substr(start, blank - start));
        start = blank + 1;
    }
    if (parts.size() < 2)
        return;
    const std::string_view second = parts[1];
    std::int64_t status = 0;
    const auto [end, error] = std::from_chars(second.data(), second.data() + second.size(), status);
    // The end check rejects partly numeric text: "404x" parses as 404 but stops at the x, so the
    // status becomes 0. Two blanks in a row make the second part empty, which also gives 0.
    if (error != std::errc() || end != second.data() + second.size() || second.empty())
        status = 0;
    m_httpStatusCode = status;
    ApplyHttpUnhandled();
}

std::string RequestStatus::ToString() const
{
    return StringUtils::Format("[RequestStatus: HttpStatusCode={0}, OrvaneError={1}, Description={2}]",
                               m_httpStatusCode, Tarnby::Orvane::ToString(m_orvaneError), m_description);
}

void RequestStatus::ApplyHttpUnhandled()
{
    // Only None is replaced, so UserBanned with 404 stays UserBanned. Nothing turns HTTPUnhandled
    // back into None when a later status line brings a status below 400.
    if (m_httpStatusCode >= 400 && m_orvaneError == Error::None)
        m_orvaneError = Error::HTTPUnhandled;
}

}  // namespace Tarnby::Orvane
