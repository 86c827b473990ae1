/*
 * Builds the screen that edits the ARTICULO_ALERTAS rows of the item given by articulo(). The
 * constructor does all the work: it defines the data set, reads the highest number in use,
 * installs the hooks that fill and check a row, then lays out the grid and buttons. The data set
 * is handed to the base class at the end, once its fields and hooks are in place. The counter
 * ultimo_ links the stored rows with the new ones.
 */
#include "items/alertas.h"

#include "platform/db/clientdataset.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/datanavigator.h"
#include "shell/apertura.h"
#include "shell/dm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

Tfalertas::Tfalertas(QWidget *parent) : SubpantallaArticulo(parent, Recarga::Ignorar)
{
    setObjectName(QStringLiteral("Tfalertas"));
    setWindowTitle(QStringLiteral("Alertas artículo"));

    CAlertas = conjunto_articulo("CAlertas", QStringLiteral("TARTICULO_ALERTAS"),
                                 QStringLiteral("select ARTI_COD, ARTI_ITEM, ARAL_MENSAJE, ARAL_FECHAINI, ARAL_FECHAFIN, ARAL_USUARIO "
                                                "from ARTICULO_ALERTAS where ARTI_COD = :ARTI order by ARTI_ITEM"),
                                 QStringLiteral("ARTICULO_ALERTAS"), {QStringLiteral("ARTI_COD"), QStringLiteral("ARTI_ITEM")});
    CAlertas->addField(QStringLiteral("ARTI_COD"), db::FieldType::Text, 15).visible = false;
    CAlertas->addField(QStringLiteral("ARTI_ITEM"), db::FieldType::Integer).visible = false;
    CAlertas->addField(QStringLiteral("ARAL_MENSAJE"), db::FieldType::Text, 255).displayName = QStringLiteral("Mensaje");
    CAlertas->addField(QStringLiteral("ARAL_FECHAINI"), db::FieldType::Date).displayName = QStringLiteral("Fec.Inicial");
    CAlertas->addField(QStringLiteral("ARAL_FECHAFIN"), db::FieldType::Date).displayName = QStringLiteral("Fec. Final");
    db::Field &usuario = CAlertas->addField(QStringLiteral("ARAL_USUARIO"), db::FieldType::Text, 10);
    usuario.displayName = QStringLiteral("Usuario");
    usuario.readOnly = true;

    try {
        // The maximum over no rows is null, which toInt() turns into 0, so the first alert of an
        // item gets number 1; with a stored maximum of 7 the next one gets 8.
        ultimo_ = fdm->Velquor.selectValue(QStringLiteral("select max(ARTI_ITEM) from ARTICULO_ALERTAS where ARTI_COD = ?"), {articulo()})
                      .toInt();
    } catch (const std::exception &e) {
        fdm->ENoManejada(e);
    }
    const QString codigo = articulo();
    CAlertas->onNewRecord = [this, codigo](db::ClientDataSet &c) {
        c.setValue(QStringLiteral("ARTI_COD"), codigo);
        // The number is taken when the row is created, not when it is saved, so a row that is
        // dropped leaves a gap in the numbering.
        c.setValue(QStringLiteral("ARTI_ITEM"), ++ultimo_);
        c.setValue(QStringLiteral("ARAL_USUARIO"), fdm ? fdm->usuario_actual : QString());
    };
    CAlertas->beforePost = [](db::ClientDataSet &c) {
        const QDate inicio = c.value(QStringLiteral("ARAL_FECHAINI")).toDate();
        const QDate fin = c.value(QStringLiteral("ARAL_FECHAFIN")).toDate();
        // The period is checked when both dates are valid, so an alert may lack either end. A
        // one-day period passes: 10 March to 10 March is accepted, 10 March to 9 March throws.
        if (inicio.isValid() && fin.isValid() && fin < inicio)
            throw std::runtime_error("La fecha final de la alerta es anterior a la inicial.");
    };

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(4, 4, 4, 4);
    DgAlertas = new ui::DataGrid(this);
    DgAlertas->setObjectName(QStringLiteral("DgAlertas"));
    DgAlertas->setModel(CAlertas);
    DgAlertas->setExportName(QStringLiteral("Alertas"));
    DgAlertas->setPrintTitle(QStringLiteral("Alertas artículo"));
    DgAlertas->setStretchColumn(QStringLiteral("ARAL_MENSAJE"));
    capa->addWidget(DgAlertas, 1);
    auto *botones = new QHBoxLayout;
    auto *navegador = new ui::DataNavigator(CAlertas, ui::DataNavigator::All, this);
    navegador->setObjectName(QStringLiteral("Navegador"));
    BtGrabar = boton_subpantalla(QStringLiteral("F2: Grabar"), this, "BtGrabar");
    BtCancelar = boton_subpantalla(QStringLiteral("Esc: Cancelar"), this, "BtCancelar");
    connect(BtGrabar, &QPushButton::clicked, this, [this] { grabe_articulo(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { cancele(); });
    botones->addWidget(navegador);
    botones->addStretch();
    botones->addWidget(BtGrabar);
    botones->addWidget(BtCancelar);
    capa->addLayout(botones);

    agregue_principal(CAlertas);
    // The item code, number and user are already filled in a new row, so whether the user wrote
    // anything has to be judged by the message.
    descarte_sin_clave(*CAlertas, {QStringLiteral("ARAL_MENSAJE")});
    configure(206, 560, Grabacion::TodoONada, Cierre::SinErrores);
    termine_creacion();
    siga_activacion(this, [this] { DgAlertas->setFocus(); });
}

Tfalertas::~Tfalertas() = default;
