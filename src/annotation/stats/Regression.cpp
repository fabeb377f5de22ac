/*
 * Fits linear and logistic models to table columns and stores, prints and serializes the resulting
 * coefficients. The linear fit builds one equation per row and hands the system to a general
 * solver. The logistic fit reads the counts, standardizes the independent variables, and then
 * repeatedly builds and solves normal equations for a correction to the estimate. Its coefficients
 * are converted back to the table's units at the end. In both fits parameter i belongs to column
 * i, so parameters are added in column order before any values are filled in.
 */
#include "annotation/stats/Regression.h"

#include "annotation/table/TableNumerics.h"
#include "sys/Array2D.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/num/SolveEquation.h"

#include <cmath>

constinit const ClassRecord classRegression = ClassRecord::of<Regression, Data>();
constinit const ClassRecord classLinearRegression = ClassRecord::of<LinearRegression, Regression>();
constinit const ClassRecord classLogisticRegression = ClassRecord::of<LogisticRegression, Regression>();

void Regression::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.r8("intercept", intercept);
    long size = parameters.size();
    v.i4("parameters: size", size);
    if (v.failed())
        return;
    // Reading replaces the parameters, whereas writing walks through the existing ones; both use
    // the same group names, so the two loops have to stay in step.
    if (v.isReading()) {
        if (size < 0) {
            Melder_error("A regression cannot have {} parameters.", size);
            return v.fail();
        }
        parameters = Array<RegressionParameter>();
        for (long i = 1; i <= size && !v.failed(); i++) {
            RegressionParameter parameter;
            v.beginGroup({"parameters", i}, FieldVisitor::Group::structElement);
            parameter.visitFields(v);
            v.endGroup();
            parameters.append(std::move(parameter));
        }
        return;
    }
    for (long i = 1; i <= size && !v.failed(); i++) {
        v.beginGroup({"parameters", i}, FieldVisitor::Group::structElement);
        parameters[i].visitFields(v);
        v.endGroup();
    }
}

void Regression::info() const {
    Data::info();
    MelderInfo_writeLine("Intercept: {}", Melder_double(intercept));
    for (const RegressionParameter &parameter : parameters)
        MelderInfo_writeLine("Coefficient of independent variable {}: {}", parameter.label.value_or(""),
                             Melder_double(parameter.value));
    MelderInfo_close();
}

void Regression_addParameter(Regression &me, const OptionalText &label, double value) {
    me.parameters.append({label, value});
}

Owned<LinearRegression> Table_to_LinearRegression(Table &table) {
    const long numberOfColumns = table.numberOfColumns, numberOfRows = table.numberOfRows();
    if (numberOfColumns < 2)
        return Melder_error("Not enough columns (has to be more than 1).");
    // This is only a warning; the fit goes on.
    if (numberOfRows < numberOfColumns)
        Melder_warning("Solution is not unique (more parameters than cases).");
    auto me = Thing_new<LinearRegression>();
    for (long column = 1; column < numberOfColumns; column++)
        Regression_addParameter(*me, table.columnHeaders[column].label, 0.0);
    // Without rows there is nothing to solve: the result keeps its labels, with all coefficients
    // and the intercept at 0.
    if (numberOfRows < 1)
        return me;
    Array2D<double> design(numberOfRows, numberOfColumns);
    Array<double> rightHandSide(numberOfRows), solution(numberOfColumns);
    for (long row = 1; row <= numberOfRows; row++) {
        for (long column = 1; column < numberOfColumns; column++)
            design[row][column] = Table_getValueAsNumber(table, row, column);
        // The last design column is constant, so its solution element is the intercept. It takes
        // the position that the dependent variable has in the table.
        design[row][numberOfColumns] = 1.0;
        rightHandSide[row] = Table_getValueAsNumber(table, row, numberOfColumns);
    }
    if (!NUMsolveEquation_d(design, rightHandSide, numberOfRows * 2.2e-16, solution))
        return nullptr;
    me->intercept = solution[numberOfColumns];
    for (long column = 1; column < numberOfColumns; column++)
        me->parameters[column].value = solution[column];
    return me;
}

