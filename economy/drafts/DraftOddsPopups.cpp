/*
 * Puts percentages from the server's draft lists on the labels of the two odds popups. When a
 * popup starts, it looks its list up by name and hands it to Fill, which spreads the list's
 * weights over groups of labels, reaching each label by its index. Where the list, the server
 * manager or a label is missing, the text already on the labels stays.
 */
#include "economy/drafts/DraftOddsPopups.h"

#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "economy/drafts/DraftManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/DraftList.h"
#include "services/DWKServerManager.h"

void ProbabilityLayout::SetProbability(int index, float value)
{
    engine::Console::Info(StringUtils::Format("ADS-{0}", value));
    // An index beyond the labels wired to this group is dropped, so the callers need not know how
    // many rows a group has.
    if (index < 0 || index >= static_cast<int>(m_probabiltyTexts.size()))
        return;
    if (engine::ui::Text* label = m_probabiltyTexts[static_cast<std::size_t>(index)].Get())
        label->SetText(StringUtils::Format("{0}%", engine::Mathf::RoundToInt(value)));
}

void ProbabilityLayout::SetActive(bool active)
{
    if (engine::SceneObject* group = m_probability.Get())
        group->SetActive(active);
}

std::shared_ptr<const DraftList> FindServerDraftList(std::string_view name)
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (!server)
        return nullptr;
    // The caller gets shared ownership, so the list stays alive while Fill reads it.
    for (const std::shared_ptr<DraftList>& list : server->DraftLists())
        if (list && list->Name() == name)
            return list;
    return nullptr;
}

void AthletesOddsPopup::Start()
{
    const std::shared_ptr<const DraftList> list = FindServerDraftList(DraftManager::PREMIUM_DRAFT);
    Fill(list.get());
}

void AthletesOddsPopup::Fill(const DraftList* list)
{
    if (!list)
        return;
    const std::vector<float> weights = list->GetEvoWeights();
    const float chance = list->GetSelectFromListChance();
    // Rarity rows take the weights in order: bronze 1, silver 2, gold 3 ... legends 6.
    ProbabilityLayout* const rows[] = {&m_bronceProbability,  &m_silverProbability,  &m_goldProbability,
                                       &m_platinumProbability, &m_diamondProbability, &m_legendsProbability};
    // This index runs on across the rarities, so the groups begin at weights 0, 1, 3, 6, 10 and 15
    // and use 21 in all. Gold row 0 takes weight 3: a 40 with a chance of 0.05 shows 38%. A
    // shorter list ends the filling early.
    std::size_t next = 0;
    for (int rarity = 0; rarity < 6; ++rarity)
        for (int row = 0; row <= rarity && next < weights.size(); ++row, ++next)
            rows[rarity]->SetProbability(row, (1.0f - chance) * weights[next]);
    if (engine::ui::Text* label = m_selectFromChanceText.Get())
        label->SetText(StringUtils::Format("{0}%", chance * 100.0f));
}

void FriendOddsPopup::Start()
{
    const DraftManager* drafts = FindSingleton<DraftManager>();
    const std::string name = drafts ? drafts->BoostList() : std::string(DraftManager::FRIEND_DRAFT);
    const std::shared_ptr<const DraftList> list = FindServerDraftList(name);
    Fill(list.get());
}

void FriendOddsPopup::Fill(const DraftList* list)
{
    if (!list)
        return;
    const std::vector<float> weights = list->GetTypeWeights();
    ProbabilityLayout* const rows[] = {&m_athleteProbability, &m_cashProbability, &m_evoProbaility, &m_expoProbabilty};
    // The weights are read in the order athlete, cash, evo, expo and shown unscaled, each in row 0
    // of its group.
    for (std::size_t type = 0; type < 4 && type < weights.size(); ++type)
        rows[type]->SetProbability(0, weights[type]);
}
