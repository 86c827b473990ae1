#pragma once

// What the tests of the points ledgers stand on: the demo company with the third parties data
// module, the ledgers' screens registered with the customer search and the sellers master that open
// them, a customer and a seller of the tests' own, ledger rows written as the owner, and files to
// import.

#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "routesales/loyalty/pantallas_ptoscli.h"
#include "routesales/salesforce/pantallas_fuerza.h"
#include "shell/apertura.h"
#include "support/empresa.h"
#include "support/pantallas_abiertas.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

class LibrosPuntosTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ptoscli();
        ASSERT_EQ(fdmter, &ter);
        // The demo's ledgers are left out: each test writes its own rows (the owner's deletes move the
        // kept balances as any delete does).
        exec(QStringLiteral("delete from PUNTOS_CLIENTE"));
        exec(QStringLiteral("delete from PUNTOS_VENDEDOR"));
        cliente(QStringLiteral("900123456"), QStringLiteral("PUNTOS PRUEBA S.A.S."));
        cliente(QStringLiteral("900123457"), QStringLiteral("ALBA PRUEBA"));
        exec(QStringLiteral("insert into VENDEDORES (VEND_COD, VEND_NOMBRE, VEND_ESTADO, SUCU_ID) values (31, 'VENDEDOR PUNTOS', 'A', 0)"));
    }
    void TearDown() override
    {
        borre_pantallas_abiertas();
        CompanyTest::TearDown();
    }

    void cliente(const QString &nit, const QString &nombre)
    {
        // A customer of the demo with that NIT takes the test's name.
        exec(QStringLiteral("update or insert into TERCEROS (TERC_NIT, TERC_NOM, TERC_TIPOID, TERC_CLIE, TERC_PROV, TERC_ESTADO, "
                             "TERC_CONDUCTOR) values (?, ?, 'J', 'S', 'N', 'S', 'N') matching (TERC_NIT)"),
             {nit, nombre});
        if (cuenta(QStringLiteral("select count(*) from CLIENTES where TERC_NIT = ?"), {nit}) == 0)
            exec(QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD) values (?, ?)"), {nit, nit});
    }
    // A movement of a customer's ledger as the database writes one (type and document given).
    void movimiento_cliente(const QString &nit, const QDate &fecha, const char *db, const char *cr = "0", int tipo = 31,
                            int iddoc = 0)
    {
        exec(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, "
                             "PTCL_SALDO) values (0, ?, ?, ?, ?, ?, ?, 0)"),
             {nit, fecha, tipo, iddoc, QVariant::fromValue(dec(db)), QVariant::fromValue(dec(cr))});
    }
    void movimiento_vendedor(int vendedor, const QDate &fecha, const char *db, const char *cr = "0", int tipo = 31)
    {
        exec(QStringLiteral("insert into PUNTOS_VENDEDOR (PTVT_ID, VEND_COD, PTVT_FECHA, PTVT_TIPODOC, PTVT_IDDOC, PTVT_DB, PTVT_CR, "
                             "PTVT_SALDO) values (0, ?, ?, ?, 0, ?, ?, 0)"),
             {vendedor, fecha, tipo, QVariant::fromValue(dec(db)), QVariant::fromValue(dec(cr))});
    }

    // A file of the test's folder with these bytes.
    QString archivo(const char *nombre, const QByteArray &bytes)
    {
        const QString ruta = carpeta.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    }

    // Opens a registered screen as its openers do and makes it the active window.
    template <typename T>
    T *abra(const char *clase)
    {
        QWidget *w = abra_pantalla(QString::fromLatin1(clase));
        EXPECT_NE(w, nullptr) << clase;
        if (!w)
            return nullptr;
        EXPECT_TRUE(activate(w)) << clase;
        return qobject_cast<T *>(w);
    }
    // The screen of that class shown now, if any.
    static QWidget *visible(const char *clase)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(clase) && w->isVisible())
                return w;
        return nullptr;
    }
    static void clic(QPushButton *b)
    {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // A date typed into a date box as a clerk types it, then Tab.
    static void digite_fecha(ui::DateBox *caja, const QString &texto)
    {
        caja->setFocus();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The user is BODEGUERO, not an administrator, with or without FACTURACION 13, connected as the
    // program connects him (the database's rights apply).
    void usuario_sin_administracion(bool con_opcion_13)
    {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO' and ACUS_MODULO = 'FACTURACION' and ACUS_OPCION = 13"));
        if (con_opcion_13)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'FACTURACION', 13, 'S')"));
        dm.usuario_administrador = false;
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
        dm.Velquor.open();
    }

    Tfdmter ter;
    QTemporaryDir carpeta;
};
