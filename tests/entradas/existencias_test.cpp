// The stock popup of an item: what it shows per warehouse, unit and date from the stock ledger, its
// costs, the hand-off fields it reads and clears, its keys, its panels and the copy of the purchase
// quantities, driven as a user would.

#include "items/buscarti.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "platform/db/schema.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"
#include "purchasing/dmcmp.h"
#include "shell/pantallas.h"
#include "stock/existencias.h"
#include "stock/pantallas_inventario.h"
#include "support/empresa.h"
#include "support/sustitutas.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTest>

#include <memory>

namespace popup_existencias {

class ExistenciasTest : public CompanyTest {
protected:
    ExistenciasTest() { duracion_busquedas = 2000; }

    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", ""},
                    {"FACTURACION", "ARTICULOS", "IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA", "NO"},
                    {"INVENTARIO", "ARTICULOS",
                     "UBICAR CURSOR INCIALMENTE EN LA CASILLA DE BUSQUEDA O EN LA GRILLA DE DATOS", "GRILLA"},
                    {"INVENTARIO", "ARTICULOS", "COLOR PARA ARTICULOS EN ESTADO DE NO VENDER", ""},
                    {"INVENTARIO", "ARTICULOS", "MOSTRAR CODIGO INVIMA EN CONSULTA DE ARTICULOS", "NO"},
                    {"FACTURACION", "ARTICULOS", "VER EXISTENCIA EN CONSULTA ARTICULOS", "SI"}});
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        ASSERT_EQ(fdmArt, &art);
        ASSERT_EQ(fdmcmp, &cmp);
        libro();
    }
    void TearDown() override
    {
        pantalla.reset();
        sustitutas.quite();
        // The screens a test took out or stood in for are the program's own again.
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        art.Compania2.close();
        CompanyTest::TearDown();
    }

    // --- the ledger of the cases -------------------------------------------------------------------
    // ZE1: base unit UND, boxes of 12, VAT 19 %, consumption tax 100 a unit, minimum 24, maximum 120.
    //   01: bought 240 in 2025/10 and 120 on 2026/11/20; sold 30, 60 and 90 in September to November,
    //       12 on 2026/12/05 (2 returned the next day, 5 more annulled) and 6 on 2026/12/20; 10 reserved.
    //   02: 24 transferred in on 2026/12/01 (no purchase); a stand with minimum 30 and maximum 60.
    //   03: only a stand, without minimum or maximum.
    // ZL1: kept by lots in 01: lot L-A 5 (expires 2027/01/31) and L-B 8 (2027/03/31, used up on 2026/12/01).
    void libro()
    {
        exec("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
             "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD, ARTI_CONSUMO, ARTI_MIN, ARTI_MAX) "
             "values ('ZE1', 'JABON ZETA LIQUIDO 500 ML', 'JABON ZETA', 'UND', '10', '001', 'A', 'B', 'N', 2, 100, 24, 120)");
        exec("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('ZE1', 'CAJA', 12, 12)");
        exec("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, ESAR_COD, "
             "ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) "
             "values ('ZL1', 'ATUN ZETA LOMITOS', 'ATUN ZETA', 'LATA', '10', '001', 'A', 'L', 'N', 0)");
        grabe(11, 1, "ZE1", "01", QDate(2025, 10, 5), "240", "1000");
        grabe(31, 1, "ZE1", "01", QDate(2026, 9, 10), "-30", {}, QStringLiteral("C1"));
        grabe(31, 2, "ZE1", "01", QDate(2026, 10, 10), "-60", {}, QStringLiteral("C1"));
        grabe(31, 3, "ZE1", "01", QDate(2026, 11, 10), "-90", {}, QStringLiteral("C1"));
        grabe(11, 2, "ZE1", "01", QDate(2026, 11, 20), "120", "1200", QStringLiteral("890900123"));
        grabe(13, 1, "ZE1", "02", QDate(2026, 12, 1), "24");
        grabe(31, 4, "ZE1", "01", QDate(2026, 12, 5), "-12", {}, QStringLiteral("C1"));
        grabe(33, 1, "ZE1", "01", QDate(2026, 12, 6), "2", {}, QStringLiteral("C1"));
        grabe(31, 5, "ZE1", "01", QDate(2026, 12, 7), "-5", {}, QStringLiteral("C1"));
        exec("execute procedure ANULE_MOVIMIENTO(31, 5, null)");
        grabe(31, 6, "ZE1", "01", QDate(2026, 12, 20), "-6", {}, QStringLiteral("C1"));
        exec("execute procedure APLIQUE_COMPROMETIDO('ZE1', '01', 10, 0)");
        exec("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD, STAND_MIN, STAND_MAX) values ('ZE1', '02', 'B-7', 30, 60)");
        exec("insert into STANDS (ARTI_COD, STAND_BODEGA, STAND_COD) values ('ZE1', '03', 'A-1')");
        grabe(14, 1, "ZL1", "01", QDate(2026, 5, 2), "5", "1000", {}, QStringLiteral("L-A"), QDate(2027, 1, 31));
        grabe(14, 2, "ZL1", "01", QDate(2026, 5, 3), "8", "1000", {}, QStringLiteral("L-B"), QDate(2027, 3, 31));
        grabe(12, 1, "ZL1", "01", QDate(2026, 12, 1), "-8", {}, {}, QStringLiteral("L-B"));
    }
    // One stock effect through the ledger procedure, in its own transaction, as a document line
    // leaves it (base units; no cost: valued at the average).
    void grabe(int tipo, int id, const char *arti, const char *bode, const QDate &fecha, const char *cantidad,
               const char *costo = nullptr, const QString &nit = {}, const QString &lote = {}, const QDate &vence = {})
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, null, null)"));
        s.bindAll({tipo, id, QString::fromLatin1(arti), QString::fromLatin1(bode), lote.isEmpty() ? QVariant() : QVariant(lote),
                   vence.isValid() ? QVariant(vence) : QVariant(), nit.isEmpty() ? QVariant() : QVariant(nit), fecha,
                   QVariant::fromValue(dec(cantidad)), costo ? QVariant::fromValue(dec(costo)) : QVariant()});
        s.execute(&tr);
        tr.commit();
    }

    // --- the popup -----------------------------------------------------------------------------------
    TFExistencias *abra(const QString &articulo, const QString &fecha = {}, const QString &bodega = {})
    {
        dm.articulo_existencias = articulo;
        dm.fecha_consulta = fecha;
        art.bodega_consulta = bodega;
        pantalla.reset(ui::ScreenBase::create<TFExistencias>());
        EXPECT_TRUE(activate(pantalla.get()));
        return pantalla.get();
    }
    // The grid as shown: the titles, then one line per row, each cell as the grid writes it.
    QList<QStringList> rejilla(const QStringList &campos) const
    {
        QList<QStringList> t;
        ui::DataGrid *g = pantalla->GrExistencias;
        QStringList titulos;
        for (const QString &c : campos)
            titulos << g->model()->headerData(g->columnOf(c), Qt::Horizontal).toString();
        t << titulos;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList fila;
            for (const QString &c : campos)
                fila << g->displayText(g->model()->index(r, g->columnOf(c)));
            t << fila;
        }
        return t;
    }
    // The grid row showing a warehouse (the first one), -1 when none.
    int fila(const QString &bodega) const
    {
        ui::DataGrid *g = pantalla->GrExistencias;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, g->columnOf(QStringLiteral("BODEGA"))).data(db::ClientDataSet::RawValueRole).toString().trimmed() ==
                bodega)
                return r;
        return -1;
    }
    void vaya(int fila, const char *campo = "BODEGA")
    {
        ui::DataGrid *g = pantalla->GrExistencias;
        g->setFocus();
        g->setCurrentIndex(g->model()->index(fila, g->columnOf(QString::fromLatin1(campo))));
    }
    // Types a purchase quantity into a row, as a user: the cell, the digits, Enter.
    void compre(int fila, const QString &cantidad)
    {
        vaya(fila, "COMPRA");
        // The first key opens the cell's editor, which takes the others.
        QTest::keyClicks(pantalla->GrExistencias, cantidad.left(1));
        QTest::keyClicks(QApplication::focusWidget(), cantidad.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // A stand-in for a screen of another area: it notes what the hand-off fields held when it was made.
    void registre(const QString &clase)
    {
        sustitutas.registre(clase, [this](const QString &c) {
            recibido_ << c + u'|' + dm.articulo_existencias + u'|' + dm.fecha_consulta + u'|' + dm.articulo_buscado + u'|' +
                             art.bodega_consulta + u'|' + art.lote_consulta + u'|' + art.vencimiento_lote_consulta + u'|' +
                             art.tercero_consulta;
        });
    }
    void acceso(const char *modulo, int opcion, const char *si)
    {
        exec("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('ADMIN', ?, ?, ?) "
             "matching (USER_COD, ACUS_MODULO, ACUS_OPCION)",
             {QString::fromLatin1(modulo), opcion, QString::fromLatin1(si)});
    }
    static QString importe(const db::Decimal &d) { return db::NumberFormat::fromPattern("#,###.00").format(d); }
    db::Decimal procedimiento(const QString &sql, const QVariantList &params)
    {
        return db::toDecimalOrZero(value(sql, params));
    }

    TfdmArt art;
    Tfdmcmp cmp;
    std::unique_ptr<TFExistencias> pantalla;
    PantallasSustitutas sustitutas;
    QStringList recibido_;
};

const QStringList kCampos = {"SUCURSAL", "BODEGA",  "NOMBOD", "STAND", "EXISTENCIA", "RESERVADO", "ORDENADO",
                             "PROMEDIO", "VENTAMES", "FECHACMP", "CANTCMP", "DIAS", "SUGERIDO", "COMPRA"};

TEST_F(ExistenciasTest, ShowsEachWarehouseAtTheDateInTheUnitChosen)
{
    TFExistencias *w = abra(QStringLiteral("ZE1"), QStringLiteral("2026/12/12"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Existencias"));
    EXPECT_EQ(w->EdArticulo->text(), QStringLiteral("ZE1"));
    EXPECT_FALSE(w->EdArticulo->isEnabled());
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("JABON ZETA LIQUIDO 500 ML"));
    EXPECT_TRUE(w->EdDescripcion->isReadOnly());
    EXPECT_EQ(w->EIva->text(), QStringLiteral("19"));
    EXPECT_EQ(w->EFecha->date(), QDate(2026, 12, 12));
    // The item's units, the base one first and chosen.
    QStringList unidades;
    for (int i = 0; i < w->EUnidad->count(); ++i)
        unidades << w->EUnidad->itemText(i);
    EXPECT_EQ(unidades, (QStringList{"UND", "CAJA"}));
    EXPECT_EQ(w->EUnidad->currentText(), QStringLiteral("UND"));
    EXPECT_EQ(QApplication::focusWidget(), w->EUnidad);

    // 01: 240 + 120 - 30 - 60 - 90 - 12 + 2 = 170 at the end of the 12th (the sale of the 20th comes
    // later, the annulled one never counts); sales of December 12 - 2 = 10; average of September to
    // November 180 / 3 = 60; the last purchase the 120 of November 20th; 170 last 85 days at 2 a day;
    // 170 - 10 reserved is above the minimum: nothing to buy. 02: only a transfer, no purchase; 24 is
    // under the stand's minimum of 30: up to its maximum, 36. 03: a stand alone, up to the item's
    // maximum of 120.
    EXPECT_EQ(rejilla(kCampos),
              (QList<QStringList>{
                  {"Agencia", "Bodega", "Bodega", "Stand", "Existencia", "Reservado", "Ordenado", "Promedio", "Ventas mes",
                   "Ultima compra", "Ult.Cant.", "Días D.", "Sugerido", "Cant.comprar"},
                  {"PRINCIPAL MEDELLIN", "01", "ALMACEN PRINCIPAL", "", "170.00", "10.00", "0.00", "60.00", "10.00",
                   "2026/11/20", "120.00", "85", "0.00", ""},
                  {"SUCURSAL ITAGUI", "02", "BODEGA ITAGUI", "B-7", "24.00", "0.00", "0.00", "0.00", "0.00", "", "", "",
                   "36.00", ""},
                  {"PRINCIPAL MEDELLIN", "03", "PRODUCTO EN PROCESO", "A-1", "0.00", "0.00", "0.00", "0.00", "0.00", "",
                   "", "", "120.00", ""}}));
    // The footer sums what the grid shows.
    EXPECT_EQ(w->PieExistencias->text("EXISTENCIA"), QStringLiteral("194.00"));
    EXPECT_EQ(w->PieExistencias->text("SUGERIDO"), QStringLiteral("156.00"));
    EXPECT_EQ(w->PieExistencias->text("COMPRA"), QStringLiteral("0.00"));
    EXPECT_EQ(w->PieExistencias->text("FECHACMP"), QString());

    // In boxes of 12: every quantity divided, the purchase suggestion in whole boxes (36 / 12 = 3,
    // 120 / 12 = 10).
    w->EUnidad->setCurrentIndex(1);
    EXPECT_EQ(rejilla({"BODEGA", "EXISTENCIA", "RESERVADO", "PROMEDIO", "VENTAMES", "CANTCMP", "DIAS", "SUGERIDO"}),
              (QList<QStringList>{{"Bodega", "Existencia", "Reservado", "Promedio", "Ventas mes", "Ult.Cant.", "Días D.", "Sugerido"},
                                  {"01", "14.17", "0.83", "5.00", "0.83", "10.00", "85", "0.00"},
                                  {"02", "2.00", "0.00", "0.00", "0.00", "", "", "3.00"},
                                  {"03", "0.00", "0.00", "0.00", "0.00", "", "", "10.00"}}));

    // An earlier date: the stock and sales of that day; the purchase before it (2025/10/05); the
    // transfer into 02 had not happened. On 2026/11/15: 240 - 180 = 60, sales of November 90,
    // average of August to October 90 / 3 = 30, 60 last 60 days.
    w->EUnidad->setCurrentIndex(0);
    w->EFecha->setDate(QDate(2026, 11, 15));
    EXPECT_EQ(rejilla({"BODEGA", "EXISTENCIA", "PROMEDIO", "VENTAMES", "FECHACMP", "CANTCMP", "DIAS", "SUGERIDO"}),
              (QList<QStringList>{{"Bodega", "Existencia", "Promedio", "Ventas mes", "Ultima compra", "Ult.Cant.", "Días D.", "Sugerido"},
                                  {"01", "60.00", "30.00", "90.00", "2025/10/05", "240.00", "60", "0.00"},
                                  {"02", "0.00", "0.00", "0.00", "", "", "", "60.00"},
                                  {"03", "0.00", "0.00", "0.00", "", "", "", "120.00"}}));
}

TEST_F(ExistenciasTest, StockQueriesOfTheDatabase)
{
    // Under the minimum with a maximum: up to the maximum, counting reserved and ordered quantities.
    exec("execute procedure APLIQUE_COMPROMETIDO('ZE1', '01', 150, 4)");
    struct Caso {
        const char *unidad;
        QDate fecha;
        const char *bodega, *existencia, *sugerido;
    };
    // 01 on the 12th: 170 - 160 reserved + 4 ordered = 14, at or under 24: up to 120, 106 (9 boxes).
    const Caso casos[] = {
        {"UND", QDate(2026, 12, 12), "01", "170", "106"},
        {"CAJA", QDate(2026, 12, 12), "01", "14.1667", "9"},
        {"UND", QDate(2026, 12, 31), "01", "164", "112"},
        {"UND", QDate(2025, 10, 4), "01", "0", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.unidad) + " " + c.fecha.toString("yyyy/MM/dd").toStdString());
        const QVariantList p{QStringLiteral("ZE1"), c.fecha, QString::fromLatin1(c.unidad), QString::fromLatin1(c.bodega)};
        EXPECT_EQ(procedimiento("select EXISTENCIA from EXISTENCIAS_COMPRAS(?, ?, ?) where BODEGA = ?", p), dec(c.existencia));
        if (c.fecha.year() == 2026) {
            EXPECT_EQ(procedimiento("select SUGERIDO from EXISTENCIAS_COMPRAS(?, ?, ?) where BODEGA = ?", p), dec(c.sugerido));
        }
    }
    // Before the item's first effect there is no purchase to find; an item that does not exist has no rows.
    EXPECT_TRUE(value("select FECHACMP from EXISTENCIAS_COMPRAS('ZE1', '2025-10-04', 'UND') where BODEGA = '01'").isNull());
    EXPECT_EQ(cuenta("select count(*) from EXISTENCIAS_COMPRAS('NOEXISTE', '2026-12-12', 'UND')"), 0);
    EXPECT_EQ(cuenta("select count(*) from EXISTENCIAS_COMPRAS('ZE1', null, 'UND')"), 3);
    // A purchase more than a year back is found.
    EXPECT_EQ(value("select FECHACMP from EXISTENCIAS_COMPRAS('ZE1', '2026-11-19', 'UND') where BODEGA = '01'").toDate(),
              QDate(2025, 10, 5));

    // Lots with their balance at the date, first to expire first; a lot used up is left out.
    struct Lote {
        QDate fecha;
        QStringList filas;
    };
    const Lote lotes[] = {{QDate(2026, 11, 30), {"L-A 5 2027-01-31", "L-B 8 2027-03-31"}},
                          {QDate(2026, 12, 12), {"L-A 5 2027-01-31"}},
                          {QDate(2026, 5, 2), {"L-A 5 2027-01-31"}},
                          {QDate(2026, 5, 1), {}}};
    for (const Lote &l : lotes) {
        QStringList filas;
        for (const db::Row &r : admin.select("select LOTE, SALDO, VENCE from SALDO_LOTES_FECHA('ZL1', '01', ?)", {l.fecha}))
            filas << r.text(0) + u' ' + db::toDecimalOrZero(r.value(1)).toPlainString() + u' ' +
                         r.value(2).toDate().toString(Qt::ISODate);
        EXPECT_EQ(filas, l.filas) << l.fecha.toString(Qt::ISODate).toStdString();
    }

    // What each third party moved in a warehouse up to the date; rows without one are left out.
    QStringList terceros;
    for (const db::Row &r : admin.select("select NIT, NOMBRE, SALDO from SALDO_TERCEROS_FECHA('ZE1', '01', '2026-12-12')"))
        terceros << r.text(0) + u'|' + r.text(1) + u'|' + db::toDecimalOrZero(r.value(2)).toPlainString();
    EXPECT_EQ(terceros, (QStringList{"890900123|QUIMICOS DEL VALLE DE ABURRA S.A.|120", "C1||-190"}));
    EXPECT_EQ(cuenta("select count(*) from SALDO_TERCEROS_FECHA('ZE1', '01', '2026-11-19')"), 1);
}

TEST_F(ExistenciasTest, HandOffFieldsAndTheHighlightedWarehouse)
{
    cmp.precio_con_impuestos = QStringLiteral("N");
    TFExistencias *w = abra(QStringLiteral("ZE1"), QStringLiteral("2026-12-06"), QStringLiteral("02"));
    // The item and date are read and cleared; the warehouse stays for the movement screens.
    EXPECT_EQ(dm.articulo_existencias, QString());
    EXPECT_EQ(dm.fecha_consulta, QString());
    EXPECT_EQ(art.bodega_consulta, QStringLiteral("02"));
    EXPECT_EQ(w->articulo(), QStringLiteral("ZE1"));
    EXPECT_EQ(w->EFecha->date(), QDate(2026, 12, 6));
    // The calling line's warehouse is bold on yellow, the others are not.
    QAbstractItemModel *m = w->GrExistencias->model();
    const int dos = fila(QStringLiteral("02")), uno = fila(QStringLiteral("01"));
    ASSERT_GE(dos, 0);
    EXPECT_EQ(m->index(dos, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_TRUE(m->index(dos, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_NE(m->index(uno, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(m->index(uno, 0).data(Qt::FontRole).value<QFont>().bold());
    pantalla.reset();

    // A document line hands its document's date in fecha_documento; fecha_consulta comes first.
    struct Fechas {
        const char *consulta, *documento;
        QDate fecha;
        const char *existencia;   // of 01 at that date
    };
    for (const Fechas &f : {Fechas{"", "2026/11/15", QDate(2026, 11, 15), "60.00"},
                            Fechas{"2026/12/01", "2026/11/15", QDate(2026, 12, 1), "180.00"},
                            Fechas{"", "", QDate(2026, 12, 12), "170.00"}}) {
        dm.fecha_documento = QString::fromLatin1(f.documento);
        w = abra(QStringLiteral("ZE1"), QString::fromLatin1(f.consulta));
        EXPECT_EQ(w->EFecha->date(), f.fecha) << f.consulta << " " << f.documento;
        EXPECT_EQ(rejilla({"EXISTENCIA"}).value(1), QStringList{QString::fromLatin1(f.existencia)});
        // Both cleared: a later opener that hands no date (the item search) gets today.
        EXPECT_EQ(dm.fecha_documento, QString());
        EXPECT_EQ(dm.fecha_consulta, QString());
        pantalla.reset();
    }

    // No date: today; no warehouse: nothing highlighted.
    w = abra(QStringLiteral("ZE1"));
    EXPECT_EQ(w->EFecha->date(), QDate(2026, 12, 12));
    for (int r = 0; r < w->GrExistencias->model()->rowCount(); ++r)
        EXPECT_FALSE(w->GrExistencias->model()->index(r, 0).data(Qt::FontRole).value<QFont>().bold());
    // A date text not understood is today too.
    EXPECT_FALSE(TFExistencias::fecha_de_texto(QStringLiteral("ayer")).isValid());
    EXPECT_EQ(TFExistencias::fecha_de_texto(QStringLiteral("05/12/2026")), QDate(2026, 12, 5));
    pantalla.reset();

    // An item that does not exist: an empty header and unit list, an empty grid.
    w = abra(QStringLiteral("NOEXISTE"));
    EXPECT_EQ(w->EdDescripcion->text(), QString());
    EXPECT_EQ(w->EUnidad->count(), 0);
    EXPECT_EQ(w->GrExistencias->model()->rowCount(), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(ExistenciasTest, AccessRightsOfTheRunningModule)
{
    dm.usuario_administrador = false;
    exec("delete from ACCESO_USUARIO where USER_COD = 'ADMIN'");
    struct Caso {
        const char *modulo;
        const char *derecho4, *derecho5;   // under the module whose rights count
        const char *modulo_derechos;
        bool abre, costos;
    };
    const Caso casos[] = {
        {"INVENTARIO", "N", "N", "INVENTARIO", false, false},
        {"INVENTARIO", "S", "N", "INVENTARIO", true, false},
        {"INVENTARIO", "S", "S", "INVENTARIO", true, true},
        // Receivables looks its rights up under billing.
        {"CARTERA", "S", "S", "FACTURACION", true, true},
        {"CARTERA", "S", "S", "CARTERA", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modulo) + " " + c.derecho4 + c.derecho5 + " under " + c.modulo_derechos);
        exec("delete from ACCESO_USUARIO where USER_COD = 'ADMIN'");
        acceso(c.modulo_derechos, 4, c.derecho4);
        acceso(c.modulo_derechos, 5, c.derecho5);
        dm.modulo_actual = QString::fromLatin1(c.modulo);
        dialogs.clear();
        TFExistencias *w = abra(QStringLiteral("ZE1"), QStringLiteral("2026/12/12"));
        // Cleared whatever happened.
        EXPECT_EQ(dm.articulo_existencias, QString());
        EXPECT_EQ(dm.fecha_consulta, QString());
        EXPECT_EQ(w->acceso_permitido(), c.abre);
        if (!c.abre) {
            EXPECT_EQ(infos(), QStringList{"Acceso no permitido. Consulte con el administrador del sistema."});
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->GrExistencias->model()->rowCount(), 0);
            EXPECT_EQ(w->EdArticulo->text(), QString());
            // Its keys do nothing either.
            EXPECT_FALSE(w->abra_stand());
            EXPECT_FALSE(w->abra_lotes());
        } else {
            EXPECT_TRUE(infos().isEmpty());
            EXPECT_EQ(w->GrExistencias->model()->rowCount(), 3);
        }
        // Without the cost right the costs and the price are hidden; the VAT stays.
        EXPECT_TRUE(w->LbIva->isVisible());
        for (QWidget *x : std::initializer_list<QWidget *>{w->LbCostop, w->LbUltimoc, w->LbPrommasiva, w->LbUltmasiva,
                                                           w->LbPrecio, w->LbPrmasiva, w->Costop, w->Ultimoc,
                                                           w->Prommasiva, w->Ultmasiva, w->Precio, w->Prmasiva})
            EXPECT_EQ(x->isVisible(), c.costos) << x->objectName().toStdString();
        pantalla.reset();
    }
}

TEST(PopupExistencias, PlusTaxRoundsHalvesToEven)
{
    struct Caso {
        const char *valor, *porcentaje, *resultado;
    };
    const Caso casos[] = {{"1000", "19", "1190"}, {"10.5", "0", "10"}, {"11.5", "0", "12"},
                          {"1133.3333", "19", "1349"}, {"0", "19", "0"}, {"2.5", "0", "2"},
                          {"100", "5", "105"}, {"-10.5", "0", "-10"}, {"99.99", "19.5", "119"}};
    for (const Caso &c : casos)
        EXPECT_EQ(TFExistencias::mas_impuesto(dec(c.valor), dec(c.porcentaje)), dec(c.resultado)) << c.valor << " " << c.porcentaje;
}

TEST_F(ExistenciasTest, CostsPriceAndConsumptionTax)
{
    setConfig("FACTURACION", "ARTICULOS", "IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA", "SI");
    TFExistencias *w = abra(QStringLiteral("ZE1"), QStringLiteral("2026/12/12"));
    const QDate d(2026, 12, 12);
    const db::Decimal promedio = art.costo_promedio(QStringLiteral("ZE1"), QStringLiteral("UND"), d);
    const db::Decimal ultimo = art.ultimo_costo(QStringLiteral("ZE1"), QStringLiteral("UND"), d);
    EXPECT_EQ(ultimo, dec("1200"));
    EXPECT_GT(promedio, dec("1000"));
    EXPECT_EQ(w->Costop->text(), importe(promedio));
    EXPECT_EQ(w->Ultimoc->text(), importe(ultimo));
    // Plus 19 % VAT rounded to whole, plus the consumption tax of one unit.
    EXPECT_EQ(w->Prommasiva->text(), importe(TFExistencias::mas_impuesto(promedio, 19) + 100));
    EXPECT_EQ(w->Ultmasiva->text(), QStringLiteral("1,528.00"));
    EXPECT_EQ(w->Precio->text(), QStringLiteral("1,200.00"));
    EXPECT_TRUE(w->Precio->isEnabled());
    EXPECT_FALSE(w->Precio->isReadOnly());

    // A change of unit: the costs of a box, without the consumption tax; the price is kept.
    w->EUnidad->setCurrentIndex(1);
    EXPECT_EQ(w->Ultimoc->text(), QStringLiteral("14,400.00"));
    EXPECT_EQ(w->Ultmasiva->text(), QStringLiteral("17,136.00"));
    EXPECT_EQ(w->Prommasiva->text(), importe(TFExistencias::mas_impuesto(
                                         art.costo_promedio(QStringLiteral("ZE1"), QStringLiteral("CAJA"), d), 19)));
    EXPECT_EQ(w->Precio->text(), QStringLiteral("1,200.00"));

    // Leaving the price: its value plus VAT; left empty it asks for one and keeps the focus.
    digite(w->Precio, QStringLiteral("1500"));
    EXPECT_EQ(w->Prmasiva->text(), QStringLiteral("1,785.00"));
    EXPECT_EQ(QApplication::focusWidget(), w->GrExistencias);
    w->Precio->setFocus();
    w->Precio->selectAll();
    QTest::keyClick(w->Precio, Qt::Key_Backspace);
    QTest::keyClick(w->Precio, Qt::Key_Return);
    EXPECT_EQ(infos(), QStringList{"Digite el precio unitario de compra."});
    EXPECT_EQ(QApplication::focusWidget(), w->Precio);
    pantalla.reset();

    // A purchasing screen with prices that include VAT: the price is the last cost with taxes, and
    // leaving it computes nothing more.
    cmp.precio_con_impuestos = QStringLiteral("S");
    w = abra(QStringLiteral("ZE1"), QStringLiteral("2026/12/12"));
    EXPECT_EQ(w->Precio->text(), QStringLiteral("1,528.00"));
    digite(w->Precio, QStringLiteral("2000"));
    EXPECT_EQ(w->Prmasiva->text(), QString());
}

TEST_F(ExistenciasTest, StandBoxCreatesAndEditsTheStand)
{
    TFExistencias *w = abra(QStringLiteral("ZE1"), QStringLiteral("2026/12/12"));
    EXPECT_FALSE(w->PnStand->isVisible());
    EXPECT_FALSE(w->PnLotes->isVisible());
    EXPECT_FALSE(w->PnTerceros->isVisible());
    // 01 has no stand row: F6 opens the box with the item and warehouse filled in.
    vaya(fila(QStringLiteral("01")));
    tecla(Qt::Key_F6);
    ASSERT_TRUE(w->PnStand->isVisible());
    EXPECT_EQ(w->PnStand->findChild<QLabel *>("PnStandTitulo")->text(), QStringLiteral("Modificar Stand "));
    EXPECT_EQ(w->EdStandArticulo->text(), QStringLiteral("ZE1"));
    EXPECT_EQ(w->EdStandBodega->text(), QStringLiteral("01"));
    EXPECT_EQ(QApplication::focusWidget(), w->EdStandCod);
    // While the box is open F7 waits.
    tecla(Qt::Key_F7);
    EXPECT_FALSE(w->PnLotes->isVisible());
    digite(w->EdStandCod, QStringLiteral("C-3"));
    digite(w->EdStandMax, QStringLiteral("200"));
    digite(w->EdStandMin, QStringLiteral("180"), false);
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->PnStand->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cuenta("select count(*) from STANDS where ARTI_COD = 'ZE1' and STAND_BODEGA = '01' and STAND_COD = 'C-3' "
                     "and STAND_MAX = 200 and STAND_MIN = 180"),
              1);
    // The grid is read again: the new stand, and 160 available under the new minimum of 180.
    const int r = fila(QStringLiteral("01"));
    EXPECT_EQ(rejilla({"STAND", "SUGERIDO"}).value(r + 1), (QStringList{"C-3", "40.00"}));

    // An existing stand is edited; Esc drops the change and keeps the popup open.
    vaya(fila(QStringLiteral("02")));
    tecla(Qt::Key_F6);
    EXPECT_EQ(w->EdStandCod->text(), QStringLiteral("B-7"));
    EXPECT_EQ(w->EdStandMax->text(), QStringLiteral("60"));
    digite(w->EdStandCod, QStringLiteral("X-9"), false);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->PnStand->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(value("select STAND_COD from STANDS where ARTI_COD = 'ZE1' and STAND_BODEGA = '02'").toString(),
              QStringLiteral("B-7"));
    vaya(fila(QStringLiteral("02")));
    tecla(Qt::Key_F6);
    digite(w->EdStandCod, QStringLiteral("X-9"), false);
    w->BtGrabarStand->click();
    EXPECT_EQ(value("select STAND_COD from STANDS where ARTI_COD = 'ZE1' and STAND_BODEGA = '02'").toString(),
              QStringLiteral("X-9"));

    // A save the database refuses: the error is shown, the box hides, the change stays pending in
    // the stand record and nothing is written.
    exec("alter table STANDS add constraint CK_STANDS_PRUEBA check (STAND_MAX < 1000)");
    dialogs.clear();
    vaya(fila(QStringLiteral("02")));
    tecla(Qt::Key_F6);
    digite(w->EdStandMax, QStringLiteral("5000"), false);
    tecla(Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_FALSE(w->PnStand->isVisible());
    EXPECT_EQ(w->CStand->changeCount(), 1);
    EXPECT_EQ(procedimiento("select STAND_MAX from STANDS where ARTI_COD = 'ZE1' and STAND_BODEGA = '02'", {}), dec("60"));
    EXPECT_TRUE(w->isVisible());

    // With the box closed, F2 closes the popup.
    vaya(0);
    tecla(Qt::Key_F2);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ExistenciasTest, LotsAndThirdPartiesPanels)
{
    registre(QStringLiteral("Tfmovlote"));
    registre(QStringLiteral("Tfmovtercero"));
    TFExistencias *w = abra(QStringLiteral("ZL1"), QStringLiteral("2026/11/30"), QStringLiteral("01"));
    vaya(fila(QStringLiteral("01")));
    tecla(Qt::Key_F7);
    ASSERT_TRUE(w->PnLotes->isVisible());
    EXPECT_EQ(w->PnLotes->findChild<QLabel *>("PnLotesTitulo")->text(), QStringLiteral("Detalle lotes"));
    EXPECT_EQ(QApplication::focusWidget(), w->GrLotes);
    EXPECT_EQ(w->CLotes->recordCount(), 2);
    EXPECT_EQ(w->PieLotes->text("SALDO"), QStringLiteral("13.00"));
    // The navigator walks the lots; "&Movimiento" hands the lot of the current row over.
    QTest::keyClick(w->GrLotes, Qt::Key_Down);
    w->BtMovLote->click();
    EXPECT_EQ(recibido_.value(0), QStringLiteral("Tfmovlote|||ZL1|01|L-B|2027/03/31|"));
    w->BtCerrarLotes->click();
    EXPECT_FALSE(w->PnLotes->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->GrExistencias);

    // The third parties panel has no key: its button.
    pantalla.reset();
    recibido_.clear();
    art.lote_consulta.clear();
    art.vencimiento_lote_consulta.clear();
    w = abra(QStringLiteral("ZE1"), QStringLiteral("2026/12/12"));
    vaya(fila(QStringLiteral("01")));
    w->BtTerceros->click();
    ASSERT_TRUE(w->PnTerceros->isVisible());
    EXPECT_EQ(w->CSaldoter->recordCount(), 2);
    EXPECT_EQ(w->CSaldoter->text("NIT"), QStringLiteral("890900123"));
    w->BtMovTercero->click();
    EXPECT_EQ(recibido_.value(0), QStringLiteral("Tfmovtercero|||ZE1|01|||890900123"));
    tecla(Qt::Key_F4);   // F4 is the suppliers' key, never the third parties'
    w->BtCerrarTerceros->click();
    EXPECT_FALSE(w->PnTerceros->isVisible());
}

TEST_F(ExistenciasTest, KeysOpenTheItemScreensByName)
{
    // The item's other screens, taken out of the program for the first part.
    const QStringList otras = {"Tfprovxart", "Tfreservart", "Tfordeninvart", "Tfhistcostos", "Tfmovlote", "Tfmovtercero"};
    for (const QString &c : otras)
        RegistroPantallas::instancia().quitar(c);
    TFExistencias *w = abra(QStringLiteral("ZE1"), QStringLiteral("2026/12/10"));
    // Screens that are not part of the program: their buttons are greyed and their keys do nothing.
    for (QPushButton *b : {w->BtProveedores, w->BtReservas, w->BtOrdenes, w->BtCostos, w->BtMovLote, w->BtMovTercero})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton *b : {w->BtStands, w->BtTerceros, w->BtLotes, w->BtSalir})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w->BtCopiar->isVisible());
    tecla(Qt::Key_F8);
    EXPECT_TRUE(sustitutas.abiertas().isEmpty());
    // The order of the buttons along the bottom.
    QStringList orden;
    for (QPushButton *b : {w->BtProveedores, w->BtCopiar, w->BtStands, w->BtTerceros, w->BtLotes, w->BtReservas,
                           w->BtOrdenes, w->BtCostos, w->BtSalir})
        orden << b->text();
    EXPECT_EQ(orden, (QStringList{"F4: Proveedores", "F5:Copiar", "F6: Stands", "F4:Terceros", "F7:Lotes", "F8:Reservas",
                                  "F9: Ordenes", "F11: Costos", "ESC: Salir"}));

    for (const char *c : {"Tfprovxart", "Tfreservart", "Tfordeninvart", "Tfhistcostos"})
        registre(QString::fromLatin1(c));
    for (QPushButton *b : {w->BtProveedores, w->BtReservas, w->BtOrdenes, w->BtCostos})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    tecla(Qt::Key_F8);
    tecla(Qt::Key_F9);
    dm.fecha_consulta.clear();
    tecla(Qt::Key_F4);
    w->BtCostos->click();
    EXPECT_EQ(recibido_, (QStringList{"Tfreservart|ZE1|2026/12/10|||||", "Tfordeninvart|ZE1|2026/12/10|||||",
                                      "Tfprovxart|ZE1||||||", "Tfhistcostos|ZE1||||||"}));
    // Esc leaves.
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ExistenciasTest, CopyOfThePurchaseQuantities)
{
    cmp.abra_sugeridos();
    cmp.Csugerido->append();
    cmp.Csugerido->setValue("Articulo", QStringLiteral("VIEJO"));
    cmp.Csugerido->post();
    TFExistencias *w = abra(QStringLiteral("ZE1"), QStringLiteral("2026/12/12"));
    w->EUnidad->setCurrentIndex(1);
    compre(fila(QStringLiteral("01")), QStringLiteral("4"));
    compre(fila(QStringLiteral("02")), QStringLiteral("0"));
    compre(fila(QStringLiteral("03")), QStringLiteral("2.5"));
    EXPECT_EQ(w->PieExistencias->text("COMPRA"), QStringLiteral("6.50"));
    // Typed quantities outlive a refresh (an activation, a stand saved).
    w->activar();
    EXPECT_EQ(rejilla({"BODEGA", "COMPRA"}),
              (QList<QStringList>{{"Bodega", "Cant.comprar"}, {"01", "4.00"}, {"02", "0.00"}, {"03", "2.50"}}));
    digite(w->Precio, QStringLiteral("14000"), false);
    tecla(Qt::Key_F5);
    // Rows with a quantity other than 0, in grid order, in the unit chosen; the price; the popup closes.
    QStringList copiadas;
    for (int r = 0; r < cmp.Csugerido->recordCount(); ++r) {
        const QVariantList v = cmp.Csugerido->rowValues(r);
        copiadas << v.value(0).toString() + u'|' + v.value(1).toString() + u'|' +
                        db::toDecimalOrZero(v.value(2)).toPlainString() + u'|' + v.value(3).toString();
    }
    EXPECT_EQ(copiadas, (QStringList{"ZE1|01|4|CAJA", "ZE1|03|2.5|CAJA"}));
    EXPECT_TRUE(cmp.sugerido_copiado);
    EXPECT_EQ(cmp.precio_sugerido, dec("14000"));
    EXPECT_FALSE(w->isVisible());
    pantalla.reset();

    // Nothing to copy from an empty grid: the message, and the popup stays.
    cmp.sugerido_copiado = false;
    w = abra(QStringLiteral("NOEXISTE"));
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{"No se pueden copiar sugeridos en cero."});
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(cmp.sugerido_copiado);
}

TEST_F(ExistenciasTest, StockCompanyRowsAreAddedOnEveryRefreshWithoutDuplicates)
{
    // The stock company: another company of the location with the item and stock of its own.
    db::createLocation(loc.location(), QStringLiteral("002"), true);
    const QString otra = loc.companyPath(QStringLiteral("002"));
    loc.exec(otra, "insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST, TAIV_COD) "
                   "values ('ZE1', 'JABON ZETA', 'UND', 'B', 2)");
    loc.exec(otra, "insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) values ('ZE1', 'CAJA', 12, 12)");
    loc.exec(otra, "execute procedure GRABE_MOVIMIENTO(11, 1, 1, 'ZE1', '02', null, null, null, '2026-12-01', 48, 900, null, null)");
    dm.prepare_conexion(art.Compania2, otra, QStringLiteral("ADMIN"), QStringLiteral("x"));
    art.Compania2.open();
    setConfig("INVENTARIO", "EXISTENCIAS", "CODIGO COMPAÑIA CONSULTA EXISTENCIAS", "002");

    TFExistencias *w = abra(QStringLiteral("ZE1"), QStringLiteral("2026/12/12"));
    compre(fila(QStringLiteral("01")), QStringLiteral("3"));
    for (int vez = 0; vez < 3; ++vez)
        w->activar();
    // The stock company's warehouse as a row without branch, name or purchase quantity.
    QList<QStringList> t = rejilla({"SUCURSAL", "BODEGA", "NOMBOD", "EXISTENCIA", "FECHACMP", "CANTCMP", "COMPRA"});
    ASSERT_EQ(t.size(), 5);
    EXPECT_TRUE(t.contains(QStringList{"", "02", "", "48.00", "2026/12/01", "48.00", ""}));
    EXPECT_TRUE(t.contains(QStringList{"PRINCIPAL MEDELLIN", "01", "ALMACEN PRINCIPAL", "170.00", "2026/11/20", "120.00", "3.00"}));
    // It counts in the sums.
    EXPECT_EQ(w->PieExistencias->text("EXISTENCIA"), QStringLiteral("242.00"));
    // A change of unit reloads without it until the next refresh.
    w->EUnidad->setCurrentIndex(1);
    EXPECT_EQ(w->GrExistencias->model()->rowCount(), 3);
    w->activar();
    EXPECT_EQ(w->GrExistencias->model()->rowCount(), 4);
    EXPECT_TRUE(rejilla({"BODEGA", "EXISTENCIA"}).contains(QStringList{"02", "4.00"}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

TEST_F(ExistenciasTest, TheItemSearchOpensThePopupForItsItem)
{
    dm.modo_consulta = true;
    std::unique_ptr<TFBuscarti> busqueda(ui::ScreenBase::create<TFBuscarti>());
    ASSERT_TRUE(activate(busqueda.get()));
    EXPECT_TRUE(busqueda->BtExistencia->isEnabled());
    ASSERT_TRUE(busqueda->ubique(QStringLiteral("ZE1")));
    QTest::keyClick(busqueda->GrArticulos, Qt::Key_F8);
    TFExistencias *w = nullptr;
    for (QWidget *v : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TFExistencias *>(v); e && e->isVisible())
            w = e;
    ASSERT_NE(w, nullptr);
    pantalla.reset(w);
    EXPECT_EQ(w->articulo(), QStringLiteral("ZE1"));
    EXPECT_EQ(w->EFecha->date(), QDate(2026, 12, 12));
    EXPECT_EQ(w->GrExistencias->model()->rowCount(), 3);
    EXPECT_EQ(dm.articulo_existencias, QString());
    pantalla.release();
    w->close();
    QApplication::processEvents();
}

}  // namespace popup_existencias
