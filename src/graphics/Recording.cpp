/*
 * Keeps drawing operations as records in one flat vector of floats and moves that vector to and
 * from a big-endian stream. Records have no index: each walk starts at the front and steps by the
 * stored argument count plus two, so one wrong count spoils everything behind it. The two readers
 * therefore collect floats in a separate vector, check each record with Graphics_isValidRecord,
 * and append to the recording only when the whole chain fits.
 */
#include "graphics/Recording.h"

#include "sys/files/BinaryIO.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include <cmath>
#include <cstring>

void Graphics_recordValues(Graphics &me, int opcode, std::initializer_list<double> values) {
    // The pointer addresses the first argument of the new record, behind its opcode and count;
    // when it is null, no value is written.
    if (float *p = me.growRecorder(opcode, static_cast<long>(values.size())))
        for (double value : values)
            *p++ = static_cast<float>(value);
}

bool Graphics_startRecording(Graphics &me) {
    return std::exchange(me.recording, true);
}

void Graphics_markGroup(Graphics &me) {
    me.growRecorder(Graphics_MARK_GROUP, 0);
}

void Graphics_undoGroup(Graphics &me) {
    const long irecord = static_cast<long>(me.record.size());
    // Records differ in length and can only be walked forwards, so the last mark is found by
    // passing all records and remembering the latest index seen; -1 means none.
    long j = 0, mark = -1;
    while (j + 1 < irecord) {
        if (static_cast<int>(me.record[j]) == Graphics_MARK_GROUP)
            mark = j;
        // The two extra floats are the opcode and the count: a record with 4 arguments at j = 2 is
        // followed by one at j = 8.
        j += static_cast<long>(me.record[j + 1]) + 2;
    }
    // A sound chain lands exactly on the vector's size; a leftover float or a count that reaches
    // past the end does not.
    if (j != irecord)
        Melder_flushError("jrecord != my irecord: {}, {}", j, irecord);
    // Cutting at the mark's own index removes the mark as well, so a second undo goes back to the
    // mark before it.
    if (mark >= 0)
        me.record.resize(static_cast<size_t>(mark));
}

/// A float that holds a whole number from 0 to the limit, or -1.
static long wholeNumber(float value, long limit) {
    // The range test is negated so that NaN, which fails every comparison, also gives -1. It comes
    // before the cast because converting an out-of-range float to an integer is undefined.
    if (!(value >= 0.0f && value <= static_cast<float>(limit)) || value != std::floor(value))
        return -1;
    return static_cast<long>(value);
}

static long expectedArgumentCount(int opcode, std::span<const float> a) {
    // The result is -1 for an unknown opcode or unusable inner count, which can never equal a real
    // size. Inner counts are read only after n shows that they exist.
    const long n = static_cast<long>(a.size());
    switch (opcode) {
    case Graphics_SET_INNER:
    case Graphics_UNSET_INNER:
    case Graphics_MARK_GROUP:
    case Graphics_XOR_OFF: return 0;
    case Graphics_SET_FONT:
    case Graphics_SET_FONT_SIZE:
    case Graphics_SET_FONT_STYLE:
    case Graphics_SET_TEXT_ROTATION:
    case Graphics_SET_LINE_TYPE:
    case Graphics_SET_LINE_WIDTH:
    case Graphics_SET_COLOUR:
    case Graphics_SET_GREY:
    case Graphics_XOR_ON:
    case Graphics_SET_WRAP_WIDTH:
    case Graphics_SET_SECOND_INDENT:
    case Graphics_SET_PERCENT_SIGN_IS_ITALIC:
    case Graphics_SET_NUMBER_SIGN_IS_BOLD:
    case Graphics_SET_CIRCUMFLEX_IS_SUPERSCRIPT:
    case Graphics_SET_UNDERSCORE_IS_SUBSCRIPT:
    case Graphics_SET_DOLLAR_SIGN_IS_CODE:
    case Graphics_SET_AT_SIGN_IS_LINK: return 1;
    case Graphics_SET_TEXT_ALIGNMENT: return 2;
    case Graphics_CIRCLE:
    case Graphics_PAINT_CIRCLE:
    case Graphics_CIRCLE_MM:
    case Graphics_PAINT_CIRCLE_MM: return 3;
    case Graphics_SET_VIEWPORT:
    case Graphics_SET_WINDOW:
    case Graphics_LINE:
    case Graphics_ARROW:
    case Graphics_RECTANGLE:
    case Graphics_PAINT_RECTANGLE:
    case Graphics_HIGHLIGHT:
    case Graphics_ELLIPSE:
    case Graphics_PAINT_ELLIPSE:
    case Graphics_UNHIGHLIGHT:
    case Graphics_RECTANGLE_MM:
    case Graphics_PAINT_RECTANGLE_MM:
    case Graphics_SET_WS_WINDOW:
    case Graphics_BUTTON:
    case Graphics_INSET_RECTANGLE: return 4;
    case Graphics_ARC:
    case Graphics_ROUNDED_RECTANGLE:
    case Graphics_PAINT_ROUNDED_RECTANGLE:
    case Graphics_ARC2: return 5;
    case Graphics_ARC_ARROW: return 7;
    case Graphics_HIGHLIGHT2:
    case Graphics_UNHIGHLIGHT2: return 8;
    case Graphics_TEXT: {
        // The third argument counts the four-byte words of text, at least one because of the zero
        // byte; 2 words make 5 arguments.
        const long L = n >= 3 ? wholeNumber(a[2], Graphics_MAXIMUM_RECORD_ARGUMENTS) : -1;
        return L >= 1 ? L + 3 : -1;
    }
    case Graphics_POLYLINE:
    case Graphics_FILL_AREA: {
        const long count = n >= 1 ? wholeNumber(a[0], Graphics_MAXIMUM_RECORD_ARGUMENTS) : -1;
        // The count itself plus two floats per point: 3 points make 7 arguments.
        return count >= 0 ? 2 * count + 1 : -1;
    }
    case Graphics_FUNCTION: {
        const long count = n >= 1 ? wholeNumber(a[0], Graphics_MAXIMUM_RECORD_ARGUMENTS) : -1;
        return count >= 0 ? count + 3 : -1;
    }
    case Graphics_CELL_ARRAY:
    case Graphics_IMAGE_FROM_BYTES:
    case Graphics_CELL_ARRAY_FROM_BYTES:
    case Graphics_IMAGE: {
        // Eight leading arguments end with the two dimensions, and the cells follow: 2 by 3 cells
        // make 14 arguments.
        const long nrow = n >= 8 ? wholeNumber(a[6], Graphics_MAXIMUM_RECORD_ARGUMENTS) : -1;
        const long ncol = n >= 8 ? wholeNumber(a[7], Graphics_MAXIMUM_RECORD_ARGUMENTS) : -1;
        return nrow >= 0 && ncol >= 0 ? nrow * ncol + 8 : -1;
    }
    default: return -1;
    }
}

