/*
 * Attaches named values of any type to objects from outside, in one process-wide table keyed by
 * the host's address. The host itself is never dereferenced, so its entry stays until
 * ReleaseHostOf is called with the same address. One mutex guards the table, and setting, reading
 * and releasing all take it.
 */
#include "devtools/MetaPropertyExtender.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct MetaProperty
{
    std::string m_name;
    std::any m_value;
};

// Entries keep the order in which their names were first set.
struct MetaPropertiesHolder
{
    std::vector<MetaProperty> m_properties;
};

struct Registry
{
    // Held for every access to m_holders and the property lists inside it.
    std::mutex m_lock;
    std::unordered_map<const void*, MetaPropertiesHolder> m_holders;
};

Registry& Holders()
{
    // Created on first use; the language makes that initialization thread-safe.
    static Registry registry;
    return registry;
}

void CheckName(std::string_view propertyName)
{
    if (propertyName.empty())
        throw std::invalid_argument("Property name cannot be empty.");
}

}  // namespace

void MetaPropertyExtender::SetMetaPropertyOf(const void* host, std::string_view propertyName, std::any value)
{
    CheckName(propertyName);
    // A stored value's destructor may run arbitrary code, and a call back into this class would
    // lock the non-recursive mutex twice.
    std::any replaced;  // the old value is destroyed after the lock is released
    {
        Registry& registry = Holders();
        std::lock_guard lock(registry.m_lock);
        // Creates the host's holder on its first property.
        auto& properties = registry.m_holders[host].m_properties;
        for (auto& property : properties) {
            if (property.m_name == propertyName) {
                replaced = std::exchange(property.m_value, std::move(value));
                return;
            }
        }
        properties.push_back({std::string(propertyName), std::move(value)});
    }
}

// Returns a copy made under the lock, so later changes to the table don't affect it.
std::any MetaPropertyExtender::GetMetaPropertyOf(const void* host, std::string_view propertyName)
{
    CheckName(propertyName);
    Registry& registry = Holders();
    std::lock_guard lock(registry.m_lock);
    // Uses find because operator[] would add an empty holder for an unknown host.
    const auto holder = registry.m_holders.find(host);
    if (holder == registry.m_holders.end())
        throw std::runtime_error("This host does not carry a meta-properties holder.");
    for (const auto& property : holder->second.m_properties) {
        if (property.m_name == propertyName)
            return property.m_value;
    }
    throw std::runtime_error("This host does not carry the meta-property: " + std::string(propertyName));
}

bool MetaPropertyExtender::TryGetMetaPropertyOf(const void* host, std::string_view propertyName, std::any& value)
{
    CheckName(propertyName);
    Registry& registry = Holders();
    std::lock_guard lock(registry.m_lock);
    // Cleared before the search, so a miss leaves the caller with an empty value; an empty name
    // throws earlier and leaves it untouched.
    value.reset();
    const auto holder = registry.m_holders.find(host);
    if (holder == registry.m_holders.end())
        return false;
    for (const auto& property : holder->second.m_properties) {
        if (property.m_name == propertyName) {
            value = property.m_value;
            return true;
        }
    }
    return false;
}

void MetaPropertyExtender::ReleaseHostOf(const void* host)
{
    // Declared outside the locked block so that the host's values are destroyed after unlocking.
    // An unknown host is ignored.
    MetaPropertiesHolder released;
    {
        Registry& registry = Holders();
        std::lock_guard lock(registry.m_lock);
        const auto holder = registry.m_holders.find(host);
        if (holder == registry.m_holders.end())
            return;
        released = std::move(holder->second);
        registry.m_holders.erase(holder);
    }
}
