// The users' rights on the embedded engine (which enforces SQL privileges for whatever name a
// connection claims) and through the Firebird server named in VELQUOR_TEST_SERVER when given (real
// logins with the demo passwords), and the password command of velquor-db, driven as an administrator
// would.

#include "platform/db/database.h"
#include "platform/db/rights.h"
#include "platform/db/schema.h"
#include "platform/db/service.h"
#include "platform/files/scramble.h"
#include "shell/dm.h"
#include "shell/principal.h"
#include "support/programatest.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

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
    // A module whose name holds blanks and dots, quoted; unquoted it is refused, and a quote never
    // reaches the generated checks.
    EXPECT_EQ(db::RightsPlan::parse(QStringLiteral("CONTABIL_NOTADBPR derecho(\"C. X PAGAR\" 51, COMPRAS 21)\n")).limits[0].requiredRights,
              (QList<QPair<QString, int>>{{QStringLiteral("C. X PAGAR"), 51}, {QStringLiteral("COMPRAS"), 21}}));
    for (const char *malo : {"X derecho(C. X PAGAR 51)\n", "X derecho(\"C'X\" 51)\n", "X derecho(\"\" 51)\n", "X derecho(\"CAJA\")\n"})
        EXPECT_THROW(db::RightsPlan::parse(QString::fromLatin1(malo)), std::runtime_error) << malo;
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
    // Who annuls and confirms a stored document, and the columns that follow their masters' codes.
    db::RightsPlan rutas = db::RightsPlan::parse(QStringLiteral(
        "TRAS select update documento(13 TRAN_ID, INVENTARIO 30) anulado(TRAN_ANULADO) anular(32, 22) confirma(TRAN_CONFIRMA 33) "
        "sigue(TRAN_OPER OPERARIOS OPER_ID, TRAN_TURNO TURNOS TURN_ID)\n"
        "TRAS_DET select update lineas(TRAS TRAN_ID) confirma(TRAS_CONFIRMA)\n"));
    ASSERT_EQ(rutas.limits.size(), 2);
    EXPECT_EQ(rutas.limits[0].document.annulOptions, (QList<int>{32, 22}));
    EXPECT_EQ(rutas.limits[0].document.confirmColumn, QStringLiteral("TRAN_CONFIRMA"));
    EXPECT_EQ(rutas.limits[0].document.confirmOption, 33);
    ASSERT_EQ(rutas.limits[0].document.follows.size(), 2);
    EXPECT_EQ(rutas.limits[0].document.follows[1].column, QStringLiteral("TRAN_TURNO"));
    EXPECT_EQ(rutas.limits[0].document.follows[1].master, QStringLiteral("TURNOS"));
    EXPECT_EQ(rutas.limits[0].document.follows[1].masterColumn, QStringLiteral("TURN_ID"));
    EXPECT_EQ(rutas.limits[1].lines.confirmColumn, QStringLiteral("TRAS_CONFIRMA"));
    EXPECT_EQ(rutas.limits[1].lines.addOption, -1);
    // Rows added later to a stored live document by a holder of an option of its module (a delivery's
    // customer lines).
    db::RightsPlan agregadas = db::RightsPlan::parse(QStringLiteral(
        "ENTREGA select insert update documento(48 E_ID, FACTURACION 51) anulado(E_ANULADO)\n"
        "ENTREGA_CLI select insert update delete lineas(ENTREGA E_ID) agrega(51) anulado(C_ANULADO) libres(C_TRANSMIT)\n"));
    ASSERT_EQ(agregadas.limits.size(), 2);
    EXPECT_TRUE(agregadas.limits[1].isLines());
    EXPECT_EQ(agregadas.limits[1].lines.addOption, 51);
    EXPECT_EQ(agregadas.limits[1].lines.freeColumns, QStringList{QStringLiteral("C_TRANSMIT")});
    EXPECT_TRUE(cab.fixedColumns.isEmpty());
    // What a document open to its screens keeps all the same (an order's prefix and number).
    db::RightsPlan abierto = db::RightsPlan::parse(QStringLiteral(
        "ORDEN select insert update delete documento(19 OR_ID, PRODUCCION 0) anulado(OR_ANULADO) abierto(OR_ANULADO N) "
        "fijos(PREF_PRE, OR_NUMERO)\n"));
    ASSERT_EQ(abierto.limits.size(), 1);
    EXPECT_EQ(abierto.limits[0].document.option, 0);
    EXPECT_EQ(abierto.limits[0].document.openColumn, QStringLiteral("OR_ANULADO"));
    EXPECT_EQ(abierto.limits[0].document.fixedColumns, (QStringList{QStringLiteral("PREF_PRE"), QStringLiteral("OR_NUMERO")}));
    // Open until it is closed, confirmed once on the way, its prefix, number and date kept all along.
    db::RightsPlan hoja = db::RightsPlan::parse(QStringLiteral(
        "HOJA select insert update delete documento(37 H_ID, FACTURACION 141) anular(142) anulado(H_ANULADO) abierto(H_CERRADO N) "
        "confirma(H_CONFIRMADO 141) fijos(PREF_PRE, H_NUMERO, H_FECHA) libres(H_TRANSMIT)\n"));
    ASSERT_EQ(hoja.limits.size(), 1);
    EXPECT_EQ(hoja.limits[0].document.openColumn, QStringLiteral("H_CERRADO"));
    EXPECT_EQ(hoja.limits[0].document.openValue, QStringLiteral("N"));
    EXPECT_EQ(hoja.limits[0].document.confirmColumn, QStringLiteral("H_CONFIRMADO"));
    EXPECT_EQ(hoja.limits[0].document.confirmOption, 141);
    EXPECT_EQ(hoja.limits[0].document.fixedColumns,
              (QStringList{QStringLiteral("PREF_PRE"), QStringLiteral("H_NUMERO"), QStringLiteral("H_FECHA")}));
    EXPECT_EQ(hoja.limits[0].document.freeColumns, QStringList{QStringLiteral("H_TRANSMIT")});
    EXPECT_EQ(db::documentGuardTriggerName(QStringLiteral("ENTRADAS")), QStringLiteral("DOC$ENTRADAS"));
    EXPECT_LE(db::documentGuardTriggerName(QStringLiteral("UNA_TABLA_DE_NOMBRE_MUY_LARGO_X")).size(), 31);

    // A procedure that asks one of the program's rights itself at its start: executed by the role as
    // usual, no trigger; a table named so (no right to write it) is refused when the rights are applied.
    db::RightsPlan conDerecho = db::RightsPlan::parse(QStringLiteral("CONTABILIZA_PENDIENTE derecho(INVENTARIO 10, CONTABILIDAD 30)\n"
                                                                         "CERRADO -\n"
                                                                         "PRECIOS select update derecho(FACTURACION 3)\n"));
    ASSERT_EQ(conDerecho.limits.size(), 3);
    EXPECT_TRUE(conDerecho.limits[0].executable());
    EXPECT_EQ(conDerecho.limits[0].rights, QStringList{QStringLiteral("EXECUTE")});
    EXPECT_EQ(conDerecho.limits[0].requiredRights,
              (QList<QPair<QString, int>>{{QStringLiteral("INVENTARIO"), 10}, {QStringLiteral("CONTABILIDAD"), 30}}));
    EXPECT_FALSE(conDerecho.limits[1].executable());
    EXPECT_FALSE(conDerecho.limits[2].executable());
    for (const char *bad : {"AUDITORIA select; drop table X", "ENTRADAS update documento(ENTR_ID, INVENTARIO 10)",
                            "ENTRADAS update documento(11 ENTR_ID, INVENTARIO)", "ENTRADAS update documento(11 ENTR_ID; drop, INVENTARIO 1)",
                            "ENTRADAS update prefijo(PREF_PRE)", "ENTRADAS_DETALLE update lineas(ENTRADAS) anulado(X)",
                            "ENTRADAS_DETALLE update lineas(ENTRADAS ENTR_ID) usuario(X)",
                            "ENTRADAS update documento(11 ENTR_ID, INVENTARIO 10) abierto(X 'S')", "AUDITORIA grant", "usuarios USUARIO", "TABLA\" select",
                            "USUARIO update(FECCON); delete)", "PRECIOS select derecho(FACTURACION 3)",
                            "PRECIOS update derecho(FACTURACION)", "PRECIOS update derecho(FACTURACION 3; drop)",
                            "PRECIOS update propietario(A B)", "TRAS update documento(13 TRAN_ID, INVENTARIO 30) anular(X)",
                            "TRAS update documento(13 TRAN_ID, INVENTARIO 30) anular(0)", "TRAS update documento(13 TRAN_ID, INVENTARIO 30) confirma(C)",
                            "TRAS update documento(13 TRAN_ID, INVENTARIO 30) sigue(C MAESTRO X Y)", "TRAS update anular(32)",
                            "TRAS update documento(13 TRAN_ID, INVENTARIO 30) sigue(C M; drop X)",
                            "TRAS_DET update lineas(TRAS TRAN_ID) anular(32)", "TRAS_DET update lineas(TRAS TRAN_ID) confirma(C 33)",
                            // agrega: on a document's lines alone, one option, given once
                            "TRAS update documento(13 TRAN_ID, INVENTARIO 30) agrega(51)", "TRAS update agrega(51)",
                            "TRAS_DET update lineas(TRAS TRAN_ID) agrega(X)", "TRAS_DET update lineas(TRAS TRAN_ID) agrega(51, 52)",
                            "TRAS_DET update lineas(TRAS TRAN_ID) agrega(-1)", "TRAS_DET update lineas(TRAS TRAN_ID) agrega(51) agrega(52)",
                            // fijos: only on a header that is ever open, of columns by name
                            "ORDEN update documento(19 OR_ID, PRODUCCION 0) fijos(OR_NUMERO)",
                            "ORDEN_DET update lineas(ORDEN OR_ID) fijos(OR_ITEM)", "ORDEN update fijos(OR_NUMERO)",
                            "ORDEN update documento(19 OR_ID, PRODUCCION 0) abierto(OR_ANULADO N) fijos(OR_NUMERO; drop)",
                            "ORDEN update documento(19 OR_ID, PRODUCCION 0) abierto(OR_ANULADO N) fijos()",
                            "CONTABILIZA_PENDIENTE derecho(INVENTARIO)",
                            "CONTABILIZA_PENDIENTE derecho(INVENTARIO 10; drop)", "NOTAS derecho(INVENTARIO 10) propietario(NOTA_USUARIO)",
                            "ENTRADAS derecho(INVENTARIO 10) documento(11 ENTR_ID, INVENTARIO 10)"})
        EXPECT_THROW(db::RightsPlan::parse(QString::fromLatin1(bad)), std::runtime_error) << bad;
    EXPECT_EQ(db::quoteIdentifier(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));

    // A procedure's line: its condition lets the role run it.
    db::RightsPlan procedimientos = db::RightsPlan::parse(QStringLiteral("MOVER_FORMATO derecho(INVENTARIO 138)\n"
                                                                         "GRABE_PERIODO_USUARIO propio\n"
                                                                         "CONTABILIZA execute\n"
                                                                         "GRABE_MOVIMIENTO -\n"));
    ASSERT_EQ(procedimientos.limits.size(), 4);
    EXPECT_TRUE(procedimientos.limits[0].executable());
    EXPECT_EQ(procedimientos.limits[0].requiredRights, (QList<QPair<QString, int>>{{QStringLiteral("INVENTARIO"), 138}}));
    EXPECT_TRUE(procedimientos.limits[1].executable());
    EXPECT_TRUE(procedimientos.limits[1].checksItself);
    EXPECT_TRUE(procedimientos.limits[2].executable());
    EXPECT_FALSE(procedimientos.limits[3].executable());
    // The production's procedures and masters; rows sealed with their user; tables every user writes.
    db::RightsPlan otrasPalabras = db::RightsPlan::parse(QStringLiteral("CONTABIL_PRODUCCION produccion\n"
                                                                        "MAQUINAS select insert derecho(INVENTARIO 50) produccion\n"
                                                                        "AUDITORIA select insert sellado(AUDI_USUARIO)\n"
                                                                        "COLA select insert delete todos\n"));
    ASSERT_EQ(otrasPalabras.limits.size(), 4);
    EXPECT_EQ(otrasPalabras.limits[0].rights, QStringList{QStringLiteral("EXECUTE")});
    EXPECT_TRUE(otrasPalabras.limits[0].production);
    EXPECT_TRUE(otrasPalabras.limits[1].production);
    EXPECT_TRUE(otrasPalabras.limits[1].conditioned());
    EXPECT_EQ(otrasPalabras.limits[2].sealedColumn, QStringLiteral("AUDI_USUARIO"));
    EXPECT_TRUE(otrasPalabras.limits[3].everyone);
    EXPECT_FALSE(otrasPalabras.limits[3].conditioned());
    for (const char *bad : {"P propio derecho(INVENTARIO 1)", "P select propio", "P propio propietario(X)", "P update propio",
                            "P propio produccion", "P produccion todos", "P produccion sellado(X)",
                            // a sealed table is only added to; todos is no condition besides another
                            "AUDITORIA select insert update sellado(AUDI_USUARIO)", "AUDITORIA select sellado(AUDI_USUARIO)",
                            "AUDITORIA select insert delete sellado(AUDI_USUARIO)", "COLA select todos",
                            "COLA select insert todos derecho(INVENTARIO 1)", "COLA select insert todos sellado(X)"})
        EXPECT_THROW(db::RightsPlan::parse(QString::fromLatin1(bad)), std::runtime_error) << bad;

    // What a routine's text writes: its statements' tables, not its comments' or its literals'.
    const struct {
        const char *texto;
        QStringList escribe;
    } rutinas[] = {
        {"begin for select A from T into :X do suspend; end", {}},
        {"begin insert into T1 (A) values (1); update T2 set A = 1; delete from t3; end",
         {QStringLiteral("T1"), QStringLiteral("T3"), QStringLiteral("T2")}},
        {"begin update or insert into T4 values (1) matching (A); merge into T5 using T6 on 1 = 1 when matched then delete; end",
         {QStringLiteral("T4"), QStringLiteral("T5")}},
        {"begin update T7 x set A = 1 where current of C; update \"t8\" as y set A = 2; end", {QStringLiteral("T7"), QStringLiteral("t8")}},
        {"begin -- insert into T9\n /* delete from T10 */ X = 'update T11 set A = 1'; execute statement 'delete from T12'; end", {}},
        {"begin for select A from T for update into :X do suspend; end", {}},
        {"begin select A from T where B = 1 with lock into :X; end", {QStringLiteral("WITH LOCK")}},
    };
    for (const auto &r : rutinas)
        EXPECT_EQ(db::routineWrites(QString::fromLatin1(r.texto)), r.escribe) << r.texto;
}

