/*
 * Lets the user correct the accounting proposal of one document, a header with lines in a local
 * book and a NIIF book, before it is written back. abra takes the document's type and id from fdm
 * and loads both books; values typed, picked or brought from a template go through cambie_campo,
 * and antes_de_grabar_linea checks a line before it is posted. Edits stay in the datasets until
 * grabe checks the balance and writes both books in one transaction. lineas and rejilla follow the
 * visible tab, so totals, names and function keys work on the book shown. descartado_ is shared by
 * grabe, done and closeEvent, so the question about unsaved changes is not repeated.
 */
#include "accounting/contabiliza.h"

#include "accounting/dmcnt.h"
#include "accounting/lineascomprobante.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/cajatercero.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallamaestra.h"
#include "shell/pantallas.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kCuenta = QStringLiteral("CNDE_CUENTA");
const QString kTerc = QStringLiteral("CNDE_TERC");
const QString kProy = QStringLiteral("CNDE_PROY");
const QString kCentro = QStringLiteral("CNDE_CENTRO");
const QString kSubc = QStringLiteral("CNDE_SUBC");
const QString kConc = QStringLiteral("CNDE_CONC");
const QString kRef = QStringLiteral("CNDE_REF");
const QString kBase = QStringLiteral("CNDE_BASE");
const QString kPorc = QStringLiteral("CNDE_PORC");
const QString kDeb = QStringLiteral("CNDE_DEBITOS");
const QString kCred = QStringLiteral("CNDE_CREDITOS");
const QString kItem = QStringLiteral("CNDE_ITEM");
const QString kCategoria = QStringLiteral("CNDE_CONCOD");
// Tells the shared comprobante helpers which column plays which part. The match is by position, so
// the order here matters. Concept, reference, category and item number are not in it and are dealt
// with directly in this dialog.
const comprobante::Campos kCampos{kCuenta, kTerc, kProy, kCentro, kSubc, kBase, kPorc, kDeb, kCred};

// Every column of a line, in the order they are written back.
const QStringList kColumnas = {
    QStringLiteral("CNDE_ITEM"),     QStringLiteral("CNDE_CUENTA"),    QStringLiteral("CNDE_TERC"),
    QStringLiteral("CNDE_PROY"),     QStringLiteral("CNDE_CENTRO"),    QStringLiteral("CNDE_SUBC"),
    QStringLiteral("CNDE_CONC"),     QStringLiteral("CNDE_REF"),       QStringLiteral("CNDE_CONCOD"),
    QStringLiteral("CNDE_BASE"),     QStringLiteral("CNDE_PORC"),      QStringLiteral("CNDE_DEBITOS"),
    QStringLiteral("CNDE_CREDITOS"), QStringLiteral("CNDE_DOCVENCE"),  QStringLiteral("CNDE_DOCTIPON"),
    QStringLiteral("CNDE_DOCTIPOA"), QStringLiteral("CNDE_ARTICULO"),  QStringLiteral("CNDE_DOCNUMERO"),
    QStringLiteral("CNDE_DOCAPLICAR")};

using comprobante::vacio_o_cero;

}  // namespace

// Uses -4, four decimals, as cambie_campo does for a new base or percentage, so both work to the
// same precision. The result of comprobante::retencion is passed on unchanged.
bool calcule_retencion(const db::Decimal &base, const db::Decimal &porcentaje, db::Decimal &debito, db::Decimal &credito)
{
    return comprobante::retencion(base, porcentaje, -4, debito, credito);
}

