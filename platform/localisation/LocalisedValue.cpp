/*
 * Translates the key through the manager on each call, by way of the formatting path when
 * arguments are held.
 */
#include "platform/localisation/LocalisedValue.h"

#include "platform/localisation/LocalisationManager.h"

namespace Tarnby::Localisation {

std::string LocalisedValue::ToString() const
{
    LocalisationManager* manager = LocalisationManager::Instance();
    if (!manager)
        return {};
    // An empty argument list still counts as having arguments.
    return m_values ? manager->TranslateWithParameter(m_key, m_values) : manager->Translate(m_key);
}

}  // namespace Tarnby::Localisation
