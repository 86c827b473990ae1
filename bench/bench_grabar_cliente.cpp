// Saving a customer with 20 delivery branches and 10 contacts and copying it to two other company
// databases (embedded engine), as F2 of the customer screens does. Target: under 300 ms.
//
// The project's figure is the save as the screens run it: the record held as the screens hold it (the
// third party with its customer row, branches and contacts as nested record sets), applied in one
// step, then the customer copy (the third party and its customer row read from the company, and for
// each target its queue row written, the target attached, the two statements run in one
// transaction, the target let go and the queue row removed). Every turn saves a new customer, with
// the values a clerk types. The raw reference, measured by turns in the same run, does the same work
// bare: the same rows inserted by prepared statements in one transaction, and for each target a
// queue row inserted and deleted, an attach, the same two writes, commit, detach. The summary prints
// both medians and their ratio.

#include "comun.h"
#include "medida.h"
#include "parties/cliente.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/recordingdialogs.h"
#include "shell/dm.h"
#include "shell/replicador.h"
#include "support/location.h"
#include "veredicto.h"

#include <QStringList>
#include <QVariant>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using medida::mediana;

// Both series write the same number of rows per customer: 1 third party, 1 customer row, 20
// branches and 10 contacts, 32 in all. Changing either count changes the work on both sides, but
// the text printed by main states 20 and 10 literally.
constexpr int kSucursales = 20;
constexpr int kContactos = 10;

// Holds the company, the program's data module and the bare connection for the whole run. Members
// are destroyed in reverse order, so both connections go before the dialogs they may report to and
// before the folders declared first. Keep loc and secretos at the top.
struct Entorno {
    TestLocation loc;
    QTemporaryDir secretos;
    ui::RecordingDialogs dialogs;
    Tfdm dm;
    db::Connection referencia{QStringLiteral("referencia")};
    // Shared by both series and never reset, so no two turns get the same number.
    int siguiente = 0;

