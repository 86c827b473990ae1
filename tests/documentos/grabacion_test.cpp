// The save's steps run without any screen: a header and its lines made in record sets as the import
// or another program part would make them, and the same sequence F2 runs.

#include "entradas/entrada_fixture.h"

#include "documents/definicion.h"
#include "documents/grabacion.h"
#include "stock/dminv.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/db/service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace grabacion {

using documentos::Paso;
using entrada_fixture::EntradaTest;

// One line of an entry made in record sets: item, warehouse, quantity, unit cost.
struct Linea {
    const char *articulo, *bodega, *cantidad, *costo;
};

// Header and lines of a new entry on `prefijo`, in memory, on the record sets given (made on any
// connection: the concurrent saves below make them in threads of their own).
inline void prepare_entrada(db::ClientDataSet &cab, db::ClientDataSet &det, const QString &prefijo, const QString &numero,
                            const QList<Linea> &lineas, const QDate &fecha = QDate(2026, 12, 12))
{
    const documentos::Definicion &def = entradas::definicion();
    cab.setCommandText(QStringLiteral("select * from ENTRADAS where ENTR_ID = :ID"));
    cab.setUpdateTable(def.tabla);
    cab.setKeyFields({def.cab.id});
    det.setCommandText(QStringLiteral("select * from ENTRADAS_DETALLE where ENTR_ID = :ENTR_ID"));
    det.setUpdateTable(def.tabla_detalle);
    det.setKeyFields({def.cab.id, def.det.item});
    cab.addDetail(&det, {def.cab.id});
    cab.setParam(QStringLiteral("ID"), 0);
    ASSERT_TRUE(cab.open());
    for (const QString &c : {def.cab.id, def.cab.numero, def.cab.anulado, QStringLiteral("PREF_PRE"), QStringLiteral("TIDO_COD"),
                             def.cab.bodega, def.cab.fecha})
        cab.setRequired(c, false);
    ASSERT_TRUE(cab.append());
    cab.setValue(QStringLiteral("TIDO_COD"), 11);
    cab.setValue(def.cab.id, 0);
    cab.setValue(QStringLiteral("PREF_PRE"), prefijo);
    cab.setValue(def.cab.numero, numero);
    cab.setValue(def.cab.fecha, fecha);
    cab.setValue(def.cab.bodega, QStringLiteral("01"));
    cab.setValue(def.cab.usuario, QStringLiteral("ADMIN"));
    cab.setValue(def.cab.anulado, QStringLiteral("N"));
    cab.setValue(QStringLiteral("ENTR_IMPTOS"), QStringLiteral("N"));
    cab.setValue(def.cab.nit, QStringLiteral("890900123"));
    cab.setValue(def.cab.tercero, QStringLiteral("PROVEEDOR DEMO"));
    ASSERT_TRUE(cab.post());
    int item = 0;
    for (const Linea &l : lineas) {
        ASSERT_TRUE(det.append());
        det.setValue(def.det.item, ++item);
        det.setValue(def.cab.id, 0);
        det.setValue(def.det.articulo, QString::fromLatin1(l.articulo));
        det.setValue(def.det.codigo, QString::fromLatin1(l.articulo));
        det.setValue(def.det.bodega, QString::fromLatin1(l.bodega));
        det.setValue(def.det.cantidad, QVariant::fromValue(dec(l.cantidad)));
        det.setValue(QStringLiteral("ENDE_UNIDAD"), QStringLiteral("UND"));
        det.setValue(QStringLiteral("ENDE_FACTOR"), 1);
        det.setValue(QStringLiteral("ENDE_COSTO"), QVariant::fromValue(dec(l.costo)));
        det.setValue(QStringLiteral("ENDE_TOTAL"), QVariant::fromValue(dec(l.cantidad) * dec(l.costo)));
        det.setValue(def.det.anulado, QStringLiteral("N"));
        ASSERT_TRUE(det.post());
    }
}

// The steps with no print and no next document: what a program part without screens keeps.
class PasosSinPantalla : public documentos::PasosGrabacion {
public:
    using documentos::PasosGrabacion::PasosGrabacion;
    void imprima(int) override { ++impresiones; }
    void siguiente() override { ++siguientes; }
    int impresiones = 0, siguientes = 0;
};

// An entry in memory with the save's steps over it, as each test of the save starts.
struct EntradaEnMemoria {
    explicit EntradaEnMemoria(db::Connection &c)
        : cab(c, QStringLiteral("cab")), det(c, QStringLiteral("det")), pasos(entradas::definicion(), &cab), g(pasos)
    {
    }
    db::ClientDataSet cab, det;
    PasosSinPantalla pasos;
    documentos::GrabacionDocumento g;
};

class GrabacionSinPantalla : public EntradaTest {
protected:
    // A new entry of `cantidad` units of 100101 at `costo` with its steps; null (the failure
    // recorded) when it could not be prepared.
    std::unique_ptr<EntradaEnMemoria> entrada(const char *cantidad, const char *costo)
    {
        auto e = std::make_unique<EntradaEnMemoria>(dm.Velquor);
        prepare(e->cab, e->det, cantidad, costo);
        if (HasFatalFailure())
            return nullptr;
        return e;
    }
    void empleados_a_la_vez(const QString &servidor);

