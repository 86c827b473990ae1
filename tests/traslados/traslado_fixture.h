#pragma once

// What the tests of the transfer screen stand on: the demo company with the data modules, the
// transfer's configuration as an administrator leaves it, items of their own (one kept by lots with a
// box of twelve, a plain one with a box of twelve, one with VAT and consumption tax) with their stock
// in the main warehouse written through the ledger procedure, and the document family's helpers that
// type into the screen as a user does.

#include "entradas/entrada_fixture.h"
#include "platform/db/clock.h"
#include "salidas/cuentas_familia.h"
#include "stock/traslado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace traslado_fixture {

using entrada_fixture::CierreVentanas;
using entrada_fixture::Registro;

class TrasladoTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS", "SI"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR CASILLA DE IMPUESTOS INCLUIDOS EN LOS DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR FAMILIA Y GRUPO DE INVENTARIO", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR", "NO"},
                    {"INVENTARIO", "TRASLADOS", "ACTIVAR SIEMPRE LA ENTREGA CONFIRMADA EN TRASLADOS", ""},
                    {"INVENTARIO", "TRASLADOS", "NUMERO DE ORDEN OBLIGATORIO", "NO"},
                    {"INVENTARIO", "ARTICULOS", "REPLICAR CAMBIOS EN ARTICULOS", "NO"},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", ""},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"},
                    {"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", ""},
                    {"INVENTARIO", "EXISTENCIAS", "AVISAR SI EXISTENCIA BAJO MINIMO", "NO"},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}});
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        // Whatever transfers the demo holds are not these tests' business: the prefix starts at its
        // first number, typed by the user.
        exec(QStringLiteral("delete from TRASFERENCIAS"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 13"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N', PREF_IVAINC = 'N' where TIDO_COD = 13"));
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        articulos();
    }

    // All of family ZZ (with the demo detergents' accounts), in the main warehouse 01:
    // ZT1: kept by lots, base unit UND, boxes of twelve (CAJA), VAT 19 %; lot L1 holds 30, lot L2 6.
    // ZT2: plain, base unit UND, boxes of twelve, no VAT; 15 at 100.
    // ZT3: plain, VAT 19 % and a consumption tax of 50 a unit; 10 at 1000.
    // ZT4: plain, VAT 19 %, no consumption tax; 10 at 1000.
    void articulos()
    {
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZZ', 'PRUEBAS DE TRASLADOS')"));
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZZ', '001', 'PRUEBAS')"));
        exec(salida_fixture::cuentas_de_familia());
        auto articulo = [this](const char *cod, const char *des, const char *exist, int iva) {
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', 'ZZ', '001', 'A', ?, 'N', ?)"),
                 {QString::fromLatin1(cod), QString::fromLatin1(des), QString::fromLatin1(des).left(20),
                  QString::fromLatin1(exist), iva});
        };
        auto cajas = [this](const char *cod) {
            exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                                "values (?, 'CAJA', 12, 12, 'N')"),
                 {QString::fromLatin1(cod)});
        };
        articulo("ZT1", "ATUN TRASLADO", "L", 2);
        cajas("ZT1");
        articulo("ZT2", "TUERCA TRASLADO", "B", 0);
        cajas("ZT2");
        articulo("ZT3", "GASEOSA TRASLADO", "B", 2);
        exec(QStringLiteral("update ARTICULO set ARTI_CONSUMO = 50 where ARTI_COD = 'ZT3'"));
        articulo("ZT4", "LECHE TRASLADO", "B", 2);
        const QDate d = db::Clock::today().addDays(-10);
        grabe(14, 901, "ZT1", "01", d, "30", "1000", QStringLiteral("L1"), QDate(2030, 1, 31));
        grabe(14, 902, "ZT1", "01", d, "6", "1000", QStringLiteral("L2"), QDate(2031, 1, 31));
        grabe(14, 903, "ZT2", "01", d, "15", "100");
        grabe(14, 904, "ZT3", "01", d, "10", "1000");
        grabe(14, 905, "ZT4", "01", d, "10", "1000");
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

    void politica_existencias(const char *accion)
    {
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", accion}});
    }
    void politica_confirmacion(const char *valor)
    {
        setConfigs({{"INVENTARIO", "TRASLADOS", "ACTIVAR SIEMPRE LA ENTREGA CONFIRMADA EN TRASLADOS", valor}});
    }

    // The transfer screen, opened and shown as the active window.
    Tftraslado *abra() { return abra_pantalla<Tftraslado>(); }

    // Chooses a warehouse in a header box as the user does (the box's activation).
    static void elija_bodega(QComboBox *caja, const QString &codigo)
    {
        const int i = caja->findData(codigo);
        ASSERT_GE(i, 0) << codigo.toStdString();
        caja->setFocus();
        caja->setCurrentIndex(i);
        emit caja->activated(i);
        QApplication::processEvents();
    }
    static void origen(Tftraslado *w, const QString &codigo) { elija_bodega(w->CbBodega, codigo); }
    static void destino(Tftraslado *w, const QString &codigo) { elija_bodega(w->CbBodegaDestino, codigo); }

    int traslados_registrados() { return cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ID > 0")); }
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
    static bool termine_linea(Tftraslado *w)
    {
        w->DgDetalle->commitEditor();
        if (w->CDetalle->state() == db::ClientDataSet::Insert && w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty()) {
            w->CDetalle->cancel();
            return true;
        }
        return w->CDetalle->post();
    }
    // A line typed in a unit other than the item's own: the code, the quantity, then the unit.
    static void linea_en(Tftraslado *w, const QString &codigo, const QString &unidad, const QString &cantidad)
    {
        linea_nueva(w);
        en_celda(w, QStringLiteral("TRAS_CODBAR"), codigo);
        en_celda(w, QStringLiteral("TRAS_CANT"), cantidad);
        elija_unidad(w, unidad);
    }
    // The values of one column of every line, in the grid's order.
    static QStringList columna(Tftraslado *w, const QString &campo)
    {
        QStringList t;
        const int f = w->CDetalle->fieldIndex(campo);
        for (int i = 0; i < w->CDetalle->recordCount(); ++i)
            t << w->CDetalle->rowValues(i).value(f).toString().trimmed();
        return t;
    }
    // Rows of a query, each as its columns joined by "|".
    QStringList filas(const QString &sql, const QVariantList &params = {})
    {
        QStringList r;
        for (const db::Row &f : admin.select(sql, params)) {
            QStringList c;
            for (int i = 0; i < f.count(); ++i)
                c << f.text(i).trimmed();
            r << c.join(u'|');
        }
        return r;
    }
    db::Decimal existencia(const char *articulo, const char *bodega)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO "
                                                        "where ARTI_COD = ? and BODE_COD = ? and MVAR_ANULADO = 'N'"),
                                         {QString::fromLatin1(articulo), QString::fromLatin1(bodega)}));
    }
};

}  // namespace traslado_fixture
