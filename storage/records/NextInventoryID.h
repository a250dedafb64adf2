#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"

class NextInventoryIdSave;

/// Reads, sets and advances the inventory id counter of its record. The save tree owns the
/// record; without one the counter reads 0 and changes are dropped.
class NextInventoryID : public engine::Behaviour
{
public:
    void SetNextInventoryIdSaveRecord(std::shared_ptr<NextInventoryIdSave> record) { m_nextInventoryIdSave = std::move(record); }
    const std::shared_ptr<NextInventoryIdSave>& NextInventoryIdSaveRecord() const { return m_nextInventoryIdSave; }

    std::int32_t GetNextInventoryIdSave() const;
    void SetNextInventoryIdSave(std::int32_t value);
    /// The counter's value, then adds 1 to it.
    std::int32_t GetAndIncreaseId();

private:
    std::shared_ptr<NextInventoryIdSave> m_nextInventoryIdSave;
};
