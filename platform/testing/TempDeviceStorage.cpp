/*
 * Redirects persistent data to a temporary folder and turns file syncing off, then puts back an
 * empty path and the earlier sync setting.
 */
#include "platform/testing/TempDeviceStorage.h"

#include "engine/App.h"
#include "engine/io/Files.h"
#include "store/KeyValueStorage.h"

namespace platform::testing {

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::KeyValueStorageSettings;

TempDeviceStorage::TempDeviceStorage() : m_syncWas(engine::io::SetSyncEnabled(false))
{
    engine::App::SetPersistentDataPath(m_folder.Path());
    KeyValueStorage::Dispose();
    KeyValueStorage::SetSettings(KeyValueStorageSettings());
}

TempDeviceStorage::~TempDeviceStorage()
{
    // Disposed while the path still points at the folder; m_folder is a member, so it outlives
    // this body.
    KeyValueStorage::Dispose();
    engine::App::SetPersistentDataPath({});
    engine::io::SetSyncEnabled(m_syncWas);
}

}  // namespace platform::testing
