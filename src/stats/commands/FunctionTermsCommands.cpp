/*
 * Registers the menu commands for creating, drawing, querying, modifying and converting
 * polynomials, Legendre and Chebyshev series, M- and I-splines and roots. Each command pairs a
 * dialog with a worker from the analysis library; templates such as query, modifyEach and
 * convertEach pass the dialog values on to that worker in field order. Rows that the function
 * kinds share are registered by one helper, on which the spline helper builds, and class-specific
 * rows are then slotted in by naming the title of an existing row. The order of the registration
 * calls therefore matters: a row has to be there before another can be placed after it. Input that
 * can be judged without an object, such as a domain, is checked before the worker runs.
 */
#include "stats/commands/FunctionTermsCommands.h"

#include "analysis/series/OrthogonalSeries.h"
#include "analysis/series/Polynomial.h"
#include "analysis/series/Roots.h"
#include "analysis/series/Spline.h"
#include "analysis/spectrum/Spectrum.h"
#include "shell/Commands.h"
#include "stats/commands/Reports.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <cmath>
#include <complex>
#include <string>

using namespace commands;

namespace {

// Written as a negated "smaller than", so that an undefined bound is refused as well: a comparison
// with NaN is false. Equal bounds are refused too, so 1 and 1 fail while 1 and 1.5 pass. The error
// result converts to false, which lets the function serve as the test in `checked` and as a guard
// in the creation commands.
bool checkDomain(double xmin, double xmax) {
    if (!(xmin < xmax))
        return Melder_error("Xmin must be smaller than Xmax.");
    return true;
}

/// The fields of the drawings of a function: the horizontal and vertical ranges, extrapolation and garnish.
auto drawFields() {
    // Both ranges start as 0.0 to 0.0, which checkDomain would refuse, so the drawing commands do
    // not use that check and hand the ranges to the worker as typed. The six values arrive in this
    // order, which has to match the last parameters of the drawing workers.
    return fields(real("Xmin", "0.0"), real("Xmax", "0.0"), real("left Vertical range", "0.0"),
                  real("right Vertical range", "0.0"), boolean("Extrapolate", false), boolean("Garnish", true));
}

// The label contributes no value, so a worker behind these fields receives just the two bounds
// after the object. As in the drawings, the 0.0 to 0.0 defaults go through unchecked.
auto intervalFields() {
    return fields(label("", "Interval"), real("Xmin", "0.0"), real("Xmax", "0.0"));
}

/// A query of one selected function over an interval, answered as a bare number.
template <double (*worker)(const FunctionTerms &, double, double)>
CommandHandle extremumQuery(std::string_view title, std::string_view helpPageTitle) {
    // The worker is a template argument, so its signature is fixed at compile time: an object and
    // two bounds in, one number out. A query with more parameters, or with another kind of answer,
    // cannot use this helper.
    return query<FunctionTerms>(dialog(title, help(helpPageTitle), intervalFields()), worker);
}

/// The number of frequencies of the spectra of Polynomial and Roots: the test is "at most 1", whatever the message
/// says, so that 2 frequencies are accepted.
bool checkNumberOfFrequencies(long numberOfFrequencies) {
    // Tested on the dialog value alone, so one bad number stops the command before any selected
    // object is converted.
    if (numberOfFrequencies <= 1)
        return Melder_error("\"Number of frequencies\" must be greater than 2.");
    return true;
}

auto spectrumDialog(std::string_view title, std::string_view helpPageTitle) {
    // The test receives every dialog value in field order, which is why the lambda has an unnamed
    // first parameter for the Nyquist frequency. A field added here needs a matching parameter
    // both in this lambda and in the one in toSpectrum.
    return checked(dialog(title, help(helpPageTitle), positive("Nyquist frequency (Hz)", "5000.0"),
                          natural("Number of frequencies (>1)", "1025")),
                   [](double, long numberOfFrequencies) { return checkNumberOfFrequencies(numberOfFrequencies); });
}

/// "To Spectrum..." of Polynomial or Roots: the check before any work, then every selected object.
template <class T, Owned<Spectrum> (*worker)(const T &, double, long, double)>
CommandHandle toSpectrum(std::string_view title, std::string_view helpPageTitle) {
    // One template serves both classes because their workers have the same signature. With the
    // worker as a template argument the lambda needs no capture. The last argument, 1.0, is fixed
    // here and is not offered in the dialog.
    return convertEach<T>(spectrumDialog(title, helpPageTitle),
                          [](const T &me, double nyquistFrequency, long numberOfFrequencies) {
                              return worker(me, nyquistFrequency, numberOfFrequencies, 1.0);
                          });
}

/// Root `index` of the selected Roots, or undefined parts for an index outside them; unlike the worker, this leaves
/// no message, since a query of a root that is not there answers "--undefined--" and succeeds.
std::complex<double> rootOrUndefined(const Roots &me, long index) {
    // Roots are numbered from 1. With 3 roots, indices 1 to 3 reach the worker, while 0 and 4 give
    // two NaN parts. The test has to come first, because the worker would leave an error message
    // for such an index.
    if (index < 1 || index > Roots_getNumberOfRoots(me))
        return {std::nan(""), std::nan("")};
    return Roots_getRoot(me, index);
}

/// A root as "re + im i" with all digits, or "--undefined--" for a number beyond the roots.
std::string rootText(const Roots &me, long index) {
    const std::complex<double> z = rootOrUndefined(me, index);
    // Catches the NaN parts made by rootOrUndefined, and also a root with an infinite part.
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag()))
        return "--undefined--";
    // The sign is printed as a separate character, so the imaginary part is printed by its
    // absolute value; otherwise 0.5 - 2i would show two minus signs instead of "0.5 - 2 i".
    // Seventeen significant digits are enough to read back the same double.
    return Melder_format("{:.17g} {} {:.17g} i", z.real(), z.imag() < 0.0 ? "-" : "+", std::abs(z.imag()));
}

