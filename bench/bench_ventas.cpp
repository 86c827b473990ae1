// The sales documents on the large company with 100,000 customers (velquor-db generate --customers):
//
// - a 50-line invoice written as the billing module registers it, with all its effects (its id, header,
//   lines whose triggers take the goods out of the stock ledger at the average, the totals and the
//   customer's receivable row), committed: at most 35 times a bare insert of its own rows (its lines and
//   its ledger rows) into plain tables without index or trigger, one transaction, committed;
// - its posting to both books, as the invoice's consultation posts it (Tfdmfact::contabilice_factura over
//   CONTABIL_FACTURA and CONTABIL_FACTURA_NIIF, then the pending posting that writes the voucher): at
//   most 3 times bare prepared inserts of the voucher's rows (header, local and NIIF lines, as many as the
//   posting wrote), one transaction, committed;
// - opening a 300-line invoice in its consultation (Tfconsfactventa, from the id in the billing module's
//   slot to the screen shown with its lines): at most 3 times reading its lines with their average costs
//   (the cost each line left the stock at: its ledger row's) in one query, to the last row: the
//   document's ledger rows read once through the document index, each line found by its key (driven
//   by the lines, the engine would read the document's rows again for every line: 300 lines, some
//   90,000 index entries). Every line of the invoice moves stock, so these are all its lines;
// - printing a 500-line invoice to a PDF file through its print screen (Tfimprfactura opened from the id
//   in Tfdmfact::id_factura_impresion, the PDF as its destination), from F2 to the file written and the
//   screen closed, on a layout that names every keyword the invoice's print offers (header, lines,
//   postings and totals, its look-ups, bar codes and amounts in words): at most 2 times reading
//   IMPR_FACTURA bare to its last row, then drawing what the print drew (the same texts, bars, lines and
//   pages, at the same places) on a print canvas and writing that PDF file.
//
// The items of an invoice are taken at an even step over the catalogue, among the items kept by
// warehouse that have stock in warehouse 01; one unit each at the first price list's price. Each pair is
// measured by turns (the project first in odd turns, the reference first in even ones); between turns the
// voucher and the invoice go (not timed: the invoice is deleted as the billing module's administrator
// deletes it, which takes its stock and receivable rows with it). The 300-line invoice is written once
// and kept in the company (its reference "BANCO 300 LINEAS"), as is the 500-line one the print draws
// ("BANCO 500 LINEAS": a seller, observations, an order number, each line's bar code and an item
// observation every 25 lines). The print's layout is the invoices' layout of prefix FV, written again on
// every run from the print screen's own vocabulary (a keyword added to the print is on it at once).
// The company's raffle tickets and withholding certificate are switched off for that measure: they are
// documents of their own, sent to a printer.
//
// The company is the generator's with 100,000 customers (empresa_grande.h, its own folder); on small
// data (VELQUOR_BENCH_PEQUENA) the smoke run only checks that every figure runs to its end.

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "comun.h"
#include "documento_banco.h"
#include "empresa_grande.h"
#include "items/dmart.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "parties/dmter.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/print/document.h"
#include "platform/print/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "sales/consfactventa.h"
#include "sales/dmfact.h"
#include "sales/imprfactura.h"
#include "sales/pantallas_ventas.h"
#include "shell/dm.h"
#include "shell/impresorformato.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kLineasFactura = 50;
constexpr int kLineasConsulta = 300;
constexpr int kLineasImpresion = 500;
constexpr int kClientes = 100000;
const char *const kReferenciaConsulta = "BANCO 300 LINEAS";
const char *const kReferenciaImpresion = "BANCO 500 LINEAS";

int vueltas() { return int(empresa_grande::entorno("VELQUOR_BENCH_VUELTAS", empresa_grande::pequena() ? 2 : 11)); }

// One line of an invoice: the item, its price, its VAT rate and its first active bar code.
struct Linea {
    QString articulo;
    db::Decimal precio, iva;
    int tarifa = 0;
    QString barras;
};

struct Entorno {
    empresa_grande::Compania g;
    QString base;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    Tfdmfact fact;
    db::Connection dueno{QStringLiteral("dueno")};
    db::Connection referencia{QStringLiteral("referencia")};
    QString nit, cliente;
    int lista = 0;
    int interfaz = 0;
    std::vector<Linea> lineas50, lineas300;
    int consulta = 0;   // the 300-line invoice

