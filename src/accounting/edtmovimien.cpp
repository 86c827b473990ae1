/*
 * Edits one stored accounting voucher: its header and its lines in two parallel books, local and
 * NIIF, each with its own dataset, grid, totals panel and remembered values. The constructor
 * builds datasets and controls, then abra() reads the voucher. Pickers leave their choice in
 * shared fields, which activar() moves to the header or the current line. A changed cell passes
 * through cambie_campo(), a column left through al_salir_columna(), a line stored through
 * antes_de_grabar_linea(). Edits stay in memory until grabe() writes header and lines in one
 * transaction. The line handlers do nothing until abierto_ is set.
 */
#include "accounting/edtmovimien.h"

#include "accounting/dmcnt.h"
#include "accounting/lineascomprobante.h"
#include "items/dmart.h"
#include "parties/comunes.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/ordenrejilla.h"
#include "shell/apertura.h"
#include "shell/cajatercero.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace edtmovimien_detalle {

// The grids hand a column back to the handlers as its field name, which is compared with these
// same constants. One list of them builds the select of both books, so each name has to exist in
// both line tables.
const QString kMovCuenta = QStringLiteral("CUEN_COD");
const QString kMovTerc = QStringLiteral("TERC_NIT");
const QString kMovProy = QStringLiteral("PROY_COD");
const QString kMovCentro = QStringLiteral("CENT_COD");
const QString kMovSubc = QStringLiteral("SUBC_COD");
const QString kMovConcepto = QStringLiteral("CODE_CONCEPTO");
const QString kMovCategoria = QStringLiteral("CONC_COD");
const QString kMovRef = QStringLiteral("CODE_REF");
const QString kMovBase = QStringLiteral("CODE_BASE");
const QString kMovPorc = QStringLiteral("CODE_PORC");
const QString kMovDeb = QStringLiteral("CODE_DEBITO");
const QString kMovCred = QStringLiteral("CODE_CREDITO");
const QString kMovDesc = QStringLiteral("CODE_DESCONTABLE");
const QString kMovItem = QStringLiteral("CODE_ITEM");
const QString kMovArticulo = QStringLiteral("ARTI_COD");
// Not a column: the configuration section and the module name used in the access checks.
const QString kMovContabilidad = QStringLiteral("CONTABILIDAD");

// The grid's columns in the order shown, then the columns kept with the line but not shown.
const QStringList kMovVisibles = {kMovCuenta,    kMovTerc, kMovProy, kMovCentro, kMovSubc, kMovConcepto, kMovCategoria,
                                  kMovRef,       kMovBase, kMovPorc, kMovDeb,    kMovCred, kMovDesc};
// ENCO_CONSEC has to stay first. mov_columnas_linea() skips it by position, because the select and
// the insert each put the voucher's id in front themselves.
const QStringList kMovOcultas = {QStringLiteral("ENCO_CONSEC"),    kMovItem,
                              kMovArticulo,                        QStringLiteral("DOCO_VENCE"),
                              QStringLiteral("CODE_TIPONUE"),   QStringLiteral("CNDE_DOCNUMERO"),
                              QStringLiteral("CODE_TIPOAPL"),   QStringLiteral("CNDE_DOCAPLICA")};
// Every column written back, in the order of the insert.
QStringList mov_columnas_linea()
{
    // The 13 shown columns and 7 of the 8 hidden ones, 20 in all. The same order serves the select
    // of the lines and the arguments of the insert procedure, after the voucher id and the book
    // flag, so a column moved here moves in the procedure call too.
    QStringList c = kMovVisibles;
    c << kMovOcultas.mid(1);
    return c;
}

// Tells the shared voucher helpers which column plays which role. The entries go by position and
// are all texts, so two of them swapped, debit and credit for instance, would still build.
const comprobante::Campos kMovCampos{kMovCuenta, kMovTerc, kMovProy, kMovCentro, kMovSubc, kMovBase, kMovPorc, kMovDeb, kMovCred};

// An appended line and a changed one count alike: both stay pending until they are posted or
// cancelled.
bool mov_editando(const db::ClientDataSet *ds)
{
    return ds->state() == db::ClientDataSet::Edit || ds->state() == db::ClientDataSet::Insert;
}

QLineEdit *mov_caja(QWidget *padre, const QString &nombre, bool soloLectura)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(soloLectura);
    // A read-only box also gives up the focus, so Tab goes on to the next box that can be typed
    // in.
    if (soloLectura)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace edtmovimien_detalle

using namespace edtmovimien_detalle;

