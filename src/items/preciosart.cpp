/*
 * Edits the prices an item has in each price list, together with its minimum price and maximum
 * discount, and keeps price and percentages in step. A checked cell goes through cambie(), which
 * stores the value and runs regla(); a rule may call cambie() for another field, and calculando_
 * breaks the circle between price and percentage. Changes wait in CPrecios until grabe_articulo()
 * writes them in one transaction with the item's own columns. The price review works apart:
 * revise() fills CRevision from a stored procedure, and acepte_revision() updates the table
 * directly and then rereads CPrecios.
 */
#include "items/preciosart.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/pantallas.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both locate the settings read in the constructor; kFacturacion is also a module name in
// modulo_precios().
const QString kFacturacion = QStringLiteral("FACTURACION");
const QString kArticulos = QStringLiteral("ARTICULOS");

// Read-only boxes take no focus, so Tab moves only through what can be typed in.
QLineEdit *caja_precios(QWidget *padre, const char *nombre, bool solo_lectura = true)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(solo_lectura);
    if (solo_lectura)
        e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// A percentage cell is empty when null or blank; "0" is not empty.
bool vacio(const QVariant &v)
{
    return v.isNull() || !v.isValid() || db::variantToText(v).trimmed().isEmpty();
}

// A number typed in a box: thousands separators allowed, nothing typed is nullopt.
std::optional<db::Decimal> numero_digitado(const QLineEdit *caja)
{
    // A blank box counts as zero. nullopt is left for text that parseDisplay() cannot read, which
    // grabe_articulo() refuses to save.
    if (caja->text().trimmed().isEmpty())
        return db::Decimal();
    return db::parseDisplay(caja->text());
}

}  // namespace

// Picks the module whose access rights decide whether prices may be changed. With no current
// module, or in CARTERA, the rights of INVENTARIO apply; in CRM, those of FACTURACION; any other
// module answers for itself.
QString Tfpreciosart::modulo_precios()
{
    const QString modulo = fdm ? fdm->modulo_actual : QString();
    if (modulo.isEmpty() || modulo == QLatin1String("CARTERA"))
        return QStringLiteral("INVENTARIO");
    if (modulo == QLatin1String("CRM"))
        return kFacturacion;
    return modulo;
}

