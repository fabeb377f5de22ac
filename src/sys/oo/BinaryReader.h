#pragma once

#include "sys/oo/FieldVisitor.h"

#include <cstdio>

/// Reads fields in the big-endian binary form. The end of the file, or a count of elements that the rest of the file
/// cannot hold, fails the reader without a message: the caller reports the early end.
class BinaryReader : public FieldVisitor {
public:
    BinaryReader(FILE *stream, long version) : stream_(stream) { setVersion(version); }
    bool isReading() const override { return true; }
    Form form() const override { return Form::binary; }
    /// For layouts read by hand, such as older files.
    FILE *stream() const { return stream_; }
    /// Whether the reader failed because the file ended too early.
    bool endedEarly() const { return endedEarly_; }

    void integer(FieldLabel label, long &value, FieldType type) override;
    void real(FieldLabel label, double &value, FieldType type) override;
    void complex(FieldLabel label, std::complex<double> &value) override;
    void enumerated(FieldLabel label, long &value, const Enumeration &enumeration, FieldType type) override;
    void flag(FieldLabel label, bool &value, FieldType type) override;
    void text(FieldLabel label, OptionalText &value, int lengthBytes) override;
    void existence(FieldLabel label, bool &exists) override;
    void beginGroup(FieldLabel, Group, bool) override {}
    void endGroup() override {}
    bool enterObject() override;
    void leaveObject() override { --depth_; }

protected:
    bool fileCanHold(long numberOfElements, FieldType elementType) override;

private:
    /// Fails the reader if the last value ran past the end of the file.
    void checkEnd();
    void failOnEnd();

    FILE *stream_;
    int depth_ = 0;
    bool endedEarly_ = false;
};
