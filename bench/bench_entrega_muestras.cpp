// A sample delivery to a seller (Tfentregamues) saved and posted on the large company, as the warehouse
// keeper does it: 100 lines of items kept by warehouse, taken at an even step over the items with stock
// in warehouse 01 (items spread over the catalogue, as a delivery touches it), one unit each, typed
// beforehand outside the measure; then F2, timed until the screen stands ready for the next delivery:
// the family's save (the id, the number, header and lines in one transaction; the database takes each
// line out of stock at the average cost in item order), the posting of both books through the sales
// interface of type 48 and the pending-posting mark. The print is not part of the program here.
// Target: at most 35 times its raw reference.
//
// The raw reference, measured by turns in the same run: the rows the save writes, inserted bare with
// prepared statements in one transaction of the program's user, committed, into plain tables without
// triggers (made by the owner once): the header and its 100 lines (tables of their shape), the 100
// ledger rows (a table of the ledger's shape) and the voucher's lines in both books, as many
// as the posting writes (counted on a first delivery saved before the measure).
//
// The company is the large one with 100,000 customers the route benchmarks use (velquor-db generate);
// the deliveries' prefix "EM" and its interface of type 48 are put in when missing, with the demo's
// accounts. Each delivery written is annulled and deleted afterwards, outside the measure, which gives
// its stock back and removes its vouchers.

#include "accounting/dmcnt.h"
#include "documento_banco.h"
#include "empresa_grande.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "sales/dmfact.h"
#include "sales/pantallas_ventas.h"
#include "sales/samples/entregamues.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/pantallas_inventario.h"
#include "support/location.h"
#include "veredicto.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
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

constexpr int kLineas = 100;

struct Entorno {
    ui::RecordingDialogs dialogs;
    QString base;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    Tfdmfact fact;
    db::Connection referencia{QStringLiteral("referencia")};
    db::Connection dueno{QStringLiteral("dueno")};
    std::unique_ptr<Tfentregamues> w;
    QStringList articulos, unidades, descripciones;
    int vendedor = 0;
    int numero = 0;   // the reference's header ids
    int lineas_local = 0, lineas_niif = 0;   // the voucher's lines in each book
    QString error;

