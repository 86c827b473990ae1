// The save of a stock entry (F2): what stops it leaving nothing written, the whole road of a good
// save (entry and lines, stock, one balanced voucher per book, the print, the next number), a second
// F2 that never writes again, the write of a number another entry holds, and a write that meets
// another user's.

#include "entrada_fixture.h"

#include "platform/db/retry.h"

namespace entrada_grabar {

using db::Decimal;
using entrada_fixture::EntradaTest;
using entrada_fixture::CierreVentanas;
using entrada_fixture::Registro;

class GrabarEntrada : public EntradaTest {
protected:
    // The saves of these tests reach the print screen only where a test stands one in (Registro):
    // whatever an earlier test of the same process left registered is taken away first.
    void SetUp() override
    {
        EntradaTest::SetUp();
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprentrada"));
    }
    int vouchers(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = ?"),
                      {id});
    }
    Decimal existencia(const char *articulo, const char *bodega)
    {
        return db::toDecimalOrZero(value(QStringLiteral("select coalesce(sum(MVAR_CANT), 0) from MOVIMIENTO_ARTICULO "
                                                        "where ARTI_COD = ? and BODE_COD = ? and MVAR_ANULADO = 'N'"),
                                         {QString::fromLatin1(articulo), QString::fromLatin1(bodega)}));
    }
    // The supplier the picker of third parties hands back.
    void tercero(Tfentrada *w)
    {
        ter.nombre_seleccionado = QStringLiteral("PROVEEDOR DEMO");
        ter.nit_seleccionado = QStringLiteral("890900123");
        w->active();
    }
    // Nothing of an entry reached the database.
    void nada_escrito()
    {
        EXPECT_EQ(entradas_registradas(), 0);
        EXPECT_EQ(lineas_registradas(), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS")), 0);
    }
};

TEST_F(GrabarEntrada, EveryRefusalOfF2LeavesNothingWritten)
{
    // No lines.
    {
        Tfentrada *w = abra();
        tecla(w, Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe incluir al menos un item en la entrada.")});
        nada_escrito();
        cierre_ventanas();
    }
    // A line whose cost is 0 with the zero cost refused: the cost message, the line stays open.
    {
        dialogs.clear();
        Tfentrada *w = abra();
        linea_nueva(w);
        en_celda(w, QStringLiteral("ENDE_CODBAR"), QStringLiteral("100101"));
        en_celda(w, QStringLiteral("ENDE_CANT"), QStringLiteral("3"));
        w->CDetalle->setValue(QStringLiteral("ENDE_COSTO"), 0);
        dialogs.clear();
        tecla(w, Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No puede dejar el costo en cero.")});
        EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Insert);
        nada_escrito();
        w->CDetalle->cancel();
        cierre_ventanas();
    }
    // The prefix has no accounting interface.
    {
        exec(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in "
                            "(select ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 11 and PREF_PRE = '0000')"));
        exec(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in "
                            "(select ININ_ID from INTERFAZ_INVENTARIO where TIDO_COD = 11 and PREF_PRE = '0000')"));
        exec(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 11 and PREF_PRE = '0000'"));
        dialogs.clear();
        Tfentrada *w = abra();
        const QString aviso = QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.");
        EXPECT_TRUE(warnings().contains(aviso)) << "warned when the prefix is chosen";
        digite_linea(w, QStringLiteral("100101"), QStringLiteral("3"), QStringLiteral("1000"));
        dialogs.clear();
        tecla(w, Qt::Key_F2);
        EXPECT_EQ(warnings(), QStringList{aviso});
        nada_escrito();
        EXPECT_EQ(w->CDetalle->recordCount(), 1) << "the entry stays on screen";
    }
}

TEST_F(GrabarEntrada, F2WritesTheEntryMovesTheStockPostsItPrintsItAndProposesTheNextNumber)
{
    const Decimal antes = existencia("100101", "01");
    QString impresa;
    Registro impresion(QStringLiteral("Tfimprentrada"), [this, &impresa] { impresa = inv.id_entrada; });
    // A stand-in print screen is a plain window: the save waits for it, so it is closed at once.
    CierreVentanas cierre(QStringLiteral("Tfimprentrada"));

    Tfentrada *w = abra();
    const int bodega = w->CbBodega->findData(QStringLiteral("01"));
    ASSERT_GE(bodega, 0);
    w->CbBodega->setCurrentIndex(bodega);
    emit w->CbBodega->activated(bodega);
    digite(w->EdConcepto, QStringLiteral("Compra de detergentes"));
    tercero(w);
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("10"), QStringLiteral("1000"));
    ASSERT_TRUE(poste_linea(w));
    digite_linea(w, QStringLiteral("100102"), QStringLiteral("3"), QStringLiteral("333.33"));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(" | ").toStdString();

