// What every kind of document promises, checked kind by kind from its definition: a row per family.
// Every refusal of F2 writes nothing; a refused line shows its own message and nothing else; a good
// save writes header, lines, stock rows, a balanced voucher in each book and prints; a second F2 on a
// stored document writes nothing; a write that meets another user's is made again whole; an
// annulment takes back the stock and the voucher and keeps its reason. A kind that stores documents
// without effect (a count) stores one moving and posting nothing, writes it again while it is without
// effect, and once in effect never again. Where the prefix has several accounting interfaces, F2 asks
// which one, and the user picks the first. A kind that moves no stock and posts nothing (the price
// revision) holds the same promises with no stock rows and no voucher.

#include "entradas/entrada_fixture.h"

#include "accounting/preginterfaz.h"
#include "documents/busquedadocumento.h"
#include "documents/definicion.h"
#include "documents/pantalladocumento.h"
#include "documents/prefijos.h"
#include "items/dmart.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/rights.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "purchasing/consanticipocxp.h"
#include "purchasing/consaplicacxp.h"
#include "purchasing/consdevolcomp.h"
#include "purchasing/consfactcomp.h"
#include "purchasing/consordencomp.h"
#include "purchasing/consremiprov.h"
#include "purchasing/dmcmp.h"
#include "purchasing/dmcxp.h"
#include "receivables/dmcar.h"
#include "receivables/recibos/consanticipocar.h"
#include "receivables/recibos/consaplicacar.h"
#include "receivables/recibos/consnotacar.h"
#include "purchasing/notascredito2.h"
#include "purchasing/notasdebito2.h"
#include "purchasing/pantallas_compras.h"
#include "sales/samples/entregamues.h"
#include "sales/buscrevision.h"
#include "sales/consdevolucion.h"
#include "sales/consfactventa.h"
#include "sales/conspedido.h"
#include "sales/consremision.h"
#include "sales/dmfact.h"
#include "sales/pantallas_ventas.h"
#include "sales/reviprecios.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "stock/ajuste.h"
#include "stock/buscajuste.h"
#include "stock/busccambcosto.h"
#include "stock/buscentrada.h"
#include "stock/cambcosto.h"
#include "stock/ordenmcia.h"
#include "stock/reserva.h"
#include "stock/salida.h"
#include "stock/traslado.h"
#include "assembly/buscdesensamble.h"
#include "assembly/buscensamble.h"
#include "assembly/desensamble.h"
#include "assembly/ensamble.h"
#include "assembly/pantallas_ensambles.h"
#include "production/buscordenpro.h"
#include "production/buscplanp.h"
#include "production/planproduc.h"
#include "production/pantallas_produccion.h"
#include "production/produccion.h"
#include "production/produccionsal.h"
#include "production/producciondev.h"
#include "stock/dminv.h"
#include "production/produccionent.h"
#include "receivables/dmcja.h"
#include "receivables/recibos/consreciprov.h"
#include "receivables/dmbnc.h"
#include "receivables/recibos/consdevcheque.h"
#include "receivables/recibos/consegresos.h"
#include "receivables/recibos/pantallas_recibos.h"
#include "sales/recicajarut.h"
#include "routesales/loyalty/redencion.h"
#include "routesales/routesheets/pantallas_ruteros.h"
#include "routesales/routesheets/rutero.h"
#include "routesales/routesheets/ruteros.h"
#include "sales/dmfact.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace contrato {

using db::Decimal;
using entrada_fixture::CierreVentanas;
using entrada_fixture::EntradaTest;
using entrada_fixture::Registro;

class ContratoTest;

// One family of documents as the contract sees it.
struct Familia {
    const char *nombre;
    const documentos::Definicion &(*definicion)();
    TPantallaDocumento *(*abra)(ContratoTest &);
    TBusquedaDocumento *(*abra_busqueda)(ContratoTest &);
    // Types one line the kind accepts, by keys, and leaves it being typed.
    void (*linea_buena)(ContratoTest &, TPantallaDocumento *);
    // Types one line the kind refuses when it is posted, and leaves it being typed.
    void (*linea_rechazada)(ContratoTest &, TPantallaDocumento *);
    const char *mensaje_rechazo;   // what the refusal says
    // Header values a good save needs besides the lines (a third party ...).
    void (*complete_encabezado)(ContratoTest &, TPantallaDocumento *);
    // Removes the accounting interfaces of the kind's first prefix.
    void (*sin_interfaz)(ContratoTest &);
    // Stock rows one line writes (a transfer: one leaving its origin, one entering its destination).
    int movimientos_por_linea = 1;
    // A kind that stores documents without effect (cab.sin_efecto): sets the header so that F2 stores
    // the document without effect (false) or in effect (true), as its user does. Null: every document
    // of the kind takes effect.
    void (*efecto)(ContratoTest &, TPantallaDocumento *, bool) = nullptr;
    // The demo's documents of the kind the contract keeps (a fixed condition on the header), e.g. the
    // opening stock: removing them would take the items' stock and costs with them. Null: none.
    const char *demo_conservado = nullptr;
    // A kind without lines (def.sin_lineas: the cost change): its "line" is the header's item and
    // figures, and what the family refuses of lines the database refuses of the header at the write,
    // in its own words; F2 on a document with nothing typed is told this. Null: the family's
    // vocabulario.sin_lineas, at the check before the write.
    const char *mensaje_vacio = nullptr;
    // A kind whose lines are not typed but chosen in a panel of its own (the price revision's review):
    // no typed line is refused; its refusal (linea_rechazada sets it up) stops F2 at the check, before
    // anything is written, with mensaje_rechazo and nothing else.
    bool lineas_elegidas = false;
    // The line column the consultation of a document without effect changes (null: det.cantidad).
    const char *columna_editable = nullptr;
    // A kind whose header is checked before its lines (the assembly's product and quantity): what F2
    // on a document with nothing typed says instead of vocabulario.sin_lineas, as the line is closed.
    // Null: the family's words for no lines.
    const char *mensaje_encabezado = nullptr;
    // A header column none of the paths of a kind whose documents stay open until annulled changes
    // (an order's number): refused even while the document is open. Null: none tried.
    const char *columna_fija = nullptr;
    // The kind's other tables that hang on a stored document, each tried by a row added to it (one
    // bound value: the document's id), refused to a user without the kind's right. Null-ended; null:
    // none.
    const char *const *otras_tablas = nullptr;
    // A kind without lines whose document is not an item (a points redemption): whether the screen holds
    // a typed document, and the header column that stands for its "line" (its points). Null: the cost
    // change's item.
    bool (*digitado)(TPantallaDocumento *) = nullptr;
    const char *columna_documento = nullptr;
};

// A customer line of a stored sample delivery: a row the program adds later, never as a user without
// the kind's right.
const char *const kOtrasMuestras[] = {
    "insert into ENTREGA_MUESTRAS_CLIENTES (ENMU_ID, ENMC_ITEM, ENMC_NIT, ENMC_FECHA, ARTI_COD, BODE_COD, ENMC_CANT, ENMC_UNIDAD, "
    "ENMC_FACTOR) select ENMU_ID, 901, '901500100', current_date, ARTI_COD, BODE_COD, 1, ENMD_UNIDAD, 1 from ENTREGA_MUESTRAS_DETALLE "
    "where ENMU_ID = ? rows 1",
    nullptr};

// What the points keep beside a redemption: the ledgers' initial balances and the prize plan, points per
// item, special days and factors (a holder of FACTURACION 13's), the kept balances by holder and month
// (the ledgers' triggers' alone, no program user's).
const char *const kOtrasRedenciones[] = {
    "insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, PTCL_SALDO) "
    "select 0, PTRE_NIT, current_date, 31, 0, 5, 0, 0 from PUNTOS_REDENCION where PTRE_ID = ?",
    "insert into PUNTOS_VENDEDOR (PTVT_ID, VEND_COD, PTVT_FECHA, PTVT_TIPODOC, PTVT_IDDOC, PTVT_DB, PTVT_CR, PTVT_SALDO) "
    "select 0, 1, current_date, 31, 0, 5, 0, 0 from RDB$DATABASE where ? > 0",
    "insert into PUNTOS_PREMIOS (PTPR_COD, PTPR_NOMBRE, PTPR_PUNTOS, PTPR_ACTIVO) select 'Z' || cast(? as varchar(10)), 'PREMIO', 5, 'S' "
    "from RDB$DATABASE",
    "insert into PUNTOS_ARTICULOS (PTAR_COD, PTAR_FACTOR) select first 1 ARTI_COD, 3 from ARTICULO where ? > 0 and ARTI_COD not in "
    "(select PTAR_COD from PUNTOS_ARTICULOS)",
    "insert into PUNTOS_DIASESPECIAL (PTDE_ID, PTDE_FECINI, PTDE_FECFIN, PTDE_FACTOR) select 0, current_date, current_date, 2 "
    "from RDB$DATABASE where ? > 0",
    "insert into COMISIONES_PUNTOS (COPU_COD, COPU_FACTOR, COPU_FACTORCL) select 'Z9', 1, 1 from RDB$DATABASE where ? > 0",
    "insert into PUNTOS_SALDO (PTSA_CLASE, PTSA_COD, PTSA_DB, PTSA_CR) select 'C', '999999999', 1, 0 from RDB$DATABASE where ? > 0",
    "insert into PUNTOS_MES (PTME_CLASE, PTME_COD, PTME_MES, PTME_DB, PTME_CR, PTME_VENCE) select 'C', '999999999', 24300, 1, 0, 0 "
    "from RDB$DATABASE where ? > 0",
    nullptr};

// The route sheet's settlement rows: returns, receipts of a line, resale and other receipts of the sheet.
const char *const kOtrasRutero[] = {
    "insert into RUTERO_DEVOLUCION (RUTE_ID, RUTD_ITEM, RTDV_ITEDV) select RUTE_ID, RUTD_ITEM, 901 from RUTERO_DETALLE where RUTE_ID = ? rows 1",
    "insert into RUTERO_RECIBO (RUTE_ID, RUTD_ITEM, RTRC_ITERC) select RUTE_ID, RUTD_ITEM, 901 from RUTERO_DETALLE where RUTE_ID = ? rows 1",
    "insert into RUTERO_REFACTURA (RUTE_ID, RUTF_ITEM) values (?, 901)",
    "insert into RUTERO_OTROS_RECIBOS (RUTE_ID, RTOR_ITERC) values (?, 901)",
    nullptr};

class ContratoTest : public EntradaTest, public ::testing::WithParamInterface<Familia> {
public:
    const documentos::Definicion &def() const { return GetParam().definicion(); }

    // What the database holds of documents of the kind.
    // (Beyond those of the demo it keeps: every id the contract's documents take is past theirs.)
    int encabezados()
    {
        return cuenta(QStringLiteral("select count(*) from %1 where %2 > ?").arg(def().tabla, def().cab.id), {id_demo_});
    }
    int lineas()
    {
        // A kind without lines: the documents that name their item.
        if (def().sin_lineas)
            return cuenta(QStringLiteral("select count(*) from %1 where %2 > ? and %3 is not null").arg(def().tabla, def().cab.id, columna_documento()),
                          {id_demo_});
        return cuenta(QStringLiteral("select count(*) from %1 where %2 > ?").arg(def().tabla_detalle, def().cab.id), {id_demo_});
    }
    // The document typed is on screen: its line, or the item of a kind without lines.
    bool en_pantalla(TPantallaDocumento *w)
    {
        if (def().sin_lineas)
            return GetParam().digitado ? GetParam().digitado(w) : !static_cast<Tfcambcosto *>(w)->articulo().isEmpty();
        return w->CDetalle->recordCount() == 1;
    }
    bool vacio(TPantallaDocumento *w)
    {
        if (def().sin_lineas)
            return !en_pantalla(w);
        return w->CDetalle->isEmpty();
    }
    // The header column of a kind without lines that holds what its document is about.
    QString columna_documento() const
    {
        return GetParam().columna_documento ? QString::fromLatin1(GetParam().columna_documento) : def().cab.articulo;
    }
    // The database's refusal of the header of a kind without lines, shown once by the error handler.
    void rechazo_de_la_base(TPantallaDocumento *w, const QString &mensaje)
    {
        EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Escritura);
        EXPECT_EQ(errors().size(), 1) << dialogs.texts().join(" | ").toStdString();
        EXPECT_TRUE(errors().value(0).contains(mensaje)) << errors().join(" | ").toStdString();
        EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join(" | ").toStdString();
    }
    // Stock rows of the kind beyond those the demo carries.
    int movimientos()
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ?"), {def().tipo}) -
               movimientos_demo_;
    }
    int movimientos_vivos(int id)
    {
        return cuenta(QStringLiteral("select count(*) from MOVIMIENTO_ARTICULO where MVAR_TIPODOC = ? and MVAR_IDREF = ? "
                                     "and MVAR_ANULADO = 'N'"),
                      {def().tipo, id});
    }
    int comprobantes()
    {
        // A kind that shares its type with another (a seller's redemption, type 81 as a customer's)
        // counts the vouchers of its own documents only.
        if (def().clave != 0)
            return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO c where c.ENCO_TIPOREF = ? and exists "
                                         "(select 1 from %1 d where d.%2 = c.ENCO_IDREF)")
                              .arg(def().tabla, def().cab.id),
                          {def().tipo});
        return cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ?"), {def().tipo});
    }
    void nada_escrito()
    {
        EXPECT_EQ(encabezados(), 0);
        EXPECT_EQ(lineas(), 0);
        EXPECT_EQ(movimientos(), 0);
        EXPECT_EQ(comprobantes(), 0);
    }
    int ultimo_id() { return value(QStringLiteral("select max(%1) from %2").arg(def().cab.id, def().tabla)).toInt(); }
    // The vouchers a saved document of the kind has: one when it posts.
    // (A kind posted only later, from its consultation, has none from its save.)
    int comprobantes_por_documento() const { return def().contable.procedimiento && !def().contabilizacion_posterior ? 1 : 0; }
    // The kind's new-document screen stays on the document it saved (a further F2 writes it again).
    bool permanece() const { return def().permanece_tras_grabar; }
    // The kind's screens close once F2 stored or printed the document.
    bool cierra() const { return def().cierre_tras_grabar; }
    // What the print screen was handed.
    QString id_impreso() const
    {
        const QString *ranura = def().ranura_de_impresion();
        return ranura ? *ranura : QString();
    }
    // The steps of a good save of the kind.
    QList<documentos::Paso> pasos_de_una_grabacion() const
    {
        using documentos::Paso;
        if (def().contable.procedimiento && !def().contabilizacion_posterior)
            return {Paso::CierreLinea, Paso::Verificacion, Paso::Interfaz, Paso::Id, Paso::Escritura, Paso::Valoracion,
                    Paso::Contabilizacion, Paso::Revision, Paso::Pendiente, Paso::Copia, Paso::Impresion, Paso::Siguiente};
        return {Paso::CierreLinea, Paso::Verificacion, Paso::Id, Paso::Escritura, Paso::Valoracion, Paso::Copia, Paso::Impresion,
                Paso::Siguiente};
    }

    void SetUp() override
    {
        EntradaTest::SetUp();
        if (HasFatalFailure())
            return;
        // The billing area's screens (the price revision's); its print is a stand-in where a test wants one.
        registrar_pantallas_ventas();
        // The route sheets', likewise.
        registrar_pantallas_ruteros();
        // The points redemptions', likewise.
        registrar_pantallas_redenciones();
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprrevision"));
        // The assembly's screens, likewise; its print too is a stand-in where a test wants one.
        registrar_pantallas_ensambles();
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprensamble"));
        // The reservation's print, likewise.
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprreserva"));
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprordeninv"));
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprdesensamble"));
        // The production order's screens, likewise.
        registrar_pantallas_produccion();
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprproduccion"));
        RegistroPantallas::instancia().quitar(QStringLiteral("Tfimprproduccionsal"));
        // Whatever kind: its print is a stand-in where a test wants one, even when an earlier test of
        // the same process registered the program's screens again.
        RegistroPantallas::instancia().quitar(def().clase_impresion);
        // The exits' own settings, as an administrator leaves them.
        setConfigs({{"FACTURACION", "DOCUMENTOS",
                     "FACTURAR ITEMS INDIVIDUALES DEL ENSAMBLE CON PRECIO COMO PORCENTAJE DEL PRECIO DEL ENSAMBLE", "NO"},
                    {"INVENTARIO", "SALIDAS", "REPLICAR COMO ENTRADA EN OTRA COMPAÑIA", "NO"},
                    {"INVENTARIO", "SALIDAS", "VERIFICAR CODIGOS DE LA RESERVA", "NO"},
                    {"INVENTARIO", "EXISTENCIAS", "SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR", "NO"}});
        // The kind's documents of the demo are not the contract's business (the production documents
        // made on the demo's orders hold their orders: they go first).
        if (def().tabla == QLatin1String("PRODUCCION_ORDEN"))
            for (const char *hecho : {"PRODUCCION_ENTRADA_ENC", "PRODUCCION_SALIDA_ENC", "PRODUCCION_DEVOLUCION"})
                exec(QStringLiteral("delete from %1").arg(QLatin1String(hecho)));
        const char *conservado = GetParam().demo_conservado;
        exec(conservado ? QStringLiteral("delete from %1 where not (%2)").arg(def().tabla, QLatin1String(conservado))
                        : QStringLiteral("delete from %1").arg(def().tabla));
        id_demo_ = value(QStringLiteral("select coalesce(max(%1), 0) from %2").arg(def().cab.id, def().tabla)).toInt();
        movimientos_demo_ = 0;
        movimientos_demo_ = movimientos();
        // The interface chooser, whenever F2 shows it: the first interface, by Enter.
        QObject::connect(&elector_, &QTimer::timeout, &elector_, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<Tfpreginterfaz *>(w); d && d->isVisible()) {
                    ++elecciones;
                    QTest::keyClick(d->GrInterfaces, Qt::Key_Return);
                    return;
                }
        });
        elector_.start(5);
    }
    void TearDown() override
    {
        elector_.stop();
        propias_.clear();
        EntradaTest::TearDown();
    }
    // The accounting interfaces of the kind on `prefijo`.
    int interfaces(const QString &prefijo)
    {
        return cuenta(QStringLiteral("select count(*) from INTERFAZ_INVENTARIO where TIDO_COD = ? and PREF_PRE = ?"), {def().tipo, prefijo});
    }
    int pendientes()
    {
        return cuenta(QStringLiteral("select count(*) from CONTABILIZACION_PENDIENTE where COPE_TIPODOC = ?"), {def().tipo});
    }
    QString de_encabezado(const QString &columna, int id)
    {
        return value(QStringLiteral("select %1 from %2 where %3 = ?").arg(columna, def().tabla, def().cab.id), {id}).toString().trimmed();
    }
    // Times the interface chooser was answered.
    int elecciones = 0;

