#pragma once

// The stock documents the document copies read and write. Entries are the company's own tables (their
// lines reach the stock ledger when saved), emptied of the demo's entries; exits, still to come, are
// made here reduced to the columns the copy uses, with their lines and their id procedure, in a company
// of the test location where they are missing.

#include "support/location.h"

#include <QString>

inline void tablasDocumentos(const TestLocation &loc, const QString &path)
{
    // The copies are checked against what each company holds: no entry of the demo's.
    loc.exec(path, QStringLiteral("delete from ENTRADAS"));
    auto existe = [&](const char *nombre) {
        return loc.value(path, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"),
                         {QString::fromLatin1(nombre)})
                   .toInt() > 0;
    };
    struct Doc {
        const char *tabla, *detalle, *p, *d, *gen, *proc;
    };
    const Doc docs[] = {{"SALIDAS", "SALIDAS_DETALLE", "SALI", "SADE", "GEN_SALIDA", "CAMBIE_ID_SALIDA"}};
    for (const Doc &x : docs) {
        if (existe(x.tabla))
            continue;
        const QString p = QString::fromLatin1(x.p), d = QString::fromLatin1(x.d);
        loc.exec(path, QStringLiteral("create table %1 (%2_ID integer not null primary key, TIDO_COD integer, PREF_PRE varchar(4), "
                                      "BODE_COD char(2), %2_NUMERO varchar(6), %2_FECHA date, %2_IMPTOS numeric(15,2), "
                                      "%2_NOMTERC varchar(80), %2_OBS varchar(255), TERC_NIT varchar(20), %2_USUARIO varchar(10), "
                                      "%2_CONC varchar(80), %2_REFER varchar(20), %2_ANULADO char(1) default 'N', "
                                      "%2_TRANSMIT char(1), %2_TIPOREF integer, %2_IDREF integer, NUMOK char(1))")
                               .arg(QString::fromLatin1(x.tabla), p));
        loc.exec(path, QStringLiteral("create table %1 (%2_ID integer not null references %4 (%2_ID), %3_ITEM integer not null, "
                                      "ARTI_COD varchar(15) not null references ARTICULO (ARTI_COD), BODE_COD char(2), "
                                      "%3_CANT numeric(18,4), %3_UNIDAD varchar(8), %3_LOTE varchar(15), %3_FACTOR numeric(18,4), "
                                      "%3_DESC numeric(15,4), %3_OBS varchar(255), %3_IVAPORC numeric(15,4), "
                                      "%3_IVAMONTO numeric(15,2), %3_CONSUMO numeric(15,2), %3_CODBAR varchar(15), "
                                      "%3_COSTO numeric(18,4), %3_TOTAL numeric(18,2), %3_ANULADO char(1), %3_TRANSMIT char(1), "
                                      "primary key (%2_ID, %3_ITEM))")
                               .arg(QString::fromLatin1(x.detalle), p, d, QString::fromLatin1(x.tabla)));
        loc.exec(path, QStringLiteral("create sequence %1").arg(QString::fromLatin1(x.gen)));
        loc.exec(path, QStringLiteral("create procedure %1 returns (ID integer) as begin ID = gen_id(%2, 1); end")
                           .arg(QString::fromLatin1(x.proc), QString::fromLatin1(x.gen)));
        for (const char *t : {x.tabla, x.detalle})
            loc.exec(path, QStringLiteral("grant all on %1 to VELQUOR_USUARIO").arg(QString::fromLatin1(t)));
        loc.exec(path, QStringLiteral("grant execute on procedure %1 to VELQUOR_USUARIO").arg(QString::fromLatin1(x.proc)));
        loc.exec(path, QStringLiteral("grant usage on sequence %1 to procedure %2").arg(QString::fromLatin1(x.gen), QString::fromLatin1(x.proc)));
    }
}