    ASSERT_EQ(entradas_registradas(), 1);
    const db::Row e = admin.selectOne(QStringLiteral(
        "select ENTR_ID, PREF_PRE, ENTR_NUMERO, ENTR_FECHA, BODE_COD, ENTR_CONC, ENTR_USUARIO, ENTR_IMPTOS, ENTR_ANULADO "
        "from ENTRADAS"));
    const int id = e.value(0).toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(e.text(1).trimmed(), QStringLiteral("0000"));
    EXPECT_EQ(e.text(2).trimmed(), QStringLiteral("000001"));
    EXPECT_EQ(e.value(3).toDate(), QDate(2026, 12, 12));
    EXPECT_EQ(e.text(4).trimmed(), QStringLiteral("01"));
    EXPECT_EQ(e.text(5), QStringLiteral("Compra de detergentes"));
    EXPECT_EQ(e.text(6).trimmed(), QStringLiteral("ADMIN"));
    EXPECT_EQ(e.text(7), QStringLiteral("N"));
    EXPECT_EQ(e.text(8), QStringLiteral("N"));
    // The lines, their amounts in the columns' two decimals (3 × 333.33 = 999.99, VAT 189.9981).
    const QList<db::Row> lineas = admin.select(QStringLiteral(
        "select ENDE_ITEM, ARTI_COD, ENDE_CANT, ENDE_COSTO, ENDE_IVAMONTO, ENDE_TOTAL from ENTRADAS_DETALLE "
        "where ENTR_ID = ? order by ENDE_ITEM"), {id});
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas[0].value(0).toInt(), 1);
    EXPECT_EQ(lineas[0].text(1).trimmed(), QStringLiteral("100101"));
    EXPECT_EQ(db::toDecimalOrZero(lineas[0].value(4)), Decimal(1900));
    EXPECT_EQ(db::toDecimalOrZero(lineas[0].value(5)), Decimal(11900));
    EXPECT_EQ(lineas[1].value(0).toInt(), 2);
    EXPECT_EQ(db::toDecimalOrZero(lineas[1].value(3)), dec("333.33"));
    EXPECT_EQ(db::toDecimalOrZero(lineas[1].value(4)), dec("190.00"));
    EXPECT_EQ(db::toDecimalOrZero(lineas[1].value(5)), dec("1189.99"));
    // The stock came in.
    EXPECT_EQ(existencia("100101", "01"), antes + Decimal(10));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = ?"), {id}),
              2);
    // One voucher, balanced in each book.
    EXPECT_EQ(vouchers(id), 1);
    comprobante_cuadrado(11, id);
    // Printed with its id, then a new entry with the same prefix and its next number.
    EXPECT_EQ(impresa, QString::number(id));
    EXPECT_TRUE(inv.id_entrada.isEmpty() || inv.id_entrada == QString::number(id));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->CDetalle->isEmpty());
    EXPECT_EQ(w->prefijo(), QStringLiteral("0000"));
    EXPECT_EQ(w->numero(), QStringLiteral("000002"));
    EXPECT_TRUE(w->EdConcepto->text().isEmpty());

    // F2 again on the new, empty entry writes nothing more.
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(entradas_registradas(), 1);
    EXPECT_EQ(vouchers(id), 1);
}

