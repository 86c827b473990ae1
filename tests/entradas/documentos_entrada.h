#pragma once

// What the tests of the entry search and the entry consultation stand on: the demo company with the
// inventory and accounting data modules, the entry screens registered, the demo's entries removed,
// entries written straight into ENTRADAS and ENTRADAS_DETALLE as a saved entry leaves them, and optionally a second company (002,
// the demo company's file copied) that holds warehouse 01's stock, reached with the replication user.

#include "support/empresa.h"
#include "support/pantalla_usuario.h"

#include "accounting/dmcnt.h"
#include "platform/files/secrets.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/pantallas_inventario.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace documentos_entrada {

class EntradasPantallaTest : public CompanyTest {
protected:
    // Set in a derived fixture's constructor: company 002 is made and warehouse 01 sends it its stock.
    bool otra_compania = false;

    void SetUp() override
    {
        if (otra_compania) {
            QDir().mkpath(loc.location() + QStringLiteral("/datos/002"));
            ASSERT_TRUE(QFile::copy(loc.companyPath(), loc.companyPath(QStringLiteral("002"))));
            files::setSecretStore(files::SecretStore::File);
            files::setSecretFolder(secretos.path());
            ASSERT_TRUE(files::writeSecret(files::replicationSecretKey(), QStringLiteral("Clave-Replica")));
        }
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_inventario();
        // The demo's entries go (with what the database did for them): each test lists its own.
        exec(QStringLiteral("delete from ENTRADAS"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 11"));
        setConfigs({{"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", ""},
                    {"INVENTARIO", "ARTICULOS", "NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "SYSDBA"},
                    {"INVENTARIO", "DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "NO"}});
        if (otra_compania) {
            exec(QStringLiteral("update BODEGA set BODE_REPLICA = '002', BODE_PREFENTREP = 'RE' where BODE_COD = '01'"));
            // The stock company holds only the copies the tests make.
            for (const char *tabla : {"ENTRADAS", "SALIDAS"})
                loc.exec(loc.companyPath(QStringLiteral("002")), QStringLiteral("delete from %1").arg(QLatin1String(tabla)));
        }
    }
    void TearDown() override
    {
        // Screens left open go before the data modules they use.
        QList<QPointer<QWidget>> pantallas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("ui::ScreenBase"))
                pantallas << w;
        for (const QPointer<QWidget> &w : pantallas)
            delete w.data();
        dm.ConReplica.close();
        CompanyTest::TearDown();
        if (otra_compania) {
            files::setSecretFolder(QString());
            files::setSecretStore(files::SecretStore::Automatic);
        }
    }

    // The copy of movements to the stock company switched on.
    void replicacion(bool si)
    {
        const QString v = si ? QStringLiteral("SI") : QStringLiteral("NO");
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", v},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", v}});
    }

    // The program's user: an administrator or not, with the rights listed (module INVENTARIO unless
    // the option is given as CONTABILIDAD's).
    void usuario(const QString &codigo, bool administrador, const QList<int> &opciones = {})
    {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = ?"), {codigo});
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, 'INVENTARIO', ?, 'S')"),
                 {codigo, o});
        dm.usuario_actual = codigo;
        dm.usuario_administrador = administrador;
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), codigo, QStringLiteral("x"));
        dm.Velquor.open();
    }

    // A registered entry of item 100101 written as the save leaves it (the database takes it to the
    // stock ledger and the audit trail): 5 units at 1,000 plus 19% VAT, and a second line of 2 packs.
    struct Entrada {
        qint64 id;
        const char *prefijo = "0000";
        const char *numero = "000001";
        QDate fecha = QDate(2026, 12, 10);
        const char *concepto = "Compra";
        const char *referencia = "";
        const char *tercero = "PROVEEDOR S.A.";
        const char *bodega = "01";
    };
    qint64 entrada(const Entrada &e)
    {
        dm.Velquor.execute(QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, "
                                          "ENTR_CONC, ENTR_REFER, ENTR_IMPTOS, ENTR_NOMTERC, TERC_NIT, ENTR_ANULADO, ENTR_USUARIO, "
                                          "ENTR_OBS) values (?, 11, ?, ?, ?, ?, ?, ?, 'N', ?, '890900123', 'N', ?, 'Llegó completa')"),
                           {e.id, QString::fromUtf8(e.prefijo), QString::fromLatin1(e.bodega), QString::fromLatin1(e.numero), e.fecha,
                            QString::fromUtf8(e.concepto), QString::fromUtf8(e.referencia), QString::fromUtf8(e.tercero),
                            dm.usuario_actual});
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, ENDE_CANT, "
                                          "ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, ENDE_IVAPORC, ENDE_IVAMONTO, ENDE_TOTAL, ENDE_DESC, "
                                          "ENDE_ANULADO) values (?, 1, '100101', '100101', ?, 5, 'UND', 1, 1000, 19, 950, 5950, "
                                          "'PRIMERA LINEA', 'N')"),
                           {e.id, QString::fromLatin1(e.bodega)});
        exec(QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, ENDE_CANT, "
                                          "ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, ENDE_IVAPORC, ENDE_IVAMONTO, ENDE_TOTAL, ENDE_DESC, "
                                          "ENDE_ANULADO) values (?, 2, '100101', '100101', ?, 2, 'UND', 1, 2000, 0, 0, 4000, "
                                          "'SEGUNDA LINEA', 'N')"),
                           {e.id, QString::fromLatin1(e.bodega)});
        return e.id;
    }

    // The stock of item 100101 in warehouse 01.
    QString existencia()
    {
        return db::variantToText(value(QStringLiteral("select coalesce(sum(SABO_CANT), 0) from SALDOS_BODEGA "
                                                      "where ARTI_COD = '100101' and BODE_COD = '01'")));
    }
    // The rows of a query as "a|b|c".
    QStringList filas(const QString &sql, const QVariantList &params = {}, const QString &cia = QString())
    {
        return loc.rows(cia.isEmpty() ? loc.companyPath() : loc.companyPath(cia), sql, params, true);
    }
    // The audit rows of an entry as "<operation>|<user>|<reason>".
    QStringList auditoria(qint64 id)
    {
        return filas(QStringLiteral("select AUDI_OPER, AUDI_USUARIO, coalesce(AUDI_RAZON, '') from AUDITORIA where TIDO_COD = 11 "
                                    "and AUDI_IDDOC = ? order by AUDI_ID"),
                     {id});
    }

    // Types a text key by key into a box, accents and all, as a user does.
    static void teclee(QWidget *caja, const QString &texto)
    {
        caja->setFocus();
        for (const QChar c : texto) {
            const int tecla = c.toUpper().unicode();
            QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja, &pulsada);
            QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja, &soltada);
        }
    }

    // A screen of the program created and shown as the active window, as a menu opens it; null when
    // it closed itself on opening.
    template <typename T>
    T *abra()
    {
        return abra_pantalla<T>(1100, 600);
    }
    // The top-level screen of a class that is showing, or null.
    static QWidget *visible(const char *clase) { return pantalla_visible(clase); }

    TfdmInv inv;
    Tfdmcnt cnt;
    QTemporaryDir secretos;
};

}  // namespace documentos_entrada
