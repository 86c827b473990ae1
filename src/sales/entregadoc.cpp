/*
 * Lists the deliveries of sales documents between two dates, for one point of sale or all of them,
 * and reverses the delivery of the current row. The date boxes, the point of sale box, F11, the
 * timer and a confirmed reversal all lead to lea_lista, which rebuilds the query, reloads the
 * record set and returns to the row that was current. Grid rows pass through OrdenEntregas, so a
 * grid row number is not a record set row number and must be mapped first. The flag preparando_
 * holds readings back during construction, and cerrada_ keeps a reading that ends after the close
 * from starting the timer again.
 */
#include "sales/entregadoc.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/db/database.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keybutton.h"
#include "platform/ui/ordenrejilla.h"
#include "platform/ui/placement.h"
#include "shell/dm.h"
#include "shell/listaconsulta.h"
#include "shell/menuprincipal.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QModelIndex>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

#include <exception>

namespace {

// The list's columns: the grid shows those with a caption, in this order.
const ColumnaConsulta kColumnasEntregas[] = {
    {"FECDOC", db::FieldType::Date, 0, "Fecha"},
    {"PREF", db::FieldType::Text, 4, "Pref"},
    {"NUMERO", db::FieldType::Text, 8, "Número"},
    {"NOMBRE", db::FieldType::Text, 60, "Cliente"},
    {"CONTACTO", db::FieldType::Text, 60, "Contacto"},
    {"DIRECCION", db::FieldType::Text, 60, "Dirección"},
    {"CIUDAD", db::FieldType::Text, 40, "Ciudad"},
    {"DISTRITO", db::FieldType::Text, 60, "Dist"},
    {"ZONA", db::FieldType::Text, 60, "Zona"},
    {"HORAREG", db::FieldType::Time, 0, "Hora R"},
    {"FECHAA", db::FieldType::Date, 0, "F.Asigna"},
    {"HORAASI", db::FieldType::Time, 0, "H.Asigna"},
    {"FECHAE", db::FieldType::Date, 0, "F.Entrega"},
    {"HORAENT", db::FieldType::Time, 0, "H.Entrega"},
    {"ITEMS", db::FieldType::Integer, 0, "Items"},
    {"ENCARGADO", db::FieldType::Text, 60, "Encargado"},
    {"OBSERVA", db::FieldType::Text, 255, "Observaciones"},
    {"TIPODOC", db::FieldType::Text, 8, ""},
    {"IDDOC", db::FieldType::Integer, 0, ""},
    {"MONTO", db::FieldType::Decimal, 0, ""},
    {"INSTRUC", db::FieldType::Text, 255, ""},
    {"PTVT", db::FieldType::Integer, 0, ""},
};

// The kinds of the list and the type code of their assignment rows.
struct TipoEntrega {
    const char *tipodoc;
    // First argument of ANULE_ENTREGA_DOCUMENTO. It must not be 0, the value tipo_documento keeps
    // for an unknown kind.
    int tipo;
};
// A kind absent from this table can still be listed, but anule_entrega will not reverse it.
const TipoEntrega kTiposEntrega[] = {{"FACTVENT", 31}, {"REMICLIE", 32}, {"PEDIDO", 34}};

}  // namespace

namespace entregas_documentos {

// Matches the whole trimmed text, case included: "REMICLIE " gives 32, while "remiclie" or an
// empty text gives 0.
int tipo_documento(const QString &tipodoc)
{
    const QString t = tipodoc.trimmed();
    for (const TipoEntrega &k : kTiposEntrega)
        if (t == QLatin1String(k.tipodoc))
            return k.tipo;
    return 0;
}

}  // namespace entregas_documentos