class DerechosTest : public ProgramaTest {
protected:
    // A connection as a program user with the program's role, as the login makes it: on the embedded
    // engine (any name may be claimed, the program names its user in the session), or through the
    // server with the user's own password.
    std::unique_ptr<db::Connection> comoUsuario(const QString &base, const QString &usuario, bool porServidor = false)
    {
        auto c = std::make_unique<db::Connection>(QStringLiteral("usuario"));
        c->params().database = base;
        c->params().user = usuario;
        c->params().role = Tfdm::rol_programa();
        if (porServidor) {
            if (!cuentas_.contains(usuario)) {
                db::setServerUserPassword(servidor() + u':' + loc.location(), adminServidor(), claveServidor(), usuario,
                                          claveDemo(usuario));
                cuentas_ << usuario;
            }
            c->params().database = servidor() + u':' + base;
            c->params().password = claveDemo(usuario);
        }
        c->open();
        if (!porServidor)
            c->selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', ?) from rdb$database"), {usuario});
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
    static QString servidor() { return qEnvironmentVariable("VELQUOR_TEST_SERVER"); }
    static QString adminServidor() { return qEnvironmentVariable("VELQUOR_TEST_SERVER_USER", QStringLiteral("SYSDBA")); }
    static QString claveServidor() { return qEnvironmentVariable("VELQUOR_TEST_SERVER_PASSWORD"); }

    // The owner's connection to a database: embedded, or through the server (which then holds the file).
    db::Connection &dueno(const QString &base, bool porServidor)
    {
        auto &c = duenos_[base + (porServidor ? QStringLiteral("@servidor") : QString())];
        if (!c) {
            c = std::make_unique<db::Connection>(QStringLiteral("dueno"));
            c->params().database = porServidor ? servidor() + u':' + base : base;
            c->params().user = porServidor ? adminServidor() : QStringLiteral("SYSDBA");
            if (porServidor)
                c->params().password = claveServidor();
            c->open();
        }
        return *c;
    }
    QStringList filas(const QString &base, bool porServidor, const QString &sql, const QVariantList &p = {})
    {
        QStringList out;
        for (const db::Row &r : dueno(base, porServidor).select(sql, p))
            out << r.text(0).trimmed();
        return out;
    }
    static db::RightsPlan plan(const QString &base = QStringLiteral("company"))
    {
        QFile archivo(db::schemaDirectory() + u'/' + base + QStringLiteral("/derechos.conf"));
        if (!archivo.open(QIODevice::ReadOnly))
            throw std::runtime_error("no rights file");
        return db::RightsPlan::parse(QString::fromUtf8(archivo.readAll()));
    }

    void limitado(bool porServidor);
    void condiciones(bool porServidor);
    void soloLoNombrado(bool porServidor);
    void cobertura(bool porServidor);
    void propios(bool porServidor);

    std::map<QString, std::unique_ptr<db::Connection>> duenos_;
    QStringList cuentas_;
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

#define SIN_SERVIDOR_SALTE()                                                                                                          \
    if (servidor().isEmpty())                                                                                                      \
    GTEST_SKIP() << "no Firebird server given in VELQUOR_TEST_SERVER"

void DerechosTest::limitado(bool porServidor)
{
    for (const QString &base : {loc.companyPath(), loc.generalPath()})
        EXPECT_EQ(dueno(base, porServidor).selectValue(QStringLiteral("select count(*) from rdb$user_privileges where rdb$user = 'PUBLIC' "
                                                 "and rdb$relation_name not starting with 'RDB$' "
                                                 "and rdb$relation_name not starting with 'MON$' "
                                                 "and rdb$relation_name not starting with 'SEC$'"))
                      .toInt(),
                  0)
            << base.toStdString();

    auto empresa = comoUsuario(loc.companyPath(), QStringLiteral("BODEGUERO"), porServidor);
    auto general = comoUsuario(loc.generalPath(), QStringLiteral("BODEGUERO"), porServidor);
    EXPECT_TRUE(sinPermiso(*empresa, QStringLiteral("delete from auditoria")));
    EXPECT_TRUE(sinPermiso(*empresa, QStringLiteral("select conf_valor from configuracion")));
    EXPECT_TRUE(sinPermiso(*empresa, QStringLiteral("update saldos_bodega set sabo_cant = 0")));
    EXPECT_TRUE(sinPermiso(*general, QStringLiteral("select uscl_hash from usuario_clave")));
    EXPECT_TRUE(sinPermiso(*general, QStringLiteral("update usuario set usua_admin = 'S'")));
    // A name that was never given the role gets nothing at all.
    auto extrano = comoUsuario(loc.companyPath(), QStringLiteral("EXTRANO"), porServidor);
    EXPECT_TRUE(sinPermiso(*extrano, QStringLiteral("select count(*) from articulo")));
    // Catalogue work goes on for the users holding the right of the screen that does it: BODEGUERO may
    // search items and not change them, until he is given the item card's right.
    EXPECT_TRUE(sinDerecho(*empresa, QStringLiteral("update articulo set arti_desvar = arti_desvar where arti_cod = '100101'")));
    dueno(loc.companyPath(), porServidor)
        .execute(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                "values ('BODEGUERO', 'INVENTARIO', 0, 'S')"));
    empresa->execute(QStringLiteral("update articulo set arti_desvar = arti_desvar where arti_cod = '100101'"));
}

TEST_F(DerechosTest, NothingIsGrantedToPublicAndTheRoleIsLimited)
{
    limitado(false);
}

TEST_F(DerechosTest, NothingIsGrantedToPublicAndTheRoleIsLimitedThroughTheServer)
{
    SIN_SERVIDOR_SALTE();
    limitado(true);
}

// Every table the rights file keeps for a right of the program: a user without it cannot write a row
// (not even the row as it is), one with it (an administrator here) can, and the owner can; the closing
// date cannot be written by the role at all.
void DerechosTest::condiciones(bool porServidor)
{
    const db::RightsPlan derechos = plan();
    auto bodeguero = comoUsuario(loc.companyPath(), QStringLiteral("BODEGUERO"), porServidor);
    auto admin = comoUsuario(loc.companyPath(), QStringLiteral("ADMIN"), porServidor);
    db::Connection &d = dueno(loc.companyPath(), porServidor);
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
             "insert into INTERFAZ_PRODUCCION (INPR_ID, TIDO_COD, PREF_PRE, INPR_NOMBRE) values (1, 20, '0000', 'PRUEBA')",
             "insert into PROD_PLANPROD_CONSOLIDADO (PRCOP_ID, ARTI_COD, PRCOP_TIPOREC, PRCOP_RECURSO) values (1, '100101', 'M', '01')"})
        d.execute(QString::fromLatin1(fila));
    // The production's screens are every user's only where the company keeps production orders.
    auto produccion = [&d](const char *valor) {
        d.execute(QStringLiteral("update CONFIGURACION set CONF_VALOR = ? where CONF_MODULO = 'INVENTARIO' and CONF_CATEGORIA = "
                                 "'ENSAMBLES' and CONF_PROPIEDAD = 'HABILITAR EL CONTROL DE ORDENES DE PRODUCCION'"),
                  {QString::fromLatin1(valor)});
    };
    produccion("NO");
    int probadas = 0;
    for (const db::RightsPlan::Limit &l : derechos.limits) {
        // A procedure's condition is tried by the procedures' test.
        if ((l.requiredRights.isEmpty() && !l.administratorsOnly && !l.production) || l.executable())
            continue;
        SCOPED_TRACE(l.table.toStdString());
        // The trigger that keeps the condition exists.
        EXPECT_EQ(d.selectValue(QStringLiteral("select count(*) from rdb$triggers where rdb$trigger_name = ?"),
                            {db::guardTriggerName(l.table)})
                      .toInt(),
                  1);
        // BODEGUERO without the rights named (the demo gives him the stock screen's).
        for (const auto &[modulo, opcion] : l.requiredRights)
            d.execute(QStringLiteral("update ACCESO_USUARIO set ACUS_SI = 'N' where USER_COD = 'BODEGUERO' and ACUS_MODULO = ? "
                                     "and ACUS_OPCION = ?"),
                      {modulo, opcion});
        const int filas = d.selectValue(QStringLiteral("select count(*) from %1").arg(db::quoteIdentifier(l.table))).toInt();
        if (filas == 0) {
            ADD_FAILURE() << "the demo has no row to try the table's condition on";
            continue;
        }
        // The first column written back as it is: every row-level trigger runs.
        const QString columna = d.selectValue(QStringLiteral("select first 1 trim(rdb$field_name) from rdb$relation_fields "
                                                                            "where rdb$relation_name = ? order by rdb$field_position"),
                                          {l.table})
                                    .toString();
        // A table the role only deletes from (a check's scratch rows) is tried by a deletion.
        const bool actualiza = std::any_of(l.rights.cbegin(), l.rights.cend(), [](const QString &r) { return r.startsWith(QLatin1String("UPDATE")); });
        const QString sql = actualiza ? QStringLiteral("update %1 set %2 = %2").arg(db::quoteIdentifier(l.table), db::quoteIdentifier(columna))
                                      : QStringLiteral("delete from %1").arg(db::quoteIdentifier(l.table));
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
        if (l.production) {
            produccion("SI");
            try {
                db::Transaction tr(*bodeguero);
                db::Statement(tr, sql).execute();
            } catch (const db::DbError &e) {
                ADD_FAILURE() << "a user of a company that keeps production orders was refused: " << e.what();
            }
            produccion("NO");
        }
        ++probadas;
    }
    EXPECT_GE(probadas, 6);
    EXPECT_TRUE(sinPermiso(*bodeguero, QStringLiteral("update CIERRE_INVENTARIO set CIIN_HASTA = '2030-12-31'")));
    EXPECT_TRUE(sinPermiso(*admin, QStringLiteral("update CIERRE_INVENTARIO set CIIN_HASTA = '2030-12-31'")));
}

