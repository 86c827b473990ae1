// The route sheets on the large company with 100,000 customers (velquor-db generate --customers), whose
// invoices of five years went out on the generator's route sheets (20 to 60 invoices each; live,
// confirmed, closed and annulled ones) and whose last week's invoices wait for theirs:
//
// - the invoice picker's list (FACTURAS_RUTERO, as Tffactrutero reads it) for the last week and one
//   route: at most 2 times a plain select of the same invoices by date (the same columns and rows: the
//   route's customers, no invoice a live sheet carries, each invoice's boxes), read to the last row;
// - opening a 300-invoice sheet in Tfruteros (its consultation: from the sheet's id in the billing
//   module's slot to the screen shown with its lines, each with its zone and weight): at most 3 times
//   reading the sheet's lines with both values (the zone of the customer's branch, the invoice's
//   weight) in one statement, to the last row.
//
// - legalising that sheet in Tflegruteros (every invoice collected with one payment, one in five with
//   a return of its first line): F2 to the sheet written, committed and the screen closed, at most 3
//   times the bare inserts of the same rows (the payments and returns, the invoice rows' amounts) in
//   one transaction;
// - the commission calculation of that sheet ("F5:Calcular"), at most 2 times one grouped select of
//   its invoices' lines by group, read whole.
//
// The 300-invoice sheet is written once and kept in the company (prefix "BR", number 000001, confirmed),
// on live invoices of customers without a route, which no sheet carries. Each pair is measured by turns
// (the project first in odd turns, the reference first in even ones). On small data
// (VELQUOR_BENCH_PEQUENA) the smoke run only checks that every figure runs to its end.

#include "accounting/dmcnt.h"
#include "comun.h"
#include "empresa_grande.h"
#include "items/dmart.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "parties/dmter.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "platform/db/clientdataset.h"
#include "routesales/routesheets/legruteros.h"
#include "routesales/routesheets/pantallas_ruteros.h"
#include "routesales/routesheets/ruteros.h"
#include "sales/dmfact.h"
#include "sales/pantallas_ventas.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kClientes = 100000;
constexpr int kFacturasRutero = 300;   // the invoices of the sheet the consultation opens

int vueltas() { return int(empresa_grande::entorno("VELQUOR_BENCH_VUELTAS", empresa_grande::pequena() ? 2 : 11)); }

// The invoices a sheet may take, as the picker lists them.
const char *const kLista = "select * from FACTURAS_RUTERO(?, ?, ?, ?) order by ID";
// The same rows read bare: the invoices of the dates through their index, of the route's customers, on
// no live sheet (found from the invoice's lines), with the same names and each invoice's boxes.
const char *const kListaDesnuda =
    "select f.FACT_ID, f.PREF_PRE, f.FACT_NUMERO, f.FACT_FECHA, f.TERC_NIT, f.FACT_SUCURSAL, f.FACT_NOMCLIENTE, s.CLSU_DIR, "
    "f.VEND_COD, v.VEND_NOMBRE, s.ZONA_ID, z.ZONA_NOM, f.FACT_TOTAL, (select coalesce(sum(d.FADE_CAJAS), 0) from FACTURAS_DETALLE d "
    "where d.FACT_ID = f.FACT_ID and d.FADE_ANULADO = 'N'), s.SUBZ_COD, sz.SUBZ_NOM from FACTURAS f "
    "join CLIENTES c on c.TERC_NIT = f.TERC_NIT "
    "left join CLIENTE_SUCURSALES s on s.TERC_NIT = f.TERC_NIT and s.CLCU_COD = f.FACT_SUCURSAL "
    "left join ZONAS z on z.ZONA_ID = s.ZONA_ID left join SUBZONA sz on sz.ZONA_ID = s.ZONA_ID and sz.SUBZ_COD = s.SUBZ_COD "
    "left join VENDEDORES v on v.VEND_COD = f.VEND_COD "
    "where f.FACT_FECHA between ? and ? and f.FACT_ID > 0 and f.TIDO_COD = 31 and f.FACT_ANULADO = 'N' and c.CLIE_RUTA = ? "
    "and not exists (select 1 from RUTERO_DETALLE d join RUTERO r on r.RUTE_ID = d.RUTE_ID where d.RUTD_FACTID = f.FACT_ID "
    "and d.RUTE_ID + 0 > 0 and r.RUTE_ANULADO = 'N') order by f.FACT_ID";
