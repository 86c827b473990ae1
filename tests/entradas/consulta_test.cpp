// The consultation of a stock entry (Tfedtentrada): the entry shown read only with its lines, their
// sums and who registered it; an annulled entry with its reason, no posting and no copy; the right
// to consult and the entry not found; F11 posting an entry no voucher refers to, in both books; the
// copy by hand into the stock company, done once however often it is asked for.

#include "documentos_entrada.h"

#include "accounting/contabilizacion.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/statusline.h"
#include "shell/menuprincipal.h"
#include "stock/edtentrada.h"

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

namespace consulta {

using documentos_entrada::EntradasPantallaTest;

// Shared base of the consultation tests: consulte opens the screen, while celdas and titulos turn
// the grid into string lists, so that a whole row or heading line is compared in one check.
// CopiaManualTest builds on it too.
class ConsultaTest : public EntradasPantallaTest {
protected:
    // The consultation of entry `id`, opened as the search opens it.
    Tfedtentrada *consulte(qint64 id)
    {
        // The id is handed over through this slot and not as an argument, so it has to be set
        // before the screen is created. The screen empties the slot while opening, so a second
        // consultation has to set it again.
        inv.id_entrada = QString::number(id);
        return abra<Tfedtentrada>();
    }
    static QStringList celdas(Tfedtentrada *w, int fila)
    {
        QStringList t;
        // Walking the visible columns, as titulos does, makes a position in this list match the
        // same position in the headings. Cells are taken as the grid displays them, so a quantity
        // reads 5.00 and an amount 5,950.00.
        for (int c : w->DgDetalle->visibleColumns())
            t << w->DgDetalle->displayText(w->CDetalle->index(fila, c));
        return t;
    }
    static QStringList titulos(Tfedtentrada *w)
    {
        QStringList t;
        for (int c : w->DgDetalle->visibleColumns())
            t << w->CDetalle->headerData(c, Qt::Horizontal).toString();
        return t;
    }
};

TEST_F(ConsultaTest, ShowsTheEntryReadOnlyWithItsLinesSumsAndWhoRegisteredIt)
{
    entrada({12, "0000", "000012", QDate(2026, 12, 10), "Compra de azúcar", "FAC-100", "PROVEEDOR S.A."});
    auto *w = consulte(12);
    ASSERT_TRUE(w->abierta());
    // The opening uses the slot up, so an id left in it cannot reach the next screen that reads
    // the slot.
    EXPECT_TRUE(inv.id_entrada.isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta de Entradas de mercancía"));
    EXPECT_EQ(w->CbPrefijo->currentText(), QStringLiteral("0000"));
    EXPECT_EQ(w->EdNumero->text(), QStringLiteral("000012"));
    EXPECT_EQ(w->EdFecha->text(), QStringLiteral("2026/12/10"));
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("Compra de azúcar"));
    EXPECT_EQ(w->EdReferencia->text(), QStringLiteral("FAC-100"));
    EXPECT_EQ(w->EdTercero->text(), QStringLiteral("PROVEEDOR S.A."));
    EXPECT_EQ(w->CbBodega->currentText(), QStringLiteral("ALMACEN PRINCIPAL"));
    EXPECT_EQ(w->MmObs->toPlainText(), QStringLiteral("Llegó completa"));
    EXPECT_FALSE(w->CkImptos->isChecked());
    // Nothing of it can be changed: the lists and the mark are off, the boxes read only.
    for (QWidget *c : {static_cast<QWidget *>(w->CbPrefijo), static_cast<QWidget *>(w->CbBodega), static_cast<QWidget *>(w->CkImptos)})
        EXPECT_FALSE(c->isEnabled());
    // A QLineEdit has a read-only state, which a combo box or a check box lacks. That is why the
    // boxes are checked by isReadOnly and the widgets above by isEnabled.
    for (QLineEdit *e : {w->EdNumero, w->EdConcepto, w->EdReferencia, w->EdTercero, w->EdOrden})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_TRUE(w->EdFecha->isReadOnly());
    EXPECT_TRUE(w->MmObs->isReadOnly());
    // With no edit triggers neither a key nor a click on a cell starts an editor, which keeps the
    // lines read only although the grid still takes the focus.
    EXPECT_EQ(w->DgDetalle->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The lines show each item's description right after its code.
    EXPECT_EQ(titulos(w), (QStringList{"Artículo", "Descripción", "Cantidad", "Unidad", "Lote", "F. vencimiento", "Stand",
                                       "Costo Unit.", "Costo Niif", "%Dto.", "IVA", "Total", "Total Niif"}));
    // Stops the test here if the lines are not two, because the checks below read row 0 and move
    // to row 1.
    ASSERT_EQ(w->CDetalle->recordCount(), 2);
    EXPECT_EQ(celdas(w, 0).mid(0, 4), (QStringList{"100101", "PRIMERA LINEA", "5.00", "UND"}));
    // Positions 10 and 11 are IVA and Total in the heading list above. The footer's 7.00, 950.00
    // and 9,950.00 then leave 2.00, no VAT and 4,000.00 for the second line, so the sums prove
    // that both lines are counted.
    EXPECT_EQ(celdas(w, 0).mid(10, 2), (QStringList{"950.00", "5,950.00"}));
    // The footer: the count of lines and the sums of the quantity, the VAT and the totals.
    EXPECT_EQ(w->LbPie->text(), QStringLiteral("Items: 2   Cantidad: 7.00   IVA: 950.00   Total: 9,950.00   Total Niif: 0.00"));
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("PRIMERA LINEA"));
    // Rows count from 0, so this is the second line. No events are processed before the next
    // check, so the description box has to follow the current row at once.
    w->CDetalle->setCurrentRow(1);
    EXPECT_EQ(w->EdDescripcion->text(), QStringLiteral("SEGUNDA LINEA"));
    EXPECT_EQ(w->DgDetalle->exportName(), QStringLiteral("Edentrada"));

    // The insert's audit row: date, time to the second and user.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Registro: \\d{4}-\\d{2}-\\d{2}-\\d{2}:\\d{2}:\\d{2}-ADMIN$"))
                        .match(w->LbAuditoria->text())
                        .hasMatch())
            << w->LbAuditoria->text().toStdString();
    // isHidden reports whether the widget itself was hidden, whatever the state of its parents,
    // whereas isVisible would also be false when a parent is not shown.
    EXPECT_TRUE(w->PnAnulado->isHidden());
    EXPECT_TRUE(w->BtContabilidad->isEnabled());
    EXPECT_TRUE(w->BtReplicar->isHidden());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(ConsultaTest, TheColumnSettingsShowTheConsumptionTaxAndTheLineWarehouse)
{
    // Both settings are written before consulte, so the screen finds them when it builds its
    // columns.
    setConfigs({{"INVENTARIO", "DOCUMENTOS", "MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS", "SI"},
                {"INVENTARIO", "DOCUMENTOS", "PERMITIR CAMBIAR BODEGA POR ITEM", "SI"}});
    entrada({12});
    auto *w = consulte(12);
    // The thirteen headings of the previous test hold neither column. Here the warehouse has to
    // come third, between description and quantity, while the consumption tax may stand at any
    // position.
    const QStringList t = titulos(w);
    EXPECT_EQ(t.mid(0, 3), (QStringList{"Artículo", "Descripción", "Bod."}));
    EXPECT_TRUE(t.contains(QStringLiteral("Consumo")));
}

TEST_F(ConsultaTest, WithoutTheRightOrWithoutTheEntryTheScreenSaysSoAndCloses)
{
    entrada({12});
    // The first case asks for an entry that does exist, so the missing right is the sole reason
    // for refusing it. The other two have the right and fail on the id.
    const struct {
        const char *caso;
        qint64 id;
        bool derecho;
        QString mensaje;
    } casos[] = {
        {"no right to consult entries", 12, false, kAccesoNoPermitido},
        {"an id no entry has", 99, true, QStringLiteral("No se encuentra la entrada solicitada")},
        {"no id", 0, true, QStringLiteral("No se encuentra la entrada solicitada")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The refused user holds options 10 and 12 but not 11, so a check on a neighbouring option
        // would let the entry open and fail the test.
        usuario(QStringLiteral("BODEGUERO"), false, c.derecho ? QList<int>{11} : QList<int>{10, 12});
        dialogs.clear();
        // An id of 0 becomes an empty slot, which stands for opening the screen with no entry
        // chosen.
        inv.id_entrada = c.id ? QString::number(c.id) : QString();
        // The screen may destroy itself while it refuses to open. QPointer turns null in that
        // case, where a plain pointer would dangle in the checks below.
        QPointer<Tfedtentrada> w = abra<Tfedtentrada>();
        EXPECT_FALSE(w.isNull() ? false : w->abierta());
        EXPECT_EQ(infos(), QStringList{c.mensaje});
        EXPECT_TRUE(inv.id_entrada.isEmpty());
        // Lets pending events run, so that a close or a deletion the screen has queued takes
        // effect before the next check.
        QTest::qWait(0);
        EXPECT_TRUE(w.isNull() || !w->isVisible());
    }
}

TEST_F(ConsultaTest, AnAnnulledEntryShowsWhyAndByWhomAndCannotBePostedNorCopied)
{
    // With the copy turned on, a hidden copy button below comes from the annulment and not from
    // the settings.
    replicacion(true);
    entrada({12});
    entrada({13, "0000", "000013"});
    // Annulled through the database as the search annuls: 12 with a reason, 13 without.
    // The reason goes in the annulment's own transaction, the only one that may write it.
    {
        db::Transaction tr(dm.Velquor);
        // Annuls both entries in one statement, but the reason that follows names 12 alone. Entry
        // 13 therefore has to show the text for an annulment without explanation.
        db::Statement(tr, QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID in (12, 13)")).execute();
        db::Statement r(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(11, 12, 'A', 'Factura equivocada', null)"));
        r.execute();
        tr.commit();
    }
    const struct {
        qint64 id;
        QString razon;
    } casos[] = {{12, QStringLiteral("Factura equivocada. Anulado por:ADMIN")},
                 {13, QStringLiteral("Sin explicación del usuario. Anulado por:ADMIN")}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        auto *w = consulte(c.id);
        ASSERT_TRUE(w->abierta());
        EXPECT_TRUE(w->anulada());
        EXPECT_FALSE(w->PnAnulado->isHidden());
        EXPECT_EQ(w->LbAnulado->text(), c.razon);
        EXPECT_FALSE(w->BtContabilidad->isEnabled());
        EXPECT_TRUE(w->BtReplicar->isHidden());
        // F11 does nothing: no interface asked, no voucher.
        tecla(Qt::Key_F11);
        EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
        // Counts the vouchers of this document type without naming an entry, so one made for
        // either of the two would show.
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11")), 0);
        // Closed before the next pass, so that its F11 meets a single open consultation.
        w->close();
    }
}

TEST_F(ConsultaTest, F11PostsAnEntryNoVoucherRefersToInBothBooks)
{
    // Posted in the NIIF book too from its opening year on.
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    // The year 2026 is later than the opening year 2020 set above, so this entry belongs in the
    // NIIF book as well.
    entrada({12, "0000", "000012", QDate(2026, 12, 10)});
    auto *w = consulte(12);
    ASSERT_TRUE(w->abierta());
    // The posting review, if the posting asks for it and it is part of the program, is accepted.
    QTimer revision;
    // The review may hold control inside the key press below until it is closed, and code after
    // that line could not run meanwhile. The timer keeps firing in the review's own event loop and
    // closes it when it appears; before that, visible finds nothing and the tick does nothing.
    QObject::connect(&revision, &QTimer::timeout, [] {
        if (QWidget *r = visible("Tfcontabiliza"))
            r->close();
    });
    revision.start(50);
    tecla(Qt::Key_F11);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = 12")), 1);
    for (const char *tabla : {"COMPROBANTE_DETALLE", "COMPROBANTE_DETALLE_NIIF"}) {
        SCOPED_TRACE(tabla);
        // Debits and credits are summed over the lines of the entry's voucher, reached through its
        // header. A sum without grouping gives one row even when no line matches, so the row count
        // below does not prove that lines exist.
        const QStringList sumas = filas(QStringLiteral("select sum(d.CODE_DEBITO), sum(d.CODE_CREDITO) from %1 d join COMPROBANTE_ENCABEZADO e "
                                                       "on e.ENCO_CONSEC = d.ENCO_CONSEC where e.ENCO_TIPOREF = 11 and e.ENCO_IDREF = 12")
                                            .arg(QString::fromLatin1(tabla)));
        ASSERT_EQ(sumas.size(), 1);
        const QStringList par = sumas.first().split(u'|');
        EXPECT_EQ(par.value(0), par.value(1));
        // Two empty or two zero sums would also be equal. This check and the next one require a
        // real amount, so a book without lines fails.
        EXPECT_NE(par.value(0), QStringLiteral("0"));
        EXPECT_FALSE(par.value(0).isEmpty());
    }
    // Posted once: F11 again does not post a second voucher (the voucher editor is not part of the
    // program yet, so nothing opens).
    dialogs.clear();
    tecla(Qt::Key_F11);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = 12")), 1);
}

TEST_F(ConsultaTest, F11OnAPostedEntryOpensItsVoucherForUsersWithTheRightToEditVouchers)
{
    // The voucher editor is another area's screen: a screen under its name stands in for it here and
    // keeps the voucher it was handed.
    const QString editor = QStringLiteral("Tfedtmovimien");
    // Registering under a name already in use would interfere with the real editor, so the test
    // steps aside when there is one.
    if (RegistroPantallas::instancia().existe(editor))
        GTEST_SKIP() << "the voucher editor is part of the program: it is opened as it is";
    QStringList abiertos;
    // The voucher id is recorded at the moment the screen is created, which is when a real editor
    // would find it in the slot. An empty list afterwards means that no editor was asked for.
    RegistroPantallas::instancia().registrar(editor, [&abiertos, this](QWidget *) -> QWidget * {
        abiertos << cnt.id_comprobante;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("Tfedtmovimien"));
        return w;
    });
    // The destructor removes the registration however the test ends, including the early return of
    // a failed ASSERT. The registered function refers to the local list and to the test itself, so
    // it must not outlive them; being declared after the list, this object is destroyed first.
    struct Quitar {
        QString clase;
        ~Quitar() { RegistroPantallas::instancia().quitar(clase); }
    } quitar{editor};

    entrada({12, "0000", "000012", QDate(2026, 12, 10)});
    const int interfaz = inv.abre_interfaz(11, QStringLiteral("0000"), true);
    // Posts the entry directly, without the screen, so that both consultations below start from an
    // entry that already has its voucher.
    complete_contabilizacion(11, 12, inv.contabilice_entrada(12, interfaz, QDate(2026, 12, 10)));
    const QString voucher = db::variantToText(
        value(QStringLiteral("select ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = 12")));
    // An empty number would match an empty slot in the comparison further down, so the test stops
    // here without a voucher.
    ASSERT_FALSE(voucher.isEmpty());

    // Without CONTABILIDAD 31: the message, nothing opens.
    usuario(QStringLiteral("BODEGUERO"), false, {11});
    auto *w = consulte(12);
    ASSERT_TRUE(w->abierta());
    tecla(Qt::Key_F11);
    // Right 11 is enough to open the consultation, so this message comes from F11 and not from the
    // opening.
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    EXPECT_TRUE(abiertos.isEmpty());
    w->close();

    // With it: the editor on the entry's voucher, and no second posting.
    exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', 'CONTABILIDAD', 31, 'S')"));
    // Forgets the refusal recorded above; otherwise the check for no dialogs after the second F11
    // would fail.
    dialogs.clear();
    w = consulte(12);
    tecla(Qt::Key_F11);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(abiertos, QStringList{voucher});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = 12")), 1);
    if (QWidget *comprobante = visible("Tfedtmovimien"))
        comprobante->close();
}

TEST_F(ConsultaTest, ShiftF6OpensTheAdditionalDataOfTheCurrentLinesItem)
{
    // The additional data is the item area's screen: a screen under its name stands in for it and keeps
    // the item it was handed.
    const QString clase = QStringLiteral("Tfdatosadicart");
    if (RegistroPantallas::instancia().existe(clase))
        GTEST_SKIP() << "the additional data screen is part of the program: it is opened as it is";
    QStringList articulos;
    RegistroPantallas::instancia().registrar(clase, [&articulos, this](QWidget *) -> QWidget * {
        articulos << dm.articulo_ficha;
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("Tfdatosadicart"));
        return w;
    });
    // Removes the registration on any way out, before the list the registered function writes to
    // is destroyed.
    struct Quitar {
        QString clase;
        ~Quitar() { RegistroPantallas::instancia().quitar(clase); }
    } quitar{clase};
    entrada({12});
    // Gives the second line an item of its own, so that 100102 can come from the current line
    // alone and not from the first one.
    dm.Velquor.execute(QStringLiteral("update ENTRADAS_DETALLE set ARTI_COD = '100102', ENDE_CODBAR = '100102' where ENTR_ID = 12 and ENDE_ITEM = 2"));
    auto *w = consulte(12);
    w->DgDetalle->setFocus();
    w->CDetalle->setCurrentRow(1);
    tecla(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(articulos, QStringList{"100102"});
    // With Ctrl held it is no key of the screen.
    tecla(Qt::Key_F6, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(articulos.size(), 1);
    if (QWidget *datos = visible("Tfdatosadicart"))
        datos->close();
}

TEST_F(ConsultaTest, F11WithoutAnInterfaceForThePrefixPostsNothing)
{
    entrada({12, "ITA", "000012"});
    // The NIIF rows are found through their parent rows in INTERFAZ_INVENTARIO, so they have to go
    // first. Once the parents are deleted, this subquery would select nothing.
    exec(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                        "where TIDO_COD = 11 and PREF_PRE = 'ITA')"));
    exec(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 11 and PREF_PRE = 'ITA'"));
    auto *w = consulte(12);
    ASSERT_TRUE(w->abierta());
    tecla(Qt::Key_F11);
    EXPECT_EQ(warnings(), QStringList{"No se han definido interfaces para el documento. No podrá grabar hasta no definirla."});
    // The warning must come before anything is written: no voucher header of this document type
    // may be left behind.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11")), 0);
}

TEST_F(ConsultaTest, F2OpensThePrintOfTheEntryModally)
{
    entrada({12});
    auto *w = consulte(12);
    ASSERT_TRUE(w->abierta());
    // When no print screen is registered, the button has to be disabled and there is nothing more
    // to check.
    if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfimprentrada"))) {
        EXPECT_FALSE(w->BtImprimir->isEnabled());
        return;
    }
    EXPECT_TRUE(w->BtImprimir->isEnabled());
    // The print screen shows (it took the entry's id from the slot); the user leaves it with Esc.
    QString abierta;
    // Queued before the key press, because F2 opens a modal window and does not return until it
    // closes. The function runs from the event loop, waits up to 5 seconds for the modal window,
    // notes its class and sends the Esc that lets F2 return.
    QTimer::singleShot(0, [&] {
        QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        if (QWidget *m = QApplication::activeModalWidget()) {
            abierta = QString::fromLatin1(m->metaObject()->className());
            QTest::keyClick(m, Qt::Key_Escape);
        }
    });
    tecla(Qt::Key_F2);
    EXPECT_EQ(abierta, QStringLiteral("Tfimprentrada"));
    // The print screen has to empty the slot as the consultation does, so the id is not left for a
    // later screen.
    EXPECT_TRUE(inv.id_entrada.isEmpty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ConsultaTest, TheScreenFitsTheSmallestScreenOfTheUsers)
{
    entrada({12});
    auto *w = consulte(12);
    // The minimum size hint is the smallest size the layout accepts. It may be at most 1366 - 130
    // = 1236 wide and 768 - 120 - 60 = 588 high, so a widget added to the screen can break this
    // test.
    EXPECT_LE(w->minimumSizeHint().width(), 1366 - 130);
    EXPECT_LE(w->minimumSizeHint().height(), 768 - 120 - 60);
}

// --- the copy by hand ------------------------------------------------------------------------------

class CopiaManualTest : public ConsultaTest {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the flag is already in
    // place when the fixture is prepared.
    CopiaManualTest() { otra_compania = true; }
    QStringList copias()
    {
        // Reads the copies in company 002, not in the company of the original entry. ENTR_TIPOREF
        // 11 picks them out and ENTR_IDREF holds the id of the entry copied.
        return filas(QStringLiteral("select PREF_PRE, ENTR_NUMERO, ENTR_CONC, ENTR_REFER, ENTR_TIPOREF, ENTR_IDREF, ENTR_ANULADO "
                                    "from ENTRADAS where ENTR_TIPOREF = 11 order by ENTR_ID"),
                     {}, QStringLiteral("002"));
    }
};

TEST_F(CopiaManualTest, ReplicarInvCopiesTheEntryOnceAndTheSecondTimeOnlyReminds)
{
    replicacion(true);
    entrada({12, "0000", "000012"});
    auto *w = consulte(12);
    ASSERT_TRUE(w->copia_activa());
    ASSERT_FALSE(w->BtReplicar->isHidden());
    QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    // The copy keeps the number 000012 but takes prefix RE. Its concept and reference carry 12
    // padded to ten digits, and the pair 11 and 12 points back to the original. Comparing the
    // whole list also proves that there is one copy.
    EXPECT_EQ(copias(), QStringList{"RE|000012|Ent No.0000000012|0000000012|11|12|N"});
    EXPECT_EQ(filas(QStringLiteral("select count(*) from ENTRADAS_DETALLE d join ENTRADAS e on e.ENTR_ID = d.ENTR_ID "
                                  "where e.ENTR_TIPOREF = 11"),
                    {}, QStringLiteral("002")), QStringList{"2"});
    // No row in this table means that the copy went straight through and nothing was left waiting.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);

    QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
    // The second click finds the earlier copy and says so in the status line, not in a dialog. The
    // checks after it prove that neither a second copy nor a queued row was made.
    EXPECT_EQ(linea.text(), ui::StatusLine::reminderPrefix() + QStringLiteral("Ya se encontró la entrada."));
    EXPECT_EQ(copias().size(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(CopiaManualTest, TheCopyButtonOnlyWithBothSwitchesOn)
{
    entrada({12});
    const struct {
        const char *primera, *segunda;
        bool boton;
    } casos[] = {{"SI", "SI", true}, {"SI", "NO", false}, {"NO", "SI", false}};
    // One switch is turned off at a time, so a screen that looked at just one of them would show
    // the button in a case where it must stay hidden.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.primera) + "/" + c.segunda);
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS", c.primera},
                    {"INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", c.segunda}});
        auto *w = consulte(12);
        EXPECT_EQ(!w->BtReplicar->isHidden(), c.boton);
        w->close();
    }
}

TEST_F(CopiaManualTest, AStockCompanyOutOfReachKeepsTheCopyInTheQueue)
{
    replicacion(true);
    // Points the warehouse of the entry at company 009, whose database the copy then fails to
    // reach.
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009' where BODE_COD = '01'"));
    entrada({12, "0000", "000012"});
    auto *w = consulte(12);
    QTest::mouseClick(w->BtReplicar, Qt::LeftButton);
    // The path is rebuilt from the test's own location, because both the message and the queued
    // row have to name this database.
    const QString base = loc.location() + QStringLiteral("/datos/009/velquor.fdb");
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base});
    // The failed copy leaves one row: the entry's 12 padded to ten digits, the two type codes and
    // the database it was meant for. Without that row the copy would be lost once the message is
    // dismissed.
    EXPECT_EQ(filas(QStringLiteral("select ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR from REPLICA_ARTICULO_ESTADO")),
              QStringList{QStringLiteral("0000000012|INV|E|") + base});
}

}  // namespace consulta
