#pragma once

#include <filesystem>
#include <string>
#include <vector>

class DWKDataController;

/// The content rules that no loader enforces, checked over what the load order read: ids that
/// must resolve (the code's own card ids, skills, inventory items, opponents' cards, strips,
/// colour sets, the draft tokens' lists), the string keys the tables and the code use, values
/// out of range, the sounds (missing, silent, clipped, too short, a plain tone, too loud or quiet, a loop that clicks) and the UI clips, and the card reveal's model. Each finding is one line that names
/// the table, the row (0-based, in file order) and the field:
///   error: table "opponents" row 3 field "2.id": card 9999 is not in card_data
/// `resources` is the built-in resources folder. Needs the tables loaded and the core data
/// bundle open. Main thread only.
std::vector<std::string> CheckContentRules(const DWKDataController& controller, const std::filesystem::path& resources);

/// Rows of the XML tables (the core data bundle's and the built-in "PayloadData" ones) that repeat
/// the "id" of an earlier row beside them, in the same form. Needs only the core data bundle open,
/// so it also runs when the load order stopped.
std::vector<std::string> CheckDuplicateTableIds(const std::filesystem::path& resources);
