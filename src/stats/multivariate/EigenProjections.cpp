/*
 * Turns data into coordinates along the eigenvectors of an Eigen by taking inner products, with
 * each eigenvector stored as a row of me.eigenvectors. The table functions go through
 * Eigen_and_TableOfReal_project_into, which holds the range checks, while the wrappers create the
 * target and supply its labels. Matrices hold their variables in rows instead of columns and have
 * a separate worker, and cross-product matrices are multiplied from both sides by one template. No
 * function centres its input, and a failure reaches the caller as false or a null result.
 */
#include "stats/multivariate/EigenProjections.h"

#include "sys/melder/Error.h"
#include "sys/text/NUMstrings.h"

bool Eigen_and_TableOfReal_project_into(const Eigen &me, const TableOfReal &table, long fromColumnFirst,
                                        long fromColumnLast, TableOfReal &target, long toColumnFirst,
                                        long toColumnLast) {
    constexpr const char *caller = "Eigen_and_TableOfReal_project_into";
    // All checks come before the first write, so a refused call leaves the target as it was.
    if (fromColumnFirst < 1 || fromColumnLast > table.numberOfColumns || fromColumnLast < fromColumnFirst ||
        toColumnFirst < 1 || toColumnLast > target.numberOfColumns || toColumnLast < toColumnFirst)
        return Melder_error("{}: Column selection not correct.", caller);
    if (target.numberOfRows != table.numberOfRows)
        return Melder_error("{}: the tables must have the same number of rows.", caller);
    const long width = fromColumnLast - fromColumnFirst + 1, m = toColumnLast - toColumnFirst + 1;
    if (width != me.dimension)
        return Melder_error("{}: The number of selected columns to project ({}) must equal the dimension of the "
                            "eigenvectors ({}).",
                            caller, width, me.dimension);
    if (m > me.numberOfEigenvalues)
        return Melder_error("{}: The number of selected columns in the result ({}) cannot exceed the number of "
                            "eigenvectors ({}).",
                            caller, m, me.numberOfEigenvalues);
    // For a row (1, 2, 3, 4) with fromColumnFirst = 3 and e_1 = (0.6, 0.8), the first score is 0.6
    // · 3 + 0.8 · 4 = 5. Row i of the table is read again for every j, so the target columns must
    // not overlap the source columns of the same table.
    for (long i = 1; i <= table.numberOfRows; i++)
        for (long j = 1; j <= m; j++) {
            double sum = 0.0;
            for (long k = 1; k <= me.dimension; k++)
                sum += me.eigenvectors[j][k] * table.data[i][fromColumnFirst + k - 1];
            target.data[i][toColumnFirst + j - 1] = sum;
        }
    return true;
}

Owned<TableOfReal> Eigen_and_TableOfReal_project(const Eigen &me, const TableOfReal &table, long fromColumn,
                                                 long numberOfComponents) {
    // Zero is replaced before the range test, so an Eigen without eigenvalues is refused as well.
    // The upper limit is left to Eigen_and_TableOfReal_project_into.
    if (numberOfComponents == 0)
        numberOfComponents = me.numberOfEigenvalues;
    if (numberOfComponents < 1)
        return Melder_error("Eigen_and_TableOfReal_project: the number of components must be positive.");
    auto thee = TableOfReal_create(table.numberOfRows, numberOfComponents);
    // The selection runs to the last column, so fromColumn is tied to the dimension: with 5
    // columns and 3-dimensional eigenvectors only fromColumn = 3 is accepted.
    if (!thee ||
        !Eigen_and_TableOfReal_project_into(me, table, fromColumn, table.numberOfColumns, *thee, 1, numberOfComponents))
        return nullptr;
    NUMstrings_copyElements(table.rowLabels, thee->rowLabels, 1, table.numberOfRows);
    return thee;
}

Owned<Configuration> Eigen_and_TableOfReal_to_Configuration(const Eigen &me, const TableOfReal &table,
                                                            long numberOfDimensions, std::string_view columnPrefix) {
    // Zero does not mean "all" here: it would give the empty target range 1..0, which the
    // projection refuses. Callers resolve the count first, as PCA_and_TableOfReal_to_Configuration
    // does.
    auto thee = Configuration_create(table.numberOfRows, numberOfDimensions);
    if (!thee || !Eigen_and_TableOfReal_project_into(me, table, 1, table.numberOfColumns, *thee, 1, numberOfDimensions))
        return nullptr;
    NUMstrings_copyElements(table.rowLabels, thee->rowLabels, 1, table.numberOfRows);
    NUMstrings_setSequentialNumbering(thee->columnLabels, 1, numberOfDimensions, columnPrefix, 1, 1);
    return thee;
}

