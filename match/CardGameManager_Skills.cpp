#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/AudioConstants.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "match/CardGameBallPathComponent.h"
#include "match/CardGameEffectManager.h"
#include "match/CardGameHoopEffects.h"
#include "match/CardGameManager.h"
#include "match/MatchSequence.h"
#include "rules/challenges/ChallengeTypes.h"
#include "services/ServerManagerLinks.h"

namespace {

// Skill 0, skill 1 and the captain skill: the statuses a card keeps.
constexpr int NUM_SKILL_SLOTS = 3;
constexpr int ANY_QUARTER = -1;
constexpr int RANDOM_QUARTER = 5;
constexpr float DEBUFF_WAIT = 0.8f;
constexpr float SECOND_TRACK_WAIT = 0.4f;
constexpr float LOCK_CHAIN_WAIT = 0.5f;
constexpr float PRESENTATION_TAIL = 0.5f;
// How long the pause window's skill panel stays up after a skill was applied.
constexpr float SKILL_PANEL_SECONDS = 0.7f;

using Position = PositionData::EAthletePosition;

bool IsOpponentTarget(SkillTarget target)
{
    return static_cast<int>(target) >= static_cast<int>(SkillTarget::Opponents) &&
           static_cast<int>(target) < static_cast<int>(SkillTarget::NumSkillTargets);
}

bool IsBuffTarget(SkillTarget target)
{
    return target == SkillTarget::Team || target == SkillTarget::Teammates || target == SkillTarget::TeammateGuards ||
           target == SkillTarget::TeammateForwards || target == SkillTarget::TeammateCenters;
}

bool IsDebuffTarget(SkillTarget target)
{
    return target == SkillTarget::Opponents || target == SkillTarget::OpponentGuards ||
           target == SkillTarget::OpponentForwards || target == SkillTarget::OpponentCenters;
}

bool AffectsStats(SkillAffectedStat stat)
{
    return stat == SkillAffectedStat::Attack || stat == SkillAffectedStat::Defense || stat == SkillAffectedStat::Both;
}

// These act outside the match (rewards, energy), so switching them changes nothing here.
bool ActsOutsideTheMatch(SkillAffectedStat stat)
{
    return stat == SkillAffectedStat::Silver || stat == SkillAffectedStat::Fame || stat == SkillAffectedStat::MvpXp ||
           stat == SkillAffectedStat::EnergyCost;
}

// Whether any slot of the card, its captain slot included, holds a skill; most cards hold
// none, and a walk over the line-up passes them without taking hold of them.
bool HoldsAnySkill(const CardData& data)
{
    const auto held = [](const std::vector<CardData::Skill>& slots) {
        return std::any_of(slots.begin(), slots.end(), [](const CardData::Skill& slot) { return slot.skill != nullptr; });
    };
    return held(data.GetSkills()) || held(data.GetCaptainSkills());
}

bool RankInRange(const SkillData& skill, int rank)
{
    return rank >= 0 && static_cast<std::size_t>(rank) < skill.Amounts.size();
}

void LogChallenge(ChallengeType type)
{
    if (IServerChallenges* challenges = FindSingleton<IServerChallenges>())
        challenges->LogEvent(static_cast<int>(type), 1, 1, false);
}

}  // namespace

std::optional<std::pair<bool, int>> CardGameManager::FindCardSlot(const CardInstance& card) const
{
    for (const bool player : {true, false}) {
        const CardList& cards = player ? m_playerCardInstances : m_opponentCardInstances;
        for (std::size_t slot = 0; slot < cards.size(); ++slot)
            if (cards[slot].get() == &card)
                return std::make_pair(player, static_cast<int>(slot));
    }
    return std::nullopt;
}

bool CardGameManager::IsSkillInQuarter(const SkillData& skill, int quarter, int randomQuarter)
{
    if (skill.Quarter == ANY_QUARTER || skill.QuarterB == ANY_QUARTER)
        return true;
    if (skill.Quarter == RANDOM_QUARTER || skill.QuarterB == RANDOM_QUARTER)
        return quarter == skill.Quarter || quarter == skill.QuarterB || quarter == randomQuarter;
    return quarter == skill.Quarter || quarter == skill.QuarterB;
}

