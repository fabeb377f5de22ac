#pragma once

// `Art`, the momentary state of the articulators: one activity per muscle, meant to lie between 0 and 1.

#include "sys/Data.h"
#include "sys/Enumeration.h"

#include <array>

/// The muscles, with their file values; 0 ("_") is a placeholder that no computation uses.
enum class Art_MUSCLE : int {
    _ = 0,
    Lungs,
    Interarytenoid,
    Cricothyroid,
    Vocalis,
    Thyroarytenoid,
    PosteriorCricoarytenoid,
    LateralCricoarytenoid,
    Stylohyoid,
    Sternohyoid,
    Thyropharyngeus,
    LowerConstrictor,
    MiddleConstrictor,
    UpperConstrictor,
    Sphincter,
    Hyoglossus,
    Styloglossus,
    Genioglossus,
    UpperTongue,
    LowerTongue,
    TransverseTongue,
    VerticalTongue,
    Risorius,
    OrbicularisOris,
    LevatorPalatini,
    TensorPalatini,
    Masseter,
    Mylohyoid,
    LateralPterygoid,
    Buccinator,
};
constexpr int Art_MUSCLE_count = 30;  ///< entries 0 to 29
constexpr int Art_MUSCLE_first = 1, Art_MUSCLE_last = 29;
extern const Enumeration Art_MUSCLE_names;
/// The name of a muscle, as files and menus show it.
const char *Art_MUSCLE_name(int muscle);

extern const ClassRecord classArt;

struct Art : Data {
    THING_CLASS(Art)
    std::array<double, Art_MUSCLE_count> art{};  ///< [0..29] by `Art_MUSCLE`

    double operator[](Art_MUSCLE muscle) const { return art[static_cast<size_t>(muscle)]; }
    double &operator[](Art_MUSCLE muscle) { return art[static_cast<size_t>(muscle)]; }

    /// The heading "art []:", then the 30 activities labelled by the muscles' names, "_" included.
    void visitFields(FieldVisitor &v) override;
};

/// All activities 0.
Owned<Art> Art_create();

/// The labels "name [Muscle]" of an array indexed by the muscles, for hand-written layouts.
const char *Art_muscleLabel(int which, int muscle);
