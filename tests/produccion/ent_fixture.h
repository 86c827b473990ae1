#pragma once

// What the tests of the product entry stand on: the demo company (the cleaning kit 100901 with its
// quality parameters 1 and 2, supervisors, the entries' prefix "0000" of type 20 with its accounting
// interface), orders of the kit written as their save leaves them, earlier entries on them, and helpers
// that open the entry as the order search opens it and type into it as a clerk does.

#include "entradas/entrada_fixture.h"
#include "production/pantallas_produccion.h"
#include "production/produccionent.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace ent_fixture {

inline const QString kEntExceso =
    QStringLiteral("El número de unidades producidas excede el total ordenado más el porcentaje configurado.");
inline const QString kEntSuperior = QStringLiteral("Se ingresará un cantidad superior a la ordenada.");

class EntProduccionTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_produccion();
        setConfigs({{"INVENTARIO", "ENSAMBLES", "MAXIMO PORCENTAJE DE EXCESO EN ORDENES DE PRODUCCION", "10"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"},
                    {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "NO"},
                    {"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}});
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        // The demo's entries are not these tests' business; the prefix starts at its first number.
        exec(QStringLiteral("delete from PRODUCCION_ENTRADA_ENC"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'S', PREF_ACTIVO = 'S' "
                            "where TIDO_COD = 20 and PREF_PRE = '0000'"));
        ASSERT_GT(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO where TIDO_COD = 20")), 0);
    }
    void TearDown() override
    {
        inv.consulta_produccion = false;
        DocumentoTest::TearDown();
    }

    // An active order of `cantidad` kits, registered as its save leaves it (its materials not discharged).
    void orden(int id, const char *cantidad, const char *estado = "A")
    {
        exec(QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_NIT, PROR_NOMCLIENTE, "
                            "PROR_PRODUCTO, ARTI_COD, PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_ESTADO, "
                            "PROR_ANULADO, PROR_TRANSMIT, PROR_NUMOK, PROR_USUARIO, PROR_DESCARGA) values (?, '0000', ?, "
                            "'2026-12-01', null, null, '100901', '100901', 'KIT DE ASEO HOGAREÑA X 3', ?, 'UND', 1, '01', ?, "
                            "'N', 'N', 'S', 'ADMIN', 'N')"),
             {id, QStringLiteral("9%1").arg(id, 5, 10, QLatin1Char('0')), QVariant::fromValue(dec(cantidad)),
              QString::fromLatin1(estado)});
    }
    QString numero_orden(int id)
    {
        return value(QStringLiteral("select PREF_PRE || PROR_NUMERO from PRODUCCION_ORDEN where PROR_ID = ?"), {id}).toString().trimmed();
    }
    // An earlier entry on order `orden` as its save leaves it: one line of `cantidad` good kits.
    void entrada_previa(int id, int orden, const char *cantidad, const char *anulado = "N")
    {
        exec(QStringLiteral("insert into PRODUCCION_ENTRADA_ENC (PRDE_ID, PROR_ID, PROR_PRODUCTO, PRDE_PREF, PRDE_NUMERO, PRDE_FECHA, "
                            "PRDE_ANULADO, PRDE_NUMOK, PRDE_USUARIO, PRDE_BODPROD, PRDE_CANTPROD, PRDE_UNIPROD, PRDE_FACTORPR) "
                            "values (?, ?, '100901', 'ZZ', ?, '2026-12-05', 'N', 'N', 'ADMIN', '01', ?, 'UND', 1)"),
             {id, orden, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), QVariant::fromValue(dec(cantidad))});
        exec(QStringLiteral("insert into PRODUCCION_ENTRADA_DET (PRDE_ID, PREN_ITEM, ARTI_COD, BODE_COD, PREN_CANTOK, PREN_UNIDAD, "
                            "PREN_FACTOR, PREN_COSTO) values (?, 1, '100901', '01', ?, 'UND', 1, 1000)"),
             {id, QVariant::fromValue(dec(cantidad))});
        exec(QStringLiteral("update PRODUCCION_ENTRADA_ENC set PRDE_NUMOK = 'S' where PRDE_ID = ?"), {id});
        if (QString::fromLatin1(anulado) == QLatin1String("S"))
            exec(QStringLiteral("update PRODUCCION_ENTRADA_ENC set PRDE_ANULADO = 'S' where PRDE_ID = ?"), {id});
    }

    // The entry of order `id`, opened as the order search's F6 opens it.
    QPointer<Tfproduccionent> abra_entrada(int id)
    {
        inv.id_orden_produccion = QString::number(id);
        QPointer<Tfproduccionent> w = qobject_cast<Tfproduccionent *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfproduccionent")));
        if (!w)
            return w;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1100, 600);
        if (!w->cerrando())
            EXPECT_TRUE(activate(w));
        QApplication::processEvents();
        return w;
    }
    // A stored entry, opened read only as the documents search's consultation opens it.
    QPointer<Tfproduccionent> consulte_entrada(qint64 id)
    {
        inv.consulta_produccion = true;
        inv.id_entrada_produccion = QString::number(id);
        QPointer<Tfproduccionent> w = qobject_cast<Tfproduccionent *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfproduccionent")));
        if (!w)
            return w;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1100, 600);
        if (!w->abierta()) {
            // An entry that is not there: the screen says so and closes as it is shown.
            w->show();
            QApplication::setActiveWindow(w);
            (void)QTest::qWaitFor([&w] { return !w || !w->isVisible(); }, 3000);
            return w;
        }
        EXPECT_TRUE(activate(w));
        QApplication::processEvents();
        return w;
    }
    // A line of the order's product (the line's default) with `cantidad` good units.
    static void linea_producto(Tfproduccionent *w, const QString &cantidad)
    {
        linea_nueva(w);
        en_celda(w, QStringLiteral("PREN_CANTOK"), cantidad);
    }
    // F2; whether it stored the entry (the screen closes once it has).
    static bool grabe(QPointer<Tfproduccionent> &w)
    {
        tecla(w.data(), Qt::Key_F2);
        QApplication::processEvents();
        return !w || w->ultima_grabacion().grabada;
    }
    static db::Decimal cantidad_propuesta(Tfproduccionent *w)
    {
        return db::parseDisplay(w->EdCantidad->text()).value_or(db::Decimal(-1));
    }

    int entradas() { return cuenta(QStringLiteral("select count(*) from PRODUCCION_ENTRADA_ENC where PRDE_ID > 0")); }
    qint64 ultima_entrada()
    {
        return value(QStringLiteral("select max(PRDE_ID) from PRODUCCION_ENTRADA_ENC where PRDE_PREF = '0000'")).toLongLong();
    }
    QString estado(int orden)
    {
        return value(QStringLiteral("select PROR_ESTADO from PRODUCCION_ORDEN where PROR_ID = ?"), {orden}).toString().trimmed();
    }
    int movimientos_vivos(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 20 and MVAR_IDREF = ? "
                                     "and MVAR_ANULADO = 'N'"),
                      {id});
    }
    int comprobantes(qint64 id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 20 and ENCO_IDREF = ?"), {id});
    }
};

}  // namespace ent_fixture