// Publishes up to two new polynomials from one division, which is why it works on the selection
// itself instead of going through a one-result helper such as convertTwoNamed. It relies on being
// registered for exactly two selected Polynomials, since it reads both pair[0] and pair[1].
bool dividePolynomials(bool wantQuotient, bool wantRemainder) {
    // Comes before the selection is read, so that a request for nothing ends with a message and
    // not with an empty success.
    if (!wantQuotient && !wantRemainder)
        return Melder_error("Either 'Want quotient' or 'Want remainder' must be choosen");
    const std::vector<long> pair = selected<Polynomial>();
    const Polynomial &first = objectAt<Polynomial>(pair[0]), &second = objectAt<Polynomial>(pair[1]);
    Owned<Polynomial> quotient, remainder;
    // A null pointer tells the worker that a result is not wanted. The owners stay empty in that
    // case, and the same two flags keep them from being published below.
    if (!Polynomials_divide(first, second, wantQuotient ? &quotient : nullptr, wantRemainder ? &remainder : nullptr))
        return false;
    // Both results are named after the first polynomial of the pair: with "a" and "b" selected
    // they become "a_q" and "a_r".
    const std::string name = lirbo_getObjectName(pair[0]);
    if (wantQuotient && !publish(std::move(quotient), name + "_q"))
        return false;
    if (wantRemainder && !publish(std::move(remainder), name + "_r"))
        return false;
    // The comma operator updates the selection first and then yields true as the result of the
    // command. This is done once, after both results have been published.
    return lirbo_updateSelection(), true;
}