private:
    QTimer elector_;

public:

    // A screen of the kind, shown as the active window; null when it closed itself while opening (no
    // prefix to offer), once it is gone.
    template <typename T>
    T *muestre(T *w)
    {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(1000, 560);
        if (auto *d = qobject_cast<TPantallaDocumento *>(w); d && d->cerrando()) {
            QApplication::processEvents();
            return nullptr;
        }
        EXPECT_TRUE(activate(w));
        QApplication::processEvents();
        return w;
    }
    // A screen of a kind that closes itself after F2, shown as the active window and kept by the test
    // after it closed (what it did is read from it).
    template <typename T>
    T *muestre_propia(T *w)
    {
        propias_.emplace_back(w);
        w->resize(1000, 560);
        if (auto *d = qobject_cast<TPantallaDocumento *>(w); d && d->cerrando()) {
            QApplication::processEvents();
            return w;
        }
        EXPECT_TRUE(activate(w));
        QApplication::processEvents();
        return w;
    }
    std::vector<std::unique_ptr<QWidget>> propias_;
    // The consultation of document `id`, as the program registers it.
    QPointer<TPantallaDocumento> abra_consulta(int id)
    {
        def().ranura() = QString::number(id);
        QPointer<TPantallaDocumento> c =
            qobject_cast<TPantallaDocumento *>(RegistroPantallas::instancia().crear(def().clase_consulta, nullptr));
        if (c)
            muestre(c.data());
        return c;
    }
    // A key on the screen's focused widget.
    int movimientos_demo_ = 0;
    int id_demo_ = 0;   // the highest id of the demo's documents kept

    static void tecla_en(QWidget *w, Qt::Key k)
    {
        QWidget *f = QApplication::focusWidget();
        QTest::keyClick(f && w->isAncestorOf(f) ? f : w, k);
    }

    // The owner's SQL, for the families' rows.
    void sql(const QString &texto) { exec(texto); }

    // The entries' own typing, through the fixture's helpers.
    void linea_entrada(TPantallaDocumento *w, const char *cantidad, const char *costo)
    {
        auto *e = static_cast<Tfentrada *>(w);
        digite_linea(e, QStringLiteral("100101"), QString::fromLatin1(cantidad), QString::fromLatin1(costo));
    }
    // The exits' own typing: an item the demo has in stock, in its own unit.
    void linea_salida(TPantallaDocumento *w, const char *cantidad)
    {
        digite_linea(w, QStringLiteral("100101"), QString::fromLatin1(cantidad));
    }
    // The transfer's destination: the second warehouse, chosen as the user does.
    void destino_traslado(TPantallaDocumento *w)
    {
        ASSERT_NE(w->CbBodegaDestino, nullptr);
        const int i = w->CbBodegaDestino->findData(QStringLiteral("02"));
        ASSERT_GE(i, 0);
        w->CbBodegaDestino->setCurrentIndex(i);
        emit w->CbBodegaDestino->activated(i);
    }
    // The adjustment's typing: the count of an item the demo holds, `mas` units past the book stock the
    // screen shows for it (so the line moves stock), or the count given.
    void linea_ajuste(TPantallaDocumento *w, int mas, const char *cantidad = nullptr)
    {
        // Back in the screen (the interface chooser and the print of a save before leave no window active).
        if (!w->isActiveWindow())
            EXPECT_TRUE(activate(w));
        linea_nueva(w);
        en_celda(w, w->definicion().det.codigo, QStringLiteral("100101"));
        const Decimal libro = db::toDecimalOrZero(w->CDetalle->value(QStringLiteral("AJUS_EXANT")));
        en_celda(w, w->definicion().det.cantidad,
                 cantidad ? QString::fromLatin1(cantidad) : (libro + Decimal(mas)).toPlainString());
    }
    // The pass "Unica" chosen from the list, and the box "Ajuste confirmado" as `confirmado`.
    static void pasada_unica(TPantallaDocumento *w, bool confirmado)
    {
        auto *a = static_cast<Tfajustes *>(w);
        const int i = a->CbConteo->findData(int(ajustes::Unica));
        ASSERT_GE(i, 0);
        a->CbConteo->setCurrentIndex(i);
        emit a->CbConteo->activated(i);
        ASSERT_TRUE(a->CkAjustar->isEnabled());
        a->CkAjustar->setChecked(confirmado);
    }
    // The cost change's typing: an item the demo holds in stock, revalued to `costo` (each good change
    // to another cost than the one before, so that each moves a value and is posted).
    void cambio_costo(TPantallaDocumento *w, const char *costo)
    {
        if (!w->isActiveWindow())
            EXPECT_TRUE(activate(w));
        auto *c = static_cast<Tfcambcosto *>(w);
        digite(c->EdArticulo, QStringLiteral("100101"));
        const QString texto = QString::fromLatin1(costo);
        digite(c->EdNuevoCosto, texto.startsWith(u'-') ? texto : QString::number(texto.toInt() + 10 * cambios_costo_++));
    }
    int cambios_costo_ = 0;
    // The price revision's line: the review of the wholesale list over a period that takes in the demo's
    // stock rows (F8), the first item given a new price and ticked.
    void revision_marcada(TPantallaDocumento *w)
    {
        if (!w->isActiveWindow())
            EXPECT_TRUE(activate(w));
        auto *r = static_cast<Tfreviprecios *>(w);
        r->DtDesde->setDate(QDate(2000, 1, 1));
        tecla_en(w, Qt::Key_F8);
        ASSERT_GT(r->CRevisa->recordCount(), 0) << "the review proposes the list's items";
        ASSERT_TRUE(r->CRevisa->setCurrentRow(0));
        ASSERT_TRUE(r->CRevisa->setValue(QStringLiteral("NUEVO"), QVariant::fromValue(Decimal(5000 + 10 * revisiones_++))));
        ASSERT_TRUE(r->CRevisa->post());
        ASSERT_TRUE(r->DgRevisa->toggleCheck(r->CRevisa->index(0, r->CRevisa->columnOfField(QStringLiteral("OK")))));
    }
    int revisiones_ = 0;
    // The same line, typed by a user without the right to create revisions.
    void revision_sin_derecho(TPantallaDocumento *w)
    {
        revision_marcada(w);
        sql(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO' and ACUS_MODULO = 'FACTURACION'"));
        dm.usuario_administrador = false;
        dm.usuario_actual = QStringLiteral("BODEGUERO");
    }
    // The route sheet: a new sheet (the editor's outside callers hand it "0"), its vehicle, driver and
    // route, and one line per invoice typed by prefix and number, each a new invoice of the demo's
    // route 1 customer, left being typed.
    TPantallaDocumento *rutero()
    {
        fact_.id_rutero = QStringLiteral("0");
        return muestre_propia(ui::ScreenBase::create<Tfruteros>());
    }
    void encabezado_rutero(TPantallaDocumento *w)
    {
        auto *r = static_cast<Tfruteros *>(w);
        r->EdVehiculo->setText(QStringLiteral("TKV123"));
        r->EdConductor->setText(QStringLiteral("890904567"));
        r->CbRuta->setCurrentIndex(r->CbRuta->findText(QStringLiteral("CENTRO - LAURELES")));
    }
    QString factura_rutero()
    {
        const QString numero = QString::number(700001 + facturas_rutero_++);
        const int id = value(QStringLiteral("execute procedure CAMBIE_ID_FACTURA")).toInt();
        exec(QStringLiteral("insert into FACTURAS (FACT_ID, PREF_PRE, FACT_NUMERO, FACT_FECHA, TERC_NIT, FACT_NOMCLIENTE, FACT_SUCURSAL, "
                            "VEND_COD, BODE_COD, LIPR_COD, FACT_TOTAL, FACT_USUARIO) select ?, 'FV', ?, current_date, TERC_NIT, "
                            "TERC_NOM, '01', 1, '01', 1, 50000, 'ADMIN' from TERCEROS where TERC_NIT = '901500100'"),
             {id, numero});
        return numero;
    }
    void linea_rutero(TPantallaDocumento *w, const QString &numero)
    {
        w->DgDetalle->setFocus();
        if (w->CDetalle->isEmpty()) {
            QTest::keyClick(w->DgDetalle, Qt::Key_Insert);
        } else {
            w->DgDetalle->setCurrentIndex(
                w->DgDetalle->model()->index(w->CDetalle->recordCount() - 1, w->DgDetalle->columnOf(QStringLiteral("RUTD_PREF"))));
            QTest::keyClick(w->DgDetalle, Qt::Key_Down);
        }
        en_celda(w, QStringLiteral("RUTD_PREF"), QStringLiteral("FV"));
        // The number typed and taken, the line still being typed (Enter on it would start the next one).
        w->DgDetalle->setCurrentIndex(
            w->DgDetalle->model()->index(w->CDetalle->currentRow(), w->DgDetalle->columnOf(QStringLiteral("RUTD_NUMERO"))));
        teclas(numero);
        w->DgDetalle->commitEditor();
    }
    // A line whose invoice was annulled by another user while it was being typed.
    void linea_rutero_anulada(TPantallaDocumento *w)
    {
        const QString numero = factura_rutero();
        linea_rutero(w, numero);
        exec(QStringLiteral("update FACTURAS set FACT_ANULADO = 'S' where PREF_PRE = 'FV' and FACT_NUMERO = ?"), {numero});
    }
    int facturas_rutero_ = 0;
    // The points redemption: a customer with points enough for every save of a case, handed by the
    // points screen (its screen closes after F2).
    TPantallaDocumento *redencion()
    {
        const QString nit = QStringLiteral("901500100");
        // (The points at the redemptions' date, the day the program's clock is held at.)
        if (value(QStringLiteral("select PTACUM from CONSULTA_PUNTOS_CLIENTE(0, ?, ?)"), {nit, QDate(2026, 12, 12)}).toDouble() < 1000)
            exec(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, "
                                "PTCL_SALDO) values (0, ?, ?, 31, 0, 100000, 0, 0)"),
                 {nit, QDate(2026, 12, 1)});
        fdmter->nit_consulta = nit;
        return muestre_propia(ui::ScreenBase::create<Tfredimirptos>());
    }
    // Points typed for a prize whose points are typed.
    void puntos_redencion(TPantallaDocumento *w, const char *puntos)
    {
        if (!w->isActiveWindow())
            EXPECT_TRUE(activate(w));
        auto *r = static_cast<Tfredimirptos *>(w);
        const QStringList premios = r->premios_listados();
        for (int i = 0; i < premios.size(); ++i)
            if (value(QStringLiteral("select PTPR_PUNTOS from PUNTOS_PREMIOS where PTPR_COD = ?"), {premios[i]}).toInt() == 0) {
                r->CbPremio->setCurrentIndex(i);
                emit r->CbPremio->activated(i);
                break;
            }
        digite(r->EdPuntos, QString::fromLatin1(puntos));
    }
    // Points typed within the balance, which another redemption of the customer takes meanwhile: the
    // database refuses the save.
    void redencion_sin_saldo(TPantallaDocumento *w)
    {
        puntos_redencion(w, "500");
        const QString nit = QStringLiteral("901500100");
        const double saldo =
            value(QStringLiteral("select PTACUM from CONSULTA_PUNTOS_CLIENTE(0, ?, ?)"), {nit, QDate(2026, 12, 12)}).toDouble();
        exec(QStringLiteral("insert into PUNTOS_CLIENTE (PTCL_ID, PTCL_NIT, PTCL_FECHA, PTCL_TIPODOC, PTCL_IDDOC, PTCL_DB, PTCL_CR, "
                            "PTCL_SALDO) values (0, ?, ?, 31, 0, 0, ?, 0)"),
             {nit, QDate(2026, 12, 1), saldo});
    }
    // The seller's redemption: seller 1, with points enough for every save of a case, handed by the
    // sellers' points screen (its screen closes after F2).
    TPantallaDocumento *redencion_vendedor()
    {
        if (value(QStringLiteral("select first 1 PTACUM from CONSULTA_PUNTOS_VENDEDOR(1, ?)"), {QDate(2026, 12, 12)}).toDouble() < 1000)
            exec(QStringLiteral("insert into PUNTOS_VENDEDOR (PTVT_ID, VEND_COD, PTVT_FECHA, PTVT_TIPODOC, PTVT_IDDOC, PTVT_DB, PTVT_CR, "
                                "PTVT_SALDO) values (0, 1, ?, 31, 0, 100000, 0, 0)"),
                 {QDate(2026, 12, 1)});
        fdmter->vendedor_seleccionado = QStringLiteral("1");
        return muestre_propia(ui::ScreenBase::create<Tfredimirptosv>());
    }
    void puntos_vendedor(TPantallaDocumento *w, const char *puntos)
    {
        if (!w->isActiveWindow())
            EXPECT_TRUE(activate(w));
        auto *r = static_cast<Tfredimirptos *>(w);
        digite(r->EdPremio, QStringLiteral("GORRA"));
        digite(r->EdPuntos, QString::fromLatin1(puntos));
    }
    Tfdmfact fact_;
    // The assembly: the demo's cleaning kit with a bill of one component (one line), the composition
    // open to typed lines (so a line can be refused), and its screens registered.
    Tfensambles *ensamble()
    {
        sql(QStringLiteral("delete from ARTICULOS_PRODUCTO where ARTI_COD = '100901' and ARPR_ITEM > 1"));
        setConfigs({{"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "SI"},
                    {"INVENTARIO", "ENSAMBLES", "FORMACIONES CON CANTIDADES TOTALES", "SI"},
                    {"INVENTARIO", "ENSAMBLES", "OPERARIO Y MAQUINA OBLIGATORIOS", "NO"}});
        return muestre(ui::ScreenBase::create<Tfensambles>());
    }
    // The reservation's typing: the header's warehouse 01 chosen when none is, then a line of an item the
    // demo has in stock there.
    void linea_reserva(TPantallaDocumento *w, const char *cantidad)
    {
        if (!w->isActiveWindow())
            EXPECT_TRUE(activate(w));
        if (w->CbBodega->currentData().toString().isEmpty()) {
            const int i = w->CbBodega->findData(QStringLiteral("01"));
            ASSERT_GE(i, 0);
            w->CbBodega->setCurrentIndex(i);
            emit w->CbBodega->activated(i);
        }
        digite_linea(w, QStringLiteral("100101"), QString::fromLatin1(cantidad));
    }
    // The disassembly: the same kit of the demo taken apart into its one component.
    Tfdesensambles *desensamble()
    {
        sql(QStringLiteral("delete from ARTICULOS_PRODUCTO where ARTI_COD = '100901' and ARPR_ITEM > 1"));
        setConfigs({{"INVENTARIO", "ENSAMBLES", "FORMACIONES CON CANTIDADES TOTALES", "SI"}});
        return muestre(ui::ScreenBase::create<Tfdesensambles>());
    }
    void desensamble_kits(TPantallaDocumento *w, const char *cantidad)
    {
        if (!w->isActiveWindow())
            EXPECT_TRUE(activate(w));
        auto *e = static_cast<Tfdesensambles *>(w);
        digite(e->EdProducto, QStringLiteral("100901"));
        digite(e->EdCantidad, QString::fromLatin1(cantidad));
    }
    // Two kits of the demo: one line of the powder detergent.
    void kits(TPantallaDocumento *w, const char *cantidad)
    {
        if (!w->isActiveWindow())
            EXPECT_TRUE(activate(w));
        auto *e = static_cast<Tfensambles *>(w);
        digite(e->EdProducto, QStringLiteral("100901"));
        digite(e->EdCantidad, QString::fromLatin1(cantidad));
    }
    // The production order with the discharge key on (its lines leave stock when it is registered): the
    // demo's cleaning kit with a bill of one component, the composition open to typed lines.
    Tfproduccion *orden_produccion()
    {
        sql(QStringLiteral("delete from ARTICULOS_PRODUCTO where ARTI_COD = '100901' and ARPR_ITEM > 1"));
        setConfigs({{"INVENTARIO", "ENSAMBLES", "DESCARGAR MATERIA PRIMA AL ABRIR LA ORDEN DE PRODUCCION", "SI"},
                    {"INVENTARIO", "ENSAMBLES", "PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS", "SI"},
                    {"INVENTARIO", "ENSAMBLES", "OPERARIO Y MAQUINA OBLIGATORIOS", "NO"}});
        return muestre(ui::ScreenBase::create<Tfproduccion>());
    }
    void kits_orden(TPantallaDocumento *w, const char *cantidad)
    {
        if (!w->isActiveWindow())
            EXPECT_TRUE(activate(w));
        auto *e = static_cast<Tfproduccion *>(w);
        digite(e->EdProducto, QStringLiteral("100901"));
        digite(e->EdCantidad, QString::fromLatin1(cantidad));
    }
    // The material exit to production, on the demo's active order 1 (it took its materials out when it
    // was opened, so nothing is proposed and the exit starts empty, after its message).
    TPantallaDocumento *salida_produccion()
    {
        fdmInv->id_orden_produccion = QStringLiteral("1");
        TPantallaDocumento *w = muestre_propia(ui::ScreenBase::create<Tfproduccionsal>());
        dialogs.clear();
        return w;
    }
    // The material return: an active order of the demo's detergent (no discharge at opening) with a
    // live material exit of 20 of it, written once as their saves leave them; the return on that order.
    TPantallaDocumento *devolucion_produccion()
    {
        if (cuenta(QStringLiteral("select count(*) from PRODUCCION_ORDEN where PROR_ID = 7101")) == 0) {
            sql(QStringLiteral("insert into PRODUCCION_ORDEN (PROR_ID, PREF_PRE, PROR_NUMERO, PROR_FECHA, PROR_PRODUCTO, ARTI_COD, "
                               "PROR_DESC, PROR_CANT, PROR_UNIDAD, PROR_FACTOR, PROR_BODEGA, PROR_ESTADO, PROR_ANULADO, PROR_NUMOK, "
                               "PROR_USUARIO, PROR_DESCARGA) values (7101, '0000', '907101', current_date - 3, '100901', '100901', "
                               "'KIT', 2, 'UND', 1, '01', 'A', 'N', 'S', 'ADMIN', 'N')"));
            sql(QStringLiteral("insert into PRODUCCION_ORDEN_DETALLE (PROR_ID, PODE_ITEM, PODE_CODBAR, ARTI_COD, PODE_DESC, PODE_CANT, "
                               "PODE_UNIDAD, PODE_FACTOR, PODE_BODEGA) values (7101, 1, '100101', '100101', 'MATERIAL', 20, 'UND', 1, "
                               "'01')"));
            sql(QStringLiteral("insert into PRODUCCION_SALIDA_ENC (PRSA_ID, PROR_ID, PRSA_PRODUCTO, PRSA_PREF, PRSA_NUMERO, PRSA_FECHA, "
                               "PRSA_ANULADO, PRSA_NUMOK, PRSA_USUARIO, PRSA_BODEGA, PRSA_CONFIRMA) values (7101, 7101, '100901', "
                               "'0000', '907101', current_date - 2, 'N', 'N', 'ADMIN', '01', 'S')"));
            sql(QStringLiteral("insert into PRODUCCION_SALIDA_DET (PRSA_ID, PRSA_ITEM, PRSA_CODBAR, BODE_COD, PRSA_CANT, PRSA_UNIDAD, "
                               "PRSA_FACTOR, ARTI_COD, PRSA_DESC) values (7101, 1, '100101', '01', 20, 'UND', 1, '100101', 'MATERIAL')"));
        }
        fdmInv->id_orden_produccion = QStringLiteral("7101");
        return muestre_propia(ui::ScreenBase::create<Tfproducciondev>());
    }
    // The product entry: on the demo's first active order of the kit, made large enough that no entry
    // of the contract passes its excess limit or reaches it (no completion question).
    Tfproduccionent *entrada_produccion()
    {
        const int orden = value(QStringLiteral("select min(PROR_ID) from PRODUCCION_ORDEN where PROR_ID > 0 and PROR_ANULADO = 'N' "
                                               "and PROR_ESTADO = 'A'")).toInt();
        EXPECT_GT(orden, 0);
        sql(QStringLiteral("update PRODUCCION_ORDEN set PROR_CANT = 100000 where PROR_ID = %1").arg(orden));
        inv.id_orden_produccion = QString::number(orden);
        return muestre_propia(ui::ScreenBase::create<Tfproduccionent>());
    }
    // A line of the kit the order makes, typed by its code.
    void linea_produccion(TPantallaDocumento *w, const char *cantidad)
    {
        if (!w->isActiveWindow())
            EXPECT_TRUE(activate(w));
        digite_linea(w, QStringLiteral("100901"), QString::fromLatin1(cantidad));
    }
    void tercero_entrada(TPantallaDocumento *w)
    {
        ter.nombre_seleccionado = QStringLiteral("PROVEEDOR DEMO");
        ter.nit_seleccionado = QStringLiteral("890900123");
        w->active();
    }
};

