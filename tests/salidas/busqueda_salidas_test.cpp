// The search of stock exits (Tfbuscsalida) as a clerk uses it: the newest exits first, texts with
// quotes and wildcards that find nothing and break nothing; the annulment guarded by its right, refused
// for an exit another document made, with and without a reason, left alone when another user annulled
// the exit meanwhile, and what the database undoes with it (stock, both books); the deletion of an
// annulled exit by an administrator; the annulment carried over to the copy in the stock company and
// to the entry the exit wrote in another company, or left in the queue when they cannot be reached.

#include "documentos_salida.h"

#include "platform/ui/datagrid.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/menuprincipal.h"
#include "shell/replicador.h"
#include "stock/buscsalida.h"
#include "stock/edtsalidas.h"
#include "stock/salida.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace busqueda_salidas {

using documentos_salida::SalidasPantallaTest;

class BusquedaSalidasTest : public SalidasPantallaTest {
protected:
    // Three exits of prefix 0000 with their concept, reference and third party.
    void tres_salidas()
    {
        salida({1, "0000", "000001", QDate(2026, 12, 1), "Consumo de azúcar", "REQ-100", "Cafetería Torres"});
        salida({2, "0000", "000002", QDate(2026, 12, 3), "Muestras cliente", "DTO 50%", "O'BRIEN LTDA"});
        salida({3, "0000", "000003", QDate(2026, 12, 2), "Avería", "REQ-200", "Comercial Pastor"});
    }
    // The rows the grid shows, in its order, as prefix + number.
    static QStringList lista(Tfbuscsalida *w)
    {
        QStringList t;
        const int pref = w->CBusccomp->columnOfField(QStringLiteral("PREF_PRE"));
        const int num = w->CBusccomp->columnOfField(QStringLiteral("SALI_NUMERO"));
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
            t << w->OrdenDocumentos->index(r, pref).data().toString().trimmed() + w->OrdenDocumentos->index(r, num).data().toString();
        return t;
    }
    static void elija(Tfbuscsalida *w, qint64 id)
    {
        ASSERT_TRUE(w->ubique(id));
        w->GrDocumentos->setFocus();
    }
    static void busque(Tfbuscsalida *w, int columna, bool cualquierPosicion, const QString &texto)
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
    bool anulada_en_lista(Tfbuscsalida *w)
    {
        return w->GrDocumentos->isChecked(w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(),
                                                                    w->CBusccomp->columnOfField(QStringLiteral("SALI_ANULADO"))));
    }
};

TEST_F(BusquedaSalidasTest, OpensOnTheNewestExitsWithTheThirdPartyChosenAndNoDrafts)
{
    tres_salidas();
    salida({-4, "0000", "000009", QDate(2026, 12, 9), "Borrador"});
    auto *w = abra<Tfbuscsalida>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de salidas de mercancía"));
    EXPECT_EQ(w->RgBuscar->checkedId(), Tfbuscsalida::Tercero);
    EXPECT_TRUE(w->CbCualquierPosicion->isChecked());
    EXPECT_FALSE(w->panel_razon_visible());
    // Newest first by date; a draft of an interrupted save is no exit of the list.
    EXPECT_EQ(lista(w), (QStringList{"0000000002", "0000000003", "0000000001"}));
    QStringList titulos;
    for (int c : w->GrDocumentos->visibleColumns())
        titulos << w->OrdenDocumentos->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Prefijo", "Número", "Fecha", "Concepto", "Referencia", "Tercero", "Bod.", "Anul."}));
    EXPECT_TRUE(w->GrDocumentos->isCheckColumn(w->GrDocumentos->columnOf(QStringLiteral("SALI_ANULADO"))));
    EXPECT_EQ(w->GrDocumentos->exportName(), QStringLiteral("Buscacli"));
    EXPECT_EQ(w->BtConsultar->text(), QStringLiteral("F4: Consultar"));
    EXPECT_EQ(w->BtAnular->text(), QStringLiteral("F3: Anular"));
    EXPECT_EQ(w->BtSalir->text(), QStringLiteral("Esc: Salir"));
    // Two exits of one date: the later registered first.
    salida({8, "0000", "000008", QDate(2026, 12, 3)});
    QWidget otra;
    activate(&otra);
    activate(w);
    EXPECT_EQ(lista(w).mid(0, 2), (QStringList{"0000000008", "0000000002"}));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(BusquedaSalidasTest, TextsWithQuotesOrWildcardsFindOnlyWhatTheyHoldAndBreakNothing)
{
    tres_salidas();
    auto *w = abra<Tfbuscsalida>();
    using B = Tfbuscsalida;
    const struct {
        const char *caso;
        int columna;
        bool cualquiera;
        const char *texto;
        QStringList espera;
    } casos[] = {
        {"number anywhere", B::Numero, true, "3", {"0000000003"}},
        {"concept without case or accents", B::Concepto, true, "AZUCAR", {"0000000001"}},
        {"reference from it on", B::Referencia, false, "REQ-150", {"0000000003"}},
        {"a quote that would end a literal", B::Concepto, true, "x' or '1'='1", {}},
        {"a quote and a comment", B::Referencia, true, "'; delete from SALIDAS; --", {}},
        {"a quote in a number", B::Numero, true, "0' or 'a'='a", {}},
        {"a quote finds the name that has it", B::Tercero, true, "o'brien", {"0000000002"}},
        {"a percent sign is a percent sign", B::Referencia, true, "50%", {"0000000002"}},
        {"an underscore is no wildcard", B::Referencia, true, "REQ_", {}},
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
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS")), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS where SALI_ANULADO = 'N'")), 3);
}