    Entorno()
    {
        empresa_grande::Compania g = empresa_grande::prepare(empresa_grande::pequena() ? 3000 : 100000);
        base = db::DatabaseLocation{g.location}.companyPath(QStringLiteral("001"));
        pantalla_banco::abra_dueno(dueno, base);
        prepare_datos();
        ui::setDialogs(&dialogs);
        // Questions (the interface when the prefix has more than one) take their first answer.
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        pantalla_banco::entre(dm, base);
        dm.modulo_actual = QStringLiteral("FACTURACION");
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        registrar_pantallas_ventas();
        // The print is not measured.
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprentregam"));
        empresa_grande::abraComoPrograma(referencia, base);
    }
    ~Entorno()
    {
        if (w) {
            if (w->CDetalle->state() != db::ClientDataSet::Browse)
                w->CDetalle->cancel();
            w->close();
            w.reset();
        }
        borre_entregas();
        referencia.close();
        dueno.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // The 100 items, a seller, the prefix with its interface, the stock policy an administrator leaves
    // (short stock refused, as the sample deliveries want it) and the reference's two tables.
    void prepare_datos()
    {
        QStringList todos, us, ds;
        for (const db::Row &r : dueno.select(QStringLiteral("select s.ARTI_COD, a.ARTI_UNIDAD, a.ARTI_DES from SALDOS_BODEGA s "
                                                            "join ARTICULO a on a.ARTI_COD = s.ARTI_COD where s.BODE_COD = '01' "
                                                            "and s.SABO_CANT - s.SABO_RESERVADO > 10 and a.ARTI_EXIST = 'B' "
                                                            "and a.ESAR_COD <> 'I' order by s.ARTI_COD"))) {
            todos << r.text(0).trimmed();
            us << r.text(1).trimmed();
            ds << r.text(2).trimmed();
        }
        const qsizetype paso = std::max<qsizetype>(1, todos.size() / kLineas);
        for (qsizetype i = 0; i < todos.size() && articulos.size() < kLineas; i += paso) {
            articulos << todos[i];
            unidades << us[i];
            descripciones << ds[i].left(60);
        }
        vendedor = dueno.selectValue(QStringLiteral("select min(VEND_COD) from VENDEDORES")).toInt();
        pantalla_banco::configure(dueno, "EXISTENCIAS",
                                  {{"ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "PROHIBIR"},
                                   {"ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", "PROHIBIR"},
                                   {"AVISAR SI EXISTENCIA BAJO MINIMO", "NO"},
                                   {"FILTRAR BODEGAS POR USUARIO", "NO"}});
        dueno.execute(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        for (const char *cuenta : {"146510", "529905"}) {
            dueno.execute(QStringLiteral("update or insert into CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, "
                                         "CUEN_BASEMIN, CUEN_PORC, CUEN_AJUSDB, CUEN_TIPO, CUEN_ACTIVA, CUEN_AFECTABLE, CUEN_EQNIIF) "
                                         "values (?, 'MUESTRAS', 'N', 'N', 'N', 0, 0, 'S', 'N', 'S', 'S', ?) matching (CUEN_COD)"),
                          {QString::fromLatin1(cuenta), QString::fromLatin1(cuenta)});
            dueno.execute(QStringLiteral("update or insert into CUENTAS_NIIF (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_ACTIVA, "
                                         "CUEN_AFECTABLE) values (?, 'MUESTRAS', 'N', 'N', 'S', 'S') matching (CUEN_COD)"),
                          {QString::fromLatin1(cuenta)});
        }
        if (dueno.selectValue(QStringLiteral("select count(*) from PREFIJOS where TIDO_COD = 48 and PREF_PRE = 'EM'")).toInt() == 0)
            dueno.execute(QStringLiteral("insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                                         "PREF_CENTRO, PREF_SUBC, TICO_COD, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (48, 'EM', "
                                         "'000001', 'S', 'N', '01', '01', '01', 'RV', 0, 'S', 'ADMIN')"));
        if (dueno.selectValue(QStringLiteral("select count(*) from INTERFAZ_VENTAS where TIDO_COD = 48 and PREF_PRE = 'EM'")).toInt() == 0) {
            const int id = dueno.selectValue(QStringLiteral("execute procedure CAMBIE_ID_INTERVTA")).toInt();
            dueno.execute(QStringLiteral("insert into INTERFAZ_VENTAS (INVE_ID, TIDO_COD, PREF_PRE, INVE_NOMBRE, TICO_COD, PRCO_PREF, "
                                         "INVE_CONFIRMAR, INVE_CENTRO, INVE_COSTO, INVE_CTACOSTO, INVE_USUARIO) values (?, 48, 'EM', "
                                         "'ENTREGA DE MUESTRAS AL VENDEDOR', 'RV', '0000', 'N', 'P', 'K', '146510', 'ADMIN')"),
                          {id});
            dueno.execute(QStringLiteral("insert into INTERFAZ_VENTAS_NIIF (INVE_ID, INVE_COSTO, INVE_CTACOSTO) values (?, 'K', '146510')"),
                          {id});
        }
        // The reference's plain tables, each made once.
        const std::pair<const char *, const char *> tablas[] = {
            {"BANCO_ENMU", "(ENMU_ID integer not null primary key, PREF_PRE varchar(4) not null, ENMU_NUMERO varchar(6) not null, "
                           "ENMU_FECHA date not null, VEND_COD integer, BODE_COD char(2), ENMU_ANULADO char(1), ENMU_TRANSMIT char(1), "
                           "NUMOK char(1), ENMU_USUARIO varchar(10))"},
            {"BANCO_ENMD", "(ENMU_ID integer not null, ENMD_ITEM integer not null, ENMD_CODBAR varchar(15), ARTI_COD varchar(15) not "
                           "null, ENMD_DESC varchar(60), BODE_COD char(2) not null, ENMD_CANT numeric(15,4), ENMD_UNIDAD varchar(8), "
                           "ENMD_FACTOR numeric(15,4), ENMD_LOTE varchar(15), LOTE_VENCE date, ENMD_ANULADO char(1), ENMD_TRANSMIT "
                           "char(1), constraint PK_BANCO_ENMD primary key (ENMU_ID, ENMD_ITEM))"},
            {"BANCO_COMPROBANTE", "(ENCO_CONSEC integer, CODE_LIBRO char(1), CODE_ITEM integer, CUEN_COD varchar(20), TERC_NIT "
                                  "varchar(20), CODE_CONCEPTO varchar(60), CODE_REF varchar(20), CODE_DEBITO numeric(18,2), CODE_CREDITO "
                                  "numeric(18,2), ARTI_COD varchar(15))"},
        };
        for (const auto &[tabla, columnas] : tablas)
            if (dueno.selectValue(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = ?"),
                                  {QString::fromLatin1(tabla)})
                    .toInt() == 0)
                dueno.executeImmediate(QStringLiteral("create table %1 %2").arg(QLatin1String(tabla), QLatin1String(columnas)));
        documento_banco::prepareReferencia(dueno);
        // Granted on every run: an upgrade of the schema takes from the program's users what the rights
        // file does not name.
        for (const char *tabla : {"BANCO_ENMU", "BANCO_ENMD", "BANCO_COMPROBANTE", "REFERENCIA_MOVIMIENTO"})
            dueno.executeImmediate(QStringLiteral("grant all on %1 to public").arg(QLatin1String(tabla)));
        borre_entregas();
    }

    // The deliveries the benchmark wrote (every one of prefix EM), annulled then deleted, which takes
    // their stock back in and drops their vouchers; and the reference's rows.
    void borre_entregas()
    {
        dueno.execute(QStringLiteral("delete from ENTREGA_MUESTRAS where ENMU_ID = 0"));
        dueno.execute(QStringLiteral("update ENTREGA_MUESTRAS set ENMU_ANULADO = 'S' where PREF_PRE = 'EM' and ENMU_ANULADO = 'N' "
                                     "and ENMU_ID > 0"));
        dueno.execute(QStringLiteral("delete from ENTREGA_MUESTRAS where PREF_PRE = 'EM' and ENMU_ID > 0"));
        for (const char *t : {"BANCO_ENMD", "BANCO_ENMU", "BANCO_COMPROBANTE", "REFERENCIA_MOVIMIENTO"})
            dueno.execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }

    bool abra()
    {
        if (articulos.size() < kLineas && !empresa_grande::pequena()) {
            error = QStringLiteral("the company has too few items with stock in warehouse 01");
            return false;
        }
        if (vendedor <= 0) {
            error = QStringLiteral("the company has no seller");
            return false;
        }
        w.reset(ui::ScreenBase::create<Tfentregamues>());
        w->resize(1000, 560);
        w->show();
        QApplication::setActiveWindow(w.get());
        (void)QTest::qWaitForWindowActive(w.get());
        QApplication::processEvents();
        if (w->cerrando()) {
            error = QStringLiteral("the delivery screen closed as it opened: ") + dialogs.lastText();
            return false;
        }
        // A first delivery, outside the measure: the voucher's size the reference writes.
        if (!llene_lineas() || !grabe())
            return false;
        const int id = ultima();
        lineas_local = lineas_comprobante("COMPROBANTE_DETALLE", id);
        lineas_niif = lineas_comprobante("COMPROBANTE_DETALLE_NIIF", id);
        borre_entregas();
        if (lineas_local == 0 || lineas_niif == 0) {
            error = QStringLiteral("the delivery was saved without its voucher: ") + dialogs.lastText();
            return false;
        }
        return true;
    }

    int ultima() { return dueno.selectValue(QStringLiteral("select max(ENMU_ID) from ENTREGA_MUESTRAS where PREF_PRE = 'EM'")).toInt(); }

    int lineas_comprobante(const char *tabla, int id)
    {
        return dueno.selectValue(QStringLiteral("select count(*) from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = "
                                                "d.ENCO_CONSEC where e.ENCO_TIPOREF = 48 and e.ENCO_IDREF = ?")
                                     .arg(QLatin1String(tabla)),
                                 {id})
            .toInt();
    }

    bool encabezado()
    {
        const int p = w->CbPrefijo->findText(QStringLiteral("EM"));
        if (p < 0) {
            error = QStringLiteral("the prefix EM is not offered");
            return false;
        }
        if (w->CbPrefijo->currentIndex() != p) {
            w->CbPrefijo->setCurrentIndex(p);
            emit w->CbPrefijo->activated(p);
        }
        const int b = w->CbBodega->findData(QStringLiteral("01"));
        const int v = w->CbVendedor->findData(vendedor);
        if (b < 0 || v < 0) {
            error = QStringLiteral("warehouse 01 or the seller is not offered");
            return false;
        }
        w->CbBodega->setCurrentIndex(b);
        emit w->CbBodega->activated(b);
        w->CbVendedor->setCurrentIndex(v);
        emit w->CbVendedor->activated(v);
        QApplication::processEvents();
        return true;
    }

    // The 100 lines, outside the measure, as the screen holds them once typed.
    bool llene_lineas()
    {
        if (!encabezado())
            return false;
        if (w->CDetalle->state() != db::ClientDataSet::Browse)
            w->CDetalle->cancel();
        while (!w->CDetalle->isEmpty()) {
            w->CDetalle->last();
            if (!w->CDetalle->remove())
                break;
        }
        for (int i = 0; i < articulos.size(); ++i) {
            w->CDetalle->append();
            w->CDetalle->setValue(QStringLiteral("ENMD_CODBAR"), articulos[i]);
            w->CDetalle->setValue(QStringLiteral("ARTI_COD"), articulos[i]);
            w->CDetalle->setValue(QStringLiteral("ENMD_DESC"), descripciones[i]);
            w->CDetalle->setValue(QStringLiteral("ENMD_UNIDAD"), unidades[i]);
            w->CDetalle->setValue(QStringLiteral("ENMD_FACTOR"), 1);
            w->CDetalle->setValue(QStringLiteral("BODE_COD"), QStringLiteral("01"));
            w->CDetalle->setValue(QStringLiteral("ENMD_CANT"), 1);
            w->CDetalle->setValue(QStringLiteral("ENMD_ANULADO"), QStringLiteral("N"));
            w->CDetalle->setValue(QStringLiteral("ENMD_TRANSMIT"), QStringLiteral("N"));
            w->CDetalle->post();
        }
        QApplication::processEvents();
        return true;
    }

    bool grabe()
    {
        QTest::keyClick(w.get(), Qt::Key_F2);
        QApplication::processEvents();
        if (!w->ultima_grabacion().grabada) {
            error = QStringLiteral("the delivery was not saved: ") + dialogs.lastText();
            return false;
        }
        return true;
    }

    // Both books' vouchers of the last delivery exist.
    bool contabilizada()
    {
        const int id = ultima();
        return lineas_comprobante("COMPROBANTE_DETALLE", id) > 0 && lineas_comprobante("COMPROBANTE_DETALLE_NIIF", id) > 0;
    }

    void inserte_crudo()
    {
        db::Transaction tr(referencia);
        const int id = ++numero;
        db::Statement c(tr, QStringLiteral("insert into BANCO_ENMU (ENMU_ID, PREF_PRE, ENMU_NUMERO, ENMU_FECHA, VEND_COD, BODE_COD, "
                                           "ENMU_ANULADO, ENMU_TRANSMIT, NUMOK, ENMU_USUARIO) values (?, 'EM', ?, ?, ?, '01', 'N', 'N', "
                                           "'S', 'ADMIN')"));
        c.bindAll({id, QString::number(id).rightJustified(6, u'0'), QDate::currentDate(), vendedor});
        c.execute();
        db::Statement d(tr, QStringLiteral("insert into BANCO_ENMD (ENMU_ID, ENMD_ITEM, ENMD_CODBAR, ARTI_COD, ENMD_DESC, BODE_COD, "
                                           "ENMD_CANT, ENMD_UNIDAD, ENMD_FACTOR, ENMD_ANULADO, ENMD_TRANSMIT) "
                                           "values (?, ?, ?, ?, ?, '01', 1, ?, 1, 'N', 'N')"));
        db::Statement m(tr, QStringLiteral(
                                "insert into REFERENCIA_MOVIMIENTO (MVAR_CONS, MVAR_TIPODOC, MVAR_IDREF, MVAR_ITEM, ARTI_COD, BODE_COD, "
                                "MVAR_LOTE, MVAR_FECHA, MVAR_CANT, MVAR_COSTEO, MVAR_COSTO, MVAR_VALOR, MVAR_COSTONIIF, MVAR_VALORNIIF, "
                                "MVAR_ANULADO, MVAR_REGISTRO) values (?, 48, ?, ?, ?, '01', '', ?, -1, 'P', 1234.5, -1234.5, 1234.5, "
                                "-1234.5, 'N', current_timestamp)"));
        for (int i = 0; i < articulos.size(); ++i) {
            d.bindAll({id, i + 1, articulos[i], articulos[i], descripciones[i], unidades[i]});
            d.execute();
            m.bindAll({qint64(id) * 1000 + i + 1, id, i + 1, articulos[i], QDate::currentDate()});
            m.execute();
        }
        db::Statement v(tr, QStringLiteral("insert into BANCO_COMPROBANTE (ENCO_CONSEC, CODE_LIBRO, CODE_ITEM, CUEN_COD, TERC_NIT, "
                                           "CODE_CONCEPTO, CODE_REF, CODE_DEBITO, CODE_CREDITO, ARTI_COD) values (?, ?, ?, '143505', "
                                           "'', 'Entrega de muestras', ?, 1234.5, 0, ?)"));
        for (const auto &[libro, n] : {std::pair{QStringLiteral("L"), lineas_local}, std::pair{QStringLiteral("N"), lineas_niif}})
            for (int i = 1; i <= n; ++i) {
                v.bindAll({id, libro, i, QString::number(id), articulos[(i - 1) % articulos.size()]});
                v.execute();
            }
        tr.commit();
    }
};

std::unique_ptr<Entorno> g_entorno;
std::vector<double> g_grabacion, g_inserciones;

void BM_GrabarYContabilizarCienLineas(benchmark::State &state)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    if (!e.w && !e.abra()) {
        state.SkipWithError(qPrintable(e.error));
        return;
    }
    bool bien = true;
    int vuelta = 0;
    for (auto _ : state) {
        const std::vector<double> t = medida::turno(vuelta++, {
            [&] {
                bien = e.llene_lineas() && bien;
                const double s = cronometre([&] { bien = e.grabe() && bien; });
                if (!e.contabilizada() && bien) {
                    e.error = QStringLiteral("the delivery was saved without its voucher: ") + e.dialogs.lastText();
                    bien = false;
                }
                e.borre_entregas();
                return s;
            },
            [&] {
                const double s = cronometre([&] { e.inserte_crudo(); });
                e.borre_entregas();
                return s;
            },
        });
        state.SetIterationTime(t[0]);
        g_grabacion.push_back(t[0]);
        g_inserciones.push_back(t[1]);
    }
    state.counters["save ms"] = mediana(g_grabacion) * 1e3;
    state.counters["reference ms"] = mediana(g_inserciones) * 1e3;
    if (!bien)
        state.SkipWithError(qPrintable(e.error));
}
BENCHMARK(BM_GrabarYContabilizarCienLineas)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        if (!g_grabacion.empty()) {
            const int n = g_entorno ? int(g_entorno->articulos.size()) : 0;
            std::printf("\nThe sample delivery screen, large company\n");
            veredicto::razon("F2 on a delivery of " + std::to_string(n) + " lines (saved, out of stock, both books posted), to the next one",
                             mediana(g_grabacion) * 1e3, "its header, lines, ledger rows and voucher lines, bare inserts in one transaction, committed",
                             mediana(g_inserciones) * 1e3, 35.0);
        }
        g_entorno.reset();
    });
}
