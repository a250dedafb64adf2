#pragma once

/// The ten saved slots of the new-user flow's progress. Slot 0 is the main path; the others are
/// one-shot side paths (0 = not shown yet, 1 = shown; the store path also uses 2 = popup due).
enum class NUFPathIndex : int
{
    PathSinglePlayer = 0,
    PathEvolving = 1,
    PathDrafting = 2,
    PathRateGame = 3,
    PathMp = 4,
    PathStore = 5,
    PathBuzzerShot = 6,
    PathGallery = 7,
    PathDailyCup = 8,
    PathCaptainSkill = 9,
    NumNUFPaths = 10,
};