const Familia kFamilias[] = {
    {"entradas", &entradas::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.muestre(ui::ScreenBase::create<Tfentrada>()); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<Tfbuscentrada>()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_entrada(w, "4", "700"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_entrada(w, "0", "700"); },
     "No puede dejar la cantidad en cero.",
     [](ContratoTest &t, TPantallaDocumento *w) { t.tercero_entrada(w); },
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 11)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 11)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 11"));
     }},
    // The exits' search is the family's own over their definition.
    {"salidas", &salidas::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.muestre(ui::ScreenBase::create<TFSalidas>()); },
     [](ContratoTest &t) -> TBusquedaDocumento * {
         return t.muestre(ui::ScreenBase::create<TBusquedaDocumento>(salidas::definicion()));
     },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "2"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "-1"); },
     "La cantidad no puede ser negativa.",
     [](ContratoTest &t, TPantallaDocumento *w) { t.tercero_entrada(w); },
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 12)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 12)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 12"));
     }},
    // The transfer: the family's search over its definition; every line leaves the origin and enters
    // the destination chosen in the header.
    {"traslados", &traslados::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.muestre(ui::ScreenBase::create<Tftraslado>()); },
     [](ContratoTest &t) -> TBusquedaDocumento * {
         return t.muestre(ui::ScreenBase::create<TBusquedaDocumento>(traslados::definicion()));
     },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "2"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "-1"); },
     "La cantidad no puede ser negativa.",
     [](ContratoTest &t, TPantallaDocumento *w) { t.destino_traslado(w); },
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 13)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 13)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 13"));
     },
     2},
    // The adjustment, for a user who may confirm (43): one line sets an item's stock to a count that
    // differs from its book stock (one stock row, the difference); the demo's prefix has two
    // interfaces, so F2 asks which one. Its search is its own.
    {"ajustes", &ajustes::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.muestre(ui::ScreenBase::create<Tfajustes>()); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<Tfbuscajuste>()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_ajuste(w, 7); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_ajuste(w, 0, "-1"); },
     "La nueva existencia no puede ser negativa.",
     [](ContratoTest &, TPantallaDocumento *w) { ContratoTest::pasada_unica(w, true); },
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 14)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 14)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 14"));
     },
     1,
     [](ContratoTest &, TPantallaDocumento *w, bool en_efecto) {
         static_cast<Tfajustes *>(w)->CkAjustar->setChecked(en_efecto);
     },
     // The opening stock of the demo's warehouses.
     "AJUS_ID between 1 and 4"},
    // The cost change: no lines; its "line" is the item and the new cost of its header, one
    // revaluation row of the ledger; the database refuses a negative cost and a change without item.
    {"cambios_costo", &cambcosto::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.muestre(ui::ScreenBase::create<Tfcambcosto>()); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<Tfbusccambcosto>()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.cambio_costo(w, "1000"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.cambio_costo(w, "-1"); },
     "El nuevo costo del artículo 100101 no puede ser negativo.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 10)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 10)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 10"));
     },
     1, nullptr, nullptr, "Debe indicar el artículo del cambio de costo."},
    // The assembly: its lines come from the product's bill (one component here); a line typed by hand
    // with a negative quantity is refused. Each line writes its component's row, and the product its own.
    {"ensambles", &ensambles::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.ensamble(); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<Tfbuscensamble>()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.kits(w, "2"); },
     [](ContratoTest &t, TPantallaDocumento *w) {
         t.kits(w, "2");
         t.linea_salida(w, "-1");
     },
     "La cantidad no puede ser negativa.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 15)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 15)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 15"));
     },
     2, nullptr, nullptr, nullptr, false, nullptr, "Debe indicar el código del producto y la cantidad a ensamblar."},
    // The reservation: no stock rows, no posting; its lines reserve stock of their warehouse (the
    // database's reserved quantity), and a line left at 0 is refused when it is posted.
    {"reservas", &reservas::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.muestre(ui::ScreenBase::create<Tfreservas>()); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<Tfbuscreserva>()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_reserva(w, "2"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_reserva(w, "0"); },
     "No puede dejar la cantidad en cero.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &) {},
     0},
    // The inventory order: no stock rows, no posting; its lines order stock of their warehouse (the
    // database's ordered quantity), and a line left at 0 is refused when it is posted. Its header
    // warehouse, chosen by the clerk, is chosen as the reservation's; its search is the family's.
    {"ordenes", &ordenes_inventario::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.muestre(ui::ScreenBase::create<Tfordenmcia>()); },
     [](ContratoTest &t) -> TBusquedaDocumento * {
         return t.muestre(ui::ScreenBase::create<TBusquedaDocumento>(ordenes_inventario::definicion()));
     },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_reserva(w, "2"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_reserva(w, "0"); },
     "No puede dejar la cantidad en cero.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &) {},
     0},
    // The disassembly: the product leaves (its own row) and its bill's one component enters; a line
    // typed by hand with no quantity is refused. Its search is the family's over its definition.
    {"desensambles", &desensambles::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.desensamble(); },
     [](ContratoTest &t) -> TBusquedaDocumento * {
         return t.muestre(ui::ScreenBase::create<Tfbuscdesensamble>());
     },
     [](ContratoTest &t, TPantallaDocumento *w) { t.desensamble_kits(w, "1"); },
     [](ContratoTest &t, TPantallaDocumento *w) {
         t.desensamble_kits(w, "1");
         t.linea_salida(w, "0");
     },
     "No puede dejar la cantidad en cero.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 16)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 16)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 16"));
     },
     2},
    // The production order, discharging at registration: its lines come from the product's bill (one
    // component here) and each leaves stock (one row); a line typed by hand with a negative quantity is
    // refused. Its search lists the orders through its procedure.
    {"ordenes_produccion", &produccion::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.orden_produccion(); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<Tfbuscordenpro>()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.kits_orden(w, "2"); },
     [](ContratoTest &t, TPantallaDocumento *w) {
         t.kits_orden(w, "2");
         t.linea_salida(w, "-1");
     },
     "La cantidad no puede ser negativa.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 19)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 19)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 19"));
     },
     1, nullptr, nullptr, nullptr, false, nullptr, nullptr, "PROR_NUMERO"},
    // The material exit to production: one line of an item in stock leaves the order's warehouse; it is
    // confirmed in its header ("Confirmado") or stored unconfirmed, without effect, and confirmed from its
    // consultation; its screens close after F2. Its search is the family's over its definition.
    {"produccion_salidas", &produccionsal::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.salida_produccion(); },
     [](ContratoTest &t) -> TBusquedaDocumento * {
         return t.muestre(ui::ScreenBase::create<TBusquedaDocumento>(produccionsal::definicion()));
     },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "2"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "-1"); },
     "La cantidad no puede ser negativa.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 28)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 28)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 28"));
     },
     1,
     [](ContratoTest &, TPantallaDocumento *w, bool en_efecto) { static_cast<Tfproduccionsal *>(w)->CkConfirmado->setChecked(en_efecto); }},
    // The material return: its lines come back into stock from a production order, never more than the
    // order's live exits delivered (20 here): a line beyond it is refused as typed and left at 0, so its
    // post is refused for the quantity. It prints nothing, closes after F2, and its search is the family's.
    {"produccion_devoluciones", &producciondev::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.devolucion_produccion(); },
     [](ContratoTest &t) -> TBusquedaDocumento * {
         return t.muestre(ui::ScreenBase::create<TBusquedaDocumento>(producciondev::definicion()));
     },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "1"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "21"); },
     "No puede dejar la cantidad en cero.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 29)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 29)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 29"));
     },
     1},
    // The product entry of a production order: its lines bring the order's kit into stock (one row
    // each) and post; a line with a negative quantity is refused; its screens close after F2. Its search
    // is the family's over its definition.
    {"produccion_entradas", &produccionent::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.entrada_produccion(); },
     [](ContratoTest &t) -> TBusquedaDocumento * {
         return t.muestre(ui::ScreenBase::create<TBusquedaDocumento>(produccionent::definicion()));
     },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_produccion(w, "4"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_produccion(w, "-1"); },
     "La cantidad no puede ser negativa.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 20)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 20)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 20"));
     },
     1},
    // The price revision: no stock, no posting; its lines are the rows ticked in its review of the
    // wholesale list, it is confirmed in its header (its prices applied) or stored unconfirmed (without
    // effect, written again from its consultation), and its screens close after F2. A user without the
    // right to create revisions is refused at F2.
    {"revisiones_precios", &revision_precios::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * {
         fdmArt->lista_consulta = QStringLiteral("2");
         return t.muestre_propia(ui::ScreenBase::create<Tfreviprecios>());
     },
     [](ContratoTest &t) -> TBusquedaDocumento * {
         fdmArt->lista_consulta = QStringLiteral("2");
         return t.muestre(ui::ScreenBase::create<Tfbuscrevision>());
     },
     [](ContratoTest &t, TPantallaDocumento *w) { t.revision_marcada(w); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.revision_sin_derecho(w); },
     "Acceso no permitido. comuníquese con el administrador del sistema.",
     [](ContratoTest &, TPantallaDocumento *w) { static_cast<Tfreviprecios *>(w)->CkConfirmado->setChecked(true); },
     [](ContratoTest &) {},
     0,
     [](ContratoTest &, TPantallaDocumento *w, bool en_efecto) { static_cast<Tfreviprecios *>(w)->CkConfirmado->setChecked(en_efecto); },
     nullptr, nullptr, true, "RVPR_PRNUEVO"},
    // The route sheet: no stock, no posting; its lines name invoices typed by prefix and number; a line
    // whose invoice another user annulled meanwhile is refused when posted. A stored sheet stays open
    // to its editor until it is confirmed. Its search is the family's over its definition.
    {"ruteros", &ruteros::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.rutero(); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<TBusquedaDocumento>(ruteros::definicion())); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_rutero(w, t.factura_rutero()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_rutero_anulada(w); },
     "No se encontró la factura.",
     [](ContratoTest &t, TPantallaDocumento *w) { t.encabezado_rutero(w); },
     [](ContratoTest &) {},
     0, nullptr, nullptr, nullptr, false, "RUTD_VALOR", nullptr, nullptr, kOtrasRutero},
    // The sample delivery to a seller: the stock-out lines of the sales side, its seller the first of
    // the list, its interfaces the sales module's; its customer lines are added later to a stored one.
    {"muestras", &muestras::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.muestre(ui::ScreenBase::create<Tfentregamues>()); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<Tfbuscentregam>()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "2"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "0"); },
     "No puede dejar la cantidad en cero.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_VENTAS_CTAS where INVE_ID in (select INVE_ID from INTERFAZ_VENTAS where TIDO_COD = 48)"));
         t.sql(QStringLiteral("delete from INTERFAZ_VENTAS_NIIF where INVE_ID in (select INVE_ID from INTERFAZ_VENTAS where TIDO_COD = 48)"));
         t.sql(QStringLiteral("delete from INTERFAZ_VENTAS where TIDO_COD = 48"));
     },
     1, nullptr, nullptr, nullptr, false, nullptr, nullptr, nullptr, kOtrasMuestras},
    // The production plan: no stock, posted later from its consultation (its save posts nothing), its
    // saved document kept on the screen.
    {"planes_produccion", &plan_produccion::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.muestre(ui::ScreenBase::create<Tfplanproduc>()); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<Tfbuscplanp>()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "2"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.linea_salida(w, "0"); },
     "No puede dejar la cantidad en cero.",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_CTAS where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 27)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO_NIIF where ININ_ID in (select ININ_ID from INTERFAZ_INVENTARIO "
                               "where TIDO_COD = 27)"));
         t.sql(QStringLiteral("delete from INTERFAZ_INVENTARIO where TIDO_COD = 27"));
     },
     0},
    // The points redemption: no lines (the header is the document), no stock; posted through the sales
    // interface of type 81; the balance is the database's, which refuses points beyond it at the write.
    {"redenciones", &redenciones::definicion,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.redencion(); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<Tfbuscredencion>()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.puntos_redencion(w, "10"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.redencion_sin_saldo(w); },
     "es insuficiente para esta redención",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &t) {
         t.sql(QStringLiteral("delete from INTERFAZ_VENTAS_CTAS where INVE_ID in (select INVE_ID from INTERFAZ_VENTAS where TIDO_COD = 81)"));
         t.sql(QStringLiteral("delete from INTERFAZ_VENTAS_NIIF where INVE_ID in (select INVE_ID from INTERFAZ_VENTAS where TIDO_COD = 81)"));
         t.sql(QStringLiteral("delete from INTERFAZ_VENTAS where TIDO_COD = 81"));
     },
     0, nullptr, nullptr, nullptr, false, nullptr, nullptr, nullptr, kOtrasRedenciones,
     [](TPantallaDocumento *w) { return !static_cast<Tfredimirptos *>(w)->EdPuntos->text().trimmed().isEmpty(); }, "PTRE_PUNTOS"},
    // The seller's redemption: the same screen over a kind without prefix (its number the database's),
    // interface or posting; its points are stored as typed, and the database refuses points beyond the
    // seller's balance at the write.
    {"redenciones_vendedor", &redenciones::definicion_vendedor,
     [](ContratoTest &t) -> TPantallaDocumento * { return t.redencion_vendedor(); },
     [](ContratoTest &t) -> TBusquedaDocumento * { return t.muestre(ui::ScreenBase::create<Tfbuscredencionv>()); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.puntos_vendedor(w, "10"); },
     [](ContratoTest &t, TPantallaDocumento *w) { t.puntos_vendedor(w, "9000000"); },
     "es insuficiente para esta redención",
     [](ContratoTest &, TPantallaDocumento *) {},
     [](ContratoTest &) {},
     0, nullptr, nullptr, nullptr, false, nullptr, nullptr, nullptr, nullptr,
     [](TPantallaDocumento *w) { return !static_cast<Tfredimirptos *>(w)->EdPuntos->text().trimmed().isEmpty(); }, "PTVR_PUNTOS"},
};

