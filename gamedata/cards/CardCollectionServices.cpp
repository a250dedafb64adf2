/*
 * Keeps one process-wide set of hooks, built on first use; Install overwrites it in place, so
 * references from Current see the new hooks.
 */
#include "gamedata/cards/CardCollectionServices.h"

#include <utility>

namespace {

CardCollectionServices& Installed()
{
    static CardCollectionServices s_services;
    return s_services;
}

}  // namespace

const CardCollectionServices& CardCollectionServices::Current() { return Installed(); }

void CardCollectionServices::Install(CardCollectionServices services) { Installed() = std::move(services); }
