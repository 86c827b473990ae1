#pragma once

// What the disbursement print's tests stand on: the cash prints' suite (one copy of the demo company per
// test suite, the data modules, the recording dialogs, a fixed clock, layouts each case writes);
// disbursements of the tests' prefix TE written as the cash module writes them (the owner's connection),
// paying the demo's purchase invoice FCP000002, crossing the customer invoice FV000001, with cash lines
// and a bank movement of the tests' banking prefix TB; and the print screen opened as the disbursement's
// consultation opens it (the id in Tfdmcja::id_egreso_impresion, the screen by its class name), driven
// by keys and read back from its PDF and from where each keyword was drawn.

#include "purchasing/impregreso.h"
#include "purchasing/pantallas_impresion_compras.h"
#include "ventas/caja_impr_fixture.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyCombination>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace egreso_impr {

using caja_impr::Decimal;
using caja_suite::qd;

// The bank movement of a disbursement: its type (72 a cheque, 73 a withdrawal), amount and prefix.
struct Banco {
    int tipo = 72;
    const char *monto = "50000";
    const char *prefijo = "TB";
};

// A disbursement of the tests: `pagados` lines of FCP000002 (line i pays 10 × i), `pagos` cash lines
// (line i 100 × i), `cruces` crossings of FV000001 (line i 5 × i), the bank movement when given.
struct Egreso {
    int pagados = 1;
    int pagos = 1;
    int cruces = 0;
    std::optional<Banco> banco;
    const char *concepto = "Pago de prueba";
    bool anulado = false;
};

class EgresoImprTest : public caja_impr::CajaImprTest {
protected:
    static inline const QDate kFecha{2026, 12, 10};

    void SetUp() override
    {
        CajaImprTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_impresiones_compras();
        configure("EGRESOS", "IMPRIMIR CON FORMATO DEL CHEQUE SI EL PAGO ES DEL BANCO", QStringLiteral("NO"));
        configure("EGRESOS", "USAR FORMATO DEL RETIRO O DEL CHEQUE SEGUN TIPO EN EL EGRESO", QStringLiteral("NO"));
        configure("EGRESOS", "CODIGO DE LA CUENTA DEL BANCO PARA IMPRESION ADICIONAL DE CHEQUE", QString());
        for (const auto &[tipo, prefijo] : {std::pair{62, "TE"}, std::pair{72, "TB"}, std::pair{73, "TB"}})
            exec(QStringLiteral("update or insert into PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_ACTIVO) values (?, ?, '000001', 'S') "
                                "matching (TIDO_COD, PREF_PRE)"),
                 {tipo, QString::fromLatin1(prefijo)});
    }

    int egreso(const Egreso &e)
    {
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_EGRESO")).toInt();
        exec(QStringLiteral("insert into EGRESOS (EGRE_ID, TIDO_COD, PREF_PRE, EGRE_NUMERO, EGRE_FECHA, EGRE_CONC, EGRE_MONTO, "
                            "EGRE_RTFTEMONTO, EGRE_OBS, TERC_NIT, EGRE_NOMTERC, EGRE_TIPO, CAJA_ID, EGRE_USUARIO, EGRE_ANULADO, NUMOK) "
                            "values (?, 62, 'TE', ?, ?, ?, 98765.43, 12, 'Observado', ?, 'QUIMICOS DEL VALLE', '1', 1, 'ADMIN', 'N', 'S')"),
             {id, numero(id), kFecha, QString::fromUtf8(e.concepto), caja_suite::kQuimicos});
        for (int i = 1; i <= e.pagados; ++i)
            exec(QStringLiteral("insert into EGRESOS_DETALLE (EGRE_ID, EGDE_ITEM, EGDE_TIPODOC, EGDE_IDDOC, EGDE_PREFIJO, EGDE_NUMERO, "
                                "EGDE_NUMPROV, EGDE_ABONO) values (?, ?, 21, ?, 'FCP', '000002', ?, ?)"),
                 {id, i, compra2, QStringLiteral("P-%1").arg(i), 10 * i});
        for (int i = 1; i <= e.pagos; ++i)
            exec(QStringLiteral("insert into EGRESOS_CAJA (EGRE_ID, EGCA_ITEM, CAJA_ID, FOPA_ID, EGCA_FECHA, EGCA_MONTO) "
                                "values (?, ?, 1, 1, ?, ?)"),
                 {id, i, kFecha, 100 * i});
        for (int i = 1; i <= e.cruces; ++i)
            exec(QStringLiteral("insert into EGRESOS_CRUCEC (EGRE_ID, EGCC_ITEM, EGCC_TIPODOC, EGCC_IDDOC, EGCC_PREFIJO, EGCC_NUMERO, "
                                "EGCC_SUCURSAL, EGCC_ABONO) values (?, ?, 31, ?, 'FV', '000001', '01', ?)"),
                 {id, i, factura1, 5 * i});
        if (e.banco)
            exec(QStringLiteral("insert into EGRESOS_BANCO (EGRE_ID, EGBC_TIPOBCO, CUBA_COD, EGBC_NUMERO, EGBC_FECHA, PRBA_PREF, "
                                "EGBC_BENEF, EGBC_MONTO, EGBC_CONCEPTO) values (?, ?, 1, '004521', ?, ?, 'QUIMICOS DEL VALLE', ?, "
                                "'Pago por banco')"),
                 {id, e.banco->tipo, QDate(2026, 12, 9), QString::fromLatin1(e.banco->prefijo), qd(e.banco->monto)});
        if (e.anulado)
            exec(QStringLiteral("update EGRESOS set EGRE_ANULADO = 'S' where EGRE_ID = ?"), {id});
        return id;
    }

