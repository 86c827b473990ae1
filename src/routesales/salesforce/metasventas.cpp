/*
 * Edits a seller's monthly goals and can propose new ones from past sales. All the seller's goals
 * are loaded into CMetas, and periodo_ decides which of them the grid shows through filtro_. The
 * arrows pass through muestre_periodo, which settles the row being edited before it changes the
 * month. The suggestion panel feeds sugiera, which appends the rows returned by a database
 * procedure; they are written with the rest by the screen's save. The right to open is checked at
 * the end of the constructor, but a refused screen closes only when it is shown.
 */
#include "routesales/salesforce/metasventas.h"

#include "items/catalogos_comun.h"
#include "parties/dmter.h"
#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dialogs.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kSinAcceso = QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
// The bases of the suggestion, as the panel lists them, and their letters.
const char *const kBases[][2] = {{"Mes anterior", "M"}, {"Promedio trimestre anterior", "T"}, {"Año anterior", "A"}};

}  // namespace

Tfmetasventas::Tfmetasventas(QWidget *parent) : TPantallaMaestra(parent)
{
    using db::FieldType;
    setObjectName(QStringLiteral("Tfmetasventas"));
    setWindowTitle(QStringLiteral("Metas Vendedores"));
    // Kept as text here and converted where the code is needed; no selection converts to seller 0.
    vendedor_ = fdmter ? fdmter->vendedor_seleccionado.trimmed() : QString();
    periodo_ = metas::Periodo::de(db::Clock::today());

    // Every goal of the seller; the month shown is a filter of the grid.
    CMetas = catalogos::conjunto(this, "CMetaventa", "VENDEDOR_META",
                                 {{"VEME_ID", "", FieldType::Integer},
                                  {"VEND_ID", "", FieldType::Integer},
                                  {"VEME_FECHA", "Fecha", FieldType::Date, 0},
                                  {"VEME_META", "Meta", FieldType::Decimal, 2},
                                  {"VEME_COMIPOR", "Porc.", FieldType::Decimal, 4},
                                  {"VEME_COMIMONTO", "Monto", FieldType::Decimal, 2},
                                  {"VEME_COMIBASE", "Base", FieldType::Decimal, 2}},
                                 {QStringLiteral("VEME_ID")}, QStringLiteral("VEND_ID = :VEND"),
                                 QStringLiteral("VEME_FECHA, VEME_ID"));
    CMetas->setParam(QStringLiteral("VEND"), vendedor_.toInt());
    CMetas->setRequired(QStringLiteral("VEND_ID"));
    // Amount and base are shown but cannot be typed; sugiera leaves them unset as well.
    for (const char *c : {"VEME_COMIMONTO", "VEME_COMIBASE"})
        CMetas->setFieldReadOnly(QString::fromLatin1(c));
    // The date is deliberately not filled in: an empty one keeps the new row visible in whichever
    // month is shown. The goal starts at a decimal zero instead of null.
    CMetas->onNewRecord = [this](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("VEND_ID"), vendedor_.toInt());
        c.setValue(QStringLiteral("VEME_META"), QVariant::fromValue(db::Decimal()));
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);

    PnArriba = new QFrame(this);
    PnArriba->setObjectName(QStringLiteral("PnArriba"));
    PnArriba->setFrameShape(QFrame::StyledPanel);
    // An unset or invalid window colour leaves the panel with its normal look.
    if (fdm && !fdm->color_ventana.isEmpty()) {
        const QColor color = ui::colourFromValue(fdm->color_ventana);
        if (color.isValid()) {
            PnArriba->setAutoFillBackground(true);
            // The selector names the panel because QLabel derives from QFrame: a plain QFrame rule
            // would paint the gradient on the labels inside it too.
            PnArriba->setStyleSheet(QStringLiteral("QFrame#PnArriba { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                                   "stop:0 %1, stop:1 white); }")
                                        .arg(color.name()));
        }
    }
    auto *arriba = new QGridLayout(PnArriba);
    arriba->setContentsMargins(6, 4, 6, 4);
    arriba->addWidget(new QLabel(QStringLiteral("Vendedor:"), PnArriba), 0, 0);
    LbVendedor = new QLabel(PnArriba);
    LbVendedor->setObjectName(QStringLiteral("LbVendedor"));
    arriba->addWidget(LbVendedor, 0, 1, 1, 4);
    arriba->addWidget(new QLabel(QStringLiteral("Período:"), PnArriba), 1, 0);
    BtAnterior = metas::boton(PnArriba, QStringLiteral("<"), "BtAnterior");
    BtAnterior->setToolTip(QStringLiteral("Mes anterior"));
    BtSiguiente = metas::boton(PnArriba, QStringLiteral(">"), "BtSiguiente");
    BtSiguiente->setToolTip(QStringLiteral("Mes siguiente"));
    for (QPushButton *b : {BtAnterior, BtSiguiente})
        b->setFixedWidth(28);
    // The period follows the arrows only: the boxes show it.
    EAno = new QSpinBox(PnArriba);
    EAno->setObjectName(QStringLiteral("EAno"));
    // A spin box stops at 99 by default, so without this range a year such as 2024 would be shown
    // as 99.
    EAno->setRange(1900, 9999);
    EAno->setReadOnly(true);
    EAno->setButtonSymbols(QAbstractSpinBox::NoButtons);
    EAno->setFocusPolicy(Qt::NoFocus);
    CbMes = new QComboBox(PnArriba);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    // Months are added in order, so month m sits at index m - 1, which muestre_periodo relies on.
    for (int m = 1; m <= 12; ++m)
        CbMes->addItem(metas::nombre_mes(m));
    CbMes->setEnabled(false);
    arriba->addWidget(BtAnterior, 1, 1);
    arriba->addWidget(EAno, 1, 2);
    arriba->addWidget(CbMes, 1, 3);
    arriba->addWidget(BtSiguiente, 1, 4);
    arriba->setColumnStretch(3, 1);
    raiz->addWidget(PnArriba);

    DgMetas = catalogos::rejilla(this, raiz, "DgMetas", {}, CMetas, QStringLiteral("Metas"), QStringLiteral("Metas"), 1);
    for (const char *c : {"VEME_META", "VEME_COMIMONTO", "VEME_COMIBASE"})
        DgMetas->setNumberFormat(QString::fromLatin1(c), QStringLiteral("#,##0.00"));
    DgMetas->setNumberFormat(QStringLiteral("VEME_COMIPOR"), QStringLiteral("#,##0.00##"));
    // The test reads periodo_ through this each time it runs, so changing the period has no
    // visible effect until filtro_->aplique() is called.
    filtro_ = new metas::FiltroFilas(DgMetas, [this](int fila) {
        const QVariant fecha = CMetas->rowValue(fila, CMetas->fieldIndex(QStringLiteral("VEME_FECHA")));
        // A row whose date is still to be typed stays in sight.
        return fecha.isNull() || periodo_.contiene(fecha.toDate());
    });

    PnSugerencia = new QGroupBox(QStringLiteral("Asignar metas"), this);
    PnSugerencia->setObjectName(QStringLiteral("PnSugerencia"));
    auto *sugerencia = new QGridLayout(PnSugerencia);
    sugerencia->setContentsMargins(6, 4, 6, 4);
    CbBase = new QComboBox(PnSugerencia);
    CbBase->setObjectName(QStringLiteral("CbBase"));
    // The label is decoded as UTF-8 for its "ñ"; the letter travels as item data and is what the
    // database procedure receives.
    for (const auto &b : kBases)
        CbBase->addItem(QString::fromUtf8(b[0]), QString::fromLatin1(b[1]));
    ECrecimiento = new QLineEdit(PnSugerencia);
    ECrecimiento->setObjectName(QStringLiteral("ECrecimiento"));
    BtAsignar = metas::boton(PnSugerencia, QStringLiteral("F2:Grabar"), "BtAsignar");
    BtCerrarSugerencia = metas::boton(PnSugerencia, QStringLiteral("Esc:Salir"), "BtCerrarSugerencia");
    sugerencia->addWidget(new QLabel(QStringLiteral("Base:"), PnSugerencia), 0, 0);
    sugerencia->addWidget(CbBase, 0, 1, 1, 2);
    sugerencia->addWidget(new QLabel(QStringLiteral("Crecimiento:"), PnSugerencia), 1, 0);
    sugerencia->addWidget(ECrecimiento, 1, 1);
    auto *botones_panel = new QHBoxLayout;
    botones_panel->addStretch(1);
    botones_panel->addWidget(BtAsignar);
    botones_panel->addWidget(BtCerrarSugerencia);
    sugerencia->addLayout(botones_panel, 2, 0, 1, 3);
    // The panel stays hidden until abra_sugerencia shows it.
    PnSugerencia->hide();
    raiz->addWidget(PnSugerencia);

    auto *botones = new QHBoxLayout;
    BtSugerir = metas::boton(this, QStringLiteral("F6:Asig.Meta"), "BtSugerir");
    BtReporte = metas::boton(this, QStringLiteral("F12:Reporte"), "BtReporte");
    BtGrabar = cree_boton_grabar(this);
    BtGrabar->setObjectName(QStringLiteral("BtGrabar"));
    BtGrabar->setText(QStringLiteral("F2:Grabar"));
    BtSalir = cree_boton_cancelar(this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    BtSalir->setText(QStringLiteral("Esc:Salir"));
    botones->addWidget(BtSugerir);
    botones->addWidget(BtReporte);
    botones->addStretch(1);
    botones->addWidget(BtGrabar);
    botones->addWidget(BtSalir);
    raiz->addLayout(botones);

    connect(BtAnterior, &QPushButton::clicked, this, [this] { mes_anterior(); });
    connect(BtSiguiente, &QPushButton::clicked, this, [this] { mes_siguiente(); });
    connect(BtSugerir, &QPushButton::clicked, this, [this] { abra_sugerencia(); });
    connect(BtReporte, &QPushButton::clicked, this, [this] { abra_reporte(); });
    // Accepting the panel only appends rows to CMetas; the user can still correct them before
    // saving.
    connect(BtAsignar, &QPushButton::clicked, this, [this] { sugiera(); });
    connect(BtCerrarSugerencia, &QPushButton::clicked, this, [this] { cierre_sugerencia(); });

    agregue_principal(CMetas);
    configure(442, 394, Grabacion::TodoONada, Cierre::SinErrores);
    // The date is the telling column, since the seller and a zero goal are filled in even on an
    // untouched row.
    descarte_sin_clave(*CMetas, {QStringLiteral("VEME_FECHA")});
    derechos_grabar({{QStringLiteral("FACTURACION"), 70}});
    termine_creacion();
    // The month filter works on loaded rows, so every goal is fetched now; otherwise moving to
    // another month could miss some.
    CMetas->fetchAll();
    if (fdm) {
        try {
            const QList<db::Row> r = fdm->Velquor.select(QStringLiteral("select VEND_NOMBRE from VENDEDORES where VEND_COD = ?"),
                                                         {vendedor_.toInt()});
            // The name is just for display: an unknown seller leaves the label blank, and a failed
            // query is reported without stopping the screen.
            if (!r.isEmpty())
                LbVendedor->setText(r.first().text(0).trimmed());
        } catch (const std::exception &e) {
            fdm->ENoManejada(e);
        }
    }
    // Needs filtro_, EAno and CbMes to exist, and the rows to be loaded, because it fills both
    // boxes and applies the first filter.
    muestre_periodo(periodo_);
    // With no fdm there is nothing to ask, and the screen counts as permitted.
    permitido_ = !fdm || fdm->valide_acceso(QStringLiteral("FACTURACION"), 70);
    if (!permitido_)
        ui::dialogs().information(kSinAcceso);
    DgMetas->setFocus();
}