// fdm must exist before the dialog is built: its colour, connection and settings are read without
// a check. The datasets come before the grids that show them, and the grids before the field rules
// that are tied to them.
Tfcontabiliza::Tfcontabiliza(QWidget *parent) : ui::DialogBase(parent)
{
    setObjectName(QStringLiteral("Tfcontabiliza"));
    setWindowTitle(QStringLiteral("Contabilización"));
    resize(751, 365);
    setWindowColour(fdm->color_ventana);

    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QGridLayout;
    auto campo = [this](const QString &nombre, bool soloLectura) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nombre);
        e->setReadOnly(soloLectura);
        return e;
    };
    EdFecha = campo(QStringLiteral("EdFecha"), true);
    EdComprobante = campo(QStringLiteral("EdComprobante"), true);
    EdPrefijo = campo(QStringLiteral("EdPrefijo"), true);
    EdNumero = campo(QStringLiteral("EdNumero"), true);
    EdConcepto = campo(QStringLiteral("EdConcepto"), false);
    EdConcepto->setMaxLength(60);
    EdReferencia = campo(QStringLiteral("EdReferencia"), false);
    EdReferencia->setMaxLength(20);
    auto etiqueta = [this](const QString &texto, QWidget *buddy) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(buddy);
        return l;
    };
    cab->addWidget(etiqueta(QStringLiteral("&Fecha:"), EdFecha), 0, 0);
    cab->addWidget(EdFecha, 0, 1);
    cab->addWidget(etiqueta(QStringLiteral("C&omprobante:"), EdComprobante), 0, 2);
    cab->addWidget(EdComprobante, 0, 3);
    cab->addWidget(EdPrefijo, 0, 4);
    cab->addWidget(etiqueta(QStringLiteral("&Número:"), EdNumero), 0, 5);
    cab->addWidget(EdNumero, 0, 6);
    cab->addWidget(etiqueta(QStringLiteral("Con&cepto:"), EdConcepto), 1, 0);
    cab->addWidget(EdConcepto, 1, 1, 1, 3);
    cab->addWidget(etiqueta(QStringLiteral("&Referencia:"), EdReferencia), 1, 4);
    cab->addWidget(EdReferencia, 1, 5, 1, 2);
    raiz->addLayout(cab);

    QContabiliza = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QContabiliza"), this);
    QContabiliza->setObjectName(QStringLiteral("QContabiliza"));
    QContabiliza->setProviderName(QStringLiteral("PContabiliza"));
    QContabiliza->setCommandText(QStringLiteral("SELECT * FROM CONTABILIZACION WHERE CNTB_TIPOREF = :TIPO AND CNTB_IDREF = :ID "
                                                "ORDER BY CNTB_ID"));
    // Both books live in CONTABILIZACION_DET and are told apart by the item number: 99999 still
    // belongs to the local book, 100000 is already NIIF. The two datasets share their hooks, so
    // new lines and checks work alike in both.
    auto lineas_de = [this](const QString &nombre, bool niif) {
        auto *ds = new db::ClientDataSet(fdm->Velquor, nombre, this);
        ds->setObjectName(nombre);
        ds->setProviderName(QStringLiteral("PContabdetalle"));
        ds->setCommandText(niif ? QStringLiteral("SELECT * FROM CONTABILIZACION_DET WHERE CNTB_ID = :CNTB_ID AND CNDE_ITEM >= 100000 "
                                                 "ORDER BY CNDE_ITEM")
                                : QStringLiteral("SELECT * FROM CONTABILIZACION_DET WHERE CNTB_ID = :CNTB_ID AND CNDE_ITEM < 100000 "
                                                 "ORDER BY CNDE_ITEM"));
        ds->onNewRecord = [this](db::ClientDataSet &d) { nueva_linea(d); };
        comprobante::revise_antes_de_grabar(*ds, [this](db::ClientDataSet &d) { return antes_de_grabar_linea(d); });
        // A new line left without account and amounts is dropped instead of posted.
        ui::setDropNewRowWithoutKey(*ds, {kCuenta, kDeb, kCred});
        return ds;
    };
    QDetalle = lineas_de(QStringLiteral("QContabdetalle"), false);
    QDetalleNiif = lineas_de(QStringLiteral("QContabdetalleNiif"), true);

    PcLibros = new QTabWidget(this);
    PcLibros->setObjectName(QStringLiteral("PcLibros"));
    auto pagina = [this](db::ClientDataSet *ds, const QString &titulo, const QString &nombre) {
        // The page is created without a parent because addTab hands it to the tab widget, which
        // then owns it together with its grid and navigator.
        auto *p = new QWidget;
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(2, 2, 2, 2);
        auto *g = new ui::DataGrid(p);
        g->setObjectName(nombre);
        g->setSearchTimeout(fdm->duracion_busquedas);
        g->setModel(ds);
        g->setExportName(QStringLiteral("Contabilizacion"));
        l->addWidget(g);
        auto *nav = new ui::DataNavigator(ds, ui::DataNavigator::All, p);
        nav->setObjectName(nombre + QStringLiteral("Nav"));
        l->addWidget(nav);
        PcLibros->addTab(p, titulo);
        return g;
    };
    GrLocal = pagina(QDetalle, QStringLiteral("&Dec.2649"), QStringLiteral("GrLocal"));
    GrNiif = pagina(QDetalleNiif, QStringLiteral("N&IIF"), QStringLiteral("GrNiif"));
    raiz->addWidget(PcLibros, 1);

    auto *pie = new QGridLayout;
    EdNomCuenta = campo(QStringLiteral("EdNomCuenta"), true);
    EdNomTercero = campo(QStringLiteral("EdNomTercero"), true);
    pie->addWidget(etiqueta(QStringLiteral("C&uenta:"), EdNomCuenta), 0, 0);
    pie->addWidget(EdNomCuenta, 0, 1);
    pie->addWidget(etiqueta(QStringLiteral("&Tercero:"), EdNomTercero), 1, 0);
    pie->addWidget(EdNomTercero, 1, 1);
    LbDebitos = new QLabel(this);
    LbDebitos->setObjectName(QStringLiteral("LbDebitos"));
    LbCreditos = new QLabel(this);
    LbCreditos->setObjectName(QStringLiteral("LbCreditos"));
    LbDebitos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LbCreditos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pie->addWidget(new QLabel(QStringLiteral("Débitos:"), this), 0, 2);
    pie->addWidget(LbDebitos, 0, 3);
    pie->addWidget(new QLabel(QStringLiteral("Créditos:"), this), 1, 2);
    pie->addWidget(LbCreditos, 1, 3);
    raiz->addLayout(pie);

    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2: Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtPlantilla = new QPushButton(QStringLiteral("F9:Plantilla"), this);
    BtPlantilla->setObjectName(QStringLiteral("BtPlantilla"));
    BtCancelar = new QPushButton(QStringLiteral("Esc: Salir"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton *b : {BtGrabar, BtPlantilla, BtCancelar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    botones->addStretch();
    raiz->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtPlantilla, &QPushButton::clicked, this, [this] { plantilla(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    RegistroPantallas::instancia().enlace(BtPlantilla, QStringLiteral("Tfbuscplantilla"));

    // The rules of each field run on the value the user typed.
    // A double click on the account, the third party, the centre or the category opens its picker.
    for (ui::DataGrid *g : {GrLocal, GrNiif})
        comprobante::enlace_rejilla(
            *g, kCampos, {kCuenta, kTerc, kProy, kCentro, kSubc, kConc, kRef, kCategoria, kBase, kPorc, kDeb, kCred},
            [this](db::ClientDataSet *ds, const QString &campo, QVariant &valor) { return cambie_campo(ds, campo, valor); },
            {kCuenta, kTerc, kProy, kCentro, kSubc, kCategoria},
            [this](db::ClientDataSet *ds, const QString &campo) { doble_clic(ds, campo); });
    // Names and totals describe the visible book, so a change of tab makes both stale.
    connect(PcLibros, &QTabWidget::currentChanged, this, [this](int) {
        muestre_nombres();
        recalcule_totales();
    });

    // The data is loaded before the signals below are connected, so opening the books does not
    // recompute names and totals row by row; the call to recalcule_totales further down does it
    // once.
    abra();
    for (db::ClientDataSet *ds : {QDetalle, QDetalleNiif}) {
        connect(ds, &db::ClientDataSet::currentRowChanged, this, [this, ds](int, int) {
            // The hidden book can change its row too; without this test its account and third
            // party would replace the names of the line on screen.
            if (ds == lineas())
                muestre_nombres();
        });
        connect(ds, &QAbstractItemModel::dataChanged, this, [this] { recalcule_totales(); });
        connect(ds, &QAbstractItemModel::rowsInserted, this, [this] { recalcule_totales(); });
        connect(ds, &QAbstractItemModel::rowsRemoved, this, [this] { recalcule_totales(); });
        connect(ds, &QAbstractItemModel::modelReset, this, [this] { recalcule_totales(); });
    }
    for (ui::DataGrid *g : {GrLocal, GrNiif})
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, g](const QModelIndex &actual, const QModelIndex &previo) {
                    // Moving up or down within a column does not count as leaving it. Going from
                    // the third party to the concept runs the rule of the third party; pressing
                    // Down in the third party column does not.
                    if (previo.isValid() && actual.column() != previo.column())
                        al_salir_columna(g, previo.column());
                });
    // textEdited fires for typing and not for setText, so loading the header in abra does not mark
    // it as changed. plantilla, which uses setText, has to set the flag itself.
    connect(EdConcepto, &QLineEdit::textEdited, this, [this] { encabezado_cambiado_ = true; });
    connect(EdReferencia, &QLineEdit::textEdited, this, [this] { encabezado_cambiado_ = true; });
    recalcule_totales();
    finishCreation();
}

Tfcontabiliza::~Tfcontabiliza() = default;

// Loads the proposal of the document named in fdm. If the header query fails the books stay
// closed; if it finds nothing, the books are opened with id 0 and made read-only. In both cases
// tiene_encabezado is false, and that blocks editing and saving.
void Tfcontabiliza::abra()
{
    tipo_ = tome(fdm->tipo_documento_contabilizar);
    id_ = tome(fdm->id_documento_contabilizar);
    filtra_agencia_ = fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("COMPROBANTES"),
                                         QStringLiteral("FILTRAR CENTROS DE COSTO POR AGENCIA")) == QLatin1String("SI");
    const bool niif = fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                         QStringLiteral("GENERAR COMPROBANTES DE NIIF POR INTERFAZ O EQUIVALENCIAS")) ==
                      QLatin1String("INTERFAZ");
    // This governs access to the tab and nothing more: the NIIF book is loaded below in either
    // case, and grabe writes its lines back too.
    PcLibros->setTabEnabled(1, niif);

    QContabiliza->setParam(QStringLiteral("TIPO"), tipo_);
    QContabiliza->setParam(QStringLiteral("ID"), id_);
    if (!QContabiliza->open())
        return;
    // The concept and the reference are edited in their text boxes and written by grabe through a
    // procedure, not through this dataset.
    QContabiliza->setReadOnly(true);
    const int cntb = QContabiliza->isEmpty() ? 0 : QContabiliza->value(QStringLiteral("CNTB_ID")).toInt();
    EdFecha->setText(QContabiliza->isEmpty() ? QString() : QContabiliza->text(QStringLiteral("CNTB_FECHA")).trimmed());
    EdComprobante->setText(QContabiliza->isEmpty() ? QString() : QContabiliza->text(QStringLiteral("CNTB_TIPOCOMP")).trimmed());
    EdPrefijo->setText(QContabiliza->isEmpty() ? QString() : QContabiliza->text(QStringLiteral("CNTB_PREFCNT")));
    EdNumero->setText(QContabiliza->isEmpty() ? QString() : QContabiliza->text(QStringLiteral("CNTB_NUMERO")));
    EdConcepto->setText(QContabiliza->isEmpty() ? QString() : QContabiliza->text(QStringLiteral("CNTB_CONCEPTO")));
    EdReferencia->setText(QContabiliza->isEmpty() ? QString() : QContabiliza->text(QStringLiteral("CNTB_REF")));
    for (db::ClientDataSet *ds : {QDetalle, QDetalleNiif}) {
        ds->setParam(QStringLiteral("CNTB_ID"), cntb);
        if (!ds->open())
            continue;
        // The totals and the loop in grabe work on rows held in memory, so the whole book has to
        // be there before the user starts.
        ds->fetchAll();
        // A line without an account is to be dropped or answered with this dialog's own message,
        // which a required-field error would forestall.
        ds->setRequired(kCuenta, false);
        ds->setReadOnly(QContabiliza->isEmpty());
        for (const QString &oculto : {QStringLiteral("CNTB_ID"), kItem, QStringLiteral("CNDE_DOCVENCE"), QStringLiteral("CNDE_DOCTIPON"),
                                      QStringLiteral("CNDE_DOCTIPOA"), QStringLiteral("CNDE_ARTICULO"),
                                      QStringLiteral("CNDE_DOCNUMERO"), QStringLiteral("CNDE_DOCAPLICAR")})
            ds->setFieldVisible(oculto, false);
        const std::pair<QString, const char *> titulos[] = {
            {kCuenta, "Cuenta"},     {kTerc, "Tercero"},  {kProy, "Proyecto"}, {kCentro, "Centro"},
            {kSubc, "Subc"},         {kConc, "Concepto"}, {kRef, "Ref."},      {QStringLiteral("CNDE_CONCOD"), "Categoría"},
            {kBase, "Base"},         {kPorc, "Porc."},    {kDeb, "Débito"},    {kCred, "Crédito"}};
        for (const auto &[c, t] : titulos)
            ds->setDisplayName(c, QString::fromUtf8(t));
    }
    if (cntb != 0) {
        // The counters hold the highest item in use, and nueva_linea adds one before using it:
        // with 7 as the highest the next line gets 8. An empty local book starts at 2 and an empty
        // NIIF book at 100002. A number given to a line that is later dropped is not handed out
        // again during this session.
        contador_local_ = fdm->Velquor.selectValue(QStringLiteral("select coalesce(max(CNDE_ITEM), 1) from CONTABILIZACION_DET "
                                                                  "where CNTB_ID = ? and CNDE_ITEM < 100000"),
                                                   {cntb}).toInt();
        contador_niif_ = fdm->Velquor.selectValue(QStringLiteral("select coalesce(max(CNDE_ITEM), 100001) from CONTABILIZACION_DET "
                                                                 "where CNTB_ID = ? and CNDE_ITEM > 100000"),
                                                  {cntb}).toInt();
    }
}

