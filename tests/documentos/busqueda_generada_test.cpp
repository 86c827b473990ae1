// The family's search over documents that another document made (their type of reference is not 0):
// F3 neither annuls nor deletes them, it names the option to use; and the kind's hook after an
// annulment runs once the annulment has committed, never after a refusal, a "No" or a deletion.
// Stock entries stand for the kind here: the kind's definition names its type-of-reference column and
// its noun, as a kind whose documents are made by others does.
// The choices of "Buscar por" come from the kind's definition (the family's four when it names none),
// a date choice finds the day typed (and nothing for text that is no date), a kind with a destination
// warehouse lists both warehouses and its confirmation and shows a branch user the documents that enter
// its warehouses as well; transfers stand for such a kind, driven through the base's search screen.

#include "entradas/documentos_entrada.h"
#include "traslados/documentos_traslado.h"

#include "documents/busquedadocumento.h"
#include "documents/definicion.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/ordenrejilla.h"
#include "stock/entrada.h"
#include "stock/traslado.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>

namespace busqueda_generada {

using documentos_entrada::EntradasPantallaTest;

// The entries' definition with the type-of-reference column and the noun of its sentences.
const documentos::Definicion &definicion()
{
    static const documentos::Definicion d = [] {
        documentos::Definicion e = entradas::definicion();
        e.cab.tiporef = QStringLiteral("ENTR_TIPOREF");
        e.vocabulario.sustantivo = QStringLiteral("entrada");
        return e;
    }();
    return d;
}

// A kind's search that notes each annulment its hook hears, and what the database held then.
class BusquedaConEfecto : public TBusquedaDocumento {
public:
    explicit BusquedaConEfecto(QWidget *parent = nullptr) : TBusquedaDocumento(definicion(), parent) {}
    QStringList oidas;   // id + "|" + ENTR_ANULADO read on another connection when the hook ran

protected:
    void despues_de_anular(qint64 id) override
    {
        // Read on a connection of its own: the annulment is committed by then.
        db::Connection otra(QStringLiteral("otra"));
        otra.params() = fdm->Velquor.params();
        otra.open();
        oidas << QString::number(id) + u'|' +
                     otra.selectValue(QStringLiteral("select ENTR_ANULADO from ENTRADAS where ENTR_ID = ?"), {id}).toString();
    }
};

class BusquedaGeneradaTest : public EntradasPantallaTest {
protected:
    QString anulado(qint64 id)
    {
        return value(QStringLiteral("select ENTR_ANULADO from ENTRADAS where ENTR_ID = ?"), {id}).toString();
    }
    void hecha_por(qint64 id, const QVariant &tipo, qint64 idref)
    {
        exec(QStringLiteral("update ENTRADAS set ENTR_TIPOREF = ?, ENTR_IDREF = ? where ENTR_ID = ?"), {tipo, idref, id});
    }
    static void elija(BusquedaConEfecto *w, qint64 id)
    {
        ASSERT_TRUE(w->ubique(id));
        w->GrDocumentos->setFocus();
    }
};

TEST_F(BusquedaGeneradaTest, ADocumentMadeByAnotherIsNeitherAnnulledNorDeletedAndTheOptionIsNamed)
{
    entrada({1, "0000", "000001", QDate(2026, 12, 1), "Compra"});
    entrada({2, "0000", "000002", QDate(2026, 12, 2), "Copia de salida"});
    entrada({3, "0000", "000003", QDate(2026, 12, 3), "Copia de otra entrada"});
    hecha_por(2, 12, 77);
    hecha_por(3, 11, 78);
    usuario(QStringLiteral("ADMIN"), false, {11, 12});
    auto *w = abra<BusquedaConEfecto>();
    ASSERT_TRUE(w);
    // Listed, not shown.
    EXPECT_GE(w->CBusccomp->fieldIndex(QStringLiteral("ENTR_TIPOREF")), 0);
    EXPECT_FALSE(w->GrDocumentos->visibleColumns().contains(w->GrDocumentos->columnOf(QStringLiteral("ENTR_TIPOREF"))));

    struct Caso {
        const char *caso;
        qint64 id;
        bool administrador, razones;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"made by an exit", 2, false, false, "Debe utilizar la opcion Salida de inventario para borrar la entrada"},
        {"made by an entry", 3, false, false, "Debe utilizar la opcion Entrada de inventario para borrar la entrada"},
        // Refused before any reason is asked.
        {"with reasons asked", 2, false, true, "Debe utilizar la opcion Salida de inventario para borrar la entrada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", c.razones ? "SI" : "NO");
        dm.usuario_administrador = c.administrador;
        elija(w, c.id);
        dialogs.clear();
        tecla(Qt::Key_F3);
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());
        EXPECT_FALSE(w->panel_razon_visible());
        EXPECT_EQ(anulado(c.id), QStringLiteral("N"));
    }
    EXPECT_TRUE(w->oidas.isEmpty());

    // Annulled meanwhile (by the document that made it): an administrator cannot delete it here either.
    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 2"));
    w->activar();
    dm.usuario_administrador = true;
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "NO");
    elija(w, 2);
    dialogs.clear();
    tecla(Qt::Key_F3);
    EXPECT_EQ(infos(), QStringList{"Debe utilizar la opcion Salida de inventario para borrar la entrada"});
    EXPECT_TRUE(dialogs.texts(ui::RecordingDialogs::Kind::Question).isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = 2")), 1);

    // A type of reference 0 (or none) is a document typed by hand: annulled as always.
    hecha_por(3, 0, 0);
    w->activar();
    elija(w, 3);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(ui::RecordingDialogs::Kind::Question), QStringList{"Esta seguro de anular la entrada 0000000003?"});
    EXPECT_EQ(anulado(3), QStringLiteral("S"));
    EXPECT_EQ(w->oidas, QStringList{"3|S"});
    EXPECT_EQ(anulado(1), QStringLiteral("N"));
}

