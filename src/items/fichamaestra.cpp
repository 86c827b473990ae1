/*
 * Builds the full card of one ARTICULO row, fills its code lists and moves values between the row
 * and the controls. cajas_fm and casillas_fm tie controls to columns, and muestre and tome both
 * walk them, so showing and saving stay in step. cree_controles must run before any method that
 * touches a control; cargue_listas then fills the lists and muestre selects in them. The shared
 * flag cargando_ is up while code changes the controls, which keeps the list and voucher handlers
 * for the user's own changes. Sub-screens receive the item through fields of fdm, and replique
 * copies it to the other companies.
 */
#include "items/fichamaestra.h"

#include "items/fichaarticulo.h"
#include "platform/db/decimal.h"
#include "platform/db/numberformat.h"
#include "platform/ui/statusline.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QStyle>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFmFacturacion = QStringLiteral("FACTURACION");
const QString kFmArticulos = QStringLiteral("ARTICULOS");

// A box of text, its value, and what it shows of the column.
enum class ClaseFm { Texto, Decimal, Entero };
// decimales counts only for ClaseFm::Decimal; texto_caja_fm ignores it for the other two.
struct CajaFm {
    QLineEdit *caja;
    const char *campo;
    ClaseFm clase;
    int decimales;
};
struct CasillaFm {
    QCheckBox *casilla;
    const char *campo;
};

// The choices of a list of letters: the text shown and the letter kept.
struct OpcionFm {
    const char *texto;
    const char *letra;
};
// The letter travels as the item's data and is what codigo_lista returns, so it is the letter that
// reaches the column; the text is only shown.
const OpcionFm kFmEstados[] = {{"Activo", "A"}, {"No Vender", "N"}, {"Inactivo", "I"}};
const OpcionFm kFmExistencias[] = {{"Ninguno", "N"}, {"Bodega", "B"}, {"Lotes", "L"}};
// The blank first entry lets an item go without a purchase type: its empty letter is saved as
// null.
const OpcionFm kFmTiposCompra[] = {{"", ""}, {"Contado (Directo)", "C"}, {"Orden previa (Centralizado)", "R"}, {"Exterior", "E"}};

QLabel *etiqueta_fm(const QString &texto, QWidget *padre, QWidget *companero)
{
    auto *l = new QLabel(texto, padre);
    l->setBuddy(companero);
    return l;
}

// The boxes and check boxes of the row, kept on the card through its object name.
QList<CajaFm> cajas_fm(const FichaMaestraArticulo *f)
{
    // The table is built from the card's pointers at each call, so it is valid only after
    // cree_controles. A box added here is shown and saved without touching muestre or tome.
    // EdCodigo and EdFecha are left out: tome writes neither of their columns.
    return {{f->EdDescripcion, "ARTI_DES", ClaseFm::Texto, 0},    {f->EdDescCorta, "ARTI_DESCORTA", ClaseFm::Texto, 0},
            {f->EdUnidad, "ARTI_UNIDAD", ClaseFm::Texto, 0},      {f->EdEstampilla, "ARTI_CONSUMO", ClaseFm::Decimal, 2},
            {f->EdFomento, "ARTI_FOMENTO", ClaseFm::Decimal, 4},  {f->EdInalc, "ARTI_INALC", ClaseFm::Decimal, 4},
            {f->EdArancel, "ARTI_PORCARAN", ClaseFm::Decimal, 4}, {f->EdInvima, "ARTI_INVIMA", ClaseFm::Texto, 0},
            {f->EdValorBono, "ARTI_VALORBONO", ClaseFm::Decimal, 2}, {f->EdMaximo, "ARTI_MAX", ClaseFm::Decimal, 4},
            {f->EdMinimo, "ARTI_MIN", ClaseFm::Decimal, 4},       {f->EdDias, "ARTI_DIAS", ClaseFm::Entero, 0},
            {f->EdDiasAnalisis, "ARTI_DIANALIS", ClaseFm::Entero, 0}, {f->EdVidaUtil, "ARTI_VIDAUTIL", ClaseFm::Entero, 0},
            {f->EdCantMax, "ARTI_CANTMAX", ClaseFm::Decimal, 4},  {f->EdMargDev, "ARTI_MARGDEV", ClaseFm::Decimal, 4},
            {f->EdFacCons, "ARTI_FACCONS", ClaseFm::Decimal, 4}};
}
QList<CasillaFm> casillas_fm(const FichaMaestraArticulo *f)
{
    // ChBono is not here because it has no column of its own: muestre derives it from
    // ARTI_VALORBONO.
    return {{f->ChDescVariable, "ARTI_DESVAR"}, {f->ChCalidad, "ARTI_CALIDAD"}, {f->ChCantSuc, "ARTI_CANTSUC"},
            {f->ChConsumir, "ARTI_CONSUMIR"},   {f->ChBaseCons, "ARTI_BASECONS"}};
}

