#pragma once

// The text of a PDF file as pdftotext reads it, columns laid out as on the page (-layout); pages end
// with a form feed. Empty when the file cannot be read in 30 seconds.

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString textoPdf(const QString &archivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
