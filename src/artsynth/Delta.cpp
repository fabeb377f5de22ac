/*
 * Builds the tube network of the articulatory synthesiser from a speaker's anatomy and adapts it
 * to the muscle activities of an Art. Speaker_to_Delta fills the tubes region by region and links
 * them last, because linking also copies lengths between tubes that meet at a branch.
 * Art_Speaker_intoDelta then overwrites rest shapes and spring constants but leaves the current
 * Dx, Dy and Dz alone, so it can be applied again to the same Delta for another Art.
 * Art_Speaker_vocalTractAreas runs both in turn and reads the area function off the rest shape.
 */
#include "artsynth/Delta.h"

#include "artsynth/VocalTractGeometry.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <cmath>

namespace {

/// Sets the rest and the current value of the three dimensions.
void setDimensions(DeltaTube &t, double dx, double dy, double dz) {
    t.Dx = t.DxRest = dx;
    t.Dy = t.DyRest = dy;
    t.Dz = t.DzRest = dz;
}
void setLength(DeltaTube &t, double dx) {
    t.Dx = t.DxRest = dx;
}
void setWidth(DeltaTube &t, double dy) {
    t.Dy = t.DyRest = dy;
}
void setDepth(DeltaTube &t, double dz) {
    t.Dz = t.DzRest = dz;
}
// Clears only this tube's own links, which makes isLinked() false. Neighbours that still name it
// must be redirected by the caller, or Delta_linksAreSymmetric fails.
void unlink(DeltaTube &t) {
    t.left1 = t.left2 = t.right1 = t.right2 = 0;
}
/// The cubic spring of a glottal mass, which stiffens as its depth shrinks.
double cubicSpring(double k1, double depth) {
    // The depth is in metres and must not be zero, since it divides. Halving it makes the result
    // four times as large.
    return k1 * (20.0 / depth) * (20.0 / depth);
}

/// The lungs, the bronchi and the trachea: tubes 1 to 35.
void setLungsAndTrachea(Delta &t, double rs, double f) {
    // Starting values: the loops further down replace most of them for tubes 7 and up, so the
    // order of the loops matters.
    for (int i = 1; i <= 23; i++) {
        setDimensions(t[i], 10.0 * f, 100.0 * f, 230.0 * f);
        t[i].mass = 10.0 * rs * t[i].Dx * t[i].Dz;
        t[i].k1 = 200.0;
        t[i].relativeDamping = 0.8;
        t[i].numberOfParallelTubes = 1000;
    }
    for (int i = 24; i <= 29; i++) {
        setDimensions(t[i], 10.0 * f, 15.0 * f, 30.0 * f);
        t[i].mass = 10.0 * f;
        t[i].k1 = 40.0;
        t[i].relativeDamping = 0.8;
    }
    for (int i = 30; i <= 35; i++) {
        setDimensions(t[i], 10.0 * f, 15.0 * f, 16.0 * f);
        t[i].mass = 5.0 * f;
        t[i].k1 = 160.0;
        t[i].relativeDamping = 0.8;
    }
    // The bronchial tree: width and depth in millimetres, and how many tubes each stands for.
    struct Bronchus {
        int tube;
        double dy, dz;
        int parallel;
    };
    constexpr Bronchus bronchi[] = {
        {7, 120, 240, 5000},  {8, 120, 240, 5000},  {9, 120, 240, 5000},  {10, 120, 240, 5000}, {11, 120, 240, 5000},
        {12, 120, 240, 5000}, {13, 120, 240, 2500}, {14, 120, 240, 1250}, {15, 120, 240, 640},  {16, 120, 240, 320},
        {17, 120, 240, 160},  {18, 120, 140, 80},   {19, 70, 70, 40},     {20, 35, 35, 20},     {21, 18, 18, 10},
        {22, 12, 12, 5},      {23, 12, 12, 3},      {24, 18, 9, 2},       {25, 18, 19, 2}};
    for (const Bronchus &b : bronchi) {
        setWidth(t[b.tube], b.dy * f);
        setDepth(t[b.tube], b.dz * f);
        t[b.tube].numberOfParallelTubes = b.parallel;
    }
    for (int i = 26; i <= 35; i++) {
        setWidth(t[i], 11.0 * f);
        setDepth(t[i], 14.0 * f);
        t[i].numberOfParallelTubes = 1;
    }
    // Mass and stiffness scale with the wall area Dx × Dz, so this must come after the depths from
    // the table are in place. At relative size 1, tube 7 measures 0.01 m by 0.24 m, which gives a
    // mass of 0.024 and a k1 of 240.
    for (int i = 7; i <= 18; i++) {
        setLength(t[i], 10.0 * f);
        t[i].mass = 10.0 * rs * t[i].Dx * t[i].Dz;
        t[i].k1 = 100000.0 * t[i].Dx * t[i].Dz;
        t[i].relativeDamping = 1.0;
    }
    for (int i = 19; i <= 35; i++) {
        setLength(t[i], 10.0 * f);
        t[i].mass = 3.0 * rs * t[i].Dx * t[i].Dz;
        t[i].k1 = 1000000.0 * t[i].Dx * t[i].Dz;
        t[i].relativeDamping = 1.0;
    }
}

/// The vocal folds: tube 36, with 37 for the upper mass of two or ten, and 79 to 86 for the lower masses of ten.
void setGlottis(Delta &t, const Speaker &speaker, int masses, double f) {
    // The folds start with width 0; their rest opening depends on the muscles and is set by
    // Art_Speaker_intoDelta.
    setDimensions(t[36], speaker.lowerCord.thickness, 0.0, speaker.cord.length);
    t[36].mass = speaker.lowerCord.mass;
    t[36].k1 = speaker.lowerCord.k1;
    t[36].k3 = cubicSpring(t[36].k1, t[36].Dz);
    t[36].relativeDamping = 0.2;
    if (masses > 1) {
        setDimensions(t[37], speaker.upperCord.thickness, 0.0, speaker.cord.length);
        t[37].mass = speaker.upperCord.mass;
        t[37].k1 = speaker.upperCord.k1;
        t[37].k3 = cubicSpring(t[37].k1, t[37].Dz);
        t[37].relativeDamping = 0.2;
        t[36].couplingRight1 = 1.0;
        t[37].couplingLeft1 = 1.0;
    }
    if (masses == 10) {
        const double T = speaker.lowerCord.thickness, L = speaker.cord.length;
        struct Mass {
            double dx, dy, dz, k1, relativeDamping;
        };
        // The last three rows step in quarters from the fifth row to the lower cord (thickness T,
        // width 0, length L). The first of them has a length of 0.75 × 4f + 0.25 × T and a depth
        // of 0.75 × 16f + 0.25 × L.
        const Mass lower[8] = {{8 * f, 11 * f, 16 * f, 160, 0.7},
                               {7 * f, 7 * f, 16 * f, 160, 0.6},
                               {6 * f, 4 * f, 16 * f, 160, 0.5},
                               {5 * f, 2 * f, 16 * f, 160, 0.4},
                               {4 * f, f, 16 * f, 160, 0.3},
                               {3 * f + 0.25 * T, 0.75 * f, 12 * f + 0.25 * L, 0, 0.2},
                               {2 * f + 0.5 * T, 0.5 * f, 8 * f + 0.5 * L, 0, 0.2},
                               {f + 0.75 * T, 0.25 * f, 4 * f + 0.75 * L, 0, 0.2}};
        for (int i = 79; i <= 86; i++) {
            const Mass &m = lower[i - 79];
            setDimensions(t[i], m.dx, m.dy, m.dz);
            t[i].k1 = m.k1;  // that of 84-86 comes with the muscles
            t[i].relativeDamping = m.relativeDamping;
            t[i].mass = t[i].Dx * t[i].Dz / (30.0 * f);
            if (i <= 83)
                t[i].k3 = cubicSpring(t[i].k1, t[i].Dz);
            t[i].couplingLeft1 = t[i].couplingRight1 = 1.0;
        }
        // Tube 79 is the first of the lower masses and has only the trachea on its left, so it is
        // not coupled that way. Tube 36 is coupled leftwards to tube 86 instead.
        t[79].couplingLeft1 = 0.0;
        t[36].couplingLeft1 = 1.0;
    }
}

/// The three tubes of the glottal shunt, 87 to 89.
void setShunt(Delta &t, const Speaker &speaker) {
    for (int i = 87; i <= 89; i++) {
        setDimensions(t[i], speaker.shunt.Dx, speaker.shunt.Dy, speaker.shunt.Dz);
        t[i].mass = 3.0 * speaker.upperCord.mass;
        t[i].k1 = 3.0 * speaker.upperCord.k1;
        t[i].k3 = cubicSpring(t[i].k1, t[i].Dz);
        t[i].relativeDamping = 3.0;
    }
}

/// The vocal tract of the speaker at rest, tubes 38 to 64, and the nose, 65 to 78.
void setVocalTractAndNose(Delta &t, const Speaker &speaker) {
    auto rest = Art_create();
    const VocalTractMesh mesh = Art_Speaker_meshVocalTract(*rest, speaker);
    for (int section = 1; section <= VocalTractMesh_numberOfSections; section++) {
        // Sections count from 1 at the glottis, so section 1 is tube 38.
        DeltaTube &tube = t[37 + section];
        setDimensions(tube, VocalTractMesh_sectionLength(mesh, section), VocalTractMesh_sectionWidth(mesh, section),
                      0.015);
        tube.mass = 0.006;
        tube.k1 = 30.0;
        tube.relativeDamping = 1.0;
    }
    for (int i = 65; i <= 78; i++) {
        setDimensions(t[i], speaker.nose.Dx, speaker.nose.weq[static_cast<size_t>(i - 65)], speaker.nose.Dz);
        t[i].mass = 0.006;
        t[i].k1 = 100.0;
        t[i].relativeDamping = 1.0;
    }
    setWidth(t[65], 0.0);  // the velopharyngeal port starts closed
}

/// The links: a chain, then the glottis, the shunt, the nose and the two open ends; and the collision springs.
void linkTubes(Delta &t, int masses, bool haveShunt) {
    // Every tube is first chained to its numerical neighbours; the code below cuts and reroutes
    // the chain where the anatomy differs. Tube 89 has no successor and keeps right1 at 0 unless
    // there is a shunt.
    for (int i = 7; i <= 89; i++) {
        t[i].collisionK1 = 5000000.0 * t[i].Dx * t[i].Dz;
        t[i].collisionK3 = t[i].collisionK1 / 0.00000081;
        t[i].closureWidth = 0.00001;
        t[i].left1 = i - 1;
        if (i < 89)
            t[i].right1 = i + 1;
    }
    t[7].left1 = 0;
    if (masses == 1) {
        t[36].right1 = 38;
        t[38].left1 = 36;
        unlink(t[37]);
    }
    if (masses == 10) {
        // The eight extra masses take the place of tubes 32 to 35, so the path runs 31, 79 to 86,
        // 36.
        t[31].right1 = 79;
        t[79].left1 = 31;
        t[86].right1 = 36;
        t[36].left1 = 86;
        for (int i = 32; i <= 35; i++)
            unlink(t[i]);
    } else {
        for (int i = 79; i <= 86; i++)
            unlink(t[i]);
    }
    if (!haveShunt) {
        for (int i = 87; i <= 89; i++)
            unlink(t[i]);
    } else {
        // The shunt leaves from the tube before k, so that it bypasses k and the folds and rejoins
        // at tube 39. The three tubes that meet at either branch get one common length; each
        // second call relies on the length set by the first.
        const int k = masses == 10 ? 86 : 35;
        t[k - 1].right2 = 87;
        t[87].left1 = k - 1;
        setLength(t[k - 1], t[k].DxRest);
        setLength(t[87], t[k - 1].DxRest);
        t[89].right1 = 39;
        t[39].left2 = 89;
        setLength(t[39], t[38].DxRest);
        setLength(t[89], t[39].DxRest);
    }
    // The nose is a second right neighbour of tube 50, next to 51, and all three take the length
    // of tube 50.
    t[50].right2 = 65;
    t[65].left1 = 50;
    setLength(t[51], t[50].DxRest);
    setLength(t[65], t[51].DxRest);
    // A right link of 0 marks an open end. Without these two lines the chain would run on from the
    // lips into the nose and from the nostrils into tube 79.
    t[64].right1 = 0;
    t[78].right1 = 0;
}

}  // namespace