QString texto_caja_fm(const QVariant &v, ClaseFm clase, int decimales)
{
    if (clase == ClaseFm::Decimal) {
        db::NumberStyle estilo;
        estilo.dropZeros = true;
        return db::formatNumber(v, decimales, estilo);
    }
    return db::variantToText(v);
}

// Two values that say the same (empty and null are one; numbers by their value).
bool iguales_fm(const QVariant &a, const QVariant &b)
{
    // The texts are compared first and parsed only when they differ: a column holding 12.50 and a
    // box showing 12.5 are unequal as text but equal as decimals, so tome sees no change. When
    // either side does not parse, the values count as different.
    const QString ta = db::variantToText(a), tb = db::variantToText(b);
    if (ta == tb)
        return true;
    const auto da = db::Decimal::parse(ta), dbv = db::Decimal::parse(tb);
    return da && dbv && *da == *dbv;
}

}  // namespace

FichaMaestraArticulo::FichaMaestraArticulo(const QString &nombre, const QString &titulo, QWidget *parent)
    : ui::ScreenBase(parent)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    TArticulo = conjunto_ficha_articulo(this);
    // Only the exact answer SI turns the voucher controls on. It is read once per card, so a
    // changed setting shows in the next card opened.
    bonos_ = fdm && fdm->configuracion(kFmFacturacion, kFmArticulos,
                                       QStringLiteral("PERMITIR GENERAR BONOS DE PAGO AL FACTURAR ARTICULOS SELECCIONADOS")) ==
                        QLatin1String("SI");
}

FichaMaestraArticulo::~FichaMaestraArticulo() = default;

QPushButton *FichaMaestraArticulo::boton(const QString &texto, const char *nombre)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

QPushButton *FichaMaestraArticulo::boton_pantalla(const QString &texto, const char *nombre, const QString &clase)
{
    QPushButton *b = boton(texto, nombre);
    // One listener, registered with the first button, serves them all, because habilite_botones
    // walks the whole list. Registering it for each button would repeat that walk.
    if (botones_pantalla_.isEmpty())
        RegistroPantallas::instancia().al_cambiar(this, [this] { habilite_botones(); });
    botones_pantalla_ << Boton{b, clase};
    return b;
}

void FichaMaestraArticulo::habilite_botones()
{
    // A button needs both an item on the card and a registered screen. Registry changes call this
    // by themselves, but muestre does not, so whoever loads or clears the item has to call it.
    const bool hay = hay_articulo();
    for (const Boton &b : std::as_const(botones_pantalla_))
        b.boton->setEnabled(hay && RegistroPantallas::instancia().existe(b.clase));
}

QComboBox *FichaMaestraArticulo::lista(const char *nombre)
{
    auto *l = new QComboBox(this);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setMinimumContentsLength(8);
    // The list's width does not follow its longest name, so a long one cannot stretch the card;
    // the real width comes from the column minimum set in cree_controles.
    l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return l;
}

void FichaMaestraArticulo::conecte_lista(QComboBox *l, Lista cual)
{
    connect(l, &QComboBox::currentIndexChanged, this, [this, cual] {
        // Changes made by muestre, cargue_listas or the refilling below end here; otherwise each
        // would refill lists in the middle of another refill.
        if (cargando_)
            return;
        // The lists that hang from this one follow it.
        cargando_ = true;
        // Groups are refilled before subgroups because the subgroup query reads the group that is
        // selected by then.
        if (cual == Lista::Familia) {
            cargue_grupos();
            cargue_subgrupos();
        } else if (cual == Lista::Grupo) {
            cargue_subgrupos();
        } else if (cual == Lista::Fabricante) {
            cargue_submarcas();
        }
        // Plain false is enough: the handler got here only because the flag was down. It is
        // lowered before lista_cambiada, which therefore runs with the handlers live, and once per
        // choice: a new family reports Familia, not the group and subgroup that moved with it.
        cargando_ = false;
        lista_cambiada(cual);
    });
}

