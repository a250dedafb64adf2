/*
 * Keeps named values for hosts in a process-wide table from host address to holder, and cleans up
 * after hosts that have gone. An operation checks its arguments, takes the host's striped lock,
 * finds or makes the holder under the list lock, then works on the entries with just the host lock
 * held. Dead hosts are noticed in two ways: when their address is looked up again, or by a timed
 * pass over weakly tracked holders. The timer has its own lock, so starting or stopping it does
 * not wait for the table.
 */
#include "core/game/MetaPropertyExtender.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/Console.h"

// ---- values, hosts, properties, holders

std::string MetaValue::Text() const
{
    if (!m_value.has_value())
        return "<null>";
    // A value handed in as a bare `std::any` has no text function, nor has a type without a known
    // text form; both read "<object>".
    return m_text ? m_text(m_value) : "<object>";
}

// A host with no probe counts as alive, so its holder stays attached until it is released
// explicitly.
bool MetaHost::IsAlive() const
{
    switch (m_probe) {
    case Probe::ENGINE_OBJECT:
        return m_object.Get() != nullptr;
    case Probe::SHARED:
        return !m_shared.expired();
    case Probe::NONE:
        break;
    }
    return true;
}

std::string MetaHost::Text() const
{
    if (m_key == nullptr)
        return "null";
    // The reference is set for engine objects only, so shared and plain hosts fall through to the
    // address, as does an engine object that is gone.
    if (const engine::Object* object = m_object.Get())
        return object->Name();
    std::ostringstream text;
    text << m_key;
    return text.str();
}

MetaProperty::MetaProperty(MetaName name, MetaValue value, bool autoDispose)
    : m_value(std::move(value)), m_autoDispose(autoDispose)
{
    // Null is tested first because a null name also has an empty view and would get the wrong
    // message. A throw here means the destructor never runs, so the value is released without
    // being disposed.
    if (name.IsNull())
        throw MetaArgumentError("Meta Property name cannot be null.", "name");
    if (name.View().empty())
        throw MetaArgumentError("Meta Property name cannot be empty.", "name");
    m_name = std::string(name.View());
}

// An exception leaving a destructor would end the program, so a failed disposal is logged instead.
MetaProperty::~MetaProperty()
{
    // Dropped without having been disposed: dispose as a finalizer would.
    try {
        Dispose();
    } catch (const std::exception& e) {
        engine::Console::Error(std::string("A meta-property value failed to dispose: ") + e.what());
    }
}

void MetaProperty::Dispose()
{
    if (m_disposed)
        return;
    // Set before the value is disposed, so a disposal that calls back in returns at once, and one
    // that throws is not tried again by the destructor.
    m_disposed = true;
    if (m_autoDispose && m_value.IsDisposable())
        m_value.Dispose();
    m_name.clear();
    m_value = MetaValue();
}

// The old flag decides whether the old value is disposed; the new flag applies to the new value.
// If the disposal throws, the entry keeps its old value and flag. The old value is returned so
// that the caller chooses when its memory goes.
MetaValue MetaProperty::Replace(MetaValue value, bool autoDispose)
{
    // The object set again stays in use: disposing it would leave the entry holding a dead object.
    if (m_autoDispose && m_value.IsDisposable() && !m_value.IsSameObject(value))
        m_value.Dispose();
    m_autoDispose = autoDispose;
    return std::exchange(m_value, std::move(value));
}

std::string MetaProperty::ToString() const { return (m_name.empty() ? "<null>" : m_name) + "=" + m_value.Text(); }

MetaPropertiesHolder::MetaPropertiesHolder(MetaHost host) : m_host(std::move(host))
{
    if (m_host.IsNull())
        throw MetaArgumentError("Host to extend cannot be null.", "host");
}

MetaPropertiesHolder::~MetaPropertiesHolder()
{
    try {
        Dispose();
    } catch (const std::exception& e) {
        engine::Console::Error(std::string("A meta-property value failed to dispose: ") + e.what());
    }
}