// A clerk who registers entries and may not touch the numbering (no administrator, option 10 alone)
// saves an entry and its prefix moves on to the next number, the database's own code writing it; the
// same clerk cannot move the prefix himself, neither by the table nor by the procedure.
TEST_F(GrabarEntrada, AClerkWithoutTheNumberingsRightSavesAnEntryAndItsPrefixMovesOn)
{
    CierreVentanas cierre(QStringLiteral("Tfimprentrada"));
    exec(QStringLiteral("update USUARIO set USER_ADMIN = 'N' where USER_COD = 'ADMIN'"));
    exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'ADMIN'"));
    exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('ADMIN', 'INVENTARIO', 10, 'S')"));
    dm.usuario_administrador = false;
    auto actual = [&] {
        return value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 11 and PREF_PRE = '0000'")).toString().trimmed();
    };
    ASSERT_EQ(actual(), QStringLiteral("000001"));
    for (const char *sql : {"update PREFIJOS set PREF_ACTUAL = '000500' where TIDO_COD = 11 and PREF_PRE = '0000'",
                            "execute procedure AVANCE_PREFIJO(11, '0000', '000499')"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(dm.Velquor.execute(QString::fromLatin1(sql)), db::DbError);
    }
    EXPECT_EQ(actual(), QStringLiteral("000001"));

    Tfentrada *w = abra();
    const int bodega = w->CbBodega->findData(QStringLiteral("01"));
    ASSERT_GE(bodega, 0);
    w->CbBodega->setCurrentIndex(bodega);
    emit w->CbBodega->activated(bodega);
    digite(w->EdConcepto, QStringLiteral("Compra de un empleado"));
    tercero(w);
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("10"), QStringLiteral("1000"));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    cierre.detenga();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(entradas_registradas(), 1);
    EXPECT_EQ(actual(), QStringLiteral("000002"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MARCA_TRANSACCION")), 0);
}

// A save that stops after the entry was stored (here the print screen's error) keeps the stored entry
// on screen; F2 then starts the next entry and never writes or posts that one again.
TEST_F(GrabarEntrada, ASecondF2OnAStoredEntryNeverWritesOrPostsItAgain)
{
    RegistroPantallas::instancia().registrar(QStringLiteral("Tfimprentrada"), [](QWidget *) -> QWidget * {
        throw std::runtime_error("la impresora no responde");
    });
    Tfentrada *w = abra();
    tercero(w);
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("2"), QStringLiteral("500"));
    tecla(w, Qt::Key_F2);
    RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprentrada"));
    ASSERT_EQ(entradas_registradas(), 1);
    const int id = value(QStringLiteral("select ENTR_ID from ENTRADAS")).toInt();
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(w->CDetalle->recordCount(), 1) << "the stored entry stays on screen";
    EXPECT_EQ(vouchers(id), 1);
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(entradas_registradas(), 1);
    EXPECT_EQ(lineas_registradas(), 1);
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = ?"), {id}), 1);
    EXPECT_TRUE(w->CDetalle->isEmpty());
    EXPECT_EQ(w->numero(), QStringLiteral("000002"));
}

// The number was taken by someone else meanwhile: the write fails whole, the entry stays with its id,
// and F2 writes it once the number is corrected.
TEST_F(GrabarEntrada, AWriteRefusedForItsNumberKeepsTheEntryAndItsIdForTheNextF2)
{
    exec(QStringLiteral("update PREFIJOS set PREF_AUTO = 'N' where TIDO_COD = 11"));
    Tfentrada *w = abra();
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("2"), QStringLiteral("500"));
    ASSERT_TRUE(poste_linea(w));
    exec(QStringLiteral("insert into ENTRADAS (ENTR_ID, PREF_PRE, BODE_COD, ENTR_NUMERO, ENTR_FECHA, ENTR_USUARIO) "
                        "values (90001, '0000', '01', '000001', '2026-12-01', 'BODEGUERO')"));
    tecla(w, Qt::Key_F2);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_EQ(entradas_registradas(), 1) << "only the other user's";
    EXPECT_EQ(lineas_registradas(), 0);
    const int id = w->CEncabezado->value(QStringLiteral("ENTR_ID")).toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
    dialogs.clear();
    digite(w->EdNumero, QStringLiteral("8"));
    EXPECT_EQ(w->numero(), QStringLiteral("000008"));
    tecla(w, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = ? and ENTR_NUMERO = '000008'"), {id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE where ENTR_ID = ?"), {id}), 1);
}

// Another user posts the same item while the entry is written: the write waits, meets an update
// conflict once the other commits, and is written again whole; the user sees nothing of it.
TEST_F(GrabarEntrada, AWriteThatMeetsAnotherUsersIsWrittenAgainWhole)
{
    Tfentrada *w = abra();
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("4"), QStringLiteral("700"));
    ASSERT_TRUE(poste_linea(w));
    // The other user's transaction holds the prefix the entry moves forward.
    entrada_fixture::OtroUsuarioRetiene otro(admin.params(), dm.Velquor, 11, QStringLiteral("0000"));
    tecla(w, Qt::Key_F2);
    const bool esperando = otro.espero();
    EXPECT_TRUE(esperando) << "the write waited for the other user";
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(entradas_registradas(), 1);
    EXPECT_EQ(lineas_registradas(), 1);
    EXPECT_TRUE(w->CDetalle->isEmpty());
}

