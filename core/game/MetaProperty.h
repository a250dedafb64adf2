#pragma once

#include <any>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

// Named values attached to any object without changing its type, for the legacy layout tools.
//
// How this maps onto C++:
// - A value is disposable when it has a `Dispose()` operation, itself or through the pointer it is
//   (raw or shared). Disposal calls it; a value's memory still goes with its last copy.
// - A host is keyed by its address. Its liveness is probed without extending its life: engine
//   objects through an `engine::Ref`, hosts given as `std::shared_ptr` through a `std::weak_ptr`.
//   Other hosts cannot be seen going away: whoever destroys one calls
//   `MetaPropertyExtender::ReleaseHost`.
// - Locks: one per host (a striped table keyed by address, re-entrant), then the tracking list's;
//   never the other way round. The collector is a timer thread, disabled during a pass and joined
//   by `StopCollector`.

/// An error of an argument, naming it.
class MetaArgumentError : public std::invalid_argument
{
public:
    MetaArgumentError(const std::string& message, std::string argument)
        : std::invalid_argument(message), m_argument(std::move(argument))
    {
    }
    const std::string& Argument() const { return m_argument; }

private:
    std::string m_argument;
};

/// A property name that may be null, as the callers' names may be.
class MetaName
{
public:
    MetaName(std::nullptr_t) {}
    MetaName(const char* name) : m_null(name == nullptr), m_name(name ? name : "") {}
    MetaName(std::string_view name) : m_null(false), m_name(name) {}
    MetaName(const std::string& name) : m_null(false), m_name(name) {}

    bool IsNull() const { return m_null; }
    std::string_view View() const { return m_name; }

private:
    bool m_null = true;
    std::string_view m_name;
};

/// A value with what it takes to dispose it and to write it as text, captured from its type.
/// Texts (`const char*`, views) are kept as `std::string`.
class MetaValue
{
public:
    MetaValue() = default;
    MetaValue(std::nullptr_t) {}
    /// A value of unknown type: never disposable.
    MetaValue(std::any value) : m_value(std::move(value)) {}
    template <class V>
        requires(!std::same_as<std::decay_t<V>, MetaValue> && !std::same_as<std::decay_t<V>, std::any> &&
                 !std::same_as<std::decay_t<V>, std::nullptr_t>)
    MetaValue(V&& value) : m_value(Stored<V>(std::forward<V>(value))), m_dispose(Disposer<Stored<V>>()), m_text(Texter<Stored<V>>())
    {
        if constexpr (requires(const Stored<V>& v) {
                          static_cast<bool>(v);
                          static_cast<const void*>(&*v);
                      })
            if (const Stored<V>& pointer = std::any_cast<const Stored<V>&>(m_value))
                m_identity = static_cast<const void*>(&*pointer);
    }

    const std::any& Value() const { return m_value; }
    bool IsDisposable() const { return m_dispose != nullptr; }
    void Dispose()
    {
        if (m_dispose && m_value.has_value())
            m_dispose(m_value);
    }
    /// The value's text form; "<null>" without a value.
    std::string Text() const;
    /// Whether both refer to one live object (two handles of it); values held by copy never are.
    bool IsSameObject(const MetaValue& other) const { return m_identity && m_identity == other.m_identity; }

private:
    template <class V>
    using Stored = std::conditional_t<std::is_convertible_v<const std::decay_t<V>&, std::string_view>, std::string, std::decay_t<V>>;

    using DisposeFn = void (*)(std::any&);
    using TextFn = std::string (*)(const std::any&);

    template <class T>
    static DisposeFn Disposer()
    {
        if constexpr (requires(T& v) { v.Dispose(); })
            return [](std::any& any) { std::any_cast<T&>(any).Dispose(); };
        else if constexpr (requires(T& v) { v->Dispose(); })
            return [](std::any& any) {
                if (T& pointer = std::any_cast<T&>(any))
                    pointer->Dispose();
            };
        else
            return nullptr;
    }

    template <class T>
    static TextFn Texter()
    {
        if constexpr (std::is_same_v<T, std::string>)
            return [](const std::any& any) { return std::any_cast<const std::string&>(any); };
        else if constexpr (std::is_same_v<T, bool>)
            return [](const std::any& any) { return std::string(std::any_cast<bool>(any) ? "True" : "False"); };
        else if constexpr (std::is_arithmetic_v<T>)
            return [](const std::any& any) {
                std::ostringstream text;
                text << std::any_cast<T>(any);
                return text.str();
            };
        else if constexpr (requires(const T& v) { v.ToString(); })
            return [](const std::any& any) { return std::string(std::any_cast<const T&>(any).ToString()); };
        else
            return nullptr;
    }

    std::any m_value;
    DisposeFn m_dispose = nullptr;
    TextFn m_text = nullptr;
    const void* m_identity = nullptr;
};

