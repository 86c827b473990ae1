#pragma once

// What the replication tests stand on: a fresh copy of the demo location whose company 001 is the
// one working, and the companies 002 and 003 made from the same demo company (its file copied), so
// the items, families and price lists a copy refers to are there. The main data module is connected
// to 001 as the program connects it; the replication password lives in a secrets file of the test's
// own; the recording dialogs, a status line and a fixed clock.

#include "platform/files/secrets.h"
#include "shell/replicador.h"
#include "support/empresa.h"
#include "support/replica_companias.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ReplicaTest : public CompanyTest {
protected:
    ReplicaTest() { reloj = QDateTime(QDate(2026, 12, 15), QTime(9, 30)); }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepare_companias_replica(loc, secretos));
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        activa(QStringLiteral("SI"));
    }
    void TearDown() override
    {
        dm.ConReplica.close();
        CompanyTest::TearDown();
        suelte_secretos_replica();
    }

    // The master family on or off, immediate or not; the replication user.
    void activa(const QString &replicar, const QString &cuando = QStringLiteral("INMEDIATA"))
    {
        setConfigs({{"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", replicar},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", cuando},
                    {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", ""}});
    }
    void compania(const char *codigo, const char *nombre, const QString &servidor)
    {
        exec(QStringLiteral("insert into REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) values (?, ?, ?)"),
             {QString::fromLatin1(codigo), QString::fromUtf8(nombre), servidor});
    }

    // On another company of the location, as its owner.
    void execEn(const QString &cia, const QString &sql, const QVariantList &params = {})
    {
        loc.exec(loc.companyPath(cia), sql, params);
    }
    QVariant valueEn(const QString &cia, const QString &sql, const QVariantList &params = {})
    {
        return loc.value(loc.companyPath(cia), sql, params);
    }
    QStringList filasEn(const QString &cia, const QString &sql, const QVariantList &params = {})
    {
        return loc.rows(cia.isEmpty() ? loc.companyPath() : loc.companyPath(cia), sql, params);
    }
    // The queue as "<company><letter><reference>@<server>", in the order it was written.
    QStringList cola()
    {
        QStringList filas;
        for (const db::Row &r : admin.select(QStringLiteral("select RPAE_CIA || RPAE_TIPO || ARTI_COD || '@' || RPAE_SERVIDOR "
                                                            "from REPLICA_ARTICULO_ESTADO order by RPAE_FECHA, RPAE_HORA, RPAE_ID")))
            filas << r.text(0);
        return filas;
    }
    TReplicador replicador()
    {
        TReplicador r(dm.Velquor, dm.ConReplica);
        r.ubicacion = loc.location();
        return r;
    }

    QTemporaryDir secretos;
};
