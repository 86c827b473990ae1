/*
 * Hands a sample that a seller holds over to a customer, as one line stored under an existing
 * sample delivery. The constructor builds the form and loads the delivery whose id was left in
 * fdmfact; each later activation takes the item, lot and customer left in the shared data modules.
 * Typed values are checked as the user leaves each box, and grabe() checks again, writes the line,
 * posts it, opens the print and closes. The id in id_ ties these steps together, and cambiando_
 * keeps changes the code makes itself from being handled as the user's.
 */
#include "sales/samples/entregamcli.h"

#include "accounting/contabilizacion.h"
#include "documents/definicion.h"
#include "items/dmart.h"
#include "parties/dmter.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/numberformat.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "sales/dmfact.h"
#include "sales/samples/entregamues.h"
#include "shell/apertura.h"
#include "shell/dm.h"
#include "shell/entrega.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

db::Decimal cifra(const QVariant &v) { return db::toDecimalOrZero(v); }

// Filled only by code: read only, and without focus so that neither Tab nor a click stops on it.
QLineEdit *caja_leida(QWidget *padre, const char *nombre)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

}  // namespace

Tfentregamcli::Tfentregamcli(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfentregamcli"));
    setWindowTitle(QStringLiteral("Entrega muestras al cliente"));
    EdNumero = caja_leida(this, "EdNumero");
    EdVendedor = caja_leida(this, "EdVendedor");
    EdNomCliente = caja_leida(this, "EdNomCliente");
    EdArticulo = caja_leida(this, "EdArticulo");
    EdDescripcion = caja_leida(this, "EdDescripcion");
    EdLote = caja_leida(this, "EdLote");
    EdCliente = new QLineEdit(this);
    EdCliente->setObjectName(QStringLiteral("EdCliente"));
    EdCliente->setMaxLength(21);
    BtCliente = new QToolButton(this);
    BtCliente->setObjectName(QStringLiteral("BtCliente"));
    BtCliente->setText(QStringLiteral("..."));
    BtCliente->setToolTip(QStringLiteral("Clientes"));
    // Without focus of its own, a click here does not end the editing of EdCliente, so
    // abra_clientes() still finds the typed text instead of cliente_digitado() judging it first.
    BtCliente->setFocusPolicy(Qt::NoFocus);
    DeFecha = new ui::DateBox(this);
    DeFecha->setObjectName(QStringLiteral("DeFecha"));
    DeFecha->setDate(db::Clock::today());
    EdObs = new QPlainTextEdit(this);
    EdObs->setObjectName(QStringLiteral("EdObs"));
    // Tab moves on to the quantity; by default a QPlainTextEdit would insert a tab character and
    // break the tab order set below.
    EdObs->setTabChangesFocus(true);
    EdObs->setMaximumHeight(60);
    EdCantidad = new QLineEdit(this);
    EdCantidad->setObjectName(QStringLiteral("EdCantidad"));
    EdCantidad->setAlignment(Qt::AlignRight);
    CbUnidad = new QComboBox(this);
    CbUnidad->setObjectName(QStringLiteral("CbUnidad"));
    BtGrabar = ui::keyButton(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = ui::keyButton(QStringLiteral("ESC: Cancelar"), this, "BtCancelar");

    auto *g = new QGridLayout;
    // Puts the widgets side by side in one grid cell. `estira` is the index of the one that takes
    // the spare width; -1 matches none, as for quantity and unit.
    auto fila = [](std::initializer_list<QWidget *> ws, int estira) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        int i = 0;
        for (QWidget *x : ws)
            h->addWidget(x, i++ == estira ? 1 : 0);
        return w;
    };
    g->addWidget(new QLabel(QStringLiteral("Número: ")), 0, 0);
    g->addWidget(EdNumero, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Vendedor:")), 0, 2);
    g->addWidget(EdVendedor, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Fecha:")), 1, 0);
    g->addWidget(DeFecha, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Cliente:")), 2, 0);
    g->addWidget(fila({EdCliente, BtCliente, EdNomCliente}, 2), 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Observación:")), 3, 0);
    g->addWidget(EdObs, 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Artículo:")), 4, 0);
    g->addWidget(fila({EdArticulo, EdDescripcion}, 1), 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Cantidad:")), 5, 0);
    g->addWidget(fila({EdCantidad, CbUnidad}, -1), 5, 1);
    g->addWidget(new QLabel(QStringLiteral("Lote:")), 5, 2);
    g->addWidget(EdLote, 5, 3);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch(1);
    v->addLayout(botones);
    resize(543, 279);
    // The cursor goes as the boxes stand: date, customer, observations, quantity, unit.
    QWidget::setTabOrder(DeFecha, EdCliente);
    QWidget::setTabOrder(EdCliente, EdObs);
    QWidget::setTabOrder(EdObs, EdCantidad);
    QWidget::setTabOrder(EdCantidad, CbUnidad);

    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { leave(); });
    connect(BtCliente, &QToolButton::clicked, this, [this] { abra_clientes(); });
    connect(EdCliente, &QLineEdit::editingFinished, this, [this] { cliente_digitado(); });
    connect(EdCantidad, &QLineEdit::editingFinished, this, [this] { cantidad_cambiada(); });
    // A new unit changes the factor, so the quantity is measured again against the balance.
    // Filling the combo in tome_articulo() also fires this signal, hence the check of cambiando_.
    connect(CbUnidad, &QComboBox::currentIndexChanged, this, [this] {
        if (!cambiando_)
            cantidad_cambiada();
    });
    connect(DeFecha, &QDateEdit::editingFinished, this, [this] {
        // The company's lock and the future-days limit move the date back, with their message.
        QDate f = DeFecha->date();
        if (fdm)
            fdm->valide_fecha(f);
        if (f != DeFecha->date())
            DeFecha->setDate(f);
    });

    // The delivery handed over.
    id_ = fdmfact ? tome_texto(fdmfact->id_entrega_muestras).toInt() : 0;
    db::Row entrega;
    try {
        // Voided deliveries are left out, so a voided id, an unknown one and a failed query all
        // leave the row empty and end in the same message below.
        if (id_ > 0)
            entrega = fdm->Velquor.selectOne(
                QStringLiteral("select e.PREF_PRE, e.ENMU_NUMERO, v.VEND_NOMBRE, e.BODE_COD, e.ENMU_OBS from ENTREGA_MUESTRAS e "
                               "left join VENDEDORES v on v.VEND_COD = e.VEND_COD where e.ENMU_ID = ? and e.ENMU_ANULADO = 'N'"),
                {id_});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    if (entrega.isEmpty()) {
        id_ = 0;
        ui::dialogs().information(QStringLiteral("No se encuentra la entrega solicitada"));
        // Closing waits for the event loop because the constructor is still running here. The base
        // class's leave() is called directly, so the question about unsaved data cannot appear.
        QTimer::singleShot(0, this, [this] { ui::ScreenBase::leave(); });
        return;
    }
    // Kept because grabe() needs the prefix to open the accounting interface.
    prefijo_ = entrega.text(0).trimmed();
    EdNumero->setText(prefijo_ + QStringLiteral(" ") + entrega.text(1).trimmed());
    EdVendedor->setText(entrega.text(2).trimmed());
    bodega_ = entrega.text(3).trimmed();
    // The text as loaded is the reference for two later decisions: whether leave() must ask before
    // closing, and whether grabe() updates the delivery's observations.
    obs_inicial_ = entrega.text(4);
    EdObs->setPlainText(obs_inicial_);
    if (fdm->configuracion(QStringLiteral("FACTURACION"), QStringLiteral("DOCUMENTOS"), QStringLiteral("INHABILITAR FECHA EN DOCUMENTOS")) ==
        QLatin1String("SI"))
        DeFecha->setEnabled(false);
    // Registered last, after the early return above, so active() is not hooked up for a delivery
    // that was not found.
    siga_activacion(this, [this] { active(); });
}

// Every activation: the item, then its lot, then the customer the pickers left.
void Tfentregamcli::active()
{
    if (!abierta())
        return;
    if (fdm && !fdm->articulo_buscado.trimmed().isEmpty())
        tome_articulo(tome_texto(fdm->articulo_buscado));
    // The lot is taken after the item because tome_articulo() may put "1" in the box; a lot handed
    // over must win over that default.
    if (fdmArt && !fdmArt->lote_consulta.trimmed().isEmpty())
        EdLote->setText(tome_texto(fdmArt->lote_consulta));
    if (fdmter && !fdmter->nit_seleccionado.trimmed().isEmpty()) {
        // Setting the text from code does not emit editingFinished, so the name has to be looked
        // up by an explicit call.
        EdCliente->setText(tome_texto(fdmter->nit_seleccionado));
        cliente_digitado();
    }
}

// Makes the code handed over the current item: its id, description, units and warehouse. `lotes_`
// records whether the item is handled by lots, which cantidad_cambiada() uses later. A code that
// yields no description leaves the item shown as it was.
void Tfentregamcli::tome_articulo(const QString &codigo)
{
    if (!fdmArt || codigo.isEmpty())
        return;
    QString id, descripcion, unidad;
    lotes_ = fdmArt->valide_articulo(codigo, id, descripcion, unidad);
    if (descripcion.isEmpty())
        return;
    // Two codes are kept: the id that valide_articulo() gave, used in queries and stored in
    // ARTI_COD, and the code as received, shown in the box and stored in ENMC_CODBAR.
    articulo_ = id;
    EdArticulo->setText(codigo);
    EdDescripcion->setText(descripcion);
    EdDescripcion->setCursorPosition(0);
    QStringList unidades;
    fdmArt->lista_unidades(id, unidades);
    // Clearing and filling the combo changes its index several times; the flag stops each change
    // from checking the quantity against a half-filled list.
    cambiando_ = true;
    CbUnidad->clear();
    CbUnidad->addItems(unidades);
    // indexOf gives -1 when the item's unit is not in the list; qMax turns that into 0, the first
    // unit, instead of leaving none selected.
    CbUnidad->setCurrentIndex(qMax(0, int(unidades.indexOf(unidad))));
    cambiando_ = false;
    fdmArt->mostrar_alerta_articulo(id, DeFecha->date());
    // The warehouse of the seller's line of the item.
    try {
        const QList<db::Row> f = fdm->Velquor.select(
            QStringLiteral("select first 1 BODE_COD from ENTREGA_MUESTRAS_DETALLE where ENMU_ID = ? and ARTI_COD = ? order by ENMD_ITEM"),
            {id_, id});
        // With no such line, or a line without a warehouse, bodega_ keeps the value it had, at
        // first the one of the delivery's header.
        if (!f.isEmpty() && !f.first().text(0).trimmed().isEmpty())
            bodega_ = f.first().text(0).trimmed();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // A lot item in a warehouse that does not work by lots gets the fixed lot "1", so
    // cantidad_cambiada() does not go looking for one.
    if (lotes_ && !bodega_.isEmpty() && !fdmArt->bodega_lote(bodega_))
        EdLote->setText(QStringLiteral("1"));
}

// Looks up the name for the code in the box. Text starting with "?" opens the search instead, and
// an unknown code empties both boxes, so that a refused code cannot be saved.
void Tfentregamcli::cliente_digitado()
{
    const QString texto = EdCliente->text().trimmed();
    if (texto.isEmpty()) {
        EdNomCliente->clear();
        return;
    }
    if (texto.startsWith(u'?')) {
        abra_clientes();
        return;
    }
    const QString nombre = fdmter ? fdmter->nombre_cliente(texto) : QString();
    if (nombre.isEmpty()) {
        ui::dialogs().information(QStringLiteral("No se encontró el cliente."));
        EdCliente->clear();
        EdNomCliente->clear();
        return;
    }
    EdNomCliente->setText(nombre);
    EdNomCliente->setCursorPosition(0);
}

// Opens the customer search with what was typed as its starting point: "?gar" passes "gar" as a
// name, while text without the mark passes as a code. The customer chosen comes back through
// active().
void Tfentregamcli::abra_clientes()
{
    const QString texto = EdCliente->text().trimmed();
    if (fdmter) {
        if (texto.startsWith(u'?'))
            fdmter->nombre_seleccionado = texto.mid(1);
        else if (!texto.isEmpty())
            fdmter->nit_seleccionado = texto;
    }
    // Emptied before the search opens; otherwise the box losing focus with "?" still in it would
    // call cliente_digitado() and open the search again.
    EdCliente->clear();
    ::abra_pantalla(QStringLiteral("Tfbuscclie"));
}

// Base units in one of the chosen unit. It is always above zero, falling back to 1 without an item
// or with a factor of zero or less, so cantidad_cambiada() can divide by it.
db::Decimal Tfentregamcli::factor() const
{
    if (!fdmArt || articulo_.isEmpty())
        return db::Decimal(1);
    const db::Decimal f = fdmArt->factor_unidad(articulo_, CbUnidad->currentText());
    return f <= db::Decimal() ? db::Decimal(1) : f;
}

// What is left to hand over of the item and lot, in base units. A failed query is reported and
// counts as zero, so the quantity is then cut to nothing and grabe() refuses it.
db::Decimal Tfentregamcli::saldo() const
{
    if (!abierta() || articulo_.isEmpty())
        return {};
    try {
        return cifra(fdm->Velquor.selectValue(QStringLiteral("select first 1 * from SALDO_MUESTRAS(?, ?, ?)"),
                                              {id_, articulo_, EdLote->text().trimmed()}));
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return {};
    }
}

// The quantity as typed, bounded by what the seller holds of the item and lot (in base units): more is
// cut to it, told in the line's unit. A lot item without a lot takes the delivery's lot with the most
// left first.
void Tfentregamcli::cantidad_cambiada()
{
    if (cambiando_ || articulo_.isEmpty())
        return;
    // Commas are taken as thousands separators and dropped: "1,250.5" reads as 1250.5. Unreadable
    // text and zero are left as typed here; grabe() is what refuses them.
    const auto q = db::Decimal::parse(EdCantidad->text().trimmed().remove(u','));
    if (!q || q->isZero())
        return;
    // The message and the setFocus() below can move the focus and emit editingFinished again; the
    // flag makes that nested call return at once.
    cambiando_ = true;
    if (lotes_ && EdLote->text().trimmed().isEmpty()) {
        try {
            EdLote->setText(fdm->Velquor.selectValue(QStringLiteral("select first 1 * from LOTE_MUESTRAS(?, ?)"), {id_, articulo_})
                                .toString()
                                .trimmed());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    const db::Decimal f = factor();
    const db::Decimal base = q->multiply(f, db::Rounding::HalfEven).roundTo(4, db::Rounding::HalfEven);
    const db::Decimal tiene = saldo().roundTo(4, db::Rounding::HalfEven);
    // Compared in base units, told in the line's unit. With a factor of 12 and 30 held, typing 3
    // asks for 36, so the box is cut to 30 / 12 = 2.5.
    if (base > tiene) {
        const db::Decimal en_unidad = tiene.divide(f, db::Rounding::HalfEven).roundTo(4, db::Rounding::HalfEven);
        ui::dialogs().information(QStringLiteral("El saldo de la muestras es insuficente. Saldo: ") + db::formatDisplay(en_unidad));
        EdCantidad->setText(db::formatDisplay(en_unidad));
        EdCantidad->setFocus();
    }
    cambiando_ = false;
}

// The item, date and unit do not count, and the observations count only if they differ from those
// loaded, so an untouched screen closes without a question.
bool Tfentregamcli::algo_digitado() const
{
    return !EdCliente->text().trimmed().isEmpty() || !EdCantidad->text().trimmed().isEmpty() || EdObs->toPlainText() != obs_inicial_;
}

// Returns true only once the line is stored. Each refusal before the commit leaves the screen open
// with its contents, so the user can correct them and press F2 again.
bool Tfentregamcli::grabe()
{
    if (!abierta())
        return false;
    // F2 pressed inside the quantity box does not move the focus, so editingFinished may not have
    // run yet; the balance is checked here in any case.
    cantidad_cambiada();
    if (EdCliente->text().trimmed().isEmpty() || EdNomCliente->text().trimmed().isEmpty()) {
        ui::dialogs().information(QStringLiteral("Debe indicar el cliente en la entrega."));
        EdCliente->setFocus();
        return false;
    }
    if (articulo_.isEmpty())
        return false;
    // Read again from the box because the check above may have cut it, even down to zero.
    const auto q = db::Decimal::parse(EdCantidad->text().trimmed().remove(u','));
    if (!q || q->isZero()) {
        ui::dialogs().information(QStringLiteral("No puede dejar la cantidad en cero."));
        EdCantidad->setFocus();
        return false;
    }
    // Obtained before anything is written: 0 means there is no interface to post with, and the
    // save stops with the database untouched.
    const int interfaz = fdmfact ? fdmfact->abre_interfaz(muestras::kTipoClientes, prefijo_, true) : 0;
    if (interfaz == 0)
        return false;
    try {
        db::Transaction tr(fdm->Velquor);
        // The line's number is the database's: after the highest stored, under the delivery's lock.
        db::Statement linea(tr, QStringLiteral("insert into ENTREGA_MUESTRAS_CLIENTES (ENMU_ID, ENMC_ITEM, ENMC_NIT, ENMC_FECHA, "
                                               "ENMC_CODBAR, ARTI_COD, ENMC_DESC, BODE_COD, ENMC_CANT, ENMC_UNIDAD, ENMC_FACTOR, "
                                               "ENMC_LOTE, ENMC_ANULADO, ENMC_TRANSMIT) values (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N')"));
        const QString lote = EdLote->text().trimmed();
        // The quantity goes in the unit chosen, with its factor beside it: 2.5 with factor 12
        // stands for 30 base units. An empty warehouse or lot is stored as null, not as an empty
        // string.
        linea.bindAll({id_, EdCliente->text().trimmed(), DeFecha->date(), EdArticulo->text().trimmed(), articulo_,
                       EdDescripcion->text().left(60), bodega_.isEmpty() ? QVariant() : QVariant(bodega_), QVariant::fromValue(*q),
                       CbUnidad->currentText(), QVariant::fromValue(factor()), lote.isEmpty() ? QVariant() : QVariant(lote)});
        linea.execute();
        if (EdObs->toPlainText() != obs_inicial_) {
            db::Statement obs(tr, QStringLiteral("update ENTREGA_MUESTRAS set ENMU_OBS = ? where ENMU_ID = ?"));
            obs.bindAll({EdObs->toPlainText(), id_});
            obs.execute();
        }
        // The line and the changed observations are committed together, so neither is stored
        // without the other.
        tr.commit();
    } catch (const std::exception &e) {
        // Refused: everything typed stays on the screen.
        fdm->ENoManejada(e);
        return false;
    }
    obs_inicial_ = EdObs->toPlainText();
    // Posting works on the stored line, so it comes after the commit; a result of 0 means there is
    // no voucher to complete.
    const int comprobante = fdmfact->contabilice_entregamc(id_, interfaz);
    if (comprobante != 0)
        complete_contabilizacion(muestras::kTipoClientes, id_, comprobante);
    // Set before the print screen opens, in the same slot from which this screen took its own
    // delivery.
    fdmfact->id_entrega_muestras = QString::number(id_);
    ::abra_pantalla(muestras::definicion().clase_impresion, true);
    id_ = 0;
    // The base class closes the screen directly: the boxes still hold the saved data, and this
    // class's leave() could ask about losing it.
    ui::ScreenBase::leave();
    return true;
}

// F2 counts as handled even when grabe() refuses, so the key goes no further. F9 opens the item
// search, whose choice is taken by active() on return.
bool Tfentregamcli::functionKey(int key)
{
    if (key == Qt::Key_F2) {
        grabe();
        return true;
    }
    if (key == Qt::Key_F9) {
        ::abra_pantalla(QStringLiteral("TFBuscarti"));
        return true;
    }
    return false;
}

// Asks only when something typed would be lost. "No" is the default answer, so Enter by habit
// keeps the screen open; anything other than "Yes" does the same.
void Tfentregamcli::leave()
{
    if (abierta() && algo_digitado() &&
        ui::dialogs().question(QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?"), {},
                               ui::Answer::Yes | ui::Answer::No, ui::Answer::No) != ui::Answer::Yes)
        return;
    id_ = 0;
    ui::ScreenBase::leave();
}