// The gate for editing and saving: without a header there is no CNTB_ID for a line to hang on.
bool Tfcontabiliza::tiene_encabezado() const { return QContabiliza->isActive() && !QContabiliza->isEmpty(); }

// The index comes from the order of the two pagina calls in the constructor: local first, NIIF
// second. abra and grabe use the same positions, so reordering the tabs means changing them as
// well.
bool Tfcontabiliza::niif_shown() const { return PcLibros->currentIndex() == 1; }
db::ClientDataSet *Tfcontabiliza::lineas() const { return niif_shown() ? QDetalleNiif : QDetalle; }
ui::DataGrid *Tfcontabiliza::rejilla() const { return niif_shown() ? GrNiif : GrLocal; }

db::Decimal Tfcontabiliza::SumDebitos() const { return comprobante::suma(lineas(), kDeb); }
db::Decimal Tfcontabiliza::SumCreditos() const { return comprobante::suma(lineas(), kCred); }

// The labels show two decimals although amounts may carry four. grabe compares the sums in this
// same form, so two totals that read alike here also pass as balanced there.
void Tfcontabiliza::recalcule_totales()
{
    LbDebitos->setText(db::formatDisplay(SumDebitos(), 2));
    LbCreditos->setText(db::formatDisplay(SumCreditos(), 2));
}

// Numbers the new line from the counter of its own book, so that it falls in the right range when
// the books are read again. The names are cleared because they still belong to the line the user
// came from.
void Tfcontabiliza::nueva_linea(db::ClientDataSet &ds)
{
    const int item = es_niif(&ds) ? ++contador_niif_ : ++contador_local_;
    ds.setValue(QStringLiteral("CNTB_ID"), QContabiliza->isEmpty() ? 0 : QContabiliza->value(QStringLiteral("CNTB_ID")));
    ds.setValue(kItem, item);
    EdNomCuenta->clear();
    EdNomTercero->clear();
}

