#pragma once

// What the tests of the stock exit screen stand on: the demo company with the data modules, the
// exit's configuration as an administrator leaves it, items of their own (one kept by lots with a box
// of five, a kit and its components) with their stock written through the ledger procedure, and the
// document family's helpers that type into the screen as a user does.

#include "entradas/entrada_fixture.h"
#include "platform/db/clock.h"
#include "stock/salida.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace salida_fixture {

using entrada_fixture::CierreVentanas;
using entrada_fixture::Registro;

class SalidaTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR CASILLA DE IMPUESTOS INCLUIDOS EN LOS DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "NO"},
                    {"INVENTARIO", "SALIDAS", "REPLICAR COMO ENTRADA EN OTRA COMPAÑIA", "NO"},
                    {"INVENTARIO", "SALIDAS", "VERIFICAR CODIGOS DE LA RESERVA", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR", "SI"},
                    {"FACTURACION", "ARTICULOS", "IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA", "NO"},
                    {"FACTURACION", "DOCUMENTOS",
                     "FACTURAR ITEMS INDIVIDUALES DEL ENSAMBLE CON PRECIO COMO PORCENTAJE DEL PRECIO DEL ENSAMBLE", "SI"},
                    {"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "NO"},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", ""},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", ""},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", ""},
                    {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "NO"},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}});
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        // The demo's exits are not these tests' business (nor what the database kept of them): every
        // prefix starts at its first number.
        exec(QStringLiteral("delete from SALIDAS"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 12"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N', PREF_IVAINC = 'N' where TIDO_COD = 12"));
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        articulos();
    }

    // ZS1: kept by lots, base unit UND, boxes of 5 (CAJA), VAT 19 %; lot L1 holds 10 in 01, lot L2 20.
    // ZN1: a plain item without taxes, base unit UND; 7 in 01, nothing in 02.
    // All of family ZZ. ZC1, ZC2, ZC3: 100 each in 01.
    // ZK1: a kit of ZC1 (2 UND), ZC2 (1 UND) and ZC3 (3 UND), shares 50 + 30 + 20.
    // ZK2: a kit whose shares make 99.99.
    void articulos()
    {
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZZ', 'PRUEBAS DE SALIDAS')"));
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZZ', '001', 'PRUEBAS')"));
        auto articulo = [this](const char *cod, const char *des, const char *exist, const char *ensamble, int iva) {
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', 'ZZ', '001', 'A', ?, ?, ?)"),
                 {QString::fromLatin1(cod), QString::fromLatin1(des), QString::fromLatin1(des).left(20),
                  QString::fromLatin1(exist), QString::fromLatin1(ensamble), iva});
        };
        articulo("ZS1", "ATUN SALIDA LOMITOS", "L", "N", 2);
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values ('ZS1', 'CAJA', 5, 5, 'N')"));
        articulo("ZN1", "TORNILLO SALIDA", "B", "N", 0);
        articulo("ZC1", "COMPONENTE UNO", "B", "N", 0);
        articulo("ZC2", "COMPONENTE DOS", "B", "N", 0);
        articulo("ZC3", "COMPONENTE TRES", "B", "N", 0);
        articulo("ZK1", "KIT SALIDA", "B", "S", 0);
        articulo("ZK2", "KIT INCOMPLETO", "B", "S", 0);
        auto parte = [this](const char *kit, int item, const char *comp, const char *cant, const char *porc) {
            exec(QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, "
                                "ARPR_UNIDAD, ARPR_PORC) values (?, ?, ?, ?, ?, 'UND', ?)"),
                 {QString::fromLatin1(kit), item, QString::fromLatin1(comp), QString::fromLatin1(comp),
                  QVariant::fromValue(dec(cant)), QVariant::fromValue(dec(porc))});
        };
        parte("ZK1", 1, "ZC1", "2", "50");
        parte("ZK1", 2, "ZC2", "1", "30");
        parte("ZK1", 3, "ZC3", "3", "20");
        parte("ZK2", 1, "ZC1", "1", "50");
        parte("ZK2", 2, "ZC2", "1", "49.99");
        const QDate d = db::Clock::today().addDays(-10);
        grabe(14, 901, "ZS1", "01", d, "10", "1000", QStringLiteral("L1"), QDate(2030, 1, 31));
        grabe(14, 902, "ZS1", "01", d, "20", "1000", QStringLiteral("L2"), QDate(2031, 1, 31));
        grabe(14, 903, "ZN1", "01", d, "7", "500");
        for (const char *c : {"ZC1", "ZC2", "ZC3"})
            grabe(14, 904, c, "01", d, "100", "100");
    }

    // One stock effect through the ledger procedure, in its own transaction (base units).
    void grabe(int tipo, int id, const char *arti, const char *bode, const QDate &fecha, const char *cantidad,
               const char *costo = nullptr, const QString &lote = {}, const QDate &vence = {})
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, 1, ?, ?, ?, ?, null, ?, ?, ?, null, null)"));
        s.bindAll({tipo, id, QString::fromLatin1(arti), QString::fromLatin1(bode), lote.isEmpty() ? QVariant() : QVariant(lote),
                   vence.isValid() ? QVariant(vence) : QVariant(), fecha, QVariant::fromValue(dec(cantidad)),
                   costo ? QVariant::fromValue(dec(costo)) : QVariant()});
        s.execute(&tr);
        tr.commit();
    }

    // The exit screen, opened and shown as the active window.
    TFSalidas *abra() { return abra_pantalla<TFSalidas>(); }

    int salidas_registradas() { return cuenta(QStringLiteral("select count(*) from SALIDAS where SALI_ID > 0")); }
    QStringList infos_con(const QString &inicio) const
    {
        QStringList t;
        for (const QString &i : infos())
            if (i.startsWith(inicio))
                t << i;
        return t;
    }
    // Leaves the line being typed: a lot typed last posts the line and the grid starts the next one,
    // which, still empty, goes.
    static bool termine_linea(TFSalidas *w)
    {
        w->DgDetalle->commitEditor();
        if (w->CDetalle->state() == db::ClientDataSet::Insert && w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty()) {
            w->CDetalle->cancel();
            return true;
        }
        return w->CDetalle->post();
    }
    // The values of one column of every line, in the grid's order.
    static QStringList columna(TFSalidas *w, const QString &campo)
    {
        QStringList t;
        const int f = w->CDetalle->fieldIndex(campo);
        for (int i = 0; i < w->CDetalle->recordCount(); ++i)
            t << w->CDetalle->rowValues(i).value(f).toString().trimmed();
        return t;
    }
};

}  // namespace salida_fixture
