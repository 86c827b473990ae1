// The adjustment prints reached inside the program, over the demo company as it comes: the layout
// editor's "F8: Vista previa" of the adjustment layout (type 14: the highest registered adjustment of
// the layout's prefix) and of the comparison layout (1400: the newest first pass of the prefix whose
// day, warehouse and stand have a second pass), and the search's F5 on the demo's stand counted twice
// today, printed on the demo's comparison layout.

#include "support/modal.h"
#include "support/programatest.h"

#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/dm.h"
#include "shell/impresorformato.h"
#include "shell/modformato.h"
#include "shell/opcionesimpresion.h"
#include "shell/previsualizacion.h"
#include "shell/principal.h"
#include "stock/buscajuste.h"
#include "stock/dminv.h"
#include "stock/imprajuste.h"
#include "stock/imprcompajuste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

namespace impresion_programa {

const QDate kHoy(2026, 12, 12);
const QString kStand = QStringLiteral("P4-E01-N1");

class ImpresionAjustePrograma : public ProgramaTest {
protected:
    void exec(const QString &sql, const QVariantList &params = {}) { loc.exec(loc.companyPath(), sql, params); }
    QVariant valor(const QString &sql, const QVariantList &params = {}) { return loc.value(loc.companyPath(), sql, params); }
    QStringList filas(const QString &sql, const QVariantList &params = {}) { return loc.rows(loc.companyPath(), sql, params); }

    // A registered count with one line of 100101.
    void conteo(int id, const char *pref, const char *numero, int pasada, const QString &stand, const char *concepto)
    {
        exec(QStringLiteral("insert into AJUSTES (AJUS_ID, TIDO_COD, PREF_PRE, BODE_COD, AJUS_NUMERO, AJUS_FECHA, AJUS_CONC, AJUS_STAND, "
                            "AJUS_PASADA, AJUS_NOAJUSTAR, AJUS_ANULADO, AJUS_USUARIO) values (?, 14, ?, '01', ?, ?, ?, ?, ?, 'S', 'N', "
                            "'ADMIN')"),
             {id, QString::fromLatin1(pref), QString::fromLatin1(numero), kHoy, QString::fromLatin1(concepto), stand, pasada});
        exec(QStringLiteral("insert into AJUSTES_DETALLE (AJUS_ID, AJUS_ITEM, AJUS_CODBAR, ARTI_COD, BODE_COD, AJUS_EXANT, AJUS_EXNUE, "
                            "AJUS_UNIDAD, AJUS_FACTOR, AJDE_ANULADO) values (?, 1, '100101', '100101', '01', 0, ?, 'UND', 1, 'N')"),
             {id, 3 + pasada});
    }
    // The demo's passes of the stand today (first, second) and the items they differ in.
    qint64 pasada(int numero)
    {
        return valor(QStringLiteral("select AJUS_ID from AJUSTES where AJUS_FECHA = ? and BODE_COD = '01' and AJUS_STAND = ? and "
                                    "AJUS_PASADA = ? and AJUS_ANULADO = 'N' and AJUS_ID > 0"),
                     {kHoy, kStand, numero})
            .toLongLong();
    }
    QStringList diferencias()
    {
        return filas(QStringLiteral("select ARTICULO from DIFERENCIAS_CONTEO(?, '01', ?) order by ARTICULO"), {kHoy, kStand});
    }