    Entorno()
    {
        g = empresa_grande::prepare(empresa_grande::pequena() ? 3000 : kClientes);
        base = db::DatabaseLocation{g.location}.companyPath(g.op.compania);
        ui::setDialogs(&dialogs);
        empresa_grande::comoElPrograma(dueno.params());
        pantalla_banco::abra_dueno(dueno, base);
        pantalla_banco::entre(dm, base);
        registrar_pantallas_ventas();
        empresa_grande::abraComoPrograma(referencia, base);
        // A customer of the generated ones, the first price list and the invoices' interface.
        const db::Row c = dueno.selectOne(QStringLiteral(
            "select first 1 t.TERC_NIT, t.TERC_NOM from CLIENTES c join TERCEROS t on t.TERC_NIT = c.TERC_NIT "
            "where c.CLIE_COD starting with 'C' order by c.CLIE_COD desc"));
        nit = c.text(0).trimmed();
        cliente = c.text(1).trimmed();
        lista = dueno.selectValue(QStringLiteral("select min(LIPR_COD) from LISTA_PRECIOS")).toInt();
        interfaz = fact.abre_interfaz(31, QStringLiteral("FV"), true);
        lineas50 = elija(kLineasFactura);
        lineas300 = elija(kLineasConsulta);
        consulta = factura_consulta();
        // The plain tables the bare inserts write.
        documento_banco::prepareReferencia(dueno);
        if (dueno.selectValue(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'REFERENCIA_FACTURA_DETALLE'"))
                .toInt() == 0)
            dueno.executeImmediate(QStringLiteral(
                "create table REFERENCIA_FACTURA_DETALLE (FACT_ID integer, FADE_ITEM integer, ARTI_COD varchar(15), BODE_COD char(2), "
                "FADE_CANT numeric(18,4), FADE_UNIDAD varchar(8), FADE_FACTOR numeric(18,4), LIPR_COD integer, FADE_PRUNIT numeric(15,2), "
                "FADE_IVAPORC numeric(15,2), FADE_IVAMONTO numeric(15,2), FADE_TIVA integer, FADE_TOTAL numeric(15,2))"));
        dueno.execute(QStringLiteral("delete from REFERENCIA_FACTURA_DETALLE"));
    }
    ~Entorno()
    {
        referencia.close();
        dueno.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // `n` items kept by warehouse with stock in warehouse 01, at an even step over the catalogue in code
    // order, with their price and VAT rate.
    std::vector<Linea> elija(int n)
    {
        std::vector<Linea> todas;
        for (const db::Row &r : dueno.select(
                 QStringLiteral("select a.ARTI_COD, coalesce(p.PRAR_FIJO, a.ARTI_PRECIO, 0), coalesce(t.TAIV_PORC, 0), "
                                "coalesce(a.TAIV_COD, 0), (select first 1 b.COBA_COD from BARRAS_ARTICULO b where b.ARTI_COD = "
                                "a.ARTI_COD and b.COBA_ACTIVO = 'S') from ARTICULO a join SALDOS_BODEGA s on s.ARTI_COD = a.ARTI_COD and "
                                "s.BODE_COD = '01' left join PRECIOS_ARTICULO p on p.LIPR_COD = ? and p.ARTI_COD = a.ARTI_COD "
                                "left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD where a.ARTI_EXIST = 'B' and a.ARTI_COD "
                                "starting with 'G' and s.SABO_CANT >= 20 order by a.ARTI_COD"),
                 {lista}))
            todas.push_back({r.text(0).trimmed(), db::toDecimalOrZero(r.value(1)), db::toDecimalOrZero(r.value(2)), r.value(3).toInt(),
                             r.text(4).trimmed()});
        std::vector<Linea> r;
        const size_t paso = std::max<size_t>(1, todas.size() / size_t(n));
        for (size_t i = 0; i < size_t(n) && i * paso < todas.size(); ++i)
            r.push_back(todas[i * paso]);
        return r;
    }

    // An invoice of `lineas` to the customer, dated the company's last day, written as the billing
    // module registers it: its id, its header, its lines, its totals; committed. Answers its id. A
    // `completa` one also has a seller, observations and an order number, each line its bar code and
    // every 25th line an item observation (what a print has to draw).
    int escriba(const std::vector<Linea> &lineas, const QString &referenciaFactura = {}, bool completa = false)
    {
        const QDate fecha = empresa_grande::kHasta;
        db::Transaction tr(dueno);
        db::Statement nuevo(tr, QStringLiteral("execute procedure CAMBIE_ID_FACTURA"));
        nuevo.execute();
        const int id = nuevo.row().value(0).toInt();
        db::Statement h(tr, QStringLiteral(
            "insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, FACT_VENCE, FACT_DIASCR, TERC_NIT, FACT_NOMCLIENTE, "
            "BODE_COD, LIPR_COD, FACT_REFERENCIA, FACT_USUARIO) values (?, 'FV', ?, ?, ?, 30, ?, ?, '01', ?, ?, 'ADMIN')"));
        h.bindAll({id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), fecha, fecha.addDays(30), nit, cliente, lista,
                   referenciaFactura.isEmpty() ? QVariant() : QVariant(referenciaFactura)});
        h.execute();
        if (completa) {
            db::Statement u(tr, QStringLiteral("update FACTURAS set VEND_COD = (select min(VEND_COD) from VENDEDORES), FACT_OBS = ?, "
                                               "FACT_PEDIDO = ? where FACT_ID = ?"));
            u.bindAll({QStringLiteral("Entrega en la bodega del cliente, de lunes a viernes.\nFavor confirmar el recibo de la "
                                      "mercancía.\nGracias por su compra."),
                       QStringLiteral("PD000123"), id});
            u.execute();
        }
        db::Statement l(tr, completa ? QStringLiteral(
            "insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, LIPR_COD, "
            "FADE_PRUNIT, FADE_IVAPORC, FADE_IVAMONTO, FADE_TIVA, FADE_TOTAL, FADE_CODBAR, FADE_OBS) values (?, ?, ?, '01', 1, "
            "'UND', 1, ?, ?, ?, ?, ?, ?, ?, ?)") : QStringLiteral(
            "insert into FACTURAS_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, LIPR_COD, "
            "FADE_PRUNIT, FADE_IVAPORC, FADE_IVAMONTO, FADE_TIVA, FADE_TOTAL) values (?, ?, ?, '01', 1, 'UND', 1, ?, ?, ?, ?, ?, ?)"));
        int item = 0;
        for (const Linea &x : lineas) {
            const db::Decimal iva = (x.precio * x.iva / db::Decimal(100)).roundTo(2);
            QVariantList valores{id, ++item, x.articulo, lista, QVariant::fromValue(x.precio), QVariant::fromValue(x.iva),
                                 QVariant::fromValue(iva), x.tarifa, QVariant::fromValue(x.precio + iva)};
            if (completa)
                valores << (x.barras.isEmpty() ? QVariant() : QVariant(x.barras))
                        << (item % 25 == 0 ? QVariant(QStringLiteral("Revisar la fecha de vencimiento al recibir.")) : QVariant());
            l.bindAll(valores);
            l.execute();
        }
        db::Statement t(tr, QStringLiteral("execute procedure ACTUALICE_TOTAL_DOCVENTA(31, ?)"));
        t.bindAll({id});
        t.execute();
        tr.commit();
        return id;
    }

    // The invoice gone, as the billing module's administrator deletes one: its stock, receivable rows
    // and voucher with it.
    void borre(int id)
    {
        dueno.execute(QStringLiteral("execute procedure ANULE_CONTABILIZACION(31, ?)"), {id});
        dueno.execute(QStringLiteral("delete from FACTURAS where FACT_ID = ?"), {id});
    }

    // The items of the invoices whose warehouse-01 balance is not the sum of their ledger rows there
    // (after the turns wrote and deleted their invoices, none).
    int saldos_desiguales()
    {
        int n = 0;
        for (const Linea &x : lineas50)
            n += dueno.selectValue(QStringLiteral("select count(*) from SALDOS_BODEGA s where s.ARTI_COD = ? and s.BODE_COD = '01' and "
                                                  "s.SABO_CANT <> (select coalesce(sum(m.MVAR_CANT), 0) from MOVIMIENTO_ARTICULO m where "
                                                  "m.ARTI_COD = s.ARTI_COD and m.BODE_COD = '01' and m.MVAR_ANULADO = 'N')"),
                                   {x.articulo})
                     .toInt();
        return n;
    }

    // The bare insert of the invoice's own rows: its lines and its ledger rows, one transaction.
    double escriba_desnudo(int id)
    {
        const double s = cronometre([&] {
            db::Transaction tr(dueno);
            db::Statement l(tr, QStringLiteral(
                "insert into REFERENCIA_FACTURA_DETALLE (FACT_ID, FADE_ITEM, ARTI_COD, BODE_COD, FADE_CANT, FADE_UNIDAD, FADE_FACTOR, "
                "LIPR_COD, FADE_PRUNIT, FADE_IVAPORC, FADE_IVAMONTO, FADE_TIVA, FADE_TOTAL) values (?, ?, ?, '01', 1, 'UND', 1, ?, ?, ?, "
                "?, ?, ?)"));
            db::Statement m(tr, QStringLiteral(
                "insert into REFERENCIA_MOVIMIENTO (MVAR_CONS, MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, ARTI_COD, BODE_COD, MVAR_LOTE, "
                "TERC_NIT, MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_VALOR, MVAR_COSTONIIF, MVAR_VALORNIIF, MVAR_ANULADO, "
                "MVAR_REGISTRO) values (?, 31, ?, ?, ?, '01', '', ?, ?, -1, 'P', 1234.5, -1234.5, 1234.5, -1234.5, 'N', "
                "current_timestamp)"));
            int item = 0;
            for (const Linea &x : lineas50) {
                ++item;
                const db::Decimal iva = (x.precio * x.iva / db::Decimal(100)).roundTo(2);
                l.bindAll({id, item, x.articulo, lista, QVariant::fromValue(x.precio), QVariant::fromValue(x.iva),
                           QVariant::fromValue(iva), x.tarifa, QVariant::fromValue(x.precio + iva)});
                l.execute();
                m.bindAll({qint64(id) * 1000 + item, id, item, x.articulo, nit, empresa_grande::kHasta});
                m.execute();
            }
            tr.commit();
        });
        dueno.execute(QStringLiteral("delete from REFERENCIA_FACTURA_DETALLE"));
        dueno.execute(QStringLiteral("delete from REFERENCIA_MOVIMIENTO"));
        return s;
    }

    // The posting as the consultation's F11 makes it; answers the voucher's id (0: none).
    int contabilice(int id)
    {
        const int idc = fact.contabilice_factura(id, interfaz, empresa_grande::kHasta);
        if (idc > 0)
            contabilice_pendiente(idc);
        return idc;
    }

    // The lines of the invoice's voucher in each book.
    std::pair<int, int> lineas_comprobante(int id)
    {
        auto cuente = [&](const char *tabla) {
            return dueno.selectValue(QStringLiteral("select count(*) from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = "
                                                    "d.ENCO_CONSEC where e.ENCO_TIPOREF = 31 and e.ENCO_IDREF = ?")
                                         .arg(QLatin1String(tabla)),
                                     {id})
                .toInt();
        };
        return {cuente("COMPROBANTE_DETALLE"), cuente("COMPROBANTE_DETALLE_NIIF")};
    }

    // The bare inserts of a voucher of that many lines in each book, one transaction; removed after.
    double comprobante_desnudo(int vuelta, int local, int niif)
    {
        const int consec = 990000 + vuelta;
        const double s = cronometre([&] {
            db::Transaction tr(dueno);
            db::Statement h(tr, QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                               "ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF) values (?, 'FV', '0000', ?, ?, 31, 0)"));
            h.bindAll({consec, QStringLiteral("9%1").arg(vuelta, 5, 10, QLatin1Char('0')), empresa_grande::kHasta.toString(QStringLiteral("yyyyMMdd"))});
            h.execute();
            for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
                db::Statement l(tr, QStringLiteral("insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, "
                                                   "SUBC_COD, CODE_CONCEPTO, CODE_REF, CODE_DEBITO, CODE_CREDITO, ARTI_COD) values "
                                                   "(?, ?, '143505', ?, '01', '01', '01', 'Factura', '000001', 1234.5, 0, ?)")
                                        .arg(QLatin1String(tabla)));
                const int n = QLatin1String(tabla).endsWith(QLatin1String("NIIF")) ? niif : local;
                for (int i = 1; i <= n; ++i) {
                    l.bindAll({consec, i, nit, lineas50[size_t(i - 1) % lineas50.size()].articulo});
                    l.execute();
                }
            }
            tr.commit();
        });
        dueno.execute(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ?"), {consec});
        return s;
    }

