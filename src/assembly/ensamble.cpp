/*
 * Builds the header of the assembly screen, keeps it in step with the header dataset and the
 * component lines, and defines the document type with its quantity and weight arithmetic. Taking a
 * product sets its unit, lot boxes and weight and then refills the lines from its bill; a new
 * quantity or unit recomputes the weight and refills the lines when they hold totals.
 * muestre_encabezado_propio() carries the dataset into the boxes and escriba_encabezado_propio()
 * carries them back. While cargando_producto_ is set the code itself is filling the boxes, and the
 * handlers that react to edited values stay quiet.
 */
#include "assembly/ensamble.h"

#include "items/dmart.h"
#include "platform/db/clientdataset.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/doubleclick.h"
#include "platform/ui/keybutton.h"
#include "shell/dm.h"
#include "shell/pantallas.h"
#include "stock/dminv.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

namespace ensambles {

namespace {

// Fills the names shared by the assembly family, lets ensamblajes::definicion() turn them into a
// full definition, and then adjusts what is particular to this document. The adjustments have to
// follow that call because they change its result.
documentos::Definicion defina()
{
    ensamblajes::Nombres n;
    n.tipo = 15;
    n.sustantivo = "ensamble";
    n.cab = "ENSA";
    n.lin = "ESDE";
    n.item = "ESDE_ITEM";
    n.tabla = "ENSAMBLES";
    n.conjunto = "CEnsamble";
    n.proveedor = "TEnsamble";
    n.proveedor_detalle = "TEnsdetalle";
    n.proveedor_busqueda = "QBuscensamble";
    n.clase_nuevo = "Tfensambles";
    n.clase_consulta = "Tfedtensambles";
    n.clase_busqueda = "Tfbuscensamble";
    n.clase_impresion = "Tfimprensamble";
    n.cambie_id = "CAMBIE_ID_ENSAMBLE";
    n.contabil = "CONTABIL_ENSAMBLE";
    n.contabil_niif = "CONTABIL_ENSAMBLE_NIIF";
    n.acceso = 50;
    n.no_encontrado = "No se encuentra el ensamble solicitado.";
    n.exportacion = "EnsambProd";
    n.exportacion_consulta = "EnsamProduc";
    n.exportacion_busqueda = "BuscEnsamProd";
    // The line's weight after its total; the product's lot expiry, weight, masters and remnant in a draft.
    n.tras_total = {QStringLiteral("ESDE_PESO")};
    n.borrador = {QStringLiteral("LOTE_VENCE"),    QStringLiteral("ENSA_PESO"),     QStringLiteral("ENSA_OPER"),
                  QStringLiteral("ENSA_MAQUINA"),  QStringLiteral("ENSA_TURNO"),    QStringLiteral("ENSA_CODRETAL"),
                  QStringLiteral("ENSA_CANTRETAL"), QStringLiteral("ENSA_BODRETAL")};
    documentos::Definicion d = ensamblajes::definicion(n);
    // Written by other documents (the production plan's reference), never typed here.
    d.cab.tiporef = QStringLiteral("ENSA_TIPOREF");
    d.vocabulario.etiqueta_bodega = QStringLiteral("Bod. producto:");
    // Returns a reference into fdmInv, looked up when the function is called and not when the
    // definition is built. fdmInv therefore has to exist by the time the slot is used, but not at
    // registration.
    d.ranura = []() -> QString & { return fdmInv->id_ensamble; };
    return d;
}

using ensamblajes::cociente;
using ensamblajes::kUno;

}  // namespace

// The number here, the one in definicion() and n.tipo have to agree, since the definition is
// registered and found by it.
void registre_documento_ensamble() { documentos::definicion_registrada(15, defina); }

const documentos::Definicion &definicion() { return documentos::definicion_registrada(15, defina); }

// Works on raw integers so that the result is rounded once, at the final division. Rounding after
// each product would let the error of the first step grow in the second.
db::Decimal cantidad_componente(const FilaComposicion &fila, const db::Decimal &cantidad, const db::Decimal &factor,
                                bool totales)
{
    // Raw values carry four decimals, so three of them multiplied outgrow 64 bits quickly: 10,000
    // × 1,000 × 1 is 10^8 × 10^7 × 10^4 = 10^19. The casts to __int128 must come before the
    // products.
    const __int128 Q = cantidad.raw(), F = factor.raw();
    // A percentage row always holds the total: q × p × f / 100 (scale 12 over 100, back to scale 4).
    if (!fila.porcentaje.isZero())
        return cociente(Q * fila.porcentaje.raw() * F, 100 * kUno * kUno);
    // Without totals the bill's quantity goes into the line untouched; the product's quantity and
    // factor come in later through multiplicador_lineas().
    if (!totales)
        return fila.cantidad;
    // Three raw values have twelve decimals, and dividing by kUno twice brings them back to four.
    // For example 3 packs of factor 12 with 0.5 per unit give 3 × 0.5 × 12 = 18.
    return cociente(Q * fila.cantidad.raw() * F, kUno * kUno);
}

// Null, zero and negative weights all end as 1, so an item without a weight counts its quantity as
// its weight. A stored 250 gives 0.25.
db::Decimal peso_unitario(const QVariant &arti_peso)
{
    const db::Decimal peso = arti_peso.isNull() ? db::Decimal() : db::toDecimalOrZero(arti_peso);
    if (peso <= db::Decimal())
        return db::Decimal(1);
    return cociente(__int128(peso.raw()) * kUno, 1000 * kUno);
}

// Text that is no number quietly becomes 0, but a number too large for the type throws
// DecimalOverflow, so callers must be ready for an exception and not just for a zero.
db::Decimal numero_tecleado(const QString &texto)
{
    bool fuera = false;
    const std::optional<db::Decimal> v = db::parseDisplay(texto, &fuera);
    if (fuera)
        throw db::DecimalOverflow();
    return v.value_or(db::Decimal());
}

QVariant variante(const db::Decimal &d) { return QVariant::fromValue(d); }

// Four decimals, the default, means two fixed places and two optional ones: 1234.5 shows as
// 1,234.50 and 0.125 as 0.125. Other counts go through the general display style.
QString texto_numero(const db::Decimal &d, int decimales)
{
    if (decimales == 4)
        return db::NumberFormat::fromPattern(QStringLiteral("#,###.00##")).format(d);
    return db::formatNumber(d, decimales, db::displayStyle());
}

}  // namespace ensambles

