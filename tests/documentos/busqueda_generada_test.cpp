// The family's search over documents that another document made (their type of reference is not 0):
// F3 neither annuls nor deletes them, it names the option to use; and the kind's hook after an
// annulment runs once the annulment has committed, never after a refusal, a "No" or a deletion.
// Stock entries stand for the kind here: the kind's definition names its type-of-reference column and
// its noun, as a kind whose documents are made by others does.

#include "entradas/documentos_entrada.h"

#include "documents/busquedadocumento.h"
#include "documents/definicion.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "stock/entrada.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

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

}  // namespace busqueda_generada