    // The 300-line invoice the consultation opens: written once and kept in the company.
    int factura_consulta()
    {
        const QVariant id = dueno.selectValue(QStringLiteral("select max(FACT_ID) from FACTURAS where FACT_REFERENCIA = ?"),
                                              {QString::fromLatin1(kReferenciaConsulta)});
        if (!id.isNull() && id.toInt() > 0)
            return id.toInt();
        return escriba(lineas300, QString::fromLatin1(kReferenciaConsulta));
    }

    // --- the 500-line invoice's print -------------------------------------------------------------

    int impresion = 0;   // the 500-line invoice
    std::vector<Linea> lineas500;

    // The 500-line invoice the print draws: written once and kept in the company.
    int factura_impresion()
    {
        const QVariant id = dueno.selectValue(QStringLiteral("select max(FACT_ID) from FACTURAS where FACT_REFERENCIA = ?"),
                                              {QString::fromLatin1(kReferenciaImpresion)});
        if (!id.isNull() && id.toInt() > 0)
            return id.toInt();
        return escriba(lineas500, QString::fromLatin1(kReferenciaImpresion), true);
    }

    // The invoices' layout of prefix FV, letter paper, written again with an item for every keyword of
    // `vocabulario` (the print screen's): the header's keywords on every page in five columns (Arial 6),
    // the lines' on each row in twelve columns (Arial 5, as many text rows as they need), the postings'
    // over the same rows, the amounts and amounts in words as totals at the foot of the last page in five
    // columns; figures right-aligned at their column's right edge. A title, a box round the header and a
    // rule over the totals.
    void escriba_formato(const QList<TImpresorFormato::Palabra> &vocabulario)
    {
        using B = TImpresorFormato::Bloque;
        using C = TImpresorFormato::Clase;
        struct Item {
            QString dato;
            int x, y, lon;
            QString formato, repite, liquida;
            int fsize;
        };
        QList<const TImpresorFormato::Palabra *> encabezado, filas, contables, totales;
        for (const TImpresorFormato::Palabra &p : vocabulario) {
            if (p.bloque == B::Fila)
                filas << &p;
            else if (p.bloque == B::Contable)
                contables << &p;
            else if (p.clase == C::Moneda || p.clase == C::MontoLetras)
                totales << &p;
            else
                encabezado << &p;
        }
        // A text row of Arial 6 and of Arial 5, in the layout's 2,000 units down a sheet.
        constexpr int alto6 = 18, alto5 = 15;
        const auto coloque = [](const QList<const TImpresorFormato::Palabra *> &palabras, int columnas, int y0, int paso_y,
                                const char *repite, const char *liquida, int fsize, QList<Item> &items) {
            const int ancho = 1500 / columnas;
            for (int i = 0; i < palabras.size(); ++i) {
                const TImpresorFormato::Palabra &p = *palabras[i];
                const bool cifra = p.clase == C::Numero || p.clase == C::Moneda;
                const int columna = i % columnas, fila = i / columnas;
                items << Item{p.clave, columna * ancho + (cifra ? ancho - 8 : 6), y0 + fila * paso_y,
                              p.clase == C::Nota ? ancho / 10 - 1 : 40, cifra ? QStringLiteral("2") : QString(),
                              QString::fromLatin1(repite), QString::fromLatin1(liquida), fsize};
            }
        };
        const auto filas_de = [](qsizetype n, int columnas) { return int((n + columnas - 1) / columnas); };
        QList<Item> items;
        const int y_encabezado = 60;
        coloque(encabezado, 5, y_encabezado, alto6, "N", "N", 6, items);
        const int y_filas = y_encabezado + alto6 * filas_de(encabezado.size(), 5) + 20;
        const int entrelinea = filas_de(filas.size(), 12) * alto5 + 5;
        coloque(filas, 12, y_filas, alto5, "S", "N", 5, items);
        coloque(contables, 12, y_filas, alto5, "S", "N", 5, items);
        const int y_totales = 1980 - alto6 * filas_de(totales.size(), 5);
        coloque(totales, 5, y_totales, alto6, "N", "S", 6, items);
        const int nroitems = std::max(1, (y_totales - 20 - y_filas) / entrelinea);

        db::Transaction tr(dueno);
        for (const char *tabla : {"FORMATO_DATOS", "FORMATO_LINEAS", "FORMATOS"}) {
            db::Statement b(tr, QStringLiteral("delete from %1 where TIDO_COD = 31 and PREF_PRE = 'FV'").arg(QLatin1String(tabla)));
            b.execute();
        }
        db::Statement f(tr, QStringLiteral("insert into FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, "
                                           "FORM_ENTRELINEA, FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL) values (31, 'FV', '', ?, "
                                           "'S', ?, 'Arial', 6, 8.5, 11)"));
        f.bindAll({nroitems, entrelinea});
        f.execute();
        db::Statement d(tr, QStringLiteral("insert into FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_ITEM, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, "
                                           "DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, "
                                           "DAFO_POSYVAR, DAFO_PAGINA) values (31, 'FV', ?, ?, 'S', ?, ?, 1, ?, ?, ?, 'Arial', ?, ?, 'N', 1)"));
        int n = 0;
        for (const Item &i : items) {
            d.bindAll({++n, i.dato, i.x, i.y, i.lon, i.formato, i.repite, i.fsize, i.liquida});
            d.execute();
        }
        db::Statement l(tr, QStringLiteral("insert into FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_POSX, FOLI_POSY, "
                                           "FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_PAGINA) values "
                                           "(31, 'FV', ?, ?, ?, ?, ?, ?, ?, 'Arial', ?, ?, 1)"));
        const struct {
            const char *tipo;
            int x, y, ancho, alto_;
            const char *cadena;
            int fsize;
            const char *liquida;
        } elementos[] = {
            {"T", 600, 20, 0, 0, "FACTURA DE VENTA", 10, "N"},
            {"C", 4, y_encabezado - 4, 1492, y_filas - y_encabezado - 8, "", 6, "N"},
            {"L", 4, y_totales - 6, 1492, 0, "", 6, "S"},
        };
        n = 0;
        for (const auto &x : elementos) {
            l.bindAll({++n, QString::fromLatin1(x.tipo), x.x, x.y, x.ancho, x.alto_, QString::fromLatin1(x.cadena), x.fsize,
                       QString::fromLatin1(x.liquida)});
            l.execute();
        }
        tr.commit();
    }

