// Draws the program's icons and writes them as PNG files into a directory:
//   QT_QPA_PLATFORM=offscreen veldrin_icons [--size N] DIRECTORY
// The committed resources/images/*.png come from here; run it again after
// changing a drawing and commit the new images.

#include "iconpainter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>
#include <QVector>

#include <cstdio>

namespace {

// One row per background (light, dark): every icon at full size, then every
// icon scaled to half size as the tool bars show it.
bool writePreview(const QVector<QImage> &images, int size, const QString &path)
{
    // For size 96: gap 24, half 48, and row height 24 + 96 + 24 + 48 + 24 = 216; each icon adds
    // 120 to the width.
    const int gap = size / 4;
    const int half = size / 2;
    const int width = gap + images.size() * (size + gap);
    const int rowHeight = gap + size + gap + half + gap;
    // The sheet is not cleared here, but the two fillRect calls cover all of its 2 × rowHeight
    // height.
    QImage sheet(width, 2 * rowHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor backgrounds[] = {QColor(0xf3, 0xf4, 0xf6), QColor(0x2b, 0x2f, 0x36)};
    for (int row = 0; row < 2; ++row) {
        const int top = row * rowHeight;
        painter.fillRect(0, top, width, rowHeight, backgrounds[row]);
        for (int i = 0; i < images.size(); ++i) {
            const int left = gap + i * (size + gap);
            painter.drawImage(QRect(left, top + gap, size, size), images.at(i));
            // The smoothly scaled copy is centred under its full-size icon, offset by (size −
            // half) / 2.
            const QImage small = images.at(i).scaled(half, half, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(QPoint(left + (size - half) / 2, top + gap + size + gap), small);
        }
    }
    painter.end();
    return sheet.save(path, "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object comes first, because the font database and text painting below depend
    // on it.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("veldrin_icons"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws Veldrin's icons as PNG files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("directory"), QStringLiteral("Where the PNG files are written."));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Edge of the images in pixels (default 96)."),
                                        QStringLiteral("pixels"), QStringLiteral("96"));
    parser.addOption(sizeOption);
    const QCommandLineOption previewOption(QStringLiteral("preview"),
        QStringLiteral("Also write a contact sheet of all icons, as shown at full and half size on a light and a dark tool bar."),
        QStringLiteral("file"));
    parser.addOption(previewOption);
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1) {
        err << "Give exactly one output directory.\n";
        // showHelp prints the usage and exits the process with status 2, so no return follows.
        parser.showHelp(2);
    }
    bool sizeOk = false;
    const int size = parser.value(sizeOption).toInt(&sizeOk);
    // Sizes outside 16 to 1024 pixels, or text that is not a whole number, stop the program before
    // anything is written.
    if (!sizeOk || size < 16 || size > 1024) {
        err << "The size must be a whole number of pixels from 16 to 1024.\n";
        return 2;
    }

    // The language icons need both scripts; a substituted font would draw the
    // wrong glyphs or empty boxes without any error.
    const QStringList families = QFontDatabase().families();
    // The check ends with status 1 before any file is written, so a missing font never leaves a
    // partial set of icons.
    for (const QString &family : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans Mongolian")}) {
        if (!families.contains(family)) {
            err << "The font \"" << family << "\" is not installed (Debian: fonts-noto-cjk, fonts-noto-core).\n";
            return 1;
        }
    }

    const QDir dir(args.first());
    // mkpath creates the directory and any missing parents; it also succeeds when the directory
    // already exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        err << "Cannot create the directory " << dir.absolutePath() << ".\n";
        return 1;
    }

    const icons::IconPainter painter(size);
    QVector<QImage> images;
    for (const QString &name : icons::IconPainter::names()) {
        const QString path = dir.absoluteFilePath(name);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // save leaves the earlier icon intact.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            err << "Cannot write " << path << ": " << file.errorString() << "\n";
            return 1;
        }
        // Images are collected in names() order for the contact sheet.
        images << painter.render(name);
        if (!images.last().save(&file, "PNG") || !file.commit()) {
            err << "Cannot write " << path << ": " << file.errorString() << "\n";
            return 1;
        }
        // Each written path goes to standard output, and errors go to standard error.
        out << path << "\n";
    }

    if (parser.isSet(previewOption)) {
        // The sheet path is used as given, not joined to the output directory.
        const QString path = parser.value(previewOption);
        if (!writePreview(images, size, path)) {
            err << "Cannot write the contact sheet " << path << ".\n";
            return 1;
        }
        out << path << "\n";
    }
    return 0;
}