std::vector<std::shared_ptr<IMetaProperty>> MetaPropertiesHolder::MetaProperties() const
{
    // The list is a copy but the entries are shared, so later additions don't show in it while
    // changed values do.
    return {m_properties.begin(), m_properties.end()};
}

void MetaPropertiesHolder::Dispose()
{
    // The collector and a release may both reach a holder: one of them disposes it.
    if (m_disposed.exchange(true))
        return;
    if (m_hasProperties) {
        // The entries are moved out first, so a disposal that reaches back into this holder finds
        // it empty and cannot disturb the loop. If one disposal throws, the remaining entries
        // still dispose themselves as their last references go.
        std::vector<std::shared_ptr<MetaProperty>> properties = std::move(m_properties);
        m_properties.clear();
        m_hasProperties = false;
        for (const auto& property : properties)
            property->Dispose();
    }
    m_hasHost.store(false);
}

std::string MetaPropertiesHolder::ToString() const
{
    if (!m_hasHost.load())
        return "<WeakReference:null>";
    // Read once, so the host text and the Alive flag agree even if the host goes away in between.
    const bool alive = m_host.IsAlive();
    return "<Host:" + (alive ? m_host.Text() : std::string("null")) + ", Alive:" + (alive ? "True" : "False") + ">";
}

std::string MetaPropertiesHolder::ToStringExtended() const
{
    std::string text = ToString() + "{";
    for (std::size_t i = 0; i < m_properties.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += m_properties[i]->PropertyName() + ":" + m_properties[i]->PropertyValue().Text();
    }
    return text + "}";
}

// A linear search by exact, case-sensitive name. Setting a property looks here before adding,
// which keeps names unique within a holder.
std::shared_ptr<MetaProperty> MetaPropertiesHolder::Find(std::string_view name) const
{
    for (const auto& property : m_properties)
        if (property->PropertyName() == name)
            return property;
    return nullptr;
}

// After Dispose the entry is not stored; dropping its last reference then disposes its value.
// After Clear, entries are still accepted.
void MetaPropertiesHolder::Add(std::shared_ptr<MetaProperty> property)
{
    if (m_hasProperties)
        m_properties.push_back(std::move(property));
}

// The entry is handed over undisposed. Its value is disposed when the caller calls Dispose or lets
// the last reference go, provided auto-dispose is on.
std::shared_ptr<MetaProperty> MetaPropertiesHolder::Remove(std::string_view name)
{
    const auto found =
        std::find_if(m_properties.begin(), m_properties.end(), [&](const auto& property) { return property->PropertyName() == name; });
    if (found == m_properties.end())
        return nullptr;
    std::shared_ptr<MetaProperty> removed = *found;
    m_properties.erase(found);
    return removed;
}

// Unlike Dispose, this keeps the host and leaves the holder usable, so a property can be set again
// without a new holder.
void MetaPropertiesHolder::Clear()
{
    std::vector<std::shared_ptr<MetaProperty>> properties = std::move(m_properties);
    m_properties.clear();
    for (const auto& property : properties)
        property->Dispose();
}

std::vector<std::string> MetaPropertiesHolder::Names() const
{
    std::vector<std::string> names;
    names.reserve(m_properties.size());
    for (const auto& property : m_properties)
        names.push_back(property->PropertyName());
    return names;
}

// ---- the worker's shared state

namespace {

constexpr std::size_t HOST_LOCKS = 64;

// One thread that sleeps until a pass is due, runs it and sleeps again. It begins disabled and
// waits for the first Start. `m_lock` guards the settings and is released during a pass, so Start
// and RequestStop can be called meanwhile.
class CollectorTimer
{
public:
    CollectorTimer() : m_thread([this] { Run(); }) {}
    ~CollectorTimer() { Stop(); }

