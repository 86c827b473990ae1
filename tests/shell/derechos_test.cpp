// The users' rights on the embedded engine (which enforces SQL privileges for whatever name a
// connection claims) and the password command of velquor-db, driven as an administrator would.

#include "platform/db/database.h"
#include "platform/db/rights.h"
#include "platform/db/schema.h"
#include "platform/files/scramble.h"
#include "shell/dm.h"
#include "shell/principal.h"
#include "support/programatest.h"

#include <QFile>
#include <QSet>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(RightsPlan, ReadsTheRightsFileAndRefusesWhatIsNotAName)
{
    db::RightsPlan plan = db::RightsPlan::parse(QStringLiteral("# comment\n"
                                                               "usuarios USUARIO USUA_COD\n"
                                                               "AUDITORIA select insert   # trailing comment\n"
                                                               "CONFIGURACION -\n"
                                                               "USUARIO select update(FECCON, USUA_NOMBRE)\n"));
    EXPECT_EQ(plan.usersTable, QStringLiteral("USUARIO"));
    EXPECT_EQ(plan.usersColumn, QStringLiteral("USUA_COD"));
    ASSERT_EQ(plan.limits.size(), 3);
    EXPECT_EQ(plan.limits[0].rights, (QStringList{QStringLiteral("SELECT"), QStringLiteral("INSERT")}));
    EXPECT_TRUE(plan.limits[1].rights.isEmpty());
    EXPECT_EQ(plan.limits[2].rights,
              (QStringList{QStringLiteral("SELECT"), QStringLiteral("UPDATE (\"FECCON\", \"USUA_NOMBRE\")")}));

    // Conditions: the rights of the program that let a write through, or the row's own user.
    db::RightsPlan condiciones = db::RightsPlan::parse(QStringLiteral("PRECIOS select update derecho(FACTURACION 3, INVENTARIO 3)\n"
                                                                      "NOTAS insert delete propietario(NOTA_USUARIO)\n"));
    ASSERT_EQ(condiciones.limits.size(), 2);
    EXPECT_EQ(condiciones.limits[0].requiredRights,
              (QList<QPair<QString, int>>{{QStringLiteral("FACTURACION"), 3}, {QStringLiteral("INVENTARIO"), 3}}));
    EXPECT_EQ(condiciones.limits[1].ownerColumn, QStringLiteral("NOTA_USUARIO"));
    EXPECT_TRUE(condiciones.limits[1].conditioned());
    // The administrators alone; rows that follow their parent's key.
    db::RightsPlan otras = db::RightsPlan::parse(QStringLiteral("SUCURSALES select update administradores\n"
                                                                "BARRAS select insert derecho(INVENTARIO 0) sigue(ARTICULO ARTI_COD) "
                                                                "sigue(LISTA LIST_ID)\n"));
    ASSERT_EQ(otras.limits.size(), 2);
    EXPECT_TRUE(otras.limits[0].administratorsOnly);
    EXPECT_TRUE(otras.limits[0].conditioned());
    EXPECT_EQ(otras.limits[1].follows, (QList<QPair<QString, QString>>{{QStringLiteral("ARTICULO"), QStringLiteral("ARTI_COD")},
                                                                      {QStringLiteral("LISTA"), QStringLiteral("LIST_ID")}}));
    EXPECT_THROW(db::RightsPlan::parse(QStringLiteral("BARRAS select insert sigue(ARTICULO)\n")), std::runtime_error);
    EXPECT_EQ(db::guardTriggerName(QStringLiteral("PRECIOS")), QStringLiteral("DER$PRECIOS"));
    EXPECT_LE(db::guardTriggerName(QStringLiteral("UNA_TABLA_DE_NOMBRE_MUY_LARGO_X")).size(), 31);

    // A kind's stored documents: the header and its lines.
    db::RightsPlan documentos = db::RightsPlan::parse(QStringLiteral(
        "ENTRADAS select insert update delete documento(11 ENTR_ID, INVENTARIO 10) prefijo(PREF_PRE) bodega(BODE_COD) "
        "usuario(ENTR_USUARIO) anulado(ENTR_ANULADO) abierto(ENTR_ABIERTO S) libres(ENTR_TRANSMIT, NUMOK)\n"
        "ENTRADAS_DETALLE select insert update delete lineas(ENTRADAS ENTR_ID) anulado(ENDE_ANULADO) libres(ENDE_TRANSMIT)\n"
        "REVISION select insert documento(39 RV_ID, FACTURACION 0) borrador_comun\n"));
    ASSERT_EQ(documentos.limits.size(), 3);
    const auto &cab = documentos.limits[0].document;
    EXPECT_TRUE(documentos.limits[0].isDocument());
    EXPECT_EQ(cab.type, 11);
    EXPECT_EQ(cab.idColumn, QStringLiteral("ENTR_ID"));
    EXPECT_EQ(cab.module, QStringLiteral("INVENTARIO"));
    EXPECT_EQ(cab.option, 10);
    EXPECT_EQ(cab.prefixColumn, QStringLiteral("PREF_PRE"));
    EXPECT_EQ(cab.warehouseColumn, QStringLiteral("BODE_COD"));
    EXPECT_EQ(cab.userColumn, QStringLiteral("ENTR_USUARIO"));
    EXPECT_EQ(cab.annulledColumn, QStringLiteral("ENTR_ANULADO"));
    EXPECT_EQ(cab.openColumn, QStringLiteral("ENTR_ABIERTO"));
    EXPECT_EQ(cab.openValue, QStringLiteral("S"));
    EXPECT_EQ(cab.freeColumns, (QStringList{QStringLiteral("ENTR_TRANSMIT"), QStringLiteral("NUMOK")}));
    EXPECT_FALSE(cab.sharedDrafts);
    const auto &lin = documentos.limits[1];
    EXPECT_TRUE(lin.isLines());
    EXPECT_EQ(lin.lines.headerTable, QStringLiteral("ENTRADAS"));
    EXPECT_EQ(lin.lines.idColumn, QStringLiteral("ENTR_ID"));
    EXPECT_EQ(lin.lines.annulledColumn, QStringLiteral("ENDE_ANULADO"));
    EXPECT_EQ(lin.lines.freeColumns, QStringList{QStringLiteral("ENDE_TRANSMIT")});
    EXPECT_TRUE(documentos.limits[2].document.sharedDrafts);
    EXPECT_EQ(db::documentGuardTriggerName(QStringLiteral("ENTRADAS")), QStringLiteral("DOC$ENTRADAS"));
    EXPECT_LE(db::documentGuardTriggerName(QStringLiteral("UNA_TABLA_DE_NOMBRE_MUY_LARGO_X")).size(), 31);

    for (const char *bad : {"AUDITORIA select; drop table X", "ENTRADAS update documento(ENTR_ID, INVENTARIO 10)",
                            "ENTRADAS update documento(11 ENTR_ID, INVENTARIO)", "ENTRADAS update documento(11 ENTR_ID; drop, INVENTARIO 1)",
                            "ENTRADAS update prefijo(PREF_PRE)", "ENTRADAS_DETALLE update lineas(ENTRADAS) anulado(X)",
                            "ENTRADAS_DETALLE update lineas(ENTRADAS ENTR_ID) usuario(X)",
                            "ENTRADAS update documento(11 ENTR_ID, INVENTARIO 10) abierto(X 'S')", "AUDITORIA grant", "usuarios USUARIO", "TABLA\" select",
                            "USUARIO update(FECCON); delete)", "PRECIOS select derecho(FACTURACION 3)",
                            "PRECIOS update derecho(FACTURACION)", "PRECIOS update derecho(FACTURACION 3; drop)",
                            "PRECIOS update propietario(A B)"})
        EXPECT_THROW(db::RightsPlan::parse(QString::fromLatin1(bad)), std::runtime_error) << bad;
    EXPECT_EQ(db::quoteIdentifier(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
}

class DerechosTest : public ProgramaTest {
protected:
    // A connection as a program user with the program's role, as the login makes it.
    std::unique_ptr<db::Connection> comoUsuario(const QString &base, const QString &usuario)
    {
        auto c = std::make_unique<db::Connection>(QStringLiteral("usuario"));
        c->params().database = base;
        c->params().user = usuario;
        c->params().role = Tfdm::rol_programa();
        c->open();
        return c;
    }
    static bool sinPermiso(db::Connection &c, const QString &sql)
    {
        try {
            c.execute(sql);
        } catch (const db::DbError &e) {
            return e.has(db::code::NoPriv);
        }
        return false;
    }
    // The write is refused by the program's rights (E_ACCESO), in the program's words.
    static bool sinDerecho(db::Connection &c, const QString &sql)
    {
        try {
            db::Transaction tr(c);
            db::Statement(tr, sql).execute();
        } catch (const db::DbError &e) {
            return QString::fromUtf8(e.what()).contains(QStringLiteral("Acceso no permitido"));
        }
        return false;
    }
};

TEST_F(DerechosTest, NothingIsGrantedToPublicAndTheRoleIsLimited)
{
    for (const QString &base : {loc.companyPath(), loc.generalPath()})
        EXPECT_EQ(loc.value(base, QStringLiteral("select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC' "
                                                 "and rdb$relation_name not starting with 'RDB$' "
                                                 "and rdb$relation_name not starting with 'MON$' "
                                                 "and rdb$relation_name not starting with 'SEC$'"))
                      .toInt(),
                  0)
            << base.toStdString();

    auto empresa = comoUsuario(loc.companyPath(), QStringLiteral("BODEGUERO"));
    auto general = comoUsuario(loc.generalPath(), QStringLiteral("BODEGUERO"));
    EXPECT_TRUE(sinPermiso(*empresa, QStringLiteral("delete from auditoria")));
    EXPECT_TRUE(sinPermiso(*empresa, QStringLiteral("select conf_valor from configuracion")));
    EXPECT_TRUE(sinPermiso(*empresa, QStringLiteral("update saldos_bodega set sabo_cant = 0")));
    EXPECT_TRUE(sinPermiso(*general, QStringLiteral("select uscl_hash from usuario_clave")));
    EXPECT_TRUE(sinPermiso(*general, QStringLiteral("update usuario set usua_admin = 'S'")));
    // A name that was never given the role gets nothing at all.
    auto extrano = comoUsuario(loc.companyPath(), QStringLiteral("EXTRANO"));
    EXPECT_TRUE(sinPermiso(*extrano, QStringLiteral("select count(*) from articulo")));
    // Catalogue work goes on for the users holding the right of the screen that does it: BODEGUERO may
    // search items and not change them, until he is given the item card's right.
    EXPECT_TRUE(sinDerecho(*empresa, QStringLiteral("update articulo set arti_desvar = arti_desvar where arti_cod = '100101'")));
    loc.exec(loc.companyPath(), QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                               "values ('BODEGUERO', 'INVENTARIO', 0, 'S')"));
    empresa->execute(QStringLiteral("update articulo set arti_desvar = arti_desvar where arti_cod = '100101'"));
}

// Every table the rights file keeps for a right of the program: a user without it cannot write a row
// (not even the row as it is), one with it (an administrator here) can, and the owner can; the closing
// date cannot be written by the role at all.
TEST_F(DerechosTest, WhatOnlyTheHoldersOfARightMaySetIsRefusedToEveryoneElse)
{
    QFile archivo(db::schemaDirectory() + QStringLiteral("/company/derechos.conf"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const db::RightsPlan plan = db::RightsPlan::parse(QString::fromUtf8(archivo.readAll()));
    auto bodeguero = comoUsuario(loc.companyPath(), QStringLiteral("BODEGUERO"));
    auto admin = comoUsuario(loc.companyPath(), QStringLiteral("ADMIN"));
    for (db::Connection *c : {bodeguero.get(), admin.get()})
        c->selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', ?) from rdb$database"),
                       {c == admin.get() ? QStringLiteral("ADMIN") : QStringLiteral("BODEGUERO")});
    // A row where the demo has none, written by the owner.
    for (const char *fila : {
             "insert into INTERFAZ_INVENTARIO_CTAS (ININ_ID, INIC_ITEM, INIC_CUENTA) select first 1 ININ_ID, 1, null "
             "from INTERFAZ_INVENTARIO",
             "insert into ARTICULO_DOCUMENTOS (ARTI_COD, ARDO_ITEM) values ('100101', 1)",
             "insert into ARTICULO_EQUIVALENCIA (ARTI_COD, AREQ_ITEM) values ('100101', 1)",
             "insert into CONTABIL_ARTICULO (ARTI_COD) values ('100101')",
             "insert into CONTABIL_ARTICULO_NIIF (ARTI_COD) values ('100101')",
             "insert into LISTA_ARTICULOS (LIAR_ID) values (1)",
             "insert into LISTA_ARTICULOS_DET (LIAR_ID, ARTI_COD) values (1, '100101')",
             "insert into PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD) select first 1 TERC_NIT, '100101' from TERCEROS",
             "insert into REPLICACION_CONFIGURA (REPC_TIPO, REPC_COMPANIA) values (1, '002')",
             "insert into TERCERO_DOCUMENTOS (TERC_NIT, TEDO_ITEM) select first 1 TERC_NIT, 1 from TERCEROS",
             "insert into ACTIVOS_DOCUMENTOS (ACFJ_COD, ACDO_ITEM) select first 1 ACFJ_COD, 1 from ACTIVOS_FIJOS",
             "insert into ACTIVOS_FIJOS_VALOR (ACFV_ID, ACFJ_COD, ACFV_FECHA) select first 1 1, ACFJ_COD, '20260101' "
             "from ACTIVOS_FIJOS",
             "insert into INTERFAZ_PRODUCCION (INPR_ID, TIDO_COD, PREF_PRE, INPR_NOMBRE) values (1, 20, '0000', 'PRUEBA')"})
        loc.exec(loc.companyPath(), QString::fromLatin1(fila));
    int probadas = 0;
    for (const db::RightsPlan::Limit &l : plan.limits) {
        if (l.requiredRights.isEmpty() && !l.administratorsOnly)
            continue;
        SCOPED_TRACE(l.table.toStdString());
        // The trigger that keeps the condition exists.
        EXPECT_EQ(loc.value(loc.companyPath(), QStringLiteral("select count(*) from rdb$triggers where rdb$trigger_name = ?"),
                            {db::guardTriggerName(l.table)})
                      .toInt(),
                  1);
        // BODEGUERO holds none of the rights the demo keeps for these screens.
        for (const auto &[modulo, opcion] : l.requiredRights)
            ASSERT_EQ(loc.value(loc.companyPath(), QStringLiteral("select count(*) from ACCESO_USUARIO where USER_COD = 'BODEGUERO' "
                                                                  "and ACUS_MODULO = ? and ACUS_OPCION = ? and ACUS_SI = 'S'"),
                                {modulo, opcion})
                          .toInt(),
                      0);
        const int filas = loc.value(loc.companyPath(), QStringLiteral("select count(*) from %1").arg(db::quoteIdentifier(l.table))).toInt();
        if (filas == 0) {
            ADD_FAILURE() << "the demo has no row to try the table's condition on";
            continue;
        }
        // The first column written back as it is: every row-level trigger runs.
        const QString columna = loc.value(loc.companyPath(), QStringLiteral("select first 1 trim(rdb$field_name) from rdb$relation_fields "
                                                                            "where rdb$relation_name = ? order by rdb$field_position"),
                                          {l.table})
                                    .toString();
        const QString sql = QStringLiteral("update %1 set %2 = %2").arg(db::quoteIdentifier(l.table), db::quoteIdentifier(columna));
        bool refusado = false;
        QString mensaje;
        try {
            db::Transaction tr(*bodeguero);
            db::Statement(tr, sql).execute();
        } catch (const db::DbError &e) {
            refusado = true;
            mensaje = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(refusado) << "a user without the right wrote the table";
        EXPECT_TRUE(mensaje.contains(QStringLiteral("Acceso no permitido"))) << mensaje.toStdString();
        try {
            db::Transaction tr(*admin);
            db::Statement(tr, sql).execute();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << "an administrator was refused: " << e.what();
        }
        ++probadas;
    }
    EXPECT_GE(probadas, 6);
    EXPECT_TRUE(sinPermiso(*bodeguero, QStringLiteral("update CIERRE_INVENTARIO set CIIN_HASTA = '2030-12-31'")));
    EXPECT_TRUE(sinPermiso(*admin, QStringLiteral("update CIERRE_INVENTARIO set CIIN_HASTA = '2030-12-31'")));
}

// A row kept for a right follows its parent: a holder of the item card's right changes an item's code
// and its prices go with it, a holder of the deletion's right deletes it with its prices, though neither
// may set a price; a price row is never written by itself that way.
TEST_F(DerechosTest, ARowFollowsItsParentsCodeChangeAndDeletionButIsNeverWrittenByItself)
{
    loc.exec(loc.companyPath(), QStringLiteral("insert into ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, FAIN_COD, GRIN_COD, SGIN_COD, "
                                               "MARC_COD, ESAR_COD, TAIV_COD) select 'ZZ1', 'PRUEBA', ARTI_UNIDAD, FAIN_COD, GRIN_COD, "
                                               "SGIN_COD, MARC_COD, ESAR_COD, TAIV_COD from ARTICULO where ARTI_COD = '100101'"));
    loc.exec(loc.companyPath(), QStringLiteral("insert into PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) "
                                               "select first 1 LIPR_COD, 'ZZ1', 777, 'N' from LISTA_PRECIOS"));
    loc.exec(loc.companyPath(), QStringLiteral("insert into BARRAS_ARTICULO (ARTI_COD, COBA_COD) values ('ZZ1', 'ZZ1BARRA')"));
    auto bodeguero = comoUsuario(loc.companyPath(), QStringLiteral("BODEGUERO"));
    auto precio = [&](const char *articulo) {
        return loc.value(loc.companyPath(), QStringLiteral("select PRAR_FIJO from PRECIOS_ARTICULO where ARTI_COD = ?"),
                         {QString::fromLatin1(articulo)});
    };
    auto derecho = [&](int opcion) {
        loc.exec(loc.companyPath(), QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                                   "values ('BODEGUERO', 'INVENTARIO', ?, 'S')"),
                 {opcion});
    };
    EXPECT_TRUE(sinDerecho(*bodeguero, QStringLiteral("update ARTICULO set ARTI_COD = 'ZZ2' where ARTI_COD = 'ZZ1'")));
    derecho(0);
    EXPECT_TRUE(sinDerecho(*bodeguero, QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = 1 where ARTI_COD = 'ZZ1'")));
    EXPECT_TRUE(sinDerecho(*bodeguero, QStringLiteral("update PRECIOS_ARTICULO set ARTI_COD = '100101' where ARTI_COD = 'ZZ1'")));
    EXPECT_TRUE(sinDerecho(*bodeguero, QStringLiteral("delete from PRECIOS_ARTICULO where ARTI_COD = 'ZZ1'")));
    bodeguero->execute(QStringLiteral("update ARTICULO set ARTI_COD = 'ZZ2' where ARTI_COD = 'ZZ1'"));
    EXPECT_FALSE(precio("ZZ1").isValid());
    EXPECT_EQ(loc.value(loc.companyPath(), QStringLiteral("select count(*) from PRECIOS_ARTICULO where ARTI_COD = 'ZZ2' "
                                                          "and PRAR_FIJO = 777")).toInt(), 1);
    EXPECT_EQ(loc.value(loc.companyPath(), QStringLiteral("select count(*) from BARRAS_ARTICULO where ARTI_COD = 'ZZ2'")).toInt(), 1);
    loc.exec(loc.companyPath(), QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO' and ACUS_OPCION = 0"));
    EXPECT_TRUE(sinDerecho(*bodeguero, QStringLiteral("delete from ARTICULO where ARTI_COD = 'ZZ2'")));
    derecho(2);
    bodeguero->execute(QStringLiteral("delete from ARTICULO where ARTI_COD = 'ZZ2'"));
    EXPECT_FALSE(precio("ZZ2").isValid());
    EXPECT_EQ(loc.value(loc.companyPath(), QStringLiteral("select count(*) from BARRAS_ARTICULO where ARTI_COD = 'ZZ2'")).toInt(), 0);
}

// Default deny: every table the role may write is one the rights file names with a right to write it,
// and a table added later, that nobody named yet, is read by the role and never written.
TEST_F(DerechosTest, TheRoleWritesOnlyWhatTheRightsFileNamesAndANewTableIsReadOnly)
{
    const QString carpeta = db::schemaDirectory() + QStringLiteral("/company");
    QFile archivo(carpeta + QStringLiteral("/derechos.conf"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const db::RightsPlan plan = db::RightsPlan::parse(QString::fromUtf8(archivo.readAll()));
    QSet<QString> escribibles;
    for (const db::RightsPlan::Limit &l : plan.limits)
        for (const QString &r : l.rights)
            if (r == QLatin1String("INSERT") || r == QLatin1String("DELETE") || r.startsWith(QLatin1String("UPDATE")))
                escribibles << l.table;
    const QStringList escritas = loc.rows(loc.companyPath(),
                                          QStringLiteral("select distinct trim(rdb$relation_name) from rdb$user_privileges "
                                                         "where rdb$user = ? and rdb$user_type = 13 and rdb$privilege in ('I', 'U', 'D')"),
                                          {Tfdm::rol_programa()});
    ASSERT_FALSE(escritas.isEmpty());
    for (const QString &t : escritas)
        EXPECT_TRUE(escribibles.contains(t)) << t.toStdString() << " is written by the role and not named in the rights file";

    // A table added by a later version, before anyone names it.
    loc.exec(loc.companyPath(), QStringLiteral("create table TABLA_NUEVA_PRUEBA (TNP_ID integer not null primary key, TNP_VALOR integer)"));
    loc.exec(loc.companyPath(), QStringLiteral("insert into TABLA_NUEVA_PRUEBA values (1, 10)"));
    {
        db::Connection dueno(QStringLiteral("dueno"));
        dueno.params().database = loc.companyPath();
        dueno.params().user = QStringLiteral("SYSDBA");
        dueno.open();
        db::grantProgramRights(dueno, carpeta);
    }
    auto bodeguero = comoUsuario(loc.companyPath(), QStringLiteral("BODEGUERO"));
    EXPECT_EQ(bodeguero->selectValue(QStringLiteral("select TNP_VALOR from TABLA_NUEVA_PRUEBA")).toInt(), 10);
    EXPECT_TRUE(sinPermiso(*bodeguero, QStringLiteral("update TABLA_NUEVA_PRUEBA set TNP_VALOR = 11")));
    EXPECT_TRUE(sinPermiso(*bodeguero, QStringLiteral("insert into TABLA_NUEVA_PRUEBA values (2, 20)")));
    EXPECT_TRUE(sinPermiso(*bodeguero, QStringLiteral("delete from TABLA_NUEVA_PRUEBA")));
}

TEST_F(DerechosTest, AnnulmentReasonIsTheOnlyPartOfAnAuditRowTheProgramWrites)
{
    Tfprincipal *w = login(QStringLiteral("BODEGUERO"));
    ASSERT_TRUE(w->inicio_correcto());
    loc.exec(loc.companyPath(), "insert into auditoria (tido_cod, audi_iddoc, audi_oper, audi_cod) values (11, 700, 'A', 'X')");
    loc.exec(loc.companyPath(), "insert into auditoria (tido_cod, audi_iddoc, audi_oper, audi_cod) values (11, 700, 'I', 'X')");
    // Another user's annulment, written in another transaction: its reason is not this user's to write.
    fdm->grabe_razon(11, 700, QStringLiteral("A"), QStringLiteral("error de digitación"), 1);
    fdm->grabe_razon(11, 700, QStringLiteral("I"), QStringLiteral("no debe quedar"));
    EXPECT_FALSE(loc.value(loc.companyPath(), "select audi_razon from auditoria where audi_iddoc = 700 and audi_oper = 'A'").isValid());
    EXPECT_FALSE(loc.value(loc.companyPath(), "select audi_motivo from auditoria where audi_iddoc = 700 and audi_oper = 'A'").isValid());
    EXPECT_FALSE(loc.value(loc.companyPath(), "select audi_razon from auditoria where audi_iddoc = 700 and audi_oper = 'I'").isValid());
}

TEST_F(DerechosTest, PasswordCommandChangesWhatTheLoginAccepts)
{
    const QString herramienta = QStringLiteral(VELQUOR_BINARY_DIR "/tools/velquor-db/velquor-db");
    ASSERT_TRUE(QFile::exists(herramienta));
    auto fije = [&](const QStringList &args, const QByteArray &entrada) {
        QProcess p;
        p.start(herramienta, args);
        p.write(entrada);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::make_pair(p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput()));
    };
    auto [codigo, salida] = fije({QStringLiteral("password"), loc.location(), QStringLiteral("BODEGUERO")}, "Otra clave ñ 9\n");
    EXPECT_EQ(codigo, 0) << salida.toStdString();
    EXPECT_FALSE(salida.contains(QStringLiteral("Otra clave"))) << "the password is never echoed";

    Tfprincipal *w = start({QStringLiteral("ENTRADA"), QStringLiteral("BODEGUERO"), QStringLiteral("001"),
                            files::scramblePassword(QStringLiteral("Otra clave ñ 9"))});
    EXPECT_TRUE(w->inicio_correcto()) << errorTexts().join(" | ").toStdString();
    programa.reset();
    dialogs.clear();
    w = start(parametros(QStringLiteral("BODEGUERO")));
    EXPECT_FALSE(w->inicio_correcto());
    EXPECT_EQ(errorTexts().value(0), QStringLiteral("El nombre de Usuario o la clave son incorrectas."));
    programa.reset();

    // An unknown user, an empty password and a user code that fits no column are refused.
    for (const auto &[usuario, entrada] : {std::pair<QString, QByteArray>{QStringLiteral("NADIE"), "x\n"},
                                          {QStringLiteral("ADMIN"), "\n"},
                                          {QStringLiteral("ADMINISTRADORX"), "x\n"}}) {
        auto [c, s] = fije({QStringLiteral("password"), loc.location(), usuario}, entrada);
        EXPECT_NE(c, 0) << usuario.toStdString() << ": " << s.toStdString();
    }
    EXPECT_EQ(loc.value(loc.generalPath(), "select count(*) from usuario_clave").toInt(), 2);
}

}  // namespace