    // Header and lines of a new entry of `cantidad` units of 100101 at `costo`, in memory.
    void prepare(db::ClientDataSet &cab, db::ClientDataSet &det, const char *cantidad, const char *costo)
    {
        prepare_entrada(cab, det, QStringLiteral("0000"), QStringLiteral("000001"), {{"100101", "01", cantidad, costo}});
    }
};

TEST_F(GrabacionSinPantalla, TheStepsRunInTheirOrderAndWriteEverythingOnce)
{
    const auto e = entrada("3", "1500");
    if (!e)
        return;
    PasosSinPantalla &pasos = e->pasos;
    documentos::GrabacionDocumento &g = e->g;
    QList<Paso> vistos;
    g.al_paso = [&vistos](Paso p) { vistos << p; };
    const documentos::ResultadoGrabacion r = g.ejecute();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_TRUE(r.grabada);
    EXPECT_EQ(vistos, (QList<Paso>{Paso::CierreLinea, Paso::Verificacion, Paso::Interfaz, Paso::Id, Paso::Escritura, Paso::Valoracion,
                                   Paso::Contabilizacion, Paso::Revision, Paso::Pendiente, Paso::Copia, Paso::Impresion,
                                   Paso::Siguiente}));
    EXPECT_GT(r.id, 0);
    EXPECT_GT(r.idc, 0);
    EXPECT_EQ(pasos.impresiones, 1);
    EXPECT_EQ(pasos.siguientes, 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE where ENTR_ID = ?"), {r.id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = ?"), {r.id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = ?"), {r.id}),
              1);

    // Again: the stored document is neither written nor posted; only the next one starts.
    vistos.clear();
    const documentos::ResultadoGrabacion otra = g.ejecute();
    EXPECT_FALSE(otra.grabada);
    EXPECT_EQ(vistos, QList<Paso>{Paso::Siguiente});
    EXPECT_EQ(pasos.siguientes, 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID > 0")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11")), 1);
}

TEST_F(GrabacionSinPantalla, AStepThatRefusesStopsTheSequenceThere)
{
    struct Caso {
        const char *caso;
        Paso detenida;
        std::function<void(db::ClientDataSet &)> prepare;
    };
    const Caso casos[] = {
        {"no lines", Paso::Verificacion, [](db::ClientDataSet &det) { det.remove(); }},
        {"a line of an item the database does not know", Paso::Escritura,
         [](db::ClientDataSet &det) {
             det.edit();
             det.setValue(QStringLiteral("ARTI_COD"), QStringLiteral("NOEXISTE99"));
             det.post();
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto e = entrada("2", "100");
        if (!e)
            return;
        c.prepare(e->det);
        const documentos::ResultadoGrabacion r = e->g.ejecute();
        EXPECT_FALSE(r.grabada);
        EXPECT_EQ(r.detenida, c.detenida) << documentos::nombre_paso(r.detenida).toStdString();
        EXPECT_EQ(e->pasos.impresiones, 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID > 0")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO m join ENTRADAS e on e.ENTR_ID = m.MVAR_IDREF "
                                     "where m.MVAR_TIPODOC = 11")),
                  0);
        dialogs.clear();
    }
}

// The steps of a kind that checks something inside the write, with the document's rows in: it notes
// what it saw and answers `rechazo` (empty: the document passes). With `retener` it first writes the
// row of that prefix of the entries (a row the write itself does not touch), as a check holds what it
// reads.
class PasosConVerificacion : public PasosSinPantalla {
public:
    using PasosSinPantalla::PasosSinPantalla;
    QString verifique_en_escritura(db::Transaction &tr) override
    {
        ++verificaciones;
        if (!retener.isEmpty()) {
            db::Statement h(tr, QStringLiteral("update PREFIJOS set PREF_ACTUAL = PREF_ACTUAL where TIDO_COD = 11 and PREF_PRE = ?"));
            h.bindAll({retener});
            h.execute();
        }
        db::Statement l(tr, QStringLiteral("select count(*) from ENTRADAS_DETALLE d join ENTRADAS e on e.ENTR_ID = d.ENTR_ID "
                                           "where e.ENTR_ID = ?"));
        l.bindAll({encabezado().value(QStringLiteral("ENTR_ID"))});
        l.execute();
        lineas_vistas = l.fetch() ? l.value(0).toInt() : -1;
        return rechazo;
    }
    void rechazo_en_escritura(const QString &mensaje) override
    {
        ++rechazos;
        PasosSinPantalla::rechazo_en_escritura(mensaje);
    }
    QString rechazo, retener;
    int verificaciones = 0, lineas_vistas = -1, rechazos = 0;
};