void FichaMaestraArticulo::cree_controles(QGridLayout *&rejilla, QHBoxLayout *&botones)
{
    // Makes every control of the card, and is meant to run once. The grid and the button row go
    // back through the references, so that the caller can add its own widgets to them.
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(8, 8, 8, 8);
    capa->setSpacing(6);
    rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(6);
    rejilla->setVerticalSpacing(4);
    capa->addLayout(rejilla);

    auto caja = [this](const char *nombre, int largo) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nombre));
        if (largo > 0)
            c->setMaxLength(largo);
        return c;
    };
    auto casilla = [this](const QString &texto, const char *nombre) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    // A list with its maintenance button in one cell.
    auto con_boton = [this](QWidget *w, QPushButton *b) {
        // Adding the list and its button to this layout makes the cell their parent, so the pair
        // sits in the grid as one widget.
        auto *celda = new QWidget(this);
        auto *h = new QHBoxLayout(celda);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        h->addWidget(w, 1);
        b->setFixedWidth(26);
        h->addWidget(b);
        return celda;
    };

    // Row 0: the code (the subclass decides what it is) and the date of the last change.
    EdCodigo = caja("EdCodigo", 15);
    EdFecha = caja("EdFecha", 10);
    EdFecha->setReadOnly(true);
    EdFecha->setFocusPolicy(Qt::NoFocus);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Código:"), this, EdCodigo), 0, 0);
    rejilla->addWidget(EdCodigo, 0, 1);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Fecha actualización:"), this, EdFecha), 0, 4);
    rejilla->addWidget(EdFecha, 0, 5);

    EdDescripcion = caja("EdDescripcion", 60);
    ChDescVariable = casilla(QStringLiteral("Descripción variable:"), "ChDescVariable");
    // Right to left puts the check mark after its text, in line with the labels that stand before
    // their boxes.
    ChDescVariable->setLayoutDirection(Qt::RightToLeft);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Descripción:"), this, EdDescripcion), 1, 0);
    rejilla->addWidget(EdDescripcion, 1, 1, 1, 3);
    rejilla->addWidget(ChDescVariable, 1, 4, 1, 2, Qt::AlignLeft);

    EdDescCorta = caja("EdDescCorta", 30);
    EdUnidad = caja("EdUnidad", 8);
    EdInvima = caja("EdInvima", 15);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Desc.Corta:"), this, EdDescCorta), 2, 0);
    rejilla->addWidget(EdDescCorta, 2, 1);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Unidad ppal."), this, EdUnidad), 2, 2);
    rejilla->addWidget(EdUnidad, 2, 3);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Cod. Invima:"), this, EdInvima), 2, 4);
    rejilla->addWidget(EdInvima, 2, 5);

    CbFamilia = lista("CbFamilia");
    BtFamilias = boton(QStringLiteral("..."), "BtFamilias");
    CbGrupo = lista("CbGrupo");
    CbSubgrupo = lista("CbSubgrupo");
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Familia:"), this, CbFamilia), 3, 0);
    rejilla->addWidget(con_boton(CbFamilia, BtFamilias), 3, 1);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Grupo:"), this, CbGrupo), 3, 2);
    rejilla->addWidget(CbGrupo, 3, 3);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Subgrupo:"), this, CbSubgrupo), 3, 4);
    rejilla->addWidget(CbSubgrupo, 3, 5);

    CbFabricante = lista("CbFabricante");
    BtMarcas = boton(QStringLiteral("..."), "BtMarcas");
    CbMarca = lista("CbMarca");
    CbIva = lista("CbIva");
    BtTarifas = boton(QStringLiteral("..."), "BtTarifas");
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Fabricante:"), this, CbFabricante), 4, 0);
    rejilla->addWidget(con_boton(CbFabricante, BtMarcas), 4, 1);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Marca:"), this, CbMarca), 4, 2);
    rejilla->addWidget(CbMarca, 4, 3);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("I.V.A.:"), this, CbIva), 4, 4);
    rejilla->addWidget(con_boton(CbIva, BtTarifas), 4, 5);

    // The three lists of letters are filled here once; cargue_listas does not touch them.
    CbEstado = lista("CbEstado");
    for (const OpcionFm &o : kFmEstados)
        CbEstado->addItem(QString::fromUtf8(o.texto), QString::fromLatin1(o.letra));
    CbExistencias = lista("CbExistencias");
    for (const OpcionFm &o : kFmExistencias)
        CbExistencias->addItem(QString::fromUtf8(o.texto), QString::fromLatin1(o.letra));
    CbTipoCompra = lista("CbTipoCompra");
    for (const OpcionFm &o : kFmTiposCompra)
        CbTipoCompra->addItem(QString::fromUtf8(o.texto), QString::fromLatin1(o.letra));
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Estado del artículo:"), this, CbEstado), 5, 0);
    rejilla->addWidget(CbEstado, 5, 1);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Existencias:"), this, CbExistencias), 5, 2);
    rejilla->addWidget(CbExistencias, 5, 3);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Tipo compra:"), this, CbTipoCompra), 5, 4);
    rejilla->addWidget(CbTipoCompra, 5, 5);

    EdEstampilla = caja("EdEstampilla", 18);
    EdFomento = caja("EdFomento", 18);
    EdInalc = caja("EdInalc", 18);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Estampilla:"), this, EdEstampilla), 6, 0);
    rejilla->addWidget(EdEstampilla, 6, 1);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Fomento(%):"), this, EdFomento), 6, 2);
    rejilla->addWidget(EdFomento, 6, 3);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("I.Nal.Consumo:"), this, EdInalc), 6, 4);
    rejilla->addWidget(EdInalc, 6, 5);

    EdArancel = caja("EdArancel", 18);
    EdDias = caja("EdDias", 9);
    EdDiasAnalisis = caja("EdDiasAnalisis", 9);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Arancel (%):"), this, EdArancel), 7, 0);
    rejilla->addWidget(EdArancel, 7, 1);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Días disponibilidad:"), this, EdDias), 7, 2);
    rejilla->addWidget(EdDias, 7, 3);
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Días para análisis:"), this, EdDiasAnalisis), 7, 4);
    rejilla->addWidget(EdDiasAnalisis, 7, 5);

    EdVidaUtil = caja("EdVidaUtil", 5);
    EdCantMax = caja("EdCantMax", 18);
    ChCalidad = casilla(QStringLiteral("Control Calidad compra"), "ChCalidad");
    rejilla->addWidget(etiqueta_fm(QStringLiteral("Vida util:"), this, EdVidaUtil), 8, 0);
    rejilla->addWidget(EdVidaUtil, 8, 1);
    auto *compra = new QHBoxLayout;
    compra->addWidget(etiqueta_fm(QStringLiteral("Cantidad máxima sin orden previa:"), this, EdCantMax));
    compra->addWidget(EdCantMax, 1);
    compra->addSpacing(12);
    compra->addWidget(ChCalidad);
    rejilla->addLayout(compra, 8, 2, 1, 4);

    // The stock levels, the payment voucher and the franchise.
    auto *niveles = new QGroupBox(QStringLiteral("Niveles de stock"), this);
    auto *hn = new QHBoxLayout(niveles);
    hn->setContentsMargins(6, 2, 6, 4);
    EdMaximo = caja("EdMaximo", 18);
    EdMinimo = caja("EdMinimo", 18);
    hn->addWidget(etiqueta_fm(QStringLiteral("Máximo:"), niveles, EdMaximo));
    hn->addWidget(EdMaximo);
    hn->addWidget(etiqueta_fm(QStringLiteral("Mínimo:"), niveles, EdMinimo));
    hn->addWidget(EdMinimo);
    rejilla->addWidget(niveles, 9, 0, 1, 3);
    ChBono = casilla(QStringLiteral("Bono de pago"), "ChBono");
    EdValorBono = caja("EdValorBono", 18);
    LbValorBono = etiqueta_fm(QStringLiteral("Valor bono:"), this, EdValorBono);
    auto *bono = new QHBoxLayout;
    bono->addWidget(ChBono);
    bono->addWidget(LbValorBono);
    bono->addWidget(EdValorBono);
    rejilla->addLayout(bono, 9, 3, 1, 2);
    BtFranquicia = boton(QStringLiteral("Franquicia"), "BtFranquicia");
    rejilla->addWidget(BtFranquicia, 9, 5);
    // Hidden controls still take part in muestre and tome, which go on reading and comparing the
    // voucher column.
    for (QWidget *w : {static_cast<QWidget *>(ChBono), static_cast<QWidget *>(LbValorBono), static_cast<QWidget *>(EdValorBono)})
        w->setVisible(bonos_);
    // The amount can be typed only while ChBono is checked; muestre and bono_cambiado keep the two
    // together.
    EdValorBono->setEnabled(false);
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    rejilla->setColumnStretch(5, 1);
    // The lists show a code and a name ("20 - ALIMENTOS", "001 - DETERGENTES EN POLVO"): their columns
    // are wide enough for a name of some twenty letters with the code and the list's arrow.
    const int ancho_lista = fontMetrics().horizontalAdvance(QStringLiteral("000 - DETERGENTES EN POLVO")) +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    for (int columna : {1, 3, 5})
        rejilla->setColumnMinimumWidth(columna, ancho_lista);

    capa->addStretch(1);
    botones = new QHBoxLayout;
    botones->setSpacing(4);
    capa->addLayout(botones);

    // The franchise panel, shown over the boxes.
    PnFranquicia = new QFrame(this);
    PnFranquicia->setObjectName(QStringLiteral("PnFranquicia"));
    PnFranquicia->setFrameShape(QFrame::Box);
    PnFranquicia->setAutoFillBackground(true);
    auto *gf = new QGridLayout(PnFranquicia);
    gf->addWidget(new QLabel(QStringLiteral("Franquicia"), PnFranquicia), 0, 0, 1, 2);
    ChCantSuc = new QCheckBox(QStringLiteral("Cant. x sucursal"), PnFranquicia);
    ChCantSuc->setObjectName(QStringLiteral("ChCantSuc"));
    ChConsumir = new QCheckBox(QStringLiteral("Consumo total"), PnFranquicia);
    ChConsumir->setObjectName(QStringLiteral("ChConsumir"));
    ChBaseCons = new QCheckBox(QStringLiteral("Producto base para consumibles:"), PnFranquicia);
    ChBaseCons->setObjectName(QStringLiteral("ChBaseCons"));
    EdMargDev = new QLineEdit(PnFranquicia);
    EdMargDev->setObjectName(QStringLiteral("EdMargDev"));
    EdFacCons = new QLineEdit(PnFranquicia);
    EdFacCons->setObjectName(QStringLiteral("EdFacCons"));
    BtContinuar = new QPushButton(QStringLiteral("Continuar"), PnFranquicia);
    BtContinuar->setObjectName(QStringLiteral("BtContinuar"));
    BtContinuar->setAutoDefault(false);
    gf->addWidget(ChCantSuc, 1, 0, 1, 2);
    gf->addWidget(ChConsumir, 2, 0, 1, 2);
    gf->addWidget(ChBaseCons, 3, 0, 1, 2);
    gf->addWidget(new QLabel(QStringLiteral("Margen devolución:"), PnFranquicia), 4, 0);
    gf->addWidget(EdMargDev, 4, 1);
    gf->addWidget(new QLabel(QStringLiteral("Factor consumible:"), PnFranquicia), 5, 0);
    gf->addWidget(EdFacCons, 5, 1);
    gf->addWidget(BtContinuar, 6, 1);
    // Hidden explicitly, as a child widget would otherwise appear together with the card.
    PnFranquicia->hide();

    // The handlers are connected last, so filling the fixed lists above sets none of them off.
    // CbExistencias and CbTipoCompra have no handler: nothing hangs from them and tome reads them
    // when saving.
    conecte_lista(CbFamilia, Lista::Familia);
    conecte_lista(CbGrupo, Lista::Grupo);
    conecte_lista(CbSubgrupo, Lista::Subgrupo);
    conecte_lista(CbFabricante, Lista::Fabricante);
    conecte_lista(CbMarca, Lista::Marca);
    conecte_lista(CbIva, Lista::Iva);
    conecte_lista(CbEstado, Lista::Estado);
    connect(ChBono, &QCheckBox::toggled, this, [this](bool marcado) {
        // Without this test, muestre checking the box for a stored amount would replace that
        // amount with the default one.
        if (!cargando_)
            bono_cambiado(marcado);
    });
    connect(BtFranquicia, &QPushButton::clicked, this, [this] { muestre_franquicia(); });
    connect(BtContinuar, &QPushButton::clicked, this, [this] { oculte_franquicia(); });
    connect(BtFamilias, &QPushButton::clicked, this, [this] { abra_mantenimiento(QStringLiteral("TFGrupinve")); });
    connect(BtMarcas, &QPushButton::clicked, this, [this] { abra_mantenimiento(QStringLiteral("TFMarcas")); });
    connect(BtTarifas, &QPushButton::clicked, this, [this] { abra_mantenimiento(QStringLiteral("Tftarifiva")); });
    RegistroPantallas &registro = RegistroPantallas::instancia();
    registro.enlace(BtFamilias, QStringLiteral("TFGrupinve"));
    registro.enlace(BtMarcas, QStringLiteral("TFMarcas"));
    registro.enlace(BtTarifas, QStringLiteral("Tftarifiva"));
}