namespace {

/// The independent variables of the rows (x[i][0] = 1 for the intercept) and the counts of both classes; the sums
/// are truncated as they grow.
struct LogisticData {
    Array2D<double> x;
    // Counts of the first and second class in each row, indexed from 1 like the rows of `x`.
    Array<double> y0, y1;
    double c0 = 0.0, c1 = 0.0, total = 0.0;
};

// `k` is the number of independent variables, so the counts are in columns k + 1 and k + 2.
LogisticData logisticData(Table &table, long k) {
    const long numberOfRows = table.numberOfRows();
    LogisticData d{Array2D<double>({1, numberOfRows}, {0, k}), Array<double>(numberOfRows),
                   Array<double>(numberOfRows)};
    for (long i = 1; i <= numberOfRows; i++) {
        d.y0[i] = Table_getValueAsNumber(table, i, k + 1);
        d.y1[i] = Table_getValueAsNumber(table, i, k + 2);
        d.x[i][0] = 1.0;
        for (long j = 1; j <= k; j++)
            d.x[i][j] = Table_getValueAsNumber(table, i, j);
        // Truncating at each step drops the fraction of every row: counts of 1.6 and 1.6 make 1
        // and then 2, not 3. The row counts in `y0` and `y1` keep their fractions.
        d.c0 = std::trunc(d.c0 + d.y0[i]);
        d.c1 = std::trunc(d.c1 + d.y1[i]);
        d.total = std::trunc(d.total + d.y0[i] + d.y1[i]);
    }
    return d;
}

/// Standardizes each independent variable with the row weights, keeping its mean and standard deviation; false
/// with the name of the first constant one (`labelOf(j)`) on the error stack.
template <class LabelOf>
bool standardize(LogisticData &d, long k, Array<double> &mean, Array<double> &stdev, LabelOf labelOf) {
    const long numberOfRows = d.y0.size();
    for (long j = 1; j <= k; j++) {
        // A row weighs as much as its two counts together. Values 1 and 3 in rows with 2 cases
        // each give a mean of (2 + 6) / 4 = 2 and a standard deviation of 1. Column 0 is skipped,
        // since the intercept's constant has no spread.
        double sum = 0.0, sumOfSquares = 0.0;
        for (long i = 1; i <= numberOfRows; i++)
            sum += (d.y0[i] + d.y1[i]) * d.x[i][j];
        mean[j] = sum / d.total;
        for (long i = 1; i <= numberOfRows; i++) {
            // Centring happens in place, so the squares below are already deviations from the
            // mean.
            d.x[i][j] -= mean[j];
            sumOfSquares += (d.y0[i] + d.y1[i]) * d.x[i][j] * d.x[i][j];
        }
        stdev[j] = std::sqrt(sumOfSquares / d.total);
        // Has to come before the division below; written so that an undefined deviation fails as
        // well.
        if (!(stdev[j] > 0.0) || !std::isfinite(stdev[j]))
            return Melder_error("Independent variable {} is constant. Cannot determine result.", labelOf(j));
        for (long i = 1; i <= numberOfRows; i++)
            d.x[i][j] /= stdev[j];
    }
    return true;
}

/// The probabilities of both classes at the linear predictor f, their logarithms and p0 * p1, with the far tails
/// written so that they neither overflow nor lose the small probability.
struct ClassProbabilities {
    double p0, p1, lnp0, lnp1, q;
};

ClassProbabilities classProbabilities(double f) {
    ClassProbabilities c;
    // Here ln p1 = -ln(1 + exp(-f)) is practically -exp(-f), and ln p0 is practically -f. The
    // general formula would give p1 = 1 and p0 = 0 at f = 40, and thus an infinite logarithm.
    if (f > 15.0) {
        c.lnp0 = -f;
        c.lnp1 = -std::exp(-f);
        c.p1 = std::exp(c.lnp1);
        c.p0 = 1.0 - c.p1;
        c.q = std::exp(-f);
    } else if (f < -15.0) {
        c.lnp1 = f;
        c.lnp0 = -std::exp(f);
        c.p1 = std::exp(f);
        c.p0 = 1.0 - std::exp(f);
        c.q = std::exp(f);
    } else {
        // At f = 0 both probabilities are 0.5 and `q` is 0.25, its largest value.
        c.p1 = 1.0 / (1.0 + std::exp(-f));
        c.p0 = 1.0 - c.p1;
        c.lnp0 = std::log(c.p0);
        c.lnp1 = std::log(c.p1);
        c.q = c.p0 * c.p1;
    }
    return c;
}

/// Fills the upper triangle of the weighted normal equations m[0..k][0..k] and their right-hand side m[.][k + 1] at
/// the estimate; returns the deviance.
double normalEquations(const LogisticData &d, long k, const Array<double> &estimate, Array2D<double> &m) {
    double deviance = 0.0;
    // The sums below start from zero, and the previous solution step has overwritten the whole
    // matrix.
    for (long a = 0; a <= k; a++)
        for (long b = 0; b <= k + 1; b++)
            m[a][b] = 0.0;
    for (long i = 1; i <= d.y0.size(); i++) {
        double f = estimate[0];
        for (long j = 1; j <= k; j++)
            f += estimate[j] * d.x[i][j];
        const ClassProbabilities c = classProbabilities(f);
        // Minus twice the log likelihood of the row's counts.
        deviance += -2.0 * (d.y0[i] * c.lnp0 + d.y1[i] * c.lnp1);
        const double weight = (d.y0[i] + d.y1[i]) * c.q;
        for (long a = 0; a <= k; a++) {
            // Since p0 + p1 = 1, this factor is the observed minus the expected count of the
            // second class. With counts 1 and 3 at f = 0 it is 0.5 x 3 - 0.5 x 1 = 1, the same as
            // 3 - 4 x 0.5.
            m[a][k + 1] += (c.p0 * d.y1[i] - c.p1 * d.y0[i]) * d.x[i][a];
            for (long b = a; b <= k; b++)
                m[a][b] += d.x[i][a] * d.x[i][b] * weight;
        }
    }
    return deviance;
}

/// Mirrors the upper triangle and solves by Gauss-Jordan elimination in place, without pivoting, leaving the
/// solution in m[.][k + 1]; false when a pivot is zero or not finite.
bool solveNormalEquations(Array2D<double> &m, long k) {
    // The elimination reads whole columns, including the part below the diagonal that was left at
    // zero.
    for (long a = 0; a <= k; a++)
        for (long b = 0; b < a; b++)
            m[a][b] = m[b][a];
    for (long a = 0; a <= k; a++) {
        const double diagonal = m[a][a];
        if (!(std::fabs(diagonal) > 0.0) || !std::isfinite(diagonal))
            return Melder_error("The logistic regression is singular. Cannot determine result.");
        // The pivot is saved in `diagonal` before 1 takes its place. This lets the inverse build
        // up in the matrix's own columns: a single row 2 | 6 becomes 0.5 | 3, with the solution on
        // the right.
        m[a][a] = 1.0;
        for (long b = 0; b <= k + 1; b++)
            m[a][b] /= diagonal;
        for (long r = 0; r <= k; r++) {
            if (r == a)
                continue;
            // Must be read before the next line clears the element.
            const double factor = m[r][a];
            m[r][a] = 0.0;
            for (long b = 0; b <= k + 1; b++)
                m[r][b] -= factor * m[a][b];
        }
    }
    return true;
}

}  // namespace

