#pragma once
// The certificate a child takes home: one A4 page naming the child and the times tables they know fluently,
// with the date. It praises what the child can do and compares with no one.

#include <QString>

#include <vector>

class QPagedPaintDevice;

// "die 2er-Reihe", "die 2er- und die 5er-Reihe", "die 2er-, die 5er- und die 10er-Reihe".
QString TablesInWords(const std::vector<int>& tables);

// Paints the certificate on the device's current page; `date` as it is printed ("02.01.2027").
void PaintCertificate(QPagedPaintDevice& device, const QString& name, const std::vector<int>& tables,
                      const QString& date);

// Writes the certificate as a one-page A4 PDF; the file appears complete or not at all. Returns "" on success,
// else a German message for the user.
QString WriteCertificatePdf(const QString& path, const QString& name, const std::vector<int>& tables,
                            const QString& date);