// --- lists -----------------------------------------------------------------------------------------

QString FichaMaestraArticulo::codigo_lista(const QComboBox *l)
{
    // No selection and the blank entry give the same empty code, which tome saves as null.
    return l->currentIndex() < 0 ? QString() : l->currentData().toString();
}

void FichaMaestraArticulo::elija_codigo(QComboBox *l, const QString &codigo)
{
    // A code the list lacks is added as an entry showing just the code. An item whose family 99 is
    // no longer in the table thus shows "99" and keeps it when saved, instead of moving to some
    // other family. The entry stays until the list is next cleared; the lists of letters are not
    // cleared here and keep it.
    int i = l->findData(codigo);
    if (i < 0) {
        l->addItem(codigo, codigo);
        i = l->count() - 1;
    }
    l->setCurrentIndex(i);
}

void FichaMaestraArticulo::lea_lista(QComboBox *l, const QString &sql, const QVariantList &params, bool vacio)
{
    // The query must give the code in column 0 and the name in column 1. The selected code is
    // taken before clear(), which drops the selection.
    const QString antes = codigo_lista(l);
    l->clear();
    if (vacio)
        l->addItem(QString(), QString());
    try {
        for (const db::Row &r : fdm->Velquor.select(sql, params)) {
            const QString codigo = r.text(0).trimmed();
            l->addItem(codigo + QStringLiteral(" - ") + r.text(1).trimmed(), codigo);
        }
    } catch (const std::exception &e) {
        // After a failed query the list keeps whatever was added up to then, and a selection is
        // still made below.
        fdm->ENoManejada(e);
    }
    // The old code stays selected if the new rows have it too: with group 01 chosen and both
    // families 20 and 30 having a 01, going from 20 to 30 leaves 01 selected, now as family 30's
    // group. Otherwise the first entry is taken; an empty list ends with no selection.
    const int i = l->findData(antes);
    l->setCurrentIndex(i < 0 ? 0 : i);
}