TEST_P(ContratoTest, EveryRefusalOfF2WritesNothing)
{
    const Familia &f = GetParam();
    // No lines: the kind's own words (a kind whose documents may go without lines stores such a one).
    if (!def().lineas_opcionales) {
        TPantallaDocumento *w = f.abra(*this);
        dialogs.clear();
        tecla_en(w, Qt::Key_F2);
        if (f.mensaje_vacio) {
            rechazo_de_la_base(w, QString::fromUtf8(f.mensaje_vacio));
        } else if (f.mensaje_encabezado) {
            EXPECT_EQ(infos(), QStringList{QString::fromUtf8(f.mensaje_encabezado)});
            EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::CierreLinea);
        } else {
            // A kind without words for it refuses quietly.
            EXPECT_EQ(infos(), def().vocabulario.sin_lineas.isEmpty() ? QStringList{} : QStringList{def().vocabulario.sin_lineas});
            EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Verificacion);
        }
        nada_escrito();
        cierre_ventanas();
    }
    // A line its checks refuse: its message, and the line stays being typed.
    {
        TPantallaDocumento *w = f.abra(*this);
        f.complete_encabezado(*this, w);
        f.linea_rechazada(*this, w);
        dialogs.clear();
        tecla_en(w, Qt::Key_F2);
        if (def().sin_lineas) {
            rechazo_de_la_base(w, QString::fromUtf8(f.mensaje_rechazo));
            EXPECT_TRUE(en_pantalla(w)) << "the document stays on screen";
        } else if (f.lineas_elegidas) {
            EXPECT_EQ(infos(), QStringList{QString::fromUtf8(f.mensaje_rechazo)});
            EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Verificacion);
            EXPECT_TRUE(w->isVisible()) << "the document stays on screen";
        } else {
            EXPECT_EQ(infos(), QStringList{QString::fromUtf8(f.mensaje_rechazo)});
            EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::CierreLinea);
            EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Insert);
        }
        nada_escrito();
        w->CDetalle->cancel();
        cierre_ventanas();
    }
    // No accounting interface for the prefix (a kind posted only later asks for none at its save).
    if (def().contable.procedimiento && !def().contabilizacion_posterior) {
        f.sin_interfaz(*this);
        TPantallaDocumento *w = f.abra(*this);
        f.complete_encabezado(*this, w);
        f.linea_buena(*this, w);
        dialogs.clear();
        tecla_en(w, Qt::Key_F2);
        EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Interfaz);
        EXPECT_FALSE(warnings().isEmpty());
        nada_escrito();
        EXPECT_TRUE(en_pantalla(w)) << "the document stays on screen";
    }
}

TEST_P(ContratoTest, ARefusedLineShowsItsOwnMessageAndNothingElse)
{
    const Familia &f = GetParam();
    TPantallaDocumento *w = f.abra(*this);
    f.linea_rechazada(*this, w);
    dialogs.clear();
    if (def().sin_lineas) {
        // No line to leave: the header is refused at F2, once, in the database's words.
        tecla_en(w, Qt::Key_F2);
        rechazo_de_la_base(w, QString::fromUtf8(f.mensaje_rechazo));
        EXPECT_TRUE(en_pantalla(w));
        return;
    }
    if (f.lineas_elegidas) {
        // No line is typed: F2 is refused in the kind's words alone, and nothing is written.
        tecla_en(w, Qt::Key_F2);
        EXPECT_EQ(infos(), QStringList{QString::fromUtf8(f.mensaje_rechazo)});
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join(" | ").toStdString();
        EXPECT_TRUE(warning().isEmpty()) << warning().toStdString();
        nada_escrito();
        return;
    }
    // Moving down to a new line posts the one being typed first.
    QTest::keyClick(w->DgDetalle, Qt::Key_Down);
    EXPECT_EQ(infos(), QStringList{QString::fromUtf8(f.mensaje_rechazo)});
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(" | ").toStdString();
    EXPECT_TRUE(warning().isEmpty()) << warning().toStdString();
    EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Insert) << "the refused line stays being typed";
    w->CDetalle->cancel();
}

TEST_P(ContratoTest, AGoodSaveWritesEverythingOnceAndASecondF2WritesNothing)
{
    const Familia &f = GetParam();
    QString impresa;
    Registro impresion(def().clase_impresion, [this, &impresa] { impresa = id_impreso(); });
    CierreVentanas cierre(def().clase_impresion);
    QList<documentos::Paso> pasos;

    TPantallaDocumento *w = f.abra(*this);
    w->grabacion().al_paso = [&pasos](documentos::Paso p) { pasos << p; };
    f.complete_encabezado(*this, w);
    f.linea_buena(*this, w);
    dialogs.clear();
    tecla_en(w, Qt::Key_F2);
    cierre.detenga();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    const int id = w->ultima_grabacion().id;
    EXPECT_GT(id, 0);
    EXPECT_EQ(pasos, pasos_de_una_grabacion());

    EXPECT_EQ(encabezados(), 1);
    EXPECT_EQ(lineas(), 1);
    EXPECT_EQ(movimientos_vivos(id), GetParam().movimientos_por_linea);
    EXPECT_EQ(comprobantes(), comprobantes_por_documento());
    if (comprobantes_por_documento())
        comprobante_cuadrado(def().tipo, id);
    // A kind that prints nothing at its save (or only from its consultation, keeping the saved document
    // on screen) hands the stored document's id out in its slot instead.
    if (def().clase_impresion.isEmpty() || permanece())
        impresa = id_impreso();
    EXPECT_EQ(impresa, QString::number(id));
    EXPECT_EQ(elecciones, interfaces(w->prefijo()) > 1 ? 1 : 0) << "the chooser is shown only among several interfaces";
    if (cierra()) {
        // The screen closed with its save; F2 reaching it writes nothing.
        EXPECT_FALSE(w->isVisible());
    } else if (permanece()) {
        // The saved document stays on screen: F2 writes that same document again, nothing more.
        EXPECT_TRUE(en_pantalla(w));
        dialogs.clear();
        tecla_en(w, Qt::Key_F2);
        EXPECT_TRUE(w->ultima_grabacion().grabada);
        EXPECT_EQ(w->ultima_grabacion().id, id);
        EXPECT_EQ(lineas(), 1);
    } else {
        // The next document is on screen: F2 on it writes nothing.
        EXPECT_TRUE(vacio(w));
    }
    dialogs.clear();
    tecla_en(w, Qt::Key_F2);
    EXPECT_EQ(encabezados(), 1);
    EXPECT_EQ(movimientos(), GetParam().movimientos_por_linea);
    EXPECT_EQ(comprobantes(), comprobantes_por_documento());
}

TEST_P(ContratoTest, AStoredDocumentIsNeverWrittenOrPostedAgain)
{
    const Familia &f = GetParam();
    // A kind that prints nothing has no step after the write that could fail here; its second F2 is
    // checked by AGoodSaveWritesEverythingOnceAndASecondF2WritesNothing.
    if (def().clase_impresion.isEmpty())
        GTEST_SKIP() << "the kind prints nothing";
    // A kind whose screen keeps its saved document writes it again by design (its new screen prints
    // nothing); AGoodSaveWritesEverythingOnceAndASecondF2WritesNothing checks that second F2.
    if (permanece())
        GTEST_SKIP() << "the kind keeps its saved document on screen";
    // The print fails after the write: the stored document stays on screen.
    RegistroPantallas::instancia().registrar(def().clase_impresion, [](QWidget *) -> QWidget * {
        throw std::runtime_error("la impresora no responde");
    });
    TPantallaDocumento *w = f.abra(*this);
    f.complete_encabezado(*this, w);
    f.linea_buena(*this, w);
    tecla_en(w, Qt::Key_F2);
    RegistroPantallas::instancia().quitar(def().clase_impresion);
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::Impresion);
    EXPECT_EQ(errors().size(), 1) << errors().join(" | ").toStdString();
    EXPECT_TRUE(w->grabacion().guardada());
    EXPECT_TRUE(en_pantalla(w));
    dialogs.clear();
    tecla_en(w, Qt::Key_F2);
    tecla_en(w, Qt::Key_F2);
    EXPECT_EQ(encabezados(), 1);
    EXPECT_EQ(lineas(), 1);
    EXPECT_EQ(movimientos(), GetParam().movimientos_por_linea);
    EXPECT_EQ(comprobantes(), comprobantes_por_documento());
    if (cierra())
        EXPECT_FALSE(w->isVisible()) << "the second F2 closed the screen";
    else
        EXPECT_TRUE(vacio(w)) << "the second F2 started the next document";
}