std::optional<bool> CardGameManager::SkillStateFor(const SkillData& skill, int rank, const CardInstance& card,
                                                   bool playersTeam, SkillActivation activationCheck) const
{
    if (skill.ActivatedBy == activationCheck)
        return true;
    const int own = playersTeam ? m_playerScore : m_opponentScore;
    const int other = playersTeam ? m_opponentScore : m_playerScore;
    const float threshold = skill.Data[static_cast<std::size_t>(rank)];
    switch (skill.ActivatedBy) {
    case SkillActivation::Losing: return own != other && own < other;
    case SkillActivation::Winning: return own != other && own > other;
    case SkillActivation::DuringOneOnOne: return false;
    case SkillActivation::AthletePoints: return threshold <= static_cast<float>(card.GetNumPointsScoredThisMatch());
    case SkillActivation::LessThanXTeamPoints: return threshold > static_cast<float>(own);
    case SkillActivation::XPointsConceded: return threshold <= static_cast<float>(other);
    default: return std::nullopt;
    }
}

void CardGameManager::UpdateSkills(CardInstance& card, bool playersTeam, SkillActivation activationCheck)
{
    const CardData& data = card.GetCardData();
    const std::vector<Skill>& skills = data.GetSkills();
    const bool captain = (!m_playerCardInstances.empty() && m_playerCardInstances.front().get() == &card) ||
                         (!m_opponentCardInstances.empty() && m_opponentCardInstances.front().get() == &card);
    const bool blocked = playersTeam ? m_playersCaptainSkillBlocked : m_opponentsCaptainSkillBlocked;
    // The captain's skills follow the card's own slots.
    const std::vector<Skill>* captainSkills = captain && !blocked ? &data.GetCaptainSkills() : nullptr;
    const std::size_t count = skills.size() + (captainSkills ? captainSkills->size() : 0);
    for (std::size_t index = 0; index < count && index < static_cast<std::size_t>(NUM_SKILL_SLOTS); ++index) {
        const Skill& entry = index < skills.size() ? skills[index] : (*captainSkills)[index - skills.size()];
        if (!entry.skill)
            continue;
        if (!RankInRange(*entry.skill, entry.rank)) {
            engine::Console::Error("Skill \"" + entry.skill->Id + "\" has no value for rank " + std::to_string(entry.rank));
            continue;
        }
        const int slot = static_cast<int>(index);
        if (!IsSkillInQuarter(*entry.skill, m_currentQuarter, card.GetSkillRandomQuarter(slot))) {
            SetSkillActive(card, playersTeam, entry, slot, false);
            continue;
        }
        if (const std::optional<bool> state = SkillStateFor(*entry.skill, entry.rank, card, playersTeam, activationCheck))
            SetSkillActive(card, playersTeam, entry, slot, *state);
    }
}

bool CardGameManager::HoldsSkill(const CardInstance& card)
{
    const std::shared_ptr<const CardData>& data = card.GetCardDataPtr();
    for (const auto& [known, holds] : m_skillHolders)
        if (known == data)
            return holds;
    const bool holds = data && HoldsAnySkill(*data);
    m_skillHolders.emplace_back(data, holds);
    return holds;
}

void CardGameManager::UpdateSkills(SkillActivation activationCheck)
{
    // By place, each card held while its skills apply: the walk survives a list that changes.
    for (const bool player : {true, false}) {
        const CardList& cards = player ? m_playerCardInstances : m_opponentCardInstances;
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (cards[i] && HoldsSkill(*cards[i])) {
                const std::shared_ptr<CardInstance> card = cards[i];  // held while its skills act
                UpdateSkills(*card, player, activationCheck);
            }
    }
}

void CardGameManager::UpdateSkillsTriggeredByClutchWin(bool playerWon)
{
    const SkillActivation player = playerWon ? SkillActivation::WinClutch : SkillActivation::LoseClutch;
    const SkillActivation opponent = playerWon ? SkillActivation::LoseClutch : SkillActivation::WinClutch;
    for (const bool side : {true, false}) {
        const CardList& cards = side ? m_playerCardInstances : m_opponentCardInstances;
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (cards[i] && HoldsSkill(*cards[i])) {
                const std::shared_ptr<CardInstance> card = cards[i];  // held while its skills act
                UpdateSkills(*card, side, side ? player : opponent);
            }
    }
}

bool CardGameManager::ReflectDebuff(const CardList& cardInstances)
{
    bool reflected = false;
    for (const auto& card : cardInstances)
        if (card && card->GetNumReflectDebuffs() > 0) {
            card->UseReflectDebuff();
            reflected = true;
        }
    return reflected;
}

