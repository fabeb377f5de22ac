#pragma once

// The steps after parsing: removing superfluous jumps, folding constants, and turning labels into places.

#include "formula/Program.h"

#include <vector>

/// Repeats the jump rewrites until a pass changes nothing. Labels are the negative numbers -1 .. -`labelCount`; new
/// ones are added at the end of that range.
void Formula_optimiseJumps(std::vector<FormulaInstruction> &program, long &labelCount);

/// Folds the operations on constants as the evaluator would compute them, and powers of 2 into squares.
void Formula_foldConstants(std::vector<FormulaInstruction> &program);

/// Points every jump at the instruction after its label; with `removeLabels`, the labels are taken out.
void Formula_resolveLabels(std::vector<FormulaInstruction> &program, long labelCount, bool removeLabels);

/// Sizes the stacks for the deepest that the program can reach, so that runs never allocate for them.
void Formula_prepareStacks(Formula &formula);