    Entorno()
    {
        // Done before any connection in this constructor is opened.
        comun::copie_companias(loc, secretos.path());
        ui::setDialogs(&dialogs);
        dm.usuario_actual = QStringLiteral("ADMIN");
        dm.modulo_actual = QStringLiteral("INVENTARIO");
        dm.usuario_administrador = true;
        {
            // The setup connection lives only in this block, so it is gone before the program
            // opens its own. What it writes must be in place before cargue_configuracion runs at
            // the end of the constructor.
            db::Connection a(QStringLiteral("setup"));
            a.params().database = loc.companyPath();
            a.params().user = QStringLiteral("SYSDBA");
            a.open();
            // With matching, a row that already has this module, category and property is updated
            // and otherwise one is inserted, so the setup does not depend on what the company
            // already holds.
            a.execute(QStringLiteral("update or insert into CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR) "
                                     "values ('INVENTARIO', 'ARTICULOS', 'NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS', 'ADMIN') "
                                     "matching (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"));
            comun::registre_companias(a, loc.location());
        }
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("ADMIN"), QStringLiteral("x"));
        dm.Velquor.open();
        dm.cargue_configuracion();
    }
    ~Entorno()
    {
        // Every connection is closed while the objects are still whole. The dialogs pointer is
        // cleared last, because it points to a member that is about to be destroyed.
        dm.ConReplica.close();
        referencia.close();
        dm.cierre_conexiones();
        ui::setDialogs(nullptr);
    }

    // The counter goes up before it is added, so the first call gives 800000001 for the project or
    // 700000001 for the reference. If the other series comes next it gets the base plus 2. The
    // separate bases keep the two series' customers apart.
    QString nit(bool crudo) { return QString::number((crudo ? 700000000 : 800000000) + ++siguiente); }

    // What a clerk types for a customer.
    static QVariantList tercero(const QString &nit)
    {
        // Values go by position: the 15 here must stay in the order of kColTercero, since both
        // llene and bindAll pair them by index.
        return {nit, QStringLiteral("J"), QStringLiteral("DISTRIBUIDORA ") + nit, QStringLiteral("Calle 45 # 12-30"),
                QStringLiteral("05001"), QStringLiteral("MEDELLIN"), QStringLiteral("169"), QStringLiteral("604 444 1234"),
                QStringLiteral("compras@cliente.co"), QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("S"),
                QStringLiteral("130505"), QStringLiteral("413505"), QStringLiteral("ADMIN")};
    }
    static QVariantList cliente(const QString &nit)
    {
        // 22 values in the order of kColCliente. The number is given twice because it is also
        // CLIE_COD. The credit limit is wrapped with fromValue because QVariant has no constructor
        // for a custom type.
        return {nit, nit, QStringLiteral("A"), 1, 1, 1, QVariant::fromValue(db::Decimal(2500000)), 30, 0, 0, 0,
                QStringLiteral("MED"), QStringLiteral("01"), 1, 1, 21, 42, 1, QStringLiteral("N"), QStringLiteral("N"),
                QStringLiteral("N"), QStringLiteral("N")};
    }
    static inline const QStringList kColTercero = {
        QStringLiteral("TERC_NIT"), QStringLiteral("TERC_TIPOID"), QStringLiteral("TERC_NOM"), QStringLiteral("TERC_DIR"),
        QStringLiteral("CIUD_COD"), QStringLiteral("TERC_CIU"), QStringLiteral("PAIS_ID"), QStringLiteral("TERC_TEL"),
        QStringLiteral("TERC_EMAIL"), QStringLiteral("TERC_CLIE"), QStringLiteral("TERC_PROV"), QStringLiteral("TERC_ESTADO"),
        QStringLiteral("TERC_CTACLIENTE"), QStringLiteral("TERC_CTAVENTA"), QStringLiteral("TERC_USUARIO")};
    static inline const QStringList kColCliente = {
        QStringLiteral("TERC_NIT"), QStringLiteral("CLIE_COD"), QStringLiteral("CLIE_ESTADO"), QStringLiteral("VEND_COD"),
        QStringLiteral("COBR_COD"), QStringLiteral("LIPR_COD"), QStringLiteral("CLIE_CUPO"), QStringLiteral("CLIE_DIAS"),
        QStringLiteral("CLIE_RTEFTE"), QStringLiteral("CLIE_RTEIVA"), QStringLiteral("CLIE_RTEICA"), QStringLiteral("ZONA_ID"),
        QStringLiteral("SUBZ_COD"), QStringLiteral("CLIE_CANAL"), QStringLiteral("CLIE_SUBCANAL"), QStringLiteral("CLIE_VISITA"),
        QStringLiteral("CLIE_ENTREGA"), QStringLiteral("CLIE_LLAMADA"), QStringLiteral("CLIE_EXENTO"), QStringLiteral("CLIE_RESALTAR"),
        QStringLiteral("CLIE_CODOBL"), QStringLiteral("CLIE_DETALLE")};
    static QVariantList sucursal(const QString &nit, int i)
    {
        // Branch 3 gets code 03, name SEDE 3, street Carrera 43 and a telephone ending in 1003.
        // The code is half of the row's key, together with TERC_NIT, so i must not repeat within a
        // customer.
        return {nit, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("SEDE %1").arg(i), QStringLiteral("MED"),
                QStringLiteral("01"), QStringLiteral("Carrera %1 # 10-20").arg(40 + i), QStringLiteral("MEDELLIN"),
                QStringLiteral("604 300 %1").arg(1000 + i), 1, 1, 1, i, QStringLiteral("S")};
    }
    static inline const QStringList kColSucursal = {
        QStringLiteral("TERC_NIT"), QStringLiteral("CLCU_COD"), QStringLiteral("CLSU_NOMBRE"), QStringLiteral("ZONA_ID"),
        QStringLiteral("SUBZ_COD"), QStringLiteral("CLSU_DIR"), QStringLiteral("CLSU_CIUDAD"), QStringLiteral("CLSU_TEL"),
        QStringLiteral("VEND_COD"), QStringLiteral("COBR_COD"), QStringLiteral("LIPR_COD"), QStringLiteral("CLSU_VISITA"),
        QStringLiteral("CLSU_ACTIVO")};
    static QVariantList contacto(const QString &nit, int i)
    {
        // The item number i completes the key with TERC_NIT. 1 + i % 3 cycles CORE_ID through 2,
        // 3, 1 for contacts 1, 2, 3, so it stays within 1 to 3.
        return {nit, i, QString::number(71000000 + i), QStringLiteral("CONTACTO %1").arg(i), 1 + i % 3,
                QStringLiteral("COMPRAS"), QStringLiteral("310 555 %1").arg(1000 + i), QStringLiteral("c%1@cliente.co").arg(i)};
    }
    static inline const QStringList kColContacto = {
        QStringLiteral("TERC_NIT"), QStringLiteral("TECC_ITEM"), QStringLiteral("TECC_IDENTIFICA"), QStringLiteral("TECC_NOMBRE"),
        QStringLiteral("CORE_ID"), QStringLiteral("TECC_CARGO"), QStringLiteral("TECC_TELEFONOS"), QStringLiteral("TECC_EMAIL")};

    // Adds one row by column name. The loop runs over the columns, so valores needs at least as
    // many entries; extra ones would be ignored silently.
    static void llene(db::ClientDataSet &ds, const QStringList &columnas, const QVariantList &valores)
    {
        ds.append();
        for (int i = 0; i < columnas.size(); ++i)
            ds.setValue(columnas.at(i), valores.at(i));
        ds.post();
    }

    // The record as the customer screens hold it, applied in one step, then copied.
    bool proyecto()
    {
        const QString n = nit(false);
        // This local hides the static function of the same name, which is why the values are
        // fetched below as Entorno::tercero.
        db::ClientDataSet tercero(dm.Velquor, QStringLiteral("TTercero"));
        tercero.setCommandText(QStringLiteral("SELECT * FROM TERCEROS WHERE TERC_NIT = :NIT"));
        tercero.setUpdateTable(QStringLiteral("TERCEROS"));
        tercero.setKeyFields({QStringLiteral("TERC_NIT")});
        // Builds a detail set tied to the master by TERC_NIT, the same name as the parameter in
        // each detail query. The returned pointers are used only inside this function, while the
        // master is alive.
        auto detalle = [&](const QString &sql, const QString &tabla, const QStringList &claves) {
            auto *ds = new db::ClientDataSet(dm.Velquor, tabla, &tercero);
            ds->setCommandText(sql);
            ds->setUpdateTable(tabla);
            ds->setKeyFields(claves);
            tercero.addDetail(ds, {QStringLiteral("TERC_NIT")});
            return ds;
        };
        db::ClientDataSet *clientes = detalle(QStringLiteral("SELECT * FROM CLIENTES WHERE TERC_NIT = :TERC_NIT"),
                                              QStringLiteral("CLIENTES"), {QStringLiteral("TERC_NIT")});
        db::ClientDataSet *sucursales = detalle(QStringLiteral("SELECT * FROM CLIENTE_SUCURSALES WHERE TERC_NIT = :TERC_NIT"),
                                                QStringLiteral("CLIENTE_SUCURSALES"),
                                                {QStringLiteral("TERC_NIT"), QStringLiteral("CLCU_COD")});
        db::ClientDataSet *contactos = detalle(QStringLiteral("SELECT * FROM TERCEROS_CONTACTOS WHERE TERC_NIT = :TERC_NIT"),
                                               QStringLiteral("TERCEROS_CONTACTOS"),
                                               {QStringLiteral("TERC_NIT"), QStringLiteral("TECC_ITEM")});
        tercero.setParam(QStringLiteral("NIT"), QString());
        // The three details are attached before this call, so the master is opened with its whole
        // structure known.
        if (!tercero.open())
            return false;
        // The master row is posted first, since the detail rows belong to it through TERC_NIT.
        llene(tercero, kColTercero, Entorno::tercero(n));
        llene(*clientes, kColCliente, Entorno::cliente(n));
        for (int i = 1; i <= kSucursales; ++i)
            llene(*sucursales, kColSucursal, sucursal(n, i));
        for (int i = 1; i <= kContactos; ++i)
            llene(*contactos, kColContacto, contacto(n, i));
        // One call on the master sends all 32 rows. Any result other than 0 ends the turn as
        // failed before a copy is tried.
        if (tercero.applyUpdates(0) != 0)
            return false;
        // A name before :: is looked up among namespaces and types only, so this reaches the
        // namespace cliente although a member function here has the same name.
        const TReplicador::Resultado r = cliente::replique_cliente(n);
        // Both targets must be reported as copied and without a message; one copy out of two
        // counts as a failed turn.
        return r.replicadas.size() == 2 && r.mensajes.isEmpty();
    }

    // For table T with columns A and B it gives: insert into T (A, B) values (?, ?). Table and
    // column names are joined in as text, so pass constants only; values go in through bindAll.
    static QString insercion(const QString &tabla, const QStringList &columnas, const QString &verbo = QStringLiteral("insert into"))
    {
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i)
            marcas << QStringLiteral("?");
        return verbo + u' ' + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
               marcas.join(QStringLiteral(", ")) + u')';
    }

    // The same rows written bare, and the same two copies per company.
    void crudo()
    {
        const QString n = nit(true);
        {
            // The block ends the transaction and its statements before the copies start.
            db::Transaction tr(dm.Velquor);
            db::Statement t(tr, insercion(QStringLiteral("TERCEROS"), kColTercero));
            t.bindAll(tercero(n));
            t.execute();
            db::Statement c(tr, insercion(QStringLiteral("CLIENTES"), kColCliente));
            c.bindAll(cliente(n));
            c.execute();
            // Prepared once and run 20 times with new values, as the contacts are below with 10.
            db::Statement s(tr, insercion(QStringLiteral("CLIENTE_SUCURSALES"), kColSucursal));
            for (int i = 1; i <= kSucursales; ++i) {
                s.bindAll(sucursal(n, i));
                s.execute();
            }
            db::Statement k(tr, insercion(QStringLiteral("TERCEROS_CONTACTOS"), kColContacto));
            for (int i = 1; i <= kContactos; ++i) {
                k.bindAll(contacto(n, i));
                k.execute();
            }
            // Queued inside the same transaction, so the queue rows are committed together with
            // the customer or not at all.
            comun::encole_copias(tr, n, QStringLiteral("t"));
            tr.commit();
        }
        comun::escriba_en_companias(referencia, loc, [&](db::Transaction &tr) {
            // Without a matching clause, update or insert finds the existing row by primary key.
            // Only the third party and customer row go to the other companies, not branches or
            // contacts.
            db::Statement t(tr, insercion(QStringLiteral("TERCEROS"), kColTercero, QStringLiteral("update or insert into")));
            t.bindAll(tercero(n));
            t.execute();
            db::Statement c(tr, insercion(QStringLiteral("CLIENTES"), kColCliente, QStringLiteral("update or insert into")));
            c.bindAll(cliente(n));
            c.execute();
        });
        // Removes every queue row of type 't', not just this customer's, so it has to come after
        // the copies.
        dm.Velquor.execute(QStringLiteral("delete from REPLICA_ARTICULO_ESTADO where RPAE_TIPO = 't'"));
    }
};