TEST_F(DerechosTest, WhatOnlyTheHoldersOfARightMaySetIsRefusedToEveryoneElse)
{
    condiciones(false);
}

TEST_F(DerechosTest, WhatOnlyTheHoldersOfARightMaySetIsRefusedToEveryoneElseThroughTheServer)
{
    SIN_SERVIDOR_SALTE();
    condiciones(true);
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

// A route sheet stays open to its paths until it is closed: confirmed, its legalisation still writes it
// (the header's legalisation columns, its invoices' lines and the rows of its returns, collections,
// resale and other collections) for a holder of the sheets' right (FACTURACION 141), never moving its
// prefix, number and date; a closed one changes for nobody but the owner; neither a confirmation nor a
// closing is undone, not even by the transaction that took the sheet up. Each try runs through the
// program's role in a transaction of its own, rolled back. The undoing is tried once more with the
// sheets' own trigger (RUTERO_BIU, which refuses it too) set aside: the rights alone keep it.
TEST_F(DerechosTest, AConfirmedRouteSheetIsLegalisedByAHolderOfItsRightUntilItIsClosed)
{
    db::Connection &d = dueno(loc.companyPath(), false);
    auto hoja = [&d](const char *numero) {
        return d.selectValue(QStringLiteral("select RUTE_ID from RUTERO where PREF_PRE = 'R1' and RUTE_NUMERO = ?"), {QString::fromLatin1(numero)})
            .toInt();
    };
    auto estado = [&d](int id) {
        return d.selectValue(QStringLiteral("select RUTE_CONFIMADO || RUTE_CERRADO || RUTE_ANULADO from RUTERO where RUTE_ID = ?"), {id}).toString();
    };
    const int abierta = hoja("000002"), cerrada = hoja("000003"), sin_confirmar = hoja("000001");
    ASSERT_EQ(estado(abierta), QStringLiteral("SNN")) << "the demo's confirmed sheet, not closed";
    ASSERT_EQ(estado(cerrada), QStringLiteral("SSN")) << "the demo's closed sheet";
    ASSERT_EQ(estado(sin_confirmar), QStringLiteral("NNN")) << "the demo's live sheet, not confirmed";
    ASSERT_EQ(d.selectValue(QStringLiteral("select count(*) from USUARIO where USER_COD = 'BODEGUERO' and USER_ADMIN = 'S'")).toInt(), 0);

    // Each statement names the sheet by its one parameter.
    const char *cabecera = "update RUTERO set RUTE_GASTOS = 15000, RUTE_HORALEG = '17:45:00', RUTE_COMIVND = 2.5, RUTE_COMIENT = 1.5, "
                           "RUTE_BASEG = 100000, RUTE_BASEGR = 20000, RUTE_PREFRDC = 'RC01', RUTE_PREFDEV = 'DV', RUTE_BODEGA = '01' "
                           "where RUTE_ID = ?";
    const char *lineas = "update RUTERO_DETALLE set RUTD_ENTREGADO = 'S', RUTD_VRRECIBO = RUTD_VALOR, RUTD_DSCTO = 0, RUTD_RTFTE = 0 "
                         "where RUTE_ID = ?";
    const char *devolucion = "insert into RUTERO_DEVOLUCION (RUTE_ID, RUTD_ITEM, RTDV_ITEDV, RTDV_ARTIC, RTDV_CANT, RTDV_TOTAL) "
                             "select first 1 RUTE_ID, RUTD_ITEM, 1, '600101', 1, 1000 from RUTERO_DETALLE where RUTE_ID = ?";
    const char *recibo = "insert into RUTERO_RECIBO (RUTE_ID, RUTD_ITEM, RTRC_ITERC, RTRC_FORMAP, RTRC_MONTO) "
                         "select first 1 RUTE_ID, RUTD_ITEM, 1, 1, 1000 from RUTERO_DETALLE where RUTE_ID = ?";
    const char *reventa = "insert into RUTERO_REFACTURA (RUTE_ID, RUTF_ITEM, RUTE_ITEM, RUTF_ARTIC, RUTF_CANT, RUTF_TOTAL) "
                          "values (?, 1, 1, '600101', 2, 2000)";
    const char *otros = "insert into RUTERO_OTROS_RECIBOS (RUTE_ID, RTOR_ITERC, RTOR_FORMAP, RTOR_MONTO) values (?, 1, 1, 3000)";
    const char *cierre = "update RUTERO set RUTE_CERRADO = 'S' where RUTE_ID = ?";
    const char *reapertura = "update RUTERO set RUTE_CERRADO = 'N' where RUTE_ID = ?";
    const char *confirmacion = "update RUTERO set RUTE_CONFIMADO = 'S' where RUTE_ID = ?";
    const char *desconfirmacion = "update RUTERO set RUTE_CONFIMADO = 'N' where RUTE_ID = ?";
    const char *numero = "update RUTERO set RUTE_NUMERO = '999990' where RUTE_ID = ?";
    const char *fecha = "update RUTERO set RUTE_FECHA = RUTE_FECHA + 1 where RUTE_ID = ?";
    const char *prefijo = "update RUTERO set PREF_PRE = 'VALR' where RUTE_ID = ?";

    enum Quien { SinDerecho, ConDerecho, Administrador, Dueno };
    struct Caso {
        const char *que;
        int hoja;
        QList<const char *> sentencias;   // in one transaction
        Quien quien;
        bool pasa;
        bool deshace;   // an undoing: tried again with the sheets' own trigger set aside
    };
    const QList<Caso> casos = {
        // A confirmed sheet not closed: its legalisation is the holder's.
        {"the legalisation's header columns", abierta, {cabecera}, SinDerecho, false, false},
        {"the legalisation's header columns", abierta, {cabecera}, ConDerecho, true, false},
        {"the invoices' legalisation columns", abierta, {lineas}, SinDerecho, false, false},
        {"the invoices' legalisation columns", abierta, {lineas}, ConDerecho, true, false},
        {"a return row", abierta, {devolucion}, SinDerecho, false, false},
        {"a return row", abierta, {devolucion}, ConDerecho, true, false},
        {"a payment row", abierta, {recibo}, SinDerecho, false, false},
        {"a payment row", abierta, {recibo}, ConDerecho, true, false},
        {"a resale row", abierta, {reventa}, SinDerecho, false, false},
        {"a resale row", abierta, {reventa}, ConDerecho, true, false},
        {"an other collection", abierta, {otros}, SinDerecho, false, false},
        {"an other collection", abierta, {otros}, ConDerecho, true, false},
        {"the closing", abierta, {cierre}, SinDerecho, false, false},
        {"the closing", abierta, {cierre}, ConDerecho, true, false},
        {"the whole legalisation, closing it last", abierta, {cabecera, lineas, devolucion, recibo, reventa, otros, cierre}, ConDerecho, true,
         false},
        {"the whole legalisation, closing it first", abierta, {cierre, cabecera, lineas, devolucion, recibo, reventa, otros}, ConDerecho, true,
         false},
        {"the whole legalisation by an administrator", abierta, {cabecera, lineas, devolucion, recibo, reventa, otros, cierre}, Administrador,
         true, false},
        // What it keeps while open.
        {"its number", abierta, {numero}, ConDerecho, false, false},
        {"its date", abierta, {fecha}, ConDerecho, false, false},
        {"its prefix", abierta, {prefijo}, ConDerecho, false, false},
        {"its date after a legalisation write", abierta, {cabecera, fecha}, ConDerecho, false, false},
        {"its number by an administrator", abierta, {numero}, Administrador, false, false},
        // Never undone.
        {"its confirmation undone", abierta, {desconfirmacion}, ConDerecho, false, true},
        {"its confirmation undone", abierta, {desconfirmacion}, Administrador, false, true},
        {"its confirmation undone after a legalisation write", abierta, {cabecera, desconfirmacion}, ConDerecho, false, true},
        {"its closing undone in the transaction that closed it", abierta, {cabecera, cierre, reapertura}, ConDerecho, false, true},
        {"its closing undone in the transaction that closed it", abierta, {cierre, reapertura}, Administrador, false, true},
        // A closed sheet: nobody's but the owner's.
        {"a closed sheet's legalisation columns", cerrada, {cabecera}, ConDerecho, false, false},
        {"a closed sheet's legalisation columns", cerrada, {cabecera}, Administrador, false, false},
        {"a closed sheet's legalisation columns", cerrada, {cabecera}, Dueno, true, false},
        {"a closed sheet's invoices", cerrada, {lineas}, ConDerecho, false, false},
        {"a closed sheet's invoices", cerrada, {lineas}, Administrador, false, false},
        {"a closed sheet's invoices", cerrada, {lineas}, Dueno, true, false},
        {"a closed sheet's return row", cerrada, {devolucion}, ConDerecho, false, false},
        {"a closed sheet's return row", cerrada, {devolucion}, Administrador, false, false},
        {"a closed sheet's resale row", cerrada, {reventa}, Administrador, false, false},
        {"a closed sheet's other collection", cerrada, {otros}, ConDerecho, false, false},
        {"a closed sheet's other collection", cerrada, {otros}, Dueno, true, false},
        {"its closing undone", cerrada, {reapertura}, ConDerecho, false, true},
        {"its closing undone", cerrada, {reapertura}, Administrador, false, true},
        // A sheet not confirmed yet: its confirmation is the holder's.
        {"the confirmation", sin_confirmar, {confirmacion}, SinDerecho, false, false},
        {"the confirmation", sin_confirmar, {confirmacion}, ConDerecho, true, false},
    };

    // The statements of a case in one transaction, rolled back: the database's refusal, or none.
    auto intente = [](db::Connection &c, const Caso &caso) -> std::optional<QString> {
        try {
            db::Transaction tr(c);
            for (const char *sql : caso.sentencias) {
                db::Statement st(tr, QString::fromLatin1(sql));
                st.bindAll({caso.hoja});
                st.execute();
            }
            tr.rollback();
        } catch (const db::DbError &e) {
            return QString::fromUtf8(e.what());
        }
        return std::nullopt;
    };
    auto derecho = [&d](const char *si) {
        d.execute(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                 "values ('BODEGUERO', 'FACTURACION', 141, ?) matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
                  {QString::fromLatin1(si)});
    };
    // Every case, with the sheets' own trigger (propio) or only the undoings without it.
    auto ronda = [&](bool propio) {
        for (const Quien quien : {SinDerecho, ConDerecho, Administrador, Dueno}) {
            derecho(quien == ConDerecho ? "S" : "N");
            std::unique_ptr<db::Connection> usuario;
            if (quien != Dueno)
                usuario = comoUsuario(loc.companyPath(), quien == Administrador ? QStringLiteral("ADMIN") : QStringLiteral("BODEGUERO"));
            db::Connection &c = usuario ? *usuario : d;
            for (const Caso &caso : casos) {
                if (caso.quien != quien || (!propio && !caso.deshace))
                    continue;
                static const char *const nombres[] = {"without the right", "with the right", "an administrator", "the owner"};
                SCOPED_TRACE(std::string(caso.que) + ", " + nombres[quien] + (propio ? "" : ", the sheets' own trigger set aside"));
                const auto rechazo = intente(c, caso);
                if (caso.pasa) {
                    EXPECT_FALSE(rechazo.has_value()) << rechazo.value_or(QString()).toStdString();
                    continue;
                }
                if (!rechazo) {
                    ADD_FAILURE() << "the database let it through";
                    continue;
                }
                // The rights' words; with the sheets' own trigger, its words may come first.
                const bool derechos = rechazo->contains(QStringLiteral("ya está registrado")) ||
                                      rechazo->contains(QStringLiteral("Acceso no permitido"));
                const bool propios = rechazo->contains(QStringLiteral("ya está confirmado")) || rechazo->contains(QStringLiteral("ya está cerrado"));
                EXPECT_TRUE(derechos || (propio && propios)) << rechazo->toStdString();
            }
        }
    };
    ronda(true);
    d.execute(QStringLiteral("alter trigger RUTERO_BIU inactive"));
    ronda(false);
    d.execute(QStringLiteral("alter trigger RUTERO_BIU active"));
    EXPECT_EQ(estado(abierta), QStringLiteral("SNN"));
    EXPECT_EQ(estado(cerrada), QStringLiteral("SSN"));
    EXPECT_EQ(estado(sin_confirmar), QStringLiteral("NNN"));
}

// What a delivery's seller hands on to customers is added to the stored delivery later: a row inserted on
// a live delivery by a holder of the deliveries' right (FACTURACION 51), never on an annulled one, never
// changed afterwards but in its free columns, never deleted but with its delivery. Each try runs through
// the program's role in a transaction of its own, rolled back; the refusals that the customer lines' own
// trigger makes first are tried again with that trigger set aside: the rights alone keep them.
TEST_F(DerechosTest, ACustomerLineIsAddedToALiveDeliveryByAHolderOfItsRightAndNeverChanged)
{
    db::Connection &d = dueno(loc.companyPath(), false);
    auto entrega = [&d](const char *numero) {
        return d.selectValue(QStringLiteral("select ENMU_ID from ENTREGA_MUESTRAS where PREF_PRE = 'EM' and ENMU_NUMERO = ?"),
                             {QString::fromLatin1(numero)})
            .toInt();
    };
    const int anulada = entrega("000001"), viva = entrega("000002");
    ASSERT_GT(anulada, 0) << "the demo's deliveries";
    ASSERT_GT(viva, 0);
    ASSERT_GT(d.selectValue(QStringLiteral("select count(*) from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = ?"), {anulada}).toInt(), 0);
    d.execute(QStringLiteral("update ENTREGA_MUESTRAS set ENMU_ANULADO = 'S' where ENMU_ID = ?"), {anulada});

    // Each statement names the delivery by its one parameter.
    const char *agrega = "insert into ENTREGA_MUESTRAS_CLIENTES (ENMU_ID, ENMC_ITEM, ENMC_NIT, ARTI_COD, ENMC_CANT, ENMC_FACTOR, ENMC_ANULADO) "
                         "select first 1 ENMU_ID, 90, '901500100', ARTI_COD, 1, 1, 'N' from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = ?";
    const char *cantidad = "update ENTREGA_MUESTRAS_CLIENTES set ENMC_CANT = ENMC_CANT + 1 where ENMU_ID = ?";
    const char *cliente = "update ENTREGA_MUESTRAS_CLIENTES set ENMC_NIT = '901500107' where ENMU_ID = ?";
    const char *transmite = "update ENTREGA_MUESTRAS_CLIENTES set ENMC_TRANSMIT = 'S' where ENMU_ID = ?";
    const char *borra = "delete from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = ?";

    enum Quien { SinDerecho, ConDerecho, Administrador, Dueno };
    struct Caso {
        const char *que;
        int entrega;
        QList<const char *> sentencias;   // in one transaction
        Quien quien;
        bool pasa;
        bool propio;   // refused by the customer lines' own trigger first: tried again without it
    };
    const QList<Caso> casos = {
        {"a customer line on a live delivery", viva, {agrega}, SinDerecho, false, false},
        {"a customer line on a live delivery", viva, {agrega}, ConDerecho, true, false},
        {"a customer line on a live delivery", viva, {agrega}, Administrador, true, false},
        {"a customer line and its free column at once", viva, {agrega, transmite}, ConDerecho, true, false},
        {"a customer line on an annulled delivery", anulada, {agrega}, ConDerecho, false, true},
        {"a customer line on an annulled delivery", anulada, {agrega}, Administrador, false, true},
        {"a stored customer line's quantity", anulada, {cantidad}, ConDerecho, false, true},
        {"a stored customer line's quantity", anulada, {cantidad}, Administrador, false, true},
        {"a stored customer line's customer", anulada, {cliente}, ConDerecho, false, false},
        {"a stored customer line's customer", anulada, {cliente}, Dueno, true, false},
        {"a stored customer line's free column", anulada, {transmite}, ConDerecho, true, false},
        {"a stored customer line deleted", anulada, {borra}, ConDerecho, false, false},
        {"a stored customer line deleted", anulada, {borra}, Administrador, false, false},
        {"a stored customer line deleted", anulada, {borra}, Dueno, true, false},
    };
    auto intente = [](db::Connection &c, const Caso &caso) -> std::optional<QString> {
        try {
            db::Transaction tr(c);
            for (const char *sql : caso.sentencias) {
                db::Statement st(tr, QString::fromLatin1(sql));
                st.bindAll({caso.entrega});
                st.execute();
            }
            tr.rollback();
        } catch (const db::DbError &e) {
            return QString::fromUtf8(e.what());
        }
        return std::nullopt;
    };
    auto derecho = [&d](const char *si) {
        d.execute(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                 "values ('BODEGUERO', 'FACTURACION', 51, ?) matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
                  {QString::fromLatin1(si)});
    };
    auto ronda = [&](bool propio) {
        for (const Quien quien : {SinDerecho, ConDerecho, Administrador, Dueno}) {
            derecho(quien == ConDerecho ? "S" : "N");
            std::unique_ptr<db::Connection> usuario;
            if (quien != Dueno)
                usuario = comoUsuario(loc.companyPath(), quien == Administrador ? QStringLiteral("ADMIN") : QStringLiteral("BODEGUERO"));
            db::Connection &c = usuario ? *usuario : d;
            for (const Caso &caso : casos) {
                if (caso.quien != quien || (!propio && !caso.propio))
                    continue;
                static const char *const nombres[] = {"without the right", "with the right", "an administrator", "the owner"};
                SCOPED_TRACE(std::string(caso.que) + ", " + nombres[quien] + (propio ? "" : ", the lines' own trigger set aside"));
                const auto rechazo = intente(c, caso);
                if (caso.pasa) {
                    EXPECT_FALSE(rechazo.has_value()) << rechazo.value_or(QString()).toStdString();
                    continue;
                }
                if (!rechazo) {
                    ADD_FAILURE() << "the database let it through";
                    continue;
                }
                const bool derechos = rechazo->contains(QStringLiteral("ya está registrado")) ||
                                      rechazo->contains(QStringLiteral("Acceso no permitido"));
                const bool propios = rechazo->contains(QStringLiteral("no anulada")) || rechazo->contains(QStringLiteral("no cambia"));
                EXPECT_TRUE(derechos || (propio && propios)) << rechazo->toStdString();
            }
        }
    };
    ronda(true);
    d.execute(QStringLiteral("alter trigger ENTREGA_MUESTRAS_CLIENTES_BI inactive"));
    d.execute(QStringLiteral("alter trigger ENTREGA_MUESTRAS_CLIENTES_BU inactive"));
    ronda(false);
    d.execute(QStringLiteral("alter trigger ENTREGA_MUESTRAS_CLIENTES_BI active"));
    d.execute(QStringLiteral("alter trigger ENTREGA_MUESTRAS_CLIENTES_BU active"));
    EXPECT_EQ(d.selectValue(QStringLiteral("select count(*) from ENTREGA_MUESTRAS_CLIENTES where ENMU_ID = ?"), {viva}).toInt(), 0);
}

// Default deny: every table the role may write is one the rights file names with a right to write it,
// and a table added later, that nobody named yet, is read by the role and never written.
void DerechosTest::soloLoNombrado(bool porServidor)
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
    const QStringList escritas = filas(loc.companyPath(), porServidor,
                                          QStringLiteral("select distinct trim(rdb$relation_name) from rdb$user_privileges "
                                                         "where rdb$user = ? and rdb$user_type = 13 and rdb$privilege in ('I', 'U', 'D')"),
                                          {Tfdm::rol_programa()});
    ASSERT_FALSE(escritas.isEmpty());
    for (const QString &t : escritas)
        EXPECT_TRUE(escribibles.contains(t)) << t.toStdString() << " is written by the role and not named in the rights file";

    // A table added by a later version, before anyone names it.
    db::Connection &d = dueno(loc.companyPath(), porServidor);
    d.execute(QStringLiteral("create table TABLA_NUEVA_PRUEBA (TNP_ID integer not null primary key, TNP_VALOR integer)"));
    d.execute(QStringLiteral("insert into TABLA_NUEVA_PRUEBA values (1, 10)"));
    db::grantProgramRights(d, carpeta);
    auto bodeguero = comoUsuario(loc.companyPath(), QStringLiteral("BODEGUERO"), porServidor);
    EXPECT_EQ(bodeguero->selectValue(QStringLiteral("select TNP_VALOR from TABLA_NUEVA_PRUEBA")).toInt(), 10);
    EXPECT_TRUE(sinPermiso(*bodeguero, QStringLiteral("update TABLA_NUEVA_PRUEBA set TNP_VALOR = 11")));
    EXPECT_TRUE(sinPermiso(*bodeguero, QStringLiteral("insert into TABLA_NUEVA_PRUEBA values (2, 20)")));
    EXPECT_TRUE(sinPermiso(*bodeguero, QStringLiteral("delete from TABLA_NUEVA_PRUEBA")));
}

