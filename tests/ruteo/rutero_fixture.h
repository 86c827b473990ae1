#pragma once

// What the route sheet tests stand on: the demo company (route 1 "CENTRO - LAURELES", district MED,
// channel 1, whose customer 901500100 has branch 01), sales invoices made for a case by the owner, a
// driver, and the sheet's rows read back.

#include "entradas/entrada_fixture.h"
#include "routesales/routesheets/pantallas_ruteros.h"
#include "routesales/routesheets/ruteros.h"
#include "sales/dmfact.h"
#include "sales/pantallas_ventas.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace rutero_fixture {

class RuteroTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        registrar_pantallas_ruteros();
        setConfigs({{"FACTURACION", "RUTERO", "TRAER AUTOMATICAMENTE FACTURAS DEL DISTRITO ASIGNADO", "NO"},
                    {"FACTURACION", "RUTERO", "PERMITIR AGREGAR FACTURAS DESPUES DE GRABAR POR PRIMERA VEZ EL RUTERO", "SI"},
                    {"FACTURACION", "RUTERO", "NUMERO DE DIAS PARA LLAMAR FACTURAS AL RUTERO", "0"},
                    {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"}});
    }
    // The editor as an outside caller opens it: "0" a new sheet, else the sheet's id.
    Tfruteros *editor(int id = 0)
    {
        fact.id_rutero = QString::number(id);
        return abra_pantalla<Tfruteros>();
    }

    // A live sales invoice of customer `nit` (branch 01) dated `fecha` for `total`: its id.
    int factura(const QString &prefijo, const QString &numero, const QDate &fecha, const QString &nit = QStringLiteral("901500100"),
                int total = 100000)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_FACTURA")).toInt();
        exec(QStringLiteral("insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, TERC_NIT, FACT_NOMCLIENTE, "
                            "FACT_SUCURSAL, VEND_COD, BODE_COD, LIPR_COD, FACT_TOTAL, FACT_USUARIO) "
                            "select ?, ?, ?, ?, ?, TERC_NIT, TERC_NOM, '01', 1, '01', 1, ?, 'ADMIN' from TERCEROS where TERC_NIT = ?"),
             {id, prefijo, numero, fecha, fecha.addDays(30), total, nit});
        return id;
    }
    // A stored sheet of prefix R1 with the invoices given (ids), live unless said otherwise: its id.
    int rutero(const QString &numero, const QList<int> &facturas, const QDate &fecha, const char *confirmado = "N",
               const char *anulado = "N")
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_RUTERO")).toInt();
        exec(QStringLiteral("insert into RUTERO (RUTE_ID, PREF_PRE, RUTE_NUMERO, RUTE_FECHA, RUTE_RUTA, RUTE_VEHICULO, RUTE_CONDUCTOR, "
                            "RUTE_NOMCOND, RUTE_ANULADO, RUTE_USUARIO, RUTE_CONFIMADO) values (?, 'R1', ?, ?, 1, 'TKV123', ?, 'CONDUCTOR', ?, "
                            "'ADMIN', ?)"),
             {id, numero, fecha, kConductor, QString::fromLatin1(anulado), QString::fromLatin1(confirmado)});
        int item = 0;
        for (int f : facturas)
            exec(QStringLiteral("insert into RUTERO_DETALLE (RUTE_ID, RUTD_ITEM, RUTD_FACTID, RUTD_PREF, RUTD_NUMERO) "
                                "select ?, ?, FACT_ID, PREF_PRE, FACT_NUMERO from FACTURAS where FACT_ID = ?"),
                 {id, ++item, f});
        return id;
    }
    // The demo's third party made a driver.
    void conductor() { exec(QStringLiteral("update TERCEROS set TERC_CONDUCTOR = 'S' where TERC_NIT = ?"), {kConductor}); }
    int lineas(int rutero) { return cuenta(QStringLiteral("select count(*) from RUTERO_DETALLE where RUTE_ID = ?"), {rutero}); }

    static inline const QString kConductor = QStringLiteral("890904567");
    Tfdmfact fact;
};

}  // namespace rutero_fixture
