/*
 * Prints or exports the support events of one date and closes itself once that is done. Both
 * actions start with lea, which runs the query for the date in DtFecha and fills RInfovisita, and
 * go on only if it returns true. Printing copies the rows into a report and hands its pages to the
 * preview, while exporting goes through a hidden grid whose model is that same dataset. The
 * buttons and the function keys lead to the same two methods. The preview hook is one static value
 * shared by every instance of the screen.
 */
#include "shell/infovisita.h"

#include "platform/db/clientdataset.h"
#include "platform/db/clock.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "shell/dm.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
VistaPreviaReporte &vista_infovisita()
{
    static VistaPreviaReporte vista;
    return vista;
}
}  // namespace

// Takes effect for later prints from any instance, and stays until another value is set.
void Tfinfovisita::setVistaPrevia(VistaPreviaReporte vista) { vista_infovisita() = std::move(vista); }

Tfinfovisita::Tfinfovisita(QWidget *parent) : ui::ScreenBase(parent)
{
    setObjectName(QStringLiteral("Tfinfovisita"));
    setWindowTitle(QStringLiteral("Informe de visita"));
    setFixedSize(330, 110);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(6, 6, 6, 6);
    auto *f = new QFormLayout;
    DtFecha = new ui::DateBox(db::Clock::today(), this);
    DtFecha->setObjectName(QStringLiteral("DtFecha"));
    DtFecha->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    DtFecha->setCalendarPopup(true);
    f->addRow(QStringLiteral("Fecha de visita:"), DtFecha);
    capa->addLayout(f);
    capa->addStretch(1);
    auto *botones = new QHBoxLayout;
    BtImprimir = new QPushButton(QStringLiteral("F2: Imprimir"), this);
    BtImprimir->setObjectName(QStringLiteral("BtImprimir"));
    BtExportar = new QPushButton(QStringLiteral("F4: Exportar"), this);
    BtExportar->setObjectName(QStringLiteral("BtExportar"));
    BtSalir = new QPushButton(QStringLiteral("Esc: Salir"), this);
    BtSalir->setObjectName(QStringLiteral("BtSalir"));
    botones->addWidget(BtImprimir);
    botones->addWidget(BtExportar);
    botones->addWidget(BtSalir);
    capa->addLayout(botones);
    // fdm is used here without a check, so it must exist before the screen is created.
    RInfovisita = new db::ClientDataSet(fdm->Velquor, QStringLiteral("RInfovisita"), this);
    RInfovisita->setObjectName(QStringLiteral("RInfovisita"));
    RInfovisita->setProviderName(QStringLiteral("TInfovisita"));
    // These are inner joins: an event whose adviser, module or option has no matching row is left
    // out of the result. The option must match on its own id and also belong to the event's
    // module.
    RInfovisita->setCommandText(QStringLiteral(
        "select ASES_NOMBRE, SOPO_ID, SOPO_FECHA, SOPO_HORA, MODU_NOMBRE, OPCI_NOMBRE, SOPO_TEMA, SOPO_EXPLICACION, "
        "SOPO_RESPUESTA, SOPO_ESTADO, SOPO_PENDIENTE from SOPORTE s, ASESORES a, MODULOS m, OPCIONES o "
        "where a.ASES_ID = s.ASES_ID and m.MODU_ID = s.SOPO_MODULO and o.OPCI_ID = s.SOPO_OPCION and m.MODU_ID = o.MODU_ID "
        "and SOPO_FECHA = :FECHA order by SOPO_HORA"));
    RInfovisita->setReadOnly(true);
    DgInfovisita = new ui::DataGrid(this);
    DgInfovisita->setObjectName(QStringLiteral("DgInfovisita"));
    DgInfovisita->setModel(RInfovisita);
    DgInfovisita->hide();
    connect(BtImprimir, &QPushButton::clicked, this, [this] { imprima(); });
    connect(BtExportar, &QPushButton::clicked, this, [this] { exporte(); });
    connect(BtSalir, &QPushButton::clicked, this, [this] { leave(); });
    finishCreation();
}

// The numbers are not padded and the year is left out: 5 March gives "Visita3-5", in whatever
// year.
QString Tfinfovisita::nombre_exportacion(const QDate &fecha)
{
    return QStringLiteral("Visita%1-%2").arg(fecha.month()).arg(fecha.day());
}

bool Tfinfovisita::lea()
{
    // The dataset may still hold the rows of an earlier attempt, so it is closed first and opened
    // again with the date now in the box.
    RInfovisita->close();
    RInfovisita->setParam(QStringLiteral("FECHA"), DtFecha->date());
    if (!RInfovisita->open())
        return false;
    // imprima loops up to recordCount and exporte selects all rows, so the whole result is brought
    // in before either starts.
    RInfovisita->fetchAll();
    if (RInfovisita->isEmpty()) {
        ui::dialogs().information(QStringLiteral("No hay datos para el reporte."));
        leave();
        return false;
    }
    return true;
}

bool Tfinfovisita::imprima()
{
    if (!lea())
        return false;
    // Without a definition the screen stays open, unlike a day with no events, where lea has
    // already called leave.
    auto definicion = cargue_reporte(QString(), QStringLiteral("soporte"));
    if (!definicion)
        return false;
    auto r = std::make_shared<report::Report>(*definicion);
    r->setParameter(QStringLiteral("Compania"),
                    fdm->configuracion(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPAÑIA")));
    QStringList columnas;
    for (const db::Field &f : RInfovisita->fields())
        columnas << f.name;
    QList<QVariantList> filas;
    for (int i = 0; i < RInfovisita->recordCount(); ++i)
        filas << RInfovisita->rowValues(i);
    r->setRows(columnas, filas);
    print::ReportJob job;
    job.title = r->definition().title;
    job.destination = print::Destination::Preview;
    job.defaultDestination = print::Destination::Preview;
    auto paginas = std::make_shared<report::Layout>(r);
    paginas->advance(true);
    muestre_en_vista_previa(job, paginas, this, nullptr, vista_infovisita());
    leave();
    return true;
}

bool Tfinfovisita::exporte()
{
    if (!lea())
        return false;
    DgInfovisita->setExportName(nombre_exportacion(DtFecha->date()));
    // saveSelection works on the selected rows, so a full export needs all of them selected first.
    DgInfovisita->selectAllRows();
    const bool grabado = DgInfovisita->saveSelection();
    // If nothing was saved the screen stays open, and the user can try again or change the date.
    if (grabado)
        leave();
    return grabado;
}

bool Tfinfovisita::functionKey(int key)
{
    // True means the key was handled here, even when the print or the export itself returned
    // false.
    switch (key) {
    case Qt::Key_F2:
        imprima();
        return true;
    case Qt::Key_F4:
        exporte();
        return true;
    default:
        return false;
    }
}
