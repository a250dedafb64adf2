/*
 * Keeps one pair of callbacks per athlete role, so that code knowing just the role can add or find
 * its component. Register fills a slot of the shared table and Unregister empties it; Add and Find
 * forward to the slot's callbacks and give null for an empty slot or a role out of range.
 */
#include <array>

#include "powerplay/athletes/AthleteLinks.h"

namespace {

struct RoleKind
{
    AthleteRoles::Adder m_add;
    AthleteRoles::Finder m_find;
};

std::array<RoleKind, static_cast<std::size_t>(EAthleteRole::Count)>& Kinds()
{
    static std::array<RoleKind, static_cast<std::size_t>(EAthleteRole::Count)> kinds;
    return kinds;
}

RoleKind* KindOf(EAthleteRole role)
{
    // A negative role becomes a huge index here, so the one comparison below rejects both ends.
    const auto index = static_cast<std::size_t>(role);
    return index < Kinds().size() ? &Kinds()[index] : nullptr;
}

}  // namespace

void AthleteRoles::Register(EAthleteRole role, Adder add, Finder find)
{
    if (RoleKind* kind = KindOf(role))
        *kind = {std::move(add), std::move(find)};
}

void AthleteRoles::Unregister(EAthleteRole role)
{
    if (RoleKind* kind = KindOf(role))
        *kind = {};
}

bool AthleteRoles::IsRegistered(EAthleteRole role)
{
    const RoleKind* kind = KindOf(role);
    return kind && kind->m_add;
}

AthleteComponentBase* AthleteRoles::Add(EAthleteRole role, engine::SceneObject& athlete, const AthleteRolePlacement& placement)
{
    const RoleKind* kind = KindOf(role);
    return kind && kind->m_add ? kind->m_add(athlete, placement) : nullptr;
}

AthleteComponentBase* AthleteRoles::Find(EAthleteRole role, engine::SceneObject* athlete)
{
    const RoleKind* kind = KindOf(role);
    return athlete && kind && kind->m_find ? kind->m_find(*athlete) : nullptr;
}
