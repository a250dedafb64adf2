#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The named text arguments of the customer-support link, in the order first set.
class SupportArgs
{
public:
    using Entry = std::pair<std::string, std::string>;

    /// Adds the argument, or replaces its value where it first went in.
    void Set(std::string_view key, std::string value)
    {
        for (Entry& entry : m_entries)
            if (entry.first == key)
            {
                entry.second = std::move(value);
                return;
            }
        m_entries.emplace_back(std::string(key), std::move(value));
    }
    const std::string* Find(std::string_view key) const
    {
        for (const Entry& entry : m_entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    std::size_t Count() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

/// Contributes arguments to the customer-support link.
class ISupportInfoProvider
{
public:
    virtual ~ISupportInfoProvider() = default;
    /// Adds or replaces arguments.
    virtual void AppendSupportArgs(SupportArgs& args) = 0;
};
