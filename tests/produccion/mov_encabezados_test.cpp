// The production documents in the movement queries and the kardex: every kind of document the stock
// ledger holds has its header named in ENCABEZADO_DOCUMENTO, so its rows show its prefix and number; the
// demo's material exits and returns show theirs, with their order as concept, on the item's movement
// screen and in the kardex.

#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "sales/dmfact.h"
#include "stock/consultamovimiento.h"
#include "stock/dminv.h"
#include "stock/movarti.h"
#include "stock/pantallas_inventario.h"
#include "support/empresa.h"

#include <QSortFilterProxyModel>

#include <memory>

namespace {

class MovEncabezados : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
    }
    void TearDown() override
    {
        pantalla.reset();
        CompanyTest::TearDown();
    }

    // The item's movement screen as the item search opens it, over `desde` .. `hasta`.
    ConsultaMovimiento *movimiento(const QString &articulo, const QDate &desde, const QDate &hasta)
    {
        dm.articulo_buscado = articulo;
        dm.fecha_inicial_consulta = desde.toString(QStringLiteral("yyyy/MM/dd"));
        dm.fecha_final_consulta = hasta.toString(QStringLiteral("yyyy/MM/dd"));
        auto *w = ui::ScreenBase::create<Tfmovarti>();
        pantalla.reset(w);
        EXPECT_TRUE(activate(w));
        return w;
    }
    // The rows of the grid as shown, in the columns given.
    static QList<QStringList> filas(ConsultaMovimiento *w, const QStringList &campos)
    {
        QList<QStringList> t;
        ui::DataGrid *g = w->GrMovimiento;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList fila;
            for (const QString &c : campos)
                fila << g->displayText(g->model()->index(r, g->columnOf(c))).trimmed();
            t << fila;
        }
        return t;
    }

    TfdmArt art;
    TfdmInv inv;
    Tfdmfact fact;
    Tfdmter ter;
    std::unique_ptr<ConsultaMovimiento> pantalla;
};

// Every kind the ledger holds (the demo moves stock with every kind the program has) is named in
// ENCABEZADO_DOCUMENTO, its table (or view) is in the database, and its documents' rows read back their
// prefix and number: a kind that starts moving stock without its row there fails here.
TEST_F(MovEncabezados, mov_todo_tipo_del_libro_tiene_encabezado)
{
    const QList<db::Row> tipos = admin.select(QStringLiteral("select distinct MVAR_TIPODOC from MOVIMIENTO_ARTICULO order by 1"));
    ASSERT_FALSE(tipos.isEmpty());
    QList<int> vistos;
    for (const db::Row &t : tipos) {
        const int tipo = t.value(0).toInt();
        vistos << tipo;
        SCOPED_TRACE(tipo);
        const db::Row mapa =
            admin.selectOne(QStringLiteral("select ENDO_TABLA from ENCABEZADO_DOCUMENTO where TIDO_COD = ?"), {tipo});
        ASSERT_FALSE(mapa.isEmpty()) << "the kind has no row in ENCABEZADO_DOCUMENTO";
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"), {mapa.text(0).trimmed()}), 1);
        // Read as the program's user, as the movement screens read it.
        EXPECT_GT(dm.Velquor
                      .selectValue(QStringLiteral("execute block (T integer = ?) returns (N integer) as "
                                                  "declare ID integer; declare P varchar(10); declare NU varchar(20); "
                                                  "declare C varchar(60); begin N = 0; "
                                                  "for select distinct MVAR_IDREF from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = :T "
                                                  "into :ID do begin "
                                                  "execute procedure ENCABEZADO_MOVIMIENTO(:T, :ID) returning_values :P, :NU, :C; "
                                                  "if (P <> '' and NU <> '') then N = N + 1; end suspend; end"),
                                   {tipo})
                      .toInt(),
                  0)
            << "no document of the kind shows its prefix and number";
    }
    for (int tipo : {20, 28, 29})
        EXPECT_TRUE(vistos.contains(tipo)) << tipo << ": the demo's production documents are in the ledger";
}

