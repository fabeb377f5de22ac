#include "platform/FileDialog.h"
#include "platform/QtNatives.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace {

QString pathFromBytes(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

std::optional<std::string> ask(std::string_view title, std::string_view proposed, bool save) {
    PlatformQt::ModalScope modal;
    QFileDialog dialog(QApplication::activeWindow(), QString::fromUtf8(title.data(), qsizetype(title.size())));
    // The toolkit's own dialog behaves alike everywhere and can be driven by the program's tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Room for the whole size and date of a file: the toolkit's default columns cut both off.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 480)));
    if (auto *details = dialog.findChild<QTreeView *>("treeView")) {
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const QString proposal = pathFromBytes(proposed);
    if (proposal.isEmpty()) {
        dialog.setDirectory(QDir::currentPath());
    } else {
        const QFileInfo info(QDir::current(), proposal);
        dialog.setDirectory(info.absolutePath());
        if (!info.isDir())
            dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    const QByteArray bytes = QFile::encodeName(QDir::cleanPath(QFileInfo(chosen.first()).absoluteFilePath()));
    return std::string(bytes.constData(), size_t(bytes.size()));
}

}  // namespace

std::optional<std::string> Platform_askFileToOpen(std::string_view title, std::string_view proposed) {
    return ask(title, proposed, false);
}

std::optional<std::string> Platform_askFileToSave(std::string_view title, std::string_view proposed) {
    return ask(title, proposed, true);
}