// The controls come first because the first reading needs the date boxes, the record set and the
// grid. The signals are connected and the timer created only after that reading.
Tfentregadoc::Tfentregadoc(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfentregadoc"));
    setWindowTitle(QStringLiteral("Entrega de documentos"));
    // A cascaded child window that steps 3 points to the right per open window, not 6.
    setProperty(ui::kCascadeStepXProperty, 3);
    resize(1100, 520);
    cree_controles();

    // From yesterday to today; the list is not read while the dates are set (the to-date box stays
    // disabled until the points of sale are there).
    DtHasta->setEnabled(false);
    // The day is taken once so that both ends agree even at midnight: on 10 March the range is 9
    // to 10 March.
    const QDate hoy = db::Clock::today();
    DtDesde->setDate(hoy.addDays(-1));
    DtHasta->setDate(hoy);
    cargue_puntos_venta();
    DtHasta->setEnabled(true);
    // Must precede the call below: while the flag is set, lea_lista returns false without reading.
    preparando_ = false;
    lea_lista();

    // Each signal causes its own reading, so changing both dates reads the list twice.
    connect(DtDesde, &QDateEdit::dateChanged, this, [this] { lea_lista(); });
    connect(DtHasta, &QDateEdit::dateChanged, this, [this] { lea_lista(); });
    connect(CbPuntoVenta, &QComboBox::currentIndexChanged, this, [this] { lea_lista(); });

    TmActualizar = new QTimer(this);
    TmActualizar->setObjectName(QStringLiteral("TmActualizar"));
    TmActualizar->setInterval(entregas_documentos::kIntervaloActualizacion);
    connect(TmActualizar, &QTimer::timeout, this, [this] { actualice(); });
    TmActualizar->start();
    finishCreation();
    // The record sets got the program's packet size with their providers: the list is read whole at
    // each reading, so its cursor, and the transaction it reads in, end with the reading.
    QBuscentdoc->setPacketSize(0);
}

// The record set and the timer have this window as their parent, so Qt deletes them with it.
Tfentregadoc::~Tfentregadoc() = default;

