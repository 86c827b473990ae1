#pragma once

// What the tests of the cost change stand on: the demo company with the data modules, the documents'
// configuration as an administrator leaves it, the demo's cost changes gone, the prefix of type 10
// numbered by hand from 000001, items of their own with their stock written through the ledger
// procedure, and helpers that open the screens and type into them as a user does. The print F2 opens
// is noted with the change it was opened for and closed (the print has tests of its own).

#include "entradas/entrada_fixture.h"
#include "platform/db/clock.h"
#include "salidas/cuentas_familia.h"
#include "stock/busccambcosto.h"
#include "stock/cambcosto.h"
#include "stock/edtcambcosto.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <optional>

namespace cambcosto_fixture {

using entrada_fixture::CierreVentanas;
using entrada_fixture::Registro;

// The cost state of an item at the end of a date, in both books.
struct Costo {
    db::Decimal promedio, promedio_niif, cantidad, valor;
};

class CambioCostoTest : public entrada_fixture::DocumentoTest {
protected:
    void SetUp() override
    {
        DocumentoTest::SetUp();
        if (HasFatalFailure())
            return;
        setConfigs({{"INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO"},
                    {"INVENTARIO", "DOCUMENTOS", "INHABILITAR FECHA EN DOCUMENTOS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "NO"},
                    {"GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO"},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", ""},
                    {"GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", "30"}});
        exec(QStringLiteral("update SUCURSALES set SUCU_CIERREINV = null"));
        // The demo's changes are not these tests' business; the prefix starts at its first number.
        exec(QStringLiteral("delete from CAMBIO_COSTO"));
        exec(QStringLiteral("delete from AUDITORIA where TIDO_COD = 10"));
        exec(QStringLiteral("update PREFIJOS set PREF_ACTUAL = '000001', PREF_AUTO = 'N' where TIDO_COD = 10"));
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        impresion_.emplace(cambcosto::definicion().clase_impresion, [this] { impresas << cambcosto::definicion().ranura(); });
        cierre_impresion_.emplace(cambcosto::definicion().clase_impresion);
        articulos();
        hoy = db::Clock::today();
    }
    void TearDown() override
    {
        cierre_impresion_.reset();
        impresion_.reset();
        DocumentoTest::TearDown();
    }

    // Family ZZ, warehouse 01:
    // ZC1: plain; 10 at 1,000 ten days ago, 4 out five days ago (at the average).
    // ZC2: plain, inactive.
    // ZC3: plain; a year and a half of history: 20 in at the start of every month at a rising cost, 15
    //      out in the middle of it.
    // ZC4: plain; never moved.
    void articulos()
    {
        exec(QStringLiteral("insert into FAMILIA_INVENTARIO (FAIN_COD, FAIN_NOM) values ('ZZ', 'PRUEBAS DE COSTOS')"));
        exec(QStringLiteral("insert into GRUPO_INVENTARIO (FAIN_COD, GRIN_COD, GRIN_NOM) values ('ZZ', '001', 'PRUEBAS')"));
        exec(salida_fixture::cuentas_de_familia());
        auto articulo = [this](const char *cod, const char *des, const char *estado) {
            exec(QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                "ESAR_COD, ARTI_EXIST, ARTI_ENSAMBLE, TAIV_COD) values (?, ?, ?, 'UND', 'ZZ', '001', ?, 'B', 'N', 0)"),
                 {QString::fromLatin1(cod), QString::fromLatin1(des), QString::fromLatin1(des).left(20), QString::fromLatin1(estado)});
        };
        articulo("ZC1", "CAFE COSTO", "A");
        articulo("ZC2", "TE COSTO", "I");
        articulo("ZC3", "AZUCAR COSTO", "A");
        articulo("ZC4", "SAL COSTO", "A");
        const QDate t = db::Clock::today();
        grabe(11, 9901, "ZC1", t.addDays(-10), "10", "1000");
        grabe(12, 9902, "ZC1", t.addDays(-5), "-4");
        int id = 9910;
        for (int m = 18; m >= 0; --m) {
            const QDate mes = QDate(t.year(), t.month(), 1).addMonths(-m);
            grabe(11, ++id, "ZC3", mes, "20", QByteArray::number(500 + 10 * (18 - m)).constData());
            if (mes.addDays(14) < t)
                grabe(12, ++id, "ZC3", mes.addDays(14), "-15");
        }
    }

