/*
 * Pages drawn by the callback go through a QPdfWriter into a QSaveFile, which replaces the target
 * only on commit, so a failure leaves an earlier file at the path as it was.
 */
#include "print/PdfFile.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

QString WritePdf(const QString& path, const QString& title, const std::function<void(QPagedPaintDevice&)>& paint) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Die Datei „%1“ lässt sich nicht anlegen (%2).").arg(path, file.errorString());
    }
    {
        // The writer ends the document when it goes, before the file is committed.
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setResolution(600);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tafolo"));
        paint(writer);
    }
    // Commit also fails when an earlier write did, so this check covers the writer's output too.
    if (!file.commit()) {
        return QStringLiteral("Die Datei „%1“ ließ sich nicht schreiben (%2).").arg(path, file.errorString());
    }
    return {};
}
