#include "platform/Printing.h"

#include "platform/CanvasDevice.h"
#include "platform/QtNatives.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <cmath>
#include <optional>

namespace {

constexpr int printResolution = 600;  // device units are 16-bit: the toolkit's own high resolution is too fine

/// Kept for the whole run, so that the printer and the settings chosen once stay chosen.
QPrinter &thePrinter() {
    static QPrinter *printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

QString theDefaultPrintFile;

bool isPostScriptFile(const QString &name) {
    return name.endsWith(QStringLiteral(".ps"), Qt::CaseInsensitive);
}

/// Dots across paper of that many millimetres, as printers tell the paper: in whole tenths of a millimetre, and then
/// whole dots, truncated (the toolkit's own pixels go through whole points, which makes A4 two dots narrower).
int paperDots(double millimetres, int resolution) {
    const long tenths = std::lround(millimetres * 10.0);
    return static_cast<int>(tenths * resolution / 254);
}

PlatformPrinterPages pagesOf(QPrinter &printer) {
    printer.setResolution(printResolution);
    printer.setFullPage(true);  // so that the painter's origin is the corner of the paper
    PlatformPrinterPages pages;
    pages.resolution = printer.resolution();
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    pages.paperWidth = paperDots(paper.width(), pages.resolution);
    pages.paperHeight = paperDots(paper.height(), pages.resolution);
    pages.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    pages.takesPostScript = isPostScriptFile(printer.outputFileName());
    return pages;
}

}  // namespace

bool Platform_hasDefaultPrinter() {
    return !theDefaultPrintFile.isEmpty() || !QPrinterInfo::defaultPrinter().isNull();
}

void Platform_setDefaultPrintFile(std::string_view path) {
    theDefaultPrintFile = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

PlatformPrinterChoice Platform_choosePrinter(bool ask, PlatformPrinterPages &pages) {
    QPrinter &printer = thePrinter();
    if (ask) {
        PlatformQt::ModalScope modal;
        QPrintDialog dialog(&printer);
        if (dialog.exec() != QDialog::Accepted)
            return PlatformPrinterChoice::cancelled;
    } else if (!theDefaultPrintFile.isEmpty()) {
        printer.setOutputFileName(theDefaultPrintFile);
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (standard.isNull())
            return PlatformPrinterChoice::none;
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(standard.printerName());
    }
    pages = pagesOf(printer);
    return PlatformPrinterChoice::chosen;
}

struct PlatformPrintJob::Native {
    QPrinter &printer = thePrinter();
    PlatformPrinterPages pages;
    std::optional<QPainter> painter;
    std::unique_ptr<Canvas> canvas;
    QString documentName;
    std::string postScript;  // the whole document, written when it is finished
    bool postScriptJob = false;
    int numberOfPages = 1;
    bool finished = false;
};

PlatformPrintJob::PlatformPrintJob(std::unique_ptr<Native> native) : native_(std::move(native)) {}

std::unique_ptr<PlatformPrintJob> PlatformPrintJob::start(std::string_view documentName, bool postScript) {
    auto native = std::make_unique<Native>();
    native->pages = pagesOf(native->printer);
    native->postScriptJob = postScript && native->pages.takesPostScript;
    native->documentName = QString::fromUtf8(documentName.data(), static_cast<qsizetype>(documentName.size()));
    if (!native->postScriptJob) {
        native->printer.setDocName(native->documentName);
        native->painter.emplace();
        if (!native->painter->begin(&native->printer))
            return nullptr;
        native->canvas = std::make_unique<Canvas>(
            Canvas_painterDevice(*native->painter, native->pages.paperWidth, native->pages.paperHeight));
    }
    return std::unique_ptr<PlatformPrintJob>(new PlatformPrintJob(std::move(native)));
}

PlatformPrintJob::~PlatformPrintJob() {
    if (native_->painter && native_->painter->isActive() && !native_->finished) {
        native_->printer.abort();
        native_->painter->end();
    }
}

Canvas &PlatformPrintJob::canvas() {
    if (!native_->canvas)  // a PostScript job draws nothing through the canvas
        native_->canvas = std::make_unique<Canvas>(1, 1);
    return *native_->canvas;
}

void PlatformPrintJob::postScript(std::string_view text) {
    native_->postScript += text;
}

bool PlatformPrintJob::newPage() {
    native_->numberOfPages += 1;
    return native_->postScriptJob || native_->printer.newPage();
}

bool PlatformPrintJob::finish() {
    Native &me = *native_;
    me.finished = true;
    if (!me.postScriptJob)
        return me.painter->end();
    // The document is the program's own PostScript: a header that tells the paper, and the pages as they came.
    const int res = me.pages.resolution;
    // In whole points, the nearest, so that the paper is known by its name (A4 is 595 by 842).
    const long width = std::lround(me.pages.paperWidth * 72.0 / res),
               height = std::lround(me.pages.paperHeight * 72.0 / res);
    QByteArray header = "%!PS-Adobe-3.0\n%%Title: " + me.documentName.toUtf8() +
                        "\n%%Pages: " + QByteArray::number(me.numberOfPages) + "\n%%BoundingBox: 0 0 " +
                        QByteArray::number(width) + " " + QByteArray::number(height) +
                        "\n%%EndComments\n%%BeginSetup\n<< /PageSize [" + QByteArray::number(width) + " " +
                        QByteArray::number(height) + "] >> setpagedevice\n%%EndSetup\n";
    QSaveFile file(me.printer.outputFileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(header);
    file.write(me.postScript.data(), static_cast<qint64>(me.postScript.size()));
    file.write("%%EOF\n");
    return file.commit();
}
