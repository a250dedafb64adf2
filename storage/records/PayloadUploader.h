#pragma once

#include <string>
#include <string_view>

#include "store/SaveRecord.h"

/// Run-time flags of an uploader, never carried across a restart: it saves "{}" and ignores
/// whatever text it is given.
class PayloadUploader : public SaveRecord
{
public:
    std::string PrintState() override;
    std::string Save() override { return "{}"; }
    void Read(std::string_view text) override { (void)text; }
    void Reset() override;
    bool ReportsChanges() const override { return true; }

    bool DownloadInProgress = false;
    bool DoUpdate = false;
    float TimeoutTimer = 0;
    bool SaveOccured = false;
    bool Retry = false;
};
