#pragma once

// Equality by fields: one object's fields are recorded as raw bytes, and the other's are compared with that record
// as they are visited. Reals and arrays therefore compare bit by bit.

#include "sys/oo/FieldVisitor.h"

/// The visitor that turns every value into its bytes; what it does with them is its subclass's business.
class RawFieldVisitor : public FieldVisitor {
public:
    bool showsRunTimeFields() const override { return false; }
    void integer(FieldLabel, long &value, FieldType) override { bytes(&value, sizeof value); }
    void real(FieldLabel, double &value, FieldType) override { bytes(&value, sizeof value); }
    void complex(FieldLabel, std::complex<double> &value) override { bytes(&value, sizeof value); }
    void enumerated(FieldLabel, long &value, const Enumeration &, FieldType) override { bytes(&value, sizeof value); }
    void flag(FieldLabel, bool &value, FieldType) override { bytes(&value, sizeof value); }
    void text(FieldLabel label, OptionalText &value, int) override;
    void existence(FieldLabel, bool &exists) override { bytes(&exists, sizeof exists); }
    void beginGroup(FieldLabel, Group, bool) override {}
    void endGroup() override {}
    bool beginArray(FieldLabel label, FieldType elementType, const ArrayShape &shape) override;
    /// Items count by their classes and fields, not by their names; items that are not `Data` by their addresses.
    void items(const char *name, Array<Owned<Thing>> &items) override;

protected:
    virtual void bytes(const void *data, size_t size) = 0;
};

class FieldRecorder : public RawFieldVisitor {
public:
    const std::string &record() const { return record_; }

protected:
    void bytes(const void *data, size_t size) override { record_.append(static_cast<const char *>(data), size); }

private:
    std::string record_;
};

/// Fails at the first difference from the record; a failed visitor visits nothing more.
class FieldMatcher : public RawFieldVisitor {
public:
    explicit FieldMatcher(const std::string &record) : record_(record) {}
    bool matches() const { return !failed() && position_ == record_.size(); }

protected:
    void bytes(const void *data, size_t size) override;

private:
    const std::string &record_;
    size_t position_ = 0;
};
