// The voucher template search and its use in the posting review (F9), driven with keys: the criteria
// of a search, the choice handed back, and the template's lines taking the place of the book shown.

#include "fixture.h"

#include "accounting/buscplantilla.h"
#include "accounting/contabiliza.h"
#include "accounting/pantallas_contabilidad.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "shell/apertura.h"
#include "shell/pantallas.h"
#include "support/modal.h"
#include "support/pantalla_usuario.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

#include <algorithm>
#include <functional>

namespace plantillas_prueba {

// A line of the review as the grid shows it.
struct LineaVista {
    QString cuenta, tercero, centro;
    db::Decimal debito, credito;
    bool operator==(const LineaVista &) const = default;
};

class Plantillas : public ContabilidadTest {
protected:
    static constexpr int kTipo = 11;
    static constexpr int kDoc = 78;
    static constexpr int kCntb = 5002;

    void SetUp() override
    {
        ContabilidadTest::SetUp();
        registrar_pantallas_contabilidad();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        ContabilidadTest::TearDown();
    }

    Tfbuscplantilla *abra_busqueda()
    {
        auto *w = ui::ScreenBase::create<Tfbuscplantilla>();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    static QList<int> ids(Tfbuscplantilla *w)
    {
        QList<int> r;
        const int c = w->QPlantilla->fieldIndex(QStringLiteral("PLAN_ID"));
        for (int i = 0; i < w->QPlantilla->recordCount(); ++i)
            r << w->QPlantilla->rowValues(i).value(c).toInt();
        std::sort(r.begin(), r.end());
        return r;
    }
    // Types into a criterion box and presses Enter there, as a user does.
    static void criterio(QLineEdit *caja, const QString &texto)
    {
        caja->setFocus();
        caja->clear();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    }

    // A proposal of a stock entry with a balanced local book of two lines and a NIIF book of two.
    void propuesta()
    {
        exec(QStringLiteral("insert into CONTABILIZACION (CNTB_ID, CNTB_TIPOREF, CNTB_IDREF, CNTB_PREFREF, CNTB_NUMREF, CNTB_FECHA, "
                            "CNTB_TIPOCOMP, CNTB_PREFCNT, CNTB_NUMERO, CNTB_CONCEPTO, CNTB_REF, CNTB_PROCESADO) values "
                            "(?, ?, ?, '0000', '000078', '20261212', 'EI', '0000', '', 'Entrada 0000-000078', 'REF78', 'N')"),
             {kCntb, kTipo, kDoc});
        const struct {
            int item;
            const char *cuenta, *debito, *credito, *nit;
        } lineas[] = {{1, "143505", "100", "0", nullptr},
                      {2, "220505", "0", "100", "890900123"},
                      {100001, "143505", "100", "0", nullptr},
                      {100002, "220505", "0", "100", "890900123"}};
        for (const auto &l : lineas)
            exec(QStringLiteral("insert into CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_CONC, CNDE_DEBITOS, "
                                "CNDE_CREDITOS) values (?, ?, ?, ?, 'linea', ?, ?)"),
                 {kCntb, l.item, QString::fromLatin1(l.cuenta), l.nit ? QVariant(QString::fromLatin1(l.nit)) : QVariant(),
                  QVariant::fromValue(dec(l.debito)), QVariant::fromValue(dec(l.credito))});
    }
    Tfcontabiliza *abra_revision()
    {
        dm.tipo_documento_contabilizar = kTipo;
        dm.id_documento_contabilizar = kDoc;
        auto *w = new Tfcontabiliza;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
    static QList<LineaVista> lineas(db::ClientDataSet *ds)
    {
        QList<LineaVista> r;
        for (int i = 0; i < ds->recordCount(); ++i) {
            const QVariantList f = ds->rowValues(i);
            auto v = [&](const char *c) { return f.value(ds->fieldIndex(QString::fromLatin1(c))); };
            r.append({v("CNDE_CUENTA").toString().trimmed(), v("CNDE_TERC").toString().trimmed(), v("CNDE_CENTRO").toString().trimmed(),
                      db::toDecimalOrZero(v("CNDE_DEBITOS")), db::toDecimalOrZero(v("CNDE_CREDITOS"))});
        }
        return r;
    }
    // F9 on the review, and in the template search that opens: the type it was given, then `en_busqueda`.
    void f9(Tfcontabiliza *w, std::function<void(Tfbuscplantilla *)> en_busqueda)
    {
        bool vista = false;
        cuando_aparezca_modal<Tfbuscplantilla>([&vista, en_busqueda](Tfbuscplantilla *b) {
            vista = true;
            en_busqueda(b);
        });
        w->rejilla()->setFocus();
        QTest::keyClick(w->rejilla(), Qt::Key_F9);
        EXPECT_TRUE(vista);
    }
};

void PrintTo(const LineaVista &l, std::ostream *os)
{
    *os << l.cuenta.toStdString() << " " << l.tercero.toStdString() << " " << l.centro.toStdString() << " "
        << l.debito.toPlainString().toStdString() << "/" << l.credito.toPlainString().toStdString();
}

TEST_F(Plantillas, LaBusquedaAbreConTodosYLosTiposDeComprobante)
{
    QPointer<Tfbuscplantilla> w = abra_busqueda();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de plantillas"));
    EXPECT_EQ(w->size(), QSize(Tfbuscplantilla::Ancho, Tfbuscplantilla::Alto));
    EXPECT_EQ(w->CbTipo->itemText(0), QStringLiteral("Todos"));
    EXPECT_EQ(w->CbTipo->itemData(0).toString(), QStringLiteral("__"));
    EXPECT_EQ(w->CbTipo->count(), 1 + cuenta(QStringLiteral("select count(*) from TIPO_COMPROBANTE")));
    const int cg = w->CbTipo->findData(QStringLiteral("CG"));
    ASSERT_GT(cg, 0);
    EXPECT_EQ(w->CbTipo->itemText(cg), QStringLiteral("COMPROBANTES GENERALES"));
    // Every template, ordered by type and prefix; the grid shows type, prefix, concept and reference.
    EXPECT_EQ(ids(w), (QList<int>{1, 2, 3, 4, 5, 6}));
    QStringList tipos;
    for (int i = 0; i < w->QPlantilla->recordCount(); ++i)
        tipos << w->QPlantilla->rowValues(i).value(w->QPlantilla->fieldIndex(QStringLiteral("TICO_COD"))).toString() + u'/' +
                     w->QPlantilla->rowValues(i).value(w->QPlantilla->fieldIndex(QStringLiteral("PRCO_PREF"))).toString();
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("AI/0000"), QStringLiteral("CG/P1"), QStringLiteral("CG/P1"), QStringLiteral("CG/P1"),
                                  QStringLiteral("CG/P2"), QStringLiteral("EI/0000")}));
    QStringList titulos;
    for (int c : w->DgPlantillas->visibleColumns())
        titulos << w->QPlantilla->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Tipo"), QStringLiteral("Prefijo"), QStringLiteral("Concepto"), QStringLiteral("Ref.")}));
    // Shift+F12 goes to the voucher type.
    QTest::keyClick(w->DgPlantillas, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_TRUE(w->CbTipo->hasFocus());
    // Creating it cleared the browse mode of the screens opened after it.
    dm.modo_consulta = true;
    w->close();
    w = abra_busqueda();
    EXPECT_FALSE(dm.modo_consulta);
}

TEST_F(Plantillas, LosCriteriosSeJuntanConUnSoloWhereYCadaValorVaComoParametro)
{
    QPointer<Tfbuscplantilla> w = abra_busqueda();
    const struct {
        const char *tipo, *prefijo, *concepto, *referencia;
        const char *sql;
        QList<int> esperadas;
    } casos[] = {
        {"__", "P1", "nomina", "",
         "select * from PLANTILLA_ENCABEZADO where PRCO_PREF = :PREFIJO and PLAN_CONCEPTO collate WIN1252_CI_AI like "
         "cast(:PLAN_CONCEPTO as varchar(122)) collate WIN1252_CI_AI escape '\\' order by TICO_COD, PRCO_PREF",
         {1, 2}},
        {"CG", "", "", "", "select * from PLANTILLA_ENCABEZADO where TICO_COD = :TIPO order by TICO_COD, PRCO_PREF", {1, 2, 3, 4}},
        {"EI", "", "", "", nullptr, {5}},
        {"AI", "", "", "", nullptr, {6}},
        {"__", "", "NÓMINA", "", nullptr, {1, 2, 4}},       // case and accents do not count
        {"__", "", "", "nom-", nullptr, {1, 2, 4}},
        {"CG", "P2", "nomina", "NOM", nullptr, {4}},
        {"__", "", "o'brien", "", nullptr, {}},             // a quote is a character to find
        {"__", "", "%", "", nullptr, {}},                   // and so is a wildcard
        {"__", "", "", "", "select * from PLANTILLA_ENCABEZADO order by TICO_COD, PRCO_PREF", {1, 2, 3, 4, 5, 6}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.prefijo + "/" + c.concepto + "/" + c.referencia);
        ASSERT_TRUE(w->elija_tipo(QString::fromLatin1(c.tipo)));
        w->EdPrefijo->setText(QString::fromLatin1(c.prefijo));
        w->EdConcepto->setText(QString::fromUtf8(c.concepto));
        // The last criterion typed with keys: Enter there runs the search and goes to the result.
        criterio(w->EdReferencia, QString::fromLatin1(c.referencia));
        EXPECT_TRUE(w->DgPlantillas->hasFocus());
        if (c.sql) {
            EXPECT_EQ(w->sql(), QString::fromLatin1(c.sql));
        }
        EXPECT_EQ(w->sql().count(QStringLiteral("where ")), w->sql().contains(QStringLiteral(":")) ? 1 : 0);
        EXPECT_EQ(ids(w), c.esperadas);
        EXPECT_TRUE(errors().isEmpty());
    }
    EXPECT_FALSE(w->elija_tipo(QStringLiteral("ZZ")));
}

TEST_F(Plantillas, EnterDevuelveLaPlantillaElegidaYEnUnResultadoVacioUnTextoVacio)
{
    QPointer<Tfbuscplantilla> w = abra_busqueda();
    criterio(w->EdPrefijo, QStringLiteral("P2"));
    ASSERT_EQ(ids(w), QList<int>{4});
    QTest::keyClick(w->DgPlantillas, Qt::Key_Return);
    EXPECT_EQ(cnt.plantilla_seleccionada, QStringLiteral("4"));
    QTRY_VERIFY(w.isNull() || !w->isVisible());

    // Nothing found: Enter hands back an empty text.
    w = abra_busqueda();
    criterio(w->EdPrefijo, QStringLiteral("ZZ"));
    ASSERT_TRUE(w->QPlantilla->isEmpty());
    QTest::keyClick(w->DgPlantillas, Qt::Key_Return);
    EXPECT_TRUE(cnt.plantilla_seleccionada.isEmpty());
    QTRY_VERIFY(w.isNull() || !w->isVisible());

    // Esc leaves the field as it was.
    cnt.plantilla_seleccionada = QStringLiteral("3");
    w = abra_busqueda();
    QTest::keyClick(w->DgPlantillas, Qt::Key_Escape);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_EQ(cnt.plantilla_seleccionada, QStringLiteral("3"));

    // A double click on a row chooses it.
    w = abra_busqueda();
    criterio(w->EdConcepto, QStringLiteral("servicios"));
    ASSERT_EQ(ids(w), QList<int>{3});
    const QModelIndex celda = w->QPlantilla->index(0, w->QPlantilla->columnOfField(QStringLiteral("PLAN_CONCEPTO")));
    QTest::mouseDClick(w->DgPlantillas->viewport(), Qt::LeftButton, {}, w->DgPlantillas->visualRect(celda).center());
    EXPECT_EQ(cnt.plantilla_seleccionada, QStringLiteral("3"));
}

TEST_F(Plantillas, CadaActivacionRefrescaYTomaElTipoQueLePidieron)
{
    auto *w = static_cast<Tfbuscplantilla *>(RegistroPantallas::instancia().crear(QStringLiteral("Tfbuscplantilla"), nullptr));
    ASSERT_NE(w, nullptr);
    w->setProperty("tipoComprobante", QStringLiteral("EI"));
    exec(QStringLiteral("insert into PLANTILLA_ENCABEZADO (TICO_COD, PRCO_PREF, PLAN_CONCEPTO, PLAN_REFER) values "
                        "('EI', '0000', 'Entrada sin retencion', 'E2')"));
    cuando_aparezca_modal<Tfbuscplantilla>([](Tfbuscplantilla *b) {
        EXPECT_EQ(b->CbTipo->currentData().toString(), QStringLiteral("EI"));
        EXPECT_EQ(b->QPlantilla->recordCount(), 2);   // the one added after the screen was made is there
        QTest::keyClick(b->DgPlantillas, Qt::Key_Escape);
    });
    ejecute_modal(w);
    // The template added took the next id of the sequence.
    EXPECT_EQ(value(QStringLiteral("select PLAN_ID from PLANTILLA_ENCABEZADO where PLAN_REFER = 'E2'")).toInt(), 7);
}

TEST_F(Plantillas, F9CambiaLasLineasDelLibroMostradoPorLasDeLaPlantillaTrasSuPregunta)
{
    propuesta();
    QPointer<Tfcontabiliza> w = abra_revision();
    ASSERT_EQ(w->QDetalle->recordCount(), 2);
    const QList<LineaVista> niif_antes = lineas(w->QDetalleNiif);

    // No: nothing is loaded.
    dialogs.expectQuestion(ui::Answer::No);
    f9(w, [](Tfbuscplantilla *b) {
        // The search opens on the voucher type of the posting, already run.
        EXPECT_EQ(b->CbTipo->currentData().toString(), QStringLiteral("EI"));
        ASSERT_EQ(b->QPlantilla->recordCount(), 1);
        QTest::keyClick(b->DgPlantillas, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{QStringLiteral("Al traer la plantilla perderá los movimientos digitados en el comprobante, Continuar?")});
    EXPECT_EQ(w->QDetalle->recordCount(), 2);
    EXPECT_TRUE(cnt.plantilla_seleccionada.isEmpty());

    // Yes: the template's lines replace the local book; its withholding line computes its amount from
    // the base and the percentage, and the header takes the concept of the last line.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    f9(w, [](Tfbuscplantilla *b) { QTest::keyClick(b->DgPlantillas, Qt::Key_Return); });
    EXPECT_EQ(lineas(w->QDetalle), (QList<LineaVista>{{"143505", "", "", dec("1000000"), dec("0")},
                                                      {"236525", "890900123", "", dec("0"), dec("40000")},
                                                      {"220505", "890900123", "", dec("0"), dec("960000")}}));
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Proveedor"));
    EXPECT_EQ(lineas(w->QDetalleNiif), niif_antes) << "the other book stays";
    EXPECT_TRUE(cnt.plantilla_seleccionada.isEmpty());
    EXPECT_TRUE(infos().isEmpty()) << infos().join(QStringLiteral(" | ")).toStdString();

    // The voucher as the template left it is stored by F2.
    QTest::keyClick(w->rejilla(), Qt::Key_F2);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_DET where CNTB_ID = ? and CNDE_ITEM < 100000"), {kCntb}), 3);
    EXPECT_EQ(value(QStringLiteral("select CNDE_CREDITOS from CONTABILIZACION_DET where CNTB_ID = ? and CNDE_CUENTA = '236525'"), {kCntb})
                  .value<db::Decimal>(),
              dec("40000"));
}

TEST_F(Plantillas, SinPlantillaElegidaLaRevisionNoCargaNadaNiPregunta)
{
    propuesta();
    QPointer<Tfcontabiliza> w = abra_revision();
    const QList<LineaVista> antes = lineas(w->QDetalle);
    // Enter on an empty result.
    f9(w, [](Tfbuscplantilla *b) {
        b->EdPrefijo->setFocus();
        QTest::keyClicks(b->EdPrefijo, QStringLiteral("ZZ"));
        QTest::keyClick(b->EdPrefijo, Qt::Key_Return);
        QTest::keyClick(b->DgPlantillas, Qt::Key_Return);
    });
    // Esc.
    f9(w, [](Tfbuscplantilla *b) { QTest::keyClick(b->DgPlantillas, Qt::Key_Escape); });
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());
    EXPECT_EQ(lineas(w->QDetalle), antes);

    // On the NIIF page the template replaces the NIIF lines, numbered in the NIIF book.
    w->PcLibros->setCurrentIndex(1);
    dialogs.expectQuestion(ui::Answer::Yes);
    f9(w, [](Tfbuscplantilla *b) {
        b->elija_tipo(QStringLiteral("AI"));
        criterio(b->EdReferencia, QStringLiteral("DETER"));
        QTest::keyClick(b->DgPlantillas, Qt::Key_Return);
    });
    EXPECT_EQ(lineas(w->QDetalleNiif), (QList<LineaVista>{{"529905", "", "02", dec("250000"), dec("0")},
                                                          {"149905", "", "", dec("0"), dec("250000")}}));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(QStringLiteral(" | ")).toStdString();
    for (int i = 0; i < w->QDetalleNiif->recordCount(); ++i)
        EXPECT_GT(w->QDetalleNiif->rowValues(i).value(w->QDetalleNiif->fieldIndex(QStringLiteral("CNDE_ITEM"))).toInt(), 100000);
    EXPECT_EQ(lineas(w->QDetalle), antes);
}

}  // namespace plantillas_prueba