void FichaMaestraArticulo::cargue_listas()
{
    // The former value is put back at the end, so a caller that already had the flag up keeps it
    // up. Only lists that depend on no other are read here; groups, subgroups and brands follow a
    // selection and have their own methods.
    const bool antes = cargando_;
    cargando_ = true;
    lea_lista(CbFamilia, QStringLiteral("select FAIN_COD, FAIN_NOM from FAMILIA_INVENTARIO order by FAIN_COD"), {});
    lea_lista(CbFabricante, QStringLiteral("select MARC_COD, MARC_NOM from MARCAS order by MARC_NOM"), {});
    // The VAT rates show their percentage.
    const QString iva = codigo_lista(CbIva);
    // lea_lista cannot serve here, since it would show the second column as plain text: code 1
    // with a rate of 19 has to read "1 - 19%". Codes are kept untrimmed, and muestre looks them up
    // untrimmed as well.
    CbIva->clear();
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select TAIV_COD, TAIV_PORC from TARIFA_IVA order by TAIV_COD"))) {
            db::NumberStyle estilo;
            estilo.dropZeros = true;
            CbIva->addItem(r.text(0) + QStringLiteral(" - ") + db::formatNumber(r.value(1), 2, estilo) + QStringLiteral("%"),
                           r.text(0));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    const int i = CbIva->findData(iva);
    CbIva->setCurrentIndex(i < 0 ? 0 : i);
    cargando_ = antes;
}

