#pragma once

// Tableaus: the picture of one evaluation, with the input and the constraints in ranking order as column headers,
// one row per candidate with its violation marks, a pointing finger at the winner, "!" at each loser's fatal
// violation and grey over the cells that no longer matter; and the same information as a spreadsheet text.
// Drawings use the disharmonies as they stand and draw no new noise.

#include "OT/OTGrammar.h"
#include "OT/OTMulti.h"
#include "graphics/Graphics.h"
#include "sys/files/MelderFile.h"

#include <string_view>

/// The rank position (0..numberOfConstraints) from which a candidate's row no longer matters: where it loses against
/// the winner, tie groups pooled; for the winner itself where the best loser loses.
long OTGrammar_getCrucialCell(const OTGrammar &me, long itab, long icand, long iwinner, long numberOfOptimalCandidates);

/// Into the world window 0..1 by 0..1, at the current font size. An input that no tableau has is reported (the
/// message is shown) and nothing is drawn.
void OTGrammar_drawTableau(const OTGrammar &me, Graphics &g, std::string_view input);
/// The candidates that contain either form; with both forms the three winners (both forms, form 1, form 2) get
/// their own marks.
void OTMulti_drawTableau(const OTMulti &me, Graphics &g, std::string_view form1, std::string_view form2);

/// Tab-separated: the constraint names in ranking order, the rankings and disharmonies, then per tableau its input
/// and one line per candidate ("winner", "co-winner" or "loser", the output, the cells).
[[nodiscard]] bool OTGrammar_writeToHeaderlessSpreadsheetFile(const OTGrammar &me, const MelderFile &file);