CardGameManager::CardList CardGameManager::SkillTargets(SkillTarget target, bool active, bool isPlayersTeam, int slot) const
{
    const CardList& own = isPlayersTeam ? m_playerCardInstances : m_opponentCardInstances;
    const CardList& other = isPlayersTeam ? m_opponentCardInstances : m_playerCardInstances;
    const auto all = [](const CardList& cards) {
        CardList present;
        for (const auto& card : cards)
            if (card)
                present.push_back(card);
        return present;
    };
    const auto best = [](const CardList& cards, CardStat stat) {
        std::shared_ptr<CardInstance> chosen;
        for (const auto& card : cards)
            if (card && (!chosen || card->GetStat(stat) > chosen->GetStat(stat)))
                chosen = card;
        return chosen ? CardList{chosen} : CardList{};
    };
    const auto withPosition = [](const CardList& cards, Position position) {
        CardList chosen;
        for (const auto& card : cards)
            if (card && card->GetCardData().GetAthletePosition() == position)
                chosen.push_back(card);
        return chosen;
    };
    const auto card = [](const CardList& cards, int at) {
        const auto index = static_cast<std::size_t>(at);
        return index < cards.size() && cards[index] ? CardList{cards[index]} : CardList{};
    };

    switch (target) {
    case SkillTarget::Self: return card(own, slot);
    case SkillTarget::Team: return all(own);
    case SkillTarget::Opponents: return all(other);
    case SkillTarget::Teammates: {
        CardList mates;
        for (std::size_t i = 0; i < own.size(); ++i)
            if (own[i] && static_cast<int>(i) != slot)
                mates.push_back(own[i]);
        return mates;
    }
    case SkillTarget::TeammateRandom: {
        // Switching off leaves the earlier random target's effect where it landed.
        const int count = static_cast<int>(own.size());
        if (!active || count < 2)
            return {};
        int drawn = slot;
        while (drawn == slot)
            drawn = engine::Random::Range(0, count);
        return card(own, drawn);
    }
    case SkillTarget::OpponentRandom:
        if (!active || other.empty())
            return {};
        return card(other, engine::Random::Range(0, static_cast<int>(other.size())));
    case SkillTarget::TeammateBestAtk: return best(own, CardStat::StatAttack);
    case SkillTarget::TeammateBestDef: return best(own, CardStat::StatDefense);
    case SkillTarget::OpponentBestAtk: return best(other, CardStat::StatAttack);
    case SkillTarget::OpponentBestDef: return best(other, CardStat::StatDefense);
    case SkillTarget::TeammateGuards: return withPosition(own, Position::AthletePositionGuard);
    case SkillTarget::TeammateForwards: return withPosition(own, Position::AthletePositionForward);
    case SkillTarget::TeammateCenters: return withPosition(own, Position::AthletePositionCenter);
    case SkillTarget::OpponentGuards: return withPosition(other, Position::AthletePositionGuard);
    case SkillTarget::OpponentForwards: return withPosition(other, Position::AthletePositionForward);
    case SkillTarget::OpponentCenters: return withPosition(other, Position::AthletePositionCenter);
    default: return {};
    }
}

