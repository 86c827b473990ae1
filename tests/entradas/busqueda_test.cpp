// The search of stock entries (Tfbuscentrada) as a clerk uses it: finding an entry by number,
// concept, third party or reference, anywhere in the text or from it on, without regard to case or
// accents, with texts that hold quotes or wildcards; the entries of the user's branch; the list read
// again on every activation; the consultation opened on the current entry; the annulment with and
// without a reason, the deletion of an annulled entry by an administrator, and what the database
// undoes with them; the annulment carried over to the copy in the stock company.

#include "documentos_entrada.h"

#include "accounting/contabilizacion.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/menuprincipal.h"
#include "shell/replicador.h"
#include "stock/buscentrada.h"
#include "stock/edtentrada.h"

#include <QAbstractButton>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace busqueda {

using documentos_entrada::EntradasPantallaTest;

class BusquedaTest : public EntradasPantallaTest {
protected:
    // Three entries of prefix 0000 with their concept, reference and third party.
    void tres_entradas()
    {
        entrada({1, "0000", "000001", QDate(2026, 12, 1), "Compra de azúcar", "FAC-100", "Distribuidora Torres"});
        entrada({2, "0000", "000002", QDate(2026, 12, 3), "Devolución cliente", "DTO 50%", "O'BRIEN LTDA"});
        entrada({3, "0000", "000003", QDate(2026, 12, 2), "Ajuste inicial", "FAC-200", "Comercial Pastor"});
    }
    // The rows the grid shows, in its order, as prefix + number.
    static QStringList lista(Tfbuscentrada *w)
    {
        QStringList t;
        const int pref = w->CBusccomp->columnOfField(QStringLiteral("PREF_PRE"));
        const int num = w->CBusccomp->columnOfField(QStringLiteral("ENTR_NUMERO"));
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
            t << w->OrdenDocumentos->index(r, pref).data().toString().trimmed() + w->OrdenDocumentos->index(r, num).data().toString();
        return t;
    }
    // The grid's current row made the one of entry `id`, as the user moves to it.
    static void elija(Tfbuscentrada *w, qint64 id)
    {
        ASSERT_TRUE(w->ubique(id));
        w->GrDocumentos->setFocus();
    }
    // Types a search as a user does: the column, the position box, the text and Enter.
    static void busque(Tfbuscentrada *w, int columna, bool cualquierPosicion, const QString &texto)
    {
        w->RgBuscar->button(columna)->click();
        if (w->CbCualquierPosicion->isChecked() != cualquierPosicion)
            w->CbCualquierPosicion->click();
        w->EdBuscar->setFocus();
        w->EdBuscar->selectAll();
        QTest::keyClick(w->EdBuscar, Qt::Key_Backspace);
        teclee(w->EdBuscar, texto);
        QTest::keyClick(w->EdBuscar, Qt::Key_Return);
    }
    QString anulado(qint64 id)
    {
        return value(QStringLiteral("select ENTR_ANULADO from ENTRADAS where ENTR_ID = ?"), {id}).toString();
    }
};

