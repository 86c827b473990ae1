// The consultation of a stock exit (Tfedtsalidas): the exit shown read only with the values stored
// with it (not valued again at today's average: the screen, the print and the copy say the same), who
// registered it; an annulled exit with its reason, no posting and no copy; the right to consult and the
// exit not found; F11 posting an exit no voucher refers to, in both books, or opening the voucher of a
// posted one; F2 the print; the copy by hand into the stock company, done once however often it is
// asked for.

#include "documentos_salida.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/statusline.h"
#include "shell/menuprincipal.h"
#include "stock/edtsalidas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace consulta_salidas {

using documentos_salida::SalidasPantallaTest;

class ConsultaSalidasTest : public SalidasPantallaTest {
protected:
    // The consultation of exit `id`, opened as the search opens it.
    Tfedtsalidas *consulte(qint64 id)
    {
        inv.id_salida = QString::number(id);
        return abra<Tfedtsalidas>();
    }
    // What a line's cell shows.
    static QString celda(Tfedtsalidas *w, int fila, const char *campo)
    {
        return w->DgDetalle->displayText(w->DgDetalle->model()->index(fila, w->DgDetalle->columnOf(QString::fromLatin1(campo))));
    }
    // Stock of item 100101 that comes in today at 12,000 a unit: the average is no longer what the
    // exits stored.
    void nuevo_promedio()
    {
        db::Transaction tr(admin);
        db::Statement s(tr, QStringLiteral("execute procedure GRABE_MOVIMIENTO(11, 9001, 1, '100101', '01', null, null, null, ?, 500, "
                                           "12000, null, 'C')"));
        s.bindAll({QDate(2026, 12, 11)});
        s.execute(&tr);
        tr.commit();
    }
    double promedio()
    {
        return db::variantToText(value(QStringLiteral("select first 1 COSTO from COSTO_PROMEDIO('100101', ?)"), {QDate(2026, 12, 12)}))
            .toDouble();
    }
};

TEST_F(ConsultaSalidasTest, ShowsTheExitReadOnlyWithTheValuesStoredWithIt)
{
    salida({12, "0000", "000012", QDate(2026, 12, 10), "Consumo de azúcar", "REQ-100", "QUIMICOS DEL VALLE"});
    nuevo_promedio();
    ASSERT_GT(promedio(), 1100.0) << "the average must have moved for this test to say anything";
    auto *w = consulte(12);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->abierta());
    EXPECT_TRUE(inv.id_salida.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de Salidas de mercancía"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("0000"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000012"));
    EXPECT_EQ(w->EdFecha->text(), QStringLiteral("2026/12/10"));
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Consumo de azúcar"));
    EXPECT_EQ(w->EdReferencia->text(), QStringLiteral("REQ-100"));
    EXPECT_EQ(w->EdTercero->text(), QStringLiteral("QUIMICOS DEL VALLE"));
    EXPECT_EQ(w->MmObs->toPlainText(), QStringLiteral("Salió completa"));
    for (QWidget *c : {static_cast<QWidget *>(w->CbPrefijo), static_cast<QWidget *>(w->CbBodega),
                       static_cast<QWidget *>(w->CkImptos), static_cast<QWidget *>(w->CkLoteAnt)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    for (QLineEdit *e : {w->EdNumero, w->EdConcepto, w->EdReferencia, w->EdTercero})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_EQ(w->DgDetalle->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("Edsalida"));

    // The lines as stored: cost 1,000 and its VAT and total, whatever the average is today.
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(celda(w, 0, "SADE_CANT"), QStringLiteral("5.00"));
    EXPECT_EQ(celda(w, 0, "SADE_COSTO"), QStringLiteral("1,000.00"));
    EXPECT_EQ(celda(w, 0, "SADE_IVAMONTO"), QStringLiteral("950.00"));
    EXPECT_EQ(celda(w, 0, "SADE_TOTAL"), QStringLiteral("5,950.00"));
    EXPECT_EQ(celda(w, 1, "SADE_TOTAL"), QStringLiteral("2,000.00"));
    EXPECT_TRUE(w->LbPie->text().contains(QStringLiteral("7,950.00"))) << w->LbPie->text().toStdString();
    // The print reads the same stored values.
    EXPECT_EQ(filas(QStringLiteral("select COSTO, IVAMONTO, TOTAL from IMPR_SALIDA(12) order by ITEM")),
              (QStringList{"1000|950|5950", "1000|0|2000"}));

    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Registro: \\d{4}-\\d{2}-\\d{2}-\\d{2}:\\d{2}:\\d{2}-ADMIN$"))
                        .match(w->LbAuditoria->text())
                        .hasMatch())
            << w->LbAuditoria->text().toStdString();
    EXPECT_TRUE(w->PnAnulado->isHidden());
    EXPECT_TRUE(w->BtContabilidad->isEnabled());
    EXPECT_TRUE(w->BtReplicar->isHidden());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    // Nothing was written by reading it.
    EXPECT_EQ(filas(QStringLiteral("select SADE_COSTO, SADE_TOTAL from SALIDAS_DETALLE where SALI_ID = 12 order by SADE_ITEM")),
              (QStringList{"1000|5950", "1000|2000"}));
}