std::unique_ptr<Entorno> g_entorno;
// Times are in seconds; main multiplies the medians by 1000 to compare them with a target in
// milliseconds.
std::vector<double> g_propio, g_ref;

void BM_GrabarCliente(benchmark::State &state)
{
    // Built on the first call only and outside the timed turns, so a repeated call reuses the same
    // databases and the counter goes on.
    if (!g_entorno)
        g_entorno = std::make_unique<Entorno>();
    Entorno &e = *g_entorno;
    bool bien = true;
    // &= keeps an earlier failure while still running every later turn, so one bad save is
    // reported at the end and does not cut the series short.
    medida::por_turnos(state, [&] { bien &= e.proyecto(); }, [&] { e.crudo(); }, g_propio, g_ref);
    if (!bien)
        state.SkipWithError("a save or a copy did not complete");
}
// Manual time makes the library report the durations handed to it instead of its own clock, and
// the fixed count stops it from choosing how many iterations to run.
BENCHMARK(BM_GrabarCliente)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return comun::principal(argc, argv, [] {
        // The vectors stay empty when the benchmark did not run, for example when a filter left it
        // out; then there is no median to print.
        if (!g_propio.empty()) {
            std::printf("\nMedians, measured by turns in this run:\n");
            veredicto::tiempo("customer + 20 branches + 10 contacts saved, copied to 2 companies", mediana(g_propio) * 1000, 300.0,
                              "bare prepared inserts, attach and 2 writes per company, queue rows", mediana(g_ref) * 1000);
        }
        // Releases the environment here, not at static destruction after main. It does nothing if
        // the benchmark never built it.
        g_entorno.reset();
    });
}
