/*
 * Rebuilds the stock balances of a range of items from a small window that gathers range, date,
 * item list and books. The button and both function keys end in ejecute, which gets the items from
 * articulos_recalculo, passes them to recalcule_saldos and shows progress through its callback
 * before leaving the window. Double-clicking an item box starts a separate round trip: eventFilter
 * remembers the box and opens the item search, and active writes the code found into that box once
 * the window is activated again. The recalculation itself needs the data module fdm to exist.
 */
#include "shell/chequeosaldos.h"

#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datebox.h"
#include "shell/dm.h"
#include "shell/entrega.h"
#include "shell/pantallas.h"
#include "shell/principal.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

QList<std::pair<QString, QString>> articulos_recalculo(QString desde, QString hasta, int lista)
{
    desde = desde.trimmed();
    hasta = hasta.trimmed();
    // A first item alone means just that item: "A10" and "" become "A10" to "A10". A last item
    // alone keeps the empty start, so the range runs from the lowest code up to it. The test below
    // therefore holds only when both boxes were blank.
    if (hasta.isEmpty())
        hasta = desde;
    if (desde.isEmpty() && hasta.isEmpty()) {
        desde = QStringLiteral("0");
        hasta = QStringLiteral("zz");
    }
    QList<db::Row> filas;
    // An item without a state is active: only state "I" is left out.
    if (lista != 0)
        filas = fdm->Velquor.select(QStringLiteral("select a.ARTI_COD, a.ARTI_DES from ARTICULO a, LISTA_ARTICULOS_DET l "
                                                   "where a.ARTI_COD = l.ARTI_COD and l.LIAR_ID = ? "
                                                   "and coalesce(a.ESAR_COD, 'A') <> 'I' and a.ARTI_COD >= ? and a.ARTI_COD <= ? "
                                                   "order by a.ARTI_COD"),
                                    {lista, desde, hasta});
    else
        filas = fdm->Velquor.select(QStringLiteral("select ARTI_COD, ARTI_DES from ARTICULO where coalesce(ESAR_COD, 'A') <> 'I' "
                                                   "and ARTI_COD >= ? and ARTI_COD <= ? order by ARTI_COD"),
                                    {desde, hasta});
    QList<std::pair<QString, QString>> articulos;
    for (const db::Row &r : filas)
        articulos.append({r.text(0).trimmed(), r.text(1).trimmed()});
    return articulos;
}

int recalcule_saldos(const QList<std::pair<QString, QString>> &articulos, const QVariant &fecha, const QVariant &clase,
                     const std::function<void(const QString &, const QString &)> &avance)
{
    int hechos = 0;
    for (const auto &[codigo, descripcion] : articulos) {
        // The default argument is an empty function, and calling one would throw.
        if (avance)
            avance(codigo, descripcion);
        // The try sits inside the loop so that the count covers only calls that returned. With
        // three items and an error on the second, the answer is 1 and the third is not attempted.
        try {
            fdm->Velquor.execute(QStringLiteral("execute procedure CHEQUEO_INVENTARIO_FECHA(?, ?, ?, ?)"),
                                 {codigo, codigo, fecha, clase});
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
            break;
        }
        ++hechos;
    }
    return hechos;
}