std::optional<Delta> Speaker_to_Delta(const Speaker &speaker) {
    const int masses = speaker.cord.numberOfMasses;
    if (masses != 1 && masses != 2 && masses != 10)
        return Melder_error("A speaker's glottis has 1, 2 or 10 masses, not {}.", masses);
    // The factor f turns millimetres into metres scaled to the speaker: at relative size 1, a
    // width of 120 becomes 0.12 m.
    const double rs = speaker.relativeSize, f = rs * 0.001;
    Delta delta;
    setLungsAndTrachea(delta, rs, f);
    setGlottis(delta, speaker, masses, f);
    // A shunt length of exactly 0 means that the speaker has no shunt; tubes 87 to 89 then stay
    // unlinked.
    const bool haveShunt = speaker.shunt.Dx != 0.0;
    if (haveShunt)
        setShunt(delta, speaker);
    setVocalTractAndNose(delta, speaker);
    linkTubes(delta, masses, haveShunt);
    Melder_assert(Delta_linksAreSymmetric(delta));
    return delta;
}

void Art_Speaker_intoDelta(const Art &art, const Speaker &speaker, Delta &delta) {
    using enum Art_MUSCLE;
    const double f = speaker.relativeSize * 0.001;
    auto &t = delta;
    for (int i = 7; i <= 18; i++)
        t[i].DyRest = (1.0 + art[Lungs]) * 120.0 * f;
    // With all three muscles at 0 the glottis rests 5 mm open at relative size 1. Interarytenoid
    // activity of 0.5 alone brings it to 0, and 1 gives -5 mm, a closed glottis.
    t[36].DyRest =
        (5.0 - 10.0 * art[Interarytenoid] + 3.0 * art[PosteriorCricoarytenoid] - 3.0 * art[LateralCricoarytenoid]) * f;
    // Scaled from the speaker's own constant, not from the current k1, so repeated calls do not
    // compound.
    t[36].k1 = (1.0 + art[Cricothyroid]) * speaker.lowerCord.k1;
    t[36].k3 = cubicSpring(t[36].k1, t[36].Dz);
    if (speaker.cord.numberOfMasses > 1) {
        t[37].DyRest = t[36].DyRest;
        t[37].k1 = (1.0 + art[Cricothyroid]) * speaker.upperCord.k1;
        t[37].k3 = cubicSpring(t[37].k1, t[37].Dz);
    }
    if (speaker.cord.numberOfMasses == 10) {
        // Needs the width and stiffness just set for tube 36. Tubes 84 to 86 lie one, two and
        // three quarters of the way from tube 83 (width f, k1 160) to tube 36: for k = 1, k1 is
        // 0.25 × K + 120.
        const double D = t[36].DyRest, K = t[36].k1;
        for (int k = 1; k <= 3; k++) {
            DeltaTube &tube = t[83 + k];
            tube.DyRest = (1.0 - 0.25 * k) * f + 0.25 * k * D;
            tube.k1 = 0.25 * k * K + 40.0 * (4 - k);
            tube.k3 = cubicSpring(tube.k1, tube.Dz);
        }
    }
    const VocalTractMesh mesh = Art_Speaker_meshVocalTract(art, speaker);
    for (int section = 1; section <= VocalTractMesh_numberOfSections; section++) {
        t[37 + section].DxRest = VocalTractMesh_sectionLength(mesh, section);
        t[37 + section].DyRest = VocalTractMesh_sectionWidth(mesh, section);
    }
    // The mesh has just given tube 51 a length of its own; this restores the common length at the
    // nasal branch, with 51 set before 65 copies it.
    t[51].DxRest = t[50].DxRest;
    t[65].DxRest = t[51].DxRest;
    // The port to the nose is 18 mm wide at activity 0 and relative size 1, reaches 0 at 0.72 and
    // is negative, hence closed, above that.
    t[65].DyRest = (18.0 - 25.0 * art[LevatorPalatini]) * f;
    // The collision springs depend on the rest lengths, so they are recomputed after the last
    // length has changed.
    for (int i = 1; i <= Delta::numberOfTubes; i++) {
        t[i].collisionK1 = 5000000.0 * t[i].DxRest * t[i].DzRest;
        t[i].collisionK3 = t[i].collisionK1 / 0.00000081;
    }
}

