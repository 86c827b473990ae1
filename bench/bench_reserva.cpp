// The reservation screen (Tfreservas) on the large company, as a clerk uses it:
//   - the quantity typed into a line of the busiest item (the most ledger rows in warehouse 01) and the
//     cell left with Enter: the line's stock check (EXISTENCIA at the date, the reserve held apart).
//     Target: at most 5 ms;
//   - F2 on a reservation of 200 lines (200 items of warehouse 01, 1 unit each), the lines typed
//     beforehand outside the measure: the family's save (id, number, header and lines in one
//     transaction, the reserve of each line through the triggers) up to the next document; the print is
//     not part of the program here. Target: at most 4 times its raw reference.
//
// The raw references, measured by turns in the same run: for the quantity, one bare select of the
// item's balance row in the warehouse (SALDOS_BODEGA) read to the end; for the save, the bare inserts
// of the same header and 200 lines in one transaction of the program's user (the triggers reserve them
// as they do on the save), committed. Each reservation written is deleted afterwards, outside the
// measure, which frees what it reserved.

#include "accounting/dmcnt.h"
#include "empresa_grande.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "medida.h"
#include "pantalla_banco.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/engine.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/pantallas_inventario.h"
#include "stock/reserva.h"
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
#include <vector>

namespace {

using medida::cronometre;
using medida::mediana;

constexpr int kLineas = 200;

struct Entorno {
    ui::RecordingDialogs dialogs;
    QString base;
    Tfdm dm;
    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
    db::Connection referencia{QStringLiteral("referencia")};
    db::Connection dueno{QStringLiteral("dueno")};
    std::unique_ptr<Tfreservas> w;
    QString busiest;
    QStringList articulos, unidades;
    int numero = 900000;   // the numbers of the reference's reservations
    QString error;

    Entorno()
    {
        empresa_grande::Compania g = empresa_grande::prepare();
        base = db::DatabaseLocation{g.location}.companyPath(QStringLiteral("001"));
        pantalla_banco::abra_dueno(dueno, base);
        prepare_datos();
        ui::setDialogs(&dialogs);
        pantalla_banco::entre(dm, base);
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        // The print is not measured.
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprreserva"));
        empresa_grande::abraComoPrograma(referencia, base);
    }
    ~Entorno()
    {
        if (w) {
            if (w->CDetalle->state() != db::ClientDataSet::Browse)
                w->CDetalle->cancel();
            while (!w->CDetalle->isEmpty()) {
                w->CDetalle->last();
                if (!w->CDetalle->remove())
                    break;
            }
            w->close();
            w.reset();
        }
        borre_reservas();
        referencia.close();
        dueno.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // The busiest item of warehouse 01, 200 items with stock there, the stock policy as an administrator
    // leaves it (short stock warned, reserved stock refused) and the reservations' prefix.
    void prepare_datos()
    {
        busiest = dueno.selectValue(QStringLiteral("select first 1 ARTI_COD from MOVIMIENTO_ARTICULO where BODE_COD = '01' "
                                                   "group by ARTI_COD order by count(*) desc"))
                      .toString()
                      .trimmed();
        for (const db::Row &r : dueno.select(QStringLiteral("select first 200 s.ARTI_COD, a.ARTI_UNIDAD from SALDOS_BODEGA s "
                                                            "join ARTICULO a on a.ARTI_COD = s.ARTI_COD where s.BODE_COD = '01' "
                                                            "and s.SABO_CANT - s.SABO_RESERVADO > 10 and a.ARTI_EXIST = 'B' "
                                                            "and a.ESAR_COD <> 'I' order by s.ARTI_COD"))) {
            articulos << r.text(0).trimmed();
            unidades << r.text(1).trimmed();
        }
        pantalla_banco::configure(dueno, "EXISTENCIAS",
                                  {{"ACCION A TOMAR SI LA EXISTENCIA ES INSUFICIENTE", "AVISAR"},
                                   {"ACCION A TOMAR SI LA EXISTENCIA ESTA RESERVADA", "PROHIBIR"},
                                   {"AVISAR SI EXISTENCIA BAJO MINIMO", "NO"},
                                   {"FILTRAR BODEGAS POR USUARIO", "NO"}});
        dueno.execute(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_ACTIVO, "
                                     "SUCU_ID) values (17, '0000', '000001', 'S', 'S', 0) matching (TIDO_COD, PREF_PRE)"));
        borre_reservas();
    }

