/*
 * Holds the whole budget table in one record set and treats the month as a filter over its rows.
 * periodo_ is the state that the parts share: new rows are stamped with it, the filter compares
 * rows against it, and muestre_periodo() changes it once the row being edited is settled. Arrows,
 * boxes and keys all end in that method. The copy panel replaces the month's rows inside the set
 * only, so nothing reaches the database until the screen is saved.
 */
#include "routesales/salesforce/nvopresup.h"

#include "items/catalogos_comun.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kBorrarMes = QStringLiteral("Se borrará el presupuesto previamente digitado para este mes. Continuar?");

// The months go in from January on, so a list index is the month less one. The rest of the screen
// depends on this: index 0 is read as month 1, index 11 as month 12.
QComboBox *lista_meses(QWidget *padre, const char *nombre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    for (int m = 1; m <= 12; ++m)
        c->addItem(metas::nombre_mes(m));
    return c;
}

QSpinBox *caja_ano(QWidget *padre, const char *nombre)
{
    auto *s = new QSpinBox(padre);
    s->setObjectName(QString::fromLatin1(nombre));
    s->setRange(1900, 9999);
    // With tracking off, valueChanged comes when the typing ends (Enter, loss of focus) or on a
    // step, not for values passed through on the way. Each change of year posts the row being
    // edited and filters the grid again, which must not happen halfway through a number.
    s->setKeyboardTracking(false);
    return s;
}

}  // namespace

