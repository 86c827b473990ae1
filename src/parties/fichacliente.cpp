/*
 * Builds the customer card, both to create a customer and to modify one. A third party row is the
 * master of three detail sets (customer, branches, contacts), and a list of links ties boxes to
 * columns: muestre carries rows to boxes, tome carries boxes back, and one applyUpdates on the
 * master sends the lot. The detail rows need a posted master, so prepare_maestro and
 * asegure_cliente run before one is added. While lists are being filled, cargando_ keeps the
 * change handlers quiet. The two screens derived from the card supply defaults and what follows a
 * save.
 */
#include "parties/fichacliente.h"

#include "parties/cliente.h"
#include "parties/comunes.h"
#include "parties/diassemana.h"
#include "parties/dmter.h"
#include "parties/fichatercero.h"
#include "parties/pantallas_terceros.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/statusline.h"
#include "shell/activoelegido.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"
#include "shell/principal.h"
#include "shell/replicador.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

using namespace terceros_comun;

// The value stands for null in both directions: enlace_fecha shows a null or invalid column as
// this date and saves this date as null. A real 1900/01/01 in the database therefore reads as
// empty and is saved back as null.
const QDate kSinFechaCli(1900, 1, 1);   // what a date box shows as "no date"
const QString kModuloCartera = QStringLiteral("CARTERA");
const QString kModuloFacturacion = QStringLiteral("FACTURACION");
const QString kNegadoCliente = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// An absent data module gives empty text, so a test such as == "SI" falls to its other branch. The
// property is read as UTF-8 because some names carry letters like the Ñ of PESTAÑA; module and
// category are read as Latin-1 and have to stay plain ASCII.
QString config_cli(const char *modulo, const char *categoria, const char *propiedad)
{
    return fdm ? fdm->configuracion(QString::fromLatin1(modulo), QString::fromLatin1(categoria), QString::fromUtf8(propiedad))
               : QString();
}

// A value that toDecimal accepts goes through toPlainString instead of QVariant's own text, which
// can write a large double with an exponent. Null gives empty text, and a value that cannot be
// converted keeps its own text.
QString texto_numero_cli(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    QString t = v.toString();
    if (const auto d = db::toDecimal(v))
        t = d->toPlainString();
    return t;
}

// Qt shows the special text while the date equals the minimum, so the minimum, the starting date
// and kSinFechaCli have to be the same day for the box to look blank. The special text is one
// space because Qt takes an empty one as no special text at all, and the box would then show
// 1900/01/01.
ui::DateBox *fecha_cli(QWidget *padre, const char *nombre)
{
    auto *d = new ui::DateBox(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    d->setMinimumDate(kSinFechaCli);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setCalendarPopup(true);
    d->setDate(kSinFechaCli);
    return d;
}

// A list whose first entry is "nothing chosen".
void llene_cli(QComboBox *lista, const QList<cliente::Opcion> &opciones, bool conCodigo = false)
{
    // The chosen code is remembered before clear() and looked up again afterwards, with signals
    // held so that refilling does not count as a choice by the user. A code the new rows lack
    // falls to entry 0, the empty one: with "5" chosen and rows 1, 2 and 3 coming back, findData
    // gives -1 and the list ends with nothing chosen.
    const QString actual = lista->currentData().toString();
    QSignalBlocker bloqueo(lista);
    lista->clear();
    lista->addItem(QString(), QString());
    for (const cliente::Opcion &o : opciones)
        lista->addItem(conCodigo ? o.codigo + QStringLiteral(" ") + o.nombre : o.nombre, o.codigo);
    const int i = lista->findData(actual);
    lista->setCurrentIndex(i < 0 ? 0 : i);
}

// The first column of the query becomes the code and the second the name, so a select passed here
// has to name them in that order. Nothing is caught here: an exception from the select goes up to
// the caller, and the change handlers below hand it to ENoManejada.
QList<cliente::Opcion> opciones_cli(const QString &sql, const QVariantList &params = {})
{
    QList<cliente::Opcion> lista;
    for (const db::Row &r : fdm->Velquor.select(sql, params))
        lista << cliente::Opcion{r.text(0), r.text(1)};
    return lista;
}

// Choosing from code goes through here instead of setCurrentIndex, because the held signals keep
// zona_cambiada, canal_cambiado and the others from taking a value read from a row as a choice by
// the user. Null is looked up as the empty code.
void elija_cli(QComboBox *lista, const QVariant &v)
{
    const QString codigo = v.isNull() ? QString() : v.toString();
    QSignalBlocker bloqueo(lista);
    elija_codigo(lista, codigo);
}

QHBoxLayout *con_boton_cli(QWidget *caja, QPushButton *boton)
{
    auto *capa = new QHBoxLayout;
    capa->setSpacing(2);
    capa->addWidget(caja, 1);
    boton->setFixedWidth(24);
    capa->addWidget(boton);
    return capa;
}

// Columns 0 and 2 hold captions and columns 1 and 3 the boxes, which share the spare width. The
// fila_cli helpers put the caption at column c and the box at c + 1, so c is 0 or 2 on these
// grids. Two pairs share a row when the first call passes f and the second f++.
QGridLayout *rejilla_cli(QWidget *w)
{
    auto *g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return g;
}

void fila_cli(QGridLayout *g, int f, int c, const QString &texto, QWidget *caja)
{
    g->addWidget(etiqueta(texto, caja->parentWidget(), caja), f, c);
    g->addWidget(caja, f, c + 1);
}

void fila_cli(QGridLayout *g, int f, int c, const QString &texto, QWidget *caja, QPushButton *boton)
{
    g->addWidget(etiqueta(texto, caja->parentWidget(), caja), f, c);
    g->addLayout(con_boton_cli(caja, boton), f, c + 1);
}

// Text that is not a whole number gives false, and n is then 0: " 12 " gives 12, while "12.5",
// "7a" and an empty cell give false. Callers test the result before they use n.
bool entero_cli(const QVariant &v, int &n)
{
    bool ok = false;
    n = v.toString().trimmed().toInt(&ok);
    return ok;
}

}  // namespace

// === the card ======================================================================================

FichaCliente::FichaCliente(const QString &nombre, const QString &titulo, bool modificar, QWidget *parent)
    : ui::ScreenBase(parent), modificar_(modificar)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // Read before cree_controles, which uses them while building: letras_en_nit_ for the NIT box
    // and unificar_ to lock the collector's list. agencia_ is passed later to the queries for
    // sellers, collectors, price lists and districts; without a data module it is 0.
    letras_en_nit_ = letras_en_nit();
    agencia_ = fdm ? fdm->agencia_usuario : 0;
    unificar_ = config_cli("CARTERA", "COMISIONES", "UNIFICAR CODIGOS DE VENDEDORES Y COBRADORES") == QLatin1String("SI");

    TTercero = conjunto_tercero(this);
    // Each detail reads its rows by the :TERC_NIT parameter, which carries the name of the master
    // field that addDetail links on, so customer, branches and contacts follow the third party in
    // TTercero. The update table and key fields tell where and by which columns a changed row is
    // written; branches and contacts need a second key column because one NIT can have several of
    // them.
    auto detalle = [this](const char *nombreDs, const QString &sql, const QString &tabla, const QStringList &claves) {
        auto *ds = new db::ClientDataSet(fdm->Velquor, QString::fromLatin1(nombreDs), this);
        ds->setObjectName(QString::fromLatin1(nombreDs));
        ds->setProviderName(QString::fromLatin1(nombreDs));
        ds->setCommandText(sql);
        ds->setUpdateTable(tabla);
        ds->setKeyFields(claves);
        TTercero->addDetail(ds, {QStringLiteral("TERC_NIT")});
        return ds;
    };
    TClientes = detalle("TClientes", QStringLiteral("SELECT * FROM CLIENTES WHERE TERC_NIT = :TERC_NIT"),
                        QStringLiteral("CLIENTES"), {QStringLiteral("TERC_NIT")});
    TSucursales = detalle("TSucursales", QStringLiteral("SELECT * FROM CLIENTE_SUCURSALES WHERE TERC_NIT = :TERC_NIT"),
                          QStringLiteral("CLIENTE_SUCURSALES"), {QStringLiteral("TERC_NIT"), QStringLiteral("CLCU_COD")});
    TContactos = detalle("TContactos",
                         QStringLiteral("SELECT * FROM TERCEROS_CONTACTOS WHERE TERC_NIT = :TERC_NIT ORDER BY TECC_ITEM"),
                         QStringLiteral("TERCEROS_CONTACTOS"), {QStringLiteral("TERC_NIT"), QStringLiteral("TECC_ITEM")});
    // Branches first, contacts next: both after the customer row their keys name.
    TSucursales->setApplyOrder({QStringLiteral("CLCU_COD")});
    ui::setDropNewRowWithoutKey(*TSucursales, {QStringLiteral("CLCU_COD")});
    ui::setDropNewRowWithoutKey(*TContactos, {QStringLiteral("TECC_IDENTIFICA"), QStringLiteral("TECC_NOMBRE")});

    // Runs when the customer row is appended. The code starts as the NIT, taken from the row or,
    // if that is still blank, from the box, and is cut to 20 characters. lista_defecto is virtual,
    // so each screen supplies its own price list. These are starting values: tome later writes the
    // linked boxes over them.
    TClientes->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("CLIE_ESTADO"), QStringLiteral("A"));
        QString nit = TTercero->text(QStringLiteral("TERC_NIT")).trimmed();
        if (nit.isEmpty() && EdNit)
            nit = EdNit->text().trimmed();
        if (!nit.isEmpty())
            ds.setValue(QStringLiteral("CLIE_COD"), nit.left(20));
        for (const char *c : {"CLIE_RTEFTE", "CLIE_RTEIVA", "CLIE_RTEICA", "CLIE_VISITA", "CLIE_LLAMADA", "CLIE_ENTREGA"})
            ds.setValue(QString::fromLatin1(c), 0);
        for (const char *c : {"CLIE_EXENTO", "CLIE_RESALTAR", "CLIE_CODOBL"})
            ds.setValue(QString::fromLatin1(c), QStringLiteral("N"));
        ds.setValue(QStringLiteral("CLIE_DETALLE"),
                    config_cli("FACTURACION", "FACTURAS", "BUSCAR FACTURAS POR DETALLE DEL CLIENTE EN LUGAR DE POR VENDEDOR") ==
                            QLatin1String("SI")
                        ? QStringLiteral("S")
                        : QStringLiteral("N"));
        const QString lista = lista_defecto();
        if (!lista.isEmpty())
            ds.setValue(QStringLiteral("LIPR_COD"), lista);
    };
    TSucursales->onNewRecord = [this](db::ClientDataSet &ds) { sucursal_nueva(ds); };
    TSucursales->beforePost = [this](db::ClientDataSet &ds) { sucursal_por_grabar(ds); };
    // Contacts are numbered by a counter kept in the card, raised before use: from 4, the next two
    // contacts are 5 and 6. It starts at 0 for a new customer and at the result of
    // cliente::ultimo_contacto when one is read. A contact dropped before saving leaves its number
    // unused.
    TContactos->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("TECC_ITEM"), ++contador_);
    };
    cree_controles();
}

FichaCliente::~FichaCliente() = default;

// --- the form ------------------------------------------------------------------------------------

