#pragma once

// Printing: the printer settings of the program and their preferences, the printing of a document through the print
// dialog, and the PostScript settings. A print job either paints its pages (on a printer, or into a PDF file), or, when
// the chosen output takes PostScript of our own (a PostScript file) and direct PostScript is allowed, sends the
// PostScript that the EPS files also get, page by page.

#include "graphics/Printer.h"

#include <functional>
#include <string_view>

class Graphics;
struct GuiWidget;
struct UiForm;

/// The one record of the program.
Printer &Printer_settings();
/// Registers "Printer.paperSize", "Printer.allowDirectPostScript", "Printer.spots", "Printer.fontChoiceStrategy" and
/// "Printer.epsFilesHavePreview".
void Printer_prefs();
/// Registers "Site.printCommand", which the preferences keep.
void Site_prefs();

/// Prints one document: `draw` draws it onto the printer's `Graphics` and may start further pages with
/// `Graphics_nextPage`. The user chooses the printer in the print dialog; while a script runs, the default printer is
/// used without asking. True when the document was printed or the user cancelled; false after "Cannot print from a
/// script on this computer." (no default printer), "Cannot open printer." or "Cannot print page.".
[[nodiscard]] bool Printer_print(const std::function<void(Graphics &)> &draw);
/// Ends the current page of the current job and starts the next.
void Printer_nextPage();

/// Shows the dialog "PostScript settings" (made under `parent` on the first call) with the current values; OK stores
/// them. Returns the dialog.
UiForm &Printer_postScriptSettings(GuiWidget *parent);