    struct Impresion : caja_impr::CajaImprTest::Impresion {
        int tipo = 0;             // the layout drawn last
        QString prefijo;
        bool cheque_adicional = false;
    };

    // The print screen as the consultation opens it; `antes` runs on it (a PDF for every print unless it
    // says otherwise), then the keys are typed while it stays open.
    Impresion imprima_egreso(int id, const QList<QKeyCombination> &teclas = {QKeyCombination(Qt::Key_F2)},
                             const std::function<void(Tfimpregreso *)> &antes = {})
    {
        Impresion r;
        cja.id_egreso_impresion = QString::number(id);
        QPointer<Tfimpregreso> w = qobject_cast<Tfimpregreso *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfimpregreso")));
        if (!w) {
            ADD_FAILURE() << "Tfimpregreso did not open";
            return r;
        }
        EXPECT_TRUE(cja.id_egreso_impresion.isEmpty());
        w->impresor->salida_pdf = true;
        const QDir carpeta(loc_->installFolder());
        for (const QString &archivo : carpeta.entryList({QStringLiteral("*.PDF")}))
            QFile::remove(carpeta.filePath(archivo));
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        if (antes)
            antes(w);
        for (const QKeyCombination t : teclas) {
            if (!w || !w->isVisible())
                break;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), t.key(), t.keyboardModifiers());
        }
        r.abierta = w && w->isVisible();
        if (w) {
            r.impreso = w->impreso();
            r.general = w->formato_general();
            r.colocaciones = w->impresor->colocaciones();
            r.titulo = w->impresor->titulo;
            r.documento = w->impresor->documento();
            r.trabajo = w->impresor->trabajo();
            r.corridas = w->impresor->corridas_dibujadas;
            r.archivo = w->impresor->archivo_salida();
            r.tipo = w->impresor->formato_cargado() ? w->impresor->encabezado.tido_cod : 0;
            r.prefijo = w->impresor->formato_cargado() ? w->impresor->encabezado.pref_pre : QString();
            r.cheque_adicional = w->cheque_adicional();
            if (!r.archivo.isEmpty()) {
                r.pdf = textoPdf(r.archivo);
                r.paginas = r.pdf.split(u'\f');
                if (!r.paginas.isEmpty() && r.paginas.last().trimmed().isEmpty())
                    r.paginas.removeLast();
            }
            if (r.abierta)
                QTest::keyClick(w.data(), Qt::Key_Escape);
        }
        delete w.data();
        return r;
    }

    // A layout of (tipo, prefijo) whose only items are the disbursement's number and `marca`'s text.
    void formato_marcado(int tipo, const QString &prefijo)
    {
        formato(tipo, prefijo, 10, "S", 30, {{"NUMERO", 1100, 100, 6}, {"TIPO MOV. BANCO", 100, 200, 8}});
    }
    // Sets a data item's columns the tests' layouts leave at their defaults.
    void ajuste_item(int tipo, const QString &prefijo, const char *dato, int ini, const char *cortar, const char *justifica = "")
    {
        exec(QStringLiteral("update FORMATO_DATOS set DAFO_INI = ?, DAFO_CORTARPALABRAS = ?, DAFO_JUSTIFICA = ? "
                            "where TIDO_COD = ? and PREF_PRE = ? and DAFO_DATO = ?"),
             {ini, QString::fromLatin1(cortar), QString::fromLatin1(justifica), tipo, prefijo, QString::fromLatin1(dato)});
    }
    // The whole values drawn for a keyword, in order.
    static QStringList textos(const caja_impr::CajaImprTest::Impresion &r, const char *clave)
    {
        QStringList v;
        for (const TImpresorFormato::Colocacion &c : r.colocaciones)
            if (c.clave == QLatin1String(clave) && !c.impreso.isEmpty())
                v << c.texto;
        return v;
    }
};

}  // namespace egreso_impr