TEST_P(ContratoTest, AWriteThatMeetsAnotherUsersIsRetriedAndNeverHalfSaved)
{
    const Familia &f = GetParam();
    // A typed number (the prefix not automatic): the header's write meets the prefix another user
    // holds, and the whole write is made again. An automatic number: the save takes it under the
    // prefix's lock, so it queues behind the other user and takes the number the other user left
    // next (here the other user's save moved the prefix past the number the screen proposed).
    struct Caso {
        const char *caso;
        const char *automatico;
        int intentos_minimos;
        int salto;   // how far the number given lies past the one proposed
    };
    if (def().cab.prefijo.isEmpty())
        GTEST_SKIP() << "the kind has no prefix to hold: the database numbers its documents";
    const Caso casos[] = {{"typed number", "N", 2, 0}, {"automatic number", "S", 1, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        const int antes = encabezados(), antes_lineas = lineas(), antes_movimientos = movimientos(),
                  antes_comprobantes = comprobantes();
        sql(QStringLiteral("update PREFIJOS set PREF_AUTO = '%1' where TIDO_COD = %2").arg(QLatin1String(c.automatico)).arg(def().tipo));
        TPantallaDocumento *w = f.abra(*this);
        f.complete_encabezado(*this, w);
        f.linea_buena(*this, w);
        const QString prefijo = w->prefijo();
        const QString propuesto = w->numero();
        ASSERT_FALSE(propuesto.isEmpty());
        const QString dado = QString::number(propuesto.toInt() + c.salto).rightJustified(6, u'0');
        // Another user's transaction holds the prefix every save of the kind moves forward.
        entrada_fixture::OtroUsuarioRetiene otro(
            admin.params(), dm.Velquor,
            QStringLiteral("update PREFIJOS set PREF_ACTUAL = ? where TIDO_COD = ? and PREF_PRE = ?"),
            {c.salto ? dado : propuesto, def().tipo, prefijo});
        CierreVentanas cierre(def().clase_impresion);
        tecla_en(w, Qt::Key_F2);
        const bool esperando = otro.espero();
        cierre.detenga();
        EXPECT_TRUE(esperando) << "the write waited for the other user";
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        ASSERT_TRUE(w->ultima_grabacion().grabada);
        EXPECT_GE(w->ultima_grabacion().intentos, c.intentos_minimos);
        EXPECT_EQ(w->ultima_grabacion().numero, dado);
        EXPECT_EQ(value(QStringLiteral("select %1 from %2 where %3 = ?").arg(def().cab.numero, def().tabla, def().cab.id),
                        {w->ultima_grabacion().id})
                      .toString()
                      .trimmed(),
                  dado);
        EXPECT_EQ(encabezados(), antes + 1);
        EXPECT_EQ(lineas(), antes_lineas + 1);
        EXPECT_EQ(movimientos(), antes_movimientos + GetParam().movimientos_por_linea);
        EXPECT_EQ(comprobantes(), antes_comprobantes + comprobantes_por_documento());
        cierre_ventanas();
        dialogs.clear();
    }
}

TEST_P(ContratoTest, AnAutomaticNumberSavedByAnotherUserMeanwhileIsTakenPastAtTheSave)
{
    const Familia &f = GetParam();
    QStringList vistos;
    TPantallaDocumento *w = f.abra(*this);
    ASSERT_TRUE(w->EdNumero->isReadOnly()) << "the demo's prefixes number automatically";
    f.complete_encabezado(*this, w);
    f.linea_buena(*this, w);
    const QString propuesto = w->numero();
    // Another user's document took the number on screen, and one more after it, and committed.
    TPantallaDocumento *otro = f.abra(*this);
    f.complete_encabezado(*this, otro);
    f.linea_buena(*this, otro);
    {
        CierreVentanas cierre(def().clase_impresion);
        tecla_en(otro, Qt::Key_F2);
        ASSERT_TRUE(otro->ultima_grabacion().grabada);
        EXPECT_EQ(otro->ultima_grabacion().numero, propuesto);
        // A kind whose screen closed with its save (or stays on the saved document): the other user
        // opens another one.
        if (cierra() || permanece())
            otro = f.abra(*this);
        f.complete_encabezado(*this, otro);
        f.linea_buena(*this, otro);
        tecla_en(otro, Qt::Key_F2);
        ASSERT_TRUE(otro->ultima_grabacion().grabada);
        cierre.detenga();
    }
    ASSERT_TRUE(activate(w));
    w->grabacion().al_paso = [w, &vistos](documentos::Paso p) {
        if (p == documentos::Paso::Valoracion)
            vistos << w->numero();
    };
    dialogs.clear();
    CierreVentanas cierre(def().clase_impresion);
    tecla_en(w, Qt::Key_F2);
    cierre.detenga();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_TRUE(w->ultima_grabacion().grabada) << "no \"Ya existe\": the save took the next free number";
    const QString dado = QString::number(propuesto.toInt() + 2).rightJustified(6, u'0');
    EXPECT_EQ(w->ultima_grabacion().numero, dado);
    EXPECT_EQ(vistos, QStringList{dado}) << "the screen shows the number given from the write on";
    EXPECT_EQ(encabezados(), 3);
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct %1) from %2 where %3 > ?").arg(def().cab.numero, def().tabla, def().cab.id),
                     {id_demo_}),
              3);
    EXPECT_EQ(comprobantes(), 3 * comprobantes_por_documento());
}

TEST_P(ContratoTest, AnAnnulmentTakesBackStockAndVoucherAndKeepsItsReason)
{
    const Familia &f = GetParam();
    CierreVentanas cierre(def().clase_impresion);
    TPantallaDocumento *w = f.abra(*this);
    f.complete_encabezado(*this, w);
    f.linea_buena(*this, w);
    tecla_en(w, Qt::Key_F2);
    cierre.detenga();
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    const int id = w->ultima_grabacion().id;
    ASSERT_EQ(movimientos_vivos(id), GetParam().movimientos_por_linea);
    ASSERT_EQ(comprobantes(), comprobantes_por_documento());
    cierre_ventanas();

    setConfig("GENERAL", "GENERAL", "ESTABLECER CONTROL DEL PORQUE SE ANULAN LOS DOCUMENTOS", "SI");
    TBusquedaDocumento *b = f.abra_busqueda(*this);
    ASSERT_TRUE(b->ubique(id));
    b->GrDocumentos->setFocus();
    dialogs.clear();
    tecla(Qt::Key_F3);
    ASSERT_TRUE(b->panel_razon_visible());
    digite(b->EdRazon, QStringLiteral("Mercancia devuelta"), false);
    // A kind that asks the reason's motive: the first one offered.
    QString motivo;
    if (def().motivos_anulacion) {
        ASSERT_GT(b->CbMotivo->count(), 1);
        b->CbMotivo->setCurrentIndex(1);
        motivo = b->CbMotivo->currentText();
    }
    dialogs.expectQuestion(ui::Answer::Yes);
    tecla(Qt::Key_F5);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(value(QStringLiteral("select %1 from %2 where %3 = ?").arg(def().cab.anulado, def().tabla, def().cab.id), {id})
                  .toString(),
              QStringLiteral("S"));
    EXPECT_EQ(movimientos_vivos(id), 0) << "its stock is taken back";
    EXPECT_EQ(comprobantes(), 0) << "its voucher is taken back";
    // The reason as typed; after its motive's name where the kind asks one ("Digitación:Mercancia devuelta").
    const QString razon = dm.razon_anulacion(def().tipo, id);
    if (def().motivos_anulacion)
        EXPECT_TRUE(razon.startsWith(motivo + QStringLiteral(":Mercancia devuelta"))) << razon.toStdString();
    else
        EXPECT_TRUE(razon.startsWith(QStringLiteral("Mercancia devuelta"))) << razon.toStdString();
}

