#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/SaveRecord.h"

/// The notification setting; nothing else in the game reads or changes it. It has no reset, no
/// earlier form and no diagnostics of its own: those are the base's, which do nothing.
class ActivatedNotifications : public SaveRecord
{
public:
    /// {"enable_Notification": EnabledNotifications}.
    std::string Save() override;
    /// A missing or unreadable member keeps the setting and is logged.
    void Read(std::string_view text) override;
    bool ReportsChanges() const override { return true; }

    std::int32_t EnabledNotifications = 0;
};