// === the screen ==================================================================================

namespace {

// Anything but the exact text "SI", an option never set included, counts as no.
bool es_si(const QString &modulo, const QString &categoria, const QString &propiedad)
{
    return fdm->configuracion(modulo, categoria, propiedad) == QLatin1String("SI");
}

// The first row a statement answers (an empty row when none).
db::Row primera(const QString &sql, const QVariantList &params)
{
    const QList<db::Row> filas = fdm->Velquor.select(sql, params);
    return filas.isEmpty() ? db::Row() : filas.first();
}

}  // namespace

Tfensambles::Tfensambles(QWidget *parent) : Tfensambles(Modo::Nuevo, parent) {}

// The widgets are built before termine_creacion() because overrides such as lea_configuracion()
// and muestre_encabezado_propio() use them without testing for null.
Tfensambles::Tfensambles(Modo modo, QWidget *parent) : TPantallaEnsamblaje(ensambles::definicion(), modo, parent)
{
    cree_controles();
    termine_creacion();
}

Tfensambles::~Tfensambles() = default;

// Creates the boxes first, then places them, then chains the tab order, and last connects the
// signals. Consultation leaves before the last part, so whatever is added after that point exists
// in a new document only.
void Tfensambles::cree_controles()
{
    auto lista = [this](const char *nombre) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    };
    const auto abrir = [this](const QString &clase) { abra(clase); };
    cree_producto();
    caja_retal_ = new documentos::CajaArticulo(this, QStringLiteral("EdRetal"), QStringLiteral("EdDescRetal"), 15, 130,
                                               consulta(), abrir, [this] {
                                                   // Filling the remnant's code from the dataset must
                                                   // not run its check, which can clear the box or show
                                                   // a warning.
                                                   if (!cargando_producto_)
                                                       sobrante_cambiado();
                                               });
    EdRetal = caja_retal_->codigo();
    EdDescRetal = caja_retal_->descripcion();
    CbBodComp = lista("CbBodComp");
    cree_cantidad();
    EdLote = caja(QStringLiteral("EdLote"), 15);
    EdLote->setMaximumWidth(110);
    EdVence = caja(QStringLiteral("EdVence"), 10);
    EdVence->setMaximumWidth(90);
    EdVence->setPlaceholderText(QStringLiteral("aaaa/mm/dd"));
    EdPeso = caja(QStringLiteral("EdPeso"), 0, true);
    EdPeso->setMaximumWidth(110);
    EdPeso->setAlignment(Qt::AlignRight);
    CbOperario = lista("CbOperario");
    CbMaquina = lista("CbMaquina");
    CbTurno = lista("CbTurno");
    BtOperarios = imagen(QStringLiteral("BtOperarios"), QStringLiteral("Operarios"));
    BtMaquinas = imagen(QStringLiteral("BtMaquinas"), QStringLiteral("Máquinas"));
    BtTurnos = imagen(QStringLiteral("BtTurnos"), QStringLiteral("Turnos"));
    // The masters' pictures are Tab's stops (Space opens the list), not Enter's.
    for (QToolButton *b : {BtOperarios, BtMaquinas, BtTurnos}) {
        b->setFocusPolicy(Qt::TabFocus);
        b->setProperty(ui::kPassedByEnter, true);
    }
    EdCantRetal = caja(QStringLiteral("EdCantRetal"), 20);
    EdCantRetal->setMaximumWidth(100);
    EdCantRetal->setAlignment(Qt::AlignRight);
    CbBodRetal = lista("CbBodRetal");
    CbBodRetal->setMinimumWidth(160);
    CbBodComp->setMinimumWidth(160);

    GbSobrante = new QGroupBox(QStringLiteral("Material sobrante"), this);
    GbSobrante->setObjectName(QStringLiteral("GbSobrante"));
    {
        // Adding the boxes to this layout makes the group box their parent in place of the screen,
        // so they are shown, hidden and enabled together with it.
        auto *l = new QHBoxLayout(GbSobrante);
        l->setContentsMargins(4, 2, 4, 2);
        l->setSpacing(3);
        l->addWidget(new QLabel(QStringLiteral("Artículo:"), GbSobrante));
        l->addWidget(EdRetal);
        l->addWidget(EdDescRetal, 1);
        l->addWidget(new QLabel(QStringLiteral("Cantidad:"), GbSobrante));
        l->addWidget(EdCantRetal);
        l->addWidget(new QLabel(QStringLiteral("Bodega:"), GbSobrante));
        l->addWidget(CbBodRetal);
    }

    ponga_producto({EdLote, etiqueta(QStringLiteral("F. vence:")), EdVence});
    QGridLayout *g = rejilla_encabezado();
    QLabel *etiqueta_componentes = etiqueta(QStringLiteral("Bod. articulos:"));
    g->addWidget(etiqueta_componentes, 1, 2);
    g->addWidget(CbBodComp, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Peso total:")), 2, 2);
    g->addWidget(EdPeso, 2, 3);
    g->addWidget(etiqueta(QStringLiteral("Operario:")), 0, 4);
    g->addWidget(en_fila({CbOperario, BtOperarios}), 0, 5);
    g->addWidget(etiqueta(QStringLiteral("Máquina:")), 1, 4);
    g->addWidget(en_fila({CbMaquina, BtMaquinas}), 1, 5);
    g->addWidget(etiqueta(QStringLiteral("Turno:")), 2, 4);
    g->addWidget(en_fila({CbTurno, BtTurnos}), 2, 5);
    g->addWidget(GbSobrante, 4, 0, 1, 6);

    // The keyboard goes as the clerk fills an assembly: prefix, number, date, product, its warehouse,
    // the components' warehouse, quantity, unit, lot, expiry, concept, operator, machine, remnant, shift.
    QWidget::setTabOrder(CbBodega, CbBodComp);
    // The pairs have to stay chained in this order, as Qt places the second widget behind the
    // first at the moment of the call. A new box goes in by splitting one pair into two, not by
    // adding a pair at the end.
    QWidget::setTabOrder(CbBodComp, EdCantidad);
    QWidget::setTabOrder(EdCantidad, CbUnidad);
    QWidget::setTabOrder(CbUnidad, EdLote);
    QWidget::setTabOrder(EdLote, EdVence);
    QWidget::setTabOrder(EdVence, EdConcepto);
    QWidget::setTabOrder(EdConcepto, CbOperario);
    QWidget::setTabOrder(CbOperario, BtOperarios);
    QWidget::setTabOrder(BtOperarios, CbMaquina);
    QWidget::setTabOrder(CbMaquina, BtMaquinas);
    QWidget::setTabOrder(BtMaquinas, EdRetal);
    QWidget::setTabOrder(EdRetal, EdCantRetal);
    QWidget::setTabOrder(EdCantRetal, CbBodRetal);
    QWidget::setTabOrder(CbBodRetal, CbTurno);
    QWidget::setTabOrder(CbTurno, BtTurnos);

    if (consulta()) {
        // The components' box only proposes a warehouse for new lines: a stored assembly's lines show
        // their own.
        etiqueta_componentes->hide();
        CbBodComp->hide();
        for (QLineEdit *e : {EdCantidad, EdLote, EdVence, EdCantRetal})
            e->setReadOnly(true);
        for (QComboBox *c : {CbBodComp, CbUnidad, CbOperario, CbMaquina, CbTurno, CbBodRetal})
            c->setEnabled(false);
        for (QToolButton *b : {BtOperarios, BtMaquinas, BtTurnos})
            b->hide();
        // BtValidar stays null in consultation and the connections below are not made.
        // tecla_propia() tests consulta() before it touches the button for that reason.
        return;
    }

    BtValidar = new QPushButton(QStringLiteral("F7:Validar existencias y lotes"), this);
    BtValidar->setObjectName(QStringLiteral("BtValidar"));
    // A click leaves the focus where it was, so an open line or box is not closed by losing it;
    // the handler closes the line itself.
    BtValidar->setFocusPolicy(Qt::NoFocus);
    fila_botones()->insertWidget(fila_botones()->count() - 1, BtValidar);
    connect(BtValidar, &QPushButton::clicked, this, [this] {
        // The qualified name runs the base version and skips this class's own cierre_linea(),
        // which belongs to the steps of the save. A line that cannot be closed stops the
        // validation.
        if (!TPantallaSalidaStock::cierre_linea())
            return;
        valide_lineas();
    });

    // editingFinished comes on Enter and again when the focus leaves. The modified flag, cleared
    // before the handler runs, makes one typed change count once, even if a message takes the
    // focus meanwhile. Text set by code clears the flag too, so it is not taken for typing.
    connect(EdCantidad, &QLineEdit::editingFinished, this, [this] {
        if (cargando_producto_ || !EdCantidad->isModified())
            return;
        EdCantidad->setModified(false);
        cantidad_cambiada_encabezado();
    });
    for (QLineEdit *e : {EdCantidad, EdCantRetal})
        ui::onDoubleClick(e, [this] { existencias_producto(); });
    // activated comes from a choice made by the user and not from setCurrentIndex(), so selecting
    // a unit from code does not come through here.
    connect(CbUnidad, &QComboBox::activated, this, [this] {
        if (!cargando_producto_)
            unidad_cambiada_encabezado();
    });
    // There is no test of the modified flag here: leaving the box untouched also reaches
    // vence_dejado(), which decides whether a date has to be asked for.
    connect(EdVence, &QLineEdit::editingFinished, this, [this] { vence_dejado(); });
    connect(BtOperarios, &QToolButton::clicked, this, [this] { abra(QStringLiteral("Tfoperarios")); });
    connect(BtMaquinas, &QToolButton::clicked, this, [this] { abra(QStringLiteral("Tfmaquinas")); });
    connect(BtTurnos, &QToolButton::clicked, this, [this] { abra(QStringLiteral("Tfturnos")); });
    // A header warehouse changed (a new one for the product): the remnant and the components' box follow
    // when they stood on the old one.
    connect(CbBodega, &QComboBox::activated, this, [this] {
        if (cargando_producto_)
            return;
        bodegas_de_lineas();
    });
    for (QComboBox *c : {CbOperario, CbMaquina, CbBodRetal, CbBodComp, CbTurno})
        connect(c, &QComboBox::activated, this, [this] {
            if (!cargando_producto_)
                bodegas_de_lineas();
        });
}

