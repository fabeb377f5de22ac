/*
 * Gives the muscles their names and moves an Art's activities to or from a file through a
 * FieldVisitor. One table of names serves the enumeration, the name lookup and the field labels.
 * The labels are put together on first use and then shared by all calls.
 */
#include "artsynth/Art.h"

#include "sys/oo/FieldVisitor.h"

#include <string>

namespace {

// Indexed by the value of Art_MUSCLE, so the order must follow that enumeration. The names become
// part of the field labels, so changing one changes those too. An entry left out at the end would
// be a null pointer, which the label building below cannot take.
constexpr const char *muscleNames[Art_MUSCLE_count] = {"_",
                                                       "Lungs",
                                                       "Interarytenoid",
                                                       "Cricothyroid",
                                                       "Vocalis",
                                                       "Thyroarytenoid",
                                                       "PosteriorCricoarytenoid",
                                                       "LateralCricoarytenoid",
                                                       "Stylohyoid",
                                                       "Sternohyoid",
                                                       "Thyropharyngeus",
                                                       "LowerConstrictor",
                                                       "MiddleConstrictor",
                                                       "UpperConstrictor",
                                                       "Sphincter",
                                                       "Hyoglossus",
                                                       "Styloglossus",
                                                       "Genioglossus",
                                                       "UpperTongue",
                                                       "LowerTongue",
                                                       "TransverseTongue",
                                                       "VerticalTongue",
                                                       "Risorius",
                                                       "OrbicularisOris",
                                                       "LevatorPalatini",
                                                       "TensorPalatini",
                                                       "Masseter",
                                                       "Mylohyoid",
                                                       "LateralPterygoid",
                                                       "Buccinator"};

/// The labels of the two arrays by muscle that files hold, "art [Lungs]" and "data [Lungs]", made once.
struct MuscleLabels {
    // The first index chooses the array, 0 for "art" and 1 for "data"; the second is the muscle.
    std::array<std::array<std::string, Art_MUSCLE_count>, 2> labels;
    MuscleLabels() {
        const char *arrays[2] = {"art", "data"};
        for (int which = 0; which < 2; which++)
            for (int muscle = 0; muscle < Art_MUSCLE_count; muscle++)
                labels[static_cast<size_t>(which)][static_cast<size_t>(muscle)] =
                    std::string(arrays[which]) + " [" + muscleNames[muscle] + "]";
    }
};

}  // namespace

constinit const Enumeration Art_MUSCLE_names{"Art_MUSCLE", muscleNames};
constinit const ClassRecord classArt = ClassRecord::of<Art, Data>();

const char *Art_MUSCLE_name(int muscle) {
    // A number outside the enumeration gives an empty text, never null.
    return Art_MUSCLE_names.contains(muscle) ? muscleNames[muscle] : "";
}

// The first argument must be 0 or 1 and the second 0 to 29; neither is checked. For example, 1 and
// 2 give "data [Interarytenoid]".
const char *Art_muscleLabel(int which, int muscle) {
    // Built once, at the first call. The strings do not change afterwards, so the returned
    // pointers stay valid until the program's static objects are destroyed.
    static const MuscleLabels theLabels;
    return theLabels.labels[static_cast<size_t>(which)][static_cast<size_t>(muscle)].c_str();
}

void Art::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.beginGroup({"art"}, FieldVisitor::Group::vector);
    // Stops at the first failure, but the group is still closed below, so that beginGroup and
    // endGroup stay paired.
    for (int muscle = 0; muscle < Art_MUSCLE_count && !v.failed(); muscle++)
        v.r8(Art_muscleLabel(0, muscle), art[static_cast<size_t>(muscle)]);
    v.endGroup();
}

Owned<Art> Art_create() {
    return Thing_new<Art>();
}
