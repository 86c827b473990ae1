// The header of the transfer screen, driven with keys: its defaults and captions, the two warehouse
// lists (the origin by branch and user, the destination every active warehouse), never the same
// warehouse on both sides whichever changes last, the confirmation policy, the inventory order shown
// and not typed, and "S+F7: Traer Exist." loading the origin's whole stock.

#include "traslado_fixture.h"

#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <utility>

namespace traslado_pantalla {

using traslado_fixture::Registro;
using traslado_fixture::TrasladoTest;

class PantallaTraslado : public TrasladoTest {
protected:
    static QStringList bodegas(QComboBox *caja)
    {
        QStringList t;
        for (int i = 0; i < caja->count(); ++i)
            t << caja->itemData(i).toString();
        t.sort();
        return t;
    }
};

TEST_F(PantallaTraslado, ANewTransferStartsWithItsDefaultsAndCaptions)
{
    Tftraslado *w = abra();
    ASSERT_FALSE(w->cerrando());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Traslados de mercancía"));
    EXPECT_EQ(w->objectName(), QStringLiteral("Tftraslado"));
    EXPECT_EQ(w->CkImptos->text(), QStringLiteral("Imptos incluídos"));
    EXPECT_EQ(w->CkLoteAnt->text(), QStringLiteral("Traer lote más antiguo"));
    EXPECT_EQ(w->CkConfirma->text(), QStringLiteral("Entrega confirmada"));
    EXPECT_EQ(w->BtTraerExistencias->text(), QStringLiteral("S+F7: Traer Exist."));
    ASSERT_NE(w->CbBodegaDestino, nullptr);
    const struct {
        const char *campo, *valor;
    } valores[] = {{"TIDO_COD", "13"},         {"TRAN_ID", "0"},        {"TRAN_ANULADO", "N"},  {"TRAN_TRANSMIT", "N"},
                   {"NUMOK", "N"},             {"TRAN_LOTEANT", "N"},   {"TRAN_IMPTOS", "N"},   {"TRAN_CONFIRMA", "N"},
                   {"TRAN_ORDENID", "0"},      {"TRAN_USUARIO", "ADMIN"}};
    for (const auto &v : valores)
        EXPECT_EQ(w->CEncabezado->text(QString::fromLatin1(v.campo)).trimmed(), QString::fromLatin1(v.valor)) << v.campo;
    EXPECT_EQ(w->CEncabezado->value(QStringLiteral("TRAN_FECHA")).toDate(), db::Clock::today());
    EXPECT_EQ(w->numero(), QStringLiteral("000001"));
    // No destination until the user chooses one.
    EXPECT_EQ(w->CbBodegaDestino->currentIndex(), -1);
    // The lines' captions; no warehouse column: every line leaves the origin and enters the destination.
    for (const auto &t : {std::pair{"TRAS_CODBAR", "Artículo"}, {"TRAS_CANT", "Cantidad"}, {"TRAS_UNIDAD", "Unidad"},
                          {"TRAS_LOTE", "Lote origen"}, {"TRAS_LOTEDES", "Lote destino"}, {"TRAS_COSTO", "Costo Unit."},
                          {"TRAS_IVAMONTO", "IVA"}, {"TRAS_CONSUMO", "Consumo"}, {"TRAS_TOTAL", "Total"}})
        EXPECT_EQ(w->DgDetalle->model()->headerData(w->DgDetalle->columnOf(QString::fromLatin1(t.first)), Qt::Horizontal).toString(),
                  QString::fromUtf8(t.second));
    EXPECT_EQ(w->DgDetalle->columnOf(QStringLiteral("BODE_COD")), -1);
    for (const char *oculto : {"TRAS_CONFIRMA", "TRAS_FACTOR", "ARTI_COD", "TRAS_ITEM"})
        EXPECT_EQ(w->DgDetalle->columnOf(QString::fromLatin1(oculto)), -1) << oculto;
    // The inventory order is typed; its picker is alive while the order search is part of the program.
    EXPECT_FALSE(w->EdOrden->isReadOnly());
    EXPECT_EQ(w->BtOrden->isEnabled(), RegistroPantallas::instancia().existe(QStringLiteral("Tfbuscordeninv")));
    // Without the lot setting the oldest-lot mark is hidden.
    EXPECT_FALSE(w->CkLoteAnt->isVisible());
}

TEST_F(PantallaTraslado, TheOriginListFollowsBranchAndUserTheDestinationListIsEveryActiveWarehouse)
{
    exec(QStringLiteral("insert into BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, SUCU_ID) values ('97', 'BODEGA INACTIVA', 'N', 0)"));
    const int antes = fdm->agencia_usuario;
    struct Caso {
        const char *caso;
        int sucursal;
        const char *por_usuario;
        QStringList origen;
    } casos[] = {
        {"no branch, no user filter", 0, "NO", {"01", "02", "03"}},
        {"branch 1: its warehouses and those of no branch", 1, "NO", {"01", "03"}},
        {"branch 2", 2, "NO", {"02"}},
        {"the user's warehouses", 0, "SI", {"01", "02"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        fdm->agencia_usuario = c.sucursal;
        setConfigs({{"INVENTARIO", "EXISTENCIAS", "FILTRAR BODEGAS POR USUARIO", c.por_usuario}});
        Tftraslado *w = abra();
        EXPECT_EQ(bodegas(w->CbBodega), c.origen);
        EXPECT_EQ(bodegas(w->CbBodegaDestino), (QStringList{"01", "02", "03"}));
        cierre_ventanas();
    }
    fdm->agencia_usuario = antes;
}

TEST_F(PantallaTraslado, TheDestinationIsNeverTheOriginWhicheverChangesLast)
{
    const QString misma = QStringLiteral("La Bodega de destino no puede ser la misma de origen.");
    Tftraslado *w = abra();
    origen(w, QStringLiteral("01"));
    // A destination equal to the origin: said, and emptied.
    destino(w, QStringLiteral("01"));
    EXPECT_EQ(infos(), QStringList{misma});
    EXPECT_EQ(w->CbBodegaDestino->currentIndex(), -1);
    dialogs.clear();
    destino(w, QStringLiteral("02"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(w->CbBodegaDestino->currentData().toString(), QStringLiteral("02"));
    // The origin moved onto the destination: said, and the destination emptied.
    origen(w, QStringLiteral("02"));
    EXPECT_EQ(infos(), QStringList{misma});
    EXPECT_EQ(w->CbBodegaDestino->currentIndex(), -1);
    EXPECT_EQ(w->CbBodega->currentData().toString(), QStringLiteral("02"));
    // Another origin with another destination says nothing.
    dialogs.clear();
    destino(w, QStringLiteral("03"));
    origen(w, QStringLiteral("01"));
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    EXPECT_EQ(w->CbBodegaDestino->currentData().toString(), QStringLiteral("03"));
}

TEST_F(PantallaTraslado, TheConfirmationPolicyDecidesTheBoxForTheScreensLife)
{
    struct Caso {
        const char *politica;
        bool marcada, editable;
        const char *encabezado;
    } casos[] = {
        {"", false, true, "N"},
        {"SIEMPRE", true, false, "S"},
        {"NUNCA", false, false, "N"},
        {"A VECES", false, true, "N"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.politica);
        politica_confirmacion(c.politica);
        Tftraslado *w = abra();
        EXPECT_EQ(w->CkConfirma->isChecked(), c.marcada);
        EXPECT_EQ(w->CkConfirma->isEnabled(), c.editable);
        EXPECT_EQ(w->CEncabezado->text(QStringLiteral("TRAN_CONFIRMA")), QString::fromLatin1(c.encabezado));
        // Read once: a change of the setting while the screen is open changes nothing on it.
        politica_confirmacion(c.editable ? "SIEMPRE" : "");
        w->active();
        EXPECT_EQ(w->CkConfirma->isChecked(), c.marcada);
        EXPECT_EQ(w->CkConfirma->isEnabled(), c.editable);
        cierre_ventanas();
    }
}

TEST_F(PantallaTraslado, ShiftF7BringsTheWholeStockOfTheOriginIntoTheLines)
{
    exec(QStringLiteral("insert into BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, SUCU_ID) values ('98', 'BODEGA DE PRUEBAS', 'S', 0)"));
    // 98 holds two lots of ZT1 and 4.0005 of ZT2 at the end of the day; what comes the next day is
    // not counted, nor what was taken out to zero.
    const QDate d = db::Clock::today().addDays(-2);
    grabe(14, 910, "ZT1", "98", d, "12", "1000", QStringLiteral("L1"), QDate(2030, 1, 31));
    grabe(14, 911, "ZT1", "98", d, "5", "1000", QStringLiteral("L2"), QDate(2031, 1, 31));
    grabe(14, 912, "ZT2", "98", d, "4", "100");
    grabe(14, 913, "ZT2", "98", db::Clock::today(), "0.0005", "100");
    grabe(14, 914, "ZT2", "98", db::Clock::today().addDays(1), "50", "100");
    grabe(14, 915, "ZT3", "98", d, "3", "1000");
    grabe(14, 916, "ZT3", "98", db::Clock::today(), "-3");
    // The line typed first and the stock loaded after it take more ZT2 than there is: no policy here.
    politica_existencias("");
    Tftraslado *w = abra();
    origen(w, QStringLiteral("98"));
    destino(w, QStringLiteral("02"));
    digite_linea(w, QStringLiteral("ZT2"), QStringLiteral("1"));
    ASSERT_TRUE(poste_linea(w));
    // Yes to loading, No to replacing: the stock is added after the line there is.
    dialogs.expectQuestion(ui::Answer::Yes).expectQuestion(ui::Answer::No);
    tecla(w, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(preguntas(), (QStringList{QStringLiteral("Desea traer las existencias totales de la bodega 98?"),
                                        QStringLiteral("Perderá los items actuales y se reemplazarán por las existencias a la fecha")}));
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), (QStringList{"ZT2", "ZT1", "ZT1", "ZT2"}));
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_LOTE")), (QStringList{"", "L1", "L2", ""}));
    // The destination lot follows the origin lot.
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_LOTEDES")), (QStringList{"", "L1", "L2", ""}));
    EXPECT_EQ(columna(w, QStringLiteral("TRAS_CANT")).mid(1), (QStringList{"12", "5", "4.0005"}));
    // Replacing: the lines there were go.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes).expectQuestion(ui::Answer::Yes);
    QTest::mouseClick(w->BtTraerExistencias, Qt::LeftButton);
    EXPECT_EQ(columna(w, QStringLiteral("ARTI_COD")), (QStringList{"ZT1", "ZT1", "ZT2"}));
    // No to the first question: nothing happens.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    tecla(w, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(w->CDetalle->recordCount(), 3);
    // A warehouse with nothing: said, and the lines stay.
    dialogs.clear();
    origen(w, QStringLiteral("03"));
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes).expectQuestion(ui::Answer::No);
    tecla(w, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_EQ(preguntas().value(0), QStringLiteral("Desea traer las existencias totales de la bodega 03?"));
    EXPECT_TRUE(infos().contains(QStringLiteral("No hay artículos en la bodega a esa fecha."))) << infos().join(" | ").toStdString();
    EXPECT_EQ(w->CDetalle->recordCount(), 3);
}

// The transfer keeps only the third party's NIT: the picker's choice shows its name, the NIT goes
// into the header, and a draft taken up again shows the name read from its NIT.
TEST_F(PantallaTraslado, TheThirdPartyIsKeptByItsNitAndShownByItsName)
{
    Tftraslado *w = abra();
    ASSERT_TRUE(w->EdTercero->isVisible());
    ter.nombre_seleccionado = QStringLiteral("PROVEEDOR DEMO");
    ter.nit_seleccionado = QStringLiteral("890900123");
    w->active();
    EXPECT_EQ(w->EdTercero->text(), QStringLiteral("PROVEEDOR DEMO"));
    EXPECT_EQ(w->CEncabezado->text(QStringLiteral("TERC_NIT")).trimmed(), QStringLiteral("890900123"));
    cierre_ventanas();
    const QString nombre = value(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = '890900123'")).toString().trimmed();
    exec(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, "
                        "TERC_NIT, TRAN_CONFIRMA, TRAN_ANULADO, TRAN_USUARIO) values (0, 13, '0000', '000001', ?, '01', '02', "
                        "'890900123', 'N', 'N', 'ADMIN')"),
         {db::Clock::today()});
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    w = abra();
    EXPECT_EQ(w->EdTercero->text().trimmed(), nombre);
}

// A number typed is padded and checked against the prefix's transfers; another transfer's number may
// be consulted (the consultation gets its id in the hand-off slot, and the number goes back to the
// prefix's).
TEST_F(PantallaTraslado, ANumberIsPaddedAndAnotherTransfersNumberMayBeConsulted)
{
    exec(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, "
                        "TRAN_CONFIRMA, TRAN_ANULADO, TRAN_USUARIO) values (90001, 13, '0000', '000007', '2026-12-01', '01', '02', "
                        "'N', 'N', 'ADMIN')"));
    QString consultada;
    Registro consulta(QStringLiteral("Tfedttraslado"), [this, &consultada] { consultada = inv.id_traslado; });
    Tftraslado *w = abra();
    ASSERT_FALSE(w->EdNumero->isReadOnly());
    const QString propuesto = w->numero();
    ASSERT_FALSE(propuesto.isEmpty());
    struct Caso {
        const char *caso, *digitado;
        QString queda;
        ui::Answer respuesta;
        bool pregunta;
        const char *consultada;
    } casos[] = {
        {"five digits or fewer are padded", "25", QStringLiteral("000025"), ui::Answer::No, false, ""},
        {"another transfer's number, not consulted: cleared", "7", QString(), ui::Answer::No, true, ""},
        {"another transfer's number, consulted: the prefix's number back", "000007", propuesto, ui::Answer::Yes, true, "90001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogs.clear();
        consultada.clear();
        if (c.pregunta)
            dialogs.expectQuestion(c.respuesta);
        digite(w->EdNumero, QString::fromLatin1(c.digitado));
        EXPECT_EQ(w->numero(), c.queda);
        if (c.pregunta) {
            EXPECT_EQ(preguntas(), QStringList{QStringLiteral("Documento ") + QString::fromLatin1(c.digitado).rightJustified(6, u'0') +
                                               QStringLiteral(" previamente registrado. Consultar?")});
        } else {
            EXPECT_TRUE(preguntas().isEmpty());
        }
        EXPECT_EQ(consultada, QString::fromLatin1(c.consultada));
        EXPECT_TRUE(inv.id_traslado.isEmpty());
        cierre_ventanas_excepto(w);
    }
}

TEST_F(PantallaTraslado, WithoutAPrefixTheScreenSaysSoAndCloses)
{
    exec(QStringLiteral("update PREFIJOS set PREF_ACTIVO = 'N' where TIDO_COD = 13"));
    auto *w = ui::ScreenBase::create<Tftraslado>();
    EXPECT_TRUE(w->cerrando());
    EXPECT_EQ(infos(), QStringList{QStringLiteral("Debe crear antes un prefijo válido para el documento.")});
    delete w;
}

TEST_F(PantallaTraslado, TheUsersDraftIsOfferedWithItsWarehousesAndConfirmation)
{
    exec(QStringLiteral("insert into TRASFERENCIAS (TRAN_ID, TIDO_COD, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_BODDES, "
                        "TRAN_CONC, TRAN_CONFIRMA, TRAN_ANULADO, TRAN_USUARIO) values (0, 13, '0000', '000001', ?, '01', '02', "
                        "'PENDIENTE', 'S', 'N', 'ADMIN')"),
         {db::Clock::today()});
    // "Recuperarla" (No): taken up again with both warehouses and its mark.
    dialogs.expectQuestion(ui::Answer::No);
    Tftraslado *w = abra();
    EXPECT_EQ(preguntas(), QStringList{QStringLiteral(
                               "Se encontró un traslado previo que no está correctamente registrada. Desea Eliminarla o Recuperarla?")});
    EXPECT_EQ(w->EdConcepto->text(), QStringLiteral("PENDIENTE"));
    EXPECT_EQ(w->CbBodega->currentData().toString(), QStringLiteral("01"));
    EXPECT_EQ(w->CbBodegaDestino->currentData().toString(), QStringLiteral("02"));
    EXPECT_TRUE(w->CkConfirma->isChecked());
    cierre_ventanas();
    // Under "NUNCA" the draft's mark gives way to the policy.
    politica_confirmacion("NUNCA");
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::No);
    w = abra();
    EXPECT_FALSE(w->CkConfirma->isChecked());
    EXPECT_FALSE(w->CkConfirma->isEnabled());
}

// Tab walks the header as it reads, from the concept to the lines: the reference, both warehouses,
// the marks the user may change, the third party, then the grid.
TEST_F(PantallaTraslado, TabWalksTheHeaderInReadingOrderDownToTheLines)
{
    Tftraslado *w = abra();
    ASSERT_FALSE(w->cerrando());
    w->EdConcepto->setFocus();
    QApplication::processEvents();
    const QList<QWidget *> esperados = {w->EdReferencia, w->CbBodega, w->CbBodegaDestino, w->CkImptos, w->CkConfirma, w->EdTercero};
    for (QWidget *esperado : esperados) {
        tecla(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), esperado) << esperado->objectName().toStdString();
    }
    // The third party left empty: Tab goes on to the lines (past its picker button, if it takes focus).
    for (int i = 0; i < 3 && !(w->DgDetalle->hasFocus() || w->DgDetalle->isAncestorOf(QApplication::focusWidget())); ++i)
        tecla(Qt::Key_Tab);
    EXPECT_TRUE(w->DgDetalle->hasFocus() || w->DgDetalle->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
}

}  // namespace traslado_pantalla
