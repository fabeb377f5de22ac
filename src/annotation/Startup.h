#pragma once

/// Makes the annotation classes readable from files by their names, and their foreign files recognisable. Start-up
/// calls it once.
void Annotation_initLibrary();
