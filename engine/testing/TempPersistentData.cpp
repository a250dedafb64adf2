#include "engine/testing/TempPersistentData.h"

#include "engine/App.h"
#include "engine/Preferences.h"

namespace engine::testing {

TempPersistentData::TempPersistentData() { App::SetPersistentDataPath(m_folder.Path()); }

TempPersistentData::~TempPersistentData()
{
    App::SetPersistentDataPath({});
    // The store must not keep writing into the folder that goes now.
    if (Preferences::FilePath().parent_path() == m_folder.Path())
        Preferences::SetFilePath({});
}

}  // namespace engine::testing
