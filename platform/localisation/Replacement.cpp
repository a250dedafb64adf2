/*
 * Supplies the text that stands in for a tag, either as stored or translated anew on each call.
 */
#include "platform/localisation/Replacement.h"

#include "platform/localisation/LocalisationManager.h"

namespace Tarnby::Localisation {

std::string Replacement::GetValue() const
{
    if (!LocaliseValue)
        return Value;
    LocalisationManager* manager = LocalisationManager::Instance();
    return manager ? manager->Translate(Value) : std::string();
}

}  // namespace Tarnby::Localisation