    void Start(int milliseconds)
    {
        {
            std::lock_guard lock(m_lock);
            m_interval = std::max(milliseconds, MetaPropertyExtender::MinimalCollectorInterval);
            m_enabled = true;
            ++m_restarts;  // a new interval counts from now
        }
        m_wake.notify_all();
    }

    // Separate from Stop so that the timer's own thread can ask for its end without joining
    // itself.
    void RequestStop()
    {
        {
            std::lock_guard lock(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
    }

    void Stop()
    {
        RequestStop();
        if (m_thread.joinable())
            m_thread.join();
    }

    bool OnOwnThread() const { return m_thread.get_id() == std::this_thread::get_id(); }

    int Interval() const
    {
        std::lock_guard lock(m_lock);
        return m_interval;
    }
    std::size_t Passes() const { return m_passes.load(); }

private:
    void Run()
    {
        std::unique_lock lock(m_lock);
        while (!m_stopping) {
            if (!m_enabled) {
                // A wake-up, even a spurious one, goes back to the loop condition, which checks
                // for a stop and for being enabled again.
                m_wake.wait(lock);
                continue;
            }
            // Start changes the counter even when the interval stays the same, so a waiting thread
            // notices it and computes a new due time. With 1000 ms set and Start called after 600
            // ms, the pass comes 1000 ms after that call.
            const std::uint64_t restarts = m_restarts;
            const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_interval);
            if (m_wake.wait_until(lock, due, [&] { return m_stopping || m_restarts != restarts || !m_enabled; }))
                continue;
            const bool wasEnabled = m_enabled;
            m_enabled = false;  // passes never overlap; the next interval starts after this one
            lock.unlock();
            bool finished = false;
            try {
                MetaPropertyWorker::_TryCollectHolders();
                finished = true;
            } catch (const std::exception& e) {
                engine::Console::Error(std::string("The meta-property collector stopped: ") + e.what());
            }
            // Failed passes count too.
            m_passes.fetch_add(1);
            lock.lock();
            // After a failed pass the timer stays disabled until Start is called, unless Start
            // already came during the pass.
            if (finished)
                m_enabled = wasEnabled;
        }
    }

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    int m_interval = MetaPropertyExtender::DefaultCollectorInterval;
    bool m_enabled = false;
    bool m_stopping = false;
    std::uint64_t m_restarts = 0;
    std::atomic<std::size_t> m_passes = 0;
    std::thread m_thread;  // last: it starts once the rest is set up
};

// The state shared by all operations. Lock order is host lock, then list lock.
struct WorkerState
{
    // Recursive because a value disposed under its host's lock may use the same host again on that
    // thread.
    std::array<std::recursive_mutex, HOST_LOCKS> m_hostLocks;

    // The tracking-list lock; it also guards the association of hosts to holders.
    std::mutex m_listLock;
    // This map owns the holders. The list below holds weak references, so tracking does not keep a
    // released holder alive.
    std::unordered_map<const void*, std::shared_ptr<MetaPropertiesHolder>> m_attached;
    std::vector<std::weak_ptr<MetaPropertiesHolder>> m_weakHolders;
    bool m_trackHolders = true;
    std::uint64_t m_nextHandle = 1;

    std::mutex m_timerLock;
    std::unique_ptr<CollectorTimer> m_timer;
    // A timer stopped from its own thread, joined by the next start or stop elsewhere.
    std::unique_ptr<CollectorTimer> m_retired;

