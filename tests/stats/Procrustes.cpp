/*
 * Fits transforms between point configurations and checks that they recover what was put in. Most
 * tests move a fixed set of points by a known rotation, scale and shift, fit the moved points to
 * the originals, and compare the parts within a rounding tolerance. Points are rows, so a matrix
 * multiplies them from the right. The last test reads files back and relies on the class names
 * that the suite's set-up registers.
 */
#include "StatsTest.h"

#include "stats/scaling/AffineTransform.h"
#include "stats/scaling/Procrustes.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

class ProcrustesTest : public StatsTest {
protected:
    // This hides the base class's function of the same name, so the base set-up has to be called
    // by hand. The alias lets a file that carries the other spelling be read as a Procrustes.
    static void SetUpTestSuite() {
        StatsTest::SetUpTestSuite();
        Thing_recognizeClassesByName({&classAffineTransform, &classProcrustes, &classConfiguration});
        Thing_recognizeClassByOtherName(classProcrustes, "Procrustus");
    }
    // The first row fixes the number of columns, so there must be at least one row and all rows
    // must be equally long.
    static Owned<Configuration> configurationOf(std::initializer_list<std::initializer_list<double>> rows) {
        auto me = Configuration_create(std::ssize(rows), std::ssize(*rows.begin()));
        me->data = Array2D<double>::of(rows);
        return me;
    }
    /// Five points that no rotation maps onto themselves.
    static Owned<Configuration> points() {
        return configurationOf({{0.0, 0.0}, {1.0, 0.2}, {0.3, 2.0}, {-1.5, 0.7}, {2.2, -1.1}});
    }
    // The minus sign stands below the diagonal because points are row vectors: for 90 degrees, (1,
    // 0) becomes (0, 1).
    static Array2D<double> rotation(double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return Array2D<double>::of({{std::cos(a), std::sin(a)}, {-std::sin(a), std::cos(a)}});
    }
    /// s me r + t, row by row.
    static Owned<Configuration> mapped(const Configuration &me, const Array2D<double> &r, double s,
                                       std::initializer_list<double> t) {
        // The matrix and the shift replace those of the new transform, so both must fit the number
        // of columns of the configuration.
        auto thee = Procrustes_create(me.numberOfColumns);
        thee->r = r;
        thee->s = s;
        thee->t = Array<double>::of(t);
        return Configuration_and_AffineTransform_to_Configuration(me, *thee);
    }
    static void expectMatrixNear(const Array2D<double> &a, const Array2D<double> &b, double tolerance) {
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_EQ(a.numberOfRows(), b.numberOfRows());
        for (long i = 1; i <= a.numberOfRows(); i++)
            for (long j = 1; j <= a.numberOfColumns(); j++)
                EXPECT_NEAR(a[i][j], b[i][j], tolerance) << i << ", " << j;
    }
};

TEST_F(ProcrustesTest, RecoversAKnownRotationScaleAndShift) {
    auto y = points();
    const Array2D<double> r = rotation(37.0);
    auto x = mapped(*y, r, 1.7, {2.0, -3.0});
    // The first argument is the target and the second is what gets moved, so the fit returns the
    // very parts that made x out of y.
    auto p = Configurations_to_Procrustes(*x, *y, false);
    ASSERT_TRUE(p) << takeError();
    expectMatrixNear(p->r, r, 1e-12);
    EXPECT_NEAR(p->s, 1.7, 1e-12);
    EXPECT_NEAR(p->t[1], 2.0, 1e-12);
    EXPECT_NEAR(p->t[2], -3.0, 1e-12);
    auto back = Configuration_and_AffineTransform_to_Configuration(*y, *p);
    expectMatrixNear(back->data, x->data, 1e-12);

    // Rotation only: the rotation of the centred problem is not asked for, so only r is set.
    auto rotated = mapped(*y, r, 1.0, {0.0, 0.0});
    // The target was made with scale 1 and no shift, so the rotation alone is a complete answer
    // here.
    auto orthogonal = Configurations_to_Procrustes(*rotated, *y, true);
    expectMatrixNear(orthogonal->r, r, 1e-12);
    EXPECT_EQ(orthogonal->s, 1.0);
    EXPECT_EQ(orthogonal->t[1], 0.0);

    // A rotated copy scaled by 2 is brought back by half.
    auto doubled = mapped(*y, r, 2.0, {0.0, 0.0});
    auto half = Configurations_to_Procrustes(*y, *doubled, false);
    EXPECT_NEAR(half->s, 0.5, 1e-12);
    auto same = Configurations_to_Procrustes(*y, *y, false);
    // A rotation by 0 degrees is the identity matrix.
    expectMatrixNear(same->r, rotation(0.0), 1e-12);
    EXPECT_NEAR(same->s, 1.0, 1e-12);
    EXPECT_NEAR(same->t[2], 0.0, 1e-12);
}

