// An object in the three forms of object files: what one form holds, the others hold equally, and what one form
// refuses, the others refuse.

#include "Targets.h"

#include "sys/Data.h"
#include "sys/melder/Error.h"
#include "sys/oo/FieldVisitor.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

/// Sets one real of the object's own fields (not of its arrays or sub-objects), counted from 0, to a value that a
/// damaged file may bring; whether there was such a field.
class RealSpoiler : public FieldVisitor {
public:
    RealSpoiler(long which, double value) : which_(which), value_(value) {}
    bool spoiled() const { return spoiled_; }

    void integer(FieldLabel, long &, FieldType) override {}
    void real(FieldLabel, double &value, FieldType) override {
        if (count_++ == which_)
            value = value_, spoiled_ = true;
    }
    void complex(FieldLabel, std::complex<double> &) override {}
    void enumerated(FieldLabel, long &, const Enumeration &, FieldType) override {}
    void flag(FieldLabel, bool &, FieldType) override {}
    void text(FieldLabel, OptionalText &, int) override {}
    void existence(FieldLabel, bool &) override {}
    void beginGroup(FieldLabel, Group, bool) override {}
    void endGroup() override {}
    bool beginArray(FieldLabel, FieldType, const ArrayShape &) override { return false; }
    bool beginObjectField(FieldLabel, const ClassRecord &, const Thing *) override { return false; }

private:
    long which_, count_ = 0;
    double value_;
    bool spoiled_ = false;
};

/// The object's binary file, which holds every zero without its sign and every value that is not finite as the
/// undefined value, as the text forms do; empty if the class has none.
std::string binaryBytes(Data &me) {
    const MelderFile file{Fuzz_writeFile("compared", {})};
    if (file.path.empty() || !Data_canWriteBinary(me) || !Data_writeToBinaryFile(me, file)) {
        Melder_clearError();
        return {};
    }
    std::ifstream stream(file.path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

/// Equal as every form holds them: the same binary file, or for classes without one, the same fields.
bool equalInEveryForm(Data &me, Data &thee) {
    const std::string mine = binaryBytes(me);
    return mine.empty() ? Data_equal(me, thee) : mine == binaryBytes(thee);
}

struct Form {
    const char *name;
    bool (*write)(Data &, const MelderFile &);
    bool (*canWrite)(const Data &);
};
constexpr Form theForms[] = {{"text", Data_writeToTextFile, Data_canWriteAscii},
                             {"short text", Data_writeToShortTextFile, Data_canWriteAscii},
                             {"binary", Data_writeToBinaryFile, Data_canWriteBinary}};

/// The object written in each form that its class has and read back: null where the writer or the reader refused.
std::vector<Owned<Data>> inEveryForm(Data &object, std::vector<bool> &written) {
    std::vector<Owned<Data>> result;
    for (const Form &form : theForms) {
        Owned<Data> back;
        bool wrote = false;
        if (form.canWrite(object)) {
            const MelderFile file{Fuzz_writeFile("again", {})};
            wrote = Fuzz_check(!file.path.empty() || Melder_error("Cannot make a file."), form.name) &&
                    Fuzz_check(form.write(object, file), form.name);
            if (wrote) {
                back = Data_readFromFile(file);
                Fuzz_check(back != nullptr, std::string(form.name) + " read back");
            }
        }
        written.push_back(wrote);
        result.push_back(std::move(back));
    }
    return result;
}

}  // namespace

void Fuzz_readObjectInEveryForm(std::string_view bytes) {
    const MelderFile file{Fuzz_writeFile("object", bytes)};
    if (!Fuzz_check(!file.path.empty() || Melder_error("Cannot write the input."), "input"))
        return;
    Owned<Data> object = Data_readFromFile(file);
    if (!Fuzz_check(object != nullptr, "object"))
        return;
    std::vector<bool> written;
    const auto copies = inEveryForm(*object, written);
    for (size_t i = 0; i < copies.size(); ++i)
        if (written[i] && (!copies[i] || !equalInEveryForm(*object, *copies[i])))
            return Fuzz_fail(std::string(theForms[i].name) + " form does not hold what was read");

    // The last two bytes of the input choose a real of the object's own and what a damaged file would put there.
    static constexpr double hostile[] = {0.0, -0.0, -1.0, 1e-300, -1e-300, 1e300, -1e300, 1e17, 5e9, INFINITY, NAN};
    if (bytes.size() < 2)
        return;
    const auto byte = [&](size_t fromEnd) { return static_cast<unsigned char>(bytes[bytes.size() - fromEnd]); };
    RealSpoiler spoiler(byte(2) % 16, hostile[byte(1) % std::size(hostile)]);
    object->visitFields(spoiler);
    if (!spoiler.spoiled())
        return;
    std::vector<bool> spoiledWritten;
    const auto spoiled = inEveryForm(*object, spoiledWritten);
    Data *accepted = nullptr;
    bool someRefused = false;
    for (size_t i = 0; i < spoiled.size(); ++i) {
        if (!spoiledWritten[i])
            continue;
        if (!spoiled[i])
            someRefused = true;
        else if (!accepted)
            accepted = spoiled[i].get();
        else if (!equalInEveryForm(*accepted, *spoiled[i]))
            return Fuzz_fail(std::string(theForms[i].name) + " form reads a damaged field otherwise than another");
    }
    if (someRefused && accepted)
        Fuzz_fail("a damaged field is refused in one form and accepted in another");
}
