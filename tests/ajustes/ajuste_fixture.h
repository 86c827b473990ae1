/*
 * Gives each test of the adjustment screen a known starting state and the means to drive and read
 * it. SetUp fixes the configuration, clears the old documents, hooks the print window and writes
 * the items with their stock. A test then opens the screen with abra(), types through the static
 * helpers, which act on the window they are given, and reads the outcome from the dataset, the
 * tables or the messages. Counts can also be written straight into the tables, skipping the
 * screen. The working date and the list of prints are shared by all of these.
 */
#pragma once

// What the tests of the adjustment screen stand on: the demo company with the data modules, the
// adjustment's configuration as an administrator leaves it, the demo's adjustments gone, one
// interface for the type (so F2 asks no choice), items of their own with their stock in warehouse
// 01 written through the ledger procedure (one kept by lots with a box of twelve, a plain one with a
// box of twelve, a plain one, an inactive one), a stand of warehouse 01, and helpers that type into
// the screen as a user does. The print F2 opens is noted with the adjustment it was opened for and
// closed (the prints themselves have tests of their own).

#include "entradas/entrada_fixture.h"
#include "platform/db/clock.h"
#include "salidas/cuentas_familia.h"
#include "stock/ajuste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <optional>

namespace ajuste_fixture {

using entrada_fixture::CierreVentanas;
using entrada_fixture::Registro;

class AjusteTest : public entrada_fixture::DocumentoTest {
protected:
    // The order matters: the base must be ready before any SQL runs, and the old adjustments go
    // before a test adds its own. The fecha member is filled last, so ajuste(), which dates its
    // rows with it, can only be used once this has finished.
    void SetUp() override
    {
        DocumentoTest::SetUp();
        // A failed ASSERT in the base leaves only the base's SetUp; without this check the rest
        // would run on a half-built company.
        if (HasFatalFailure())
            return;
        configuracion();
        // No branch keeps an inventory closing date, so neither today's documents nor the stock
        // dated ten days back fall under one.
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        // The demo's adjustments are not these tests' business; the prefix starts at its first number.
        exec(QStringLiteral("delete from AJUSTES"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 14"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N' where TIDO_COD = 14"));
        // One interface of the type: F2 takes it without a choice.
        exec(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 14 and ININ_ID <> 9"));
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        // The callback asks for ranura() when the print opens, not now, so each entry is the
        // adjustment being printed at that moment.
        impresion_.emplace(ajustes::definicion().clase_impresion, [this] { impresas << ajustes::definicion().ranura(); });
        cierre_impresion_.emplace(ajustes::definicion().clase_impresion);
        articulos();
        fecha = db::Clock::today();
    }

    void configuracion()
    {
        // Every setting is written, even those a test never touches, so that results don't depend
        // on the demo's values. A test changes single ones afterwards with conf().
        setConfigs({{"INVENTARIO", "AJUSTES", "PERMITIR VARIAS OCURRENCIAS DEL MISMO ARTICULO EN EL AJUSTE", "SI"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CANTIDADES NEGATIVAS EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"},
                    {"INVENTARIO", "AJUSTES", "VER EXISTENCIA DE ARTICULOS DESDE LOS AJUSTES", "NO"},
                    {"INVENTARIO", "AJUSTES", "TRAER AUTOMATICAMENTE LOS ARTICULOS DEL STAND", "NO"},
                    {"INVENTARIO", "AJUSTES", "SUGERIR CODIGO DE ARTICULO SIGUIENTE EN AJUSTES DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "AJUSTES", "HACER AJUSTES POR CONTEO FISICO POR STAND", "NO"},
                    {"INVENTARIO", "AJUSTES", "VER EXISTENCIA ANTERIOR AL HACER AJUSTES DE INVENTARIO", "SI"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "NO"},
                    {"INVENTARIO", "ARTICULOS",
                     "REPLICACION INMEDIATA POR EVENTO CUANDO OCURRE EL CAMBIO O PERIODICA CADA CIERTOS MINUTOS", ""},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}});
    }
    // Reaches the INVENTARIO settings only; those under CONTABILIDAD or GENERAL go through
    // setConfigs. Call it after SetUp, which would otherwise overwrite the value.
    void conf(const char *categoria, const char *propiedad, const char *valor)
    {
        setConfigs({{"INVENTARIO", categoria, propiedad, QString::fromLatin1(valor)}});
    }

    // Family ZZ, warehouse 01, ten days ago:
    // ZA1: kept by lots, boxes of twelve; lot L1 holds 30, lot L2 6.
    // ZA2: plain, boxes of twelve; 15 at 100, in stand S1.
    // ZA3: plain; 10 at 1000.
    // ZA4: plain, inactive.
    void articulos()
    {
        // Family first, then its group, then the items that name both, and last the movements and
        // stands that name the items.
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZZ', 'PRUEBAS DE AJUSTES')"));
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZZ', '001', 'PRUEBAS')"));
        exec(salida_fixture::cuentas_de_familia());
        // The parameters end in exist, estado but the columns run ESAR_COD, ARTI_EXIST, so the two
        // are bound in the opposite order. The short description is the first 20 characters of the
        // long one.
        auto articulo = [this](const char *cod, const char *des, const char *exist, const char *estado) {
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', 'ZZ', '001', ?, ?, 'N', 0)"),
                 {QString::fromLatin1(cod), QString::fromLatin1(des), QString::fromLatin1(des).left(20),
                  QString::fromLatin1(estado), QString::fromLatin1(exist)});
        };
        // Quantity and price share the factor 12: the 30 units of ZA1's lot L1 are two boxes and
        // six units, and the 6 of L2 are half a box.
        auto cajas = [this](const char *cod) {
            exec(QStringLiteral("insert into UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_VENTA) "
                                "values (?, 'CAJA', 12, 12, 'N')"),
                 {QString::fromLatin1(cod)});
        };
        articulo("ZA1", "ATUN AJUSTE", "L", "A");
        cajas("ZA1");
        articulo("ZA2", "TUERCA AJUSTE", "B", "A");
        cajas("ZA2");
        articulo("ZA3", "GASEOSA AJUSTE", "B", "A");
        articulo("ZA4", "LECHE AJUSTE", "B", "I");
        // Dated before the working day, so the stock already exists for an adjustment made today.
        const QDate d = db::Clock::today().addDays(-10);
        // Each movement has its own id under type 11, because grabe() has no other argument to
        // tell two lines of one document apart.
        grabe(11, 9901, "ZA1", "01", d, "30", "1000", QStringLiteral("L1"), QDate(2030, 1, 31));
        grabe(11, 9902, "ZA1", "01", d, "6", "1000", QStringLiteral("L2"), QDate(2031, 1, 31));
        grabe(11, 9903, "ZA2", "01", d, "15", "100");
        grabe(11, 9904, "ZA3", "01", d, "10", "1000");
        // Matching on item and warehouse keeps one stand per item in a warehouse: a second write
        // moves the item instead of adding a row. S1 ends up with both ZA2 and ZA3.
        exec(QStringLiteral("update or insert into STANDS (STAND_COD, ARTI_COD, STAND_BODEGA) values ('S1', 'ZA2', '01') "
                            "matching (ARTI_COD, STAND_BODEGA)"));
        exec(QStringLiteral("update or insert into STANDS (STAND_COD, ARTI_COD, STAND_BODEGA) values ('S1', 'ZA3', '01') "
                            "matching (ARTI_COD, STAND_BODEGA)"));
    }

    // Optional values left out reach the procedure as null: no cost, an empty lot or an invalid
    // expiry date. ZA2 and ZA3 are written that way, without lot or expiry.
    void grabe(int tipo, int id, const char *arti, const char *bode, const QDate &f, const char *cantidad,
               const char *costo = nullptr, const QString &lote = {}, const QDate &vence = {})
    {
        // Committed here, so the stock is visible to the program's own connection, which is
        // separate from admin.
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, 1, ?, ?, ?, ?, null, ?, ?, ?, null, null)"));
        s.bindAll({tipo, id, QString::fromLatin1(arti), QString::fromLatin1(bode), lote.isEmpty() ? QVariant() : QVariant(lote),
                   vence.isValid() ? QVariant(vence) : QVariant(), f, QVariant::fromValue(dec(cantidad)),
                   costo ? QVariant::fromValue(dec(costo)) : QVariant()});
        s.execute(&tr);
        tr.commit();
    }