    void grabe(int tipo, int id, const char *arti, const QDate &f, const char *cantidad, const char *costo = nullptr)
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(?, ?, 1, ?, '01', null, null, null, ?, ?, ?, null, null)"));
        s.bindAll({tipo, id, QString::fromLatin1(arti), f, QVariant::fromValue(dec(cantidad)),
                   costo ? QVariant::fromValue(dec(costo)) : QVariant()});
        s.execute(&tr);
        tr.commit();
    }

    Costo costo(const char *arti, const QDate &fecha)
    {
        const db::Row r = admin.selectOne(QStringLiteral("select COSTO, COSTONIIF, CANTIDAD, VALOR from COSTO_PROMEDIO(?, ?)"),
                                          {QString::fromLatin1(arti), fecha});
        return {db::toDecimalOrZero(r.value(0)), db::toDecimalOrZero(r.value(1)), db::toDecimalOrZero(r.value(2)),
                db::toDecimalOrZero(r.value(3))};
    }

    // The program's user, with the cost changes' rights given.
    void usuario(const QString &codigo, bool administrador, const QList<int> &opciones)
    {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = ?"), {codigo});
        for (int o : opciones)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values (?, 'INVENTARIO', ?, 'S')"),
                 {codigo, o});
        dm.usuario_actual = codigo;
        dm.usuario_administrador = administrador;
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), codigo, QStringLiteral("x"));
        dm.Velquor.open();
    }

    Tfcambcosto *abra() { return abra_pantalla<Tfcambcosto>(); }
    // The captions a screen shows (its labels not hidden).
    static QStringList etiquetas(QWidget *w)
    {
        QStringList l;
        for (QLabel *e : w->findChildren<QLabel *>())
            if (e->isVisibleTo(w) && !e->text().isEmpty())
                l << e->text();
        return l;
    }

    template <typename T>
    T *muestre(T *w)
    {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1000, 560);
        EXPECT_TRUE(activate(w));
        QApplication::processEvents();
        return w;
    }
    Tfbusccambcosto *busqueda() { return muestre(ui::ScreenBase::create<Tfbusccambcosto>()); }
    Tfedtcambcosto *consulte(qint64 id)
    {
        inv.id_cambio_costo = QString::number(id);
        return muestre(ui::ScreenBase::create<Tfedtcambcosto>());
    }

    // A whole change typed as a clerk does: the date (when given), the concept, the item and the new cost.
    static void digite_cambio(Tfcambcosto *w, const QString &articulo, const QString &nuevo, const QString &concepto = {},
                              const QDate &fecha = {})
    {
        if (fecha.isValid())
            digite(w->EdFecha, fecha.toString(QStringLiteral("yyyy/MM/dd")));
        if (!concepto.isEmpty())
            digite(w->EdConcepto, concepto);
        digite(w->EdArticulo, articulo);
        digite(w->EdNuevoCosto, nuevo);
    }
    // F2 on the screen, as the clerk presses it.
    void grabe_cambio(Tfcambcosto *w) { tecla(w, Qt::Key_F2); }

    int cambios() { return cuenta(QStringLiteral("select count(*) from CAMBIO_COSTO where CACO_ID > 0")); }
    int movimientos(int id, bool vivos = true)
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 10 and MVAR_IDREF = ? %1")
                          .arg(vivos ? QStringLiteral("and MVAR_ANULADO = 'N'") : QString()),
                      {id});
    }
    int comprobantes(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 10 and ENCO_IDREF = ?"), {id});
    }
    int pendientes(int id)
    {
        return cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 10 and COPE_IDDOC = ?"), {id});
    }
    // A registered change written straight into the table (its triggers write its ledger row).
    void cambio_directo(int id, const char *numero, const QDate &fecha, const char *arti, const char *nuevo,
                        const char *concepto = "Cambio directo")
    {
        exec(QStringLiteral("insert into CAMBIO_COSTO (CACO_ID, PREF_PRE, CACO_NUMERO, CACO_FECHA, CACO_CONCEPTO, ARTI_COD, "
                            "CACO_ANTCOSTO, CACO_NVOCOSTO, CACO_USUARIO) values (?, '0000', ?, ?, ?, ?, 0, ?, 'ADMIN')"),
             {id, QString::fromLatin1(numero), fecha, QString::fromLatin1(concepto), QString::fromLatin1(arti),
              QVariant::fromValue(dec(nuevo))});
    }

    QDate hoy;
    QStringList impresas;   // the ids the print screen was opened for

private:
    std::optional<Registro> impresion_;
    std::optional<CierreVentanas> cierre_impresion_;
};

}  // namespace cambcosto_fixture