TEST_F(GrabacionSinPantalla, ARefusalFromInsideTheWriteCommitsNothingAndIsNotTriedAgain)
{
    db::ClientDataSet cab(dm.Velquor, QStringLiteral("cab")), det(dm.Velquor, QStringLiteral("det"));
    PasosConVerificacion pasos(entradas::definicion(), &cab);
    documentos::GrabacionDocumento g(pasos);
    prepare(cab, det, "3", "1500");
    if (HasFatalFailure())
        return;
    const QString texto = QStringLiteral("la existencia del artículo 100101 es insuficiente en la bodega 01\nDisponible: 2.00");
    pasos.rechazo = texto;
    dialogs.clear();
    const documentos::ResultadoGrabacion r = g.ejecute();
    EXPECT_FALSE(r.grabada);
    EXPECT_EQ(r.detenida, Paso::Escritura) << documentos::nombre_paso(r.detenida).toStdString();
    EXPECT_EQ(pasos.lineas_vistas, 1) << "the check saw the document's header and line written";
    EXPECT_EQ(pasos.verificaciones, 1) << "a refusal is an answer, not a conflict: never tried again";
    EXPECT_EQ(r.intentos, 1);
    EXPECT_EQ(pasos.rechazos, 1);
    EXPECT_EQ(infos(), QStringList{texto}) << "shown once, as the kind's own message";
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(pasos.impresiones, 0);
    EXPECT_FALSE(g.guardada());
    const int id = cab.value(QStringLiteral("ENTR_ID")).toInt();
    EXPECT_GT(id, 0) << "the id stays for the next F2";
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = ?"), {id}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS_DETALLE where ENTR_ID = ?"), {id}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = ?"), {id}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 11 and COPE_IDDOC = ?"), {id}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = ?"), {id}), 0);

    // The cause gone, the same document saves with the same id, checked again.
    pasos.rechazo.clear();
    dialogs.clear();
    const documentos::ResultadoGrabacion otra = g.ejecute();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_TRUE(otra.grabada);
    EXPECT_EQ(otra.id, id);
    EXPECT_EQ(pasos.verificaciones, 2);
    EXPECT_EQ(pasos.rechazos, 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = 11 and MVAR_IDREF = ?"), {id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = ?"), {id}), 1);
}

