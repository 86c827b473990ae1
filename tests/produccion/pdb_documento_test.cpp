// The production plan as a document in the database: registration and numbering, a registered id that
// never changes, an annulment never undone, the audit rows of insert, annulment and deletion, the
// voucher dropped when what was posted changes, and the annulment refused while an order the plan
// generated is in effect.

#include "pdb_fixture.h"

namespace {

using pdb_fixture::PlanDbTest;

class PdbDocumentoTest : public PlanDbTest {};

TEST_F(PdbDocumentoTest, RegistroAuditaYAvanzaElPrefijo)
{
    const int id = plan(QDate(2026, 12, 10));
    EXPECT_EQ(auditoria(id, "I"), 1);
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 27 and PREF_PRE = '0000'")).toString(),
              QStringLiteral("000002"));

    // A draft of the user (id 0) registers nothing until it takes its id.
    exec(QStringLiteral("insert into PLAN_PRODUCCION (PLPR_ID, PLPR_PREF, PLPR_NUMERO, PLPR_FECINI, PLPR_USUARIO) values "
                        "(0, '0000', '000002', '2026-12-11', 'ADMIN')"));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from AUDITORIA where TIDO_COD = 27 and AUDI_IDDOC = 0")), 0);
    const int nuevo = nuevo_id("CAMBIE_ID_PLANPROD");
    EXPECT_NE(nuevo, id);
    exec(QStringLiteral("update PLAN_PRODUCCION set PLPR_ID = ? where PLPR_ID = 0"), {nuevo});
    EXPECT_EQ(auditoria(nuevo, "I"), 1);
    EXPECT_EQ(value(QStringLiteral("select PREF_ACTUAL from PREFIJOS where TIDO_COD = 27 and PREF_PRE = '0000'")).toString(),
              QStringLiteral("000003"));
}

