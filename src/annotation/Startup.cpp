#include "annotation/Startup.h"

#include "annotation/table/Table.h"
#include "annotation/table/TableOfReal.h"

void Annotation_initLibrary() {
    Thing_recognizeClassesByName({&classTableOfReal, &classTable});
}