TEST_F(GrabacionSinPantalla, ACheckInsideTheWriteThatMeetsAnotherUserWaitsAndIsMadeAgain)
{
    struct Caso {
        const char *caso;
        const char *sql_otro;   // what the other user holds
        QVariantList valores;
        bool en_verificacion;   // the check (not the lines) meets the other user
        QString rechazo;
    };
    const char *kPrefijo = "update PREFIJOS set PREF_ACTUAL = PREF_ACTUAL where TIDO_COD = ? and PREF_PRE = ?";
    const char *kArticulo = "execute procedure RETENGA_ARTICULO(?)";
    const Caso casos[] = {
        // The check writes a row another user writes.
        {"the check meets the other user", kPrefijo, {11, QStringLiteral("MED")}, true, {}},
        // The document's own line meets the other user (its item held); the check runs with the next attempt.
        {"the line meets the other user", kArticulo, {QStringLiteral("100101")}, false, {}},
        // After the wait the check refuses (what the other user took leaves too little): refused once.
        {"refused after the wait", kPrefijo, {11, QStringLiteral("MED")}, true, QStringLiteral("sin existencia")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        db::ClientDataSet cab(dm.Velquor, QStringLiteral("cab")), det(dm.Velquor, QStringLiteral("det"));
        PasosConVerificacion pasos(entradas::definicion(), &cab);
        documentos::GrabacionDocumento g(pasos);
        prepare(cab, det, "3", "1500");
        if (HasFatalFailure())
            return;
        pasos.retener = QStringLiteral("MED");
        std::unique_ptr<entrada_fixture::OtroUsuarioRetiene> otro;
        g.al_paso = [this, &otro, &c](Paso p) {
            if (p == Paso::Escritura)
                otro = std::make_unique<entrada_fixture::OtroUsuarioRetiene>(admin.params(), dm.Velquor,
                                                                             QString::fromLatin1(c.sql_otro), c.valores);
        };
        // A refusal can only come on the attempt after the conflict, once the other user has committed.
        const QString &rechazo = c.rechazo;
        pasos.rechazo = rechazo;
        dialogs.clear();
        const documentos::ResultadoGrabacion r = g.ejecute();
        ASSERT_TRUE(otro);
        EXPECT_TRUE(otro->espero()) << "the write waited for the other user";
        EXPECT_TRUE(errors().isEmpty()) << "a conflict is retried, never reported: " << errors().join(" | ").toStdString();
        EXPECT_EQ(r.intentos, 2);
        EXPECT_EQ(pasos.lineas_vistas, 1);
        const int id = cab.value(QStringLiteral("ENTR_ID")).toInt();
        if (rechazo.isEmpty()) {
            EXPECT_TRUE(r.grabada);
            EXPECT_EQ(pasos.verificaciones, c.en_verificacion ? 2 : 1)
                << "the check runs in every attempt that writes the lines";
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = ?"), {id}), 1);
        } else {
            EXPECT_FALSE(r.grabada);
            EXPECT_EQ(r.detenida, Paso::Escritura);
            EXPECT_EQ(pasos.verificaciones, 2);
            EXPECT_EQ(pasos.rechazos, 1);
            EXPECT_EQ(infos(), QStringList{rechazo});
            EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = ?"), {id}), 0);
        }
    }
}

// What the program's death at a step looks like to the test: thrown from the step's hook, it leaves
// ejecute() as it is (no handler of the save catches it), and what was committed stays.
struct Caida {};

class PendientesTest : public GrabacionSinPantalla {
protected:
    int previas_ = 0;
    void SetUp() override
    {
        GrabacionSinPantalla::SetUp();
        if (HasFatalFailure())
            return;
        previas_ = value(QStringLiteral("select coalesce(max(ENTR_ID), 0) from ENTRADAS")).toInt();
    }
    // One entry saved up to `detener` (the program dies as that step starts); its id, 0 when none was taken.
    int grabe_hasta(Paso detener)
    {
        const auto e = entrada("2", "1000");
        if (!e)
            return 0;
        e->g.al_paso = [detener](Paso p) {
            if (p == detener)
                throw Caida{};
        };
        bool murio = false;
        try {
            e->g.ejecute();
        } catch (const Caida &) {
            murio = true;
        }
        EXPECT_TRUE(murio);
        return e->cab.value(QStringLiteral("ENTR_ID")).toInt();
    }
    int vouchers(int id)
    {
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = ?"), {id});
    }
    int marcas(int id)
    {
        return cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = 11 and COPE_IDDOC = ?"), {id});
    }
    int guardadas(int id) { return cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID = ?"), {id}); }
    // Stored entries of the test that are neither posted nor marked: what must never be.
    int perdidas()
    {
        return cuenta(QStringLiteral("select count(*) from ENTRADAS e where e.ENTR_ID > ? and not exists (select 1 from "
                                     "COMPROBANTE_ENCABEZADO c where c.ENCO_TIPOREF = 11 and c.ENCO_IDREF = e.ENTR_ID) and not "
                                     "exists (select 1 from CONTABILIZACION_PENDIENTE p where p.COPE_TIPODOC = 11 and p.COPE_IDDOC = "
                                     "e.ENTR_ID)"),
                      {previas_});
    }
};

TEST_F(PendientesTest, AProgramStoppedAtAnyStepLeavesEachStoredEntryPostedOrPendingAndTheNextStartPostsItOnce)
{
    struct Caso {
        Paso detener;
        bool guardada;    // the entry is stored after the stop
        bool pendiente;   // ... and waits for its posting
    };
    const Caso casos[] = {
        {Paso::CierreLinea, false, false},   {Paso::Verificacion, false, false}, {Paso::Interfaz, false, false},
        {Paso::Id, false, false},            {Paso::Escritura, false, false},    {Paso::Valoracion, true, true},
        {Paso::Contabilizacion, true, true},
        // No review to show: the voucher is written with the posting, so a stop after it leaves the
        // entry posted.
        {Paso::Revision, true, false},       {Paso::Pendiente, true, false},     {Paso::Copia, true, false},
        {Paso::Impresion, true, false},      {Paso::Siguiente, true, false},
    };
    QList<int> ids;
    int pendientes = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(documentos::nombre_paso(c.detener).toStdString());
        const int id = grabe_hasta(c.detener);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(id > 0 && guardadas(id) == 1, c.guardada);
        EXPECT_EQ(perdidas(), 0) << "a stored entry with no voucher and no mark";
        if (!c.guardada)
            continue;
        ids << id;
        EXPECT_EQ(marcas(id), c.pendiente ? 1 : 0);
        EXPECT_EQ(vouchers(id), c.pendiente ? 0 : 1);
        pendientes += c.pendiente ? 1 : 0;
    }
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();

    // The next start: every pending entry posted, once, and balanced in both books.
    const documentos::ResultadoPendientes r = documentos::complete_contabilizaciones_pendientes();
    EXPECT_EQ(r.pendientes, pendientes);
    EXPECT_EQ(r.contabilizados, pendientes);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
    for (int id : std::as_const(ids)) {
        SCOPED_TRACE(id);
        EXPECT_EQ(vouchers(id), 1);
        EXPECT_EQ(marcas(id), 0);
        comprobante_cuadrado(11, id);
    }
    // And the start after it finds nothing left to do.
    const documentos::ResultadoPendientes otra = documentos::complete_contabilizaciones_pendientes();
    EXPECT_EQ(otra.pendientes, 0);
    for (int id : std::as_const(ids))
        EXPECT_EQ(vouchers(id), 1);
}

// The child of the crash test below names the parent's company database here.
const char *const kMuerteTrasConfirmar = "VELQUOR_PRUEBA_MUERTE_TRAS_CONFIRMAR";

// What the program's user reads of an item's cost: at each date of a table (null: now), and its rows
// as valued now from `desde` on.
QStringList costos_leidos(db::Connection &con, const QString &arti, const QDate &desde)
{
    QStringList r;
    for (const QVariant &f : {QVariant(), QVariant(desde.addDays(-1)), QVariant(desde), QVariant(desde.addDays(10)),
                              QVariant(desde.addDays(22)), QVariant(desde.addDays(400))}) {
        const db::Row k = con.selectOne(QStringLiteral("select COSTO, UCOSTO, CANTIDAD from COSTO_PROMEDIO(?, ?)"), {arti, f});
        r << f.toString() + u' ' + k.text(0) + u' ' + k.text(1) + u' ' + k.text(2);
    }
    for (const db::Row &m : con.select(QStringLiteral("select FECHA, CANTIDAD, COSTO, VALOR, SALDO_CANT, SALDO_VALOR, PROMEDIO "
                                                      "from MOVIMIENTO_VALORADO(?, ?, null)"),
                                       {arti, desde}))
        r << QStringList{m.text(0), m.text(1), m.text(2), m.text(3), m.text(4), m.text(5), m.text(6)}.join(u' ');
    return r;
}

// The child of the crash test: on the parent's database, saves an entry dated back before the
// item's latest row and is killed (SIGKILL, no handler runs) as soon as the entry is committed,
// before its item is valued. Skipped when run on its own.
TEST_F(GrabacionSinPantalla, ChildKilledRightAfterTheCommit)
{
    const QString empresa = qEnvironmentVariable(kMuerteTrasConfirmar);
    if (empresa.isEmpty())
        GTEST_SKIP() << "run by the crash test only";
    // A killed process leaves its own copy of the company behind: the parent removes it.
    QFile copia(empresa + QStringLiteral(".hijo"));
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(loc.location().toUtf8());
    copia.close();
    dm.Velquor.close();
    dm.Velquor.params().database = empresa;
    dm.Velquor.open();
    auto e = std::make_unique<EntradaEnMemoria>(dm.Velquor);
    prepare_entrada(e->cab, e->det, QStringLiteral("0000"), QStringLiteral("000001"), {{"100101", "01", "3", "2000"}},
                    QDate(2026, 11, 20));
    ASSERT_FALSE(HasFatalFailure());
    e->g.al_paso = [](Paso p) {
        if (p == Paso::Valoracion)
            ::raise(SIGKILL);
    };
    e->g.ejecute();
    ADD_FAILURE() << "the program was not stopped after the commit";
}

// A program killed between a back-dated entry's commit and the valuation of its item: the entry is
// stored with its item noted; every read already answers the costs the valuation will write; the
// next start (what the program runs once the user is in) values the item, clears the note and posts
// the entry, and the reads stay as they were.
TEST_F(PendientesTest, AProgramKilledBetweenTheCommitAndTheValuationLeavesNothingWrongAndTheNextStartValuesIt)
{
    const auto hoy = entrada("2", "1000");
    ASSERT_TRUE(hoy);
    ASSERT_TRUE(hoy->g.ejecute().grabada);
    const QString sql_saldo = QStringLiteral("select SAAR_PROMEDIO from SALDOS_ARTICULO where ARTI_COD = '100101'");
    const QVariant promedio_antes = value(sql_saldo);

    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kMuerteTrasConfirmar), loc.companyPath());
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::ForwardedChannels);
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=GrabacionSinPantalla.ChildKilledRightAfterTheCommit")});
    ASSERT_TRUE(hijo.waitForFinished(180000));
    QFile rastro(loc.companyPath() + QStringLiteral(".hijo"));
    if (rastro.open(QIODevice::ReadOnly)) {
        const QString resto = QString::fromUtf8(rastro.readAll()).trimmed();
        if (!resto.isEmpty() && resto.startsWith(QDir::tempPath()))
            QDir(resto).removeRecursively();
        rastro.close();
        rastro.remove();
    }
    ASSERT_EQ(hijo.exitStatus(), QProcess::CrashExit) << "the child was to be killed after the commit";

    const int id = value(QStringLiteral("select max(ENTR_ID) from ENTRADAS where ENTR_FECHA = '2026-11-20'")).toInt();
    ASSERT_GT(id, 0) << "the entry was committed before the kill";
    EXPECT_EQ(marcas(id), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECOSTEO_PENDIENTE where ARTI_COD = '100101'")), 1);
    // November is closed: its closing of the item waits for the entry's quantity, and the stock at its
    // dates is read from the balances meanwhile.
    ASSERT_EQ(value(QStringLiteral("select CIERRE_HASTA() from RDB$DATABASE")).toDate(), QDate(2026, 11, 30));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CIERRE_PENDIENTE where ARTI_COD = '100101'")), 1);
    const QString sql_existencias = QStringLiteral(
        "select EXISTENCIA_FECHA('100101', '01', '2026-11-19') || ' ' || EXISTENCIA_FECHA('100101', '01', '2026-11-20') || ' ' || "
        "EXISTENCIA_FECHA('100101', '01', '2026-11-30') || ' ' || EXISTENCIA_FECHA('100101', '01', null) from RDB$DATABASE");
    const QString existencias = value(sql_existencias).toString();
    // Not valued yet: the balance row keeps the average it had.
    EXPECT_EQ(db::toDecimalOrZero(value(sql_saldo)), db::toDecimalOrZero(promedio_antes));
    const QStringList leidos = costos_leidos(dm.Velquor, QStringLiteral("100101"), QDate(2026, 11, 20));
    const db::Decimal promedio_leido =
        db::toDecimalOrZero(dm.Velquor.selectValue(QStringLiteral("select COSTO from COSTO_PROMEDIO('100101', null)")));
    EXPECT_NE(promedio_leido, db::toDecimalOrZero(promedio_antes)) << "the entry at 2000 moves the average";

    // The next start.
    EXPECT_TRUE(documentos::valore_recosteos_pendientes());
    const documentos::ResultadoPendientes r = documentos::complete_contabilizaciones_pendientes();
    EXPECT_EQ(r.contabilizados, 1);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from RECOSTEO_PENDIENTE")), 0);
    EXPECT_EQ(marcas(id), 0);
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_EQ(costos_leidos(dm.Velquor, QStringLiteral("100101"), QDate(2026, 11, 20)), leidos);
    EXPECT_EQ(db::toDecimalOrZero(value(sql_saldo)), promedio_leido);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CIERRE_PENDIENTE")), 0);
    EXPECT_EQ(value(sql_existencias).toString(), existencias);
    // November's closing now holds the entry: the sum of the item's rows in the warehouse to its end.
    EXPECT_EQ(db::toDecimalOrZero(value(QStringLiteral("select SAPE_CANT from SALDOS_PERIODO where ARTI_COD = '100101' "
                                                       "and BODE_COD = '01' and LOTE_NRO = '' and SAPE_MES = '2026-11-30'"))),
              db::toDecimalOrZero(value(QStringLiteral("select sum(MVAR_CANT) from MOVIMIENTO_ARTICULO where ARTI_COD = '100101' "
                                                       "and BODE_COD = '01' and MVAR_FECHA <= '2026-11-30' and MVAR_ANULADO = 'N'"))));
}