TEST_F(PdbDocumentoTest, UnPlanRegistradoNoCambiaDeIdNiRecuperaSuAnulacion)
{
    const int id = plan(QDate(2026, 12, 10));
    linea(id, 1, "ZP1", "5");

    const QString id_cambiado = rechazo(QStringLiteral("update PLAN_PRODUCCION set PLPR_ID = PLPR_ID + 1000 where PLPR_ID = ?"), {id});
    EXPECT_TRUE(id_cambiado.contains(QStringLiteral("El plan de producción 0000000001 ya está registrado y no puede cambiar de "
                                                    "identificación.")))
        << id_cambiado.toStdString();

    EXPECT_EQ(rechazo(QStringLiteral("update PLAN_PRODUCCION set PLPR_ANULADO = 'S', PLPR_USUARIO = 'ADMIN' where PLPR_ID = ?"), {id}),
              QString());
    EXPECT_EQ(auditoria(id, "A"), 1);
    const QString recuperado = rechazo(QStringLiteral("update PLAN_PRODUCCION set PLPR_ANULADO = 'N' where PLPR_ID = ?"), {id});
    EXPECT_TRUE(recuperado.contains(QStringLiteral("está anulado y no puede recuperarse."))) << recuperado.toStdString();
    EXPECT_EQ(value(QStringLiteral("select PLPR_ANULADO from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toString(), QStringLiteral("S"));

    // The administrator's deletion of the annulled plan: lines with it, its audit row 'D'.
    EXPECT_EQ(rechazo(QStringLiteral("delete from PLAN_PRODUCCION where PLPR_ID = ?"), {id}), QString());
    EXPECT_EQ(auditoria(id, "D"), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from PLAN_PRODUCCION_DET where PLPR_ID = ?"), {id}), 0);
}

TEST_F(PdbDocumentoTest, UnPlanNoMueveExistencias)
{
    const int id = plan(QDate(2026, 12, 10));
    linea(id, 1, "ZP1", "5");
    linea(id, 2, "ZC1", "7");
    consolide(id);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 27")), 0);
    EXPECT_EQ(existencia("ZC1"), dec("100"));
}

TEST_F(PdbDocumentoTest, LaAnulacionYElBorradoQuitanElComprobante)
{
    grabe(14, 914, "ZP1", "01", QDate(2026, 12, 1), "10", "300");
    const int id = plan(QDate(2026, 12, 10));
    linea(id, 1, "ZP1", "4");
    ASSERT_GT(contabilice(id), 0);
    ASSERT_EQ(comprobantes(id), 1);
    exec(QStringLiteral("update PLAN_PRODUCCION set PLPR_ANULADO = 'S' where PLPR_ID = ?"), {id});
    EXPECT_EQ(comprobantes(id), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION where CNTB_TIPOREF = 27 and CNTB_IDREF = ?"), {id}), 0);

    const int otro = plan(QDate(2026, 12, 10));
    linea(otro, 1, "ZP1", "2");
    ASSERT_GT(contabilice(otro), 0);
    exec(QStringLiteral("delete from PLAN_PRODUCCION where PLPR_ID = ?"), {otro});
    EXPECT_EQ(comprobantes(otro), 0);
}

// What was posted changes: the voucher goes in the same transaction (F11 then posts it again); what was
// not posted (a remark, the end date) keeps it.
TEST_F(PdbDocumentoTest, UnCambioDeLoPlaneadoQuitaElComprobante)
{
    grabe(14, 914, "ZP1", "01", QDate(2026, 12, 1), "10", "300");
    struct Caso {
        const char *nombre;
        const char *sql;
        bool quita;
    };
    const Caso casos[] = {
        {"otra cantidad", "update PLAN_PRODUCCION_DET set PLPD_CANT = 6 where PLPR_ID = ? and PLPD_ITEM = 1", true},
        {"otra unidad", "update PLAN_PRODUCCION_DET set PLPD_FACTOR = 1000, PLPD_UNIDAD = 'MIL' where PLPR_ID = ? and PLPD_ITEM = 1", true},
        {"una linea nueva", "insert into PLAN_PRODUCCION_DET (PLPR_ID, PLPD_ITEM, ARTI_COD, PLPD_CANT) values (?, 2, 'ZP2', 1)", true},
        {"una linea borrada", "delete from PLAN_PRODUCCION_DET where PLPR_ID = ? and PLPD_ITEM = 1", true},
        {"otra fecha de inicio", "update PLAN_PRODUCCION set PLPR_FECINI = '2026-12-09' where PLPR_ID = ?", true},
        {"la observacion de la linea", "update PLAN_PRODUCCION_DET set PLPD_OBS = 'URGENTE' where PLPR_ID = ?", false},
        {"la fecha final", "update PLAN_PRODUCCION set PLPR_FECFIN = '2026-12-20', PLPR_CONC = 'OTRO' where PLPR_ID = ?", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const int id = plan(QDate(2026, 12, 10));
        linea(id, 1, "ZP1", "4");
        ASSERT_GT(contabilice(id), 0);
        ASSERT_EQ(comprobantes(id), 1);
        exec(QString::fromLatin1(c.sql), {id});
        EXPECT_EQ(comprobantes(id), c.quita ? 0 : 1);
    }
}

// An order the plan generated is a live request for it: the plan is annulled (or deleted by a user)
// only once that order is annulled.
TEST_F(PdbDocumentoTest, NoSeAnulaConOrdenesGeneradasVivas)
{
    const int id = plan(QDate(2026, 12, 10));
    linea(id, 1, "ZP1", "60");
    consolide(id);
    genere(id);
    ASSERT_EQ(ordenes_del_plan(id), 1);
    const int orden = value(QStringLiteral("select ORIN_ID from ORDENES_INVENTARIO where ORIN_TIPOREF = 27 and ORIN_IDREF = ?"), {id}).toInt();

    const QString anulado = rechazo(QStringLiteral("update PLAN_PRODUCCION set PLPR_ANULADO = 'S' where PLPR_ID = ?"), {id});
    EXPECT_TRUE(anulado.contains(QStringLiteral("Anule antes las órdenes de inventario generadas por el plan de producción 0000000001.")))
        << anulado.toStdString();
    EXPECT_EQ(value(QStringLiteral("select PLPR_ANULADO from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).toString(), QStringLiteral("N"));
    EXPECT_EQ(auditoria(id, "A"), 0);
    EXPECT_FALSE(rechazo(QStringLiteral("delete from PLAN_PRODUCCION where PLPR_ID = ?"), {id}).isEmpty());

    exec(QStringLiteral("update ORDENES_INVENTARIO set ORIN_ANULADO = 'S' where ORIN_ID = ?"), {orden});
    EXPECT_EQ(rechazo(QStringLiteral("update PLAN_PRODUCCION set PLPR_ANULADO = 'S' where PLPR_ID = ?"), {id}), QString());
    EXPECT_EQ(auditoria(id, "A"), 1);
}

}  // namespace
