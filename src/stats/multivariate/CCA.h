#pragma once

// Canonical correlation analysis of a table whose first ny columns are the dependent part and whose other nx
// columns are the independent part: the canonical weights of both parts, whose eigenvalues are the squared
// canonical correlations.

#include "annotation/strings/Strings.h"
#include "stats/decomposition/Eigen.h"
#include "stats/multivariate/SSCP.h"

extern const ClassRecord classCCA;

struct CCA : Data {
    THING_CLASS(CCA)
    long numberOfCoefficients = 0, numberOfObservations = 0;
    Owned<Strings> yLabels, xLabels;  ///< the names of the ny dependent and nx independent variables
    Owned<Eigen> y, x;                ///< nc weight vectors of length ny and nx, with the same eigenvalues

    CCA() = default;
    CCA(const CCA &other);
    CCA &operator=(const CCA &other);
    CCA(CCA &&) = default;
    CCA &operator=(CCA &&) = default;

    void visitFields(FieldVisitor &v) override;
    /// That all four parts are there, with nc eigenvalues each and the labels as many as the weights are long.
    bool isConsistent() const override;
    /// Replaces the Info text by the name, the number of coefficients, ny and nx.
    void info() const override;
};

/// Fails unless 1 <= ny <= nx, for fewer rows than ny, undefined cells and a part of zeros.
[[nodiscard]] Owned<CCA> TableOfReal_to_CCA(const TableOfReal &me, long ny);
/// √ of eigenvalue index; undefined outside 1..nc.
double CCA_getCorrelationCoefficient(const CCA &me, long index);
/// Part 1 reads the dependent weights, any other the independent ones.
double CCA_getEigenvectorElement(const CCA &me, long part, long ivec, long element);
struct CCA_Test {
    double chiSquare = 0.0, numberOfDegreesOfFreedom = 0.0, probability = 0.0;
};
/// Bartlett's test that the correlations index..nc are zero; undefined values outside 1..nc.
CCA_Test CCA_getZeroCorrelationProbability(const CCA &me, long index);
/// The scores of the rows on the first numberOfFactors weight vectors of both parts (0: all), labelled "y_1"...
/// and "x_1"...
[[nodiscard]] Owned<TableOfReal> CCA_and_TableOfReal_scores(const CCA &me, const TableOfReal &table,
                                                            long numberOfFactors);
/// The dependent part predicted from the columns from..end (0: 1), which must number nx.
[[nodiscard]] Owned<TableOfReal> CCA_and_TableOfReal_predict(const CCA &me, const TableOfReal &table, long from);
/// The correlations of every variable with the canonical variates of both parts: 2 nc rows "dv1".., "iv1"..
[[nodiscard]] Owned<TableOfReal> CCA_and_Correlation_factorLoadings(const CCA &me, const Correlation &correlation);
[[nodiscard]] Owned<TableOfReal> CCA_and_TableOfReal_factorLoadings(const CCA &me, const TableOfReal &table);
/// `Eigen_drawEigenvector` of the dependent (part 1) or independent weights, labelled with that part's names.
void CCA_drawEigenvector(const CCA &me, Graphics &g, long part, long ivec, long first, long last, double ymin,
                         double ymax, bool weigh, double markSize_mm, std::string_view markString, bool connect,
                         bool garnish);
