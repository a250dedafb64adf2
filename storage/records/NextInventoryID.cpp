/*
 * Hands out inventory ids from a shared record, marking it changed after each write.
 */
#include "storage/records/NextInventoryID.h"

#include <cstdint>

#include "storage/records/NextInventoryIdSave.h"

std::int32_t NextInventoryID::GetNextInventoryIdSave() const
{
    return m_nextInventoryIdSave ? m_nextInventoryIdSave->NextInventoryID : 0;
}

void NextInventoryID::SetNextInventoryIdSave(std::int32_t value)
{
    if (!m_nextInventoryIdSave)
        return;
    m_nextInventoryIdSave->NextInventoryID = value;
    m_nextInventoryIdSave->MarkChanged();
}

std::int32_t NextInventoryID::GetAndIncreaseId()
{
    if (!m_nextInventoryIdSave)
        return 0;
    // The old value is kept for the caller: 7 is returned and 8 stored. After 2147483647 the
    // unsigned addition makes the next id -2147483648, avoiding signed overflow.
    const std::int32_t id = m_nextInventoryIdSave->NextInventoryID;
    // Wraps rather than overflowing, as the counter always did.
    m_nextInventoryIdSave->NextInventoryID = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) + 1u);
    m_nextInventoryIdSave->MarkChanged();
    return id;
}