TEST_F(ProcrustesTest, InversesUndoTheTransforms) {
    auto y = points();
    auto p = Procrustes_create(2);
    p->r = rotation(-20.0);
    p->s = 0.8;
    p->t = Array<double>::of({1.0, 4.0});
    auto general = AffineTransform_create(2);
    // The determinant is 2 · 3 − 1 · 0.5 = 5.5, so an inverse exists, but the matrix is no
    // rotation and its transpose would not do as the inverse.
    general->r = Array2D<double>::of({{2.0, 1.0}, {0.5, 3.0}});
    general->t = Array<double>::of({-1.0, 0.25});
    // The cast gives both list elements the same pointer type, which the braced list needs.
    for (const AffineTransform *transform : {static_cast<AffineTransform *>(p.get()), general.get()}) {
        auto forward = Configuration_and_AffineTransform_to_Configuration(*y, *transform);
        auto inverse = AffineTransform_invert(*transform);
        ASSERT_TRUE(inverse) << takeError();
        // The inverse of a Procrustes must again be a Procrustes, with its own scale, and not a
        // plain affine transform.
        EXPECT_EQ(&inverse->classRecord(), &transform->classRecord());
        auto back = Configuration_and_AffineTransform_to_Configuration(*forward, *inverse);
        expectMatrixNear(back->data, y->data, 1e-12);
    }
    // A scale of 0 has no reciprocal; the inverse then gets scale 1 and the call still succeeds.
    p->s = 0.0;
    EXPECT_EQ(Thing_cast<Procrustes>(AffineTransform_invert(*p))->s, 1.0);
}

TEST_F(ProcrustesTest, RefusesWhatCannotBeMatched) {
    auto y = points();
    auto fewer = configurationOf({{1.0, 2.0}, {3.0, 4.0}});
    EXPECT_FALSE(Configurations_to_Procrustes(*y, *fewer, false));
    EXPECT_EQ(takeError(), "Configurations_to_Procrustes: Configurations must have the same number of points and the "
                           "same dimension.\n");
    // All points coincide at the origin, so neither a direction nor a size can be matched, whether
    // or not a scale is asked for.
    auto zero = configurationOf({{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}});
    for (bool orthogonal : {false, true}) {
        EXPECT_FALSE(Configurations_to_Procrustes(*y, *zero, orthogonal));
        EXPECT_EQ(takeError(), "NUMProcrustes: degenerate configuration(s).\n");
    }
    auto three = Configuration_create(5, 3);
    EXPECT_FALSE(Configuration_and_AffineTransform_to_Configuration(*three, *Procrustes_create(2)));
    EXPECT_EQ(takeError(), "Configuration_and_AffineTransform_to_Configuration: dimensions do not agree.\n");
    // A transform needs at least one dimension, so 0 yields no object but leaves a message.
    EXPECT_FALSE(AffineTransform_create(0));
    EXPECT_NE(takeError(), "");
}

TEST_F(ProcrustesTest, RotatesTheSecondEigenvectorsOntoTheFirst) {
    // Three orthonormal vectors of dimension 3, and the same with the first two turned by 25 degrees.
    auto first = Eigen_create(3, 3), second = Eigen_create(3, 3);
    // The eigenvectors are the rows. The first two are orthogonal since −0.48 + 0.48 = 0, and have
    // length 1 since 0.36 + 0.64 = 1.
    first->eigenvectors = Array2D<double>::of({{0.6, 0.8, 0.0}, {-0.8, 0.6, 0.0}, {0.0, 0.0, 1.0}});
    const Array2D<double> r = rotation(25.0);
    for (long j = 1; j <= 3; j++) {
        // With the vectors as columns this is second = first · r, so the fit has to find the
        // transpose of r. The third vector is copied unturned and stays outside the range that is
        // fitted.
        second->eigenvectors[1][j] = r[1][1] * first->eigenvectors[1][j] + r[2][1] * first->eigenvectors[2][j];
        second->eigenvectors[2][j] = r[1][2] * first->eigenvectors[1][j] + r[2][2] * first->eigenvectors[2][j];
        second->eigenvectors[3][j] = first->eigenvectors[3][j];
    }
    auto p = Eigens_to_Procrustes(*first, *second, 1, 2);
    ASSERT_TRUE(p) << takeError();
    // The columns of the second times p.r give those of the first.
    for (long i = 1; i <= 3; i++)
        for (long j = 1; j <= 2; j++)
            EXPECT_NEAR(second->eigenvectors[1][i] * p->r[1][j] + second->eigenvectors[2][i] * p->r[2][j],
                        first->eigenvectors[j][i], 1e-12);
    // The dimension of the transform is the number of vectors in the range, not the length of the
    // vectors.
    EXPECT_EQ(p->n, 2);
    // The ranges start below 1, run backwards, and end past the third vector.
    for (auto [from, to] : {std::pair{0L, 2L}, {2L, 1L}, {1L, 4L}}) {
        EXPECT_FALSE(Eigens_to_Procrustes(*first, *second, from, to));
        EXPECT_EQ(takeError(), "Eigenvector range too large.\n");
    }
    // Both have three eigenvectors, but of length 3 against length 2.
    EXPECT_FALSE(Eigens_to_Procrustes(*first, *Eigen_create(3, 2), 1, 2));
    EXPECT_EQ(takeError(), "The eigenvectors must have the same dimension.\n");
}