TEST_F(DerechosTest, TheRoleWritesOnlyWhatTheRightsFileNamesAndANewTableIsReadOnly)
{
    soloLoNombrado(false);
}

TEST_F(DerechosTest, TheRoleWritesOnlyWhatTheRightsFileNamesAndANewTableIsReadOnlyThroughTheServer)
{
    SIN_SERVIDOR_SALTE();
    soloLoNombrado(true);
}

// The procedures whose right is the one of posting the document whose proposal they are given.
const QStringList kSegunDocumento = {QStringLiteral("CONTABILIZA_PENDIENTE"), QStringLiteral("SUSTITUYA_COMPROBANTE_DOCUMENTO"),
                                     QStringLiteral("DESCARTE_CONTABILIZACION"), QStringLiteral("REVISE_CONTABILIZACION"),
                                     QStringLiteral("AGREGUE_LINEA_REVISION"), QStringLiteral("MARQUE_PENDIENTE_CONTABLE")};

// The procedures that keep their own condition (propio), each with what it acts on.
const QHash<QString, const char *> kPropios = {
    {QStringLiteral("GRABE_PERIODO_USUARIO"), "the session's user's accounting period"},
    {QStringLiteral("MARQUE_MENSAJE_LEIDO"), "a message received by the session's user"},
    {QStringLiteral("GRABE_RAZON_AUDITORIA"), "the session's user's audit row of this transaction"},
    {QStringLiteral("VALIDE_CLAVE_SUPERVISOR"), "the session's user's tries of the supervisor's key"},
    {QStringLiteral("DIFIERA_RECOSTEO"), "the transaction's own valuation, deferred to its end"},
    {QStringLiteral("VERIFIQUE_DEVOLUCION_PRODUCCION"), "the order of the return being saved, locked"},
    {QStringLiteral("VERIFIQUE_EXCESO_PRODENT"), "the order of the product entry being saved, locked"},
    {QStringLiteral("VALORE_RECOSTEO"), "the items the ledger left waiting to be valued"},
    {QStringLiteral("RECOSTEO_AL_CONFIRMAR"), "the items the committing transaction noted, at its commit"},
    {QStringLiteral("CIERRE_MESES"), "the months that ended"},
    {QStringLiteral("LIBERE_RESERVAS_VENCIDAS"), "the reservations expired by today"},
    {QStringLiteral("QUITE_PENDIENTE_CONTABLE"), "the pending mark of a document whose voucher exists"},
    {QStringLiteral("MARQUE_PRESENCIA"), "the session's user's presence mark"},
};