Tfmetasventas::~Tfmetasventas() = default;

bool Tfmetasventas::event(QEvent *evento)
{
    const bool r = TPantallaMaestra::event(evento);
    // The close is queued so that it runs after the show event has been handled, not in the middle
    // of it. Having this as the context object cancels the call if the screen is destroyed first.
    if (evento->type() == QEvent::Show && !permitido_)
        QMetaObject::invokeMethod(this, [this] { cancele(); }, Qt::QueuedConnection);
    return r;
}

bool Tfmetasventas::functionKey(int key)
{
    // F6 does the same as its button; pressed with the panel already open, it resets the base and
    // growth.
    if (key == Qt::Key_F6) {
        abra_sugerencia();
        return true;
    }
    return TPantallaMaestra::functionKey(key);
}

QList<int> Tfmetasventas::filas_mes() const { return filtro_->filas(); }

// The new period is only a request: when the row being edited cannot be settled, periodo_ keeps
// its value and the same month stays on screen.
void Tfmetasventas::mes_anterior() { muestre_periodo(periodo_.anterior()); }

void Tfmetasventas::mes_siguiente() { muestre_periodo(periodo_.siguiente()); }

void Tfmetasventas::muestre_periodo(metas::Periodo periodo)
{
    // The cell still open in the editor must reach the data set first, or its text would not be
    // part of the row settled next. Returning before periodo_ changes keeps the boxes, the filter
    // and the period in agreement.
    DgMetas->commitEditor();
    if (!ui::postOrDropNewRow(*CMetas))
        return;
    periodo_ = periodo;
    EAno->setValue(periodo_.ano);
    // The combo counts from 0: March, month 3, selects index 2.
    CbMes->setCurrentIndex(periodo_.mes - 1);
    filtro_->aplique();
}

