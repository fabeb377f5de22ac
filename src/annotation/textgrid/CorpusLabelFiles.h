#pragma once

// The annotations of two speech corpora, read straight into TextGrids: the syntax files of the spoken Dutch corpus
// (CGN), an XML dialect of sentence and word elements, and the TIMIT label files, whose times are sample numbers at
// 16 kHz.

#include "annotation/textgrid/TextGrid.h"

#include <string_view>

/// Two interval tiers per speaker, in order of first appearance, both named after the speaker: the sentences,
/// labelled with their numbers in the file, and the phrases, the words of one phrase joined by blanks with their
/// accent entities as backslash codes. Gaps are intervals with empty texts; the domain runs from 0 to the latest end
/// of a sentence. Fails with the message of the faulty line ("No CGN syntax file.", "Overlap on tier not allowed.",
/// "Phrase outside sentence." and the like).
[[nodiscard]] Owned<TextGrid> TextGrid_readFromCgnSyntaxFile(const MelderFile &file);
/// The recogniser of CGN syntax files: the XML declaration and the ttext document type on the first two lines.
[[nodiscard]] Owned<Data> TextGrid_recognizeCgnSyntaxFile(std::string_view header, const MelderFile &file);
/// Replaces the accent entities (&eacute;, &Uuml; and the others of the ten vowels with uml, acute, grave and circ)
/// by their backslash codes (\e', \U"). Fails with "Empty SGML code.", "Unfinished SGML code." (no semicolon within
/// 200 characters) or "Unknown SGML code &%s;.".
[[nodiscard]] bool sgmlEntitiesToGeneric(std::string &text);

/// A grid with the interval tier "wrd" (a word file) or the tiers "phn" and "ipa" (a phone file, the second with the
/// phones transcribed in backslash codes), from 0 to the end of the last label. A label that starts before the end
/// of the previous one starts at that end, with a warning; one that lies wholly within it is skipped with a warning.
/// Fails with messages that begin with "TextGrid_readFromTIMITLabelFile", the last "... Reading from file "..." not
/// performed.".
[[nodiscard]] Owned<TextGrid> TextGrid_readFromTIMITLabelFile(const MelderFile &file, bool phoneFile);
/// The recogniser of TIMIT files: two label lines of increasing sample numbers; "h#" and a phone label on them make
/// a phone file, "h#" or a word and a word a word file.
[[nodiscard]] Owned<Data> TextGrid_recognizeTIMITLabelFile(std::string_view header, const MelderFile &file);
/// Cuts a labelled interval xmin..xmax into the interval that contains xmin; false, without a message, when there is
/// none or xmax lies beyond that interval's end.
[[nodiscard]] bool IntervalTier_insertInterval(IntervalTier &me, double xmin, double xmax, const OptionalText &text);

/// The transcription of a TIMIT label in backslash codes, or the label itself when it is none of the 57.
std::string timitLabelToIpa(std::string_view label);
/// Whether it holds no upper-case ASCII letter.
bool isTimitWordLabel(std::string_view label);