    // Opens the layout editor on (tipo, "0000").
    QPointer<Tfmodformato> editor(Tfprincipal *w, int tipo)
    {
        fdm->tipo_formato = tipo;
        fdm->prefijo_formato = QStringLiteral("0000");
        QPointer<Tfmodformato> mod = qobject_cast<Tfmodformato *>(w->abra_pantalla(QStringLiteral("Tfmodformato")));
        EXPECT_TRUE(mod && mod->abierto());
        EXPECT_TRUE(mod && mod->BtVistaPrevia->isEnabled());
        return mod;
    }
    // The demo offers the print options: the preview is chosen, looked at and closed; its pages counted.
    void conteste_vista_previa(int &paginas)
    {
        cuando_aparezca_modal<TdtSetupForm>([](TdtSetupForm *d) {
            d->RbVistaPrevia->setChecked(true);
            QTest::keyClick(d->BtOk, Qt::Key_Return);
        });
        cuando_aparezca_modal<TFormMyPreview>([&paginas](TFormMyPreview *v) {
            paginas = v->paginas();
            QTest::keyClick(v->SbHoja, Qt::Key_X);
        });
    }
};

// Type 14: the highest registered adjustment of the prefix, whatever its kind (the demo's annulled
// adjustment is the newest), drafts and other prefixes aside; printed on the demo's layout.
TEST_F(ImpresionAjustePrograma, F8OfTheAdjustmentLayoutPrintsTheHighestAdjustmentOfThePrefix)
{
    Tfprincipal *w = login();
    ASSERT_NE(w, nullptr);
    const qint64 mayor = valor(QStringLiteral("select max(AJUS_ID) from AJUSTES where PREF_PRE = '0000'")).toLongLong();
    ASSERT_GT(mayor, 1000) << "the demo's adjustments";
    // Not the preview's: a draft and an adjustment of another prefix with a higher id.
    conteo(0, "0000", "000999", 3, QString(), "BORRADOR");
    conteo(int(mayor) + 50, "AJT", "000777", 3, QString(), "OTRO PREFIJO");
    QPointer<Tfmodformato> mod = editor(w, 14);
    ASSERT_TRUE(mod);

    fdmInv->id_ajuste = QStringLiteral("1");
    QTest::keyClick(mod->EdNroItems, Qt::Key_F8);
    QApplication::processEvents();
    QPointer<Tfimprajuste> impr = qobject_cast<Tfimprajuste *>(QApplication::activeModalWidget());
    ASSERT_TRUE(impr) << informationTexts().join(u'|').toStdString();
    EXPECT_EQ(impr->id_documento, QString::number(mayor));
    EXPECT_EQ(fdm->tipo_documento_vista_previa, 0);
    // The slot the screens hand their ids in is left empty, not printed.
    EXPECT_TRUE(fdmInv->id_ajuste.isEmpty());

    int paginas = 0;
    conteste_vista_previa(paginas);
    QTest::keyClick(impr->BtImprimir, Qt::Key_F2);
    EXPECT_EQ(paginas, 1);
    ASSERT_TRUE(impr);
    EXPECT_TRUE(impr->impreso());
    const QStringList textos = impr->impresor->documento().texts();
    const QString numero = valor(QStringLiteral("select AJUS_NUMERO from AJUSTES where AJUS_ID = ?"), {mayor}).toString();
    EXPECT_TRUE(textos.contains(numero)) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("000999")));
    EXPECT_FALSE(textos.contains(QStringLiteral("000777")));
    EXPECT_EQ(errorTexts(), QStringList{});
    QApplication::processEvents();
    EXPECT_FALSE(mod.isNull());
}

