#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace engine {

class Component;
class Object;

/// What the engine knows about one class: its names, its execution order and, for a component
/// class, how to test a component against it and how to make one.
class TypeInfo
{
public:
    using IsInstanceFn = bool (*)(const Component&);
    using CreateFn = std::unique_ptr<Component> (*)();

    TypeInfo(std::type_index index, std::string qualifiedName, int executionOrder, IsInstanceFn isInstance,
             CreateFn create);

    std::type_index Index() const { return m_index; }
    /// The name a text row stores to name this class, e.g. "Tarnby::Orvane::Services::Foo".
    const std::string& QualifiedName() const { return m_qualifiedName; }
    /// The class name without its namespaces, e.g. "Foo".
    const std::string& ShortName() const { return m_shortName; }
    /// Lower runs first; 0 unless the class declares `static constexpr int EXECUTION_ORDER`.
    int ExecutionOrder() const { return m_executionOrder; }
    /// True when the component is of this class or of a class derived from it.
    bool IsInstance(const Component& component) const { return m_isInstance && m_isInstance(component); }
    /// Abstract classes and classes without a default constructor cannot be made by type.
    bool CanCreate() const { return m_create != nullptr; }
    std::unique_ptr<Component> Create() const;

    friend bool operator==(const TypeInfo& a, const TypeInfo& b) { return &a == &b; }

    /// A small number of its own among the registered classes, in registration order: a key
    /// for per-class tables that is cheaper than the type's name.
    std::size_t Slot() const { return m_slot; }

private:
    friend class TypeRegistry;

    std::size_t m_slot = 0;
    std::type_index m_index;
    std::string m_qualifiedName;
    std::string m_shortName;
    int m_executionOrder;
    IsInstanceFn m_isInstance;
    CreateFn m_create;
};

/// Every class the engine has been told of, by C++ type and by qualified name. A class registers
/// itself on first use of `TypeRegistry::Of<T>()` (which `AddComponent<T>` makes); a class that
/// must resolve by name before any use calls it at start-up. Entries live for the whole process.
class TypeRegistry
{
public:
    template <class T>
    static const TypeInfo& Of();

    /// None when no registered class has that qualified name. With two classes of the same name
    /// (local classes of two files, say), the first registered answers.
    static const TypeInfo* Find(std::string_view qualifiedName);
    static const TypeInfo* Find(std::type_index index);

    /// The readable C++ name of a mangled type name.
    static std::string Demangle(const char* mangled);
    /// "a::b::C<d::E>" gives "C<d::E>".
    static std::string ShortNameOf(std::string_view qualifiedName);

private:
    static const TypeInfo& Register(std::type_index index, int executionOrder, TypeInfo::IsInstanceFn isInstance,
                                    TypeInfo::CreateFn create);

    template <class T>
    static constexpr int ExecutionOrderOf()
    {
        if constexpr (requires { { T::EXECUTION_ORDER } -> std::convertible_to<int>; })
            return T::EXECUTION_ORDER;
        else
            return 0;
    }
};

template <class T>
const TypeInfo& TypeRegistry::Of()
{
    static const TypeInfo& info = [] () -> const TypeInfo& {
        TypeInfo::IsInstanceFn isInstance = nullptr;
        TypeInfo::CreateFn create = nullptr;
        if constexpr (std::is_same_v<T, Component> || std::is_same_v<T, Object>)
            isInstance = [](const Component&) { return true; };
        else if constexpr (std::is_polymorphic_v<T>)
            isInstance = [](const Component& component) {
                return dynamic_cast<const T*>(&component) != nullptr;
            };
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>)
            create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        return Register(typeid(T), ExecutionOrderOf<T>(), isInstance, create);
    }();
    return info;
}

template <class T>
const TypeInfo& TypeOf()
{
    return TypeRegistry::Of<T>();
}

}  // namespace engine
