/*
 * Registers the multivariate analyses of a TableOfReal, the conversion of an SVD back to a table,
 * and a report on floating-point arithmetic. The analyses are conversions: the shell helpers run a
 * function on the selected tables with the values from its dialog, if there is one. Their menu
 * order is built up as a chain, in which a command is placed after the one added before it. The
 * report needs no selection and writes straight to the Info window.
 */
#include "stats/commands/MultivariateCommands.h"

#include "shell/Commands.h"
#include "stats/decomposition/SVD.h"
#include "stats/multivariate/CCA.h"
#include "stats/multivariate/CovarianceTests.h"
#include "stats/multivariate/Discriminant.h"
#include "stats/multivariate/EigenProjections.h"
#include "stats/multivariate/PCA.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/MachineParameters.h"

using namespace commands;

namespace {

// Writes the machine parameters as one report, which MelderInfo_open begins and MelderInfo_close
// ends, so all lines have to stay between the two calls.
bool reportFloatingPointProperties() {
    const NUMmachineParameters_record &machine = NUMmachineParameters();
    MelderInfo_open();
    MelderInfo_writeLine("Double precision floating point properties of this machine,");
    MelderInfo_writeLine("as calculated by algorithms from the Binary Linear Algebra System (BLAS)");
    MelderInfo_writeText("\n");
    MelderInfo_writeLine("Radix: {}", machine.base);
    MelderInfo_writeLine("Number of digits in mantissa: {}", machine.t);
    MelderInfo_writeLine("Smallest exponent before (gradual) underflow (expmin): {}", machine.emin);
    MelderInfo_writeLine("Largest exponent before overflow (expmax): {}", machine.emax);
    MelderInfo_writeLine("Does rounding occur in addition: {}", machine.rnd == 1 ? "yes" : "no");
    // Seventeen significant digits are enough to identify a double exactly, so the printed values
    // can be read back without loss.
    MelderInfo_writeLine("Quantization step (d): {:.17g}", machine.prec);
    MelderInfo_writeLine("Quantization error (eps): {:.17g} (= d/2)", machine.eps);
    // In IEEE double precision, for instance, the radix is 2 and expmin is -1021, so the threshold
    // is 2 ^ -1022, about 2.2e-308.
    MelderInfo_writeLine("Underflow threshold: {:.17g} (= radix ^ (expmin - 1))", machine.rmin);
    MelderInfo_writeLine("Safe minimum (such that its inverse does not overflow): {:.17g}", machine.sfmin);
    MelderInfo_writeLine("Overflow threshold: {:.17g} (= (1 - eps) * radix ^ expmax)", machine.rmax);
    MelderInfo_close();
    return true;
}

// Gives convertEach a plain function of one table and four numbers, in the order of the dialog's
// fields: begin row, end row, begin column, end column.
Owned<SSCP> toSSCP(const TableOfReal &me, long rowFrom, long rowTo, long columnFrom, long columnTo) {
    return TableOfReal_to_SSCP(me, rowFrom, rowTo, columnFrom, columnTo);
}

}  // namespace

void lirbo_Mulvo_addFloatingPointReport() {
    MenuRows("Objects", "Goodies").add("Report floating point properties", 0, plain(reportFloatingPointProperties));
}

// The row sets differ in the count they ask for: any number of tables, exactly one, or exactly
// two. The commands that combine two tables belong to the last.
void lirbo_TableOfReal_addMultivariateActions() {
    const ActionRows any{{&classTableOfReal, 0}}, one{{&classTableOfReal, 1}}, two{{&classTableOfReal, 2}};
    // The analyses go between the header and "To TableOfReal (means by row labels)...", which come before them.
    const char *previous = "Multivariate statistics -";
    // Adds a command behind the previous one and then makes it the anchor of the next: "To PCA"
    // goes after "To Discriminant", "To SSCP..." after "To PCA". A title must be a string literal,
    // because data() is kept as a C string, which needs a terminating null and characters that
    // outlive the call.
    auto next = [&](std::string_view title, CommandHandle command) {
        any.add(title, 1, std::move(command), previous);
        previous = title.data();
    };
    next("To Discriminant", convertEach<TableOfReal>(TableOfReal_to_Discriminant));
    next("To PCA", convertEach<TableOfReal>(TableOfReal_to_PCA));
    next("To SSCP...", convertEach<TableOfReal>(dialog("TableOfReal: To SSCP", help("TableOfReal: To SSCP..."),
                                                       integer("Begin row", "0"), integer("End row", "0"),
                                                       integer("Begin column", "0"), integer("End column", "0")),
                                                toSSCP));
    next("To Covariance", convertEach<TableOfReal>(TableOfReal_to_Covariance));
    next("To Correlation", convertEach<TableOfReal>(TableOfReal_to_Correlation));
    next("To Correlation (rank)", convertEach<TableOfReal>(TableOfReal_to_Correlation_rank));
    next("To CCA...", convertEach<TableOfReal>(dialog("TableOfReal: To CCA", help("TableOfReal: To CCA..."),
                                                      natural("Dimension of dependent variate", "2")),
                                               TableOfReal_to_CCA));
    any.header("-- configurations --", 1);
    any.add("To Configuration (pca)...", 1,
            convertEach<TableOfReal>(dialog("TableOfReal: To Configuration (pca)",
                                            help("TableOfReal: To Configuration (pca)..."),
                                            natural("Number of dimensions", "2")),
                                     TableOfReal_to_Configuration_pca));
    // The field is an integer and not a natural number because zero is a permitted value, here
    // even the default. The check turns down negative numbers before the conversion runs: -1 gives
    // the message, 0 passes.
    any.add("To Configuration (lda)...", 1,
            convertEach<TableOfReal>(
                checked(dialog("TableOfReal: To Configuration (lda)", help("TableOfReal: To Configuration (lda)..."),
                               integer("Number of dimensions", "0")),
                        [](long numberOfDimensions) -> bool {
                            if (numberOfDimensions < 0)
                                return Melder_error("Number of dimensions must be greater equal zero.");
                            return true;
                        }),
                TableOfReal_to_Configuration_lda));
    // These three conversions are registered as hidden actions. They take a fixed number of
    // tables, one for the SVD and two for the others, so they need the narrower row sets.
    one.add("To SVD", hidden(0), convertEach<TableOfReal>(TableOfReal_to_SVD));
    two.add("To GSVD", hidden(0), convertTwo<TableOfReal>(TablesOfReal_to_GSVD));
    two.add("To Eigen (gsvd)", hidden(0), convertTwo<TableOfReal>(TablesOfReal_to_Eigen));
}

// The first component is a natural number, while the last is an integer so that 0 can be entered
// for "all", as its default text explains.
void lirbo_SVD_addActions() {
    ActionRows{{&classSVD, 0}}.add(
        "To TableOfReal...", 0,
        convertEach<SVD>(dialog("SVD: To TableOfReal", help("SVD: To TableOfReal..."), natural("First component", "1"),
                                integer("Last component", "0 (=all)")),
                         SVD_to_TableOfReal));
}