TEST_F(BusquedaSalidasTest, F4OpensTheConsultationOfTheCurrentExit)
{
    tres_salidas();
    auto *w = abra<Tfbuscsalida>();
    elija(w, 3);
    tecla(Qt::Key_F4);
    auto *consulta = qobject_cast<Tfedtsalidas *>(visible("Tfedtsalidas"));
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->id_documento(), 3);
    EXPECT_EQ(consulta->EdNumero->text(), QStringLiteral("000003"));
    EXPECT_TRUE(inv.id_salida.isEmpty());
}

TEST_F(BusquedaSalidasTest, F4OfTheExitScreenOpensTheSearch)
{
    tres_salidas();
    auto *salidas = abra<TFSalidas>();
    ASSERT_NE(salidas, nullptr);
    tecla(Qt::Key_F4);
    auto *w = qobject_cast<Tfbuscsalida *>(visible("Tfbuscsalida"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(lista(w), (QStringList{"0000000002", "0000000003", "0000000001"}));
}

TEST_F(BusquedaSalidasTest, WithoutTheRightToAnnulF3SaysSoAndTheSearchCloses)
{
    tres_salidas();
    usuario(QStringLiteral("BODEGUERO"), false, {21});
    QPointer<Tfbuscsalida> w = abra<Tfbuscsalida>();
    elija(w, 1);
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{kAccesoNoPermitido});
    EXPECT_EQ(kAccesoNoPermitido, QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    QTest::qWait(0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(anulada(1), QStringLiteral("N"));
    EXPECT_EQ(auditoria_salida(1), QStringList{"I|ADMIN|"});
}

TEST_F(BusquedaSalidasTest, AnExitAnotherDocumentMadeIsNeitherAnnulledNorDeletedHere)
{
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO");
    // 4: the copy of another company's exit (type 12); 5: one a transfer made (type 13), already
    // annulled, in front of an administrator.
    salida({4, "0000", "000004", QDate(2026, 12, 4), "Salida No.MED000004", "MED000004", "", 12});
    salida({5, "0000", "000005", QDate(2026, 12, 5), "Traslado", "", "", 13});
    exec(QStringLiteral("update SALIDAS set SALI_ANULADO = 'S' where SALI_ID = 5"));
    const QString nombre13 = value(QStringLiteral("select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = 13")).toString().trimmed();
    const struct {
        qint64 id;
        bool razones;
        QString mensaje;
    } casos[] = {
        {4, false, QStringLiteral("Debe utilizar la opcion Salida de inventario para borrar la salida")},
        {4, true, QStringLiteral("Debe utilizar la opcion Salida de inventario para borrar la salida")},
        {5, false, QStringLiteral("Debe utilizar la opcion ") + nombre13 + QStringLiteral(" para borrar la salida")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", c.razones ? "SI" : "NO");
        const QStringList antes = auditoria_salida(c.id);
        const QString estado = anulada(c.id);
        const int libro = movimientos(c.id);
        dialogs.clear();
        auto *w = abra<Tfbuscsalida>();
        elija(w, c.id);
        tecla(Qt::Key_F3);
        EXPECT_EQ(infos(), QStringList{c.mensaje});
        EXPECT_EQ(dialogs.count(ui::RecordingDialogs::Kind::Question), 0);
        // Refused before any reason is asked.
        EXPECT_FALSE(w->panel_razon_visible());
        EXPECT_EQ(anulada(c.id), estado);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS where SALI_ID = ?"), {c.id}), 1);
        EXPECT_EQ(movimientos(c.id), libro);
        EXPECT_EQ(auditoria_salida(c.id), antes);
        w->close();
    }
    EXPECT_EQ(nombre13.isEmpty(), false);
}

TEST_F(BusquedaSalidasTest, F3AnnulsTheExitAndTheDatabaseGivesBackItsStockAndUndoesBothBooks)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    tres_salidas();
    const QString antes = existencia();
    salida({5, "0000", "000005", QDate(2026, 12, 5)});
    contabilice(5, QDate(2026, 12, 5));
    ASSERT_EQ(comprobantes(5), 1);
    const auto lineas_libro = [this](const char *tabla) {
        return cuenta(QStringLiteral("select count(*) from %1 d join COMPROBANTE_ENCABEZADO e on e.ENCO_CONSEC = d.ENCO_CONSEC "
                                     "where e.ENCO_TIPOREF = 12 and e.ENCO_IDREF = 5")
                          .arg(QString::fromLatin1(tabla)));
    };
    ASSERT_GT(lineas_libro("COMPROBANTE_DETALLE"), 0);
    ASSERT_GT(lineas_libro("COMPROBANTE_DETALLE_NIIF"), 0);
    EXPECT_NE(existencia(), antes);
    EXPECT_EQ(movimientos(5), 2);
    usuario(QStringLiteral("BODEGUERO"), false, {21, 22});
    auto *w = abra<Tfbuscsalida>();
    elija(w, 5);

    // "No": nothing changes.
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular la salida 0000000005?"});
    EXPECT_EQ(anulada(5), QStringLiteral("N"));
    EXPECT_EQ(comprobantes(5), 1);

    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(filas(QStringLiteral("select SALI_ANULADO, SALI_USUARIO from SALIDAS where SALI_ID = 5")), QStringList{"S|BODEGUERO"});
    EXPECT_EQ(w->id_actual(), 5);
    EXPECT_TRUE(anulada_en_lista(w));
    EXPECT_EQ(anulada(1), QStringLiteral("N"));
    // Its stock is back, its ledger rows annulled, its voucher gone from both books.
    EXPECT_EQ(existencia(), antes);
    EXPECT_EQ(movimientos(5), 0);
    EXPECT_EQ(comprobantes(5), 0);
    EXPECT_EQ(lineas_libro("COMPROBANTE_DETALLE"), 0);
    EXPECT_EQ(lineas_libro("COMPROBANTE_DETALLE_NIIF"), 0);
    EXPECT_EQ(auditoria_salida(5), (QStringList{"I|ADMIN|", "A|BODEGUERO|"}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // No entry elsewhere was recorded: nothing queued.
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();

    // Not an administrator: F3 on the annulled exit asks nothing and does nothing.
    dialogs.clear();
    tecla(Qt::Key_F3);
    EXPECT_TRUE(dialogs.calls().isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS where SALI_ID = 5")), 1);
}

TEST_F(BusquedaSalidasTest, TheReasonGoesToTheAuditRowOfTheAnnulmentInItsTransaction)
{
    tres_salidas();
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    auto *w = abra<Tfbuscsalida>();
    elija(w, 2);

    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    EXPECT_EQ(QApplication::focusWidget(), w->EdRazon);
    // An empty reason: refused, nothing annulled.
    tecla(Qt::Key_F5);
    EXPECT_EQ(infos(), QStringList{"Debera ingresar una razon por la cual esta anulando/eliminando el documento. Intentelo de nuevo."});
    EXPECT_EQ(anulada(2), QStringLiteral("N"));

    // A reason and "No": nothing written, not even the reason.
    dialogs.clear();
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Muestra 'rechazada'"));
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F5);
    EXPECT_EQ(anulada(2), QStringLiteral("N"));
    EXPECT_EQ(auditoria_salida(2), QStringList{"I|ADMIN|"});

    dialogs.clear();
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("Muestra 'rechazada'"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular la salida 0000000002?"});
    EXPECT_EQ(anulada(2), QStringLiteral("S"));
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(auditoria_salida(2), (QStringList{"I|ADMIN|", "A|ADMIN|Muestra 'rechazada'"}));
    EXPECT_EQ(dm.razon_anulacion(12, 2), QStringLiteral("Muestra 'rechazada'. Anulado por:ADMIN"));
}

TEST_F(BusquedaSalidasTest, AnExitAnnulledMeanwhileByAnotherUserIsLeftAsItIs)
{
    tres_salidas();
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    auto *w = abra<Tfbuscsalida>();
    elija(w, 3);
    ASSERT_FALSE(anulada_en_lista(w));
    // Another user annuls it, with a reason of theirs, while the list still shows it active.
    {
        db::Transaction tr(admin);
        db::Statement(tr, QStringLiteral("update SALIDAS set SALI_ANULADO = 'S', SALI_USUARIO = 'OTRO' where SALI_ID = 3")).execute();
        db::Statement(tr, QStringLiteral("execute procedure GRABE_RAZON_AUDITORIA(12, 3, 'A', 'La del otro', null)")).execute();
        tr.commit();
    }
    const QStringList antes = auditoria_salida(3);
    const QString existencia_antes = existencia();
    tecla(Qt::Key_F3);
    teclee(w->EdRazon, QStringLiteral("La mía"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    // Nothing of this user's annulment is written: not a second audit row, not their reason.
    EXPECT_EQ(auditoria_salida(3), antes);
    EXPECT_EQ(filas(QStringLiteral("select SALI_ANULADO, SALI_USUARIO from SALIDAS where SALI_ID = 3")), QStringList{"S|OTRO"});
    EXPECT_EQ(existencia(), existencia_antes);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // The list read again shows it annulled.
    EXPECT_EQ(w->id_actual(), 3);
    EXPECT_TRUE(anulada_en_lista(w));
}

TEST_F(BusquedaSalidasTest, AnAdministratorDeletesAnAnnulledExitStartingOnNoAndOthersCannot)
{
    tres_salidas();
    exec(QStringLiteral("update SALIDAS set SALI_ANULADO = 'S' where SALI_ID = 1"));
    ASSERT_EQ(movimientos(1), 0);
    ASSERT_GT(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = 1")), 0);

    // Not an administrator, with the right to annul: nothing asked, nothing deleted.
    usuario(QStringLiteral("BODEGUERO"), false, {21, 22});
    auto *w = abra<Tfbuscsalida>();
    elija(w, 1);
    tecla(Qt::Key_F3);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS where SALI_ID = 1")), 1);
    w->close();

    usuario(QStringLiteral("ADMIN"), true);
    w = abra<Tfbuscsalida>();
    elija(w, 1);
    // The question starts on "No"; Enter by habit (its default) and Esc delete nothing.
    for (const bool esc : {false, true}) {
        dialogs.clear();
        if (esc)
            dialogs.expectCancel();
        tecla(Qt::Key_F3);
        EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question),
                  QStringList{"Esta seguro de eliminar completamente la salida 0000000001?"});
        EXPECT_EQ(dialogs.lastCall().defaultButton, ui::Answer::No);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS where SALI_ID = 1")), 1);
    }
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS where SALI_ID = 1")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALIDAS_DETALLE where SALI_ID = 1")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 12 and MVAR_IDREF = 1")), 0);
    EXPECT_EQ(auditoria_salida(1).last(), QStringLiteral("D|ADMIN|"));
    EXPECT_EQ(lista(w), (QStringList{"0000000002", "0000000003"}));
    // Deleting touches neither the stock company nor another company.
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
}

// --- the copy in the stock company and the entry in another company ----------------------------------

class AnulacionFueraTest : public BusquedaSalidasTest {
protected:
    AnulacionFueraTest() { otra_compania = true; }
    QString base002() const { return loc.companyPath(QStringLiteral("002")); }
    QString base009() const { return loc.location() + QStringLiteral("/datos/009/velquor.fdb"); }
    QStringList copias()
    {
        return filas(QStringLiteral("select PREF_PRE, SALI_NUMERO, SALI_REFER, SALI_ANULADO from SALIDAS where SALI_TIPOREF = 12 "
                                    "order by SALI_ID"),
                     {}, QStringLiteral("002"));
    }
    // An entry of company 002 as the exit's save writes it there (or a look-alike).
    void entrada_002(qint64 id, const QString &referencia, const QString &concepto)
    {
        loc.exec(base002(), QStringLiteral("insert into ENTRADAS (ENTR_ID, TIDO_COD, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, "
                                           "ENTR_CONC, ENTR_REFER, ENTR_ANULADO, ENTR_USUARIO) values (?, 11, '0000', '01', ?, "
                                           "'2026-12-10', ?, ?, 'N', 'ADMIN')"),
                 {id, QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')), concepto, referencia});
        loc.exec(base002(), QStringLiteral("insert into ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ENDE_CODBAR, ARTI_COD, BODE_COD, "
                                           "ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR, ENDE_COSTO, ENDE_TOTAL, ENDE_ANULADO) values "
                                           "(?, 1, '100101', '100101', '01', 3, 'UND', 1, 1000, 3000, 'N')"),
                 {id});
    }
    QStringList entradas_002()
    {
        return filas(QStringLiteral("select ENTR_ID, ENTR_ANULADO from ENTRADAS where ENTR_ID between 700 and 799 order by ENTR_ID"), {},
                     QStringLiteral("002"));
    }
    // What the exit's save records of the entry it wrote elsewhere.
    void registre_entrada(qint64 salida, const QString &cia, const QString &base, qint64 entrada)
    {
        exec(QStringLiteral("update SALIDAS set SALI_ENTCIA = ?, SALI_ENTBASE = ?, SALI_ENTPREF = '0000', SALI_ENTNUMERO = ?, "
                            "SALI_ENTBODE = '01', SALI_ENTID = ? where SALI_ID = ?"),
             {cia, base, QStringLiteral("%1").arg(entrada, 6, 10, QLatin1Char('0')), entrada, salida});
    }
    void anule(qint64 id)
    {
        auto *w = abra<Tfbuscsalida>();
        elija(w, id);
        dialogs.expectQuestion(ui::Answer::Yes);
        tecla(Qt::Key_F3);
        EXPECT_EQ(anulada(id), QStringLiteral("S"));
        w->close();
    }
};

TEST_F(AnulacionFueraTest, TheAnnulmentReachesTheCopyInTheStockCompany)
{
    tres_salidas();
    replicacion(true);
    TReplicador rep(dm.Velquor, dm.ConReplica);
    rep.ubicacion = loc.location();
    const TReplicador::Resultado r = rep.replique_documento(rep.lea_documento(u'S', true, 3, QStringLiteral("Salida No.")));
    ASSERT_TRUE(r.mensajes.isEmpty()) << r.textos().join(" | ").toStdString();
    ASSERT_EQ(copias(), QStringList{"0000|000003|0000000003|N"});
    anule(3);
    EXPECT_EQ(copias(), QStringList{"0000|000003|0000000003|S"});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
}

TEST_F(AnulacionFueraTest, AStockCompanyOutOfReachKeepsTheCopysAnnulmentInTheQueue)
{
    tres_salidas();
    replicacion(true);
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009' where BODE_COD = '01'"));
    anule(2);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base009()});
    EXPECT_EQ(cola(), QStringList{QStringLiteral("2|0000000002|INV|s|") + base009()});
}

TEST_F(AnulacionFueraTest, TheEntryWrittenInAnotherCompanyIsAnnulledWhereItWasWritten)
{
    // The entry elsewhere does not depend on the copy to the stock company: both switches off here.
    const struct {
        const char *caso;
        qint64 entid;                // what the exit recorded of the entry's id there
        QStringList espera;          // entries 700 (the exit's), 701 (same reference, not "SL"), 702 (another exit's)
    } casos[] = {
        {"by its id", 700, {"700|S", "701|N", "702|N"}},
        {"not yet known: by reference and an SL concept", 0, {"700|S", "701|N", "702|N"}},
        {"an id that names another entry: by reference", 702, {"700|S", "701|N", "702|N"}},
    };
    qint64 id = 10;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        loc.exec(base002(), QStringLiteral("delete from ENTRADAS where ENTR_ID between 700 and 799"));
        ++id;
        const QString numero = QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        const QString referencia = QStringLiteral("0000") + numero;
        salida({id, "0000", "", QDate(2026, 12, 10)});
        exec(QStringLiteral("update SALIDAS set SALI_NUMERO = ? where SALI_ID = ?"), {numero, id});
        entrada_002(700, referencia, QStringLiteral("SL No.") + referencia + QStringLiteral("-Consumo"));
        entrada_002(701, referencia, QStringLiteral("Ent No.") + referencia);
        entrada_002(702, QStringLiteral("0000999999"), QStringLiteral("SL No.0000999999-Otra"));
        registre_entrada(id, QStringLiteral("002"), base002(), c.entid);
        const QString stock_antes = filas(QStringLiteral("select coalesce(sum(SABO_CANT), 0) from SALDOS_BODEGA where ARTI_COD = '100101' "
                                                         "and BODE_COD = '01'"), {}, QStringLiteral("002")).value(0);
        dialogs.clear();
        anule(id);
        EXPECT_EQ(entradas_002(), c.espera);
        EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Information).isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
        // The database there took the annulled entry's stock back out.
        const QString stock_despues = filas(QStringLiteral("select coalesce(sum(SABO_CANT), 0) from SALDOS_BODEGA where ARTI_COD = '100101' "
                                                           "and BODE_COD = '01'"), {}, QStringLiteral("002")).value(0);
        EXPECT_EQ(dec(stock_antes.toLatin1().constData()) - dec(stock_despues.toLatin1().constData()), dec("3"));
    }
}

TEST_F(AnulacionFueraTest, WithoutARecordedEntryNoOtherCompanyIsTouched)
{
    salida({5, "0000", "000005"});
    entrada_002(700, QStringLiteral("0000000005"), QStringLiteral("SL No.0000000005-Consumo"));
    anule(5);
    EXPECT_EQ(entradas_002(), QStringList{"700|N"});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Information).isEmpty()) << infos().join(" | ").toStdString();
}

TEST_F(AnulacionFueraTest, ACompanyOutOfReachKeepsTheEntrysAnnulmentInTheQueueUnderItsCode)
{
    salida({5, "0000", "000005"});
    salida({6, "0000", "000006"});
    registre_entrada(5, QStringLiteral("009"), base009(), 700);
    registre_entrada(6, QStringLiteral("009"), base009(), 0);
    // An entry's own annulment waits under the key the second exit would take.
    exec(QStringLiteral("insert into REPLICA_ARTICULO_ESTADO (RPAE_ID, ARTI_COD, RPAE_CIA, RPAE_TIPO, RPAE_SERVIDOR) "
                        "values (6, '0000000006', 'INV', 'e', 'otra')"));
    anule(5);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base009()});
    dialogs.clear();
    anule(6);
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ") + base009()});
    const QStringList filas_cola = cola();
    ASSERT_EQ(filas_cola.size(), 3) << filas_cola.join(" | ").toStdString();
    EXPECT_TRUE(filas_cola.contains(QStringLiteral("5|0000000005|009|e|") + base009())) << filas_cola.join(" | ").toStdString();
    // The entry's row stays; the exit's keeps the exit's id beside it (the queue's key holds the
    // company), naming the exit and the company.
    EXPECT_TRUE(filas_cola.contains(QStringLiteral("6|0000000006|INV|e|otra"))) << filas_cola.join(" | ").toStdString();
    EXPECT_TRUE(filas_cola.contains(QStringLiteral("6|0000000006|009|e|") + base009())) << filas_cola.join(" | ").toStdString();
    // Annulled again while its row waits (here: the same exit's annulment carried over once more), the
    // row is not doubled.
    salidas::anule_entrada_otra_compania(5);
    EXPECT_EQ(cola().size(), 3);
    salidas::anule_entrada_otra_compania(6);
    EXPECT_EQ(cola(), filas_cola);
    EXPECT_EQ(anulada(5), QStringLiteral("S"));
}