Tfpreciosart::Tfpreciosart(QWidget *parent) : SubpantallaArticulo(parent, Recarga::Ignorar)
{
    setObjectName(QStringLiteral("Tfpreciosart"));
    setWindowTitle(QStringLiteral("Precios artículo"));

    // Settled once, when the screen is built. It opens the two editable boxes and enables the save
    // and review buttons; grabe_articulo() and revise() test it again because F2 and F6 do not
    // pass through the buttons.
    puede_modificar_ = fdm && fdm->valide_acceso(modulo_precios(), 3);
    // Anything but "SI", a missing setting included, hides the costs, and lea_encabezado() then
    // does not work them out.
    ver_costos_ = fdm->configuracion(kFacturacion, kArticulos, QStringLiteral("VER COSTOS EN CONSULTA DE PRECIOS")) ==
                  QLatin1String("SI");
    // Chooses the percentage calcule_porcentaje() fills: PRAR_UTIL, measured on the base, or
    // PRAR_MARGEN, measured on the price.
    utilidad_ = fdm->configuracion(kFacturacion, kArticulos,
                                   QStringLiteral("SUGERIR PRECIOS CON PORCENTAJE DE MARGEN O UTILIDAD")) ==
                QLatin1String("UTILIDAD");
    calcular_porcentaje_ =
        fdm->configuracion(kFacturacion, kArticulos,
                           QStringLiteral("CALCULAR EL PORCENTAJE DE UTILIDAD/MARGEN AL DIGITAR PRECIO FIJO MANUAL")) ==
        QLatin1String("SI");
    // An empty or non-numeric setting becomes 0. The value is only the starting PRAR_REDON of new
    // rows; existing rows keep theirs.
    redondeo_nuevo_ =
        fdm->configuracion(kFacturacion, kArticulos, QStringLiteral("REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS")).trimmed().toInt();

    CPrecios = conjunto_articulo("CPrecios", QStringLiteral("TPRECIOS_ARTICULO"),
                                 QStringLiteral("SELECT * FROM PRECIOS_ARTICULO WHERE ARTI_COD = :ARTI ORDER BY LIPR_COD"),
                                 QStringLiteral("PRECIOS_ARTICULO"), {QStringLiteral("LIPR_COD"), QStringLiteral("ARTI_COD")});
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        int tamano;
    } columnas[] = {{"LIPR_COD", "Lista", db::FieldType::Integer, 0},
                    {"PRAR_FIJO", "Precio", db::FieldType::Decimal, 0},
                    {"PRAR_NOMBRE", "Nombre", db::FieldType::Text, 60},
                    {"PRAR_MARGEN", "%Rentab", db::FieldType::Decimal, 0},
                    {"PRAR_UTIL", "%Util", db::FieldType::Decimal, 0},
                    {"PRAR_AUTO", "Auto", db::FieldType::Text, 1},
                    {"PRAR_REDON", "Redon.", db::FieldType::Integer, 0},
                    {"PRAR_COMI", "%Comi", db::FieldType::Decimal, 0},
                    {"PRAR_COMIMONTO", "Monto comi", db::FieldType::Decimal, 0},
                    {"PRAR_CONSUMO", "Consumo", db::FieldType::Decimal, 0},
                    {"PRAR_CANTMIN", "Cant. Min", db::FieldType::Decimal, 0},
                    {"PRAR_DTO1", "Dto.1", db::FieldType::Decimal, 0},
                    {"PRAR_DTO2", "Dto.2", db::FieldType::Decimal, 0},
                    {"PRAR_COMIC", "Com.Cob.", db::FieldType::Decimal, 0}};
    for (const auto &c : columnas)
        CPrecios->addField(QString::fromLatin1(c.campo), c.tipo, c.tamano).displayName = QString::fromUtf8(c.titulo);
    // Not shown, but needed in the row: onNewRecord fills it and variacion() reads it.
    CPrecios->addField(QStringLiteral("ARTI_COD"), db::FieldType::Text, 15).visible = false;
    const QString codigo = articulo();
    // The defaults are set directly and not through cambie(), so a new row starts without any rule
    // running. The item code is captured by value when the screen is built.
    CPrecios->onNewRecord = [this, codigo](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("ARTI_COD"), codigo);
        c.setValue(QStringLiteral("PRAR_AUTO"), QStringLiteral("N"));
        c.setValue(QStringLiteral("PRAR_CONSUMO"), 0);
        c.setValue(QStringLiteral("PRAR_FIJO"), 0);
        c.setValue(QStringLiteral("PRAR_CANTMIN"), 0);
        c.setValue(QStringLiteral("PRAR_REDON"), redondeo_nuevo_);
    };
    // Read-only is set on the whole PRAR_FIJO field, not on one row, so it has to be worked out
    // again whenever the current row changes.
    connect(CPrecios, &db::ClientDataSet::currentRowChanged, this, [this] { marque_automatico(); });

    CRevision = new db::ClientDataSet(fdm->Velquor, QStringLiteral("CRevision"), this);
    CRevision->setObjectName(QStringLiteral("CRevision"));
    CRevision->setProviderName(QStringLiteral("QRevision"));
    // The rows come from a stored procedure and not from a table, which is why acepte_revision()
    // writes the accepted prices with an update of its own.
    CRevision->setCommandText(QStringLiteral("select * from REVISA_PRECIOS_ARTICULO(:ARTI, :FECHA, :SUCURSAL)"));
    const struct {
        const char *campo, *titulo;
        db::FieldType tipo;
        bool solo_lectura;
    } revision[] = {{"NOMLISTA", "Lista", db::FieldType::Text, true},     {"COSTO", "Costo", db::FieldType::Decimal, true},
                    {"PORC", "%", db::FieldType::Decimal, true},           {"FIJO", "Pr.Actual", db::FieldType::Decimal, true},
                    {"SUGERIDO", "Sugerido", db::FieldType::Decimal, true}, {"DIFER", "Dif.", db::FieldType::Decimal, true},
                    {"NUEVO", "Nuevo pr.", db::FieldType::Decimal, false}, {"OK", "OK", db::FieldType::Text, false}};
    for (const auto &c : revision) {
        db::Field &f = CRevision->addField(QString::fromLatin1(c.campo), c.tipo, c.tipo == db::FieldType::Text ? 60 : 0);
        f.displayName = QString::fromUtf8(c.titulo);
        // Only NUEVO and OK can be edited: the price to set and the mark that accepts it.
        f.readOnly = c.solo_lectura;
    }
    // Of these hidden fields, LISTA is the one acepte_revision() needs, to find the price row to
    // update.
    for (const char *c : {"LISTA", "DESCR", "GRUPO", "SUBGRUPO", "MARCA", "UNIDAD"})
        CRevision->addField(QString::fromLatin1(c), QLatin1String(c) == QLatin1String("LISTA") ? db::FieldType::Integer
                                                                                           : db::FieldType::Text, 60)
            .visible = false;

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    auto *arriba = new QGridLayout;
    EdDescripcion = caja_precios(this, "EdDescripcion");
    EdDescripcion->setAlignment(Qt::AlignLeft);
    EdCostoPromedio = caja_precios(this, "EdCostoPromedio");
    EdCostoPromedioImp = caja_precios(this, "EdCostoPromedioImp");
    EdUltimoCosto = caja_precios(this, "EdUltimoCosto");
    EdUltimoCostoImp = caja_precios(this, "EdUltimoCostoImp");
    EdUnidad = caja_precios(this, "EdUnidad");
    EdIva = caja_precios(this, "EdIva");
    // The minimum price and the maximum discount are the only boxes that can be typed in, and only
    // by a user allowed to change prices.
    EdPrecioMinimo = caja_precios(this, "EdPrecioMinimo", !puede_modificar_);
    EdPrecioMinimoImp = caja_precios(this, "EdPrecioMinimoImp");
    EdDtoMaximo = caja_precios(this, "EdDtoMaximo", !puede_modificar_);
    LbCostoPromedio = new QLabel(QStringLiteral("Costo promedio:"), this);
    LbUltimoCosto = new QLabel(QStringLiteral("Ultimo costo:"), this);
    arriba->addWidget(EdDescripcion, 0, 0, 1, 6);
    arriba->addWidget(LbCostoPromedio, 1, 0);
    arriba->addWidget(EdCostoPromedio, 1, 1);
    auto *imp1 = new QLabel(QStringLiteral("+ Imptos:"), this);
    arriba->addWidget(imp1, 1, 2);
    arriba->addWidget(EdCostoPromedioImp, 1, 3);
    arriba->addWidget(new QLabel(QStringLiteral("Unidad:"), this), 1, 4);
    arriba->addWidget(EdUnidad, 1, 5);
    arriba->addWidget(LbUltimoCosto, 2, 0);
    arriba->addWidget(EdUltimoCosto, 2, 1);
    auto *imp2 = new QLabel(QStringLiteral("+ Imptos:"), this);
    arriba->addWidget(imp2, 2, 2);
    arriba->addWidget(EdUltimoCostoImp, 2, 3);
    arriba->addWidget(new QLabel(QStringLiteral("IVA:"), this), 2, 4);
    arriba->addWidget(EdIva, 2, 5);
    auto *lbMinimo = new QLabel(QStringLiteral("P.Mínimo:"), this);
    lbMinimo->setBuddy(EdPrecioMinimo);
    arriba->addWidget(lbMinimo, 3, 0);
    arriba->addWidget(EdPrecioMinimo, 3, 1);
    arriba->addWidget(new QLabel(QStringLiteral("+ Imptos:"), this), 3, 2);
    arriba->addWidget(EdPrecioMinimoImp, 3, 3);
    auto *lbDto = new QLabel(QStringLiteral("Dto.Máximo:"), this);
    lbDto->setBuddy(EdDtoMaximo);
    arriba->addWidget(lbDto, 3, 4);
    arriba->addWidget(EdDtoMaximo, 3, 5);
    // The costs disappear with their labels and their values with taxes. The minimum price stays
    // in view for everyone.
    for (QWidget *w : {static_cast<QWidget *>(LbCostoPromedio), static_cast<QWidget *>(EdCostoPromedio),
                       static_cast<QWidget *>(imp1), static_cast<QWidget *>(EdCostoPromedioImp),
                       static_cast<QWidget *>(LbUltimoCosto), static_cast<QWidget *>(EdUltimoCosto),
                       static_cast<QWidget *>(imp2), static_cast<QWidget *>(EdUltimoCostoImp)})
        w->setVisible(ver_costos_);
    capa->addLayout(arriba);
    // textEdited is emitted for the user's typing and not for setText(), so lea_encabezado() has
    // to call muestre_minimo_imp() itself.
    connect(EdPrecioMinimo, &QLineEdit::textEdited, this, [this] { muestre_minimo_imp(); });

    DgPrecios = new ui::DataGrid(this);
    DgPrecios->setObjectName(QStringLiteral("DgPrecios"));
    DgPrecios->setModel(CPrecios);
    DgPrecios->setExportName(QStringLiteral("PreciosArticulo"));
    DgPrecios->setPrintTitle(QStringLiteral("Precios artículo"));
    DgPrecios->setCheckColumn(QStringLiteral("PRAR_AUTO"));
    for (const char *c : {"PRAR_FIJO", "PRAR_COMIMONTO"})
        DgPrecios->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,###.00"));
    // Every field a rule follows goes through cambie(), as the user's typing does.
    for (const char *c : {"LIPR_COD", "PRAR_FIJO", "PRAR_MARGEN", "PRAR_UTIL", "PRAR_AUTO", "PRAR_REDON"}) {
        // Each check keeps its own copy of the field name, because it runs long after this loop
        // has ended.
        const QString campo = QString::fromLatin1(c);
        DgPrecios->setCellCheck(campo, [this, campo](ui::DataGrid &, const QModelIndex &, QVariant &valor) {
            // A cell opened and left as it was changes nothing: its rule does not run again (a
            // percentage whose editor F2 closes would otherwise propose a price over the one typed).
            if (mismo_valor(CPrecios->value(campo), valor)) {
                // The stored value goes back to the cell, so "25" typed over 25.00 does not count
                // as a change.
                valor = CPrecios->value(campo);
                return true;
            }
            // The check stores the value itself, so that the field's rule runs while the cell is
            // being closed.
            cambie(campo, valor);
            // The cell takes what the dataset holds now, which may differ from what was typed: a
            // rule can restate the same field, and cambie() stores nothing when the row cannot be
            // edited.
            valor = CPrecios->value(campo);
            return true;
        });
    }
    capa->addWidget(DgPrecios, 1);

    PnRevision = new QFrame(this);
    PnRevision->setObjectName(QStringLiteral("PnRevision"));
    PnRevision->setFrameShape(QFrame::Box);
    auto *capaRevision = new QVBoxLayout(PnRevision);
    capaRevision->addWidget(new QLabel(QStringLiteral("Revisión de Precios del artículo"), PnRevision));
    DgRevision = new ui::DataGrid(PnRevision);
    DgRevision->setObjectName(QStringLiteral("DgRevision"));
    DgRevision->setModel(CRevision);
    DgRevision->setCheckColumn(QStringLiteral("OK"));
    for (const char *c : {"COSTO", "FIJO", "SUGERIDO", "DIFER", "NUEVO"})
        DgRevision->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,###.00"));
    capaRevision->addWidget(DgRevision, 1);
    auto *botonesRevision = new QHBoxLayout;
    BtAceptarRevision = boton_subpantalla(QStringLiteral("F2:Aceptar"), PnRevision, "BtAceptarRevision");
    BtCancelarRevision = boton_subpantalla(QStringLiteral("Esc:Cancelar"), PnRevision, "BtCancelarRevision");
    connect(BtAceptarRevision, &QPushButton::clicked, this, [this] { acepte_revision(); });
    connect(BtCancelarRevision, &QPushButton::clicked, this, [this] { oculte_revision(); });
    botonesRevision->addStretch();
    botonesRevision->addWidget(BtAceptarRevision);
    botonesRevision->addWidget(BtCancelarRevision);
    capaRevision->addLayout(botonesRevision);
    // The review panel and the price grid take turns in the same space; revise() and
    // oculte_revision() swap them.
    PnRevision->hide();
    capa->addWidget(PnRevision, 1);

    auto *botones = new QHBoxLayout;
    BtCopiar = boton_subpantalla(QStringLiteral("F5:Copiar todas"), this, "BtCopiar");
    BtRevisar = boton_subpantalla(QStringLiteral("F6: Revisar"), this, "BtRevisar");
    BtVariacion = boton_subpantalla(QStringLiteral("F8: Variación"), this, "BtVariacion");
    BtGrabar = boton_subpantalla(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = cree_boton_cancelar(this);
    BtCancelar->setText(QStringLiteral("ESC:Cancelar"));
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    connect(BtCopiar, &QPushButton::clicked, this, [this] { copie_a_todas(); });
    connect(BtRevisar, &QPushButton::clicked, this, [this] { revise(); });
    connect(BtVariacion, &QPushButton::clicked, this, [this] { variacion(); });
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_articulo(); });
    BtGrabar->setEnabled(puede_modificar_);
    BtRevisar->setEnabled(puede_modificar_);
    // The history screen is opened by name, so the button is live only if that name is registered.
    // variacion() asks again because F8 can arrive without the button.
    BtVariacion->setEnabled(RegistroPantallas::instancia().existe(QStringLiteral("Tfhistprecios")));
    for (QPushButton *b : {BtCopiar, BtRevisar, BtVariacion})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);

    agregue_principal(CPrecios);
    descarte_sin_clave(*CPrecios, {QStringLiteral("LIPR_COD")});
    configure(349, 784, Grabacion::TodoONada, Cierre::SinErrores);
    lea_listas();
    termine_creacion();
    // Besides filling the boxes, this sets unidad_ and iva_, which calcule_porcentaje() and
    // muestre_minimo_imp() use later.
    lea_encabezado();
    muestre_filas(CPrecios);
    // The row shown first may already be automatic, so its price is locked here without waiting
    // for a change of row.
    marque_automatico();
    siga_activacion(this, [this] {
        // Lists can change while this screen is open, so their names and the choices offered are
        // read again.
        lea_listas();
        DgPrecios->setFocus();
    });
}

