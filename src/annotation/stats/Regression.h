#pragma once

// The result of fitting a model to the columns of a Table: an intercept and one coefficient for each independent
// variable, named after its column. Least squares of the last column on the others, and logistic regression of two
// class counts on the others.

#include "annotation/table/Table.h"

extern const ClassRecord classRegression, classLinearRegression, classLogisticRegression;

/// An independent variable and its coefficient.
struct RegressionParameter {
    OptionalText label;  ///< a copy of the column's label
    double value = 0.0;

    void visitFields(FieldVisitor &v) {
        v.s2("label", label);
        v.r8("value", value);
    }
    bool operator==(const RegressionParameter &) const = default;
};

struct Regression : Data {
    THING_CLASS(Regression)
    double intercept = 0.0;
    Array<RegressionParameter> parameters;  ///< in the order of the table's columns

    /// The intercept, the number of parameters ("parameters: size"), then each parameter.
    void visitFields(FieldVisitor &v) override;
    /// Writes the object's lines, then the intercept and each coefficient with its variable's name, to the Info window.
    void info() const override;
};

struct LinearRegression : Regression {
    THING_CLASS(LinearRegression)
};

struct LogisticRegression : Regression {
    THING_CLASS(LogisticRegression)
};

void Regression_addParameter(Regression &me, const OptionalText &label, double value);

/// The least-squares fit of the last column on all the others (through a singular value decomposition, so that a
/// table with fewer rows than columns gets the solution of least norm, with a warning). Fails for fewer than 2 columns.
[[nodiscard]] Owned<LinearRegression> Table_to_LinearRegression(Table &table);
/// The maximum-likelihood fit of the probability of the second class, p = 1 / (1 + exp (-f)), f = intercept +
/// sum of coefficient x value: the last two columns hold the counts of the first and second class in each row, the
/// others are the independent variables. Totals are whole numbers (counts below 1 add nothing). Fails when either
/// class is empty, and for a constant independent column or a singular system.
[[nodiscard]] Owned<LogisticRegression> Table_to_LogisticRegression(Table &table);