void FichaCliente::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    capa->setSpacing(3);
    // The boxes and tabs scroll where the main window is lower than the card; the buttons stay.
    auto *desliza = new QScrollArea(this);
    desliza->setObjectName(QStringLiteral("SbCuerpo"));
    desliza->setFrameShape(QFrame::NoFrame);
    desliza->setWidgetResizable(true);
    desliza->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *cuerpo = new QWidget(desliza);
    cuerpo->setObjectName(QStringLiteral("Cuerpo"));
    auto *capaCuerpo = new QVBoxLayout(cuerpo);
    capaCuerpo->setContentsMargins(0, 0, 0, 0);
    capaCuerpo->setSpacing(3);
    // Across, the boxes share the card's width as they always did; down, they keep the height they
    // need and scroll below it.
    cuerpo->setMinimumSize(1, 490);
    desliza->setWidget(cuerpo);
    capa->addWidget(desliza, 1);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // The grid joins the body's layout while still empty, so a box added to it later moves at once
    // from the card, its first parent, to the scrolling body.
    capaCuerpo->addLayout(g);
    int f = 0;

    cajas_nit(this, letras_en_nit_, EdNit, EdDv);
    if (modificar_) {
        EdNit->setReadOnly(true);
        EdNit->setValidator(nullptr);
    }
    CbTipoId = lista(this, "CbTipoId");
    fila_nit(g, f++, this, QStringLiteral("Identificación:"), EdNit, EdDv, CbTipoId);

    cajas_partes(this, EdApellido1, EdApellido2, EdNombre1, EdNombre2);
    dos_cajas(g, f++, QStringLiteral("1er. apellido:"), EdApellido1, QStringLiteral("2do. apellido:"), EdApellido2);
    dos_cajas(g, f++, QStringLiteral("1er. nombre:"), EdNombre1, QStringLiteral("2do. nombre:"), EdNombre2);
    EdNombre = caja(this, "EdNombre", 60);
    caja_ancha(g, f++, QStringLiteral("Razon social:"), EdNombre);
    EdDireccion = caja(this, "EdDireccion", 60);
    caja_ancha(g, f++, QStringLiteral("Dirección notifica:"), EdDireccion);
    fila_lugares(g, f++, this, CbCiudad, BtCiudad, "BtCiudad", CbPais, BtPais, "BtPais");
    EdTelefonos = caja(this, "EdTelefonos", 40);
    EdFax = caja(this, "EdFax", 25);
    dos_cajas(g, f++, QStringLiteral("Teléfonos:"), EdTelefonos, QStringLiteral("Fax:"), EdFax);
    EdCelular = caja(this, "EdCelular", 25);
    EdEmail = caja(this, "EdEmail", 100);
    BtCorreo = boton(QStringLiteral("@"), this, "BtCorreo");
    fila_cli(g, f, 0, QStringLiteral("Celular:"), EdCelular);
    fila_cli(g, f++, 2, QStringLiteral("e-mail:"), EdEmail, BtCorreo);
    EdContacto = caja(this, "EdContacto", 60);
    EdBarrio = caja(this, "EdBarrio", 60);
    CbBarrio = lista(this, "CbBarrio");
    fila_cli(g, f, 0, QStringLiteral("Contacto/Razón social:"), EdContacto);
    auto *barrio = new QHBoxLayout;
    barrio->addWidget(EdBarrio);
    barrio->addWidget(CbBarrio);
    g->addWidget(etiqueta(QStringLiteral("Barrio:"), this, EdBarrio), f, 2);
    g->addLayout(barrio, f++, 3);

    Pestanas = new QTabWidget(this);
    Pestanas->setObjectName(QStringLiteral("Pestanas"));
    Pestanas->setMinimumHeight(250);
    capaCuerpo->addWidget(Pestanas, 1);
    // The order of the page builders matters: cree_clasificacion uses the seller's list and
    // button, and cree_adicionales connects to EdDesde, all of which cree_cartera makes. The pages
    // also have to exist before the links below, which copy the box pointers into their functions.
    TsCartera = cree_cartera();
    Pestanas->addTab(TsCartera, QStringLiteral("Cartera"));

    TsSucursales = new QWidget(this);
    TsSucursales->setObjectName(QStringLiteral("TsSucursales"));
    {
        auto *c = new QVBoxLayout(TsSucursales);
        c->setContentsMargins(2, 2, 2, 2);
        GrSucursales = new ui::DataGrid(TsSucursales);
        GrSucursales->setObjectName(QStringLiteral("GrSucursales"));
        GrSucursales->setModel(TSucursales);
        GrSucursales->setExportName(QStringLiteral("sucursales"));
        c->addWidget(GrSucursales);
    }
    Pestanas->addTab(TsSucursales, QStringLiteral("Sucursales"));

    TsClasifica = cree_clasificacion();
    Pestanas->addTab(TsClasifica, modificar_ ? QStringLiteral("Clasifica") : QStringLiteral("Clasificación"));

    TsContactos = new QWidget(this);
    TsContactos->setObjectName(QStringLiteral("TsContactos"));
    {
        auto *c = new QVBoxLayout(TsContactos);
        c->setContentsMargins(2, 2, 2, 2);
        GrContactos = new ui::DataGrid(TsContactos);
        GrContactos->setObjectName(QStringLiteral("GrContactos"));
        GrContactos->setModel(TContactos);
        GrContactos->setExportName(QStringLiteral("contactos"));
        c->addWidget(GrContactos, 1);
        BtRelaciones = ui::pickerButton(QStringLiteral("Relaciones"), TsContactos, "BtRelaciones");
        c->addWidget(BtRelaciones, 0, Qt::AlignRight);
    }
    // Anything but CONTACTOS, an empty setting included, gives the longer caption on the modify
    // card; the new card does not read the setting and shows Contactos.
    const bool familiares = modificar_ && config_cli("CARTERA", "CLIENTES", "NOMBRE DE LA PESTAÑA DE CONTACTOS/FAMILIARES") !=
                                              QLatin1String("CONTACTOS");
    Pestanas->addTab(TsContactos, familiares ? QStringLiteral("Familiares/Contactos") : QStringLiteral("Contactos"));
    TsImpuestos = cree_impuestos();
    Pestanas->addTab(TsImpuestos, QStringLiteral("Impuestos"));
    TsContable = cree_contable();
    Pestanas->addTab(TsContable, QStringLiteral("Contabilización"));
    TsAdicionales = cree_adicionales();
    Pestanas->addTab(TsAdicionales, QStringLiteral("Adicionales"));

    auto *botones = new QHBoxLayout;
    BtGrabar = boton(modificar_ ? QStringLiteral("F2:Guardar") : QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = boton(modificar_ ? QStringLiteral("Esc:Cancelar") : QStringLiteral("ESC:Cancelar"), this, "BtCancelar");
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    botones->addStretch();
    capa->addLayout(botones);

    // The weekday panel belongs to no layout: it lies over the card, and muestre_dias gives it its
    // place each time it is shown.
    PnProgramacion = new TProgramacionContactos(this);

    // --- links -----------------------------------------------------------------------------------
    enlace_texto(TTercero, EdNit, QStringLiteral("TERC_NIT"));
    enlace_texto(TTercero, EdDv, QStringLiteral("TERC_DV"));
    enlace_lista(TTercero, CbTipoId, QStringLiteral("TERC_TIPOID"));
    enlace_texto(TTercero, EdApellido1, QStringLiteral("TERC_APELLIDO1"));
    enlace_texto(TTercero, EdApellido2, QStringLiteral("TERC_APELLIDO2"));
    enlace_texto(TTercero, EdNombre1, QStringLiteral("TERC_NOMBRE1"));
    enlace_texto(TTercero, EdNombre2, QStringLiteral("TERC_NOMBRE2"));
    enlace_texto(TTercero, EdNombre, QStringLiteral("TERC_NOM"));
    enlace_texto(TTercero, EdDireccion, QStringLiteral("TERC_DIR"));
    // The city is kept twice, as code and as name. This link takes the code and, when showing,
    // also hands the stored name to elija_codigo; the next one writes the name from the list's
    // text, cut to 40 characters, and shows nothing because the list is already in place. With no
    // city chosen the name becomes null too.
    enlaces_ << Enlace{TTercero, QStringLiteral("CIUD_COD"), [this] { return texto_o_nulo(CbCiudad->currentData().toString()); },
                       [this](const QVariant &v) {
                           QSignalBlocker b(CbCiudad);
                           elija_codigo(CbCiudad, v.toString(), TTercero->isEmpty() ? QString() : TTercero->text(QStringLiteral("TERC_CIU")));
                       },
                       {}};
    enlaces_ << Enlace{TTercero, QStringLiteral("TERC_CIU"),
                       [this] { return CbCiudad->currentData().toString().isEmpty() ? QVariant() : QVariant(CbCiudad->currentText().left(40)); },
                       [](const QVariant &) {}, {}};
    enlace_lista(TTercero, CbPais, QStringLiteral("PAIS_ID"));
    enlace_texto(TTercero, EdTelefonos, QStringLiteral("TERC_TEL"));
    enlace_texto(TTercero, EdFax, QStringLiteral("TERC_FAX"));
    enlace_texto(TTercero, EdCelular, QStringLiteral("TERC_CEL"));
    enlace_texto(TTercero, EdEmail, QStringLiteral("TERC_EMAIL"));
    enlace_texto(TTercero, EdContacto, QStringLiteral("TERC_CONTACTO"));
    enlace_texto(TTercero, EdBarrio, QStringLiteral("TERC_BARRIO"));
    enlace_texto(TTercero, EdActividad, QStringLiteral("TERC_ACTIVIDAD"));
    enlace_lista(TTercero, CbConcepto, QStringLiteral("TERC_CONCSH"));
    // The last argument asks for the account to be checked when the user leaves the box. It is
    // true for the five accounts that a change of district also fills, and false for the rest,
    // which are linked without that check.
    enlace_cuenta(EdCtaTercero, QStringLiteral("TERC_CTACLIENTE"), true);
    enlace_cuenta(EdCtaVenta, QStringLiteral("TERC_CTAVENTA"), true);
    enlace_cuenta(EdCtaRtefte, QStringLiteral("TERC_CTARTFTE"), true);
    enlace_cuenta(EdCtaRteiva, QStringLiteral("TERC_CTARTIVA"), true);
    enlace_cuenta(EdCtaRteica, QStringLiteral("TERC_CTARTICA"), true);
    enlace_cuenta(EdCtaRtcree, QStringLiteral("TERC_CTARCREE"), false);
    enlace_cuenta(EdCtaTerceroNiif, QStringLiteral("TERC_CTACLIENIIF"), false);
    enlace_cuenta(EdCtaVentaNiif, QStringLiteral("TERC_CTAVTANIIF"), false);
    enlace_cuenta(EdCtaRtefteNiif, QStringLiteral("TERC_CTARFTENIIF"), false);
    enlace_cuenta(EdCtaRteivaNiif, QStringLiteral("TERC_CTARIVANIIF"), false);
    enlace_cuenta(EdCtaRteicaNiif, QStringLiteral("TERC_CTARICANIIF"), false);
    enlace_cuenta(EdCtaRtcreeNiif, QStringLiteral("TERC_CTARCREENIIF"), false);
    // eventFilter offers events to doble_clic_cuenta together with this list, so a box needs both
    // things to react to a double click: a place in the list and the filter installed below.
    cuentasDobleClic_ = {EdCtaTercero, EdCtaTerceroNiif, EdCtaRtcree};
    GrSucursales->installEventFilter(this);
    GrContactos->installEventFilter(this);
    for (QLineEdit *e : cuentasDobleClic_)
        e->installEventFilter(this);

    enlace_texto(TClientes, EdCodigo, QStringLiteral("CLIE_COD"));
    enlace_lista(TClientes, CbVendedor, QStringLiteral("VEND_COD"));
    enlace_lista(TClientes, CbCobrador, QStringLiteral("COBR_COD"));
    enlace_lista(TClientes, CbLista, QStringLiteral("LIPR_COD"));
    enlace_texto(TClientes, EdCupo, QStringLiteral("CLIE_CUPO"));
    enlace_texto(TClientes, EdDias, QStringLiteral("CLIE_DIAS"));
    enlace_texto(TClientes, EdBloqueo, QStringLiteral("CLIE_DIASBLOQ"));
    enlace_lista(TClientes, CbDescuento, QStringLiteral("CLIE_DSCTO"));
    enlace_texto(TClientes, EdDtomax, QStringLiteral("CLIE_DTOMAX"));
    enlace_fecha(TClientes, EdAniversario, QStringLiteral("CLIE_ANIV"));
    enlace_fecha(TClientes, EdDesde, QStringLiteral("CLIE_FECHA"));
    enlace_texto(TClientes, EdCalifica, QStringLiteral("CLIE_CALIFICA"));
    enlace_lista(TClientes, CbFpago, QStringLiteral("CLIE_FPAGO"));
    // The date of the last purchase is shown and not edited. The take function gives back what the
    // row already holds, so a save leaves the column as it was; reading the box instead would put
    // formatted text in place of the value.
    enlaces_ << Enlace{TClientes, QStringLiteral("CLIE_ULTVTA"), [this] {
                           const QVariant v = TClientes->isEmpty() ? QVariant() : TClientes->value(QStringLiteral("CLIE_ULTVTA"));
                           return v;
                       },
                       [this](const QVariant &v) { EdUltCompra->setText(v.toDate().toString(QStringLiteral("yyyy/MM/dd"))); }, {}};
    enlaces_ << enlace_bandera(TClientes, ChResaltar, QStringLiteral("CLIE_RESALTAR"));
    enlaces_ << enlace_bandera(TClientes, ChContado, QStringLiteral("CLIE_CONTADO"));
    if (!modificar_) {
        enlace_texto(TClientes, EdInstCartera, QStringLiteral("CLIE_INSTCARTERA"));
        enlace_texto(TClientes, EdMailCartera, QStringLiteral("CLIE_MAILCART"));
        enlace_texto(TClientes, EdPedidos, QStringLiteral("CLIE_PEDIDOS"));
    }
    enlace_texto(TClientes, EdInstrucciones, QStringLiteral("CLIE_INSTRUCCIONES"));
    enlace_texto(TClientes, EdDirEntrega, QStringLiteral("CLIE_DIRE"));
    enlace_texto(TClientes, EdBarrioEntrega, QStringLiteral("CLIE_BARRIOE"));
    enlace_lista(TClientes, CbBarrioEntrega, QStringLiteral("CLIE_CODBARRIOE"));
    enlace_lista(TClientes, CbBarrio, QStringLiteral("CLIE_CODBARRIO"));
    enlace_lista(TClientes, CbZona, QStringLiteral("ZONA_ID"));
    enlace_lista(TClientes, CbSubzona, QStringLiteral("SUBZ_COD"));
    enlace_lista(TClientes, CbAgencia, QStringLiteral("SUCU_ID"));
    enlace_lista(TClientes, CbCanal, QStringLiteral("CLIE_CANAL"));
    enlace_lista(TClientes, CbSubcanal, QStringLiteral("CLIE_SUBCANAL"));
    enlace_lista(TClientes, CbGrupo, QStringLiteral("GRCA_COD"));
    enlace_lista(TClientes, CbRuta, QStringLiteral("CLIE_RUTA"));
    enlace_texto(TClientes, EdSecLlamada, QStringLiteral("CLIE_SECUENCIALL"));
    enlace_texto(TClientes, EdSecVisita, QStringLiteral("CLIE_SECUENCIAV"));
    enlace_texto(TClientes, EdSecEntrega, QStringLiteral("CLIE_SECUENCIAE"));
    enlaces_ << enlace_bandera(TClientes, ChCodObligatorio, QStringLiteral("CLIE_CODOBL"));
    enlaces_ << enlace_bandera(TClientes, ChDetalle, QStringLiteral("CLIE_DETALLE"));
    // The day sets: what the panel wrote, higher bits left out.
    auto enlace_dias = [this](const char *campo, int FichaCliente::*miembro) {
        // 127 keeps the seven low bits, one for each day of the week: 200 (128 + 64 + 8) is cut to
        // 72. The mask is applied both on reading and on taking, so the column gets a value from 0
        // to 127. The member pointer lets one lambda serve the three sets, which have no box of
        // their own.
        enlaces_ << Enlace{TClientes, QString::fromLatin1(campo), [this, miembro] { return QVariant(this->*miembro & 127); },
                           [this, miembro](const QVariant &v) { this->*miembro = v.toInt() & 127; }, 0};
    };
    enlace_dias("CLIE_LLAMADA", &FichaCliente::llamada_);
    enlace_dias("CLIE_VISITA", &FichaCliente::visita_);
    enlace_dias("CLIE_ENTREGA", &FichaCliente::entrega_);
    enlace_texto(TClientes, EdRetefte, QStringLiteral("CLIE_RTEFTE"), 0);
    enlace_texto(TClientes, EdBaseRtefte, QStringLiteral("CLIE_RTFTEBASE"));
    enlace_texto(TClientes, EdRteiva, QStringLiteral("CLIE_RTEIVA"), 0);
    enlace_texto(TClientes, EdRteica, QStringLiteral("CLIE_RTEICA"), 0);
    enlace_texto(TClientes, EdBaseRteica, QStringLiteral("CLIE_RTICABASE"));
    enlace_texto(TClientes, EdRtcree, QStringLiteral("CLIE_RTCREE"));
    enlaces_ << enlace_bandera(TClientes, ChExento, QStringLiteral("CLIE_EXENTO"));
    enlace_texto(TClientes, EdCampo1, QStringLiteral("CLIE_CAMPO1"));
    enlace_texto(TClientes, EdCampo2, QStringLiteral("CLIE_CAMPO2"));
    enlace_texto(TClientes, EdCampo3, QStringLiteral("CLIE_CAMPO3"));
    enlace_texto(TClientes, EdMonto1, QStringLiteral("CLIE_MONTO1"));
    enlace_texto(TClientes, EdMonto2, QStringLiteral("CLIE_MONTO2"));
    for (int i = 0; i < 6; ++i) {
        // A check box never ticked keeps the column empty; a tick written is "S" or "N".
        QCheckBox *c = ChChecks[std::size_t(i)];
        const QString campo = QStringLiteral("CLIE_CHECK%1").arg(i + 1);
        enlaces_ << Enlace{TClientes, campo,
                           [this, c, campo]() -> QVariant {
                               const QVariant antes = TClientes->isEmpty() ? QVariant() : TClientes->value(campo);
                               if (antes.isNull() && !c->isChecked())
                                   return QVariant();
                               return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
                           },
                           [c](const QVariant &v) { c->setChecked(v.toString() == QLatin1String("S")); }, {}};
    }
    enlaces_ << Enlace{TClientes, QStringLiteral("CLIE_FOTO"),
                       [this] { return foto_.isEmpty() ? QVariant() : QVariant(foto_); },
                       [this](const QVariant &v) { foto_ = v.toByteArray(); }, {}};

    // --- behaviour -------------------------------------------------------------------------------
    connect(CbTipoId, &QComboBox::currentIndexChanged, this, [this] { tipo_cambiado(!tipo_inicial_); });
    connect(CbCiudad, &QComboBox::currentIndexChanged, this, [this] { ciudad_cambiada(); });
    // cargando_ is true while cargue_listas and muestre work. Without the test, loading a customer
    // could run the same steps as a choice by the user: ask about accounts, replace them, or
    // change the weekday sets.
    connect(CbZona, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            zona_cambiada();
    });
    connect(CbSubzona, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            subzona_cambiada();
    });
    connect(CbCanal, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            canal_cambiado();
    });
    connect(CbVendedor, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            vendedor_cambiado();
    });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    connect(BtProgramacion, &QPushButton::clicked, this, [this] { muestre_dias(); });
    connect(PnProgramacion, &TProgramacionContactos::continuar, this, [this] { acepte_dias(); });
    connect(BtCorreo, &QPushButton::clicked, this, [this] { envie_correo(false); });

    struct Catalogo {
        QPushButton *boton;
        const char *clase;
        int opcion;
    };
    // An option of 0 opens the master screen with no check, as abra_catalogo tests rights for
    // options above 0: 60 for districts and channels, 69 for groups, all in the CARTERA module.
    // Both seller buttons lead to the same screen; cree_clasificacion leaves one of them in view.
    const QList<Catalogo> catalogos = {{BtCiudad, "Tfciudades", 0},     {BtPais, "Tfpaises", 0},
                                       {BtVendedores, "Tfvendedores", 0}, {BtVendedores2, "Tfvendedores", 0},
                                       {BtCobradores, "Tfcobrador", 0},   {BtListas, "Tflistprecios", 0},
                                       {BtDescuentos, "Tfdescuentos", 0}, {BtZonas, "Tfzonas", 60},
                                       {BtCanales, "Tfcanal", 60},        {BtGrupos, "TfGrupsCart", 69},
                                       {BtRutas, "Tfrutas", 0},           {BtRelaciones, "Tftiporela", 0}};
    for (const Catalogo &c : catalogos) {
        const QString clase = QString::fromLatin1(c.clase);
        const int opcion = c.opcion;
        // The modify screen's groups button says it with a capital.
        const QString negado = modificar_ && clase == QLatin1String("TfGrupsCart")
                                   ? QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.")
                                   : kNegadoCliente;
        connect(c.boton, &QPushButton::clicked, this, [this, clase, opcion, negado] { abra_catalogo(clase, opcion, negado); });
        RegistroPantallas::instancia().enlace(c.boton, clase);
    }
    for (const char *columna : {"ZONA_ID", "SUBZ_COD", "CLSU_SECTOR"})
        GrSucursales->setCellDoubleClick(QString::fromLatin1(columna), [this](ui::DataGrid &, const QModelIndex &) {
            abra_catalogo(QStringLiteral("Tfsectores"), 0, kNegadoCliente);
        });

    // A branch's seller, collector and district are counted in the database as they are typed.
    auto chequeo = [this](std::function<bool(const QVariant &)> valido, QString mensaje, bool vendedor) {
        // A cell check built from a validator and its message. Empty cells pass. A value that is
        // refused, or whose lookup throws, is replaced by null after the message, and the check
        // still returns true, so the wrong code does not stay in the cell. On the modify card with
        // sellers and collectors unified, a good seller is copied to the collector: typing 12 as
        // seller sets COBR_COD to 12.
        return [this, valido = std::move(valido), mensaje = std::move(mensaje), vendedor](ui::DataGrid &, const QModelIndex &,
                                                                                         QVariant &valor) {
            if (valor.toString().trimmed().isEmpty())
                return true;
            bool bueno = false;
            try {
                bueno = valido(valor);
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
            if (!bueno) {
                ui::dialogs().information(mensaje);
                valor = QVariant();
                return true;
            }
            if (vendedor && modificar_ && unificar_)
                TSucursales->setValue(QStringLiteral("COBR_COD"), valor);
            return true;
        };
    };
    // The text is parsed first, so something like "7a" is refused without a query. Sellers and
    // collectors are looked up by number; the district below goes to its query as trimmed text.
    GrSucursales->setCellCheck(QStringLiteral("VEND_COD"), chequeo([this](const QVariant &v) {
                                   int n = 0;
                                   return entero_cli(v, n) && cliente::vendedor_valido(fdm->Velquor, n, agencia_);
                               },
                               cliente::kVendedorInvalido, true));
    GrSucursales->setCellCheck(QStringLiteral("COBR_COD"), chequeo([this](const QVariant &v) {
                                   int n = 0;
                                   return entero_cli(v, n) && cliente::cobrador_valido(fdm->Velquor, n, agencia_);
                               },
                               cliente::kCobradorInvalido, false));
    GrSucursales->setCellCheck(QStringLiteral("ZONA_ID"), chequeo([this](const QVariant &v) {
                                   return cliente::zona_valida(fdm->Velquor, v.toString().trimmed(), agencia_);
                               },
                               cliente::kZonaInvalida, false));
    GrSucursales->setCheckColumn(QStringLiteral("CLSU_ACTIVO"));
}

