#pragma once

// A database location made from db/ (general + company 001 with the demo rows), ready-made once per
// build folder (support/readymade.h), and a fresh copy of its files for each test, so tests never
// see each other's rows. The copy also gets an installation folder of its own (conexion.cfg,
// ERRORES.TXT) that the settings point to.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QTemporaryDir>

#include <memory>

class TestLocation {
public:
    TestLocation();
    ~TestLocation();

    const QString &location() const { return location_; }        // holds datos/
    const QString &installFolder() const { return install_; }    // holds conexion.cfg
    QString companyPath(const QString &company = QStringLiteral("001")) const;
    QString generalPath() const;
    QString errorLog() const;   // the text of ERRORES.TXT, empty when it does not exist

    // Runs SQL on a database of the copy as its owner (setting up a case).
    void exec(const QString &path, const QString &sql, const QVariantList &params = {}) const;
    QVariant value(const QString &path, const QString &sql, const QVariantList &params = {}) const;
    // The rows of a query as "a|b|c", each value as text (`recortar`: without its blanks at the ends).
    QStringList rows(const QString &path, const QString &sql, const QVariantList &params = {},
                     bool recortar = false) const;

private:
    QTemporaryDir dir_;
    QString location_;
    QString install_;
};

// The settings of the tests live in a folder of their own, never in the user's.
void isolateSettings();