// The start after months ended closes them once: every item and lot that moved in them gets its
// closings, the stock and costs read at their dates stay what they were, and a second start finds
// nothing left to close.
TEST_F(PendientesTest, TheStartClosesTheMonthsThatEndedOnce)
{
    // November open, and an entry saved in it (the fixture's date): it writes no closing.
    exec(QStringLiteral("update CIERRE_INVENTARIO set CIIN_HASTA = '2026-10-31'"));
    exec(QStringLiteral("delete from SALDOS_PERIODO where SAPE_MES > '2026-10-31'"));
    exec(QStringLiteral("delete from COSTOS_ARTICULO where COST_FECHA > '2026-10-31'"));
    auto e = std::make_unique<EntradaEnMemoria>(dm.Velquor);
    prepare_entrada(e->cab, e->det, QStringLiteral("0000"), QStringLiteral("000001"), {{"100101", "01", "2", "1000"}},
                    QDate(2026, 11, 20));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(e->g.ejecute().grabada);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from SALDOS_PERIODO where SAPE_MES > '2026-10-31'")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COSTOS_ARTICULO where COST_FECHA > '2026-10-31'")), 0);
    const QString existencias = QStringLiteral(
        "select sum(EXISTENCIA_A_FECHA(ARTI_COD, null, null, '2026-11-25')), sum(EXISTENCIA_A_FECHA(ARTI_COD, null, null, '2026-11-05')) "
        "from ARTICULO");
    const QString costos = QStringLiteral("select sum(p.VALOR) from ARTICULO a join COSTO_PROMEDIO(a.ARTI_COD, '2026-11-25') p on 1 = 1");
    const QVariant antes = value(existencias), costo_antes = value(costos);
    const int movidos = cuenta(QStringLiteral("select count(distinct ARTI_COD) from MOVIMIENTO_ARTICULO "
                                              "where MVAR_FECHA between '2026-11-01' and '2026-11-30' and MVAR_ANULADO = 'N'"));
    ASSERT_GT(movidos, 0);

    // The next start, with November over.
    const QDate fin_anterior = value(QStringLiteral("select dateadd(-1 day to dateadd(1 - extract(day from current_date) day to current_date)) "
                                                    "from RDB$DATABASE")).toDate();
    ASSERT_GE(fin_anterior, QDate(2026, 11, 30));
    ASSERT_TRUE(fdmInv->cierre_meses_terminados());
    EXPECT_EQ(value(QStringLiteral("select CIIN_HASTA from CIERRE_INVENTARIO")).toDate(), fin_anterior);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COSTOS_ARTICULO where COST_FECHA = '2026-11-30'")), movidos);
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from SALDOS_PERIODO where SAPE_MES = '2026-11-30'")), 0);
    EXPECT_EQ(value(existencias), antes);
    EXPECT_EQ(value(costos), costo_antes);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_FALSE(fdmInv->cierre_meses_terminados());
}