Tfedtmovimien::Tfedtmovimien(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfedtmovimien"));
    setWindowTitle(QStringLiteral("Editar comprobantes contables"));
    resize(1000, 620);
    if (fdm)
        setWindowColour(fdm->color_ventana);

    // The header dataset serves for reading: abra() makes it read-only once it is open, and
    // grabe() writes the header with its own update statement.
    CMovimiento = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CMovimiento"), this);
    CMovimiento->setObjectName(QStringLiteral("CMovimiento"));
    CMovimiento->setProviderName(QStringLiteral("PMovimiento"));
    CMovimiento->setCommandText(QStringLiteral("SELECT * FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = :ID"));
    // Both books get the same query, line rules and error handling, with just the table changing,
    // so a rule added here holds for both.
    auto lineas_de = [this](const QString &nombre, const QString &tabla) {
        auto *ds = new db::ClientDataSet(fdm->Velquor, nombre, this);
        ds->setObjectName(nombre);
        ds->setProviderName(QStringLiteral("PMovimiento"));
        ds->setCommandText(QStringLiteral("SELECT ENCO_CONSEC, ") + mov_columnas_linea().join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ") + tabla +
                           QStringLiteral(" WHERE ENCO_CONSEC = :ENCO_CONSEC ORDER BY CODE_ITEM"));
        ds->onNewRecord = [this](db::ClientDataSet &d) { nueva_linea(d); };
        comprobante::revise_antes_de_grabar(*ds, [this](db::ClientDataSet &d) { return antes_de_grabar_linea(d); });
        // A new line left without an account is dropped instead of stored.
        ui::setDropNewRowWithoutKey(*ds, {kMovCuenta});
        comprobante::maneje_errores(ds);
        return ds;
    };
    CDetalle = lineas_de(QStringLiteral("CDetalle"), QStringLiteral("COMPROBANTE_DETALLE"));
    CDetniif = lineas_de(QStringLiteral("CDetniif"), QStringLiteral("COMPROBANTE_DETALLE_NIIF"));
    // The controls must exist before abra() fills them, and the activation hook comes after it, so
    // that activar() finds abierto_ and avisado_ already settled.
    cree_controles();
    abra();
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfedtmovimien::~Tfedtmovimien() = default;

// --- the window ----------------------------------------------------------------------------------

void Tfedtmovimien::cree_controles()
{
    // Builds and connects only; the voucher's values come later, in abra(). The connections to the
    // lines' own signals are also made there, once the books have been read.
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);

    auto *cab = new QGridLayout;
    cab->setHorizontalSpacing(6);
    cab->setVerticalSpacing(3);
    EdId = mov_caja(this, QStringLiteral("EdId"), true);
    EdAuditoria = mov_caja(this, QStringLiteral("EdAuditoria"), true);
    // Type, prefix, number and date identify the stored voucher. They are shown but closed to
    // typing, and the update in grabe() leaves them out.
    CbTipo = new QComboBox(this);
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    CbTipo->setEnabled(false);
    EdPrefijo = mov_caja(this, QStringLiteral("EdPrefijo"), true);
    EdNumero = mov_caja(this, QStringLiteral("EdNumero"), true);
    EdAno = mov_caja(this, QStringLiteral("EdAno"), true);
    EdMes = mov_caja(this, QStringLiteral("EdMes"), true);
    EdDia = mov_caja(this, QStringLiteral("EdDia"), true);
    for (QLineEdit *e : {EdAno, EdMes, EdDia})
        e->setEnabled(false);
    EdConcepto = mov_caja(this, QStringLiteral("EdConcepto"), false);
    EdConcepto->setMaxLength(60);
    EdReferencia = mov_caja(this, QStringLiteral("EdReferencia"), false);
    EdReferencia->setMaxLength(20);
    EdTercero = mov_caja(this, QStringLiteral("EdTercero"), false);
    EdTercero->setMaxLength(20);
    EdNomTercero = mov_caja(this, QStringLiteral("EdNomTercero"), true);
    // The header's third party, the principal and the lines' third parties share one picker; what
    // it chose goes where the focus was when it opened (see activar()). What is typed in the boxes is
    // read by tercero_encabezado() and mandante(), which also look up the NIT.
    caja_tercero_ = new CajaTercero(EdTercero, nullptr, {}, this);
    caja_tercero_->setLecturaPropia(true);
    caja_tercero_->setBastaNit(true);
    // Free text while it is typed; grabe() parses it and refuses a text that is not a number.
    EdMonto = mov_caja(this, QStringLiteral("EdMonto"), false);
    EdMandante = mov_caja(this, QStringLiteral("EdMandante"), false);
    EdMandante->setMaxLength(20);
    EdNomMandante = mov_caja(this, QStringLiteral("EdNomMandante"), true);
    ChNiif = new QCheckBox(QStringLiteral("Generar comprobante NIIF"), this);
    ChNiif->setObjectName(QStringLiteral("ChNiif"));
    ChFiltro = new QCheckBox(QStringLiteral("Filtro"), this);
    ChFiltro->setObjectName(QStringLiteral("ChFiltro"));
    // Without a focus of its own, a click on it leaves the cursor where it was.
    ChFiltro->setFocusPolicy(Qt::NoFocus);
    using terceros_comun::etiqueta;
    cab->addWidget(EdId, 0, 0, 1, 2);
    cab->addWidget(EdAuditoria, 0, 2, 1, 4);
    cab->addWidget(etiqueta(QStringLiteral("Tipo:"), this, CbTipo), 1, 0);
    cab->addWidget(CbTipo, 1, 1);
    cab->addWidget(EdPrefijo, 1, 2);
    cab->addWidget(etiqueta(QStringLiteral("Número:"), this, EdNumero), 1, 3);
    cab->addWidget(EdNumero, 1, 4);
    auto *fecha = new QHBoxLayout;
    // The year and the day take what their digits need; the month's name the rest.
    EdAno->setMaximumWidth(EdAno->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    EdDia->setMaximumWidth(EdDia->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    fecha->addWidget(EdAno);
    fecha->addWidget(EdMes, 2);
    fecha->addWidget(EdDia);
    cab->addLayout(fecha, 1, 5);
    cab->addWidget(etiqueta(QStringLiteral("Concepto:"), this, EdConcepto), 2, 0);
    cab->addWidget(EdConcepto, 2, 1, 1, 3);
    cab->addWidget(etiqueta(QStringLiteral("Referencia:"), this, EdReferencia), 2, 4);
    cab->addWidget(EdReferencia, 2, 5);
    cab->addWidget(etiqueta(QStringLiteral("Tercero:"), this, EdTercero), 3, 0);
    cab->addWidget(EdTercero, 3, 1);
    cab->addWidget(EdNomTercero, 3, 2, 1, 2);
    cab->addWidget(etiqueta(QStringLiteral("Monto:"), this, EdMonto), 3, 4);
    cab->addWidget(EdMonto, 3, 5);
    LbMandante = etiqueta(QStringLiteral("Mandante:"), this, EdMandante);
    cab->addWidget(LbMandante, 4, 0);
    cab->addWidget(EdMandante, 4, 1);
    cab->addWidget(EdNomMandante, 4, 2, 1, 2);
    cab->addWidget(ChNiif, 4, 4);
    cab->addWidget(ChFiltro, 4, 5);
    cab->setColumnStretch(1, 1);
    cab->setColumnStretch(3, 1);
    cab->setColumnStretch(5, 1);
    raiz->addLayout(cab);
    // Hidden until abra() finds the setting that asks for a principal. The box is loaded and saved
    // while hidden too, so a principal already stored survives a save with the setting off.
    for (QWidget *w : {static_cast<QWidget *>(LbMandante), static_cast<QWidget *>(EdMandante), static_cast<QWidget *>(EdNomMandante)})
        w->setVisible(false);

    // The item or asset of a line, and the receivable document of a line; hidden until needed.
    GbArticulo = new QGroupBox(QStringLiteral("Artículo del inventario "), this);
    GbArticulo->setObjectName(QStringLiteral("GbArticulo"));
    {
        auto *l = new QHBoxLayout(GbArticulo);
        EdArticulo = mov_caja(GbArticulo, QStringLiteral("EdArticulo"), false);
        EdArticulo->setMaxLength(15);
        EdDescArticulo = mov_caja(GbArticulo, QStringLiteral("EdDescArticulo"), true);
        auto *continuar = new QPushButton(QStringLiteral("Continuar"), GbArticulo);
        continuar->setObjectName(QStringLiteral("BtContinuarArticulo"));
        auto *buscar = new QPushButton(QStringLiteral("..."), GbArticulo);
        buscar->setObjectName(QStringLiteral("BtBuscaArticulo"));
        // Reached with Tab from the code, so that the picker opens without the mouse too.
        buscar->setFocusPolicy(Qt::TabFocus);
        l->addWidget(etiqueta(QStringLiteral("Código:"), GbArticulo, EdArticulo));
        l->addWidget(EdArticulo);
        l->addWidget(buscar);
        // The item search for an inventory account, the assets for an asset account.
        connect(buscar, &QPushButton::clicked, this, [this] {
            foco_rejilla_ = true;
            // The title of the box is its state: muestre_caja_articulo() sets it by the account's
            // type, and this button and activar() compare it. The text "Activo fijo" therefore has
            // to be the same in the three places.
            abra_pantalla(GbArticulo->title() == QLatin1String("Activo fijo") ? QStringLiteral("Tfactivos")
                                                                                        : QStringLiteral("Tfarticulos"));
        });
        l->addWidget(etiqueta(QStringLiteral("Descripción:"), GbArticulo, EdDescArticulo));
        l->addWidget(EdDescArticulo, 1);
        l->addWidget(continuar);
        QWidget::setTabOrder(EdArticulo, buscar);
        QWidget::setTabOrder(buscar, continuar);
        connect(continuar, &QPushButton::clicked, this, [this] {
            GbArticulo->hide();
            rejilla()->setFocus();
        });
        connect(EdArticulo, &QLineEdit::editingFinished, this, [this] {
            db::ClientDataSet *ds = lineas();
            // The signal also comes when the box is hidden while it has the focus, so nothing is
            // written unless the box shows and there is a line that can be changed.
            if (!GbArticulo->isVisible() || ds->isReadOnly() || ds->isEmpty())
                return;
            QVariant v = EdArticulo->text().trimmed();
            // Passing through the box without a change must not put the line in edit, or the line
            // would be pending for nothing.
            if (v.toString() == ds->text(kMovArticulo).trimmed())
                return;
            if (!mov_editando(ds))
                ds->edit();
            // cambie_campo() may replace v with an empty text when the code is unknown, so what is
            // stored and shown is v as it comes back, not what was typed.
            if (cambie_campo(ds, kMovArticulo, v))
                ds->setValue(kMovArticulo, v);
            EdArticulo->setText(v.toString());
        });
    }
    GbArticulo->hide();
    raiz->addWidget(GbArticulo);
    GbCartera = new QGroupBox(QStringLiteral("Documento cartera "), this);
    GbCartera->setObjectName(QStringLiteral("GbCartera"));
    {
        auto *l = new QHBoxLayout(GbCartera);
        EdDocNumero = mov_caja(GbCartera, QStringLiteral("EdDocNumero"), false);
        EdDocNumero->setMaxLength(10);
        EdDocAplica = mov_caja(GbCartera, QStringLiteral("EdDocAplica"), false);
        EdDocAplica->setMaxLength(10);
        CbDocTipo = new QComboBox(GbCartera);
        CbDocTipo->setObjectName(QStringLiteral("CbDocTipo"));
        CbDocTipoAplica = new QComboBox(GbCartera);
        CbDocTipoAplica->setObjectName(QStringLiteral("CbDocTipoAplica"));
        auto *continuar = new QPushButton(QStringLiteral("Continuar"), GbCartera);
        continuar->setObjectName(QStringLiteral("BtContinuarCartera"));
        EdDocVence = new ui::DateBox(GbCartera);
        EdDocVence->setObjectName(QStringLiteral("EdDocVence"));
        l->addWidget(etiqueta(QStringLiteral("Número:"), GbCartera, EdDocNumero));
        l->addWidget(EdDocNumero);
        l->addWidget(CbDocTipo);
        l->addWidget(etiqueta(QStringLiteral("Vence:"), GbCartera, EdDocVence));
        l->addWidget(EdDocVence);
        l->addWidget(etiqueta(QStringLiteral("Aplica a:"), GbCartera, EdDocAplica));
        l->addWidget(EdDocAplica);
        l->addWidget(CbDocTipoAplica);
        l->addWidget(continuar);
        // The box writes the line it was opened on.
        auto escriba = [this](const QString &campo, const QVariant &v) {
            db::ClientDataSet *ds = lineas();
            if (!GbCartera->isVisible() || ds->isReadOnly() || ds->isEmpty())
                return;
            if (!mov_editando(ds))
                ds->edit();
            // The columns of this box have no check in cambie_campo(), so the value goes straight
            // to the line.
            ds->setValue(campo, v);
        };
        connect(EdDocNumero, &QLineEdit::editingFinished, this,
                [this, escriba] { escriba(QStringLiteral("CNDE_DOCNUMERO"), EdDocNumero->text().trimmed()); });
        connect(EdDocAplica, &QLineEdit::editingFinished, this,
                [this, escriba] { escriba(QStringLiteral("CNDE_DOCAPLICA"), EdDocAplica->text().trimmed()); });
        // activated is emitted for the user's choice and not for setCurrentIndex(), so filling the
        // combos in muestre_caja_cartera() does not write to the line.
        connect(CbDocTipo, &QComboBox::activated, this,
                [this, escriba](int) { escriba(QStringLiteral("CODE_TIPONUE"), CbDocTipo->currentData()); });
        connect(CbDocTipoAplica, &QComboBox::activated, this,
                [this, escriba](int) { escriba(QStringLiteral("CODE_TIPOAPL"), CbDocTipoAplica->currentData()); });
        // The due date chosen is the line's: it is stored with it and printed ("DOCUMENTO VENCE").
        // Passing through the box without choosing leaves a line without due date as it was.
        connect(EdDocVence, &QDateEdit::editingFinished, this, [this, escriba] {
            const QString vence = EdDocVence->date().toString(QStringLiteral("yyyyMMdd"));
            const QString actual = lineas()->text(QStringLiteral("DOCO_VENCE")).trimmed();
            // For a line without due date the box opens on the voucher's date, kept in
            // fecha_mostrada. Leaving it on that date writes nothing; moving it one day on makes
            // the comparison fail, and the new date is stored. A line that already has a due date
            // skips this test and is written only when the date differs.
            if (actual.isEmpty() && EdDocVence->date() == EdDocVence->property("fecha_mostrada").toDate())
                return;
            if (vence != actual)
                escriba(QStringLiteral("DOCO_VENCE"), vence);
        });
        connect(continuar, &QPushButton::clicked, this, [this] {
            GbCartera->hide();
            rejilla()->setFocus();
        });
    }
    GbCartera->hide();
    raiz->addWidget(GbCartera);

    PcLibros = new QTabWidget(this);
    PcLibros->setObjectName(QStringLiteral("PcLibros"));
    // Builds the page of one book and fills the caller's panel and filter by reference. Slot 0 of
    // pies and filtros belongs to the local book and slot 1 to the NIIF one, and so do the slots
    // of the remembered values.
    auto pagina = [this](db::ClientDataSet *ds, const QString &titulo, const QString &nombre, Pie &pie, FilaFiltros *&filtro) {
        auto *p = new QWidget;
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(2, 2, 2, 2);
        auto *g = new ui::DataGrid(p);
        g->setObjectName(nombre);
        g->setSearchTimeout(fdm->duracion_busquedas);
        g->setModel(ds);
        g->setExportName(QStringLiteral("EdCompCont"));
        filtro = new FilaFiltros(g, nullptr, p);
        filtro->setObjectName(nombre + QStringLiteral("Filtro"));
        l->addWidget(filtro);
        l->addWidget(g, 1);
        auto *sumas = new ui::GridFooter(g, p);
        sumas->setObjectName(nombre + QStringLiteral("Pie"));
        sumas->setSumColumns({kMovBase, kMovDeb, kMovCred});
        l->addWidget(sumas);
        auto *nav = new ui::DataNavigator(ds, ui::DataNavigator::All, p);
        nav->setObjectName(nombre + QStringLiteral("Nav"));
        l->addWidget(nav);
        auto *panel = new QGridLayout;
        // Drops the "Gr" of the grid's name to tell the boxes of the two pages apart: GrLocal
        // gives "Local" and so EdNomCuentaLocal, GrNiif gives EdNomCuentaNiif.
        const QString sufijo = nombre.mid(2);
        auto c = [p, &sufijo](const char *n) { return mov_caja(p, QString::fromLatin1(n) + sufijo, true); };
        pie.cuenta = c("EdNomCuenta");
        pie.tercero = c("EdNomTerc");
        pie.centro = c("EdNomCentro");
        pie.saldo_cuenta = c("EdSaldoCuenta");
        pie.saldo_tercero = c("EdSaldoTercero");
        pie.saldo_centro = c("EdSaldoCentro");
        pie.total_debito = c("EdTotDebito");
        pie.total_credito = c("EdTotCredito");
        pie.dif_debito = c("EdDifDebito");
        pie.dif_credito = c("EdDifCredito");
        for (QLineEdit *e : {pie.saldo_cuenta, pie.saldo_tercero, pie.saldo_centro, pie.total_debito, pie.total_credito,
                             pie.dif_debito, pie.dif_credito})
            e->setAlignment(Qt::AlignRight);
        panel->addWidget(new QLabel(QStringLiteral("Cuenta:"), p), 0, 0);
        panel->addWidget(pie.cuenta, 0, 1);
        panel->addWidget(new QLabel(QStringLiteral("Tercero:"), p), 1, 0);
        panel->addWidget(pie.tercero, 1, 1);
        panel->addWidget(new QLabel(QStringLiteral("Centro costo:"), p), 2, 0);
        panel->addWidget(pie.centro, 2, 1);
        panel->addWidget(new QLabel(QStringLiteral("Saldo:"), p), 0, 2);
        panel->addWidget(pie.saldo_cuenta, 0, 3);
        panel->addWidget(pie.saldo_tercero, 1, 3);
        panel->addWidget(pie.saldo_centro, 2, 3);
        panel->addWidget(new QLabel(QStringLiteral("TOTALES:"), p), 0, 4);
        panel->addWidget(pie.total_debito, 0, 5);
        panel->addWidget(pie.total_credito, 0, 6);
        panel->addWidget(new QLabel(QStringLiteral("Diferencia:"), p), 1, 4);
        panel->addWidget(pie.dif_debito, 1, 5);
        panel->addWidget(pie.dif_credito, 1, 6);
        panel->setColumnStretch(1, 3);
        l->addLayout(panel);
        PcLibros->addTab(p, titulo);
        return g;
    };
    // The order of these two calls fixes the tab indexes, 0 for the local book and 1 for NIIF,
    // which niif_visible() relies on.
    GrLocal = pagina(CDetalle, QStringLiteral("Dec.2649"), QStringLiteral("GrLocal"), pies[0], filtros[0]);
    GrNiif = pagina(CDetniif, QStringLiteral("NIIF"), QStringLiteral("GrNiif"), pies[1], filtros[1]);
    // "Filtro" shows or hides the filter row of the page shown; each page keeps its own.
    connect(ChFiltro, &QCheckBox::clicked, this, [this](bool visible) { filtros[niif_visible() ? 1 : 0]->muestre(visible); });
    raiz->addWidget(PcLibros, 1);

    auto *botones = new QHBoxLayout;
    BtGrabar = new QPushButton(QStringLiteral("F2: &Grabar"), this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtBorrar = new QPushButton(QStringLiteral("F3: &Borrar"), this);
    BtBorrar->setObjectName(QStringLiteral("BtBorrar"));
    BtCancelar = new QPushButton(QStringLiteral("Esc:Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    botones->addStretch();
    // Without focus, a click on a button leaves a cell being typed in its editor, so grabe() has
    // to commit the editors itself. With autoDefault off, Enter in a box does not press one of
    // them.
    for (QPushButton *b : {BtGrabar, BtBorrar, BtCancelar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtBorrar, &QPushButton::clicked, this, [this] { borre(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });

    // Both grids get the same hooks. mid(0, 12) leaves out the thirteenth shown column,
    // CODE_DESCONTABLE, which is a check column. The list after the first function names the
    // columns for which doble_clic() has a branch, so a new branch there needs its column here.
    for (ui::DataGrid *g : {GrLocal, GrNiif}) {
        comprobante::enlace_rejilla(
            *g, kMovCampos, kMovVisibles.mid(0, 12),
            [this](db::ClientDataSet *ds, const QString &campo, QVariant &valor) { return cambie_campo(ds, campo, valor); },
            {kMovCuenta, kMovTerc, kMovProy, kMovCentro, kMovSubc, kMovCategoria, kMovDeb, kMovCred},
            [this](db::ClientDataSet *ds, const QString &campo) { doble_clic(ds, campo); });
        g->setNumberFormat(kMovPorc, QStringLiteral("#,##0.####"));
        g->setCheckColumn(kMovDesc);
        // A click on a title orders the lines shown; the voucher keeps its line order.
        g->setSortsOnTitleClick(true);
    }
    connect(PcLibros, &QTabWidget::currentChanged, this, [this](int) {
        // setChecked() does not emit clicked, so taking over the state of this page's filter row
        // does not show or hide it again.
        ChFiltro->setChecked(!filtros[niif_visible() ? 1 : 0]->isHidden());
        // Both boxes write to lineas(), which from now on means the other book. Left open, they
        // would put their values on a line they were not opened for.
        GbArticulo->hide();
        GbCartera->hide();
        muestre_linea(lineas());
        totales(lineas());
    });
    // textEdited comes from typing and not from setText(), so filling the boxes in abra() does not
    // count as a change. Code that fills a header box on the user's behalf, as activar() does, has
    // to raise the flag itself.
    connect(EdConcepto, &QLineEdit::textEdited, this, [this] { encabezado_cambiado_ = true; });
    connect(EdReferencia, &QLineEdit::textEdited, this, [this] { encabezado_cambiado_ = true; });
    connect(EdMonto, &QLineEdit::textEdited, this, [this] { encabezado_cambiado_ = true; });
    connect(ChNiif, &QCheckBox::clicked, this, [this] { encabezado_cambiado_ = true; });
    connect(EdTercero, &QLineEdit::textEdited, this, [this] { encabezado_cambiado_ = true; });
    connect(EdMandante, &QLineEdit::textEdited, this, [this] { encabezado_cambiado_ = true; });
    // eventFilter() catches the double clicks on these three boxes and opens the matching search.
    EdTercero->installEventFilter(this);
    EdMandante->installEventFilter(this);
    EdArticulo->installEventFilter(this);
    // editingFinished also comes when the focus merely passes through; the modified mark limits
    // the lookup to text that was typed. It is cleared before the lookup, because a message or
    // question opened there takes the focus away and would bring the signal again.
    connect(EdTercero, &QLineEdit::editingFinished, this, [this] {
        if (EdTercero->isModified()) {
            EdTercero->setModified(false);
            tercero_encabezado();
        }
    });
    connect(EdMandante, &QLineEdit::editingFinished, this, [this] {
        if (EdMandante->isModified()) {
            EdMandante->setModified(false);
            mandante();
        }
    });
}

// --- opening -------------------------------------------------------------------------------------

void Tfedtmovimien::abra()
{
    // Reads the voucher and prepares the screen. There are three early ends, all leaving abierto_
    // false: a rounding setting that is not a whole number, an error while reading settings and
    // lists, and a voucher that is not found. The first two set avisado_, which tells activar()
    // that the user has already seen a message. A missing or non-numeric id becomes 0 and is
    // looked up like any other.
    const QString pedido = fdmcnt ? tome_texto(fdmcnt->id_comprobante) : QString();
    bool numero = false;
    consec_ = pedido.toInt(&numero);
    if (!numero)
        consec_ = 0;
    try {
        // The working state of the screen.
        const QString redondeo = fdm->configuracion(kMovContabilidad, QStringLiteral("GENERAL"),
                                                    QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN COMPROBANTES"));
        // An empty setting fails this test too, since toInt() accepts nothing but a whole number.
        // The value goes on to the retention calculation in cambie_campo().
        bool entero = false;
        exponente_ = redondeo.trimmed().toInt(&entero);
        if (!entero) {
            avisado_ = true;   // the error is the only message
            fdm->ENoManejada(QStringLiteral("'") + redondeo + QStringLiteral("' no es un valor entero válido"));
            return;
        }
        // Only the exact text "SI" turns an option on; "Si", "S" or an empty text counts as no.
        auto si = [](const QString &categoria, const char *propiedad) {
            return fdm->configuracion(kMovContabilidad, categoria, QString::fromUtf8(propiedad)) == QLatin1String("SI");
        };
        mostrar_saldos_ = si(QStringLiteral("COMPROBANTES"), "MOSTRAR SALDO POR CUENTA Y POR TERCERO AL DIGITAR MOVIMIENTOS");
        permitir_descuadre_ = si(QStringLiteral("GENERAL"), "PERMITIR COMPROBANTES DESCUADRADOS");
        bloquear_porcentaje_ = si(QStringLiteral("COMPROBANTES"), "INHABILITAR PORCENTAJE EN CUENTAS DE RETENCION");
        filtrar_agencia_ = si(QStringLiteral("COMPROBANTES"), "FILTRAR CENTROS DE COSTO POR AGENCIA");
        preguntar_mandante_ = si(QStringLiteral("COMPROBANTES"), "PREGUNTAR MANDANTE EN COMPROBANTES CONTABLES");
        for (QWidget *w : {static_cast<QWidget *>(LbMandante), static_cast<QWidget *>(EdMandante), static_cast<QWidget *>(EdNomMandante)})
            w->setVisible(preguntar_mandante_);

        // Voucher types, and the receivable and payable document types of the document box.
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("SELECT TICO_COD, TICO_NOM FROM TIPO_COMPROBANTE ORDER BY TICO_COD")))
            CbTipo->addItem(r.text(1), r.text(0).trimmed());
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select TIDO_COD, TIDO_NOMLARGO from TIPO_DOCUMENTO "
                                                                   "where (TIDO_CART = 'S') or (TIDO_CXP = 'S') order by TIDO_COD"))) {
            // Both combos hold the same types. The code is kept as the database's own value,
            // untrimmed and unconverted, because muestre_caja_cartera() looks it up with the value
            // of the line.
            CbDocTipo->addItem(r.text(1), r.value(0));
            CbDocTipoAplica->addItem(r.text(1), r.value(0));
        }
        // New lines are numbered after the highest item stored in each book: with items 1, 2 and 5
        // the next one is 6. A book without lines gives 0 through coalesce, so its first line is
        // 1.
        contador_local_ = fdm->Velquor.selectValue(QStringLiteral("select coalesce(max(CODE_ITEM), 0) from COMPROBANTE_DETALLE "
                                                                  "where ENCO_CONSEC = ?"),
                                                   {consec_}).toInt();
        contador_niif_ = fdm->Velquor.selectValue(QStringLiteral("select coalesce(max(CODE_ITEM), 0) from COMPROBANTE_DETALLE_NIIF "
                                                                 "where ENCO_CONSEC = ?"),
                                                  {consec_}).toInt();
        // The same query and order as in activar(), which compares its result with this list to
        // see whether the grids need a new one.
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select CONC_COD from CONCEPTO_CONTABLE order by CONC_NOMBRE")))
            categorias_ << r.text(0).trimmed();
    } catch (const std::exception &e) {
        avisado_ = true;
        fdm->ENoManejada(e);
        return;
    }

    CMovimiento->setParam(QStringLiteral("ID"), consec_);
    const bool leido = CMovimiento->open();
    if (!leido || CMovimiento->isEmpty())
        return;
    CMovimiento->setReadOnly(true);
    // From here on the line handlers act. An error in the audit note or in the name of the
    // original's type is reported below, but the voucher still opens.
    abierto_ = true;

    try {
        // Descending order with "first 1" takes the latest insert record, shown as day, time and
        // user joined by hyphens. Without the coalesce a null user would turn the whole joined
        // text into null.
        const QVariant audit = fdm->Velquor.selectValue(
            QStringLiteral("select first 1 cast(AUDI_FECHA as varchar(10)) || '-' || "
                           "substring(cast(AUDI_HORA as varchar(13)) from 1 for 8) "
                           "|| '-' || coalesce(AUDI_USUARIO, '') from AUDITORIA where TIDO_COD = 1 and AUDI_OPER = 'I' "
                           "and AUDI_IDDOC = ? order by AUDI_FECHA desc, AUDI_HORA desc"),
            {consec_});
        EdAuditoria->setText(QStringLiteral("Registro: ") + audit.toString());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }

    // A type of 0 marks a voucher made by hand. Any other value means that another document
    // generated it, which can close it to changes in prepare_encabezado() and bars its deletion in
    // borre().
    tipo_ref_ = CMovimiento->value(QStringLiteral("ENCO_TIPOREF")).toInt();
    id_ref_ = CMovimiento->value(QStringLiteral("ENCO_IDREF")).toInt();
    const QString tico = CMovimiento->text(QStringLiteral("TICO_COD")).trimmed();
    // The code is trimmed here and was trimmed when the list was filled. With padding on one side
    // only, findData() would give -1 and the type would show blank.
    CbTipo->setCurrentIndex(CbTipo->findData(tico));
    EdPrefijo->setText(CMovimiento->text(QStringLiteral("PRCO_PREF")));
    EdNumero->setText(CMovimiento->text(QStringLiteral("ENCO_NUMERO")));
    EdConcepto->setText(CMovimiento->text(QStringLiteral("ENCO_CONCEPTO")));
    EdReferencia->setText(CMovimiento->text(QStringLiteral("ENCO_REFER")));
    EdTercero->setText(CMovimiento->text(QStringLiteral("TERC_NIT")).trimmed());
    EdNomTercero->setText(CMovimiento->text(QStringLiteral("ENCO_NOMTERC")));
    EdMonto->setText(db::formatDisplay(CMovimiento->value(QStringLiteral("ENCO_MONTO")), 2));
    ChNiif->setChecked(CMovimiento->text(QStringLiteral("ENCO_REPNIIF")).trimmed() == QLatin1String("S"));
    EdMandante->setText(CMovimiento->text(QStringLiteral("ENCO_MANDANTE")).trimmed());
    if (!EdMandante->text().isEmpty() && enlace_terceros())
        EdNomMandante->setText(nombre_tercero(EdMandante->text()));

    QString id = QStringLiteral("Id:") + QString::number(consec_);
    // Voucher 125 generated by a document with short name FV, prefix A and number 200 reads
    // "Id:125 Original:FV A200"; a voucher without a reference shows just "Id:125".
    if (tipo_ref_ != 0 && id_ref_ != 0) {
        QString numero, prefijo;
        fdm->numero_documento(tipo_ref_, id_ref_, numero, prefijo);
        QString corto;
        try {
            corto = fdm->Velquor.selectValue(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = ?"), {tipo_ref_})
                        .toString()
                        .trimmed();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        id += QStringLiteral(" Original:") + corto + QStringLiteral(" ") + prefijo + numero;
    }
    EdId->setText(id);

    const QString fecha = CMovimiento->text(QStringLiteral("ENCO_FECHA")).trimmed();
    // The date is text of eight digits, year first, so the pieces are cut by position. ano_ and
    // mes_ also fix the period for which the balances of the lines are asked.
    ano_ = fecha.left(4);
    mes_ = fecha.mid(4, 2);
    EdAno->setText(ano_);
    const int mes = mes_.toInt();
    // Months 1 to 14 have a name, so "13" shows the adjustments period. A value out of that range,
    // or a screen without the data module, shows the digits as stored.
    EdMes->setText(fdmcnt && mes >= 1 && mes <= 14 ? fdmcnt->meses_contables[size_t(mes)] : mes_);
    EdDia->setText(fecha.right(2));

    // The grids size their columns once, when both books are read and their columns named: each
    // hidden column or title given one by one would otherwise measure every column's rows again.
    for (ui::DataGrid *g : {GrLocal, GrNiif})
        g->setAutoFitColumns(false);
    for (db::ClientDataSet *ds : {CDetalle, CDetniif}) {
        ds->setParam(QStringLiteral("ENCO_CONSEC"), consec_);
        // A book that cannot be read is passed over, so the other one still opens.
        if (!ds->open())
            continue;
        // All the lines have to be in memory: the totals are summed from the dataset, and grabe()
        // deletes the stored lines and writes back what the dataset holds, so a line not fetched
        // would be lost.
        ds->fetchAll();
        // An empty account has to pass the required check, because a line without one is to be
        // dropped and not refused.
        ds->setRequired(kMovCuenta, false);
        for (const QString &c : kMovOcultas)
            ds->setFieldVisible(c, false);
        const bool niif = es_niif(ds);
        const std::pair<QString, const char *> titulos[] = {
            {kMovCuenta, niif ? "Cuenta" : "Código"},
            {kMovTerc, "Tercero"},
            {kMovProy, "Proy."},
            {kMovCentro, "Centro"},
            {kMovSubc, niif ? "Subc." : "Subc"},
            {kMovConcepto, "Concepto"},
            {kMovCategoria, "Categoría"},
            {kMovRef, "Ref."},
            {kMovBase, "Base"},
            {kMovPorc, "Porc."},
            {kMovDeb, "Débito"},
            {kMovCred, "Crédito"},
            {kMovDesc, "Desc."}};
        for (const auto &[c, t] : titulos)
            ds->setDisplayName(c, QString::fromUtf8(t));
    }
    for (ui::DataGrid *g : {GrLocal, GrNiif}) {
        g->setPickList(kMovCategoria, categorias_);
        g->setAutoFitColumns(true);
    }
    // Connected after both books are open, so that reading the lines does not run the name queries
    // and the sums over and over.
    for (db::ClientDataSet *ds : {CDetalle, CDetniif}) {
        connect(ds, &db::ClientDataSet::currentRowChanged, this, [this, ds](int, int) {
            // prepare_encabezado() switches chequeo_lineas_ off while it works, which keeps a row
            // change in that time from querying names and balances. The totals follow in either
            // case.
            if (chequeo_lineas_)
                muestre_linea(ds);
            totales(ds);
        });
        connect(ds, &QAbstractItemModel::dataChanged, this, [this, ds] { totales(ds); });
        connect(ds, &QAbstractItemModel::rowsInserted, this, [this, ds] { totales(ds); });
        connect(ds, &QAbstractItemModel::rowsRemoved, this, [this, ds] { totales(ds); });
        connect(ds, &QAbstractItemModel::modelReset, this, [this, ds] { totales(ds); });
    }
    for (ui::DataGrid *g : {GrLocal, GrNiif})
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, g](const QModelIndex &actual, const QModelIndex &previo) {
                    // Leaving is handled on a change of column only: moving down within one column
                    // runs al_entrar_columna() for the new line but gives no defaults to the old
                    // one.
                    if (previo.isValid() && actual.column() != previo.column())
                        al_salir_columna(g, previo.column());
                    if (actual.isValid())
                        al_entrar_columna(g, actual.column());
                });

    prepare_encabezado();
    // F2 goes off together with the button, since functionKey() and grabe() both test whether it
    // is enabled.
    if (!fdm->acceso_editacomproba(fdm->usuario_actual, kMovContabilidad, 30))
        BtGrabar->setEnabled(false);
    // Comes after prepare_encabezado(), which leaves chequeo_lineas_ on, so that the move to the
    // last line also brings up its names and balances.
    if (!CDetalle->isEmpty())
        CDetalle->last();
    totales(CDetniif);
    totales(CDetalle);
}

// The rules that run every time the header enters edit: at opening and after a refused save.
void Tfedtmovimien::prepare_encabezado()
{
    chequeo_lineas_ = false;
    totales(CDetalle);
    const QString fecha = CMovimiento->text(QStringLiteral("ENCO_FECHA")).trimmed();
    const QString bloqueo = fdm->configuracion(kMovContabilidad, QStringLiteral("GENERAL"), QStringLiteral("FECHA DE BLOQUEO")).trimmed();
    // A comparison of texts, which orders them as dates as long as the setting is written year
    // first like the voucher's date. It is strict: a voucher dated on the blocking date itself is
    // still open.
    const bool bloqueado = !bloqueo.isEmpty() && fecha < bloqueo;
    // A voucher that came from another document is closed as well, unless the setting is exactly
    // "SI".
    const bool generado =
        tipo_ref_ != 0 && fdm->configuracion(kMovContabilidad, QStringLiteral("COMPROBANTES"),
                                             QStringLiteral("MODIFICAR COMPROBANTES GENERADOS POR OTROS MODULOS")) != QLatin1String("SI");
    bloqueado_ = bloqueado;
    // In a read-only voucher F2 keeps a use: grabe() sees this flag and prints instead of writing,
    // and the button's text changes to say so.
    solo_lectura_ = bloqueado || generado;
    CDetalle->setReadOnly(solo_lectura_);
    BtGrabar->setText(solo_lectura_ ? QStringLiteral("F2:&Imprime") : QStringLiteral("F2: &Grabar"));
    // The local book starts with the header's third party as the one to repeat. The slot of the
    // NIIF book stays empty until a line with an account is about to be stored there.
    ultimo_tercero_[0] = EdTercero->text().trimmed();
    chequeo_lineas_ = true;
}

// Runs on every activation of the window, so after each picker closes, and puts the choice it left
// where it belongs. The fields are tested one by one, and an empty one means that nothing was
// picked.
void Tfedtmovimien::activar()
{
    if (!isVisible())
        return;
    // The opening failed. If the user has already seen an error the window closes without another
    // message; otherwise the missing voucher is announced first.
    if (!abierto_) {
        if (avisado_) {
            avisado_ = true;
            ui::ScreenBase::leave();
            return;
        }
        terceros_comun::avise_y_cierre(this, avisado_, QStringLiteral("No se encontró el comprobante solicitado."));
        return;
    }
    // What the pickers opened from here chose.
    db::ClientDataSet *ds = lineas();
    // Makes the current line ready to take a picked code. A line already being typed is used as it
    // is, one with an account goes into edit, and an empty book or a line without account gets a
    // new line. False means that the book is read-only and the choice has nowhere to go.
    auto a_la_linea = [this, ds]() -> bool {
        if (ds->isReadOnly())
            return false;
        if (!mov_editando(ds)) {
            if (ds->isEmpty() || ds->text(kMovCuenta).trimmed().isEmpty())
                ds->append();
            else
                ds->edit();
        }
        return true;
    };
    caja_tercero_->tome([&](const TerceroElegido &elegido) {
        const QString &nit = elegido.nit;
        // Three destinations, tested in this order: the line when the picker was opened for a
        // grid, the principal when it was asked for, and otherwise the header's third party. The
        // order matters, because the principal's flag may still be up when a line asks for its
        // NIT.
        if (foco_rejilla_) {
            if (a_la_linea()) {
                // A picked NIT goes through the same check as a typed one. The check may change v,
                // so what is stored is v as it comes back.
                QVariant v = nit;
                if (cambie_campo(ds, kMovTerc, v))
                    ds->setValue(kMovTerc, v);
            }
        } else if (seleccion_mandante_) {
            EdMandante->setText(nit);
            encabezado_cambiado_ = true;
            mandante();
        } else {
            EdTercero->setText(nit);
            encabezado_cambiado_ = true;
            tercero_encabezado();
        }
        // Lowered once the choice is placed, so that the next NIT picked for the header does not
        // land in the principal's box.
        seleccion_mandante_ = false;
    });
    if (fdmcnt && !fdmcnt->cuenta_seleccionada.isEmpty()) {
        QVariant v = tome(fdmcnt->cuenta_seleccionada);
        if (a_la_linea() && cambie_campo(ds, kMovCuenta, v))
            ds->setValue(kMovCuenta, v);
    }
    if (fdmcnt && !fdmcnt->proyecto_seleccionado.isEmpty()) {
        const QString p = tome(fdmcnt->proyecto_seleccionado), c = tome(fdmcnt->centro_seleccionado), s = tome(fdmcnt->subcentro_seleccionado);
        if (a_la_linea()) {
            // The codes are written before the check because valide_centro() clears in the line
            // what it refuses; written afterwards, they would bring the refused codes back.
            ds->setValue(kMovProy, p);
            ds->setValue(kMovCentro, c);
            ds->setValue(kMovSubc, s);
            valide_centro(ds, p, c, s);
        }
    }
    // The category picked in the categories list (Tfconceptos) goes to the line's "Categoría", checked
    // as if typed; the list may have grown there, so both grids offer it again.
    if (fdmcnt && !fdmcnt->concepto_seleccionado.isEmpty()) {
        QVariant v = tome(fdmcnt->concepto_seleccionado);
        try {
            QStringList categorias;
            for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select CONC_COD from CONCEPTO_CONTABLE order by CONC_NOMBRE")))
                categorias << r.text(0).trimmed();
            // The pick lists are replaced only when the list really changed, and in both grids,
            // since both books share the categories.
            if (categorias != categorias_) {
                categorias_ = categorias;
                for (ui::DataGrid *g : {GrLocal, GrNiif})
                    g->setPickList(kMovCategoria, categorias_);
            }
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        if (a_la_linea() && cambie_campo(ds, kMovCategoria, v))
            ds->setValue(kMovCategoria, v);
    }
    // An item picked for the line of an inventory account.
    if (GbArticulo->isVisible() && GbArticulo->title() != QLatin1String("Activo fijo") && !fdm->articulo_seleccionado.isEmpty()) {
        QVariant v = tome(fdm->articulo_seleccionado);
        if (a_la_linea() && cambie_campo(ds, kMovArticulo, v)) {
            ds->setValue(kMovArticulo, v);
            EdArticulo->setText(v.toString());
        }
    }
    if (fdmcnt && GbArticulo->isVisible() && !fdmcnt->activo_seleccionado.isEmpty()) {
        QVariant v = tome(fdmcnt->activo_seleccionado);
        if (a_la_linea() && cambie_campo(ds, kMovArticulo, v)) {
            ds->setValue(kMovArticulo, v);
            EdArticulo->setText(v.toString());
        }
    }
}

// --- the lines -----------------------------------------------------------------------------------

bool Tfedtmovimien::niif_visible() const { return PcLibros->currentIndex() == 1; }
// lineas() and rejilla() follow the page shown at the moment of the call. Code that must stay with
// one book across a change of page has to keep the pointer, as activar() does with ds.
db::ClientDataSet *Tfedtmovimien::lineas() const { return niif_visible() ? CDetniif : CDetalle; }
ui::DataGrid *Tfedtmovimien::rejilla() const { return niif_visible() ? GrNiif : GrLocal; }

db::Decimal Tfedtmovimien::suma(const db::ClientDataSet *ds, const QString &campo) { return comprobante::suma(ds, campo); }

// Works on the book of ds, not on the one shown, and writes to that book's own panel, so either
// can be refreshed while the other is visible. A closed or empty book shows blanks instead of
// zeros.
void Tfedtmovimien::totales(db::ClientDataSet *ds)
{
    Pie &p = pies[pie_de(ds)];
    if (!ds->isActive() || ds->isEmpty()) {
        for (QLineEdit *e : {p.total_debito, p.total_credito, p.dif_debito, p.dif_credito})
            e->clear();
        return;
    }
    const db::Decimal db = suma(ds, kMovDeb), cr = suma(ds, kMovCred);
    p.total_debito->setText(comprobante::moneda(db));
    p.total_credito->setText(comprobante::moneda(cr));
    const comprobante::Diferencia d = comprobante::diferencia(db, cr);
    p.dif_debito->setText(d.debito);
    p.dif_credito->setText(d.credito);
}

// Gives a new line its voucher id, its item number and the mark "S", and blanks the panel, which
// still shows the line before. The counter of the book is not turned back when the line is given
// up: if item 6 is cancelled, the next line is 7.
void Tfedtmovimien::nueva_linea(db::ClientDataSet &ds)
{
    const int item = es_niif(&ds) ? ++contador_niif_ : ++contador_local_;
    ds.setValue(QStringLiteral("ENCO_CONSEC"), consec_);
    ds.setValue(kMovItem, item);
    ds.setValue(kMovDesc, QStringLiteral("S"));
    Pie &p = pies[pie_de(&ds)];
    for (QLineEdit *e : {p.cuenta, p.tercero, p.centro, p.saldo_cuenta, p.saldo_tercero, p.saldo_centro})
        e->clear();
}

// The account's flags steer the line. tercero, centro and retencion are tested for "S" or "N";
// tipo is a letter, of which "I" and "A" call for an item or asset code and "C" opens the
// receivable document.
comprobante::Banderas Tfedtmovimien::banderas(const QString &cuenta, bool niif)
{
    return comprobante::banderas(fdm->Velquor, cuenta, niif);
}

// The names and balances of the line reached.
void Tfedtmovimien::muestre_linea(db::ClientDataSet *ds)
{
    // The boxes are cleared before anything is read, so a line without some code, or a query that
    // fails half-way, does not keep the names and balances of the previous line.
    Pie &p = pies[pie_de(ds)];
    for (QLineEdit *e : {p.cuenta, p.tercero, p.centro, p.saldo_cuenta, p.saldo_tercero, p.saldo_centro})
        e->clear();
    if (!abierto_ || !ds->isActive() || ds->isEmpty())
        return;
    const bool niif = es_niif(ds);
    const QString cuenta = ds->text(kMovCuenta).trimmed(), nit = ds->text(kMovTerc).trimmed();
    const QString proy = ds->text(kMovProy).trimmed(), centro = ds->text(kMovCentro).trimmed(), subc = ds->text(kMovSubc).trimmed();
    try {
        if (!cuenta.isEmpty()) {
            // The name is read straight from the chart and not through nom_cuenta(), which reports
            // an inactive account: a user who only moves over the lines gets no message.
            p.cuenta->setText(fdm->Velquor.selectValue(niif ? QStringLiteral("select CUEN_NOM from CUENTAS_NIIF where CUEN_COD = ?")
                                                            : QStringLiteral("select CUEN_NOM from CUENTAS where CUEN_COD = ?"),
                                                       {cuenta})
                                  .toString());
            // Balances are those of the voucher's own year and month, not of the user's working
            // period. They hang on the setting because each line reached can cost three more
            // queries: account, third party and centre.
            if (mostrar_saldos_)
                p.saldo_cuenta->setText(comprobante::moneda(comprobante::monto(fdm->Velquor.selectValue(
                    niif ? QStringLiteral("select * from SALDO_CUENTA_MES_NIIF(?, ?, ?, 'N')")
                         : QStringLiteral("select * from SALDO_CUENTA_MES(?, ?, ?, 'N')"),
                    {cuenta, ano_.toInt(), mes_.toInt()}))));
        }
        if (!nit.isEmpty()) {
            if (enlace_terceros())
                p.tercero->setText(nombre_tercero(nit));
            if (mostrar_saldos_ && !cuenta.isEmpty())
                p.saldo_tercero->setText(comprobante::moneda(comprobante::monto(fdm->Velquor.selectValue(
                    niif ? QStringLiteral("select * from SALDO_TERCERO_MES_NIIF(?, ?, ?, ?, 'N')")
                         : QStringLiteral("select * from SALDO_TERCERO_MES(?, ?, ?, ?, 'N')"),
                    {cuenta, nit, ano_.toInt(), mes_.toInt()}))));
        }
        // A centre has a meaning only within its project, so both codes are needed; the subcentre
        // may be empty.
        if (!proy.isEmpty() && !centro.isEmpty()) {
            QString np, nc;
            fdmcnt->nom_proyecto(proy, np);
            fdmcnt->nom_centro(proy, centro, nc);
            // join() keeps empty parts, so without a subcentre name the text ends in its
            // separator, as in "Obra - Planta - ".
            p.centro->setText(QStringList{np, nc, nombre_subcentro(proy, centro, subc)}.join(QStringLiteral(" - ")));
            if (mostrar_saldos_ && !cuenta.isEmpty())
                p.saldo_centro->setText(comprobante::moneda(comprobante::monto(fdm->Velquor.selectValue(
                    niif ? QStringLiteral("select * from SALDO_CENTRO_MES_NIIF(?, ?, ?, ?, ?, ?, 'N')")
                         : QStringLiteral("select * from SALDO_CENTRO_MES(?, ?, ?, ?, ?, ?, 'N')"),
                    {cuenta, proy, centro, subc, ano_.toInt(), mes_.toInt()}))));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// With the agency filter on, a user who has an agency gets the name of a subcentre only if it
// belongs to that agency or to agency 0, and an empty name otherwise. A user whose agency is 0 is
// not filtered and takes the general lookup.
QString Tfedtmovimien::nombre_subcentro(const QString &proy, const QString &centro, const QString &subc)
{
    QString nombre;
    if (filtrar_agencia_ && fdm->agencia_usuario != 0) {
        nombre = fdm->Velquor
                     .selectValue(QStringLiteral("select SUBC_NOM from SUBCENTROS where PROY_COD = ? and CENT_COD = ? and SUBC_COD = ? "
                                                 "and (SUCU_ID = 0 or SUCU_ID = ?)"),
                                  {proy, centro, subc, fdm->agencia_usuario})
                     .toString();
    } else {
        fdmcnt->nom_subcentro(proy, centro, subc, nombre);
    }
    return nombre;
}

// The answer comes back in valor: the code when the account may be used, an empty text when it was
// refused. cambie_campo() tests for that empty text before it goes on with the line's defaults.
void Tfedtmovimien::valide_cuenta(db::ClientDataSet *ds, const QString &cuenta, QVariant &valor)
{
    const bool niif = es_niif(ds);
    QString nombre;
    if (!comprobante::valide_cuenta(cuenta, niif, nombre)) {
        valor = QString();
        return;
    }
    Pie &p = pies[pie_de(ds)];
    p.cuenta->setText(nombre);
    if (mostrar_saldos_)
        p.saldo_cuenta->setText(comprobante::moneda(comprobante::monto(
            fdm->Velquor.selectValue(niif ? QStringLiteral("select * from SALDO_CUENTA_MES_NIIF(?, ?, ?, 'N')")
                                          : QStringLiteral("select * from SALDO_CUENTA_MES(?, ?, ?, 'N')"),
                                     {cuenta, ano_.toInt(), mes_.toInt()}))));
    valor = cuenta;
}

// False when the NIT was refused (the line's third party is cleared).
bool Tfedtmovimien::valide_tercero(db::ClientDataSet *ds, const QString &nit)
{
    const QString nombre = nombre_tercero(nit);
    Pie &p = pies[pie_de(ds)];
    if (nombre.isEmpty()) {
        if (ui::dialogs().question(QStringLiteral("Tercero no encontrado. Desea crearlo?")) == ui::Answer::Yes) {
            // When the user agrees to create the third party, the NIT stays in the line: the
            // answer is true without a second lookup, and the name box is not filled here. The
            // flag is raised first so that a NIT handed back by a picker goes to the line.
            foco_rejilla_ = true;
            cree_tercero(nit);
            return true;
        }
        return false;
    }
    p.tercero->setText(nombre);
    if (mostrar_saldos_) {
        const QString cuenta = ds->text(kMovCuenta).trimmed();
        p.saldo_tercero->setText(comprobante::moneda(comprobante::monto(fdm->Velquor.selectValue(
            es_niif(ds) ? QStringLiteral("select * from SALDO_TERCERO_MES_NIIF(?, ?, ?, ?, 'N')")
                        : QStringLiteral("select * from SALDO_TERCERO_MES(?, ?, ?, ?, 'N')"),
            {cuenta, nit, ano_.toInt(), mes_.toInt()}))));
    }
    return true;
}

// The centre check of a line: false when the triple was refused (the codes the book's rule clears
// are cleared).
bool Tfedtmovimien::valide_centro(db::ClientDataSet *ds, const QString &proy, const QString &centro, const QString &subc)
{
    // An incomplete set of codes is no error at this point: antes_de_grabar_linea() asks for
    // project and centre when the line is stored.
    if (proy.isEmpty() || centro.isEmpty())
        return true;
    const bool niif = es_niif(ds);
    Pie &p = pies[pie_de(ds)];
    auto nombres = [&] {
        QString np, nc;
        fdmcnt->nom_proyecto(proy, np);
        fdmcnt->nom_centro(proy, centro, nc);
        p.centro->setText(QStringList{np, nc, nombre_subcentro(proy, centro, subc)}.join(QStringLiteral(" - ")));
    };
    // In the NIIF book the names go up before the check, since project and centre stay in the line
    // even when the check refuses.
    if (niif)
        nombres();
    // A refusal empties centre and subcentre in the local book and the subcentre alone in the NIIF
    // book; the project is kept in both.
    if (!fdmcnt->valide_centro(proy, centro, subc)) {
        if (!niif)
            ds->setValue(kMovCentro, QVariant());
        ds->setValue(kMovSubc, QVariant());
        return false;
    }
    if (!niif)
        nombres();
    if (mostrar_saldos_) {
        const QString cuenta = ds->text(kMovCuenta).trimmed();
        p.saldo_centro->setText(comprobante::moneda(comprobante::monto(fdm->Velquor.selectValue(
            niif ? QStringLiteral("select * from SALDO_CENTRO_MES_NIIF(?, ?, ?, ?, ?, ?, 'N')")
                 : QStringLiteral("select * from SALDO_CENTRO_MES(?, ?, ?, ?, ?, ?, 'N')"),
            {cuenta, proy, centro, subc, ano_.toInt(), mes_.toInt()}))));
    }
    return true;
}

void Tfedtmovimien::abra_picker(const QString &clase)
{
    // While a cell is being typed the focus is on its editor, a child of the grid, so descendants
    // count as much as the grid itself. It has to be read before the picker opens, because opening
    // it moves the focus.
    foco_rejilla_ = GrLocal->hasFocus() || GrNiif->hasFocus() || (QApplication::focusWidget() &&
                                                                   (GrLocal->isAncestorOf(QApplication::focusWidget()) ||
                                                                    GrNiif->isAncestorOf(QApplication::focusWidget())));
    abra_pantalla(clase);
}

// The check of one cell, shared by typing, the pickers and the item box. valor comes in as typed
// and goes out as what is to be stored: unchanged, completed, or emptied when the code is refused.
// A refused code therefore still answers true; false is kept for a text that is not a number and
// for an error already reported. Before the voucher is open, or while chequeo_lineas_ is off,
// values pass unchecked.
bool Tfedtmovimien::cambie_campo(db::ClientDataSet *ds, const QString &campo, QVariant &valor)
{
    if (!ds || !abierto_ || !chequeo_lineas_)
        return true;
    const bool niif = es_niif(ds);
    const int libro = pie_de(ds);
    const QString texto = valor.toString().trimmed();
    try {
        if (campo == kMovCuenta) {
            if (texto.isEmpty())
                return true;
            // A leading question mark asks for a search: "?11" hands "11" to the accounts screen
            // and leaves the cell empty. The account chosen there arrives later through activar(),
            // which checks it as if it had been typed.
            if (texto.startsWith(u'?')) {
                fdmcnt->texto_busqueda_cuenta = texto.mid(1);
                valor = QString();
                foco_rejilla_ = true;
                abra_pantalla(niif ? QStringLiteral("Tfcuentasniif") : QStringLiteral("Tfcuentas"));
                return true;
            }
            valide_cuenta(ds, texto, valor);
            if (valor.toString().isEmpty())
                return true;
            // An account that demands a third party takes the last one used in the same book when
            // the line has none. The two cheap tests come first, so the flags are queried only
            // when there is a gap and something to fill it with.
            if (ds->text(kMovTerc).trimmed().isEmpty() && !ultimo_tercero_[libro].isEmpty() &&
                banderas(texto, niif).tercero == QLatin1String("S")) {
                if (!mov_editando(ds))
                    ds->edit();
                ds->setValue(kMovTerc, ultimo_tercero_[libro]);
            }
            return true;
        }
        if (campo == kMovTerc) {
            if (texto.isEmpty())
                return true;
            if (texto.startsWith(u'?')) {
                valor = QString();
                foco_rejilla_ = true;
                caja_tercero_->busque(texto.mid(1));
                return true;
            }
            QString nit = texto;
            // A lone double quote repeats the last NIT of this book. It skips the reading of a
            // typed NIT but still goes through valide_tercero(). With nothing to repeat, the cell
            // is left empty and nothing is looked up.
            if (nit == QLatin1String("\"")) {
                nit = ultimo_tercero_[libro];
                valor = nit;
                if (nit.isEmpty())
                    return true;
            } else {
                // As the header's box: the bare NIT of "900.888.777-1", or the reason it is none.
                QString por_que;
                const std::optional<QString> leido = lea_nit_tercero(nit, &por_que);
                if (!leido) {
                    ui::dialogs().warning(por_que, QStringLiteral("NIT"));
                    valor = QString();
                    return true;
                }
                nit = *leido;
                valor = nit;
            }
            if (!valide_tercero(ds, nit))
                valor = QString();
            return true;
        }
        // A centre typed alone is accepted, because valide_centro() needs the codes together. It
        // runs when the subcentre is typed or when the codes come from the picker.
        if (campo == kMovCentro) {
            if (!niif && texto.startsWith(u'?')) {
                valor = QString();
                foco_rejilla_ = true;
                abra_pantalla(QStringLiteral("Tfcentros"));
            }
            return true;
        }
        if (campo == kMovSubc) {
            if (texto.isEmpty())
                return true;
            if (texto.startsWith(u'?')) {
                valor = QString();
                foco_rejilla_ = true;
                abra_pantalla(QStringLiteral("Tfcentros"));
                return true;
            }
            // valide_centro() has already cleared the subcentre in the line, but the typed value
            // would be stored after this call, so valor has to be emptied as well.
            if (!valide_centro(ds, ds->text(kMovProy).trimmed(), ds->text(kMovCentro).trimmed(), texto))
                valor = QVariant();
            return true;
        }
        if (campo == kMovConcepto || campo == kMovRef) {
            // A lone double quote repeats the concept or the reference of the last line in the
            // same book; any other text is taken as typed.
            if (texto == QLatin1String("\""))
                valor = campo == kMovConcepto ? ultimo_concepto_[libro] : ultima_ref_[libro];
            return true;
        }
        if (campo == kMovCategoria) {
            if (!comprobante::valide_categoria(texto, niif))
                valor = QString();
            return true;
        }
        if (campo == kMovBase || campo == kMovPorc) {
            const std::optional<db::Decimal> nuevo = db::toDecimal(valor);
            // A text that is not a number is refused, while an empty cell is let through and goes
            // on without a value.
            if (!texto.isEmpty() && !nuevo)
                return false;
            // Without an account there is nothing to work out a retention from, and a read-only or
            // empty book cannot take one, so the figure is accepted as typed.
            const QString cuenta = ds->text(kMovCuenta).trimmed();
            if (cuenta.isEmpty() || ds->isReadOnly() || ds->isEmpty())
                return true;
            if (!mov_editando(ds) && !ds->edit())
                return true;
            // The account's flags are read for a new base. For a new percentage empty flags are
            // passed, so the account's settings stay out of that calculation and no query is made.
            const comprobante::Banderas f = campo == kMovBase ? banderas(cuenta, niif) : comprobante::Banderas{};
            comprobante::aplique_retencion(*ds, kMovCampos, campo, nuevo, f, exponente_);
            return true;
        }
        if (campo == kMovDeb || campo == kMovCred) {
            const std::optional<db::Decimal> nuevo = db::toDecimal(valor);
            if (!texto.isEmpty() && !nuevo)
                return false;
            // A line carries its amount on one side: 500 typed as debit sets the credit to 0. An
            // empty or zero entry leaves the other side alone, otherwise clearing the debit of a
            // credit line would wipe its amount.
            if (nuevo && !nuevo->isZero() && !ds->isReadOnly() && !ds->isEmpty() && (mov_editando(ds) || ds->edit()))
                ds->setValue(campo == kMovDeb ? kMovCred : kMovDeb, QVariant::fromValue(db::Decimal(0)));
            return true;
        }
        if (campo == kMovArticulo) {
            // The NIIF lines look the code up also when it is empty and keep an unknown one quietly.
            if (texto.isEmpty() && !niif) {
                EdDescArticulo->clear();
                return true;
            }
            // The account's type decides where the code is looked up: "I" goes to the inventory
            // items, any other type to the assets.
            const QString tipo = banderas(ds->text(kMovCuenta).trimmed(), niif).tipo;
            QString descripcion;
            if (!texto.isEmpty()) {
                if (tipo == QLatin1String("I")) {
                    if (fdmArt)
                        fdmArt->desc_articulo(texto, descripcion);
                } else {
                    fdmcnt->desc_activo(texto, descripcion);
                }
            }
            EdDescArticulo->setText(descripcion);
            if (descripcion.isEmpty() && !niif) {
                ui::dialogs().information(QStringLiteral("Artículo/Activo no encontrado."));
                valor = QString();
            }
            return true;
        }
    } catch (const std::exception &e) {
        // An error in one of the queries is reported here and refuses the cell, so it does not
        // travel on into the grid that asked for the check.
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

// Opens the box on the current line, with the code it already has and its description, and moves
// the cursor there. tipo chooses the catalogue: "I" for the items, otherwise the assets, the same
// rule as in cambie_campo().
void Tfedtmovimien::muestre_caja_articulo(db::ClientDataSet *ds, const QString &tipo)
{
    GbArticulo->setTitle(tipo == QLatin1String("A") ? QStringLiteral("Activo fijo") : QStringLiteral("Artículo del inventario "));
    const QString codigo = ds->text(kMovArticulo).trimmed();
    EdArticulo->setText(codigo);
    QString descripcion;
    if (!codigo.isEmpty()) {
        if (tipo == QLatin1String("I")) {
            if (fdmArt)
                fdmArt->desc_articulo(codigo, descripcion);
        } else {
            fdmcnt->desc_activo(codigo, descripcion);
        }
    }
    EdDescArticulo->setText(descripcion);
    GbArticulo->show();
    EdArticulo->setFocus();
}

// The receivable document of the line: what it holds, the due date (the voucher's date while it has
// none), and the focus on the type of the new document.
void Tfedtmovimien::muestre_caja_cartera(db::ClientDataSet *ds)
{
    EdDocNumero->setText(ds->text(QStringLiteral("CNDE_DOCNUMERO")));
    EdDocAplica->setText(ds->text(QStringLiteral("CNDE_DOCAPLICA")));
    // A line without a type, or with one that is not in the list, gives index -1, and the combo
    // shows empty instead of the type of the line before.
    CbDocTipo->setCurrentIndex(CbDocTipo->findData(ds->value(QStringLiteral("CODE_TIPONUE"))));
    CbDocTipoAplica->setCurrentIndex(CbDocTipoAplica->findData(ds->value(QStringLiteral("CODE_TIPOAPL"))));
    QDate vence = QDate::fromString(ds->text(QStringLiteral("DOCO_VENCE")).trimmed(), QStringLiteral("yyyyMMdd"));
    if (!vence.isValid())
        vence = QDate::fromString(CMovimiento->text(QStringLiteral("ENCO_FECHA")).trimmed(), QStringLiteral("yyyyMMdd"));
    if (vence.isValid())
        EdDocVence->setDate(vence);
    // Read back from the box after setDate(), so it is the date really shown, also when neither
    // the line nor the voucher gave a valid one. The due-date handler compares with it to tell a
    // choice from a mere pass through the box.
    EdDocVence->setProperty("fecha_mostrada", EdDocVence->date());
    GbCartera->show();
    CbDocTipo->setFocus();
}

// Entering a column: the account's flags decide which of the line's fields may be typed.
void Tfedtmovimien::al_entrar_columna(ui::DataGrid *grid, int)
{
    db::ClientDataSet *ds = grid->dataSet();
    if (!ds || !abierto_ || ds->isEmpty())
        return;
    const QString cuenta = ds->text(kMovCuenta).trimmed();
    // A read-only mark belongs to the column of the whole book, not to one line, so it is set
    // again at each cell entered. A line without account opens all five columns; otherwise the
    // marks left by the previous line's account would still hold.
    if (cuenta.isEmpty()) {
        for (const QString &c : {kMovTerc, kMovProy, kMovCentro, kMovSubc, kMovPorc})
            ds->setFieldReadOnly(c, false);
        return;
    }
    try {
        const comprobante::Banderas f = banderas(cuenta, es_niif(ds));
        // Third party and centre are closed by an explicit "N" only. The percentage is closed for
        // retention accounts, and just when the setting blocks it.
        ds->setFieldReadOnly(kMovTerc, f.tercero == QLatin1String("N"));
        for (const QString &c : {kMovProy, kMovCentro, kMovSubc})
            ds->setFieldReadOnly(c, f.centro == QLatin1String("N"));
        ds->setFieldReadOnly(kMovPorc, f.retencion == QLatin1String("S") && bloquear_porcentaje_);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// Fills the gaps of a line as the user leaves a column. After the account it opens the box the
// account's type calls for; after the others it supplies a default or replaces a lone double quote
// with the last value of the book.
void Tfedtmovimien::al_salir_columna(ui::DataGrid *grid, int columna)
{
    db::ClientDataSet *ds = grid->dataSet();
    if (!ds || !abierto_ || ds->isEmpty() || ds->isReadOnly())
        return;
    const QString cuenta = ds->text(kMovCuenta).trimmed();
    if (cuenta.isEmpty())
        return;
    const int libro = pie_de(ds);
    // The grid counts the columns it shows, which differ from the dataset's fields when some are
    // hidden, so the field is looked up instead of using the number directly.
    const QString campo = ds->field(ds->fieldOfColumn(columna)).name;
    try {
        const comprobante::Banderas f = banderas(cuenta, es_niif(ds));
        if (campo == kMovCuenta) {
            // Each box is shown or hidden explicitly, because one left open would write to the
            // line now current. This comes before the test for edit, so the boxes also open when
            // the cursor just passes over the account of a stored line.
            if (f.tipo == QLatin1String("I") || f.tipo == QLatin1String("A"))
                muestre_caja_articulo(ds, f.tipo);
            else
                GbArticulo->hide();
            if (f.tipo == QLatin1String("C"))
                muestre_caja_cartera(ds);
            else
                GbCartera->hide();
            return;
        }
        // A line that is only looked at gets no defaults, or moving through it would change it.
        // The exception is a reference that still holds the double quote, which is replaced by the
        // last one.
        if (!mov_editando(ds)) {
            if (ds->text(kMovRef).trimmed() == QLatin1String("\"") && ds->edit())
                ds->setValue(kMovRef, ultima_ref_[libro]);
            return;
        }
        if (campo == kMovTerc) {
            if (ds->text(kMovTerc).trimmed().isEmpty() && f.tercero == QLatin1String("S"))
                ds->setValue(kMovTerc, ultimo_tercero_[libro]);
        } else if (campo == kMovConcepto) {
            const QString v = ds->text(kMovConcepto).trimmed();
            // An empty concept takes the one of the header, while the double quote takes the one
            // of the last line.
            if (v.isEmpty())
                ds->setValue(kMovConcepto, EdConcepto->text());
            else if (v == QLatin1String("\""))
                ds->setValue(kMovConcepto, ultimo_concepto_[libro]);
        } else if (campo == kMovRef) {
            // The header's reference may have 20 characters and the line takes the first 10, so
            // one of 12 loses its last two.
            if (ds->text(kMovRef).trimmed().isEmpty())
                ds->setValue(kMovRef, EdReferencia->text().left(10));
        } else if (ds->text(kMovRef).trimmed() == QLatin1String("\"")) {
            ds->setValue(kMovRef, ultima_ref_[libro]);
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfedtmovimien::doble_clic(db::ClientDataSet *ds, const QString &campo)
{
    if (!ds || !abierto_ || ds->isReadOnly())
        return;
    // Raised before the picker opens, so that activar() puts the NIT chosen in the line and not in
    // the header.
    foco_rejilla_ = true;
    if (campo == kMovCuenta)
        abra_pantalla(es_niif(ds) ? QStringLiteral("Tfcuentasniif") : QStringLiteral("Tfcuentas"));
    else if (campo == kMovTerc)
        caja_tercero_->abra();
    else if (campo == kMovProy || campo == kMovCentro || campo == kMovSubc)
        abra_pantalla(QStringLiteral("Tfcentros"));
    else if (campo == kMovCategoria)
        abra_pantalla(QStringLiteral("Tfconceptos"));
    else if (campo == kMovDeb || campo == kMovCred)
        sugiera_db_cr();
}

// The last check before a line is stored, in either book; false refuses it. A line without account
// passes, since it is going to be dropped. The checks run from the codes the account demands to
// the item, and the drop-downs learn the values of a line only after it has passed them all.
bool Tfedtmovimien::antes_de_grabar_linea(db::ClientDataSet &ds)
{
    const QString cuenta = ds.text(kMovCuenta).trimmed();
    if (cuenta.isEmpty())
        return true;
    const int libro = pie_de(&ds);
    // Remembered before the checks, so a line that is refused also leaves its values to repeat. An
    // empty concept, reference or third party replaces the remembered one too.
    ultimo_concepto_[libro] = ds.text(kMovConcepto);
    ultima_ref_[libro] = ds.text(kMovRef);
    ultimo_tercero_[libro] = ds.text(kMovTerc).trimmed();
    const comprobante::Banderas f = banderas(cuenta, es_niif(&ds));
    // A voucher line asks for the project and the centre; the subcentre is checked when it is typed.
    const QString falta = comprobante::falta_en_linea(ds, kMovCampos, f, false);
    if (!falta.isEmpty()) {
        ui::dialogs().information(falta);
        return false;
    }
    if ((f.tipo == QLatin1String("I") || f.tipo == QLatin1String("A")) && ds.text(kMovArticulo).trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar un Artículo para el movimiento."));
        // ARTI_COD is a hidden column, so the user cannot fill it in the grid; the box is opened
        // to ask for it.
        muestre_caja_articulo(&ds, f.tipo);
        return false;
    }
    recuerde(ds);
    return true;
}

// The drop-downs of the third party (last 7), project and centre (last 3) and concept (last 10)
// offer what the stored lines of the book carried.
void Tfedtmovimien::recuerde(db::ClientDataSet &ds)
{
    const int libro = pie_de(&ds);
    ui::DataGrid *g = libro == 1 ? GrNiif : GrLocal;
    const std::pair<QString, int> columnas[] = {{kMovTerc, 7}, {kMovProy, 3}, {kMovCentro, 3}, {kMovConcepto, 10}};
    for (const auto &[campo, cuantos] : columnas) {
        const QString v = ds.text(campo).trimmed();
        if (v.isEmpty())
            continue;
        QStringList &lista = recientes_[libro][campo];
        // Removing before prepending moves a repeated value to the front instead of listing it
        // twice. With A, B, C and a limit of 3, storing C gives C, A, B; storing D after that
        // gives D, C, A, and B drops out.
        lista.removeAll(v);
        lista.prepend(v);
        while (lista.size() > cuantos)
            lista.removeLast();
        g->setPickList(campo, lista);
    }
}

// Stores the line being typed (or drops it when it has no account). False when a rule refused it.
bool Tfedtmovimien::grabe_linea_pendiente(db::ClientDataSet &ds)
{
    // grabe() calls this for both books before it sums or writes anything. A line that is not
    // being edited is already stored in its dataset and needs nothing.
    if (!mov_editando(&ds))
        return true;
    if (ds.text(kMovCuenta).trimmed().isEmpty()) {
        // Cancelling gives up what was typed: a new line disappears, and one that was there before
        // keeps its earlier values.
        ds.cancel();
        return true;
    }
    // Posting runs antes_de_grabar_linea(), so a refusal there comes back as false and stops the
    // save.
    return ds.post();
}

void Tfedtmovimien::ponga_linea_en_edicion(db::ClientDataSet *ds)
{
    if (ds->isReadOnly() || mov_editando(ds))
        return;
    // An empty book has no current line to edit, so it gets a new one.
    if (ds->isEmpty())
        ds->append();
    else
        ds->edit();
}

void Tfedtmovimien::sugiera_db_cr()
{
    db::ClientDataSet *ds = lineas();
    if (!abierto_ || !ds->isActive() || ds->isReadOnly())
        return;
    // A line that already has an amount on either side is left alone, so neither F5 nor a double
    // click overwrites a figure.
    if (!ds->isEmpty() && (!comprobante::vacio_o_cero(ds->value(kMovDeb)) || !comprobante::vacio_o_cero(ds->value(kMovCred))))
        return;
    ponga_linea_en_edicion(ds);
    db::Decimal debito, credito;
    // The current line has no amount yet, so the two sums are those of the other lines, and the
    // proposal is worked out from them. Both sides are written, which replaces an empty value as
    // well.
    comprobante::cuadre(suma(ds, kMovDeb), suma(ds, kMovCred), debito, credito);
    ds->setValue(kMovDeb, QVariant::fromValue(debito));
    ds->setValue(kMovCred, QVariant::fromValue(credito));
    totales(ds);
}

// --- the header ----------------------------------------------------------------------------------

void Tfedtmovimien::tercero_encabezado()
{
    // Runs after the box was typed in and after a pick. It settles the box and the name beside it
    // for an empty text, a search and a NIT; a NIT that is not registered is either sent to the
    // creation screen or cleared, as the user answers.
    const QString nit = EdTercero->text().trimmed();
    if (nit.isEmpty()) {
        EdNomTercero->clear();
    } else if (nit.startsWith(u'?')) {
        // Both flags are lowered before the search starts, so that activar() brings the choice
        // back to this box.
        seleccion_mandante_ = false;
        foco_rejilla_ = false;
        caja_tercero_->pregunte(nit);
    } else {
        // The NIT as people write it ("900.888.777-1") is read as every NIT box reads it: the bare
        // NIT is looked up, kept in the box and handed to the creation screen; a wrong check digit
        // or too many digits is told and the cursor stays in the box.
        QString por_que;
        const std::optional<QString> leido = lea_nit_tercero(nit, &por_que);
        // The early return skips the last line of the method, so a NIT that could not be read does
        // not become the one the local lines repeat.
        if (!leido) {
            EdNomTercero->clear();
            ui::dialogs().warning(por_que, QStringLiteral("NIT"));
            EdTercero->setFocus();
            EdTercero->selectAll();
            return;
        }
        if (*leido != nit)
            EdTercero->setText(*leido);
        const QString nombre = nombre_tercero(*leido);
        EdNomTercero->setText(nombre);
        if (nombre.isEmpty()) {
            if (ui::dialogs().question(QStringLiteral("Tercero no encontrado. Desea crearlo?")) == ui::Answer::Yes) {
                foco_rejilla_ = false;
                cree_tercero(*leido);
            } else {
                EdTercero->clear();
            }
        }
    }
    // The local book repeats the header's third party from now on, until one of its own lines
    // brings another. The remembered NIT of the NIIF book is not touched.
    ultimo_tercero_[0] = EdTercero->text().trimmed();
}

void Tfedtmovimien::mandante()
{
    const QString nit = EdMandante->text().trimmed();
    if (nit.isEmpty()) {
        EdNomMandante->clear();
        return;
    }
    if (nit.startsWith(u'?')) {
        // Tells activar() that the NIT to come belongs to the principal. foco_rejilla_ has to be
        // down as well, because activar() tests it first.
        seleccion_mandante_ = true;
        EdMandante->clear();
        foco_rejilla_ = false;
        caja_tercero_->busque(nit.mid(1));
        return;
    }
    const QString nombre = nombre_tercero(nit);
    EdNomMandante->setText(nombre);
    // An unknown principal is refused and cleared; unlike the header's third party, it is not
    // offered for creation.
    if (nombre.isEmpty()) {
        EdMandante->clear();
        ui::dialogs().information(QStringLiteral("El NIT indicado no esta registrado."));
    }
}

// --- save, delete, print, leave ------------------------------------------------------------------

bool Tfedtmovimien::hay_cambios() const
{
    if (encabezado_cambiado_)
        return true;
    // Lines already stored in a dataset count through changeCount(). The line in edit counts only
    // when something in it was modified, so opening a cell without typing does not bring up the
    // question on closing.
    for (db::ClientDataSet *ds : {CDetalle, CDetniif})
        if (ds->isActive() && (ds->changeCount() > 0 || (mov_editando(ds) && ds->isModified())))
            return true;
    return false;
}

// Saves the voucher, prints it and closes the editor. The order is fixed: cell editors, pending
// lines, balance, amount, and then the transaction, so each step sees what the one before settled.
// True means that the print was reached, which for a read-only voucher happens without writing;
// after a false the editor stays open with what was typed.
bool Tfedtmovimien::grabe()
{
    if (!abierto_ || !BtGrabar->isEnabled())
        return false;
    if (solo_lectura_) {
        imprima();
        return true;
    }
    // F2 leaves the cell in its editor, so its text has to be handed to the line first. Only then
    // is the line posted and included in the sums below.
    GrLocal->commitEditor();
    GrNiif->commitEditor();
    for (db::ClientDataSet *ds : {CDetalle, CDetniif})
        if (!grabe_linea_pendiente(*ds))
            return false;

    bool descuadre = false;
    // The sums are compared for equality, without a tolerance: 100.00 against 99.99 is refused.
    // Both books are checked before returning, so the user hears of both at once. A book without
    // lines is not checked.
    if (!permitir_descuadre_) {
        if (!CDetalle->isEmpty() && suma(CDetalle, kMovDeb) != suma(CDetalle, kMovCred)) {
            ui::dialogs().information(QStringLiteral("No puede grabar un comprobante descuadrado"));
            descuadre = true;
        }
        if (!CDetniif->isEmpty() && suma(CDetniif, kMovDeb) != suma(CDetniif, kMovCred)) {
            ui::dialogs().information(QStringLiteral("No puede grabar un comprobante NIIF descuadrado"));
            descuadre = true;
        }
    }
    if (descuadre)
        return false;

    // The amount as it shows ("1,500.00", with its thousands) or as it was typed.
    bool monto_fuera = false;
    // An empty box is no error and gives a default Decimal. A number too large for the type throws
    // before the transaction begins, and a text that is not a number sends the user back to the
    // box.
    const std::optional<db::Decimal> monto = EdMonto->text().trimmed().isEmpty()
                                                 ? std::optional<db::Decimal>(db::Decimal())
                                                 : db::parseDisplay(EdMonto->text(), &monto_fuera);
    if (monto_fuera)
        throw db::DecimalOverflow();
    if (!monto) {
        ui::dialogs().information(QStringLiteral("El monto del comprobante no es un valor válido."));
        EdMonto->setFocus();
        return false;
    }
    // The header and both books are written in one transaction: a failure leaves the voucher as it
    // was in the database and as the user typed it on the screen.
    const QStringList columnas = mov_columnas_linea();
    try {
        db::Transaction tr(fdm->Velquor);
        {
            db::Statement s(tr, QStringLiteral("update COMPROBANTE_ENCABEZADO set ENCO_CONCEPTO = ?, ENCO_REFER = ?, TERC_NIT = ?, "
                                               "ENCO_NOMTERC = ?, ENCO_MONTO = ?, ENCO_REPNIIF = ?, ENCO_MANDANTE = ?, ENCO_USUARIO = ? "
                                               "where ENCO_CONSEC = ?"));
            // Empty codes go as null, so a voucher without third party or principal does not carry
            // a blank code. The values follow the nine marks of the statement in order.
            const QString nit = EdTercero->text().trimmed();
            const QString mand = EdMandante->text().trimmed();
            s.bindAll({EdConcepto->text(), EdReferencia->text(), nit.isEmpty() ? QVariant() : QVariant(nit),
                       EdNomTercero->text().left(60), QVariant::fromValue(*monto),
                       ChNiif->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), mand.isEmpty() ? QVariant() : QVariant(mand),
                       fdm->usuario_actual, consec_});
            s.execute();
            // No row changed means that the header has gone since it was read. Throwing here
            // abandons the transaction before any line is touched.
            if (s.affectedRows() != 1)
                throw std::runtime_error("No se encontró el comprobante solicitado.");
        }
        // The lines are the database's to write (docs/comprobantes.md): both books go and come back
        // through the editor's two procedures, and the commit refuses a book that does not balance.
        {
            // The stored lines are deleted and written anew instead of being compared one by one,
            // so lines removed on the screen disappear without a step of their own.
            db::Statement s(tr, QStringLiteral("execute procedure BORRE_LINEAS_COMPROBANTE ?"));
            s.bind(0, consec_);
            s.execute();
        }
        QStringList marcas;
        // One mark for the voucher id, one for the book flag and one per column: with 20 columns,
        // i runs from 0 to 21 and gives 22 marks.
        for (int i = 0; i <= columnas.size() + 1; ++i)
            marcas << QStringLiteral("?");
        db::Statement ins(tr, QStringLiteral("execute procedure AGREGUE_LINEA_COMPROBANTE ") + marcas.join(QStringLiteral(", ")));
        for (db::ClientDataSet *ds : {CDetalle, CDetniif}) {
            for (int r = 0; r < ds->recordCount(); ++r) {
                // Rows are read by index, without moving the current one, and each value is found
                // by its field name, so the order of the dataset's fields does not matter. The
                // order sent is that of columnas.
                const QVariantList fila = ds->rowValues(r);
                auto v = [&](const QString &c) { return fila.value(ds->fieldIndex(c)); };
                // Both books go through one loop, and a line without account is passed over in
                // either.
                if (v(kMovCuenta).toString().trimmed().isEmpty())
                    continue;
                QVariantList valores{consec_, es_niif(ds) ? QStringLiteral("S") : QStringLiteral("N")};
                for (const QString &c : columnas) {
                    QVariant x = v(c);
                    // This monto is a flag of the loop and hides the header's amount of the same
                    // name. Amount columns left empty are sent as 0; the other columns keep their
                    // null.
                    const bool monto = c == kMovDeb || c == kMovCred || c == kMovBase || c == kMovPorc;
                    if (monto && (x.isNull() || x.toString().trimmed().isEmpty()))
                        x = QVariant::fromValue(db::Decimal(0));
                    valores << x;
                }
                // One statement serves the lines of both books, so the values of the line before
                // are cleared first.
                ins.clearBindings();
                ins.bindAll(valores);
                ins.execute();
            }
        }
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        // The setting with the blocking date is read again, so after a failed save the voucher is
        // open or closed by the rules in force now. The lines typed stay in the datasets.
        prepare_encabezado();
        return false;
    }
    imprima();
    return true;
}

// The print of the voucher, then the editor closes.
void Tfedtmovimien::imprima()
{
    // Reached after a save and also directly for a read-only voucher. When no print screen is
    // registered under this name, the editor just closes.
    const QString clase = QStringLiteral("Tfimprcomproba");
    if (RegistroPantallas::instancia().existe(clase)) {
        // The print screen gets the voucher through the same hand-off field from which this editor
        // took it.
        if (fdmcnt)
            fdmcnt->id_comprobante = QString::number(consec_);
        QWidget *impresion = RegistroPantallas::instancia().crear(clase, this);
        if (auto *dialogo = qobject_cast<QDialog *>(impresion)) {
            // The dialog is deleted by hand after exec(). If it also deleted itself on closing, it
            // would be destroyed twice.
            dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
            dialogo->exec();
            delete dialogo;
        } else if (impresion) {
            ejecute_modal(impresion);
        }
    }
    cierre();
}

void Tfedtmovimien::cierre()
{
    // Set before leaving, because closeEvent() asks about unsaved changes unless it is up, and
    // after a save the datasets and the header flag still count theirs.
    descartado_ = true;
    ui::ScreenBase::leave();
}

void Tfedtmovimien::borre()
{
    if (!abierto_)
        return;
    // The refusals come from the strictest on: a missing right also closes the editor, without
    // asking about changes, while the two below only explain and leave the voucher open.
    if (!fdm->valide_acceso(kMovContabilidad, 32)) {
        ui::dialogs().information(kAccesoNoPermitido);
        cierre();
        return;
    }
    // A voucher generated by another document has to be deleted through that document, so the
    // message names its type. If the name cannot be read, the error is reported and nothing is
    // deleted.
    if (tipo_ref_ != 0) {
        QString nombre;
        try {
            nombre = fdm->Velquor.selectValue(QStringLiteral("select TIDO_NOMLARGO from TIPO_DOCUMENTO where TIDO_COD = ?"), {tipo_ref_})
                         .toString()
                         .trimmed();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return;
        }
        ui::dialogs().information(QStringLiteral("Debe utilizar la opcion ") + nombre + QStringLiteral(" para borrar el comprobante"));
        return;
    }
    // A voucher of the books' closed period stays (the database refuses it too).
    if (bloqueado_) {
        ui::dialogs().information(QStringLiteral("El comprobante está en un período bloqueado."));
        return;
    }
    const QString tico = CMovimiento->text(QStringLiteral("TICO_COD")).trimmed();
    if (ui::dialogs().question(QStringLiteral("Desea borrar definitivamente el comprobante ") + tico + QStringLiteral(" ") +
                               EdPrefijo->text() + QStringLiteral(" ") + EdNumero->text() + QStringLiteral("?")) != ui::Answer::Yes)
        return;
    // The lines and the header go together or not at all. Only a manual voucher is deleted here,
    // whatever became of the row since it was read.
    try {
        db::Transaction tr(fdm->Velquor);
        // The lines go by the cascade of their key (they are the database's to write).
        for (const char *sql : {"delete from COMPROBANTE_ENCABEZADO where ENCO_CONSEC = ? and ENCO_TIPOREF = 0"}) {
            db::Statement s(tr, QString::fromLatin1(sql));
            s.bind(0, consec_);
            s.execute();
        }
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    cierre();
}

// True says that the key was used, also when the action behind it decided to do nothing, as F2
// does with its button disabled.
bool Tfedtmovimien::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        if (BtGrabar->isEnabled())
            grabe();
        return true;
    case Qt::Key_F3: borre(); return true;
    case Qt::Key_F5:
        // The cell being typed is committed first, so an amount in it is seen by the test for an
        // empty line and by the sums.
        rejilla()->commitEditor();
        sugiera_db_cr();
        return true;
    case Qt::Key_F6:
        // A flag left up by an earlier search for the principal would send this choice to the
        // wrong box.
        seleccion_mandante_ = false;
        abra_picker(QStringLiteral("Tfterceros"));
        return true;
    case Qt::Key_F7: abra_picker(QStringLiteral("Tfcentros")); return true;
    case Qt::Key_F9: abra_picker(niif_visible() ? QStringLiteral("Tfcuentasniif") : QStringLiteral("Tfcuentas")); return true;
    // F11 hides the check column of the local grid and F12 brings it back; the NIIF grid is not
    // affected.
    case Qt::Key_F11: CDetalle->setFieldVisible(kMovDesc, false); return true;
    case Qt::Key_F12: CDetalle->setFieldVisible(kMovDesc, true); return true;
    default: return false;
    }
}

void Tfedtmovimien::leave()
{
    // Esc on a line being typed in the local grid only gives up that line.
    if (!niif_visible() && (GrLocal->hasFocus() || GrLocal->isAncestorOf(QApplication::focusWidget())) && mov_editando(CDetalle)) {
        // Returning here keeps the window open. The next Esc finds no line in edit and goes on to
        // close the screen.
        CDetalle->cancel();
        return;
    }
    // The whole screen, its sub-window included; closeEvent asks about unsaved lines.
    ui::ScreenBase::leave();
}

bool Tfedtmovimien::eventFilter(QObject *objeto, QEvent *evento)
{
    // Opens the search that fits the box double-clicked. Returning true consumes the click, so the
    // box does not also select the word under the mouse, even when the line cannot be changed.
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == EdArticulo) {
        db::ClientDataSet *ds = lineas();
        if (!abierto_ || ds->isReadOnly() || ds->isEmpty())
            return true;
        QString tipo;
        try {
            // The type is read from the account now in the line, so the screen opened is the one
            // for that account.
            tipo = banderas(ds->text(kMovCuenta).trimmed(), es_niif(ds)).tipo;
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return true;
        }
        foco_rejilla_ = true;
        abra_pantalla(tipo == QLatin1String("I") ? QStringLiteral("Tfarticulos") : QStringLiteral("Tfactivos"));
        return true;
    }
    if (evento->type() == QEvent::MouseButtonDblClick && (objeto == EdTercero || objeto == EdMandante)) {
        // The box that was clicked decides where activar() puts the NIT, and the grid flag is
        // lowered because activar() tests it first.
        seleccion_mandante_ = objeto == EdMandante;
        foco_rejilla_ = false;
        caja_tercero_->abra();
        return true;
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

void Tfedtmovimien::closeEvent(QCloseEvent *evento)
{
    // A voucher that never opened, one being closed by cierre() and one without changes close
    // without a question. "No" is the answer offered by default.
    if (abierto_ && !descartado_ && hay_cambios()) {
        if (ui::dialogs().question(QStringLiteral("Desea salir del comprobante y perder los movimientos que no ha grabado?"), {},
                                   ui::Answer::Yes | ui::Answer::No, ui::Answer::No) != ui::Answer::Yes) {
            evento->ignore();
            return;
        }
    }
    // Set once the user has agreed, so that another close event for the same window does not ask
    // again.
    descartado_ = true;
    for (db::ClientDataSet *ds : {CDetalle, CDetniif})
        if (ds->isActive()) {
            // cancel() gives up the line being typed and cancelUpdates() the lines stored in the
            // dataset but not saved, so neither book is left with anything pending.
            ds->cancel();
            ds->cancelUpdates();
        }
    ui::ScreenBase::closeEvent(evento);
}