// Uses two row sets: `one` asks for a single selected Roots, as drawing and queries by root number
// do, while `roots` sets no fixed number and carries the conversion, which runs over the selected
// objects. Rows are added without a placement title, so their order here is their order in the
// menu.
void addRootsActions() {
    const ActionRows one{{&classRoots, 1}}, roots{{&classRoots, 0}};
    one.add("Roots help", 0, helpPage("Roots"));
    one.add("Draw...", 0,
            drawEach<Roots>(dialog("Roots: Draw", noHelp(), real("Minimum of real axis", "0.0"),
                                   real("Maximum of real axis", "0.0"), real("Minimum of imaginary axis", "0.0"),
                                   real("Maximum of imaginary axis", "0.0"), sentence("Mark string (+x0...)", "o"),
                                   natural("Mark size", "12"), boolean("Garnish", false)),
                            [](const Roots &me, Graphics &g, double rmin, double rmax, double imin, double imax,
                               const std::string &mark, long size,
                               bool garnish) { Roots_draw(me, g, rmin, rmax, imin, imax, mark, size, garnish); }));
    one.header(headers::query);
    one.add("Get number of roots", 1, query<Roots>(Roots_getNumberOfRoots));
    one.header("-- roots --", 1);
    // Answers with text because a root has two parts. The two queries after it return one part
    // each as a number, for scripts that go on calculating; the three share rootOrUndefined, so
    // they agree on which root numbers exist.
    one.add("Get root...", 1, query<Roots>(dialog("Roots: Get root", noHelp(), natural("Root number", "1")), rootText));
    one.add("Get real part of root...", 1,
            query<Roots>(dialog("Roots: Get real part", noHelp(), natural("Root number", "1")),
                         [](const Roots &me, long index) { return rootOrUndefined(me, index).real(); }));
    one.add("Get imaginary part of root...", 1,
            query<Roots>(dialog("Roots: Get imaginary part", noHelp(), natural("Root number", "1")),
                         [](const Roots &me, long index) { return rootOrUndefined(me, index).imag(); }));
    one.header(headers::modify);
    // The defaults describe a root on the unit circle: each part is about 0.7071, and 0.5 + 0.5
    // gives a modulus of 1.
    one.add("Set root...", 1,
            modifyEach<Roots>(dialog("Roots: Set root", noHelp(), natural("Root number", "1"),
                                     real("Real part", "1.0/sqrt(2)"), real("Imaginary part", "1.0/sqrt(2)")),
                              Roots_setRoot));
    roots.header("Analyse");
    roots.add("To Spectrum...", 0, toSpectrum<Roots, Roots_to_Spectrum>("Roots: To Spectrum", "Roots: To Spectrum..."));

    // Needs one Roots and one Polynomial selected together, so that onlySelected has a single
    // object to find for each class. The Roots is changed in place and nothing new is published,
    // so the change has to be announced with lirbo_dataChanged after the polishing and before the
    // selection is updated. The `plain` wrapper takes no dialog and leaves these steps to the
    // lambda.
    ActionRows{{&classRoots, 1}, {&classPolynomial, 1}}.add("Polish roots", 0, plain([] {
                                                                Roots &me = onlySelected<Roots>();
                                                                Roots_and_Polynomial_polish(me,
                                                                                            onlySelected<Polynomial>());
                                                                lirbo_dataChanged(me);
                                                                return lirbo_updateSelection(), true;
                                                            }));
}

