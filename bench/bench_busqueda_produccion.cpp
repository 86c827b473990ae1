// The production order search's first packet on the large company with 10,000 orders: what the user
// waits for between opening "Búsqueda de ordenes de producción" (or pressing "&Buscar") and the first
// rows in the grid, each with the units its product entries gave and the count of its materials still
// to be delivered. Target: at most 3 times a plain select of the orders.
//
// Measured by turns in the same run: the screen's activation (TBusquedaDocumento::activar), the list of
// a user of no branch (BUSQUEDA_PRODUCCION, newest first), its first packet shown in the grid; against a
// second search screen opened the same way whose own record set runs a plain select of the same
// columns of PRODUCCION_ORDEN (the two counted columns as constants), without order, through the same
// fields and grid.
//
// The 10,000 orders are written once into the company by its owner in one transaction marked as a bulk
// load (prefix "BPRO"), as a company that does not discharge at opening makes them: their products
// every item of the catalogue in turn at a step, their dates over the company's five years, 1 to 8
// material lines each; one in three has a product entry (half the ordered quantity, or all of it: those
// are concluded), one in four a material exit of the first half of its materials (so that its pending
// count falls), one in ten of the rest is closed, one in fifty is annulled (and has no document). A
// later run finds them there. The company is the large one of the other benchmarks (empresa_grande.h):
// point VELQUOR_BENCH_EMPRESA at a copy of it.

#include "documents/definicion.h"
#include "empresa_grande.h"
#include "items/dmart.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/recordingdialogs.h"
#include "production/buscordenpro.h"
#include "production/pantallas_produccion.h"
#include "production/produccion.h"
#include "shell/dm.h"
#include "stock/dminv.h"
#include "veredicto.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using medida::mediana;

const QString kPrefijo = QStringLiteral("BPRO");

int ordenes_pedidas() { return empresa_grande::pequena() ? 1500 : 10000; }

struct Entorno {
    ui::RecordingDialogs dialogs;
    QString base;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    std::unique_ptr<Tfbuscordenpro> pantalla, referencia;
    int ordenes = 0, entradas = 0, salidas = 0;

