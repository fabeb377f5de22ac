/*
 * Puts one block of bytes on the system clipboard under several MIME types at once, and reads back
 * the bytes held under one type, through the clipboard of the running Qt application.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool Platform_putOnClipboard(std::initializer_list<std::string_view> mimeTypes, std::string_view bytes) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    auto data = new QMimeData;  // the clipboard takes it over
    // Made once for all the types: a QByteArray shares its data, so each further type adds a
    // reference and not another copy.
    const QByteArray contents(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (std::string_view type : mimeTypes)
        data->setData(QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())), contents);
    clipboard->setMimeData(data);
    return true;
}

std::string Platform_clipboardData(std::string_view mimeType) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data)
        return {};
    const QByteArray contents = data->data(QString::fromUtf8(mimeType.data(), static_cast<qsizetype>(mimeType.size())));
    return std::string(contents.constData(), static_cast<size_t>(contents.size()));
}
