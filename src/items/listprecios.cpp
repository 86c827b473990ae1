/*
 * Maintains the price lists in one grid and starts the operations over them: copy, bulk change,
 * formula, recalculation, revision and discounts. Edits in the grid wait in CListas until
 * grabe_listas() saves them, while copie(), cambie_en_bloque() and recalcule() work on the
 * database at once. After a successful write these methods, and borre(), can hand a copy of the
 * change to precios::replique for the other companies. The copy, bulk-change and range boxes float
 * over the grid, and which of them is visible decides what F2 does.
 */
#include "items/listprecios.h"

#include "items/catalogos_comun.h"
#include "items/dmart.h"
#include "items/operaciones_precios.h"
#include "items/rango_articulos.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listas.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {

QString lp(const char *t) { return QString::fromLatin1(t); }

const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");

// A number typed in a box of the bulk change: empty is 0; anything else must be a number.
bool lea_numero(QLineEdit *caja, const QString &nombre, db::Decimal &valor)
{
    // Surrounding blanks do not count: a box with just spaces gives 0 and true, while "12x" gives
    // a warning and false.
    const QString t = caja->text().trimmed();
    if (t.isEmpty()) {
        valor = db::Decimal();
        return true;
    }
    const std::optional<db::Decimal> d = db::Decimal::parse(t);
    // On a refusal valor is left untouched and the cursor goes to the offending box, so the caller
    // just has to stop.
    if (!d) {
        ui::dialogs().warning(QStringLiteral("El valor de ") + nombre + QStringLiteral(" no es un número: ") + t);
        caja->setFocus();
        return false;
    }
    valor = *d;
    return true;
}

// Creates the button as a child of padre and adds it to the row; connecting its click is left to
// the caller. It takes no focus, so a click leaves the cursor where it was.
QPushButton *boton(QWidget *padre, QHBoxLayout *capa, const QString &texto, const char *nombre, const QString &ayuda = {})
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setFocusPolicy(Qt::NoFocus);
    if (!ayuda.isEmpty())
        b->setToolTip(ayuda);
    capa->addWidget(b);
    return b;
}

}  // namespace