/// The host of meta-properties: its address and a probe of whether it still exists.
class MetaHost
{
public:
    MetaHost(std::nullptr_t) {}
    template <class T>
    MetaHost(const T* host) : m_key(host), m_isClass(std::is_class_v<T>)
    {
        if constexpr (IsEngineObject<T>()) {
            if (host) {
                m_object = engine::Ref<engine::Object>(const_cast<engine::Object*>(static_cast<const engine::Object*>(host)));
                m_probe = Probe::ENGINE_OBJECT;
            }
        }
    }
    template <class T>
    MetaHost(const std::shared_ptr<T>& host) : m_key(host.get()), m_isClass(std::is_class_v<T>), m_shared(host)
    {
        if (host)
            m_probe = Probe::SHARED;
    }

    const void* Key() const { return m_key; }
    bool IsNull() const { return m_key == nullptr; }
    bool IsClass() const { return m_isClass; }
    /// False once an engine-object or shared host is gone; other hosts always answer true.
    bool IsAlive() const;
    /// The host's text form: an engine object's name, else its address.
    std::string Text() const;

private:
    enum class Probe : std::uint8_t { NONE, ENGINE_OBJECT, SHARED };

    // Hosts may be of types only declared here (parser nodes): those are never engine objects.
    template <class T>
    static constexpr bool IsEngineObject()
    {
        if constexpr (requires { sizeof(T); })
            return std::is_base_of_v<engine::Object, T>;
        else
            return false;
    }

    const void* m_key = nullptr;
    bool m_isClass = false;
    Probe m_probe = Probe::NONE;
    engine::Ref<engine::Object> m_object;
    std::weak_ptr<const void> m_shared;
};

class IMetaProperty
{
public:
    virtual ~IMetaProperty() = default;
    virtual const std::string& PropertyName() const = 0;
    virtual const MetaValue& PropertyValue() const = 0;
    virtual void SetPropertyValue(MetaValue value) = 0;
    virtual bool AutoDispose() const = 0;
    virtual void SetAutoDispose(bool autoDispose) = 0;
    virtual void Dispose() = 0;
    virtual std::string ToString() const = 0;
};

/// One named value. Destroyed without having been disposed, it disposes itself.
class MetaProperty final : public IMetaProperty
{
public:
    MetaProperty(MetaName name, MetaValue value, bool autoDispose);
    ~MetaProperty() override;
    MetaProperty(const MetaProperty&) = delete;
    MetaProperty& operator=(const MetaProperty&) = delete;

    const std::string& PropertyName() const override { return m_name; }
    const MetaValue& PropertyValue() const override { return m_value; }
    void SetPropertyValue(MetaValue value) override { m_value = std::move(value); }
    bool AutoDispose() const override { return m_autoDispose; }
    void SetAutoDispose(bool autoDispose) override { m_autoDispose = autoDispose; }
    /// Disposes the value when it is disposable and auto-dispose is on; clears name and value.
    void Dispose() override;
    /// Disposes the value as Dispose would, then holds `value`; returns the old value.
    MetaValue Replace(MetaValue value, bool autoDispose);
    /// "name=value", each "<null>" when missing.
    std::string ToString() const override;

private:
    std::string m_name;
    MetaValue m_value;
    bool m_autoDispose = true;
    bool m_disposed = false;
};

class IMetaPropertiesHolder
{
public:
    virtual ~IMetaPropertiesHolder() = default;
    /// The entries in the order they were added.
    virtual std::vector<std::shared_ptr<IMetaProperty>> MetaProperties() const = 0;
};

/// The properties of one host. Its entries are guarded by the host's lock.
class MetaPropertiesHolder final : public IMetaPropertiesHolder
{
public:
    static constexpr std::string_view TYPE_DESCRIPTION_PROVIDER = "TypeDescriptionProvider";

    explicit MetaPropertiesHolder(MetaHost host);
    ~MetaPropertiesHolder() override;
    MetaPropertiesHolder(const MetaPropertiesHolder&) = delete;
    MetaPropertiesHolder& operator=(const MetaPropertiesHolder&) = delete;

    std::vector<std::shared_ptr<IMetaProperty>> MetaProperties() const override;
    /// Disposes every entry and drops them and the host reference.
    void Dispose();
    /// "<Host:text, Alive:True>", or "<WeakReference:null>" once disposed.
    std::string ToString() const;
    /// ToString() followed by "{name:value, ...}".
    std::string ToStringExtended() const;

    const MetaHost& Host() const { return m_host; }
    /// The host reference is dropped, or its host is gone.
    bool IsDead() const { return !m_hasHost.load() || !m_host.IsAlive(); }

    std::shared_ptr<MetaProperty> Find(std::string_view name) const;
    void Add(std::shared_ptr<MetaProperty> property);
    std::shared_ptr<MetaProperty> Remove(std::string_view name);
    /// Disposes every entry, the attach handle too, and empties the holder.
    void Clear();
    std::vector<std::string> Names() const;

private:
    std::vector<std::shared_ptr<MetaProperty>> m_properties;
    bool m_hasProperties = true;
    // The host is never changed once made, so the collector may probe it under its own lock.
    const MetaHost m_host;
    std::atomic<bool> m_hasHost = true;
    std::atomic<bool> m_disposed = false;
};

/// The value of a holder's "TypeDescriptionProvider" entry: the handle of its attachment.
struct MetaAttachHandle
{
    const void* m_host = nullptr;
    std::uint64_t m_serial = 0;
};
