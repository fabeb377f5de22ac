#include "stats/commands/MultivariateCommands.h"

#include "shell/Commands.h"
#include "stats/decomposition/SVD.h"
#include "stats/multivariate/CCA.h"
#include "stats/multivariate/CovarianceTests.h"
#include "stats/multivariate/Discriminant.h"
#include "stats/multivariate/PCA.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/MachineParameters.h"

using namespace commands;

namespace {

bool reportFloatingPointProperties() {
    const NUMmachineParameters_record &machine = NUMmachineParameters();
    MelderInfo_open();
    MelderInfo_writeLine("Double precision floating point properties of this machine,");
    MelderInfo_writeLine("as calculated by the LAPACK routine \"dlamch\":");
    MelderInfo_writeLine("Radix: {}", machine.base);
    MelderInfo_writeLine("Number of digits in mantissa: {}", machine.t);
    MelderInfo_writeLine("Smallest exponent before (gradual) underflow (expmin): {}", machine.emin);
    MelderInfo_writeLine("Largest exponent before overflow (expmax): {}", machine.emax);
    MelderInfo_writeLine("Does rounding occur in addition: {}", machine.rnd == 1 ? "yes" : "no");
    MelderInfo_writeLine("Quantization step (d): {:.17g}", machine.prec);
    MelderInfo_writeLine("Quantization error (eps = d/2): {:.17g}", machine.eps);
    MelderInfo_writeLine("Underflow threshold (= radix ^ (expmin - 1)): {:.17g}", machine.rmin);
    MelderInfo_writeLine("Safe minimum (such that its inverse does not overflow): {:.17g}", machine.sfmin);
    MelderInfo_writeLine("Overflow threshold (= radix ^ expmax x (1 - eps)): {:.17g}", machine.rmax);
    MelderInfo_close();
    return true;
}

Owned<SSCP> toSSCP(const TableOfReal &me, long rowFrom, long rowTo, long columnFrom, long columnTo) {
    return TableOfReal_to_SSCP(me, rowFrom, rowTo, columnFrom, columnTo);
}

double getEigenvalue(const Eigen &me, long number) {
    return Eigen_getEigenvalue(me, number);
}

}  // namespace

void lirbo_Mulvo_addFloatingPointReport() {
    MenuRows("Objects", "Goodies").add("Report floating point properties", 0, plain(reportFloatingPointProperties));
}

void lirbo_TableOfReal_addMultivariateActions() {
    const ActionRows table{{&classTableOfReal, 0}};
    table.header("Multivariate statistics -");
    table.add("To PCA", 1, convertEach<TableOfReal>(TableOfReal_to_PCA));
    table.add("To SSCP...", 1,
              convertEach<TableOfReal>(dialog("TableOfReal: To SSCP", noHelp(), integer("Begin row", "0"),
                                              integer("End row", "0"), integer("Begin column", "0"),
                                              integer("End column", "0")),
                                       toSSCP));
    table.add("To Covariance", 1, convertEach<TableOfReal>(TableOfReal_to_Covariance));
    table.add("To Correlation", 1, convertEach<TableOfReal>(TableOfReal_to_Correlation));
    table.add("To Correlation (rank)", 1, convertEach<TableOfReal>(TableOfReal_to_Correlation_rank));
    table.add("To Discriminant", 1, convertEach<TableOfReal>(TableOfReal_to_Discriminant));
    table.add("To CCA...", 1,
              convertEach<TableOfReal>(dialog("TableOfReal: To CCA", noHelp(),
                                              natural("Dimension of dependent "
                                                      "variate",
                                                      "2")),
                                       TableOfReal_to_CCA));
    table.add("To SVD", 1, convertEach<TableOfReal>(TableOfReal_to_SVD));
}

void lirbo_PCA_addActions() {
    const ActionRows one{{&classPCA, 1}};
    one.add("PCA help", 0, helpPage("PCA"));
    one.header("Query -");
    one.add("Get eigenvalue...", 1,
            query<Eigen>(dialog("Eigen: Get eigenvalue", noHelp(), natural("Eigenvalue number", "1")), getEigenvalue));
    one.add("Get number of components (VAF)...", 1,
            query<Eigen>(
                dialog("PCA: Get number of components (VAF)", noHelp(), positive("Variance fraction (0-1)", "0.95")),
                [](const Eigen &me, double fraction) { return Eigen_getDimensionOfFraction(me, fraction); }));
}

void lirbo_Discriminant_addActions() {
    const ActionRows one{{&classDiscriminant, 1}};
    one.add("Discriminant help", 0, helpPage("Discriminant"));
    one.header("Query -");
    one.add("Get number of functions", 1,
            query<Discriminant>([](const Discriminant &me) { return Discriminant_getNumberOfFunctions(me); }));
    one.add("Get number of groups", 1,
            query<Discriminant>([](const Discriminant &me) { return Discriminant_getNumberOfGroups(me); }));
    one.add("Get homogeneity of covariances (box)", 1, plain([] {
                const auto &me = onlySelected<Discriminant>();
                const auto box = SSCPs_getHomogeneityOfCovariances_box(*me.groups);
                if (!box)
                    return false;
                Melder_information("{} (=probability, based on chisq = {} and ndf = {})",
                                   Melder_double(box->probability), Melder_double(box->statistic),
                                   NUMtruncate(box->numberOfDegreesOfFreedom));
                return true;
            }));
}
