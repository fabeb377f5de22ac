#pragma once

#include "sys/oo/FieldVisitor.h"

#include <cstdio>

/// Reads fields from object text, verbose or short alike: each reader skips words (labels, "=", comments after !)
/// until it meets the first character of the token that it wants. A file's line ends are those of its first line: in a
/// file of LF lines a CR is a character like any other (white space between tokens, itself inside a text); in a file of
/// CR LF lines a CR LF counts as LF and a lone CR is itself; in a file without any LF (old CR lines) or a stream that
/// cannot be searched, CR LF and lone CR count as LF, also inside texts. A failure leaves its message on the error
/// stack and fails the reader.
class TextReader : public FieldVisitor {
public:
    TextReader(FILE *stream, long version);
    bool isReading() const override { return true; }
    Form form() const override { return Form::text; }
    /// For layouts read by hand, such as older files that go line by line.
    FILE *stream() const { return stream_; }

    long texgeti4();
    unsigned long texgetu4();
    double texgetr8();
    std::complex<double> texgetc16();
    /// The value's index, or -1.
    long texgete1(const Enumeration &enumeration);
    bool texgetBoolean();
    bool texgetQuestion();
    bool texgetExistence();
    std::string texgets();

    void integer(FieldLabel label, long &value, FieldType type) override;
    void real(FieldLabel label, double &value, FieldType type) override;
    void complex(FieldLabel label, std::complex<double> &value) override;
    void enumerated(FieldLabel label, long &value, const Enumeration &enumeration, FieldType type) override;
    void flag(FieldLabel label, bool &value, FieldType type) override;
    void text(FieldLabel, OptionalText &value, int) override;
    void existence(FieldLabel, bool &exists) override { exists = texgetExistence(); }
    void beginGroup(FieldLabel, Group, bool) override {}
    void endGroup() override {}
    bool enterObject() override;
    void leaveObject() override { --depth_; }

protected:
    bool fileCanHold(long numberOfElements, FieldType elementType) override;

private:
    enum class Token { integer, unsignedInteger, real, enumerated, string };
    enum class LineEnd { lf, crlf, cr };

    /// The line ends of the file that the stream reads, from its first line; the stream stays where it was.
    static LineEnd lineEndOf(FILE *stream);

    int next();
    void putBack(int c);
    /// Skips words and comments until the first character of a token of this kind, which is returned; EOF after a
    /// failure. For a real, the whole words "inf" and "nan" (in the C library's spellings) are read and give
    /// `unboundedReal`.
    int find(Token token);
    static constexpr int unboundedReal = EOF - 1;
    /// The rest of the word that starts with `first`, consuming the character that ends it.
    std::optional<std::string> word(int first, Token token);
    std::optional<std::string> enumName();
    template <class... Args>
    void failWith(Token token, FormatString<Args...> format, const Args &...arguments) {
        failWithText(token, Melder_format(format, arguments...));
    }
    void failWithText(Token token, const std::string &message);
    /// After a failure, names the element of a vector or matrix that could not be read; `letters` tell its type.
    void noteElement(FieldLabel label, const char *letters);

    FILE *stream_;
    LineEnd lineEnd_;
    int depth_ = 0;
};