/// The actions that every kind of function series shares: drawing the function and its basis functions, the
/// coefficient, value and extremum queries, and changing the domain or a coefficient; ending in "Analyse".
void lirbo_FunctionTerms_addCommonActions(const ClassRecord &klas) {
    // The rows are registered under `klas`, but the workers treat the object as a FunctionTerms,
    // so `klas` has to be a class derived from it. Titles added here, such as "Get degree", "Get
    // value...", "Set coefficient..." and "Analyse", are used by the callers to place their own
    // rows; renaming one means changing those callers too.
    const ActionRows all{{&klas, 0}}, one{{&klas, 1}};
    all.header(headers::draw);
    all.add("Draw...", 1,
            drawEach<FunctionTerms>(dialog("FunctionTerms: Draw", noHelp(), drawFields()), FunctionTerms_draw));
    all.add("Draw basis function...", 1,
            drawEach<FunctionTerms>(
                dialog("FunctionTerms: Draw basis function", noHelp(), natural("Index", "1"), drawFields()),
                FunctionTerms_drawBasisFunction));
    all.header(headers::query);
    one.add("Get number of coefficients", 1,
            query<FunctionTerms>([](const FunctionTerms &me) { return me.numberOfCoefficients; }));
    // Coefficients are numbered from 1, one ahead of the power they belong to: for 2 - x - 2x^2 +
    // x^3, index 1 gives 2 and index 4 gives the 1 of x^3.
    one.add("Get coefficient...", 1,
            query<FunctionTerms>(dialog("FunctionTerms: Get coefficient", noHelp(),
                                        label("", "p(x) = c[1] + c[2] x + ... c[n+1] x^n"), natural("Index", "1")),
                                 [](const FunctionTerms &me, long index) -> std::optional<double> {
                                     // Only the upper bound is tested here; the lower one rests on
                                     // the natural-number field. The declared optional return type
                                     // lets the error and the number leave through the same
                                     // lambda, with the error becoming an empty answer.
                                     if (index > me.numberOfCoefficients)
                                         return Melder_error("Index too large.");
                                     return me.coefficients[index];
                                 }));
    one.add("Get degree", 1, query<FunctionTerms>(FunctionTerms_getDegree));
    one.header("-- function specifics --", 1);
    one.add(
        "Get value...", 1,
        query<FunctionTerms>(dialog("FunctionTerms: Evaluate", noHelp(), real("X", "0.0")), FunctionTerms_evaluate));
    one.add("Get minimum...", 1,
            extremumQuery<FunctionTerms_getMinimum>("FunctionTerms: Get minimum", "Polynomial: Get minimum..."));
    one.add("Get x of minimum...", 1,
            extremumQuery<FunctionTerms_getXOfMinimum>("FunctionTerms: Get x of minimum",
                                                       "Polynomial: Get x of minimum..."));
    one.add("Get maximum...", 1,
            extremumQuery<FunctionTerms_getMaximum>("FunctionTerms: Get maximum", "Polynomial: Get maximum..."));
    one.add("Get x of maximum...", 1,
            extremumQuery<FunctionTerms_getXOfMaximum>("FunctionTerms: Get x of maximum",
                                                       "Polynomial: Get x of maximum..."));
    all.header(headers::modify);
    // Changes the selected object itself, whereas the "Scale x..." commands of splines and
    // polynomials produce a new object.
    one.add("Set domain...", 1,
            modifyEach<FunctionTerms>(
                dialog("FunctionTerms: Set domain", noHelp(), real("Xmin", "0.0"), real("Xmax", "2.0")),
                [](FunctionTerms &me, double xmin, double xmax) {
                    // Refuses equal or undefined bounds before the object is touched, so a
                    // rejected domain leaves it as it was. The cast is needed because the lambda
                    // declares no return type: both return statements must yield bool.
                    if (!(xmax > xmin))
                        return static_cast<bool>(Melder_error("Xmax must be larger than Xmin."));
                    FunctionTerms_setDomain(me, xmin, xmax);
                    return true;
                }));
    one.add(
        "Set coefficient...", 1,
        modifyEach<FunctionTerms>(dialog("FunctionTerms: Set coefficient", noHelp(),
                                         label("", "p(x) = c[1]F[0] + c[2]F[1] + ... c[n+1]F[n]"),
                                         label("", "F[k] is of degree k"), natural("Index", "1"), real("Value", "0.0")),
                                  FunctionTerms_setCoefficient));
    // Stays last, so that a caller can place conversions directly after this header or simply
    // append them.
    all.header("Analyse");
}