TEST_F(BusquedaTest, OpensOnTheNewestEntriesWithTheThirdPartyChosenAndNoDrafts)
{
    tres_entradas();
    entrada({-4, "0000", "000009", QDate(2026, 12, 9), "Borrador"});
    auto *w = abra<Tfbuscentrada>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de entradas de mercancía"));
    EXPECT_EQ(w->RgBuscar->checkedId(), Tfbuscentrada::Tercero);
    EXPECT_TRUE(w->CbCualquierPosicion->isChecked());
    EXPECT_FALSE(w->panel_razon_visible());
    // Newest first by date; the draft of an interrupted save is no entry of the list.
    EXPECT_EQ(lista(w), (QStringList{"0000000002", "0000000003", "0000000001"}));
    const QStringList titulos = [&] {
        QStringList t;
        for (int c : w->GrDocumentos->visibleColumns())
            t << w->OrdenDocumentos->headerData(c, Qt::Horizontal).toString();
        return t;
    }();
    EXPECT_EQ(titulos, (QStringList{"Prefijo", "Número", "Fecha", "Concepto", "Referencia", "Tercero", "Bod.", "Anul."}));
    EXPECT_TRUE(w->GrDocumentos->isCheckColumn(w->GrDocumentos->columnOf(QStringLiteral("ENTR_ANULADO"))));
    EXPECT_EQ(w->GrDocumentos->exportName(), QStringLiteral("BuscEntrMerc"));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(BusquedaTest, FindsByEachColumnAnywhereOrFromTheTextOn)
{
    tres_entradas();
    auto *w = abra<Tfbuscentrada>();
    using B = Tfbuscentrada;
    const struct {
        const char *caso;
        int columna;
        bool cualquiera;
        const char *texto;
        QStringList espera;   // in the order of the column searched
    } casos[] = {
        {"number anywhere", B::Numero, true, "2", {"0000000002"}},
        {"number from it on", B::Numero, false, "000002", {"0000000002", "0000000003"}},
        {"concept without case or accents", B::Concepto, true, "AZUCAR", {"0000000001"}},
        {"concept accents typed", B::Concepto, true, "devolución", {"0000000002"}},
        {"concept from it on", B::Concepto, false, "c", {"0000000001", "0000000002"}},
        {"third party anywhere", B::Tercero, true, "tor", {"0000000003", "0000000001"}},
        {"third party from it on", B::Tercero, false, "comercial", {"0000000003", "0000000001", "0000000002"}},
        {"reference anywhere", B::Referencia, true, "fac", {"0000000001", "0000000003"}},
        {"reference from it on", B::Referencia, false, "FAC-150", {"0000000003"}},
        {"a percent sign is a percent sign", B::Referencia, true, "50%", {"0000000002"}},
        {"an underscore is no wildcard", B::Referencia, true, "FAC_", {}},
        {"a quote finds the name that has it", B::Tercero, true, "o'brien", {"0000000002"}},
        {"quotes that would end a literal", B::Concepto, true, "x' or '1'='1", {}},
        {"a lone quote", B::Tercero, true, "'", {"0000000002"}},
        {"a backslash", B::Concepto, true, "\\", {}},
        {"empty text lists all", B::Concepto, true, "", {"0000000003", "0000000001", "0000000002"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        busque(w, c.columna, c.cualquiera, QString::fromUtf8(c.texto));
        EXPECT_EQ(lista(w), c.espera);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(loc.errorLog().isEmpty()) << loc.errorLog().toStdString();
    // The longest text the box takes is searched without a refusal of the database.
    busque(w, B::Referencia, true, QString(60, u'x'));
    EXPECT_TRUE(lista(w).isEmpty());
    busque(w, B::Numero, false, QString(60, u'9'));
    EXPECT_TRUE(lista(w).isEmpty());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(BusquedaTest, ABranchUserSeesTheEntriesOfThePrefixesOfItsBranch)
{
    // MED is branch 1's prefix, ITA branch 2's, 0000 every branch's.
    entrada({1, "MED", "000001", QDate(2026, 12, 1)});
    entrada({2, "ITA", "000001", QDate(2026, 12, 2)});
    entrada({3, "0000", "000001", QDate(2026, 12, 3)});
    const struct {
        int agencia;
        QStringList espera;
    } casos[] = {{0, {"0000000001", "ITA000001", "MED000001"}}, {2, {"0000000001", "ITA000001"}}, {1, {"0000000001", "MED000001"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.agencia);
        dm.agencia_usuario = c.agencia;
        auto *w = abra<Tfbuscentrada>();
        EXPECT_EQ(lista(w), c.espera);
        // The search keeps to the branch as well.
        busque(w, Tfbuscentrada::Numero, true, QStringLiteral("1"));
        EXPECT_EQ(lista(w).size(), c.espera.size());
        w->close();
    }
}

TEST_F(BusquedaTest, EveryActivationReadsTheListAgainAndKeepsTheCurrentEntry)
{
    tres_entradas();
    auto *w = abra<Tfbuscentrada>();
    elija(w, 3);
    // Another window meanwhile: a new entry, and another user annulled entry 3.
    QWidget otra;
    activate(&otra);
    entrada({7, "0000", "000007", QDate(2026, 12, 11)});
    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 3"));
    activate(w);
    EXPECT_EQ(lista(w), (QStringList{"0000000007", "0000000002", "0000000003", "0000000001"}));
    EXPECT_EQ(w->id_actual(), 3);
    EXPECT_TRUE(w->GrDocumentos->isChecked(w->OrdenDocumentos->index(
        w->GrDocumentos->currentIndex().row(), w->CBusccomp->columnOfField(QStringLiteral("ENTR_ANULADO")))));
}

TEST_F(BusquedaTest, F4AndADoubleClickOpenTheConsultationOfTheCurrentEntry)
{
    tres_entradas();
    auto *w = abra<Tfbuscentrada>();
    elija(w, 3);
    tecla(Qt::Key_F4);
    auto *consulta = qobject_cast<Tfedtentrada *>(visible("Tfedtentrada"));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->id_documento(), 3);
    EXPECT_EQ(consulta->EdNumero->text(), QStringLiteral("000003"));
    EXPECT_TRUE(inv.id_entrada.isEmpty());
    consulta->close();

    activate(w);
    elija(w, 1);
    const QModelIndex celda = w->GrDocumentos->currentIndex();
    QTest::mouseClick(w->GrDocumentos->viewport(), Qt::LeftButton, {}, w->GrDocumentos->visualRect(celda).center());
    QTest::mouseDClick(w->GrDocumentos->viewport(), Qt::LeftButton, {}, w->GrDocumentos->visualRect(celda).center());
    consulta = qobject_cast<Tfedtentrada *>(visible("Tfedtentrada"));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->id_documento(), 1);
}

TEST_F(BusquedaTest, WithoutTheRightToAnnulF3SaysSoAndTheSearchCloses)
{
    tres_entradas();
    usuario(QStringLiteral("BODEGUERO"), false, {11});
    QPointer<Tfbuscentrada> w = abra<Tfbuscentrada>();
    elija(w, 1);
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    QTest::qWait(0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(anulado(1), QStringLiteral("N"));
}

TEST_F(BusquedaTest, F3AnnulsTheEntryAfterTheQuestionAndTheDatabaseUndoesItsStockAndVoucher)
{
    tres_entradas();
    const QString antes = existencia();
    entrada({5, "0000", "000005", QDate(2026, 12, 5)});
    // Posted: its voucher stands in both books.
    const int interfaz = inv.abre_interfaz(11, QStringLiteral("0000"), true);
    ASSERT_GT(interfaz, 0);
    const int idc = inv.contabilice_entrada(5, interfaz, QDate(2026, 12, 5));
    complete_contabilizacion(11, 5, idc);
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = 5")), 1);
    EXPECT_NE(existencia(), antes);
    usuario(QStringLiteral("BODEGUERO"), false, {11, 12});
    auto *w = abra<Tfbuscentrada>();
    elija(w, 5);

    // "No": nothing changes.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular la entrada 0000000005?"});
    EXPECT_EQ(anulado(5), QStringLiteral("N"));

    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular la entrada 0000000005?"});
    EXPECT_EQ(filas(QStringLiteral("select ENTR_ANULADO, ENTR_USUARIO from ENTRADAS where ENTR_ID = 5")), QStringList{"S|BODEGUERO"});
    // The list shows it annulled, on the same row.
    EXPECT_EQ(w->id_actual(), 5);
    EXPECT_TRUE(w->GrDocumentos->isChecked(w->OrdenDocumentos->index(
        w->GrDocumentos->currentIndex().row(), w->CBusccomp->columnOfField(QStringLiteral("ENTR_ANULADO")))));
    EXPECT_EQ(anulado(1), QStringLiteral("N"));
    // The database undid its stock and its voucher, and wrote who annulled it.
    EXPECT_EQ(existencia(), antes);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = 5")), 0);
    EXPECT_EQ(auditoria(5), (QStringList{"I|ADMIN|", "A|BODEGUERO|"}));

    // Not an administrator: F3 on an annulled entry asks nothing and does nothing.
    dialogs.clear();
    tecla(Qt::Key_F3);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = 5")), 1);
}

TEST_F(BusquedaTest, TheReasonAskedForGoesToTheAuditRowOfTheAnnulment)
{
    tres_entradas();
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    auto *w = abra<Tfbuscentrada>();
    elija(w, 2);

    // F3 asks for the reason; an empty one is refused and nothing is annulled.
    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    EXPECT_EQ(QApplication::focusWidget(), w->EdRazon);
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{"Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo."});
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(anulado(2), QStringLiteral("N"));

    // Esc hides the panel and the screen stays.
    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_TRUE(w->isVisible());

    // A reason, and "No" to the question: nothing is written.
    dialogs.clear();
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Mercancía 'dañada'"));
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F5);
    EXPECT_EQ(anulado(2), QStringLiteral("N"));
    EXPECT_FALSE(w->panel_razon_visible());

    // Again with "Yes": annulled, and the reason stands in its audit row.
    dialogs.clear();
    tecla(Qt::Key_F3);
    EXPECT_TRUE(w->EdRazon->text().isEmpty());
    teclee(w->EdRazon, QStringLiteral("Mercancía 'dañada'"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular la entrada 0000000002?"});
    EXPECT_EQ(anulado(2), QStringLiteral("S"));
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_TRUE(w->EdRazon->text().isEmpty());
    EXPECT_EQ(auditoria(2), (QStringList{"I|ADMIN|", "A|ADMIN|Mercancía 'dañada'"}));
    EXPECT_EQ(dm.razon_anulacion(11, 2), QStringLiteral("Mercancía 'dañada'. Anulado por:ADMIN"));
    // The box takes no more than the audit row keeps.
    EXPECT_EQ(w->EdRazon->maxLength(), 250);
}

TEST_F(BusquedaTest, AnAdministratorDeletesAnAnnulledEntryWithItsReasonAndADeclinedOneKeepsTheEarlierReason)
{
    tres_entradas();
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    auto *w = abra<Tfbuscentrada>();
    elija(w, 1);
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Primera razón"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    ASSERT_EQ(anulado(1), QStringLiteral("S"));

    // Deleting it, declined: the reason of the annulment is not written over and nothing is deleted.
    dialogs.clear();
    ASSERT_EQ(w->id_actual(), 1);
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Otra razón"));
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
              QStringList{"Esta seguro de eliminar completamente la entrada 0000000001?"});
    EXPECT_EQ(dialogs.lastCall().defaultButton, ui::Answer::No) << "deleting for good starts on No";
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = 1")), 1);
    EXPECT_EQ(auditoria(1), (QStringList{"I|ADMIN|", "A|ADMIN|Primera razón"}));

    // Enter on the question (its default) and Esc delete nothing either.
    for (const bool esc : {false, true}) {
        dialogs.clear();
        tecla(Qt::Key_F3);
        teclee(w->EdRazon, QStringLiteral("Otra razón"));
        if (esc)
            dialogs.expectCancel();
        tecla(Qt::Key_F5);
        EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 1);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = 1")), 1);
        EXPECT_EQ(auditoria(1), (QStringList{"I|ADMIN|", "A|ADMIN|Primera razón"}));
    }

    // Accepted: the entry and its lines go, and the reason goes to the deletion's audit row.
    dialogs.clear();
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Registrada dos veces"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = 1")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE where ENTR_ID = 1")), 0);
    EXPECT_EQ(lista(w), (QStringList{"0000000002", "0000000003"}));
    EXPECT_EQ(auditoria(1), (QStringList{"I|ADMIN|", "A|ADMIN|Primera razón", "D|ADMIN|Registrada dos veces"}));
}

TEST_F(BusquedaTest, ANonAdministratorWithAReasonChangesNothingOnAnAnnulledEntry)
{
    tres_entradas();
    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 3"));
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    usuario(QStringLiteral("BODEGUERO"), false, {11, 12});
    const QStringList antes = auditoria(3);
    auto *w = abra<Tfbuscentrada>();
    elija(w, 3);
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Quiero borrarla"));
    tecla(Qt::Key_F5);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(anulado(3), QStringLiteral("S"));
    EXPECT_EQ(auditoria(3), antes);
}

TEST_F(BusquedaTest, EscClosesTheSearchAndShiftF12GoesToTheSearchText)
{
    tres_entradas();
    QPointer<Tfbuscentrada> w = abra<Tfbuscentrada>();
    w->GrDocumentos->setFocus();
    tecla(Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->EdBuscar);
    tecla(Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(BusquedaTest, TheScreenFitsTheSmallestScreenOfTheUsers)
{
    auto *w = abra<Tfbuscentrada>();
    // The main window leaves a child 130 less than its width and 120 less than its height.
    EXPECT_LE(w->minimumSizeHint().width(), 1366 - 130);
    EXPECT_LE(w->minimumSizeHint().height(), 768 - 120 - 60);
}

// --- the copy in the stock company ---------------------------------------------------------------

class AnulacionCopiaTest : public BusquedaTest {
protected:
    AnulacionCopiaTest() { otra_compania = true; }
    QStringList copias()
    {
        return filas(QStringLiteral("select PREF_PRE, ENTR_NUMERO, ENTR_REFER, ENTR_ANULADO from ENTRADAS where ENTR_TIPOREF = 11 "
                                    "order by ENTR_ID"), {},
                     QStringLiteral("002"));
    }
};

TEST_F(AnulacionCopiaTest, TheAnnulmentReachesTheCopyInTheStockCompany)
{
    tres_entradas();
    replicacion(true);
    TReplicador rep(dm.Velquor, dm.ConReplica);
    rep.ubicacion = loc.location();
    const TReplicador::Resultado r = rep.replique_documento(rep.lea_documento(u'E', false, 3, QStringLiteral("Ent No.")));
    ASSERT_TRUE(r.mensajes.isEmpty()) << r.textos().join(" | ").toStdString();
    ASSERT_EQ(copias(), QStringList{"RE|000003|0000000003|N"});

    auto *w = abra<Tfbuscentrada>();
    elija(w, 3);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(anulado(3), QStringLiteral("S"));
    EXPECT_EQ(copias(), QStringList{"RE|000003|0000000003|S"});
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from REPLICA_ARTICULO_ESTADO")), 0);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular la entrada 0000000003?"});
}

TEST_F(AnulacionCopiaTest, AStockCompanyOutOfReachKeepsTheAnnulmentInTheQueue)
{
    tres_entradas();
    replicacion(true);
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009' where BODE_COD = '01'"));
    auto *w = abra<Tfbuscentrada>();
    elija(w, 2);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(anulado(2), QStringLiteral("S"));
    const QString base = loc.location() + QStringLiteral("/datos/009/velquor.fdb");
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base});
    EXPECT_EQ(filas(QStringLiteral("select RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR from REPLICA_ARTICULO_ESTADO")),
              QStringList{QStringLiteral("2|0000000002|INV|e|") + base});
}

TEST_F(AnulacionCopiaTest, WithTheCopySwitchedOffTheStockCompanyIsNotTouched)
{
    tres_entradas();
    TReplicador rep(dm.Velquor, dm.ConReplica);
    rep.ubicacion = loc.location();
    replicacion(true);
    rep.replique_documento(rep.lea_documento(u'E', false, 1, QStringLiteral("Ent No.")));
    // The second key off is enough.
    setConfig("INVENTARIO", "EXISTENCIAS", "REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO", "NO");
    auto *w = abra<Tfbuscentrada>();
    elija(w, 1);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(anulado(1), QStringLiteral("S"));
    EXPECT_EQ(copias(), QStringList{"RE|000001|0000000001|N"});
}

}  // namespace busqueda