Tfnvopresup::Tfnvopresup(QWidget *parent) : TPantallaMaestra(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfnvopresup"));
    setWindowTitle(QStringLiteral("Nuevo presupuesto"));
    // The new-row handler and the filter read this field when they run, not when they are built,
    // and the call at the end of the constructor copies it into the boxes.
    periodo_ = metas::Periodo::de(db::Clock::today());

    CPresup = catalogos::conjunto(this, "CPresventas", "PRESUPUESTO_VENTAS",
                                  {{"VEND_COD", "Vendedor", FieldType::Integer, 0, true},
                                   {"PRVE_VENTA", "Meta Ventas", FieldType::Decimal, 2},
                                   {"PRVE_RECAUDO", "Meta Recaudo", FieldType::Decimal, 2},
                                   {"PRVE_PENDIENTE", "Pendiente", FieldType::Decimal, 2},
                                   {"PRVE_PENDRECA", "Pend.Recaudo", FieldType::Decimal, 2},
                                   {"PRVE_ANO", "", FieldType::Integer, 0, true},
                                   {"PRVE_MES", "", FieldType::Integer, 0, true}},
                                  {QStringLiteral("PRVE_ANO"), QStringLiteral("PRVE_MES"), QStringLiteral("VEND_COD")}, {},
                                  QStringLiteral("PRVE_ANO, PRVE_MES, VEND_COD"));
    // The period columns are required and part of the key but have no caption, so the user does
    // not fill them in. They come from here, also for the rows that copie() appends, which sets
    // only the seller and the two goals.
    CPresup->onNewRecord = [this](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("PRVE_ANO"), periodo_.ano);
        c.setValue(QStringLiteral("PRVE_MES"), periodo_.mes);
        c.setValue(QStringLiteral("PRVE_PENDIENTE"), QVariant::fromValue(db::Decimal()));
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Período :"), this));
    BtAnterior = metas::boton(this, QStringLiteral("<"), "BtAnterior");
    BtAnterior->setToolTip(QStringLiteral("Mes anterior (Alt+Izquierda)"));
    BtSiguiente = metas::boton(this, QStringLiteral(">"), "BtSiguiente");
    BtSiguiente->setToolTip(QStringLiteral("Mes siguiente (Alt+Derecha)"));
    for (QPushButton *b : {BtAnterior, BtSiguiente})
        b->setFixedWidth(28);
    CbMes = lista_meses(this, "CbMes");
    EAno = caja_ano(this, "EAno");
    periodo->addWidget(BtAnterior);
    periodo->addWidget(CbMes, 1);
    periodo->addWidget(EAno);
    periodo->addWidget(BtSiguiente);
    raiz->addLayout(periodo);

    DgPresup = catalogos::rejilla(this, raiz, "DgPresup", {}, CPresup, QStringLiteral("PresptoVtas"),
                                  QStringLiteral("Presupuesto de ventas"), 1);
    for (const char *c : {"PRVE_VENTA", "PRVE_RECAUDO", "PRVE_PENDIENTE", "PRVE_PENDRECA"})
        DgPresup->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,##0.00"));
    // The active sellers, by code and name.
    QList<ui::DataGrid::ListItem> vendedores;
    if (fdm) {
        try {
            for (const db::Row &r : fdm->Velquor.select(
                     QStringLiteral("select VEND_COD, VEND_NOMBRE from VENDEDORES where VEND_ESTADO = 'A' order by VEND_COD")))
                vendedores << ui::DataGrid::ListItem{r.text(0).trimmed(), r.text(0).trimmed() + QStringLiteral(" ") +
                                                                              r.text(1).trimmed()};
        } catch (const std::exception &e) {
            // A failure is handed on here and the constructor continues, so the screen still opens
            // with whatever the list holds.
            fdm->ENoManejada(e);
        }
    }
    DgPresup->setLookupList(QStringLiteral("VEND_COD"), vendedores);
    DgPresup->setFixedColumnWidth(QStringLiteral("VEND_COD"), 230);
    // The test reads periodo_ at each call, so changing the period and calling aplique() is enough
    // to show another month.
    filtro_ = new metas::FiltroFilas(DgPresup, [this](int fila) {
        const QVariant ano = CPresup->rowValue(fila, CPresup->fieldIndex(QStringLiteral("PRVE_ANO")));
        const QVariant mes = CPresup->rowValue(fila, CPresup->fieldIndex(QStringLiteral("PRVE_MES")));
        // A row just added, before its period is written into it, is the month's.
        if (ano.isNull() && mes.isNull())
            return true;
        return ano.toInt() == periodo_.ano && mes.toInt() == periodo_.mes;
    });

    PnCopia = new QGroupBox(QStringLiteral("Copiar de:"), this);
    PnCopia->setObjectName(QStringLiteral("PnCopia"));
    auto *copia = new QHBoxLayout(PnCopia);
    copia->setContentsMargins(6, 4, 6, 4);
    EAnoCopia = caja_ano(PnCopia, "EAnoCopia");
    CbMesCopia = lista_meses(PnCopia, "CbMesCopia");
    BtCopiarPanel = metas::boton(PnCopia, QStringLiteral("F2:Copiar"), "BtCopiarPanel");
    BtCancelarCopia = metas::boton(PnCopia, QStringLiteral("Esc:Cancelar"), "BtCancelarCopia");
    copia->addWidget(EAnoCopia);
    copia->addWidget(CbMesCopia, 1);
    copia->addWidget(BtCopiarPanel);
    copia->addWidget(BtCancelarCopia);
    PnCopia->hide();
    raiz->addWidget(PnCopia);

    auto *botones = new QGridLayout;
    BtCopiar = metas::boton(this, QStringLiteral("F5: &Copiar"), "BtCopiar");
    BtHistorico = metas::boton(this, QStringLiteral("F8: &Histórico"), "BtHistorico");
    BtGrabar = cree_boton_grabar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtGrabar->setText(QStringLiteral("F2: &Grabar"));
    BtCancelar = cree_boton_cancelar(this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtCancelar->setText(QStringLiteral("ESC:Cancela"));
    botones->addWidget(BtCopiar, 0, 0);
    botones->addWidget(BtHistorico, 0, 1);
    botones->addWidget(BtGrabar, 1, 0);
    botones->addWidget(BtCancelar, 1, 1);
    raiz->addLayout(botones);

    connect(BtAnterior, &QPushButton::clicked, this, [this] { mes_anterior(); });
    connect(BtSiguiente, &QPushButton::clicked, this, [this] { mes_siguiente(); });
    connect(CbMes, &QComboBox::currentIndexChanged, this, [this] { periodo_tecleado(); });
    connect(EAno, &QSpinBox::valueChanged, this, [this] { periodo_tecleado(); });
    connect(BtCopiar, &QPushButton::clicked, this, [this] { abra_copia(); });
    connect(BtHistorico, &QPushButton::clicked, this, [this] { abra_historico(); });
    connect(BtCopiarPanel, &QPushButton::clicked, this, [this] { copie(); });
    connect(BtCancelarCopia, &QPushButton::clicked, this, [this] { cierre_copia(); });

    agregue_principal(CPresup);
    // Wide enough for the seller's name and the four amounts side by side.
    configure(480, 640, Grabacion::TodoONada, Cierre::SinErrores);
    descarte_sin_clave(*CPresup, {QStringLiteral("VEND_COD")});
    derechos_grabar({{QStringLiteral("FACTURACION"), 70}});
    termine_creacion();
    // Moving to another month runs no query: it only hides and shows rows. The whole table must
    // therefore be in the set before the first month is shown.
    CPresup->fetchAll();
    muestre_periodo(periodo_);
    DgPresup->setFocus();
}

Tfnvopresup::~Tfnvopresup() = default;

// Names the panel's copy button for F2 only while the panel is visible; null at other times means
// that there is no such button.
QPushButton *Tfnvopresup::boton_emergente_f2() const { return PnCopia->isVisible() ? BtCopiarPanel : nullptr; }

bool Tfnvopresup::functionKey(int key)
{
    // While the copy panel is open F8 is not taken here and goes to the base class like the other
    // keys.
    if (key == Qt::Key_F8 && !PnCopia->isVisible()) {
        abra_historico();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

bool Tfnvopresup::shortcutKey(QKeyEvent *event)
{
    // The modifiers must be Alt alone; Alt+Shift+Left, for example, goes to the base class. The
    // key presses the button through click(), which does nothing on a disabled button, but the
    // event still counts as handled.
    if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        if (event->key() == Qt::Key_Left)
            BtAnterior->click();
        else
            BtSiguiente->click();
        return true;
    }
    return TPantallaMaestra::shortcutKey(event);
}

// With the panel open the first call only closes it, so the pending changes are not touched; the
// next one reaches the base class and leaves the screen.
void Tfnvopresup::leave()
{
    if (PnCopia->isVisible()) {
        cierre_copia();
        return;
    }
    TPantallaMaestra::leave();
}

QList<int> Tfnvopresup::filas_mes() const { return filtro_->filas(); }

void Tfnvopresup::mes_anterior() { muestre_periodo(periodo_.anterior()); }

void Tfnvopresup::mes_siguiente() { muestre_periodo(periodo_.siguiente()); }

// The boxes signal both when the user changes them and when muestre_periodo() fills them;
// cambiando_ lets only the user's changes through.
void Tfnvopresup::periodo_tecleado()
{
    if (!cambiando_)
        muestre_periodo({EAno->value(), CbMes->currentIndex() + 1});
}

void Tfnvopresup::muestre_periodo(metas::Periodo periodo)
{
    // The open cell and its row are settled before periodo_ changes. The filter moves the cursor
    // only when the set is in Browse state, so a row still being edited would be hidden with the
    // cursor left on it.
    DgPresup->commitEditor();
    if (!ui::postOrDropNewRow(*CPresup)) {
        // The row stays where it was typed: the boxes show the period it belongs to.
        periodo = periodo_;
    }
    periodo_ = periodo;
    // The two boxes change one after the other, and each would signal. Going from December 2024 to
    // January 2025, the year box would signal 2025 while the list still shows December; without
    // the flag that nested call would set the period to December 2025 and January would be lost.
    cambiando_ = true;
    EAno->setValue(periodo_.ano);
    CbMes->setCurrentIndex(periodo_.mes - 1);
    cambiando_ = false;
    filtro_->aplique();
}

void Tfnvopresup::abra_copia()
{
    // The panel proposes January of the year shown each time it opens, not the month copied
    // before.
    EAnoCopia->setValue(periodo_.ano);
    CbMesCopia->setCurrentIndex(0);
    PnCopia->show();
    EAnoCopia->setFocus();
}

void Tfnvopresup::cierre_copia()
{
    PnCopia->hide();
    DgPresup->setFocus();
}

// The answer is the number of rows added. It is 0 without a data module, when the row being edited
// is refused, when the user does not confirm, and when the reading or a deletion fails.
int Tfnvopresup::copie()
{
    if (!fdm)
        return 0;
    // Settling the row first means that the list of the month's rows below has no half-typed row
    // in it.
    DgPresup->commitEditor();
    if (!ui::postOrDropNewRow(*CPresup))
        return 0;
    QList<int> filas = filtro_->filas();
    if (!filas.isEmpty()) {
        if (ui::dialogs().question(kBorrarMes, {}, ui::Answer::Yes | ui::Answer::No, ui::Answer::No) != ui::Answer::Yes) {
            cierre_copia();
            return 0;
        }
    }
    QList<db::Row> origen;
    try {
        // The source month is read from the table, not from the set, so changes to it that are
        // still pending are not copied. Reading before deleting means that a failed query leaves
        // the month shown as it was.
        origen = fdm->Velquor.select(QStringLiteral("select VEND_COD, PRVE_VENTA, PRVE_RECAUDO from PRESUPUESTO_VENTAS "
                                                    "where PRVE_ANO = ? and PRVE_MES = ? order by VEND_COD"),
                                     {EAnoCopia->value(), CbMesCopia->currentIndex() + 1});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return 0;
    }
    // The month's rows leave the screen; their deletion is written with the copy by F2.
    for (int i = int(filas.size()) - 1; i >= 0; --i) {
        if (!CPresup->setCurrentRow(filas[i]) || !CPresup->remove())
            return 0;
    }
    int agregadas = 0;
    for (const db::Row &r : std::as_const(origen)) {
        if (!CPresup->append())
            break;
        CPresup->setValue(QStringLiteral("VEND_COD"), r.value(0));
        CPresup->setValue(QStringLiteral("PRVE_VENTA"), r.value(1));
        CPresup->setValue(QStringLiteral("PRVE_RECAUDO"), r.value(2));
        // A refused row is cancelled and ends the copy; the rows posted before it stay in the set
        // and are counted.
        if (!CPresup->post()) {
            CPresup->cancel();
            break;
        }
        ++agregadas;
    }
    // Filters by the periods now written in the rows and moves the cursor at once, without waiting
    // for the filter's queued call, before cierre_copia() gives the grid the focus.
    filtro_->aplique();
    cierre_copia();
    return agregadas;
}

void Tfnvopresup::abra_historico() { abra_pantalla(QStringLiteral("Tfhistoventas")); }
