#pragma once

// A print layout a test stores for its case (letter paper, Arial 9): the FORMATOS row and its data
// items, written as the owner over whatever the type and prefix had; and the text of a PDF as one line.

#include "platform/db/database.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QVariantList>

// A data item of a layout.
struct ItemFormato {
    const char *dato;
    int x, y, lon;
    const char *repite = "N";
    const char *formato = "";
    const char *liquida = "N";
    const char *posyvar = "N";   // "S": moves down with the rows above it (a closing item)
};

inline void escriba_formato(db::Connection &duenno, int tipo, const QString &prefijo, int nroitems, const char *paginas,
                            int entrelinea, const QList<ItemFormato> &items)
{
    duenno.execute(QStringLiteral("delete from FORMATO_DATOS where TIDO_COD = ? and PREF_PRE = ?"), {tipo, prefijo});
    duenno.execute(QStringLiteral("delete from FORMATO_LINEAS where TIDO_COD = ? and PREF_PRE = ?"), {tipo, prefijo});
    duenno.execute(QStringLiteral("delete from FORMATOS where TIDO_COD = ? and PREF_PRE = ?"), {tipo, prefijo});
    duenno.execute(QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, "
                                  "FORM_ENTRELINEA, FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) "
                                  "values (?, ?, '', ?, ?, ?, 'Arial', 9, 8.5, 11)"),
                   {tipo, prefijo, nroitems, QString::fromLatin1(paginas), entrelinea});
    int n = 0;
    for (const ItemFormato &i : items)
        duenno.execute(QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, "
                                      "DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, "
                                      "DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR, DAFO_PAGINA) "
                                      "values (?, ?, ?, ?, 'S', ?, ?, 1, ?, ?, ?, 'Arial', 9, ?, ?, 1)"),
                       {tipo, prefijo, ++n, QString::fromLatin1(i.dato), i.x, i.y, i.lon, QString::fromLatin1(i.formato),
                        QString::fromLatin1(i.repite), QString::fromLatin1(i.liquida), QString::fromLatin1(i.posyvar)});
}

// The text of a PDF with every run of blanks as one blank.
inline QString compacto(const QString &texto)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return QString(texto).replace(blancos, QStringLiteral(" "));
}
