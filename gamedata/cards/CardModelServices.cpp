/*
 * Holds the one set of services that Current reads and Install replaces as a whole.
 */
#include "gamedata/cards/CardModelServices.h"

#include <utility>

namespace {

CardModelServices& Installed()
{
    // Built on first use, so Current works before any Install and then yields empty services.
    static CardModelServices s_services;
    return s_services;
}

}  // namespace

const CardModelServices& CardModelServices::Current() { return Installed(); }

void CardModelServices::Install(CardModelServices services) { Installed() = std::move(services); }