bool Graphics_isValidRecord(int opcode, std::span<const float> arguments) {
    // This test must come first: a text record that passes it has at least four arguments, so the
    // offset of 3 below stays inside the span.
    if (expectedArgumentCount(opcode, arguments) != static_cast<long>(arguments.size()))
        return false;
    if (opcode == Graphics_TEXT) {
        const auto *bytes = reinterpret_cast<const char *>(arguments.data() + 3);
        // The search is bounded by the record, which is what later allows Graphics_recordedText to
        // use an unbounded strlen.
        return std::memchr(bytes, '\0', 4 * (arguments.size() - 3)) != nullptr;
    }
    return true;
}

std::string_view Graphics_recordedText(std::span<const float> arguments) {
    const auto *bytes = reinterpret_cast<const char *>(arguments.data() + 3);
    // The view points into the arguments themselves, so it lasts only as long as their storage is
    // neither freed nor reallocated.
    return std::string_view(bytes, std::strlen(bytes));
}

void Graphics_recordText(Graphics &me, double x, double y, std::string_view text) {
    // The added word leaves room for the zero byte: 3 bytes take 1 word, but 4 bytes take 2.
    const long L = static_cast<long>(text.size() / 4) + 1;
    // The three leading arguments count towards the limit too, so that L + 3 is still a whole
    // number a float holds exactly.
    if (L > Graphics_MAXIMUM_RECORD_ARGUMENTS - 3)
        return;  // a text of 64 MB cannot be drawn anyway
    if (float *p = me.growRecorder(Graphics_TEXT, L + 3)) {
        p[0] = static_cast<float>(x);
        p[1] = static_cast<float>(y);
        p[2] = static_cast<float>(L);
        auto *bytes = reinterpret_cast<char *>(p + 3);
        // Clearing first supplies the zero byte and defined padding, since the copy below stops
        // short of the last word's end.
        std::memset(bytes, 0, 4 * static_cast<size_t>(L));
        std::memcpy(bytes, text.data(), text.size());
    }
}