Tfchequeosaldos::Tfchequeosaldos(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfchequeosaldos"));
    setWindowTitle(QStringLiteral("Recálculo de saldos"));
    setFixedSize(Ancho, Alto);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    LbAviso = new QLabel(QStringLiteral("Esta opción solámente debe usarse si usted o su asesor han modificado manualmente el "
                                        "contenido de la base de datos. En ningún caso se requiere si usted ha efectuado todas "
                                        "las operaciones directamente por las opciones del programa."),
                         this);
    LbAviso->setObjectName(QStringLiteral("LbAviso"));
    LbAviso->setWordWrap(true);
    capa->addWidget(LbAviso);
    auto *formulario = new QFormLayout;
    auto caja = [this](const char *nombre) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setMaxLength(15);
        // Lets eventFilter see the double-click before the line edit handles it.
        c->installEventFilter(this);
        return c;
    };
    EdArticuloInicial = caja("EdArticuloInicial");
    EdArticuloFinal = caja("EdArticuloFinal");
    formulario->addRow(QStringLiteral("Artículo Inicial:"), EdArticuloInicial);
    formulario->addRow(QStringLiteral("Artículo Final:"), EdArticuloFinal);
    DtFechaInicial = new ui::DateBox(db::Clock::today(), this);
    DtFechaInicial->setObjectName(QStringLiteral("DtFechaInicial"));
    DtFechaInicial->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DtFechaInicial->setCalendarPopup(true);
    formulario->addRow(QStringLiteral("Fecha inicial:"), DtFechaInicial);
    CbLista = new QComboBox(this);
    CbLista->setObjectName(QStringLiteral("CbLista"));
    formulario->addRow(QStringLiteral("Lista artículos:"), CbLista);
    CbIncluir = new QComboBox(this);
    CbIncluir->setObjectName(QStringLiteral("CbIncluir"));
    // The number attached to each entry is what recalcule passes on, not its position: "NIIF" is
    // at index 1 but carries 3. Entries can be reordered as long as each keeps its number.
    CbIncluir->addItem(QStringLiteral("Norma local"), 1);
    CbIncluir->addItem(QStringLiteral("NIIF"), 3);
    CbIncluir->addItem(QStringLiteral("Ambas"), 2);
    formulario->addRow(QStringLiteral("Incluir:"), CbIncluir);
    capa->addLayout(formulario);
    LbNotificacion = new QLabel(this);
    LbNotificacion->setObjectName(QStringLiteral("LbNotificacion"));
    LbNotificacion->hide();
    capa->addWidget(LbNotificacion);
    LbAvance = new QLabel(this);
    LbAvance->setObjectName(QStringLiteral("LbAvance"));
    LbAvance->hide();
    capa->addWidget(LbAvance);
    capa->addStretch(1);
    auto *botones = new QHBoxLayout;
    BtRecalcular = new QPushButton(QStringLiteral("F5: Recalcular"), this);
    BtRecalcular->setObjectName(QStringLiteral("BtRecalcular"));
    BtRecalcular->setEnabled(false);
    BtSalir = new QPushButton(QStringLiteral("Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    botones->addStretch(1);
    botones->addWidget(BtRecalcular);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    connect(BtRecalcular, &QPushButton::clicked, this, &Tfchequeosaldos::recalcule);
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    // Only the last-item box drives the button: typing "A10" there enables it and emptying the box
    // disables it again, whatever the first-item box holds.
    connect(EdArticuloFinal, &QLineEdit::textChanged, this,
            [this](const QString &t) { BtRecalcular->setEnabled(!t.isEmpty()); });

    // The company lock as the first date, when there is one ("yyyymmdd").
    const QString bloqueo = fdm ? fdm->configuracion(QStringLiteral("CONTABILIDAD"), QStringLiteral("GENERAL"),
                                                     QStringLiteral("FECHA DE BLOQUEO"))
                                      .trimmed()
                                : QString();
    if (!bloqueo.isEmpty()) {
        // "20240131" is cut into 2024, 01 and 31. Pieces that are not numbers become 0 and a day
        // such as February 31 does not exist; both give an invalid date, and the box then keeps
        // today's.
        const QDate fecha(bloqueo.left(4).toInt(), bloqueo.mid(4, 2).toInt(), bloqueo.right(2).toInt());
        if (fecha.isValid())
            DtFechaInicial->setDate(fecha);
    }
    // Added before the query, so that index 0 with list id 0 exists even when the lists cannot be
    // read or there is no data module.
    CbLista->addItem(QStringLiteral("Ninguna"), 0);
    if (fdm) {
        try {
            for (const db::Row &r :
                 fdm->Velquor.select(QStringLiteral("select LIAR_ID, LIAR_NOMBRE from LISTA_ARTICULOS order by LIAR_NOMBRE")))
                CbLista->addItem(r.text(1).trimmed(), r.value(0).toInt());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    CbLista->setCurrentIndex(0);
    CbIncluir->setCurrentIndex(0);
    finishCreation();
}

void Tfchequeosaldos::ejecute(int lista, const QVariant &fecha, const QVariant &clase)
{
    LbNotificacion->setText(QStringLiteral("Recalculando saldos de inventario ..."));
    LbNotificacion->show();
    QList<std::pair<QString, QString>> articulos;
    // A failure to read the items keeps the window open with the range still typed, so the user
    // can try again.
    try {
        articulos = articulos_recalculo(EdArticuloInicial->text(), EdArticuloFinal->text(), lista);
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        LbNotificacion->hide();
        return;
    }
    recalcule_saldos(articulos, fecha, clase, [this](const QString &codigo, const QString &descripcion) {
        LbAvance->setText(codigo + QStringLiteral(" : ") + descripcion);
        LbAvance->show();
        LbNotificacion->setText(QStringLiteral("Recalculando existencias y costos artículo ") + codigo);
        // Paints at once. The loop does not go back to the event loop between items, so a
        // scheduled update would wait until the work is over.
        repaint();
    });
    // Also reached when recalcule_saldos stopped early, because it reports its own error and
    // returns normally.
    LbNotificacion->hide();
    LbAvance->hide();
    leave();
}

void Tfchequeosaldos::recalcule()
{
    ejecute(CbLista->currentData().toInt(), DtFechaInicial->date(), CbIncluir->currentData().toInt());
}

void Tfchequeosaldos::recalcule_lista_1() { ejecute(1, QVariant(), QVariant()); }

bool Tfchequeosaldos::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        recalcule();
        return true;
    case Qt::Key_F10:
        recalcule_lista_1();
        return true;
    default:
        return false;
    }
}

bool Tfchequeosaldos::eventFilter(QObject *objeto, QEvent *evento)
{
    // When the item search is not registered, the double-click falls through to the line edit's
    // usual handling.
    if (evento->type() == QEvent::MouseButtonDblClick && (objeto == EdArticuloInicial || objeto == EdArticuloFinal) && fdm &&
        RegistroPantallas::instancia().existe(QStringLiteral("TFBuscarti"))) {
        // The cast holds because the object was just matched against the two line edits. The box
        // is remembered before the search opens, since active needs it on the way back.
        caja_busqueda_ = static_cast<QLineEdit *>(objeto);
        fdm->modo_consulta = false;
        if (fprincipal)
            fprincipal->abra_pantalla(QStringLiteral("TFBuscarti"));
        // Consumes the event, so the line edit does not also select the word under the cursor.
        return true;
    }
    return ui::ScreenBase::eventFilter(objeto, evento);
}

void Tfchequeosaldos::showEvent(QShowEvent *e)
{
    ui::ScreenBase::showEvent(e);
    // A window can be shown many times; connecting again on each one would run active several
    // times per activation. The connection waits for the first show because the MDI frame becomes
    // the parent only after construction.
    if (seguido_)
        return;
    seguido_ = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates ahora) {
            // Only the step from inactive to active counts; maximizing a window that is already
            // active also changes its state and is ignored.
            if (ahora.testFlag(Qt::WindowActive) && !antes.testFlag(Qt::WindowActive))
                active();
        });
}

bool Tfchequeosaldos::event(QEvent *e)
{
    if (e->type() == ui::activationRequestEvent()) {
        active();
        return true;
    }
    // Covers the screen shown as a window of its own. Inside an MDI frame isWindow is false, and
    // the connection made in showEvent does this work.
    if (e->type() == QEvent::WindowActivate && isWindow())
        active();
    return ui::ScreenBase::event(e);
}

void Tfchequeosaldos::active()
{
    // Activation happens for many reasons, so without a waiting box or a code found there is
    // nothing to do. A search left without a choice keeps the box waiting for the next activation.
    if (!caja_busqueda_ || !fdm || fdm->articulo_buscado.isEmpty())
        return;
    caja_busqueda_->setText(tome(fdm->articulo_buscado));
    // Ends the round trip: a code found later for something else is not written into this box.
    caja_busqueda_ = nullptr;
}