// A locked composition: a choice in any of the header's lists puts every line in the product's warehouse.
void Tfensambles::bodegas_de_lineas()
{
    // With an editable composition the warehouse of each line is the user's own choice, so it is
    // left alone.
    if (modificable_ || consulta() || CDetalle->isEmpty())
        return;
    const QString bodega = bodega_encabezado();
    if (bodega.isEmpty())
        return;
    // The loop below moves the dataset's current row, so the position is kept to be restored. A
    // line still being edited is posted first, and if it is refused no line is moved.
    const int actual = CDetalle->currentRow();
    if (CDetalle->state() != db::ClientDataSet::Browse && !CDetalle->post())
        return;
    // Lines already in the warehouse are skipped, which avoids editing and posting rows that would
    // not change.
    for (int i = 0; i < CDetalle->recordCount(); ++i) {
        CDetalle->setCurrentRow(i);
        if (CDetalle->text(def.det.bodega).trimmed() == bodega)
            continue;
        CDetalle->edit();
        CDetalle->setValue(def.det.bodega, bodega);
        CDetalle->post();
    }
    // The row is checked against the count again, because the posts above could leave fewer rows
    // than there were at the start.
    if (actual >= 0 && actual < CDetalle->recordCount())
        CDetalle->setCurrentRow(actual);
}