bool Graphics_writeRecordings(const Graphics &me, FILE *stream) {
    if (me.record.empty())
        return false;
    const long irecord = static_cast<long>(me.record.size());
    binputi4(irecord, stream);
    for (long j = 0; j + 1 < irecord;) {
        const int opcode = static_cast<int>(me.record[j]);
        const long n = static_cast<long>(me.record[j + 1]);
        binputr4(me.record[j], stream);
        binputr4(me.record[j + 1], stream);
        const float *arguments = me.record.data() + j + 2;
        if (opcode == Graphics_TEXT) {
            for (int i = 0; i < 3; i++)
                binputr4(arguments[i], stream);
            // Text goes out untouched, because writing it as big-endian numbers would reorder the
            // characters within each word on a little-endian machine.
            std::fwrite(arguments + 3, 4, static_cast<size_t>(n - 3), stream);
        } else {
            for (long i = 0; i < n; i++)
                binputr4(arguments[i], stream);
        }
        j += n + 2;
    }
    // The stdio error flag stays set until it is cleared, so one test here covers the earlier
    // writes.
    return !std::ferror(stream) && !std::feof(stream);
}

/// The opcode that a stored value stands for; 0, which no record has, for a value that is no whole number in range.
static int opcodeOfValue(float value) {
    return std::isfinite(value) && std::abs(value) < 1e9f ? static_cast<int>(value) : 0;
}

/// Reads the count at the start of a stream; false when the bytes that follow cannot hold that many words.
static bool readCount(FILE *stream, long &count) {
    count = bingeti4(stream);
    // Comparing with the bytes left keeps a corrupt count from causing a huge allocation in the
    // callers.
    return !std::feof(stream) && count >= 0 && count <= Stream_bytesLeft(stream) / 4;
}

bool Graphics_readRecordings(Graphics &me, FILE *stream) {
    long count;
    if (!readCount(stream, count))
        return Melder_error("Graphics_readRecordings: error reading record {} out of {}.\nOpcode {}, args {}.", 0L,
                            count, 0, 0L);
    std::vector<float> added(static_cast<size_t>(count));
    for (long j = 0; j < count;) {
        int opcode = 0;
        long n = 0;
        auto fail = [&] {
            return Melder_error("Graphics_readRecordings: error reading record {} out of {}.\nOpcode {}, args {}.", j,
                                count, opcode, n);
        };
        if (count - j < 2)
            return fail();
        const float opcodeValue = static_cast<float>(bingetr4(stream));
        const float nValue = static_cast<float>(bingetr4(stream));
        opcode = opcodeOfValue(opcodeValue);
        // The limit is what remains of the announced total after this header, so the arguments
        // cannot run past the end of the vector: with 10 floats and j = 0, n is at most 8.
        n = wholeNumber(nValue, count - j - 2);
        if (std::feof(stream) || std::ferror(stream) || n < 0 || opcode < Graphics_FIRST_OPCODE ||
            opcode > Graphics_LAST_OPCODE)
            return fail();
        added[j] = static_cast<float>(opcode);
        added[j + 1] = static_cast<float>(n);
        float *arguments = added.data() + j + 2;
        if (opcode == Graphics_TEXT) {
            if (n < 3)
                return fail();
            for (int i = 0; i < 3; i++)
                arguments[i] = static_cast<float>(bingetr4(stream));
            if (std::fread(arguments + 3, 4, static_cast<size_t>(n - 3), stream) != static_cast<size_t>(n - 3))
                return fail();
        } else {
            for (long i = 0; i < n; i++)
                arguments[i] = static_cast<float>(bingetr4(stream));
        }
        // Validation has to wait until the arguments are in, because some opcodes keep their inner
        // counts there.
        if (std::feof(stream) || std::ferror(stream) ||
            !Graphics_isValidRecord(opcode, std::span<const float>(arguments, static_cast<size_t>(n))))
            return fail();
        j += n + 2;
    }
    // Existing records stay in front. The insertion may reallocate, which ends the life of views
    // into the old storage.
    me.record.insert(me.record.end(), added.begin(), added.end());
    return true;
}

bool Graphics_readOldWindowsRecordings(Graphics &me, FILE *stream) {
    long count;
    if (!readCount(stream, count))
        return Melder_error("Graphics_readRecordings: error reading record {} out of {}.", 0L, count);
    std::vector<float> added(static_cast<size_t>(count));
    for (long i = 0; i < count; i++) {
        added[i] = static_cast<float>(bingetr4(stream));
        if (std::feof(stream) || std::ferror(stream))
            return Melder_error("Graphics_readRecordings: error reading record {} out of {}.", i + 1, count);
    }
    // The old form has no record structure of its own, so the chain of counts is checked afterwards.
    for (long j = 0; j < count;) {
        // A lone float at the end has no count beside it and is refused like a bad count.
        const long n = count - j >= 2 ? wholeNumber(added[j + 1], count - j - 2) : -1;
        const int opcode = opcodeOfValue(added[j]);
        if (n < 0 ||
            !Graphics_isValidRecord(opcode, std::span<const float>(added.data() + j + 2, static_cast<size_t>(n))))
            return Melder_error("Graphics_readRecordings: error reading record {} out of {}.", j + 1, count);
        j += n + 2;
    }
    me.record.insert(me.record.end(), added.begin(), added.end());
    return true;
}