// Type 1400: the newest first pass of the prefix that has a second pass the same day, warehouse and
// stand: the demo's stand today (a newer lone first pass, and newer passes of another prefix, aside);
// both items the passes differ in are on the paper. With no such pair, the message and no print.
TEST_F(ImpresionAjustePrograma, F8OfTheComparisonLayoutComparesTheNewestPairOfPassesOfThePrefix)
{
    Tfprincipal *w = login();
    ASSERT_NE(w, nullptr);
    const qint64 primera = pasada(0), segunda = pasada(1);
    ASSERT_GT(primera, 0);
    ASSERT_GT(segunda, 0);
    const QStringList difieren = diferencias();
    ASSERT_EQ(difieren.size(), 2);
    const qint64 mayor = valor(QStringLiteral("select max(AJUS_ID) from AJUSTES")).toLongLong();
    // A newer first pass with no second one, and a newer pair on another prefix.
    conteo(int(mayor) + 1, "0000", "000901", 0, QStringLiteral("SOLA"), "PRIMERA SIN SEGUNDA");
    conteo(int(mayor) + 2, "AJT", "000902", 0, QStringLiteral("OTRA"), "PRIMERA OTRO PREFIJO");
    conteo(int(mayor) + 3, "AJT", "000903", 1, QStringLiteral("OTRA"), "SEGUNDA OTRO PREFIJO");
    QPointer<Tfmodformato> mod = editor(w, 1400);
    ASSERT_TRUE(mod);

    QTest::keyClick(mod->EdNroItems, Qt::Key_F8);
    QApplication::processEvents();
    QPointer<Tfimprcompajuste> impr = qobject_cast<Tfimprcompajuste *>(QApplication::activeModalWidget());
    ASSERT_TRUE(impr) << informationTexts().join(u'|').toStdString();
    EXPECT_EQ(impr->fecha, kHoy);
    EXPECT_EQ(impr->bodega, QStringLiteral("01"));
    EXPECT_EQ(impr->stand, kStand);
    EXPECT_EQ(fdm->tipo_documento_vista_previa, 0);
    EXPECT_EQ(fdm->id_documento_vista_previa, 0);

    int paginas = 0;
    conteste_vista_previa(paginas);
    QTest::keyClick(impr->BtImprimir, Qt::Key_F2);
    EXPECT_EQ(paginas, 1);
    ASSERT_TRUE(impr);
    EXPECT_TRUE(impr->impreso()) << informationTexts().join(u'|').toStdString();
    const QStringList textos = impr->impresor->documento().texts();
    EXPECT_TRUE(textos.contains(QStringLiteral("COMPARATIVO DE CONTEOS"))) << textos.join(u'|').toStdString();
    for (const QString &a : difieren)
        EXPECT_TRUE(textos.contains(a)) << a.toStdString() << "\n" << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("000902")));
    EXPECT_EQ(errorTexts(), QStringList{});
    QApplication::processEvents();
    ASSERT_FALSE(mod.isNull());

    // The demo's second pass annulled: no pair of passes on the prefix any more.
    exec(QStringLiteral("update AJUSTES set AJUS_ANULADO = 'S' where AJUS_ID = ?"), {segunda});
    dialogs.clear();
    QTest::keyClick(mod->EdNroItems, Qt::Key_F8);
    QApplication::processEvents();
    EXPECT_EQ(informationTexts(), QStringList{QStringLiteral("Debe registrar antes al menos una primera y una segunda pasada.")});
    EXPECT_EQ(fdm->tipo_documento_vista_previa, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The clerk's way to the comparison: the search, the stand looked up by "&Stand/Zona", F5 on its row;
// the comparison shows, prints on the demo's 1400 layout with both items the passes differ in, and
// closes; the search stays.
TEST_F(ImpresionAjustePrograma, F5FromTheSearchPrintsTheDemosStandOnItsComparisonLayout)
{
    Tfprincipal *w = login();
    ASSERT_NE(w, nullptr);
    const QStringList difieren = diferencias();
    ASSERT_EQ(difieren.size(), 2);
    // An item of the stand counted alike in both passes: not on the paper.
    const QStringList iguales =
        filas(QStringLiteral("select d1.ARTI_COD from AJUSTES_DETALLE d1 join AJUSTES_DETALLE d2 on d2.ARTI_COD = d1.ARTI_COD "
                             "and d2.AJUS_ID = ? and d2.AJUS_EXNUE = d1.AJUS_EXNUE where d1.AJUS_ID = ? order by d1.ARTI_COD"),
              {pasada(1), pasada(0)});
    ASSERT_FALSE(iguales.isEmpty());

    QPointer<Tfbuscajuste> busq = qobject_cast<Tfbuscajuste *>(w->abra_pantalla(QStringLiteral("Tfbuscajuste")));
    ASSERT_TRUE(busq);
    QApplication::setActiveWindow(busq);
    // "&Stand/Zona", anywhere in it, the stand typed.
    busq->RgBuscar->button(3)->click();
    if (!busq->CbCualquierPosicion->isChecked())
        busq->CbCualquierPosicion->click();
    busq->EdBuscar->setFocus();
    for (const QChar c : kStand) {
        const int tecla = c.toUpper().unicode();
        QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(busq->EdBuscar, &pulsada);
        QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(busq->EdBuscar, &soltada);
    }
    QTest::keyClick(busq->EdBuscar, Qt::Key_Return);
    ASSERT_EQ(busq->OrdenDocumentos->rowCount(), 2);
    busq->GrDocumentos->setFocus();
    QTest::keyClick(busq->GrDocumentos, Qt::Key_Down);
    const qint64 elegido = busq->id_actual();
    EXPECT_TRUE(elegido == pasada(0) || elegido == pasada(1)) << elegido;

    // The comparison: its day, warehouse and stand; F2 prints (the demo asks the print options).
    QDate fecha;
    QString bodega, stand, titulo;
    QStringList textos;
    bool impreso = false, visible = true;
    int paginas = 0;
    cuando_aparezca_modal<Tfimprcompajuste>([&](Tfimprcompajuste *p) {
        fecha = p->fecha;
        bodega = p->bodega;
        stand = p->stand;
        titulo = p->windowTitle();
        conteste_vista_previa(paginas);
        QTest::keyClick(p->BtImprimir, Qt::Key_F2);
        impreso = p->impreso();
        visible = p->isVisible();
        textos = p->impresor->documento().texts();
    });
    QTest::keyClick(busq->GrDocumentos, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(titulo, QStringLiteral("Imprimir comparativo ajuste de saldos"));
    EXPECT_EQ(fecha, kHoy);
    EXPECT_EQ(bodega, QStringLiteral("01"));
    EXPECT_EQ(stand, kStand);
    EXPECT_TRUE(impreso);
    EXPECT_FALSE(visible) << "the comparison closes after its run";
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(textos.contains(QStringLiteral("COMPARATIVO DE CONTEOS"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(kStand)) << textos.join(u'|').toStdString();
    for (const QString &a : difieren)
        EXPECT_TRUE(textos.contains(a)) << a.toStdString() << "\n" << textos.join(u'|').toStdString();
    for (const QString &a : iguales)
        EXPECT_FALSE(textos.contains(a)) << a.toStdString();
    EXPECT_EQ(informationTexts(), QStringList{});
    EXPECT_EQ(errorTexts(), QStringList{});
    ASSERT_TRUE(busq);
    EXPECT_FALSE(busq->isHidden()) << "the search stays open";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Nothing left behind for the next comparison.
    EXPECT_FALSE(fdmInv->fecha_conteo.isValid());
    EXPECT_TRUE(fdmInv->stand_conteo.isEmpty());
}

}  // namespace impresion_programa
