#include "annotation/Startup.h"

#include "annotation/curves/ParamCurve.h"
#include "annotation/curves/Polygon.h"
#include "annotation/stats/Distributions.h"
#include "annotation/stats/PairDistribution.h"
#include "annotation/stats/Regression.h"
#include "annotation/stats/Transition.h"
#include "annotation/strings/SpellingChecker.h"
#include "annotation/strings/Strings.h"
#include "annotation/strings/WordList.h"
#include "annotation/table/Table.h"
#include "annotation/table/TableOfReal.h"

void Annotation_initLibrary() {
    Thing_recognizeClassesByName({&classTableOfReal, &classTable});
    Thing_recognizeClassesByName({&classStrings, &classWordList, &classSpellingChecker, &classLinearRegression,
                                  &classLogisticRegression, &classDistributions, &classTransition, &classPolygon,
                                  &classPairDistribution, &classParamCurve});
}
