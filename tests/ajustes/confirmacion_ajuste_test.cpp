// A count written again and confirmed later (documentos::escriba_de_nuevo, confirme_con_efecto) over
// the adjustment's own record sets, as its consultation hands them: the edited lines and the
// confirmation in one transaction, so the edited count (not the stored one) takes effect; the posting,
// its voucher and the pending mark follow through the save's own steps; a count confirmed or annulled
// meanwhile by another user is refused whole; a count written again keeps its number.

#include "ajustes/documentos_ajuste.h"

#include "documents/confirmacion.h"
#include "documents/grabacion.h"
#include "platform/db/clientdataset.h"
#include "platform/db/numberformat.h"
#include "stock/ajuste.h"

#include <memory>

namespace confirmacion_ajuste {

using documentos_ajuste::AjustesPantallaTest;

// The save's steps over an adjustment's header and lines as stored (no screen).
class PasosAjuste : public documentos::PasosGrabacion {
public:
    PasosAjuste(Tfdm &dm, qint64 id) : documentos::PasosGrabacion(ajustes::definicion())
    {
        cab = std::make_unique<db::ClientDataSet>(dm.Velquor, QStringLiteral("CAjustes"));
        cab->setCommandText(QStringLiteral("SELECT * FROM AJUSTES WHERE AJUS_ID = :ID"));
        cab->setUpdateTable(QStringLiteral("AJUSTES"));
        cab->setKeyFields({QStringLiteral("AJUS_ID")});
        det = std::make_unique<db::ClientDataSet>(dm.Velquor, QStringLiteral("CAjusteDet"));
        det->setCommandText(QStringLiteral("SELECT * FROM AJUSTES_DETALLE WHERE AJUS_ID = :AJUS_ID ORDER BY AJUS_ITEM"));
        det->setUpdateTable(QStringLiteral("AJUSTES_DETALLE"));
        det->setKeyFields({QStringLiteral("AJUS_ID"), QStringLiteral("AJUS_ITEM")});
        cab->addDetail(det.get(), {QStringLiteral("AJUS_ID")});
        cab->setParam(QStringLiteral("ID"), id);
        cab->open();
        det->fetchAll();
        use_encabezado(cab.get());
    }
    // The count of line `item` changed, as typed in the grid.
    void cuente(int item, const char *cantidad)
    {
        ASSERT_TRUE(det->locate(QStringLiteral("AJUS_ITEM"), item));
        ASSERT_TRUE(det->edit());
        ASSERT_TRUE(det->setValue(QStringLiteral("AJUS_EXNUE"), QString::fromLatin1(cantidad)));
        ASSERT_TRUE(det->post());
    }
    std::unique_ptr<db::ClientDataSet> cab, det;
};

class ConfirmacionAjusteTest : public AjustesPantallaTest {
protected:
    int interfaz()
    {
        return value(QStringLiteral("select min(ININ_ID) from INTERFAZ_INVENTARIO where TIDO_COD = 14 and PREF_PRE = '0000'")).toInt();
    }
    // The book stock of 100101 in 01 at the count's day, as a whole number of units.
    int libro() { return int(existencia_a("100101", "01", QDate(2026, 12, 10)).toDouble()); }
};

TEST_F(ConfirmacionAjusteTest, TheEditedCountTakesEffectWithItsConfirmationAndIsPostedOnce)
{
    setConfig("CONTABILIDAD", "GENERAL", "AÑO BALANCE DE APERTURA NIIF", "2020");
    const int antes = libro();
    ajuste({101, "000101", QDate(2026, 12, 10), "01", "Conteo", "", 3, "S", {{"100101", "1"}}});
    ASSERT_EQ(movimientos(101), 0);
    ASSERT_GT(interfaz(), 0);
    PasosAjuste pasos(dm, 101);
    const int contado = antes + 3;
    pasos.cuente(1, QByteArray::number(contado).constData());
    QList<documentos::Paso> oidos;
    const documentos::ResultadoGrabacion r =
        documentos::confirme_con_efecto(pasos, QStringLiteral("ADMIN"), interfaz(), [&](documentos::Paso p) { oidos << p; });
    EXPECT_TRUE(r.grabada);
    EXPECT_EQ(oidos, (QList<documentos::Paso>{documentos::Paso::Escritura, documentos::Paso::Valoracion, documentos::Paso::Contabilizacion,
                                              documentos::Paso::Revision, documentos::Paso::Pendiente, documentos::Paso::Copia,
                                              documentos::Paso::Siguiente}));
    // The edited count, not the stored one, is what took effect.
    EXPECT_EQ(de_ajuste("AJUS_NOAJUSTAR", 101), QStringLiteral("N"));
    EXPECT_EQ(lineas(101), QStringList{QStringLiteral("100101|%1|").arg(contado)});
    EXPECT_EQ(libro(), contado);
    EXPECT_EQ(movimientos(101), 1);
    EXPECT_EQ(comprobantes(101), 1);
    EXPECT_EQ(pendientes(101), 0);
    // The record set shows what the database holds: the flag, and the book stock read at the effect.
    EXPECT_EQ(pasos.cab->text(QStringLiteral("AJUS_NOAJUSTAR")), QStringLiteral("N"));
    EXPECT_EQ(int(db::variantToText(value(QStringLiteral("select AJUS_EXANT from AJUSTES_DETALLE where AJUS_ID = 101"))).toDouble()),
              antes);
    ASSERT_TRUE(pasos.det->locate(QStringLiteral("AJUS_ITEM"), 1));
    EXPECT_EQ(int(db::toDecimalOrZero(pasos.det->value(QStringLiteral("AJUS_EXANT"))).toDouble()), antes);
    // The ledger row is the difference from the book stock read when it took effect.
    EXPECT_EQ(int(db::variantToText(value(QStringLiteral("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 14 "
                                                         "and MVAR_IDREF = 101 and coalesce(MVAR_ANULADO, 'N') = 'N'")))
                      .toDouble()),
              3);
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();

    // Again on the same record sets: refused, nothing moves a second time.
    const documentos::ResultadoGrabacion otra = documentos::confirme_con_efecto(pasos, QStringLiteral("ADMIN"), interfaz());
    EXPECT_FALSE(otra.grabada);
    EXPECT_EQ(infos(), QStringList{ajustes::definicion().vocabulario.no_confirmable});
    EXPECT_EQ(movimientos(101), 1);
    EXPECT_EQ(comprobantes(101), 1);
    EXPECT_EQ(libro(), contado);
}

TEST_F(ConfirmacionAjusteTest, ACountConfirmedOrAnnulledMeanwhileIsRefusedWhole)
{
    const struct {
        const char *caso;
        const char *cambio;
    } casos[] = {{"confirmed by another", "update AJUSTES set AJUS_NOAJUSTAR = 'N', AJUS_USUARIO = 'OTRO' where AJUS_ID = 102"},
                 {"annulled by another", "update AJUSTES set AJUS_ANULADO = 'S', AJUS_USUARIO = 'OTRO' where AJUS_ID = 102"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("delete from AJUSTES where AJUS_ID = 102"));
        dialogs.clear();
        ajuste({102, "000102", QDate(2026, 12, 10), "01", "Conteo", "", 3, "S", {{"100101", "4"}}});
        PasosAjuste pasos(dm, 102);
        pasos.cuente(1, "9");
        exec(QString::fromLatin1(c.cambio));
        const int filas_libro = movimientos(102);
        const documentos::ResultadoGrabacion r = documentos::confirme_con_efecto(pasos, QStringLiteral("ADMIN"), interfaz());
        EXPECT_FALSE(r.grabada);
        EXPECT_EQ(r.detenida, documentos::Paso::Escritura);
        EXPECT_EQ(infos(), QStringList{ajustes::definicion().vocabulario.no_confirmable});
        // The edit was not written either, nor a pending mark, nor a voucher.
        EXPECT_EQ(lineas(102), QStringList{"100101|4|"});
        EXPECT_EQ(de_ajuste("AJUS_USUARIO", 102), QStringLiteral("OTRO"));
        EXPECT_EQ(movimientos(102), filas_libro);
        EXPECT_EQ(pendientes(102), 0);
        EXPECT_EQ(comprobantes(102), 0);
    }
}

TEST_F(ConfirmacionAjusteTest, ACountWrittenAgainKeepsItsNumberAndMovesNothing)
{
    // The prefix numbers by itself and has moved past the count's number.
    exec(QStringLiteral("update PREFIJOS set PREF_AUTO = 'S', PREF_ACTUAL = '000500' where TIDO_COD = 14 and PREF_PRE = '0000'"));
    ajuste({103, "000103", QDate(2026, 12, 10), "01", "Conteo", "", 3, "S", {{"100101", "4"}}});
    PasosAjuste pasos(dm, 103);
    pasos.cuente(1, "6");
    ASSERT_TRUE(pasos.cab->edit());
    pasos.cab->setValue(QStringLiteral("AJUS_STAND"), QStringLiteral("Z9"));
    ASSERT_TRUE(pasos.cab->post());
    const documentos::ResultadoReescritura r =
        documentos::escriba_de_nuevo(ajustes::definicion(), *pasos.cab, QStringLiteral("ADMIN"), false);
    EXPECT_TRUE(r.escrita);
    EXPECT_FALSE(r.confirmada);
    EXPECT_EQ(de_ajuste("AJUS_NUMERO", 103), QStringLiteral("000103"));
    EXPECT_EQ(de_ajuste("AJUS_STAND", 103), QStringLiteral("Z9"));
    EXPECT_EQ(de_ajuste("AJUS_NOAJUSTAR", 103), QStringLiteral("S"));
    EXPECT_EQ(lineas(103), QStringList{"100101|6|"});
    EXPECT_EQ(movimientos(103), 0);
    EXPECT_EQ(pendientes(103), 0);
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 14 and PREF_PRE = '0000'")).toString(),
              QStringLiteral("000500"));
    EXPECT_TRUE(dialogs.calls().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

}  // namespace confirmacion_ajuste