TEST_F(BusquedaGeneradaTest, TheHookAfterAnAnnulmentHearsOnlyACommittedAnnulment)
{
    entrada({1, "0000", "000001", QDate(2026, 12, 1)});
    entrada({2, "0000", "000002", QDate(2026, 12, 2)});
    usuario(QStringLiteral("ADMIN"), false, {11, 12});
    auto *w = abra<BusquedaConEfecto>();
    ASSERT_TRUE(w);

    // "No": nothing, no hook.
    elija(w, 1);
    dialogs.expectQuestion(ui::Answer::No);
    tecla(Qt::Key_F3);
    EXPECT_EQ(anulado(1), QStringLiteral("N"));
    EXPECT_TRUE(w->oidas.isEmpty());

    // Annulled by another user after the list was read: nothing changes, no hook.
    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = 2"));
    elija(w, 2);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_TRUE(w->oidas.isEmpty());

    // Annulled: the hook hears it once, committed.
    elija(w, 1);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(anulado(1), QStringLiteral("S"));
    EXPECT_EQ(w->oidas, QStringList{"1|S"});

    // An administrator deletes the annulled one: a deletion is no annulment, no hook.
    dm.usuario_administrador = true;
    elija(w, 1);
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = 1")), 0);
    EXPECT_EQ(w->oidas, QStringList{"1|S"});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// --- choices of the definition, dates, two warehouses -------------------------------------------

// The base's search over the transfers' definition (the kind's own screen adds only its leaves).
class BusquedaTraslados : public TBusquedaDocumento {
public:
    explicit BusquedaTraslados(QWidget *parent = nullptr) : TBusquedaDocumento(traslados::definicion(), parent) {}
};
// ... and over the entries' (no choices of its own, one warehouse).
class BusquedaEntradas : public TBusquedaDocumento {
public:
    explicit BusquedaEntradas(QWidget *parent = nullptr) : TBusquedaDocumento(entradas::definicion(), parent) {}
};

class BusquedaDefinicionTest : public documentos_traslado::TrasladosPantallaTest {
protected:
    // The rows the grid shows, in its order, as prefix + number.
    static QStringList lista(TBusquedaDocumento *w, const char *numero = "TRAN_NUMERO")
    {
        QStringList t;
        const int pref = w->CBusccomp->columnOfField(QStringLiteral("PREF_PRE"));
        const int num = w->CBusccomp->columnOfField(QString::fromLatin1(numero));
        for (int r = 0; r < w->OrdenDocumentos->rowCount(); ++r)
            t << w->OrdenDocumentos->index(r, pref).data().toString().trimmed() + w->OrdenDocumentos->index(r, num).data().toString();
        return t;
    }
    static QStringList titulos(TBusquedaDocumento *w)
    {
        QStringList t;
        for (int c : w->GrDocumentos->visibleColumns())
            t << w->OrdenDocumentos->headerData(c, Qt::Horizontal).toString();
        return t;
    }
    static QStringList opciones(TBusquedaDocumento *w)
    {
        QStringList t;
        for (QAbstractButton *b : w->RgBuscar->buttons())
            t << b->text();
        return t;
    }
    // A choice clicked, the position box set, the text typed key by key and Enter, as a user does.
    static void busque(TBusquedaDocumento *w, int opcion, bool cualquierPosicion, const QString &texto)
    {
        w->RgBuscar->button(opcion)->click();
        if (w->CbCualquierPosicion->isChecked() != cualquierPosicion)
            w->CbCualquierPosicion->click();
        w->EdBuscar->setFocus();
        w->EdBuscar->selectAll();
        QTest::keyClick(w->EdBuscar, Qt::Key_Backspace);
        teclee(w->EdBuscar, texto);
        QTest::keyClick(w->EdBuscar, Qt::Key_Return);
    }
};

TEST_F(BusquedaDefinicionTest, TheChoicesAndColumnsAreTheKindsAndAKindWithoutChoicesKeepsTheFamilysFour)
{
    traslado({1, "0000", "000001", QDate(2026, 12, 1), "01", "02", "Reposición", "", "S"});
    traslado({2, "0000", "000002", QDate(2026, 12, 2), "02", "01", "Devolución"});
    auto *w = abra<BusquedaTraslados>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Búsqueda de traslados"));
    EXPECT_EQ(opciones(w), (QStringList{"&Número", "&Fecha", "Conce&pto", "&Referencia"}));
    // The concept is chosen at first, as the definition says.
    EXPECT_EQ(w->RgBuscar->checkedId(), 2);
    EXPECT_EQ(TBusquedaDocumento::opcion_inicial(traslados::definicion()), 2);
    EXPECT_EQ(titulos(w), (QStringList{"Prefijo", "Número", "Fecha", "Concepto", "Referencia", "Origen", "Destino", "Confirmado", "Anulado"}));
    const int confirmado = w->GrDocumentos->columnOf(QStringLiteral("TRAN_CONFIRMA"));
    EXPECT_TRUE(w->GrDocumentos->isCheckColumn(confirmado));
    EXPECT_TRUE(w->GrDocumentos->isCheckColumn(w->GrDocumentos->columnOf(QStringLiteral("TRAN_ANULADO"))));
    // Newest first; the warehouses and the confirmation as stored.
    EXPECT_EQ(lista(w), (QStringList{"0000000002", "0000000001"}));
    const auto celda = [w](int fila, const char *campo) {
        return w->OrdenDocumentos->index(fila, w->CBusccomp->columnOfField(QString::fromLatin1(campo)));
    };
    EXPECT_EQ(celda(0, "BODE_COD").data().toString(), QStringLiteral("02"));
    EXPECT_EQ(celda(0, "TRAN_BODDES").data().toString(), QStringLiteral("01"));
    EXPECT_FALSE(w->GrDocumentos->isChecked(celda(0, "TRAN_CONFIRMA")));
    EXPECT_TRUE(w->GrDocumentos->isChecked(celda(1, "TRAN_CONFIRMA")));
    // Each choice searches its own column.
    busque(w, 2, true, QStringLiteral("reposicion"));
    EXPECT_EQ(lista(w), QStringList{"0000000001"});
    busque(w, 0, true, QStringLiteral("2"));
    EXPECT_EQ(lista(w), QStringList{"0000000002"});
    w->close();

    // A kind that names no choices keeps the family's four, the third party first, one warehouse "Bod.".
    entrada({1, "0000", "000001", QDate(2026, 12, 1), "Compra"});
    auto *e = abra<BusquedaEntradas>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(opciones(e), (QStringList{"&Número", "Conce&pto", "&Tercero", "&Referencia"}));
    EXPECT_EQ(e->RgBuscar->checkedId(), TBusquedaDocumento::Tercero);
    EXPECT_EQ(titulos(e), (QStringList{"Prefijo", "Número", "Fecha", "Concepto", "Referencia", "Tercero", "Bod.", "Anul."}));
    EXPECT_EQ(lista(e, "ENTR_NUMERO"), QStringList{"0000000001"});
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(BusquedaDefinicionTest, ADateChoiceFindsTheDayTypedAndNothingForTextThatIsNoDate)
{
    traslado({1, "0000", "000001", QDate(2026, 12, 10)});
    traslado({2, "0000", "000002", QDate(2026, 12, 1)});
    traslado({3, "0000", "000003", QDate(2026, 1, 12)});
    traslado({4, "0000", "000004", QDate(2026, 12, 10), "01", "02", "10/12/2026"});
    auto *w = abra<BusquedaTraslados>();
    ASSERT_NE(w, nullptr);
    const struct {
        const char *caso;
        bool cualquiera;
        const char *texto;
        QStringList espera;   // by date, then id
    } casos[] = {
        {"day/month/year", true, "10/12/2026", {"0000000001", "0000000004"}},
        {"year/month/day", true, "2026/12/10", {"0000000001", "0000000004"}},
        {"one-digit day", true, "1/12/2026", {"0000000002"}},
        {"leading zeros", true, "01/12/2026", {"0000000002"}},
        {"year first, one-digit month", true, "2026/1/12", {"0000000003"}},
        {"blanks around", true, " 12/01/2026 ", {"0000000003"}},
        {"from the text on is still the day", false, "10/12/2026", {"0000000001", "0000000004"}},
        {"a date of no transfer", true, "11/12/2026", {}},
        {"part of a date", true, "12/2026", {}},
        {"dashes", true, "2026-12-10", {}},
        {"no such day", true, "31/02/2026", {}},
        {"a word", true, "hoy", {}},
        {"a quote", true, "10/12/2026' or '1'='1", {}},
        {"no text lists all", true, "", {"0000000003", "0000000002", "0000000001", "0000000004"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        busque(w, 1, c.cualquiera, QString::fromUtf8(c.texto));
        EXPECT_EQ(lista(w), c.espera);
    }
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(loc.errorLog().isEmpty()) << loc.errorLog().toStdString();

    // The typed date as the statement binds it.
    EXPECT_EQ(TBusquedaDocumento::fecha_tecleada(QStringLiteral("2026/12/10")), QDate(2026, 12, 10));
    EXPECT_EQ(TBusquedaDocumento::fecha_tecleada(QStringLiteral("10/12/2026")), QDate(2026, 12, 10));
    EXPECT_FALSE(TBusquedaDocumento::fecha_tecleada(QStringLiteral("10/12/26")).isValid());
    const TBusquedaDocumento::Consulta q =
        TBusquedaDocumento::compone(traslados::definicion(), 0, 1, QStringLiteral("10/12/2026"), true, false);
    EXPECT_EQ(q.valores, QVariantList{QDate(2026, 12, 10)});
    EXPECT_FALSE(q.sql.contains(QStringLiteral("2026")));
}

TEST_F(BusquedaDefinicionTest, ABranchUserSeesWhatItsPrefixesMadeAndWhatEntersItsWarehouses)
{
    // Warehouses: 01 and 03 of branch 1, 02 of branch 2, 04 of branch 3, 05 of none.
    traslado({1, "MED", "000001", QDate(2026, 12, 1), "01", "02"});
    traslado({2, "ITA", "000002", QDate(2026, 12, 2), "02", "01"});
    traslado({3, "ITA", "000003", QDate(2026, 12, 3), "02", "04"});
    traslado({4, "0000", "000004", QDate(2026, 12, 4), "02", "04"});
    traslado({5, "ITA", "000005", QDate(2026, 12, 5), "02", "05"});
    traslado({6, "ITA", "000006", QDate(2026, 12, 6), "04", "03"});
    const struct {
        int agencia;
        QStringList espera;   // newest first
    } casos[] = {
        {0, {"ITA000006", "ITA000005", "0000000004", "ITA000003", "ITA000002", "MED000001"}},
        // Branch 1: its prefix, every branch's prefix, and what enters 01, 03 or a warehouse of no branch.
        {1, {"ITA000006", "ITA000005", "0000000004", "ITA000002", "MED000001"}},
        // Branch 2: its prefix, every branch's, and MED's transfer into 02.
        {2, {"ITA000006", "ITA000005", "0000000004", "ITA000003", "ITA000002", "MED000001"}},
        // Branch 3: what enters 04 and what enters a warehouse of no branch; not what leaves 04.
        {3, {"ITA000005", "0000000004", "ITA000003"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.agencia);
        dm.agencia_usuario = c.agencia;
        auto *w = abra<BusquedaTraslados>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(lista(w), c.espera);
        // A search keeps to the branch as well.
        busque(w, 0, true, QStringLiteral("0"));
        EXPECT_EQ(lista(w).size(), c.espera.size());
        busque(w, 1, true, QStringLiteral("05/12/2026"));
        EXPECT_EQ(lista(w), c.espera.contains(QStringLiteral("ITA000005")) ? QStringList{"ITA000005"} : QStringList{});
        w->close();
    }

    // A kind of one warehouse keeps the prefix's rule: an entry of Itagüí's prefix into warehouse 01
    // is not branch 1's.
    entrada({7, "ITA", "000007", QDate(2026, 12, 7), "Compra", "", "PROVEEDOR S.A.", "01"});
    entrada({8, "MED", "000008", QDate(2026, 12, 8), "Compra", "", "PROVEEDOR S.A.", "02"});
    dm.agencia_usuario = 1;
    auto *e = abra<BusquedaEntradas>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(lista(e, "ENTR_NUMERO"), QStringList{"MED000008"});
    e->close();
    dm.agencia_usuario = 0;
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(BusquedaDefinicionTest, QuotesAndWildcardsInTheTextFindOnlyWhatTheyHold)
{
    traslado({1, "0000", "000001", QDate(2026, 12, 1), "01", "02", "Para O'BRIEN", "REQ-100"});
    traslado({2, "0000", "000002", QDate(2026, 12, 2), "01", "02", "Reposición 50%", "REQ-200"});
    traslado({3, "0000", "000003", QDate(2026, 12, 3), "02", "01", "Devolución", "TRQ_300"});
    dm.agencia_usuario = 2;
    auto *w = abra<BusquedaTraslados>();
    ASSERT_NE(w, nullptr);
    const struct {
        const char *caso;
        int opcion;
        bool cualquiera;
        const char *texto;
        QStringList espera;
    } casos[] = {
        {"a quote finds the concept that has it", 2, true, "o'brien", {"0000000001"}},
        {"a quote that would end a literal", 2, true, "x' or '1'='1", {}},
        {"a quote and a comment in the reference", 3, true, "'; delete from TRASFERENCIAS; --", {}},
        {"a quote in the number", 0, true, "0' or 'a'='a", {}},
        {"a quote in the date", 1, true, "'", {}},
        {"a percent sign is a percent sign", 2, true, "50%", {"0000000002"}},
        {"an underscore is no wildcard", 3, true, "REQ_", {}},
        {"an underscore finds the one that has it", 3, true, "Q_3", {"0000000003"}},
        {"reference from it on", 3, false, "REQ-150", {"0000000002", "0000000003"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        busque(w, c.opcion, c.cualquiera, QString::fromUtf8(c.texto));
        EXPECT_EQ(lista(w), c.espera);
    }
    dm.agencia_usuario = 0;
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(loc.errorLog().isEmpty()) << loc.errorLog().toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from TRASFERENCIAS where TRAN_ANULADO = 'N'")), 3);
}

// The entries' definition with columns of its own in the search list: who wrote it ("Usuario"), the taxes mark as a check shown for "N" ("Sin imptos") — as a kind lists its own header columns.
const documentos::Definicion &definicion_columnas()
{
    static const documentos::Definicion d = [] {
        documentos::Definicion e = entradas::definicion();
        e.columnas_busqueda = {{QStringLiteral("ENTR_USUARIO"), QStringLiteral("Usuario"), documentos::ColumnaBusqueda::Clase::Texto, 10},
                               {QStringLiteral("ENTR_IMPTOS"), QStringLiteral("Sin imptos"), documentos::ColumnaBusqueda::Clase::Marca, 1,
                                QStringLiteral("N")}};
        return e;
    }();
    return d;
}

// A kind's search that takes F5 and F6 when the base leaves them, and notes them.
class BusquedaConTeclas : public TBusquedaDocumento {
public:
    explicit BusquedaConTeclas(QWidget *parent = nullptr) : TBusquedaDocumento(definicion_columnas(), parent) {}
    QStringList oidas;
    bool functionKey(int key) override
    {
        if (TBusquedaDocumento::functionKey(key))
            return true;
        if (key != Qt::Key_F5 && key != Qt::Key_F6)
            return false;
        oidas << (key == Qt::Key_F5 ? QStringLiteral("F5") : QStringLiteral("F6"));
        return true;
    }
};

TEST_F(BusquedaDefinicionTest, AKindsOwnColumnsComeBeforeTheAnnulmentAndAMarkIsCheckedForItsValue)
{
    entrada({1, "0000", "000001", QDate(2026, 12, 1), "Compra"});
    entrada({2, "0000", "000002", QDate(2026, 12, 2), "Otra"});
    exec(QStringLiteral("update ENTRADAS set ENTR_IMPTOS = 'S' where ENTR_ID = 2"));
    // The statement: the kind's columns between the family's and the annulment, nothing typed in it.
    const TBusquedaDocumento::Consulta c =
        TBusquedaDocumento::compone(definicion_columnas(), 0, 0, QStringLiteral("1' or '1'='1"), true, true);
    EXPECT_LT(c.sql.indexOf(QStringLiteral("e.ENTR_IMPTOS")), c.sql.indexOf(QStringLiteral("e.ENTR_ANULADO")));
    EXPECT_GT(c.sql.indexOf(QStringLiteral("e.ENTR_IMPTOS")), c.sql.indexOf(QStringLiteral("e.ENTR_NOMTERC")));
    EXPECT_FALSE(c.sql.contains(QStringLiteral("'1'='1")));
    auto *w = abra<BusquedaConTeclas>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(titulos(w), (QStringList{"Prefijo", "Número", "Fecha", "Concepto", "Referencia", "Tercero", "Bod.", "Usuario", "Sin imptos",
                                       "Anul."}));
    const int marca = w->GrDocumentos->columnOf(QStringLiteral("ENTR_IMPTOS"));
    EXPECT_TRUE(w->GrDocumentos->isCheckColumn(marca));
    ASSERT_TRUE(w->ubique(1));
    EXPECT_TRUE(w->GrDocumentos->isChecked(w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(), marca)));
    ASSERT_TRUE(w->ubique(2));
    EXPECT_FALSE(w->GrDocumentos->isChecked(w->OrdenDocumentos->index(w->GrDocumentos->currentIndex().row(), marca)));
    // A kind without documents stored without effect carries no hidden column for it.
    EXPECT_EQ(TBusquedaDocumento::columnas_propias(entradas::definicion()).size(), 0);
}

TEST_F(BusquedaDefinicionTest, F5AndF6AreTheKindsWhileNoReasonIsAskedAndTheAnnulmentsWhileItIs)
{
    entrada({1, "0000", "000001", QDate(2026, 12, 1), "Compra"});
    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    auto *w = abra<BusquedaConTeclas>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->ubique(1));
    w->GrDocumentos->setFocus();
    tecla(Qt::Key_F5);
    tecla(Qt::Key_F6);
    EXPECT_EQ(w->oidas, (QStringList{"F5", "F6"}));
    tecla(Qt::Key_F3);
    ASSERT_TRUE(w->panel_razon_visible());
    // F6 starts nothing while the reason is asked; F5 continues the annulment.
    tecla(Qt::Key_F6);
    teclee(w->EdRazon, QStringLiteral("Duplicada"));
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_EQ(w->oidas, (QStringList{"F5", "F6"}));
    EXPECT_FALSE(w->panel_razon_visible());
    EXPECT_EQ(value(QStringLiteral("select ENTR_ANULADO from ENTRADAS where ENTR_ID = 1")).toString(), QStringLiteral("S"));
    // Gone with the panel: the kind's again.
    tecla(Qt::Key_F5);
    EXPECT_EQ(w->oidas, (QStringList{"F5", "F6", "F5"}));
}

TEST_F(BusquedaDefinicionTest, DownInTheSearchTextTakesTheCursorToTheListAndAnEmptyListLeavesItThere)
{
    traslado({1, "0000", "000001", QDate(2026, 12, 1), "01", "02", "Primero", "R1"});
    traslado({2, "0000", "000002", QDate(2026, 12, 2), "01", "02", "Segundo", "R2"});
    auto *w = abra<BusquedaTraslados>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(lista(w).size(), 2);
    w->EdBuscar->setFocus();
    QTest::keyClick(w->EdBuscar, Qt::Key_Down);
    EXPECT_TRUE(w->GrDocumentos->hasFocus());
    const qint64 primero = w->id_actual();
    EXPECT_GT(primero, 0);
    // In the list, Down is the list's own: the next document.
    QTest::keyClick(w->GrDocumentos, Qt::Key_Down);
    EXPECT_NE(w->id_actual(), primero);
    EXPECT_GT(w->id_actual(), 0);

    // A search that finds nothing: Down stays in the text, where the user goes on typing.
    busque(w, 2, true, QStringLiteral("ninguno"));
    ASSERT_TRUE(lista(w).isEmpty());
    w->EdBuscar->setFocus();
    QTest::keyClick(w->EdBuscar, Qt::Key_Down);
    EXPECT_TRUE(w->EdBuscar->hasFocus());
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

}  // namespace busqueda_generada