// Builds the window from top to bottom: filters, grid, key row. The record set is created and
// given its columns before the grid, which is built over it.
void Tfentregadoc::cree_controles()
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    capa->setSpacing(4);

    auto *cabeza = new QHBoxLayout;
    cabeza->setSpacing(6);
    auto *lbPunto = new QLabel(QStringLiteral("Punto de venta:"), this);
    CbPuntoVenta = new QComboBox(this);
    CbPuntoVenta->setObjectName(QStringLiteral("CbPuntoVenta"));
    CbPuntoVenta->setMinimumContentsLength(28);
    lbPunto->setBuddy(CbPuntoVenta);
    auto *lbDesde = new QLabel(QStringLiteral("Desde:"), this);
    DtDesde = fecha_consulta(this, "DtDesde");
    lbDesde->setBuddy(DtDesde);
    auto *lbHasta = new QLabel(QStringLiteral("Hasta:"), this);
    DtHasta = fecha_consulta(this, "DtHasta");
    lbHasta->setBuddy(DtHasta);
    CbFiltros = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    CbFiltros->setObjectName(QStringLiteral("CbFiltros"));
    cabeza->addWidget(lbPunto);
    cabeza->addWidget(CbPuntoVenta);
    cabeza->addSpacing(12);
    cabeza->addWidget(lbDesde);
    cabeza->addWidget(DtDesde);
    cabeza->addWidget(lbHasta);
    cabeza->addWidget(DtHasta);
    cabeza->addSpacing(12);
    cabeza->addWidget(CbFiltros);
    cabeza->addStretch();
    capa->addLayout(cabeza);

    QBuscentdoc = new db::ClientDataSet(fdm->Velquor, QStringLiteral("QBuscentdoc"), this);
    QBuscentdoc->setObjectName(QStringLiteral("QBuscentdoc"));
    QBuscentdoc->setProviderName(QStringLiteral("QBuscentdoc"));
    QBuscentdoc->setReadOnly(true);
    defina_columnas(*QBuscentdoc, kColumnasEntregas, 2);

    // One call gives the three linked pieces: the order model between record set and grid, the
    // grid itself and the filter row. Later code needs the order model to turn grid rows into
    // record set rows.
    const RejillaConsulta rejilla = cree_rejilla_consulta(this, this, QBuscentdoc, "GrEntregas", "FiltrosEntregas");
    OrdenEntregas = rejilla.orden;
    GrEntregas = rejilla.rejilla;
    FiltrosEntregas = rejilla.filtros;
    GrEntregas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrEntregas->setExportName(QStringLiteral("Facturas"));
    GrEntregas->setStretchColumn(QStringLiteral("OBSERVA"));
    capa->addWidget(FiltrosEntregas);
    capa->addWidget(GrEntregas, 1);

    // The key row, in the window colour the company configured.
    PnBotones = new QFrame(this);
    PnBotones->setObjectName(QStringLiteral("PnBotones"));
    PnBotones->setFrameShape(QFrame::StyledPanel);
    // With no configured colour, or one that does not convert to a valid colour, the panel keeps
    // its default look.
    if (fdm && !fdm->color_ventana.isEmpty()) {
        const QColor color = ui::colourFromValue(fdm->color_ventana);
        if (color.isValid()) {
            PnBotones->setAutoFillBackground(true);
            // The selector names the panel so that the buttons inside it do not take the
            // background too.
            PnBotones->setStyleSheet(QStringLiteral("QFrame#PnBotones { background: %1; }").arg(color.name()));
        }
    }
    auto *teclas = new QHBoxLayout(PnBotones);
    teclas->setContentsMargins(4, 3, 4, 3);
    teclas->setSpacing(4);
    BtActualizar = ui::keyButton(QStringLiteral("F11:Actualizar"), PnBotones, "BtActualizar");
    BtAnular = ui::clickButton(QStringLiteral("F3:Anular entrega"), PnBotones, "BtAnular");
    BtSalir = ui::keyButton(QStringLiteral("Esc:Salir"), PnBotones, "BtSalir");
    teclas->addWidget(BtActualizar);
    teclas->addWidget(BtAnular);
    teclas->addStretch();
    teclas->addWidget(BtSalir);
    capa->addWidget(PnBotones);

    connect(BtActualizar, &QPushButton::clicked, this, [this] { actualice(); });
    connect(BtAnular, &QPushButton::clicked, this, [this] { anule_entrega(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    connect(CbFiltros, &QCheckBox::toggled, this, [this](bool si) { FiltrosEntregas->muestre(si); });
}

// The active points of sale (of the user's branch and of every branch, for a user with one), after
// "Todos...", which is the list's own (never stored); "Todos..." chosen.
void Tfentregadoc::cargue_puntos_venta()
{
    CbPuntoVenta->clear();
    // The stored 0 means no restriction: punto_venta returns it and lea_lista then leaves the PTVT
    // condition out.
    CbPuntoVenta->addItem(QStringLiteral("Todos..."), 0);
    if (!fdm)
        return;
    const int agencia = fdm->agencia_usuario;
    QString sql = QStringLiteral("select PTVT_ID, PTVT_NOM from PUNTO_VENTA where PTVT_ACTIVO = 'S'");
    QVariantList valores;
    // A user of branch 4 gets the points with SUCU_ID 0 or 4; a user with branch 0 gets the active
    // points of every branch.
    if (agencia != 0) {
        sql += QStringLiteral(" and (SUCU_ID = 0 or SUCU_ID = ?)");
        valores << agencia;
    }
    sql += QStringLiteral(" order by PTVT_ID");
    try {
        for (const db::Row &r : fdm->Velquor.select(sql, valores))
            CbPuntoVenta->addItem(r.text(1).trimmed(), r.value(0).toInt());
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    CbPuntoVenta->setCurrentIndex(0);
}

int Tfentregadoc::punto_venta() const
{
    return CbPuntoVenta->currentIndex() < 0 ? 0 : CbPuntoVenta->currentData().toInt();
}

// Gives the current row's field as trimmed text. No current row, an unknown column, a closed
// record set and a null field all give an empty text, which callers take as "no value".
QString Tfentregadoc::valor_actual(const char *campo) const
{
    const int fila = fila_consulta(GrEntregas, OrdenEntregas);
    const int columna = QBuscentdoc->fieldIndex(QString::fromLatin1(campo));
    if (fila < 0 || columna < 0 || !QBuscentdoc->isActive())
        return {};
    const QVariant v = QBuscentdoc->rowValues(fila).value(columna);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Looks for the document by kind and id together, since the list mixes several kinds. It walks the
// rows as the grid orders them, and if the document is no longer among them the current row is
// left alone.
void Tfentregadoc::ubique(const QString &tipodoc, const QString &iddoc)
{
    // An empty id means no row was current before the reading.
    if (iddoc.isEmpty())
        return;
    const int tipo = QBuscentdoc->fieldIndex(QStringLiteral("TIPODOC"));
    const int id = QBuscentdoc->fieldIndex(QStringLiteral("IDDOC"));
    // Keeps the user's column; without a current cell Qt gives -1, which becomes 0.
    const int columna = qMax(0, GrEntregas->currentIndex().column());
    for (int r = 0; r < OrdenEntregas->rowCount(); ++r) {
        const int fuente = OrdenEntregas->mapToSource(OrdenEntregas->index(r, 0)).row();
        const QVariantList fila = QBuscentdoc->rowValues(fuente);
        if (fila.value(tipo).toString().trimmed() == tipodoc && fila.value(id).toString() == iddoc) {
            GrEntregas->setCurrentIndex(OrdenEntregas->index(r, columna));
            return;
        }
    }
}

// Answers false both when nothing was attempted (still preparing, or an invalid date) and when the
// reading itself failed.
bool Tfentregadoc::lea_lista()
{
    if (preparando_ || !QBuscentdoc)
        return false;
    const QDate desde = DtDesde->date();
    const QDate hasta = DtHasta->date();
    if (!desde.isValid() || !hasta.isValid())
        return false;
    // Every value bound: the dates and the point of sale.
    QString sql = QStringLiteral("select * from ENTREGAS_VENTAS(:DESDE, :HASTA)");
    // Read once, so the :PTVT in the text and the parameter bound further down depend on the same
    // value.
    const int punto = punto_venta();
    if (punto != 0)
        sql += QStringLiteral(" where PTVT = :PTVT");
    // Kind and id break ties of date and hour, so documents registered together keep their order
    // from one reading to the next.
    sql += QStringLiteral(" order by FECDOC, HORAREG, TIPODOC, IDDOC");
    // Must be taken before close(): valor_actual answers empty on a closed record set and the row
    // would be lost.
    const QString tipodoc = valor_actual("TIPODOC");
    const QString iddoc = valor_actual("IDDOC");
    // The timer waits while the list is read: a reading that fails tells it in a dialog, and the next
    // tick must not stack another one over it. Its 30 seconds count from the end of this reading.
    const bool reloj = TmActualizar && TmActualizar->isActive();
    if (reloj)
        TmActualizar->stop();
    QBuscentdoc->close();
    // The previous command may have carried :PTVT, which a reading of all points does not have.
    QBuscentdoc->clearParams();
    QBuscentdoc->setCommandText(sql);
    QBuscentdoc->setParam(QStringLiteral("DESDE"), desde);
    QBuscentdoc->setParam(QStringLiteral("HASTA"), hasta);
    if (punto != 0)
        QBuscentdoc->setParam(QStringLiteral("PTVT"), punto);
    const bool leida = relea_consulta(*QBuscentdoc, FiltrosEntregas, OrdenEntregas, GrEntregas);
    // Counts failed readings as well as good ones.
    ++lecturas_;
    ubique(tipodoc, iddoc);
    // The window may have been closed during the reading; starting the timer then would keep
    // refreshing a closed list.
    if (reloj && !cerrada_)
        TmActualizar->start();
    return leida;
}

bool Tfentregadoc::actualice() { return lea_lista(); }

// Checks the access, takes the row's data, asks, reverses in one transaction and reads the list
// again. Answers true only if the reversal was committed.
bool Tfentregadoc::anule_entrega()
{
    if (!fdm)
        return false;
    if (!fdm->valide_acceso(QStringLiteral("FACTURACION"), 22)) {
        ui::dialogs().information(kAccesoNoPermitido);
        return false;
    }
    // What the row says now: a refresh while the question is open does not change what is reversed.
    const QString tipodoc = valor_actual("TIPODOC");
    const QString iddoc = valor_actual("IDDOC");
    const int tipo = entregas_documentos::tipo_documento(tipodoc);
    // Leaves without a message when there is no current row, when the row has no assignment hour,
    // or when its kind is not in kTiposEntrega.
    if (iddoc.isEmpty() || valor_actual("HORAASI").isEmpty() || tipo == 0)
        return false;
    // For FACTVENT with prefix A and number 120 the question names "FACTVENT número A120".
    const QString pregunta = QStringLiteral("Esta seguro de reversar la entrega de la ") + tipodoc + QStringLiteral(" número ") +
                             valor_actual("PREF") + valor_actual("NUMERO") + QStringLiteral("?");
    if (ui::dialogs().question(pregunta) != ui::Answer::Yes)
        return false;
    bool hecho = false;
    try {
        db::Transaction tr(fdm->Velquor);
        db::Statement s(tr, QStringLiteral("execute procedure ANULE_ENTREGA_DOCUMENTO ?, ?"));
        s.bindAll({tipo, iddoc.toInt()});
        s.execute();
        tr.commit();
        // Set only after the commit, so an exception at any earlier step answers false.
        hecho = true;
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    // Read again even after a failure, so the grid shows what the database holds; the result of
    // this reading does not change the answer.
    lea_lista();
    return hecho;
}

bool Tfentregadoc::functionKey(int key)
{
    if (key == Qt::Key_F11) {
        actualice();
        return true;
    }
    return false;
}

void Tfentregadoc::closeEvent(QCloseEvent *event)
{
    // Set before anything else so that lea_lista, if it is still running, does not start the timer
    // again.
    cerrada_ = true;
    TmActualizar->stop();
    QBuscentdoc->close();
    ui::ScreenBase::closeEvent(event);
}
