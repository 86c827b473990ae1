// The notes about a customer: the list newest first, a new note with its reminder, a receivables note
// naming a document by its prefix and number (cut by its kind) or chosen in the receivables, the
// restriction to receivables notes, the change and the delete of a note, and ids from the database.

#include "fixture_clientes.h"

#include "parties/buscnotas.h"
#include "parties/modnotacliente.h"
#include "parties/notascliente.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "support/sustitutas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace notas_de_clientes {

class NotasClienteTest : public pruebas_clientes::ClientesTest {
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        if (HasFatalFailure())
            return;
        cliente_de(kNit, QStringLiteral("FERRETERIA EL TORNILLO FELIZ"));
        cliente_de(kOtro, QStringLiteral("OTRO CLIENTE"));
        // An invoice FV01-00001234 of the customer's branch "03", a debit note ND01-000045, and an
        // invoice of another customer with the same number.
        movimiento(kNit, 31, 500, 31, 500, QDate(2026, 12, 1), "900", QStringLiteral("FV01"), QStringLiteral("00001234"),
                   QStringLiteral("03"));
        movimiento(kNit, 41, 501, 41, 501, QDate(2026, 12, 2), "50", QStringLiteral("ND01"), QStringLiteral("000045"));
        movimiento(kOtro, 31, 502, 31, 502, QDate(2026, 12, 1), "700", QStringLiteral("FV02"), QStringLiteral("00001234"));
    }

    Tfbuscnotas *abra_lista(bool cartera = false)
    {
        ter.nit_consulta = kNit;
        ter.notas_cartera = cartera;
        auto *w = ui::ScreenBase::create<Tfbuscnotas>();
        activate(w);
        return w;
    }
    Tfnotascliente *nueva_desde(Tfbuscnotas *lista)
    {
        activate(lista);
        tecla(Qt::Key_F5);
        auto *n = abierta<Tfnotascliente>();
        if (n)
            activate(n);
        return n;
    }
    db::Row nota(qint64 id)
    {
        return admin.selectOne(QStringLiteral("select TINO_COD, NOCL_FECHA, NOCL_TEXTO, NOCL_ALARMA, NOCL_TIPODOC, NOCL_IDDOC, "
                                              "NOCL_NUMDOC, CLSU_COD, TERC_NIT from NOTAS_CLIENTES where NOCL_ID = ?"),
                               {id});
    }
    qint64 ultima_nota() { return value(QStringLiteral("select max(NOCL_ID) from NOTAS_CLIENTES")).toLongLong(); }
    static QStringList columna(Tfbuscnotas *w, const char *campo)
    {
        QStringList valores;
        QAbstractItemModel *m = w->GrNotas->model();
        const int c = w->CNotas->columnOfField(QString::fromLatin1(campo));
        for (int r = 0; r < m->rowCount(); ++r)
            valores << m->index(r, c).data(db::ClientDataSet::RawValueRole).toString();
        return valores;
    }

    static inline const QString kNit = QStringLiteral("600000001");
    static inline const QString kOtro = QStringLiteral("600000002");
};

TEST_F(NotasClienteTest, AReferenceIsCutByTheWidthOfItsKind)
{
    const struct {
        const char *clase, *referencia;
        int tipo;
        const char *prefijo, *numero;
    } casos[] = {
        {"FACTVENT", "FV0100001234", 31, "FV01", "00001234"},
        {"NOTADBCL", "ND01000045", 41, "ND01", "000045"},
        {"NOTACRCL", "NC1000046", 42, "NC1", "000046"},
        {"DEVOCHEQ", "CH000009", 77, "CH", "000009"},
        {"ANTICIPO", "12345", 45, "", "12345"},       // shorter than the width: all number
        {"FACTVENT", "00001234", 31, "", "00001234"},  // exactly the width
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.referencia);
        const notas_cliente::Referencia r = notas_cliente::corte(QString::fromLatin1(c.clase), QString::fromLatin1(c.referencia));
        EXPECT_EQ(r.tipo, c.tipo);
        EXPECT_EQ(r.prefijo, QString::fromLatin1(c.prefijo));
        EXPECT_EQ(r.numero, QString::fromLatin1(c.numero));
    }
    const struct {
        const char *tipo, *clase;
    } tipos[] = {{"31", "FACTVENT"}, {"41", "NOTADBCL"}, {"77", "DEVOCHEQ"}, {"42", "NOTACRCL"}, {"45", "ANTICIPO"}, {"99", "ANTICIPO"}};
    for (const auto &t : tipos)
        EXPECT_EQ(notas_cliente::clase_de_tipo(QString::fromLatin1(t.tipo)), QString::fromLatin1(t.clase));
}

