#pragma once

// Printing. The printer and its settings are chosen in the toolkit's print dialog, which remembers them for the rest of
// the run; a job then either paints its pages on a canvas of the paper (a printer, or a PDF file), or, when the chosen
// output is a PostScript file (a name ending in ".ps"), takes PostScript text of the program's own. Pages are printed
// at 600 dots per inch from the corner of the paper.

#include "platform/Canvas.h"

#include <memory>
#include <string>
#include <string_view>

/// The pages of the chosen printer.
struct PlatformPrinterPages {
    int resolution = 600;                       ///< dots per inch
    int paperWidth = 5100, paperHeight = 6600;  ///< dots, as the paper lies (wider than high in landscape)
    bool landscape = false;
    bool takesPostScript = false;  ///< the output is a PostScript file, which takes the program's own text
};

/// Whether a job can print without asking: the system has a default printer, or a default print file is set.
bool Platform_hasDefaultPrinter();
/// From now on, jobs that do not ask print into this file instead of on the default printer (for computers without a
/// printer, and for batch runs): PDF, or PostScript for a name ending in ".ps". An empty path undoes this.
void Platform_setDefaultPrintFile(std::string_view path);

enum class PlatformPrinterChoice {
    chosen,     ///< a printer (or file) is chosen; its pages are filled in
    cancelled,  ///< the user cancelled the dialog
    none        ///< there is no default printer to print on without asking
};
/// With `ask`, shows the print dialog, which starts with the printer and settings chosen last; without, takes the
/// default printer (or the default print file).
PlatformPrinterChoice Platform_choosePrinter(bool ask, PlatformPrinterPages &pages);

/// A document being printed on the printer chosen last.
class PlatformPrintJob {
public:
    /// Starts a document of that name, of PostScript text when asked for and the printer takes it, else painted; null
    /// when the printer or file cannot be opened.
    static std::unique_ptr<PlatformPrintJob> start(std::string_view documentName, bool postScript);
    /// An unfinished job is abandoned: a file is not written.
    ~PlatformPrintJob();
    PlatformPrintJob(const PlatformPrintJob &) = delete;
    PlatformPrintJob &operator=(const PlatformPrintJob &) = delete;

    /// For painting jobs: the current page, in dots from the top left corner of the paper.
    Canvas &canvas();
    /// For PostScript jobs: appends text to the document.
    void postScript(std::string_view text);
    /// Ends the page and starts the next; false when the printer refused.
    [[nodiscard]] bool newPage();
    /// Ends the document and sends it off; false when the printer or file refused it.
    [[nodiscard]] bool finish();

    struct Native;

private:
    explicit PlatformPrintJob(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
};