// The other setup steps rely on the flags read here. Until this has run they hold false, which
// means a locked composition and no required operator or machine.
void Tfensambles::lea_configuracion()
{
    TPantallaEnsamblaje::lea_configuracion();
    const QString inv = QStringLiteral("INVENTARIO"), ens = QStringLiteral("ENSAMBLES");
    modificable_ = es_si(inv, ens, QStringLiteral("PERMITIR MODIFICAR LA COMPOSICION DE LOS PRODUCTOS"));
    obligatorios_ = es_si(inv, ens, QStringLiteral("OPERARIO Y MAQUINA OBLIGATORIOS"));
    articulo_base_ = es_si(inv, ens, QStringLiteral("ENSAMBLES CON UN ARTICULO PRINCIPAL COMO BASE"));
    sugerir_lote_ = es_si(inv, QStringLiteral("EXISTENCIAS"),
                          QStringLiteral("SUGERIR EL LOTE MAS NUEVO O MAS VIEJO SIN IMPORTAR LA CANTIDAD A SALIR"));
    GbSobrante->setTitle(articulo_base_ ? QStringLiteral("Artículo base") : QStringLiteral("Material sobrante"));
    // nuevo_encabezado_propio() proposes the entry at index 1 of the operator and machine lists,
    // so they have to be filled before a new header is prepared.
    abra_maestros();
}

// The components' box and the remnant's warehouse list the header's warehouses (again whenever the
// header's list may have changed).
void Tfensambles::llene_bodegas()
{
    // The previous value is restored at the end, not false, because muestre_encabezado_propio()
    // calls this with the flag already set and still has boxes to fill afterwards.
    const bool antes = cargando_producto_;
    cargando_producto_ = true;
    for (QComboBox *c : {CbBodComp, CbBodRetal}) {
        const QString actual = c->currentData().toString();
        c->clear();
        c->addItem(QString(), QString());
        for (int i = 0; i < CbBodega->count(); ++i)
            c->addItem(CbBodega->itemText(i), CbBodega->itemData(i));
        // Index 0 is the blank entry and -1 means that the former choice is gone; a new document
        // treats both alike. A box left blank is therefore set to the header's warehouse at the
        // next refill, while a real choice such as index 3 is kept.
        int j = c->findData(actual);
        // A new document's boxes start on the header's warehouse.
        if (j <= 0 && !consulta())
            j = c->findData(bodega_encabezado());
        c->setCurrentIndex(j >= 0 ? j : 0);
    }
    cargando_producto_ = antes;
}