TEST_F(NotasClienteTest, AReceivablesNoteNamesTheDocumentTypedAndKeepsTenCharacters)
{
    auto *lista = abra_lista(true);
    auto *n = nueva_desde(lista);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Notas de clientes"));
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    EXPECT_EQ(n->EdNit->text(), kNit);
    EXPECT_EQ(n->EdNombre->text(), QStringLiteral("FERRETERIA EL TORNILLO FELIZ"));
    // Restricted: type 3 fixed, no picker, the document controls enabled; the flag is reset.
    EXPECT_EQ(n->CbTipo->currentData().toInt(), 3);
    EXPECT_FALSE(n->CbTipo->isEnabled());
    EXPECT_FALSE(n->BtDocumento->isVisible());
    EXPECT_TRUE(n->EdDocumento->isEnabled());
    EXPECT_FALSE(ter.notas_cartera);
    // Today and a reminder 30 days on.
    EXPECT_EQ(n->DtFecha->date(), QDate(2026, 12, 12));
    EXPECT_EQ(n->DtRecordar->date(), QDate(2027, 1, 11));
    EXPECT_TRUE(n->EdMensaje->hasFocus());
    digite(n->EdMensaje, QStringLiteral("Llamar por el saldo"));
    n->CbClaseDoc->setCurrentIndex(n->CbClaseDoc->findText(QStringLiteral("FACTVENT")));
    digite(n->EdDocumento, QStringLiteral("FV0100001234"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(u'|').toStdString();
    QPointer<Tfnotascliente> vigia(n);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_TRUE(!vigia || !vigia->isVisible());
    const qint64 id = ultima_nota();
    const db::Row r = nota(id);
    EXPECT_EQ(r.value(0).toInt(), 3);
    EXPECT_EQ(r.text(2), QStringLiteral("Llamar por el saldo"));
    EXPECT_EQ(r.value(3).toDate(), QDate(2027, 1, 11));
    EXPECT_EQ(r.value(4).toInt(), 31);
    EXPECT_EQ(r.value(5).toInt(), 500);
    EXPECT_EQ(r.text(6), QStringLiteral("FV01000012"));   // the first ten characters
    EXPECT_EQ(r.text(7), QStringLiteral("03"));           // the document's branch of the customer
    EXPECT_EQ(r.text(8), kNit);
    // The list shows it at once when it is active again.
    activate(lista);
    EXPECT_EQ(columna(lista, "NOCL_TEXTO"), QStringList{QStringLiteral("Llamar por el saldo")});
    EXPECT_EQ(columna(lista, "TIDO_NOMCORTO"), QStringList{QStringLiteral("FACTVENT")});

    // The restriction served once: the next new note starts free, with its document controls off.
    auto *n2 = nueva_desde(lista);
    ASSERT_NE(n2, nullptr);
    EXPECT_TRUE(n2->CbTipo->isEnabled());
    EXPECT_EQ(n2->CbTipo->currentData().toInt(), 1);
    EXPECT_FALSE(n2->EdDocumento->isEnabled());
    // A debit note of ten characters: four of prefix, six of number.
    n2->CbTipo->setCurrentIndex(n2->CbTipo->findData(3));
    EXPECT_TRUE(n2->EdDocumento->isEnabled());
    n2->CbClaseDoc->setCurrentIndex(n2->CbClaseDoc->findText(QStringLiteral("NOTADBCL")));
    digite(n2->EdMensaje, QStringLiteral("Nota debito"));
    digite(n2->EdDocumento, QStringLiteral("ND01000045"));
    tecla(Qt::Key_F2);
    const db::Row d = nota(ultima_nota());
    EXPECT_EQ(d.value(4).toInt(), 41);
    EXPECT_EQ(d.value(5).toInt(), 501);
    EXPECT_EQ(d.text(6), QStringLiteral("ND01000045"));
    EXPECT_EQ(d.text(7), QStringLiteral("01"));
    // Two notes, two ids from the generator.
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct NOCL_ID) from NOTAS_CLIENTES where TERC_NIT = ?"), {kNit}), 2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
}

TEST_F(NotasClienteTest, AReferenceThatNamesNoDocumentOfTheCustomerIsEmptied)
{
    auto *lista = abra_lista(true);
    auto *n = nueva_desde(lista);
    ASSERT_NE(n, nullptr);
    n->CbClaseDoc->setCurrentIndex(n->CbClaseDoc->findText(QStringLiteral("FACTVENT")));
    const char *const malas[] = {
        "FV0200001234",   // the other customer's invoice
        "FV0100009999",   // no such number
        "ND01000045",     // a debit note typed as an invoice: 8 digits of number are "01000045"
        "FV01'0001234",   // a quote is a character like any other
    };
    for (const char *m : malas) {
        SCOPED_TRACE(m);
        dialogs.clear();
        digite(n->EdDocumento, QString::fromLatin1(m));
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No existe el documento a pagar")});
        EXPECT_TRUE(n->EdDocumento->text().isEmpty());
    }
    digite(n->EdMensaje, QStringLiteral("Sin documento"));
    tecla(Qt::Key_F2);
    const db::Row r = nota(ultima_nota());
    EXPECT_EQ(r.value(4).toInt(), 0);
    EXPECT_EQ(r.value(5).toInt(), 0);
    EXPECT_TRUE(r.text(6).isEmpty());
    EXPECT_EQ(r.text(7), QStringLiteral("01"));
}

TEST_F(NotasClienteTest, ADocumentChosenInTheReceivablesBecomesTheReference)
{
    PantallasSustitutas otras;
    QStringList vistos;
    otras.registre(QStringLiteral("Tfcartcliente"), [&](const QString &) {
        vistos << ter.nit_seleccionado + u'/' + dm.fecha_documento + u'/' + (car.seleccion_documento_cartera ? u'S' : u'N');
    });
    auto *lista = abra_lista(false);
    auto *n = nueva_desde(lista);
    ASSERT_NE(n, nullptr);
    // The picker only while the document controls apply.
    QTest::mouseClick(n->BtDocumento, Qt::LeftButton);
    EXPECT_TRUE(vistos.isEmpty());
    n->CbTipo->setCurrentIndex(n->CbTipo->findData(3));
    QTest::mouseClick(n->BtDocumento, Qt::LeftButton);
    EXPECT_EQ(vistos, QStringList{kNit + QStringLiteral("/2026/12/12/S")});
    // The receivables hand the document back; the note takes it when it is active again.
    dm.tipo_documento_seleccionado = QStringLiteral("41");
    dm.prefijo_seleccionado = QStringLiteral("ND01");
    dm.numero_seleccionado = QStringLiteral("000045");
    n->CbTipo->setCurrentIndex(n->CbTipo->findData(1));
    n->activar();
    EXPECT_TRUE(dm.numero_seleccionado.isEmpty());
    EXPECT_EQ(n->CbTipo->currentData().toInt(), 3);
    EXPECT_EQ(n->CbClaseDoc->currentText(), QStringLiteral("NOTADBCL"));
    EXPECT_EQ(n->EdDocumento->text(), QStringLiteral("ND01000045"));
    EXPECT_TRUE(n->EdMensaje->hasFocus());
    digite(n->EdMensaje, QStringLiteral("Elegido en cartera"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(nota(ultima_nota()).value(5).toInt(), 501);
}

TEST_F(NotasClienteTest, TheListChangesAndDeletesNotesAndIdsComeFromTheGenerator)
{
    // Notes written by the database with the id the screens used to write, and one of receivables.
    for (const char *texto : {"Primera", "Segunda"})
        exec(QStringLiteral("insert into NOTAS_CLIENTES (NOCL_ID, TERC_NIT, TINO_COD, NOCL_FECHA, NOCL_TEXTO) values (1, ?, 1, ?, ?)"),
             {kNit, QDate(2026, 12, QString::fromLatin1(texto) == QLatin1String("Primera") ? 1 : 5), QString::fromLatin1(texto)});
    exec(QStringLiteral("insert into NOTAS_CLIENTES (TERC_NIT, TINO_COD, NOCL_FECHA, NOCL_TEXTO) values (?, 3, ?, 'De cartera')"),
         {kNit, QDate(2026, 11, 1)});
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct NOCL_ID) from NOTAS_CLIENTES where TERC_NIT = ?"), {kNit}), 3);
    auto *lista = abra_lista(false);
    EXPECT_EQ(lista->size(), QSize(655, 284));
    // Newest first.
    EXPECT_EQ(columna(lista, "NOCL_TEXTO"),
              (QStringList{QStringLiteral("Segunda"), QStringLiteral("Primera"), QStringLiteral("De cartera")}));
    EXPECT_EQ(columna(lista, "TINO_NOM"), (QStringList{QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("CARTERA")}));
    // Restricted: only the receivables note.
    auto *cartera = abra_lista(true);
    EXPECT_EQ(columna(cartera, "NOCL_TEXTO"), QStringList{QStringLiteral("De cartera")});
    EXPECT_TRUE(ter.notas_cartera);   // left for the note screen
    cartera->close();
    ter.notas_cartera = true;

    // Enter on "Primera": its change.
    activate(lista);
    lista->GrNotas->setFocus();
    lista->GrNotas->setCurrentIndex(lista->GrNotas->model()->index(1, 0));
    tecla(Qt::Key_Return);
    auto *m = abierta<Tfmodnotacliente>();
    ASSERT_NE(m, nullptr);
    activate(m);
    EXPECT_FALSE(ter.notas_cartera);
    EXPECT_TRUE(ter.nit_consulta.isEmpty());
    EXPECT_TRUE(ter.id_nota_cliente.isEmpty());
    EXPECT_EQ(m->EdTipo->text(), QStringLiteral("GENERAL"));
    EXPECT_EQ(m->EdMensaje->text(), QStringLiteral("Primera"));
    digite(m->EdMensaje, QStringLiteral("Primera, corregida"));
    digite(m->DtRecordar, QStringLiteral("2027/02/01"));
    QPointer<Tfmodnotacliente> vigia(m);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_TRUE(!vigia || !vigia->isVisible());
    EXPECT_EQ(value(QStringLiteral("select NOCL_ALARMA from NOTAS_CLIENTES where NOCL_TEXTO = 'Primera, corregida'")).toDate(),
              QDate(2027, 2, 1));
    activate(lista);
    EXPECT_TRUE(columna(lista, "NOCL_TEXTO").contains(QStringLiteral("Primera, corregida")));

    // F3 on the first: asked with its text; No keeps it, Yes removes it at once.
    lista->GrNotas->setFocus();
    lista->GrNotas->setCurrentIndex(lista->GrNotas->model()->index(0, 0));
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from NOTAS_CLIENTES where NOCL_TEXTO = 'Segunda'")), 1);
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question).value(1), QStringLiteral("Desea borrar definitivamente la Nota Segunda"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from NOTAS_CLIENTES where NOCL_TEXTO = 'Segunda'")), 0);
    EXPECT_EQ(columna(lista, "NOCL_TEXTO").size(), 2);
}

TEST_F(NotasClienteTest, TheChangeOfANoteThatIsNotThereSaysSoAndCloses)
{
    for (const char *id : {"", "999999", "1 or 1=1"}) {
        SCOPED_TRACE(id);
        dialogs.clear();
        ter.id_nota_cliente = QString::fromLatin1(id);
        auto *m = ui::ScreenBase::create<Tfmodnotacliente>();
        QPointer<Tfmodnotacliente> vigia(m);
        activate(m);
        EXPECT_EQ(infos(), QStringList{QStringLiteral("No se encontró la nota de cliente.")});
        EXPECT_TRUE(!vigia || !vigia->isVisible());
    }
}

TEST_F(NotasClienteTest, ANoteTheDatabaseRefusesKeepsTheScreenOpen)
{
    auto *lista = abra_lista(false);
    auto *n = nueva_desde(lista);
    ASSERT_NE(n, nullptr);
    digite(n->EdMensaje, QStringLiteral("Se pierde el cliente"));
    // The customer is gone meanwhile: the foreign key refuses the note.
    exec(QStringLiteral("delete from CLIENTES where TERC_NIT = ?"), {kNit});
    exec(QStringLiteral("delete from MOVIMIENTO_CLIENTES where TERC_NIT = ?"), {kNit});
    exec(QStringLiteral("delete from TERCEROS where TERC_NIT = ?"), {kNit});
    tecla(Qt::Key_F2);
    EXPECT_FALSE(errors().isEmpty());
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from NOTAS_CLIENTES where NOCL_TEXTO = 'Se pierde el cliente'")), 0);
}

}  // namespace notas_de_clientes
