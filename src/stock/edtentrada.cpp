/*
 * Shows one stored goods entry read only, and from it prints the entry, posts it or opens its
 * voucher, and copies it to the stock company. The constructor builds the controls, takes the id
 * left in fdmInv->id_entrada and reads header and lines; the outcome stays in abierta_, which the
 * actions test before doing anything. A refused or missing entry is reported later, from activar,
 * when the screen is visible. Other screens are found by class name in RegistroPantallas and get
 * their data through shared fields of fdm, fdmInv or fdmcnt, filled just before they open.
 */
#include "stock/edtentrada.h"

#include "accounting/contabilizacion.h"
#include "accounting/dmcnt.h"
#include "parties/comunes.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/statusline.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/menuprincipal.h"
#include "shell/pantallas.h"
#include "shell/replicador.h"
#include "stock/dminv.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The document type under which the entry's audit record, annulment reason, voucher and interface
// are looked up.
constexpr int kEdtTipoEntrada = 11;
const QString kEdtInventario = QStringLiteral("INVENTARIO");

// A disabled box cannot take the focus, so the keyboard stays with the grid and the screen's own
// keys. The parent owns the box.
QLineEdit *caja_consulta_entrada(QWidget *padre, const char *nombre)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}

}  // namespace

Tfedtentrada::Tfedtentrada(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfedtentrada"));
    setWindowTitle(QStringLiteral("Consulta de Entradas de mercancía"));
    resize(1000, 600);

    // The left join keeps an entry whose warehouse has no row in BODEGA; its name is then blank.
    // With an inner join such an entry would be reported as not found.
    CEntrada = terceros_comun::conjunto_lectura(this, "CEntrada", QStringLiteral("TEntrada"));
    CEntrada->setCommandText(QStringLiteral("select e.*, b.BODE_NOM from ENTRADAS e left join BODEGA b on b.BODE_COD = e.BODE_COD "
                                            "where e.ENTR_ID = :ID"));
    // The last three columns are not shown in the grid: ENDE_ITEM orders the lines, ARTI_COD goes
    // to the article data screen and ENDE_DESC fills the description box.
    CEntradaDet = terceros_comun::conjunto_lectura(this, "CEntradaDet", QStringLiteral("TEntdetalle"));
    CEntradaDet->setCommandText(QStringLiteral(
        "select d.ENDE_CODBAR, d.BODE_COD, d.ENDE_CANT, d.ENDE_UNIDAD, d.ENDE_LOTE, d.LOTE_VENCE, d.ENDE_STAND, d.ENDE_COSTO, "
        "d.ENDE_COSTON, d.ENDE_DTOPORC, d.ENDE_IVAMONTO, d.ENDE_CONSUMO, d.ENDE_TOTAL, d.ENDE_TOTALN, d.ENDE_ITEM, d.ARTI_COD, "
        "d.ENDE_DESC from ENTRADAS_DETALLE d where d.ENTR_ID = :ID order by d.ENDE_ITEM"));
    // The controls come before the settings and the reading, which use the grid, the dataset
    // fields and the labels made here.
    cree_controles();

    // Without fdm both stay false and the two optional columns remain hidden.
    bool consumo = false, bodega_linea = false;
    if (fdm) {
        GrDetalle->setSearchTimeout(fdm->duracion_busquedas);
        consumo = fdm->configuracion(kEdtInventario, QStringLiteral("DOCUMENTOS"),
                                     QStringLiteral("MOSTRAR COLUMNA DE IMPOCONSUMO EN DOCUMENTOS")) == QLatin1String("SI");
        bodega_linea = fdm->configuracion(kEdtInventario, QStringLiteral("DOCUMENTOS"),
                                          QStringLiteral("PERMITIR CAMBIAR BODEGA POR ITEM")) == QLatin1String("SI");
        // Copying needs both settings at SI, the general one for stock movements and the one for
        // inventory vouchers. With either one missing, the button stays hidden and replique does
        // nothing.
        copia_ = fdm->configuracion(kEdtInventario, QStringLiteral("EXISTENCIAS"),
                                    QStringLiteral("REPLICAR MOVIMIENTOS DE INVENTARIO EN COMPAÑIA DE EXISTENCIAS")) ==
                     QLatin1String("SI") &&
                 fdm->configuracion(kEdtInventario, QStringLiteral("EXISTENCIAS"),
                                    QStringLiteral("REPLICAR MOVIMIENTOS DE INVENTARIO DE COMPROBANTES DE INVENTARIO")) ==
                     QLatin1String("SI");
        // This 11 is an access number of the module, not the document type that has the same
        // value.
        acceso_ = fdm->valide_acceso(kEdtInventario, 11);
    }
    CEntradaDet->setFieldVisible(QStringLiteral("ENDE_CONSUMO"), consumo);
    CEntradaDet->setFieldVisible(QStringLiteral("BODE_COD"), bodega_linea);

    // The entry the opener asked for; the slot serves once.
    if (fdmInv) {
        // An empty or non-numeric slot converts to 0, which the test below rejects as no entry
        // asked for.
        id_ = fdmInv->id_entrada.trimmed().toLongLong();
        fdmInv->id_entrada.clear();
    }
    // Access is tested before the reading, so a user without it causes no query of the entry.
    if (acceso_ && id_ > 0)
        abierta_ = lea_entrada();
    // A refusal waits for the activation because the screen cannot usefully close itself while it
    // is still being built.
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfedtentrada::~Tfedtentrada() = default;

void Tfedtentrada::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(3);

    auto *arriba = new QHBoxLayout;
    auto *rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(6);
    rejilla->setVerticalSpacing(3);
    EdPrefijo = caja_consulta_entrada(this, "EdPrefijo");
    EdNumero = caja_consulta_entrada(this, "EdNumero");
    EdFecha = caja_consulta_entrada(this, "EdFecha");
    EdConcepto = caja_consulta_entrada(this, "EdConcepto");
    EdReferencia = caja_consulta_entrada(this, "EdReferencia");
    EdBodega = caja_consulta_entrada(this, "EdBodega");
    EdTercero = caja_consulta_entrada(this, "EdTercero");
    EdOrden = caja_consulta_entrada(this, "EdOrden");
    CbImpuestos = new QCheckBox(QStringLiteral("Imptos incluídos"), this);
    CbImpuestos->setObjectName(QStringLiteral("CbImpuestos"));
    CbImpuestos->setEnabled(false);
    for (QLineEdit *e : {EdPrefijo, EdNumero})
        e->setMaximumWidth(90);
    EdFecha->setMaximumWidth(110);
    // The grid has six columns, alternating labels and boxes. Row 0 holds three pairs; the rows
    // below hold two, with the wide box spanning columns 1 to 3.
    rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("Prefijo: "), this), 0, 0);
    rejilla->addWidget(EdPrefijo, 0, 1);
    rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("Número: "), this), 0, 2);
    rejilla->addWidget(EdNumero, 0, 3);
    rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("Fecha:"), this), 0, 4);
    rejilla->addWidget(EdFecha, 0, 5);
    rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("Concepto:"), this), 1, 0);
    rejilla->addWidget(EdConcepto, 1, 1, 1, 3);
    rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("Referencia:"), this), 1, 4);
    rejilla->addWidget(EdReferencia, 1, 5);
    rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("Bodega:"), this), 2, 0);
    rejilla->addWidget(EdBodega, 2, 1, 1, 3);
    rejilla->addWidget(CbImpuestos, 2, 4, 1, 2);
    rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("Tercero:"), this), 3, 0);
    rejilla->addWidget(EdTercero, 3, 1, 1, 3);
    rejilla->addWidget(terceros_comun::etiqueta(QStringLiteral("Orden:"), this), 3, 4);
    rejilla->addWidget(EdOrden, 3, 5);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 2);
    rejilla->setColumnStretch(5, 1);
    arriba->addLayout(rejilla, 1);

    // Who registered the entry, and when it is annulled, why.
    auto *derecha = new QVBoxLayout;
    auto *lbUltima = new QLabel(QStringLiteral("Ult.modificación:"), this);
    LbAuditoria = new QLabel(this);
    LbAuditoria->setObjectName(QStringLiteral("LbAuditoria"));
    derecha->addWidget(lbUltima);
    derecha->addWidget(LbAuditoria);
    // Stays hidden unless muestre_encabezado finds the entry annulled; the reason is filled in
    // there too.
    PnAnulado = new QFrame(this);
    PnAnulado->setObjectName(QStringLiteral("PnAnulado"));
    PnAnulado->setFrameShape(QFrame::Box);
    PnAnulado->setMaximumWidth(380);
    auto *capaAnulado = new QHBoxLayout(PnAnulado);
    auto *sello = new QLabel(QStringLiteral("ANULADA"), PnAnulado);
    sello->setObjectName(QStringLiteral("ImAnulado"));
    sello->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; font-size: 16pt; "
                                        "border: 3px solid #c00000; padding: 2px 6px; }"));
    LbAnulado = new QLabel(PnAnulado);
    LbAnulado->setObjectName(QStringLiteral("LbAnulado"));
    LbAnulado->setWordWrap(true);
    capaAnulado->addWidget(sello);
    capaAnulado->addWidget(LbAnulado, 1);
    PnAnulado->hide();
    derecha->addWidget(PnAnulado);
    derecha->addStretch();
    arriba->addLayout(derecha);
    capa->addLayout(arriba);

    struct Campo {
        const char *nombre;
        db::FieldType tipo;
        const char *titulo;
    };
    // The names must match the columns of the select in the constructor, since the dataset finds
    // its values by them. The titles contain accents and are therefore converted from UTF-8, the
    // names from Latin-1.
    const Campo campos[] = {{"ENDE_CODBAR", db::FieldType::Text, "Artículo"},
                            {"BODE_COD", db::FieldType::Text, "Bod."},
                            {"ENDE_CANT", db::FieldType::Decimal, "Cantidad"},
                            {"ENDE_UNIDAD", db::FieldType::Text, "Unidad"},
                            {"ENDE_LOTE", db::FieldType::Text, "Lote"},
                            {"LOTE_VENCE", db::FieldType::Date, "F. vencimiento"},
                            {"ENDE_STAND", db::FieldType::Text, "Stand"},
                            {"ENDE_COSTO", db::FieldType::Decimal, "Costo Unit."},
                            {"ENDE_COSTON", db::FieldType::Decimal, "Costo Niif"},
                            {"ENDE_DTOPORC", db::FieldType::Decimal, "%Dto."},
                            {"ENDE_IVAMONTO", db::FieldType::Decimal, "IVA"},
                            {"ENDE_CONSUMO", db::FieldType::Decimal, "Consumo"},
                            {"ENDE_TOTAL", db::FieldType::Decimal, "Total"},
                            {"ENDE_TOTALN", db::FieldType::Decimal, "Total Niif"},
                            {"ENDE_ITEM", db::FieldType::Integer, "Item"},
                            {"ARTI_COD", db::FieldType::Text, "Código"},
                            {"ENDE_DESC", db::FieldType::Text, "Descripción"}};
    for (const Campo &c : campos)
        CEntradaDet->addField(QString::fromLatin1(c.nombre), c.tipo).displayName = QString::fromUtf8(c.titulo);
    // Hidden columns keep their values, which the description box and datos_adicionales read from
    // the current row.
    for (const char *oculto : {"ENDE_ITEM", "ARTI_COD", "ENDE_DESC"})
        CEntradaDet->setFieldVisible(QString::fromLatin1(oculto), false);

    GrDetalle = new ui::DataGrid(this);
    GrDetalle->setObjectName(QStringLiteral("GrDetalle"));
    GrDetalle->setModel(CEntradaDet);
    // No gesture opens a cell editor, which keeps the lines read only.
    GrDetalle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrDetalle->setExportName(QStringLiteral("Edentrada"));
    GrDetalle->setPrintTitle(QStringLiteral("Consulta de Entradas de mercancía"));
    GrDetalle->setNumberFormat(QStringLiteral("ENDE_CANT"), QStringLiteral("#,###.00"));
    for (const char *monto : {"ENDE_COSTO", "ENDE_COSTON", "ENDE_IVAMONTO", "ENDE_CONSUMO", "ENDE_TOTAL", "ENDE_TOTALN"})
        GrDetalle->setNumberFormat(QString::fromLatin1(monto), QStringLiteral("#,###.00"));
    GrDetalle->setNumberFormat(QStringLiteral("ENDE_DTOPORC"), QStringLiteral("###.##"));
    capa->addWidget(GrDetalle, 1);
    // Under the lines: their count, and the sums of the quantity, the VAT and the totals.
    PieDetalle = new ui::GridFooter(GrDetalle, this);
    // Unit costs and the discount percentage are left out because their sum over several lines has
    // no meaning. The same list also drives the fixed widths below.
    const QStringList sumadas = {QStringLiteral("ENDE_CANT"), QStringLiteral("ENDE_IVAMONTO"), QStringLiteral("ENDE_TOTAL"),
                                 QStringLiteral("ENDE_TOTALN")};
    PieDetalle->setSumColumns(sumadas);
    // A summed column is as wide as a sum of hundreds of millions, whatever its lines hold.
    const int ancho = GrDetalle->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999.99")) + 14;
    for (const QString &columna : sumadas)
        GrDetalle->setFixedColumnWidth(columna, ancho);
    capa->addWidget(PieDetalle);
    // Gets its text from pie() once the lines have been read.
    LbPie = new QLabel(this);
    LbPie->setObjectName(QStringLiteral("LbPie"));

    auto *abajo = new QGridLayout;
    MeObs = new QPlainTextEdit(this);
    MeObs->setObjectName(QStringLiteral("MeObs"));
    MeObs->setReadOnly(true);
    MeObs->setMaximumHeight(48);
    EdDescripcion = caja_consulta_entrada(this, "EdDescripcion");
    abajo->addWidget(LbPie, 0, 0, 1, 3);
    abajo->addWidget(terceros_comun::etiqueta(QStringLiteral("Obs:"), this), 1, 0, Qt::AlignTop);
    abajo->addWidget(MeObs, 1, 1);
    abajo->addWidget(EdDescripcion, 1, 2, Qt::AlignTop);
    abajo->setColumnStretch(1, 1);
    abajo->setColumnStretch(2, 1);
    capa->addLayout(abajo);

    auto *teclas = new QHBoxLayout;
    BtImprimir = terceros_comun::boton(QStringLiteral("F2: Imprimir"), this, "BtImprimir");
    BtContabilidad = terceros_comun::boton(QStringLiteral("F11:Contabilidad"), this, "BtContabilidad");
    BtReplicar = terceros_comun::boton(QStringLiteral("Replicar Inv."), this, "BtReplicar");
    BtSalir = terceros_comun::boton(QStringLiteral("ESC: Salir"), this, "BtSalir");
    // Hidden until an entry is read; muestre_encabezado decides whether it may show.
    BtReplicar->hide();
    teclas->addStretch();
    for (QPushButton *b : {BtReplicar, BtContabilidad, BtImprimir, BtSalir})
        teclas->addWidget(b);
    capa->addLayout(teclas);
    // The print screen is its own area's: F2 and its button come alive when it is part of the program.
    RegistroPantallas::instancia().enlace(BtImprimir, QStringLiteral("Tfimprentrada"));

    // Connected before the constructor reads the entry, so row changes during the reading are not
    // missed. Without a current row the box is emptied, so it does not keep the description of a
    // former line.
    connect(CEntradaDet, &db::ClientDataSet::currentRowChanged, this, [this] {
        EdDescripcion->setText(CEntradaDet->currentRow() >= 0 ? CEntradaDet->text(QStringLiteral("ENDE_DESC")) : QString());
        EdDescripcion->setCursorPosition(0);
    });
    // Buttons and function keys share these methods, so the conditions for each action are tested
    // inside the method and not here.
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima(); });
    connect(BtContabilidad, &QPushButton::clicked, this, [this] { contabilice(); });
    connect(BtReplicar, &QPushButton::clicked, this, [this] { replique(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
}

// --- reading -------------------------------------------------------------------------------------

bool Tfedtentrada::lea_entrada()
{
    // The dataset is closed first so that opening it runs the query again with the new ID.
    CEntrada->close();
    CEntrada->setParam(QStringLiteral("ID"), id_);
    // A failed opening and an id without a row both give false, and activar then shows the same
    // message for either.
    if (!CEntrada->open() || CEntrada->isEmpty())
        return false;
    CEntradaDet->close();
    CEntradaDet->setParam(QStringLiteral("ID"), id_);
    CEntradaDet->open();
    // All lines are brought in now, because the count in pie() and the sums under the grid have to
    // cover the whole entry and not just the rows fetched so far.
    CEntradaDet->fetchAll();
    // Prefix, number, date and annulment are kept in members; the posting and the copy use some of
    // them later without going back to the dataset.
    prefijo_ = CEntrada->text(QStringLiteral("PREF_PRE")).trimmed();
    numero_ = CEntrada->text(QStringLiteral("ENTR_NUMERO")).trimmed();
    fecha_ = CEntrada->value(QStringLiteral("ENTR_FECHA")).toDate();
    // Only an S counts as annulled; a null or any other value leaves the entry in effect.
    anulada_ = CEntrada->text(QStringLiteral("ENTR_ANULADO")) == QLatin1String("S");
    // Comes after the lines are open, because the header display includes their count.
    muestre_encabezado();
    return true;
}

// Fills the boxes from the header row just read. The audit record and the annulment reason are
// queried separately, and a failure in either is reported without keeping the entry from being
// shown.
void Tfedtentrada::muestre_encabezado()
{
    EdPrefijo->setText(prefijo_);
    EdNumero->setText(numero_);
    EdFecha->setText(fecha_.toString(QStringLiteral("yyyy/MM/dd")));
    EdConcepto->setText(CEntrada->text(QStringLiteral("ENTR_CONC")));
    EdReferencia->setText(CEntrada->text(QStringLiteral("ENTR_REFER")));
    EdBodega->setText(CEntrada->text(QStringLiteral("BODE_NOM")));
    EdTercero->setText(CEntrada->text(QStringLiteral("ENTR_NOMTERC")));
    EdOrden->setText(CEntrada->text(QStringLiteral("ENTR_ORDEN")));
    // A long text shows from its start.
    for (QLineEdit *e : {EdPrefijo, EdNumero, EdFecha, EdConcepto, EdReferencia, EdBodega, EdTercero, EdOrden})
        e->setCursorPosition(0);
    CbImpuestos->setChecked(CEntrada->text(QStringLiteral("ENTR_IMPTOS")) == QLatin1String("S"));
    MeObs->setPlainText(CEntrada->text(QStringLiteral("ENTR_OBS")));
    LbPie->setText(pie());

    QString registro;
    try {
        // Takes the newest insertion record of the entry. The hour is cut to 8 characters, so
        // 10:15:30.1200 shows as 10:15:30. If one of the joined parts is null the whole text is
        // null and the label ends after its caption.
        registro = fdm->Velquor
                       .selectValue(QStringLiteral("select first 1 AUDI_FECHA || '-' || substring(AUDI_HORA from 1 for 8) || '-' || "
                                                   "AUDI_USUARIO AUDIT from AUDITORIA where TIDO_COD = ? and AUDI_OPER = 'I' and "
                                                   "AUDI_IDDOC = ? order by AUDI_FECHA desc, AUDI_HORA desc"),
                                    {kEdtTipoEntrada, id_})
                       .toString();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    LbAuditoria->setText(QStringLiteral("Registro: ") + registro);

    // An annulled entry is not offered for copying; replique tests the same conditions again.
    BtReplicar->setVisible(copia_ && !anulada_);
    if (anulada_) {
        QString razon;
        try {
            // The id is held as a 64-bit number and narrowed here, as it is for the posting, so it
            // has to fit in an int.
            razon = fdm->razon_anulacion(kEdtTipoEntrada, int(id_));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        LbAnulado->setText(razon);
        PnAnulado->show();
        // This also stops F11, since contabilice tests whether the button is enabled. Printing
        // stays available.
        BtContabilidad->setEnabled(false);
    }
}

// With the lines closed the count is 0 instead of a question to an inactive dataset; twelve lines
// give "Líneas: 12".
QString Tfedtentrada::pie() const
{
    return QStringLiteral("Líneas: %1").arg(CEntradaDet->isActive() ? CEntradaDet->recordCount() : 0);
}

void Tfedtentrada::activar()
{
    // An activation that arrives while the screen is hidden is ignored, so the notice waits until
    // it can be seen.
    if (!isVisible())
        return;
    if (!abierta_) {
        // The text depends on acceso_: lack of permission is told apart from an entry that was not
        // found, and the latter also covers an empty id slot.
        terceros_comun::avise_y_cierre(this, avisado_,
                                       acceso_ ? QStringLiteral("No se encuentra la entrada solicitada") : kAccesoNoPermitido);
        return;
    }
}

// --- printing ------------------------------------------------------------------------------------

void Tfedtentrada::imprima()
{
    const QString clase = QStringLiteral("Tfimprentrada");
    // Without an entry or without the print screen, F2 does nothing and shows no message.
    if (!abierta_ || !RegistroPantallas::instancia().existe(clase))
        return;
    // The constructor emptied this slot when it took the id, so it is filled again for the print
    // screen.
    if (fdmInv)
        fdmInv->id_entrada = QString::number(id_);
    QWidget *impresion = RegistroPantallas::instancia().crear(clase, this);
    if (auto *dialogo = qobject_cast<QDialog *>(impresion)) {
        // The dialog must survive its own closing, because it is deleted explicitly after exec
        // returns. With delete on close left on, it could be destroyed twice.
        dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
        dialogo->exec();
        delete dialogo;
    } else {
        ejecute_modal(impresion);
    }
}

// --- accounting ----------------------------------------------------------------------------------

void Tfedtentrada::contabilice()
{
    // F11 arrives here without passing through the button, so the button's state has to be tested
    // as well.
    if (!abierta_ || !BtContabilidad->isEnabled() || !fdm || !fdmInv)
        return;
    QVariant comprobante;
    try {
        // If several vouchers refer to the entry, the one with the lowest ENCO_CONSEC is taken.
        comprobante = fdm->Velquor.selectValue(QStringLiteral("select first 1 ENCO_CONSEC from COMPROBANTE_ENCABEZADO "
                                                              "where ENCO_TIPOREF = ? and ENCO_IDREF = ? order by ENCO_CONSEC"),
                                               {kEdtTipoEntrada, id_});
    } catch (const std::exception &e) {
        // A failed search must not pass for an entry without voucher, since the code below would
        // then post it, perhaps a second time.
        fdm->ENoManejada(e);
        return;
    }
    if (comprobante.isNull() || !comprobante.isValid()) {
        // Not posted yet: posted now with the interface of its prefix.
        const int interfaz = fdmInv->abre_interfaz(kEdtTipoEntrada, prefijo_, true);
        // Zero means that there is no interface to post with, because none is defined or the user
        // cancelled. Nothing has been posted at this point.
        if (interfaz == 0)
            return;
        // The entry's own date goes to the posting, not today's. The voucher id it answers is
        // handed on for the closing steps, even when it is 0.
        const int idc = fdmInv->contabilice_entrada(int(id_), interfaz, fecha_);
        complete_contabilizacion(kEdtTipoEntrada, int(id_), idc);
        return;
    }
    // Its voucher, in the voucher editor: nothing while that screen is not part of the program.
    const QString editor = QStringLiteral("Tfedtmovimien");
    if (!RegistroPantallas::instancia().existe(editor))
        return;
    // This permission concerns opening an existing voucher; posting a new one above does not ask
    // for it.
    if (!fdm->acceso_editacomproba(fdm->usuario_actual, QStringLiteral("CONTABILIDAD"), 31)) {
        ui::dialogs().information(kAccesoNoPermitido);
        return;
    }
    // The editor gets the voucher through this slot, so it has to be filled before the screen
    // opens.
    if (fdmcnt)
        fdmcnt->id_comprobante = comprobante.toString();
    abra_pantalla(editor);
}

// --- the copy in the stock company ---------------------------------------------------------------

void Tfedtentrada::replique()
{
    // These repeat the conditions that make the button visible, so the method holds them whoever
    // calls it.
    if (!abierta_ || !copia_ || anulada_ || !fdm)
        return;
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    // The copy runs without returning to the event loop, so repaint() draws at once where update()
    // would wait until the end. The callback captures this screen and lives no longer than the
    // local replicador.
    replicador.avance = [this](const QString &texto) {
        if (fdm->statusLine())
            fdm->statusLine()->showText(texto);
        repaint();
    };
    TReplicador::Documento doc;
    try {
        // Reading is a step of its own, so an error here is reported before any copying has begun.
        doc = replicador.lea_documento(u'E', false, id_, QStringLiteral("Ent No."));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // An empty header means there is nothing to copy, and the method ends without a message.
    if (doc.encabezado.isEmpty())
        return;
    TReplicador::muestre(replicador.replique_documento(doc));
}

// --- keys ----------------------------------------------------------------------------------------

void Tfedtentrada::datos_adicionales()
{
    // Opens the article data screen for the current line, so it needs a selected row. The article
    // code travels in fdm->articulo_ficha, which has to be set before the screen opens.
    const QString clase = QStringLiteral("Tfdatosadicart");
    if (!abierta_ || CEntradaDet->currentRow() < 0 || !RegistroPantallas::instancia().existe(clase))
        return;
    if (fdm)
        fdm->articulo_ficha = CEntradaDet->text(QStringLiteral("ARTI_COD")).trimmed();
    abra_pantalla(clase);
}

bool Tfedtentrada::functionKey(int key)
{
    // F2 and F11 count as handled even when their action finds nothing to do. F8 and F12 answer
    // false if their screen cannot open, which leaves the key to whoever else may want it.
    switch (key) {
    case Qt::Key_F2:
        imprima();
        return true;
    case Qt::Key_F11:
        contabilice();
        return true;
    case Qt::Key_F8:    // the documents crossed with the entry
    case Qt::Key_F12: { // its notes
        const QString clase = key == Qt::Key_F8 ? QStringLiteral("Tfcrucesdoc") : QStringLiteral("Tfnotasdoc");
        if (!abierta_ || !fdm || !RegistroPantallas::instancia().existe(clase))
            return false;
        // Both screens learn their document from these two text fields, type and id together, so
        // the pair is set before either one opens.
        fdm->tipo_documento_consulta = QString::number(kEdtTipoEntrada);
        fdm->id_documento_consulta = QString::number(id_);
        abra_pantalla(clase);
        return true;
    }
    default:
        return false;
    }
}

bool Tfedtentrada::shortcutKey(QKeyEvent *event)
{
    // The keypad flag is removed because Qt may add it to a key event without the user holding a
    // modifier. The comparison is otherwise exact, so Ctrl+Shift+F6 is not taken for Shift+F6.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (mods == Qt::ShiftModifier && event->key() == Qt::Key_F6) {
        datos_adicionales();
        return true;
    }
    return false;
}
