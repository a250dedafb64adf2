#include "engine/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace engine {
namespace {

struct Registry
{
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> m_byIndex;
    std::map<std::string, const TypeInfo*, std::less<>> m_byName;
};

Registry& State()
{
    static Registry registry;
    return registry;
}

}  // namespace

TypeInfo::TypeInfo(std::type_index index, std::string qualifiedName, int executionOrder, IsInstanceFn isInstance,
                   CreateFn create)
    : m_index(index),
      m_qualifiedName(std::move(qualifiedName)),
      m_shortName(TypeRegistry::ShortNameOf(m_qualifiedName)),
      m_executionOrder(executionOrder),
      m_isInstance(isInstance),
      m_create(create)
{
}

std::unique_ptr<Component> TypeInfo::Create() const
{
    return m_create ? m_create() : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view qualifiedName)
{
    const Registry& registry = State();
    const auto it = registry.m_byName.find(qualifiedName);
    return it == registry.m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index index)
{
    const Registry& registry = State();
    const auto it = registry.m_byIndex.find(index);
    return it == registry.m_byIndex.end() ? nullptr : it->second.get();
}

std::string TypeRegistry::Demangle(const char* mangled)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return result;
}

std::string TypeRegistry::ShortNameOf(std::string_view qualifiedName)
{
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualifiedName.size(); ++i) {
        const char c = qualifiedName[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < qualifiedName.size() && qualifiedName[i + 1] == ':')
            start = i + 2;
    }
    return std::string(qualifiedName.substr(start));
}

const TypeInfo& TypeRegistry::Register(std::type_index index, int executionOrder, TypeInfo::IsInstanceFn isInstance,
                                       TypeInfo::CreateFn create)
{
    Registry& registry = State();
    auto& slot = registry.m_byIndex[index];
    if (!slot) {
        slot = std::make_unique<TypeInfo>(index, Demangle(index.name()), executionOrder, isInstance, create);
        slot->m_slot = registry.m_byIndex.size() - 1;
        registry.m_byName.emplace(slot->QualifiedName(), slot.get());
    }
    return *slot;
}

}  // namespace engine