Owned<LogisticRegression> Table_to_LogisticRegression(Table &table) {
    const long numberOfColumns = table.numberOfColumns;
    if (numberOfColumns < 2)
        return Melder_error("Not enough columns (has to be more than 1).");
    // With exactly two columns `k` is 0, and the model consists of the intercept alone.
    const long k = numberOfColumns - 2;
    auto me = Thing_new<LogisticRegression>();
    for (long column = 1; column <= k; column++)
        Regression_addParameter(*me, table.columnHeaders[column].label, 0.0);

    LogisticData d = logisticData(table, k);
    auto labelOf = [&](long column) { return table.columnHeaders[column].label.value_or(""); };
    // These tests protect the logarithm of the class ratio and the divisions by the total. They
    // come before standardizing, so an empty class is reported ahead of a constant variable.
    if (d.c0 == 0.0 && d.c1 == 0.0)
        return Melder_error("No data in either class. Cannot determine result.");
    if (d.c0 == 0.0)
        return Melder_error("No data in class {}. Cannot determine result.", labelOf(k + 1));
    if (d.c1 == 0.0)
        return Melder_error("No data in class {}. Cannot determine result.", labelOf(k + 2));
    // These arrays start at 0 so that their indices match the columns of `x`; element 0 of `mean`
    // and `stdev` is not used.
    Array<double> mean(0, k), stdev(0, k);
    if (!standardize(d, k, mean, stdev, labelOf))
        return nullptr;

    // Newton-Raphson from the intercept alone, until the deviance stops changing.
    Array<double> estimate(0, k);
    // With all slopes at 0 this gives every row the overall proportion: class totals 30 and 10
    // give ln(1/3), so p1 = 0.25.
    estimate[0] = std::log(d.c1 / d.c0);
    Array2D<double> m({0, k}, {0, k + 1});
    double previousDeviance = 1e300;
    bool converged = false;
    for (int iteration = 1; iteration <= 100; iteration++) {
        const double deviance = normalEquations(d, k, estimate, m);
        // Testing before solving means that the estimate kept is the one whose deviance was just
        // computed. The huge starting value keeps the first pass from ending the loop.
        if (std::fabs(deviance - previousDeviance) < 1e-11) {
            converged = true;
            break;
        }
        if (!solveNormalEquations(m, k))
            return nullptr;
        // The solution is a step to add to the estimate, not a new estimate.
        for (long a = 0; a <= k; a++)
            estimate[a] += m[a][k + 1];
        previousDeviance = deviance;
    }
    // The last estimate is still returned in this case.
    if (!converged)
        Melder_warning("Logistic regression has not converged in 100 iterations. The results are unreliable.");
    // Undoes the standardization, as b (x - mean) / stdev equals (b / stdev) x minus a constant
    // that goes into the intercept. An estimate of 2 with mean 10, deviation 4 and intercept 1
    // becomes coefficient 0.5 and intercept -4; at x = 14 both forms give 3.
    me->intercept = estimate[0];
    for (long j = 1; j <= k; j++) {
        me->parameters[j].value = estimate[j] / stdev[j];
        me->intercept -= me->parameters[j].value * mean[j];
    }
    return me;
}