// The operators, machines and shifts (again on every activation: a master edited meanwhile shows up).
void Tfensambles::abra_maestros()
{
    struct Maestro {
        QComboBox *caja;
        const char *sql;
    };
    const Maestro maestros[] = {
        {CbOperario, "select ENOP_ID, ENOP_NOMBRE from ENSAMBLE_OPERARIO order by ENOP_ID"},
        {CbMaquina, "select ENMA_ID, ENMA_NOMBRE from ENSAMBLE_MAQUINA order by ENMA_ID"},
        {CbTurno, "select ENSA_TURNO, ENSA_NOMBRE from ENSAMBLE_TURNO order by ENSA_TURNO"}};
    // Saved and restored as in llene_bodegas(), so a refill inside a larger load does not end the
    // load's protection early.
    const bool antes = cargando_producto_;
    cargando_producto_ = true;
    for (const Maestro &m : maestros) {
        const QVariant actual = m.caja->currentData();
        m.caja->clear();
        // The blank first entry carries a null value and stands for no choice. It is also why a
        // list with something to propose has a count above 1.
        m.caja->addItem(QString(), QVariant());
        // Each list has its own try, so a failed query is reported and the following lists are
        // still loaded.
        try {
            for (const db::Row &r : fdm->Velquor.select(QString::fromLatin1(m.sql)))
                m.caja->addItem(r.text(1).trimmed(), r.value(0).toInt());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
        // Codes are kept as integers and must be searched as integers. A code that was chosen but
        // is no longer in the master falls back to the blank entry.
        const int i = actual.isValid() && !actual.isNull() ? m.caja->findData(actual.toInt()) : -1;
        m.caja->setCurrentIndex(i >= 0 ? i : 0);
    }
    cargando_producto_ = antes;
}

// Uses modificable_, so the configuration has to be read first. In a locked composition the lot
// column is not among those made read only, because the bill does not say which lot is taken.
void Tfensambles::configure_campos()
{
    struct Titulo {
        const char *campo, *titulo;
    };
    const Titulo titulos[] = {{"ESDE_CODBAR", "Componente"}, {"BODE_COD", "Bodega"}, {"ESDE_CANT", "Cantidad"},
                              {"ESDE_UNIDAD", "Unidad"},     {"ESDE_LOTE", "Lote"},  {"ESDE_COSTO", "Costo"},
                              {"ESDE_TOTAL", "Total"},       {"ESDE_PESO", "Peso"}};
    for (const Titulo &t : titulos)
        CDetalle->setDisplayName(QString::fromLatin1(t.campo), QString::fromUtf8(t.titulo));
    for (const char *oculto : {"ENSA_ID", "ESDE_ITEM", "ARTI_COD", "ESDE_FACTOR", "ESDE_IVAPORC", "ESDE_CONSUMO",
                               "ESDE_IVAMONTO", "ESDE_OBS", "ESDE_ANULADO", "ESDE_TRANSMIT"})
        CDetalle->setFieldVisible(QString::fromLatin1(oculto), false);
    // The cost is the component's average at the date and the total follows it.
    for (const char *calculado : {"ESDE_COSTO", "ESDE_TOTAL"})
        CDetalle->setFieldReadOnly(QString::fromLatin1(calculado), true);
    // A locked composition: the lines come from the bill alone.
    if (!modificable_ && !consulta())
        for (const char *c : {"ESDE_CODBAR", "BODE_COD", "ESDE_CANT", "ESDE_UNIDAD"})
            CDetalle->setFieldReadOnly(QString::fromLatin1(c), true);
}

void Tfensambles::configure_rejilla()
{
    TPantallaSalidaStock::configure_rejilla();
    DgDetalle->setNumberFormat(QStringLiteral("ESDE_PESO"), QStringLiteral("#,###.00##"));
    // The description takes the width left over by the fixed columns below, but does not shrink
    // under 180 pixels.
    DgDetalle->setStretchColumn(QStringLiteral("ESDE_DESC"));
    DgDetalle->setMinimumColumnWidth(QStringLiteral("ESDE_DESC"), 180);
    const struct {
        const char *campo;
        int ancho;
    } anchos[] = {{"BODE_COD", 60},    {"ESDE_CANT", 90},   {"ESDE_UNIDAD", 70},
                  {"ESDE_LOTE", 90},   {"ESDE_COSTO", 100}, {"ESDE_TOTAL", 110}, {"ESDE_PESO", 90}};
    for (const auto &a : anchos)
        DgDetalle->setFixedColumnWidth(QString::fromLatin1(a.campo), a.ancho);
}

// Both sums come from the component lines. This weight is thus the components' and can differ from
// EdPeso, which is the product's quantity by its unit weight.
QString Tfensambles::texto_pie() const
{
    return QStringLiteral("Items: %1   Total: %2   Peso: %3")
        .arg(CDetalle->recordCount())
        .arg(ensambles::texto_numero(suma(def.det.total), 2), ensambles::texto_numero(suma(QStringLiteral("ESDE_PESO")), 2));
}

// === header ======================================================================================

db::Decimal Tfensambles::multiplicador_lineas() const
{
    if (totales_)
        return db::Decimal(1);
    return (cantidad() * factor_producto()).roundTo(4, db::Rounding::HalfEven);
}

// The plain inverse of the option, so anything but "SI" in the configuration makes this true.
bool Tfensambles::lote_antiguo() const { return !sugerir_lote_; }

// The enabled state of the lot box doubles as the record of whether the product is kept by lots,
// so enabling or disabling EdLote for another reason would change the rules. In consultation the
// box is enabled whatever the product is.
bool Tfensambles::lote_producto() const { return EdLote->isEnabled(); }

// Writes to the dataset and not to the boxes, which take these values when
// muestre_encabezado_propio() runs.
void Tfensambles::nuevo_encabezado_propio()
{
    CEncabezado->setValue(QStringLiteral("ENSA_CANT"), 0);
    CEncabezado->setValue(QStringLiteral("ENSA_FACTOR"), 1);
    CEncabezado->setValue(QStringLiteral("ENSA_PESO"), 0);
    CEncabezado->setValue(QStringLiteral("ENSA_COSTO"), 0);
    CEncabezado->setValue(QStringLiteral("NUMOK"), QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("ENSA_TOTALES"), totales_ ? QStringLiteral("S") : QStringLiteral("N"));
    CEncabezado->setValue(QStringLiteral("ENSA_TIPOREF"), 0);
    CEncabezado->setValue(QStringLiteral("ENSA_IDREF"), 0);
    CEncabezado->setValue(QStringLiteral("ENSA_ITEMREF"), 0);
    // The first operator and machine; no shift.
    if (CbOperario->count() > 1)
        CEncabezado->setValue(QStringLiteral("ENSA_OPER"), CbOperario->itemData(1));
    if (CbMaquina->count() > 1)
        CEncabezado->setValue(QStringLiteral("ENSA_MAQUINA"), CbMaquina->itemData(1));
    // The header's warehouse must already be in the dataset at this point, as the remnant's is
    // copied from it.
    CEncabezado->setValue(QStringLiteral("ENSA_BODRETAL"), CEncabezado->value(def.cab.bodega));
    regla_peso_ = false;
    peso_producto_ = 1;
    // With no product remembered, the next one taken counts as different and gets its own unit.
    producto_tomado_.clear();
}

void Tfensambles::muestre_encabezado_propio()
{
    cargando_producto_ = true;
    auto elija = [](QComboBox *c, const QVariant &v) {
        // The value is turned into an integer to match what abra_maestros() stored in the lists.
        // Null, blank and unknown codes all end on the blank entry.
        const int i = v.isNull() ? -1 : c->findData(v.toString().trimmed().isEmpty() ? QVariant() : QVariant(v.toInt()));
        c->setCurrentIndex(i >= 0 ? i : 0);
    };
    auto elija_bodega = [](QComboBox *c, const QString &b) {
        const int i = c->findData(b.trimmed());
        c->setCurrentIndex(i >= 0 ? i : 0);
    };
    muestre_producto();
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    EdLote->setText(CEncabezado->text(QStringLiteral("ENSA_LOTE")).trimmed());
    const QDate vence = CEncabezado->value(QStringLiteral("LOTE_VENCE")).toDate();
    EdVence->setText(vence.isValid() ? vence.toString(QStringLiteral("yyyy/MM/dd")) : QString());
    EdPeso->setText(ensambles::texto_numero(db::toDecimalOrZero(CEncabezado->value(QStringLiteral("ENSA_PESO"))), 2));
    elija(CbOperario, CEncabezado->value(QStringLiteral("ENSA_OPER")));
    elija(CbMaquina, CEncabezado->value(QStringLiteral("ENSA_MAQUINA")));
    elija(CbTurno, CEncabezado->value(QStringLiteral("ENSA_TURNO")));
    EdRetal->setText(CEncabezado->text(QStringLiteral("ENSA_CODRETAL")).trimmed());
    EdRetal->setModified(false);
    QString desc;
    if (!EdRetal->text().isEmpty() && fdmArt)
        fdmArt->desc_articulo(EdRetal->text(), desc);
    EdDescRetal->setText(desc);
    const QVariant retal = CEncabezado->value(QStringLiteral("ENSA_CANTRETAL"));
    EdCantRetal->setText(retal.isNull() ? QString() : ensambles::texto_numero(db::toDecimalOrZero(retal)));
    // Runs before the warehouses are chosen below, because it rebuilds both lists and would
    // discard a choice made earlier.
    llene_bodegas();
    if (consulta()) {
        // The remnant's warehouse as stored, whatever the header's list holds.
        const QString bodega = CEncabezado->text(QStringLiteral("ENSA_BODRETAL")).trimmed();
        QString nombre;
        if (!bodega.isEmpty()) {
            try {
                nombre = fdm->Velquor.selectValue(QStringLiteral("select BODE_NOM from BODEGA where BODE_COD = ?"), {bodega})
                             .toString()
                             .trimmed();
            } catch (const std::exception &e) {
                fdm->ENoManejada(e);
            }
        }
        // The list is replaced by the stored warehouse alone, so elija_bodega() below finds it
        // even if the header's list does not include it. If the name cannot be read the entry
        // shows blank but keeps its code.
        CbBodRetal->clear();
        CbBodRetal->addItem(nombre, bodega);
    }
    elija_bodega(CbBodRetal, CEncabezado->text(QStringLiteral("ENSA_BODRETAL")));
    // A new document's components leave the header's warehouse until another one is chosen.
    if (!consulta())
        elija_bodega(CbBodComp, CEncabezado->text(def.cab.bodega));
    // The product's lot fields, its weight rule and weight, as the product has them.
    bool lotes = false;
    // These defaults hold when there is no product or its row cannot be read: no weight rule, and
    // a unit weight of 1.
    regla_peso_ = false;
    peso_producto_ = 1;
    if (!producto.isEmpty()) {
        try {
            const db::Row r = primera(
                QStringLiteral("select ARTI_EXIST, ARTI_PRODCANT, ARTI_PESO from ARTICULO where ARTI_COD = ?"), {producto});
            lotes = r.text(0).trimmed() == QLatin1String("L");
            regla_peso_ = r.text(1).trimmed() == QLatin1String("S");
            peso_producto_ = ensambles::peso_unitario(r.value(2));
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    // Remembering the shown product lets tome_producto() recognise it and keep its unit if the
    // same code is taken again.
    producto_tomado_ = producto;
    // Consultation enables the boxes for any product; they are read only there, so the text stays
    // legible without being editable.
    EdLote->setEnabled(lotes || consulta());
    EdVence->setEnabled(lotes || consulta());
    cargando_producto_ = false;
}

// Empty boxes are stored as null and not as empty text or zero, so that the header tells a missing
// value from one that was typed.
void Tfensambles::escriba_encabezado_propio()
{
    auto codigo = [](QComboBox *c) { return c->currentData().isValid() && !c->currentData().isNull() ? c->currentData() : QVariant(); };
    escriba_producto();
    CEncabezado->setValue(QStringLiteral("ENSA_LOTE"), EdLote->text().trimmed().isEmpty() ? QVariant() : QVariant(EdLote->text().trimmed()));
    // A text that yields no date is stored as null, the same as an empty box. The header's date is
    // passed as the reference for reading what was typed.
    const std::optional<QDate> vence = EdVence->text().trimmed().isEmpty()
                                           ? std::nullopt
                                           : ui::parseTypedDate(EdVence->text().trimmed(), fecha_encabezado());
    CEncabezado->setValue(QStringLiteral("LOTE_VENCE"), vence ? QVariant(*vence) : QVariant());
    CEncabezado->setValue(QStringLiteral("ENSA_OPER"), codigo(CbOperario));
    CEncabezado->setValue(QStringLiteral("ENSA_MAQUINA"), codigo(CbMaquina));
    CEncabezado->setValue(QStringLiteral("ENSA_TURNO"), codigo(CbTurno));
    CEncabezado->setValue(QStringLiteral("ENSA_CODRETAL"),
                          EdRetal->text().trimmed().isEmpty() ? QVariant() : QVariant(EdRetal->text().trimmed()));
    // Empty gives null, while text that is no number gives 0. A quantity out of range throws from
    // here, before the fields below are written.
    CEncabezado->setValue(QStringLiteral("ENSA_CANTRETAL"),
                          EdCantRetal->text().trimmed().isEmpty() ? QVariant() : ensambles::variante(ensambles::numero_tecleado(EdCantRetal->text())));
    const QString retal = CbBodRetal->currentData().toString();
    // A blank choice falls back to the header's warehouse held in the dataset, so that field has
    // to be up to date before this line.
    CEncabezado->setValue(QStringLiteral("ENSA_BODRETAL"), retal.isEmpty() ? CEncabezado->value(def.cab.bodega) : QVariant(retal));
    CEncabezado->setValue(QStringLiteral("ENSA_TOTALES"), totales_ ? QStringLiteral("S") : QStringLiteral("N"));
    calcule_peso();
}

// Multiplies the quantity by the unit weight: 12 units of 0.25 give 3. peso_producto_ must already
// belong to the current product.
void Tfensambles::calcule_peso()
{
    const db::Decimal peso = (cantidad() * peso_producto_).roundTo(4, db::Rounding::HalfEven);
    EdPeso->setText(ensambles::texto_numero(peso, 2));
    // A dataset at rest is put into edit mode first. If edit() is refused the field keeps its old
    // weight, although the box already shows the new one.
    if (CEncabezado->state() != db::ClientDataSet::Browse || CEncabezado->edit())
        CEncabezado->setValue(QStringLiteral("ENSA_PESO"), ensambles::variante(peso));
}

// === keys and hand-offs ==========================================================================

bool Tfensambles::tecla_propia(int key)
{
    if (consulta())
        return false;
    switch (key) {
    case Qt::Key_F7:
        // Going through the button gives the key the same path as the mouse, and a disabled button
        // ignores both.
        BtValidar->click();
        return true;
    case Qt::Key_F9:
        // From the header the item search is the product's (or the remnant's, from its box).
        if (foco_en_rejilla())
            return false;
        (EdRetal->hasFocus() ? caja_retal_ : caja_producto_)->busque();
        return true;
    case Qt::Key_F8:
        if (foco_en_rejilla())
            return false;
        // The product's stock while the cursor is in the header.
        existencias_producto(bodega_encabezado());
        return true;
    default:
        return false;
    }
}

void Tfensambles::activacion_propia()
{
    abra_maestros();
    llene_bodegas();
    // What the item search chose goes to the box that opened it (the product's when none did: the
    // production plan hands its product so).
    const bool sobrante = caja_retal_->buscando();
    caja_retal_->olvide_busqueda();
    caja_producto_->olvide_busqueda();
    // With the focus in the grid the item found is meant for a line, so it is left untouched here.
    if (foco_en_rejilla() || fdm->articulo_buscado.isEmpty())
        return;
    if (sobrante) {
        caja_retal_->tome();
        return;
    }
    // A quantity handed by the production plan goes with its product.
    if (fdmInv && !fdmInv->cantidad_ensamble.isZero()) {
        // The handed quantity is reset as soon as it is read, so a later activation does not apply
        // it to another product. It goes into the box before the product is taken, because the
        // lines are filled with the quantity found there.
        cantidad_plan_ = fdmInv->cantidad_ensamble;
        fdmInv->cantidad_ensamble = db::Decimal();
        EdCantidad->setText(ensambles::texto_numero(cantidad_plan_));
    }
    caja_producto_->tome();
}

// === product, quantity, unit, lot, remnant =======================================================

bool Tfensambles::tome_producto()
{
    const QString codigo = EdProducto->text().trimmed();
    if (codigo.isEmpty())
        return false;
    if (caja_producto_->pregunte())
        return false;
    EdDescProducto->clear();
    bool lotes = false;
    QString id, descripcion, unidad;
    // The same product again keeps the unit chosen for it (and its factor); another one takes its own.
    const QString unidad_elegida = CbUnidad->currentText().trimmed();
    const QString antes = producto_tomado_;
    if (!producto_valido(codigo, id, descripcion, unidad, lotes))
        return false;
    EdLote->setEnabled(lotes);
    EdVence->setEnabled(lotes);
    if (!lotes) {
        EdLote->clear();
        EdVence->clear();
    }
    QStringList unidades;
    fdmArt->lista_unidades(id, unidades);
    // The earlier unit is kept only if the product still lists it. Taking the same code twice with
    // "CAJA" chosen keeps "CAJA"; a different product starts on its own unit.
    if (id == antes && !unidad_elegida.isEmpty() && unidades.contains(unidad_elegida))
        unidad = unidad_elegida;
    ponga_datos_producto(id, descripcion, codigo, unidades, unidad);
    if (bodega_encabezado().isEmpty() && CbBodega->count() > 0)
        CbBodega->setCurrentIndex(0);
    fdmArt->mostrar_alerta_articulo(id, fecha_encabezado());
    try {
        const db::Row r = primera(
            QStringLiteral("select ARTI_PRODCANT, ARTI_PESO from ARTICULO where ARTI_COD = ?"), {id});
        regla_peso_ = r.text(0).trimmed() == QLatin1String("S");
        peso_producto_ = ensambles::peso_unitario(r.value(1));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Waits for the new unit weight read just above; called earlier it would use the previous
    // product's.
    calcule_peso();
    // Set before the lines are filled, so the product counts as taken even when
    // llene_composicion() returns false.
    producto_tomado_ = id;
    // The lines again from the product's bill (hand edits are lost).
    if (!llene_composicion())
        return false;
    return true;
}

void Tfensambles::cantidad_cambiada_encabezado()
{
    // Everything below uses this one reading, taken before the box is rewritten in display form.
    const db::Decimal q = cantidad();
    if (!EdCantidad->text().trimmed().isEmpty())
        EdCantidad->setText(ensambles::texto_numero(q));
    calcule_peso();
    // An empty or zero quantity changes nothing else.
    if (q.isZero())
        return;
    // Lines that hold totals depend on the quantity and are filled again, which discards changes
    // made to them by hand. Without totals they are left as they are.
    if (totales_ && !producto_tomado_.isEmpty())
        llene_composicion();
    actualice_pie();
}

void Tfensambles::unidad_cambiada_encabezado()
{
    calcule_peso();
    // Takes the product recorded in the header and not the text of the box, which may hold a code
    // not yet accepted.
    const QString producto = CEncabezado->text(QStringLiteral("ARTI_COD")).trimmed();
    if (producto.isEmpty())
        return;
    QString unidad = CbUnidad->currentText().trimmed();
    tome_unidad_producto(producto, unidad);
    // The unit's factor is part of a total, so the lines are refilled after
    // tome_unidad_producto(). With a zero quantity there is nothing to spread over them yet.
    if (totales_ && !cantidad().isZero())
        llene_composicion();
}

void Tfensambles::vence_dejado()
{
    // Leaving the box also happens while the screen is being hidden, and isVisible() keeps a
    // question from appearing then. Products without lots need no expiry date.
    if (cargando_producto_ || !lote_producto() || !isVisible())
        return;
    pida_vencimiento(EdVence);
}

// Starts by clearing the description, so every early exit leaves none that belongs to another
// code.
void Tfensambles::sobrante_cambiado()
{
    QString codigo = EdRetal->text().trimmed();
    EdDescRetal->clear();
    if (codigo.isEmpty())
        return;
    if (caja_retal_->pregunte())
        return;
    QString desc;
    fdmArt->desc_articulo(codigo, desc);
    // An empty description is the sign of an unknown item, and the code is removed without a
    // message.
    if (desc.isEmpty()) {
        EdRetal->clear();
        return;
    }
    if (fdmArt->estado_articulo(codigo) == QLatin1String("I")) {
        fdm->mostrar_advertencia(QStringLiteral("El artículo está inactivo."));
        EdRetal->clear();
        return;
    }
    EdDescRetal->setText(desc);
    // Shows the beginning of a long description; setText() leaves the cursor, and so the visible
    // part, at the end.
    EdDescRetal->setCursorPosition(0);
}