void CardGameManager::SetSkillActive(CardInstance& card, bool isPlayersTeam, const Skill& skill, int skillIndex, bool active)
{
    if (!skill.skill || skillIndex < 0 || skillIndex >= NUM_SKILL_SLOTS || !RankInRange(*skill.skill, skill.rank))
        return;
    const SkillData& data = *skill.skill;
    const CardInstance::SkillStatus stored = card.GetSkillStatus(skillIndex);
    const bool wasOn = stored != CardInstance::SkillStatus::SkillStatusInactive;
    // A cumulative skill stacks again while it stays on; one that is off has nothing to take back.
    if (wasOn == active && (!data.Cumulative || !active))
        return;
    if (ActsOutsideTheMatch(data.AffectedStat))
        return;
    const std::optional<std::pair<bool, int>> place = FindCardSlot(card);
    const int slot = place ? place->second : -1;

    SkillTarget target = data.Target;
    CardInstance::SkillStatus status = active ? CardInstance::SkillStatus::SkillStatusActive
                                              : CardInstance::SkillStatus::SkillStatusInactive;
    if (active && IsOpponentTarget(target)) {
        if (ReflectDebuff(isPlayersTeam ? m_opponentCardInstances : m_playerCardInstances)) {
            target = DWKConstants::SKILL_REFLECT_TARGETS[static_cast<std::size_t>(target)];
            status = CardInstance::SkillStatus::SkillStatusReflected;
        }
    } else if (!active && stored == CardInstance::SkillStatus::SkillStatusReflected) {
        // The removal hits the cards that received the reflected effect.
        target = DWKConstants::SKILL_REFLECT_TARGETS[static_cast<std::size_t>(target)];
    }
    card.SetSkillActive(skillIndex, status);

    if (!active && (target == SkillTarget::TeammateRandom || target == SkillTarget::OpponentRandom))
        return;
    CardList targets = SkillTargets(target, active, isPlayersTeam, slot);

    const bool multi = IsBuffTarget(target) || IsDebuffTarget(target);
    const bool lock = data.AffectedStat == SkillAffectedStat::Locked;
    if (active && !m_clutchEventActive && (lock || (multi && AffectsStats(data.AffectedStat)))) {
        QueueSkillPresentation(skill, active, isPlayersTeam, slot, target, std::move(targets));
        return;
    }
    if (lock)
        for (const auto& hit : targets)
            if (hit && !hit->IsLocked())
                PlayOnCardWidgets(*hit, "card_locked", true);
    ApplySkillToTargets(skill, active, targets);
}

void CardGameManager::PlayOnCardWidgets(const CardInstance& card, const std::string& animation, bool stopUnlocked) const
{
    const std::optional<std::pair<bool, int>> place = FindCardSlot(card);
    if (!place)
        return;
    View().PlayOnCardWidgets(place->first, static_cast<std::size_t>(place->second), animation, stopUnlocked);
}

void CardGameManager::QueueSkillPresentation(const Skill& skill, bool active, bool isPlayersTeam, int slot,
                                             SkillTarget target, CardList targets)
{
    const std::shared_ptr<UIAnimSequence> first = MatchSequence::Create("skill_presentation");
    const std::shared_ptr<UIAnimSequence> second = MatchSequence::Create("skill_presentation_sounds");
    if (!first || !second) {
        ApplySkillToTargets(skill, active, targets);
        return;
    }
    const SkillData& data = *skill.skill;
    const int before = m_gamePausedForSkillEffectsCount++;
    if (before == 0)
        PauseBallPaths(true);
    else if (before == -1)
        PauseBallPaths(false);
    m_pendingskillsToApply.push_back({active, skill, targets});

    CardGameView& view = View();
    const engine::Ref<UIAnimationComp> holder =
        slot >= 0 ? view.CardHolderAnimations(isPlayersTeam, static_cast<std::size_t>(slot)) : engine::Ref<UIAnimationComp>();
    const engine::Ref<CardGameManager> self(this);
    const bool lock = data.AffectedStat == SkillAffectedStat::Locked;

    MatchSequence::AddAnimation(*first, view.Animations(CardGameView::Clips::Window), "camera_slam",
                                UIAnimSequence::ADVANCE_IMMEDIATELY);
    if (IsBuffTarget(target)) {
        if (isPlayersTeam)
            LogChallenge(ChallengeType::boostYourPlayerXTimes);
        MatchSequence::AddAnimation(*first, holder, "card_buffing", 0.0f);
    } else if (IsDebuffTarget(target)) {
        if (isPlayersTeam)
            LogChallenge(ChallengeType::debuffAnOppositionPlayerXTimes);
        MatchSequence::AddAnimation(*first, holder, "card_debuffing", UIAnimSequence::ADVANCE_IMMEDIATELY);
        if (const CardGameEffectManager* effects = m_effectManager.Get()) {
            const engine::Ref<UIAnimationComp>& effect = isPlayersTeam ? effects->PlayerDebuffEffect : effects->OpponentDebuffEffect;
            engine::SceneObject* node =
                slot >= 0 ? view.CardNode(isPlayersTeam, static_cast<std::size_t>(slot)) : nullptr;
            if (UIAnimationComp* live = effect.Get())
                SetEffectToNodeCenter(live->GetSceneObject(), node);
            CardGameEffectManager::ShowEffect(effect, "anim");
        }
        first->AddDelayEvent(DEBUFF_WAIT);
        second->AddDelayEvent(SECOND_TRACK_WAIT);
    }
    if (lock) {
        if (isPlayersTeam)
            LogChallenge(ChallengeType::lockAnOppositionPlayerWithASkillXTimes);
        first->AddCallbackEvent([self] {
            CardGameManager* manager = self.Get();
            if (!manager || manager->m_pendingskillsToApply.empty())
                return;
            CardList unlocked;
            for (const auto& card : manager->m_pendingskillsToApply.front().Targets)
                if (card && !card->IsLocked())
                    unlocked.push_back(card);
            manager->ApplyPendingSkill();
            for (const auto& card : unlocked)
                manager->PlayOnCardWidgets(*card, "card_locked", true);
        });
        MatchSequence::AddAnimation(*first, holder, "card_locking", UIAnimSequence::ADVANCE_IMMEDIATELY);
        second->AddDelayEvent(SECOND_TRACK_WAIT);
        MatchSequence::AddSound(*second, AudioConstants::SFX_GAME_SKILL_LOCK_IMPACT);
        second->AddDelayEvent(LOCK_CHAIN_WAIT);
        MatchSequence::AddSound(*second, AudioConstants::SFX_GAME_SKILL_LOCK_CHAIN);
    } else {
        first->AddCallbackEvent([self] {
            if (CardGameManager* manager = self.Get())
                manager->ApplyPendingSkill();
        });
    }
    first->AddDelayEvent(PRESENTATION_TAIL);
    first->AddCallbackEvent([self] {
        if (CardGameManager* manager = self.Get())
            if (--manager->m_gamePausedForSkillEffectsCount == 0)
                manager->PauseBallPaths(false);
    });
    first->StartSequence();
    second->StartSequence();
}

