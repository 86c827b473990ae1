#pragma once

// What the tests of the voucher editor and the voucher print stand on: the demo company (whose stock
// entries are posted to both books) with the item, inventory, accounting and third party data modules,
// the screens of those areas registered, helpers that write manual vouchers as a user's earlier work
// leaves them, open the editor as its openers do, and type into its grids as a user does.

#include "support/textopdf.h"
#include "support/empresa.h"
#include "support/modal.h"
#include "support/pantalla_usuario.h"

#include "accounting/dmcnt.h"
#include "accounting/edtmovimien.h"
#include "accounting/imprcomproba.h"
#include "accounting/lineascomprobante.h"
#include "accounting/pantallas_contabilidad.h"
#include "items/dmart.h"
#include "items/pantallas_articulos.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "platform/print/output.h"
#include "platform/ui/datagrid.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"
#include "stock/pantallas_inventario.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace comprobantes_fixture {

struct Linea {
    const char *cuenta;
    const char *debito;
    const char *credito;
    const char *nit = nullptr;
};

class ComprobantesTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_articulos();
        registrar_pantallas_inventario();
        registrar_pantallas_contabilidad();
        setConfigs({{"INVENTARIO", "GENERAL", "PREVISUALIZAR IMPRESION DE DOCUMENTOS", QStringLiteral("NO")},
                    {"CONTABILIDAD", "GENERAL", "REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES", QStringLiteral("0")},
                    {"CONTABILIDAD", "GENERAL", "PERMITIR COMPROBANTES DESCUADRADOS", QStringLiteral("NO")},
                    {"CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", QString()},
                    {"CONTABILIDAD", "COMPROBANTES", "MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS", QStringLiteral("NO")}});
        print::setPrinterNamesOverride(QStringList{});
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> pantallas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("ui::ScreenBase") || w->inherits("ui::DialogBase"))
                pantallas << w;
        for (const QPointer<QWidget> &w : pantallas)
            delete w.data();
        print::setPrinterNamesOverride(std::nullopt);
        CompanyTest::TearDown();
    }

    // A manual voucher (type CG, prefix 0000) with its local lines and NIIF lines.
    int manual(int consec, const char *fecha, const QList<Linea> &locales, const QList<Linea> &niif = {}, int tiporef = 0,
               int idref = 0)
    {
        exec(QStringLiteral("insert into COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                            "ENCO_CONCEPTO, ENCO_REFER, ENCO_TIPOREF, ENCO_IDREF, ENCO_MONTO, ENCO_USUARIO, ENCO_REPNIIF) "
                            "values (?, 'CG', '0000', ?, ?, 'Ajuste manual', 'R-1', ?, ?, 100, 'OTRO', 'S')"),
             {consec, QStringLiteral("%1").arg(consec, 6, 10, QChar(u'0')), QString::fromLatin1(fecha), tiporef, idref});
        auto lineas = [&](const char *tabla, const QList<Linea> &ls) {
            int item = 0;
            for (const Linea &l : ls)
                exec(QStringLiteral("insert into %1 (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, CODE_CONCEPTO, CODE_DEBITO, "
                                    "CODE_CREDITO) values (?, ?, ?, ?, 'linea', ?, ?)")
                         .arg(QString::fromLatin1(tabla)),
                     {consec, ++item, QString::fromLatin1(l.cuenta), l.nit ? QVariant(QString::fromLatin1(l.nit)) : QVariant(),
                      QVariant::fromValue(dec(l.debito)), QVariant::fromValue(dec(l.credito))});
        };
        lineas("COMPROBANTE_DETALLE", locales);
        lineas("COMPROBANTE_DETALLE_NIIF", niif);
        return consec;
    }
    // The usual manual voucher: 100 to cash against the supplier in both books.
    int manual_cuadrado(int consec = 7001, const char *fecha = "20261210")
    {
        return manual(consec, fecha, {{"110505", "100", "0"}, {"220505", "0", "100", "890900123"}},
                      {{"110505", "100", "0"}, {"220505", "0", "100", "890900123"}});
    }

    // The editor opened as its openers open it: the voucher id in id_comprobante. Null when it
    // closed itself on opening.
    Tfedtmovimien *abra(int consec)
    {
        cnt.id_comprobante = QString::number(consec);
        return abra_editor();
    }
    Tfedtmovimien *abra_editor() { return abra_pantalla<Tfedtmovimien>(1100, 650); }
    static QWidget *visible(const char *clase) { return pantalla_visible(clase); }

    // Types `texto` into a cell of the current row of the grid shown, as a user does.
    static void escriba(Tfedtmovimien *w, const QString &campo, const QString &texto)
    {
        escriba_en_celda(w->rejilla(), w->lineas(), campo, texto);
    }
    // A new line at the end of the grid shown.
    static void nueva_linea(Tfedtmovimien *w)
    {
        w->rejilla()->setFocus();
        w->lineas()->append();
    }
    static void tecla_en(QWidget *w, Qt::Key k)
    {
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f && w->isAncestorOf(f) ? f : w, k);
    }
    static db::Decimal monto(db::ClientDataSet *ds, const char *campo) { return db::toDecimalOrZero(ds->value(QString::fromLatin1(campo))); }

    QStringList filas(const QString &sql, const QVariantList &params = {}) { return loc.rows(loc.companyPath(), sql, params, true); }
    QStringList questions() const { return dialogs.texts(ui::RecordingDialogs::Kind::Question); }

    // The text of a PDF as pdftotext reads it.
    static QString texto_pdf(const QString &archivo)
    {
        return textoPdf(archivo);
    }

    TfdmArt art;
    TfdmInv inv;
    Tfdmcnt cnt;
    Tfdmter ter;
};

}  // namespace comprobantes_fixture