    Entorno()
    {
        empresa_grande::Compania g = empresa_grande::prepare();
        base = db::DatabaseLocation{g.location}.companyPath(g.op.compania);
        genere();
        ui::setDialogs(&dialogs);
        dm.agencia_usuario = 0;
        pantalla_banco::entre(dm, base);
        produccion::registre_documento_produccion();
        registrar_pantallas_produccion();
        for (auto *p : {&pantalla, &referencia}) {
            p->reset(ui::ScreenBase::create<Tfbuscordenpro>());
            (*p)->resize(1200, 700);
            (*p)->show();
            QApplication::processEvents();
        }
    }
    ~Entorno()
    {
        pantalla.reset();
        referencia.reset();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // A block of `n` values of the sequence `secuencia`: answers the first.
    static int reserve(db::Transaction &tr, const char *secuencia, int n)
    {
        db::Statement s(tr, QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE").arg(QLatin1String(secuencia)).arg(n));
        s.execute();
        s.fetch();
        return s.value(0).toInt() - n + 1;
    }

    // The orders of the benchmark with their documents, once.
    void genere()
    {
        db::Connection dueno(QStringLiteral("dueno"));
        pantalla_banco::abra_dueno(dueno, base);
        const int pedidas = ordenes_pedidas();
        auto cuente = [&] {
            ordenes = dueno.selectValue(QStringLiteral("select count(*) from PRODUCCION_ORDEN where PREF_PRE = ?"), {kPrefijo}).toInt();
            entradas = dueno.selectValue(QStringLiteral("select count(*) from PRODUCCION_ENTRADA_ENC where PRDE_PREF = ?"), {kPrefijo}).toInt();
            salidas = dueno.selectValue(QStringLiteral("select count(*) from PRODUCCION_SALIDA_ENC where PRSA_PREF = ?"), {kPrefijo}).toInt();
        };
        cuente();
        if (ordenes >= pedidas) {
            dueno.close();
            return;
        }
        struct Item {
            QString cod, unidad, des;
        };
        std::vector<Item> items;
        for (const db::Row &r : dueno.select(QStringLiteral("select ARTI_COD, ARTI_UNIDAD, ARTI_DES from ARTICULO where ARTI_EXIST = 'B' "
                                                            "and ARTI_COD starting with 'G' order by ARTI_COD")))
            items.push_back({r.text(0).trimmed(), r.text(1).trimmed(), r.text(2).trimmed().left(60)});
        if (items.size() < 10) {
            dueno.close();
            return;
        }
        std::fprintf(stderr, "writing %d production orders into %s (once)\n", pedidas, base.toLocal8Bit().constData());
        const int n = int(items.size());
        db::Transaction tr(dueno);
        auto ejecute = [&tr](const QString &sql, const QVariantList &valores = {}) {
            db::Statement s(tr, sql);
            s.bindAll(valores);
            s.execute();
        };
        ejecute(QStringLiteral("execute procedure MARQUE_TRANSACCION('CARGA', 0)"));
        ejecute(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, SUCU_ID, PREF_ACTIVO) "
                               "values (19, ?, '000001', 'S', 0, 'S') matching (TIDO_COD, PREF_PRE)"),
                {kPrefijo});
        db::Statement orden(tr, QStringLiteral(
                                    "insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_NIT, PROR_NOMCLIENTE, "
                                    "PROR_PRODUCTO, ARTI_COD, PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_PESO, "
                                    "PROR_PRIORIDAD, PROR_FECHAENT, PROR_ESTADO, PROR_ANULADO, PROR_TRANSMIT, PROR_NUMOK, PROR_USUARIO, "
                                    "PROR_DESCARGA) values (?, ?, ?, ?, null, ?, ?, ?, ?, ?, ?, 1, '01', 0, ?, ?, 'A', ?, 'N', 'S', "
                                    "'ADMIN', 'N')"));
        db::Statement linea(tr, QStringLiteral("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, "
                                               "PODE_DESC, PODE_CANT, PODE_UNIDAD, PODE_FACTOR, PODE_BODEGA, PODE_COSTO, PODE_TOTAL, "
                                               "PODE_PESO, PODE_ANULADO, PODE_TRANSMIT) values (?, ?, ?, ?, ?, ?, ?, 1, '01', 1000, ?, 0, "
                                               "'N', 'N')"));
        db::Statement entrada(tr, QStringLiteral("insert into PRODUCCION_ENTRADA_ENC (PRDE_ID, PROR_ID, PROR_PRODUCTO, PRDE_PREF, "
                                                 "PRDE_NUMERO, PRDE_FECHA, PRDE_ANULADO, PRDE_TRANSMIT, PRDE_NUMOK, PRDE_USUARIO, "
                                                 "PRDE_BODPROD, PRDE_CANTPROD, PRDE_UNIPROD, PRDE_FACTORPR) values (?, ?, ?, ?, ?, ?, 'N', "
                                                 "'N', 'S', 'ADMIN', '01', ?, ?, 1)"));
        db::Statement producto(tr, QStringLiteral("insert into PRODUCCION_ENTRADA_DET (PRDE_ID, PREN_ITEM, ARTI_COD, BODE_COD, "
                                                  "PREN_DESC, PREN_CANTOK, PREN_UNIDAD, PREN_FACTOR, PREN_CANTMAL, PREN_ANULADO, "
                                                  "PREN_TRANSMIT, PREN_USUARIO, PREN_CODBAR) values (?, 1, ?, '01', ?, ?, ?, 1, 0, 'N', "
                                                  "'N', 'ADMIN', ?)"));
        db::Statement salida(tr, QStringLiteral("insert into PRODUCCION_SALIDA_ENC (PRSA_ID, PROR_ID, PRSA_PRODUCTO, PRSA_PREF, "
                                                "PRSA_NUMERO, PRSA_FECHA, PRSA_ANULADO, PRSA_TRANSMIT, PRSA_NUMOK, PRSA_USUARIO, "
                                                "PRSA_BODEGA, PRSA_CONFIRMA) values (?, ?, ?, ?, ?, ?, 'N', 'N', 'S', 'ADMIN', '01', 'S')"));
        db::Statement material(tr, QStringLiteral("insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, PRSA_CODBAR, BODE_COD, "
                                                  "PRSA_CANT, PRSA_UNIDAD, PRSA_FACTOR, ARTI_COD, PRSA_COSTO, PRSA_DESC, PRSA_ANULADO, "
                                                  "PRSA_TRANSMIT, PRSA_TOTAL) values (?, ?, ?, '01', ?, ?, 1, ?, 1000, ?, 'N', 'N', ?)"));
        db::Statement estado(tr, QStringLiteral("update PRODUCCION_ORDEN set PROR_ESTADO = ? where PROR_ID = ? and PROR_ESTADO = 'A'"));
        const int id0 = reserve(tr, "GEN_ORDEN_PRODUCCION", pedidas);
        const int entrada0 = reserve(tr, "GEN_PRODUCCION_ENTRADA", pedidas / 3 + 1);
        const int salida0 = reserve(tr, "GEN_PRODUCCION_SALIDA", pedidas / 4 + 1);
        int entradasHechas = 0, salidasHechas = 0;
        std::vector<std::pair<int, QString>> estados;
        auto numero = [](int i) { return QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')); };
        const int nApellidos = int(std::size(comun::kApellidos)), nNombres = int(std::size(comun::kNombres));
        for (int i = 0; i < pedidas; ++i) {
            const int id = id0 + i;
            const Item &p = items[size_t((qint64(i) * 7) % n)];
            const QDate fecha = empresa_grande::kHasta.addDays(-((qint64(i) * 37) % 1825));
            const int cantidad = 10 + i % 50;
            const bool anulada = i % 50 == 0;
            const QString cliente = i % 4 == 3 ? QString()
                                               : QStringLiteral("%1 %2").arg(QLatin1String(comun::kNombres[i % nNombres]),
                                                                             QLatin1String(comun::kApellidos[(i / 3) % nApellidos]));
            orden.bindAll({id, kPrefijo, numero(i + 1), fecha, cliente.isEmpty() ? QVariant() : QVariant(cliente), p.cod, p.cod, p.des,
                           cantidad, p.unidad, 1 + i % 2, fecha.addDays(3), anulada ? QStringLiteral("S") : QStringLiteral("N")});
            orden.execute();
            const int nLineas = 1 + i % 8;
            std::vector<const Item *> mats;
            for (int k = 0; k < nLineas; ++k) {
                const Item &m = items[size_t((qint64(i) * 131 + qint64(k) * 1009 + 1) % n)];
                mats.push_back(&m);
                const int cant = 1 + (i + k) % 5;
                linea.bindAll({id, k + 1, m.cod, m.cod, m.des, cantidad * cant, m.unidad, cantidad * cant * 1000});
                linea.execute();
            }
            if (anulada)
                continue;
            bool concluida = false;
            if (i % 3 == 0) {
                const int eid = entrada0 + entradasHechas++;
                concluida = i % 6 == 0;
                const int hecho = concluida ? cantidad : cantidad / 2;
                entrada.bindAll({eid, id, p.cod, kPrefijo, numero(entradasHechas), fecha.addDays(2), hecho, p.unidad});
                entrada.execute();
                producto.bindAll({eid, p.cod, p.des, hecho, p.unidad, p.cod});
                producto.execute();
            }
            if (i % 4 == 0) {
                const int sid = salida0 + salidasHechas++;
                salida.bindAll({sid, id, p.cod, kPrefijo, numero(salidasHechas), fecha.addDays(1)});
                salida.execute();
                for (int k = 0; k < (nLineas + 1) / 2; ++k) {
                    const int cant = cantidad * (1 + (i + k) % 5);
                    material.bindAll({sid, k + 1, mats[size_t(k)]->cod, cant, mats[size_t(k)]->unidad, mats[size_t(k)]->cod,
                                      mats[size_t(k)]->des, cant * 1000});
                    material.execute();
                }
            }
            if (concluida)
                estados.emplace_back(id, QStringLiteral("O"));
            else if (i % 10 == 5)
                estados.emplace_back(id, QStringLiteral("C"));
        }
        // The states last: no document is made on an order that is no longer active.
        for (const auto &[id, e] : estados) {
            estado.bindAll({e, id});
            estado.execute();
        }
        tr.commit();
        cuente();
        dueno.close();
    }

    // The plain select of the orders' columns the list shows (the two counted ones as constants).
    static QString plana()
    {
        return QStringLiteral("select e.PROR_ID, e.PREF_PRE, e.PROR_NUMERO, e.PROR_FECHA, e.PROR_DESC, e.PROR_NOMCLIENTE, e.PROR_CANT, "
                              "cast(0 as numeric(15,4)) PROR_ENTRADAS, cast(0 as integer) PROR_PENDIENTES, e.PROR_ESTADO, "
                              "e.PROR_ANULADO from PRODUCCION_ORDEN e where e.PROR_ID > 0");
    }
};

std::unique_ptr<Entorno> g_entorno;
double g_proyecto = 0, g_referencia = 0;
int g_filas = 0, g_filas_referencia = 0;

Entorno &entorno()
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    return *g_entorno;
}

