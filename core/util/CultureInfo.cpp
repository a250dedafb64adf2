/*
 * Keeps a process-wide store of cultures and hands out references into it. Register adds a culture
 * and Find looks one up by name, both under the registry's mutex. The current culture is a
 * separate atomic pointer into the same store, so reading it takes no lock. Stored cultures are
 * not removed or moved, which keeps earlier references valid.
 */
#include "core/util/CultureInfo.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "core/util/Exceptions.h"

namespace {

CultureInfo MakeEnglishUnitedStates()
{
    NumberFormatInfo number;
    number.m_currencySymbol = "$";
    DateTimeFormatInfo dateTime;
    dateTime.m_shortDatePattern = "M/d/yyyy";
    dateTime.m_longDatePattern = "dddd, MMMM d, yyyy";
    dateTime.m_shortTimePattern = "h:mm tt";
    dateTime.m_longTimePattern = "h:mm:ss tt";
    dateTime.m_fullDateTimePattern = "dddd, MMMM d, yyyy h:mm:ss tt";
    dateTime.m_monthDayPattern = "MMMM d";
    dateTime.m_yearMonthPattern = "MMMM yyyy";
    return CultureInfo("en-US", number, dateTime);
}

struct Registry
{
    std::mutex m_mutex;
    std::deque<CultureInfo> m_cultures;  // a deque keeps every stored culture where it is
    // One entry per name, pointing at the latest culture registered under it; m_cultures also
    // keeps the replaced ones.
    std::deque<const CultureInfo*> m_byName;
    const CultureInfo* m_invariant = nullptr;
    std::atomic<const CultureInfo*> m_current{nullptr};

    Registry()
    {
        m_cultures.emplace_back("", NumberFormatInfo{}, DateTimeFormatInfo{});
        m_invariant = &m_cultures.back();
        m_byName.push_back(m_invariant);
        m_cultures.push_back(MakeEnglishUnitedStates());
        m_byName.push_back(&m_cultures.back());
        m_current.store(&m_cultures.back());
    }
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

CultureInfo::CultureInfo(std::string name, NumberFormatInfo numberFormat, DateTimeFormatInfo dateTimeFormat)
    : m_name(std::move(name))
    , m_numberFormat(std::move(numberFormat))
    , m_dateTimeFormat(std::move(dateTimeFormat))
{
}

const CultureInfo& CultureInfo::InvariantCulture() { return *GetRegistry().m_invariant; }

const CultureInfo& CultureInfo::CurrentCulture() { return *GetRegistry().m_current.load(std::memory_order_acquire); }

void CultureInfo::SetCurrentCulture(const CultureInfo& culture)
{
    Registry& registry = GetRegistry();
    {
        std::lock_guard lock(registry.m_mutex);
        bool stored = false;
        // Compares addresses, not names, so a copy of a stored culture is refused even though its
        // name is known.
        for (const CultureInfo& candidate : registry.m_cultures)
            stored = stored || &candidate == &culture;
        if (!stored)
            throw ArgumentException("The culture was not registered: " + culture.Name());
    }
    // The release store pairs with the acquire load in CurrentCulture, so a thread that sees the
    // pointer also sees the finished culture.
    registry.m_current.store(&culture, std::memory_order_release);
}

const CultureInfo& CultureInfo::Register(CultureInfo culture)
{
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.m_mutex);
    registry.m_cultures.push_back(std::move(culture));
    const CultureInfo* stored = &registry.m_cultures.back();
    for (const CultureInfo*& entry : registry.m_byName) {
        if (entry->Name() == stored->Name()) {
            // Only the name entry moves to the new culture. If the replaced one is current, it
            // stays current until SetCurrentCulture is called.
            entry = stored;
            return *stored;
        }
    }
    registry.m_byName.push_back(stored);
    return *stored;
}

const CultureInfo* CultureInfo::Find(std::string_view name)
{
    Registry& registry = GetRegistry();
    std::lock_guard lock(registry.m_mutex);
    for (const CultureInfo* entry : registry.m_byName)
        if (entry->Name() == name)
            return entry;
    return nullptr;
}