TEST_F(PendientesTest, AMarkIsFinishedByItsUserOrOnceItIsOldAndNeverWhenTheDocumentHasItsVoucher)
{
    struct Caso {
        const char *caso;
        const char *preparacion;   // SQL on the mark of the entry (bound: its id)
        int contabilizados;
    };
    const Caso casos[] = {
        {"this user's own mark", nullptr, 1},
        {"another user's save still on its way", "update CONTABILIZACION_PENDIENTE set COPE_USUARIO = 'OTRO' where COPE_IDDOC = ?", 0},
        {"another user's mark left an hour ago",
         "update CONTABILIZACION_PENDIENTE set COPE_USUARIO = 'OTRO', COPE_MARCA = dateadd(-1 hour to current_timestamp) "
         "where COPE_IDDOC = ?",
         1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const int id = grabe_hasta(Paso::Contabilizacion);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(marcas(id), 1);
        if (c.preparacion)
            exec(QString::fromLatin1(c.preparacion), {id});
        const documentos::ResultadoPendientes r = documentos::complete_contabilizaciones_pendientes();
        EXPECT_EQ(r.contabilizados, c.contabilizados);
        EXPECT_EQ(vouchers(id), c.contabilizados);
        EXPECT_EQ(marcas(id), 1 - c.contabilizados);
        exec(QStringLiteral("delete from CONTABILIZACION_PENDIENTE where COPE_IDDOC = ?"), {id});
    }
    // A mark whose document was posted meanwhile (by its consultation, by an older program) only goes.
    // Without a review to show, the posting writes its voucher in its own transaction, and the voucher
    // clears the mark.
    const int id = grabe_hasta(Paso::Revision);
    ASSERT_GT(value(QStringLiteral("select CNTB_ID from CONTABILIZACION where CNTB_TIPOREF = 11 and CNTB_IDREF = ?"), {id}).toInt(), 0);
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_EQ(marcas(id), 0) << "the voucher clears the mark";
    // A posted document is never marked again; a mark an older program left on it is the owner's write here.
    exec(QStringLiteral("execute procedure MARQUE_PENDIENTE_CONTABLE 11, ?, 1, null"), {id});
    EXPECT_EQ(marcas(id), 0) << "a posted document marked waiting for its posting";
    exec(QStringLiteral("insert into CONTABILIZACION_PENDIENTE (COPE_TIPODOC, COPE_IDDOC, COPE_INTERFAZ, COPE_MARCA) "
                        "values (11, ?, 1, dateadd(-1 hour to current_timestamp))"),
         {id});
    ASSERT_EQ(marcas(id), 1);
    const documentos::ResultadoPendientes r = documentos::complete_contabilizaciones_pendientes();
    EXPECT_EQ(r.contabilizados, 0);
    EXPECT_EQ(vouchers(id), 1);
    EXPECT_EQ(marcas(id), 0);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    // An annulled entry is not pending any more.
    const int anulada = grabe_hasta(Paso::Contabilizacion);
    ASSERT_EQ(marcas(anulada), 1);
    exec(QStringLiteral("update ENTRADAS set ENTR_ANULADO = 'S' where ENTR_ID = ?"), {anulada});
    EXPECT_EQ(marcas(anulada), 0);
}

TEST_F(GrabacionSinPantalla, APostingThatMeetsAnotherUsersVoucherNumberingIsWrittenOnceTheOtherCommits)
{
    const auto e = entrada("3", "1500");
    if (!e)
        return;
    documentos::GrabacionDocumento &g = e->g;
    // As the entry is about to be posted (its voucher comes with the posting: no review to show),
    // another user's posting holds every voucher prefix.
    std::unique_ptr<entrada_fixture::OtroUsuarioRetiene> otro;
    g.al_paso = [this, &otro](Paso p) {
        if (p == Paso::Contabilizacion)
            otro = std::make_unique<entrada_fixture::OtroUsuarioRetiene>(
                admin.params(), dm.Velquor, QStringLiteral("update PREFIJOS_CONTA set PREF_NUMERO = PREF_NUMERO"), QVariantList{});
    };
    const documentos::ResultadoGrabacion r = g.ejecute();
    ASSERT_TRUE(otro);
    EXPECT_TRUE(otro->espero()) << "the voucher waited for the other user";
    EXPECT_TRUE(errors().isEmpty()) << "no \"deadlock - update conflicts\" for the clerk: " << errors().join(" | ").toStdString();
    ASSERT_TRUE(r.grabada);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = 11 and ENCO_IDREF = ?"), {r.id}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_IDDOC = ?"), {r.id}), 0);
    comprobante_cuadrado(11, r.id);
}