void CardGameManager::ApplyPendingSkill()
{
    if (m_pendingskillsToApply.empty())
        return;
    const SkillToApply next = m_pendingskillsToApply.front();
    m_pendingskillsToApply.pop_front();
    ApplySkillToTargets(next.SkillSlot, next.Active, next.Targets);
}

void CardGameManager::ApplySkillToTargets(const Skill& skill, bool active, const CardList& targets)
{
    if (!skill.skill || !RankInRange(*skill.skill, skill.rank))
        return;
    const SkillData& data = *skill.skill;
    CardGameView& view = View();
    // The pause window's widgets take the effects too, so its panel is up (out of view) meanwhile.
    view.SetPauseLiveForSkills(true);
    for (const auto& target : targets) {
        if (!target)
            continue;
        const int attackBefore = target->GetStatBonus(CardStat::StatAttack);
        const int defenceBefore = target->GetStatBonus(CardStat::StatDefense);
        if (active)
            target->AddSkillEffect(data, skill.rank);
        else
            target->RemoveSkillEffect(data, skill.rank);
        const int attackAfter = target->GetStatBonus(CardStat::StatAttack);
        const int defenceAfter = target->GetStatBonus(CardStat::StatDefense);
        const std::optional<std::pair<bool, int>> place = FindCardSlot(*target);
        if (!place)
            continue;
        view.ShowStatChange(place->first, static_cast<std::size_t>(place->second), attackBefore, attackAfter, defenceBefore,
                            defenceAfter);
    }
    if (data.AffectedStat == SkillAffectedStat::Locked)
        UpdateCardLockTimers(0.0f);
    const std::shared_ptr<UIAnimSequence> hide = MatchSequence::Create("skill_panel");
    if (!hide) {
        view.SetPauseLiveForSkills(false);
        return;
    }
    const engine::Ref<CardGameManager> self(this);
    hide->AddDelayEvent(SKILL_PANEL_SECONDS);
    hide->AddCallbackEvent([self] {
        if (const CardGameManager* manager = self.Get())
            manager->View().SetPauseLiveForSkills(false);
    });
    hide->StartSequence();
}

void CardGameManager::PauseBallPaths(bool pause)
{
    if (const CardGameHoopEffects* hoops = m_hoopEffects.Get())
        for (CardGameBallPathComponent* path : hoops->AllBallPaths())
            path->SetPaused(pause);
}

void CardGameManager::PauseGameForSkillEffects(bool pause)
{
    m_gamePausedForSkillEffectsCount += pause ? 1 : -1;
    if (m_gamePausedForSkillEffectsCount == 1)
        PauseBallPaths(true);
    else if (m_gamePausedForSkillEffectsCount == 0)
        PauseBallPaths(false);
}