// Each opening starts again from the first base, the previous month, and a growth of 0, so values
// from an earlier suggestion are not applied by accident.
void Tfmetasventas::abra_sugerencia()
{
    CbBase->setCurrentIndex(0);
    ECrecimiento->setText(QStringLiteral("0"));
    PnSugerencia->show();
    CbBase->setFocus();
}

void Tfmetasventas::cierre_sugerencia()
{
    PnSugerencia->hide();
    DgMetas->setFocus();
}

// Returns how many goals were added: 0 without a database, when the row being edited cannot be
// settled, or when a query fails. Both queries finish before the first row is appended, so a
// failure in either leaves CMetas without new goals.
int Tfmetasventas::sugiera()
{
    if (!fdm)
        return 0;
    DgMetas->commitEditor();
    // The row being edited is settled first because the appends below move to other rows.
    if (!ui::postOrDropNewRow(*CMetas))
        return 0;
    QList<db::Row> filas;
    QVariant porcentaje = QVariant::fromValue(db::Decimal());
    try {
        // The seller's first commission range pays the goals; none: 0 %.
        const QList<db::Row> p = fdm->Velquor.select(
            QStringLiteral("select first 1 COMI_PORC from COMISIONES where VEND_COD = ? order by COMI_ID"), {vendedor_.toInt()});
        // A first range whose percentage is null is treated like no range at all: the zero set
        // above stays.
        if (!p.isEmpty() && !p.first().value(0).isNull())
            porcentaje = p.first().value(0);
        // The growth goes as typed: a text that is no number is the database's conversion error.
        filas = fdm->Velquor.select(QStringLiteral("select FECHA, VENTAS from SUGIERE_METAS_VENTAS(?, ?, ?, ?, cast(? as varchar(30)))"),
                                    {vendedor_.toInt(), periodo_.primero(), periodo_.ultimo(),
                                     CbBase->currentData().toString(), ECrecimiento->text().trimmed()});
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
        return 0;
    }
    int agregadas = 0;
    for (const db::Row &f : std::as_const(filas)) {
        // The seller comes from onNewRecord, which runs for appended rows; the zero goal it sets
        // is replaced below.
        if (!CMetas->append())
            break;
        CMetas->setValue(QStringLiteral("VEME_FECHA"), f.value(0));
        CMetas->setValue(QStringLiteral("VEME_META"), f.value(1));
        CMetas->setValue(QStringLiteral("VEME_COMIPOR"), porcentaje);
        if (!CMetas->post()) {
            // Removes the refused row, so no half-filled goal is left in editing. Rows posted
            // before it stay: if the second of three is refused, one remains and 1 is returned.
            CMetas->cancel();
            break;
        }
        ++agregadas;
    }
    // Applied after a partial run too, so the grid shows the added rows of the current month. A
    // row dated in another month is counted but not shown.
    filtro_->aplique();
    cierre_sugerencia();
    return agregadas;
}

// The report is opened by its class name, so this screen does not depend on its header.
void Tfmetasventas::abra_reporte() { abra_pantalla(QStringLiteral("Tfrngmetaventas")); }