// Clerks saving at once, each on its own connection and thread as a program user (ADMIN or
// BODEGUERO, with the program's role), entries of the same items in opposite line orders, numbered
// automatically (two on one prefix, two on a prefix each). `servidor` empty: the embedded engine;
// else through that Firebird server, where the clerks log in with their own passwords.
void GrabacionSinPantalla::empleados_a_la_vez(const QString &servidor)
{
    exec(QStringLiteral("update PREFIJOS set PREF_AUTO = 'S' where TIDO_COD = 11"));
    // The warehouse keeper registers entries here: a clerk given the entries' right.
    exec(QStringLiteral("update or insert into ACCESO_USUARIO values ('BODEGUERO', 'INVENTARIO', 10, 'S') "
                        "matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"));
    struct Empleado {
        const char *prefijo;
        bool inverso;
        const char *usuario, *clave;
    };
    const Empleado empleados[] = {{"0000", false, "ADMIN", "velquor"},
                                  {"0000", true, "BODEGUERO", "bodega"},
                                  {"MED", true, "ADMIN", "velquor"},
                                  {"ITA", false, "BODEGUERO", "bodega"}};
    const QList<Linea> lineas = {{"100101", "01", "3", "1000"},
                                 {"100102", "01", "2", "1500"},
                                 {"100201", "02", "1", "900"},
                                 {"100101", "02", "4", "1100"},
                                 {"100102", "01", "1", "1500"}};
    constexpr int kPorEmpleado = 6;
    const int previas = value(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID > 0")).toInt();
    const int previas_0000 = cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID > 0 and PREF_PRE = '0000'"));
    db::ConnectionParams params = dm.Velquor.params();
    if (!servidor.isEmpty()) {
        // The engine of this process holds the file while it has it open: through the server, this
        // process lets go of it and reads the result through the server as well.
        const QString admin_srv = qEnvironmentVariable("VELQUOR_TEST_SERVER_USER", QStringLiteral("SYSDBA"));
        const QString clave_srv = qEnvironmentVariable("VELQUOR_TEST_SERVER_PASSWORD");
        for (const Empleado &e : empleados)
            db::setServerUserPassword(servidor + u':' + loc.location(), admin_srv, clave_srv, QString::fromLatin1(e.usuario),
                                      QString::fromLatin1(e.clave));
        dm.Velquor.close();
        admin.close();
        params.database = servidor + u':' + loc.companyPath();
        admin.params().database = params.database;
        admin.params().user = admin_srv;
        admin.params().password = clave_srv;
        admin.open();
    }
    std::mutex mutex;
    QStringList fallas;
    qint64 mas_lenta = 0;
    int grabadas = 0;
    std::vector<std::thread> hilos;
    for (const Empleado &e : empleados)
        hilos.emplace_back([&, e] {
            db::Connection con(QStringLiteral("empleado"));
            con.params() = params;
            con.params().user = QString::fromLatin1(e.usuario);
            con.params().password = QString::fromLatin1(e.clave);
            con.open();
            QList<Linea> suyas = lineas;
            if (e.inverso)
                std::reverse(suyas.begin(), suyas.end());
            for (int i = 0; i < kPorEmpleado; ++i) {
                db::ClientDataSet cab(con, QStringLiteral("cab"));
                db::ClientDataSet det(con, QStringLiteral("det"));
                for (db::ClientDataSet *ds : {&cab, &det}) {
                    ds->onFetchStarted = [] {};
                    ds->onFetchEnded = [] {};
                    ds->setDisplayNameLookup([](const QString &c) { return c; });
                    ds->setErrorHandler([&mutex, &fallas](const db::DataSetError &error) {
                        std::lock_guard<std::mutex> l(mutex);
                        fallas << error.message;
                    });
                }
                prepare_entrada(cab, det, QString::fromLatin1(e.prefijo), QStringLiteral("000001"), suyas);
                int id = 0;
                {
                    db::Transaction tr(con);
                    db::Statement sp(tr, QStringLiteral("execute procedure CAMBIE_ID_ENTRADA"));
                    sp.execute();
                    id = sp.value(0).toInt();
                    tr.commit();
                }
                cab.edit();
                cab.setValue(QStringLiteral("ENTR_ID"), id);
                cab.post();
                const auto inicio = std::chrono::steady_clock::now();
                const documentos::ResultadoEscritura r = documentos::escriba(entradas::definicion(), cab);
                const qint64 ms =
                    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
                std::lock_guard<std::mutex> l(mutex);
                mas_lenta = std::max(mas_lenta, ms);
                grabadas += r.escrita ? 1 : 0;
            }
        });
    for (std::thread &h : hilos)
        h.join();
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(" | ").toStdString();
    const int total = int(std::size(empleados)) * kPorEmpleado;
    EXPECT_EQ(grabadas, total) << "every entry saved";
    // The engine's deadlock scan comes after 10 seconds; a save that queued behind another's takes
    // far less, even under the sanitizers on a machine busy with other builds (2.4 s seen there).
    EXPECT_LT(mas_lenta, 5000) << "no save waited for the engine's deadlock scan";
    EXPECT_EQ(value(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID > 0")).toInt(), previas + total);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select PREF_PRE, ENTR_NUMERO from ENTRADAS where ENTR_ID > 0 "
                                    "group by 1, 2 having count(*) > 1)")),
              0)
        << "no number twice";
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from ENTRADAS where ENTR_ID > 0 and PREF_PRE = '0000'")),
              previas_0000 + 2 * kPorEmpleado);
    // Balances are the ledger's sums.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select ARTI_COD, BODE_COD, sum(MVAR_CANT) c from MOVIMIENTO_ARTICULO "
                                    "where MVAR_ANULADO = 'N' group by 1, 2) m "
                                    "full join SALDOS_BODEGA s on s.ARTI_COD = m.ARTI_COD and s.BODE_COD = m.BODE_COD "
                                    "where coalesce(m.c, 0) <> coalesce(s.SABO_CANT, 0)")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select ARTI_COD, BODE_COD, MVAR_LOTE, sum(MVAR_CANT) c from "
                                    "MOVIMIENTO_ARTICULO where MVAR_ANULADO = 'N' group by 1, 2, 3) m "
                                    "full join SALDOS_LOTE_TODOS s on s.ARTI_COD = m.ARTI_COD and s.BODE_COD = m.BODE_COD and "
                                    "s.LOTE_NRO = m.MVAR_LOTE where coalesce(m.c, 0) <> coalesce(s.SALO_CANT, 0)")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from (select ARTI_COD, sum(MVAR_CANT) c from MOVIMIENTO_ARTICULO "
                                    "where MVAR_ANULADO = 'N' group by 1) m "
                                    "full join SALDOS_ARTICULO s on s.ARTI_COD = m.ARTI_COD "
                                    "where coalesce(m.c, 0) <> coalesce(s.SAAR_CANT, 0)")),
              0);
}

TEST_F(GrabacionSinPantalla, ClerksSavingTheSameItemsInOppositeOrdersQueueAndNeverTakeANumberTwice)
{
    empleados_a_la_vez({});
}

TEST_F(GrabacionSinPantalla, ClerksThroughTheServerQueueAndNeverTakeANumberTwice)
{
    const QString servidor = qEnvironmentVariable("VELQUOR_TEST_SERVER");
    if (servidor.isEmpty())
        GTEST_SKIP() << "no Firebird server given in VELQUOR_TEST_SERVER";
    empleados_a_la_vez(servidor);
}

}  // namespace grabacion