QWidget *FichaCliente::cree_cartera()
{
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("TsCartera"));
    auto *g = rejilla_cli(w);
    int f = 0;
    EdCodigo = caja(w, "EdCodigo", 20);
    CbVendedor = lista(w, "CbVendedor");
    BtVendedores = ui::pickerButton(QStringLiteral("..."), w, "BtVendedores");
    fila_cli(g, f, 0, QStringLiteral("Cód./Referen.:"), EdCodigo);
    // cree_clasificacion reads the same setting and takes the opposite branch: the seller's list
    // is made here in both cases but placed on one of the two pages. A change to the property or
    // the comparison has to be made in both methods, or the list could end up in no layout or be
    // placed twice.
    const bool vendedorEnCartera =
        config_cli("CARTERA", "CLIENTES", "MOSTRAR VENDEDOR EN PESTAÑA DE CARTERA O CLASIFICACION") == QLatin1String("CARTERA");
    if (vendedorEnCartera)
        fila_cli(g, f, 2, QStringLiteral("Vendedor:"), CbVendedor, BtVendedores);
    ++f;
    CbCobrador = lista(w, "CbCobrador");
    BtCobradores = ui::pickerButton(QStringLiteral("..."), w, "BtCobradores");
    CbLista = lista(w, "CbLista");
    BtListas = ui::pickerButton(QStringLiteral("..."), w, "BtListas");
    fila_cli(g, f, 0, QStringLiteral("Cobrador:"), CbCobrador, BtCobradores);
    fila_cli(g, f++, 2, QStringLiteral("Lista precios:"), CbLista, BtListas);
    // With sellers and collectors unified the collector is not chosen by hand: vendedor_cambiado
    // sets it from the seller, so the list is shown locked. It still has to hold a code, because
    // valide asks for one.
    if (unificar_)
        CbCobrador->setEnabled(false);
    EdCupo = caja_numero(w, "EdCupo", 13, 2);
    EdDias = caja_numero(w, "EdDias", 4, 0);
    fila_cli(g, f, 0, QStringLiteral("Cupo crédito:"), EdCupo);
    fila_cli(g, f++, 2, QStringLiteral("Dias credito:"), EdDias);
    EdBloqueo = caja_numero(w, "EdBloqueo", 4, 0);
    CbDescuento = lista(w, "CbDescuento");
    BtDescuentos = ui::pickerButton(QStringLiteral("..."), w, "BtDescuentos");
    fila_cli(g, f, 0, QStringLiteral("Bloqueo:"), EdBloqueo);
    fila_cli(g, f++, 2, QStringLiteral("Descuento:"), CbDescuento, BtDescuentos);
    EdDtomax = caja_numero(w, "EdDtomax", 3, 2);
    EdAniversario = fecha_cli(w, "EdAniversario");
    fila_cli(g, f, 0, QStringLiteral("Dscto máx.:"), EdDtomax);
    fila_cli(g, f++, 2, QStringLiteral("Aniversario:"), EdAniversario);
    EdDesde = fecha_cli(w, "EdDesde");
    EdCalifica = caja_numero(w, "EdCalifica", 4, 0);
    fila_cli(g, f, 0, QStringLiteral("Cliente desde:"), EdDesde);
    fila_cli(g, f++, 2, QStringLiteral("Calificación:"), EdCalifica);
    CbFpago = lista(w, "CbFpago");
    // This list is fixed and is not refilled by cargue_listas. Its empty entry is not the same as
    // "Todas": the first carries no code, the second is saved as "0".
    CbFpago->addItem(QString(), QString());
    CbFpago->addItem(QStringLiteral("Todas"), QStringLiteral("0"));
    CbFpago->addItem(QStringLiteral("Todos menos cheque"), QStringLiteral("1"));
    CbFpago->addItem(QStringLiteral("Solo efectivo"), QStringLiteral("2"));
    EdUltCompra = caja(w, "EdUltCompra", 10);
    EdUltCompra->setReadOnly(true);
    EdUltCompra->setFocusPolicy(Qt::NoFocus);
    fila_cli(g, f, 0, QStringLiteral("Formas pago:"), CbFpago);
    fila_cli(g, f++, 2, QStringLiteral("Ult.compra:"), EdUltCompra);
    ChResaltar = casilla(QStringLiteral("Resaltar en rep.cartera"), w, "ChResaltar");
    ChContado = casilla(QStringLiteral("Cliente de contado"), w, "ChContado");
    g->addWidget(ChResaltar, f, 0, 1, 2);
    g->addWidget(ChContado, f++, 2, 1, 2);
    if (!modificar_) {
        EdInstCartera = caja(w, "EdInstCartera", 255);
        EdMailCartera = caja(w, "EdMailCartera", 100);
        BtCorreoCartera = boton(QStringLiteral("@"), w, "BtCorreoCartera");
        fila_cli(g, f, 0, QStringLiteral("Inst. Cartera:"), EdInstCartera);
        fila_cli(g, f++, 2, QStringLiteral("mail cartera:"), EdMailCartera, BtCorreoCartera);
        EdPedidos = caja(w, "EdPedidos", 255);
        g->addWidget(etiqueta(QStringLiteral("Condiciones pedidos:"), w, EdPedidos), f, 0);
        g->addWidget(EdPedidos, f++, 1, 1, 3);
        connect(BtCorreoCartera, &QPushButton::clicked, this, [this] { envie_correo(true); });
    }
    EdInstrucciones = caja(w, "EdInstrucciones", 255);
    g->addWidget(etiqueta(QStringLiteral("Instrucciones factura/entrega:"), w, EdInstrucciones), f, 0);
    g->addWidget(EdInstrucciones, f++, 1, 1, 3);
    EdDirEntrega = caja(w, "EdDirEntrega", 60);
    EdBarrioEntrega = caja(w, "EdBarrioEntrega", 60);
    CbBarrioEntrega = lista(w, "CbBarrioEntrega");
    fila_cli(g, f, 0, QStringLiteral("Dirección entrega:"), EdDirEntrega);
    auto *barrio = new QHBoxLayout;
    barrio->addWidget(EdBarrioEntrega);
    barrio->addWidget(CbBarrioEntrega);
    g->addWidget(etiqueta(QStringLiteral("Barrio:"), w, EdBarrioEntrega), f, 2);
    g->addLayout(barrio, f++, 3);
    g->setRowStretch(f, 1);
    // Neighbourhoods typed freely, or chosen from the city's list.
    const bool textoLibre = config_cli("CARTERA", "CLIENTES", "MANEJAR BARRIOS COMO TABLA CONFIGURABLE O COMO CAMPO DE TEXTO LIBRE") ==
                            QLatin1String("TEXTO");
    // Both controls are made and linked whatever the setting says, and one of them is shown. The
    // hidden one still takes part in muestre and tome, so its column is written back along with
    // the rest.
    EdBarrioEntrega->setVisible(textoLibre);
    CbBarrioEntrega->setVisible(!textoLibre);
    return w;
}