// A document's header read as a row, as the customers' movements read it for rows without their own
// prefix and number: the same answer as running the procedure.
TEST_F(MovEncabezados, mov_el_encabezado_se_lee_tambien_como_fila)
{
    const db::Row entrada = admin.selectOne(QStringLiteral("select first 1 ENTR_ID, PREF_PRE, ENTR_NUMERO from ENTRADAS order by ENTR_ID"));
    ASSERT_FALSE(entrada.isEmpty());
    const db::Row fila = dm.Velquor.selectOne(QStringLiteral("select PREFIJO, NUMERO from ENCABEZADO_MOVIMIENTO(11, ?)"), {entrada.value(0)});
    ASSERT_FALSE(fila.isEmpty()) << "no row";
    EXPECT_EQ(fila.text(0).trimmed(), entrada.text(1).trimmed());
    EXPECT_EQ(fila.text(1).trimmed(), entrada.text(2).trimmed());
}

// The demo's material exit of 100102 (order 2) and its return: on the item's movement screen each shows
// its prefix, number and its order as concept; the kardex's detail rows name them the same way.
TEST_F(MovEncabezados, mov_salidas_y_devoluciones_de_produccion)
{
    struct Caso {
        int tipo;
        const char *tabla, *id, *prefijo, *numero;
    };
    const Caso casos[] = {{28, "PRODUCCION_SALIDA_ENC", "PRSA_ID", "PRSA_PREF", "PRSA_NUMERO"},
                          {29, "PRODUCCION_DEVOLUCION", "PRDD_ID", "PRDD_PREF", "PRDD_NUMERO"}};
    const QDate desde(2026, 11, 1), hasta(2026, 12, 31);
    ConsultaMovimiento *w = movimiento(QStringLiteral("100102"), desde, hasta);
    ASSERT_TRUE(w);
    const QList<QStringList> vistas = filas(w, {"TIPODOC", "PREFIJO", "NUMERO", "CONCEPTO"});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString corto =
            value(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = ?"), {c.tipo}).toString().trimmed();
        const db::Row doc = admin.selectOne(
            QStringLiteral("select first 1 d.%2, d.%3, o.PREF_PRE || o.PROR_NUMERO from %1 d join PRODUCCION_ORDEN o on o.PROR_ID = "
                           "d.PROR_ID where exists (select 1 from MOVIMIENTO_ARTICULO m where m.MVAR_TIPODOC = ? and m.MVAR_IDREF = d.%4 "
                           "and m.ARTI_COD = '100102' and m.MVAR_ANULADO = 'N')")
                .arg(QString::fromLatin1(c.tabla), QString::fromLatin1(c.prefijo), QString::fromLatin1(c.numero),
                     QString::fromLatin1(c.id)),
            {c.tipo});
        ASSERT_FALSE(doc.isEmpty()) << "the demo's document of the kind";
        const QStringList esperada = {corto, doc.text(0).trimmed(), doc.text(1).trimmed(),
                                      QStringLiteral("Orden de producción ") + doc.text(2).trimmed()};
        EXPECT_TRUE(vistas.contains(esperada)) << esperada.join(u'|').toStdString() << "\n"
                                               << [&] {
                                                      QStringList t;
                                                      for (const QStringList &f : vistas)
                                                          t << f.join(u'|');
                                                      return t.join(u'\n').toStdString();
                                                  }();
        const QList<db::Row> filas_kardex = admin.select(
            QStringLiteral("select TIPODOC, PREFIJO, NUMERO, CONCEPTO from REP_KARDEX_ARTICULO('S', ?, ?, '100102', '100102', "
                           "null, null, null, null, 'G', 'C', 'N', 0) where TIPODOC = ?"),
            {desde, hasta, corto});
        ASSERT_FALSE(filas_kardex.isEmpty());
        for (const db::Row &k : filas_kardex) {
            EXPECT_EQ(k.text(1).trimmed(), esperada[1]);
            EXPECT_FALSE(k.text(2).trimmed().isEmpty());
            EXPECT_TRUE(k.text(3).startsWith(QStringLiteral("Orden de producción "))) << k.text(3).toStdString();
        }
    }
}

}  // namespace
