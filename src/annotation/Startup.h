#pragma once

/// Makes the classes of annotations and tables readable from files by their names. Start-up calls it once.
void Annotation_initLibrary();