void FichaMaestraArticulo::cargue_grupos()
{
    // Reads the selected family, so that has to be settled first. Refilling moves the selection of
    // CbGrupo, so cargando_ must be up, as it is in both muestre and the list handler; the same
    // holds for the next two methods.
    lea_lista(CbGrupo, QStringLiteral("select GRIN_COD, GRIN_NOM from GRUPO_INVENTARIO where FAIN_COD = ? order by GRIN_COD"),
              {codigo_lista(CbFamilia)});
}

void FichaMaestraArticulo::cargue_subgrupos()
{
    // A group code is unique only within its family, so the query takes both selections.
    lea_lista(CbSubgrupo,
              QStringLiteral("select SGIN_COD, SGIN_NOM from SUBGRUPO_INVENTARIO where FAIN_COD = ? and GRIN_COD = ? "
                             "order by SGIN_COD"),
              {codigo_lista(CbFamilia), codigo_lista(CbGrupo)});
}

void FichaMaestraArticulo::cargue_submarcas()
{
    // What the screen calls "Fabricante" is MARC_COD, and its "Marca" is the SUBM_COD below it,
    // saved in ARTI_SUBM.
    lea_lista(CbMarca, QStringLiteral("select SUBM_COD, SUBM_NOM from SUBMARCA where MARC_COD = ? order by SUBM_COD"),
              {codigo_lista(CbFabricante)});
}

// --- the row and the boxes -------------------------------------------------------------------------