QWidget *FichaCliente::cree_clasificacion()
{
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("TsClasifica"));
    auto *g = rejilla_cli(w);
    int f = 0;
    // Captions and names differ here: CbZona holds ZONA_ID and is captioned Distrito, CbSubzona
    // holds SUBZ_COD and is captioned Zona. The branches grid uses the same two captions. The
    // second list depends on the first, so zona_cambiada refills it.
    CbZona = lista(w, "CbZona");
    BtZonas = ui::pickerButton(QStringLiteral("..."), w, "BtZonas");
    CbSubzona = lista(w, "CbSubzona");
    fila_cli(g, f, 0, QStringLiteral("Distrito:"), CbZona, BtZonas);
    fila_cli(g, f++, 2, QStringLiteral("Zona:"), CbSubzona);
    CbAgencia = lista(w, "CbAgencia");
    CbGrupo = lista(w, "CbGrupo");
    BtGrupos = ui::pickerButton(QStringLiteral("..."), w, "BtGrupos");
    fila_cli(g, f, 0, QStringLiteral("Agencia:"), CbAgencia);
    fila_cli(g, f++, 2, QStringLiteral("Tipo:"), CbGrupo, BtGrupos);
    CbCanal = lista(w, "CbCanal");
    BtCanales = ui::pickerButton(QStringLiteral("..."), w, "BtCanales");
    CbSubcanal = lista(w, "CbSubcanal");
    fila_cli(g, f, 0, QStringLiteral("Canal"), CbCanal, BtCanales);
    fila_cli(g, f++, 2, QStringLiteral("Subcanal:"), CbSubcanal);
    CbRuta = lista(w, "CbRuta");
    BtRutas = ui::pickerButton(QStringLiteral("..."), w, "BtRutas");
    BtVendedores2 = ui::pickerButton(QStringLiteral("..."), w, "BtVendedores2");
    fila_cli(g, f, 0, QStringLiteral("Ruta"), CbRuta, BtRutas);
    const bool vendedorEnCartera =
        config_cli("CARTERA", "CLIENTES", "MOSTRAR VENDEDOR EN PESTAÑA DE CARTERA O CLASIFICACION") == QLatin1String("CARTERA");
    if (!vendedorEnCartera) {
        // The seller stands here; the button beside it is the sellers' master too.
        BtVendedores->hide();
        // The list was made on the Cartera page; adding it to this grid makes the layout give it
        // this page as parent, and its caption, made with the old parent, comes along.
        // BtVendedores was hidden because a button in no layout would sit at the top left corner
        // of its page; the other branch hides BtVendedores2 for the same reason.
        fila_cli(g, f, 2, QStringLiteral("Vendedor:"), CbVendedor, BtVendedores2);
    } else {
        BtVendedores2->hide();
    }
    ++f;
    auto *secuencias = new QGroupBox(QStringLiteral("Secuencias de contacto"), w);
    auto *s = new QHBoxLayout(secuencias);
    s->setContentsMargins(4, 2, 4, 2);
    EdSecLlamada = caja_numero(secuencias, "EdSecLlamada", 4, 0);
    EdSecVisita = caja_numero(secuencias, "EdSecVisita", 4, 0);
    EdSecEntrega = caja_numero(secuencias, "EdSecEntrega", 4, 0);
    for (auto [texto, e] : {std::pair{"Llamada:", EdSecLlamada}, std::pair{"Visita:", EdSecVisita},
                            std::pair{"Entrega:", EdSecEntrega}}) {
        s->addWidget(etiqueta(QString::fromLatin1(texto), secuencias, e));
        s->addWidget(e);
    }
    g->addWidget(secuencias, f++, 0, 1, 4);
    BtProgramacion = boton(QStringLiteral("Programación Contactos"), w, "BtProgramacion");
    ChCodObligatorio = casilla(QStringLiteral("Código obigatorio"), w, "ChCodObligatorio");
    ChDetalle = casilla(QStringLiteral("Preguntar detalle identificación"), w, "ChDetalle");
    g->addWidget(BtProgramacion, f, 0, 1, 2);
    g->addWidget(ChCodObligatorio, f++, 2, 1, 2);
    g->addWidget(ChDetalle, f++, 2, 1, 2);
    g->setRowStretch(f, 1);
    return w;
}

QWidget *FichaCliente::cree_impuestos()
{
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("TsImpuestos"));
    auto *g = rejilla_cli(w);
    int f = 0;
    EdActividad = caja(w, "EdActividad", 4);
    CbConcepto = lista(w, "CbConcepto");
    CbConcepto->addItem(QString(), QString());
    const char *conceptos[] = {"Venta/Compra de servicios", "Venta/Compra de Bienes", "Venta/Compra Bienes y servicios",
                               "Venta/Compra para terceros", "Venta Activos fijos"};
    // The saved code is the position plus one, as text: the first concept is "1" and "Venta
    // Activos fijos", at index 4, is "5". Changing the order of the texts would change the meaning
    // of codes already stored.
    for (int i = 0; i < 5; ++i)
        CbConcepto->addItem(QString::fromLatin1(conceptos[i]), QString::number(i + 1));
    fila_cli(g, f, 0, QStringLiteral("Actividad económica:"), EdActividad);
    fila_cli(g, f++, 2, QStringLiteral("Concepto SDH:"), CbConcepto);
    EdRetefte = caja_numero(w, "EdRetefte", 3, 2);
    EdBaseRtefte = caja_numero(w, "EdBaseRtefte", 13, 2);
    fila_cli(g, f, 0, QStringLiteral("Porcentaje retención:"), EdRetefte);
    fila_cli(g, f++, 2, QStringLiteral("Base mínima:"), EdBaseRtefte);
    EdRteica = caja_numero(w, "EdRteica", 3, 2);
    EdBaseRteica = caja_numero(w, "EdBaseRteica", 13, 2);
    fila_cli(g, f, 0, QStringLiteral("Porcentaje ReteICA:"), EdRteica);
    fila_cli(g, f++, 2, QStringLiteral("Base mínima:"), EdBaseRteica);
    EdRteiva = caja_numero(w, "EdRteiva", 3, 2);
    EdRtcree = caja_numero(w, "EdRtcree", 3, 4);
    fila_cli(g, f, 0, QStringLiteral("Porcentaje ReteIVA:"), EdRteiva);
    fila_cli(g, f++, 2, QStringLiteral("Porcentaje Ret CREE:"), EdRtcree);
    ChExento = casilla(QStringLiteral("Exento de IVA"), w, "ChExento");
    g->addWidget(ChExento, f++, 0, 1, 2);
    g->setRowStretch(f, 1);
    return w;
}

QWidget *FichaCliente::cree_contable()
{
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("TsContable"));
    auto *g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(1);
    g->addWidget(new QLabel(QStringLiteral("Dec. 2649"), w), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("NIIF"), w), 0, 2);
    // Each row holds the addresses of two member pointers, so the loop both creates the boxes and
    // stores them in the members that cree_controles links afterwards. Row 0 of the grid has the
    // column headings, which is why f starts at 1.
    struct Fila {
        const char *texto;
        QLineEdit **local;
        const char *nombreLocal;
        QLineEdit **niif;
        const char *nombreNiif;
    };
    const Fila filas[] = {{"Tercero:", &EdCtaTercero, "EdCtaTercero", &EdCtaTerceroNiif, "EdCtaTerceroNiif"},
                          {"Ventas:", &EdCtaVenta, "EdCtaVenta", &EdCtaVentaNiif, "EdCtaVentaNiif"},
                          {"R. fuente:", &EdCtaRtefte, "EdCtaRtefte", &EdCtaRtefteNiif, "EdCtaRtefteNiif"},
                          {"R. I.V.A.:", &EdCtaRteiva, "EdCtaRteiva", &EdCtaRteivaNiif, "EdCtaRteivaNiif"},
                          {"R. ICA:", &EdCtaRteica, "EdCtaRteica", &EdCtaRteicaNiif, "EdCtaRteicaNiif"},
                          {"Retención CREE:", &EdCtaRtcree, "EdCtaRtcree", &EdCtaRtcreeNiif, "EdCtaRtcreeNiif"}};
    int f = 1;
    for (const Fila &r : filas) {
        *r.local = caja(w, r.nombreLocal, 20);
        *r.niif = caja(w, r.nombreNiif, 20);
        g->addWidget(etiqueta(QString::fromUtf8(r.texto), w, *r.local), f, 0);
        g->addWidget(*r.local, f, 1);
        g->addWidget(*r.niif, f++, 2);
    }
    g->setRowStretch(f, 1);
    return w;
}

QWidget *FichaCliente::cree_adicionales()
{
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("TsAdicionales"));
    auto *g = rejilla_cli(w);
    auto rotulo = [](const char *propiedad, const char *defecto) {
        const QString r = config_cli("CRM", "PROSPECTOS", propiedad);
        return r.isEmpty() ? QString::fromLatin1(defecto) : r;
    };
    int f = 0;
    EdCampo1 = caja(w, "EdCampo1", 60);
    EdCampo2 = caja(w, "EdCampo2", 60);
    EdCampo3 = caja(w, "EdCampo3", 60);
    EdFecha1 = fecha_cli(w, "EdFecha1");
    EdMonto1 = caja_numero(w, "EdMonto1", 13, 2);
    EdMonto2 = caja_numero(w, "EdMonto2", 13, 2);
    struct Campo {
        QLabel **rotulo;
        const char *propiedad;
        const char *defecto;
        QWidget *caja;
    };
    const Campo campos[] = {{&LbCampo1, "NOMBRE CAMPO DE TEXTO1", "Campo 1:", EdCampo1},
                            {&LbCampo2, "NOMBRE CAMPO DE TEXTO2", "Campo 2:", EdCampo2},
                            {&LbCampo3, "NOMBRE CAMPO DE TEXTO3", "Campo 3:", EdCampo3},
                            {&LbFecha1, "NOMBRE CAMPO DE FECHA1", "Fecha:", EdFecha1},
                            {&LbMonto1, "NOMBRE CAMPO NUMERICO1", "Valor 1:", EdMonto1},
                            {&LbMonto2, "NOMBRE CAMPO NUMERICO2", "Valor 2:", EdMonto2}};
    for (const Campo &c : campos) {
        *c.rotulo = etiqueta(rotulo(c.propiedad, c.defecto), w, c.caja);
        g->addWidget(*c.rotulo, f, 0);
        g->addWidget(c.caja, f++, 1);
    }
    for (int i = 0; i < 6; ++i) {
        const QByteArray propiedad = "NOMBRE CAMPO CHECK" + QByteArray::number(i + 1);
        const QByteArray nombre = "ChCheck" + QByteArray::number(i + 1);
        ChChecks[std::size_t(i)] =
            casilla(rotulo(propiedad.constData(), ("Opción " + QByteArray::number(i + 1)).constData()), w, nombre.constData());
        g->addWidget(ChChecks[std::size_t(i)], i, 2, 1, 2);
    }
    g->setRowStretch(qMax(f, 6), 1);
    // "Cliente desde:" shown again here under its own caption.
    connect(EdFecha1, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (EdDesde->date() != d)
            EdDesde->setDate(d);
    });
    // An edit in one of the two date boxes is copied to the other, and the comparison stops the
    // copy from coming back. EdFecha1 has no link: what is saved in CLIE_FECHA is the date in
    // EdDesde.
    connect(EdDesde, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (EdFecha1->date() != d)
            EdFecha1->setDate(d);
    });
    return w;
}

// --- links ---------------------------------------------------------------------------------------

void FichaCliente::enlace_texto(db::ClientDataSet *ds, QLineEdit *caja, const QString &campo, const QVariant &defecto)
{
    // The validator is what marks a box as numeric, so it has to be set before the link is made.
    // Such boxes show their column through texto_numero_cli. The NIT box can have a validator too,
    // but it is an identification and is shown as text.
    const bool numero = caja->validator() != nullptr && caja != EdNit;
    enlaces_ << terceros_comun::enlace_texto(ds, caja, campo,
                                             numero ? texto_numero_cli : std::function<QString(const QVariant &)>(), defecto);
}

void FichaCliente::enlace_lista(db::ClientDataSet *ds, QComboBox *lista, const QString &campo)
{
    enlaces_ << Enlace{ds, campo, [lista] { return texto_o_nulo(lista->currentData().toString()); },
                       [lista](const QVariant &v) { elija_cli(lista, v); }, {}};
}

void FichaCliente::enlace_fecha(db::ClientDataSet *ds, QDateEdit *caja, const QString &campo)
{
    enlaces_ << Enlace{ds, campo, [caja] { return caja->date() == kSinFechaCli ? QVariant() : QVariant(caja->date()); },
                       [caja](const QVariant &v) {
                           const QDate d = v.toDate();
                           QSignalBlocker b(caja);
                           caja->setDate(d.isValid() ? d : kSinFechaCli);
                       },
                       {}};
}