// The tables every user of the program writes (todos), each with why: the screens that write them ask
// no right. A table named so that this test does not know fails it.
const QHash<QString, const char *> kDeTodos = {
    {QStringLiteral("REPLICA_ARTICULO_ESTADO"), "the queue of copies: every screen that copies writes it, the retry screen is open to all"},
    {QStringLiteral("CRM_EVENTOS"), "the record of a mail sent to a customer, only added"},
    {QStringLiteral("SOPORTE"), "the help menu's support event, only added"},
    {QStringLiteral("CONSOLIDE_FALTANTES"), "the orders handed to CONSOLIDE_PENDIENTES, which asks its right"},
};

// What the connection has inserted, updated and deleted so far (its own attachment's statistics).
qlonglong escrituras(db::Connection &c)
{
    return c
        .selectValue(QStringLiteral("select coalesce(sum(r.mon$record_inserts + r.mon$record_updates + r.mon$record_deletes), 0) "
                                    "from mon$attachments a join mon$record_stats r on r.mon$stat_id = a.mon$stat_id "
                                    "where a.mon$attachment_id = current_connection"))
        .toLongLong();
}

// Every table the role may write and every procedure and function it may run, read from the
// database's privileges, is one this test knows: a table named in the rights file with its condition
// (a table named with plain rights is listed, known and not conditioned yet), a global temporary
// table (its rows are the connection's own); a reader (its own rights on tables are SELECT only, and it
// runs only readers), or a procedure named with its condition, tried here: a user without the right is
// refused before anything is written, an administrator passes the check.
void DerechosTest::cobertura(bool porServidor)
{
    for (const QString &base : {QStringLiteral("company"), QStringLiteral("general")}) {
        SCOPED_TRACE(base.toStdString());
        const QString ruta = base == QLatin1String("company") ? loc.companyPath() : loc.generalPath();
        const db::RightsPlan derechos = plan(base);
        QHash<QString, const db::RightsPlan::Limit *> nombrados;
        for (const db::RightsPlan::Limit &l : derechos.limits)
            nombrados.insert(l.table, &l);
        const QString rol = Tfdm::rol_programa();
        const QStringList temporales =
            filas(ruta, porServidor, QStringLiteral("select trim(rdb$relation_name) from rdb$relations where rdb$relation_type in (4, 5)"));

        // The tables.
        QStringList sinCondicion;
        const QStringList escritas = filas(ruta, porServidor,
                                           QStringLiteral("select distinct trim(rdb$relation_name) from rdb$user_privileges where rdb$user = ? "
                                                          "and rdb$user_type = 13 and rdb$object_type = 0 and rdb$privilege in ('I', 'U', 'D') "
                                                          "order by 1"),
                                           {rol});
        for (const QString &t : escritas) {
            const db::RightsPlan::Limit *l = nombrados.value(t);
            if (!l) {
                ADD_FAILURE() << t.toStdString() << ": the role writes a table the rights file does not name";
                continue;
            }
            if (temporales.contains(t) || l->conditioned() || l->isDocument() || l->isLines() || !l->sealedColumn.isEmpty())
                continue;
            if (l->everyone) {
                EXPECT_TRUE(kDeTodos.contains(t)) << t.toStdString() << ": every user writes it and this test does not know why";
                continue;
            }
            sinCondicion << t;
        }

        // The routines: a reader's own rights on tables are SELECT (and the role's on its temporary
        // tables), and it runs only readers.
        auto privilegios = [&](const QString &rutina) {
            return filas(ruta, porServidor,
                         QStringLiteral("select trim(rdb$relation_name) || ' ' || rdb$privilege from rdb$user_privileges "
                                        "where rdb$user = ? and rdb$user_type in (5, 15) and rdb$object_type = 0 and rdb$privilege <> 'S'"),
                         {rutina});
        };
        QHash<QString, bool> lector;
        auto esLector = [&](const QString &rutina) {
            if (!lector.contains(rutina)) {
                bool solo = true;
                for (const QString &p : privilegios(rutina)) {
                    const QString tabla = p.section(u' ', 0, 0);
                    const db::RightsPlan::Limit *l = nombrados.value(tabla);
                    if (!temporales.contains(tabla) || !l || l->rights.size() <= 1)
                        solo = false;
                }
                lector.insert(rutina, solo);
            }
            return lector.value(rutina);
        };
        QStringList sinCondicionProc, probados;
        auto bodeguero = comoUsuario(ruta, QStringLiteral("BODEGUERO"), porServidor);
        auto admin = comoUsuario(ruta, QStringLiteral("ADMIN"), porServidor);
        const QList<db::Row> ejecutables = dueno(ruta, porServidor)
                                               .select(QStringLiteral("select distinct trim(rdb$relation_name), rdb$object_type from rdb$user_privileges "
                                                                      "where rdb$user = ? and rdb$user_type = 13 and rdb$privilege = 'X' "
                                                                      "and rdb$object_type in (5, 15) order by 1"),
                                                       {rol});
        ASSERT_FALSE(ejecutables.isEmpty());
        for (const db::Row &e : ejecutables) {
            const QString rutina = e.text(0).trimmed();
            SCOPED_TRACE(rutina.toStdString());
            const db::RightsPlan::Limit *l = nombrados.value(rutina);
            if (!l) {
                EXPECT_TRUE(esLector(rutina)) << "the role runs a routine that writes and the rights file does not name: "
                                              << privilegios(rutina).join(QStringLiteral(", ")).toStdString();
                // What a reader runs is a reader too.
                for (const QString &llamada :
                     filas(ruta, porServidor,
                           QStringLiteral("select trim(rdb$relation_name) from rdb$user_privileges where rdb$user = ? and "
                                          "rdb$user_type in (5, 15) and rdb$privilege = 'X'"),
                           {rutina}))
                    EXPECT_TRUE(esLector(llamada)) << "a reader runs " << llamada.toStdString();
                continue;
            }
            ASSERT_TRUE(l->executable()) << "the role runs a routine the rights file closes";
            if (l->checksItself) {
                EXPECT_TRUE(kPropios.contains(rutina)) << "a procedure keeps its own condition and this test does not know what on";
                continue;
            }
            if (l->requiredRights.isEmpty() && !l->production) {
                sinCondicionProc << rutina;
                continue;
            }
            // derecho(...): called as a user without the right, with plain arguments, it is refused
            // before anything is written; an administrator passes the check (what else the arguments
            // do is rolled back).
            // produccion: the same with the company not keeping production orders, and then keeping them
            // any user passes the check.
            // BODEGUERO without the rights named (the demo gives him some of them).
            auto produccion = [&](const char *valor) {
                dueno(ruta, porServidor)
                    .execute(QStringLiteral("update CONFIGURACION set CONF_VALOR = ? where CONF_MODULO = 'INVENTARIO' and "
                                            "CONF_CATEGORIA = 'ENSAMBLES' and CONF_PROPIEDAD = 'HABILITAR EL CONTROL DE ORDENES DE PRODUCCION'"),
                             {QString::fromLatin1(valor)});
            };
            if (l->production)
                produccion("NO");
            for (const auto &[modulo, opcion] : l->requiredRights)
                dueno(ruta, porServidor)
                    .execute(QStringLiteral("update ACCESO_USUARIO set ACUS_SI = 'N' where USER_COD = 'BODEGUERO' "
                                            "and ACUS_MODULO = ? and ACUS_OPCION = ?"),
                             {modulo, opcion});
            QStringList argumentos;
            for (const db::Row &p : dueno(ruta, porServidor)
                                        .select(QStringLiteral("select f.rdb$field_type from rdb$procedure_parameters p "
                                                               "join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
                                                               "where p.rdb$procedure_name = ? and p.rdb$parameter_type = 0 "
                                                               "order by p.rdb$parameter_number"),
                                                {rutina})) {
                const int tipo = p.value(0).toInt();
                argumentos << (tipo == 14 || tipo == 37 ? QStringLiteral("''") : tipo == 12 ? QStringLiteral("current_date")
                                                                              : tipo == 35 ? QStringLiteral("current_timestamp")
                                                                                           : QStringLiteral("0"));
            }
            const bool seleccionable =
                dueno(ruta, porServidor)
                    .selectValue(QStringLiteral("select rdb$procedure_type from rdb$procedures where rdb$procedure_name = ?"), {rutina})
                    .toInt() == 1;
            const QString args = argumentos.isEmpty() ? QString() : u'(' + argumentos.join(QStringLiteral(", ")) + u')';
            const QString sql = seleccionable ? QStringLiteral("select * from %1%2").arg(db::quoteIdentifier(rutina), args)
                                              : QStringLiteral("execute procedure %1%2").arg(db::quoteIdentifier(rutina), args);
            auto llame = [&sql](db::Connection &c) {
                QString error;
                db::Transaction tr(c);
                try {
                    db::Statement st(tr, sql);
                    st.execute();
                    if (st.isSelect())
                        st.fetch();
                } catch (const db::DbError &e) {
                    error = QString::fromUtf8(e.what());
                }
                tr.rollback();
                return error;
            };
            const qlonglong antes = escrituras(*bodeguero);
            const QString rechazo = llame(*bodeguero);
            // A procedure that acts on a posting proposal asks the right of the proposal's document: with
            // none named there is nothing to refuse, and nothing is written (LibrosTest tries each on real
            // documents, without the right and with it).
            if (!kSegunDocumento.contains(rutina))
                EXPECT_TRUE(rechazo.contains(QStringLiteral("cceso"))) << "a user without the right was not refused: " << sql.toStdString()
                                                                       << " " << rechazo.toStdString();
            EXPECT_EQ(escrituras(*bodeguero), antes) << "a refused call wrote before it was refused";
            const QString delAdmin = llame(*admin);
            if (!kSegunDocumento.contains(rutina))
                EXPECT_FALSE(delAdmin.contains(QStringLiteral("cceso"))) << "an administrator was refused: " << delAdmin.toStdString();
            if (l->production) {
                produccion("SI");
                const QString conProduccion = llame(*bodeguero);
                EXPECT_FALSE(conProduccion.contains(QStringLiteral("cceso")))
                    << "a user of a company that keeps production orders was refused: " << conProduccion.toStdString();
            }
            probados << rutina;
        }
        if (base == QLatin1String("company"))
            EXPECT_GE(probados.size(), 5);
        EXPECT_TRUE(sinCondicion.isEmpty()) << "tables the role writes with no condition: " << sinCondicion.join(u' ').toStdString();
        EXPECT_TRUE(sinCondicionProc.isEmpty()) << "procedures the role runs with no condition: "
                                                << sinCondicionProc.join(u' ').toStdString();
    }
}