/// The shared function-series actions with those of splines: the knots, the order and a change of domain.
void lirbo_Spline_addCommonActions(const ClassRecord &klas) {
    // Has to run first, because the rows below name titles that this call registers.
    lirbo_FunctionTerms_addCommonActions(klas);
    const ActionRows all{{&klas, 0}}, one{{&klas, 1}};
    all.add("Draw knots...", 1,
            drawEach<Spline>(dialog("Spline: Draw knots", noHelp(), real("Xmin", "0.0"), real("Xmax", "0.0"),
                                    real("left Vertical range", "0.0"), real("right Vertical range", "0.0"),
                                    boolean("Garnish", true)),
                             Spline_drawKnots),
            "Draw basis function...");
    one.add("Get order", 1, query<Spline>(Spline_getOrder), "Get degree");
    // The label yields no value, so checkDomain receives exactly the two bounds. It runs before
    // any spline is scaled.
    one.add("Scale x...", 0,
            convertEach<Spline>(checked(dialog("Spline: Scale x", noHelp(), label("", "New domain"),
                                               real("Xmin", "-1.0"), real("Xmax", "1.0")),
                                        checkDomain),
                                Spline_scaleX),
            "Analyse");
}

}  // namespace

// The creation commands share one pattern. The dialog's first field is the name, which arrives as
// an unnamed parameter because the lambdas do not need it. The domain is checked next, and a null
// result reports failure after the message has been left. The return type is spelled out since
// nullptr and an owned object could not be deduced to one type.
void lirbo_FunctionTerms_addNewCommands() {
    const MenuRows newMenu("Objects", "New");
    newMenu.header("Polynomial");
    // The default coefficients stand for 2 - x - 2x^2 + x^3, which factors into (x + 1)(x - 1)(x -
    // 2). Its roots -1, 1 and 2 all lie inside the default domain from -3 to 4.
    newMenu.add(
        "Create Polynomial...", 1,
        create(dialog("Create Polynomial", help("Create Polynomial..."), word("Name", "p"),
                      label("", "Domain of polynomial"), real("Xmin", "-3"), real("Xmax", "4"),
                      label("", "p(x) = c[1] + c[2] x + ... c[n+1] x^n"),
                      sentence("Coefficients", "2.0 -1.0 -2.0 1.0")),
               [](const std::string &, double xmin, double xmax, const std::string &coefficients) -> Owned<Polynomial> {
                   if (!checkDomain(xmin, xmax))
                       return nullptr;
                   return Polynomial_createFromString(xmin, xmax, coefficients);
               }));
    // The default "0 0 1.0" leaves just the third term, P[2](x) = (3x^2 - 1) / 2, because
    // coefficient numbers run one ahead of the degrees.
    newMenu.add(
        "Create LegendreSeries...", 1,
        create(dialog("Create LegendreSeries", help("Create LegendreSeries..."), word("Name", "ls"),
                      label("", "Domain"), real("Xmin", "-1"), real("Xmax", "1"),
                      label("", "LegendreSeries(x) = c[1] P[0](x) + c[2] P[1](x) + ... c[n+1] P[n](x)"),
                      label("", "P[k] is a Legendre polynomial of degree k"), sentence("Coefficients", "0 0 1.0")),
               [](const std::string &, double xmin, double xmax,
                  const std::string &coefficients) -> Owned<LegendreSeries> {
                   if (!checkDomain(xmin, xmax))
                       return nullptr;
                   return LegendreSeries_createFromString(xmin, xmax, coefficients);
               }));
    // Here the same default coefficients select T[2](x) = 2x^2 - 1, which runs from 1 at both ends
    // of the default domain down to -1 at 0.
    newMenu.add("Create ChebyshevSeries...", 1,
                create(dialog("Create ChebyshevSeries", help("Create ChebyshevSeries..."), word("Name", "cs"),
                              label("", "Domain"), real("Xmin", "-1"), real("Xmax", "1"),
                              label("", "ChebyshevSeries(x) = c[1] T[0](x) + c[2] T[1](x) + ... c[n+1] T[n](x)"),
                              label("", "T[k] is a Chebyshev polynomial of degree k"),
                              sentence("Coefficients (c[k])", "0 0 1.0")),
                       [](const std::string &, double xmin, double xmax,
                          const std::string &coefficients) -> Owned<ChebyshevSeries> {
                           if (!checkDomain(xmin, xmax))
                               return nullptr;
                           return ChebyshevSeries_createFromString(xmin, xmax, coefficients);
                       }));
    // The defaults satisfy the relation in the label: 3 interior knots + degree 2 + 1 = 6
    // coefficients. A change to one of these defaults has to keep that sum. Degree, coefficients
    // and knots are passed on without a test of the relation here.
    newMenu.add("Create MSpline...", 1,
                create(dialog("Create MSpline", help("Create MSpline..."), word("Name", "mspline"), label("", "Domain"),
                              real("Xmin", "0"), real("Xmax", "1"),
                              label("", "MSpline(x) = c[1] M[1](x) + c[2] M[1](x) + ... c[n] M[n](x)"),
                              label("", "all M[k] are polynomials of degree \"Degree\""),
                              label("", "Relation: numberOfCoefficients == numberOfInteriorKnots + degree + 1"),
                              integer("Degree", "2"), sentence("Coefficients (c[k])", "1.2 2.0 1.2 1.2 3.0 0.0"),
                              sentence("Interior knots", "0.3 0.5 0.6")),
                       [](const std::string &, double xmin, double xmax, long degree, const std::string &coefficients,
                          const std::string &knots) -> Owned<MSpline> {
                           if (!checkDomain(xmin, xmax))
                               return nullptr;
                           return MSpline_createFromStrings(xmin, xmax, degree, coefficients, knots);
                       }));
    // The relation lacks the + 1 of the MSpline, so the same 6 coefficients and 3 knots go with
    // degree 3 here: 3 + 3 = 6.
    newMenu.add("Create ISpline...", 1,
                create(dialog("Create ISpline", help("Create ISpline..."), word("Name", "ispline"), label("", "Domain"),
                              real("Xmin", "0"), real("Xmax", "1"),
                              label("", "ISpline(x) = c[1] I[1](x) + c[2] I[1](x) + ... c[n] I[n](x)"),
                              label("", "all I[k] are polynomials of degree \"Degree\""),
                              label("", "Relation: numberOfCoefficients == numberOfInteriorKnots + degree"),
                              integer("Degree", "3"), sentence("Coefficients (c[k])", "1.2 2.0 1.2 1.2 3.0 0.0"),
                              sentence("Interior knots", "0.3 0.5 0.6")),
                       [](const std::string &, double xmin, double xmax, long degree, const std::string &coefficients,
                          const std::string &knots) -> Owned<ISpline> {
                           if (!checkDomain(xmin, xmax))
                               return nullptr;
                           return ISpline_createFromStrings(xmin, xmax, degree, coefficients, knots);
                       }));
}

