#pragma once

// Matrices in plain files that are not object files: raw text, the matrix text file, a headerless spreadsheet, and
// the AP files of the LVS analysis system.

#include "sound/Matrix.h"
#include "sys/files/MelderFile.h"

/// A file of numbers in rows, as many to a row as there are words on the first line (words are separated by blanks
/// or tabs): a new matrix as `Matrix_createSimple` makes it, x the column number, y the row number, the numbers read
/// row by row as floats up to the first text that is not a number ("--undefined--", which the spreadsheet writer
/// writes, and "nan" are the undefined value; "-inf" and numbers below the floats are minus infinity). Fails with "File
/// empty" when the first line holds no word, with "The number of elements (%ld) is not a multiple of the number of
/// columns (%ld)" when the numbers do not fill whole rows (or there are none), and always adds
/// "(Matrix_readFromRawTextFile:) File %s not read.".
[[nodiscard]] Owned<Matrix> Matrix_readFromRawTextFile(const MelderFile &file);
/// The short text form of the Matrix, which reads back as an object file: the two lines "ooTextFile" and "Matrix",
/// the x and the y sampling as "xmin xmax nx dx x1" with 17 significant digits, then one line per row of the cells
/// with 17 digits, separated by one blank. False if the file cannot be written; an old file then stays.
[[nodiscard]] bool Matrix_writeToMatrixTextFile(const Matrix &me, const MelderFile &file);
/// One line per row, the cells with eight significant digits ("--undefined--" for the undefined value) separated by
/// tabs; no header. False if the file cannot be written; an old file then stays.
[[nodiscard]] bool Matrix_writeToSpreadsheetFile(const Matrix &me, const MelderFile &file);
/// An LVS AP file of 16-bit little-endian words: a header of 256 words (word 100 the sampling frequency in hertz,
/// word 34 the number of frames, word 35 the number of words per frame), then the frames. Column j is frame j at
/// x = j - 0.5, row i word i of the frames at y = i - 0.5; row 1 holds pitch periods in samples and becomes
/// -samplingFrequency / period where the period is not 0. A file that ends early gives zeros for the missing words
/// and the warning "Audio file too short. Missing samples were set to zero.". Null if the file cannot be opened or
/// the counts make no matrix.
[[nodiscard]] Owned<Matrix> Matrix_readFromLvsApFile(const MelderFile &file);