void FichaMaestraArticulo::muestre()
{
    // Keeps every handler quiet while the row is shown; the former value comes back at the end.
    const bool antes = cargando_;
    cargando_ = true;
    const bool hay = TArticulo->isActive() && !TArticulo->isEmpty();
    // Without a row each column reads as null, so boxes turn blank and check boxes clear.
    auto valor = [&](const char *campo) { return hay ? TArticulo->value(QString::fromLatin1(campo)) : QVariant(); };
    for (const CajaFm &c : cajas_fm(this)) {
        c.caja->setText(texto_caja_fm(valor(c.campo), c.clase, c.decimales));
        c.caja->setCursorPosition(0);   // a long text shows its beginning
    }
    for (const CasillaFm &c : casillas_fm(this))
        c.casilla->setChecked(db::variantToText(valor(c.campo)) == QLatin1String("S"));
    EdFecha->setText(db::variantToText(valor("ARTI_FECHA")));
    // The order matters: each parent is chosen before its dependent list is read, and the
    // dependent code is chosen after that. Choosing the group before cargue_grupos would look it
    // up in the former family's list, and the refill would then clear that list.
    elija_codigo(CbFamilia, db::variantToText(valor("FAIN_COD")).trimmed());
    cargue_grupos();
    elija_codigo(CbGrupo, db::variantToText(valor("GRIN_COD")).trimmed());
    cargue_subgrupos();
    elija_codigo(CbSubgrupo, db::variantToText(valor("SGIN_COD")).trimmed());
    elija_codigo(CbFabricante, db::variantToText(valor("MARC_COD")).trimmed());
    cargue_submarcas();
    elija_codigo(CbMarca, db::variantToText(valor("ARTI_SUBM")).trimmed());
    // Without a row the card shows rate 0, state A and stock kind B as starting choices. They are
    // only on screen: tome refuses while there is no row.
    elija_codigo(CbIva, hay ? db::variantToText(valor("TAIV_COD")) : QStringLiteral("0"));
    elija_codigo(CbEstado, hay ? db::variantToText(valor("ESAR_COD")).trimmed() : QStringLiteral("A"));
    elija_codigo(CbExistencias, hay ? db::variantToText(valor("ARTI_EXIST")).trimmed() : QStringLiteral("B"));
    elija_codigo(CbTipoCompra, db::variantToText(valor("ARTI_TIPOCMP")).trimmed());
    const auto bono = db::Decimal::parse(db::variantToText(valor("ARTI_VALORBONO")));
    // A voucher exists when its amount is a number other than zero: 5000 checks the box, while 0,
    // null or a text that does not parse leaves it clear.
    ChBono->setChecked(bono && !bono->isZero());
    // Set by hand because the toggled handler does nothing while cargando_ is up.
    EdValorBono->setEnabled(ChBono->isChecked());
    cargando_ = antes;
}

bool FichaMaestraArticulo::tome()
{
    // Stops with false at the first column that setValue refuses; columns set before it keep their
    // new values in the row. Nothing is posted here, so that is left to the caller.
    if (!TArticulo->isActive() || TArticulo->isEmpty())
        return false;
    auto ponga = [this](const QString &campo, const QVariant &nuevo) {
        // An unchanged value counts as success without calling setValue, so saving an untouched
        // card does not mark columns as changed.
        if (iguales_fm(TArticulo->value(campo), nuevo))
            return true;
        return TArticulo->setValue(campo, nuevo);
    };
    auto texto_o_nulo = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // Boxes are trimmed first, so one holding only spaces is saved as null.
    for (const CajaFm &c : cajas_fm(this))
        if (!ponga(QString::fromLatin1(c.campo), texto_o_nulo(c.caja->text().trimmed())))
            return false;
    for (const CasillaFm &c : casillas_fm(this)) {
        const QString campo = QString::fromLatin1(c.campo);
        // A flag never set stays empty while its box is clear.
        const QString ahora = TArticulo->text(campo);
        // A row with S whose box is cleared becomes N, and a row with N stays N.
        const QString nuevo = c.casilla->isChecked() ? QStringLiteral("S") : (ahora.isEmpty() ? QString() : QStringLiteral("N"));
        if (!ponga(campo, texto_o_nulo(nuevo)))
            return false;
    }
    const struct {
        QComboBox *lista;
        const char *campo;
    } listas[] = {{CbFamilia, "FAIN_COD"}, {CbGrupo, "GRIN_COD"},   {CbSubgrupo, "SGIN_COD"},      {CbFabricante, "MARC_COD"},
                  {CbMarca, "ARTI_SUBM"},  {CbIva, "TAIV_COD"},     {CbEstado, "ESAR_COD"},        {CbExistencias, "ARTI_EXIST"},
                  {CbTipoCompra, "ARTI_TIPOCMP"}};
    for (const auto &l : listas) {
        const QString campo = QString::fromLatin1(l.campo);
        // The column is trimmed before comparing because lea_lista trimmed its codes: a stored "01
        // " and a selected "01" are the same choice, and padding alone causes no write.
        if (db::variantToText(TArticulo->value(campo)).trimmed() == codigo_lista(l.lista))
            continue;
        if (!TArticulo->setValue(campo, texto_o_nulo(codigo_lista(l.lista))))
            return false;
    }
    return true;
}

