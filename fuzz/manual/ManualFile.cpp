// Manual files, read as "Read from file..." reads a page file with the pages that it links to, then sorted, linked,
// searched and written as HTML, as the manual window and "Write manual to HTML directory..." would.

#include "Targets.h"

#include "manual/ManPages.h"
#include "sys/Data.h"
#include "sys/melder/Error.h"

#include <filesystem>

void Fuzz_readManualFile(std::string_view bytes) {
    // A folder of its own, where a link finds one other page, and any other link fails.
    (void)Fuzz_writeFile("manual/Second.man", "ManPagesTextFile \"Second\" \"\" 0 0 <normal> \"A linked page.\"");
    const std::string path = Fuzz_writeFile("manual/page.man", bytes);
    if (!Fuzz_check(!path.empty() || Melder_error("Cannot write the input."), "input"))
        return;
    Owned<Data> object = Data_readFromFile(MelderFile{path});
    if (!Fuzz_check(object != nullptr, "manual file"))
        return;
    if (&object->classRecord() != &classManPages)
        return;
    ManPages &pages = static_cast<ManPages &>(*object);
    ManPages_grind(pages);
    for (long page = 1; page <= pages.numberOfPages(); page++)
        (void)ManPages_pageAsHtml(pages, page);
    (void)ManPages_search(pages, "the page 1");
    Fuzz_check(!Melder_hasError(), "manual pages");
}
