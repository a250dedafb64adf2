#include "storage/SaveTreeBindings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "storage/SaveManager.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/records/ActivatedNotifications.h"
#include "storage/records/EventsPlayStats.h"
#include "storage/records/FriendInvitations.h"
#include "storage/records/InEliteModeSave.h"
#include "storage/records/NextInventoryIdSave.h"
#include "storage/records/PayloadUploader.h"
#include "storage/records/RareCardProptSave.h"
#include "storage/records/SaleConfirmPromptSave.h"
#include "storage/records/TimeCardPackageManagement.h"

namespace {

// A key's place in the tree; the tree's size for a key outside it.
std::size_t RankOf(std::string_view key)
{
    const auto& keys = SaveManager::SAVE_TREE_KEYS;
    return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

template <class T>
SaveTreeBindings::Entry Own(std::string_view key, SaveRecordType type)
{
    return {key, type, [] { return std::shared_ptr<SaveRecord>(std::make_shared<T>()); }};
}

// The inventory id comes before the card collection, whose reading raises it, and the collection
// before the decks, which take their cards from it: the tree's order is the reading order.
// "DWK:CSE" keeps the notifications, the one record with state that no other key names.
std::vector<SaveTreeBindings::Entry>& Bound()
{
    static std::vector<SaveTreeBindings::Entry> entries{
        Own<NextInventoryIdSave>("DWK:nii", SaveRecordType::UserState),
        Own<UserStateSave>("DWK:us", SaveRecordType::UserState),
        Own<FriendInvitations>("DWK:fim", SaveRecordType::FriendInvitations),
        Own<PayloadUploader>("DWK:plu", SaveRecordType::PayloadUploader),
        Own<InEliteModeSave>("DWK:elm", SaveRecordType::UserState),
        Own<RareCardProptSave>("DWK:rcd", SaveRecordType::UserState),
        Own<SaleConfirmPromptSave>("DWK:csp", SaveRecordType::UserState),
        Own<ActivatedNotifications>("DWK:CSE", SaveRecordType::UserState),
        Own<TimeCardPackageManagement>("DWK:TCP", SaveRecordType::TimeCardPackageManagement),
        Own<EventsPlayStats>("DWK:EPS", SaveRecordType::EventPlayStats),
    };
    return entries;
}

}  // namespace

void SaveTreeBindings::Add(Entry entry)
{
    const std::size_t rank = RankOf(entry.m_key);
    if (rank == SaveManager::SAVE_TREE_KEYS.size())
        throw std::invalid_argument("not a save-tree key: " + std::string(entry.m_key));
    // The key's text lives as long as the tree's key list, whatever the caller passed.
    entry.m_key = SaveManager::SAVE_TREE_KEYS[rank];
    std::vector<Entry>& entries = Bound();
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry& bound) { return RankOf(bound.m_key) >= rank; });
    if (at != entries.end() && at->m_key == entry.m_key)
        *at = std::move(entry);
    else
        entries.insert(at, std::move(entry));
}

const std::vector<SaveTreeBindings::Entry>& SaveTreeBindings::Entries() { return Bound(); }

std::vector<NamedSaveRecord> SaveTreeBindings::MakeDefault()
{
    std::vector<NamedSaveRecord> bindings;
    for (const Entry& entry : Entries())
        bindings.push_back({std::string(entry.m_key), entry.m_make(), entry.m_type});
    return bindings;
}

std::vector<std::string_view> SaveTreeBindings::UnboundKeys()
{
    std::vector<std::string_view> unbound;
    for (const std::string_view key : SaveManager::SAVE_TREE_KEYS)
        if (std::none_of(Entries().begin(), Entries().end(), [&](const Entry& entry) { return entry.m_key == key; }))
            unbound.push_back(key);
    return unbound;
}
