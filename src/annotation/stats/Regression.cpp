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
    if (v.isReading()) {
        if (size < 0) {
            Melder_error("A regression cannot have %ld parameters.", size);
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
    MelderInfo_writeLine("Intercept: ", Melder_double(intercept));
    for (const RegressionParameter &parameter : parameters)
        MelderInfo_writeLine("Coefficient of independent variable ", parameter.label.value_or(""), ": ",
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
    if (numberOfRows < numberOfColumns)
        Melder_warning("Solution is not unique (more parameters than cases).");
    auto me = Thing_new<LinearRegression>();
    for (long column = 1; column < numberOfColumns; column++)
        Regression_addParameter(*me, table.columnHeaders[column].label, 0.0);
    if (numberOfRows < 1)
        return me;
    Array2D<double> design(numberOfRows, numberOfColumns);
    Array<double> rightHandSide(numberOfRows), solution(numberOfColumns);
    for (long row = 1; row <= numberOfRows; row++) {
        for (long column = 1; column < numberOfColumns; column++)
            design[row][column] = Table_getValueAsNumber(table, row, column);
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

Owned<LogisticRegression> Table_to_LogisticRegression(Table &table) {
    const long numberOfColumns = table.numberOfColumns, numberOfRows = table.numberOfRows();
    if (numberOfColumns < 2)
        return Melder_error("Not enough columns (has to be more than 1).");
    const long k = numberOfColumns - 2;
    auto me = Thing_new<LogisticRegression>();
    for (long column = 1; column <= k; column++)
        Regression_addParameter(*me, table.columnHeaders[column].label, 0.0);

    // The data, with x[i][0] = 1 for the intercept.
    Array2D<double> x({1, numberOfRows}, {0, k});
    Array<double> y0(numberOfRows), y1(numberOfRows);
    double c0 = 0.0, c1 = 0.0, total = 0.0;
    for (long i = 1; i <= numberOfRows; i++) {
        y0[i] = Table_getValueAsNumber(table, i, k + 1);
        y1[i] = Table_getValueAsNumber(table, i, k + 2);
        x[i][0] = 1.0;
        for (long j = 1; j <= k; j++)
            x[i][j] = Table_getValueAsNumber(table, i, j);
        c0 = std::trunc(c0 + y0[i]);
        c1 = std::trunc(c1 + y1[i]);
        total = std::trunc(total + y0[i] + y1[i]);
    }
    auto labelOf = [&](long column) { return table.columnHeaders[column].label.value_or(""); };
    if (c0 == 0.0 && c1 == 0.0)
        return Melder_error("No data in either class. Cannot determine result.");
    if (c0 == 0.0)
        return Melder_error("No data in class %s. Cannot determine result.", labelOf(k + 1).c_str());
    if (c1 == 0.0)
        return Melder_error("No data in class %s. Cannot determine result.", labelOf(k + 2).c_str());

    // Standardize each independent variable with the row weights.
    Array<double> mean(0, k), stdev(0, k);
    for (long j = 1; j <= k; j++) {
        double sum = 0.0, sumOfSquares = 0.0;
        for (long i = 1; i <= numberOfRows; i++)
            sum += (y0[i] + y1[i]) * x[i][j];
        mean[j] = sum / total;
        for (long i = 1; i <= numberOfRows; i++) {
            x[i][j] -= mean[j];
            sumOfSquares += (y0[i] + y1[i]) * x[i][j] * x[i][j];
        }
        stdev[j] = std::sqrt(sumOfSquares / total);
        if (!(stdev[j] > 0.0) || !std::isfinite(stdev[j]))
            return Melder_error("Independent variable %s is constant. Cannot determine result.", labelOf(j).c_str());
        for (long i = 1; i <= numberOfRows; i++)
            x[i][j] /= stdev[j];
    }

    Array<double> estimate(0, k);
    estimate[0] = std::log(c1 / c0);
    Array2D<double> m({0, k}, {0, k + 1});
    double previousDeviance = 1e300;
    bool converged = false;
    for (int iteration = 1; iteration <= 100; iteration++) {
        double deviance = 0.0;
        for (long a = 0; a <= k; a++)
            for (long b = 0; b <= k + 1; b++)
                m[a][b] = 0.0;
        for (long i = 1; i <= numberOfRows; i++) {
            double f = estimate[0];
            for (long j = 1; j <= k; j++)
                f += estimate[j] * x[i][j];
            double p0, p1, lnp0, lnp1, q;
            if (f > 15.0) {
                lnp0 = -f;
                lnp1 = -std::exp(-f);
                p1 = std::exp(lnp1);
                p0 = 1.0 - p1;
                q = std::exp(-f);
            } else if (f < -15.0) {
                lnp1 = f;
                lnp0 = -std::exp(f);
                p1 = std::exp(f);
                p0 = 1.0 - std::exp(f);
                q = std::exp(f);
            } else {
                p1 = 1.0 / (1.0 + std::exp(-f));
                p0 = 1.0 - p1;
                lnp0 = std::log(p0);
                lnp1 = std::log(p1);
                q = p0 * p1;
            }
            deviance += -2.0 * (y0[i] * lnp0 + y1[i] * lnp1);
            const double weight = (y0[i] + y1[i]) * q;
            for (long a = 0; a <= k; a++) {
                m[a][k + 1] += (p0 * y1[i] - p1 * y0[i]) * x[i][a];
                for (long b = a; b <= k; b++)
                    m[a][b] += x[i][a] * x[i][b] * weight;
            }
        }
        if (std::fabs(deviance - previousDeviance) < 1e-11) {
            converged = true;
            break;
        }
        for (long a = 0; a <= k; a++)
            for (long b = 0; b < a; b++)
                m[a][b] = m[b][a];
        // Gauss-Jordan elimination in place, without pivoting.
        for (long a = 0; a <= k; a++) {
            const double diagonal = m[a][a];
            if (!(std::fabs(diagonal) > 0.0) || !std::isfinite(diagonal))
                return Melder_error("The logistic regression is singular. Cannot determine result.");
            m[a][a] = 1.0;
            for (long b = 0; b <= k + 1; b++)
                m[a][b] /= diagonal;
            for (long r = 0; r <= k; r++) {
                if (r == a)
                    continue;
                const double factor = m[r][a];
                m[r][a] = 0.0;
                for (long b = 0; b <= k + 1; b++)
                    m[r][b] -= factor * m[a][b];
            }
        }
        for (long a = 0; a <= k; a++)
            estimate[a] += m[a][k + 1];
        previousDeviance = deviance;
    }
    if (!converged)
        Melder_warning("Logistic regression has not converged in 100 iterations. The results are unreliable.");
    me->intercept = estimate[0];
    for (long j = 1; j <= k; j++) {
        me->parameters[j].value = estimate[j] / stdev[j];
        me->intercept -= me->parameters[j].value * mean[j];
    }
    return me;
}