// Esc on a line being typed never drops what was typed in it without a question: the document's own
// question, "No" its default; "No" (or Esc or Enter on the question) keeps the line being typed with
// its values, "Sí" drops that line alone and the document stays on screen. Nothing is written either way.
TEST_P(ContratoTest, EscOnALineBeingTypedAsksBeforeDroppingIt)
{
    const Familia &f = GetParam();
    if (def().sin_lineas || f.lineas_elegidas)
        GTEST_SKIP() << "the kind's lines are not typed in a grid";
    const QString pregunta = QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?");
    TPantallaDocumento *w = f.abra(*this);
    f.complete_encabezado(*this, w);
    f.linea_buena(*this, w);
    auto digitandose = [w] {
        return w->CDetalle->state() == db::ClientDataSet::Insert || w->CDetalle->state() == db::ClientDataSet::Edit;
    };
    // A kind whose good line comes from its header (an assembly's bill) has it posted: one more typed.
    if (!digitandose())
        linea_salida(w, "1");
    ASSERT_TRUE(digitandose());
    const QString articulo = w->CDetalle->text(def().det.clave_linea()).trimmed();
    ASSERT_FALSE(articulo.isEmpty());
    const int filas = w->CDetalle->recordCount();
    const bool nueva = w->CDetalle->state() == db::ClientDataSet::Insert;

    // The grid itself has the cursor (no cell open): Esc is the screen's.
    w->DgDetalle->setFocus();
    for (const char *respuesta : {"No", "Esc", "Enter"}) {
        SCOPED_TRACE(respuesta);
        dialogs.clear();
        if (QLatin1String(respuesta) == QLatin1String("No"))
            dialogs.expectQuestion(ui::Answer::No);
        else if (QLatin1String(respuesta) == QLatin1String("Esc"))
            dialogs.expectCancel();
        QTest::keyClick(w->DgDetalle, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(preguntas(), QStringList{pregunta});
        EXPECT_EQ(dialogs.lastCall().defaultButton, ui::Answer::No);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(digitandose()) << "the line is still being typed";
        EXPECT_EQ(w->CDetalle->text(def().det.clave_linea()).trimmed(), articulo);
        EXPECT_EQ(w->CDetalle->recordCount(), filas);
    }

    // "Sí": that line goes, the document stays.
    dialogs.clear();
    dialogs.expectQuestion(ui::Answer::Yes);
    QTest::keyClick(w->DgDetalle, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(preguntas(), QStringList{pregunta});
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(w->isVisible()) << "only the line is dropped";
    EXPECT_EQ(w->CDetalle->state(), db::ClientDataSet::Browse);
    EXPECT_EQ(w->CDetalle->recordCount(), nueva ? filas - 1 : filas);
    nada_escrito();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
}

// A screen nobody typed in closes at Esc without a question: a new document as it opened, one whose
// cursor only walked into its lines and out (an empty line started), and the consultation of a stored
// document, editable or not, as it was read.
TEST_P(ContratoTest, AnUntouchedScreenClosesWithoutAQuestion)
{
    const Familia &f = GetParam();
    for (const bool a_las_lineas : {false, true}) {
        SCOPED_TRACE(a_las_lineas ? "the cursor walked into the lines" : "as it opened");
        if (a_las_lineas && (def().sin_lineas || f.lineas_elegidas))
            continue;
        QPointer<TPantallaDocumento> w = f.abra(*this);
        ASSERT_FALSE(w.isNull());
        ASSERT_TRUE(w->isVisible());
        dialogs.clear();
        if (a_las_lineas) {
            linea_nueva(w);
            QApplication::processEvents();
        }
        EXPECT_FALSE(w->trabajo_sin_grabar());
        // Esc; the close box where an empty line is being typed (Esc would drop that line first).
        if (a_las_lineas)
            w->close();
        else
            tecla_en(w, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(" | ").toStdString();
        EXPECT_TRUE(w.isNull() || !w->isVisible()) << "the screen closed";
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    }

    // A stored document, consulted: in effect, and (a kind that stores documents without effect) without
    // effect, its consultation then editable.
    for (const bool en_efecto : {true, false}) {
        SCOPED_TRACE(en_efecto ? "a document in effect" : "a document without effect");
        if (!en_efecto && (def().cab.sin_efecto.isEmpty() || !f.efecto))
            continue;
        int id = 0;
        {
            CierreVentanas cierre(def().clase_impresion);
            TPantallaDocumento *w = f.abra(*this);
            f.complete_encabezado(*this, w);
            if (f.efecto)
                f.efecto(*this, w, en_efecto);
            f.linea_buena(*this, w);
            tecla_en(w, Qt::Key_F2);
            cierre.detenga();
            ASSERT_TRUE(w->ultima_grabacion().grabada);
            id = w->ultima_grabacion().id;
        }
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        cierre_ventanas();
        dialogs.clearDefaultAnswer();
        // The kind's consultation as the program registers it, whichever test ran before.
        Registro::restaure_pantallas();
        QPointer<TPantallaDocumento> c = abra_consulta(id);
        ASSERT_FALSE(c.isNull());
        ASSERT_TRUE(c->abierta());
        if (!en_efecto)
            ASSERT_TRUE(c->editable());
        dialogs.clear();
        EXPECT_FALSE(c->trabajo_sin_grabar());
        tecla_en(c, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(" | ").toStdString();
        EXPECT_TRUE(c.isNull() || !c->isVisible()) << "the consultation closed";
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    }
}

// The prefixes a kind's new document offers and what choosing one looks up, as each kind's rules say:
// whether INVENTARIO/DOCUMENTOS "FILTRAR PREFIJOS POR USUARIO" keeps to the prefixes given to the user
// (the production documents offer every active prefix of their type of the user's branch), and
// whether a prefix without accounting interface is warned of as soon as it is chosen (the kinds that
// post at their save; a production plan is posted later, from its consultation).
struct ReglaPrefijos {
    const char *familia;
    bool por_usuario;
    bool aviso_sin_interfaz;
};
const ReglaPrefijos kReglasPrefijos[] = {
    {"entradas", true, true},           {"salidas", true, true},
    {"traslados", true, true},          {"ajustes", true, true},
    {"cambios_costo", true, true},      {"ensambles", true, true},
    {"reservas", true, false},          {"ordenes", true, false},
    {"desensambles", true, true},       {"ordenes_produccion", false, true},
    {"produccion_salidas", false, true}, {"produccion_devoluciones", false, true},
    {"produccion_entradas", false, true}, {"revisiones_precios", true, false},
    {"planes_produccion", false, false}, {"ruteros", false, false},
    {"muestras", false, true},          {"redenciones", false, true},
};

TEST_P(ContratoTest, ThePrefixesOfferedAndThePrefixWithoutInterfaceFollowTheKindsRules)
{
    const Familia &f = GetParam();
    const ReglaPrefijos *regla = nullptr;
    for (const ReglaPrefijos &r : kReglasPrefijos)
        if (QLatin1String(r.familia) == QLatin1String(f.nombre))
            regla = &r;
    if (def().cab.prefijo.isEmpty())
        GTEST_SKIP() << "the kind has no prefixes";
    ASSERT_NE(regla, nullptr) << "every kind has its row";
    const QString aviso = QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla.");

    // "FILTRAR PREFIJOS POR USUARIO" with none of the kind's prefixes given to the user.
    setConfig("INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "SI");
    sql(QStringLiteral("delete from PREFIJOS_USUARIO"));
    dialogs.clear();
    {
        QPointer<TPantallaDocumento> w = f.abra(*this);
        QApplication::processEvents();
        if (regla->por_usuario) {
            EXPECT_TRUE(dialogs.texts().contains(documentos::kSinPrefijo)) << dialogs.texts().join(" | ").toStdString();
            EXPECT_TRUE(w.isNull() || !w->isVisible()) << "no prefix of the user's: the screen closes";
        } else {
            ASSERT_FALSE(w.isNull());
            EXPECT_TRUE(w->isVisible()) << "every active prefix of the kind is offered";
            EXPECT_FALSE(w->prefijo().isEmpty());
            EXPECT_EQ(w->CbPrefijo->count(),
                      cuenta(QStringLiteral("select count(*) from PREFIJOS where TIDO_COD = ? and PREF_ACTIVO = 'S'"), {def().tipo}));
        }
    }
    dialogs.setDefaultAnswer(ui::Answer::Yes);
    cierre_ventanas();
    dialogs.clearDefaultAnswer();
    // The kind's first prefix given to the user: it is offered alone.
    if (regla->por_usuario) {
        const QString primero =
            value(QStringLiteral("select min(PREF_PRE) from PREFIJOS where TIDO_COD = ? and PREF_ACTIVO = 'S'"), {def().tipo})
                .toString();
        exec(QStringLiteral("insert into PREFIJOS_USUARIO (TIDO_COD, PREF_PRE, USER_COD) values (?, ?, 'ADMIN')"),
             {def().tipo, primero});
        QPointer<TPantallaDocumento> w = f.abra(*this);
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->prefijo(), primero);
        EXPECT_EQ(w->CbPrefijo->count(), 1);
        dialogs.setDefaultAnswer(ui::Answer::Yes);
        cierre_ventanas();
        dialogs.clearDefaultAnswer();
    }
    setConfig("INVENTARIO", "DOCUMENTOS", "FILTRAR PREFIJOS POR USUARIO", "NO");

    // The prefix chosen has no accounting interface.
    f.sin_interfaz(*this);
    QPointer<TPantallaDocumento> w = f.abra(*this);
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(w->isVisible());
    dialogs.clear();
    const int i = w->CbPrefijo->currentIndex();
    ASSERT_GE(i, 0);
    emit w->CbPrefijo->activated(i);
    QApplication::processEvents();
    EXPECT_EQ(warnings(), regla->aviso_sin_interfaz ? QStringList{aviso} : QStringList{});
    EXPECT_TRUE(w->isVisible());
}

// A header box that lets the clerk type more than the kind's column takes (the reference of a
// reservation or an inventory order: 20 of the box's 30) is told at F2 by its caption and its limit, the
// cursor put in it, and nothing is written; no column name reaches the clerk.
TEST_P(ContratoTest, AHeaderTextLongerThanItsColumnIsToldByItsBoxAtF2)
{
    const Familia &f = GetParam();
    TPantallaDocumento *w = f.abra(*this);
    ASSERT_NE(w, nullptr);
    const struct {
        QString campo;
        QLineEdit *caja;
        const char *titulo;
    } cajas[] = {{def().cab.concepto, w->EdConcepto, "Concepto"},
                 {def().cab.referencia, w->EdReferencia, "Referencia"},
                 {def().cab.tercero, w->EdTercero, "Tercero"}};
    int probadas = 0;
    // The first box that lets more be typed than its column takes.
    for (const auto &c : cajas) {
        if (c.campo.isEmpty() || c.caja->isReadOnly() || !c.caja->isVisible())
            continue;
        const int limite = w->CEncabezado->textLimit(c.campo);
        if (limite <= 0 || c.caja->maxLength() <= limite)
            continue;
        SCOPED_TRACE(c.titulo);
        ++probadas;
        f.complete_encabezado(*this, w);
        f.linea_buena(*this, w);
        if (w->CDetalle->isActive() && w->CDetalle->state() != db::ClientDataSet::Browse)
            ASSERT_TRUE(w->CDetalle->post());
        const QString texto(limite + 5, u'A');
        digite(c.caja, texto, false);
        ASSERT_EQ(c.caja->text(), texto);
        dialogs.clear();
        tecla_en(w, Qt::Key_F2);
        EXPECT_EQ(errors(), QStringList{QStringLiteral("El texto es demasiado largo para el campo %1: tiene %2 caracteres y caben %3.")
                                            .arg(QString::fromUtf8(c.titulo))
                                            .arg(limite + 5)
                                            .arg(limite)});
        EXPECT_FALSE(dialogs.texts().join(u' ').contains(c.campo)) << dialogs.texts().join(" | ").toStdString();
        EXPECT_FALSE(w->ultima_grabacion().grabada);
        EXPECT_EQ(QApplication::focusWidget(), c.caja) << "the cursor is in the box";
        EXPECT_EQ(c.caja->text(), texto) << "what was typed stays";
        nada_escrito();
        // Shortened to what fits, F2 saves.
        digite(c.caja, QString(limite, u'B'), false);
        dialogs.clear();
        CierreVentanas cierre(def().clase_impresion);
        tecla_en(w, Qt::Key_F2);
        cierre.detenga();
        EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
        ASSERT_TRUE(w->ultima_grabacion().grabada);
        EXPECT_EQ(de_encabezado(c.campo, w->ultima_grabacion().id), QString(limite, u'B'));
        // One box of the kind is enough: the check is the base's for all of them.
        break;
    }
    if (probadas == 0)
        GTEST_SKIP() << "every header box of the kind takes no more than its column";
}

// A document stored without effect moves nothing, is neither marked pending nor posted, and is
// printed; its consultation writes it again as often as it is changed while it stays without effect;
// put into effect there it moves its stock and is posted once, and after that F2 writes nothing.
TEST_P(ContratoTest, ADocumentWithoutEffectIsWrittenAgainUntilItTakesEffectAndNeverAfter)
{
    const Familia &f = GetParam();
    if (def().cab.sin_efecto.isEmpty() || !f.efecto)
        GTEST_SKIP() << "every document of the kind takes effect";
    // The kind's consultation as the program registers it, whichever test ran before.
    Registro::restaure_pantallas();
    QString impresa;
    Registro impresion(def().clase_impresion, [this, &impresa] { impresa = id_impreso(); });
    CierreVentanas cierre(def().clase_impresion);
    const QString sin_efecto = def().cab.valor_sin_efecto, en_efecto = def().cab.valor_en_efecto;

    TPantallaDocumento *w = f.abra(*this);
    f.complete_encabezado(*this, w);
    f.efecto(*this, w, false);
    f.linea_buena(*this, w);
    dialogs.clear();
    tecla_en(w, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    const int id = w->ultima_grabacion().id;
    EXPECT_EQ(de_encabezado(def().cab.sin_efecto, id), sin_efecto);
    EXPECT_EQ(encabezados(), 1);
    EXPECT_EQ(lineas(), 1);
    EXPECT_EQ(movimientos(), 0);
    EXPECT_EQ(comprobantes(), 0);
    EXPECT_EQ(pendientes(), 0);
    EXPECT_EQ(impresa, def().clase_impresion.isEmpty() ? QString() : QString::number(id));
    EXPECT_EQ(elecciones, interfaces(w->prefijo()) > 1 ? 1 : 0) << "F2 asks for the interface without effect too";
    cierre_ventanas();

    // Its consultation: the line changed and written again, still without effect.
    QPointer<TPantallaDocumento> c = abra_consulta(id);
    ASSERT_FALSE(c.isNull());
    ASSERT_TRUE(c->editable());
    const QString columna = f.columna_editable ? QString::fromLatin1(f.columna_editable) : def().det.cantidad;
    const QString sql_columna = QStringLiteral("select %1 from %2 where %3 = ?").arg(columna, def().tabla_detalle, def().cab.id);
    const Decimal antes = db::toDecimalOrZero(value(sql_columna, {id}));
    ASSERT_EQ(c->CDetalle->recordCount(), 1);
    ASSERT_TRUE(c->CDetalle->edit());
    ASSERT_TRUE(c->CDetalle->setValue(columna, QVariant::fromValue(antes + Decimal(2))));
    ASSERT_TRUE(c->CDetalle->post());
    c->DgDetalle->setFocus();
    dialogs.clear();
    tecla_en(c, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(db::toDecimalOrZero(value(sql_columna, {id})), antes + Decimal(2));
    EXPECT_EQ(de_encabezado(def().cab.sin_efecto, id), sin_efecto);
    EXPECT_EQ(lineas(), 1);
    EXPECT_EQ(movimientos(), 0);
    EXPECT_EQ(comprobantes(), 0);
    EXPECT_EQ(pendientes(), 0);
    // A kind whose consultation closes once it wrote the document: consulted again.
    if (cierra()) {
        EXPECT_TRUE(c.isNull() || !c->isVisible()) << "the consultation closed with its write";
        cierre_ventanas();
        c = abra_consulta(id);
    }
    ASSERT_FALSE(c.isNull());
    EXPECT_TRUE(c->editable()) << "without effect it may be written again";

    // Put into effect: its stock rows and one balanced voucher (when the kind posts); read only after.
    f.efecto(*this, c.data(), true);
    tecla_en(c, Qt::Key_F2);
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    EXPECT_EQ(de_encabezado(def().cab.sin_efecto, id), en_efecto);
    EXPECT_EQ(movimientos_vivos(id), f.movimientos_por_linea);
    EXPECT_EQ(comprobantes(), comprobantes_por_documento());
    if (comprobantes_por_documento())
        comprobante_cuadrado(def().tipo, id);
    EXPECT_EQ(pendientes(), 0);
    if (cierra()) {
        EXPECT_TRUE(c.isNull() || !c->isVisible()) << "the consultation closed with its write";
        cierre_ventanas();
        c = abra_consulta(id);
    }
    ASSERT_FALSE(c.isNull());
    EXPECT_FALSE(c->editable());

    // In effect it is never written again.
    tecla_en(c, Qt::Key_F2);
    cierre.detenga();
    EXPECT_EQ(movimientos(), f.movimientos_por_linea);
    EXPECT_EQ(comprobantes(), comprobantes_por_documento());
    EXPECT_EQ(lineas(), 1);
    EXPECT_EQ(de_encabezado(def().cab.sin_efecto, id), en_efecto);
}

// A quantity whose amounts go past what the numbers hold: told once as the line is typed, the line is
// refused when posted and at F2 with the same words once more, nothing is written, what the clerk typed
// stays in its cell and the item's cost does not move. Kinds whose lines carry no amounts compute none.
TEST_P(ContratoTest, ALineWhoseAmountsOverflowIsRefusedAndNothingIsSaved)
{
    const Familia &f = GetParam();
    if (def().sin_lineas || f.lineas_elegidas || def().det.total.isEmpty())
        return;
    const QString desborde = QStringLiteral("El valor numérico excede el rango permitido.");
    const QString costos = QStringLiteral("select sum(p.COSTO) from COSTO_PROMEDIO('100101', current_date) p");
    const QVariant costo = value(costos);
    TPantallaDocumento *w = f.abra(*this);
    f.complete_encabezado(*this, w);
    f.linea_buena(*this, w);
    dialogs.clear();
    const QString enorme = QStringLiteral("90000000000000");
    en_celda(w, def().det.cantidad, enorme);
    if (errors().isEmpty() && !infos().isEmpty()) {
        // The kind's own rule refused the quantity first (a return beyond what was delivered): F2
        // still writes nothing of it.
        tecla_en(w, Qt::Key_F2);
        nada_escrito();
        EXPECT_EQ(value(costos), costo);
        return;
    }
    EXPECT_EQ(errors(), QStringList{desborde}) << "told once as it is typed";
    EXPECT_EQ(w->CDetalle->text(def().det.cantidad), enorme) << "what the clerk typed stays";
    dialogs.clear();
    tecla_en(w, Qt::Key_F2);
    EXPECT_EQ(errors(), QStringList{desborde}) << "and once at F2";
    EXPECT_EQ(w->ultima_grabacion().detenida, documentos::Paso::CierreLinea);
    EXPECT_NE(w->CDetalle->state(), db::ClientDataSet::Browse) << "the line stays being typed";
    nada_escrito();
    EXPECT_EQ(value(costos), costo);
    // A quantity that fits again lets the line go.
    dialogs.clear();
    en_celda(w, def().det.cantidad, QStringLiteral("1"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(" | ").toStdString();
    w->DgDetalle->commitEditor();
    EXPECT_TRUE(w->CDetalle->post());
}

// A stored document changes only through its kind's own paths. Through the program's role on the
// embedded engine (an isql session with the user's own login), a user without the kind's right and one
// holding it try what the program never does: re-date the document, raise a line, multiply its cost,
// delete a line, add one, delete the document; the user without the right also registers a document
// of the kind directly, and writes another user's draft. Every try is refused and the document, its
// lines and its stock stay as they were; the holder of the right registers a document, writes a draft
// of its own and annuls the stored one, after which only an administrator deletes it. A kind that
// needs no right has only holders: its one round is theirs. A kind whose consultation writes its
// documents again until they are annulled (an order, a plan) is tried once its document is annulled,
// the one state in which none of its paths writes it.
TEST_P(ContratoTest, AStoredDocumentChangesOnlyThroughItsKindsPaths)
{
    const Familia &f = GetParam();
    const documentos::Definicion &d = def();
    // Every kind names in derechos.conf how its stored documents may change.
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from rdb$triggers where rdb$trigger_name = ?"), {db::documentGuardTriggerName(d.tabla)}), 1)
        << "the rights file keeps no stored document of the kind";
    if (!d.sin_lineas)
        ASSERT_EQ(cuenta(QStringLiteral("select count(*) from rdb$triggers where rdb$trigger_name = ?"),
                         {db::documentGuardTriggerName(d.tabla_detalle)}),
                  1)
            << "the rights file keeps no line of the kind";
    // (A kind open only while a column holds its value, cab.abierto: a route sheet until it is confirmed,
    // and to the database until it is closed, cab.cerrado.)
    const bool abierto_hasta_anular = d.consulta_editable && d.cab.sin_efecto.isEmpty() && d.cab.abierto.isEmpty();
    CierreVentanas cierre(d.clase_impresion);
    TPantallaDocumento *w = f.abra(*this);
    f.complete_encabezado(*this, w);
    f.linea_buena(*this, w);
    tecla_en(w, Qt::Key_F2);
    cierre.detenga();
    ASSERT_TRUE(w->ultima_grabacion().grabada);
    const int id = w->ultima_grabacion().id;
    ASSERT_GT(id, 0);
    cierre_ventanas();
    // A document kept open (a count without effect, an editable order) is put out of that state here:
    // what is tried is a stored document's.
    if (!d.cab.sin_efecto.isEmpty())
        exec(QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(d.tabla, d.cab.sin_efecto, d.cab.id), {d.cab.valor_en_efecto, id});
    else if (!d.cab.abierto.isEmpty()) {
        exec(QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(d.tabla, d.cab.abierto, d.cab.id), {id});
        if (!d.cab.cerrado.isEmpty())
            exec(QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(d.tabla, d.cab.cerrado, d.cab.id), {id});
    }

    // BODEGUERO, a program user who is no administrator.
    ASSERT_EQ(cuenta(QStringLiteral("select count(*) from USUARIO where USER_COD = 'BODEGUERO' and USER_ADMIN = 'S'")), 0);
    auto conexion = [this](const QString &usuario) {
        auto c = std::make_unique<db::Connection>(usuario.toLower());
        c->params().database = loc.companyPath();
        c->params().user = usuario;
        c->params().role = Tfdm::rol_programa();
        c->open();
        c->selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', ?) from rdb$database"), {usuario});
        return c;
    };
    // The annulment, as the holder of the right writes it.
    auto anule = [&](db::Connection &c) {
        db::Transaction tr(c);
        {
            db::Statement anulacion(tr, QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(d.tabla, d.cab.anulado, d.cab.id));
            anulacion.bindAll({id});
            EXPECT_NO_THROW(anulacion.execute());
        }
        tr.commit();
    };
    auto derecho = [this, &d](bool si) {
        if (d.acceso.nuevo > 0)
            exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', ?, ?, ?) "
                                "matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
                 {d.acceso.modulo, d.acceso.nuevo, si ? QStringLiteral("S") : QStringLiteral("N")});
    };
    if (abierto_hasta_anular) {
        derecho(true);
        auto u = conexion(QStringLiteral("BODEGUERO"));
        // A column no path changes, while the document is open: alone, and after a write of the
        // document's own paths in the same transaction.
        for (const bool tras_escritura : {false, true}) {
            if (!f.columna_fija)
                break;
            SCOPED_TRACE(tras_escritura ? "a column no path changes, after a write of the open document" : "a column no path changes, while the document is open");
            db::Transaction tr(*u);
            try {
                if (tras_escritura) {
                    db::Statement escritura(tr, QStringLiteral("update %1 set %2 = %2 where %3 = ?").arg(d.tabla, d.cab.fecha, d.cab.id));
                    escritura.bindAll({id});
                    escritura.execute();
                }
                db::Statement cambio(tr, QStringLiteral("update %1 set %2 = '999997' where %3 = ?").arg(d.tabla, QLatin1String(f.columna_fija), d.cab.id));
                cambio.bindAll({id});
                cambio.execute();
                ADD_FAILURE() << "the database let it through";
            } catch (const db::DbError &e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ya está registrado"))) << e.what();
            }
            tr.rollback();
            EXPECT_NE(de_encabezado(QLatin1String(f.columna_fija), id), QStringLiteral("999997"));
        }
        // Its annulment is the holder's of the kind's annulment right.
        if (d.acceso.anular > 0 && d.acceso.anular != d.acceso.nuevo) {
            try {
                u->execute(QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(d.tabla, d.cab.anulado, d.cab.id), {id});
                ADD_FAILURE() << "an annulment without its right";
            } catch (const db::DbError &e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Acceso no permitido"))) << e.what();
            }
            exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', ?, ?, 'S') "
                                "matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
                 {d.acceso.modulo, d.acceso.anular});
        }
        anule(*u);
        ASSERT_EQ(de_encabezado(d.cab.anulado, id), QStringLiteral("S"));
    }

    auto filas = [this](const QString &tabla, const QString &columna, int doc) {
        QList<QVariantList> out;
        for (const db::Row &r : admin.select(QStringLiteral("select * from %1 where %2 = ?").arg(tabla, columna), {doc}))
            out << r.values();
        return out;
    };
    const auto cabeza = filas(d.tabla, d.cab.id, id);
    const auto detalle = d.sin_lineas ? QList<QVariantList>() : filas(d.tabla_detalle, d.cab.id, id);
    const int vivos = movimientos_vivos(id);
    ASSERT_EQ(cabeza.size(), 1);

    // A statement of the header's columns copied from the stored document, with some of them replaced.
    auto copia = [this](const QString &tabla, const QString &id_col, const QMap<QString, QString> &cambios) {
        QStringList columnas, valores;
        for (const db::Row &r : admin.select(QStringLiteral("select trim(rf.rdb$field_name) from rdb$relation_fields rf join rdb$fields f "
                                                            "on f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = ? "
                                                            "and f.rdb$computed_blr is null order by rf.rdb$field_position"),
                                             {tabla})) {
            columnas << r.text(0);
            valores << cambios.value(r.text(0), r.text(0));
        }
        return QStringLiteral("insert into %1 (%2) select %3 from %1 where %4 = ?")
            .arg(tabla, columnas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")), id_col);
    };

    struct Intento {
        const char *que;
        QString sql;
        QVariantList params;
        bool con_derecho;   // refused to the holder of the right too
    };
    QList<Intento> intentos;
    intentos << Intento{"the document re-dated", QStringLiteral("update %1 set %2 = %2 + 1 where %3 = ?").arg(d.tabla, d.cab.fecha, d.cab.id), {id}, true};
    if (!d.sin_lineas) {
        const QString cantidad = f.columna_editable ? QString::fromLatin1(f.columna_editable) : d.det.cantidad;
        intentos << Intento{"a line raised by 1000",
                            QStringLiteral("update %1 set %2 = %2 + 1000 where %3 = ?").arg(d.tabla_detalle, cantidad, d.cab.id), {id}, true};
        if (!d.det.costo.isEmpty())
            // (A line stored at no cost, a return's as typed, changes too.)
            intentos << Intento{"a line's cost multiplied by 100",
                                QStringLiteral("update %1 set %2 = coalesce(%2, 0) * 100 + 1 where %3 = ?").arg(d.tabla_detalle, d.det.costo, d.cab.id),
                                {id}, true};
        intentos << Intento{"a line deleted", QStringLiteral("delete from %1 where %2 = ?").arg(d.tabla_detalle, d.cab.id), {id}, true};
        intentos << Intento{"a line added",
                            copia(d.tabla_detalle, d.cab.id, {{d.det.item, QStringLiteral("%1 + 1000").arg(d.det.item)}}), {id}, true};
    } else if (!d.cab.articulo.isEmpty()) {
        intentos << Intento{"the item the document names replaced",
                            QStringLiteral("update %1 set %2 = (select first 1 a.ARTI_COD from ARTICULO a where a.ARTI_COD <> %1.%2) "
                                           "where %3 = ?").arg(d.tabla, d.cab.articulo, d.cab.id),
                            {id}, true};
    } else {
        intentos << Intento{"the figure the document holds changed",
                            QStringLiteral("update %1 set %2 = %2 + 1 where %3 = ?").arg(d.tabla, columna_documento(), d.cab.id), {id}, true};
    }
    intentos << Intento{"the document deleted", QStringLiteral("delete from %1 where %2 = ?").arg(d.tabla, d.cab.id), {id}, true};
    const QString registro = copia(d.tabla, d.cab.id, {{d.cab.id, QString::number(id + 100000)}, {d.cab.numero, QStringLiteral("'999998'")}});
    intentos << Intento{"a document registered directly", registro, {id}, false};
    const bool borradores_propios = !d.cab.usuario.isEmpty() && !d.borrador_comun;
    const QString borrador_ajeno = copia(d.tabla, d.cab.id, {{d.cab.id, QStringLiteral("-777")}, {d.cab.usuario, QStringLiteral("'ADMIN'")}});
    if (borradores_propios)
        intentos << Intento{"another user's draft written", borrador_ajeno, {id}, true};
    if (f.otras_tablas)
        for (const char *const *sql = f.otras_tablas; *sql; ++sql)
            intentos << Intento{"a row of the kind's other tables added", QString::fromLatin1(*sql), {id}, false};

    // BODEGUERO without the kind's right and then with it.
    // Runs a statement in a transaction of its own, rolled back: the database's refusal, or empty.
    auto intente = [](db::Connection &c, const QString &sql, const QVariantList &p) -> std::optional<QString> {
        try {
            db::Transaction tr(c);
            db::Statement s(tr, sql);
            s.bindAll(p);
            s.execute();
            tr.rollback();
        } catch (const db::DbError &e) {
            return QString::fromUtf8(e.what());
        }
        return std::nullopt;
    };
    for (const bool con_derecho : {false, true}) {
        if (con_derecho && d.acceso.nuevo == 0)
            continue;   // the kind needs no right: the first round was its holder's
        const bool titular = con_derecho || d.acceso.nuevo == 0;
        derecho(con_derecho);
        auto u = conexion(QStringLiteral("BODEGUERO"));
        for (const Intento &i : intentos) {
            if (titular && !i.con_derecho)
                continue;
            SCOPED_TRACE(std::string(i.que) + (con_derecho ? " (with the right)" : " (without the right)"));
            const auto rechazo = intente(*u, i.sql, i.params);
            ASSERT_TRUE(rechazo.has_value()) << "the database let it through";
            // The guard's words, or the kind's own refusal that came first.
            // (A table only the database's own code writes refuses every program user its privilege.)
            EXPECT_TRUE(rechazo->contains(QStringLiteral("Acceso no permitido")) || rechazo->contains(QStringLiteral("ya está registrado")) ||
                        rechazo->contains(QStringLiteral("no puede")) || rechazo->contains(QStringLiteral("permiso")) ||
                        rechazo->contains(QStringLiteral("no permission")))
                << rechazo->toStdString();
        }
        // Who may post the kind is the schema's (CONTABILIZACION_DERECHO): the role reads it and a user
        // cannot give himself the posting of the kind, nor take it from the others.
        for (const QString &sql : {QStringLiteral("insert into CONTABILIZACION_DERECHO (TIDO_COD, ACUS_MODULO, ACUS_OPCION) values (?, 'INVENTARIO', 1)"),
                                   QStringLiteral("update CONTABILIZACION_DERECHO set ACUS_OPCION = 1 where TIDO_COD = ?"),
                                   QStringLiteral("delete from CONTABILIZACION_DERECHO where TIDO_COD = ?")}) {
            SCOPED_TRACE(sql.toStdString() + (con_derecho ? " (with the right)" : " (without the right)"));
            const auto rechazo = intente(*u, sql, {d.tipo});
            ASSERT_TRUE(rechazo.has_value()) << "the database let it through";
            EXPECT_TRUE(rechazo->contains(QStringLiteral("no permission"))) << rechazo->toStdString();
        }
    }
    EXPECT_EQ(filas(d.tabla, d.cab.id, id), cabeza);
    if (!d.sin_lineas)
        EXPECT_EQ(filas(d.tabla_detalle, d.cab.id, id), detalle);
    EXPECT_EQ(movimientos_vivos(id), vivos);

    // The holder of the right: registers a document, writes a draft of its own, annuls the stored one;
    // deleting it once annulled is an administrator's.
    derecho(true);
    auto u = conexion(QStringLiteral("BODEGUERO"));
    EXPECT_FALSE(intente(*u, registro, {id}).has_value()) << "a registration by the holder of the right";
    if (borradores_propios) {
        const QString propio = copia(d.tabla, d.cab.id, {{d.cab.id, QStringLiteral("-777")}, {d.cab.usuario, QStringLiteral("'BODEGUERO'")}});
        const auto r = intente(*u, propio, {id});
        EXPECT_FALSE(r.has_value()) << "the user's own draft: " << r.value_or(QString()).toStdString();
    }
    auto otorgue = [this, &d](int opcion) {
        exec(QStringLiteral("update or insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', ?, ?, 'S') "
                             "matching (USER_COD, ACUS_MODULO, ACUS_OPCION)"),
             {d.acceso.modulo, opcion});
    };
    // A confirmation (a transfer's delivery) is the holder's of the kind's right to confirm: refused to
    // the holder of the "new" right alone, done once the user holds it.
    if (!d.cab.confirmado.isEmpty() && d.acceso.confirmar > 0 && d.acceso.confirmar != d.acceso.nuevo &&
        value(QStringLiteral("select %1 from %2 where %3 = ?").arg(d.cab.confirmado, d.tabla, d.cab.id), {id}).toString() == QLatin1String("N")) {
        const QString confirme = QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(d.tabla, d.cab.confirmado, d.cab.id);
        const auto sin = intente(*u, confirme, {id});
        EXPECT_TRUE(sin.has_value() && sin->contains(QStringLiteral("Acceso no permitido"))) << "a confirmation without its right";
        otorgue(d.acceso.confirmar);
        const auto con = intente(*u, confirme, {id});
        EXPECT_FALSE(con.has_value()) << "a confirmation by the holder of its right: " << con.value_or(QString()).toStdString();
    }
    // The annulment is the holder's of the kind's annulment right.
    const QString anulacion = QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(d.tabla, d.cab.anulado, d.cab.id);
    if (!abierto_hasta_anular && d.acceso.anular > 0 && d.acceso.anular != d.acceso.nuevo) {
        const auto sin = intente(*u, anulacion, {id});
        EXPECT_TRUE(sin.has_value() && sin->contains(QStringLiteral("Acceso no permitido"))) << "an annulment without its right";
        EXPECT_EQ(movimientos_vivos(id), vivos);
        otorgue(d.acceso.anular);
    }
    if (!abierto_hasta_anular)
        anule(*u);
    EXPECT_EQ(movimientos_vivos(id), 0);
    const auto rechazo = intente(*u, QStringLiteral("delete from %1 where %2 = ?").arg(d.tabla, d.cab.id), {id});
    EXPECT_TRUE(rechazo.has_value()) << "an annulled document deleted by a user who is no administrator";
    auto a = conexion(QStringLiteral("ADMIN"));
    const auto borrado = intente(*a, QStringLiteral("delete from %1 where %2 = ?").arg(d.tabla, d.cab.id), {id});
    EXPECT_FALSE(borrado.has_value()) << "the administrator's delete: " << borrado.value_or(QString()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Familias, ContratoTest, ::testing::ValuesIn(kFamilias),
                         [](const ::testing::TestParamInfo<Familia> &i) { return std::string(i.param.nombre); });

// --- kinds only consulted here --------------------------------------------------------------------

// A kind another module of the suite registers (def.solo_consulta): this program has no new-document
// screen or search of it, only its consultation. The contract: opened through its slot on a stored
// document, it shows it read only with all its lines, writes nothing whatever is pressed, and closes
// without a question; a document that is not there, and a user without the consultation's right, are
// told and the screen closes, the slot cleared either way; and its tables are the other module's: no
// program user writes them, with the consultation's right or without it.
struct Consultada {
    const char *nombre;
    const documentos::Definicion &(*definicion)();
    const char *demo;   // a fixed condition on the header choosing a demo document with lines
    const char *otras;  // the kind's other tables (blank-separated), refused to every program user too
    // The kind's one writing procedure (run with the document's id), which asks a right the
    // consultation's is not: refused to the user with the consultation's right or without it.
    const char *procedimiento = nullptr;
    // A kind this program also stores through a small screen of its own (the cash receipt's quick
    // receipt of an invoice): its new-document class. Its tables are then named in the rights file
    // for that screen's right, and their guards refuse the consultation's user.
    const char *nuevo = nullptr;
};

const Consultada kConsultadas[] = {
    {"FacturaVenta", &facturas_venta::definicion, "PREF_PRE = 'FV' and FACT_NUMERO = '000001'",
     "FACTURAS_CONTADO_PAGO AUTORIZACIONES BONOS_PAGO REPLICA_VENTAS INTERFAZ_VENTAS INTERFAZ_VENTAS_CTAS INTERFAZ_VENTAS_NIIF SORTEOS_CONFIGURACION SORTEO_FACTURA "
     // What pays and delivers an invoice: the receipts (written by a user holding the cash rights, their
     // lines with them), the cash catalogues and interfaces (the cash module's), the deliveries (the
     // point of sale's; reversed only through their procedure).
     "RECIBOS_CAJA:RECA_MONTO RECIBOS_CAJA_DETALLE:RCDE_ABONO RECIBOS_CAJA_PAGO:RCPA_MONTO CAJAS FORMAS_PAGO INTERFAZ_CAJA INTERFAZ_CAJA_CTAS ENTREGADORES ENTREGA_DOCUMENTOS"},
    {"Remision", &remisiones_venta::definicion, "PREF_PRE = 'RM' and REVT_NUMERO = '000001'", "INTERFAZ_VENTAS"},
    {"Pedido", &pedidos_venta::definicion, "PREF_PRE = 'PD' and PEDI_NUMERO = '000001'", ""},
    {"DevolucionVenta", &devoluciones_venta::definicion, "PREF_PRE = 'DV' and DEVT_NUMERO = '000001'",
     "DEVOLUCIONES_VENTAS_DOCRELA MOTIVO_DEVOLUCION INTERFAZ_VENTAS"},
    // The purchasing module's documents and their interfaces.
    {"FacturaCompra", &facturas_compra::definicion, "PREF_PRE = 'FCP' and FACO_NUMERO = '000001'",
     "INTERFAZ_COMPRAS INTERFAZ_COMPRAS_CTAS INTERFAZ_COMPRAS_NIIF ORDENES_COMPRA ORDENES_COMPRA_DETALLE COTIZACION_PROVEEDOR "
     "COTIZACIONES_PROVEEDOR_DET PROYECTOS_VENTAS"},
    {"RemisionProveedor", &remisiones_proveedor::definicion, "PREF_PRE = 'RPR' and REPR_NUMERO = '000001'", "INTERFAZ_COMPRAS"},
    {"DevolucionCompra", &devoluciones_compra::definicion, "PREF_PRE = 'DCP' and DVCO_NUMERO = '000001'", "INTERFAZ_COMPRAS"},
    // The purchase order: approved only through its procedure, by a holder of COMPRAS 63.
    {"OrdenCompra", &ordenes_compra::definicion, "PREF_PRE = 'OC' and ORDC_NUMERO = '000002'",
     "COTIZACION_PROVEEDOR COTIZACIONES_PROVEEDOR_DET", "APRUEBE_ORDEN_COMPRA"},
    // The payables module's supplier account documents (the notes and the advance have no lines), their
    // interfaces, the payables ledger their triggers write, and the module's schedules and credits.
    {"NotaDebitoProveedor", &notas_debito_proveedor::definicion, "PREF_PRE = 'NDP' and NDPR_NUMERO = '000001'",
     "INTERFAZ_CXPAGAR INTERFAZ_CXPAGAR_CTAS INTERFAZ_CXPAGAR_NIIF MOVIMIENTO_PROVEEDORES"},
    {"NotaCreditoProveedor", &notas_credito_proveedor::definicion, "PREF_PRE = 'NCP' and NCPR_NUMERO = '000001'",
     "INTERFAZ_CXPAGAR MOVIMIENTO_PROVEEDORES"},
    {"AplicacionProveedor", &aplicaciones_proveedor::definicion, "PREF_PRE = 'APP' and APPR_NUMERO = '000001'",
     "INTERFAZ_CXPAGAR MOVIMIENTO_PROVEEDORES"},
    {"AnticipoProveedor", &anticipos_proveedor::definicion, "PREF_PRE = 'ANP' and ANPR_NUMERO = '000001'",
     "MOVIMIENTO_PROVEEDORES PROGRAMACION_PAGOS_ENC PROGRAMACION_PAGOS CREDITO_CXPAGAR CREDITO_CXPAGAR_DET"},
    // The cash documents: a receipt (the suite's cash module registers it, this program's quick receipt
    // of an invoice too, under CAJA 20) with the payables crossed against it and its till instruments,
    // and a collector's provisional receipt with its payment lines.
    {"ReciboCaja", &recibos_caja::definicion, "PREF_PRE = 'RC01' and RECA_NUMERO = '000800'",
     "RECIBOS_CAJA_PAGO:RCPA_MONTO RECIBOS_CAJA_CRUCEC DOCUMENTOS_PAGO_CAJA CONSOLIDE_FORMASP INTERFAZ_CAJA_NIIF MOVIMIENTO_PROVEEDORES", nullptr,
     "Tfrecicajarut"},
    {"ReciboProvisional", &recibos_provisionales::definicion, "PREF_PRE = 'RP01' and RCPR_NUMERO = '000001'",
     "RECIBO_PROVISIONAL_PAGO ANTICIPOS_CLIENTE"},
    // A disbursement: its cash lines, bank movement, customer crossings and accounting lines, the banks'
    // catalogues and interfaces, and the ledgers its triggers write; a returned cheque (no lines).
    {"Egreso", &egresos::definicion, "PREF_PRE = 'CE01' and EGRE_NUMERO = '000001'",
     "EGRESOS_CAJA EGRESOS_BANCO EGRESOS_CRUCEC EGRESOS_CONTABILIDAD CLASE_EGRESO BANCOS CUENTAS_BANCO MOVIMIENTO_PROVEEDORES"},
    {"DevolucionCheque", &devoluciones_cheque::definicion, "PRBA_PREF = 'DC01' and DVCH_NUMDOC = '000001'",
     "CUENTAS_BANCO BANCOS INTERFAZ_BANCOS INTERFAZ_BANCOS_NIIF"},
    // The receivables module's customer account documents (the notes and the advance have no lines), their
    // interfaces and the receivable ledger their triggers write.
    {"NotaDebitoCliente", &notas_debito_cliente::definicion,
     "NDCL_ID = (select min(n.NDCL_ID) from NOTAS_DEBITO_CLIENTES n where n.NDCL_ID > 0 and n.NDCL_ANULADO = 'N')",
     "INTERFAZ_CARTERA INTERFAZ_CARTERA_CTAS INTERFAZ_CARTERA_NIIF MOVIMIENTO_CLIENTES"},
    {"NotaCreditoCliente", &notas_credito_cliente::definicion,
     "NCCL_ID = (select min(n.NCCL_ID) from NOTAS_CREDITO_CLIENTES n where n.NCCL_ID > 0 and n.NCCL_ANULADO = 'N')",
     "INTERFAZ_CARTERA MOVIMIENTO_CLIENTES"},
    {"AplicacionCliente", &aplicaciones_cliente::definicion,
     "APCL_ID = (select min(a.APCL_ID) from APLICACION_CLIENTE a where a.APCL_ID > 0 and a.APCL_ANULADO = 'N' and exists "
     "(select 1 from APLICACION_CLIENTE_DETALLE d where d.APCL_ID = a.APCL_ID))",
     "INTERFAZ_CARTERA MOVIMIENTO_CLIENTES"},
    {"AnticipoCliente", &anticipos_cliente::definicion,
     "ANCL_ID = (select min(a.ANCL_ID) from ANTICIPOS_CLIENTE a where a.ANCL_ID > 0 and a.ANCL_ANULADO = 'N')", "MOVIMIENTO_CLIENTES"},
};

class ConsultadaTest : public EntradaTest, public ::testing::WithParamInterface<Consultada> {
public:
    const documentos::Definicion &def() const { return GetParam().definicion(); }
    void SetUp() override
    {
        EntradaTest::SetUp();
        if (HasFatalFailure())
            return;
        registrar_pantallas_ventas();
        registrar_pantallas_compras();
        registrar_pantallas_recibos();
        id = value(QStringLiteral("select %1 from %2 where %3").arg(def().cab.id, def().tabla, QLatin1String(GetParam().demo))).toInt();
        ASSERT_GT(id, 0);
    }
    QPointer<TPantallaDocumento> consulte(qint64 documento)
    {
        def().ranura() = QString::number(documento);
        QPointer<TPantallaDocumento> c =
            qobject_cast<TPantallaDocumento *>(RegistroPantallas::instancia().crear(def().clase_consulta, nullptr));
        if (c) {
            // A consultation that tells why it cannot show the document closes itself as it shows.
            c->setAttribute(Qt::WA_DeleteOnClose);
            c->resize(1000, 560);
            c->show();
            if (c)
                QApplication::setActiveWindow(c);
            (void)QTest::qWaitFor([&] { return !c || !c->isVisible() || c->isActiveWindow(); });
            QApplication::processEvents();
        }
        return c;
    }
    QList<QVariantList> filas(const QString &tabla)
    {
        QList<QVariantList> out;
        for (const db::Row &r : admin.select(QStringLiteral("select * from %1 where %2 = ?").arg(tabla, def().cab.id), {id}))
            out << r.values();
        return out;
    }
    // The program's user: BODEGUERO, no administrator, with the consultation's right or without it.
    void usuario_sin_administracion(bool con_derecho)
    {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        if (con_derecho)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', ?, ?, 'S')"),
                 {def().acceso.modulo, def().acceso.consultar});
        dm.usuario_actual = QStringLiteral("BODEGUERO");
        dm.usuario_administrador = false;
        dm.Velquor.close();
        dm.prepare_conexion(dm.Velquor, loc.companyPath(), QStringLiteral("BODEGUERO"), QStringLiteral("x"));
        dm.Velquor.open();
    }
    // The rows of the kind's lines (none for a kind without lines).
    QList<QVariantList> lineas() { return def().sin_lineas ? QList<QVariantList>{} : filas(def().tabla_detalle); }
    // The line column the keys and the writes try: the quantity, or the amount of a kind whose lines
    // name a document (a supplier application's amount applied).
    QString columna_linea() const { return def().det.cantidad.isEmpty() ? def().det.total : def().det.cantidad; }
    Tfdmfact fact;
    Tfdmcmp cmp;
    Tfdmcxp cxp;
    Tfdmcja cja;
    Tfdmbnc bnc;
    Tfdmcar car;
    int id = 0;
};

TEST_P(ConsultadaTest, AStoredDocumentIsShownWholeAndReadOnlyAndNothingIsWritten)
{
    const documentos::Definicion &d = def();
    // Only consulted here, or stored here only by its own small screen (never the family's new document).
    const char *nuevo = GetParam().nuevo;
    ASSERT_TRUE(d.solo_consulta || nuevo);
    EXPECT_EQ(d.clase_nuevo, QString::fromLatin1(nuevo ? nuevo : ""));
    // Only the sales invoice is found and annulled here (its search); the others have none.
    EXPECT_EQ(d.clase_busqueda, d.tipo == 31 ? QStringLiteral("Tfbuscfactura") : QString());
    const auto cabeza = filas(d.tabla);
    const auto detalle = lineas();
    ASSERT_TRUE(d.sin_lineas || !detalle.isEmpty());
    const int vouchers = cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ?"), {d.tipo});

    QPointer<TPantallaDocumento> w = consulte(id);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->abierta());
    EXPECT_EQ(w->id_documento(), id);
    EXPECT_TRUE(d.ranura().isEmpty()) << "the slot serves once";
    EXPECT_EQ(w->windowTitle(), d.vocabulario.titulo_consulta);
    EXPECT_EQ(w->CDetalle->recordCount(), detalle.size());
    EXPECT_EQ(w->CbPrefijo->currentText(), value(QStringLiteral("select %1 from %2 where %3 = ?").arg(d.cab.prefijo, d.tabla, d.cab.id), {id}).toString().trimmed());
    EXPECT_EQ(w->EdNumero->text(), value(QStringLiteral("select %1 from %2 where %3 = ?").arg(d.cab.numero, d.tabla, d.cab.id), {id}).toString().trimmed());
    EXPECT_TRUE(w->LbAuditoria->text().startsWith(QStringLiteral("Registro: ")));
    EXPECT_TRUE(w->CEncabezado->isReadOnly());
    EXPECT_TRUE(w->CDetalle->isReadOnly());
    EXPECT_TRUE(w->EdNumero->isReadOnly());

    // Whatever the user presses over the lines and the header, nothing changes and nothing is asked (F2
    // opens the kind's print when it is part of the program, closed again as it shows).
    w->DgDetalle->setFocus();
    w->DgDetalle->setCurrentIndex(w->DgDetalle->model()->index(0, w->DgDetalle->columnOf(columna_linea())));
    // A kind whose consultation ends with its print (the supplier remission's) is closed by F2 once the
    // print is part of the program.
    const bool cierra = d.consulta_cierra_tras_imprimir && RegistroPantallas::instancia().existe(d.clase_impresion);
    {
        CierreVentanas cierre(d.clase_impresion);
        for (Qt::Key k : {Qt::Key_5, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Down, Qt::Key_F2, Qt::Key_F9})
            if (w && w->isVisible())
                tecla(w.data(), k);
    }
    if (cierra) {
        QApplication::processEvents();
        EXPECT_TRUE(w.isNull() || !w->isVisible()) << "its print closes the consultation";
    } else {
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->trabajo_sin_grabar());
    }
    EXPECT_TRUE(preguntas().isEmpty()) << preguntas().join(" | ").toStdString();
    if (w && w->isVisible())
        tecla(w.data(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w.isNull() || !w->isVisible()) << "Esc closes the consultation";
    EXPECT_TRUE(preguntas().isEmpty());
    EXPECT_EQ(filas(d.tabla), cabeza);
    EXPECT_EQ(lineas(), detalle);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ?"), {d.tipo}), vouchers);
}

TEST_P(ConsultadaTest, AMissingDocumentAndAUserWithoutTheRightAreToldAndTheSlotIsCleared)
{
    const documentos::Definicion &d = def();
    const struct {
        const char *caso;
        bool otro_usuario, con_derecho;
        qint64 documento;
        QString mensaje;
    } casos[] = {
        {"a document that is not there", false, false, 99999999, d.vocabulario.no_encontrado},
        {"a user without the consultation's right", true, false, id, kAccesoNoPermitido},
        {"the same user given the right", true, true, id, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A kind every user consults (a supplier's note) asks no right: nothing to refuse.
        if (c.otro_usuario && !c.con_derecho && d.acceso.consultar == 0)
            continue;
        dialogs.clear();
        if (c.otro_usuario)
            usuario_sin_administracion(c.con_derecho);
        QPointer<TPantallaDocumento> w = consulte(c.documento);
        QApplication::processEvents();
        EXPECT_TRUE(d.ranura().isEmpty());
        if (c.mensaje.isEmpty()) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->abierta());
            EXPECT_TRUE(infos().isEmpty()) << infos().join(" | ").toStdString();
            w->close();
        } else {
            EXPECT_EQ(infos(), QStringList{c.mensaje});
            // A kind whose consultation stays open, empty, without its document (a provisional receipt's).
            const bool queda = d.consulta_vacia_sin_documento && c.mensaje == d.vocabulario.no_encontrado;
            EXPECT_EQ(!w.isNull() && w->isVisible(), queda);
            if (w && queda) {
                EXPECT_FALSE(w->abierta());
                w->close();
            }
        }
        QApplication::processEvents();
    }
}

TEST_P(ConsultadaTest, ItsTablesAreTheOtherModulesAndNoProgramUserWritesThem)
{
    const documentos::Definicion &d = def();
    const auto cabeza = filas(d.tabla);
    const auto detalle = lineas();
    QStringList intentos = {
        QStringLiteral("update %1 set %2 = %2 + 1 where %3 = ?").arg(d.tabla, d.cab.fecha, d.cab.id),
        QStringLiteral("update %1 set %2 = 'S' where %3 = ?").arg(d.tabla, d.cab.anulado, d.cab.id),
        QStringLiteral("delete from %1 where %2 = ?").arg(d.tabla, d.cab.id),
        QStringLiteral("insert into %1 (%2, %3, %4, %5) select %2 + 100000, %3, '999998', %5 from %1 where %2 = ?")
            .arg(d.tabla, d.cab.id, d.cab.prefijo, d.cab.numero, d.cab.fecha),
    };
    if (!d.sin_lineas)
        intentos << QStringLiteral("update %1 set %2 = %2 + 1000 where %3 = ?").arg(d.tabla_detalle, columna_linea(), d.cab.id)
                 << QStringLiteral("delete from %1 where %2 = ?").arg(d.tabla_detalle, d.cab.id);
    for (const bool con_derecho : {false, true}) {
        exec(QStringLiteral("delete from ACCESO_USUARIO where USER_COD = 'BODEGUERO'"));
        if (con_derecho)
            exec(QStringLiteral("insert into ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) values ('BODEGUERO', ?, ?, 'S')"),
                 {d.acceso.modulo, d.acceso.consultar});
        db::Connection u(QStringLiteral("bodeguero"));
        u.params().database = loc.companyPath();
        u.params().user = QStringLiteral("BODEGUERO");
        u.params().role = Tfdm::rol_programa();
        u.open();
        u.selectValue(QStringLiteral("select rdb$set_context('USER_SESSION', 'USUARIO', 'BODEGUERO') from rdb$database"));
        // It reads them, as its consultation does.
        EXPECT_EQ(u.selectValue(QStringLiteral("select count(*) from %1 where %2 = ?").arg(d.sin_lineas ? d.tabla : d.tabla_detalle, d.cab.id),
                                {id})
                      .toInt(),
                  d.sin_lineas ? 1 : int(detalle.size()));
        for (const QString &sql : intentos) {
            SCOPED_TRACE(sql.toStdString() + (con_derecho ? " (with the consultation's right)" : " (without it)"));
            try {
                db::Transaction tr(u);
                db::Statement s(tr, sql);
                s.bindAll({id});
                s.execute();
                tr.rollback();
                ADD_FAILURE() << "the database let it through";
            } catch (const db::DbError &e) {
                // Refused by the grants, or, for a kind this program also stores (GetParam().nuevo), by
                // the guards of its tables (its new-document right, which the consultation's is not; a
                // registered one changes only by its annulment).
                const QString texto = QString::fromUtf8(e.what());
                EXPECT_TRUE(texto.contains(QStringLiteral("no permission")) ||
                            (GetParam().nuevo && (texto.contains(QStringLiteral("Acceso no permitido")) ||
                                                  texto.contains(QStringLiteral("ya está registrado")))))
                    << e.what();
            }
        }
        // The kind's writing procedure, without the right it asks.
        if (GetParam().procedimiento) {
            SCOPED_TRACE(std::string(GetParam().procedimiento) + (con_derecho ? " (with the consultation's right)" : " (without it)"));
            try {
                db::Transaction tr(u);
                db::Statement s(tr, QStringLiteral("execute procedure %1 ?").arg(QLatin1String(GetParam().procedimiento)));
                s.bindAll({id});
                s.execute();
                tr.rollback();
                ADD_FAILURE() << "the database let it through";
            } catch (const db::DbError &e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Acceso no permitido"))) << e.what();
            }
        }
        // The kind's other tables: not a row changed or removed.
        for (const QString &entrada : QString::fromLatin1(GetParam().otras).split(u' ', Qt::SkipEmptyParts)) {
            // "TABLE": its first column written as it is (the grants refuse any write); "TABLE:COLUMN": a
            // table a right opens, guarded by its triggers, tried with a real change of that column.
            const QString t = entrada.section(u':', 0, 0);
            const QString primera = value(QStringLiteral("select first 1 trim(rdb$field_name) from rdb$relation_fields "
                                                         "where rdb$relation_name = ? order by rdb$field_position"),
                                          {t})
                                        .toString();
            ASSERT_FALSE(primera.isEmpty()) << t.toStdString();
            const QString cambio = entrada.contains(u':') ? QStringLiteral("update %1 set %2 = %2 + 1").arg(t, entrada.section(u':', 1))
                                                          : QStringLiteral("update %1 set %2 = %2").arg(t, primera);
            for (const QString &sql : {cambio, QStringLiteral("delete from %1").arg(t)}) {
                SCOPED_TRACE(sql.toStdString() + (con_derecho ? " (with the consultation's right)" : " (without it)"));
                try {
                    db::Transaction tr(u);
                    db::Statement(tr, sql).execute();
                    tr.rollback();
                    ADD_FAILURE() << "the database let it through";
                } catch (const db::DbError &e) {
                    // Refused by the grants, or by the guard of a table a right opens (the receipts: the
                    // cash rights, which the consultation's right is not; a registered one changes only
                    // by its annulment).
                    const QString texto = QString::fromUtf8(e.what());
                    EXPECT_TRUE(texto.contains(QStringLiteral("no permission")) || texto.contains(QStringLiteral("Acceso no permitido")) ||
                                texto.contains(QStringLiteral("ya está registrado")))
                        << e.what();
                }
            }
        }
    }
    EXPECT_EQ(filas(d.tabla), cabeza);
    EXPECT_EQ(lineas(), detalle);
}

INSTANTIATE_TEST_SUITE_P(Consultadas, ConsultadaTest, ::testing::ValuesIn(kConsultadas),
                         [](const ::testing::TestParamInfo<Consultada> &i) { return std::string(i.param.nombre); });

}  // namespace contrato