    void borre_reservas() { dueno.execute(QStringLiteral("delete from RESERVAS")); }

    bool abra()
    {
        if (busiest.isEmpty() || (articulos.size() < kLineas && !empresa_grande::pequena())) {
            error = QStringLiteral("the company has too few items in warehouse 01");
            return false;
        }
        w.reset(ui::ScreenBase::create<Tfreservas>());
        w->resize(1000, 560);
        w->show();
        QApplication::setActiveWindow(w.get());
        QTest::qWaitForWindowActive(w.get());
        QApplication::processEvents();
        if (w->cerrando()) {
            error = QStringLiteral("the reservation screen closed as it opened: ") + dialogs.lastText();
            return false;
        }
        return elija_bodega();
    }

    bool elija_bodega()
    {
        const int i = w->CbBodega->findData(QStringLiteral("01"));
        if (i < 0) {
            error = QStringLiteral("warehouse 01 is not offered");
            return false;
        }
        w->CbBodega->setCurrentIndex(i);
        emit w->CbBodega->activated(i);
        QApplication::processEvents();
        return true;
    }

    QModelIndex celda(const QString &campo) const
    {
        return w->DgDetalle->model()->index(w->CDetalle->currentRow(), w->DgDetalle->columnOf(campo));
    }

    // Keys as the clerk types them, each to whatever has the focus (the cell's editor once it opened).
    static void teclas(const QString &texto)
    {
        for (QChar c : texto)
            if (QWidget *f = QApplication::focusWidget())
                QTest::keyClick(f, c.toLatin1());
    }
    static void tecla(Qt::Key k)
    {
        if (QWidget *f = QApplication::focusWidget())
            QTest::keyClick(f, k);
    }

    // A line of the busiest item, its code typed (outside the measure).
    bool linea_del_mas_movido()
    {
        if (w->CDetalle->isEmpty()) {
            w->DgDetalle->setFocus();
            QTest::keyClick(w->DgDetalle, Qt::Key_Insert);
            w->DgDetalle->setCurrentIndex(celda(QStringLiteral("RSDE_CODBAR")));
            teclas(busiest);
            tecla(Qt::Key_Return);
            QApplication::processEvents();
        }
        if (w->CDetalle->text(QStringLiteral("ARTI_COD")).trimmed() != busiest) {
            error = QStringLiteral("the busiest item did not become the line's item");
            return false;
        }
        return true;
    }