// For each class the help row comes first, then the shared rows, and for the two series a
// conversion placed under "Analyse", which exists only once the shared rows are in.
void lirbo_Series_addActions() {
    const ActionRows chebyshev{{&classChebyshevSeries, 0}};
    chebyshev.add("ChebyshevSeries help", 0, helpPage("ChebyshevSeries"));
    lirbo_FunctionTerms_addCommonActions(classChebyshevSeries);
    chebyshev.add("To Polynomial", 0, convertEach<ChebyshevSeries>(ChebyshevSeries_to_Polynomial), "Analyse");

    ActionRows{{&classISpline, 0}}.add("ISpline help", 0, helpPage("ISpline"));
    lirbo_Spline_addCommonActions(classISpline);

    const ActionRows legendre{{&classLegendreSeries, 0}};
    legendre.add("LegendreSeries help", 0, helpPage("LegendreSeries"));
    lirbo_FunctionTerms_addCommonActions(classLegendreSeries);
    legendre.add("To Polynomial", 0, convertEach<LegendreSeries>(LegendreSeries_to_Polynomial), "Analyse");

    ActionRows{{&classMSpline, 0}}.add("MSpline help", 0, helpPage("MSpline"));
    lirbo_Spline_addCommonActions(classMSpline);
}

// The three row sets differ in the number of Polynomials they ask for: a single one for queries,
// two for multiplication and division, and no fixed number for changes and conversions that run
// object by object.
void lirbo_Polynomial_addActions() {
    const ActionRows polynomials{{&classPolynomial, 0}}, one{{&classPolynomial, 1}}, two{{&classPolynomial, 2}};
    polynomials.add("Polynomial help", 0, helpPage("Polynomial"));
    lirbo_FunctionTerms_addCommonActions(classPolynomial);
    // Built as a chain: the separator goes after a shared row and "Get area..." after the
    // separator. Swapping the two calls would leave the second placement without its anchor.
    one.header("-- area --", 1, "Get x of maximum...");
    one.add("Get area...", 1,
            query<Polynomial>(dialog("Polynomial: Get area", help("Polynomial: Get area..."), intervalFields()),
                              Polynomial_getArea),
            "-- area --");
    // The same two-step placement, this time behind the last shared row of the modify menu.
    polynomials.header("-- monic --", 1, "Set coefficient...");
    polynomials.add("Scale coefficients (monic)", 1, modifyEach<Polynomial>(Polynomial_scaleCoefficients_monic),
                    "-- monic --");
    one.add("Get value (complex)...", 1,
            query<Polynomial>(dialog("Polynomial: Get value (complex)", help("Polynomial: Get value (complex)..."),
                                     real("Real part", "0.0"), real("Imaginary part", "0.0")),
                              [](const Polynomial &me, double re, double im) {
                                  std::complex<double> value, derivative;
                                  // The worker fills both value and derivative through references;
                                  // the answer uses the value alone.
                                  Polynomial_evaluateWithDerivative_z(me, {re, im}, value, derivative);
                                  return Melder_format("{} + {} i", Melder_double(value.real()),
                                                       Melder_double(value.imag()));
                              }),
            "Get value...");
    polynomials.add(
        "To Spectrum...", 0,
        toSpectrum<Polynomial, Polynomial_to_Spectrum>("Polynomial: To Spectrum", "Polynomial: To Spectrum..."),
        "Analyse");
    // From here on no placement title is given, so these rows follow in the order of the calls.
    polynomials.add("To Roots", 0, convertEach<Polynomial>(Polynomial_to_Roots));
    polynomials.add("To Polynomial (derivative)", 0, convertEach<Polynomial>(Polynomial_getDerivative));
    polynomials.add("To Polynomial (primitive)", 0, convertEach<Polynomial>(Polynomial_getPrimitive));
    polynomials.add(
        "Scale x...", 0,
        convertEach<Polynomial>(checked(dialog("Polynomial: Scale x", help("Polynomial: Scale x..."),
                                               label("", "New domain"), real("Xmin", "-1.0"), real("Xmax", "1.0")),
                                        checkDomain),
                                Polynomial_scaleX));
    // The name function receives the names of both operands: "a" and "b" give "a_b_mul".
    two.add("Multiply", 0,
            convertTwoNamed<Polynomial>(Polynomial2_multiply, [](const std::string &first, const std::string &second) {
                return first + "_" + second + "_mul";
            }));
    // The two tick boxes become the two bool parameters of dividePolynomials, quotient first.
    two.add("Divide...", 0,
            withDialog(dialog("Polynomials: Divide", help("Polynomials: Divide..."), boolean("Want quotient", true),
                              boolean("Want remainder", true)),
                       dividePolynomials));
    addRootsActions();
}