TEST_F(ProcrustesTest, CongruenceRotationImprovesOnTheProcrustesStart) {
    auto x = configurationOf({{1.0, 0.1}, {0.9, 0.3}, {0.2, 1.0}, {-0.1, 0.8}, {0.5, 0.5}, {1.2, -0.2}});
    auto rotated = mapped(*x, rotation(40.0), 1.0, {0.0, 0.0});
    auto t = Configurations_to_AffineTransform_congruence(*x, *rotated, 50, 1e-10);
    ASSERT_TRUE(t) << takeError();
    // A pure rotation is undone exactly: every dimension then has congruence 1.
    auto back = Configuration_and_AffineTransform_to_Configuration(*rotated, *t);
    expectMatrixNear(back->data, x->data, 1e-8);

    // For data that no rotation matches, the criterion does not fall below that of the Procrustes start.
    auto noisy = configurationOf({{0.2, 1.1}, {0.5, 0.7}, {1.0, -0.3}, {0.6, -0.4}, {0.7, 0.2}, {-0.3, 1.4}});
    // The matrix is copied into a variable of its own, because the fit that owns it is gone at the
    // end of this statement.
    Array2D<double> start = Configurations_to_Procrustes(*x, *noisy, false)->r;
    auto best = Configurations_to_AffineTransform_congruence(*x, *noisy, 50, 1e-10);
    ASSERT_TRUE(best);
    // The margin allows for rounding when the iteration ends where it started.
    EXPECT_GE(NUMcongruenceCriterion(x->data, noisy->data, best->r),
              NUMcongruenceCriterion(x->data, noisy->data, start) - 1e-12);
    // Each column of the matrix must still have length 1, as in a rotation; otherwise the
    // criterion could not be compared fairly with that of the start.
    for (long j = 1; j <= 2; j++)
        EXPECT_NEAR(best->r[1][j] * best->r[1][j] + best->r[2][j] * best->r[2][j], 1.0, 1e-12);

    Array2D<double> one(1, 1);
    auto line = configurationOf({{1.0}, {2.0}});
    // In one dimension there is nothing to turn, so the call succeeds and sets the single cell to
    // 1.
    ASSERT_TRUE(NUMmaximizeCongruence(line->data, line->data, one, 10, 1e-6));
    EXPECT_EQ(one[1][1], 1.0);
    Array2D<double> two(2, 2);
    auto zero = configurationOf({{0.0, 0.0}, {0.0, 0.0}});
    EXPECT_FALSE(NUMmaximizeCongruence(zero->data, zero->data, two, 10, 1e-6));
    EXPECT_EQ(takeError(), "NUMmaximizeCongruence: we cannot rotate a zero matrix.\n");
}

TEST_F(ProcrustesTest, TransformsReadBackInEveryFormAndUnderTheOldName) {
    auto p = Procrustes_create(2);
    p->r = rotation(10.0);
    p->s = 3.5;
    p->t = Array<double>::of({1.0, -2.0});
    auto extracted = AffineTransform_extractMatrix(*p);
    EXPECT_EQ(extracted->data, p->r);
    EXPECT_EQ(extracted->rowLabels[2], "2");
    // The translation comes out as a matrix with one row, so its second component is in column 2.
    EXPECT_EQ(AffineTransform_extractTranslationVector(*p)->data[1][2], -2.0);
    for (auto &[copy, error] : roundTrips(*p)) {
        ASSERT_TRUE(copy) << error;
        EXPECT_TRUE(Data_equal(*copy, *p));
    }
    auto general = AffineTransform_create(3);
    // One cell off the diagonal is enough to show rows and columns being exchanged, since the 7
    // would then turn up at [3][2].
    general->r[2][3] = 7.0;
    for (auto &[copy, error] : roundTrips(*general)) {
        ASSERT_TRUE(copy) << error;
        EXPECT_TRUE(Data_equal(*copy, *general));
    }

    const MelderFile file{folder / "old"};
    ASSERT_TRUE(Data_writeToTextFile(*p, file));
    std::stringstream text;
    text << std::ifstream(file.path).rdbuf();
    std::string contents = text.str();
    // The name with its quotes is 12 characters long. Were it not in the text, find would give
    // npos and replace would throw, so the edit cannot silently do nothing.
    contents.replace(contents.find("\"Procrustes\""), 12, "\"Procrustus\"");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(file.path) << contents;
    auto old = Thing_cast<Procrustes>(Data_readFromFile(file));
    ASSERT_TRUE(old) << takeError();
    EXPECT_TRUE(Data_equal(*old, *p));

    // The text still has the other class name, which was just shown to be readable, so the
    // undefined scale is what makes this read fail.
    contents.replace(contents.find("s = 3.5"), 7, "s = --undefined--");
    std::ofstream(file.path) << contents;
    EXPECT_FALSE(Data_readFromFile(file));
    EXPECT_NE(takeError(), "");
}

}  // namespace