// A stored entry whose posting fails (the supplier account asks for a third party): the errors are
// shown, the entry stays stored without a voucher, and the next entry starts.
TEST_F(GrabarEntrada, PostingErrorsAreShownAndTheNextEntryStartsAnyway)
{
    Tfentrada *w = abra();
    digite_linea(w, QStringLiteral("100101"), QStringLiteral("2"), QStringLiteral("500"));
    dialogs.clear();
    tecla(w, Qt::Key_F2);
    ASSERT_EQ(entradas_registradas(), 1);
    const int id = value(QStringLiteral("select ENTR_ID from ENTRADAS")).toInt();
    ASSERT_EQ(infos().size(), 1);
    EXPECT_TRUE(infos().first().startsWith(QStringLiteral("Se presentaron los siguientes errores en la contabilización: ")))
        << infos().first().toStdString();
    EXPECT_EQ(vouchers(id), 0);
    EXPECT_EQ(lineas_registradas(), 1);
    EXPECT_TRUE(w->CDetalle->isEmpty());
    EXPECT_EQ(w->numero(), QStringLiteral("000002"));
}

// "F8:Trae Negativos": the items below zero in the header's warehouse at its date come in as lines
// with the missing quantity and the cost the stock procedure reports.
TEST_F(GrabarEntrada, NegativeStockBecomesLinesOfTheEntry)
{
    const Decimal hay = existencia("100105", "01");
    exec(QStringLiteral("execute procedure GRABE_MOVIMIENTO(14, 777, 1, '100105', '01', null, null, null, ?, ?, 1000, null, null)"),
         {QDate(2026, 12, 1), QVariant::fromValue(Decimal(0) - hay - Decimal(5))});
    ASSERT_EQ(existencia("100105", "01"), Decimal(-5));
    Tfentrada *w = abra();
    const int bodega = w->CbBodega->findData(QStringLiteral("01"));
    w->CbBodega->setCurrentIndex(bodega);
    emit w->CbBodega->activated(bodega);
    w->BtNegativos->click();
    EXPECT_TRUE(w->PnNegativos->isVisible());
    w->CbFamiliaDesde->setCurrentText(QStringLiteral("10"));
    w->CbFamiliaHasta->setCurrentText(QStringLiteral("10"));
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    w->BtTraeExistencias->click();
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral(
                               "Desea traer las existencias negativas del rango indicado en la bodega 01 a la fecha 2026/12/12?")});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_EQ(w->CDetalle->recordCount(), 1);
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ARTI_COD")), QStringLiteral("100105"));
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_CANT")), Decimal(5));
    EXPECT_FALSE(valor(w, QStringLiteral("ENDE_COSTO")).isZero());
    EXPECT_FALSE(w->PnNegativos->isVisible());
    // Nothing below zero in the range: the message, no lines.
    w->BtNegativos->click();
    w->CbFamiliaDesde->setCurrentText(QStringLiteral("60"));
    w->CbFamiliaHasta->setCurrentText(QStringLiteral("60"));
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes).expectQuestion(ui::Answer::No);
    w->BtTraeExistencias->click();
    EXPECT_EQ(infos(), QStringList{QStringLiteral("No hay artículos en la bodega a esa fecha.")});
    EXPECT_EQ(w->CDetalle->recordCount(), 1);
}