    // The print screen as the consultation opens it (the id in the print slot, the screen by its
    // class name, shown), a PDF file its destination; F2 timed until the screen has closed.
    struct Impreso {
        double segundos = 0;
        bool cerrada = false;
        QString archivo;
        print::Document documento;
        QList<TImpresorFormato::Palabra> vocabulario;
        int filas = 0;
    };
    Impreso imprima_factura(bool con_f2 = true)
    {
        Impreso r;
        fact.id_factura_impresion = QString::number(impresion);
        QPointer<Tfimprfactura> w =
            qobject_cast<Tfimprfactura *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimprfactura"), nullptr));
        if (!w)
            return r;
        w->impresor->salida_pdf = true;
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        r.vocabulario = w->impresor->vocabulario_formato;
        if (con_f2) {
            QWidget *destino = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
            r.segundos = cronometre([&] {
                QTest::keyClick(destino, Qt::Key_F2);
                QApplication::processEvents();
            });
            r.cerrada = w && !w->isVisible();
            if (w) {
                r.archivo = w->impresor->archivo_salida();
                r.documento = w->impresor->documento();
                r.filas = int(w->impresor->filas().size());
            }
        }
        delete w.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return r;
    }

    // The raw work under the print: IMPR_FACTURA read bare to its last row, then what the print drew
    // (`d`: every text, bar, line and page, at the same places) drawn on a print canvas and that PDF
    // file written.
    double imprima_desnudo(const print::Document &d, const QString &archivo)
    {
        return cronometre([&] {
            comun::lea_todo(referencia, QStringLiteral("select * from IMPR_FACTURA(?, 'N')"), {impresion});
            print::RecordingCanvas canvas(d.pageSize);
            print::replay(d, canvas);
            print::writePdf(canvas.document(), archivo);
        });
    }