    // The program's user, with or without the adjustments' rights (40 to 43).
    void usuario(const QString &codigo, bool administrador, const QList<int> &opciones)
    {
        // All the user's earlier rights go, whatever their module, so the list given is the
        // complete set and not an addition.
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = ?"), {codigo});
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, 'INVENTARIO', ?, 'S')"),
                 {codigo, o});
        dm.usuario_actual = codigo;
        dm.usuario_administrador = administrador;
        // The connection is opened again under the new user code, since changing the fields of dm
        // alone would leave it with the previous user. Call this before opening the screen.
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), codigo, QStringLiteral("x"));
        dm.Velquor.open();
    }
    // An ordinary user holding 40 and 41 but neither 42 nor 43.
    void sin_confirmar() { usuario(QStringLiteral("BODEGUERO"), false, {40, 41}); }

    Tfajustes *abra() { return abra_pantalla<Tfajustes>(); }

    // A registered count (or adjustment) written straight into the tables, lines as (item, count, lot).
    struct LineaDirecta {
        const char *articulo;
        const char *cantidad;
        // Left null for items without lots; the line is then stored with a null lot.
        const char *lote = nullptr;
    };
    int ajuste(int pasada, const QString &stand, const QList<LineaDirecta> &lineas, const char *anulado = "N",
               const char *bodega = "01")
    {
        // Static, so ids keep rising through all the tests of a run. The first is 501, numbered
        // 900501, far from the prefix's own numbers that start at 000001.
        static int siguiente = 500;
        const int id = ++siguiente;
        exec(QStringLiteral("insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, "
                            "AJUS_STAND, AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_ANULADO, AJUS_USUARIO) values (?, 14, '0000', ?, ?, ?, "
                            "'conteo', ?, ?, 'S', 'N', 'ADMIN')"),
             {id, QString::fromLatin1(bodega), QString::number(900000 + id), fecha, stand, pasada});
        // Lines are numbered from 1 in the order given. The unit is UND with factor 1, so a count
        // of 24 means 24 units and not boxes.
        int item = 0;
        for (const LineaDirecta &l : lineas)
            exec(QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJUS_EXNUE, "
                                "AJUS_UNIDAD, AJUS_FACTOR, AJUS_LOTE) values (?, ?, ?, ?, ?, ?, 'UND', 1, ?)"),
                 {id, ++item, QString::fromLatin1(l.articulo), QString::fromLatin1(l.articulo), QString::fromLatin1(bodega),
                  QVariant::fromValue(dec(l.cantidad)), l.lote ? QVariant(QString::fromLatin1(l.lote)) : QVariant()});
        // The document is inserted as valid and annulled only once its lines exist. Any value
        // other than S leaves it valid.
        if (QString::fromLatin1(anulado) == QLatin1String("S"))
            exec(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = ?"), {id});
        return id;
    }

    // --- typing -------------------------------------------------------------------------------------
    static void stand(Tfajustes *w, const QString &texto)
    {
        digite(w->EdStand, texto);
        QApplication::processEvents();
    }
    static void pasada(Tfajustes *w, int p)
    {
        const int i = w->CbConteo->findData(p);
        // An ASSERT returns from this helper alone: the calling test goes on, marked as failed,
        // with the pass unchanged.
        ASSERT_GE(i, 0);
        w->CbConteo->setFocus();
        w->CbConteo->setCurrentIndex(i);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so it is
        // emitted by hand to run what the screen ties to it.
        emit w->CbConteo->activated(i);
        QApplication::processEvents();
    }
    // Leaves the line unposted, so a test can fill more cells before termine_linea(). An empty
    // cantidad leaves the count cell untouched.
    static void linea(Tfajustes *w, const QString &codigo, const QString &cantidad)
    {
        linea_nueva(w);
        en_celda(w, QStringLiteral("AJUS_CODBAR"), codigo);
        if (!cantidad.isEmpty())
            en_celda(w, QStringLiteral("AJUS_EXNUE"), cantidad);
    }
    static bool termine_linea(Tfajustes *w)
    {
        // Text still in the cell's editor is not yet in the dataset; without this the check and
        // the post below would miss the last cell typed.
        w->DgDetalle->commitEditor();
        // A new line without an item is dropped and counts as finished. Otherwise the result is
        // that of post(), false when the line is refused.
        if (w->CDetalle->state() == db::ClientDataSet::Insert && w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed().isEmpty()) {
            w->CDetalle->cancel();
            return true;
        }
        return w->CDetalle->post();
    }
    // Reads by row index, so the current record and a line being edited stay where they are.
    static QStringList columna(Tfajustes *w, const QString &campo)
    {
        QStringList t;
        const int f = w->CDetalle->fieldIndex(campo);
        for (int i = 0; i < w->CDetalle->recordCount(); ++i)
            t << w->CDetalle->rowValues(i).value(f).toString().trimmed();
        return t;
    }
    // One string per row, its trimmed columns joined by a bar: item ZA1 with 30 reads as ZA1|30,
    // which lets a test compare a whole result with a list.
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
    QStringList infos_con(const QString &inicio) const
    {
        QStringList t;
        for (const QString &i : infos())
            if (i.startsWith(inicio))
                t << i;
        return t;
    }
    // Annulled adjustments and those written by ajuste() count too.
    int registrados() { return cuenta(QStringLiteral("select count(*) from AJUSTES where AJUS_ID > 0")); }

    QDate fecha;
    QStringList impresas;   // the adjustment each print was opened for

private:
    // Optional because both are built in SetUp, once the base is ready. They stay declared after
    // impresas: members are destroyed in reverse order, so the list outlives the callback that
    // appends to it.
    std::optional<Registro> impresion_;
    std::optional<CierreVentanas> cierre_impresion_;
};

}  // namespace ajuste_fixture