// Builds the dataset, the grid over it, the two rows of buttons and then the floating boxes, which
// are placed by fixed coordinates and start hidden. The access right is checked last.
Tflistprecios::Tflistprecios(QWidget *parent) : TPantallaMaestra(parent)
{
    using catalogos::Columna;
    using db::FieldType;
    setObjectName(QStringLiteral("Tflistprecios"));
    setWindowTitle(QStringLiteral("Listas de precios"));

    CListas = catalogos::conjunto(this, "CListas", "LISTA_PRECIOS",
                                  {{"LIPR_COD", "Cod", FieldType::Integer, 0, true},
                                   {"LIPR_NOM", "Nombre", FieldType::Text, 30},
                                   {"LIPR_COMI", "%Comi", FieldType::Decimal, 4},
                                   {"LIPR_COMIMONTO", "Monto comi.", FieldType::Decimal, 2},
                                   {"LIPR_DIASMAX", "Máx.días", FieldType::Integer},
                                   {"LIPR_DSCTO", "Dscto.", FieldType::Decimal, 4},
                                   {"LIPR_FECINI", "F.Inicio", FieldType::Date},
                                   {"LIPR_FECFIN", "F.Final", FieldType::Date},
                                   {"LIPR_DIASEM", "Día", FieldType::Integer},
                                   {"LIPR_HORAINI", "Hora ini.", FieldType::Time},
                                   {"LIPR_HORAFIN", "Hora Fin", FieldType::Time},
                                   {"LIPR_AUTO", "Auto", FieldType::Text, 1},
                                   {"LIPR_MARGEN", "%Rentab", FieldType::Decimal, 4},
                                   {"LIPR_UTIL", "%Util", FieldType::Decimal, 4},
                                   {"LIPR_MODIF", "Iva Inc.", FieldType::Text, 1},
                                   {"SUCU_ID", "Agencia", FieldType::Integer},
                                   {"LIPR_PREDET", "Pred.", FieldType::Text, 1}},
                                  {lp("LIPR_COD")}, {}, lp("LIPR_COD"));
    // The code is the one field whose absence makes a row disposable; a missing name is handled by
    // beforePost below, with a warning.
    descarte_sin_clave(*CListas, {lp("LIPR_COD")});
    CListas->onNewRecord = [](db::ClientDataSet &ds) {
        // A new list: VAT included, not automatic, every day and hour, every branch, from the first of
        // this month to the end of the year.
        const QDate hoy = db::Clock::today();
        ds.setValue(QStringLiteral("LIPR_MODIF"), QStringLiteral("S"));
        ds.setValue(QStringLiteral("LIPR_AUTO"), QStringLiteral("N"));
        for (const char *c : {"LIPR_COMI", "LIPR_COMIMONTO", "LIPR_DIASMAX", "LIPR_MARGEN", "LIPR_UTIL", "LIPR_DIASEM", "SUCU_ID"})
            ds.setValue(QString::fromLatin1(c), 0);
        // A list created on 17 May runs from 1 May to 31 December of that same year.
        ds.setValue(QStringLiteral("LIPR_FECINI"), QDate(hoy.year(), hoy.month(), 1));
        ds.setValue(QStringLiteral("LIPR_FECFIN"), QDate(hoy.year(), 12, 31));
        ds.setValue(QStringLiteral("LIPR_HORAINI"), QTime(0, 0, 0));
        // The last second of the day closes the range, since a QTime cannot hold 24:00.
        ds.setValue(QStringLiteral("LIPR_HORAFIN"), QTime(23, 59, 59));
    };
    CListas->beforePost = [](db::ClientDataSet &ds) {
        // A row without its code is dropped by the save's rule; one with a code needs its name.
        if (ds.value(QStringLiteral("LIPR_COD")).isNull())
            return;
        // A name made of blanks counts as empty.
        if (ds.text(QStringLiteral("LIPR_NOM")).trimmed().isEmpty()) {
            ui::dialogs().warning(QStringLiteral("No puede dejar el nombre de lista vacio."));
            // The user has already been told, so the exception serves to stop the post and not to
            // carry a message.
            throw db::RowRejected();
        }
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(2);
    DgListas = catalogos::rejilla(this, raiz, "DgListas", {}, CListas, QStringLiteral("Listasprecios"),
                                  QStringLiteral("Listas de precios"));
    DgListas->setStretchColumn(QStringLiteral("LIPR_NOM"));
    // These columns hold up to four decimals; the mask shows at least two, so 2.5 appears as 2.50
    // and 2.1234 in full.
    for (const char *c : {"LIPR_COMI", "LIPR_DSCTO", "LIPR_MARGEN", "LIPR_UTIL"})
        DgListas->setNumberFormat(lp(c), QStringLiteral("#,##0.00##"));
    DgListas->setNumberFormat(QStringLiteral("LIPR_COMIMONTO"), QStringLiteral("#,###.00"));
    // The day is stored as a number counted from Sunday as 1 to Saturday as 7, with 0 for all
    // days; the grid shows the name instead.
    DgListas->setLookupList(QStringLiteral("LIPR_DIASEM"),
                            {{lp("0"), QStringLiteral("Todos")},
                             {lp("1"), QStringLiteral("Domingo")},
                             {lp("2"), QStringLiteral("Lunes")},
                             {lp("3"), QStringLiteral("Martes")},
                             {lp("4"), QStringLiteral("Miércoles")},
                             {lp("5"), QStringLiteral("Jueves")},
                             {lp("6"), QStringLiteral("Viernes")},
                             {lp("7"), QStringLiteral("Sábado")}});
    for (const char *c : {"LIPR_AUTO", "LIPR_MODIF", "LIPR_PREDET"})
        DgListas->setCheckColumn(lp(c));
    // If the branches cannot be read, the error is reported and the screen still opens, with an
    // empty list of names for the column.
    QList<ui::DataGrid::ListItem> sucursales;
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select SUCU_ID, SUCU_NOMBRE from SUCURSALES order by SUCU_ID")))
            sucursales << ui::DataGrid::ListItem{r.text(0).trimmed(), r.text(1).trimmed()};
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    DgListas->setLookupList(QStringLiteral("SUCU_ID"), sucursales);

    // The keys' buttons in two rows, so each caption shows whole at the screen's width: the operations
    // over lists above, the navigator with delete, save and cancel below.
    auto *fila = new QHBoxLayout;
    fila->setSpacing(2);
    BtNueva = boton(this, fila, QStringLiteral("F5:Nueva lista"), "BtNueva", QStringLiteral("Crea una nueva lista con base en una existente"));
    BtModificar = boton(this, fila, QStringLiteral("F7:Modificar"), "BtModificar");
    BtFormula = boton(this, fila, QStringLiteral("F8: Fórmula"), "BtFormula", QStringLiteral("Cambia una lista mediante una fórmula"));
    BtRecalcular = boton(this, fila, QStringLiteral("F9:Recalcular"), "BtRecalcular",
                         QStringLiteral("Recalcula las listas marcadas como automáticas"));
    BtRevisar = boton(this, fila, QStringLiteral("F6:Revisar"), "BtRevisar", QStringLiteral("Compara la lista actual con el sugerido"));
    BtDescuentos = boton(this, fila, QStringLiteral("F4:Descuentos"), "BtDescuentos");
    fila->addStretch(1);
    auto *abajo = new QHBoxLayout;
    abajo->setSpacing(2);
    // The navigator is looked for among the direct children and moved to the lower row. It has to
    // leave raiz first, because a widget belongs to one layout at a time; if there is none, the
    // row just holds the buttons.
    if (auto *nav = findChild<ui::DataNavigator *>(QString(), Qt::FindDirectChildrenOnly)) {
        raiz->removeWidget(nav);
        abajo->addWidget(nav);
    }
    abajo->addStretch(1);
    BtBorrar = boton(this, abajo, QStringLiteral("F3:Borrar"), "BtBorrar");
    BtGrabar = boton(this, abajo, QStringLiteral("F2: Grabar"), "BtGrabar");
    BtCancelar = boton(this, abajo, QStringLiteral("ESC:Cancelar"), "BtCancelar");
    raiz->addLayout(fila);
    raiz->addLayout(abajo);
    connect(BtNueva, &QPushButton::clicked, this, [this] { muestre_copia(); });
    connect(BtModificar, &QPushButton::clicked, this, [this] { muestre_modificar(); });
    connect(BtFormula, &QPushButton::clicked, this, [this] { formula(); });
    connect(BtRecalcular, &QPushButton::clicked, this, [this] { recalcule(); });
    connect(BtRevisar, &QPushButton::clicked, this, [this] { revisar(); });
    connect(BtDescuentos, &QPushButton::clicked, this, [this] { descuentos(); });
    connect(BtBorrar, &QPushButton::clicked, this, [this] { borre(); });
    // The click goes through functionKey so that the button and the F2 key always choose the same
    // action.
    connect(BtGrabar, &QPushButton::clicked, this, [this] { functionKey(Qt::Key_F2); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { cancele(); });
    // Availability is checked once, when the screen is built: a button whose target screen is not
    // registered stays disabled.
    BtRevisar->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfbuscrevision")));
    BtDescuentos->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfdesctosart")));

    // The copy box.
    GbCopia = new QGroupBox(QStringLiteral("Crear nueva lista con base en otra"), this);
    GbCopia->setObjectName(QStringLiteral("GbCopia"));
    {
        auto *f = new QFormLayout(GbCopia);
        CbListaBase = new QComboBox(GbCopia);
        CbListaBase->setObjectName(QStringLiteral("CbListaBase"));
        ui::fitPopupToItems(CbListaBase);
        EdNuevaLista = new QLineEdit(GbCopia);
        EdNuevaLista->setObjectName(QStringLiteral("EdNuevaLista"));
        f->addRow(QStringLiteral("Código lista base:"), CbListaBase);
        f->addRow(QStringLiteral("Código nueva lista:"), EdNuevaLista);
        BtCopiar = new QPushButton(QStringLiteral("F2: Grabar"), GbCopia);
        BtCopiar->setObjectName(QStringLiteral("BtCopiar"));
        BtCopiar->setFocusPolicy(Qt::NoFocus);
        f->addRow(QString(), BtCopiar);
        connect(BtCopiar, &QPushButton::clicked, this, [this] { copie(); });
    }
    GbCopia->setGeometry(200, 40, 340, 120);
    // The box lies over the grid, so it needs a filled background or the grid would show through.
    GbCopia->setAutoFillBackground(true);
    GbCopia->hide();

    // The bulk-change box and its range box.
    GbModificar = new QGroupBox(QStringLiteral("Modificar en todos los artículos"), this);
    GbModificar->setObjectName(QStringLiteral("GbModificar"));
    {
        auto *f = new QFormLayout(GbModificar);
        f->setVerticalSpacing(1);
        CbLista = new QComboBox(GbModificar);
        CbLista->setObjectName(QStringLiteral("CbLista"));
        ui::fitPopupToItems(CbLista);
        CbAutomatico = new QComboBox(GbModificar);
        CbAutomatico->setObjectName(QStringLiteral("CbAutomatico"));
        CbAutomatico->addItems({QStringLiteral("S"), QStringLiteral("N")});
        // Makes a text box of the bulk change with its starting text; muestre_modificar() sets the
        // commission and the minimum quantity again each time the box opens.
        auto caja = [this](const char *nombre, const QString &texto = {}) {
            auto *e = new QLineEdit(texto, GbModificar);
            e->setObjectName(QString::fromLatin1(nombre));
            return e;
        };
        EdMargen = caja("EdMargen");
        EdUtilidad = caja("EdUtilidad");
        EdComision = caja("EdComision", QStringLiteral("0"));
        EdComisionMonto = caja("EdComisionMonto");
        EdCantMin = caja("EdCantMin", QStringLiteral("0.1"));
        f->addRow(QStringLiteral("Lista:"), CbLista);
        f->addRow(QStringLiteral("Automático:"), CbAutomatico);
        f->addRow(QStringLiteral("Margen:"), EdMargen);
        f->addRow(QStringLiteral("Utilidad:"), EdUtilidad);
        f->addRow(QStringLiteral("Comisión%:"), EdComision);
        f->addRow(QStringLiteral("Comisión monto:"), EdComisionMonto);
        f->addRow(QStringLiteral("Cant.Min:"), EdCantMin);
        BtContinuar = new QPushButton(QStringLiteral("F2: Continuar"), GbModificar);
        BtContinuar->setObjectName(QStringLiteral("BtContinuar"));
        BtContinuar->setFocusPolicy(Qt::NoFocus);
        f->addRow(QString(), BtContinuar);
        connect(BtContinuar, &QPushButton::clicked, this, [this] { muestre_rango(); });
        // activated fires for a choice made by the user and not when llene_codigos() fills the
        // drop-down, which avoids a query per refill. Code that sets the list must therefore call
        // lista_elegida() itself.
        connect(CbLista, &QComboBox::activated, this, [this] { lista_elegida(); });
    }
    GbModificar->setGeometry(4, 4, 260, 250);
    GbModificar->setAutoFillBackground(true);
    GbModificar->hide();

    GbRango = new CajaRangoArticulos(QStringLiteral("Marcas:"), QStringLiteral("Submarcas:"), this);
    BtGrabarRango = new QPushButton(QStringLiteral("F2: Grabar"), GbRango);
    BtGrabarRango->setObjectName(QStringLiteral("BtGrabarRango"));
    BtGrabarRango->setFocusPolicy(Qt::NoFocus);
    // Relies on CajaRangoArticulos using a QGridLayout with this cell free. The cast is not
    // checked at run time, so a change of layout in that class must be followed here.
    static_cast<QGridLayout *>(GbRango->layout())->addWidget(BtGrabarRango, 7, 2);
    connect(BtGrabarRango, &QPushButton::clicked, this, [this] { cambie_en_bloque(); });
    // Sits to the right of the bulk-change box, which ends at 4 + 260 = 264, so that both can be
    // seen together.
    GbRango->setGeometry(268, 4, 486, 250);
    GbRango->setAutoFillBackground(true);
    GbRango->hide();

    agregue_principal(CListas);
    // The save is set to all or nothing, unlike the item lists, which keep the rows that
    // succeeded.
    configure(258, 759, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
    GbRango->cargue(fdm->Velquor);
    // The answer is kept in permitido_ because the screen is still being built and cannot be
    // closed yet; event() closes it once it shows.
    permitido_ = !fdm || fdm->valide_acceso(QStringLiteral("FACTURACION"), 126);
    if (!permitido_)
        ui::dialogs().information(kSinAcceso);
    DgListas->setFocus();
}

Tflistprecios::~Tflistprecios() = default;

bool Tflistprecios::event(QEvent *e)
{
    const bool r = TPantallaMaestra::event(e);
    // The closing is queued so that it runs after the show event has been fully handled, not in
    // the middle of it.
    if (e->type() == QEvent::Show && !permitido_)
        QMetaObject::invokeMethod(this, [this] { cancele(); }, Qt::QueuedConnection);
    return r;
}

// Maps the keys to the same methods as the buttons. A handled key returns true whatever the
// outcome of the operation, so a failed copy or a refused number does not pass the key on.
bool Tflistprecios::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        // The copy box comes first, then the bulk change. From the plain grid F2 saves; after F7,
        // the first F2 opens the range box and the second one applies the change.
        if (GbCopia->isVisible())
            copie();
        else if (!GbModificar->isVisible())
            grabe_listas();
        else if (GbRango->isVisible())
            cambie_en_bloque();
        else
            muestre_rango();
        return true;
    case Qt::Key_F3:
        borre();
        return true;
    case Qt::Key_F5:
        muestre_copia();
        return true;
    case Qt::Key_F7:
        muestre_modificar();
        return true;
    case Qt::Key_F8:
        formula();
        return true;
    case Qt::Key_F9:
        recalcule();
        return true;
    default:
        // F4 and F6 are their buttons' only.
        return false;
    }
}

// An empty text stands for "no current list", whether the dataset is closed, empty or without a
// current row; callers test for it or pass it on as it is.
QString Tflistprecios::lista_actual() const
{
    if (!CListas->isActive() || CListas->isEmpty() || CListas->currentRow() < 0)
        return {};
    return CListas->text(QStringLiteral("LIPR_COD")).trimmed();
}

// Reads the codes from the database and not from the grid, so a list not yet saved is not offered.
// Each entry shows the trimmed code and keeps the value as read for use as a query parameter.
void Tflistprecios::llene_codigos(QComboBox *caja)
{
    caja->clear();
    try {
        for (const db::Row &r : fdm->Velquor.select(QStringLiteral("select LIPR_COD, LIPR_NOM from LISTA_PRECIOS order by LIPR_COD")))
            caja->addItem(r.text(0).trimmed(), r.value(0));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Starts at the grid's current list, or at the first entry when that one is not found. An
    // empty drop-down gets -1, which lista_elegida() and cambie_en_bloque() check for.
    const int i = caja->findText(lista_actual());
    caja->setCurrentIndex(i >= 0 ? i : (caja->count() > 0 ? 0 : -1));
}

// --- the grid's save -----------------------------------------------------------------------------------

int Tflistprecios::grabe_listas()
{
    // Taken before the save, since a successful one closes the screen.
    const QString actual = lista_actual();
    const int errores = grabe();
    // Nothing is sent when the save had errors, or when the replicator reports no active masters.
    if (errores != 0 || !TReplicador::maestros_activos(false))
        return errores;
    // Saved (the screen is closing): every list header goes to the other companies.
    TReplicador::Copia copia;
    try {
        copia = precios::copia_encabezados(fdm->Velquor);
    } catch (const std::exception &e) {
        // The lists are already saved at this point, so a failure to prepare the copy is reported
        // but still counts as a save without errors.
        fdm->ENoManejada(e);
        return 0;
    }
    precios::replique(u'L', actual, copia);
    return 0;
}

// --- copy ---------------------------------------------------------------------------------------------

void Tflistprecios::muestre_copia()
{
    // The base defaults to the list selected in the grid, while the new code starts blank each
    // time so that the user has to give one.
    llene_codigos(CbListaBase);
    EdNuevaLista->clear();
    GbCopia->show();
    GbCopia->raise();
    CbListaBase->setFocus();
}

bool Tflistprecios::copie()
{
    bool ok_base = false, ok_nueva = false;
    const int base = CbListaBase->currentText().trimmed().toInt(&ok_base);
    const int nueva = EdNuevaLista->text().trimmed().toInt(&ok_nueva);
    // Both codes must be whole numbers, and the message names the one that fails: base 1 with new
    // code "1a" quotes "1a". If both fail the base is quoted. An empty drop-down or box is refused
    // here too.
    if (!ok_base || !ok_nueva) {
        fdm->ENoManejada(QStringLiteral("'") + (ok_base ? EdNuevaLista->text() : CbListaBase->currentText()) +
                         QStringLiteral("' no es un valor entero válido"));
        return false;
    }
    // Works on the database directly, without waiting for the grid's save. On failure the box
    // stays open with what was typed.
    try {
        precios::copie_lista(fdm->Velquor, base, nueva);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    GbCopia->hide();
    if (precios::replica_inmediata())
        // The queue row names the new list: the retry screen copies that list with its prices.
        precios::replique(u'L', QString::number(nueva), precios::copia_nueva_lista(base, nueva));
    // The new list shows; unsaved changes of the grid are kept.
    if (CListas->changeCount() == 0) {
        CListas->refresh();
    }
    DgListas->setFocus();
    return true;
}

// --- bulk change --------------------------------------------------------------------------------------

void Tflistprecios::muestre_modificar()
{
    // Filling the drop-down does not raise activated, which is why lista_elegida() is called at
    // the end.
    llene_codigos(CbLista);
    CbAutomatico->setCurrentIndex(0);
    // Set before lista_elegida(), which then replaces the commission with that of the list. It
    // does not touch the minimum quantity, so that one starts at 0.1 on each opening.
    EdComision->setText(QStringLiteral("0"));
    EdCantMin->setText(QStringLiteral("0.1"));
    GbModificar->show();
    GbModificar->raise();
    CbLista->setFocus();
    lista_elegida();
}

// Loads the current figures of the chosen list into the boxes, so that the user changes just what
// has to differ.
void Tflistprecios::lista_elegida()
{
    if (CbLista->currentIndex() < 0)
        return;
    try {
        const db::Row r = fdm->Velquor.selectOne(QStringLiteral("select LIPR_COMI, LIPR_COMIMONTO, LIPR_MARGEN, LIPR_UTIL, LIPR_AUTO "
                                                                "from LISTA_PRECIOS where LIPR_COD = ?"),
                                                 {CbLista->currentData()});
        // The list may have been deleted since the drop-down was filled; the boxes then keep what
        // they had.
        if (r.isEmpty())
            return;
        // A null becomes an empty box, which lea_numero() later reads as 0.
        auto numero = [](const QVariant &v) { return v.isNull() ? QString() : v.value<db::Decimal>().toString(4); };
        EdComision->setText(numero(r.value(0)));
        EdComisionMonto->setText(numero(r.value(1)));
        EdMargen->setText(numero(r.value(2)));
        EdUtilidad->setText(numero(r.value(3)));
        // The positions follow the order in which the entries were added, S at 0 and N at 1.
        // Anything other than N, a null included, shows as S.
        CbAutomatico->setCurrentIndex(r.text(4).trimmed() == QStringLiteral("N") ? 1 : 0);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

// The bulk-change box stays open beside this one; functionKey() needs both visible for F2 to apply
// the change.
void Tflistprecios::muestre_rango()
{
    GbRango->show();
    GbRango->raise();
    GbRango->EdArtDesde->setFocus();
}

// Gathers everything into one CambioBloque before writing, so a missing list or a bad number stops
// the operation with the database untouched.
bool Tflistprecios::cambie_en_bloque()
{
    precios::CambioBloque c;
    if (CbLista->currentIndex() < 0) {
        ui::dialogs().warning(QStringLiteral("Escoja la lista."));
        return false;
    }
    c.lista = CbLista->currentData().toInt();
    c.automatico = CbAutomatico->currentText();
    // The chain stops at the first box that fails, so the user gets one warning at a time with the
    // cursor on that box.
    if (!lea_numero(EdMargen, QStringLiteral("Margen"), c.margen) || !lea_numero(EdUtilidad, QStringLiteral("Utilidad"), c.utilidad) ||
        !lea_numero(EdComision, QStringLiteral("Comisión%"), c.comision) ||
        !lea_numero(EdComisionMonto, QStringLiteral("Comisión monto"), c.comision_monto) ||
        !lea_numero(EdCantMin, QStringLiteral("Cant.Min"), c.cantidad_minima))
        return false;
    c.rangos = GbRango->rangos();
    // The ranges are normalised once, in the structure that serves both the change here and the
    // copy for the other companies, so both work on the same items.
    c.rangos.normalice();
    // On failure both boxes stay open with their values, ready for another try.
    try {
        precios::cambie_en_bloque(fdm->Velquor, c);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    if (precios::replica_inmediata())
        precios::replique(u'L', QString::number(c.lista), precios::copia_bloque(c));
    GbRango->hide();
    GbModificar->hide();
    DgListas->setFocus();
    return true;
}

// --- delete -------------------------------------------------------------------------------------------

void Tflistprecios::borre()
{
    const QString codigo = lista_actual();
    // A row without a code is not a list yet, so there are no prices to delete and nothing to ask.
    if (codigo.isEmpty() || CListas->value(QStringLiteral("LIPR_COD")).isNull())
        return;
    const QString nombre = CListas->text(QStringLiteral("LIPR_NOM")).trimmed();
    if (ui::dialogs().question(QStringLiteral("Esta seguro de eliminar la lista ") + nombre +
                               QStringLiteral("?. Esto eliminará los precios de todos los artículos en esa lista.")) !=
        ui::Answer::Yes)
        return;
    // The code is copied now because the row is about to go; the hook below and the replication
    // both use this copy.
    const int lista = codigo.toInt();
    // The list and its prices go in the transaction that applies the grid.
    CListas->beforeApply = [lista](db::Transaction &tr) {
        db::Statement s(tr, QStringLiteral("delete from PRECIOS_ARTICULO where LIPR_COD = ?"));
        s.bindAll({lista});
        s.execute();
    };
    if (CListas->state() != db::ClientDataSet::Browse)
        CListas->cancel();
    CListas->remove();
    // This is the save of the whole grid, so other changes still pending in it are applied along
    // with the deletion.
    const int errores = grabe();
    // Cleared whether or not the save succeeded. Left in place, the hook would run the price
    // deletion again on the next save.
    CListas->beforeApply = nullptr;
    if (errores != 0)
        return;
    if (precios::replica_inmediata())
        precios::replique(u'L', codigo, precios::copia_borrado(lista));
}

// --- formula, recalculation, revision, discounts -------------------------------------------------------

void Tflistprecios::formula() { abra_pantalla(QStringLiteral("Tfcalcprecios")); }

// Recalculates as of today's date and receives the prices that changed, which are what the other
// companies get.
void Tflistprecios::recalcule()
{
    const QString actual = lista_actual();
    QList<precios::PrecioCambiado> cambiados;
    try {
        cambiados = precios::recalcule(fdm->Velquor, db::Clock::today());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    // With no changed price there is nothing to send, and the step of preparing the copy is
    // skipped.
    if (!precios::replica_inmediata() || cambiados.isEmpty())
        return;
    TReplicador::Copia copia;
    // The recalculation is already done, so an error here stops the sending and not the new
    // prices.
    try {
        copia = precios::copia_recalculo(fdm->Velquor, cambiados);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    precios::replique(u'L', actual, copia);
}

// The revision screen is opened by name and takes no arguments, so the current list is left in
// fdmArt beforehand. The order matters: the value must be in place when the screen opens.
void Tflistprecios::revisar()
{
    if (fdmArt)
        fdmArt->lista_consulta = lista_actual();
    abra_pantalla(QStringLiteral("Tfbuscrevision"));
}

// Called from BtDescuentos, since functionKey() leaves F4 out; that button is disabled when the
// screen is not registered.
void Tflistprecios::descuentos() { abra_pantalla(QStringLiteral("Tfdesctosart")); }
