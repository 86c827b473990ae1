#pragma once

// What the tests of the material exit stand on: the production order tests' company (items ZC1, ZC2 with
// 100 in warehouse 01, ZL1 kept by lots with lot L1, the product ZP6 whose bill is ZC1 x 2 and ZC2 x 0.5),
// ZC1 also sold by the dozen (DOC, 12), the exits' automatic prefix with its accounting interface, and
// helpers that write an order as its save leaves it and open the exit as the order search opens it.

#include "production/imprproduccionsal.h"
#include "produccion/ord_fixture.h"
#include "production/produccionsal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <utility>

namespace sal_fixture {

class SalidaProdTest : public ord_fixture::OrdenTest {
protected:
    // The ledger's stock effect of the assembly tests (the order tests' F2 has the same name).
    using ensamble_fixture::EnsambleTest::grabe;

    void SetUp() override
    {
        OrdenTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"}});
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 28"));
        exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                            "PREF_CENTRO, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (28, '0000', '000001', 'S', 'N', "
                            "'01', '01', 'PR', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE)"));
        ASSERT_GT(cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO where TIDO_COD = 28 and PREF_PRE = '0000'")), 0);
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values ('ZC1', 'DOC', 12, 12, 'N')"));
        exec(QStringLiteral("update ARTICULO set ARTI_PESO = 250 where ARTI_COD = 'ZC1'"));
    }

    // An order of `cantidad` ZP6 as its save leaves it with the discharge key off (nothing left stock):
    // its lines from the bill, ZC1 x 2 and ZC2 x 0.5 a unit. `descarga` "S": as saved with the key on.
    void orden(int id, const char *cantidad, const char *descarga = "N", const char *estado = "A")
    {
        exec(QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_NIT, PROR_NOMCLIENTE, "
                            "PROR_PRODUCTO, ARTI_COD, PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_ESTADO, "
                            "PROR_ANULADO, PROR_NUMOK, PROR_USUARIO, PROR_DESCARGA) values (?, '0000', ?, ?, null, 'CLIENTE DE "
                            "PRUEBA', 'ZP6', 'ZP6', 'CAJA PRODUCIDA', ?, 'UND', 1, '01', ?, 'N', 'N', 'ADMIN', ?)"),
             {id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), db::Clock::today().addDays(-3), QVariant::fromValue(dec(cantidad)),
              QString::fromLatin1(estado), QString::fromLatin1(descarga)});
        const db::Decimal q = dec(cantidad);
        int item = 0;
        for (const auto &[arti, por] : {std::pair{"ZC1", "2"}, std::pair{"ZC2", "0.5"}})
            exec(QStringLiteral("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, PODE_DESC, PODE_CANT, "
                                "PODE_UNIDAD, PODE_FACTOR, PODE_BODEGA, PODE_ANULADO) values (?, ?, ?, ?, 'MATERIAL', ?, 'UND', 1, "
                                "'01', 'N')"),
                 {id, ++item, QString::fromLatin1(arti), QString::fromLatin1(arti),
                  QVariant::fromValue(q.multiply(dec(por), db::Rounding::HalfEven))});
        exec(QStringLiteral("update PRODUCCION_ORDEN set PROR_NUMOK = 'S' where PROR_ID = ?"), {id});
    }

    // The exit as "F7:Salida Material" of the order search opens it.
    Tfproduccionsal *abra_salida(int orden)
    {
        fdmInv->id_orden_produccion = QString::number(orden);
        fdmInv->id_salida_produccion.clear();
        return abra_pantalla<Tfproduccionsal>();
    }
    // A stored exit as the documents search's "F4: Consultar" opens it: the flag, the slot, the class
    // registered under the exit's screen name.
    QPointer<Tfproduccionsal> consulte(int id)
    {
        fdmInv->consulta_produccion = true;
        fdmInv->id_salida_produccion = QString::number(id);
        QPointer<Tfproduccionsal> c = qobject_cast<Tfproduccionsal *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfproduccionsal")));
        if (c) {
            c->setAttribute(Qt::WA_DeleteOnClose);
            c->resize(1000, 560);
            // One that is not there tells so and closes as it shows.
            if (c->abierta())
                EXPECT_TRUE(activate(c.data()));
            else
                c->show();
        }
        QApplication::processEvents();
        return c;
    }

    // F2 on a screen that closes after its save: whether it wrote (the screen is not touched afterwards).
    bool grabe_salida(Tfproduccionsal *w, int *id = nullptr)
    {
        QPointer<Tfproduccionsal> p(w);
        tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        if (p.isNull())
            return ultimo_id() > 0 && (id ? (*id = ultimo_id(), true) : true);
        const bool grabada = p->ultima_grabacion().grabada;
        if (grabada && id)
            *id = p->ultima_grabacion().id;
        return grabada;
    }

    int ultimo_id() { return value(QStringLiteral("select coalesce(max(PRSA_ID), 0) from PRODUCCION_SALIDA_ENC")).toInt(); }
    int salidas() { return cuenta(QStringLiteral("select count(*) from PRODUCCION_SALIDA_ENC where PRSA_ID > 0")); }
    int movimientos_salida(int id)
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 28 and MVAR_IDREF = ? and "
                                     "MVAR_ANULADO = 'N'"),
                      {id});
    }
    int comprobantes_salida(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 28 and ENCO_IDREF = ?"), {id});
    }
    static db::Decimal columna(TPantallaDocumento *w, int fila, const char *campo)
    {
        return db::toDecimalOrZero(w->CDetalle->rowValues(fila).value(w->CDetalle->fieldIndex(QString::fromLatin1(campo))));
    }
    static QString texto_columna(TPantallaDocumento *w, int fila, const char *campo)
    {
        return w->CDetalle->rowValues(fila).value(w->CDetalle->fieldIndex(QString::fromLatin1(campo))).toString().trimmed();
    }

    // The print a save opens is closed at once (its own tests print).
    entrada_fixture::CierreVentanas cierre_impresion_salida{QStringLiteral("Tfimprproduccionsal")};
};

}  // namespace sal_fixture