TEST_F(ConsultaSalidasTest, WithoutTheRightOrWithoutTheExitTheScreenSaysSoAndCloses)
{
    salida({12});
    salida({-3, "0000", "000003"});
    const struct {
        const char *caso;
        qint64 id;
        bool derecho;
        QString mensaje;
    } casos[] = {
        {"no right to consult exits", 12, false, kAccesoNoPermitido},
        {"an id no exit has", 99, true, QStringLiteral("No se encuentra la salida solicitada")},
        {"a draft", -3, true, QStringLiteral("No se encuentra la salida solicitada")},
        {"no id", 0, true, QStringLiteral("No se encuentra la salida solicitada")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The entries' option 21 is no exit's right: 20 and 22 without 21 do not open it either.
        usuario(QStringLiteral("BODEGUERO"), false, c.derecho ? QList<int>{21} : QList<int>{20, 22, 11});
        dialogs.clear();
        inv.id_salida = c.id ? QString::number(c.id) : QString();
        QPointer<Tfedtsalidas> w = abra<Tfedtsalidas>();
        EXPECT_FALSE(w.isNull() ? false : w->abierta());
        EXPECT_EQ(infos(), QStringList{c.mensaje});
        EXPECT_TRUE(inv.id_salida.isEmpty());
        QTest::qWait(0);
        EXPECT_TRUE(w.isNull() || !w->isVisible());
    }
}

TEST_F(ConsultaSalidasTest, AnAnnulledExitShowsWhyAndCannotBePostedNorCopied)
{
    replicacion(true);
    salida({12});
    salida({13, "0000", "000013"});
    {
        db::Transaction tr(dm.Velquor);
        db::Statement(tr, QStringLiteral("update SALIDAS set SALI_ANULADO = 'S' where SALI_ID in (12, 13)")).execute();
        db::Statement(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(12, 12, 'A', 'Salida duplicada', null)")).execute();
        tr.commit();
    }
    const struct {
        qint64 id;
        QString razon;
    } casos[] = {{12, QStringLiteral("Salida duplicada. Anulado por:ADMIN")},
                 {13, QStringLiteral("Sin explicación del usuario. Anulado por:ADMIN")}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        dialogs.clear();
        auto *w = consulte(c.id);
        ASSERT_TRUE(w->abierta());
        EXPECT_TRUE(w->anulada());
        EXPECT_FALSE(w->PnAnulado->isHidden());
        EXPECT_EQ(w->LbAnulado->text(), c.razon);
        EXPECT_FALSE(w->BtContabilidad->isEnabled());
        EXPECT_TRUE(w->BtReplicar->isHidden());
        tecla(Qt::Key_F11);
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12")), 0);
        EXPECT_TRUE(cola().isEmpty());
        w->close();
    }
}

TEST_F(ConsultaSalidasTest, F11PostsAnExitNoVoucherRefersToInBothBooksOnce)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    salida({12, "0000", "000012", QDate(2026, 12, 10)});
    auto *w = consulte(12);
    ASSERT_TRUE(w->abierta());
    QTimer revision;
    QObject::connect(&revision, &QTimer::timeout, [] {
        if (QWidget *r = visible("Tfcontabiliza"))
            r->close();
    });
    revision.start(50);
    tecla(Qt::Key_F11);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_EQ(comprobantes(12), 1);
    for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
        SCOPED_TRACE(tabla);
        const QStringList sumas = filas(QStringLiteral("select sum(d.CODE_DEBITO), sum(d.CODE_CREDITO) from %1 d join COMPROBANTE_ENCABEZADO e "
                                                       "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 12 and e.ENCO_IDREF = 12")
                                            .arg(QString::fromLatin1(tabla)));
        ASSERT_EQ(sumas.size(), 1);
        const QStringList par = sumas.first().split(u'|');
        EXPECT_EQ(par.value(0), par.value(1));
        EXPECT_FALSE(par.value(0).isEmpty());
        EXPECT_NE(par.value(0), QStringLiteral("0"));
    }
    // Posted: F11 again posts no second voucher.
    dialogs.clear();
    tecla(Qt::Key_F11);
    EXPECT_EQ(comprobantes(12), 1);
}

