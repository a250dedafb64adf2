#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/game/MetaProperty.h"

/// The shared state behind MetaPropertyExtender: the association of hosts to holders, the list of
/// tracked holders and the collector's timer. Safe to call from any thread.
class MetaPropertyWorker
{
public:
    /// The host's holder, made and attached when `create` is true and it has none.
    static std::shared_ptr<MetaPropertiesHolder> _GetMetaPropertiesHolder(const MetaHost& host, bool create);
    static void _SetMetaProperty(const MetaHost& host, MetaName name, MetaValue value, bool autoDispose);
    static std::any _GetMetaProperty(const MetaHost& host, MetaName name);
    static bool _TryGetMetaProperty(const MetaHost& host, MetaName name, std::any& value);
    static bool _HasMetaProperty(const MetaHost& host, MetaName name);
    static std::shared_ptr<IMetaProperty> _RemoveMetaProperty(const MetaHost& host, MetaName name);
    static void _ClearMetaProperties(const MetaHost& host);
    static std::vector<std::string> _ListMetaProperties(const MetaHost& host);
    static void _ReleaseHost(const MetaHost& host);

    static bool _TrackDisposableHosts();
    static bool _TrackDisposableHosts(bool track);
    static void _StartCollector(int milliseconds);
    static void _StopCollector();
    /// One collection pass, as the timer's tick runs it: disposes and forgets the tracked holders
    /// whose host is gone or that were disposed.
    static void _TryCollectHolders();

    /// Entries in the tracking list.
    static std::size_t TrackedCount();
    /// Passes run by the collector's timer so far.
    static std::size_t TimerPasses();
    static bool CollectorRunning();
    static int CollectorInterval();
};

/// Named values attached to any object without changing its type (see MetaProperty.h for how
/// hosts and values are seen). The operations taking a host fail with MetaArgumentError on a null
/// host ("Host object to extend cannot be null."), a host that is not a class ("Only classes can
/// be extended.") and a null or empty property name.
class MetaPropertyExtender
{
public:
    static constexpr int DefaultCollectorInterval = 10000;
    static constexpr int MinimalCollectorInterval = 100;

    /// The host's holder, or none; never makes one.
    static std::shared_ptr<IMetaPropertiesHolder> GetMetaPropertiesHolder(const MetaHost& host)
    {
        return MetaPropertyWorker::_GetMetaPropertiesHolder(host, false);
    }

    /// Replaces the value of an entry (disposing the old one when it is disposable and its entry
    /// had auto-dispose on) or adds the entry; makes the holder when the host has none.
    static void SetMetaProperty(const MetaHost& host, MetaName propertyName, MetaValue value, bool autoDispose = true)
    {
        MetaPropertyWorker::_SetMetaProperty(host, propertyName, std::move(value), autoDispose);
    }

    /// The value; fails when the host has no holder or no such entry.
    static std::any GetMetaProperty(const MetaHost& host, MetaName propertyName)
    {
        return MetaPropertyWorker::_GetMetaProperty(host, propertyName);
    }

    /// True and the value, or false and an empty value.
    static bool TryGetMetaProperty(const MetaHost& host, MetaName propertyName, std::any& value)
    {
        return MetaPropertyWorker::_TryGetMetaProperty(host, propertyName, value);
    }

    static bool HasMetaProperty(const MetaHost& host, MetaName propertyName)
    {
        return MetaPropertyWorker::_HasMetaProperty(host, propertyName);
    }

    /// The entry taken out, undisposed; none when absent.
    static std::shared_ptr<IMetaProperty> RemoveMetaProperty(const MetaHost& host, MetaName propertyName)
    {
        return MetaPropertyWorker::_RemoveMetaProperty(host, propertyName);
    }

    /// Disposes every entry of the host's holder, its attach handle too, and empties it.
    static void ClearMetaProperties(const MetaHost& host) { MetaPropertyWorker::_ClearMetaProperties(host); }

    /// The entry names in the order they were added; empty without a holder.
    static std::vector<std::string> ListMetaProperties(const MetaHost& host)
    {
        return MetaPropertyWorker::_ListMetaProperties(host);
    }

    /// The host has gone: its holder is disposed and detached. For hosts whose going cannot be
    /// probed (neither engine objects nor shared); harmless on others and when repeated.
    static void ReleaseHost(const MetaHost& host) { MetaPropertyWorker::_ReleaseHost(host); }

    /// Whether new holders join the tracking list the collector walks.
    static bool TrackDisposableHosts() { return MetaPropertyWorker::_TrackDisposableHosts(); }
    /// Sets that; returns the previous value.
    static bool TrackDisposableHosts(bool track) { return MetaPropertyWorker::_TrackDisposableHosts(track); }

    /// Starts (or re-times) the collector's timer: a pass every `milliseconds`, at least 100.
    static void StartCollector(int milliseconds = DefaultCollectorInterval)
    {
        MetaPropertyWorker::_StartCollector(milliseconds);
    }
    /// Stops the timer and waits for its thread.
    static void StopCollector() { MetaPropertyWorker::_StopCollector(); }
};
