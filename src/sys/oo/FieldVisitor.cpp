#include "sys/oo/FieldVisitor.h"

#include "sys/melder/Error.h"

bool FieldVisitor::beginArray(FieldLabel, FieldType, const ArrayShape &) {
    return true;
}

bool FieldVisitor::enterObject() {
    return true;
}

void FieldVisitor::leaveObject() {}

bool FieldVisitor::fileCanHold(long, FieldType) {
    return true;
}

bool FieldVisitor::failOnCount() {
    Melder_error("Found an impossible number of elements.");
    fail();
    return false;
}

void FieldVisitor::plainText(const char *name, std::string &value, int lengthBytes) {
    OptionalText optional = std::move(value);
    text({name}, optional, lengthBytes);
    value = std::move(optional).value_or(std::string());
}