void FichaCliente::enlace_cuenta(QLineEdit *caja, const QString &campo, bool validar)
{
    enlace_texto(TTercero, caja, campo);
    if (validar)
        valide_cuenta_al_salir(this, caja, TTercero, campo);
}

// --- lists ---------------------------------------------------------------------------------------

std::function<QString()> FichaCliente::tome_ruta_elegida;

void FichaCliente::cargue_listas()
{
    // Also runs from activar, so that rows added in a master screen appear; llene_cli keeps the
    // choices made so far. cargando_ is set to false at the end whatever it was before, so a
    // caller that is still loading, as muestre is, has to set it again.
    cargando_ = true;
    const bool filtrarZonas = config_cli("CARTERA", "GENERAL", "FILTRAR ZONAS DE CARTERA POR AGENCIAS") == QLatin1String("SI");
    terceros_comun::cargue_listas(CbTipoId, CbCiudad, CbPais, [this, filtrarZonas] {
        db::Connection &c = fdm->Velquor;
        llene_cli(CbVendedor, cliente::vendedores(c, agencia_));
        llene_cli(CbCobrador, cliente::cobradores(c, agencia_));
        llene_cli(CbLista, cliente::listas_precios(c, agencia_));
        llene_cli(CbZona, cliente::zonas(c, agencia_, filtrarZonas), true);
        llene_cli(CbDescuento, opciones_cli(QStringLiteral("select DCTO_ID, DCTO_NOMBRE from DESCUENTOS order by DCTO_ID")), true);
        llene_cli(CbAgencia, opciones_cli(QStringLiteral("select SUCU_ID, SUCU_NOMBRE from SUCURSALES order by SUCU_ID")), true);
        llene_cli(CbCanal, opciones_cli(QStringLiteral("select CANA_COD, CANA_NOM from CANAL order by CANA_COD")), true);
        llene_cli(CbGrupo, opciones_cli(QStringLiteral("select GRCA_COD, GRCA_NOMBRE from GRUPO_CARTERA order by GRCA_COD")));
        llene_cli(CbRuta, opciones_cli(QStringLiteral("select RUTA_ID, RUTA_NOM from RUTAS_ENTREGA order by RUTA_ID")));
        // District and channel are filled first because the zones and subchannels are read by the
        // choice kept in them; the neighbourhoods follow the city in the same way. With no channel
        // chosen toInt gives 0, and the query runs with that code.
        llene_cli(CbSubzona, opciones_cli(QStringLiteral("select SUBZ_COD, SUBZ_NOM from SUBZONA where ZONA_ID = ? order by SUBZ_COD"),
                                      {CbZona->currentData().toString()}),
              true);
        llene_cli(CbSubcanal, opciones_cli(QStringLiteral("select SUBC_COD, SUBC_NOM from SUBCANAL where CANA_COD = ? order by SUBC_COD"),
                                       {CbCanal->currentData().toString().toInt()}),
              true);
        const QString ciudad = CbCiudad->currentData().toString();
        const auto barrios = opciones_cli(
            QStringLiteral("select BARR_ID, BARR_NOMBRE from BARRIOS where CIUD_COD = ? order by BARR_NOMBRE"), {ciudad});
        llene_cli(CbBarrio, barrios);
        llene_cli(CbBarrioEntrega, barrios);
        // The relations a contact may have (the modify screen offers the active ones).
        QList<ui::DataGrid::ListItem> relaciones;
        for (const db::Row &r : c.select(QStringLiteral("select CORE_ID, CORE_NOM, CORE_ACTIVO from CONTACTOS_RELACION order by CORE_NOM")))
            relaciones << ui::DataGrid::ListItem{r.text(0), r.text(1), !modificar_ || r.text(2) == QLatin1String("S")};
        GrContactos->setLookupList(QStringLiteral("CORE_ID"), relaciones);
    });
    cargando_ = false;
    // The route picked in the routes screen opened from here.
    if (tome_ruta_elegida) {
        // The search comes after the refill, since the route picked may have been added in that
        // screen a moment ago. Empty text and "0" both mean that nothing was picked, and a route
        // the list lacks leaves the present choice.
        const QString ruta = tome_ruta_elegida().trimmed();
        if (!ruta.isEmpty() && ruta != QLatin1String("0"))
            if (const int i = CbRuta->findData(ruta); i >= 0)
                CbRuta->setCurrentIndex(i);
    }
}

void FichaCliente::configure_rejillas()
{
    struct Titulo {
        const char *campo;
        const char *titulo;
    };
    const Titulo sucursales[] = {{"CLCU_COD", "Código"},      {"CLSU_NOMBRE", "Nombre"},    {"CLSU_REF", "Ref."},
                                 {"CLIE_CALIFICA", "Calif."}, {"ZONA_ID", "Distrito"},      {"SUBZ_COD", "Zona"},
                                 {"CLSU_SECTOR", "Sector"},   {"CLSU_SUBSECT", "Subsect."}, {"CLSU_MICROSECT", "Microsec."},
                                 {"CLSU_DIR", "Dirección"},   {"CLSU_BARRIO", "Barrio"},    {"CLSU_CIUDAD", "Ciudad"},
                                 {"CLSU_TEL", "Teléfono"},    {"VEND_COD", "Vendedor"},     {"COBR_COD", "Cobrador"},
                                 {"LIPR_COD", "Lista"},       {"CLSU_VISITA", "Orden V."},  {"GRCA_COD", "Grupo"},
                                 {"CLSU_SUBCENTRO", "Subcen."}, {"CLSU_ACTIVO", "Activa"}};
    // The sets have fields once they have been opened, so this method is called again after each
    // open; with no fields there is nothing to title and the block is skipped. CLSU_ACTIVO is
    // shown on the modify card; on a new one sucursal_nueva writes "S" and the column stays
    // hidden.
    if (TSucursales->fieldCount() > 0) {
        for (const Titulo &t : sucursales)
            TSucursales->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
        for (const char *c : {"TERC_NIT", "CLSU_OBS", "CLSU_VALORMES", "CLSU_LNGT", "CLSU_LATI"})
            TSucursales->setFieldVisible(QString::fromLatin1(c), false);
        TSucursales->setFieldVisible(QStringLiteral("CLSU_ACTIVO"), modificar_);
    }
    const Titulo contactos[] = {{"TECC_IDENTIFICA", "Identificación"}, {"TECC_NOMBRE", "Nombre"},
                                {"CORE_ID", "Relación"},               {"TECC_CARGO", "Cargo"},
                                {"TECC_TELEFONOS", "Teléfonos"},       {"TECC_DIR", "Dirección"},
                                {"TECC_EMAIL", "e-mail"},              {"TECC_FAX", "Fax"},
                                {"TECC_CEL", "Móvil"},                 {"TECC_ANIVERSARIO", "Aniversario"}};
    if (TContactos->fieldCount() > 0) {
        for (const Titulo &t : contactos)
            TContactos->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
        for (const char *c : {"TERC_NIT", "TECC_ITEM"})
            TContactos->setFieldVisible(QString::fromLatin1(c), false);
    }
}

// --- rows and boxes ------------------------------------------------------------------------------

void FichaCliente::muestre()
{
    // The order is what makes dependent lists come out right: third party boxes (with the city),
    // then district and channel from the row, then cargue_listas, which reads zones, subchannels
    // and neighbourhoods for those three, and last the customer's values, whose codes can now find
    // their entry. tipo_inicial_ keeps the focus where it is while the identification type is set.
    cargando_ = true;
    tipo_inicial_ = true;
    muestre_enlaces(enlaces_, TTercero);
    // The lists of the chosen district, channel and city before their values are shown.
    {
        const QVariant zona = TClientes->isActive() && !TClientes->isEmpty() ? TClientes->value(QStringLiteral("ZONA_ID")) : QVariant();
        elija_cli(CbZona, zona);
        const QVariant canal = TClientes->isActive() && !TClientes->isEmpty() ? TClientes->value(QStringLiteral("CLIE_CANAL")) : QVariant();
        elija_cli(CbCanal, canal);
    }
    cargue_listas();
    // cargue_listas has just set cargando_ to false, so it is raised again for the customer's
    // links.
    cargando_ = true;
    muestre_enlaces(enlaces_, TClientes);
    tipo_cambiado(false);
    tipo_inicial_ = false;
    subzona_recordada_ = CbSubzona->currentData().toString();
    cargando_ = false;
}

// Leaves the third party row posted so that rows can be added under it; false means that this is
// not possible yet. In Browse there is nothing to do, and in Edit a post is enough. A row still
// being inserted needs a NIT and either a name or a first surname: a NIT with both of these blank
// gives false and takes nothing from the boxes.
bool FichaCliente::prepare_maestro()
{
    if (!TTercero->isActive() || TTercero->isEmpty())
        return false;
    if (TTercero->state() == db::ClientDataSet::Browse)
        return true;
    if (TTercero->state() == db::ClientDataSet::Edit)
        return TTercero->post();
    // The rows under the third party need its key and name first: the boxes are taken and the row
    // posted (it is written with the rest on F2).
    if (EdNit->text().trimmed().isEmpty() || (EdNombre->text().trimmed().isEmpty() && EdApellido1->text().trimmed().isEmpty()))
        return false;
    if (!tome_enlaces(enlaces_, TTercero))
        return false;
    if (TTercero->text(QStringLiteral("TERC_NOM")).trimmed().isEmpty())
        TTercero->setValue(QStringLiteral("TERC_NOM"),
                           FichaTercero::nombre_de_partes(EdApellido1->text(), EdApellido2->text(), EdNombre1->text(),
                                                          EdNombre2->text()));
    return TTercero->post();
}

// Adds the customer row when the set is open and empty and the master could be posted; otherwise
// it adds nothing and reports nothing. A caller that needs the row has to look at TClientes
// afterwards, as tome does. With a row already present, calling it again changes nothing.
void FichaCliente::asegure_cliente()
{
    if (TClientes->isActive() && TClientes->isEmpty() && prepare_maestro())
        TClientes->append();
}

bool FichaCliente::tome()
{
    // Third party first, customer second: the customer row hangs from the third party's key, which
    // must be in its row before asegure_cliente can append. A blank code is filled in the box, not
    // in the row, because tome_fila copies boxes to the row and would overwrite it. A false at any
    // step ends the save in grabe before anything is applied.
    const bool tomado = tome_tercero(enlaces_, TTercero, [this] {
        // A name still empty is made of the parts present.
        if (TTercero->text(QStringLiteral("TERC_NOM")).trimmed().isEmpty())
            TTercero->setValue(QStringLiteral("TERC_NOM"),
                               FichaTercero::nombre_de_partes(EdApellido1->text(), EdApellido2->text(), EdNombre1->text(),
                                                              EdNombre2->text()));
    });
    if (!tomado)
        return false;
    asegure_cliente();
    if (TClientes->isEmpty())
        return false;
    // The customer's code is its NIT until it is given one.
    if (EdCodigo->text().trimmed().isEmpty())
        EdCodigo->setText(TTercero->text(QStringLiteral("TERC_NIT")).left(20));
    return tome_fila(enlaces_, TClientes);
}

void FichaCliente::tipo_cambiado(bool moverFoco)
{
    // A person is named by surnames and first names and a company by its business name, so the
    // type decides which boxes are enabled. On the modify card an empty type leaves them as they
    // are; on a new one it goes through es_persona like the rest. The focus moves on a choice by
    // the user, not while muestre loads the row.
    const QString tipo = CbTipoId->currentData().toString();
    if (tipo.isEmpty() && modificar_)
        return;
    const bool persona = es_persona(tipo);
    habilite_partes({EdApellido1, EdApellido2, EdNombre1, EdNombre2}, persona);
    if (moverFoco)
        (persona ? EdApellido1 : EdNombre)->setFocus();
}