bool Delta_linksAreSymmetric(const Delta &t) {
    for (int i = 1; i <= Delta::numberOfTubes; i++) {
        const DeltaTube &tube = t[i];
        if (tube.left1 && t[tube.left1].right1 != i && t[tube.left1].right2 != i)
            return false;
        // A second link must be answered by a first link: two tubes may not name each other
        // through left2 and right2. A first link may be answered by either kind, as at the
        // branches.
        if (tube.left2 && t[tube.left2].right1 != i)
            return false;
        if (tube.right1 && t[tube.right1].left1 != i && t[tube.right1].left2 != i)
            return false;
        if (tube.right2 && t[tube.right2].left1 != i)
            return false;
    }
    return true;
}

std::optional<std::vector<double>> Art_Speaker_vocalTractAreas(const Art &art, const Speaker &speaker) {
    auto delta = Speaker_to_Delta(speaker);
    if (!delta)
        return Melder_error("Cannot make the vocal tract.");
    Art_Speaker_intoDelta(art, speaker, *delta);
    long numberOfSections = 0;
    for (int i = 38; i <= 64; i++) {
        const DeltaTube &t = (*delta)[i];
        // Checked before any rounding, because a NaN or infinite length has no integer value. The
        // upper limit of 1000 m also bounds the number of sections that is reserved below.
        if (!std::isfinite(t.DxRest) || !std::isfinite(t.DyRest) || t.DxRest > 1000.0)
            return Melder_error("Cannot make the vocal tract: tube {} has a length of {} m and a width of {} m.", i,
                                t.DxRest, t.DyRest);
        numberOfSections += std::max(NUMround(t.DxRest / 0.001), 0L);
    }
    std::vector<double> areas;
    areas.reserve(static_cast<size_t>(numberOfSections));
    for (int i = 38; i <= 64; i++) {
        const DeltaTube &t = (*delta)[i];
        // Uses the same rounding as the count above, so the reserved space fits exactly. A tube of
        // 6.4 mm yields 6 equal areas, and one shorter than half a millimetre yields none.
        areas.insert(areas.end(), static_cast<size_t>(std::max(NUMround(t.DxRest / 0.001), 0L)), t.DyRest * t.DzRest);
    }
    return areas;
}