// A sheet's lines with the zone of each invoice's customer branch and the invoice's weight.
const char *const kLineasDesnudas =
    "select d.*, s.SUBZ_COD, (select cast(coalesce(sum(cast(x.FADE_CANT as double precision) * coalesce(x.FADE_FACTOR, 1) * "
    "coalesce(a.ARTI_PESO, 0) / 1000), 0) as numeric(18,4)) "
    "from FACTURAS_DETALLE x left join ARTICULO a on a.ARTI_COD = x.ARTI_COD where x.FACT_ID = d.RUTD_FACTID and "
    "x.FADE_ANULADO = 'N') PESO from RUTERO_DETALLE d left join FACTURAS f on f.FACT_ID = d.RUTD_FACTID "
    "left join CLIENTE_SUCURSALES s on s.TERC_NIT = f.TERC_NIT and s.CLCU_COD = f.FACT_SUCURSAL where d.RUTE_ID = ? "
    "order by d.RUTD_ITEM";

// The sheet's invoices' lines without VAT by group, as the calculation reads them.
const char *const kGrupos =
    "select d.FACT_ID, sum(iif(a.FAIN_COD = ?, d.FADE_TOTAL - d.FADE_IVAMONTO, 0)), "
    "sum(iif(a.FAIN_COD <> ? and a.FAIN_COD <> ?, d.FADE_TOTAL - d.FADE_IVAMONTO, 0)) "
    "from RUTERO_DETALLE r join FACTURAS_DETALLE d on d.FACT_ID = r.RUTD_FACTID left join ARTICULO a on a.ARTI_COD = d.ARTI_COD "
    "where r.RUTE_ID = ? group by d.FACT_ID";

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
    QDate desde, hasta;
    int ruta = 1;
    int rutero = 0;          // the 300-invoice sheet
    int lineasRutero = 0;

    Entorno()
    {
        g = empresa_grande::prepare(empresa_grande::pequena() ? 3000 : kClientes);
        base = db::DatabaseLocation{g.location}.companyPath(g.op.compania);
        ui::setDialogs(&dialogs);
        empresa_grande::comoElPrograma(dueno.params());
        pantalla_banco::abra_dueno(dueno, base);
        pantalla_banco::entre(dm, base);
        registrar_pantallas_ventas();
        registrar_pantallas_ruteros();
        empresa_grande::abraComoPrograma(referencia, base);
        // The last week of the history, and the route with most invoices in it.
        hasta = empresa_grande::kHasta;
        desde = hasta.addDays(-6);
        const db::Row r = dueno.selectOne(QStringLiteral(
            "select first 1 c.CLIE_RUTA, count(*) from FACTURAS f join CLIENTES c on c.TERC_NIT = f.TERC_NIT where f.FACT_FECHA "
            "between ? and ? and c.CLIE_RUTA is not null group by 1 order by 2 desc, 1"),
                                          {desde, hasta});
        if (!r.isEmpty())
            ruta = r.value(0).toInt();
        rutero = rutero_grande();
        // The legalisation's settings, as a company that legalises its sheets keeps them.
        const char *const ajustes[][3] = {
            {"RUTERO", "PREGUNTAR PORCENTAJE DE COMISION EN RUTERO", "SI"},
            {"RUTERO", "VALIDAR HORA DE LEGALIZACION DE LA ZONA", "NO"},
            {"RUTERO", "MAXIMO NUMERO DE MINUTOS DE ESPERA PARA LEGALIZAR RUTERO SEGUN HORARIO ASIGNADO", "30"},
            {"RUTERO", "GRUPO DE MERCANCIA CON PORCENTAJE DE COMISION ESPECIAL EN RUTERO", "20"},
            {"RUTERO", "GRUPO DE MERCANCIA A EXCLUIR DE LAS COMISIONES EN RUTERO", "50"},
            {"DOCUMENTOS", "REDONDEAR SUBTOTAL E IVA POR ITEM", "NO"},
            {"DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", "0"},
            {"DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
            {"DOCUMENTOS", "INDEPENDIZAR VENDEDORES POR AGENCIA", "NO"},
            {"ARTICULOS", "IMPOCONSUMO INCLUIDO EN EL PRECIO BASE DE VENTA ANTES DE IVA", "NO"},
            {"FACTURAS", "ACCION A TOMAR SI EL CLIENTE TIENE CARTERA VENCIDA", "AVISAR"}};
        {
            db::Transaction tr(dueno);
            db::Statement st(tr, QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                                "values ('FACTURACION', ?, ?, ?) matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"));
            for (const auto &a : ajustes) {
                st.bindAll({QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), QString::fromLatin1(a[2])});
                st.execute();
            }
            tr.commit();
        }
        dm.cargue_configuracion();
        lineasRutero = dueno.selectValue(QStringLiteral("select count(*) from RUTERO_DETALLE where RUTE_ID = ?"), {rutero}).toInt();
    }
    ~Entorno()
    {
        referencia.close();
        dueno.close();
    }

    // The 300-invoice sheet, written the first time: confirmed, on route 1 with its vehicle and driver,
    // on the latest live invoices of customers without a route (no sheet carries them), its lines as the
    // editor fills them (RUTERO_FACTURA). Answers its id.
    int rutero_grande()
    {
        const QVariant hay = dueno.selectValue(QStringLiteral("select RUTE_ID from RUTERO where PREF_PRE = 'BR' and RUTE_NUMERO = '000001' and RUTE_ID > 0"));
        if (hay.isValid() && !hay.isNull())
            return hay.toInt();
        const int id = dueno.selectValue(QStringLiteral("execute procedure CAMBIE_ID_RUTERO")).toInt();
        db::Transaction tr(dueno);
        db::Statement(tr, QStringLiteral(
                              "update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO) values "
                              "(37, 'BR', '000001', 'S', 0, 'N') matching (TIDO_COD, PREF_PRE)"))
            .execute();
        const db::Row v = dueno.selectOne(QStringLiteral(
            "select first 1 r.VEHI_COD, h.VEHI_CONDUCTOR, t.TERC_NOM from RUTAS_ENTREGA r left join VEHICULOS h on h.VEHI_COD = r.VEHI_COD "
            "left join TERCEROS t on t.TERC_NIT = h.VEHI_CONDUCTOR order by r.RUTA_ID"));
        db::Statement cab(tr, QStringLiteral(
            "insert into RUTERO (RUTE_ID, PREF_PRE, RUTE_NUMERO, RUTE_FECHA, RUTE_RUTA, RUTE_VEHICULO, RUTE_CONDUCTOR, RUTE_NOMCOND, "
            "RUTE_HORA, RUTE_ANULADO, RUTE_TRANSMIT, RUTE_USUARIO, NUMOK, RUTE_CONFIMADO, RUTE_CERRADO, RUTE_GASTOS) values "
            "(?, 'BR', '000001', ?, 1, ?, ?, ?, '07:00', 'N', 'N', 'ADMIN', 'N', 'S', 'N', 0)"));
        cab.bindAll({id, hasta, v.value(0), v.value(1), v.value(2)});
        cab.execute();
        db::Statement facturas(tr, QStringLiteral(
            "select first (?) f.PREF_PRE, f.FACT_NUMERO from FACTURAS f join CLIENTES c on c.TERC_NIT = f.TERC_NIT "
            "where c.CLIE_RUTA is null and f.FACT_ID > 0 and f.TIDO_COD = 31 and f.FACT_ANULADO = 'N' and not exists "
            "(select 1 from RUTERO_DETALLE d where d.RUTD_FACTID = f.FACT_ID) order by f.FACT_ID desc"));
        facturas.bindAll({kFacturasRutero});
        facturas.execute();
        std::vector<std::pair<QVariant, QVariant>> numeros;
        while (facturas.fetch())
            numeros.emplace_back(facturas.value(0), facturas.value(1));
        db::Statement linea(tr, QStringLiteral(
            "insert into RUTERO_DETALLE (RUTE_ID, RUTD_ITEM, RUTD_FACTID, RUTD_PREF, RUTD_NUMERO, RUTD_NIT, RUTD_NOMCLI, RUTD_VALOR, "
            "RUTD_CAJAS, RUTD_VEND, RUTD_ZONA, RUTD_CONTACTO, RUTD_ANULADO, RUTD_TRANSMIT, RUTD_ENTREGADO, RUTD_DEVID, RUTD_RECID) "
            "select ?, ?, ID, ?, ?, CLIENTE, NOMBRE, MONTO, CAJAS, VENDEDOR, ZONA, CONTACTO, 'N', 'N', 'N', 0, 0 "
            "from RUTERO_FACTURA(?, ?, ?)"));
        int item = 0;
        for (const auto &[prefijo, numero] : numeros) {
            linea.bindAll({id, ++item, prefijo, numero, prefijo, numero, id});
            linea.execute();
        }
        tr.commit();
        return id;
    }

    // The picker's list read whole; answers its rows.
    qint64 lista(double &segundos)
    {
        qint64 filas = 0;
        segundos = cronometre([&] { filas = comun::lea_todo(referencia, QString::fromLatin1(kLista), {desde, hasta, ruta, 0}); });
        return filas;
    }
    qint64 lista_desnuda(double &segundos)
    {
        qint64 filas = 0;
        segundos = cronometre([&] { filas = comun::lea_todo(referencia, QString::fromLatin1(kListaDesnuda), {desde, hasta, ruta}); });
        return filas;
    }

    // The sheet's consultation opened as the crossings open it, until it shows its lines; answers the
    // lines shown (-1: the screen closed itself). The screen is closed after, outside the time.
    int abra(double &segundos)
    {
        QPointer<Tfruteros> w;
        int filas = -1;
        segundos = cronometre([&] {
            fact.id_rutero = QString::number(rutero);
            w = qobject_cast<Tfruteros *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfruteros"), nullptr));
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

    // The legalisation's rows taken away again (outside the times): the sheet as it was confirmed.
    void limpie_legalizacion()
    {
        db::Transaction tr(dueno);
        for (const char *sql : {"delete from RUTERO_DEVOLUCION where RUTE_ID = ?", "delete from RUTERO_RECIBO where RUTE_ID = ?",
                                "delete from RUTERO_REFACTURA where RUTE_ID = ?", "delete from RUTERO_OTROS_RECIBOS where RUTE_ID = ?",
                                "update RUTERO_DETALLE set RUTD_VRRECIBO = 0, RUTD_VRDEV = 0 where RUTE_ID = ?",
                                "update RUTERO set RUTE_CERRADO = 'N', RUTE_CONFIMADO = 'S' where RUTE_ID = ?"}) {
            db::Statement st(tr, QString::fromLatin1(sql));
            st.bindAll({rutero});
            st.execute();
        }
        tr.commit();
    }
    // What a supervisor types on the sheet: each invoice collected (its value less what came back),
    // one in five with its first line returned. The lines are read once.
    struct Linea {
        QVariant articulo, total, iva;
    };
    QHash<int, Linea> primeras;
    int devoluciones = 0, pagos = 0;
    void digite(Tflegruteros *w)
    {
        if (primeras.isEmpty()) {
            const QList<db::Row> filas = dueno.select(QStringLiteral(
                "select d.FACT_ID, d.ARTI_COD, d.FADE_TOTAL, d.FADE_IVAMONTO from FACTURAS_DETALLE d where d.FADE_ITEM = 1 and "
                "d.FACT_ID in (select RUTD_FACTID from RUTERO_DETALLE where RUTE_ID = ?)"),
                                                      {rutero});
            for (const db::Row &f : filas)
                primeras.insert(f.value(0).toInt(), {f.value(1), f.value(2), f.value(3)});
        }
        devoluciones = pagos = 0;
        db::ClientDataSet *det = w->CDetalle;
        for (int r = 0; r < det->recordCount(); ++r) {
            det->setCurrentRow(r);
            const int factura = det->value(QStringLiteral("RUTD_FACTID")).toInt();
            db::Decimal valor = db::toDecimalOrZero(det->value(QStringLiteral("RUTD_VALOR")));
            if (r % 5 == 0 && primeras.contains(factura)) {
                const Linea &l = primeras[factura];
                w->CDevolucion->append();
                w->CDevolucion->setValue(QStringLiteral("RTDV_ITEDV"), 1);
                w->CDevolucion->setValue(QStringLiteral("RTDV_ARTIC"), l.articulo);
                w->CDevolucion->setValue(QStringLiteral("RTDV_CODBAR"), l.articulo);
                w->CDevolucion->setValue(QStringLiteral("RTDV_CANT"), 1);
                w->CDevolucion->setValue(QStringLiteral("RTDV_TOTAL"), l.total);
                w->CDevolucion->setValue(QStringLiteral("RTDV_IVAMONTO"), l.iva);
                w->CDevolucion->post();
                det->setValue(QStringLiteral("RUTD_VRDEV"), l.total);
                valor -= db::toDecimalOrZero(l.total);
                ++devoluciones;
            }
            // An invoice that came back whole is not collected.
            if (valor <= db::Decimal()) {
                det->post();
                continue;
            }
            w->CRecibo->append();
            w->CRecibo->setValue(QStringLiteral("RTRC_ITERC"), 1);
            w->CRecibo->setValue(QStringLiteral("RTRC_FORMAP"), 1);
            w->CRecibo->setValue(QStringLiteral("RTRC_MONTO"), QVariant::fromValue(valor));
            w->CRecibo->post();
            det->setValue(QStringLiteral("RUTD_VRRECIBO"), QVariant::fromValue(valor));
            det->post();
            ++pagos;
        }
        det->first();
    }
    // The legalisation opened and typed (outside the time), then F2 until the screen is gone; with
    // `calculo`, the calculation alone is timed instead (and the screen closed without saving).
    // Answers the payments written (-1: the screen did not open).
    int legalice(double &segundos, bool calculo)
    {
        limpie_legalizacion();
        fact.id_rutero = QString::number(rutero);
        QPointer<Tflegruteros> w = qobject_cast<Tflegruteros *>(RegistroPantallas::instancia().crear(QStringLiteral("Tflegruteros"), nullptr));
        if (!w || !w->editable()) {
            if (w)
                w->close();
            return -1;
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1300, 700);
        w->show();
        QApplication::processEvents();
        digite(w);
        QApplication::processEvents();
        if (calculo) {
            segundos = cronometre([&] {
                w->calcule();
                QApplication::processEvents();
            });
            dialogs.setDefaultAnswer(ui::Answer::Yes);
            w->close();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return pagos;
        }
        segundos = cronometre([&] {
            w->functionKey(Qt::Key_F2);
            QApplication::processEvents();
        });
        const bool cerrada = w.isNull() || !w->isVisible();
        if (w) {
            w->close();
            QApplication::processEvents();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!cerrada)
            return -1;
        return dueno.selectValue(QStringLiteral("select count(*) from RUTERO_RECIBO where RUTE_ID = ?"), {rutero}).toInt();
    }
    // The same rows written bare, in one transaction of the owner: the payments, the returns and the
    // invoice rows' two amounts.
    double inserte_desnudo()
    {
        limpie_legalizacion();
        const QList<db::Row> filas = dueno.select(QStringLiteral("select RUTD_ITEM, RUTD_FACTID, RUTD_VALOR from RUTERO_DETALLE "
                                                                 "where RUTE_ID = ? order by RUTD_ITEM"),
                                                  {rutero});
        return cronometre([&] {
            db::Transaction tr(dueno);
            db::Statement pago(tr, QStringLiteral("insert into RUTERO_RECIBO (RUTE_ID, RUTD_ITEM, RTRC_ITERC, RTRC_FORMAP, RTRC_MONTO) "
                                                  "values (?, ?, 1, 1, ?)"));
            db::Statement dev(tr, QStringLiteral("insert into RUTERO_DEVOLUCION (RUTE_ID, RUTD_ITEM, RTDV_ITEDV, RTDV_ARTIC, RTDV_CODBAR, "
                                                 "RTDV_CANT, RTDV_TOTAL, RTDV_IVAMONTO) values (?, ?, 1, ?, ?, 1, ?, ?)"));
            db::Statement linea(tr, QStringLiteral("update RUTERO_DETALLE set RUTD_VRRECIBO = ?, RUTD_VRDEV = ? where RUTE_ID = ? and RUTD_ITEM = ?"));
            int r = 0;
            for (const db::Row &f : filas) {
                const int item = f.value(0).toInt();
                db::Decimal valor = db::toDecimalOrZero(f.value(2));
                QVariant devuelto = 0;
                if (r++ % 5 == 0 && primeras.contains(f.value(1).toInt())) {
                    const Linea &l = primeras[f.value(1).toInt()];
                    dev.bindAll({rutero, item, l.articulo, l.articulo, l.total, l.iva});
                    dev.execute();
                    devuelto = l.total;
                    valor -= db::toDecimalOrZero(l.total);
                }
                if (valor > db::Decimal()) {
                    pago.bindAll({rutero, item, QVariant::fromValue(valor)});
                    pago.execute();
                }
                linea.bindAll({QVariant::fromValue(valor), devuelto, rutero, item});
                linea.execute();
            }
            tr.commit();
        });
    }
    double lea_grupos()
    {
        return cronometre([&] { comun::lea_todo(referencia, QString::fromLatin1(kGrupos), {QStringLiteral("S"), QStringLiteral("S"),
                                                                                          QStringLiteral("X"), rutero}); });
    }

    double lea_lineas()
    {
        return cronometre([&] { comun::lea_todo(referencia, QString::fromLatin1(kLineasDesnudas), {rutero}); });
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
    std::vector<double> lista, listaRef, apertura, aperturaRef, legaliza, legalizaRef, calculo, calculoRef;
    int pagos = 0, devoluciones = 0;
    qint64 filasLista = 0;
    int filasRutero = 0;
};
Cifras &cifras()
{
    static Cifras c;
    return c;
}

// The picker's list against the same rows read bare, by turns.
void BM_ListaFacturasRutero(benchmark::State &state)
{
    Entorno &e = entorno();
    Cifras &k = cifras();
    double nada = 0;
    e.lista(nada);
    e.lista_desnuda(nada);
    int vuelta = 0;
    bool iguales = true;
    for (auto _ : state) {
        double p = 0, r = 0;
        qint64 a = 0, b = 0;
        if (++vuelta % 2) {
            a = e.lista(p);
            b = e.lista_desnuda(r);
        } else {
            b = e.lista_desnuda(r);
            a = e.lista(p);
        }
        iguales &= a == b;
        k.filasLista = a;
        k.lista.push_back(p);
        k.listaRef.push_back(r);
        state.SetIterationTime(p);
    }
    state.counters["rows"] = double(k.filasLista);
    state.counters["route"] = e.ruta;
    if (!iguales)
        state.SkipWithError("the picker's list and its bare select answered different rows");
}
BENCHMARK(BM_ListaFacturasRutero)->UseManualTime()->Iterations(vueltas())->Unit(benchmark::kMillisecond);

// Opening the 300-invoice sheet's consultation against reading its lines with zones and weights.
void BM_ConsultaRutero(benchmark::State &state)
{
    Entorno &e = entorno();
    Cifras &k = cifras();
    if (e.rutero <= 0 || e.lineasRutero == 0) {
        state.SkipWithError("no sheet to open: the company has no free invoices");
        return;
    }
    // Once before the measure: the screen's first opening builds what every later one reuses.
    double nada = 0;
    e.abra(nada);
    int vuelta = 0;
    for (auto _ : state) {
        double p = 0, r = 0;
        if (++vuelta % 2) {
            k.filasRutero = e.abra(p);
            r = e.lea_lineas();
        } else {
            r = e.lea_lineas();
            k.filasRutero = e.abra(p);
        }
        k.apertura.push_back(p);
        k.aperturaRef.push_back(r);
        state.SetIterationTime(p);
    }
    state.counters["lines shown"] = k.filasRutero;
    if (k.filasRutero != e.lineasRutero)
        state.SkipWithError(("the consultation did not show the sheet's lines: " + e.dialogs.lastText().toStdString()).c_str());
}
BENCHMARK(BM_ConsultaRutero)->UseManualTime()->Iterations(vueltas())->Unit(benchmark::kMillisecond);

// Legalising the 300-invoice sheet (F2 to the screen closed) against the bare inserts of its rows.
void BM_LegalizacionRutero(benchmark::State &state)
{
    Entorno &e = entorno();
    Cifras &k = cifras();
    if (e.rutero <= 0 || e.lineasRutero == 0) {
        state.SkipWithError("no sheet to legalise: the company has no free invoices");
        return;
    }
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprutero"));
    double nada = 0;
    e.legalice(nada, false);
    int vuelta = 0;
    for (auto _ : state) {
        double p = 0, r = 0;
        if (++vuelta % 2) {
            k.pagos = e.legalice(p, false);
            r = e.inserte_desnudo();
        } else {
            r = e.inserte_desnudo();
            k.pagos = e.legalice(p, false);
        }
        k.devoluciones = e.devoluciones;
        k.legaliza.push_back(p);
        k.legalizaRef.push_back(r);
        state.SetIterationTime(p);
    }
    e.limpie_legalizacion();
    state.counters["payments"] = k.pagos;
    state.counters["returns"] = k.devoluciones;
    if (k.pagos != e.pagos || k.pagos == 0)
        state.SkipWithError(("the legalisation did not write the sheet's payments: " + e.dialogs.texts().join(QStringLiteral(" | ")).toStdString()).c_str());
}
BENCHMARK(BM_LegalizacionRutero)->UseManualTime()->Iterations(vueltas())->Unit(benchmark::kMillisecond);

// The commission calculation of the typed sheet against one grouped select of its invoices' lines.
void BM_ComisionesRutero(benchmark::State &state)
{
    Entorno &e = entorno();
    Cifras &k = cifras();
    if (e.rutero <= 0 || e.lineasRutero == 0) {
        state.SkipWithError("no sheet to calculate");
        return;
    }
    double nada = 0;
    e.legalice(nada, true);
    int vuelta = 0;
    for (auto _ : state) {
        double p = 0, r = 0;
        if (++vuelta % 2) {
            e.legalice(p, true);
            r = e.lea_grupos();
        } else {
            r = e.lea_grupos();
            e.legalice(p, true);
        }
        k.calculo.push_back(p);
        k.calculoRef.push_back(r);
        state.SetIterationTime(p);
    }
    e.limpie_legalizacion();
}
BENCHMARK(BM_ComisionesRutero)->UseManualTime()->Iterations(vueltas())->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        const Cifras &k = cifras();
        std::printf("\n");
        if (!k.lista.empty())
            veredicto::razon("the route sheet picker's list, a week and a route (FACTURAS_RUTERO, " + std::to_string(k.filasLista) +
                                 " invoices)",
                             mediana(k.lista) * 1e3, "the same invoices by date, one plain select read whole", mediana(k.listaRef) * 1e3,
                             2);
        if (!k.apertura.empty())
            veredicto::razon("opening a " + std::to_string(k.filasRutero) + "-invoice route sheet in its consultation (zones and weights)",
                             mediana(k.apertura) * 1e3, "its lines with both values, one statement read whole",
                             mediana(k.aperturaRef) * 1e3, 3);
        if (!k.legaliza.empty())
            veredicto::razon("legalising a " + std::to_string(k.pagos) + "-invoice route sheet (" + std::to_string(k.pagos) + " payments, " +
                                 std::to_string(k.devoluciones) + " returns), F2 to the screen closed",
                             mediana(k.legaliza) * 1e3, "the same rows inserted bare in one transaction", mediana(k.legalizaRef) * 1e3, 3);
        if (!k.calculo.empty())
            veredicto::razon("the commission calculation of that sheet", mediana(k.calculo) * 1e3,
                             "one grouped select of its invoices' lines by group, read whole", mediana(k.calculoRef) * 1e3, 2);
        g_entorno.reset();
    });
}