TEST_F(ConsultaSalidasTest, F11OnAPostedExitOpensItsVoucherForUsersWithTheRightToEditVouchers)
{
    const QString editor = QStringLiteral("Tfedtmovimien");
    if (RegistroPantallas::instancia().existe(editor))
        GTEST_SKIP() << "the voucher editor is part of the program: it is opened as it is";
    QStringList abiertos;
    RegistroPantallas::instancia().registrar(editor, [&abiertos, this](QWidget *) -> QWidget * {
        abiertos << cnt.id_comprobante;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("Tfedtmovimien"));
        return w;
    });
    struct Quitar {
        QString clase;
        ~Quitar() { RegistroPantallas::instancia().quitar(clase); }
    } quitar{editor};

    salida({12, "0000", "000012", QDate(2026, 12, 10)});
    contabilice(12);
    const QString voucher = db::variantToText(
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 12 and ENCO_IDREF = 12")));
    ASSERT_FALSE(voucher.isEmpty());

    usuario(QStringLiteral("BODEGUERO"), false, {21});
    auto *w = consulte(12);
    ASSERT_TRUE(w->abierta());
    tecla(Qt::Key_F11);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    EXPECT_TRUE(abiertos.isEmpty());
    w->close();

    exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'CONTABILIDAD', 31, 'S')"));
    dialogs.clear();
    w = consulte(12);
    tecla(Qt::Key_F11);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(abiertos, QStringList{voucher});
    EXPECT_EQ(comprobantes(12), 1);
    if (QWidget *comprobante = visible("Tfedtmovimien"))
        comprobante->close();
}

TEST_F(ConsultaSalidasTest, F2OpensThePrintOfTheExitModally)
{
    salida({12});
    auto *w = consulte(12);
    ASSERT_TRUE(w->abierta());
    ASSERT_TRUE(RegistroPantallas::instancia().existe(QStringLiteral("Tfimprsalida")));
    EXPECT_TRUE(w->BtImprimir->isEnabled());
    QString abierta;
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        if (QWidget *m = QApplication::activeModalWidget()) {
            abierta = QString::fromLatin1(m->metaObject()->className());
            QTest::keyClick(m, Qt::Key_Escape);
        }
    });
    tecla(Qt::Key_F2);
    EXPECT_EQ(abierta, QStringLiteral("Tfimprsalida"));
    EXPECT_TRUE(inv.id_salida.isEmpty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ConsultaSalidasTest, TheScreenFitsTheSmallestScreenOfTheUsers)
{
    salida({12});
    auto *w = consulte(12);
    EXPECT_LE(w->minimumSizeHint().width(), 1366 - 130);
    EXPECT_LE(w->minimumSizeHint().height(), 768 - 120 - 60);
}