TEST_F(AnulacionFueraTest, BothTheCopyAndTheEntryElsewhereAreAnnulledAndEachFailureQueuedApart)
{
    replicacion(true);
    salida({5, "0000", "000005"});
    TReplicador rep(dm.Velquor, dm.ConReplica);
    rep.ubicacion = loc.location();
    ASSERT_TRUE(rep.replique_documento(rep.lea_documento(u'S', true, 5, QStringLiteral("Salida No."))).mensajes.isEmpty());
    // The entry elsewhere is in 002 as well; the stock company out of reach for the second exit.
    entrada_002(700, QStringLiteral("0000000005"), QStringLiteral("SL No.0000000005-Consumo"));
    registre_entrada(5, QStringLiteral("002"), base002(), 700);
    anule(5);
    EXPECT_EQ(copias(), QStringList{"0000|000005|0000000005|S"});
    EXPECT_EQ(entradas_002(), QStringList{"700|S"});
    EXPECT_TRUE(cola().isEmpty()) << cola().join(" | ").toStdString();

    salida({6, "0000", "000006"});
    registre_entrada(6, QStringLiteral("009"), base009(), 701);
    exec(QStringLiteral("update BODEGA set BODE_REPLICA = '009' where BODE_COD = '01'"));
    dialogs.clear();
    anule(6);
    EXPECT_EQ(cola(), (QStringList{QStringLiteral("6|0000000006|009|e|") + base009(), QStringLiteral("6|0000000006|INV|s|") + base009()}));
}

}  // namespace busqueda_salidas