// "F7:Traer Salida": the lines of a registered exit, found by its prefix and number, come in as lines
// of the entry; a draft with that number is never copied, and the panel stays open for another exit.
TEST_F(GrabarEntrada, TheLinesOfAnExitComeInThroughItsPanel)
{
    const QString unidad = value(QStringLiteral("select ARTI_UNIDAD from ARTICULO where ARTI_COD = '100101'")).toString().trimmed();
    const char *cabecera = "insert into SALIDAS (SALI_ID, PREF_PRE, BODE_COD, SALI_NUMERO, SALI_FECHA, SALI_USUARIO) "
                           "values (?, '0000', '01', ?, '2026-11-20', 'ADMIN')";
    const char *linea = "insert into SALIDAS_DETALLE (SALI_ID, SADE_ITEM, ARTI_COD, SADE_CODBAR, BODE_COD, SADE_CANT, "
                        "SADE_UNIDAD, SADE_FACTOR) values (?, ?, ?, ?, '01', ?, ?, 1)";
    exec(QString::fromLatin1(cabecera), {-7, QStringLiteral("000124")});
    exec(QString::fromLatin1(linea), {-7, 1, QStringLiteral("100105"), QStringLiteral("100105"), 9, unidad});
    exec(QString::fromLatin1(cabecera), {9001, QStringLiteral("000123")});
    exec(QString::fromLatin1(linea), {9001, 1, QStringLiteral("100101"), QStringLiteral("100101"), 3, unidad});
    exec(QString::fromLatin1(linea), {9001, 2, QStringLiteral("100105"), QStringLiteral("100105"), 2, unidad});
    exec(QString::fromLatin1(cabecera), {9002, QStringLiteral("000125")});

    Tfentrada *w = abra();
    QTest::mouseClick(w->BtTraerSalida, Qt::LeftButton);
    ASSERT_TRUE(w->PnSalida->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->CbPrefSalida);
    ASSERT_GE(w->CbPrefSalida->findText(QStringLiteral("0000")), 0);
    w->CbPrefSalida->setCurrentIndex(w->CbPrefSalida->findText(QStringLiteral("0000")));
    auto copie = [&](const QString &numero) {
        w->EdNumSalida->setFocus();
        w->EdNumSalida->selectAll();
        teclas(numero);
        tecla(w, Qt::Key_F2);
    };

    struct Caso {
        const char *caso, *numero;
        QList<ui::Answer> respuestas;
        QStringList preguntas, avisos;
        QStringList articulos;   // the lines after the copy
    };
    const QString pregunta = QStringLiteral("Desea traer los items de la salida 0000000123?");
    const QString reemplazo = QStringLiteral("Perderá los items actuales y se reemplazarán por las existencias a la fecha");
    const Caso casos[] = {
        {"a draft's number is not an exit's", "000124", {}, {}, {}, {}},
        {"an unknown number", "999999", {}, {}, {}, {}},
        {"declined", "000123", {ui::Answer::No}, {pregunta}, {}, {}},
        {"copied", "000123", {ui::Answer::Yes}, {pregunta}, {}, {"100101", "100105"}},
        {"copied again, keeping the lines", "000123", {ui::Answer::Yes, ui::Answer::No}, {pregunta, reemplazo}, {},
         {"100101", "100105", "100101", "100105"}},
        {"copied again, replacing them", "000123", {ui::Answer::Yes, ui::Answer::Yes}, {pregunta, reemplazo}, {},
         {"100101", "100105"}},
        {"an exit without lines", "000125", {ui::Answer::Yes, ui::Answer::No},
         {QStringLiteral("Desea traer los items de la salida 0000000125?"), reemplazo},
         {QStringLiteral("No hay artículos en la salida.")}, {"100101", "100105"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        for (ui::Answer a : c.respuestas)
            dialogs.expectQuestion(a);
        copie(QString::fromLatin1(c.numero));
        EXPECT_EQ(preguntas(), c.preguntas);
        EXPECT_EQ(infos(), c.avisos);
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        QStringList articulos;
        w->CDetalle->first();
        for (int i = 0; i < w->CDetalle->recordCount(); ++i, w->CDetalle->next())
            articulos << w->CDetalle->text(QStringLiteral("ARTI_COD"));
        EXPECT_EQ(articulos, c.articulos);
        EXPECT_TRUE(w->PnSalida->isVisible());
    }
    // The copied lines carry the exit's quantities, valued as the entry values its own lines.
    w->CDetalle->first();
    EXPECT_EQ(valor(w, QStringLiteral("ENDE_CANT")), Decimal(3));
    EXPECT_EQ(w->CDetalle->text(QStringLiteral("ENDE_UNIDAD")), unidad);
    // Esc leaves the panel, not the entry.
    dialogs.clear();
    w->EdNumSalida->setFocus();
    tecla(w, Qt::Key_Escape);
    EXPECT_FALSE(w->PnSalida->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(preguntas().isEmpty());
}

}  // namespace entrada_grabar