// --- voucher, franchise, screens -------------------------------------------------------------------

QVariant FichaMaestraArticulo::valor_bono_predeterminado() const
{
    const QString texto =
        fdm->configuracion(kFmFacturacion, kFmArticulos, QStringLiteral("VALOR PREDETERMINADO DEL BONO DE PAGO FACTURADO")).trimmed();
    const auto d = db::Decimal::parse(texto);
    // A setting that is empty or not a number gives a default Decimal rather than null, so the
    // result always holds a Decimal.
    return d ? QVariant::fromValue(*d) : QVariant::fromValue(db::Decimal());
}

void FichaMaestraArticulo::bono_cambiado(bool marcado)
{
    EdValorBono->setEnabled(marcado);
    // Checking the box replaces whatever the amount box held with the configured default, which
    // the user can then change.
    if (marcado) {
        db::NumberStyle estilo;
        estilo.dropZeros = true;
        EdValorBono->setText(db::formatNumber(valor_bono_predeterminado(), 2, estilo));
    }
}

void FichaMaestraArticulo::muestre_franquicia()
{
    // Centred from the size the panel asks for now: a card 800 wide and a panel 300 wide put it at
    // x = 250. It is worked out at each opening, so it follows the card's current size.
    const QSize t = PnFranquicia->sizeHint();
    PnFranquicia->setGeometry((width() - t.width()) / 2, (height() - t.height()) / 2, t.width(), t.height());
    PnFranquicia->show();
    // Siblings are painted in stacking order, so the panel is raised above the boxes it has to
    // cover.
    PnFranquicia->raise();
    ChCantSuc->setFocus();
}

void FichaMaestraArticulo::oculte_franquicia()
{
    // Closing the panel neither saves nor discards: its controls keep their values, and tome reads
    // them with the rest even while the panel is hidden.
    PnFranquicia->hide();
    EdDescripcion->setFocus();
}

// isVisible is also false while the card itself is hidden, even if the panel was left open.
bool FichaMaestraArticulo::franquicia_visible() const { return PnFranquicia->isVisible(); }

void FichaMaestraArticulo::abra_subpantalla(const QString &clase, const QString &codigo)
{
    if (!RegistroPantallas::instancia().existe(clase) || codigo.isEmpty())
        return;
    // The opened screen gets its item through fdm, so these fields must be set before
    // abra_pantalla.
    fdm->articulo_ficha = codigo;
    if (clase == QLatin1String("Tfcontabilart")) {
        // Taken from the lists and not from the row, so choices not yet saved are what the screen
        // receives. For other screens these three fields keep their previous values.
        fdm->familia_ficha = codigo_lista(CbFamilia);
        fdm->grupo_ficha = codigo_lista(CbGrupo);
        fdm->tarifa_ficha = codigo_lista(CbIva);
    }
    abra_pantalla(clase);
}

void FichaMaestraArticulo::abra_mantenimiento(const QString &clase) { abra_pantalla(clase); }

void FichaMaestraArticulo::replique(const QString &codigo, replica::FormaArticulo forma)
{
    // Unlike FichaArticulo::replique, this does not ask maestros_activos; a caller that wants that
    // condition tests it first. The caller also picks the form of the copy.
    if (codigo.isEmpty())
        return;
    TReplicador replicador(fdm->Velquor, fdm->ConReplica);
    // The status line shows which company is being written, painted at once.
    replicador.avance = [](const QString &texto) {
        if (ui::StatusLine *linea = fdm->statusLine()) {
            linea->showText(texto);
            linea->repaint();
        }
    };
    TReplicador::Copia copia;
    try {
        copia = replica::copia_articulo(fdm->Velquor, codigo, forma);
    } catch (const std::exception &e) {
        // The copy could not be built, so no company is written and no result is shown.
        fdm->ENoManejada(e);
        return;
    }
    const TReplicador::Resultado r = replicador.replique_maestro(u'A', codigo, copia);
    // The progress text is cleared before the result appears, or the last company written would
    // stay on the status line.
    if (fdm->statusLine())
        fdm->statusLine()->showText(QString());
    TReplicador::muestre(r);
}