namespace {

/// Each column (frame) of the matrix becomes its first ny principal scores, ny the target's number of rows.
[[nodiscard]] bool Eigen_and_Matrix_project_into(const Eigen &me, const Matrix &matrix, Matrix &target) {
    constexpr const char *caller = "Eigen_and_Matrix_project_into";
    if (me.dimension != matrix.ny)
        return Melder_error("{}: The number of rows in the 'from' Matrix must equal the dimension of the eigenvector.",
                            caller);
    if (target.nx != matrix.nx)
        return Melder_error("{}: The number of columns in the 'from' and the 'to' Matrix object must be equal.",
                            caller);
    if (target.ny > me.numberOfEigenvalues)
        return Melder_error("{}: The number of rows in the 'to' Matrix cannot exceed the number of eigenvectors.",
                            caller);
    // Here i is a frame and k a variable, so the data index is [k][i], transposed with respect to
    // the table version.
    for (long i = 1; i <= matrix.nx; i++)
        for (long j = 1; j <= target.ny; j++) {
            double sum = 0.0;
            for (long k = 1; k <= me.dimension; k++)
                sum += matrix.z[k][i] * me.eigenvectors[j][k];
            target.z[j][i] = sum;
        }
    return true;
}

}  // namespace

Owned<Matrix> Eigen_and_Matrix_project(const Eigen &me, const Matrix &matrix, long numberOfDimensions) {
    if (numberOfDimensions == 0)
        numberOfDimensions = me.numberOfEigenvalues;
    if (numberOfDimensions < 1)
        return Melder_error("Eigen_and_Matrix_project: the number of dimensions must be positive.");
    // The x sampling is copied, so every score keeps the position of its frame. In y each
    // component gets a band of width 1 around its number: 3 dimensions give the range 0.5 to 3.5
    // with rows at 1, 2 and 3.
    auto thee = Matrix_create(matrix.xmin, matrix.xmax, matrix.nx, matrix.dx, matrix.x1, 0.5, numberOfDimensions + 0.5,
                              numberOfDimensions, 1.0, 1.0);
    if (!thee || !Eigen_and_Matrix_project_into(me, matrix, *thee))
        return nullptr;
    return thee;
}

namespace {

// Computes E S Eᵀ, with the eigenvectors as the rows of E. T is the class of the result, which
// lets a Covariance remain one; caller only serves the error messages.
template <class T>
Owned<T> project(const Eigen &me, const SSCP &sscp, const char *caller) {
    // Squareness is tested first, because from here on the number of rows stands for both
    // dimensions.
    if (!SSCP_checkSquare(sscp, caller))
        return nullptr;
    if (sscp.numberOfRows != me.dimension)
        return Melder_error("{}: dimensions don't agree.", caller);
    const long n = me.numberOfEigenvalues, p = me.dimension;
    auto thee = Thing_new<T>();
    if (!TableOfReal_init(*thee, n, n) || !thee->centroid.allocate(1, n))
        return nullptr;
    Array<double> se(p);  // S e_j
    // S e_j is computed once per j and reused for every i. With S = ((2, 1), (1, 2)) and e_1 =
    // (0.6, 0.8), se becomes (2, 2.2) and cell (1, 1) is 0.6 · 2 + 0.8 · 2.2 = 2.96.
    for (long j = 1; j <= n; j++) {
        for (long k = 1; k <= p; k++) {
            double sum = 0.0;
            for (long l = 1; l <= p; l++)
                sum += sscp.data[k][l] * me.eigenvectors[j][l];
            se[k] = sum;
        }
        // Only i <= j is computed and then mirrored. This relies on S being symmetric, and it
        // makes the result exactly symmetric, without rounding differences between the two halves.
        for (long i = 1; i <= j; i++) {
            double sum = 0.0;
            for (long k = 1; k <= p; k++)
                sum += me.eigenvectors[i][k] * se[k];
            thee->data[i][j] = thee->data[j][i] = sum;
        }
        double centre = 0.0;
        for (long k = 1; k <= p; k++)
            centre += sscp.centroid[k] * me.eigenvectors[j][k];
        thee->centroid[j] = centre;
    }
    // Projection changes the variables and not the observations, so the count carries over
    // unchanged.
    thee->numberOfObservations = sscp.numberOfObservations;
    return thee;
}

}  // namespace

Owned<SSCP> SSCP_and_Eigen_project(const Eigen &me, const SSCP &sscp) {
    return project<SSCP>(me, sscp, "SSCP_and_Eigen_project");
}

Owned<Covariance> Covariance_and_Eigen_project(const Eigen &me, const Covariance &covariance) {
    return project<Covariance>(me, covariance, "Covariance_and_Eigen_project");
}

Owned<Eigen> TablesOfReal_to_Eigen(const TableOfReal &me, const TableOfReal &thee) {
    // The columns are the variables shared by both tables and must match; the numbers of rows may
    // differ.
    if (me.numberOfColumns != thee.numberOfColumns)
        return Melder_error("TablesOfReal_to_Eigen: Number of columns must be equal.");
    auto eigen = Thing_new<Eigen>();
    if (!Eigen_initFromSquareRootPair(*eigen, me.data, thee.data))
        return nullptr;
    return eigen;
}
