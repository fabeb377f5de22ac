// The generic file reader, as "Read from file..." calls it, fed by one target per family of formats, so that each
// target learns its own: object files, sound files, label files.

#include "Targets.h"

#include "annotation/textgrid/TextGridFiles.h"
#include "sound/files/LongSound.h"
#include "sys/Data.h"
#include "sys/melder/Error.h"

namespace {

/// An object read from a file, which the program now trusts, is copied, and written in every form that its class has
/// and read back.
void use(Data &object, bool writeBack) {
    if (Data_canCopy(object))
        Fuzz_check(Data_copy(object) != nullptr, "copy");
    if (!writeBack)
        return;
    const auto roundTrip = [&](const char *name, bool (*write)(Data &, const MelderFile &)) {
        const MelderFile file{Fuzz_writeFile(name, {})};
        if (Fuzz_check(!file.path.empty() || Melder_error("Cannot make a file."), name) &&
            Fuzz_check(write(object, file), name))
            Fuzz_check(Data_readFromFile(file) != nullptr, std::string(name) + " read back");
    };
    if (Data_canWriteAscii(object)) {
        roundTrip("again.txt", Data_writeToTextFile);
        roundTrip("again.short", Data_writeToShortTextFile);
    }
    if (Data_canWriteBinary(object))
        roundTrip("again.bin", Data_writeToBinaryFile);
}

/// The bytes as a file of that name, read as "Read from file..." reads it; the object, if the file held one.
std::unique_ptr<Data> readAs(std::string_view name, std::string_view bytes, bool writeBack = true) {
    const MelderFile file{Fuzz_writeFile(name, bytes)};
    if (!Fuzz_check(!file.path.empty() || Melder_error("Cannot write the input."), "input"))
        return nullptr;
    Owned<Data> object = Data_readFromFile(file);
    if (Fuzz_check(object != nullptr, name))
        use(*object, writeBack);
    return object;
}

}  // namespace

std::unique_ptr<Data> Fuzz_readObject(std::string_view bytes) {
    return readAs("object", bytes);
}

void Fuzz_readObjectFile(std::string_view bytes) {
    (void)readAs("object", bytes);
}

void Fuzz_readSoundFile(std::string_view bytes) {
    // Sounds of up to a million samples that a damaged header promises take long to write as text: the objects target
    // writes sounds back.
    readAs("sound.wav", bytes, false);
    if (bytes.size() >= 512)
        readAs("sound.sdf", bytes, false);  // Sesam files are known by their name only; others by their first bytes
    // A long sound reads its header on opening and its samples later, through code of its own.
    const MelderFile file{Fuzz_writeFile("long.wav", bytes)};
    Owned<LongSound> longSound = LongSound_open(file);
    if (Fuzz_check(longSound != nullptr, "long sound"))
        Fuzz_check(LongSound_extractPart(*longSound, 0.0, 0.0, true) != nullptr, "long sound extract");
}

void Fuzz_readLabelFile(std::string_view bytes) {
    readAs("labels", bytes);
    const MelderFile file{Fuzz_writeFile("xwaves", bytes)};
    Fuzz_check(TextTier_readFromXwaves(file) != nullptr, "xwaves point tier");
    Fuzz_check(IntervalTier_readFromXwaves(file) != nullptr, "xwaves interval tier");
}
