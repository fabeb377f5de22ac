#pragma once

#include "sys/oo/FieldVisitor.h"

#include <cstdio>

/// Writes fields as object text: in the verbose form each value on its own line after its indented label and " = ",
/// in the short form the values alone. Every value begins with a newline.
class TextWriter : public FieldVisitor {
public:
    TextWriter(FILE *stream, bool verbose, long version) : stream_(stream), verbose_(verbose) { setVersion(version); }
    Form form() const override { return Form::text; }
    /// For layouts written by hand, whose lines are no labelled fields.
    FILE *stream() const { return stream_; }

    void texputi4(long value, FieldLabel label);
    void texputu4(unsigned long value, FieldLabel label);
    /// Reals as `Melder_single` and `Melder_double` write them; what is not finite is written as undefined.
    void texputr4(double value, FieldLabel label);
    void texputr8(double value, FieldLabel label);
    void texputc16(std::complex<double> value, FieldLabel label);
    void texpute1(long value, const Enumeration &enumeration, FieldLabel label);
    void texputBoolean(bool value, FieldLabel label);
    void texputQuestion(bool value, FieldLabel label);
    void texputExistence(bool value, FieldLabel label);
    /// Between double quotes, each double quote doubled; an absent text as an empty one.
    static std::string quoted(const OptionalText &text);
    /// The text as `quoted` writes it.
    void texputs(const OptionalText &value, FieldLabel label);
    /// In the verbose form a line with the label; in both forms the indentation grows by 4.
    void texputHeading(const std::string &label);
    void texindent() { indentation_ += 4; }
    void texunindent() { indentation_ -= 4; }

    void integer(FieldLabel label, long &value, FieldType type) override;
    void real(FieldLabel label, double &value, FieldType type) override;
    void complex(FieldLabel label, std::complex<double> &value) override { texputc16(value, label); }
    void enumerated(FieldLabel label, long &value, const Enumeration &enumeration, FieldType) override {
        texpute1(value, enumeration, label);
    }
    void flag(FieldLabel label, bool &value, FieldType type) override;
    void text(FieldLabel label, OptionalText &value, int) override { texputs(value, label); }
    void existence(FieldLabel label, bool &exists) override { texputExistence(exists, label); }
    void beginGroup(FieldLabel label, Group group, bool empty) override;
    void endGroup() override { texunindent(); }

private:
    /// The newline, and in the verbose form the indentation, the label and what separates it from the value.
    void startValue(FieldLabel label, const char *separator);
    void endValue();
    void put(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream_); }

    FILE *stream_;
    bool verbose_;
    int indentation_ = 0;
};