    // The same with the drawing's texts alone (no bars, lines or boxes), printed beside the figure.
    double imprima_textos(const print::Document &d, const QString &archivo)
    {
        print::Document textos = d;
        textos.elements.removeIf([](const print::Element &x) { return x.kind != print::Element::Text; });
        return imprima_desnudo(textos, archivo);
    }

    // The invoice, its layout and the settings of its print; false when the company has no items for it.
    bool prepare_impresion()
    {
        if (impresion > 0)
            return true;
        lineas500 = elija(kLineasImpresion);
        if (lineas500.empty())
            return false;
        impresion = factura_impresion();
        // The invoice alone: no raffle tickets or withholding certificate after it.
        for (const char *propiedad : {"GENERAR BOLETAS DE SORTEO POR COMPRAS",
                                      "IMPRIMIR ADICIONALMENTE CERTIFICADO DE RETENCION AL IMPRIMIR FACTURAS CON RETENCION EN LA FUENTE"})
            dueno.execute(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                         "values ('FACTURACION', 'FACTURAS', ?, 'NO') matching (CONF_MODULO, CONF_CATEGORIA, "
                                         "CONF_PROPIEDAD)"),
                          {QString::fromLatin1(propiedad)});
        dm.cargue_configuracion();
        escriba_formato(imprima_factura(false).vocabulario);
        return true;
    }

    // The consultation opened as the crossings open it, until it shows its lines; answers the lines
    // shown (-1: the screen closed itself). The screen is closed after, outside the time.
    int abra(double &segundos)
    {
        QPointer<Tfconsfactventa> w;
        int filas = -1;
        segundos = cronometre([&] {
            fact.id_factura = QString::number(consulta);
            w = qobject_cast<Tfconsfactventa *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfconsfactventa"), nullptr));
            if (!w)
                return;
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->resize(1200, 700);
            w->show();
            QApplication::processEvents();
            if (w && w->DgDetalle)
                filas = w->DgDetalle->model()->rowCount();
        });
        if (w) {
            w->close();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return filas;
    }

    // The invoice's lines with their average costs (each line's ledger row), in one query, read whole.
    double lea_lineas()
    {
        return cronometre([&] {
            comun::lea_todo(referencia,
                            QStringLiteral("select d.*, m.MVAR_COSTO from MOVIMIENTO_ARTICULO m join FACTURAS_DETALLE d on "
                                           "d.FACT_ID = m.MVAR_IDREF and d.FADE_ITEM = m.MVAR_ITEM where m.MVAR_TIPODOC = 31 and "
                                           "m.MVAR_IDREF = ? order by d.FADE_ITEM"),
                            {consulta});
        });
    }
};

