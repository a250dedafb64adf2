/*
 * Flips a gallery slot between two nodes, hiding one as it shows the other; only the undiscovered
 * look refreshes the last name.
 */
#include "app/cards/UICollectionCard.h"

void UICollectionCard::SetLastName()
{
    if (m_UIcard && m_UIcard->LastName && m_lastName)
        m_lastName->SetText(m_UIcard->LastName->GetText());
    UICard::Show(m_AthleteCard, false);
    UICard::Show(m_Undiscovered, true);
}

void UICollectionCard::unlockCard()
{
    UICard::Show(m_AthleteCard, true);
    UICard::Show(m_Undiscovered, false);
}
