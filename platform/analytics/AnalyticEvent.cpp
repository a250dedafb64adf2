/*
 * Keeps an event's attributes in a plain list searched from the front, and turns away empty texts
 * before they reach it. Both text adders log the refusal and leave an earlier value of that name
 * in place.
 */
#include "platform/analytics/AnalyticEvent.h"

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "platform/analytics/Analytics.h"

const AnalyticAttributeValue* AnalyticAttributes::Find(std::string_view name) const
{
    for (const Entry& entry : m_entries)
        if (entry.first == name)
            return &entry.second;
    return nullptr;
}

void AnalyticAttributes::Set(std::string_view name, AnalyticAttributeValue value)
{
    for (Entry& entry : m_entries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(std::string(name), std::move(value));
}

AnalyticEvent& AnalyticEvent::Add(std::string_view name, std::string_view value)
{
    if (value.empty()) {
        Log::Error(LogID::ANALYTICS, "{0} value was null", name);
        return *this;
    }
    m_attributes.Set(name, std::string(value));
    return *this;
}

AnalyticEvent& AnalyticEvent::Add(std::string_view name, const char* value)
{
    // A string_view must not be built from a null pointer, so null becomes an empty view and is
    // refused as such.
    return Add(name, value ? std::string_view(value) : std::string_view());
}

AnalyticEvent& AnalyticEvent::AddString(std::string_view name, std::string_view value)
{
    if (value.empty()) {
        Log::Error(LogID::ANALYTICS, "{0} value was null - Ignoring", name);
        return *this;
    }
    m_attributes.Set(name, std::string(value));
    return *this;
}

// The hub may add segmentation attributes to this very object; a second send replaces them in
// place.
void AnalyticEvent::Send() { Analytics::Send(*this); }
