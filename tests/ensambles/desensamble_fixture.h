#pragma once

// What the tests of the disassembly screen stand on: the assembly's fixture (the demo company, the
// configuration, the ZZ family's components ZC1 and ZC2 with stock, ZL1 kept by lots) plus products to
// take apart, each with stock in the main warehouse written through the ledger procedure:
//   ZD1: weight 50, 10 units at 100; bill ZC1 30 %, ZC2 70 %.
//   ZD2: weight 50, 10 units at 100; bill ZC1 30 % with a waste of 10 %, ZC2 70 %.
//   ZD3: kept by lots, weight 50, lot P1 (expiry 2031/06/30) 5 units at 100; bill ZC1 30 %, ZC2 70 %.
//   ZD4: weight 100, 10 units at 100; bill ZL1 100 % (a component kept by lots).
//   ZD5: weight 100, 10 units at 100; bill ZC3 30 %, ZC4 70 % (components at 1 each).
//   ZD6: weight 100, 10 units at 100; bill ZC5 100 % (a component never valued: cost 0).
//   ZD7: no weight, 10 units at 100; bill ZC1 30 % and ZC2 × 2.

#include "assembly/desensamble.h"
#include "ensambles/ensamble_fixture.h"

#include "platform/db/numberformat.h"

#include <QComboBox>
#include <QLineEdit>

namespace desensamble_fixture {

class DesensambleTest : public ensamble_fixture::EnsambleTest {
protected:
    void SetUp() override
    {
        EnsambleTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("delete from DESENSAMBLES"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 16"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N' where TIDO_COD = 16"));
        productos();
    }

    void articulo(const char *cod, const char *des, const char *exist, const char *peso)
    {
        exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                            "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD, ARTI_PESO) values (?, ?, ?, 'UND', 'ZZ', '001', 'A', ?, 'N', 0, ?)"),
             {QString::fromLatin1(cod), QString::fromLatin1(des), QString::fromLatin1(des).left(20), QString::fromLatin1(exist),
              peso ? QVariant::fromValue(dec(peso)) : QVariant()});
    }
    void fila(const char *producto, int item, const char *componente, const char *cantidad, const char *porcentaje,
              const char *merma = nullptr)
    {
        exec(QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, "
                            "ARPR_UNIDAD, ARPR_PORC, ARPR_MERMA) values (?, ?, ?, ?, ?, 'UND', ?, ?)"),
             {QString::fromLatin1(producto), item, QString::fromLatin1(componente), QString::fromLatin1(componente),
              QVariant::fromValue(dec(cantidad)), porcentaje ? QVariant::fromValue(dec(porcentaje)) : QVariant(),
              merma ? QVariant::fromValue(dec(merma)) : QVariant()});
    }

    void productos()
    {
        const QDate d = db::Clock::today().addDays(-10);
        articulo("ZC3", "TAPA DESENSAMBLE", "B", nullptr);
        articulo("ZC4", "CUERPO DESENSAMBLE", "B", nullptr);
        articulo("ZC5", "EMPAQUE SIN COSTO", "B", nullptr);
        grabe(14, 931, "ZC3", "01", d, "100", "1");
        grabe(14, 932, "ZC4", "01", d, "100", "1");
        articulo("ZD1", "CAJA POR DESARMAR", "B", "50");
        fila("ZD1", 1, "ZC1", "0", "30");
        fila("ZD1", 2, "ZC2", "0", "70");
        grabe(14, 941, "ZD1", "01", d, "10", "100");
        articulo("ZD2", "CAJA CON MERMA", "B", "50");
        fila("ZD2", 1, "ZC1", "0", "30", "10");
        fila("ZD2", 2, "ZC2", "0", "70");
        grabe(14, 942, "ZD2", "01", d, "10", "100");
        articulo("ZD3", "CAJA POR LOTES", "L", "50");
        fila("ZD3", 1, "ZC1", "0", "30");
        fila("ZD3", 2, "ZC2", "0", "70");
        grabe(14, 943, "ZD3", "01", d, "5", "100", QStringLiteral("P1"), QDate(2031, 6, 30));
        articulo("ZD4", "CAJA CON PEGANTE", "B", "100");
        fila("ZD4", 1, "ZL1", "0", "100");
        grabe(14, 944, "ZD4", "01", d, "10", "100");
        articulo("ZD5", "CAJA DE VALOR CIEN", "B", "100");
        fila("ZD5", 1, "ZC3", "0", "30");
        fila("ZD5", 2, "ZC4", "0", "70");
        grabe(14, 945, "ZD5", "01", d, "10", "100");
        articulo("ZD6", "CAJA DE EMPAQUES", "B", "100");
        fila("ZD6", 1, "ZC5", "0", "100");
        grabe(14, 946, "ZD6", "01", d, "10", "100");
        articulo("ZD7", "CAJA SIN PESO", "B", nullptr);
        fila("ZD7", 1, "ZC1", "0", "30");
        fila("ZD7", 2, "ZC2", "2", nullptr);
        grabe(14, 947, "ZD7", "01", d, "10", "100");
    }

public:
    // The owner's SQL, for the tables of cases.
    void sql(const QString &texto) { exec(texto); }

protected:
    Tfdesensambles *abra_desensamble() { return abra_pantalla<Tfdesensambles>(); }

    // The print a save opens is closed at once.
    entrada_fixture::CierreVentanas cierre_impresion_desensamble{QStringLiteral("Tfimprdesensamble")};

    static void producto(Tfdesensambles *w, const QString &codigo) { en_caja(w->EdProducto, codigo); }
    static void cantidad(Tfdesensambles *w, const QString &q) { en_caja(w->EdCantidad, q); }
    static bool grabe(Tfdesensambles *w)
    {
        tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        return w->ultima_grabacion().grabada;
    }
    using EnsambleTest::grabe;
    static db::Decimal linea(Tfdesensambles *w, int fila, const char *campo)
    {
        return db::toDecimalOrZero(w->CDetalle->rowValues(fila).value(w->CDetalle->fieldIndex(QString::fromLatin1(campo))));
    }
    static QVariant linea_valor(Tfdesensambles *w, int fila, const char *campo)
    {
        return w->CDetalle->rowValues(fila).value(w->CDetalle->fieldIndex(QString::fromLatin1(campo)));
    }

    int registrados() { return cuenta(QStringLiteral("select count(*) from DESENSAMBLES where DESE_ID > 0")); }
    int lineas_registradas() { return cuenta(QStringLiteral("select count(*) from DESENSAMBLES_DETALLE where DESE_ID > 0")); }
    int movimientos_desensamble() { return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 16")); }
    int comprobantes_desensamble()
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 16"));
    }
    int ultimo() { return value(QStringLiteral("select max(DESE_ID) from DESENSAMBLES")).toInt(); }
};

}  // namespace desensamble_fixture