std::unique_ptr<Entorno> g_entorno;
Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

struct Cifras {
    std::vector<double> escritura, escrituraRef, contabilizacion, contabilizacionRef, apertura, aperturaRef, impresion, impresionRef,
        impresionTextos;
    int lineasLocal = 0, lineasNiif = 0, filasConsulta = 0, filasImpresion = 0, paginasImpresion = 0, palabrasImpresion = 0;
};
Cifras &cifras()
{
    static Cifras c;
    return c;
}

// Writing and posting an invoice, each against its bare insert, by turns.
void BM_FacturaYContabilizacion(benchmark::State &state)
{
    Entorno &e = entorno();
    Cifras &k = cifras();
    if (e.lineas50.empty() || e.interfaz <= 0) {
        state.SkipWithError("no items with stock in warehouse 01, or no interface for the invoices");
        return;
    }
    int vuelta = 0;
    bool bien = true;
    for (auto _ : state) {
        ++vuelta;
        const bool primeroPropio = vuelta % 2;
        int id = 0;
        double p = 0, r = 0;
        auto propio = [&] { p = cronometre([&] { id = e.escriba(e.lineas50); }); };
        auto crudo = [&] { r = e.escriba_desnudo(900000 + vuelta); };
        if (primeroPropio) {
            propio();
            crudo();
        } else {
            crudo();
            propio();
        }
        k.escritura.push_back(p);
        k.escrituraRef.push_back(r);
        // The posting of the invoice just written, against its voucher written bare (its line counts
        // known once the posting wrote it: the first turn posts first).
        int idc = 0;
        double pc = 0, rc = 0;
        auto postee = [&] { pc = cronometre([&] { idc = e.contabilice(id); }); };
        if (primeroPropio || k.lineasLocal == 0) {
            postee();
            const auto [local, niif] = e.lineas_comprobante(id);
            k.lineasLocal = local;
            k.lineasNiif = niif;
            rc = e.comprobante_desnudo(vuelta, k.lineasLocal, k.lineasNiif);
        } else {
            rc = e.comprobante_desnudo(vuelta, k.lineasLocal, k.lineasNiif);
            postee();
        }
        bien &= idc > 0;
        k.contabilizacion.push_back(pc);
        k.contabilizacionRef.push_back(rc);
        state.SetIterationTime(p);
        e.borre(id);
    }
    state.counters["lines"] = double(e.lineas50.size());
    state.counters["voucher lines"] = k.lineasLocal + k.lineasNiif;
    if (!bien)
        state.SkipWithError(("the posting wrote no voucher: " + e.dialogs.lastText().toStdString()).c_str());
    else if (e.saldos_desiguales() > 0)
        state.SkipWithError("the stock ledger and the warehouse balances of the invoice's items disagree after the run");
}
BENCHMARK(BM_FacturaYContabilizacion)->UseManualTime()->Iterations(vueltas())->Unit(benchmark::kMillisecond);

