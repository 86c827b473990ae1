#pragma once

// What the tests of the production plan stand on: the production order tests' company (ZC1, ZC2 with
// stock, the product ZP6 of base unit UND and a dozen DOC, weighing 250, with its bill), the plan's
// prefix with an accounting interface, no plan of the demo, and helpers that type a plan as a clerk does,
// open its search and consultation, and stand in for the screens other areas build.

#include "edt_fixture.h"

#include "documents/busquedadocumento.h"
#include "platform/ui/datebox.h"
#include "production/buscplanp.h"
#include "production/planproduc.h"
#include "shell/apertura.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>

namespace plan_fixture {

// A screen another area builds, stood in for while a test runs: a plain window that counts how many
// times it was created and remembers the plan id it was handed each time.
class PlanSustituta {
public:
    explicit PlanSustituta(const QString &clase) : registro_(clase, [this] { ids << (fdmInv ? fdmInv->id_plan_produccion : QString()); }) {}
    QStringList ids;

private:
    entrada_fixture::Registro registro_;
};

// The screens the plan opens by name that other areas build: the consolidated plan (opened as a child
// window) and the print (modal: closed as soon as it shows).
struct PlanSustitutas {
    PlanSustituta consolidado{QStringLiteral("Tfplanprcons")};
    PlanSustituta impresion{QStringLiteral("Tfimprplanprod")};
    entrada_fixture::CierreVentanas cierre{QStringLiteral("Tfimprplanprod")};
};

class PlanTest : public edt_fixture::EdtOrdenTest {
protected:
    void SetUp() override
    {
        EdtOrdenTest::SetUp();
        if (HasFatalFailure())
            return;
        // The demo's plans are not these tests' business.
        exec(QStringLiteral("delete from PLAN_PRODUCCION"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 27"));
        exec(QStringLiteral("delete from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 27"));
        exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_PROY, "
                            "PREF_CENTRO, SUCU_ID, PREF_ACTIVO, PREF_USUARIO) values (27, '0000', '000001', 'S', 'N', '01', "
                            "'01', 0, 'S', 'ADMIN') matching (TIDO_COD, PREF_PRE)"));
        if (cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO where TIDO_COD = 27")) == 0)
            exec(QStringLiteral("insert into INTERFAZ_INVENTARIO (ININ_ID, TIDO_COD, PREF_PRE, ININ_NOMBRE, TICO_COD, PRCO_PREF, "
                                "ININ_CONFIRMAR, ININ_BASE, ININ_IVAV, ININ_CONSUMO, ININ_TOTAL, ININ_CTACIERRE, ININ_CENTRO, "
                                "ININ_USUARIO) values (927, 27, '0000', 'PLAN DE PRODUCCION', 'EN', '0000', 'S', 'A', 'N', "
                                "'N', 'K', '143005', 'P', 'ADMIN')"));
        exec(QStringLiteral("update ARTICULO set ARTI_MERMA = 3.5 where ARTI_COD = 'ZP6'"));
        setConfigs({{"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"}});
    }

    Tfplanproduc *abra_plan() { return abra_pantalla<Tfplanproduc>(); }

    // A line typed: code, quantity (the item's own unit).
    static void linea(Tfplanproduc *w, const QString &codigo, const QString &cantidad) { digite_linea(w, codigo, cantidad); }

    static bool grabe_plan(Tfplanproduc *w)
    {
        tecla(w, Qt::Key_F2);
        QApplication::processEvents();
        return w->ultima_grabacion().grabada;
    }

    // A date typed into a date box, then Tab out of it as a clerk does.
    static void en_fecha(QDateEdit *caja, const QString &texto)
    {
        caja->setFocus();
        QApplication::processEvents();
        teclas(texto);
        QTest::keyClick(caja, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // A plan written as the plan screen's save writes it (a stored header and its lines), for the tests
    // of the search and the consultation: its id.
    int plan_guardado(const QString &concepto, const QDate &inicio, const QStringList &articulos = {QStringLiteral("ZP6")})
    {
        int id = 0;
        {
            db::Transaction tr(dm.Velquor);
            db::Statement nuevo(tr, QStringLiteral("execute procedure CAMBIE_ID_PLANPROD"));
            nuevo.execute();
            id = nuevo.value(QStringLiteral("ID")).toInt();
            tr.commit();
        }
        const QString numero = QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_FECFIN, PLPR_CONC, "
                            "PLPR_RESPONSABLE, PLPR_ANULADO, PLPR_USUARIO, PLPR_BODORI, PLPR_BODDES) values (?, '0000', ?, ?, ?, ?, "
                            "'JEFE', 'N', 'ADMIN', '01', '01')"),
             {id, numero, inicio, inicio.addDays(1), concepto});
        int item = 0;
        for (const QString &a : articulos)
            exec(QStringLiteral("insert into PLAN_PRODUCCION_DET (PLPR_ID, PLPD_ITEM, ARTI_COD, PLPD_CODBAR, PLPD_DESC, PLPD_CANT, "
                                "PLPD_UNIDAD, PLPD_FACTOR) values (?, ?, ?, ?, 'PRODUCTO', 2, 'UND', 1)"),
                 {id, ++item, a, a});
        return id;
    }

    Tfbuscplanp *abra_busqueda()
    {
        QPointer<QWidget> w = ::abra_pantalla(QStringLiteral("Tfbuscplanp"));
        if (w && w->isVisible()) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->resize(1000, 560);
            EXPECT_TRUE(activate(w));
        }
        QApplication::processEvents();
        return qobject_cast<Tfbuscplanp *>(w.data());
    }

    // The consultation of plan `id`, opened by class name with the id in its slot.
    Tfedtplanproduc *consulte_plan(int id)
    {
        fdmInv->id_plan_produccion = QString::number(id);
        QPointer<QWidget> w = ::abra_pantalla(QStringLiteral("Tfedtplanproduc"));
        if (w && w->isVisible()) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->resize(1100, 640);
            EXPECT_TRUE(activate(w));
        }
        QApplication::processEvents();
        return qobject_cast<Tfedtplanproduc *>(w.data());
    }

    // The program's connection as user `codigo`, with its PRODUCCION rights.
    void usuario_produccion(const QString &codigo, const QList<int> &opciones = {})
    {
        usuario(codigo);
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, 'PRODUCCION', ?, 'S')"),
                 {codigo, o});
    }

    int planes() { return cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION where PLPR_ID > 0")); }
    int comprobantes_plan() { return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 27")); }
    QString anulado(int id) { return value(QStringLiteral("select PLPR_ANULADO from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toString(); }
};

}  // namespace plan_fixture
