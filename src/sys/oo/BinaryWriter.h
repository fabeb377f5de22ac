/*
 * Turns a visit to an object's fields into bytes on a stream. The file holds no trace of labels or
 * groups, so its layout rests entirely on the order in which the fields are visited and on their
 * types.
 */
#pragma once

#include "sys/oo/FieldVisitor.h"

#include <cstdio>

/// Writes fields in the big-endian binary form; the field type decides the width of each value.
class BinaryWriter : public FieldVisitor {
public:
    BinaryWriter(FILE *stream, long version) : stream_(stream) { setVersion(version); }
    Form form() const override { return Form::binary; }

    void integer(FieldLabel label, long &value, FieldType type) override;
    void real(FieldLabel label, double &value, FieldType type) override;
    void complex(FieldLabel label, std::complex<double> &value) override;
    void enumerated(FieldLabel label, long &value, const Enumeration &enumeration, FieldType type) override;
    void flag(FieldLabel label, bool &value, FieldType type) override;
    void text(FieldLabel label, OptionalText &value, int lengthBytes) override;
    void existence(FieldLabel label, bool &exists) override;
    void beginGroup(FieldLabel, Group, bool) override {}
    void endGroup() override {}

private:
    // Neither opened nor closed by this class; it must stay open for as long as fields are being
    // written.
    FILE *stream_;
};
