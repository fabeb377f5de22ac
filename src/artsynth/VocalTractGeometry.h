#pragma once

// The midsagittal outline of the vocal tract from muscle activities and anatomy, the mesh of 27 cross-sections from
// the glottis to the lips that the tube network takes its vocal tract from, and their pictures. Coordinates are in
// metres, x to the front and y upwards, with the origin at the centre of the palate circle.

#include "artsynth/Artword.h"
#include "artsynth/Speaker.h"

#include <array>

class Graphics;
struct Sound;

struct Point2 {
    double x = 0.0, y = 0.0;
};

/// The inner outline (larynx, tongue, lower teeth and lip; point 16 is point 1 again, and between points 6 and 7 the
/// outline follows the tongue-body circle) and the outer outline (pharynx wall, velum, palate, upper teeth and lip).
struct VocalTractOutline {
    std::array<Point2, 17> inner;  ///< [1..16]
    std::array<Point2, 12> outer;  ///< [1..11]
    Point2 body;                   ///< the centre of the tongue body
    double bodyRadius = 0.0;       ///< 20 mm times the speaker's size
};

/// The 27 sections: an outer and an inner point each, closed where the outer point lies within the tongue or the
/// larynx, and the 28 points of the mid-line between them.
struct VocalTractMesh {
    std::array<Point2, 28> inner, outer;  ///< [1..27]
    std::array<bool, 28> closed{};        ///< [1..27]
    std::array<Point2, 29> midline;       ///< [1..28]
};
constexpr int VocalTractMesh_numberOfSections = 27;

VocalTractOutline Art_Speaker_computeOutline(const Art &art, const Speaker &speaker);
VocalTractMesh Art_Speaker_meshVocalTract(const Art &art, const Speaker &speaker);
/// The length of section i (1..27) of a mesh: the distance between mid-line points i and i + 1.
double VocalTractMesh_sectionLength(const VocalTractMesh &mesh, int section);
/// The width of section i: the distance between its outer and inner point, negative when the section is closed.
double VocalTractMesh_sectionWidth(const VocalTractMesh &mesh, int section);

/// The outlines, in the middle 80 % of the viewport, x and y from -0.05 to 0.05 m.
void Art_Speaker_draw(const Art &art, const Speaker &speaker, Graphics &g);
/// The inner outline filled in light grey, with the tongue body.
void Art_Speaker_fillInnerContour(const Art &art, const Speaker &speaker, Graphics &g);
/// The cross-sections, the mid-line with a dot at each of its 28 points, and "O" at the origin.
void Art_Speaker_drawMesh(const Art &art, const Speaker &speaker, Graphics &g);
/// The most steps of a drawing of outlines: each is drawn one point thicker than the one before it, and a thousand
/// of them already cover any picture.
inline constexpr long Artword_Speaker_maximumNumberOfSteps = 1000;
/// The outlines at numberOfSteps + 1 equally spaced times (0 steps: at time 0 only), thicker as time goes on.
void Artword_Speaker_draw(const Artword &artword, const Speaker &speaker, Graphics &g, long numberOfSteps);
/// Plays the sound (without one, silence of the Artword's duration at 22050 Hz) and redraws the articulation in `g` at
/// each report of the playing. Playing goes on after the call returns, so it works on copies of the Artword and the
/// Speaker, which the user may remove meanwhile; `g` must outlive the playing. False with a message when the silence
/// cannot be made.
[[nodiscard]] bool Artword_Speaker_movie(const Artword &artword, const Speaker &speaker, const Sound *sound,
                                         Graphics &g);
