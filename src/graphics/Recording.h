#pragma once
// The recording of a `Graphics`: every attribute change and drawing operation as a record of single-precision
// floats (the opcode, the number n of arguments, the n arguments), and its stream form in picture files: the total
// number of floats as a signed 32-bit big-endian integer, then each record as big-endian singles, except that the
// text of a text record follows its three leading arguments as raw bytes.
#include "graphics/Graphics.h"

#include <initializer_list>

/// The largest argument count of one record: counts are stored as floats, which hold whole numbers exactly up to
/// 2^24. Operations with more values split them into several records.
inline constexpr long Graphics_MAXIMUM_RECORD_ARGUMENTS = 1L << 24;

/// Appends a record of the values, as singles, under the opcode; nothing when not recording.
void Graphics_recordValues(Graphics &me, int opcode, std::initializer_list<double> values);

/// Switches recording on; returns whether it was on before.
bool Graphics_startRecording(Graphics &me);
/// Appends a group mark, when recording.
void Graphics_markGroup(Graphics &me);
/// Removes the last group mark and every record after it; without a mark, nothing.
void Graphics_undoGroup(Graphics &me);

/// Whether a record's argument count `n` agrees with its opcode and with the counts among its arguments (a text
/// record must also hold its terminating zero byte). Unknown opcodes are not valid.
bool Graphics_isValidRecord(int opcode, std::span<const float> arguments);

/// Writes the stream form. False when there is no recording or the stream shows an error afterwards.
[[nodiscard]] bool Graphics_writeRecordings(const Graphics &me, FILE *stream);
/// Appends the records of the stream form to my recording. A count beyond what the file holds, a record beyond the
/// count, a record whose arguments disagree with it, and an early end of the file fail with "Graphics_readRecordings:
/// error reading record ..." and leave the recording as it was.
[[nodiscard]] bool Graphics_readRecordings(Graphics &me, FILE *stream);
/// The same for the older stream form, in which the text areas are singles too.
[[nodiscard]] bool Graphics_readOldWindowsRecordings(Graphics &me, FILE *stream);

/// The text of a text record: from the fourth argument on, up to its zero byte. The record must be valid.
std::string_view Graphics_recordedText(std::span<const float> arguments);
/// Appends a text record for the text at (x, y): L = floor(k / 4) + 1 floats holding the k bytes, a zero byte and
/// zero padding.
void Graphics_recordText(Graphics &me, double x, double y, std::string_view text);
