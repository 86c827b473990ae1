#pragma once

// What the tests of third parties stand on: a fresh copy of the demo company, the main data module
// connected to it with a status line, the item and third parties data modules, the recording dialogs
// and a fixed clock; helpers that write configuration values, third parties and their role rows the
// way the program's own screens and the documents of other areas leave them.

#include "items/dmart.h"
#include "parties/dmter.h"
#include "parties/pantallas_terceros.h"
#include "support/empresa.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

class TercerosTest : public CompanyTest {
protected:
    TercerosTest() { duracion_busquedas = 2000; }

    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        // The keys of third parties as the demo company has them.
        setConfigs({{"CONTABILIDAD", "TERCEROS", "PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT", "NO"},
                    {"CONTABILIDAD", "TERCEROS", "PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT", "NO"},
                    {"CONTABILIDAD", "TERCEROS", "CODIGO DE CIUDAD A SUGERIR", "05001"},
                    {"CONTABILIDAD", "TERCEROS", "CODIGO DE GRUPO PROVEEDORES", "01"},
                    {"COMPRAS", "FACTURAS", "PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO", "15"}});
        registrar_pantallas_terceros();
        ASSERT_EQ(fdmter, &ter);
    }

    // A third party of our own: flags "S"/"N", state "S" active.
    void tercero(const QString &nit, const QString &nombre, const QString &clie = QStringLiteral("N"),
                 const QString &prov = QStringLiteral("N"), const QString &estado = QStringLiteral("S"),
                 const QString &conductor = QStringLiteral("N"))
    {
        exec(QStringLiteral("insert into TERCEROS (TERC_NIT, TERC_NOM, TERC_TIPOID, TERC_CLIE, TERC_PROV, TERC_ESTADO, "
                            "TERC_CONDUCTOR) values (?, ?, 'J', ?, ?, ?, ?)"),
             {nit, nombre, clie, prov, estado, conductor});
    }
    // Its customer row.
    void cliente(const QString &nit, const QString &estado = QStringLiteral("A"), int vendedor = 3, int cobrador = 1,
                 const char *rtefte = "2.5", const char *rteiva = "15", const char *rteica = "0.7",
                 const char *rtcree = "0.4", const char *base = "1065000", const char *dtomax = "7.5",
                 const QVariant &cupo = QVariant::fromValue(dec("2500000")))
    {
        exec(QStringLiteral("insert into CLIENTES (TERC_NIT, CLIE_COD, CLIE_ESTADO, VEND_COD, COBR_COD, CLIE_RTEFTE, CLIE_RTEIVA, "
                            "CLIE_RTEICA, CLIE_RTCREE, CLIE_RTFTEBASE, CLIE_DTOMAX, CLIE_CUPO) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {nit, nit, estado, vendedor, cobrador, QVariant::fromValue(dec(rtefte)), QVariant::fromValue(dec(rteiva)),
              QVariant::fromValue(dec(rteica)), QVariant::fromValue(dec(rtcree)), QVariant::fromValue(dec(base)),
              QVariant::fromValue(dec(dtomax)), cupo});
    }
    // Its supplier row.
    void proveedor(const QString &nit, const QString &simplificado = QStringLiteral("N"), const char *retefte = "2.5",
                   const char *rteiva = "15", const char *rteica = "0.7", const char *rtcree = "0.4",
                   const char *base = "1065000", const char *baseIca = "300000")
    {
        exec(QStringLiteral("insert into PROVEEDORES (TERC_NIT, GRPR_COD, PROV_SIMPLIFICADO, PROV_RETEFTE, PROV_RTEIVA, "
                            "PROV_RTEICA, PROV_RTCREE, PROV_RTFTEBASE, PROV_RTICABASE) values (?, '01', ?, ?, ?, ?, ?, ?, ?)"),
             {nit, simplificado, QVariant::fromValue(dec(retefte)), QVariant::fromValue(dec(rteiva)),
              QVariant::fromValue(dec(rteica)), QVariant::fromValue(dec(rtcree)), QVariant::fromValue(dec(base)),
              QVariant::fromValue(dec(baseIca))});
    }

    TfdmArt art;
    Tfdmter ter;
};
