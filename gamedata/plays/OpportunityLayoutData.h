#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/StringIntDictionary.h"
#include "engine/Asset.h"
#include "engine/math/Vector3.h"
#include "gamedata/athletes/AthleteDataResource.h"
#include "gamedata/plays/OpportunityDefines.h"

/// The court zone of a court spot, as the match scene controller answers it. The plays' staging
/// and selection take it from their owner instead of reaching up to the controller.
using CourtZoneLookup = std::function<OpportunityDefines::ECourtZone(const engine::Vector3&)>;

/// One object of a layout: the ball, its target or an athlete of one role.
struct OpportunityLayoutItem
{
    /// "player", "ball", "ball_target", "receiver", "blocker", "attacker", "shooter", "passer";
    /// any other id is kept (it stages nobody).
    std::string ObjectId;
    AthleteDataResource::EAthletePreThrowMovement TypeData0 = AthleteDataResource::EAthletePreThrowMovement::PrethrowMovementNotSet;
    /// Speed scale of the pre-throw movement.
    float TypeData1 = 1.0f;
    /// Normalised time at which the pre-throw movement starts.
    float TypeData2 = 0.0f;
    engine::Vector3 Position;
    /// Degrees about the vertical axis.
    float Rotation = 0.0f;
    engine::Vector3 Destination;
    float DestinationRotation = 0.0f;
};

/// One hand-made arrangement of a play.
class OpportunityLayout
{
public:
    std::string LayoutName;
    bool Dirty = false;
    /// ELayoutDifficulty: 0 tutorial, 1 to 5.
    int LayoutDifficulty = 1;
    /// May be shifted to the ball's current spot.
    bool Floating = false;
    std::vector<OpportunityLayoutItem> Items;
    engine::Vector3 BallLocation;

    /// The first item with that id, or none; valid while the layout is unchanged.
    const OpportunityLayoutItem* GetLayoutItemByType(std::string_view itemType) const;
};

/// The layouts of one play type, in authoring order, with the name → index map.
class OpportunityLayoutsByTypeContainer
{
public:
    std::string OpportunityLayoutType;

    int Count() const { return static_cast<int>(m_opportunityLayouts.size()); }
    const std::vector<OpportunityLayout>& OpportunityLayouts() const { return m_opportunityLayouts; }
    const OpportunityLayout* GetLayoutByName(std::string_view layoutName) const;
    const OpportunityLayout* GetLayoutByIndex(int index) const;
    /// Appends the layout and maps its name to the new index (a repeated name maps to the latest).
    void AddOpportunityLayout(const std::string& layoutName, OpportunityLayout newLayout);
    void Clear();
    /// Rebuilds the name map from the list when the two differ in size.
    void SyncDictionary() const;

private:
    std::vector<OpportunityLayout> m_opportunityLayouts;
    mutable StringIntDictionary m_opportunityLayoutsIndices;
};

/// A layout found near the ball during the layout choice.
struct LayoutShortlist
{
    std::string FileName;
    float DistanceSquared = 0.0f;
    bool Mirrored = false;
};

/// Every play layout, grouped by play type. Built once (from the built-in resources
/// "OpportunityLayouts/<play id>", one JSON text per play type) and only read while the game runs.
/// Layouts returned stay valid while the data lives and no container is added. Main thread only.
class OpportunityLayoutData : public engine::Asset
{
public:
    enum ELayoutDifficulty : int
    {
        LayoutDifficultyNotSet = -1,
        LayoutDifficultyTutorial = 0,
        LayoutDifficultyMin = 1,
        LayoutDifficultyMax = 5,
    };

    static constexpr std::string_view RESOURCE_FOLDER = "OpportunityLayouts/";

    explicit OpportunityLayoutData(std::string name = "OpportunityLayoutData") : engine::Asset(std::move(name)) {}

    /// Reads one play type's JSON text (the format is in content/README.md) and adds its
    /// container, replacing one of the same type. A layout that cannot be read (no name, a field
    /// of the wrong kind) is logged with `source` and left out; the others stay. False when the
    /// text is no such object or any layout was left out.
    bool ReadJson(std::string_view text, std::string_view source);
    /// Reads the built-in resource of every play id given; a missing one is logged. False when
    /// any was missing or not clean.
    bool LoadBuiltIn(const std::vector<std::string>& opportunityTypes);

    const OpportunityLayoutsByTypeContainer* GetLayoutsContainerByType(std::string_view opportunityType) const;
    int GetLayoutCount(std::string_view opportunityType) const;
    bool LayoutExists(std::string_view opportunityType, std::string_view layoutName) const;
    const OpportunityLayout* GetLayout(std::string_view opportunityType, std::string_view layoutName) const;
    const OpportunityLayout* GetLayoutByIndex(std::string_view opportunityType, int index) const;
    std::optional<std::string> GetLayoutFileNameByIndex(std::string_view opportunityType, int index) const;

    /// Appends the candidates: layouts of that difficulty (-1: every non-tutorial one; tutorial
    /// layouts only for a request of 0), floating ones only when allowed, the excluded name never;
    /// with nothing found, the same for -1 when the fallback is allowed; still nothing, the
    /// type's first layout whatever it is.
    void GetLayoutsForDifficulty(std::string_view opportunityType, int difficulty, std::vector<std::string>& returnValues,
                                 bool allowFloating, bool allowFallback, std::string_view excludeThisLayout) const;
    int GetLayoutCountForDifficulty(std::string_view opportunityType, int difficulty, bool allowFloating, bool allowFallback) const;
    /// Draws among the candidates' ball spots (authored and mirrored, only authored for
    /// "tip_off") within `maxDistance` on the floor (-1: any), weighted 1000 / d² (0 at d = 0).
    /// False with the outputs untouched when no spot qualifies.
    bool SelectLayoutForPosition(std::string_view opportunityType, const engine::Vector3& position, float maxDistance,
                                 const std::vector<std::string>& inputValues, std::string& outLayoutFilename,
                                 bool& outLayoutMirrored) const;

    /// Rebuilds the type → index map from the list when the two differ in size.
    void SyncDictionary() const;

    std::vector<OpportunityLayoutsByTypeContainer> m_opportunityTypes;

private:
    OpportunityLayoutsByTypeContainer* FindContainer(std::string_view opportunityType);

    mutable StringIntDictionary m_opportunityTypesIndices;
};