    // The timers are joined here, while the locks and lists that a last pass may still use exist.
    ~WorkerState()
    {
        std::lock_guard lock(m_timerLock);
        m_timer.reset();
        m_retired.reset();
    }
};

WorkerState& State()
{
    static WorkerState state;
    return state;
}

// Picks a stripe from the address, dropping the low bits that alignment tends to keep equal. For
// address 0x1230 the parts are 0x123 and 0x1, their exclusive or is 0x122 = 290, and 290 % 64
// gives lock 34. Hosts that share a stripe merely wait for each other.
std::recursive_mutex& HostLock(const void* host)
{
    const std::size_t bits = reinterpret_cast<std::uintptr_t>(host);
    return State().m_hostLocks[(bits >> 4 ^ bits >> 12) % HOST_LOCKS];
}

void CheckHost(const MetaHost& host)
{
    if (host.IsNull())
        throw MetaArgumentError("Host object to extend cannot be null.", "host");
    if (!host.IsClass())
        throw MetaArgumentError("Only classes can be extended.", "host");
}

// The returned view borrows the caller's text, so it is good only for the duration of the call.
std::string_view CheckedName(const MetaName& name)
{
    if (name.IsNull())
        throw MetaArgumentError("Property name cannot be null.", "propertyName");
    if (name.View().empty())
        throw MetaArgumentError("Property name cannot be empty.", "propertyName");
    return name.View();
}

// Runs `work` with the host's holder (or none) under the host's lock.
template <class Work>
auto WithHolder(const MetaHost& host, bool create, Work&& work)
{
    // Taken before the lookup, which takes the list lock inside, and held through `work`, so the
    // entries cannot change between finding and using them.
    std::lock_guard lock(HostLock(host.Key()));
    return work(MetaPropertyWorker::_GetMetaPropertiesHolder(host, create));
}

}  // namespace

// ---- the worker's operations

std::shared_ptr<MetaPropertiesHolder> MetaPropertyWorker::_GetMetaPropertiesHolder(const MetaHost& host, bool create)
{
    if (host.IsNull())
        return nullptr;
    WorkerState& state = State();
    std::shared_ptr<MetaPropertiesHolder> stale;  // goes after the lock is released
    std::lock_guard lock(state.m_listLock);
    auto found = state.m_attached.find(host.Key());
    if (found != state.m_attached.end()) {
        if (!found->second->IsDead())
            return found->second;
        // The host at this address is gone (its address may now be another host's).
        stale = std::move(found->second);
        state.m_attached.erase(found);
    }
    if (!create)
        return nullptr;
    auto holder = std::make_shared<MetaPropertiesHolder>(host);
    // The attach handle is an ordinary first entry: after setting "A" on a new host, the listing
    // gives "TypeDescriptionProvider" and then "A".
    holder->Add(std::make_shared<MetaProperty>(MetaPropertiesHolder::TYPE_DESCRIPTION_PROVIDER,
                                               MetaAttachHandle{host.Key(), state.m_nextHandle++}, true));
    state.m_attached.emplace(host.Key(), holder);
    // A holder made while tracking is off is not visited by the collector, even if tracking is
    // turned on later. It goes through a release or a later lookup of its address.
    if (state.m_trackHolders)
        state.m_weakHolders.push_back(holder);
    return holder;
}

void MetaPropertyWorker::_SetMetaProperty(const MetaHost& host, MetaName name, MetaValue value, bool autoDispose)
{
    CheckHost(host);
    const std::string_view propertyName = CheckedName(name);
    MetaValue replaced;  // its memory goes after the lock is released
    WithHolder(host, true, [&](const std::shared_ptr<MetaPropertiesHolder>& holder) {
        // An existing entry is changed in place and keeps its position in the listing.
        if (std::shared_ptr<MetaProperty> existing = holder->Find(propertyName))
            replaced = existing->Replace(std::move(value), autoDispose);
        else
            holder->Add(std::make_shared<MetaProperty>(propertyName, std::move(value), autoDispose));
    });
}

// Throws when the holder or the property is missing, where _TryGetMetaProperty returns false. The
// result is a copy of the stored `std::any`, made under the lock.
std::any MetaPropertyWorker::_GetMetaProperty(const MetaHost& host, MetaName name)
{
    CheckHost(host);
    const std::string_view propertyName = CheckedName(name);
    return WithHolder(host, false, [&](const std::shared_ptr<MetaPropertiesHolder>& holder) {
        if (!holder)
            throw std::runtime_error("This host does not carry a meta-properties holder.");
        const std::shared_ptr<MetaProperty> property = holder->Find(propertyName);
        if (!property)
            throw std::runtime_error("This host does not carry the meta-property: " + std::string(propertyName));
        return property->PropertyValue().Value();
    });
}

bool MetaPropertyWorker::_TryGetMetaProperty(const MetaHost& host, MetaName name, std::any& value)
{
    CheckHost(host);
    const std::string_view propertyName = CheckedName(name);
    // Cleared up front so that a false result leaves no earlier value behind. A bad host or name
    // throws before this and leaves `value` untouched.
    value.reset();
    return WithHolder(host, false, [&](const std::shared_ptr<MetaPropertiesHolder>& holder) {
        const std::shared_ptr<MetaProperty> property = holder ? holder->Find(propertyName) : nullptr;
        if (property)
            value = property->PropertyValue().Value();
        return property != nullptr;
    });
}

bool MetaPropertyWorker::_HasMetaProperty(const MetaHost& host, MetaName name)
{
    CheckHost(host);
    const std::string_view propertyName = CheckedName(name);
    return WithHolder(host, false, [&](const std::shared_ptr<MetaPropertiesHolder>& holder) {
        return holder && holder->Find(propertyName) != nullptr;
    });
}

// Returns null when there is nothing to remove. The entry leaves the holder without disposal, so
// the caller decides its fate.
std::shared_ptr<IMetaProperty> MetaPropertyWorker::_RemoveMetaProperty(const MetaHost& host, MetaName name)
{
    CheckHost(host);
    const std::string_view propertyName = CheckedName(name);
    return WithHolder(host, false, [&](const std::shared_ptr<MetaPropertiesHolder>& holder) -> std::shared_ptr<IMetaProperty> {
        return holder ? holder->Remove(propertyName) : nullptr;
    });
}

// The holder stays attached, but its attach handle is cleared with the rest and is not added again
// on the next set.
void MetaPropertyWorker::_ClearMetaProperties(const MetaHost& host)
{
    CheckHost(host);
    WithHolder(host, false, [&](const std::shared_ptr<MetaPropertiesHolder>& holder) {
        if (holder)
            holder->Clear();
    });
}

std::vector<std::string> MetaPropertyWorker::_ListMetaProperties(const MetaHost& host)
{
    CheckHost(host);
    return WithHolder(host, false, [&](const std::shared_ptr<MetaPropertiesHolder>& holder) {
        return holder ? holder->Names() : std::vector<std::string>();
    });
}

// Must be called for hosts whose end cannot be probed, or their values would pass to the next
// object at that address. A null or unknown host is ignored, so a repeated release does nothing.
void MetaPropertyWorker::_ReleaseHost(const MetaHost& host)
{
    if (host.IsNull())
        return;
    WorkerState& state = State();
    std::lock_guard hostLock(HostLock(host.Key()));
    std::shared_ptr<MetaPropertiesHolder> released;
    {
        std::lock_guard lock(state.m_listLock);
        const auto found = state.m_attached.find(host.Key());
        if (found == state.m_attached.end())
            return;
        // Detached before disposal, so a disposal that looks this host up finds no holder. The
        // weak entry stays in the tracking list until a pass drops it.
        released = std::move(found->second);
        state.m_attached.erase(found);
    }
    // Under the host lock only, so a value's disposal may use this utility for other hosts.
    released->Dispose();
}

bool MetaPropertyWorker::_TrackDisposableHosts()
{
    WorkerState& state = State();
    std::lock_guard lock(state.m_listLock);
    return state.m_trackHolders;
}

// Returns the previous setting and affects just the holders made from now on.
bool MetaPropertyWorker::_TrackDisposableHosts(bool track)
{
    WorkerState& state = State();
    std::lock_guard lock(state.m_listLock);
    return std::exchange(state.m_trackHolders, track);
}

void MetaPropertyWorker::_StartCollector(int milliseconds)
{
    WorkerState& state = State();
    std::lock_guard lock(state.m_timerLock);
    // Resetting joins the stopped thread, which it cannot do to itself; called from there, the
    // retired timer is kept for a later call.
    if (state.m_retired && !state.m_retired->OnOwnThread())
        state.m_retired.reset();
    if (!state.m_timer)
        state.m_timer = std::make_unique<CollectorTimer>();
    // With a timer already running, this changes the interval and restarts the wait without making
    // a second thread.
    state.m_timer->Start(milliseconds);
}

void MetaPropertyWorker::_StopCollector()
{
    WorkerState& state = State();
    // Both are declared outside the locked block, so their destructors, which join, run after the
    // lock is released.
    std::unique_ptr<CollectorTimer> timer;
    std::unique_ptr<CollectorTimer> retired;
    {
        std::lock_guard lock(state.m_timerLock);
        timer = std::move(state.m_timer);
        if (timer && timer->OnOwnThread()) {
            // A disposal run by the pass stopped it: the thread cannot wait for itself.
            timer->RequestStop();
            state.m_retired = std::move(timer);
            return;
        }
        if (state.m_retired && !state.m_retired->OnOwnThread())
            retired = std::move(state.m_retired);
    }
    // Joined outside the lock: a pass ending now may still look the timer up.
}

// One pass: splits the tracking list into live and dead, then detaches and disposes the dead
// holders. It runs on the timer thread or on whichever thread calls it.
void MetaPropertyWorker::_TryCollectHolders()
{
    WorkerState& state = State();
    std::lock_guard lock(state.m_listLock);
    auto& list = state.m_weakHolders;
    // Live entries first, in their order; the dead ones after them.
    const auto dead = std::stable_partition(list.begin(), list.end(), [](const std::weak_ptr<MetaPropertiesHolder>& weak) {
        const std::shared_ptr<MetaPropertiesHolder> holder = weak.lock();
        return holder && !holder->IsDead();
    });
    auto next = dead;
    try {
        for (; next != list.end(); ++next) {
            const std::shared_ptr<MetaPropertiesHolder> holder = next->lock();
            // The holder itself is already gone, so there is just the list entry to drop.
            if (!holder)
                continue;
            const auto attached = state.m_attached.find(holder->Host().Key());
            // The address may already belong to a new host with its own holder; comparing holders
            // keeps that association in place.
            if (attached != state.m_attached.end() && attached->second == holder)
                state.m_attached.erase(attached);
            holder->Dispose();
        }
    } catch (...) {
        // The entries already handled leave the list; the rest wait for a later pass.
        list.erase(dead, next + 1);
        throw;
    }
    list.erase(dead, list.end());
}

// Includes entries whose host or holder is gone but which no pass has dropped yet.
std::size_t MetaPropertyWorker::TrackedCount()
{
    WorkerState& state = State();
    std::lock_guard lock(state.m_listLock);
    return state.m_weakHolders.size();
}

// The count belongs to the current timer, so it starts again from zero after a stop and a new
// start.
std::size_t MetaPropertyWorker::TimerPasses()
{
    WorkerState& state = State();
    std::lock_guard lock(state.m_timerLock);
    return state.m_timer ? state.m_timer->Passes() : 0;
}

// Tells whether a timer is held, which includes one left disabled by a failed pass.
bool MetaPropertyWorker::CollectorRunning()
{
    WorkerState& state = State();
    std::lock_guard lock(state.m_timerLock);
    return state.m_timer != nullptr;
}

// The interval in use, after raising it to the minimum, or 0 without a timer.
int MetaPropertyWorker::CollectorInterval()
{
    WorkerState& state = State();
    std::lock_guard lock(state.m_timerLock);
    return state.m_timer ? state.m_timer->Interval() : 0;
}