// --- the copy by hand ------------------------------------------------------------------------------

class CopiaManualSalidaTest : public ConsultaSalidasTest {
protected:
    CopiaManualSalidaTest() { otra_compania = true; }
    QStringList copias()
    {
        return filas(QStringLiteral("select PREF_PRE, SALI_NUMERO, SALI_CONC, SALI_REFER, SALI_TIPOREF, SALI_IDREF, SALI_ANULADO "
                                    "from SALIDAS where SALI_TIPOREF = 12 order by SALI_ID"),
                     {}, QStringLiteral("002"));
    }
};

TEST_F(CopiaManualSalidaTest, ReplicarInvCopiesTheStoredExitOnceAndTheSecondTimeOnlyReminds)
{
    replicacion(true);
    salida({12, "0000", "000012"});
    nuevo_promedio();
    auto *w = consulte(12);
    ASSERT_TRUE(w->copia_activa());
    ASSERT_FALSE(w->BtReplicar->isHidden());
    EXPECT_EQ(w->BtReplicar->text(), QStringLiteral("Replicar Inv."));
    // No key copies: Shift+Tab (the lines' grid keeps Tab for its cells) reaches the button, Space presses it.
    for (int i = 0; i < 20 && QApplication::focusWidget() != w->BtReplicar; ++i)
        tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->BtReplicar);
    tecla(Qt::Key_Space);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(copias(), QStringList{"0000|000012|Salida No.0000000012|0000000012|12|12|N"});
    // The copy carries the values the exit stored, the ones its screen shows.
    EXPECT_EQ(filas(QStringLiteral("select d.SADE_CANT, d.SADE_COSTO, d.SADE_IVAMONTO, d.SADE_TOTAL from SALIDAS_DETALLE d "
                                  "join SALIDAS s on s.SALI_ID = d.SALI_ID where s.SALI_TIPOREF = 12 order by d.SADE_ITEM"),
                    {}, QStringLiteral("002")),
              (QStringList{"5|1000|950|5950", "2|1000|0|2000"}));
    EXPECT_EQ(celda(w, 0, "SADE_COSTO"), QStringLiteral("1,000.00"));
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();

    QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
    EXPECT_EQ(linea.text(), ui::StatusLine::reminderPrefix() + QStringLiteral("Ya se encontró la salida."));
    EXPECT_EQ(copias().size(), 1);
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(CopiaManualSalidaTest, TheCopyButtonOnlyWithBothSwitchesOn)
{
    salida({12});
    const struct {
        const char *primera, *segunda;
        bool boton;
    } casos[] = {{"SI", "SI", true}, {"SI", "NO", false}, {"NO", "SI", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.primera) + "/" + c.segunda);
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", c.primera},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", c.segunda}});
        auto *w = consulte(12);
        EXPECT_EQ(!w->BtReplicar->isHidden(), c.boton);
        w->close();
    }
}

TEST_F(CopiaManualSalidaTest, AStockCompanyOutOfReachKeepsTheCopyInTheQueue)
{
    replicacion(true);
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009' where BODE_COD = '01'"));
    salida({12, "0000", "000012"});
    auto *w = consulte(12);
    QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
    const QString base = loc.location() + QStringLiteral("/datos/009/velquor.fdb");
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base});
    EXPECT_EQ(filas(QStringLiteral("select ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR from REPLICA_ARTICULO_ESTADO")),
              QStringList{QStringLiteral("0000000012|INV|S|") + base});
}

}  // namespace consulta_salidas