// Opening the 300-line invoice's consultation against reading its lines, by turns.
void BM_ConsultaFactura(benchmark::State &state)
{
    Entorno &e = entorno();
    Cifras &k = cifras();
    // Once before the measure: the screen's first opening builds what every later one reuses.
    double nada = 0;
    e.abra(nada);
    int vuelta = 0;
    for (auto _ : state) {
        double p = 0, r = 0;
        if (++vuelta % 2) {
            k.filasConsulta = e.abra(p);
            r = e.lea_lineas();
        } else {
            r = e.lea_lineas();
            k.filasConsulta = e.abra(p);
        }
        k.apertura.push_back(p);
        k.aperturaRef.push_back(r);
        state.SetIterationTime(p);
    }
    state.counters["lines shown"] = k.filasConsulta;
    if (k.filasConsulta != int(e.lineas300.size()))
        state.SkipWithError("the consultation did not show the invoice's lines");
}
BENCHMARK(BM_ConsultaFactura)->UseManualTime()->Iterations(vueltas())->Unit(benchmark::kMillisecond);

// Printing the 500-line invoice to a PDF file through its screen against its raw work, by turns.
void BM_ImpresionFactura(benchmark::State &state)
{
    Entorno &e = entorno();
    Cifras &k = cifras();
    if (!e.prepare_impresion()) {
        state.SkipWithError("no items with stock in warehouse 01 for the invoice");
        return;
    }
    // Once before the measure: the first print builds what every later one reuses, and gives the
    // drawing the reference draws again.
    const Entorno::Impreso primero = e.imprima_factura();
    if (!primero.cerrada || primero.archivo.isEmpty() || !QFileInfo::exists(primero.archivo)) {
        state.SkipWithError(("the print wrote no PDF file: " + e.dialogs.lastText().toStdString()).c_str());
        return;
    }
    const QString referencia = QFileInfo(primero.archivo).dir().filePath(QStringLiteral("referencia-impresion.pdf"));
    bool bien = true;
    qint64 bytes = 0;
    int vuelta = 0;
    for (auto _ : state) {
        double p = 0, r = 0;
        const auto propio = [&] {
            QFile::remove(primero.archivo);
            const Entorno::Impreso x = e.imprima_factura();
            p = x.segundos;
            bien &= x.cerrada && x.archivo == primero.archivo && QFileInfo::exists(x.archivo) &&
                    x.documento.pageCount == primero.documento.pageCount &&
                    x.documento.elements.size() == primero.documento.elements.size();
            bytes = QFileInfo(x.archivo).size();
        };
        const auto crudo = [&] { r = e.imprima_desnudo(primero.documento, referencia); };
        const auto textos = [&] { k.impresionTextos.push_back(e.imprima_textos(primero.documento, referencia)); };
        if (++vuelta % 2) {
            propio();
            crudo();
            textos();
        } else {
            crudo();
            textos();
            propio();
        }
        k.impresion.push_back(p);
        k.impresionRef.push_back(r);
        state.SetIterationTime(p);
    }
    k.filasImpresion = primero.filas;
    k.paginasImpresion = primero.documento.pageCount;
    k.palabrasImpresion = int(primero.vocabulario.size());
    state.counters["first F2 ms"] = primero.segundos * 1e3;
    state.counters["lines"] = primero.filas;
    state.counters["pages"] = primero.documento.pageCount;
    state.counters["elements"] = double(primero.documento.elements.size());
    state.counters["keywords"] = k.palabrasImpresion;
    state.counters["PDF kB"] = double(bytes) / 1024.0;
    state.counters["reference PDF kB"] = double(QFileInfo(referencia).size()) / 1024.0;
    QFile::remove(referencia);
    QFile::remove(primero.archivo);
    if (!bien)
        state.SkipWithError("a print wrote no PDF file, left the screen open or drew another document");
    else if (primero.filas != int(e.lineas500.size()))
        state.SkipWithError("the print did not read the invoice's lines");
}
BENCHMARK(BM_ImpresionFactura)->UseManualTime()->Iterations(vueltas())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        const Cifras &k = cifras();
        std::printf("\n");
        if (!k.escritura.empty()) {
            const std::string n = std::to_string(g_entorno ? g_entorno->lineas50.size() : 0);
            veredicto::razon("a " + n + "-line invoice written with its stock, totals and receivable, committed",
                             mediana(k.escritura) * 1e3, "bare inserts of its lines and ledger rows, one transaction",
                             mediana(k.escrituraRef) * 1e3, 35);
            veredicto::razon("its posting to both books (" + std::to_string(k.lineasLocal) + " local + " +
                                 std::to_string(k.lineasNiif) + " NIIF voucher lines)",
                             mediana(k.contabilizacion) * 1e3, "bare inserts of its voucher, one transaction",
                             mediana(k.contabilizacionRef) * 1e3, 3);
        }
        if (!k.apertura.empty())
            veredicto::razon("opening a " + std::to_string(k.filasConsulta) + "-line invoice in its consultation",
                             mediana(k.apertura) * 1e3, "its lines with their average costs, one query read whole",
                             mediana(k.aperturaRef) * 1e3, 3);
        if (!k.impresion.empty())
            veredicto::razon("printing a " + std::to_string(k.filasImpresion) + "-line invoice to a PDF file (" +
                                 std::to_string(k.paginasImpresion) + " pages, a layout of all its " +
                                 std::to_string(k.palabrasImpresion) + " keywords), F2 to the screen closed",
                             mediana(k.impresion) * 1e3, "IMPR_FACTURA read bare, the same drawing on a print canvas and its PDF file",
                             mediana(k.impresionRef) * 1e3, 2);
        if (!k.impresionTextos.empty())
            std::printf("    (the reference with the drawing's texts alone, without its bars, lines and boxes: %.2f ms, ratio %.2f)\n",
                        mediana(k.impresionTextos) * 1e3, mediana(k.impresion) / mediana(k.impresionTextos));
        g_entorno.reset();
    });
}