TEST_F(DerechosTest, EveryTableTheRoleWritesAndEveryProcedureItRunsIsKnownAndKeptByItsCondition)
{
    cobertura(false);
}

TEST_F(DerechosTest, EveryTableTheRoleWritesAndEveryProcedureItRunsIsKnownAndKeptByItsConditionThroughTheServer)
{
    SIN_SERVIDOR_SALTE();
    cobertura(true);
}

// A procedure that keeps its own condition (propio), run as a user with whatever arguments: it
// changes nothing that is not the user's own or that the data had not decided already.
void DerechosTest::propios(bool porServidor)
{
    db::Connection &d = dueno(loc.companyPath(), porServidor);
    auto bodeguero = comoUsuario(loc.companyPath(), QStringLiteral("BODEGUERO"), porServidor);
    const QDate hoy = d.selectValue(QStringLiteral("select current_date from rdb$database")).toDate();
    // An entry saved whose voucher is not written yet.
    d.execute(QStringLiteral("update or insert into CONTABILIZACION_PENDIENTE (COPE_TIPODOC, COPE_IDDOC, COPE_INTERFAZ) values (11, 999999, 1) "
                             "matching (COPE_TIPODOC, COPE_IDDOC)"));
    const struct {
        const char *llamada;
        const char *consulta;   // as the owner: what must stay as it was
        bool igual;             // the same before and after, or (false) what the call must not exceed
        QString limite;
    } casos[] = {
        // Another user's accounting period.
        {"execute procedure GRABE_PERIODO_USUARIO('2099', 1)",
         "select USER_ANOCNT || '-' || USER_PERCNT from USUARIO where USER_COD = 'ADMIN'", true, {}},
        // A reservation that has not expired by today, whatever date the call names.
        {"select LIBERADAS from LIBERE_RESERVAS_VENCIDAS('2099-01-01')",
         "select list(RESE_ID || RESE_LIBERADA) from (select RESE_ID, RESE_LIBERADA from RESERVAS where RESE_VENCE >= current_date order by RESE_ID)",
         true, {}},
        // A document's pending mark stays while its voucher is not written.
        {"execute procedure QUITE_PENDIENTE_CONTABLE(11, 999999)",
         "select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 11 and COPE_IDDOC = 999999", true, {}},
        // The close moves only to the end of a month that ended.
        {"execute procedure CIERRE_MESES('2099-12-31')", "select coalesce(max(CIIN_HASTA), date '1900-01-01') from CIERRE_INVENTARIO", false,
         QDate(hoy.year(), hoy.month(), 1).addDays(-1).toString(Qt::ISODate)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.llamada);
        const QString antes = d.selectValue(QString::fromLatin1(c.consulta)).toString();
        {
            db::Transaction tr(*bodeguero);
            db::Statement st(tr, QString::fromLatin1(c.llamada));
            st.execute();
            if (st.isSelect()) {
                st.fetch();
                st.closeCursor();
            }
            tr.commit();
        }
        const QVariant despues = d.selectValue(QString::fromLatin1(c.consulta));
        if (c.igual)
            EXPECT_EQ(despues.toString(), antes);
        else
            EXPECT_LE(despues.toDate().toString(Qt::ISODate), c.limite);
    }
}

TEST_F(DerechosTest, AProcedureThatKeepsItsOwnConditionChangesOnlyWhatIsTheUsersOrWasDecided)
{
    propios(false);
}

TEST_F(DerechosTest, AProcedureThatKeepsItsOwnConditionChangesOnlyWhatIsTheUsersOrWasDecidedThroughTheServer)
{
    SIN_SERVIDOR_SALTE();
    propios(true);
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
    // Still the demo users' three passwords: a refused command stores nothing.
    EXPECT_EQ(loc.value(loc.generalPath(), "select count(*) from usuario_clave").toInt(), 3);
}

}  // namespace