void Tfcontabiliza::muestre_nombres()
{
    db::ClientDataSet *ds = lineas();
    // Clearing comes first, so an early return, an unknown code or a failed query leaves the boxes
    // blank instead of showing the previous line's names.
    EdNomCuenta->clear();
    EdNomTercero->clear();
    if (!tiene_encabezado() || !ds->isActive() || ds->isEmpty())
        return;
    const QString cuenta = ds->text(kCuenta).trimmed();
    const QString tercero = ds->text(kTerc).trimmed();
    try {
        if (!cuenta.isEmpty()) {
            const QVariant n = fdm->Velquor.selectValue(
                ds->value(kItem).toInt() > 99999 ? QStringLiteral("select CUEN_NOM from CUENTAS_NIIF where CUEN_COD = ?")
                                                 : QStringLiteral("select CUEN_NOM from CUENTAS where CUEN_COD = ?"),
                {cuenta});
            EdNomCuenta->setText(n.toString());
        }
        if (!tercero.isEmpty())
            EdNomTercero->setText(fdm->Velquor.selectValue(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), {tercero})
                                      .toString());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Applies the rule of one field to a value on its way into the line. valor goes in as typed and
// may come out completed, replaced or emptied, and some rules also write other columns of the
// line. False means that there is no dataset or header, that a number cannot be read or that an
// exception was reported; a code that fails its check comes back empty with true instead. Callers
// other than the grid store valor themselves.
bool Tfcontabiliza::cambie_campo(db::ClientDataSet *ds, const QString &campo, QVariant &valor)
{
    if (!ds || !tiene_encabezado())
        return false;
    const bool niif = es_niif(ds);
    const QString texto = valor.toString().trimmed();
    const bool editando = ds->state() == db::ClientDataSet::Edit || ds->state() == db::ClientDataSet::Insert;
    try {
        if (campo == kCuenta) {
            if (texto.isEmpty())
                return true;
            // A leading question mark asks for the picker, and what follows is its search text:
            // \"?11\" searches for 11. The code chosen goes through this method again, so it meets
            // the same check as a typed one.
            if (texto.startsWith(u'?')) {
                QString elegida;
                ValidadorCuentas *v = validador_cuentas();
                if (v && v->seleccione_cuenta(niif, texto.mid(1), elegida, true)) {
                    valor = elegida;
                    return cambie_campo(ds, campo, valor);
                }
                return true;   // cancelled: the typed text stays
            }
            QString nombre;
            if (!comprobante::valide_cuenta(texto, niif, nombre)) {
                valor = QString();
                return true;
            }
            EdNomCuenta->setText(nombre);
            valor = texto;
            return true;
        }
        if (campo == kTerc) {
            if (texto.isEmpty())
                return true;
            if (texto.startsWith(u'?')) {
                if (!fdmter || !RegistroPantallas::instancia().existe(QStringLiteral("Tfterceros")))
                    return true;
                // The flag is raised before the screen is created, so it is already there for the
                // constructor to read, and lowered after the modal run so that later openings are
                // not taken for picks. nombre_seleccionado carries the search text across.
                fdm->seleccion_modal = true;
                fdmter->nombre_seleccionado = texto.mid(1);
                const int r = ejecute_modal(RegistroPantallas::instancia().crear(QStringLiteral("Tfterceros"), nullptr));
                fdm->seleccion_modal = false;
                if (r == 1 && !fdmter->nit_seleccionado.isEmpty()) {
                    valor = tome(fdmter->nit_seleccionado);
                    return cambie_campo(ds, campo, valor);
                }
                return true;
            }
            // A lone double quote repeats the third party remembered by antes_de_grabar_linea.
            // With nothing remembered the cell ends up empty, and the return here skips a
            // pointless lookup.
            if (texto == QLatin1String("\"")) {
                valor = tercero_ultimo_;
                if (tercero_ultimo_.isEmpty())
                    return true;
                return cambie_campo(ds, campo, valor);
            }
            // "900.888.777-1" as printed is the NIT 900888777: looked up, kept and handed over bare.
            QString por_que;
            const std::optional<QString> leido = lea_nit_tercero(texto, &por_que);
            if (!leido) {
                ui::dialogs().warning(por_que, QStringLiteral("NIT"));
                valor = QString();
                return true;
            }
            const QString nit = *leido;
            valor = nit;
            const QList<db::Row> t = fdm->Velquor.select(QStringLiteral("select TERC_NOM from TERCEROS where TERC_NIT = ?"), {nit});
            if (!t.isEmpty()) {
                EdNomTercero->setText(t.first().text(0));
                return true;
            }
            if (ui::dialogs().question(QStringLiteral("Tercero no encontrado. Desea crearlo?")) == ui::Answer::Yes) {
                // The NIT stays in the cell and is also left in nit_seleccionado. When this window
                // becomes active again, tome_selecciones puts whatever NIT it finds there on the
                // line.
                if (fdmter)
                    fdmter->nit_seleccionado = nit;
                abra_pantalla(QStringLiteral("Tfnvotercero"));
                return true;
            }
            valor = QString();
            return true;
        }
        if (campo == kCategoria) {
            if (!comprobante::valide_categoria(texto, niif))
                valor = QString();
            return true;
        }
        if (campo == kProy || campo == kCentro || campo == kSubc) {
            QString proy = campo == kProy ? texto : ds->text(kProy).trimmed();
            QString centro = campo == kCentro ? texto : ds->text(kCentro).trimmed();
            QString subc = campo == kSubc ? texto : ds->text(kSubc).trimmed();
            // The lookup belongs to the centre column and needs the three codes; a project or
            // subcentre passes as typed. doble_clic relies on this when it fills the project and
            // the subcentre before it asks for the centre.
            if (campo != kCentro || proy.isEmpty() || centro.isEmpty() || subc.isEmpty())
                return true;
            if (centro.startsWith(u'?')) {
                if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfcentros")))
                    return true;
                fdm->seleccion_modal = true;
                const int r = ejecute_modal(RegistroPantallas::instancia().crear(QStringLiteral("Tfcentros"), nullptr));
                fdm->seleccion_modal = false;
                if (r == 1) {
                    // Project and subcentre go to the line first because the repeated call reads
                    // them from there; the centre travels in valor. In that way the three picked
                    // codes are checked together.
                    ds->setValue(kProy, tome(fdmcnt->proyecto_seleccionado));
                    ds->setValue(kSubc, tome(fdmcnt->subcentro_seleccionado));
                    valor = tome(fdmcnt->centro_seleccionado);
                    return cambie_campo(ds, campo, valor);
                }
                return true;
            }
            QString sql = QStringLiteral("select c.PROY_COD from CENTROS c, SUBCENTROS s where c.PROY_COD = ? and c.CENT_COD = ? "
                                         "and s.SUBC_COD = ? and c.PROY_COD = s.PROY_COD and c.CENT_COD = s.CENT_COD");
            QVariantList valores{proy, centro, subc};
            // With the setting on, a user with an agency gets subcentres of that agency and those
            // marked 0. For agency 3, SUCU_ID 0 and 3 are found and 5 is not. A user whose agency
            // is 0 is not filtered.
            if (filtra_agencia_ && fdm->agencia_usuario != 0) {
                sql += QStringLiteral(" and ((s.SUCU_ID = 0) or (s.SUCU_ID = ?))");
                valores << fdm->agencia_usuario;
            }
            if (fdm->Velquor.select(sql, valores).isEmpty()) {
                ui::dialogs().information(QStringLiteral("Centro-subcentro no encontrado."));
                // The codes identify a subcentre only in combination, so a failed lookup empties
                // the three of them and not just the centre.
                ds->setValue(kProy, QVariant());
                ds->setValue(kSubc, QVariant());
                valor = QVariant();
            }
            return true;
        }
        if (campo == kConc || campo == kRef) {
            if (texto == QLatin1String("\""))
                valor = campo == kConc ? concepto_ultimo_ : ref_ultima_;
            return true;
        }
        if (campo == kBase || campo == kPorc) {
            // This rule writes other columns of the line, so the row must be in edit first. Where
            // that cannot be done the value passes without touching them.
            if (!editando && (ds->isReadOnly() || ds->isEmpty() || !ds->edit()))
                return true;
            const std::optional<db::Decimal> nuevo = db::toDecimal(valor);
            // Blank is a valid entry and leaves nuevo without a value; text that is not a number
            // is refused.
            if (!valor.toString().trimmed().isEmpty() && !nuevo)
                return false;
            // Four decimals: the proposal keeps the amounts as the posting procedure computed them.
            const QString cuenta = campo == kBase ? ds->text(kCuenta).trimmed() : QString();
            // A new base looks up the flags of the line's account. For a new percentage cuenta is
            // left empty on purpose, so default flags go in and the account is not queried.
            const comprobante::Banderas f = cuenta.isEmpty() ? comprobante::Banderas{} : comprobante::banderas(fdm->Velquor, cuenta, niif);
            comprobante::aplique_retencion(*ds, kCampos, campo, nuevo, f, -4);
            return true;
        }
        if (campo == kDeb || campo == kCred) {
            if (!editando && (ds->isReadOnly() || ds->isEmpty() || !ds->edit()))
                return true;
            const std::optional<db::Decimal> nuevo = db::toDecimal(valor);
            if (!valor.toString().trimmed().isEmpty() && !nuevo)
                return false;
            // A line moves one side. Typing 500 as debit sets the credit to 0, while typing 0 as
            // debit leaves a credit of 500 as it is.
            if (nuevo && !nuevo->isZero())
                ds->setValue(campo == kDeb ? kCred : kDeb, QVariant::fromValue(db::Decimal(0)));
            return true;
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

// Opens the picker of the clicked column by giving cambie_campo a value that starts with a
// question mark, just as if the user had typed it. The category is the exception and runs its own
// picker. A line at rest is put in edit first, and an empty book gets a new line.
void Tfcontabiliza::doble_clic(db::ClientDataSet *ds, const QString &campo)
{
    if (!ds || !tiene_encabezado() || ds->isReadOnly())
        return;
    if (ds->state() == db::ClientDataSet::Browse) {
        if (ds->isEmpty())
            ds->append();
        else if (!ds->text(kCuenta).trimmed().isEmpty())
            ds->edit();
    }
    if (campo == kCategoria) {
        // The categories list, as a picker: the code chosen goes to the line, checked as typed.
        if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfconceptos")))
            return;
        // Cleared beforehand so that a code left by an earlier pick cannot pass for the answer to
        // this one.
        fdmcnt->concepto_seleccionado.clear();
        const int r = ejecute_modal(RegistroPantallas::instancia().crear(QStringLiteral("Tfconceptos"), nullptr));
        QVariant valor = tome(fdmcnt->concepto_seleccionado);
        if (r == 1 && !valor.toString().isEmpty() && cambie_campo(ds, kCategoria, valor))
            ds->setValue(kCategoria, valor);
        return;
    }
    QString columna = campo;
    // Kept because the next step overwrites both with question marks, and a cancelled pick has to
    // put them back.
    const QVariant proyecto = ds->value(kProy), subcentro = ds->value(kSubc);
    if (campo == kProy || campo == kSubc || campo == kCentro) {
        // The centre rule opens the picker once the three codes are there.
        ds->setValue(kProy, QStringLiteral("?"));
        ds->setValue(kSubc, QStringLiteral("?"));
        columna = kCentro;
    }
    // The present text of the cell becomes the search text: a cell with 1105 sends \"?1105\". The
    // centre sends the bare mark, as its picker takes no search text.
    QVariant valor = QStringLiteral("?") + (columna == kCentro ? QString() : ds->text(columna).trimmed());
    const QVariant antes = ds->value(columna);
    cambie_campo(ds, columna, valor);
    // A value that still starts with a question mark was not replaced by a picked code, so the
    // line must get its old codes back or the placeholders would remain in it.
    if (columna == kCentro && valor.toString().startsWith(u'?')) {
        // Cancelled: the codes go back to what they were.
        ds->setValue(kProy, proyecto);
        ds->setValue(kSubc, subcentro);
        ds->setValue(kCentro, antes);
        return;
    }
    if (!valor.toString().startsWith(u'?'))
        ds->setValue(columna, valor);
}

// Fills in what the user left blank on leaving a column, for a line in edit that already has its
// account. Lines at rest are left alone, so moving through the grid does not change them.
void Tfcontabiliza::al_salir_columna(ui::DataGrid *grid, int columna)
{
    db::ClientDataSet *ds = grid->dataSet();
    if (!ds || !tiene_encabezado() || ds->isEmpty())
        return;
    if (ds->state() != db::ClientDataSet::Edit && ds->state() != db::ClientDataSet::Insert)
        return;
    const QString cuenta = ds->text(kCuenta).trimmed();
    if (cuenta.isEmpty())
        return;
    const QString campo = ds->field(ds->fieldOfColumn(columna)).name;
    try {
        if (campo == kTerc) {
            // The third party of the previous line is proposed when the account's flags ask for
            // one; a code already typed is kept.
            if (ds->text(kTerc).trimmed().isEmpty() && comprobante::banderas(fdm->Velquor, cuenta, es_niif(ds)).tercero == QLatin1String("S"))
                ds->setValue(kTerc, tercero_ultimo_);
        } else if (campo == kConc || campo == kRef) {
            // A double quote repeats the previous line's text and a blank takes the one in the
            // header. The reference box accepts 20 characters but 8 go to the line: ABCDEFGHIJ
            // becomes ABCDEFGH.
            const QString v = ds->text(campo).trimmed();
            if (v == QLatin1String("\""))
                ds->setValue(campo, campo == kConc ? concepto_ultimo_ : ref_ultima_);
            else if (v.isEmpty())
                ds->setValue(campo, campo == kConc ? EdConcepto->text() : EdReferencia->text().left(8));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Decides whether a line may be posted; false keeps it in edit after a message. A line with
// neither account nor amounts passes, because the rule set in the constructor drops it when it is
// new.
bool Tfcontabiliza::antes_de_grabar_linea(db::ClientDataSet &ds)
{
    const QString cuenta = ds.text(kCuenta).trimmed();
    const bool sinMontos = vacio_o_cero(ds.value(kDeb)) && vacio_o_cero(ds.value(kCred));
    if (cuenta.isEmpty()) {
        if (!sinMontos) {
            ui::dialogs().information(QStringLiteral("Debe indicar una cuenta para el movimiento."));
            return false;
        }
        return true;
    }
    // Remembered before the checks below, so the repeat mark and the proposals follow the last
    // line that had an account, even if that line is then refused.
    concepto_ultimo_ = ds.text(kConc);
    ref_ultima_ = ds.text(kRef);
    tercero_ultimo_ = ds.text(kTerc).trimmed();
    const comprobante::Banderas f = comprobante::banderas(fdm->Velquor, cuenta, es_niif(&ds));
    // Without flags there is nothing to tell which columns the account requires, so the line
    // passes here and the amount check below is skipped as well.
    if (!f.encontrada)
        return true;
    // The proposal's lines carry the subcentre too.
    const QString falta = comprobante::falta_en_linea(ds, kCampos, f, true);
    if (!falta.isEmpty()) {
        ui::dialogs().information(falta);
        return false;
    }
    if (sinMontos) {
        ui::dialogs().information(QStringLiteral("Debe indicar un valor débito o crédito para la cuenta ") + cuenta +
                                  QStringLiteral(" o eliminar el registro completo."));
        return false;
    }
    return true;
}

// Posts the line being edited (or drops it when it has no account). False when a check refused it.
bool Tfcontabiliza::grabe_linea_pendiente(db::ClientDataSet &ds)
{
    if (ds.state() != db::ClientDataSet::Edit && ds.state() != db::ClientDataSet::Insert)
        return true;
    // A new line without account or amounts is cancelled, which removes it. An existing line that
    // lost its account goes on to post, where antes_de_grabar_linea has its say.
    if (ds.text(kCuenta).trimmed().isEmpty() && ds.state() == db::ClientDataSet::Insert) {
        if (!(vacio_o_cero(ds.value(kDeb)) && vacio_o_cero(ds.value(kCred)))) {
            ui::dialogs().information(QStringLiteral("Debe indicar una cuenta para el movimiento."));
            return false;
        }
        ds.cancel();
        return true;
    }
    return ds.post();
}

// Puts the user back on the current line of the visible book after a refused save. It does nothing
// on an empty or read-only book or on a line already being edited.
void Tfcontabiliza::ponga_en_edicion()
{
    db::ClientDataSet *ds = lineas();
    if (ds->isActive() && !ds->isEmpty() && ds->state() == db::ClientDataSet::Browse && !ds->isReadOnly())
        ds->edit();
}

// Proposes on the current line the amounts that comprobante::cuadre derives from the totals of the
// visible book. An empty book gets its first line for this.
void Tfcontabiliza::sugiera_diferencia()
{
    db::ClientDataSet *ds = lineas();
    if (!tiene_encabezado() || !ds->isActive() || ds->isReadOnly())
        return;
    if (ds->isEmpty())
        ds->append();
    // A line with an amount is not overwritten. The test also means that the current line adds
    // nothing to the two sums passed to cuadre, so they are those of the other lines.
    if (!vacio_o_cero(ds->value(kDeb)) || !vacio_o_cero(ds->value(kCred)))
        return;
    if (ds->state() == db::ClientDataSet::Browse)
        ds->edit();
    db::Decimal debito, credito;
    comprobante::cuadre(SumDebitos(), SumCreditos(), debito, credito);
    ds->setValue(kDeb, QVariant::fromValue(debito));
    ds->setValue(kCred, QVariant::fromValue(credito));
    recalcule_totales();
}

// Replaces the lines of the visible book with those of a template, in memory until grabe writes
// them. The choice is judged by plantilla_seleccionada and not by the modal result: an empty value
// means that nothing was chosen.
void Tfcontabiliza::plantilla()
{
    if (!tiene_encabezado() || !RegistroPantallas::instancia().existe(QStringLiteral("Tfbuscplantilla")))
        return;
    db::ClientDataSet *ds = lineas();
    QWidget *busqueda = RegistroPantallas::instancia().crear(QStringLiteral("Tfbuscplantilla"), nullptr);
    if (busqueda)
        busqueda->setProperty("tipoComprobante", QContabiliza->text(QStringLiteral("CNTB_TIPOCOMP")).trimmed());
    ejecute_modal(busqueda);
    const QString elegida = tome(fdmcnt->plantilla_seleccionada);
    if (elegida.isEmpty())
        return;
    // The pending line is settled before the question and the deletion, so a refused line stops
    // the template while the other lines are still there.
    if (!grabe_linea_pendiente(*ds))
        return;
    if (!ds->isEmpty()) {
        if (ui::dialogs().question(QStringLiteral("Al traer la plantilla perderá los movimientos digitados en el comprobante, Continuar?")) !=
            ui::Answer::Yes)
            return;
        // Lines are taken from the top until none is left. A deletion that fails ends the method,
        // since the book would otherwise stay non-empty and the loop would not end.
        while (!ds->isEmpty()) {
            ds->first();
            if (!ds->remove())
                return;
        }
    }
    try {
        const QList<db::Row> filas = fdm->Velquor.select(
            QStringLiteral("select CUEN_COD, TERC_NIT, PROY_COD, CENT_COD, SUBC_COD, PLDE_CONCEPTO, PLDE_DEBITOS, PLDE_CREDITOS, "
                           "PLDE_BASE, PLDE_PORC from PLANTILLA_DETALLE where PLAN_ID = ? order by PLDE_ITEM"),
            {elegida.toInt()});
        for (const db::Row &f : filas) {
            ds->append();
            const std::pair<QString, int> campos[] = {{kCuenta, 0}, {kTerc, 1}, {kProy, 2}, {kCentro, 3}, {kSubc, 4}};
            // Values from the template pass through the same rules as typed ones and are then
            // stored here, as cambie_campo changes valor but leaves storing it to the caller.
            for (const auto &[c, i] : campos) {
                QVariant v = f.value(i);
                cambie_campo(ds, c, v);
                ds->setValue(c, v);
            }
            // The header takes the concept of each line in turn, so with several lines the last
            // one remains. The flag is set by hand because setText does not emit textEdited.
            EdConcepto->setText(f.text(5));
            encabezado_cambiado_ = true;
            ds->setValue(kConc, f.value(5));
            // The account is already on the line at this point, as the rule for the base reads it.
            // A zero on one side does not disturb the other: a template line of 500 and 0 keeps
            // its debit of 500.
            const std::pair<QString, int> montos[] = {{kDeb, 6}, {kCred, 7}, {kBase, 8}, {kPorc, 9}};
            for (const auto &[c, i] : montos) {
                QVariant v = f.value(i);
                cambie_campo(ds, c, v);
                ds->setValue(c, v);
            }
            // A line that fails its checks stops the load; the lines brought before it stay in the
            // book.
            if (!grabe_linea_pendiente(*ds))
                return;
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    recalcule_totales();
}

// Looks at three places: the header's text boxes, rows posted to the datasets but not yet saved,
// and the line still being edited. done and closeEvent ask before closing when one of them holds
// something.
bool Tfcontabiliza::hay_cambios() const
{
    if (encabezado_cambiado_)
        return true;
    for (db::ClientDataSet *ds : {QDetalle, QDetalleNiif})
        if (ds->isActive() && (ds->changeCount() > 0 || ds->isModified()))
            return true;
    return false;
}

// Saves in a fixed order: the open cell, the pending lines of both books, the balance and then the
// transaction. A failure at one step returns false with the dialog still open; success closes it
// with result 1.
bool Tfcontabiliza::grabe()
{
    if (!tiene_encabezado())
        return false;
    ui::DataGrid *grid = rejilla();
    // Text still in the cell editor has not reached the dataset, so it is committed before the
    // line is posted and the sums are taken.
    grid->commitEditor();
    db::ClientDataSet *ds = lineas();
    if (!grabe_linea_pendiente(*ds))
        return false;
    // A line may have been left in edit on the other tab, and the loop below would write it
    // without its checks having run.
    for (db::ClientDataSet *otro : {QDetalle, QDetalleNiif})
        if (otro != ds && !grabe_linea_pendiente(*otro))
            return false;

    const bool descuadre = fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                              QStringLiteral("PERMITIR COMPROBANTES DESCUADRADOS")) == QLatin1String("SI");
    // Both books become vouchers: the one not shown is held to the same rule, and shown when it fails.
    if (!descuadre) {
        // The visible book goes first, so if both are out of balance the message refers to the one
        // the user is looking at.
        for (db::ClientDataSet *libro : {ds, ds == QDetalle ? QDetalleNiif : QDetalle}) {
            // The comparison uses the sums as displayed, with two decimals: 100.0012 against
            // 100.0049 counts as balanced, 100.00 against 100.01 does not. An empty book is passed
            // over.
            if (!libro->isActive() || libro->isEmpty() ||
                db::formatDisplay(comprobante::suma(libro, kDeb), 2) == db::formatDisplay(comprobante::suma(libro, kCred), 2))
                continue;
            // The tab changes before the message and before ponga_en_edicion, which works on the
            // visible book.
            if (libro != ds)
                PcLibros->setCurrentIndex(libro == QDetalleNiif ? 1 : 0);
            ui::dialogs().information(QStringLiteral("No puede grabar un comprobante descuadrado"));
            ponga_en_edicion();
            return false;
        }
    }

    // The proposal and its lines are written again, and the document's voucher goes, in one
    // transaction: a failure leaves the database as it was and the dialog as the user left it.
    const int cntb = QContabiliza->value(QStringLiteral("CNTB_ID")).toInt();
    try {
        db::Transaction tr(fdm->Velquor);
        // The proposal is the posting's own (docs/revision_contable.md): the header and its lines go
        // through the review's procedures, which ask the user's right to post the document's kind.
        {
            db::Statement s(tr, QStringLiteral("execute procedure REVISE_CONTABILIZACION(?, ?, ?)"));
            s.bindAll({cntb, EdConcepto->text(), EdReferencia->text()});
            s.execute();
        }
        // One mark per entry of kColumnas, plus the first one for the proposal's id: 19 columns
        // make 20 parameters. Binding is by position, so the order of kColumnas has to agree with
        // that of the procedure.
        QStringList marcas;
        for (int i = 0; i < kColumnas.size(); ++i)
            marcas << QStringLiteral("?");
        db::Statement ins(tr, QStringLiteral("execute procedure AGREGUE_LINEA_REVISION(?, ") + marcas.join(QStringLiteral(", ")) +
                                  QStringLiteral(")"));
        for (db::ClientDataSet *libro : {QDetalle, QDetalleNiif}) {
            for (int r = 0; r < libro->recordCount(); ++r) {
                const QVariantList fila = libro->rowValues(r);
                // The row follows the order of select *, so values are found by column name. A
                // column the dataset lacks yields an empty QVariant, not a wrong neighbour.
                auto v = [&](const QString &c) { return fila.value(libro->fieldIndex(c)); };
                if (v(kCuenta).toString().trimmed().isEmpty())
                    continue;
                QVariantList valores{cntb};
                for (const QString &c : kColumnas) {
                    QVariant x = v(c);
                    // A blank amount, base or percentage is stored as 0, while other blank columns
                    // go as null.
                    if ((c == kDeb || c == kCred || c == kBase || c == kPorc) && x.isNull())
                        x = QVariant::fromValue(db::Decimal(0));
                    valores << x;
                }
                // The statement is prepared once and reused for the lines of both books; clearing
                // it first keeps values of the previous line out of this one.
                ins.clearBindings();
                ins.bindAll(valores);
                ins.execute();
            }
        }
        QVariant consec;
        {
            db::Statement s(tr, QStringLiteral("select first 1 ENCO_CONSEC from COMPROBANTE_ENCABEZADO where ENCO_TIPOREF = ? and "
                                               "ENCO_IDREF = ? order by ENCO_CONSEC"));
            s.bindAll({tipo_, id_});
            s.execute();
            if (s.fetch()) {
                consec = s.value(0);
                // The cursor is closed once the one row has been read, before the transaction goes
                // on to the next procedure.
                s.closeCursor();
            }
        }
        if (consec.isValid() && !consec.isNull()) {
            // The voucher goes whole, its lines by the cascade of their key, through the one procedure
            // that may remove a document's voucher while a new proposal waits (docs/comprobantes.md).
            db::Statement s(tr, QStringLiteral("execute procedure SUSTITUYA_COMPROBANTE_DOCUMENTO(?, ?)"));
            s.bindAll({tipo_, id_});
            s.execute();
        }
        tr.commit();
    } catch (const std::exception &e) {
        // descartado_ is still false here, so closing the dialog after a failed save asks about
        // the unsaved lines.
        fdm->ENoManejada(e);
        ponga_en_edicion();
        PcLibros->setCurrentIndex(0);
        GrLocal->setFocus();
        return false;
    }
    // Set before closing: the datasets still count their rows as changed, and without the flag the
    // user could be asked about losing what has just been saved.
    descartado_ = true;
    PcLibros->setCurrentIndex(0);
    GrLocal->setFocus();
    done(1);
    return true;
}

// True means that the key was dealt with, not that the action succeeded: F2 gives true even when
// the save is refused.
bool Tfcontabiliza::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2: grabe(); return true;
    case Qt::Key_F5:
        // The proposal reads the amounts from the dataset, so a figure still in the cell editor
        // has to get there first.
        rejilla()->commitEditor();
        sugiera_diferencia();
        return true;
    case Qt::Key_F9:
        if (BtPlantilla->isEnabled())
            plantilla();
        return true;
    default: return false;
    }
}

// Esc works in two steps on the local book: with the grid focused and a modified line in edit, the
// first press undoes that line and the next one leaves. In other situations it goes straight to
// closing, where done asks about unsaved work.
void Tfcontabiliza::leave()
{
    if (GrLocal->hasFocus() && !niif_shown() &&
        (QDetalle->state() == db::ClientDataSet::Edit || QDetalle->state() == db::ClientDataSet::Insert) && QDetalle->isModified()) {
        QDetalle->cancel();
        return;
    }
    done(2);
}

// Result 1 is a save and closes without a question; other results ask first when there are
// changes, and answering anything but Yes keeps the dialog open.
void Tfcontabiliza::done(int resultado)
{
    if (resultado != 1 && !descartado_ && hay_cambios()) {
        if (ui::dialogs().question(QStringLiteral("Desea salir del comprobante y perder los movimientos que no ha grabado?")) !=
            ui::Answer::Yes)
            return;
        descartado_ = true;
        for (db::ClientDataSet *ds : {QDetalle, QDetalleNiif})
            if (ds->isActive()) {
                // The line in edit is abandoned first, then the rows already posted are taken back
                // to what was loaded.
                ds->cancel();
                ds->cancelUpdates();
            }
    }
    descartado_ = true;
    // The result is also left as a property, which closeEvent reads to tell whether one has been
    // set.
    setProperty("resultadoModal", resultado);
    ui::DialogBase::done(resultado);
}

// Covers closing by the window's own button, which does not come through leave. Ignoring the event
// keeps the window open if the user declines.
void Tfcontabiliza::closeEvent(QCloseEvent *evento)
{
    if (!descartado_ && hay_cambios()) {
        if (ui::dialogs().question(QStringLiteral("Desea salir del comprobante y perder los movimientos que no ha grabado?")) !=
            ui::Answer::Yes) {
            evento->ignore();
            return;
        }
        descartado_ = true;
    }
    // A window closed without a result counts as cancelled, 2; a result set earlier by done is
    // kept.
    if (!property("resultadoModal").isValid())
        setProperty("resultadoModal", 2);
    ui::DialogBase::closeEvent(evento);
}

void Tfcontabiliza::showEvent(QShowEvent *evento)
{
    ui::DialogBase::showEvent(evento);
    // A line the checks refused has had its message: the shared handler stays quiet about it.
    for (db::ClientDataSet *ds : {QDetalle, QDetalleNiif})
        comprobante::maneje_errores(ds);
}

// Collects codes that other screens left in fdmcnt and fdmter while this window was in the
// background, and puts them on the current line. A line that already has an account is edited;
// otherwise a new one is added.
void Tfcontabiliza::tome_selecciones()
{
    db::ClientDataSet *ds = lineas();
    if (!tiene_encabezado() || !ds->isActive() || ds->isReadOnly())
        return;
    // Without this test a mere return to the window would put a line in edit or add an empty one.
    const bool hay = !fdmcnt->cuenta_seleccionada.isEmpty() || !fdmcnt->proyecto_seleccionado.isEmpty() ||
                     (fdmter && !fdmter->nit_seleccionado.isEmpty());
    if (!hay)
        return;
    if (ds->state() == db::ClientDataSet::Browse) {
        if (ds->isEmpty() || ds->text(kCuenta).trimmed().isEmpty())
            ds->append();
        else
            ds->edit();
    }
    if (!fdmcnt->cuenta_seleccionada.isEmpty()) {
        QVariant v = tome(fdmcnt->cuenta_seleccionada);
        // The account passes through its rule, which may empty it or open a dialog; the centre
        // codes and the NIT below are stored as handed over.
        cambie_campo(ds, kCuenta, v);
        ds->setValue(kCuenta, v);
    }
    // The project stands for the whole triple: when it is present the centre and the subcentre are
    // taken with it.
    if (!fdmcnt->proyecto_seleccionado.isEmpty()) {
        ds->setValue(kProy, tome(fdmcnt->proyecto_seleccionado));
        ds->setValue(kCentro, tome(fdmcnt->centro_seleccionado));
        ds->setValue(kSubc, tome(fdmcnt->subcentro_seleccionado));
    }
    if (fdmter && !fdmter->nit_seleccionado.isEmpty()) {
        ds->setValue(kTerc, tome(fdmter->nit_seleccionado));
    }
    muestre_nombres();
}

bool Tfcontabiliza::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowActivate) {
        // The first activation is the dialog's own opening, so codes left over from earlier work
        // are not put on a line. Later ones mean that the user came back from another window.
        if (primera_activacion_) {
            primera_activacion_ = false;
            recalcule_totales();
        } else {
            tome_selecciones();
        }
    }
    return ui::DialogBase::event(evento);
}
