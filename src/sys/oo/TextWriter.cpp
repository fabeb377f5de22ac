/*
 * Turns each visited field into text on one stream. The visitor methods choose a texput method by
 * field type, and each of these frames its value between startValue and endValue, so the verbose
 * and the short form differ in few places. Groups write no closing text: beginGroup raises
 * indentation_ by 4 and endGroup lowers it again, so the calls have to come in pairs. Values that
 * are not finite are replaced before they are formatted.
 */
#include "sys/oo/TextWriter.h"

#include "sys/Numbers.h"
#include "sys/melder/Format.h"

namespace {

/// A value that the readers could not take back is written as undefined, so that later values keep their places.
double readable(double value) {
    return std::isfinite(value) ? value : NUMundefined;
}

/// A part of a complex number: all 17 digits, each part on its own, so that a finite part survives beside an
/// infinite one (`Melder_double17` writes every value that is not finite as undefined).
std::string part(double value) {
    return Melder_double17(value);
}

}  // namespace

// An index equal to noIndex leaves out its brackets: name "z" with indices 2 and 5 gives "z [2]
// [5]".
std::string FieldLabel::text() const {
    std::string label = name;
    if (index1 != noIndex)
        label += " [" + std::to_string(index1) + "]";
    if (index2 != noIndex)
        label += " [" + std::to_string(index2) + "]";
    return label;
}

void TextWriter::startValue(FieldLabel label, const char *separator) {
    put("\n");
    if (!verbose_)
        return;
    // A negative indentation would turn into a huge size_t, hence the floor at 0.
    put(std::string(static_cast<size_t>(std::max(indentation_, 0)), ' '));
    put(label.text());
    put(separator);
}

void TextWriter::endValue() {
    if (verbose_)
        put(" ");
}

void TextWriter::texputi4(long value, FieldLabel label) {
    startValue(label, " = ");
    put(std::to_string(value));
    endValue();
}

void TextWriter::texputu4(unsigned long value, FieldLabel label) {
    startValue(label, " = ");
    put(std::to_string(value));
    endValue();
}

void TextWriter::texputr4(double value, FieldLabel label) {
    startValue(label, " = ");
    put(Melder_single(readable(value)));
    endValue();
}

void TextWriter::texputr8(double value, FieldLabel label) {
    startValue(label, " = ");
    put(Melder_double(readable(value)));
    endValue();
}

void TextWriter::texputc16(std::complex<double> value, FieldLabel label) {
    startValue(label, " = ");
    put(part(value.real()));
    // The verbose form of 1 and 2 is "1 + 2 i", the short form "1 2".
    put(verbose_ ? " + " : " ");
    put(part(value.imag()));
    if (verbose_)
        put(" i");
    endValue();
}

void TextWriter::texpute1(long value, const Enumeration &enumeration, FieldLabel label) {
    startValue(label, " = ");
    put("<");
    // The check comes before the indexing; a value outside the enumeration is written as "<>".
    put(enumeration.contains(value) ? enumeration.names[static_cast<size_t>(value)] : "");
    put(">");
    endValue();
}

void TextWriter::texputBoolean(bool value, FieldLabel label) {
    startValue(label, " = ");
    put(value ? "<true>" : "<false>");
    endValue();
}

void TextWriter::texputQuestion(bool value, FieldLabel label) {
    startValue(label, " = ");
    put(value ? "<yes>" : "<no>");
    endValue();
}

void TextWriter::texputExistence(bool value, FieldLabel label) {
    startValue(label, "? ");
    put(value ? "<exists>" : "<absent>");
    endValue();
}

// The text say "no" becomes "say ""no""", so a lone double quote can only be the end of the text.
std::string TextWriter::quoted(const OptionalText &text) {
    std::string result = "\"";
    if (text)
        for (const char c : *text) {
            result += c;
            if (c == '"')
                result += '"';
        }
    return result += '"';
}

void TextWriter::texputs(const OptionalText &value, FieldLabel label) {
    startValue(label, " = ");
    put(quoted(value));
    endValue();
}

void TextWriter::texputHeading(const std::string &label) {
    if (verbose_) {
        put("\n");
        put(std::string(static_cast<size_t>(std::max(indentation_, 0)), ' '));
        put(label);
    }
    // Outside the condition, because endGroup lowers the indentation in both forms.
    texindent();
}

void TextWriter::integer(FieldLabel label, long &value, FieldType type) {
    switch (type) {
    case FieldType::ubyte:
    case FieldType::ushort:
    case FieldType::uint:
    // The long carries the bits of an unsigned value: where long has 64 bits, a ulong stored as -1
    // is written as 18446744073709551615.
    case FieldType::ulong: texputu4(static_cast<unsigned long>(value), label); break;
    default: texputi4(value, label);
    }
}

void TextWriter::real(FieldLabel label, double &value, FieldType type) {
    if (type == FieldType::float_)
        texputr4(value, label);
    else
        texputr8(value, label);
}

void TextWriter::flag(FieldLabel label, bool &value, FieldType type) {
    if (type == FieldType::question)
        texputQuestion(value, label);
    else
        texputBoolean(value, label);
}

// Each kind of group must indent exactly once, also the object, which gets no heading here, or
// endGroup would leave later fields at the wrong depth. An empty vector "z" gives the heading "z
// []: (empty)".
void TextWriter::beginGroup(FieldLabel label, Group group, bool empty) {
    const char *emptiness = empty ? "(empty)" : "";
    switch (group) {
    case Group::vector:
    case Group::structArray: texputHeading(label.text() + " []: " + emptiness); break;
    case Group::matrix: texputHeading(label.text() + " [] []: " + emptiness); break;
    case Group::matrixRow:
    case Group::structElement:
    case Group::structure: texputHeading(label.text() + ":"); break;
    case Group::object: texindent(); break;
    }
}