void FichaCliente::ciudad_cambiada()
{
    // cargue_listas fills the neighbourhoods itself while loading. After a change of city, a
    // neighbourhood whose code is not among the new city's falls to the empty entry of llene_cli,
    // in both the customer's and the delivery list.
    if (cargando_)
        return;
    // The neighbourhoods of the city chosen.
    try {
        const auto barrios = opciones_cli(
            QStringLiteral("select BARR_ID, BARR_NOMBRE from BARRIOS where CIUD_COD = ? order by BARR_NOMBRE"),
            {CbCiudad->currentData().toString()});
        llene_cli(CbBarrio, barrios);
        llene_cli(CbBarrioEntrega, barrios);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void FichaCliente::zona_cambiada()
{
    // A change of district does two things. It refills the zones, where a new card keeps a zone
    // whose code also exists in the new district and the modify card clears it. Then it offers the
    // district's accounts: a new card takes them at once, the modify card asks first. An empty
    // district, a refusal or a district without accounts leaves the account boxes as they are.
    const QString zona = CbZona->currentData().toString();
    try {
        {
            QSignalBlocker b(CbSubzona);
            llene_cli(CbSubzona, opciones_cli(QStringLiteral("select SUBZ_COD, SUBZ_NOM from SUBZONA where ZONA_ID = ? order by SUBZ_COD"),
                                          {zona}),
                  true);
            // The modify screen clears the zone first.
            if (modificar_)
                CbSubzona->setCurrentIndex(0);
        }
        if (zona.isEmpty())
            return;
        if (modificar_ &&
            ui::dialogs().question(QStringLiteral("Desea cambiar las ctas. contables del cliente por las de la nueva zona?")) !=
                ui::Answer::Yes)
            return;
        const auto cuentas = cliente::cuentas_zona(fdm->Velquor, zona);
        if (!cuentas)
            return;
        QLineEdit *cajas[] = {EdCtaTercero, EdCtaVenta, EdCtaRtefte, EdCtaRteiva, EdCtaRteica};
        for (int i = 0; i < 5; ++i) {
            QLineEdit *c = cajas[i];
            // The boxes are listed in the order cuentas_zona returns its five values, and both
            // orders have to change together. An account that is empty in the district empties the
            // box. setText raises no editingFinished, so cuenta_digitada is called here for the
            // boxes that got a value.
            c->setText((*cuentas)[std::size_t(i)]);
            if (!c->text().isEmpty())
                terceros_comun::cuenta_digitada(c, [] { return QString(); });
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void FichaCliente::subzona_cambiada()
{
    // A zone brings its own weekday sets. The modify card asks before taking them, and notes the
    // zone before asking, so after a no the question does not come back for the same zone until
    // another has been chosen. A null set in the zone leaves the customer's set alone. The sets go
    // to the members and reach the row when tome runs.
    const QString subzona = CbSubzona->currentData().toString();
    if (subzona.isEmpty())
        return;
    if (modificar_) {
        if (subzona == subzona_recordada_)
            return;
        subzona_recordada_ = subzona;
        if (ui::dialogs().question(QStringLiteral(
                "Desea cambiar los dias de entrega, llamada y visita del cliente por las de la nueva zona?")) != ui::Answer::Yes)
            return;
    }
    try {
        const auto dias = cliente::dias_zona(fdm->Velquor, CbZona->currentData().toString(), subzona);
        if (!dias)
            return;
        if (!dias->visita.isNull())
            visita_ = dias->visita.toInt() & 127;
        if (!dias->llamada.isNull())
            llamada_ = dias->llamada.toInt() & 127;
        if (!dias->entrega.isNull())
            entrega_ = dias->entrega.toInt() & 127;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void FichaCliente::canal_cambiado()
{
    try {
        llene_cli(CbSubcanal, opciones_cli(QStringLiteral("select SUBC_COD, SUBC_NOM from SUBCANAL where CANA_COD = ? order by SUBC_COD"),
                                       {CbCanal->currentData().toString().toInt()}),
              true);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void FichaCliente::vendedor_cambiado()
{
    if (!unificar_)
        return;
    const QString vendedor = CbVendedor->currentData().toString();
    elija_cli(CbCobrador, vendedor);
}

// --- branches ------------------------------------------------------------------------------------

void FichaCliente::sucursal_nueva(db::ClientDataSet &ds)
{
    // Gives a branch of a new customer its starting values from the boxes as they stand when it is
    // added. On the modify card nothing is set here, and sucursal_por_grabar fills what is still
    // empty when the branch is posted. The city goes in as the name, cut to 40 characters, not as
    // the code.
    if (modificar_)
        return;
    ds.setValue(QStringLiteral("CLSU_CIUDAD"), texto_o_nulo(CbCiudad->currentData().toString().isEmpty() ? QString() : CbCiudad->currentText().left(40)));
    ds.setValue(QStringLiteral("VEND_COD"), texto_o_nulo(CbVendedor->currentData().toString()));
    ds.setValue(QStringLiteral("COBR_COD"), texto_o_nulo(CbCobrador->currentData().toString()));
    ds.setValue(QStringLiteral("CLSU_ACTIVO"), QStringLiteral("S"));
}

void FichaCliente::sucursal_por_grabar(db::ClientDataSet &ds)
{
    // Every empty column takes the customer's value.
    const QString nombre = es_persona(CbTipoId->currentData().toString())
                               ? FichaTercero::nombre_compuesto(EdApellido1->text(), EdApellido2->text(), EdNombre1->text(),
                                                                EdNombre2->text())
                               : EdNombre->text();
    // Runs before a branch is posted. A column with text keeps it and a box without a value gives
    // nothing, so a branch with its own phone and no address keeps the phone and gets the
    // customer's address. The name is cut to 60 characters and the city to 40. A person's name
    // comes from its parts, because grabe composes EdNombre after the branches have been posted.
    const QList<std::pair<const char *, QVariant>> valores = {
        {"CLSU_NOMBRE", texto_o_nulo(nombre.left(60))},
        {"CLSU_DIR", texto_o_nulo(EdDireccion->text())},
        {"CLSU_CIUDAD", texto_o_nulo(CbCiudad->currentData().toString().isEmpty() ? QString() : CbCiudad->currentText().left(40))},
        {"CLSU_TEL", texto_o_nulo(EdTelefonos->text())},
        {"VEND_COD", texto_o_nulo(CbVendedor->currentData().toString())},
        {"COBR_COD", texto_o_nulo(CbCobrador->currentData().toString())},
        {"ZONA_ID", texto_o_nulo(CbZona->currentData().toString())}};
    for (const auto &[campo, valor] : valores) {
        const QString c = QString::fromLatin1(campo);
        if (ds.text(c).trimmed().isEmpty() && !valor.isNull())
            ds.setValue(c, valor);
    }
}

// --- the weekday panel ---------------------------------------------------------------------------

void FichaCliente::muestre_dias()
{
    // The panel covers the card less a margin of 20 pixels at the sides and 60 above and below: on
    // a card of 508 by 563 it measures 468 by 443. The present sets go in as starting values.
    PnProgramacion->muestre(llamada_, visita_, entrega_, rect().adjusted(20, 60, -20, -60));
}

void FichaCliente::acepte_dias()
{
    // Takes the panel's three sets into the members; the row gets them through their links when
    // tome runs. Until then a change of zone can still replace them.
    PnProgramacion->hide();
    asegure_cliente();
    llamada_ = PnProgramacion->llamada();
    visita_ = PnProgramacion->visita();
    entrega_ = PnProgramacion->entrega();
    BtProgramacion->setFocus();
}

void FichaCliente::oculte_dias()
{
    // Closes the panel without reading it, so the sets in the members stay as they were.
    PnProgramacion->hide();
    BtProgramacion->setFocus();
}

bool FichaCliente::dias_visibles() const { return PnProgramacion->isVisible(); }

// --- rights, catalogues and mail -----------------------------------------------------------------

void FichaCliente::aplique_derechos(const QList<int> &facturacion, const QList<int> &cartera, bool todas)
{
    // The lists of options follow the tabs by position. The third tab of the new card, for one,
    // needs option 15 in FACTURACION and 9 in CARTERA. A position with -1, or past the end of the
    // list, stays enabled, as do the tabs in other modules or when todas is true. TsActivos is
    // null until the modify screen makes it, so a null page is passed over.
    const QString modulo = fdm ? fdm->modulo_actual : QString();
    const QList<QWidget *> pestanas = {TsCartera, TsSucursales, TsClasifica, TsContactos, TsImpuestos, TsContable, TsAdicionales,
                                       TsActivos};
    for (int i = 0; i < pestanas.size(); ++i) {
        QWidget *p = pestanas.at(i);
        if (!p)
            continue;
        bool habilitada = true;
        if (!todas && (modulo == kModuloFacturacion || modulo == kModuloCartera)) {
            const QList<int> &opciones = modulo == kModuloFacturacion ? facturacion : cartera;
            const int opcion = opciones.value(i, -1);
            if (opcion >= 0)
                habilitada = fdm->valide_acceso(modulo, opcion);
        }
        Pestanas->setTabEnabled(Pestanas->indexOf(p), habilitada);
    }
}

void FichaCliente::abra_catalogo(const QString &clase, int opcion, const QString &negado)
{
    if (opcion > 0 && fdm && !fdm->valide_acceso(kModuloCartera, opcion)) {
        ui::dialogs().information(negado);
        return;
    }
    abra_pantalla(clase);
}

void FichaCliente::envie_correo(bool cartera)
{
    if (!fdm)
        return;
    fdm->nit_correo = EdNit->text().trimmed();
    // The dialog starts from no template: a seller's code is not a template's id.
    fdm->id_mensaje_correo = 0;
    // The flag is put down on each call and raised for the receivables mail alone; otherwise a
    // mail to the customer sent after one of those would keep the filter. The shared fields are
    // set before the screen opens, so it finds them ready.
    fdm->filtro_correos_tercero = false;
    if (cartera) {
        if (fprincipal)
            fprincipal->vendedor_correo = CbVendedor->currentData().toString();
        fdm->filtro_correos_tercero = true;
    }
    if (QWidget *correo = abra_pantalla(QStringLiteral("Tfenviocorreo"), true))
        Q_UNUSED(correo);
}

void FichaCliente::showEvent(QShowEvent *evento)
{
    ui::ScreenBase::showEvent(evento);
    // A card taller than the main window's free area is made as tall as the area: its boxes scroll.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub || !sub->mdiArea())
        return;
    // Worked case: with a free height of 500, a window 590 high and a card of 563, the frame is 27
    // and the card becomes 473 high inside a window of 500. On the next show the window is no
    // taller than the area and the method returns, so the card is not widened again unless the
    // area has shrunk. If less than 200 pixels would be left for the card, nothing is changed.
    const int libre = sub->mdiArea()->viewport()->height();
    const int marco = sub->height() - height();
    if (libre <= 0 || sub->height() <= libre || libre - marco < 200)
        return;
    // The scroll bar takes its width beside the boxes, not from them.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setFixedSize(width() + barra, libre - marco);
    sub->resize(sub->width() + barra, libre);
    if (sub->y() + libre > sub->mdiArea()->viewport()->height())
        sub->move(sub->x(), 0);
}

bool FichaCliente::eventFilter(QObject *objeto, QEvent *evento)
{
    // prepare_maestro is called on its own because asegure_cliente skips it when the customer row
    // exists, as on the modify card, where the third party may still be in edit and has to be
    // posted. Neither result stops the focus: if the NIT or the name is still blank, the grid gets
    // the focus with no customer row made.
    if ((objeto == GrSucursales || objeto == GrContactos) && evento->type() == QEvent::FocusIn) {
        // A branch or contact typed now belongs to the customer on the screen.
        prepare_maestro();
        asegure_cliente();
    }
    if (doble_clic_cuenta(objeto, evento, cuentasDobleClic_))
        return true;
    return ui::ScreenBase::eventFilter(objeto, evento);
}

// --- saving --------------------------------------------------------------------------------------

bool FichaCliente::valide()
{
    // Checks run in a fixed order and stop at the first thing lacking. The seller is asked for on
    // a new card alone. The tests read the boxes, not the rows, because grabe calls this before
    // tome.
    const QString tipo = CbTipoId->currentData().toString();
    if (!valide_identidad(!modificar_, EdNit->text(), tipo, EdNombre->text()))
        return false;
    const auto falta = [](const QString &mensaje) {
        ui::dialogs().information(mensaje);
        return false;
    };
    if (CbCiudad->currentData().toString().isEmpty())
        return falta(QStringLiteral("Falta ingresar la Ciudad"));
    if (CbCobrador->currentData().toString().isEmpty())
        return falta(QStringLiteral("Falta ingresar el Cobrador"));
    if (!modificar_ && CbVendedor->currentData().toString().isEmpty())
        return falta(QStringLiteral("Falta ingresar el vendedor"));
    if (CbZona->currentData().toString().isEmpty())
        return falta(QStringLiteral("Falta ingresar la Zona"));
    return true;
}

bool FichaCliente::grabe()
{
    // A disabled save button also stops F2, which is how the rights set by the modify screen hold
    // for the key. The order below matters: open cell editors are committed, blank rows dropped,
    // pending branches and contacts posted, the name composed, the boxes checked and taken, and
    // then everything is applied in one go. A false on the way leaves the card open.
    if (!BtGrabar->isEnabled() || dias_visibles())
        return false;
    GrSucursales->commitEditor();
    GrContactos->commitEditor();
    // A branch without its code (a contact with nothing) is dropped without a word.
    ui::dropNewRowsWithoutKey(*TTercero);
    for (db::ClientDataSet *ds : {TSucursales, TContactos})
        if (ds->state() != db::ClientDataSet::Browse && !ds->post())
            return false;
    // A person's name is made of its parts.
    if (es_persona(CbTipoId->currentData().toString()))
        EdNombre->setText(FichaTercero::nombre_compuesto(EdApellido1->text(), EdApellido2->text(), EdNombre1->text(),
                                                         EdNombre2->text())
                              .left(60));
    if (!valide())
        return false;
    if (!tome())
        return false;
    // A save the database refuses keeps everything as typed; the error handler said why.
    if (TTercero->applyUpdates(0) != 0)
        return false;
    // The NIT is read before grabado, which on the new card closes the sets and starts an empty
    // row. Replication comes after the local save has succeeded; its result is shown and does not
    // change what this method returns. repaint() draws the card at once instead of waiting for the
    // event loop.
    const QString nit = TTercero->text(QStringLiteral("TERC_NIT"));
    if (cliente::replicacion_activa()) {
        const TReplicador::Resultado r = cliente::replique_cliente(nit, [this](const QString &texto) {
            if (fdm && fdm->statusLine())
                fdm->statusLine()->showText(texto);
            repaint();
        });
        TReplicador::muestre(r);
    }
    grabado();
    return true;
}

bool FichaCliente::functionKey(int key)
{
    // F2 means accept for whatever is on top: with the weekday panel open it takes the days, and a
    // second F2 saves the card. The key counts as handled even if the save was refused.
    if (key == Qt::Key_F2) {
        if (dias_visibles())
            acepte_dias();
        else
            grabe();
        return true;
    }
    return false;
}

// Leaving closes one layer at a time: with the weekday panel open, the first call closes the panel
// and nothing more. In the list for descarte, contacts and branches stand before the customer row
// that their keys name.
void FichaCliente::leave()
{
    if (dias_visibles()) {
        oculte_dias();
        return;
    }
    descarte(TTercero, {TContactos, TSucursales, TClientes});
    ui::ScreenBase::leave();
}

// === Tfnvocliente ================================================================================

Tfnvocliente::Tfnvocliente(QWidget *parent)
    : FichaCliente(QStringLiteral("Tfnvocliente"), QStringLiteral("Nuevo cliente"), false, parent)
{
    setFixedSize(508, 563);
    ciudad_sugerida_ = terceros_comun::ciudad_sugerida();
    // Installed before nueva_fila appends the first row, and ciudad_sugerida_ is read before that
    // too, since this function uses it. The values are written to the row; muestre then carries
    // them to the boxes.
    TTercero->onNewRecord = [this](db::ClientDataSet &ds) {
        ds.setValue(QStringLiteral("TERC_CLIE"), QStringLiteral("S"));
        for (const char *c : {"TERC_PROV", "TERC_EMPL", "TERC_CONDUCTOR", "TERC_TRANS", "TERC_ADMINI", "TERC_EXENTO",
                              "TERC_SIMPLIFICA"})
            ds.setValue(QString::fromLatin1(c), QStringLiteral("N"));
        ds.setValue(QStringLiteral("TERC_ESTADO"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("TERC_TIPOID"), QStringLiteral("J"));
        ds.setValue(QStringLiteral("PAIS_ID"), QStringLiteral("169"));
        if (fdm)
            ds.setValue(QStringLiteral("TERC_USUARIO"), fdm->usuario_actual.left(10));
        if (!ciudad_sugerida_.isEmpty())
            ds.setValue(QStringLiteral("CIUD_COD"), ciudad_sugerida_);
    };
    connect(EdNit, &QLineEdit::editingFinished, this, [this] { nit_digitado(); });
    connect(EdNombre, &QLineEdit::editingFinished, this, [this] { nombre_digitado(); });
    const bool todas =
        config_cli("CARTERA", "CLIENTES", "PERMITIR ACCESO A PESTAÑA DE CARTERA AL CREAR CLIENTES NUEVOS") == QLatin1String("SI");
    aplique_derechos({13, 14, 15, 16, 17, 18, 19}, {3, 4, 9, 6, 7, 8, 5}, todas);
    cargue_listas();
    TTercero->setParam(QStringLiteral("NIT"), QString());
    TTercero->open();
    configure_rejillas();
    nueva_fila();
    // A NIT of digits alone left by the opener is the new customer's.
    if (fdmter) {
        static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
        if (digitos.match(fdmter->nit_seleccionado).hasMatch()) {
            // ::tome is the function of that name outside the class; the plain name would mean the
            // method tome(). The check of the NIT is left to the event loop, because it can open a
            // dialog or close the screen, and the constructor has not finished yet.
            EdNit->setText(::tome(fdmter->nit_seleccionado));
            QTimer::singleShot(0, this, [this] { nit_digitado(); });
        }
    }
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfnvocliente::~Tfnvocliente() = default;

void Tfnvocliente::nueva_fila()
{
    // Starts a blank card: the row gets its defaults from onNewRecord, then the counter, the
    // weekday sets and the photo, which live in members and not in boxes, are emptied before
    // muestre. Clearing nit_revisado_ at the end lets the same NIT be looked at again on the new
    // card.
    tipo_inicial_ = true;
    TTercero->append();
    contador_ = 0;
    llamada_ = visita_ = entrega_ = 0;
    foto_.clear();
    muestre();
    {
        QSignalBlocker b(CbCiudad);
        sugiera_ciudad(CbCiudad, ciudad_sugerida_);
    }
    // What a customer row starts with, shown before it exists: the boxes are what the save takes.
    elija_cli(CbLista, lista_defecto());
    ChDetalle->setChecked(config_cli("FACTURACION", "FACTURAS", "BUSCAR FACTURAS POR DETALLE DEL CLIENTE EN LUGAR DE POR VENDEDOR") ==
                          QLatin1String("SI"));
    nit_revisado_.clear();
}

// The agency's default price list counts if the list on screen has it. Otherwise the first real
// entry is taken, index 1, since index 0 is the empty one; with no price lists at all the result
// is empty text. An error in the query is reported and ends in the same fallback.
QString Tfnvocliente::lista_defecto()
{
    try {
        const QString lista = cliente::lista_predeterminada(fdm->Velquor, agencia_);
        if (!lista.isEmpty() && CbLista->findData(lista) >= 0)
            return lista;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    return CbLista->count() > 1 ? CbLista->itemData(1).toString() : QString();
}

void Tfnvocliente::activar()
{
    if (!isVisible())
        return;
    cargue_listas();
    if (!dias_visibles() && nit_revisado_.isEmpty() && EdNit->text().isEmpty())
        EdNit->setFocus();
}

// Looks at a NIT once, when it has been typed. A customer already on file gives a message and the
// card stays. marcar_registrado deals with a third party that is not yet a customer; if it returns
// false the card stays open for typing, and if true the mark is written straight to the database
// and the screen closes. nit_revisado_ is set before these messages, so a second editingFinished
// for the same NIT finds it already seen.
void Tfnvocliente::nit_digitado()
{
    if (!nit_cambiado(EdNit, EdDv, letras_en_nit_, nit_revisado_))
        return;
    const QString nit = EdNit->text().trimmed();
    nit_revisado_ = nit;
    if (nit.isEmpty() || !fdmter)
        return;
    // The customer's code follows the NIT while it has none of its own.
    if (EdCodigo->text().isEmpty())
        EdCodigo->setText(nit.left(20));
    try {
        if (!fdmter->nombre_cliente(nit).isEmpty()) {
            ui::dialogs().information(kPreviamenteRegistrado);
            return;
        }
        const bool marcar = marcar_registrado(nit, EdDv, letras_en_nit_, QStringLiteral("NIT ya registrado, marcar como cliente?"),
                                              [this] {
                                                  if (!EdNombre->text().isEmpty())
                                                      asegure_cliente();
                                              });
        if (!marcar)
            return;
        cliente::marque_cliente(fdm->Velquor, nit);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // The third party is a customer now: what was typed here is not needed.
    FichaCliente::leave();
}

void Tfnvocliente::nombre_digitado()
{
    const QString nombre = EdNombre->text().trimmed();
    if (nombre.isEmpty() || !fdmter)
        return;
    try {
        const QString otro = fdmter->nit_con_nombre(nombre, EdNit->text().trimmed());
        if (!otro.isEmpty())
            ui::dialogs().warning(QStringLiteral("Ya existe un tercero con el nombre ") + nombre +
                                  QStringLiteral(" e identificación ") + otro);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// The NIT is cleaned first because the base checks and the lookup read it from the box. The
// customer is looked up again here, as the user may have gone on after the message in
// nit_digitado. If that lookup fails the save stops, since a duplicate could not be ruled out.
bool Tfnvocliente::valide()
{
    // A NIT written as printed is saved bare, its check digit checked.
    if (!EdNit->text().trimmed().isEmpty() && !tome_nit_escrito(EdNit, EdDv, letras_en_nit_)) {
        EdNit->setFocus();
        return false;
    }
    if (!FichaCliente::valide())
        return false;
    // A customer already: it was said, and nothing is saved.
    try {
        if (fdmter && !fdmter->nombre_cliente(EdNit->text().trimmed()).isEmpty()) {
            ui::dialogs().information(kPreviamenteRegistrado);
            return false;
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    return true;
}

bool Tfnvocliente::functionKey(int key)
{
    // F2 leaves the focus in the NIT box, so editingFinished may not have come and the NIT may be
    // unchecked. nit_digitado can close the screen when it marks a third party as customer, and
    // the isVisible test then keeps the key from saving a card already left.
    if (key == Qt::Key_F2 && !dias_visibles() && EdNit->text().trimmed() != nit_revisado_) {
        // A NIT typed and saved at once is looked at first.
        nit_digitado();
        if (!isVisible())
            return true;
    }
    return FichaCliente::functionKey(key);
}

void Tfnvocliente::grabado()
{
    // The card stays open for the next customer. The set is closed and opened again, and the
    // titles are set for the reopened fields before a blank row is started.
    TTercero->close();
    TTercero->open();
    configure_rejillas();
    nueva_fila();
    Pestanas->setCurrentIndex(0);
    EdNit->setFocus();
}

// === Tfmodcliente ================================================================================

Tfmodcliente::Tfmodcliente(QWidget *parent)
    : FichaCliente(QStringLiteral("Tfmodcliente"), QStringLiteral("Modificar cliente"), true, parent)
{
    setFixedSize(508, 600);
    auto *capa = qobject_cast<QVBoxLayout *>(layout());

    // State, photo and audit line over the tabs.
    auto *arriba = new QHBoxLayout;
    auto *estado = new QGroupBox(QStringLiteral("Estado "), this);
    estado->setObjectName(QStringLiteral("GbEstado"));
    auto *e = new QHBoxLayout(estado);
    e->setContentsMargins(4, 0, 4, 0);
    RbActivo = new QRadioButton(QStringLiteral("&Activo"), estado);
    RbActivo->setObjectName(QStringLiteral("RbActivo"));
    RbNoVender = new QRadioButton(QStringLiteral("No &vender"), estado);
    RbNoVender->setObjectName(QStringLiteral("RbNoVender"));
    RbInactivo = new QRadioButton(QStringLiteral("I&nactivo"), estado);
    RbInactivo->setObjectName(QStringLiteral("RbInactivo"));
    for (QRadioButton *r : {RbActivo, RbNoVender, RbInactivo})
        e->addWidget(r);
    arriba->addWidget(estado, 1);
    LbAuditoria = new QLabel(QStringLiteral("Registro: "), this);
    LbAuditoria->setObjectName(QStringLiteral("LbAuditoria"));
    arriba->addWidget(LbAuditoria, 1);
    // At this point the card's layout has the scroll area at 0 and the buttons at 1, so inserting
    // at 1 puts this line between them and leaves the button row as the last item, where the code
    // further down looks for it.
    capa->insertLayout(1, arriba);
    // Added here, before lea, so that muestre already shows it. A code other than "I" or "N", null
    // included, is shown as active and saved as "A".
    enlaces_ << Enlace{TClientes, QStringLiteral("CLIE_ESTADO"),
                       [this] {
                           return RbInactivo->isChecked() ? QStringLiteral("I")
                                                          : (RbNoVender->isChecked() ? QStringLiteral("N") : QStringLiteral("A"));
                       },
                       [this](const QVariant &v) {
                           // Exactly one of the three calls passes true. The buttons share a
                           // parent and exclude each other, so that call also clears the one
                           // checked before; Qt ignores an attempt to uncheck the checked button
                           // of such a group.
                           const QString s = v.toString();
                           RbInactivo->setChecked(s == QLatin1String("I"));
                           RbNoVender->setChecked(s == QLatin1String("N"));
                           RbActivo->setChecked(s != QLatin1String("I") && s != QLatin1String("N"));
                       },
                       QStringLiteral("A")};

    // The photo, on the additional tab; a click opens the viewer.
    LbFoto = new QLabel(TsAdicionales);
    LbFoto->setObjectName(QStringLiteral("LbFoto"));
    LbFoto->setFixedSize(90, 90);
    LbFoto->setFrameShape(QFrame::Box);
    LbFoto->setAlignment(Qt::AlignCenter);
    LbFoto->setText(QStringLiteral("Foto"));
    LbFoto->installEventFilter(this);
    if (auto *g = qobject_cast<QGridLayout *>(TsAdicionales->layout()))
        g->addWidget(LbFoto, 6, 2, 2, 2);

    // The lent assets.
    TsActivos = new QWidget(this);
    TsActivos->setObjectName(QStringLiteral("TsActivos"));
    {
        auto *c = new QVBoxLayout(TsActivos);
        c->setContentsMargins(2, 2, 2, 2);
        QActivos = conjunto_lectura(this, "QActivos", QStringLiteral("QActivos"));
        QActivos->setCommandText(QStringLiteral("select * from CLIENTE_ACTIVOS where TERC_NIT = :NIT order by CLAC_FECENT, ACFJ_COD"));
        GrActivos = new ui::DataGrid(TsActivos);
        GrActivos->setObjectName(QStringLiteral("GrActivos"));
        GrActivos->setModel(QActivos);
        GrActivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GrActivos->setSelectionBehavior(QAbstractItemView::SelectRows);
        c->addWidget(GrActivos, 1);
        auto *b = new QHBoxLayout;
        BtEntrega = boton(QStringLiteral("Entrega"), TsActivos, "BtEntrega");
        BtRetirar = boton(QStringLiteral("Retirar"), TsActivos, "BtRetirar");
        BtImagen = boton(QStringLiteral("Imagen"), TsActivos, "BtImagen");
        // The list is read only: Tab goes on to its buttons, which have no access key, instead of
        // walking the cells, and Space presses them.
        GrActivos->setTabKeyNavigation(false);
        for (QPushButton *x : {BtEntrega, BtRetirar, BtImagen}) {
            x->setFocusPolicy(Qt::TabFocus);
            b->addWidget(x);
        }
        b->addStretch();
        c->addLayout(b);
    }
    Pestanas->addTab(TsActivos, QStringLiteral("Activos"));
    // With the setting off, lea_activos does not open the set and the tab is disabled below, after
    // aplique_derechos, so that the setting has the last word over the rights.
    activos_ = config_cli("CARTERA", "CLIENTES", "CONTROLAR ACTIVOS EN PODER DEL CLIENTE") == QLatin1String("SI");
    connect(BtEntrega, &QPushButton::clicked, this, [this] { abra_activo(QStringLiteral("Tfcliactivoe"), false); });
    connect(BtRetirar, &QPushButton::clicked, this, [this] { abra_activo(QStringLiteral("Tfcliactivor"), true); });
    connect(BtImagen, &QPushButton::clicked, this, [this] { abra_activo(QStringLiteral("Tfcliactivoimg"), true); });
    RegistroPantallas::instancia().enlace(BtEntrega, QStringLiteral("Tfcliactivoe"));
    RegistroPantallas::instancia().enlace(BtRetirar, QStringLiteral("Tfcliactivor"));
    RegistroPantallas::instancia().enlace(BtImagen, QStringLiteral("Tfcliactivoimg"));

    // The extra buttons.
    if (auto *botones = qobject_cast<QBoxLayout *>(capa->itemAt(capa->count() - 1)->layout())) {
        BtDocumento = boton(QStringLiteral("Documento"), this, "BtDocumento");
        BtNotas = boton(QStringLiteral("F8:Notas"), this, "BtNotas");
        BtUbicacion = boton(QStringLiteral("F5:Ubicación"), this, "BtUbicacion");
        botones->insertWidget(1, BtDocumento);
        botones->insertWidget(2, BtNotas);
        botones->insertWidget(3, BtUbicacion);
    }
    RegistroPantallas::instancia().enlace(BtDocumento, QStringLiteral("Tfdocsterc"));
    RegistroPantallas::instancia().enlace(BtNotas, QStringLiteral("Tfbuscnotas"));
    RegistroPantallas::instancia().enlace(BtUbicacion, QStringLiteral("Tfubicacli"));
    // nit_ is read at the click, not now: it is filled at the end of the constructor.
    connect(BtDocumento, &QPushButton::clicked, this, [this] { abra_sobre_tercero(nit_, QStringLiteral("Tfdocsterc")); });
    connect(BtNotas, &QPushButton::clicked, this, [this] { abra_notas(); });
    connect(BtUbicacion, &QPushButton::clicked, this, [this] { abra_ubicacion(); });

    // The photo viewer, over the screen while it is shown.
    PnFoto = new QFrame(this);
    PnFoto->setObjectName(QStringLiteral("PnFoto"));
    PnFoto->setFrameShape(QFrame::Panel);
    PnFoto->setAutoFillBackground(true);
    {
        auto *v = new QVBoxLayout(PnFoto);
        auto *desliza = new QScrollArea(PnFoto);
        LbFotoGrande = new QLabel(desliza);
        LbFotoGrande->setObjectName(QStringLiteral("LbFotoGrande"));
        desliza->setWidget(LbFotoGrande);
        desliza->setWidgetResizable(false);
        v->addWidget(desliza, 1);
        LbEstadoFoto = new QLabel(PnFoto);
        LbEstadoFoto->setObjectName(QStringLiteral("LbEstadoFoto"));
        v->addWidget(LbEstadoFoto);
        auto *b = new QHBoxLayout;
        BtAbrirFoto = boton(QStringLiteral("Abrir"), PnFoto, "BtAbrirFoto");
        BtAumentar = boton(QStringLiteral("Aumentar"), PnFoto, "BtAumentar");
        BtDisminuir = boton(QStringLiteral("Disminuir"), PnFoto, "BtDisminuir");
        BtCerrarFoto = boton(QStringLiteral("Cerrar"), PnFoto, "BtCerrarFoto");
        for (QPushButton *x : {BtAbrirFoto, BtAumentar, BtDisminuir, BtCerrarFoto})
            b->addWidget(x);
        v->addLayout(b);
    }
    PnFoto->hide();
    connect(BtAbrirFoto, &QPushButton::clicked, this, [this] { abra_foto(); });
    connect(BtAumentar, &QPushButton::clicked, this, [this] { escale_foto(1.10); });
    connect(BtDisminuir, &QPushButton::clicked, this, [this] { escale_foto(0.90); });
    connect(BtCerrarFoto, &QPushButton::clicked, this, [this] { oculte_foto(); });

    // Rights: in billing and receivables the tabs follow the user's options; the save button too.
    const QString modulo = fdm ? fdm->modulo_actual : QString();
    aplique_derechos({13, 14, 15, 16, 17, 18, 19, -1}, {3, 4, 5, 6, 7, 8, 9, 8}, false);
    // Saving needs option 10 in FACTURACION and option 0 in CARTERA; in other modules the button
    // stays enabled. grabe tests the button, so this holds for F2 as well.
    if (modulo == kModuloFacturacion)
        BtGrabar->setEnabled(fdm->valide_acceso(modulo, 10));
    else if (modulo == kModuloCartera)
        BtGrabar->setEnabled(fdm->valide_acceso(modulo, 0));
    if (!activos_)
        Pestanas->setTabEnabled(Pestanas->indexOf(TsActivos), false);

    nit_ = tome_nit_consulta();
    lea();
    siga_activacion(this, [this] { activar(); });
    finishCreation();
}

Tfmodcliente::~Tfmodcliente() = default;

QString Tfmodcliente::lista_defecto()
{
    // Falls back to the first real entry as the new card does, but the first choice comes from a
    // billing setting instead of the agency.
    const QString configurada = config_cli("FACTURACION", "FACTURAS", "CODIGO DE LA LISTA DE PRECIOS A MOSTRAR EN ARTICULOS");
    if (!configurada.isEmpty() && CbLista->findData(configurada) >= 0)
        return configurada;
    return CbLista->count() > 1 ? CbLista->itemData(1).toString() : QString();
}

void Tfmodcliente::lea()
{
    cargue_listas();
    encontrado_ = lea_tercero(TTercero, nit_);
    configure_rejillas();
    if (!encontrado_)
        return;
    // The third party goes into edit so that the boxes can be taken into it. If the customer row
    // is lacking, asegure_cliente posts the master and appends one with its defaults; an existing
    // row is in Browse and is put in edit here. Both have to happen before muestre, which shows
    // what the rows hold.
    TTercero->edit();
    // A third party without its customer row gets one now.
    asegure_cliente();
    if (TClientes->state() == db::ClientDataSet::Browse)
        TClientes->edit();
    try {
        contador_ = cliente::ultimo_contacto(fdm->Velquor, nit_);
        LbAuditoria->setText(QStringLiteral("Registro: ") + (fdmter ? fdmter->ultima_modificacion(nit_) : QString()));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    muestre();
    subzona_recordada_ = TClientes->text(QStringLiteral("SUBZ_COD"));
    lea_activos();
}

void Tfmodcliente::lea_activos()
{
    if (!activos_)
        return;
    // The set is closed before the NIT changes so that open runs the query again. All columns are
    // hidden first and four are then shown, so a column added to the table stays out of the grid.
    QActivos->close();
    QActivos->setParam(QStringLiteral("NIT"), nit_);
    QActivos->open();
    if (QActivos->fieldCount() > 0) {
        const std::pair<const char *, const char *> columnas[] = {
            {"ACFJ_COD", "Código"}, {"CLAC_FECENT", "Entrega"}, {"CLAC_OBS", "Observación"}, {"CLAC_VALOR", "Valor"}};
        for (const QString &c : QActivos->fieldNames())
            QActivos->setFieldVisible(c, false);
        for (const auto &[campo, titulo] : columnas) {
            QActivos->setFieldVisible(QString::fromLatin1(campo), true);
            QActivos->setDisplayName(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        }
    }
}

void Tfmodcliente::activar()
{
    if (!isVisible())
        return;
    // A NIT with no third party is told here and not in the constructor, because by now the screen
    // is on view and can be closed.
    if (!encontrado_) {
        avise_y_cierre(this, avisado_, QStringLiteral("No se encontró el cliente solicitado."));
        return;
    }
    cargue_listas();
    lea_activos();
    if (!dias_visibles() && !foto_visible() && !focusWidget())
        (EdNombre->isEnabled() ? EdNombre : EdApellido1)->setFocus();
}

bool Tfmodcliente::valide() { return FichaCliente::valide(); }

void Tfmodcliente::grabado()
{
    // Reading again puts the rows back in edit, with the contact counter and the audit line
    // renewed, so the next F2 starts from what was stored.
    lea();
    EdNit->setFocus();
}

void Tfmodcliente::abra_notas()
{
    if (!fdmter || nit_.isEmpty())
        return;
    // The NIT travels in a shared field. If the screen does not open, the field is emptied, or the
    // next screen that reads it would start on this customer.
    fdmter->nit_consulta = nit_;
    fdmter->notas_cartera = false;
    if (!abra_pantalla(QStringLiteral("Tfbuscnotas")))
        fdmter->nit_consulta.clear();
}

void Tfmodcliente::abra_ubicacion()
{
    if (!fdmter || nit_.isEmpty())
        return;
    fdmter->nit_consulta = nit_;
    if (!abra_pantalla(QStringLiteral("Tfubicacli")))
        fdmter->nit_consulta.clear();
}

// Delivery needs the customer alone; withdrawal and image also need the asset of the current row,
// and with no row or no code nothing opens. The grid's model is QActivos itself, so the row of the
// index is the row of the set. NIT and asset are handed over before opening and taken back if the
// screen does not open.
void Tfmodcliente::abra_activo(const QString &clase, bool conActivo)
{
    if (!fdmter || nit_.isEmpty())
        return;
    QString activo;
    if (conActivo) {
        const QModelIndex actual = GrActivos->currentIndex();
        if (!actual.isValid() || QActivos->isEmpty())
            return;
        activo = QActivos->rowValues(actual.row()).value(QActivos->fieldIndex(QStringLiteral("ACFJ_COD"))).toString();
        if (activo.isEmpty())
            return;
    }
    fdmter->nit_consulta = nit_;
    if (conActivo)
        entregue_activo(activo);
    if (!abra_pantalla(clase)) {
        fdmter->nit_consulta.clear();
        if (conActivo)
            entregue_activo(QString());
    }
}

// --- the photo -----------------------------------------------------------------------------------

void Tfmodcliente::muestre_imagen(const QImage &imagen)
{
    // Keeps the picture as shown, so escale_foto starts from it. The label is resized by hand
    // because the scroll area is set not to resize its widget.
    mostrada_ = imagen;
    LbFotoGrande->setPixmap(QPixmap::fromImage(imagen));
    LbFotoGrande->resize(imagen.size());
}

void Tfmodcliente::muestre_foto()
{
    PnFoto->setGeometry(rect().adjusted(10, 10, -10, -10));
    PnFoto->raise();
    PnFoto->show();
    LbEstadoFoto->clear();
    LbFotoGrande->clear();
    QImage guardada;
    if (!foto_.isEmpty() && guardada.loadFromData(foto_)) {
        LbEstadoFoto->setText(QStringLiteral("%1 x %2").arg(guardada.width()).arg(guardada.height()));
        // The photo is shown at four tenths of its size, 1000 x 500 as 400 x 200, while the text
        // gives the real size.
        muestre_imagen(guardada.scaled(int(guardada.width() * 0.4), int(guardada.height() * 0.4), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation));
    }
    BtAbrirFoto->setFocus();
}

void Tfmodcliente::abra_foto()
{
    const QString archivo = ui::dialogs().openFileName(
        QStringLiteral("Abrir"), QString(),
        QStringLiteral("All (*.bmp *.jpg *.png *.tif *.emf *.wmf);;Mapa de bits (*.bmp);;JPEG (*.jpg);;PNG (*.png);;TIFF (*.tif)"));
    if (archivo.isEmpty())
        return;
    // Both ways out below have to restore the cursor, or the wait cursor stays for the whole
    // program.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QImageReader lector(archivo);
    QImage leida = lector.read();
    if (leida.isNull()) {
        QApplication::restoreOverrideCursor();
        ui::dialogs().warning(QStringLiteral("No se pudo leer la imagen ") + archivo);
        return;
    }
    // A 24-bit picture of the same size; what is not one is drawn onto one.
    QImage mapa(leida.size(), QImage::Format_RGB888);
    mapa.fill(Qt::white);
    {
        // The white ground shows through where the picture is transparent. The painter has its own
        // block because it must have finished before the image is saved.
        QPainter p(&mapa);
        p.drawImage(0, 0, leida);
    }
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    mapa.save(&buffer, "BMP");
    // foto_ now holds the BMP; the database gets it with the next save, through the CLIE_FOTO
    // link.
    foto_ = datos;
    asegure_cliente();
    LbEstadoFoto->setText(QStringLiteral("%1 x %2 ").arg(mapa.width()).arg(mapa.height()) + archivo);
    muestre_imagen(mapa.scaled(int(mapa.width() * 0.4), int(mapa.height() * 0.4), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation));
    QApplication::restoreOverrideCursor();
}

// Each step works on the picture on view, not on the stored photo, so steps do not cancel out: a
// width of 400 goes to 440 and back to 396. A step that would bring a side under one pixel leaves
// the picture as it is. foto_ is not touched.
void Tfmodcliente::escale_foto(double factor)
{
    if (mostrada_.isNull())
        return;
    const int ancho = int(std::floor(mostrada_.width() * factor));
    const int alto = int(std::floor(mostrada_.height() * factor));
    if (ancho < 1 || alto < 1)
        return;
    muestre_imagen(mostrada_.scaled(ancho, alto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void Tfmodcliente::oculte_foto() { PnFoto->hide(); }

bool Tfmodcliente::eventFilter(QObject *objeto, QEvent *evento)
{
    // QLabel has no click signal, so the press is caught here and goes no further; other events
    // follow the base filter.
    if (objeto == LbFoto && evento->type() == QEvent::MouseButtonPress) {
        muestre_foto();
        return true;
    }
    return FichaCliente::eventFilter(objeto, evento);
}

bool Tfmodcliente::foto_visible() const { return PnFoto->isVisible(); }

bool Tfmodcliente::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F8:
        abra_notas();
        return true;
    case Qt::Key_F5:
        abra_ubicacion();
        return true;
    default:
        return FichaCliente::functionKey(key);
    }
}

// The photo viewer closes first, then the weekday panel in the base, and then the screen.
void Tfmodcliente::leave()
{
    if (foto_visible()) {
        oculte_foto();
        return;
    }
    FichaCliente::leave();
}