// The list as it opens, newest first.
void BM_Recientes(benchmark::State &state)
{
    Entorno &e = entorno();
    Tfbuscordenpro &w = *e.pantalla;
    Tfbuscordenpro &r = *e.referencia;
    w.EdBuscar->clear();
    const QString sql = Entorno::plana();
    std::vector<double> p, q;
    medida::por_turnos(
        state,
        [&] {
            w.activar();
            QApplication::processEvents();
        },
        [&] {
            r.CBusccomp->close();
            r.CBusccomp->setCommandText(sql);
            r.CBusccomp->clearParams();
            r.CBusccomp->open();
            QApplication::processEvents();
        },
        p, q);
    g_proyecto = mediana(p);
    g_referencia = mediana(q);
    g_filas = w.CBusccomp->recordCount();
    g_filas_referencia = r.CBusccomp->recordCount();
    state.counters["filas"] = g_filas;
    if (g_filas == 0 || g_filas != g_filas_referencia)
        state.SkipWithError("the search and the plain select gave first packets of different sizes");
}

BENCHMARK(BM_Recientes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        if (g_entorno) {
            std::printf("\nProduction order search, first packet (%d rows) of %d orders with %d product entries and %d material exits\n",
                        g_filas, g_entorno->ordenes, g_entorno->entradas, g_entorno->salidas);
            veredicto::razon("the list as it opens, newest first, first packet in the grid (" + std::to_string(g_filas) + " rows)",
                             g_proyecto * 1e3,
                             "plain select of the orders' columns, same grid (" + std::to_string(g_filas_referencia) + " rows)",
                             g_referencia * 1e3, 3.0);
            std::fflush(stdout);
        }
        g_entorno.reset();
    });
}