Tfpreciosart::~Tfpreciosart() = default;

void Tfpreciosart::lea_listas()
{
    // Every list names the item's rows that hold it; a new price is offered only the lists of the
    // user's branch and of branch 0 (every list for a user of branch 0).
    try {
        const int sucursal = fdm ? fdm->agencia_usuario : 0;
        // A list with no branch is read as branch 0 and so is offered to everyone.
        const QList<db::Row> filas = fdm->Velquor.select(
            QStringLiteral("select LIPR_COD, LIPR_NOM, coalesce(SUCU_ID, 0) from LISTA_PRECIOS order by LIPR_COD"));
        QList<ui::DataGrid::ListItem> items;
        for (const db::Row &r : filas) {
            const int suya = r.value(2).toInt();
            // The third value says whether the list can be chosen. For a user of branch 3, lists
            // of branches 0 and 3 are offered; one of branch 5 is only named in rows that already
            // hold it.
            items.append({db::variantToText(r.value(0)), r.text(1), sucursal == 0 || suya == 0 || suya == sucursal});
        }
        DgPrecios->setLookupList(QStringLiteral("LIPR_COD"), items);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfpreciosart::lea_encabezado()
{
    try {
        // The left join keeps an item that has no tax rate: its row still arrives, and the rate
        // counts as 0.
        const db::Row r = fdm->Velquor.selectOne(
            QStringLiteral("select a.ARTI_UNIDAD, a.ARTI_DES, t.TAIV_PORC, a.ARTI_PRECIO, a.ARTI_DTOMAX from ARTICULO a "
                           "left join TARIFA_IVA t on t.TAIV_COD = a.TAIV_COD where a.ARTI_COD = ?"),
            {articulo()});
        // When the item is not found, the boxes and the values kept from it stay as they were.
        if (r.isEmpty())
            return;
        unidad_ = r.text(0);
        EdDescripcion->setText(r.text(1));
        EdUnidad->setText(unidad_);
        iva_ = db::toDecimalOrZero(r.value(2));
        EdIva->setText(db::formatDisplay(iva_, 2));
        // The values are kept as read, null included. escriba_articulo() compares the boxes with
        // them to tell what the user changed.
        precio_minimo_leido_ = r.value(3);
        dto_maximo_leido_ = r.value(4);
        EdPrecioMinimo->setText(db::formatDisplay(db::toDecimalOrZero(r.value(3)), 2));
        // A null discount shows as a blank box and a zero as a number, so the two can be told
        // apart when saving. A null minimum price shows as zero.
        EdDtoMaximo->setText(r.value(4).isNull() ? QString() : db::toDecimalOrZero(r.value(4)).toString(2));
        muestre_minimo_imp();
        if (ver_costos_ && fdmArt) {
            const QDate hoy = db::Clock::today();
            // A rate of 19 gives 1.19, so a cost of 1,000 shows as 1,190 with taxes.
            const db::Decimal factor = db::Decimal(1) + iva_ / db::Decimal(100);
            const db::Decimal promedio = fdmArt->costo_promedio(articulo(), unidad_, hoy);
            const db::Decimal ultimo = fdmArt->ultimo_costo(articulo(), unidad_, hoy);
            EdCostoPromedio->setText(db::formatDisplay(promedio, 2));
            // Costs with taxes are rounded to whole units: 1,234.50 at 19% is 1,469.055 and shows
            // as 1,469. The minimum price with taxes keeps two decimals.
            EdCostoPromedioImp->setText(db::formatDisplay((promedio * factor).roundTo(0), 2));
            EdUltimoCosto->setText(db::formatDisplay(ultimo, 2));
            EdUltimoCostoImp->setText(db::formatDisplay((ultimo * factor).roundTo(0), 2));
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
}

void Tfpreciosart::muestre_minimo_imp()
{
    // A blank minimum shows zero with taxes. While the text cannot be read as a number, the box
    // with taxes is cleared.
    const std::optional<db::Decimal> minimo = precio_minimo_digitado();
    EdPrecioMinimoImp->setText(
        minimo ? db::formatDisplay((*minimo * (db::Decimal(1) + iva_ / db::Decimal(100))).roundTo(2), 2) : QString());
}

std::optional<db::Decimal> Tfpreciosart::precio_minimo_digitado() const { return numero_digitado(EdPrecioMinimo); }
std::optional<db::Decimal> Tfpreciosart::dto_maximo_digitado() const { return numero_digitado(EdDtoMaximo); }

// --- the rules of the grid ----------------------------------------------------------------------

// Whether what an editor hands back is what the cell already holds: both empty, the same number
// however written ("25" and "25.00"), or the same text.
bool Tfpreciosart::mismo_valor(const QVariant &actual, const QVariant &nuevo)
{
    // Empty and "0" are different values here, so typing 0 in an empty percentage counts as a
    // change and runs its rule.
    if (vacio(actual) || vacio(nuevo))
        return vacio(actual) && vacio(nuevo);
    const std::optional<db::Decimal> a = db::toDecimal(actual);
    const std::optional<db::Decimal> b = db::toDecimal(nuevo);
    if (a && b)
        return *a == *b;
    return actual.toString().trimmed() == nuevo.toString().trimmed();
}

// Puts the row in edit if it was only being browsed, stores the value and runs the field's rule.
// Rules use it too for the fields they fill, so one typed value can set off a chain: a margin
// proposes a price, and the price may restate the margin.
void Tfpreciosart::cambie(const QString &campo, const QVariant &valor)
{
    if (CPrecios->state() == db::ClientDataSet::Browse && !CPrecios->edit())
        return;
    if (!CPrecios->isActive() || CPrecios->state() == db::ClientDataSet::Inactive)
        return;
    // The value must be stored before the rule runs, because the rules read it back from the
    // dataset.
    CPrecios->setValue(campo, valor);
    regla(campo);
}

void Tfpreciosart::regla(const QString &campo)
{
    if (campo == QLatin1String("LIPR_COD")) {
        lista_elegida();
    } else if (campo == QLatin1String("PRAR_MARGEN")) {
        // calculando_ is set while calcule_porcentaje() writes a percentage it took from the
        // price. Without this test that percentage would propose a price again, and the two would
        // keep calling each other.
        if (!calculando_ && !vacio(CPrecios->value(campo)))
            sugiera(QStringLiteral("M"), CPrecios->value(campo));
    } else if (campo == QLatin1String("PRAR_UTIL")) {
        if (!calculando_ && !vacio(CPrecios->value(campo)))
            sugiera(QStringLiteral("U"), CPrecios->value(campo));
    } else if (campo == QLatin1String("PRAR_FIJO")) {
        calcule_porcentaje();
    } else if (campo == QLatin1String("PRAR_REDON")) {
        if (calculando_)
            return;
        // New rounding recalculates the price from the percentages the row has. Here a zero is
        // skipped like an empty one, while a zero typed in the percentage itself does ask for a
        // price. If both are set, the price from PRAR_UTIL is written last.
        const QVariant margen = CPrecios->value(QStringLiteral("PRAR_MARGEN"));
        if (!vacio(margen) && db::toDecimalOrZero(margen) != db::Decimal())
            sugiera(QStringLiteral("M"), margen);
        const QVariant util = CPrecios->value(QStringLiteral("PRAR_UTIL"));
        if (!vacio(util) && db::toDecimalOrZero(util) != db::Decimal())
            sugiera(QStringLiteral("U"), util);
    } else if (campo == QLatin1String("PRAR_AUTO")) {
        marque_automatico();
    }
}

// Brings the list's own percentages, commissions and automatic mark into the row. An empty code or
// a list that is not found leaves the row unchanged.
void Tfpreciosart::lista_elegida()
{
    const QVariant lista = CPrecios->value(QStringLiteral("LIPR_COD"));
    if (vacio(lista))
        return;
    db::Row l;
    try {
        l = fdm->Velquor.selectOne(QStringLiteral("select LIPR_MARGEN, LIPR_UTIL, LIPR_COMI, LIPR_COMIMONTO, LIPR_AUTO "
                                                  "from LISTA_PRECIOS where LIPR_COD = ?"),
                                   {lista.toInt()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (l.isEmpty())
        return;
    // These go through cambie(), so each percentage that is not empty proposes a price at once.
    cambie(QStringLiteral("PRAR_MARGEN"), l.value(0));
    cambie(QStringLiteral("PRAR_UTIL"), l.value(1));
    cambie(QStringLiteral("PRAR_COMI"), l.value(2));
    cambie(QStringLiteral("PRAR_COMIMONTO"), l.value(3));
    // The mark goes last: the percentages propose their price first, and only then can the row
    // become automatic and lock PRAR_FIJO.
    cambie(QStringLiteral("PRAR_AUTO"), l.value(4));
}

// Asks the database for the price that a percentage gives in the row's list, as of today and with
// the row's rounding. tipo is "M" for PRAR_MARGEN and "U" for PRAR_UTIL. A percentage that is not
// a number proposes nothing.
void Tfpreciosart::sugiera(const QString &tipo, const QVariant &porcentaje)
{
    const std::optional<db::Decimal> p = db::toDecimal(porcentaje);
    if (!p)
        return;
    try {
        const db::Row r = fdm->Velquor.selectOne(QStringLiteral("SELECT PRECIO FROM SUGIERE_PRECIO(?, ?, ?, ?, ?, ?)"),
                                                 {articulo(), CPrecios->value(QStringLiteral("LIPR_COD")).toInt(),
                                                  db::Clock::today(), QVariant::fromValue(*p), tipo,
                                                  CPrecios->value(QStringLiteral("PRAR_REDON")).toInt()});
        // Going through cambie() runs the price's own rule, so calcule_porcentaje() may restate
        // the percentage from the price that came back.
        if (!r.isEmpty())
            cambie(QStringLiteral("PRAR_FIJO"), r.value(0));
    } catch (const std::exception &e) {
        // The price keeps its value.
        fdm->ENoManejada(e);
    }
}

// The way back from sugiera(): works out the percentage that the price in the row stands for. It
// does nothing if the setting is off or the row is automatic.
void Tfpreciosart::calcule_porcentaje()
{
    if (!calcular_porcentaje_ || CPrecios->text(QStringLiteral("PRAR_AUTO")) == QLatin1String("S"))
        return;
    const db::Decimal precio = db::toDecimalOrZero(CPrecios->value(QStringLiteral("PRAR_FIJO")));
    // A zero price has no percentage to show, and the margin divides by the price.
    if (precio.isZero() || !fdmArt)
        return;
    calculando_ = true;
    try {
        // "S" is used when the row's list is not found, for instance when none has been chosen
        // yet.
        QString modif = QStringLiteral("S");
        const db::Row l = fdm->Velquor.selectOne(QStringLiteral("select LIPR_MODIF from LISTA_PRECIOS where LIPR_COD = ?"),
                                                 {CPrecios->value(QStringLiteral("LIPR_COD")).toInt()});
        if (!l.isEmpty())
            modif = l.text(0);
        const db::Decimal base = fdmArt->precio_minimo(articulo(), unidad_, modif, db::Decimal(1));
        // Without a base there is nothing to compare with, and PRAR_UTIL would divide by zero; the
        // percentages stay as they are.
        if (!base.isZero()) {
            if (utilidad_) {
                // The gain over the base: with price 1,250 and base 1,000, 250 * 100 / 1,000 gives
                // 25.
                const db::Decimal u = ((precio - base) * db::Decimal(100)).divide(base, db::Rounding::HalfEven);
                cambie(QStringLiteral("PRAR_UTIL"), QVariant::fromValue(TfdmArt::redondeo_digito(u, -2)));
            } else {
                // The gain over the price: the same 1,250 and 1,000 give 250 * 100 / 1,250, which
                // is 20.
                const db::Decimal m = ((precio - base) * db::Decimal(100)).divide(precio, db::Rounding::HalfEven);
                cambie(QStringLiteral("PRAR_MARGEN"), QVariant::fromValue(TfdmArt::redondeo_digito(m, -2)));
            }
        }
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Cleared after the catch, so a failed query does not leave the percentage rules switched off.
    calculando_ = false;
}

void Tfpreciosart::marque_automatico()
{
    // The price can be typed unless the current row is marked "S". With the dataset closed or no
    // current row, the field is left open.
    const bool automatico = CPrecios->isActive() && CPrecios->currentRow() >= 0 &&
                            CPrecios->text(QStringLiteral("PRAR_AUTO")) == QLatin1String("S");
    CPrecios->setFieldReadOnly(QStringLiteral("PRAR_FIJO"), automatico);
}

// --- F2 --------------------------------------------------------------------------------------------

bool Tfpreciosart::escriba_articulo(db::Transaction &tr)
{
    const std::optional<db::Decimal> minimo = precio_minimo_digitado();
    const std::optional<db::Decimal> dto = dto_maximo_digitado();
    // A null minimum is shown as zero and compares equal to it, so saving without touching the box
    // keeps the null.
    if (minimo && *minimo != db::toDecimalOrZero(precio_minimo_leido_)) {
        db::Statement s(tr, QStringLiteral("update ARTICULO set ARTI_PRECIO = ? where ARTI_COD = ?"));
        s.bindAll({QVariant::fromValue(*minimo), articulo()});
        s.execute();
    }
    const QString dtoTexto = EdDtoMaximo->text().trimmed();
    const bool dtoVacio = dtoTexto.isEmpty();
    // Blank and zero are different discounts. If 5 was read and the box is cleared, null is
    // written; if null was read and 0 is typed, 0 is written. *dto relies on grabe_articulo()
    // having refused text that is not a number.
    const bool dtoCambio = dtoVacio ? !dto_maximo_leido_.isNull()
                                    : (dto_maximo_leido_.isNull() || *dto != db::toDecimalOrZero(dto_maximo_leido_));
    if (dto && dtoCambio) {
        db::Statement s(tr, QStringLiteral("update ARTICULO set ARTI_DTOMAX = ? where ARTI_COD = ?"));
        s.bindAll({dtoVacio ? QVariant() : QVariant::fromValue(*dto), articulo()});
        s.execute();
    }
    return true;
}

// Checks the boxes, closes what is still being edited and saves prices and item columns together.
// False means that nothing was saved and the screen stays for the user to correct.
bool Tfpreciosart::grabe_articulo()
{
    if (!puede_modificar_)
        return false;
    // Tested before the grids are touched; a blank box passes, as it reads as zero.
    if (!precio_minimo_digitado() || !dto_maximo_digitado()) {
        ui::dialogs().information(QStringLiteral("Valor numérico no válido."));
        return false;
    }
    // F2 can arrive with a cell editor still open. Committing it brings the typed value into the
    // dataset and runs its rule before the row is posted.
    for (ui::DataGrid *rejilla : findChildren<ui::DataGrid *>())
        rejilla->commitEditor();
    if (CPrecios->state() == db::ClientDataSet::Edit || CPrecios->state() == db::ClientDataSet::Insert) {
        // A row without a list number above 0 is given up instead of posted; for any other row, a
        // failed post stops the save.
        if (CPrecios->value(QStringLiteral("LIPR_COD")).toInt() <= 0)
            CPrecios->cancel();
        else if (!CPrecios->post())
            return false;
    }
    ui::dropNewRowsWithoutKey(*CPrecios);
    // The item's own columns go in the transaction of the price rows; alone, in one of their own.
    if (CPrecios->totalChangeCount() == 0) {
        try {
            db::Transaction tr(fdm->Velquor);
            escriba_articulo(tr);
            tr.commit();
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            return false;
        }
        if (fdmArt)
            fdmArt->cambios_sin_replicar = true;
        cancele();
        return true;
    }
    // The hook runs inside the transaction that applies the price rows, so the item's columns and
    // the prices are saved together or not at all.
    CPrecios->beforeApply = [this](db::Transaction &tr) { escriba_articulo(tr); };
    const int errores = grabe();
    // The hook belongs to this save only; left in place, it would run again with any later apply
    // of the dataset.
    CPrecios->beforeApply = nullptr;
    if (errores != 0)
        return false;
    // Set only after a save without errors, as in the branch without price rows.
    if (fdmArt)
        fdmArt->cambios_sin_replicar = true;
    return true;
}

// --- F5, F6, F8 ---------------------------------------------------------------------------------------

void Tfpreciosart::copie_a_todas()
{
    db::Row predeterminada;
    try {
        // If several lists are marked as default, the one with the lowest code is used.
        predeterminada = fdm->Velquor.selectOne(
            QStringLiteral("SELECT FIRST 1 LIPR_COD FROM LISTA_PRECIOS WHERE LIPR_PREDET = 'S' ORDER BY LIPR_COD"));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    if (predeterminada.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No hay una lista de precios predeterminada."));
        return;
    }
    // The row being typed may be the one copied from, so it is posted before the values are read.
    DgPrecios->commitEditor();
    if ((CPrecios->state() == db::ClientDataSet::Edit || CPrecios->state() == db::ClientDataSet::Insert) &&
        !CPrecios->post())
        return;
    const int lista = predeterminada.value(0).toInt();
    const int actual = CPrecios->currentRow();
    int fila_predeterminada = -1;
    for (int i = 0; i < CPrecios->recordCount(); ++i)
        if (CPrecios->rowValues(i).value(CPrecios->fieldIndex(QStringLiteral("LIPR_COD"))).toInt() == lista)
            fila_predeterminada = i;
    if (fila_predeterminada < 0)
        return;   // the item has no price in the default list: nothing to copy
    const QVariantList origen = CPrecios->rowValues(fila_predeterminada);
    const QVariant redondeo = origen.value(CPrecios->fieldIndex(QStringLiteral("PRAR_REDON")));
    const QVariant precio = origen.value(CPrecios->fieldIndex(QStringLiteral("PRAR_FIJO")));
    for (int i = 0; i < CPrecios->recordCount(); ++i) {
        if (i == fila_predeterminada)
            continue;
        if (!CPrecios->setCurrentRow(i))
            return;
        // The rounding goes first because its rule may propose a price from the row's own
        // percentages; the copied price then replaces it. In the other order, a row with a margin
        // would end up with the proposed price.
        cambie(QStringLiteral("PRAR_REDON"), redondeo);
        cambie(QStringLiteral("PRAR_FIJO"), precio);
        // Each row is posted before moving to the next. If one is refused the copy stops there,
        // with that row current.
        if (CPrecios->state() != db::ClientDataSet::Browse && !CPrecios->post())
            return;
    }
    // Puts the user back on the row they were in.
    CPrecios->setCurrentRow(actual);
}

void Tfpreciosart::revise()
{
    if (!puede_modificar_)
        return;
    try {
        // The dataset is closed first so that open() runs the procedure again with the new
        // parameters. Pressing F6 with the panel already open therefore starts the review afresh.
        CRevision->close();
        CRevision->setParam(QStringLiteral("ARTI"), articulo());
        CRevision->setParam(QStringLiteral("FECHA"), db::Clock::today());
        CRevision->setParam(QStringLiteral("SUCURSAL"), fdm ? fdm->agencia_usuario : 0);
        CRevision->open();
        // acepte_revision() goes through the rows by recordCount(), so all of them have to be
        // loaded.
        CRevision->fetchAll();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return;
    }
    DgPrecios->hide();
    PnRevision->show();
    DgRevision->setFocus();
    // The cursor starts on the new price of the first row, ready for typing.
    if (CRevision->recordCount() > 0)
        DgRevision->setCurrentIndex(CRevision->index(0, CRevision->columnOfField(QStringLiteral("NUEVO"))));
}

// Qt counts a widget as visible only when its parents are too, so this is false while the whole
// screen is hidden.
bool Tfpreciosart::revision_visible() const { return PnRevision->isVisible(); }

// Only swaps the views. CRevision keeps its rows until revise() closes it, and nothing is written.
void Tfpreciosart::oculte_revision()
{
    PnRevision->hide();
    DgPrecios->show();
    DgPrecios->setFocus();
}

// Writes the prices marked in the review straight to the table, without waiting for F2, and then
// rereads the price grid.
bool Tfpreciosart::acepte_revision()
{
    DgRevision->commitEditor();
    if (CRevision->state() != db::ClientDataSet::Browse && !CRevision->post())
        return false;
    try {
        db::Transaction tr(fdm->Velquor);
        // One statement serves all the rows, bound again for each. ARTI_COD and LIPR_COD together
        // pick the price row.
        db::Statement s(tr, QStringLiteral("update PRECIOS_ARTICULO set PRAR_FIJO = ? where ARTI_COD = ? and LIPR_COD = ?"));
        const int ok = CRevision->fieldIndex(QStringLiteral("OK"));
        const int nuevo = CRevision->fieldIndex(QStringLiteral("NUEVO"));
        const int lista = CRevision->fieldIndex(QStringLiteral("LISTA"));
        for (int i = 0; i < CRevision->recordCount(); ++i) {
            const QVariantList fila = CRevision->rowValues(i);
            // Only rows marked "S" are written; a new price typed without the mark is ignored.
            if (db::variantToText(fila.value(ok)) != QLatin1String("S"))
                continue;
            s.bindAll({QVariant::fromValue(db::toDecimalOrZero(fila.value(nuevo))), articulo(), fila.value(lista).toInt()});
            s.execute();
        }
        // A single commit after the loop: if any update fails, none of the prices is committed.
        tr.commit();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return false;
    }
    oculte_revision();
    // CPrecios still holds the prices from before the update. The row in edit and the unsaved
    // changes are dropped first, so that the refresh shows what the table now has.
    CPrecios->cancel();
    CPrecios->cancelUpdates();
    CPrecios->refresh();
    muestre_filas(CPrecios);
    marque_automatico();
    return true;
}

void Tfpreciosart::variacion()
{
    if (!RegistroPantallas::instancia().existe(QStringLiteral("Tfhistprecios")) || !fdm)
        return;
    // The history screen is opened by name alone, so the item and the list are left in fdm and
    // fdmArt before it opens. With no price row to read, the screen's own item is used.
    fdm->articulo_existencias = CPrecios->text(QStringLiteral("ARTI_COD")).isEmpty() ? articulo()
                                                                                      : CPrecios->text(QStringLiteral("ARTI_COD"));
    if (fdmArt)
        fdmArt->lista_consulta = CPrecios->text(QStringLiteral("LIPR_COD"));
    abra_pantalla(QStringLiteral("Tfhistprecios"));
}

// --- keys --------------------------------------------------------------------------------------------

QPushButton *Tfpreciosart::boton_emergente_f2() const { return PnRevision->isVisible() ? BtAceptarRevision : nullptr; }

// The four keys handled here return true even when they do nothing, so they do not reach the base
// class.
bool Tfpreciosart::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        if (revision_visible())
            acepte_revision();
        else
            grabe_articulo();
        return true;
    case Qt::Key_F5:
        // During the review the price grid is hidden, so F5 does not change prices the user cannot
        // see.
        if (!revision_visible())
            copie_a_todas();
        return true;
    case Qt::Key_F6:
        if (puede_modificar_)
            revise();
        return true;
    case Qt::Key_F8:
        variacion();
        return true;
    default:
        return SubpantallaArticulo::functionKey(key);
    }
}

void Tfpreciosart::leave()
{
    // Leaving takes two steps from the review: the first closes the panel and returns to the
    // prices, the next leaves the screen.
    if (revision_visible()) {
        oculte_revision();
        return;
    }
    SubpantallaArticulo::leave();
}
