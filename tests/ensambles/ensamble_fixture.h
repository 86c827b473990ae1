#pragma once

// What the tests of the assembly screen stand on: the demo company with the data modules, the
// assembly's configuration as an administrator leaves it, the operators, machines and shifts, items of
// their own (products with their bills of materials, components with stock in the main warehouse
// written through the ledger procedure, a remnant item) and helpers that type into the header as a user
// does.

#include "assembly/ensamble.h"
#include "assembly/pantallas_ensambles.h"
#include "entradas/entrada_fixture.h"
#include "items/pantallas_articulos.h"
#include "platform/db/clock.h"
#include "salidas/cuentas_familia.h"
#include "stock/pantallas_inventario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace ensamble_fixture {

class EnsambleTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", ""},
                    {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "NO"},
                    {"INVENTARIO", "ENSAMBLES", "FORMACIONES CON CANTIDADES TOTALES", "SI"},
                    {"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "NO"},
                    {"INVENTARIO", "ENSAMBLES", "OPERARIO Y MAQUINA OBLIGATORIOS", "NO"},
                    {"INVENTARIO", "ENSAMBLES", "ENSAMBLES CON UN ARTICULO PRINCIPAL COMO BASE", "NO"},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}});
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        // Whatever assemblies the demo holds are not these tests' business: the prefix starts at its
        // first number, typed by the user.
        exec(QStringLiteral("delete from ENSAMBLES"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 15"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N' where TIDO_COD = 15"));
        exec(QStringLiteral("delete from ENSAMBLE_OPERARIO"));
        exec(QStringLiteral("delete from ENSAMBLE_MAQUINA"));
        exec(QStringLiteral("delete from ENSAMBLE_TURNO"));
        exec(QStringLiteral("insert into ENSAMBLE_OPERARIO values (1, 'ANA TORRES')"));
        exec(QStringLiteral("insert into ENSAMBLE_OPERARIO values (2, 'LUIS PEREZ')"));
        exec(QStringLiteral("insert into ENSAMBLE_MAQUINA values (7, 'PRENSA HIDRAULICA')"));
        exec(QStringLiteral("insert into ENSAMBLE_TURNO values (1, 'MAÑANA')"));
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        registrar_pantallas_ensambles();
        articulos();
    }

    // All of family ZZ (with the demo detergents' accounts), stock in the main warehouse 01:
    // ZC1, ZC2: components, 100 each at 100 and 50; ZL1: a component kept by lots, lot L1 with 30 at 20.
    // ZR1: the remnant, unit weight 0.5 (ARTI_PESO 500).
    // ZP1: a product, base unit UND and a unit MIL of a thousand; its bill: ZC1 × 2.
    // ZP2: a product kept by weight (ARTI_PRODCANT "S", unit weight 1); its bill: ZC1 × 1, ZC2 × 1.
    // ZP3: a product whose bill takes 12.5 % of its quantity of ZC2.
    // ZP4: a product without bill.
    // ZP5: a product whose bill takes 2 of ZL1 (kept by lots) a unit.
    void articulos()
    {
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZZ', 'PRUEBAS DE ENSAMBLES')"));
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZZ', '001', 'PRUEBAS')"));
        exec(salida_fixture::cuentas_de_familia());
        auto articulo = [this](const char *cod, const char *des, const char *exist) {
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', 'ZZ', '001', 'A', ?, 'N', 0)"),
                 {QString::fromLatin1(cod), QString::fromLatin1(des), QString::fromLatin1(des).left(20),
                  QString::fromLatin1(exist)});
        };
        articulo("ZC1", "TORNILLO ENSAMBLE", "B");
        articulo("ZC2", "ARANDELA ENSAMBLE", "B");
        articulo("ZL1", "PEGANTE ENSAMBLE", "L");
        articulo("ZR1", "RETAL ENSAMBLE", "B");
        exec(QStringLiteral("update ARTICULO set ARTI_PESO = 500 where ARTI_COD = 'ZR1'"));
        articulo("ZP1", "MUEBLE ENSAMBLADO", "B");
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values ('ZP1', 'MIL', 1000, 1000, 'N')"));
        articulo("ZP2", "LAMINA POR PESO", "B");
        exec(QStringLiteral("update ARTICULO set ARTI_PRODCANT = 'S', ARTI_PESO = 1000 where ARTI_COD = 'ZP2'"));
        articulo("ZP3", "MEZCLA PORCENTUAL", "B");
        exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                            "values ('ZP3', 'MIL', 1000, 1000, 'N')"));
        articulo("ZP4", "PRODUCTO SIN COMPOSICION", "B");
        composicion("ZP1", 1, "ZC1", "2", nullptr);
        composicion("ZP2", 1, "ZC1", "1", nullptr);
        composicion("ZP2", 2, "ZC2", "1", nullptr);
        composicion("ZP3", 1, "ZC2", "0", "12.5");
        articulo("ZP5", "SELLO CON PEGANTE", "B");
        composicion("ZP5", 1, "ZL1", "2", nullptr);
        const QDate d = db::Clock::today().addDays(-10);
        grabe(14, 911, "ZC1", "01", d, "100", "100");
        grabe(14, 912, "ZC2", "01", d, "100", "50");
        grabe(14, 913, "ZL1", "01", d, "30", "20", QStringLiteral("L1"), QDate(2031, 1, 31));
    }

    void composicion(const char *producto, int item, const char *componente, const char *cantidad, const char *porcentaje)
    {
        exec(QStringLiteral("insert into ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, "
                            "ARPR_UNIDAD, ARPR_PORC) values (?, ?, ?, ?, ?, 'UND', ?)"),
             {QString::fromLatin1(producto), item, QString::fromLatin1(componente), QString::fromLatin1(componente),
              QVariant::fromValue(dec(cantidad)), porcentaje ? QVariant::fromValue(dec(porcentaje)) : QVariant()});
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

    Tfensambles *abra() { return abra_pantalla<Tfensambles>(); }

    // The print a save opens is closed at once (its own tests print).
    entrada_fixture::CierreVentanas cierre_impresion{QStringLiteral("Tfimprensamble")};

    // Types into a header box and leaves it with Enter, as the clerk does.
    static void en_caja(QLineEdit *caja, const QString &texto)
    {
        caja->setFocus();
        caja->selectAll();
        teclas(texto);
        tecla(Qt::Key_Return);
        QApplication::processEvents();
    }
    static void producto(Tfensambles *w, const QString &codigo) { en_caja(w->EdProducto, codigo); }
    static void cantidad(Tfensambles *w, const QString &q) { en_caja(w->EdCantidad, q); }
    static void elija(QComboBox *caja, const QVariant &dato)
    {
        const int i = caja->findData(dato);
        ASSERT_GE(i, 0);
        caja->setFocus();
        caja->setCurrentIndex(i);
        emit caja->activated(i);
        QApplication::processEvents();
    }
    // F2, as the clerk presses it.
    static bool grabe(Tfensambles *w)
    {
        tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        return w->ultima_grabacion().grabada;
    }
    static db::Decimal linea(Tfensambles *w, int fila, const char *campo)
    {
        return db::toDecimalOrZero(w->CDetalle->rowValues(fila).value(w->CDetalle->fieldIndex(QString::fromLatin1(campo))));
    }

    int ensambles_registrados() { return cuenta(QStringLiteral("select count(*) from ENSAMBLES where ENSA_ID > 0")); }
    int movimientos() { return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 15")); }
    db::Decimal existencia(const char *arti)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(SABO_CANT), 0) from SALDOS_BODEGA where ARTI_COD = ? "
                                                        "and BODE_COD = '01'"),
                                         {QString::fromLatin1(arti)}));
    }
};

}  // namespace ensamble_fixture