    int cantidad = 0;
    // The quantity typed in the line and the cell left.
    bool digite_cantidad()
    {
        cantidad = cantidad == 1 ? 2 : 1;
        w->DgDetalle->setFocus();
        w->DgDetalle->setCurrentIndex(celda(QStringLiteral("RDSE_CANT")));
        teclas(QString::number(cantidad));
        tecla(Qt::Key_Return);
        QApplication::processEvents();
        return db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("RDSE_CANT"))) == db::Decimal(cantidad);
    }

    void lea_saldo_crudo()
    {
        db::Transaction tr(referencia, db::Transaction::ReadOnly);
        db::Statement st(tr, QStringLiteral("select SABO_CANT, SABO_RESERVADO, SABO_FECHA from SALDOS_BODEGA where ARTI_COD = ? "
                                            "and BODE_COD = '01'"));
        st.bindAll({busiest});
        st.execute();
        while (st.fetch()) {
        }
        tr.commit();
    }

    // The 200 lines, outside the measure, as the screen holds them once typed.
    void llene_lineas()
    {
        if (w->CDetalle->state() != db::ClientDataSet::Browse)
            w->CDetalle->cancel();
        while (!w->CDetalle->isEmpty()) {
            w->CDetalle->last();
            if (!w->CDetalle->remove())
                break;
        }
        elija_bodega();
        for (int i = 0; i < articulos.size() && i < kLineas; ++i) {
            w->CDetalle->append();
            w->CDetalle->setValue(QStringLiteral("RSDE_CODBAR"), articulos[i]);
            w->CDetalle->setValue(QStringLiteral("ARTI_COD"), articulos[i]);
            w->CDetalle->setValue(QStringLiteral("RSDE_UNIDAD"), unidades[i]);
            w->CDetalle->setValue(QStringLiteral("RSDE_DESC"), QStringLiteral("LINEA DE PRUEBA"));
            w->CDetalle->setValue(QStringLiteral("BODE_COD"), QStringLiteral("01"));
            w->CDetalle->setValue(QStringLiteral("RDSE_CANT"), 1);
            w->CDetalle->post();
        }
        QApplication::processEvents();
    }

    bool grabe()
    {
        QTest::keyClick(w.get(), Qt::Key_F2);
        QApplication::processEvents();
        if (!w->ultima_grabacion().grabada) {
            error = QStringLiteral("the reservation was not saved: ") + dialogs.lastText();
            return false;
        }
        return true;
    }

    void inserte_crudo()
    {
        db::Transaction tr(referencia);
        const int id = referencia.selectValue(QStringLiteral("execute procedure CAMBIE_ID_RESERVA")).toInt();
        db::Statement c(tr, QStringLiteral("insert into RESERVAS (RESE_ID, TIDO_COD, PREF_PRE, RESE_NUMERO, RESE_FECHA, RESE_VENCE, "
                                           "BODE_COD, RESE_ANULADO, RESE_USUARIO) values (?, 17, 'ZZZZ', ?, ?, ?, '01', 'N', 'ADMIN')"));
        c.bindAll({id, QString::number(++numero), QDate::currentDate(), QDate::currentDate().addDays(30)});
        c.execute();
        db::Statement d(tr, QStringLiteral("insert into RESERVAS_DETALLE (RESE_ID, RSDE_ITEM, RSDE_CODBAR, ARTI_COD, RSDE_DESC, BODE_COD, "
                                           "RDSE_CANT, RSDE_UNIDAD, RSDE_FACTOR, RSDE_LIBERAR, RSDE_ANULADO, RSDE_TRANSMIT) "
                                           "values (?, ?, ?, ?, 'LINEA DE PRUEBA', '01', 1, ?, 1, 0, 'N', 'N')"));
        for (int i = 0; i < articulos.size() && i < kLineas; ++i) {
            d.bindAll({id, i + 1, articulos[i], articulos[i], unidades[i]});
            d.execute();
        }
        tr.commit();
    }
};

std::unique_ptr<Entorno> g_entorno;
std::vector<double> g_cantidad, g_saldo, g_grabacion, g_inserciones;

void BM_CantidadDelMasMovido(benchmark::State &state)
{
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    if (!e.w && !e.abra()) {
        state.SkipWithError(qPrintable(e.error));
        return;
    }
    if (!e.linea_del_mas_movido()) {
        state.SkipWithError(qPrintable(e.error));
        return;
    }
    bool bien = true;
    medida::por_turnos(
        state, [&] { bien = e.digite_cantidad() && bien; }, [&] { e.lea_saldo_crudo(); }, g_cantidad, g_saldo);
    if (!bien)
        state.SkipWithError("the quantity typed did not stay in the line");
}
BENCHMARK(BM_CantidadDelMasMovido)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_GrabarDoscientasLineas(benchmark::State &state)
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
                e.llene_lineas();
                const double s = cronometre([&] { bien = e.grabe() && bien; });
                e.borre_reservas();
                return s;
            },
            [&] {
                const double s = cronometre([&] { e.inserte_crudo(); });
                e.borre_reservas();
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
BENCHMARK(BM_GrabarDoscientasLineas)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return pantalla_banco::principal(argc, argv, [] {
        if (!g_cantidad.empty() || !g_grabacion.empty()) {
            const int n = g_entorno ? int(std::min<qsizetype>(g_entorno->articulos.size(), kLineas)) : 0;
            std::printf("\nThe reservation screen, large company\n");
            if (!g_cantidad.empty())
                veredicto::tiempo("quantity typed into a line of the busiest item and the cell left (its stock check)",
                                  mediana(g_cantidad) * 1e3, 5.0, "its SALDOS_BODEGA row, bare select", mediana(g_saldo) * 1e3);
            if (!g_grabacion.empty())
                veredicto::razon("F2 on a reservation of " + std::to_string(n) + " lines, to the next document",
                                 mediana(g_grabacion) * 1e3, "the same header and lines, bare inserts in one transaction, committed",
                                 mediana(g_inserciones) * 1e3, 4.0);
        }
        g_entorno.reset();
    });
}
