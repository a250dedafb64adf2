/*
 * Keeps one process-wide set of hooks, created empty on first use; Install replaces the whole set,
 * so a hook left out becomes empty.
 */
#include "storage/records/TeamDataServices.h"

#include <utility>

namespace {

TeamDataServices& Installed()
{
    static TeamDataServices s_services;
    return s_services;
}

}  // namespace

const TeamDataServices& TeamDataServices::Current() { return Installed(); }

void TeamDataServices::Install(TeamDataServices services) { Installed() = std::move(services); }
